// Hash-set filters read from a web server: nginx on 127.0.0.1, and a server
// of the tests' own that misbehaves on purpose.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include "common/filter/description_cache.h"
#include "common/filter/hash_set_filter.h"
#include "common/filter/hash_set_writer.h"
#include "common/filter/http_range_source.h"
#include "common/filter/password_filter.h"
#include "common/filter/password_key.h"
#include "common/filter/served_filter_error.h"
#include "tests/helpers/files.h"
#include "tests/helpers/temp_dir.h"
#include "tests/helpers/web_servers.h"

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// Enough random keys for several pages, and the passwords given.
void BuildFilter(const std::string& path, const std::vector<std::string>& passwords,
                 std::uint64_t seed) {
  // The engine's output for a given seed is fixed by the standard, so a call with the same seed
  // and passwords writes the same prefixes in every run. Lookups of absent passwords, such as
  // "hunter2", therefore cannot pass in one run and hit a chance match in the next.
  std::mt19937_64 random(seed);
  std::vector<std::uint64_t> prefixes(6000);
  for (std::uint64_t& prefix : prefixes) prefix = random();
  for (const std::string& password : passwords)
    prefixes.push_back(PasswordKeyPrefix(KeyKind::Sha1, password));
  // The passwords' prefixes were appended behind the random ones, so the list is sorted again to
  // hand the writer its keys in ascending order.
  std::sort(prefixes.begin(), prefixes.end());
  // The filter is built under a neighbouring name and renamed, because a server may be reading
  // `path` meanwhile. A rename within one folder swaps the file in one step: a reader opens the
  // old filter or the new one, not a half-written one.
  const std::string building = path + ".new";
  {
    FileDescriptor file = FileDescriptor::CreateTruncated(building.c_str());
    // The writer is told the number of keys before the first Add, so the list must be complete
    // here: 6002 prefixes for the two passwords of SetUp.
    HashSetWriter writer(file, KeyKind::Sha1, prefixes.size(), 1e-6);
    for (const std::uint64_t prefix : prefixes) writer.Add(prefix);
    writer.Finish();
  }
  std::filesystem::rename(building, path);
}

// A final newline adds no empty line, so "a\nb\n" gives two lines. A last piece without its
// newline still counts as a line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The server's log once it holds `lines` lines (nginx writes a line after
// the answer has gone), or as it is after five seconds.
std::vector<std::string> WrittenLog(const LocalWebServer& server, std::size_t lines) {
  // 500 waits of 10 ms make the five seconds. The result can be shorter than asked for when time
  // runs out, so callers check its size before indexing into it.
  std::vector<std::string> log = Lines(server.Log());
  for (int i = 0; i < 500 && log.size() < lines; ++i) {
    std::this_thread::sleep_for(10ms);
    log = Lines(server.Log());
  }
  return log;
}

// Gives a test its own folder with a filter to serve under "www" and a place for the cache. The
// cache folder is only named here, not made, so the first opening in a test finds nothing kept.
// Fixtures built on this one run its SetUp first, since their servers serve "www".
class ServedFilterTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(m_dir.File("www"));
    BuildFilter(m_dir.File("www/set.hs"), {"password", "123456"}, 1);
  }

  // Returns a fresh copy, which a test may change for itself. Proxies from the environment are
  // turned off so that requests to the loopback address go straight to the test's server.
  ServedFilterOptions Options() const {
    ServedFilterOptions options;
    options.cache_folder = m_dir.File("cache");
    options.connect_timeout = 2s;
    options.total_timeout = 5s;
    options.proxy_from_environment = false;
    return options;
  }

  TempDir m_dir;
};

