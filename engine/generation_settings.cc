/*
 * Turns one run's settings into either a symbol-set mask or the first error found, without
 * changing the settings or keeping any state. ValidateSettings checks the count, then what the
 * chosen algorithm needs, and only after that derives the mask through a table of the four symbol
 * sets. RunGeneration calls it before it makes a generator, and shows the error's text, caption
 * and field through its observer. ValidateSymbolText stands apart from that path, so
 * ValidateSettings passes settings whatever their Exclude and Include hold.
 */
#include "engine/generation_settings.h"

#include <array>
#include <optional>

#include "engine/algorithms.h"
#include "engine/text_symbols.h"

namespace {

std::string RangeText(std::uint32_t lo, std::uint32_t hi) {
  return "Enter value between " + std::to_string(lo) + " and " + std::to_string(hi);
}

// Both ends are valid values: with 4 and 128, a value of 4 or 128 passes while 3 and 129 are
// outside.
bool Outside(std::uint32_t value, std::uint32_t lo, std::uint32_t hi) {
  return value < lo || value > hi;
}

// Ties a check box, reached by member pointer, to its mask bits, so that one loop serves all four
// sets. `letters` marks the sets that pronounceable mode treats differently.
struct SetBits {
  SetState GenerationSettings::*state;
  SymbolSetMask required, allowed;
  bool letters;
};

constexpr std::array<SetBits, 4> kSetBits{{
    {&GenerationSettings::SmallLetters, kSmallRequired, kSmallAllowed, true},
    {&GenerationSettings::CapitalLetters, kCapitalRequired, kCapitalAllowed, true},
    {&GenerationSettings::Numerals, kNumeralRequired, kNumeralAllowed, false},
    {&GenerationSettings::SpecialSymbols, kSpecialRequired, kSpecialAllowed, false},
}};

}  // namespace

SymbolSetMask DeriveSymbolSetMask(const GenerationSettings& settings) {
  const bool pronounceable = settings.Algorithm == GenerationAlgorithm::Pronounceable;
  SymbolSetMask mask = 0;
  for (const SetBits& set : kSetBits) {
    switch (settings.*set.state) {
      case SetState::Off:
        break;
      case SetState::Required:
        mask |= set.required;
        break;
      case SetState::Allowed:
        // The pronounceable generator has no "may appear" for letters.
        mask |= set.allowed;
        // For example, SmallLetters in state Allowed adds kSmallAllowed and kSmallRequired here,
        // but Numerals in the same state adds kNumeralAllowed alone.
        if (pronounceable && set.letters) mask |= set.required;
        break;
    }
  }
  return mask;
}

namespace {

// The settings of passphrases; nullopt when they are valid.
std::optional<ValidationError> ValidatePassphrase(const GenerationSettings& settings) {
  if (Outside(settings.PassphraseWords, kMinPassphraseWords, kMaxPassphraseWords))
    return ValidationError{RangeText(kMinPassphraseWords, kMaxPassphraseWords),
                           "Invalid number of words", SettingField::PassphraseWords};
  if (settings.RandomSeparator) return std::nullopt;  // the text is not used
  const std::string& separator = settings.Separator;
  if (!IsUtf8(separator))
    return ValidationError{"The separator is not valid UTF-8 text", "Invalid separator",
                           SettingField::Separator};
  // Counts symbols, not bytes, so it follows the UTF-8 check: eight two-byte characters take 16
  // bytes and still pass.
  if (CountSymbols(separator) > kMaxSeparatorCharacters)
    return ValidationError{
        "Enter at most " + std::to_string(kMaxSeparatorCharacters) + " characters",
        "Invalid separator", SettingField::Separator};
  if (HasControlSymbol(separator))
    return ValidationError{"The separator may not contain control characters", "Invalid separator",
                           SettingField::Separator};
  return std::nullopt;
}

// Whether `text` holds the line or paragraph separator.
bool HasLineSeparator(std::string_view text) {
  // These are the UTF-8 bytes of U+2028 and U+2029. In valid UTF-8 a byte search cannot match
  // across two characters, as E2 only ever starts one.
  return text.find("\xE2\x80\xA8") != std::string_view::npos ||
         text.find("\xE2\x80\xA9") != std::string_view::npos;
}

}  // namespace

std::optional<ValidationError> ValidateSymbolText(SettingField field, std::string_view text) {
  const char* caption =
      field == SettingField::Exclude ? "Invalid excluded symbols" : "Invalid included symbols";
  if (!IsUtf8(text)) return ValidationError{"The symbols are not valid UTF-8 text", caption, field};
  if (CountSymbols(text) > kMaxSymbolText)
    return ValidationError{"Enter at most " + std::to_string(kMaxSymbolText) + " characters",
                           caption, field};
  if (HasControlSymbol(text) || HasLineSeparator(text))
    return ValidationError{"Control characters cannot be used as symbols", caption, field};
  return std::nullopt;
}

std::variant<SymbolSetMask, ValidationError> ValidateSettings(const GenerationSettings& settings) {
  if (Outside(settings.NumOfPass, kMinPasswords, kMaxPasswords))
    return ValidationError{RangeText(kMinPasswords, kMaxPasswords), "Invalid number of passwords",
                           SettingField::NumOfPass};
  if (settings.Algorithm == GenerationAlgorithm::Passphrase) {
    // The error is moved out of the optional into the returned variant; nullopt falls through to
    // the checks below.
    if (auto error = ValidatePassphrase(settings)) return *std::move(error);
  }
  if (TraitsOf(settings.Algorithm).uses_lengths) {
    if (Outside(settings.MaxPassLen, kMinLength, kMaxLength))
      return ValidationError{RangeText(kMinLength, kMaxLength),
                             "Invalid value for maximum password length", SettingField::MaxPassLen};
    if (Outside(settings.MinPassLen, kMinLength, kMaxLength))
      return ValidationError{RangeText(kMinLength, kMaxLength),
                             "Invalid value for minimum password length", SettingField::MinPassLen};
    // Reached only with both lengths in range: a minimum of 11 with a maximum of 9 fails here, and
    // the error points at the minimum.
    if (settings.MaxPassLen < settings.MinPassLen)
      return ValidationError{"Maximum password length is less than minimum password length",
                             "Invalid conditions", SettingField::MinPassLen};
  }
  // With all four sets Off the mask is 0, which is still returned as a mask and not as an error.
  return DeriveSymbolSetMask(settings);
}
