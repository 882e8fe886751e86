// Web servers on 127.0.0.1 for the tests of filters read over HTTP: nginx,
// started on a free port with a configuration of its own in a scratch
// folder, and a small server of the tests' own (misbehaving_server.py) that
// misbehaves as the first part of the path asks. Each is stopped when its
// object goes. nginx serves HTTPS with certificates that the tests make.
#pragma once

#include <memory>
#include <string>

#include "tests/helpers/program_run.h"

// A certificate authority of its own and a certificate for 127.0.0.1 that it
// signed, for a server that speaks HTTPS.
struct TestCertificates {
  std::string ca_file;      // the authority's certificate, PEM
  std::string certificate;  // the server's, PEM
  std::string key;          // the server's private key, PEM
};

// Makes them in `folder` with the openssl program, the authority named `name`;
// throws std::runtime_error when openssl fails.
TestCertificates MakeTestCertificates(const std::string& folder, const std::string& name);

class LocalWebServer {
 public:
  // nginx serving the files of `root`, its configuration and logs in
  // `folder`, over HTTPS with `tls` when given; null when nginx is not
  // installed. Throws std::runtime_error when it does not answer within ten
  // seconds.
  static std::unique_ptr<LocalWebServer> Nginx(const std::string& root, const std::string& folder,
                                               const TestCertificates* tls = nullptr);
  // The tests' own server for the files of `root`; its log of requests
  // (one line per header, "sent N of M" per body cut off) goes to `log`.
  static std::unique_ptr<LocalWebServer> Misbehaving(const std::string& root,
                                                     const std::string& log);

  // "http://127.0.0.1:PORT/" (https for a server with certificates)
  // followed by `path`.
  std::string Url(const std::string& path) const;
  // What the server logged so far: nginx's access log, the other's request log.
  std::string Log() const;

  LocalWebServer(std::unique_ptr<StartedProgram> program, int port, std::string log,
                 std::string scheme = "http");
  // Stops the server with SIGTERM and waits for it: nginx's master ends its
  // workers first, which a SIGKILL of the master would leave running.
  ~LocalWebServer();
  LocalWebServer(const LocalWebServer&) = delete;
  LocalWebServer& operator=(const LocalWebServer&) = delete;

 private:
  std::unique_ptr<StartedProgram> m_program;
  int m_port;
  std::string m_log;
  std::string m_scheme;
};

// A port of 127.0.0.1 that nothing listens on (closed again once found).
int FreeLoopbackPort();