TEST_F(ServedFilterTest, TheCacheKeepsShortRangesAndPassesOverAnotherVersion) {
  const DescriptionCache cache(m_dir.File("cache"), "https://example.org/set.hs");
  // The quotes belong to the ETag as HTTP sends it, so they are kept inside the string.
  CachedDescription kept{"\"v1\"", "Sun, 03 Jan 2027 09:00:00 GMT", 9000, {}};
  kept.ranges[{0, 4096}] = std::string(4096, 'h');
  kept.ranges[{8192, 1024}] = "end of the file";  // shorter than asked for
  cache.Save(kept);
  const std::optional<CachedDescription> loaded = cache.Load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->ranges, kept.ranges);
  EXPECT_EQ(loaded->etag, kept.etag);

  // A range saved by itself is found by its exact offset and length: (4096, 1024) gives the text
  // back, though it is shorter than 1024 bytes, while (5120, 1024) gives nothing.
  cache.SaveRange(kept, 4096, 1024, "part");
  EXPECT_EQ(cache.LoadRange(kept, 4096, 1024), "part");
  EXPECT_EQ(cache.LoadRange(kept, 5120, 1024), std::nullopt);
  // Only the ETag differs, and that is enough to make the kept range unusable: bytes of one
  // version must not be mixed with the header of another.
  CachedDescription replaced = kept;
  replaced.etag = "\"v2\"";
  EXPECT_EQ(cache.LoadRange(replaced, 4096, 1024), std::nullopt);
}

// Serves the fixture's folder with a real nginx. The skip in SetUp keeps the test bodies from
// running without a server, which is why they use m_nginx without checking it.
class NginxTest : public ServedFilterTest {
 protected:
  void SetUp() override {
    ServedFilterTest::SetUp();
    m_nginx = LocalWebServer::Nginx(m_dir.File("www"), m_dir.File("nginx"));
    if (!m_nginx) GTEST_SKIP() << "nginx is not installed";
  }

  // The files of the ranges kept beside the header in the cache.
  std::vector<std::string> KeptRanges() const {
    // The iterator throws when the cache folder does not exist, so call this after an opening has
    // made it. The files come in no fixed order, which does not matter to tests that expect
    // exactly one.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir.File("cache")))
      if (entry.is_regular_file() && entry.path().parent_path().extension() == ".ranges")
        files.push_back(entry.path().string());
    return files;
  }

  std::unique_ptr<LocalWebServer> m_nginx;
};

TEST_F(NginxTest, AnswersAsTheLocalFileAndAWarmLookupFetchesOnePage) {
  const std::string url = m_nginx->Url("set.hs");
  // The same file read locally is the yardstick, so a chance match of the filter counts as right
  // when both sides report it.
  const HashSetFilter local(m_dir.File("www/set.hs").c_str());
  std::uint64_t cold_requests = 0;
  {
    auto cold = std::make_unique<HttpRangeSource>(url, Options());
    // The filter takes ownership of the source, but moving the pointer leaves the object where it
    // is, so this reference stays good while `served` lives. That is why the count is copied out
    // before the block ends.
    const HttpRangeSource& counted = *cold;
    const HashSetFilter served(std::move(cold));
    std::mt19937_64 random(7);
    // Even rounds look up a random prefix, odd ones the key of "x1", "x3" and so on up to "x199":
    // a hundred of each.
    for (int i = 0; i < 200; ++i) {
      const std::uint64_t prefix =
          i % 2 == 0 ? random() : PasswordKeyPrefix(KeyKind::Sha1, "x" + std::to_string(i));
      EXPECT_EQ(served.ContainsPrefix(prefix), local.ContainsPrefix(prefix));
    }
    EXPECT_TRUE(served.Contains("password"));
    EXPECT_FALSE(served.Contains("correct horse"));
    cold_requests = counted.Requests();
  }
  // Warm: the kept header and index are confirmed with one 304, then each
  // lookup is one page.
  const std::size_t cold_lines = WrittenLog(*m_nginx, cold_requests).size();
  // One log line per request. Late lines of the cold run must be in before the warm run starts, or
  // they would shift the two entries read at `cold_lines` below.
  ASSERT_EQ(cold_lines, cold_requests);
  auto source = std::make_unique<HttpRangeSource>(url, Options());
  const HttpRangeSource& counted = *source;
  const HashSetFilter served(std::move(source));
  // Opening alone costs one request, and a 304 has no body, so no bytes are counted.
  EXPECT_EQ(counted.Requests(), 1u);
  EXPECT_EQ(counted.BytesFetched(), 0u);
  EXPECT_TRUE(served.Contains("123456"));
  EXPECT_EQ(counted.Requests(), 2u);
  EXPECT_LE(counted.BytesFetched(), 8192u);
  const std::vector<std::string> log = WrittenLog(*m_nginx, cold_lines + 2);
  ASSERT_EQ(log.size(), cold_lines + 2);
  // In nginx's log the quote closes the request line, and the status and the body's length follow
  // it.
  EXPECT_THAT(log[cold_lines], HasSubstr("\" 304 0 "));
  EXPECT_THAT(log[cold_lines + 1], HasSubstr("\" 206 4096 "));
}

