// Loading and saving the preferences record: its values under the key
// Software\<product name>\Prefs of the user's settings store.
#pragma once

#include <optional>
#include <string>

#include "gui/rules/prefs.h"

class CModuleVersion;

// "Software\<ProductName>\Prefs", or nullopt when the program's version
// values have no product name: then the settings are neither read nor written.
std::optional<std::string> PrefsKeyPath(const CModuleVersion& version);

// The values a first run loads: every value's default, no placement.
Prefs FirstRunPrefs();

// Fills `prefs` from the store. A missing store file, one that cannot be
// parsed, or a missing or mistyped value gives the defaults of a first run;
// the four placement values then keep what `prefs` holds. Without a key path
// or a store, or when the file cannot be read, `prefs` keeps everything.
// Never writes; never reports a failure.
void LoadPrefs(Prefs& prefs, const CModuleVersion& version);

// Writes every value of the record in its fixed order, keeping everything else in the
// store. Failures are ignored, as no message is shown for them.
void SavePrefs(const Prefs& prefs, const CModuleVersion& version);
