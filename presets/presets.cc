/*
 * Converts presets between GenerationSettings and sections of a registry-style document, driven in
 * both directions by the one table kPresetValues. Reading walks the section keys, checks each
 * name, then checks and stores each value by its table row; the first problem drops that preset
 * and becomes a note. Writing replaces the whole section with one value per row. PresetStore
 * applies these functions to a file: Load turns read errors into notes, while the changes run
 * inside RegistryStore::Update on the document it hands over. A setting without a row in the table
 * is neither saved nor loaded.
 */
#include "presets/presets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <variant>

#include "common/platform/system_error.h"
#include "common/support/module_version.h"
#include "engine/algorithms.h"
#include "engine/escaped_text.h"
#include "engine/rule_of_password_rules.h"
#include "engine/text_symbols.h"

namespace {

using Settings = GenerationSettings;

// A number, switch or choice is a dword with the range [low, high]; a set
// state is 0 off, 1 required, 2 allowed; capitals 0 none, 1 first, 2 one,
// 3 all. A text's `high` is its longest length in characters.
using Field = std::variant<std::uint32_t Settings::*, bool Settings::*, SetState Settings::*,
                           Capitalisation Settings::*, GenerationAlgorithm Settings::*,
                           std::string Settings::*>;

struct TextRule {
  bool utf8;       // must be valid UTF-8
  bool printable;  // may hold no control characters
  // Exclude or Include: a text the engine's validation must accept.
  SettingField symbols = SettingField::None;
};

// One stored value: its name in the section, the setting it fills and its limits. Both ends of the
// range are inclusive; for a text only `high` is tested.
struct PresetValue {
  const char* name;
  Field field;
  std::uint32_t low;
  std::uint32_t high;
  TextRule text{};
};

// The symbol sets leave both flags off because ValidateSymbolText judges them instead.
constexpr TextRule kExcluded{false, false, SettingField::Exclude};
constexpr TextRule kIncluded{false, false, SettingField::Include};
constexpr TextRule kPrintable{true, true};
// Paths are taken byte for byte, without a UTF-8 or control character check.
constexpr TextRule kPath{false, false};
// Marks a text without a length limit; ReadValue then skips the counting.
constexpr std::uint32_t kAnyLength = UINT32_MAX;

// clang-format off
const PresetValue kPresetValues[] = {
    {"Algorithm",       &Settings::Algorithm,       0, HighestStoredAlgorithmNumber()},
    {"NumOfPass",       &Settings::NumOfPass,       kMinPasswords, kMaxPasswords},
    {"MinPassLen",      &Settings::MinPassLen,      kMinLength, kMaxLength},
    {"MaxPassLen",      &Settings::MaxPassLen,      kMinLength, kMaxLength},
    {"SmallLetters",    &Settings::SmallLetters,    0, 2},
    {"CapitalLetters",  &Settings::CapitalLetters,  0, 2},
    {"Numerals",        &Settings::Numerals,        0, 2},
    {"SpecialSymbols",  &Settings::SpecialSymbols,  0, 2},
    {"Exclude",         &Settings::Exclude,         0, kAnyLength, kExcluded},
    {"Include",         &Settings::Include,         0, kAnyLength, kIncluded},
    {"ShowHyphen",      &Settings::ShowHyphen,      0, 1},
    {"Bloom",           &Settings::Bloom,           0, 1},
    {"FilterFile",      &Settings::FilterFile,      0, kAnyLength, kPath},
    {"ParanoidCheck",   &Settings::ParanoidCheck,   0, 1},
    {"CalcQuality",     &Settings::CalcQuality,     0, 1},
    {"PassphraseWords", &Settings::PassphraseWords, kMinPassphraseWords, kMaxPassphraseWords},
    {"Separator",       &Settings::Separator,       0, kMaxSeparatorCharacters, kPrintable},
    {"RandomSeparator", &Settings::RandomSeparator, 0, 1},
    {"Capitalise",      &Settings::Capitalise,      0, 3},
    {"WordList",        &Settings::WordList,        0, kAnyLength, kPath},
    {"AddDigit",        &Settings::AddDigit,        0, 1},
    {"AddSymbol",       &Settings::AddSymbol,       0, 1},
    {"Site",            &Settings::Site,            0, kAnyLength, kPrintable},
    {"Rules",           &Settings::Rules,           0, kMaxRulesText, kPrintable},
};
// clang-format on

// The list's order: by name, ASCII letters without regard to case.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Folding case puts "alpha" before "Beta", although the byte 'B' (66) is below 'a' (97).
bool LessIgnoringCase(const Preset& a, const Preset& b) {
  return std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                      [](char x, char y) { return LowerAscii(x) < LowerAscii(y); });
}

