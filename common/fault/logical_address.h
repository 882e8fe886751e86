// Logical addresses: a code address as module file, ELF section number and
// offset within that section, which stays the same from run to run wherever
// the module was loaded.
#pragma once

#include <cstdint>
#include <string>

// Returns true and fills the three outputs when `address` lies in a section
// of a loaded module; otherwise returns false and leaves them untouched.
// Sections are numbered as in the file's section table (the first real
// section is 1).
bool get_logical_address(std::uintptr_t address, std::string& module, unsigned& section,
                         std::uintptr_t& offset);