// One filter object stays open across the replacement, so the change has to be noticed during a
// lookup and not by opening again.
TEST_F(NginxTest, FollowsAFilterReplacedOnTheServer) {
  const auto filter = OpenPasswordFilter(m_nginx->Url("set.hs").c_str(), 0, false, Options());
  EXPECT_TRUE(filter->Contains("password"));
  EXPECT_FALSE(filter->Contains("hunter2"));
  // Another seed changes the random keys as well, so nearly the whole content differs and parts
  // learnt from the old file would give wrong answers.
  BuildFilter(m_dir.File("www/set.hs"), {"hunter2"}, 2);
  // nginx's ETag is made of the time and length: make sure the time moves.
  std::filesystem::last_write_time(m_dir.File("www/set.hs"),
                                   std::filesystem::file_time_type::clock::now() + 10s);
  EXPECT_TRUE(filter->Contains("hunter2"));
  EXPECT_FALSE(filter->Contains("password"));
}

TEST_F(NginxTest, KeptHeaderAndIndexAreCheckedNotTrusted) {
  const std::string url = m_nginx->Url("set.hs");
  // A lookup keeps the index part it read beside the header page.
  EXPECT_TRUE(OpenPasswordFilter(url.c_str(), 0, false, Options())->Contains("password"));
  const std::vector<std::string> parts = KeptRanges();
  // With exactly one part kept, the file altered below is the one that the next opening would use.
  ASSERT_EQ(parts.size(), 1u);
  Bytes bytes = ReadFile(parts[0]);
  ASSERT_FALSE(bytes.empty());
  // Flipping one bit changes the byte whatever it held. back() needs the check above that the file
  // is not empty.
  bytes.back() ^= 0x40;  // a byte of the index part, after its file's lines
  WriteFile(parts[0], bytes);
  // The damaged part must cost no answer in either direction: a password in the set is still found
  // and one outside it is still refused.
  const auto filter = OpenPasswordFilter(url.c_str(), 0, false, Options());
  EXPECT_TRUE(filter->Contains("password"));
  EXPECT_FALSE(filter->Contains("hunter2"));
  // The mask leaves the nine permission bits, and they must be 0700: the cache folder is for its
  // owner alone.
  EXPECT_EQ(
      std::filesystem::status(m_dir.File("cache")).permissions() & std::filesystem::perms::all,
      std::filesystem::perms::owner_all);
}