std::string SectionKey(std::string_view presets_key, std::string_view name) {
  return std::string(presets_key) + '\\' + std::string(name);
}

// Turns any non-text setting into the dword that stands for it in the file. StoreNumber is its
// inverse, and the two must change together.
std::uint32_t StoredNumber(const Settings& settings, const Field& field) {
  return std::visit(
      [&](auto member) -> std::uint32_t {
        using Type = std::remove_cvref_t<decltype(settings.*member)>;
        if constexpr (std::is_same_v<Type, GenerationAlgorithm>) {
          // Algorithms go by the number in their traits, not by the enumerator's value, so
          // reordering the enum leaves stored presets readable.
          return TraitsOf(settings.*member).stored_number;
        } else if constexpr (std::is_same_v<Type, std::string>) {
          // std::visit needs a result for every alternative; WritePreset handles texts itself and
          // does not get here.
          return 0;
        } else {
          return static_cast<std::uint32_t>(settings.*member);
        }
      },
      field);
}

// Whether `number` can be stored in `field`, within the rule's range.
bool IsStoredNumber(const Field& field, std::uint32_t number) {
  // Algorithms need this test on top of the range, since a number within it counts only if it maps
  // to an algorithm.
  return !std::holds_alternative<GenerationAlgorithm Settings::*>(field) ||
         AlgorithmOfStoredNumber(number).has_value();
}

// The number must already have passed the range test and IsStoredNumber, as in ReadValue; a text
// field is left untouched.
void StoreNumber(Settings& settings, const Field& field, std::uint32_t number) {
  std::visit(
      [&](auto member) {
        using Type = std::remove_cvref_t<decltype(settings.*member)>;
        if constexpr (std::is_same_v<Type, GenerationAlgorithm>) {
          // Dereferenced without a test: for a number that maps to no algorithm the optional would
          // be empty, and this undefined behaviour.
          settings.*member = *AlgorithmOfStoredNumber(number);
        } else if constexpr (std::is_same_v<Type, bool>) {
          settings.*member = number != 0;
        } else if constexpr (!std::is_same_v<Type, std::string>) {
          // The cast accepts any number, so the table's range is what keeps the enum settings
          // within their known states.
          settings.*member = static_cast<Type>(number);
        }
      },
      field);
}

// Why the stored value cannot be the setting, or nullopt after storing it.
std::optional<std::string> ReadValue(const RegistryValue& value, const PresetValue& rule,
                                     Settings& settings) {
  if (const auto* text_field = std::get_if<std::string Settings::*>(&rule.field)) {
    if (value.type != RegistryType::String) return "is not a text";
    const std::string& text = value.text;
    if (rule.text.utf8 && !IsUtf8(text)) return "is not valid UTF-8";
    // A text of exactly `high` characters is accepted. Symbols are counted, not bytes, so an
    // accented letter of two UTF-8 bytes counts once.
    if (rule.high != kAnyLength && CountSymbols(text) > rule.high)
      return "is longer than " + std::to_string(rule.high) + " characters";
    if (rule.text.printable && HasControlSymbol(text)) return "holds a control character";
    if (rule.text.symbols != SettingField::None)
      if (const auto error = ValidateSymbolText(rule.text.symbols, text))
        return "is refused: " + error->text;
    // text_field points to the member pointer inside the variant, hence two dereferences: one for
    // the variant's content, one for the member.
    settings.** text_field = text;
    return std::nullopt;
  }
  if (value.type != RegistryType::Dword) return "is not a number";
  // With SmallLetters stored as 3, the row's range 0 to 2 gives "is 3, outside 0 to 2", which
  // ReadSettings prefixes with the value's name.
  if (value.number < rule.low || value.number > rule.high ||
      !IsStoredNumber(rule.field, value.number))
    return "is " + std::to_string(value.number) + ", outside " + std::to_string(rule.low) + " to " +
           std::to_string(rule.high);
  StoreNumber(settings, rule.field, value.number);
  return std::nullopt;
}

