// pam_tarvok in real password changes: libpam loads the built module from a
// service file in a scratch folder (pam_wrapper), the caller is made a user
// other than root (uid_wrapper), and pam_driver answers the prompts and
// prints what the conversation receives. The module's lines in the system
// log come back through pam_wrapper's log on standard error.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/filter/bloom_filter.h"
#include "common/filter/hash_set_writer.h"
#include "common/filter/password_key.h"
#include "common/platform/file_descriptor.h"
#include "tests/filter/damaged_hash_sets.h"
#include "tests/helpers/files.h"
#include "tests/helpers/program_run.h"
#include "tests/helpers/temp_dir.h"
#include "tests/helpers/web_servers.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr const char* kBreached = "The password is in a list of breached or common passwords.";
constexpr const char* kCaseVariant =
    "The password, written in other letter case, is in a list of breached or common passwords.";
constexpr const char* kUnusable =
    "The password cannot be checked: a list of breached passwords is missing or damaged. Please "
    "tell the system administrator.";
constexpr const char* kNew = "PROMPT New password: ";
constexpr const char* kRetype = "PROMPT Retype new password: ";
constexpr const char* kGood = "r8#Vuq!w2Lm";  // 11 characters, 70 bits
constexpr const char* kRootUid = "0";
constexpr const char* kUserUid = "1000";

// The kinds of filter file the module reads: Bloom filters of either format,
// and hash-set filters keyed as the breach corpus is (SHA-1, or NTLM).
enum class Kind { Bloom, CompatibleBloom, HashSet, NtlmHashSet };

// pam_wrapper copies the service files into a folder /tmp/pam.X of its own
// and, on start, sweeps away the folders it takes for stale, among them one
// another process has made but not yet marked as its own; two drivers at
// once (ctest -j, two builds' tests) then read each other's services or
// none. One driver at a time, across processes: each run holds this lock.
class PamWrapperLock {
 public:
  PamWrapperLock()
      : m_file(FileDescriptor::Adopt(
            ::open(("/tmp/tarvok-pam-wrapper-" + std::to_string(::getuid()) + ".lock").c_str(),
                   O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600))) {
    EXPECT_TRUE(m_file.LockExclusively(true));
  }

 private:
  FileDescriptor m_file;  // closing it releases the lock
};

// A filter file of `kind` holding `words`.
void WriteFilter(const std::string& path, const std::vector<std::string>& words,
                 Kind kind = Kind::Bloom) {
  if (kind == Kind::HashSet || kind == Kind::NtlmHashSet) {
    const KeyKind key = kind == Kind::HashSet ? KeyKind::Sha1 : KeyKind::Ntlm;
    std::vector<std::uint64_t> prefixes;
    for (const std::string& word : words) prefixes.push_back(PasswordKeyPrefix(key, word));
    std::sort(prefixes.begin(), prefixes.end());
    const FileDescriptor file = FileDescriptor::CreateTruncated(path.c_str());
    HashSetWriter writer(file, key, prefixes.size(), HASH_SET_DEFAULT_RATE);
    for (const std::uint64_t prefix : prefixes) writer.Add(prefix);
    writer.Finish();
    return;
  }
  CBloomFilter filter;
  filter.Create(path.c_str(), kind == Kind::CompatibleBloom);
  filter.Allocate(1000, true);
  for (const std::string& word : words)
    filter.Insert(word.data(), static_cast<std::uint32_t>(word.size()));
  filter.Save();
  filter.Close();
}

// The hexadecimal text of the complement of each 16-byte piece of `bytes`
// (the last one ends with them), as pam_driver's --scan takes it.
std::vector<std::string> ScanPieces(std::string_view bytes) {
  constexpr std::size_t kPiece = 16;
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
    const std::string_view piece = bytes.substr(std::min(at, bytes.size() - kPiece), kPiece);
    std::string hex;
    for (const char c : piece) {
      char two[3];
      std::snprintf(two, sizeof two, "%02x", static_cast<unsigned char>(c) ^ 0xFF);
      hex += two;
    }
    pieces.push_back(hex);
  }
  return pieces;
}