TEST_F(NginxTest, AnIndexPartIsKeptWhenLearntAndWrittenOnce) {
  const std::string url = m_nginx->Url("set.hs");
  auto first_source = std::make_unique<HttpRangeSource>(url, Options());
  const HashSetFilter first(std::move(first_source));
  EXPECT_TRUE(first.Contains("password"));
  // Kept while the first filter is still open, as a crash would leave it.
  const std::vector<std::string> parts = KeptRanges();
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(std::filesystem::status(parts[0]).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  struct stat written {};
  ASSERT_EQ(stat(parts[0].c_str(), &written), 0);
  auto second_source = std::make_unique<HttpRangeSource>(url, Options());
  const HttpRangeSource& counted = *second_source;
  const HashSetFilter second(std::move(second_source));
  EXPECT_TRUE(second.Contains("password"));
  EXPECT_EQ(counted.Requests(), 2u);  // the header's 304 and the page: no index part
  // More lookups in the part, from either filter, write it no more: the
  // file is the one first written (a rewrite would rename another over it).
  EXPECT_TRUE(first.Contains("password"));
  EXPECT_TRUE(second.Contains("password"));
  struct stat after {};
  ASSERT_EQ(stat(parts[0].c_str(), &after), 0);
  // Until a rename the old file and its replacement exist side by side, so they cannot share an
  // inode number. Equal numbers therefore show that the file was not replaced.
  EXPECT_EQ(after.st_ino, written.st_ino);
  EXPECT_EQ(KeptRanges(), parts);
}

TEST_F(NginxTest, RefusesACacheFolderOfAnotherUser) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder to another user";
  // The folder is made ahead of the opening so that its owner can be changed first.
  std::filesystem::create_directories(m_dir.File("cache"));
  ASSERT_EQ(chown(m_dir.File("cache").c_str(), 65534, 65534), 0);
  try {
    OpenPasswordFilter(m_nginx->Url("set.hs").c_str(), 0, false, Options());
    // Reached only when the opening succeeds. An exception of another type is not caught here and
    // fails the test by itself.
    FAIL() << "a cache folder of another user was used";
  } catch (const ServedFilterError& error) {
    EXPECT_THAT(error.what(), HasSubstr("refusing the cache folder"));
  }
}

// The first part of the URL's path selects how the server behaves, as in "truncate/set.hs", and
// "good/" serves the file properly. Its log holds the request lines with their headers, which the
// later tests read back.
class MisbehavingServerTest : public ServedFilterTest {
 protected:
  void SetUp() override {
    ServedFilterTest::SetUp();
    m_server = LocalWebServer::Misbehaving(m_dir.File("www"), m_dir.File("requests.log"));
  }

  std::unique_ptr<LocalWebServer> m_server;
};

// The text of the ServedFilterError that `action` throws; empty when none.
template <typename Action>
std::string ServedFailure(Action action) {
  // Other exceptions pass through, so an error of the wrong type fails the test instead of being
  // taken for the expected one.
  try {
    action();
  } catch (const ServedFilterError& error) {
    return error.what();
  }
  return {};
}

TEST_F(MisbehavingServerTest, EachFaultIsAnErrorNamingTheUrl) {
  struct Case {
    std::string path;
    std::string says;
    bool at_open;  // else at the lookup, after header and index were read
  };
  // Some texts lack their first letter so that they match with a capital or without: "artial" is
  // found in "Partial" and in "partial".
  const Case cases[] = {
      {"missing/set.hs", "HTTP 404", true},
      {"ignore-range/set.hs", "ignores Range", true},
      {"truncate/set.hs", "artial", false},
      {"wrong-range/set.hs", "sent bytes", false},
      {"bad-page/set.hs", "Bloom filter corrupted", false},
      {"stall/set.hs", "imeout", false},
  };
  ServedFilterOptions options = Options();
  // The stalling server is waited for until this runs out, so a short limit keeps the test quick.
  options.total_timeout = 500ms;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string url = m_server->Url(c.path);
    std::unique_ptr<PasswordFilter> filter;
    const std::string opening =
        ServedFailure([&] { filter = OpenPasswordFilter(url.c_str(), 0, false, options); });
    // A fault expected at the opening is judged by what the opening threw, the others by a lookup
    // made now. The ASSERT leaves only the lambda; the failure is then empty and the checks below
    // fail too.
    const std::string failure = c.at_open ? opening : ServedFailure([&] {
      ASSERT_TRUE(filter);
      filter->Contains("password");
    });
    // Works both ways: a fault due at the opening must show there, and a fault due at the lookup
    // must let the filter open first.
    EXPECT_EQ(opening.empty(), !c.at_open) << opening;
    EXPECT_THAT(failure, HasSubstr(url + ": "));
    EXPECT_THAT(failure, HasSubstr(c.says));
  }
  const std::string down = "http://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/set.hs";
  EXPECT_THAT(ServedFailure([&] { OpenPasswordFilter(down.c_str(), 0, false, options); }),
              HasSubstr(down + ": Couldn't connect"));
}

