#include "mossel/word_set.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/platform/system_error.h"
#include "tests/helpers/files.h"

namespace {

std::vector<std::string> Words(const WordSet& words) {
  std::vector<std::string> result;
  for (std::size_t i = 0; i < words.size(); ++i) result.emplace_back(words[i]);
  return result;
}

struct Loaded {
  std::size_t count;
  std::vector<std::string> words;
  std::string output;
};

Loaded Load(const std::string& content, char skip = '\0', bool quiet = false) {
  TempDir dir;
  const std::string path = WriteText(dir, "dictionary.txt", content);
  WordSet words;
  std::ostringstream out;
  const std::size_t count = load_words(words, path, skip, quiet, out);
  return {count, Words(words), out.str()};
}

using Strings = std::vector<std::string>;
using namespace std::string_literals;

TEST(LoadWords, TrimsSkipsAndSortsTheDictionary) {
  const std::string dictionary = "  b  \n  a  \n  a  \n  c  \n\n#x\n";

  const Loaded with_skip = Load(dictionary, '#');
  EXPECT_EQ(with_skip.count, 3u);
  EXPECT_EQ(with_skip.words, (Strings{"a", "b", "c"}));
  EXPECT_NE(with_skip.output.find("Skipping: #x\n"), std::string::npos);
  EXPECT_NE(with_skip.output.find("\n3 words were loaded\n"), std::string::npos);

  const Loaded without_skip = Load(dictionary);
  EXPECT_EQ(without_skip.words, (Strings{"#x", "a", "b", "c"}));
  EXPECT_EQ(without_skip.output.find("Skipping"), std::string::npos);
}

// A word longer than a word set holds is passed over and its line noted,
// whether its line fits the read buffer or comes in pieces; a short word
// among many blanks is held.
TEST(LoadWords, WordsTooLongToHoldAreNotedByLine) {
  TempDir dir;
  const std::string path =
      WriteText(dir, "long.txt",
                "a\n" + std::string(kMaxHeldWord + 1, 'x') + "\n" + std::string(kMaxHeldWord, 'y') +
                    "\n" + std::string(5 << 20, 'z') + "\n" + std::string(5 << 20, ' ') + "short" +
                    std::string(5 << 20, ' ') + "\nb\n");
  WordSet words;
  std::ostringstream out;
  EXPECT_EQ(load_words(words, path, '\0', true, out), 4u);
  EXPECT_EQ(Words(words), (Strings{"a", "b", "short", std::string(kMaxHeldWord, 'y')}));
  EXPECT_EQ(words.too_long(), (std::vector<std::uint64_t>{2, 4}));
}

TEST(LoadWords, TrimsOnlyTabToCarriageReturnAndBlank) {
  // 0x1F, 0x85 and 0xA0 are white space to some locales, never here; a
  // carriage return before the line feed goes with the trimming.
  const Loaded loaded = Load("\t\v\fw\r\n\x1Fx\x1F\r\n\xA0y\x85\n \t \r\n");
  EXPECT_EQ(loaded.words, (Strings{"\x1Fx\x1F", "w", "\xA0y\x85"}));
}

TEST(LoadWords, OrdersByUnsignedBytesAndDropsRepeats) {
  // Words that share their first eight bytes are told apart by the rest;
  // bytes above 0x7F sort after ASCII; NUL bytes inside a word count.
  const Loaded loaded =
      Load("abcdefghZ\n\xE9t\nabcdefgh\nab\nabcdefghA\na\0b\na\na\0\nabcdefghZ\nab\n"s);
  EXPECT_EQ(loaded.count, 8u);
  EXPECT_EQ(loaded.words,
            (Strings{"a", "a\0"s, "a\0b"s, "ab", "abcdefgh", "abcdefghA", "abcdefghZ", "\xE9t"}));
}

TEST(LoadWords, OrdersWordsThatShareLongPrefixesAsStringsDo) {
  // Prefixes of 0 to 27 bytes with tails that end within, at and past each
  // eight-byte step, NUL and 0xFF bytes, and repeats.
  std::mt19937 random(11);
  const std::string alphabet = "a\0\xFFz"s;
  std::string content;
  std::set<std::string> expected;
  for (int i = 0; i < 4000; ++i) {
    std::string word = std::string("0123456789abcdefghijklmnopq").substr(0, random() % 28);
    for (std::size_t tail = random() % 12; tail > 0; --tail) word += alphabet[random() % 4];
    if (word.empty() || word[0] == '\0') continue;
    content += word + "\n";
    expected.insert(word);
  }
  const Loaded loaded = Load(content);
  EXPECT_EQ(loaded.words, Strings(expected.begin(), expected.end()));
}

TEST(LoadWords, LineStartingWithNulIsSkippedWithoutSkipOption) {
  const Loaded loaded = Load("\0x\ny\n"s);
  EXPECT_EQ(loaded.words, (Strings{"y"}));
  EXPECT_NE(loaded.output.find("Skipping: \0x\n"s), std::string::npos);
}

TEST(LoadWords, KeepsTheLongestWordsAndALastLineWithoutBreak) {
  const std::string long_word(kMaxHeldWord - 1, 'q');
  const Loaded loaded = Load(" " + long_word + " \n" + long_word + "x\n" + long_word + "\nlast");
  ASSERT_EQ(loaded.count, 3u);
  EXPECT_EQ(loaded.words[0], "last");
  EXPECT_TRUE(loaded.words[1] == long_word) << loaded.words[1].size();
  EXPECT_TRUE(loaded.words[2] == long_word + "x") << loaded.words[2].size();
}

TEST(LoadWords, GatheringKeepsEveryWordInOrder) {
  TempDir dir;
  const std::string long_word(kMaxHeldWord, 'q');
  const std::string path = WriteText(
      dir, "d.txt", "zz\n\tb\0b \n"s + long_word + "\n" + long_word + "\t\nab\nb\0b\nlast"s);
  WordSet words;
  std::ostringstream out;
  load_words(words, path, '\0', true, out);
  const Strings loaded = Words(words);
  ASSERT_EQ(loaded.size(), 5u);
  words.gather();
  EXPECT_TRUE(Words(words) == loaded);
}

TEST(LoadWords, ReportsPercentOfTheFileReadAsItGrows) {
  EXPECT_EQ(Load("aaa\nbbb\nccc\nddd\n").output,
            "Loading words... 25% done\rLoading words... 50% done\r"
            "Loading words... 75% done\rLoading words... 100% done\r\n4 words were loaded\n");
  // A repeat still moves the reading position; empty lines do not print.
  EXPECT_EQ(Load("aaa\n\n\naaa\n").output,
            "Loading words... 40% done\rLoading words... 100% done\r\n1 words were loaded\n");
}

TEST(LoadWords, QuietPrintsNothing) {
  const Loaded loaded = Load("#c\nb\na\n", '#', true);
  EXPECT_EQ(loaded.count, 2u);
  EXPECT_EQ(loaded.output, "");
}

TEST(LoadWords, EmptyDictionaryHasNoWords) {
  const Loaded loaded = Load("");
  EXPECT_EQ(loaded.count, 0u);
  EXPECT_EQ(loaded.output, "\n0 words were loaded\n");
}

TEST(LoadWords, UnreadableDictionaryThrowsTheSystemError) {
  TempDir dir;
  WordSet words;
  std::ostringstream out;
  try {
    load_words(words, dir.File("missing.txt"), '\0', false, out);
    FAIL() << "a missing file was read";
  } catch (const SystemError& error) {
    EXPECT_EQ(error.error_code(), ENOENT);
  }
  EXPECT_THROW(load_words(words, dir.Path(), '\0', false, out), SystemError);
  EXPECT_EQ(out.str(), "");
}

TEST(LoadWords, ReloadingReplacesTheWords) {
  TempDir dir;
  WordSet words;
  std::ostringstream out;
  load_words(words, WriteText(dir, "one.txt", "x\ny\n"), '\0', true, out);
  load_words(words, WriteText(dir, "two.txt", "z\n"), '\0', true, out);
  EXPECT_EQ(Words(words), (Strings{"z"}));
}

}  // namespace
