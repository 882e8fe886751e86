// The settings one generation run reads, their limits and messages, and the
// symbol-set mask derived from them.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/symbol_lists.h"

enum class GenerationAlgorithm { Pronounceable, RandomCharacters };

// A symbol set's check box: unchecked, checked or in its third state.
enum class SetState { Off, Required, Allowed };

// The setting a message is about, so that a front end can show it: the
// count, a length, or the symbol sets; None when the message names none.
enum class SettingField { None, NumOfPass, MinPassLen, MaxPassLen, SymbolSets };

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
  bool ShowHyphen = true;
  bool Bloom = false;
  std::string FilterFile;
  bool ParanoidCheck = false;
  bool CalcQuality = true;
};

inline constexpr std::uint32_t kMinPasswords = 1, kMaxPasswords = 65536;
inline constexpr std::uint32_t kMinLength = 4, kMaxLength = 128;

struct ValidationError {
  std::string text;
  std::string caption;
  SettingField field;
};

// The symbol-set mask of valid settings, or the first check that fails, in
// the order: count, maximum length, minimum length, maximum below minimum.
// Looks at nothing but the count, the lengths, the set states and the
// algorithm.
std::variant<SymbolSetMask, ValidationError> ValidateSettings(const GenerationSettings& settings);

// The mask of the set states: a checked set is required; a set in the third
// state is allowed, and for letters in pronounceable mode required as well.
SymbolSetMask DeriveSymbolSetMask(const GenerationSettings& settings);
