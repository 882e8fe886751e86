// create-from-dict and count-in-dict count and insert through digests kept
// in memory or, beyond the working memory, in scratch files. Either way they
// must print the lines and write the bytes of the plain way: every distinct
// word of the sorted word set inserted in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/filter/bloom_filter.h"
#include "common/platform/system_error.h"
#include "mossel/commands.h"
#include "tests/helpers/files.h"
#include "tests/helpers/test_names.h"

namespace {

using namespace std::string_literals;

// So small that every bucket of digests goes to a scratch file at once and
// the counting tables hold a dozen digests, so that buckets are split.
constexpr std::size_t kTinyMemory = 1;

struct Outcome {
  int exit_code = 0;
  std::string out;
  Bytes filter;
  std::size_t words = 0;  // of the plain way
};

// The plain way: the sorted set of distinct words of the trimmed lines,
// each inserted by itself, with a percentage of the file read per word and
// a filling percentage per word inserted.
Outcome PlainCreate(const std::string& dictionary, const std::string& filter_path, bool compatible,
                    bool quiet, char skip, bool in_memory) {
  const std::string text = ReadText(dictionary);
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  std::ostringstream out;
  if (!quiet) out << "Analizing dictionary...\n";
  std::set<std::string> words;
  int shown = -1;
  for (std::size_t begin = 0; begin < text.size();) {
    const std::size_t line_feed = std::min(text.find('\n', begin), text.size());
    const std::size_t next = std::min(line_feed + 1, text.size());
    std::size_t first = begin, end = line_feed;
    while (first < end && blank(text[first])) ++first;
    while (end > first && blank(text[end - 1])) --end;
    begin = next;
    if (first == end) continue;
    const std::string word = text.substr(first, end - first);
    if (word.front() == skip) {
      if (!quiet) out << "Skipping: " << word << "\n";
      continue;
    }
    words.insert(word);
    const int percent = static_cast<int>(next * 100 / text.size());
    if (!quiet && percent > shown) {
      out << "Loading words... " << percent << "% done\r";
      shown = percent;
    }
  }
  if (!quiet) out << "\n" << words.size() << " words were loaded\n";
  CBloomFilter filter;
  filter.Create(filter_path.c_str(), compatible);
  if (!words.empty()) {
    filter.Allocate(words.size(), in_memory);
    int filled = -1;
    std::size_t inserted = 0;
    for (const std::string& word : words) {
      filter.Insert(word.data(), static_cast<std::uint32_t>(word.size()));
      const int percent = static_cast<int>(++inserted * 100 / words.size());
      if (!quiet && percent > filled) {
        out << "Filling filter... " << percent << "% done\r";
        filled = percent;
      }
    }
    if (!quiet) out << '\n';
    if (in_memory) filter.Save();
  }
  filter.Close();
  return {0, out.str(), ReadFile(filter_path), words.size()};
}

Outcome Create(const std::string& dictionary, const std::string& filter_path, bool compatible,
               bool quiet, char skip, bool in_memory, std::size_t memory) {
  std::ostringstream out;
  const int exit_code = create_from_dict(filter_path, dictionary, compatible, quiet, skip,
                                         in_memory, out, {}, memory);
  return {exit_code, out.str(), ReadFile(filter_path)};
}

std::string Count(const std::string& dictionary, bool compatible, bool quiet, char skip,
                  std::size_t memory) {
  std::ostringstream out;
  EXPECT_EQ(count_in_dict(dictionary, compatible, quiet, skip, out, memory), 0);
  return out.str();
}

// `count` distinct words, each one to three times, in a scrambled order,
// with blanks around some, empty lines, and lines that start with '!'.
std::string ManyWords(int count) {
  std::string text;
  std::uint32_t state = 12345;
  const auto next = [&state] { return state = state * 1664525 + 1013904223; };
  for (int i = 0; i < count; ++i) {
    const int word = static_cast<int>((std::uint64_t{next()} * count) >> 32);
    const std::uint32_t shape = next() >> 24;
    if (shape % 11 == 0) text += " \t";
    if (shape % 13 == 0) text += "!";
    text += "word" + std::to_string(word);
    if (shape % 7 == 0) text += "\r";
    text += shape % 17 == 0 ? "\n\n" : "\n";
  }
  return text;
}

struct Dictionary {
  const char* name;
  std::string content;
  char skip;
};

const Dictionary kDictionaries[] = {
    {"repeats, blanks and a skipped line", "  b  \n  a  \n  a  \n  c  \n\n#x\n", '#'},
    {"the same without a skip character", "  b  \n  a  \n  a  \n  c  \n\n#x\n", '\0'},
    {"odd white space", "\t\v\fw\r\n\x1Fx\x1F\r\n\xA0y\x85\n \t \r\nw\r\n", '\0'},
    {"NUL bytes and a last line without a break", "a\0b\n\0skipped\na\0b\na\0\nend"s, '\0'},
    {"only empty lines", "\n \n\t\r\n", '\0'},
    {"nothing but skipped lines", "#a\n#b\n", '#'},
    {"empty", "", '\0'},
    {"one word", "word", '\0'},
    // Longer than a read block, so that the lines after it straddle blocks.
    {"a very long line", std::string(5 << 20, 'L') + "\nx\n" + ManyWords(300), '\0'},
    // Words longer than the read buffer of 4 MiB, hashed as they are read:
    // blanks inside one across the end of the first piece, and blanks after
    // it that are known to end it only at the end of its line; and a short
    // word between so many blanks that its line comes in pieces.
    {"long words with blanks inside and after them",
     std::string((4 << 20) - 2, 'a') + "  \t  " + std::string(10, 'b') + " \t\r\n" + "x\n" +
         std::string(5 << 20, ' ') + "short" + std::string(5 << 20, '\t') + "\nshort\n",
     '\0'},
    {"thousands of words", ManyWords(6000), '!'},
};

void PrintTo(const Dictionary& test, std::ostream* out) { *out << test.name; }

class DictionaryPaths : public ::testing::TestWithParam<Dictionary> {};

TEST_P(DictionaryPaths, MemoryAndScratchFilesMatchThePlainWay) {
  const Dictionary& test = GetParam();
  TempDir dir;
  const std::string dictionary = WriteText(dir, "d.txt", test.content);
  for (const bool compatible : {false, true}) {
    for (const bool in_memory : {true, false}) {
      for (const bool quiet : {false, true}) {
        SCOPED_TRACE(std::string(compatible ? "compatible" : "own") +
                     (in_memory ? ", memory" : ", disk") + (quiet ? ", quiet" : ""));
        const Outcome plain =
            PlainCreate(dictionary, dir.File("plain.blf"), compatible, quiet, test.skip, in_memory);
        for (const std::size_t memory : {kDictionaryMemory, kTinyMemory}) {
          SCOPED_TRACE(memory == kTinyMemory ? "scratch files" : "in memory");
          const Outcome made = Create(dictionary, dir.File("made.blf"), compatible, quiet,
                                      test.skip, in_memory, memory);
          EXPECT_EQ(made.exit_code, 0);
          EXPECT_EQ(made.out, plain.out);
          EXPECT_TRUE(made.filter == plain.filter)
              << made.filter.size() << " bytes made, " << plain.filter.size() << " plain";
        }
      }
    }
    // count-in-dict reads as create-from-dict does and names the size of the
    // plain filter's bit array.
    const Outcome plain =
        PlainCreate(dictionary, dir.File("plain.blf"), compatible, false, test.skip, true);
    const std::size_t header = compatible ? 12 : 29;
    const std::string bytes = std::to_string(plain.filter.size() - header);
    const std::string words = std::to_string(plain.words);
    const std::string loaded = plain.out.substr(0, plain.out.find("Filling filter"));
    for (const std::size_t memory : {kDictionaryMemory, kTinyMemory}) {
      SCOPED_TRACE(memory == kTinyMemory ? "scratch files" : "in memory");
      EXPECT_EQ(Count(dictionary, compatible, false, test.skip, memory),
                loaded + "Found " + words + " words. Filter of " + bytes + " bytes needed\n");
      EXPECT_EQ(Count(dictionary, compatible, true, test.skip, memory), words + " " + bytes + "\n");
    }
  }
  // Scratch files have no names: nothing is left beside the filters.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"d.txt", "made.blf", "plain.blf"}));
}

INSTANTIATE_TEST_SUITE_P(Dictionaries, DictionaryPaths, ::testing::ValuesIn(kDictionaries),
                         ByParamName());

// Digests that fit the working memory make no scratch file: with a
// temporary folder that does not exist, only the tiny budget fails, with the
// system's error.
TEST(DictionaryScratch, OnlyDigestsBeyondTheMemoryGoToScratchFiles) {
  TempDir dir;
  const std::string dictionary = WriteText(dir, "d.txt", ManyWords(2000));
  const char* const saved = std::getenv("TMPDIR");
  const std::string kept = saved ? saved : "";
  setenv("TMPDIR", dir.File("missing").c_str(), 1);
  std::ostringstream out;
  EXPECT_EQ(count_in_dict(dictionary, false, true, '\0', out, kDictionaryMemory), 0);
  try {
    count_in_dict(dictionary, false, true, '\0', out, kTinyMemory);
    ADD_FAILURE() << "digests went to a folder that does not exist";
  } catch (const SystemError& error) {
    EXPECT_EQ(error.error_code(), ENOENT);
  }
  if (saved)
    setenv("TMPDIR", kept.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

}  // namespace
