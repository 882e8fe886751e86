// Passphrases: word lists as files give them, the built-in list, the layout
// of a phrase draw by draw, and passphrase runs with their checks,
// screening and figures.
#include "engine/passphrase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "common/filter/bloom_filter.h"
#include "engine/generation_run.h"
#include "engine/quality.h"
#include "tests/engine/phrase_settings.h"
#include "tests/engine/run_recorder.h"
#include "tests/engine/scripted_random.h"
#include "tests/engine/test_clocks.h"
#include "tests/helpers/files.h"
#include "tests/helpers/temp_dir.h"

namespace {

// Copies the list out through its size and index operator, so that a test can compare contents and
// order in a single expectation.
std::vector<std::string> WordsOf(const WordList& list) {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < list.size(); ++i) words.push_back(list[i]);
  return words;
}

// The message of the WordListError that `make` throws; empty when it throws
// none.
template <typename Make>
std::string WordListErrorOf(Make make) {
  // Catches WordListError alone: any other exception leaves the helper and fails the test that
  // called it.
  try {
    make();
  } catch (const WordListError& error) {
    return error.what();
  }
  // The callers compare the result with a non-empty message, so text or a file that is wrongly
  // accepted shows up as a mismatch.
  return "";
}

// One text covers the tolerated forms: a byte order mark, a CR before the newline, blanks around a
// word, empty lines, a last line without a newline. The second "ant" is dropped and the first
// keeps its place, while the space inside "ice cream" stays part of the word.
TEST(WordList, TextGivesEachWordOnceInOrder) {
  // The byte order mark is a literal of its own because a hex escape runs on through every hex
  // digit: joined to "ant", the last escape would take in the "a".
  EXPECT_EQ(
      WordsOf(WordList::FromText("\xEF\xBB\xBF"
                                 "ant\r\n  bee \t\n\n\ncow\nant\n\xC3\xA9t\xC3\xA9\nice cream")),
      (std::vector<std::string>{"ant", "bee", "cow", "\xC3\xA9t\xC3\xA9", "ice cream"}));
}

TEST(WordList, FaultyLinesAreNamed) {
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"ant\n\xFF\n", "Line 2 of the word list is not UTF-8 text"},
      {"ant\nb\tee\n", "Line 2 of the word list holds a control character"},
      {"\n\n" + std::string(65, 'a'), "Line 3 of the word list has more than 64 characters"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WordListErrorOf([&] { WordList::FromText(c.text); }), c.message);
  // The limit itself is allowed: 64 characters make a word, and one more gives the error in the
  // table.
  EXPECT_EQ(WordList::FromText(std::string(64, 'a')).size(), 1u);
}

