// A fresh, empty XDG_CONFIG_HOME for one test, so that no test reads or
// writes the settings of the user who runs it, and the settings file in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/helpers/files.h"
#include "tests/helpers/temp_dir.h"

class ConfigHome {
 public:
  ConfigHome() {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) m_previous = old;
    setenv("XDG_CONFIG_HOME", m_dir.File("config").c_str(), 1);
  }
  ~ConfigHome() {
    if (m_previous) {
      setenv("XDG_CONFIG_HOME", m_previous->c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
  }
  ConfigHome(const ConfigHome&) = delete;
  ConfigHome& operator=(const ConfigHome&) = delete;

  std::string StoreFile() const { return m_dir.File(kStoreFile); }
  std::string BadFile() const { return StoreFile() + ".bad"; }

  void WriteStore(const std::string& text) const { WriteText(m_dir, kStoreFile, text); }
  // The settings file's text; nullopt when there is none.
  std::optional<std::string> ReadStore() const {
    if (!std::filesystem::exists(StoreFile())) return std::nullopt;
    return ReadText(StoreFile());
  }

 private:
  static constexpr const char* kStoreFile = "config/tarvok/registry.reg";
  TempDir m_dir;
  std::optional<std::string> m_previous;
};

// A store file holding `values` ("Name"=data lines) under the Prefs key.
inline std::string PrefsStore(const std::string& values) {
  return "Windows Registry Editor Version 5.00\n\n"
         "[HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Prefs]\n" +
         values + "\n";
}

// A store file holding one preset, "Mail", of three passwords.
inline std::string OnePresetStore() {
  return "Windows Registry Editor Version 5.00\n\n"
         "[HKEY_CURRENT_USER\\Software\\Tarvok 2.0\\Presets\\Mail]\n"
         "\"NumOfPass\"=dword:00000003\n";
}
