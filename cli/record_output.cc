#include "cli/record_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "common/platform/wipe_memory.h"
#include "engine/escaped_text.h"
#include "engine/generator_entropy.h"
#include "engine/guess_estimate.h"
#include "engine/quality.h"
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

// The texts of the 129 percentages a rating gives, made once.
const std::array<std::string, 129> kPercentTexts = [] {
  std::array<std::string, 129> texts;
  for (std::uint32_t bits = 0; bits < texts.size(); ++bits)
    texts[bits] = OneDecimal(QualityPercent(bits));
  return texts;
}();

// AppendOneDecimal for a quality percentage, from the table when it is one
// of a rating's.
void AppendPercent(std::string& out, double percent) {
  const long bits = std::lround(percent * 1.28);
  if (bits >= 0 && bits <= 128 && QualityPercent(static_cast<std::uint32_t>(bits)) == percent)
    out += kPercentTexts[static_cast<std::size_t>(bits)];
  else
    AppendOneDecimal(out, percent);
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
    // Neither state is a verdict, so both give the empty word: a tab-separated line then begins
    // with a tab, and a table without any verdict drops the column.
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
    AppendPercent(out, record.Quality);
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
  out += '\t';
  if (record.GuessesLog2 && IsWeakGuess(*record.GuessesLog2)) out += "weak";
  out += '\t';
  if (record.OwnBits) AppendOneDecimal(out, *record.OwnBits);
  out += '\n';
}

void HumanTable::AddCell(int column, std::string_view text) {
  const auto size = static_cast<std::uint32_t>(text.size());
  char length[sizeof size];
  std::memcpy(length, &size, sizeof size);
  m_rows.Append(std::string_view(length, sizeof length));
  m_rows.Append(text);
  m_widths[column] = std::max(m_widths[column], CountSymbols(text));
  m_cellBytes[column] = std::max(m_cellBytes[column], text.size());
}

void HumanTable::Add(const PasswordRecord& record, std::uint32_t bits, bool quality) {
  // The figures are written in place, so that no copy of a row is left in
  // freed memory.
  char bits_text[24] = "";
  if (quality) std::snprintf(bits_text, sizeof bits_text, "%u bits", bits);
  char entropy_text[48] = "";
  if (record.Entropy)
    std::snprintf(entropy_text, sizeof entropy_text, "%s%.1f",
                  record.Entropy->exact ? "entropy " : "entropy at least ",
                  ShownEntropyBits(*record.Entropy));
  AddCell(0, StatusWord(record.Status));
  AddCell(1, record.Password);
  AddCell(2, record.Hyphenated);
  char own_text[40] = "";
  if (record.OwnBits) std::snprintf(own_text, sizeof own_text, "1 in 2^%.1f", *record.OwnBits);
  AddCell(3, bits_text);
  AddCell(4, entropy_text);
  AddCell(5, own_text);
}

void HumanTable::Print(const std::function<void(std::string_view line)>& line) const {
  // The last column shown is not padded, so that lines carry no trailing
  // blanks; cells are never trimmed, as a password may begin or end with a
  // space.
  int last_shown = -1;
  std::size_t longest_line = 1;
  for (int column = 0; column < kColumns; ++column) {
    if (m_widths[column] != 0) last_shown = column;
    longest_line += 2 + m_cellBytes[column] + m_widths[column];
  }
  // One buffer, large enough for any line, so that no line is left in freed
  // memory on the way; it is wiped however the printing ends.
  struct WipedText {
    std::string text;
    ~WipedText() { WipeMemory(text.data(), text.capacity()); }
  } wiped;
  std::string& text = wiped.text;
  text.reserve(longest_line);
  RowSpool::Reader rows(m_rows);
  for (;;) {
    text.clear();
    bool first = true;
    for (int column = 0; column < kColumns; ++column) {
      std::uint32_t size;
      char length[sizeof size];
      if (!rows.Read(length, sizeof length)) return;
      std::memcpy(&size, length, sizeof size);
      const bool shown = m_widths[column] != 0;
      if (shown && !first) text += "  ";
      const std::size_t start = text.size();
      text.resize(start + size);
      rows.Read(text.data() + start, size);
      if (!shown) {
        text.resize(start);
        continue;
      }
      first = false;
      if (column != last_shown)
        text.append(m_widths[column] - CountSymbols(std::string_view(text).substr(start)), ' ');
    }
    text += '\n';
    line(text);
  }
}
