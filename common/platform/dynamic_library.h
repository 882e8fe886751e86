// A shared library loaded by name at run time, with lookup of its exported
// symbols; the library is unloaded when the handle goes, unless it is kept
// for the process.
#pragma once

#include <string>

class DynamicLibrary {
 public:
  enum class Unloading {
    WithHandle,  // unloaded when the last handle to it goes
    Never,       // stays in the process once loaded, for a later handle to find at no cost
  };

  // Loads `name` with every symbol bound now and kept local to the library.
  // A library that cannot be loaded leaves the handle empty (IsLoaded false).
  explicit DynamicLibrary(const std::string& name, Unloading unloading = Unloading::WithHandle);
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
