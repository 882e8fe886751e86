#include "gui/rules/prefs_store.h"

#include <type_traits>
#include <variant>

#include "common/platform/system_error.h"
#include "common/store/registry_store.h"
#include "common/support/module_version.h"

namespace {

constexpr std::string_view kRoot = "HKEY_CURRENT_USER\\";

// A number field of the record; signed fields are stored as their 32 bits,
// the algorithm as its stored number.
using NumberField =
    std::variant<std::uint32_t Prefs::*, std::int32_t Prefs::*, GenerationAlgorithm Prefs::*>;

struct NumberValue {
  NumberField field;
  std::optional<std::uint32_t> fallback;  // none: a missing value leaves the field alone
};

struct TextValue {
  constexpr TextValue(std::string Prefs::*text_field, const char* text_fallback = "")
      : field(text_field), fallback(text_fallback) {}
  std::string Prefs::*field;
  const char* fallback;  // what a missing value reads as
};

struct PrefsValue {
  const char* name;
  std::variant<NumberValue, TextValue> field;
};

// In the order in which the values are read and written.
const PrefsValue kPrefsValues[] = {
    {"Mode", NumberValue{&Prefs::Mode, 0xF0}},
    {"Algorithm", NumberValue{&Prefs::Algorithm, 1}},
    {"ShowHyphen", NumberValue{&Prefs::ShowHyphen, 1}},
    {"Exclude", &Prefs::Exclude},
    {"Include", &Prefs::Include},
    {"FilterFile", &Prefs::FilterFile},
    {"ParanoidCheck", NumberValue{&Prefs::ParanoidCheck, 1}},
    {"NumOfPass", NumberValue{&Prefs::NumOfPass, 7}},
    {"MinPassLen", NumberValue{&Prefs::MinPassLen, 9}},
    {"MaxPassLen", NumberValue{&Prefs::MaxPassLen, 11}},
    {"Bloom", NumberValue{&Prefs::Bloom, 0}},
    {"AutoDelete", NumberValue{&Prefs::AutoDelete, 1}},
    {"CalcQuality", NumberValue{&Prefs::CalcQuality, 1}},
    {"ItemGoodFg", NumberValue{&Prefs::ItemGoodFg, MakeColourRef(0, 0, 0)}},
    {"ItemUnsafeFg", NumberValue{&Prefs::ItemUnsafeFg, MakeColourRef(160, 160, 0)}},
    {"ItemBadFg", NumberValue{&Prefs::ItemBadFg, MakeColourRef(160, 0, 0)}},
    {"PosX", NumberValue{&Prefs::PosX, std::nullopt}},
    {"PosY", NumberValue{&Prefs::PosY, std::nullopt}},
    {"SizeX", NumberValue{&Prefs::SizeX, std::nullopt}},
    {"SizeY", NumberValue{&Prefs::SizeY, std::nullopt}},
    {"PassphraseWords", NumberValue{&Prefs::PassphraseWords, 6}},
    {"Separator", TextValue{&Prefs::Separator, "-"}},
    {"RandomSeparator", NumberValue{&Prefs::RandomSeparator, 0}},
    {"Capitalise", NumberValue{&Prefs::Capitalise, 0}},
    {"AddDigit", NumberValue{&Prefs::AddDigit, 0}},
    {"AddSymbol", NumberValue{&Prefs::AddSymbol, 0}},
    {"WordList", TextValue{&Prefs::WordList}},
    {"ClipboardClear", NumberValue{&Prefs::ClipboardClear, 10}},
    {"ColumnWidths", TextValue{&Prefs::ColumnWidths}},
};

void StoreNumber(Prefs& prefs, const NumberField& field, std::uint32_t number) {
  std::visit(
      [&](auto member) {
        using Field = std::remove_reference_t<decltype(prefs.*member)>;
        if constexpr (std::is_same_v<Field, GenerationAlgorithm>) {
          prefs.*member = AlgorithmOfStored(number);
        } else {
          prefs.*member = static_cast<Field>(number);
        }
      },
      field);
}

std::uint32_t NumberOf(const Prefs& prefs, const NumberField& field) {
  return std::visit(
      [&](auto member) -> std::uint32_t {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(prefs.*member)>,
                                     GenerationAlgorithm>) {
          return StoredAlgorithm(prefs.*member);
        } else {
          return static_cast<std::uint32_t>(prefs.*member);
        }
      },
      field);
}

void ReadValue(const RegistryDocument& store, const std::string& key, const PrefsValue& value,
               Prefs& prefs) {
  const RegistryValue* stored = store.Find(key, value.name);
  if (const auto* number = std::get_if<NumberValue>(&value.field)) {
    if (stored != nullptr && stored->type == RegistryType::Dword) {
      StoreNumber(prefs, number->field, stored->number);
    } else if (number->fallback) {
      StoreNumber(prefs, number->field, *number->fallback);
    }
    return;
  }
  const bool is_text = stored != nullptr && (stored->type == RegistryType::String ||
                                             stored->type == RegistryType::ExpandString);
  const TextValue& text = std::get<TextValue>(value.field);
  prefs.*text.field = is_text ? stored->text : std::string(text.fallback);
}

void WriteValue(RegistryDocument& store, const std::string& key, const PrefsValue& value,
                const Prefs& prefs) {
  if (const auto* number = std::get_if<NumberValue>(&value.field)) {
    store.SetDword(key, value.name, NumberOf(prefs, number->field));
  } else {
    store.SetString(key, value.name, prefs.*std::get<TextValue>(value.field).field);
  }
}

}  // namespace

Prefs FirstRunPrefs() {
  Prefs prefs;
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
    store->Update([&](RegistryDocument& document) {
      for (const PrefsValue& value : kPrefsValues) WriteValue(document, key, value, prefs);
    });
  } catch (const SystemError&) {
    // A store that cannot be written keeps what it held.
  }
}
