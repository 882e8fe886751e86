/*
 * Moves the preferences record to and from the settings store, driven by the table kPrefsValues. A
 * row names a stored value, says through the variant Field where it lives in the record, and
 * carries its default. Loading passes the rows to ReadValue, which picks the stored data or the
 * default and hands it to StoreNumber or StoreText. Saving passes the same rows to WriteValue,
 * which fetches the data with NumberOf or TextOf. The kind of field held in the variant selects
 * the conversion, so the reading and the writing side of a kind have to change together.
 */
#include "gui/rules/prefs_store.h"

#include <type_traits>
#include <variant>

#include "common/platform/system_error.h"
#include "common/store/registry_store.h"
#include "common/support/module_version.h"
#include "engine/algorithms.h"
#include "engine/text_symbols.h"

namespace {

// Stands before the key path in the document's keys; PrefsKeyPath returns the path without it.
constexpr std::string_view kRoot = "HKEY_CURRENT_USER\\";

using Settings = GenerationSettings;

// The four symbol sets packed into "Mode", written as the algorithm's run
// derives them (ModeFromSymbolSetStates).
struct ModeBits {};
// The algorithm by its stored number (kAlgorithms); a number no algorithm
// has reads as the value's first-run default.
struct AlgorithmNumber {};
// A number the window takes only within its range rule, read and written so.
struct RangedNumber {
  std::uint32_t Settings::*member;
  RangeRule rule;
};
// Excluded or included symbols, cut to kMaxSymbolText characters when read.
struct SymbolText {
  std::string Settings::*member;
};

// Where a value goes: a setting the window edits, or a value of the
// window's own. Switches hold 0, 1 or 2 (their box's third state);
// capitals are stored as their number (CapitalisationOfStored); signed
// fields are stored as their 32 bits.
using Field = std::variant<ModeBits, AlgorithmNumber, RangedNumber, SymbolText, bool Settings::*,
                           Capitalisation Settings::*, std::string Settings::*,
                           std::uint32_t Prefs::*, std::int32_t Prefs::*, std::string Prefs::*>;

// One row of the table. Numbers use `fallback` and texts use `text_fallback`, which is why the
// Separator row passes nullopt before its "-".
struct PrefsValue {
  const char* name;
  Field field;
  // A number's first-run value; none: a missing one leaves the field alone.
  std::optional<std::uint32_t> fallback = std::nullopt;
  const char* text_fallback = "";  // what a missing text reads as
};

// In the order in which the values are read and written.
// clang-format off
const PrefsValue kPrefsValues[] = {
    {"Mode",            ModeBits{},                                         0xF0},
    {"Algorithm",       AlgorithmNumber{},                                  1},
    {"ShowHyphen",      &Settings::ShowHyphen,                              1},
    {"Exclude",         SymbolText{&Settings::Exclude}},
    {"Include",         SymbolText{&Settings::Include}},
    {"FilterFile",      &Settings::FilterFile},
    {"ParanoidCheck",   &Settings::ParanoidCheck,                           1},
    {"NumOfPass",       RangedNumber{&Settings::NumOfPass, kNumOfPassRange},   7},
    {"MinPassLen",      RangedNumber{&Settings::MinPassLen, kMinPassLenRange}, 9},
    {"MaxPassLen",      RangedNumber{&Settings::MaxPassLen, kMaxPassLenRange}, 11},
    {"Bloom",           &Settings::Bloom,                                   0},
    {"AutoDelete",      &Prefs::AutoDelete,                                 1},
    {"CalcQuality",     &Settings::CalcQuality,                             1},
    {"ItemGoodFg",      &Prefs::ItemGoodFg,                                 MakeColourRef(0, 0, 0)},
    {"ItemUnsafeFg",    &Prefs::ItemUnsafeFg,                               MakeColourRef(160, 160, 0)},
    {"ItemBadFg",       &Prefs::ItemBadFg,                                  MakeColourRef(160, 0, 0)},
    {"PosX",            &Prefs::PosX},
    {"PosY",            &Prefs::PosY},
    {"SizeX",           &Prefs::SizeX},
    {"SizeY",           &Prefs::SizeY},
    {"PassphraseWords", RangedNumber{&Settings::PassphraseWords, kPassphraseWordsRange}, 6},
    {"Separator",       &Settings::Separator,                               std::nullopt, "-"},
    {"RandomSeparator", &Settings::RandomSeparator,                         0},
    {"Capitalise",      &Settings::Capitalise,                              0},
    {"AddDigit",        &Settings::AddDigit,                                0},
    {"AddSymbol",       &Settings::AddSymbol,                               0},
    {"WordList",        &Settings::WordList},
    {"Site",            &Settings::Site},
    {"Rules",           &Settings::Rules},
    {"ClipboardClear",  &Prefs::ClipboardClear,                             10},
    {"ColumnWidths",    &Prefs::ColumnWidths},
};
// clang-format on

template <class Member>
constexpr bool kIsText =
    std::is_same_v<Member, SymbolText> || std::is_same_v<Member, std::string Settings::*> ||
    std::is_same_v<Member, std::string Prefs::*>;

// Decides from the type of the held member pointer alone. ReadValue needs the answer at run time,
// while WriteValue tests kIsText inside its visitor.
bool IsText(const Field& field) {
  return std::visit([](auto member) { return kIsText<decltype(member)>; }, field);
}

// Converts a number to the form of its field. It takes the whole row and not just the field,
// because an unknown algorithm number falls back on the row's default. A text field matches no
// branch and leaves `prefs` as it is.
void StoreNumber(Prefs& prefs, const PrefsValue& value, std::uint32_t number) {
  WindowSettings& window = prefs.settings;
  Settings& settings = window;
  const auto store = [&](auto member) {
    using Member = decltype(member);
    if constexpr (std::is_same_v<Member, ModeBits>) {
      SetStatesFromMode(number, settings);
    } else if constexpr (std::is_same_v<Member, AlgorithmNumber>) {
      // Cleared for an unknown number too, since that one ends in the row's default algorithm.
      window.no_algorithm = false;
      // The argument of value_or is evaluated even when the number is known. The row must
      // therefore have a fallback, and AlgorithmOfStoredNumber must know it.
      settings.Algorithm =
          AlgorithmOfStoredNumber(number).value_or(*AlgorithmOfStoredNumber(*value.fallback));
    } else if constexpr (std::is_same_v<Member, RangedNumber>) {
      // Two defaults meet here: a missing NumOfPass arrives as the row's 7, while a stored one
      // outside its range becomes the rule's fallback, 1. The value is replaced, not moved to the
      // nearest limit.
      settings.*member.member = InRange(number, member.rule);
    } else if constexpr (std::is_same_v<Member, bool Settings::*>) {
      const CheckState state = CheckStateFromNumber(static_cast<int>(number));
      // A switch is split over two places: the bool is true for Checked alone, and the third state
      // is marked in the window settings. SetThirdState is called with false as well, so that a
      // mark from before the load does not outlast it.
      settings.*member = state == CheckState::Checked;
      window.SetThirdState(member, state == CheckState::Third);
    } else if constexpr (std::is_same_v<Member, Capitalisation Settings::*>) {
      settings.*member = CapitalisationOfStored(number);
    } else if constexpr (std::is_same_v<Member, std::uint32_t Prefs::*> ||
                         std::is_same_v<Member, std::int32_t Prefs::*>) {
      // For a signed field the cast restores the sign from the 32 stored bits: 4294967286 gives a
      // PosX of -10, and NumberOf turns -10 back into the same number.
      prefs.*member = static_cast<std::remove_reference_t<decltype(prefs.*member)>>(number);
    }
  };
  std::visit(store, value.field);
}

void StoreText(Prefs& prefs, const Field& field, const std::string& text) {
  Settings& settings = prefs.settings;
  const auto store = [&](auto member) {
    using Member = decltype(member);
    if constexpr (std::is_same_v<Member, SymbolText>) {
      // The cut applies on loading only; TextOf hands out the member as it stands.
      settings.*member.member = CutToSymbols(text, kMaxSymbolText);
    } else if constexpr (std::is_same_v<Member, std::string Settings::*>) {
      settings.*member = text;
    } else if constexpr (std::is_same_v<Member, std::string Prefs::*>) {
      prefs.*member = text;
    }
  };
  std::visit(store, field);
}

// The way back from StoreNumber: the number under which a field is stored. It changes nothing in
// `prefs`, even where the stored number differs from the field.
std::uint32_t NumberOf(const Prefs& prefs, const Field& field) {
  const WindowSettings& window = prefs.settings;
  const Settings& settings = window;
  const auto number = [&](auto member) -> std::uint32_t {
    using Member = decltype(member);
    if constexpr (std::is_same_v<Member, ModeBits>) {
      // Derived afresh from the settings, as the loaded number is not kept. Bits of a loaded Mode
      // that the derivation does not give are not written back.
      return DeriveSymbolSetMask(settings);
    } else if constexpr (std::is_same_v<Member, AlgorithmNumber>) {
      return TraitsOf(settings.Algorithm).stored_number;
    } else if constexpr (std::is_same_v<Member, RangedNumber>) {
      // The range is applied again because the record may have changed since loading. A value
      // outside it is stored as the rule's fallback while the record keeps its own.
      return InRange(settings.*member.member, member.rule);
    } else if constexpr (std::is_same_v<Member, bool Settings::*>) {
      // The third state has to be tested first: StoreNumber leaves the bool false for it, so the
      // bool alone would make it look unchecked.
      const CheckState state = window.InThirdState(member) ? CheckState::Third
                               : settings.*member          ? CheckState::Checked
                                                           : CheckState::Unchecked;
      return static_cast<std::uint32_t>(state);
    } else if constexpr (std::is_same_v<Member, Capitalisation Settings::*>) {
      return static_cast<std::uint32_t>(settings.*member);
    } else if constexpr (std::is_same_v<Member, std::uint32_t Prefs::*> ||
                         std::is_same_v<Member, std::int32_t Prefs::*>) {
      return static_cast<std::uint32_t>(prefs.*member);
    } else {
      // WriteValue sends texts to TextOf, so it does not come here; the branch is needed because
      // the visitor must compile for each alternative of Field.
      return 0;  // a text has no number
    }
  };
  return std::visit(number, field);
}

// The overloads of TextOf let the generic visitor in WriteValue find a text by the type of its
// member pointer. Each returns a reference into `prefs`, so the result must not outlive it.
const std::string& TextOf(const Prefs& prefs, SymbolText text) {
  return prefs.settings.*text.member;
}
const std::string& TextOf(const Prefs& prefs, std::string Settings::*member) {
  return prefs.settings.*member;
}
const std::string& TextOf(const Prefs& prefs, std::string Prefs::*member) { return prefs.*member; }

void ReadValue(const RegistryDocument& store, const std::string& key, const PrefsValue& value,
               Prefs& prefs) {
  const RegistryValue* stored = store.Find(key, value.name);
  if (!IsText(value.field)) {
    if (stored != nullptr && stored->type == RegistryType::Dword) {
      StoreNumber(prefs, value, stored->number);
    } else if (value.fallback) {
      // The default takes the same path as a stored number, so it is converted and checked against
      // the range in the same way.
      StoreNumber(prefs, value, *value.fallback);
    }
    return;
  }
  const bool is_text = stored != nullptr && (stored->type == RegistryType::String ||
                                             stored->type == RegistryType::ExpandString);
  // Unlike a number, a text is set in either case: a missing or mistyped one overwrites the field
  // with the row's text_fallback.
  StoreText(prefs, value.field, is_text ? stored->text : std::string(value.text_fallback));
}

void WriteValue(RegistryDocument& store, const std::string& key, const PrefsValue& value,
                const Prefs& prefs) {
  const auto write = [&](auto member) {
    // The choice must be made at compile time, because TextOf has no overload for the number
    // kinds.
    if constexpr (kIsText<decltype(member)>) {
      store.SetString(key, value.name, TextOf(prefs, member));
    } else {
      store.SetDword(key, value.name, NumberOf(prefs, value.field));
    }
  };
  std::visit(write, value.field);
}

}  // namespace

