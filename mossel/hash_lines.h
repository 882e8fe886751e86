// The lines of the breach corpus: "HASH[:count]", the hash in 40 (SHA-1) or
// 32 (NTLM) hexadecimal digits of either case, the count in decimal, the
// line ended by LF or CR LF. A range file, named by the first five digits of
// its hashes, holds the remaining 35 or 27.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/filter/password_key.h"

struct HashLine {
  KeyKind kind;
  std::uint64_t prefix;  // the first 8 bytes of the hash, big-endian
  bool counted;          // a count followed the hash
  std::uint64_t count;
};

// The five hexadecimal digits of a range file's name (up to its first dot),
// or an empty view when the name is not one.
std::string_view range_prefix_of(std::string_view file_name);

// Parses one line without its LF (a CR at its end is dropped); `range`
// holds the five digits that go before a range file's lines, or is empty.
// Returns nullptr and fills `line` when the line is sound, else the reason
// it is not.
const char* parse_hash_line(std::string_view text, std::string_view range, HashLine& line);
