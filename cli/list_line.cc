#include "cli/list_line.h"

namespace {

// The byte-order marks of UTF-8, UTF-16 and UTF-32 (little-endian UTF-32
// begins like UTF-16's).
constexpr std::string_view kByteOrderMarks[] = {
    "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF", {"\0\0\xFE\xFF", 4}};

static_assert(kMaxPasswordLine == 65536, "the note on a line too long names the limit");

struct FaultNote {
  std::string_view text;
  bool stops = false;
};

FaultNote NoteOf(LineFault fault) {
  switch (fault) {
    case LineFault::None:
      break;
    case LineFault::TooLong:
      return {" is longer than 65536 bytes; not checked"};
    case LineFault::ByteOrderMark:
      return {
          " starts with a byte-order mark: the list must be plain text without one; nothing "
          "is checked",
          true};
    case LineFault::NulByte:
      // UTF-16 or UTF-32 text, or no text at all.
      return {" holds a NUL byte: the list is not text; nothing more is checked", true};
    case LineFault::LoneCarriageReturn:
      return {" holds a carriage return that ends no line (only LF and CR LF do); not checked"};
  }
  return {};
}

}  // namespace

LineFault FaultOf(std::string_view line, bool first) {
  if (line.size() > kMaxPasswordLine) return LineFault::TooLong;
  if (first)
    for (const std::string_view mark : kByteOrderMarks)
      if (line.starts_with(mark)) return LineFault::ByteOrderMark;
  if (line.find('\0') != std::string_view::npos) return LineFault::NulByte;
  // A CR of a CR LF is not part of the line; one left ends no line.
  if (line.find('\r') != std::string_view::npos) return LineFault::LoneCarriageReturn;
  return LineFault::None;
}

std::string_view FaultText(LineFault fault) { return NoteOf(fault).text; }

bool FaultStopsTheCheck(LineFault fault) { return NoteOf(fault).stops; }