// Load adds two things to what FromText checks: a minimum of 1024 distinct words, and the path in
// front of each message.
TEST(WordList, FilesNeedEnoughWordsAndAreNamedInMessages) {
  TempDir dir;
  std::string thousand;
  // w0 to w1023 are 1024 distinct words, exactly the minimum, so the file made from them alone
  // sits on the accepted side of the limit.
  for (int i = 0; i < 1024; ++i) thousand += "w" + std::to_string(i) + "\n";
  const std::string enough = WriteText(dir, "enough.txt", thousand);
  EXPECT_EQ(WordList::Load(enough).size(), 1024u);

  const std::string missing = dir.File("missing.txt");
  // 1026 lines, but the last two repeat earlier words, which leaves 1024 distinct ones.
  const std::string few = WriteText(dir, "few.txt", thousand + "w0\n" + "w1\n");
  // Three lines with two distinct words; the message has to give 2, the count after repeats are
  // dropped.
  const std::string short_list = WriteText(dir, "short.txt", "w1\nw1\nw2\n");
  const std::string bad_line = WriteText(dir, "bad.txt", thousand + "\x01\n");
  const struct {
    std::string path, message;
  } cases[] = {
      {missing, missing + ": No such file or directory"},
      {short_list, short_list + ": the word list has 2 distinct words; at least 1024 are needed"},
      {bad_line, bad_line + ": Line 1025 of the word list holds a control character"},
      {dir.Path(), dir.Path() + ": is a folder, not a word list"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WordListErrorOf([&] { WordList::Load(c.path); }), c.message);
  EXPECT_EQ(WordList::Load(few).size(), 1024u);  // repeats do not count
}

TEST(WordList, BuiltInListKeepsItsRules) {
  const WordList& list = WordList::Default();
  // The run test below works out its expected entropy from this same count, so a change to the
  // built-in list has to be made in both places.
  EXPECT_EQ(list.size(), 7829u);
  std::set<std::string> starts;
  for (const std::string& word : WordsOf(list)) {
    EXPECT_GE(word.size(), 4u);
    EXPECT_LE(word.size(), 9u);
    EXPECT_EQ(word.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << word;
    // The first four letters identify a word: insert reports false when an earlier word began with
    // the same four. This also rules out repeated words. The expectations do not stop the loop, so
    // one run names every offending word.
    EXPECT_TRUE(starts.insert(word.substr(0, 4)).second) << word;
  }
}

// The rows leave out the inner braces: the five values after the name fill the PhraseChoices. A
// field added to that type therefore needs a value in every row, or the draws no longer line up
// with their member.
struct LayoutCase {
  const char* name;
  PhraseChoices choices;
  // A part that is switched off takes no draw, so the defaults need just three. Digit and symbol
  // take two each, the character and then its boundary: 7, 0, 2, 3 puts digit 7 at boundary 0,
  // before the first word, and symbol 2 at boundary 3, after the third.
  std::vector<std::uint32_t> draws;  // words, capital word, separators, digit, symbol
  const char* phrase;
};

TEST(Passphrase, LayoutFollowsTheDraws) {
  // The fourth word starts with a non-ASCII letter to pin down capitalisation: the expected
  // phrases keep that letter as it is, both with first letters and with all capitals, where just
  // "LAN" changes.
  const WordList words = WordList::FromText("ant\nbee\ncow\n\xC3\xA9lan\n");
  const LayoutCase cases[] = {
      {"defaults", Capitalisation::None, "-", false, false, false, {2, 0, 1}, "cow-ant-bee"},
      {"text separator of two characters",
       Capitalisation::None,
       "\xE2\x80\xA2 ",
       false,
       false,
       false,
       {0, 0, 1},
       "ant\xE2\x80\xA2 ant\xE2\x80\xA2 bee"},
      {"no separator, first letters",
       Capitalisation::First,
       "",
       false,
       false,
       false,
       {0, 3, 1},
       "Ant\xC3\xA9lanBee"},
      {"one word capitalised",
       Capitalisation::One,
       "-",
       false,
       false,
       false,
       {0, 1, 2, 2},
       "ant-bee-Cow"},
      {"all capitals",
       Capitalisation::All,
       ".",
       false,
       false,
       false,
       {1, 3, 2},
       "BEE.\xC3\xA9LAN.COW"},
      // A separator drawn per gap: 0 is "0", 10 the first special symbol.
      {"random separators",
       Capitalisation::None,
       "-",
       true,
       false,
       false,
       {0, 1, 2, 10, 9},
       "ant!bee9cow"},
      // Digit 7 before the first word, symbol '#' (index 2) after the last.
      {"digit first, symbol last",
       Capitalisation::None,
       "-",
       false,
       true,
       true,
       {0, 1, 2, 7, 0, 2, 3},
       "7ant-bee-cow#"},
      // Both after the first word, ahead of its separator, digit first.
      {"digit and symbol at one boundary",
       Capitalisation::None,
       "-",
       false,
       true,
       true,
       {0, 1, 2, 5, 1, 0, 1},
       "ant5!-bee-cow"},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const GenerationSettings settings = ThreeWordPhrases(c.choices);
    ScriptedRandom random(c.draws);
    // Starts with text in it, so that a generator that appended to the phrase instead of replacing
    // it would fail.
    std::string phrase = "left over";
    GeneratePassphrase(phrase, words, settings, random);
    EXPECT_EQ(phrase, c.phrase);
    // Draws left in the script would mean that the generator skipped a choice, even if the phrase
    // happened to come out right.
    EXPECT_EQ(random.unused(), 0u);
  }
}

// Everything but the algorithm keeps its default. The tests rely on those defaults, among them six
// words joined by "-".
GenerationSettings PassphraseSettings() {
  GenerationSettings settings;
  settings.Algorithm = GenerationAlgorithm::Passphrase;
  return settings;
}

TEST(PassphraseRun, MakesPhrasesWithTheirFigures) {
  GenerationSettings settings = PassphraseSettings();
  settings.NumOfPass = 50;
  // Lengths and symbol sets play no part in passphrases.
  settings.MinPassLen = 200;
  settings.SmallLetters = settings.CapitalLetters = settings.Numerals = settings.SpecialSymbols =
      SetState::Off;
  RunRecorder observer;
  FilterScreening screening(observer);
  EXPECT_TRUE(RunGeneration(settings, observer, screening));
  EXPECT_TRUE(observer.messages.empty());
  ASSERT_EQ(observer.records.size(), 50u);
  // Six independent draws from 7829 words: 6 × log2(7829), about 77.6 bits.
  const EntropyFigure expected{6 * std::log2(7829.0), true};
  for (const PasswordRecord& record : observer.records) {
    // Five hyphens mean six words, as the built-in words hold nothing but the letters a to z.
    EXPECT_EQ(std::count(record.Password.begin(), record.Password.end(), '-'), 5)
        << record.Password;
    EXPECT_EQ(record.Hyphenated, "");
    // Quality is judged from the finished text, whereas the entropy below comes from the number of
    // possible draws and is the same for each record.
    EXPECT_EQ(record.Quality, QualityPercent(PasswordQualityBits(record.Password)));
    ASSERT_TRUE(record.Entropy.has_value());
    EXPECT_NEAR(record.Entropy->bits, expected.bits, 1e-9);
    EXPECT_TRUE(record.Entropy->exact);
    EXPECT_FALSE(record.GuessesLog2.has_value());
  }
}

// Each row spoils one setting of an otherwise valid run. The separator limit counts characters,
// not bytes: the accented letter takes two bytes but counts once, and with eight hyphens makes
// nine.
TEST(PassphraseRun, BadSettingsAndListsStopBeforeAnyResult) {
  TempDir dir;
  const std::string few = WriteText(dir, "few.txt", "ant\nbee\n");
  const struct {
    const char* name;
    std::function<void(GenerationSettings&)> change;
    std::string message;
    SettingField field;
  } cases[] = {
      {"two words", [](GenerationSettings& s) { s.PassphraseWords = 2; },
       "Invalid number of words: Enter value between 3 and 20", SettingField::PassphraseWords},
      {"21 words", [](GenerationSettings& s) { s.PassphraseWords = 21; },
       "Invalid number of words: Enter value between 3 and 20", SettingField::PassphraseWords},
      {"nine characters", [](GenerationSettings& s) { s.Separator = "\xC3\xA9--------"; },
       "Invalid separator: Enter at most 8 characters", SettingField::Separator},
      {"a tab", [](GenerationSettings& s) { s.Separator = "\t"; },
       "Invalid separator: The separator may not contain control characters",
       SettingField::Separator},
      {"not UTF-8", [](GenerationSettings& s) { s.Separator = "\xC3"; },
       "Invalid separator: The separator is not valid UTF-8 text", SettingField::Separator},
      {"short list", [&](GenerationSettings& s) { s.WordList = few; },
       "Unable to use word list: " + few +
           ": the word list has 2 distinct words; at least 1024 are needed",
       SettingField::WordList},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GenerationSettings settings = PassphraseSettings();
    c.change(settings);
    RunRecorder observer;
    FilterScreening screening(observer);
    EXPECT_FALSE(RunGeneration(settings, observer, screening));
    // Exactly one message is expected, so the run has to stop at the fault without reporting it
    // twice.
    EXPECT_EQ(observer.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(observer.field, c.field);
    EXPECT_TRUE(observer.records.empty());
  }
  // A separator drawn per gap leaves the text unread.
  GenerationSettings random_separator = PassphraseSettings();
  random_separator.RandomSeparator = true;
  random_separator.Separator = "\t";
  // ValidateSettings returns the symbol set mask when it accepts the settings. The same tab is
  // refused in the table above, where the separator text is in use.
  EXPECT_TRUE(std::holds_alternative<SymbolSetMask>(ValidateSettings(random_separator)));
}

TEST(PassphraseRun, UsesTheListOfTheSettings) {
  TempDir dir;
  std::string text;
  // 1100 distinct words, above the minimum of 1024 and different in number from the built-in list,
  // so the entropy shows which list was counted.
  for (int i = 0; i < 1100; ++i) text += "w" + std::to_string(i) + "\n";
  GenerationSettings settings = PassphraseSettings();
  settings.WordList = WriteText(dir, "mine.txt", text);
  settings.PassphraseWords = 3;
  settings.NumOfPass = 20;
  RunRecorder observer;
  FilterScreening screening(observer);
  ASSERT_TRUE(RunGeneration(settings, observer, screening));
  for (const PasswordRecord& record : observer.records)
    EXPECT_EQ(record.Password.find_first_not_of("w0123456789-"), std::string::npos);
  // Three words from 1100: 3 × log2(1100), about 30.3 bits.
  EXPECT_NEAR(observer.records[0].Entropy->bits, 3 * std::log2(1100.0), 1e-9);
}

// Every word drawn is the list's first, so that the phrase is known.
class FirstWordSource final : public RandomSource {
 public:
  std::uint32_t Range(std::uint32_t lo, std::uint32_t) override { return lo; }
};

// Puts one known phrase in a filter file and runs against it with a source that makes the same
// phrase each time. Whether the phrase is capitalised and whether the paranoid check is on decide
// the status.
TEST(PassphraseRun, ScreeningAndItsParanoidCheckWorkOnPhrases) {
  const std::string first = WordList::Default()[0];
  const std::string plain = first + "-" + first + "-" + first;
  std::string capitalised = plain;
  // The step is one word plus its separator, so i lands on the first letter of each word. The
  // arithmetic needs a lower-case ASCII letter there, which the built-in list guarantees.
  for (std::size_t i = 0; i < capitalised.size(); i += first.size() + 1)
    capitalised[i] = static_cast<char>(capitalised[i] - 'a' + 'A');

  TempDir dir;
  const std::string path = dir.File("phrases.bf");
  CBloomFilter filter;
  filter.Create(path.c_str(), false);
  filter.Allocate(100, true);
  filter.Insert(plain.data(), static_cast<std::uint32_t>(plain.size()));
  // Saved and closed before the runs, which get the filter by its path and not through this
  // object.
  filter.Save();
  filter.Close();

  const struct {
    Capitalisation capitalise;
    bool paranoid;
    PasswordStatus status;
  } cases[] = {
      {Capitalisation::None, false, PasswordStatus::Bad},
      {Capitalisation::First, false, PasswordStatus::Ok},
      {Capitalisation::First, true, PasswordStatus::Unsafe},  // its lower-case form is in
  };
  for (const auto& c : cases) {
    GenerationSettings settings = PassphraseSettings();
    settings.PassphraseWords = 3;
    settings.Capitalise = c.capitalise;
    settings.Bloom = true;
    settings.FilterFile = path;
    settings.ParanoidCheck = c.paranoid;
    settings.NumOfPass = 2;
    RunRecorder observer;
    FilterScreening screening(observer);
    FirstWordSource random;
    FrozenMilliseconds generator_clock;
    // This form of the call takes the random source and the clocks from the test, which is what
    // makes the phrase predictable.
    ASSERT_TRUE(RunGeneration(settings, observer, screening, random, SystemFileTimeClock(),
                              generator_clock));
    ASSERT_EQ(observer.records.size(), 2u);
    EXPECT_EQ(observer.records[0].Password,
              c.capitalise == Capitalisation::None ? plain : capitalised);
    // The plain phrase is in the filter as it stands, so it is Bad. The capitalised one is not,
    // and passes as Ok until the paranoid check is on.
    EXPECT_EQ(observer.records[0].Status, c.status);
  }
}

}  // namespace
