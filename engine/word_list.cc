#include "engine/word_list.h"

#include <unordered_set>

#include "common/platform/file_descriptor.h"
#include "common/platform/system_error.h"
#include "engine/text_symbols.h"

namespace {

std::string_view Trimmed(std::string_view line) {
  constexpr std::string_view kBlanks = " \t\r";
  const std::size_t first = line.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
}

std::string LineError(std::size_t line, const std::string& what) {
  return "Line " + std::to_string(line) + " of the word list " + what;
}

// The whole file, or WordListError when it is larger than `limit` bytes.
std::string ReadWhole(const std::string& path, std::size_t limit) {
  const FileDescriptor file =
      FileDescriptor::OpenExisting(path.c_str(), FileDescriptor::Access::ReadOnly);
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
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  WordList list;
  std::unordered_set<std::string_view> seen;
  for (std::size_t number = 1; !text.empty(); ++number) {
    const std::size_t end = text.find('\n');
    const std::string_view word = Trimmed(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (word.empty()) continue;
    if (!IsUtf8(word)) throw WordListError(LineError(number, "is not UTF-8 text"));
    if (HasControlSymbol(word)) throw WordListError(LineError(number, "holds a control character"));
    if (CountSymbols(word) > kMaxWordCharacters)
      throw WordListError(
          LineError(number, "has more than " + std::to_string(kMaxWordCharacters) + " characters"));
    // The views point into `text`, which outlives the set.
    if (seen.insert(word).second) list.m_words.emplace_back(word);
  }
  return list;
}

WordList WordList::Load(const std::string& path) {
  std::string text;
  try {
    text = ReadWhole(path, kMaxFileBytes);
  } catch (const SystemError& error) {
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
  static const WordList list = FromText(kDefaultWordsText);
  return list;
}
