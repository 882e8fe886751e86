// mossel with a filter named by a URL: -i, -w and -c read it from nginx;
// writing to it is refused before anything is read; its CA file and
// time-outs are options of the command line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/helpers/files.h"
#include "tests/helpers/temp_dir.h"
#include "tests/helpers/web_servers.h"
#include "tests/mossel/mossel_run.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// Builds www/set.hs of the SHA-1 hashes of "password" and "123456".
void BuildServedFilter(const TempDir& dir) {
  std::filesystem::create_directories(dir.File("www"));
  WriteText(dir, "hashes.txt",
            "5BAA61E4C9B93F3F0682250B6CF8331B7EE68FD8:3\n"
            "7C4A8D09CA3762AF61E59520943DC26494F8941B:2\n");
  ASSERT_EQ(RunMossel({"-f", dir.File("www/set.hs"), "-H", dir.File("hashes.txt")}, dir).exit_code,
            0);
}

TEST(MosselServedFilter, ReadsAFilterFromNginxAndRefusesToWriteOne) {
  TempDir dir;
  BuildServedFilter(dir);
  const auto nginx = LocalWebServer::Nginx(dir.File("www"), dir.File("nginx"));
  if (!nginx) GTEST_SKIP() << "nginx is not installed";
  const std::string url = nginx->Url("set.hs");
  const Args env = {"XDG_CACHE_HOME=" + dir.File("cache")};

  const ProgramRun info = RunMossel({"-f", url, "-i"}, dir, env);
  EXPECT_EQ(info.exit_code, 0) << info.err;
  EXPECT_THAT(info.out, HasSubstr("Hash-set filter " + url + " has header:"));
  EXPECT_THAT(info.out, HasSubstr("Entries: 2"));

  const ProgramRun words = RunMossel({"-f", url, "-w", "password", "-w", "hello"}, dir, env);
  EXPECT_EQ(words.exit_code, 0) << words.err;
  EXPECT_THAT(words.out, HasSubstr("password : Found"));
  EXPECT_THAT(words.out, HasSubstr("hello : Not found"));

  const ProgramRun build = RunMossel({"-f", url, "-H", dir.File("hashes.txt")}, dir, env);
  EXPECT_NE(build.exit_code, 0);
  EXPECT_THAT(build.err + build.out,
              HasSubstr("Cannot write " + url + ": a filter on a web server is only read"));
}

TEST(MosselServedFilter, TrustsTheCaFileItIsGiven) {
  TempDir dir;
  BuildServedFilter(dir);
  const TestCertificates tls = MakeTestCertificates(dir.File("tls"), "tests");
  const TestCertificates other = MakeTestCertificates(dir.File("other"), "other");
  const auto nginx = LocalWebServer::Nginx(dir.File("www"), dir.File("nginx"), &tls);
  if (!nginx) GTEST_SKIP() << "nginx is not installed";
  const std::string url = nginx->Url("set.hs");
  const Args env = {"XDG_CACHE_HOME=" + dir.File("cache")};

  const ProgramRun trusted =
      RunMossel({"-f", url, "--filter-ca-file", tls.ca_file, "-w", "password"}, dir, env);
  EXPECT_EQ(trusted.exit_code, 0) << trusted.err;
  EXPECT_THAT(trusted.out, HasSubstr("password : Found"));
  EXPECT_EQ(trusted.err, "");  // no word of plain HTTP
  // Neither the system's authorities nor another one vouch for the server.
  for (const Args& untrusted : {Args{}, Args{"--filter-ca-file", other.ca_file}}) {
    Args args = {"-f", url, "-w", "password"};
    args.insert(args.end(), untrusted.begin(), untrusted.end());
    const ProgramRun run = RunMossel(args, dir, env);
    EXPECT_EQ(run.exit_code, 4);
    EXPECT_THAT(run.err, HasSubstr(url + ": "));
    EXPECT_THAT(run.err, HasSubstr("certificate"));
    EXPECT_THAT(run.out, Not(HasSubstr("Found")));
  }
}

// The misbehaving server's "slow" pages come a second late, its "stall"
// pages never: a shorter time-out fails the lookup, naming the URL, and a
// longer one waits for the page.
TEST(MosselServedFilter, TheTimeOutsLimitEachRequest) {
  TempDir dir;
  BuildServedFilter(dir);
  const auto server = LocalWebServer::Misbehaving(dir.File("www"), dir.File("requests.log"));
  const Args env = {"XDG_CACHE_HOME=" + dir.File("cache")};
  for (const char* mode : {"slow", "stall"}) {
    SCOPED_TRACE(mode);
    const std::string url = server->Url(std::string(mode) + "/set.hs");
    const ProgramRun run = RunMossel(
        {"-f", url, "-w", "password", "--filter-timeout", "300", "--filter-connect-timeout", "300"},
        dir, env);
    EXPECT_EQ(run.exit_code, 4);
    EXPECT_THAT(run.err, HasSubstr(url + ": Timeout was reached"));
    EXPECT_THAT(run.out, Not(HasSubstr("Found")));
  }
  const ProgramRun patient = RunMossel(
      {"-f", server->Url("slow/set.hs"), "-w", "password", "--filter-timeout", "8000"}, dir, env);
  EXPECT_EQ(patient.exit_code, 0) << patient.err;
  EXPECT_THAT(patient.out, HasSubstr("password : Found"));
}

TEST(MosselServedFilter, RefusesBadTimeOutsAndServedOptionsWithoutAUrl) {
  TempDir dir;
  BuildServedFilter(dir);
  const std::string url = "https://127.0.0.1:1/set.hs";
  struct Case {
    Args args;
    std::string says;
    int exit_code;
  };
  const Case cases[] = {
      {{"-f", url, "-i", "--filter-timeout", "0"}, "milliseconds from 1 to 4294967295", 2},
      {{"-f", url, "-i", "--filter-connect-timeout", "3s"}, "milliseconds from 1 to 4294967295", 2},
      {{"-f", url, "-i", "--filter-timeout", "4294967296"}, "milliseconds from 1 to 4294967295", 2},
      {{"-f", "{d}/www/set.hs", "-i", "--filter-ca-file", "{d}/ca.pem"},
       "Option 'filter-ca-file' requires option 'filter' to name a URL",
       4},
      {{"-f", "{d}/www/set.hs", "-w", "x", "--filter-timeout", "100"},
       "Option 'filter-timeout' requires option 'filter' to name a URL",
       4},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.args.back());
    const ProgramRun run = RunMossel(test.args, dir);
    EXPECT_EQ(run.exit_code, test.exit_code);
    EXPECT_THAT(run.err, HasSubstr(test.says));
  }
}

}  // namespace