TEST_F(MisbehavingServerTest, AServerIgnoringRangeIsCutOffAtItsStatusLine) {
  // A quarter of a gigabyte that reads as zeros.
  const std::string big = m_dir.File("www/big.hs");
  // The file begins as a real filter and is only lengthened, so its header is not what makes the
  // opening fail.
  std::filesystem::copy_file(m_dir.File("www/set.hs"), big);
  std::filesystem::resize_file(big, std::uint64_t{256} << 20);
  EXPECT_THAT(ServedFailure([&] {
                OpenPasswordFilter(m_server->Url("ignore-range/big.hs").c_str(), 0, false,
                                   Options());
              }),
              HasSubstr("ignores Range"));
  std::string sent;
  // The server may write its "sent" line after the client has already given up, so the log is
  // polled for up to five seconds.
  for (int i = 0; i < 500 && sent.empty(); ++i) {
    for (const std::string& line : Lines(m_server->Log()))
      if (line.starts_with("sent ")) sent = line;
    if (sent.empty()) std::this_thread::sleep_for(10ms);
  }
  unsigned long long bytes = 0, whole = 0;
  ASSERT_EQ(std::sscanf(sent.c_str(), "sent %llu of %llu", &bytes, &whole), 2) << sent;
  // The limit is a fraction and not zero because the system's socket buffers take some bytes
  // before the client's hanging up is noticed. For 268435456 bytes it is 16777216.
  EXPECT_LT(bytes, whole / 16);
}

TEST_F(MisbehavingServerTest, RequestsCarryTheRangeAndNothingOfThePasswordOrUser) {
  const auto filter = OpenPasswordFilter(m_server->Url("good/set.hs").c_str(), 0, false, Options());
  ASSERT_TRUE(filter->Contains("password"));
  std::vector<std::string> names;
  for (const std::string& line : Lines(m_server->Log())) {
    if (line.starts_with("GET ")) {
      EXPECT_THAT(line, testing::StartsWith("GET /good/set.hs HTTP/1.1 from "));
      continue;
    }
    // A line without a colon is kept whole and then fails the list of permitted names below, so an
    // unexpected line cannot slip by.
    names.push_back(line.substr(0, line.find(':')));
    EXPECT_THAT(line, testing::Not(HasSubstr("5baa61e4")));  // the password's SHA-1
    EXPECT_THAT(line, testing::Not(HasSubstr("password")));
    if (names.back() == "User-Agent") {
      EXPECT_EQ(line, "User-Agent: tarvok");
    }
  }
  // A list of what may be sent, so a header added to the requests later fails here until it is
  // listed.
  for (const std::string& name : names)
    EXPECT_THAT(
        name, testing::AnyOf("Host", "User-Agent", "Accept", "Range", "If-Match", "If-None-Match"));
  const std::string with_user =
      "http://alice@" + m_server->Url("good/set.hs").substr(std::string("http://").size());
  EXPECT_THAT(ServedFailure([&] { OpenPasswordFilter(with_user.c_str(), 0, false, Options()); }),
              HasSubstr("user name"));
}

// PAM's preliminary check opens the filter, and the change opens it again:
// the second opening in a process goes over the first one's connection (for
// HTTPS, no second handshake).
TEST_F(MisbehavingServerTest, AFilterOpenedAgainInTheProcessReusesTheConnection) {
  // The filter is a temporary that is gone at the end of each round, so the second opening can
  // only reuse a connection that outlived the first filter.
  for (int opening = 0; opening < 2; ++opening)
    EXPECT_TRUE(OpenPasswordFilter(m_server->Url("good/set.hs").c_str(), 0, false, Options())
                    ->Contains("password"));
  std::set<std::string> connections;
  std::size_t requests = 0;
  for (const std::string& line : Lines(m_server->Log()))
    if (line.starts_with("GET ")) {
      ++requests;
      // The last word of a request line, after "from", tells the client's end of the connection.
      // The set keeps distinct ones, so a size of one means that the requests shared a connection.
      connections.insert(line.substr(line.rfind(' ') + 1));
    }
  EXPECT_GE(requests, 4u);  // each opening: the header, an index part or none, a page
  EXPECT_EQ(connections.size(), 1u);
}

}  // namespace
