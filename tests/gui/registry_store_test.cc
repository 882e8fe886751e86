/*
 * Checks the text format of the settings and then the file that holds it. The first tests work on
 * strings in memory: parsing into typed values, refusing broken text, and writing changes back
 * without disturbing the rest. The later ones put a RegistryStore on a path from a ConfigHome made
 * by each test. There they look at the bytes, the mode bits and the neighbouring files directly as
 * well as through the store, so that a wrong write cannot be hidden by an equally wrong read.
 */
#include "common/store/registry_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "common/platform/system_error.h"
#include "tests/gui/config_home.h"
#include "tests/helpers/hostile_files.h"

namespace {

constexpr char kKey[] = "HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Prefs";

// Marks the test as failed when the text does not parse, but still returns an empty document, so
// the caller never reads an empty optional. Lookups in that document then find nothing.
RegistryDocument ParseOrFail(const std::string& text) {
  std::optional<RegistryDocument> document = RegistryDocument::Parse(text);
  EXPECT_TRUE(document.has_value()) << text;
  return document ? *document : RegistryDocument{};
}

TEST(RegistryDocument, ReadsTypedValuesOfItsSections) {
  // The sample starts with a byte order mark and ends its lines with CR LF, and both must be
  // accepted. The backslash after "01,02," carries the Binary value over to the next line.
  const RegistryDocument document = ParseOrFail(
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
      "\r\n"
      "[HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Prefs]\r\n"
      "\"Mode\"=dword:000000F0\r\n"
      "\"Short\"=dword:2a\r\n"
      "\"Exclude\"=\"a \\\"quoted\\\" C:\\\\path\"\r\n"
      "\"Lines\"=\"one\\ntwo\"\r\n"
      "\"Expand\"=hex(2):25,00,48,00,c3,00,3d,d8,00,de,00,00\r\n"
      "\"Unterminated\"=hex(2):41,00,42,00\r\n"
      "\"Binary\"=hex:01,02,\\\r\n"
      "  03,04\r\n"
      "; a comment\r\n"
      "@=\"default\"\r\n"
      "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
      "\"Mode\"=dword:00000001\r\n");
  const RegistryValue* mode = document.Find(kKey, "mode");  // names ignore ASCII case
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->type, RegistryType::Dword);
  EXPECT_EQ(mode->number, 0xF0u);
  // The section's path ignores case just as the value's name does. A dword may have fewer than
  // eight digits: 2a is 2 * 16 + 10 = 42.
  EXPECT_EQ(document.Find("hkey_current_user\\software\\tarvok 2.0\\prefs", "Short")->number, 42u);
  EXPECT_EQ(document.Find(kKey, "Exclude")->text, "a \"quoted\" C:\\path");
  EXPECT_EQ(document.Find(kKey, "Lines")->text, "one\ntwo");
  const RegistryValue* expand = document.Find(kKey, "Expand");
  // The bytes of hex(2) are UTF-16 with the low byte first: 25,00 is "%", 48,00 is "H", and
  // 3d,d8,00,de is the pair D83D DE00. The last 00,00 ends the string and is not part of the text.
  EXPECT_EQ(expand->type, RegistryType::ExpandString);
  EXPECT_EQ(expand->text,
            "%H\xC3\x83\xF0\x9F\x98\x80");  // "%HÃ" and U+1F600 from its surrogate pair
  // Without the closing 00,00 the bytes do not count as a string. The value is still found, with
  // the type Other, instead of failing the whole text.
  EXPECT_EQ(document.Find(kKey, "Unterminated")->type, RegistryType::Other);
  EXPECT_EQ(document.Find(kKey, "Binary")->type, RegistryType::Other);
  // The default value, written as @, is looked up by an empty name.
  EXPECT_EQ(document.Find(kKey, "")->text, "default");
  EXPECT_EQ(document.Find("HKEY_CURRENT_USER\\Software\\Other", "Mode")->number, 1u);
  EXPECT_EQ(document.Find(kKey, "Missing"), nullptr);
}

