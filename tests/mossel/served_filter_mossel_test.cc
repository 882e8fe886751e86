// mossel with a filter named by a URL: -i, -w and -c read it from nginx;
// writing to it is refused before anything is read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/helpers/files.h"
#include "tests/helpers/temp_dir.h"
#include "tests/helpers/web_servers.h"
#include "tests/mossel/mossel_run.h"

namespace {

using testing::HasSubstr;

TEST(MosselServedFilter, ReadsAFilterFromNginxAndRefusesToWriteOne) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("www"));
  WriteText(dir, "hashes.txt",
            "5BAA61E4C9B93F3F0682250B6CF8331B7EE68FD8:3\n"
            "7C4A8D09CA3762AF61E59520943DC26494F8941B:2\n");
  ASSERT_EQ(RunMossel({"-f", dir.File("www/set.hs"), "-H", dir.File("hashes.txt")}, dir).exit_code,
            0);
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

}  // namespace