std::string Utf16LeOfAscii(std::string_view text) {
  std::string out;
  for (const char c : text) out += {c, '\0'};
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// One password change as the driver saw it.
struct Change {
  std::vector<std::string> conversation;  // PROMPT, ERROR and INFO lines, AUTHTOK, RESULT
  std::vector<std::string> log;           // the module's log lines, "<priority> <text>"
  std::string err;                        // all of standard error, for failures

  std::string Result() const { return conversation.empty() ? "" : conversation.back(); }
};

class PamModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFilter(filter, {"letmein", "Sunshine1", "dragon"});
    WriteText(dir, "services/other", "");
  }

  // Changes the password of `user` (root is in /etc/passwd; the change is
  // by a caller other than root unless `uid` says otherwise) through the
  // stack: this module with `arguments`, then pam_get_items to show what
  // it handed on. `answers` answer the prompts in turn.
  Change Run(const std::string& arguments, const std::vector<std::string>& answers,
             const std::string& uid = kUserUid, const std::string& user = "root",
             const std::vector<std::string>& driver_options = {}) {
    WriteText(dir, "services/tarvok-test",
              "password requisite " + std::string(PAM_MODULE) + " " + arguments + "\n" +
                  "password required " + PAM_WRAPPER_MODULE_DIR + "/pam_get_items.so\n");
    std::vector<std::string> args = {"--uid", uid};
    args.insert(args.end(), driver_options.begin(), driver_options.end());
    args.insert(args.end(), {"tarvok-test", user});
    args.insert(args.end(), answers.begin(), answers.end());
    const ProgramRun run = [&] {
      const PamWrapperLock one_at_a_time;
      return RunProgram(PAM_DRIVER, args, Environment());
    }();
    EXPECT_EQ(run.exit_code, 0) << run.err;
    Change change;
    change.conversation = Lines(run.out);
    change.err = run.err;
    // pam_wrapper's form of a log line: "... SYSLOG(5): text".
    const std::string mark = "SYSLOG(";
    for (const std::string& line : Lines(run.err)) {
      const std::size_t at = line.find(mark);
      if (at == std::string::npos || line.compare(at + mark.size() + 1, 3, "): ") != 0) continue;
      change.log.push_back(line[at + mark.size()] + (" " + line.substr(at + mark.size() + 4)));
    }
    return change;
  }

  std::vector<std::string> Environment() const {
    std::vector<std::string> env = {
        "PAM_WRAPPER_SERVICE_DIR=" + dir.File("services"),
        "LD_PRELOAD=" + std::string(PAM_WRAPPER_LIBRARY) + ":" + UID_WRAPPER_LIBRARY,
        "PAM_WRAPPER=1",
        "PAM_WRAPPER_DEBUGLEVEL=2",  // the log lines, on standard error
        "UID_WRAPPER=1",
        "UID_WRAPPER_ROOT=1",
        // Deep binding would let the sanitizers' interceptors be passed by.
        "PAM_WRAPPER_DISABLE_DEEPBIND=1",
        "UID_WRAPPER_DISABLE_DEEPBIND=1",
    };
#ifdef TARVOK_SANITIZE
    // The wrappers are loaded before the sanitizers' runtime, which the
    // driver links; they intercept nothing the runtime does.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") +
                  ":verify_asan_link_order=0");
#endif
    return env;
  }

  TempDir dir;
  const std::string filter = dir.File("breached.bloom");
  const std::string with_filter = "filter=" + filter;
};

std::string Error(const std::string& message) { return "ERROR " + message; }
std::string Handed(const std::string& password) { return "AUTHTOK " + password; }
const std::string kSuccess = "RESULT Success";
const std::string kRefused = "RESULT Authentication token manipulation error";
const std::string kServiceError = "RESULT Error in service module";

