// A shared library loaded by name at run time, with lookup of its exported
// symbols; the library is unloaded when the handle goes.
#pragma once

#include <string>

class DynamicLibrary {
 public:
  // Loads `name` with every symbol bound now and kept local to the library.
  // A library that cannot be loaded leaves the handle empty (IsLoaded false).
  explicit DynamicLibrary(const std::string& name);
  ~DynamicLibrary();
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;

  bool IsLoaded() const noexcept { return m_handle != nullptr; }

  // The address of the exported symbol `name`; null when the library is not
  // loaded or does not export it.
  void* Symbol(const char* name) const;

 private:
  void* m_handle;
};
