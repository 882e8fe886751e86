// The settings one generation run reads, their limits and messages, and the
// symbol-set mask derived from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/symbol_lists.h"

enum class GenerationAlgorithm { Pronounceable, RandomCharacters, Passphrase };

// Which letters of a passphrase's words are made capitals (ASCII a-z only):
// none, the first of every word, the first of one word drawn at random, or
// all of them.
enum class Capitalisation { None, First, One, All };

// A symbol set's check box: unchecked, checked or in its third state.
enum class SetState { Off, Required, Allowed };

// The setting a message is about, so that a front end can show it: the
// count, a length, the symbol sets, the excluded or included symbols, a
// passphrase's number of words, its separator, its word list, the site or
// the password rules; None when the message names none.
enum class SettingField {
  None,
  NumOfPass,
  MinPassLen,
  MaxPassLen,
  SymbolSets,
  Exclude,
  Include,
  PassphraseWords,
  Separator,
  WordList,
  Site,
  Rules,
};

// Defaults are the first-run settings of the generator window.
struct GenerationSettings {
  GenerationAlgorithm Algorithm = GenerationAlgorithm::Pronounceable;
  std::uint32_t NumOfPass = 7;    // 1 to 65536
  std::uint32_t MinPassLen = 9;   // 4 to 128
  std::uint32_t MaxPassLen = 11;  // 4 to 128, not below MinPassLen
  SetState SmallLetters = SetState::Required;
  SetState CapitalLetters = SetState::Required;
  SetState Numerals = SetState::Required;
  SetState SpecialSymbols = SetState::Required;
  std::string Exclude;  // symbols that may not appear
  std::string Include;  // extra symbols that may appear
  // Random characters: the site whose rules are chosen, as the user gave
  // it (for the front ends to show; the run reads only Rules), and the
  // password rules the passwords must meet; empty: the symbol sets.
  std::string Site;
  std::string Rules;
  bool ShowHyphen = true;
  bool Bloom = false;
  std::string FilterFile;
  bool ParanoidCheck = false;
  bool CalcQuality = true;
  // Passphrases: the number of words; the text between two words, or a
  // digit or special symbol drawn for each gap; capitals; the word list
  // file (empty: the built-in list); one digit and one special symbol put at
  // word boundaries drawn at random.
  std::uint32_t PassphraseWords = 6;  // 3 to 20
  std::string Separator = "-";        // at most 8 characters
  bool RandomSeparator = false;
  Capitalisation Capitalise = Capitalisation::None;
  std::string WordList;
  bool AddDigit = false;
  bool AddSymbol = false;

  friend bool operator==(const GenerationSettings&, const GenerationSettings&) = default;
};

inline constexpr std::uint32_t kMinPasswords = 1, kMaxPasswords = 65536;
inline constexpr std::uint32_t kMinLength = 4, kMaxLength = 128;
inline constexpr std::uint32_t kMinPassphraseWords = 3, kMaxPassphraseWords = 20;
inline constexpr std::size_t kMaxSeparatorCharacters = 8;
// The longest excluded or included symbols, in characters.
inline constexpr std::size_t kMaxSymbolText = 256;

struct ValidationError {
  std::string text;
  std::string caption;
  SettingField field;
};

// The symbol-set mask of valid settings, or the first check that fails, in
// the order: count; for passphrases the number of words and the separator
// (valid UTF-8, at most 8 characters, none a control character); for the
// algorithms with lengths the maximum length, the minimum length, maximum
// below minimum. Looks at nothing but these settings, the set states and the
// algorithm; the word list is checked when it is read, the excluded and
// included symbols where a front end takes them (ValidateSymbolText), as
// the run splits any bytes into symbols.
std::variant<SymbolSetMask, ValidationError> ValidateSettings(const GenerationSettings& settings);

// Why `text` cannot be the excluded (`field` Exclude) or the included
// symbols (Include), or nullopt when it can: it must be valid UTF-8, hold at
// most kMaxSymbolText characters, and no control character (C0, DEL, C1) nor
// the line or paragraph separator, which would break the rows of copies,
// exports and tab-separated output.
std::optional<ValidationError> ValidateSymbolText(SettingField field, std::string_view text);

// The mask of the set states: a checked set is required; a set in the third
// state is allowed, and for letters in pronounceable mode required as well.
SymbolSetMask DeriveSymbolSetMask(const GenerationSettings& settings);