Prefs FirstRunPrefs() {
  Prefs prefs;
  // Lookups in an empty document find nothing, so the rows take their defaults through the same
  // code as a real load. Rows without a default keep the initial values of Prefs, such as 0 for
  // PosX.
  const RegistryDocument nothing_stored;
  for (const PrefsValue& value : kPrefsValues) ReadValue(nothing_stored, "", value, prefs);
  return prefs;
}

std::optional<std::string> PrefsKeyPath(const CModuleVersion& version) {
  const char* product = nullptr;
  if (!version.QueryValue("ProductName", &product)) return std::nullopt;
  return std::string("Software\\") + product + "\\Prefs";
}

void LoadPrefs(Prefs& prefs, const CModuleVersion& version) {
  const std::optional<std::string> path = PrefsKeyPath(version);
  const std::optional<RegistryStore> store = RegistryStore::ForCurrentUser();
  if (!path || !store) return;
  try {
    // The document is read in full before the first field is set, so a SystemError from Read
    // leaves `prefs` untouched.
    const RegistryDocument document = store->Read();
    const std::string key = std::string(kRoot) + *path;
    for (const PrefsValue& value : kPrefsValues) ReadValue(document, key, value, prefs);
  } catch (const SystemError&) {
    // An unreadable store is a key that cannot be opened: nothing is read.
  }
}

void SavePrefs(const Prefs& prefs, const CModuleVersion& version) {
  const std::optional<std::string> path = PrefsKeyPath(version);
  const std::optional<RegistryStore> store = RegistryStore::ForCurrentUser();
  if (!path || !store) return;
  try {
    const std::string key = std::string(kRoot) + *path;
    // The callback sets values under the names of the table and removes nothing. Only a
    // SystemError is swallowed here; other exceptions reach the caller.
    store->Update([&](RegistryDocument& document) {
      for (const PrefsValue& value : kPrefsValues) WriteValue(document, key, value, prefs);
    });
  } catch (const SystemError&) {
    // A store that cannot be written keeps what it held.
  }
}
