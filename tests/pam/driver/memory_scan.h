// A search of this process's own memory for secrets that should be gone, for
// pam_driver to run once the module has returned.
#pragma once

#include <string>
#include <vector>

// Whether each byte string is somewhere in a readable and writable mapping
// of the process (heap, stacks, data; a mapping larger than 1 GiB, such as
// a sanitizer's shadow, is passed over). The strings come as the hexadecimal
// text of their complement (every byte XOR 0xFF), so that the search itself
// never holds what it looks for.
std::vector<bool> FoundInMemory(const std::vector<std::string>& complements_hex);
