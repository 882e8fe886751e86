/*
 * Makes a uniquely named folder and removes it with its contents on destruction.
 */
#include "tests/helpers/temp_dir.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarvok-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so afterwards `pattern` holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  m_path = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::File(const std::string& name) const { return (m_path / name).string(); }
