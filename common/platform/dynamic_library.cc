#include "common/platform/dynamic_library.h"

#include <dlfcn.h>

DynamicLibrary::DynamicLibrary(const std::string& name, Unloading unloading)
    : m_handle(dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL |
                                        (unloading == Unloading::Never ? RTLD_NODELETE : 0))) {}

DynamicLibrary::~DynamicLibrary() {
  if (m_handle != nullptr) dlclose(m_handle);
}

void* DynamicLibrary::Symbol(const char* name) const {
  return m_handle != nullptr ? dlsym(m_handle, name) : nullptr;
}
