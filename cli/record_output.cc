#include "cli/record_output.h"

#include <charconv>
#include <system_error>

#include "engine/escaped_text.h"
#include "engine/generator_entropy.h"
#include "engine/text_symbols.h"

namespace {

// The text of `value` that printf's "%.1f" makes, at a fraction of its
// cost: the shortest exact conversion, rounded like printf rounds.
void AppendOneDecimal(std::string& out, double value) {
  char text[32];
  const std::to_chars_result end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1);
  out.append(text, end.ptr);
}

void AppendNumber(std::string& out, std::uint32_t value) {
  char text[16];
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  out.append(text, end.ptr);
}

std::string OneDecimal(double value) {
  std::string text;
  AppendOneDecimal(text, value);
  return text;
}

}  // namespace

std::string_view StatusWord(PasswordStatus status) {
  switch (status) {
    case PasswordStatus::Ok:
      return "OK";
    case PasswordStatus::Unsafe:
      return "UNSAFE";
    case PasswordStatus::Bad:
      return "BAD";
    case PasswordStatus::NotChecked:
    case PasswordStatus::CheckFailed:
      break;
  }
  return "";
}

void AppendTsvLine(std::string& out, const PasswordRecord& record, std::uint32_t bits, bool quality,
                   bool escaped) {
  const auto append_text = [&](const std::string& text) {
    if (escaped)
      AppendEscaped(out, text);
    else
      out += text;
  };
  out += StatusWord(record.Status);
  out += '\t';
  append_text(record.Password);
  out += '\t';
  append_text(record.Hyphenated);
  out += '\t';
  if (quality) {
    AppendNumber(out, bits);
    out += '\t';
    AppendOneDecimal(out, record.Quality);
  } else {
    out += '\t';
  }
  out += '\t';
  if (record.Entropy) {
    AppendOneDecimal(out, ShownEntropyBits(*record.Entropy));
    out += record.Entropy->exact ? "\texact" : "\tbound";
  } else {
    out += '\t';
  }
  out += '\t';
  if (record.GuessesLog2) AppendOneDecimal(out, *record.GuessesLog2);
  out += '\n';
}

void HumanTable::Add(const PasswordRecord& record, std::uint32_t bits, bool quality) {
  const std::string row[kColumns] = {
      std::string(StatusWord(record.Status)),
      record.Password,
      record.Hyphenated,
      quality ? std::to_string(bits) + " bits" : std::string(),
      record.Entropy ? (record.Entropy->exact ? "entropy " : "entropy at least ") +
                           OneDecimal(ShownEntropyBits(*record.Entropy))
                     : std::string(),
  };
  for (int column = 0; column < kColumns; ++column) {
    const std::size_t width = CountSymbols(row[column]);
    if (width > m_widths[column]) m_widths[column] = width;
    m_cells.push_back(row[column]);
  }
}

std::string HumanTable::Text() const {
  // The last column shown is not padded, so that lines carry no trailing
  // blanks; cells are never trimmed, as a password may begin or end with a
  // space.
  int last_shown = -1;
  for (int column = 0; column < kColumns; ++column)
    if (m_widths[column] != 0) last_shown = column;
  std::string text;
  for (std::size_t row = 0; row < m_cells.size(); row += kColumns) {
    bool first = true;
    for (int column = 0; column <= last_shown; ++column) {
      if (m_widths[column] == 0) continue;
      const std::string& cell = m_cells[row + column];
      if (!first) text += "  ";
      first = false;
      text += cell;
      if (column != last_shown) text.append(m_widths[column] - CountSymbols(cell), ' ');
    }
    text += '\n';
  }
  return text;
}
