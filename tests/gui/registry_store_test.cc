#include "common/store/registry_store.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "common/platform/system_error.h"
#include "tests/gui/config_home.h"

namespace {

constexpr char kKey[] = "HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Prefs";

RegistryDocument ParseOrFail(const std::string& text) {
  std::optional<RegistryDocument> document = RegistryDocument::Parse(text);
  EXPECT_TRUE(document.has_value()) << text;
  return document ? *document : RegistryDocument{};
}

TEST(RegistryDocument, ReadsTypedValuesOfItsSections) {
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
  EXPECT_EQ(document.Find("hkey_current_user\\software\\tarvok 2.0\\prefs", "Short")->number, 42u);
  EXPECT_EQ(document.Find(kKey, "Exclude")->text, "a \"quoted\" C:\\path");
  EXPECT_EQ(document.Find(kKey, "Lines")->text, "one\ntwo");
  const RegistryValue* expand = document.Find(kKey, "Expand");
  EXPECT_EQ(expand->type, RegistryType::ExpandString);
  EXPECT_EQ(expand->text,
            "%H\xC3\x83\xF0\x9F\x98\x80");  // "%HÃ" and U+1F600 from its surrogate pair
  EXPECT_EQ(document.Find(kKey, "Unterminated")->type, RegistryType::Other);
  EXPECT_EQ(document.Find(kKey, "Binary")->type, RegistryType::Other);
  EXPECT_EQ(document.Find(kKey, "")->text, "default");
  EXPECT_EQ(document.Find("HKEY_CURRENT_USER\\Software\\Other", "Mode")->number, 1u);
  EXPECT_EQ(document.Find(kKey, "Missing"), nullptr);
}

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
  document.SetDword(kKey, "Mode", 0x22);
  document.SetString(kKey, "Exclude", "back\\slash \"quote\"\nline");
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
  const RegistryDocument again = ParseOrFail(document.Text());
  EXPECT_EQ(again.Find(kKey, "Exclude")->text, "back\\slash \"quote\"\nline");
  EXPECT_EQ(again.Text(), document.Text());
}

TEST(RegistryStore, LivesInTheUsersConfigFolder) {
  const ConfigHome home;
  EXPECT_EQ(RegistryStore::ForCurrentUser()->file(), home.StoreFile());

  const std::string real_home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  setenv("XDG_CONFIG_HOME", "relative/folder", 1);  // not absolute: ignored
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(RegistryStore::ForCurrentUser()->file(), "/home/someone/.config/tarvok/registry.reg");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(RegistryStore::ForCurrentUser()->file(), "/home/someone/.config/tarvok/registry.reg");
  unsetenv("HOME");
  EXPECT_FALSE(RegistryStore::ForCurrentUser().has_value());
  setenv("HOME", real_home.c_str(), 1);
}

TEST(RegistryStore, UpdateWritesTheWholeFileAndKeepsAnUnparseableOneAsBad) {
  const ConfigHome home;
  const RegistryStore store(home.StoreFile());
  EXPECT_EQ(store.Read().Text(), RegistryDocument{}.Text());  // no file yet: empty, nothing written
  EXPECT_FALSE(home.ReadStore());

  store.Update([](RegistryDocument& document) { document.SetDword(kKey, "Mode", 7); });
  EXPECT_EQ(store.Read().Find(kKey, "Mode")->number, 7u);
  struct stat folder {};
  ASSERT_EQ(::stat(std::filesystem::path(home.StoreFile()).parent_path().c_str(), &folder), 0);
  EXPECT_EQ(folder.st_mode & 0777, 0700u);

  const std::string garbage = "this is not a settings file\n\"Mode\"=dword:1\n";
  home.WriteStore(garbage);
  EXPECT_EQ(store.Read().Find(kKey, "Mode"), nullptr);  // read as a missing key
  EXPECT_EQ(home.ReadStore(), garbage);                 // and reading writes nothing
  store.Update([](RegistryDocument& document) { document.SetDword(kKey, "Mode", 9); });
  EXPECT_EQ(ReadText(home.BadFile()), garbage);
  EXPECT_EQ(store.Read().Find(kKey, "Mode")->number, 9u);
  const auto entries = std::distance(
      std::filesystem::directory_iterator(std::filesystem::path(home.StoreFile()).parent_path()),
      std::filesystem::directory_iterator());
  EXPECT_EQ(entries, 2) << "no temporary file may stay behind";
}

