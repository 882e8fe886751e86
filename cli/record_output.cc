#include "cli/record_output.h"

#include <cstdio>

#include "engine/generator_entropy.h"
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
  out += '\n';
}

HumanTable::HumanTable(const ResultBounds& bounds, bool quality) : m_quality(quality) {
  if (bounds.screened)
    m_widths[0] = StatusWord(bounds.paranoid ? PasswordStatus::Unsafe : PasswordStatus::Bad).size();
  m_widths[1] = bounds.password_symbols;
  m_widths[2] = bounds.hyphenated_symbols;
  if (quality) m_widths[3] = std::to_string(bounds.quality_bits).size() + std::size(" bits") - 1;
  // Every generated password carries its generator's entropy; the column is
  // the last, and so never padded.
  m_widths[4] = 1;
}

void HumanTable::AppendRow(std::string& out, const PasswordRecord& record,
                           std::uint32_t bits) const {
  const std::string row[kColumns] = {
      std::string(StatusWord(record.Status)),
      record.Password,
      record.Hyphenated,
      m_quality ? std::to_string(bits) + " bits" : std::string(),
      record.Entropy ? (record.Entropy->exact ? "entropy " : "entropy at least ") +
                           OneDecimal(ShownEntropyBits(*record.Entropy))
                     : std::string(),
  };
  // The last column is not padded, so that lines carry no trailing blanks;
  // cells are never trimmed, as a password may begin or end with a space.
  bool first = true;
  for (int column = 0; column < kColumns; ++column) {
    if (m_widths[column] == 0) continue;
    const std::string& cell = row[column];
    if (!first) out += "  ";
    first = false;
    out += cell;
    const std::size_t width = CountSymbols(cell);
    if (column != kColumns - 1 && width < m_widths[column])
      out.append(m_widths[column] - width, ' ');
  }
  out += '\n';
}
