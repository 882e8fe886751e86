// tarvok-cli with a --filter URL: a filter served by nginx screens as the
// local file does; a server that fails stops the check with an error that
// names the URL, and no password is reported OK.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli/common_passwords_filter.h"
#include "tests/helpers/files.h"
#include "tests/helpers/program_run.h"
#include "tests/helpers/temp_dir.h"
#include "tests/helpers/web_servers.h"

namespace {

using testing::HasSubstr;

// Runs the built tarvok-cli as a child process and judges it by exit code, standard output and
// standard error. Before each test the fixture writes a fresh filter into a temporary www folder;
// the test points a local web server at that folder and passes the resulting URL to Check.
const std::string kCli = std::string(PROGRAMS_BINARY_DIR) + "/cli/tarvok-cli";

class ServedFilterCli : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(m_dir.File("www"));
    WriteCommonPasswordsFilter(m_dir.File("www/common.hs"));
  }
  // Puts --check before the given options and keeps the cache in the test's own folder, so a
  // test's first run starts cold and later runs can reuse what it left there.
  ProgramRun Check(const std::vector<std::string>& args) const {
    std::vector<std::string> all = {"--check"};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(kCli, all, {"XDG_CACHE_HOME=" + m_dir.File("cache")});
  }

  TempDir m_dir;
  const std::string m_list = std::string(TEST_DATA_DIR) + "/passwords/common.txt";
};

TEST_F(ServedFilterCli, ScreensAsTheLocalFileDoes) {
  const auto nginx = LocalWebServer::Nginx(m_dir.File("www"), m_dir.File("nginx"));
  if (!nginx) GTEST_SKIP() << "nginx is not installed";
  const std::string url = nginx->Url("common.hs");
  // The local run supplies the expected records. Exit code 3 below means that some password was
  // BAD.
  const ProgramRun local = Check({"-f", m_dir.File("www/common.hs"), m_list});
  for (int run = 0; run < 2; ++run) {  // a cold cache, then a warm one
    const ProgramRun served = Check({"-f", url, m_list});
    EXPECT_EQ(served.exit_code, 3);
    EXPECT_EQ(served.out, local.out);
    // Compares all of standard error, so the plain HTTP warning must appear on the warm run too,
    // with nothing beside it.
    EXPECT_EQ(served.err, "tarvok-cli: " + url +
                              ": read over plain HTTP: anyone on the way sees which pages are "
                              "read and can change them; serve the filter over HTTPS\n");
  }
}

TEST_F(ServedFilterCli, AFailingServerStopsTheCheckNamingTheUrl) {
  const auto server = LocalWebServer::Misbehaving(m_dir.File("www"), m_dir.File("requests.log"));
  // The password contains no "OK" itself, so a match below could only come from a status.
  const std::string list = WriteText(m_dir, "list.txt", "correct horse battery\n");
  for (const std::string mode : {"stall", "bad-page", "missing"}) {
    SCOPED_TRACE(mode);
    const std::string url = server->Url(mode + "/common.hs");
    // The timeout is in milliseconds and keeps the stalled case short.
    const ProgramRun run = Check({"-f", url, "--filter-timeout", "300", list});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_THAT(run.out, testing::Not(HasSubstr("OK")));
    EXPECT_THAT(run.err, HasSubstr(url + ": "));
  }
}

}  // namespace
