// The version reader of the running program, published by the entry
// function for the texts that carry the version banner.
#pragma once

#include <string>

class CModuleVersion;

// The published reader, or an empty one (every value missing) when none is.
const CModuleVersion& ProgramVersion();

// The version banner of the published reader: "<trademark> <file version>".
std::string ProgramVersionText();

// Publishes a reader for the lifetime of the scope; scopes nest.
class ProgramVersionScope {
 public:
  explicit ProgramVersionScope(const CModuleVersion& version);
  ~ProgramVersionScope();
  ProgramVersionScope(const ProgramVersionScope&) = delete;
  ProgramVersionScope& operator=(const ProgramVersionScope&) = delete;

 private:
  const CModuleVersion* m_previous;
};
