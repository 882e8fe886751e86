// What a line of a list to check is: a password, or why it is not one and
// what is said of it.
#pragma once

#include <cstddef>
#include <string_view>

// The longest line that is checked; a longer one is named and passed over
// without being held.
inline constexpr std::size_t kMaxPasswordLine = 65536;

// How a line of the list fails to be a password, if it does.
enum class LineFault { None, TooLong, ByteOrderMark, NulByte, LoneCarriageReturn };

// The fault of `line`, a line without the LF or CR LF that ends it; `first`
// when it is the list's first line, which alone may start with a byte-order
// mark.
LineFault FaultOf(std::string_view line, bool first);

// What follows "line N" in the note on a line with `fault` (not None),
// starting with a blank.
std::string_view FaultText(LineFault fault);
// Whether the check stops at a line with `fault`: the list is not text.
bool FaultStopsTheCheck(LineFault fault);
