// Presets: named sets of generation settings, each kept as a section of the
// settings store, "HKEY_CURRENT_USER\Software\<product name>\Presets\NAME".
// Builds that know no presets keep these sections untouched. The
// window lists, saves, renames and deletes them; tarvok-cli only reads them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/store/registry_store.h"
#include "engine/generation_settings.h"

class CModuleVersion;

struct Preset {
  std::string name;
  GenerationSettings settings;
};

// The longest preset name, in characters.
inline constexpr std::size_t kMaxPresetName = 64;

// "HKEY_CURRENT_USER\Software\<ProductName>\Presets", or nullopt when the
// program's version values have no product name.
std::optional<std::string> PresetsKey(const CModuleVersion& version);

// Why `name` cannot name a preset, or nullopt when it can: it needs 1 to
// kMaxPresetName characters of valid UTF-8, not only blanks, without
// control characters, backslashes or square brackets (which would end the
// section's key), and without blanks at either end.
std::optional<std::string> PresetNameProblem(std::string_view name);

// Whether two names name the same preset: equal without regard to ASCII case.
bool SamePresetName(std::string_view a, std::string_view b);

// The preset of that name, compared without regard to ASCII case; null
// when there is none.
const Preset* FindPreset(const std::vector<Preset>& presets, std::string_view name);

// The presets of `document` under `presets_key`, sorted by name. A section
// whose values cannot be settings (a value of the wrong type or out of
// range, a minimum length above the maximum, a bad name) is left out, with
// a line in `notes` that names it (control characters escaped) and says why. A value a section
// lacks keeps its default, so presets written by older builds still load.
std::vector<Preset> ReadPresets(const RegistryDocument& document, std::string_view presets_key,
                                std::vector<std::string>& notes);

// Writes `preset` as its section, replacing any preset of the same name.
void WritePreset(RegistryDocument& document, std::string_view presets_key, const Preset& preset);
// Removes the preset of that name; nothing when there is none.
void RemovePreset(RegistryDocument& document, std::string_view presets_key, std::string_view name);

// The presets of one settings file.
class PresetStore {
 public:
  PresetStore(RegistryStore store, std::string presets_key)
      : m_store(std::move(store)), m_key(std::move(presets_key)) {}
  // The current user's settings file (RegistryStore::ForCurrentUser) under
  // the program's product name; nullopt when either is missing.
  static std::optional<PresetStore> ForCurrentUser(const CModuleVersion& version);

  const std::string& file() const { return m_store.file(); }

  // The presets of the file, read as RegistryStore::Read reads it; none when
  // it does not exist. Lines outside the store's syntax are skipped with one
  // note that names the first; the good sections still load. A file that
  // cannot be read or is refused (StoreRefusedError) gives none, with a
  // note. Never throws for the file.
  std::vector<Preset> Load(std::vector<std::string>& notes) const;
  // Each writes the file at once, atomically, keeping everything else in
  // it. Throws SystemError.
  void Save(const Preset& preset) const;
  void Rename(std::string_view from, const std::string& to) const;
  void Remove(std::string_view name) const;

 private:
  RegistryStore m_store;
  std::string m_key;
};
