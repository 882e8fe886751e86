// The byte table that turns the program's 8-bit text into the console's
// character set, one byte at a time, built once.
#pragma once

#include <array>
#include <string>

using ByteTable = std::array<unsigned char, 256>;

// Every byte mapped to itself.
ByteTable identity_table();

// Maps each byte, converted on its own, from character set `from` to `to`.
// A byte that has no single-byte result in `to` becomes '?'. Names that
// differ only in case, '-' and '_' give the identity. A character set that
// the system does not know throws std::runtime_error.
ByteTable conversion_table(const std::string& from, const std::string& to);