TEST_F(PamModuleTest, BreachedPasswordRefusedAndAGoodOneAcceptedInEveryKindOfFilter) {
  for (const Kind kind : {Kind::Bloom, Kind::CompatibleBloom, Kind::HashSet}) {
    SCOPED_TRACE(static_cast<int>(kind));
    WriteFilter(filter, {"letmein", "Sunshine1"}, kind);

    const Change breached = Run(with_filter, {"Sunshine1"});
    EXPECT_THAT(breached.conversation, ElementsAre(kNew, Error(kBreached), kRefused));
    EXPECT_THAT(breached.log,
                ElementsAre("5 new password of user root refused: it is in filter " + filter));

    const Change good = Run(with_filter + " debug", {kGood, kGood});
    EXPECT_THAT(good.conversation, ElementsAre(kNew, kRetype, Handed(kGood), kSuccess));
    EXPECT_THAT(good.log, ElementsAre("7 new password of user root accepted: about 70 bits"));
  }
}

TEST_F(PamModuleTest, RetryAsksAgainAfterARefusalOrAMismatch) {
  const Change mended = Run(with_filter + " retry=3", {"letmein", kGood, "typo", kGood, kGood});
  EXPECT_THAT(mended.conversation, ElementsAre(kNew, Error(kBreached), kNew, kRetype,
                                               Error("Sorry, passwords do not match."), kNew,
                                               kRetype, Handed(kGood), kSuccess));

  const Change exhausted = Run(with_filter + " retry=2", {"letmein", "dragon"});
  EXPECT_THAT(exhausted.conversation,
              ElementsAre(kNew, Error(kBreached), kNew, Error(kBreached),
                          "RESULT Have exhausted maximum number of retries for service"));
  EXPECT_EQ(exhausted.log.size(), 2u);
}

TEST_F(PamModuleTest, MinBitsRefusesPasswordsWhoseEstimateIsBelowIt) {
  struct Case {
    std::string arguments, password;
    std::vector<std::string> conversation;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"min_bits=60",
       "abcdefgh",  // 8 x log2(26) = 37.6
       {kNew, Error("The password is too weak: about 38 bits."), kRefused},
       {"5 new password of user root refused: about 38 bits, below min_bits=60"}},
      {"min_bits=70", kGood, {kNew, kRetype, Handed(kGood), kSuccess}, {}},
      {"min_bits=71",
       kGood,
       {kNew, Error("The password is too weak: about 70 bits."), kRefused},
       {"5 new password of user root refused: about 70 bits, below min_bits=71"}},
      // A breached password is refused for that, whatever its estimate.
      {with_filter + " min_bits=200",
       "letmein",
       {kNew, Error(kBreached), kRefused},
       {"5 new password of user root refused: it is in filter " + filter}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments + " " + c.password);
    const Change change = Run(c.arguments, {c.password, c.password});
    EXPECT_THAT(change.conversation, ElementsAreArray(c.conversation));
    EXPECT_THAT(change.log, ElementsAreArray(c.log));
  }
}

TEST_F(PamModuleTest, ParanoidRefusesPasswordsFoundInAnotherLetterCase) {
  const std::string other = dir.File("other.hashset");
  WriteFilter(other, {"LETMEIN"}, Kind::HashSet);
  struct Case {
    std::string arguments, password, message;
  };
  const Case cases[] = {
      {with_filter + " paranoid", "LETMEIN", kCaseVariant},    // lower case
      {with_filter + " paranoid", "DrAgOn", kCaseVariant},     // lower case
      {with_filter + " paranoid", "sUNSHINE1", kCaseVariant},  // capitalised
      {with_filter + " paranoid", "Letmein2", ""},
      {with_filter, "LETMEIN", ""},
      // A later filter holds it as it is.
      {with_filter + " filter=" + other + " paranoid", "LETMEIN", kBreached},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments + " " + c.password);
    const Change change = Run(c.arguments, {c.password, c.password});
    if (c.message.empty())
      EXPECT_EQ(change.Result(), kSuccess);
    else
      EXPECT_THAT(change.conversation, ElementsAre(kNew, Error(c.message), kRefused));
  }
  EXPECT_THAT(Run(with_filter + " paranoid", {"DrAgOn"}).log,
              ElementsAre("5 new password of user root refused: its lower-case, upper-case or "
                          "capitalised form is in filter " +
                          filter));
}