TEST(RegistryStore, AFileThatCannotBeReadFailsAndIsLeftAlone) {
  const ConfigHome home;
  std::filesystem::create_directories(home.StoreFile());  // a folder where the file should be
  const RegistryStore store(home.StoreFile());
  EXPECT_THROW(store.Read(), SystemError);
  EXPECT_THROW(store.Update([](RegistryDocument&) {}), SystemError);
  EXPECT_TRUE(std::filesystem::is_directory(home.StoreFile()));
}

// A damaged line goes alone: the good lines around it are read and written
// back, and the file as it was is kept as .bad. So does the line a cut at
// the size limit runs through.
TEST(RegistryStore, GoodLinesSurviveADamagedOne) {
  const ConfigHome home;
  const RegistryStore store(home.StoreFile());
  const std::string damaged = std::string("Windows Registry Editor Version 5.00\n\n[") + kKey +
                              "]\n\"Mode\"=dword:00000007\nnot a line of the syntax\n"
                              "\"FilterFile\"=\"/filters/caf\xE9.bf\"\n\"Exclude\"=\"abc";
  struct Case {
    const char* what;
    std::string text;
  };
  const Case kCases[] = {
      {"damaged and truncated", damaged},
      {"over the size limit", damaged + std::string(2 << 20, 'x') + "\"\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    home.WriteStore(c.text);
    const auto expect_good_lines = [&](const RegistryDocument& document) {
      ASSERT_NE(document.Find(kKey, "Mode"), nullptr);
      EXPECT_EQ(document.Find(kKey, "Mode")->number, 7u);
      ASSERT_NE(document.Find(kKey, "FilterFile"), nullptr);
      EXPECT_EQ(document.Find(kKey, "FilterFile")->text, "/filters/caf\xE9.bf");  // bytes kept
      EXPECT_EQ(document.Find(kKey, "Exclude"), nullptr);
    };
    expect_good_lines(store.Read());
    store.Update([](RegistryDocument&) {});
    EXPECT_EQ(ReadText(home.BadFile()), c.text.substr(0, std::size_t{1} << 20));
    expect_good_lines(store.Read());
    EXPECT_LT(home.ReadStore()->size(), 1000u);
  }
}

// A store that is not a regular file is neither read nor written through,
// and never waited for: a FIFO without a writer, links to /dev/zero and
// /dev/null.
TEST(RegistryStore, AStoreThatIsNotARegularFileIsLeftAlone) {
  namespace fs = std::filesystem;
  const ConfigHome home;
  const RegistryStore store(home.StoreFile());
  const std::function<void()> kMakers[] = {
      [&] { ASSERT_EQ(::mkfifo(home.StoreFile().c_str(), 0600), 0); },
      [&] { fs::create_symlink("/dev/zero", home.StoreFile()); },
      [&] { fs::create_symlink("/dev/null", home.StoreFile()); },
  };
  fs::create_directories(fs::path(home.StoreFile()).parent_path());
  for (const auto& make : kMakers) {
    fs::remove(home.StoreFile());
    make();
    const fs::file_status before = fs::symlink_status(home.StoreFile());
    testing::internal::CaptureStderr();
    EXPECT_EQ(store.Read().Find(kKey, "Mode"), nullptr);
    bool changed = false;
    store.Update([&](RegistryDocument&) { changed = true; });
    const std::string note = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(changed);
    EXPECT_NE(note.find("is not a regular file"), std::string::npos) << note;
    EXPECT_EQ(fs::symlink_status(home.StoreFile()).type(), before.type());
    EXPECT_FALSE(fs::exists(home.BadFile()));
  }
}

}  // namespace
