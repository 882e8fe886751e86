// The byte table that turns the program's 8-bit text into the console's
// character set, one byte at a time, built once with iconv.
#pragma once

#include <array>
#include <string>

using ByteTable = std::array<unsigned char, 256>;

// Every byte mapped to itself.
ByteTable IdentityTable();

// Maps each byte, converted on its own, from character set `from` to `to`.
// A byte that has no single-byte result in `to` becomes '?'. Names that
// differ only in case, '-' and '_' give the identity. A character set that
// iconv does not know throws std::runtime_error.
ByteTable ConversionTable(const std::string& from, const std::string& to);

// The character set of the user's locale (LC_CTYPE from the environment);
// the program's text and the console both use it unless overridden.
std::string LocaleCharset();
