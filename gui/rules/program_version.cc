/*
 * Keeps a pointer to the running program's version reader, which nested scopes set and restore.
 */
#include "gui/rules/program_version.h"

#include <utility>

#include "common/support/module_version.h"

namespace {

const CModuleVersion* g_published = nullptr;

}  // namespace

const CModuleVersion& ProgramVersion() {
  static const CModuleVersion empty;
  return g_published != nullptr ? *g_published : empty;
}

std::string ProgramVersionText() { return version_text(ProgramVersion()); }

// Only the address is kept, so the reader must outlive the scope.
ProgramVersionScope::ProgramVersionScope(const CModuleVersion& version)
    : m_previous(std::exchange(g_published, &version)) {}

ProgramVersionScope::~ProgramVersionScope() { g_published = m_previous; }
