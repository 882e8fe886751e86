/*
 * Brings a word to one spelling in three steps: zero-width characters are removed, then spaces at
 * both ends, then ICU composes the rest to NFC. The order matters, since a zero-width character
 * outside a space would hide that space from the trimming.
 */
#include "engine/word_normalisation.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>

#include <stdexcept>

namespace {

// UTF-8 of the characters that take no room.
constexpr std::string_view kZeroWidth[] = {"\u200B", "\u200C", "\u200D", "\u2060", "\uFEFF"};

// UTF-8 of the spaces trimmed from the ends of a word.
constexpr std::string_view kSpaces[] = {
    " ",      "\t",     "\r",     "\u00A0", "\u1680", "\u2000", "\u2001",
    "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
    "\u2009", "\u200A", "\u202F", "\u205F", "\u3000",
};

// Copying single bytes is enough: in valid UTF-8 a mark's first byte cannot occur inside another
// character, so no match starts mid-character.
std::string WithoutZeroWidth(std::string_view word) {
  std::string out;
  out.reserve(word.size());
  while (!word.empty()) {
    bool dropped = false;
    for (const std::string_view mark : kZeroWidth)
      if (word.starts_with(mark)) {
        word.remove_prefix(mark.size());
        dropped = true;
        break;
      }
    if (!dropped) {
      out += word.front();
      word.remove_prefix(1);
    }
  }
  return out;
}

// Passes repeat until one removes nothing, because the word's spaces need not follow the table's
// order: from a tab, a blank and "a", the first pass tries the blank too early and takes just the
// tab, and the second takes the blank.
std::string_view TrimmedOfSpaces(std::string_view word) {
  for (;;) {
    const std::size_t before = word.size();
    for (const std::string_view space : kSpaces) {
      if (word.starts_with(space)) word.remove_prefix(space.size());
      if (word.ends_with(space)) word.remove_suffix(space.size());
    }
    if (word.size() == before) return word;
  }
}

}  // namespace

std::string NormalisedWord(std::string_view word) {
  const std::string visible = WithoutZeroWidth(word);
  // A view into `visible`, which must outlive the normalisation below.
  const std::string_view trimmed = TrimmedOfSpaces(visible);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  std::string out;
  icu::StringByteSink<std::string> sink(&out, static_cast<int32_t>(trimmed.size()));
  if (U_SUCCESS(status))
    nfc->normalizeUTF8(0, icu::StringPiece(trimmed.data(), static_cast<int32_t>(trimmed.size())),
                       sink, nullptr, status);
  // Only a broken installation of the library fails here.
  if (U_FAILURE(status))
    throw std::runtime_error(std::string("Unicode normalisation failed: ") + u_errorName(status));
  return out;
}