// A filter that cannot be used refuses every change before a password is
// typed, unless on_missing=allow passes it over, with a warning, for the
// other filters and min_bits.
TEST_F(PamModuleTest, FilterThatIsMissingOrDamagedUnderEachOnMissing) {
  const std::string missing = dir.File("missing.bloom");
  const std::string text = WriteText(dir, "text.bloom", "letmein\nSunshine1\n");
  const std::string header_only = dir.File("header.bloom");
  const std::string short_one = dir.File("short.bloom");
  WriteFilter(header_only, {"letmein"});
  WriteFilter(short_one, {"letmein"});
  std::filesystem::resize_file(header_only, 29);
  std::filesystem::resize_file(short_one, std::filesystem::file_size(short_one) - 1);
  struct Case {
    std::string path, reason;
  };
  const Case cases[] = {
      {missing, "No such file or directory"},
      {text, "BloomException: Unknown filter format"},
      {header_only, "BloomException: Bloom filter corrupted"},
      {short_one, "BloomException: Bloom filter corrupted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    for (const std::string deny : {"", " on_missing=deny"}) {
      const Change denied = Run("filter=" + c.path + deny + " min_bits=20", {kGood, kGood});
      EXPECT_THAT(denied.conversation, ElementsAre(Error(kUnusable), kServiceError));
      EXPECT_THAT(denied.log, ElementsAre("3 password change of user root refused: filter " +
                                          c.path + " cannot be used: " + c.reason));
    }
    const std::string allow = "filter=" + c.path + " " + with_filter + " on_missing=allow";
    const std::string warning =
        "4 filter " + c.path + " cannot be used and is passed over (on_missing=allow): " + c.reason;
    const Change accepted = Run(allow, {kGood, kGood});
    EXPECT_EQ(accepted.Result(), kSuccess);
    EXPECT_THAT(accepted.log, ElementsAre(warning));
    const Change refused = Run(allow, {"letmein"});
    EXPECT_THAT(refused.conversation, ElementsAre(kNew, Error(kBreached), kRefused));
    EXPECT_THAT(refused.log, ElementsAre(warning, HasSubstr("refused: it is in filter")));
  }
}

// A damaged hash-set filter is a filter that cannot be used: a damaged
// header or index refuses the change before a password is typed, a damaged
// page refuses the password whose lookup reads it; on_missing=allow passes
// the filter over for the others.
TEST_F(PamModuleTest, DamagedHashSetFollowsOnMissing) {
  const std::string damaged = dir.File("damaged.hashset");
  const std::string reason = "BloomException: Bloom filter corrupted";
  for (const HashSetFault& fault : kHashSetFaults) {
    SCOPED_TRACE(fault.what);
    WriteFaultyFilter(damaged, fault);
    const Change denied = Run("filter=" + damaged, {kDamagedWord});
    if (fault.at_open) {
      EXPECT_THAT(denied.conversation, ElementsAre(Error(kUnusable), kServiceError));
      EXPECT_THAT(denied.log, ElementsAre("3 password change of user root refused: filter " +
                                          damaged + " cannot be used: " + reason));
    } else {
      EXPECT_THAT(denied.conversation, ElementsAre(kNew, Error(kUnusable), kServiceError));
      EXPECT_THAT(denied.log, ElementsAre("3 new password of user root refused: filter " + damaged +
                                          " cannot be used: " + reason));
    }
    const Change passed_over = Run("filter=" + damaged + " " + with_filter + " on_missing=allow",
                                   {kDamagedWord, kDamagedWord});
    EXPECT_THAT(passed_over.log, testing::Contains("4 filter " + damaged +
                                                   " cannot be used and is passed over "
                                                   "(on_missing=allow): " +
                                                   reason));
  }
}

