// The version values of the test program, which carries tarvok's, so that
// the settings key and the version banner are those of the program.
#pragma once

#include <memory>

#include "common/platform/program_path.h"
#include "common/support/module_version.h"

inline const CModuleVersion& TarvokVersion() {
  static const std::unique_ptr<CModuleVersion> version = [] {
    auto loaded = std::make_unique<CModuleVersion>();
    loaded->LoadVersionInfo(ProgramPath().c_str());
    return loaded;
  }();
  return *version;
}
