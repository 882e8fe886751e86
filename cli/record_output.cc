#include "cli/record_output.h"

#include <cstdio>

#include "engine/generator_entropy.h"
#include "engine/guess_estimate.h"
#include "engine/text_symbols.h"

namespace {

std::string OneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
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

void AppendEscaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Printable ASCII but the backslash goes out as it is, in runs.
  const auto plain = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F && byte != '\\';
  };
  while (!text.empty()) {
    std::size_t run = 0;
    while (run < text.size() && plain(text[run])) ++run;
    out.append(text.substr(0, run));
    text.remove_prefix(run);
    if (text.empty()) return;
    const std::size_t size = SymbolSize(text);
    const std::string_view symbol = text.substr(0, size);
    text.remove_prefix(size);
    switch (symbol[0]) {
      case '\\':
        out += "\\\\";
        continue;
      case '\t':
        out += "\\t";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
    }
    // A lone byte above 0x7F starts no valid character.
    if (size > 1 && !IsControlSymbol(symbol)) {
      out += symbol;
      continue;
    }
    for (const char c : symbol) {
      const auto byte = static_cast<unsigned char>(c);
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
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
    char figures[48];
    std::snprintf(figures, sizeof figures, "%u\t%.1f", bits, record.Quality);
    out += figures;
  } else {
    out += '\t';
  }
  out += '\t';
  if (record.Entropy) {
    out += OneDecimal(ShownEntropyBits(*record.Entropy));
    out += record.Entropy->exact ? "\texact" : "\tbound";
  } else {
    out += '\t';
  }
  out += '\t';
  if (record.GuessesLog2) out += OneDecimal(*record.GuessesLog2);
  out += '\t';
  if (record.GuessesLog2 && IsWeakGuess(*record.GuessesLog2)) out += "weak";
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