// A hash-set filter served by nginx screens as a local one; a server that
// cannot be reached is a filter that cannot be used, as on_missing says; a
// cache folder of another user than the one the module runs as is refused.
// The changes are root's (enforced), as passwd runs the module as root.
TEST_F(PamModuleTest, FilterServedOverHttpScreensAndFollowsOnMissing) {
  std::filesystem::create_directories(dir.File("www"));
  WriteFilter(dir.File("www/breached.hs"), {"letmein", "Sunshine1"}, Kind::HashSet);
  const auto nginx = LocalWebServer::Nginx(dir.File("www"), dir.File("nginx"));
  if (!nginx) GTEST_SKIP() << "nginx is not installed";
  const std::string url = nginx->Url("breached.hs");
  const std::string cache = " cache=" + dir.File("cache") + " enforce_for_root";
  const std::string served = "filter=" + url + cache + " timeout=2000";

  const Change breached = Run(served, {"Sunshine1"}, kRootUid);
  EXPECT_THAT(breached.conversation, ElementsAre(kNew, Error(kBreached), kRefused));
  EXPECT_THAT(breached.log,
              ElementsAre("5 new password of user root refused: it is in filter " + url));
  EXPECT_EQ(Run(served, {kGood, kGood}, kRootUid).Result(), kSuccess);

  const std::string down =
      "http://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/breached.hs";
  const Change denied = Run("filter=" + down + cache, {kGood, kGood}, kRootUid);
  EXPECT_THAT(denied.conversation, ElementsAre(Error(kUnusable), kServiceError));
  EXPECT_THAT(denied.log, ElementsAre(HasSubstr("filter " + down + " cannot be used: " + down +
                                                ": Couldn't connect")));
  const Change allowed =
      Run("filter=" + down + " " + served + " on_missing=allow", {kGood, kGood}, kRootUid);
  EXPECT_EQ(allowed.Result(), kSuccess);
  EXPECT_THAT(allowed.log, ElementsAre(HasSubstr("passed over (on_missing=allow)")));

  const Change foreign = Run(served, {kGood, kGood});
  EXPECT_THAT(foreign.log, ElementsAre(HasSubstr(url + ": refusing the cache folder")));
}

TEST_F(PamModuleTest, PasswordOf64KiBIsScreenedLikeAnyOther) {
  std::string huge(64 * 1024, 'x');
  for (std::size_t i = 0; i < huge.size(); i += 7) huge[i] = static_cast<char>('A' + i % 26);
  const std::string answer = "@" + WriteText(dir, "huge.txt", huge);

  const Change accepted = Run(with_filter + " paranoid min_bits=128", {answer, answer});
  EXPECT_THAT(accepted.conversation, ElementsAre(kNew, kRetype, Handed("<65536 bytes>"), kSuccess));

  WriteFilter(filter, {huge});
  const Change refused = Run(with_filter + " paranoid", {answer});
  EXPECT_THAT(refused.conversation, ElementsAre(kNew, Error(kBreached), kRefused));
}

TEST_F(PamModuleTest, RootSetsARefusedPasswordAfterTheMessageUnlessEnforced) {
  const Change root = Run(with_filter, {"letmein", "letmein"}, kRootUid);
  EXPECT_THAT(root.conversation,
              ElementsAre(kNew, Error(kBreached), kRetype, Handed("letmein"), kSuccess));
  EXPECT_THAT(root.log, ElementsAre("5 root sets the new password of user root although it is "
                                    "in filter " +
                                    filter));

  EXPECT_EQ(Run(with_filter + " enforce_for_root", {"letmein"}, kRootUid).Result(), kRefused);
  // An expired password is changed under the rules, whoever changes it.
  EXPECT_EQ(Run(with_filter, {"letmein"}, kRootUid, "root", {"--expired"}).Result(), kRefused);
  // Root is not asked about a filter it would be let past.
  EXPECT_EQ(Run("filter=/nonexistent", {kGood, kGood}, kRootUid).Result(), kSuccess);
}

TEST_F(PamModuleTest, LocalUsersOnlyScreensTheUsersOfEtcPasswdAlone) {
  const std::string stranger = "tarvok-no-such-user";
  const Change other =
      Run(with_filter + " local_users_only", {"letmein", "letmein"}, kUserUid, stranger);
  EXPECT_THAT(other.conversation, ElementsAre(kNew, kRetype, Handed("letmein"), kSuccess));
  EXPECT_EQ(Run(with_filter + " local_users_only", {"letmein"}).Result(), kRefused);
  EXPECT_EQ(Run(with_filter, {"letmein"}, kUserUid, stranger).Result(), kRefused);
}