// Parse is strict: one broken line refuses the whole text. The store is more lenient and keeps the
// good lines, as a later test shows.
TEST(RegistryDocument, RejectsTextOutsideTheSyntax) {
  const char* const kBroken[] = {
      "\"Mode\"=dword:1\n",                                  // a value before any section
      "[HKEY_CURRENT_USER\\X]\n\"Mode\"=dword:123456789\n",  // nine digits
      "[HKEY_CURRENT_USER\\X]\n\"Mode\"=dword:xyz\n",
      "[HKEY_CURRENT_USER\\X]\n\"Text\"=\"unterminated\n",
      "[HKEY_CURRENT_USER\\X]\n\"Text\"=\"a\" trailing\n",
      "[HKEY_CURRENT_USER\\X]\n\"Name\" dword:1\n",
      "[HKEY_CURRENT_USER\\X]\n\"Bytes\"=hex:0,12\n",
      "[HKEY_CURRENT_USER\\X]\nMode=dword:1\n",
      "[HKEY_CURRENT_USER\\X\n",
      "just some words\n",
  };
  for (const char* text : kBroken) EXPECT_FALSE(RegistryDocument::Parse(text)) << text;
}

TEST(RegistryDocument, WritesChangesInPlaceAndKeepsEverythingElse) {
  const std::string original =
      "Windows Registry Editor Version 5.00\n"
      "\n"
      "; kept before the first section\n"
      "\n"
      "[HKEY_CURRENT_USER\\Software\\Elsewhere]\n"
      "\"Blob\"=hex:de,ad,\\\n"
      "  be,ef\n"
      "\"Gone\"=-\n"
      "\n"
      "[HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Prefs]\n"
      "\"Unknown\"=\"stays\"\n"
      "\"mode\"=dword:00000001\n"
      "; kept inside a section\n";
  RegistryDocument document = ParseOrFail(original);
  // The value exists as "mode", so its line is changed where it stands and keeps its own spelling.
  // A second "Mode" line beside it would leave two values that differ in case alone.
  document.SetDword(kKey, "Mode", 0x22);
  // A value that is new to its section goes to the section's end, here after the comment.
  // Backslash, quote and line break are escaped on writing and must come back unchanged below.
  document.SetString(kKey, "Exclude", "back\\slash \"quote\"\nline");
  // A section that does not exist yet is added at the end of the document, after a blank line.
  document.SetString("HKEY_CURRENT_USER\\Software\\New", "Name", "x");

  EXPECT_EQ(document.Text(),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "; kept before the first section\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Elsewhere]\n"
            "\"Blob\"=hex:de,ad,\\\n"
            "  be,ef\n"
            "\"Gone\"=-\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Prefs]\n"
            "\"Unknown\"=\"stays\"\n"
            "\"mode\"=dword:00000022\n"
            "; kept inside a section\n"
            "\"Exclude\"=\"back\\\\slash \\\"quote\\\"\\nline\"\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\New]\n"
            "\"Name\"=\"x\"\n"
            "\n");
  // Parsing the written text and writing it again must give the same text; otherwise the file
  // would change a little with every update.
  const RegistryDocument again = ParseOrFail(document.Text());
  EXPECT_EQ(again.Find(kKey, "Exclude")->text, "back\\slash \"quote\"\nline");
  EXPECT_EQ(again.Text(), document.Text());
}

TEST(RegistryStore, LivesInTheUsersConfigFolder) {
  const ConfigHome home;
  EXPECT_EQ(RegistryStore::ForCurrentUser()->file(), home.StoreFile());

  // The value is copied into a string, because the pointer from getenv may no longer hold after
  // the setenv calls below.
  const std::string real_home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  setenv("XDG_CONFIG_HOME", "relative/folder", 1);  // not absolute: ignored
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(RegistryStore::ForCurrentUser()->file(), "/home/someone/.config/tarvok/registry.reg");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(RegistryStore::ForCurrentUser()->file(), "/home/someone/.config/tarvok/registry.reg");
  unsetenv("HOME");
  // With neither variable set there is no folder to use, so the caller gets no store and must
  // check for that.
  EXPECT_FALSE(RegistryStore::ForCurrentUser().has_value());
  // The environment belongs to the whole process, so tests that run later would see the changed
  // HOME.
  setenv("HOME", real_home.c_str(), 1);
}