// Fills `settings` row by row and stops at the first problem, so after a failure it is partly
// filled and must be discarded, as ReadPresets does.
std::optional<std::string> ReadSettings(const RegistryDocument& document, const std::string& key,
                                        Settings& settings) {
  for (const PresetValue& rule : kPresetValues) {
    const RegistryValue* value = document.Find(key, rule.name);
    if (value == nullptr) continue;
    if (std::optional<std::string> problem = ReadValue(*value, rule, settings))
      return "its value \"" + std::string(rule.name) + "\" " + *problem;
  }
  // Compared only after the loop, because either length may be missing from the section: a stored
  // maximum alone is then held against the default minimum.
  if (settings.MinPassLen > settings.MaxPassLen)
    return "its minimum length is above its maximum length";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> PresetsKey(const CModuleVersion& version) {
  const char* product = nullptr;
  // An empty product name is treated like a missing one; it would otherwise leave an empty
  // component in the key.
  if (!version.QueryValue("ProductName", &product) || product[0] == '\0') return std::nullopt;
  return "HKEY_CURRENT_USER\\Software\\" + std::string(product) + "\\Presets";
}

// The order of the tests matters: UTF-8 is settled before characters are counted, and the blank
// test also stops an empty name, on which front() and back() below would be undefined.
std::optional<std::string> PresetNameProblem(std::string_view name) {
  if (!IsUtf8(name)) return "A preset name must be valid UTF-8.";
  if (name.find_first_not_of(" \t") == std::string_view::npos)
    return "Enter a name for the preset.";
  if (CountSymbols(name) > kMaxPresetName)
    return "A preset name has at most " + std::to_string(kMaxPresetName) + " characters.";
  if (HasControlSymbol(name) || name.find_first_of("\\[]") != std::string_view::npos)
    return "A preset name cannot hold control characters, backslashes or square brackets.";
  if (name.front() == ' ' || name.back() == ' ')
    return "A preset name cannot start or end with a blank.";
  return std::nullopt;
}

bool SamePresetName(std::string_view a, std::string_view b) { return SameRegistryName(a, b); }

// The pointer refers into `presets` and is valid only until that vector is changed or destroyed.
const Preset* FindPreset(const std::vector<Preset>& presets, std::string_view name) {
  const auto found = std::find_if(presets.begin(), presets.end(),
                                  [&](const Preset& p) { return SameRegistryName(p.name, name); });
  return found != presets.end() ? &*found : nullptr;
}

std::vector<Preset> ReadPresets(const RegistryDocument& document, std::string_view presets_key,
                                std::vector<std::string>& notes) {
  // The closing backslash keeps a sibling such as "...\Presets2" from matching.
  const std::string prefix = std::string(presets_key) + '\\';
  std::vector<Preset> presets;
  for (const std::string& key : document.SectionKeys()) {
    // Skips the presets key itself and a key with nothing after the backslash, so the name cut off
    // below has at least one character. A deeper section "a\b" does match, and its backslash then
    // fails the name check.
    if (key.size() <= prefix.size() || !SameRegistryName(key.substr(0, prefix.size()), prefix))
      continue;
    Preset preset{key.substr(prefix.size()), {}};
    std::optional<std::string> problem = PresetNameProblem(preset.name);
    if (problem) {
      // PresetNameProblem answers in whole sentences meant for someone entering a name; this
      // phrase fits after "skipped: ".
      problem = "its name is not a preset name";
    } else {
      problem = ReadSettings(document, key, preset.settings);
    }
    if (problem) {
      notes.push_back("preset \"" + EscapedText(preset.name) + "\" skipped: " + *problem);
      continue;
    }
    presets.push_back(std::move(preset));
  }
  std::sort(presets.begin(), presets.end(), LessIgnoringCase);
  return presets;
}

// Checks neither name nor values. The caller must have passed the name through PresetNameProblem,
// or ReadPresets will skip the section later.
void WritePreset(RegistryDocument& document, std::string_view presets_key, const Preset& preset) {
  const std::string key = SectionKey(presets_key, preset.name);
  // Starting from an empty section means that no value outside the table survives from the preset
  // being replaced.
  document.RemoveSection(key);
  for (const PresetValue& rule : kPresetValues) {
    if (const auto* text_field = std::get_if<std::string Settings::*>(&rule.field)) {
      document.SetString(key, rule.name, preset.settings.**text_field);
    } else {
      document.SetDword(key, rule.name, StoredNumber(preset.settings, rule.field));
    }
  }
}

void RemovePreset(RegistryDocument& document, std::string_view presets_key, std::string_view name) {
  document.RemoveSection(SectionKey(presets_key, name));
}

std::optional<PresetStore> PresetStore::ForCurrentUser(const CModuleVersion& version) {
  std::optional<std::string> key = PresetsKey(version);
  std::optional<RegistryStore> store = RegistryStore::ForCurrentUser();
  if (!key || !store) return std::nullopt;
  return PresetStore(std::move(*store), std::move(*key));
}

std::vector<Preset> PresetStore::Load(std::vector<std::string>& notes) const {
  const std::string file = EscapedText(m_store.file());
  RegistryDocument document;
  try {
    // The handlers below are tried in order, so the general std::exception stands last and leaves
    // the first two their own wording.
    document = m_store.ReadOrRefuse();
  } catch (const StoreRefusedError& error) {
    notes.push_back("the settings file " + EscapedText(error.what()) + "; its presets are skipped");
    return {};
  } catch (const SystemError& error) {
    // message() can be null, and adding a null pointer to a std::string is undefined.
    notes.push_back("the settings file " + file + " cannot be read (" +
                    (error.message() ? error.message() : "") + "); its presets are skipped");
    return {};
  } catch (const std::exception& error) {
    notes.push_back("the settings file " + file + " cannot be read (" + error.what() +
                    "); its presets are skipped");
    return {};
  }
  if (const std::vector<std::size_t>& dropped = document.DroppedLines(); !dropped.empty()) {
    const std::string more = std::to_string(dropped.size() - 1);
    notes.push_back("the settings file " + file + ": line " + std::to_string(dropped.front()) +
                    (dropped.size() == 1 ? " is" : " and " + more + " more are") +
                    " not in the settings syntax and skipped; the other presets load");
  }
  return ReadPresets(document, m_key, notes);
}

void PresetStore::Save(const Preset& preset) const {
  m_store.Update([&](RegistryDocument& document) { WritePreset(document, m_key, preset); });
}

void PresetStore::Rename(std::string_view from, const std::string& to) const {
  m_store.Update([&](RegistryDocument& document) {
    // These notes are dropped: problems in other presets do not concern a rename.
    std::vector<std::string> notes;
    const std::vector<Preset> presets = ReadPresets(document, m_key, notes);
    const Preset* preset = FindPreset(presets, from);
    // Also reached when the section exists but ReadPresets skipped it as invalid; the document is
    // then left as it was.
    if (preset == nullptr) return;
    const Preset renamed{to, preset->settings};
    // `renamed` already holds a copy of the settings. Removing must come before writing: with `to`
    // equal to `from`, the reverse order would delete the section just written. A preset already
    // named `to` is replaced by WritePreset.
    RemovePreset(document, m_key, from);
    WritePreset(document, m_key, renamed);
  });
}

void PresetStore::Remove(std::string_view name) const {
  m_store.Update([&](RegistryDocument& document) { RemovePreset(document, m_key, name); });
}