// With an NTLM filter and paranoid, the module makes the password's UTF-16
// form, three case variants, theirs, and a key of each; none may outlive the
// change. The password is long, so that its forms are not lost among the
// allocator's small blocks by chance, and of mixed case, so that each
// variant differs from the password itself in every piece.
TEST_F(PamModuleTest, NoFormOfThePasswordIsLeftInMemoryAfterTheChange) {
  const std::string ntlm = dir.File("breached.ntlm");
  WriteFilter(ntlm, {"letmein"}, Kind::NtlmHashSet);
  std::string password;
  for (int i = 0; i < 120; ++i) password += "qW7$eR"[i % 6];
  std::string lower = password, upper = password, capitalised;
  for (char& c : lower) c = static_cast<char>(std::tolower(c));
  for (char& c : upper) c = static_cast<char>(std::toupper(c));
  capitalised = upper.substr(0, 1) + lower.substr(1);

  std::vector<std::string> scans;
  for (const std::string& form : {lower, upper, capitalised}) {
    for (const std::string& bytes : {form, Utf16LeOfAscii(form)})
      for (const std::string& piece : ScanPieces(bytes))
        scans.insert(scans.end(), {"--scan", piece});
  }
  for (const std::string& form : {password, lower, upper, capitalised}) {
    std::uint8_t key[kMaxKeySize];
    MakeKey(KeyKind::Ntlm, form, key);
    for (const std::string& piece :
         ScanPieces({reinterpret_cast<const char*>(key), KeySize(KeyKind::Ntlm)}))
      scans.insert(scans.end(), {"--scan", piece});
  }
  for (const std::string& piece : ScanPieces(Utf16LeOfAscii(password)))
    scans.insert(scans.end(), {"--scan", piece});

  const Change change =
      Run("filter=" + ntlm + " paranoid", {password, password}, kUserUid, "root", scans);
  EXPECT_THAT(change.conversation, ElementsAre(kNew, kRetype, Handed("<120 bytes>"), kSuccess));
}

TEST_F(PamModuleTest, UserNamesReachTheLogEscaped) {
  const Change change = Run(with_filter, {"letmein"}, kUserUid, "mallory\n\x1b[2Jroot");
  EXPECT_THAT(change.log, ElementsAre("5 new password of user mallory\\n\\x1B[2Jroot refused: it "
                                      "is in filter " +
                                      filter));
}

TEST_F(PamModuleTest, SilentChangeShowsNoMessageButIsRefusedAndLogged) {
  const Change change = Run(with_filter, {"letmein"}, kUserUid, "root", {"--silent"});
  EXPECT_THAT(change.conversation, ElementsAre(kNew, kRefused));
  EXPECT_EQ(change.log.size(), 1u);
}

TEST_F(PamModuleTest, BadArgumentsRefuseEveryChangeWithALogLine) {
  struct Case {
    std::string arguments, complaint;
  };
  const Case cases[] = {
      {"filter=breached.bloom",
       "filter=breached.bloom: the path must be absolute, or an http:// or https:// URL"},
      {with_filter + " min_bits=many", "min_bits=many: expected a whole number from 0 to 65535"},
      {with_filter + " retry=0", "retry=0: expected a whole number from 1 to 100"},
      {with_filter + " on_missing=maybe", "on_missing=maybe: expected deny or allow"},
      {with_filter + " paranoid=yes", "paranoid=yes: takes no value"},
      {with_filter + " filter", "filter: needs a value"},
      {with_filter + " enforce_for_rot", "enforce_for_rot: unknown option"},
      {"debug", "nothing to check: give filter=PATH or min_bits=N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Change change = Run(c.arguments, {kGood, kGood});
    EXPECT_THAT(change.conversation, ElementsAre(kServiceError));
    EXPECT_THAT(change.log, ElementsAre("3 bad module arguments: " + c.complaint));
  }
}

}  // namespace