TEST(RegistryStore, UpdateWritesTheWholeFileAndKeepsAnUnparseableOneAsBad) {
  const ConfigHome home;
  const RegistryStore store(home.StoreFile());
  EXPECT_EQ(store.Read().Text(), RegistryDocument{}.Text());  // no file yet: empty, nothing written
  EXPECT_FALSE(home.ReadStore());

  // The first update also makes the folder, which the checks below expect to be open to its owner
  // alone.
  store.Update([](RegistryDocument& document) { document.SetDword(kKey, "Mode", 7); });
  EXPECT_EQ(store.Read().Find(kKey, "Mode")->number, 7u);
  struct stat folder {};
  ASSERT_EQ(::stat(std::filesystem::path(home.StoreFile()).parent_path().c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);

  // Not one line here can be used: the first is no syntax at all, and the value comes before any
  // section.
  const std::string garbage = "this is not a settings file\n\"Mode\"=dword:1\n";
  home.WriteStore(garbage);
  EXPECT_EQ(store.Read().Find(kKey, "Mode"), nullptr);  // read as a missing key
  EXPECT_EQ(home.ReadStore(), garbage);                 // and reading writes nothing
  // The update starts from an empty document, but the text it replaces is first kept under the
  // .bad name.
  store.Update([](RegistryDocument& document) { document.SetDword(kKey, "Mode", 9); });
  EXPECT_EQ(ReadText(home.BadFile()), garbage);
  EXPECT_EQ(store.Read().Find(kKey, "Mode")->number, 9u);
  // The two entries are the settings file and its .bad copy.
  const auto entries = std::distance(
      std::filesystem::directory_iterator(std::filesystem::path(home.StoreFile()).parent_path()),
      std::filesystem::directory_iterator());
  EXPECT_EQ(entries, 2) << "no temporary file may stay behind";
}

TEST(RegistryStore, AFileThatCannotBeReadFailsAndIsLeftAlone) {
  const ConfigHome home;
  // Reading a folder fails, which must not be taken for a missing file: an update that went on
  // from an empty document would replace something it had never read.
  std::filesystem::create_directories(home.StoreFile());  // a folder where the file should be
  const RegistryStore store(home.StoreFile());
  EXPECT_THROW(store.Read(), SystemError);
  // The change does nothing, so the error comes from the store itself.
  EXPECT_THROW(store.Update([](RegistryDocument&) {}), SystemError);
  EXPECT_TRUE(std::filesystem::is_directory(home.StoreFile()));
}

// The mode bits of the file at `path`.
unsigned ModeOf(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  // The mask also keeps the set-user, set-group and sticky bits, so a comparison with 0600 shows
  // that these are off too. If stat fails, the zeroed struct gives 0.
  return status.st_mode & 07777;
}

// A damaged line goes alone: the good lines around it are read and written
// back, and the file as it was is kept whole as .bad, readable by its owner
// alone. A file larger than a MiB is read whole: nothing is cut.
TEST(RegistryStore, GoodLinesSurviveADamagedOneAndNothingIsCut) {
  const ConfigHome home;
  const RegistryStore store(home.StoreFile());
  const std::string header =
      std::string("Windows Registry Editor Version 5.00\n\n[") + kKey + "]\n";
  // Three kinds of trouble in one text: a line without syntax, a byte that is not valid UTF-8
  // inside a good value, and a last value cut off before its closing quote.
  const std::string damaged = header +
                              "\"Mode\"=dword:00000007\nnot a line of the syntax\n"
                              "\"FilterFile\"=\"/filters/caf\xE9.bf\"\n\"Exclude\"=\"abc";
  // Two MiB of values, the last one at the very end.
  std::string filler;
  // Each line is a little over 110 bytes, so about eighteen thousand of them make up the 2 *
  // 1,048,576 bytes.
  for (int i = 0; filler.size() < (2u << 20); ++i)
    filler += "\"Filler" + std::to_string(i) + "\"=\"" + std::string(100, 'x') + "\"\n";
  struct Case {
    const char* what;
    std::string text;
    bool damaged;
  };
  // The second text skips the damaged text's own header, so that there is one header before the
  // filler and the damage comes after two MiB.
  const Case kCases[] = {
      {"damaged and truncated", damaged, true},
      {"two MiB, damaged", header + filler + damaged.substr(header.size()), true},
      {"two MiB, sound", header + filler + "\"Mode\"=dword:00000007\n", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // Removes the .bad file of the case before; the sound case at the end would otherwise find it
    // and fail.
    std::filesystem::remove(home.BadFile());
    home.WriteStore(c.text);
    // An ASSERT in here leaves the lambda and not the test, so the rest of the case still runs.
    const auto expect_good_lines = [&](const RegistryDocument& document) {
      ASSERT_NE(document.Find(kKey, "Mode"), nullptr);
      EXPECT_EQ(document.Find(kKey, "Mode")->number, 7u);
      if (!c.damaged) return;
      ASSERT_NE(document.Find(kKey, "FilterFile"), nullptr);
      EXPECT_EQ(document.Find(kKey, "FilterFile")->text, "/filters/caf\xE9.bf");  // bytes kept
      // The value that was cut off is dropped whole and not read as "abc".
      EXPECT_EQ(document.Find(kKey, "Exclude"), nullptr);
    };
    expect_good_lines(store.Read());
    // Even a change that does nothing writes the file back, which is what moves the damage out of
    // it.
    store.Update([](RegistryDocument&) {});
    expect_good_lines(store.Read());
    EXPECT_EQ(ModeOf(home.StoreFile()), 0600u);
    if (c.damaged) {
      // Compared with == inside EXPECT_TRUE, because EXPECT_EQ would print both texts, up to two
      // MiB each, when they differ.
      EXPECT_TRUE(ReadText(home.BadFile()) == c.text) << "the .bad file holds the whole original";
      EXPECT_EQ(ModeOf(home.BadFile()), 0600u);
    } else {
      EXPECT_FALSE(std::filesystem::exists(home.BadFile()));
      // The additional newline is the blank line that is written after a section.
      EXPECT_TRUE(home.ReadStore() == c.text + "\n") << "a sound file is written back whole";
    }
  }
}

// A store that is not the running user's own regular file of at most 64 MiB
// is neither read nor written through, and never waited for: one note on
// standard error, the defaults, and every file as it was.
TEST(RegistryStore, AHostileStoreIsLeftAlone) {
  namespace fs = std::filesystem;
  const ConfigHome home;
  const RegistryStore store(home.StoreFile());
  const std::string folder = fs::path(home.StoreFile()).parent_path();
  const std::string target = home.StoreFile() + ".target";
  // A sound store with a Mode in it. If the store followed a link to it, the lookup below would
  // find the value and fail the test.
  const std::string kept = PrefsStore("\"Mode\"=dword:00000001");
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* note;  // a part of the note
    // Giving a file to another user takes root, so these cases are skipped for everyone else.
    bool needs_root;
  };
  const Case kCases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(home.StoreFile().c_str(), 0600), 0); },
       "is not a regular file", false},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", home.StoreFile()); },
       "is not a regular file", false},
      {"a link to /dev/null", [&] { fs::create_symlink("/dev/null", home.StoreFile()); },
       "is not a regular file", false},
      {"over 64 MiB", [&] { MakeSparseFile(home.StoreFile(), RegistryStore::kMaxFileSize + 1); },
       "holds more than 64 MiB", false},
      {"a link of another user to a file of ours",
       [&] {
         fs::create_symlink(target, home.StoreFile());
         GiveToOtherUser(home.StoreFile());
       },
       "is a link of user 4242 to a file of user root", true},
      {"our link to a file of another user, 0640",
       [&] {
         GiveToOtherUser(target);
         fs::permissions(target, fs::perms(0640));
         fs::create_symlink(target, home.StoreFile());
       },
       "is a link of user root to a file of user 4242", true},
      {"a config folder of another user",
       [&] {
         home.WriteStore(kept);
         GiveToOtherUser(folder);
       },
       "is in the folder", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.needs_root && !RunningAsRoot()) continue;
    // Each case starts with a new folder that holds the target file alone, so links, pipes and
    // changed owners do not carry over to the next.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // make() links to it or gives it away.
    std::ofstream(target) << kept;
    c.make();
    // symlink_status looks at the link itself and not at what it points to, so a link replaced by
    // a regular file would show as a changed type.
    const fs::file_status before = fs::symlink_status(home.StoreFile());
    const std::uintmax_t entries = std::distance(fs::directory_iterator(folder), {});
    testing::internal::CaptureStderr();
    EXPECT_EQ(store.Read().Find(kKey, "Mode"), nullptr);
    bool changed = false;
    // The flag shows that the change is not even called, which is stricter than its result being
    // thrown away.
    store.Update([&](RegistryDocument&) { changed = true; });
    const std::string note = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(changed);
    EXPECT_NE(note.find(c.note), std::string::npos) << note;
    EXPECT_NE(note.find("it is neither read nor written"), std::string::npos) << note;
    EXPECT_EQ(fs::symlink_status(home.StoreFile()).type(), before.type());
    // The target must hold its old text, so nothing was written through a link to it.
    EXPECT_EQ(ReadText(target), kept);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), entries) << "nothing made";
  }
}

}  // namespace
