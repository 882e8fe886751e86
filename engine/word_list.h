// The words passphrases are made of: the built-in list of common English
// words, or a user's own list read from a file.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A file that cannot serve as a word list; what() says why, for the user.
class WordListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Distinct, non-empty words in the order they first appear. Immutable once
// made, so one list may serve any number of runs.
class WordList {
 public:
  // A list file may hold no more than this...
  static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
  // ...nor a word longer than this many characters...
  static constexpr std::size_t kMaxWordCharacters = 64;
  // ...and needs at least this many distinct words.
  static constexpr std::size_t kMinWords = 1024;

  // The words of `text`, one per line (LF or CRLF), each in the form of
  // NormalisedWord (so a byte-order mark, a zero-width character or a
  // no-break space makes no other word, nor does a decomposed accent); then
  // empty lines and repeated words are dropped. Throws WordListError, naming
  // the line, for text that is not UTF-8, a word with a control character,
  // or one that is too long. Sets no minimum.
  static WordList FromText(std::string_view text);

  // The list of the file at `path` (a FIFO is read as what its writer sends,
  // however late it comes): as FromText, and a file that cannot be read, is
  // larger than kMaxFileBytes or has fewer than kMinWords words throws
  // WordListError with a message that names the file.
  static WordList Load(const std::string& path);

  // The built-in list: 7829 common English words of 4 to 9 letters a-z,
  // none of them offensive, no two alike in their first four letters.
  static const WordList& Default();

  std::size_t size() const { return m_words.size(); }
  const std::string& operator[](std::size_t index) const { return m_words[index]; }

 private:
  std::vector<std::string> m_words;
};

// The text of the built-in list, one word per line, as the build embedded it
// after checking its digest.
extern const std::string_view kDefaultWordsText;
