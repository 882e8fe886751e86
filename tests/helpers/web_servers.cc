#include "tests/helpers/web_servers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/helpers/files.h"

namespace {

constexpr const char* kNginx = "/usr/sbin/nginx";
constexpr const char* kOpenssl = "/usr/bin/openssl";

// Takes the port in host byte order and stores it in network order. Port 0 is valid too: bind then
// lets the system choose.
sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Connects and sends nothing, not even a TLS handshake, so the same probe serves HTTP and HTTPS.
bool Answers(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in address = Loopback(port);
  const bool connected =
      connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

// Tries 1000 times with 10 ms between tries, about ten seconds. The caller still owns the program
// when this throws, so unwinding destroys it and ends the process; its standard error goes into
// the message.
void WaitUntilAnswering(int port, const StartedProgram& program, const std::string& name) {
  for (int i = 0; i < 1000; ++i) {
    if (Answers(port)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  throw std::runtime_error(name + " did not answer on port " + std::to_string(port) + ": " +
                           program.ErrorSoFar());
}

}  // namespace

int FreeLoopbackPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = Loopback(0);
  socklen_t size = sizeof address;
  // Binding to port 0 makes the system pick a port, and getsockname writes the pick back into the
  // address.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    close(fd);
    throw std::runtime_error("no free port on 127.0.0.1");
  }
  close(fd);
  return ntohs(address.sin_port);
}

TestCertificates MakeTestCertificates(const std::string& folder, const std::string& name) {
  std::filesystem::create_directories(folder);
  const TestCertificates made{folder + "/" + name + "-ca.pem", folder + "/server.pem",
                              folder + "/server.key"};
  // The server's files have fixed names, so a second call in the same folder replaces them, while
  // each authority keeps files under its own name: "a" gives a-ca.pem and a-ca.key.
  const std::string request = folder + "/server.csr", names = folder + "/names.ext";
  // Clients match an IP address against subjectAltName, not the common name. The temporary stream
  // closes at the end of the statement, so the text is on disk before openssl reads it.
  std::ofstream(names) << "subjectAltName=IP:127.0.0.1\n";
  const std::string ca_key = folder + "/" + name + "-ca.key";
  // The order matters: the first step makes the self-signed authority, the second the server's key
  // and request, and the third signs that request with the authority's key.
  const std::vector<std::vector<std::string>> steps = {
      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout",
       ca_key, "-out", made.ca_file, "-days", "2", "-subj", "/CN=" + name},
      {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", made.key,
       "-out", request, "-subj", "/CN=127.0.0.1"},
      {"x509", "-req", "-in", request, "-CA", made.ca_file, "-CAkey", ca_key, "-CAcreateserial",
       "-out", made.certificate, "-days", "2", "-extfile", names},
  };
  for (const std::vector<std::string>& step : steps) {
    const ProgramRun run = RunProgram(kOpenssl, step);
    if (run.exit_code != 0) throw std::runtime_error("openssl " + step[0] + " failed: " + run.err);
  }
  return made;
}

LocalWebServer::LocalWebServer(std::unique_ptr<StartedProgram> program, int port, std::string log,
                               std::string scheme)
    : m_program(std::move(program)),
      m_port(port),
      m_log(std::move(log)),
      m_scheme(std::move(scheme)) {}

LocalWebServer::~LocalWebServer() {
  // Wait collects the ended process, so the StartedProgram destructor that follows has nothing
  // left to kill.
  kill(m_program->pid(), SIGTERM);
  m_program->Wait();
}

std::unique_ptr<LocalWebServer> LocalWebServer::Nginx(const std::string& root,
                                                      const std::string& folder,
                                                      const TestCertificates* tls) {
  if (!std::filesystem::exists(kNginx)) return nullptr;
  const int port = FreeLoopbackPort();
  // Makes the folder itself as well, which the configuration and logs below need.
  std::filesystem::create_directories(folder + "/temp");
  // Run as root, nginx would hand its workers to "nobody", who cannot read
  // a scratch folder: they stay the current user.
  const std::string user = geteuid() == 0 ? "user root root;\n" : "";
  const std::string temp = folder + "/temp";
  // With "daemon off" nginx stays the process that was started, so the pid held by StartedProgram
  // is the master's and the destructor's signal reaches it. The pid file, logs and temporary paths
  // all lie in the scratch folder, which keeps servers of different tests apart.
  std::ofstream(folder + "/nginx.conf")
      << (user + "daemon off;\nworker_processes 2;\npid " + folder + "/nginx.pid;\nerror_log " +
          folder + "/error.log;\nevents { worker_connections 256; }\nhttp {\n  access_log " +
          folder + "/access.log;\n  client_body_temp_path " + temp + ";\n  proxy_temp_path " +
          temp + ";\n  fastcgi_temp_path " + temp + ";\n  uwsgi_temp_path " + temp +
          ";\n  scgi_temp_path " + temp + ";\n  types { application/octet-stream hs; }\n" +
          "  server {\n    listen 127.0.0.1:" + std::to_string(port) + (tls ? " ssl" : "") +
          ";\n    root " + root + ";\n" +
          (tls ? "    ssl_certificate " + tls->certificate + ";\n    ssl_certificate_key " +
                     tls->key + ";\n"
               : "") +
          "  }\n}\n");
  // The -e option covers errors logged before the configuration has been read.
  auto program = std::make_unique<StartedProgram>(
      kNginx, std::vector<std::string>{"-p", folder, "-e", folder + "/error.log", "-c",
                                       folder + "/nginx.conf"});
  WaitUntilAnswering(port, *program, "nginx");
  return std::make_unique<LocalWebServer>(std::move(program), port, folder + "/access.log",
                                          tls ? "https" : "http");
}

std::unique_ptr<LocalWebServer> LocalWebServer::Misbehaving(const std::string& root,
                                                            const std::string& log) {
  const int port = FreeLoopbackPort();
  auto program = std::make_unique<StartedProgram>(
      "/usr/bin/python3",
      std::vector<std::string>{MISBEHAVING_SERVER, std::to_string(port), root, log});
  WaitUntilAnswering(port, *program, "the misbehaving server");
  return std::make_unique<LocalWebServer>(std::move(program), port, log);
}

std::string LocalWebServer::Url(const std::string& path) const {
  return m_scheme + "://127.0.0.1:" + std::to_string(m_port) + "/" + path;
}

std::string LocalWebServer::Log() const {
  // A server may not have created its log yet; that reads as an empty log.
  return std::filesystem::exists(m_log) ? ReadText(m_log) : std::string();
}
