/*
 * Turns text, from a file or built in, into a list of distinct normalised words in order of first
 * appearance. Load reads the bytes under a size limit, hands them to FromText and puts the path
 * before its line errors. The minimum number of words is checked in Load alone, after duplicates
 * are gone.
 */
#include "engine/word_list.h"

#include <unordered_set>

#include "common/platform/file_descriptor.h"
#include "common/platform/system_error.h"
#include "engine/text_symbols.h"
#include "engine/word_normalisation.h"

namespace {

std::string LineError(std::size_t line, const std::string& what) {
  return "Line " + std::to_string(line) + " of the word list " + what;
}

// The whole file, or WordListError when it is larger than `limit` bytes. A
// FIFO is read as a stream: what its writer sends, however late it comes.
std::string ReadWhole(const std::string& path, std::size_t limit) {
  FileDescriptor file;
  try {
    // A list named "-" is the file of that name, not standard input.
    file = OpenInputStream(path == "-" ? "./-" : path);
  } catch (const std::runtime_error& refused) {
    // Only failures to open are converted here; a SystemError from a later read passes through to
    // Load, which converts it.
    throw WordListError(refused.what());
  }
  if (file.Kind() == FileKind::Directory)
    throw WordListError(path + ": is a folder, not a word list");
  std::string text;
  char block[1 << 16];
  for (;;) {
    const std::size_t got = file.Read(block, sizeof block);
    if (got == 0) return text;
    if (text.size() + got > limit)
      throw WordListError(path + ": the word list is larger than " + std::to_string(limit >> 20) +
                          " MiB");
    text.append(block, got);
  }
}

}  // namespace

WordList WordList::FromText(std::string_view text) {
  WordList list;
  std::unordered_set<std::string> seen;
  // Blank lines and duplicates are counted too, so the number in an error is the line's place in
  // the text.
  for (std::size_t number = 1; !text.empty(); ++number) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without a newline needs its own case: npos + 1 wraps to 0, which would remove
    // nothing and loop forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Checked on the raw line, before normalising; the control character and length checks apply
    // to the normalised word, the form that is stored.
    if (!IsUtf8(line)) throw WordListError(LineError(number, "is not UTF-8 text"));
    std::string word = NormalisedWord(line);
    if (word.empty()) continue;
    if (HasControlSymbol(word)) throw WordListError(LineError(number, "holds a control character"));
    if (CountSymbols(word) > kMaxWordCharacters)
      throw WordListError(
          LineError(number, "has more than " + std::to_string(kMaxWordCharacters) + " characters"));
    // The set keeps its own copy of the word, so the word can still be moved into the list, and
    // only when it is new.
    if (seen.insert(word).second) list.m_words.push_back(std::move(word));
  }
  return list;
}

WordList WordList::Load(const std::string& path) {
  std::string text;
  try {
    text = ReadWhole(path, kMaxFileBytes);
  } catch (const SystemError& error) {
    // The message may be null, which must not be appended to a string.
    throw WordListError(path + ": " + (error.message() ? error.message() : "cannot be read"));
  }
  WordList list;
  try {
    list = FromText(text);
  } catch (const WordListError& error) {
    throw WordListError(path + ": " + error.what());
  }
  if (list.size() < kMinWords)
    throw WordListError(path + ": the word list has " + std::to_string(list.size()) +
                        " distinct words; at least " + std::to_string(kMinWords) + " are needed");
  return list;
}

const WordList& WordList::Default() {
  // Built on the first call and kept until the program ends, so the reference stays valid for
  // callers.
  static const WordList list = FromText(kDefaultWordsText);
  return list;
}
