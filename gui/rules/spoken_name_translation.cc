/*
 * Replaces the engine's spelled-out symbol names in a hyphenated password by translated ones. The
 * constructor looks up every name once and notes whether any differs; Translate then walks the
 * hyphenated form and the password side by side, to tell a name from a syllable spelled the same.
 * A language change after construction needs a new object.
 */
#include "gui/rules/spoken_name_translation.h"

#include <utility>

#include "gui/rules/translated_text.h"

namespace {

// The same context as the entries of kSpokenNameTexts spell out; the two have to agree for the
// lookup to find them.
constexpr char kContext[] = "SpokenNames";
constexpr char kSeparator = '-';

}  // namespace

// clang-format off
const std::array<const char*, SpokenNames.size()> kSpokenNameTexts = {
    TRANSLATABLE("SpokenNames", "ONE"), TRANSLATABLE("SpokenNames", "TWO"),
    TRANSLATABLE("SpokenNames", "THREE"), TRANSLATABLE("SpokenNames", "FOUR"),
    TRANSLATABLE("SpokenNames", "FIVE"), TRANSLATABLE("SpokenNames", "SIX"),
    TRANSLATABLE("SpokenNames", "SEVEN"), TRANSLATABLE("SpokenNames", "EIGHT"),
    TRANSLATABLE("SpokenNames", "NINE"), TRANSLATABLE("SpokenNames", "ZERO"),
    TRANSLATABLE("SpokenNames", "EXCLAMATION_POINT"), TRANSLATABLE("SpokenNames", "QUOTATION_MARK"),
    TRANSLATABLE("SpokenNames", "CROSSHATCH"), TRANSLATABLE("SpokenNames", "DOLLAR_SIGN"),
    TRANSLATABLE("SpokenNames", "PERCENT_SIGN"), TRANSLATABLE("SpokenNames", "AMPERSAND"),
    TRANSLATABLE("SpokenNames", "APOSTROPHE"), TRANSLATABLE("SpokenNames", "LEFT_PARENTHESIS"),
    TRANSLATABLE("SpokenNames", "RIGHT_PARENTHESIS"), TRANSLATABLE("SpokenNames", "ASTERISK"),
    TRANSLATABLE("SpokenNames", "PLUS_SIGN"), TRANSLATABLE("SpokenNames", "PERIOD"),
    TRANSLATABLE("SpokenNames", "HYPHEN"), TRANSLATABLE("SpokenNames", "COMMA"),
    TRANSLATABLE("SpokenNames", "SLASH"), TRANSLATABLE("SpokenNames", "COLON"),
    TRANSLATABLE("SpokenNames", "SEMICOLON"), TRANSLATABLE("SpokenNames", "LESS_THAN"),
    TRANSLATABLE("SpokenNames", "EQUAL_SIGN"), TRANSLATABLE("SpokenNames", "GREATER_THAN"),
    TRANSLATABLE("SpokenNames", "QUESTION_MARK"), TRANSLATABLE("SpokenNames", "AT_SIGN"),
    TRANSLATABLE("SpokenNames", "LEFT_BRACKET"), TRANSLATABLE("SpokenNames", "BACKSLASH"),
    TRANSLATABLE("SpokenNames", "RIGHT_BRACKET"), TRANSLATABLE("SpokenNames", "CIRCUMFLEX"),
    TRANSLATABLE("SpokenNames", "UNDERSCORE"), TRANSLATABLE("SpokenNames", "GRAVE"),
    TRANSLATABLE("SpokenNames", "LEFT_BRACE"), TRANSLATABLE("SpokenNames", "VERTICAL_BAR"),
    TRANSLATABLE("SpokenNames", "RIGHT_BRACE"), TRANSLATABLE("SpokenNames", "TILDE"),
};
// clang-format on

SpokenNameTranslation::SpokenNameTranslation() {
  for (std::size_t i = 0; i < m_names.size(); ++i) {
    // Entry i must be the text of SpokenNames[i]: the two arrays are paired by index alone.
    m_names[i] = TranslatedText(kContext, kSpokenNameTexts[i]);
    // A name holding the separator would split into parts.
    if (m_names[i].empty() || m_names[i].find(kSeparator) != std::string::npos)
      m_names[i] = SpokenNames[i].name;
    // Compared after the fallback above, so a translation that was turned down does not count as a
    // difference.
    if (m_names[i] != SpokenNames[i].name) m_translated = true;
  }
}

void SpokenNameTranslation::Translate(std::string_view password, std::string& hyphenated) const {
  if (!m_translated || hyphenated.empty()) return;
  std::string translated;
  translated.reserve(hyphenated.size() * 2);
  std::size_t at = 0;  // where the part's text starts in the password
  // The `<=` lets an empty part after a final separator through; `start` then passes the size and
  // the loop ends.
  for (std::size_t start = 0; start <= hyphenated.size();) {
    std::size_t end = hyphenated.find(kSeparator, start);
    if (end == std::string::npos) end = hyphenated.size();
    const std::string_view part = std::string_view(hyphenated).substr(start, end - start);
    if (start > 0) translated += kSeparator;
    std::size_t name = SpokenNames.size();
    if (at < password.size()) {
      for (std::size_t i = 0; i < SpokenNames.size(); ++i)
        if (SpokenNames[i].symbol == password[at] && SpokenNames[i].name == part) name = i;
    }
    // A name stands for one symbol of the password, any other part for as many characters as it
    // has. For "ab7" and "ab-SEVEN", "ab" moves `at` to 2, where the password holds '7', so
    // "SEVEN" is taken as a name. A wrong step here would misjudge all later parts.
    if (name < SpokenNames.size()) {
      translated += m_names[name];
      at += 1;
    } else {
      translated += part;
      at += part.size();
    }
    start = end + 1;
  }
  hyphenated = std::move(translated);
}
