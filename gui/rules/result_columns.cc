/*
 * Tracks which result columns are present and works out their grid positions and widths. A
 * position is not stored but counted from the presence flags, so adding a column shifts those
 * after it. Add marks the widths, and the next TakeWidths computes them and clears the mark. The
 * user's widths sit in slots, 0 for the password column and 1 plus the kind for the others, and
 * they survive Reset.
 */
#include "gui/rules/result_columns.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Tenths of the available width: each figure column (quality, entropy, own
// odds, guesses) gets two. The password column gets the rest, or, beside the
// hyphenated form, the longest text, three eighths of it (rounded down).
constexpr int kFigureTenths = 2;

// The widest column a user may keep, in pixels.
constexpr int kMaxUserWidth = 20000;

int Tenths(int available, int tenths) {
  return static_cast<int>(std::lround(available * tenths / 10.0));
}

}  // namespace

int ResultColumns::Column(Kind kind) const {
  if (!Has(kind)) return -1;
  int column = 1;
  // With only quality and guesses present, guesses gets index 1 + 1 = 2.
  for (int before = 0; before < Index(kind); ++before) column += m_present[before];
  return column;
}

void ResultColumns::Add(Kind kind) {
  m_present[Index(kind)] = true;
  MarkWidths();
}

void ResultColumns::Reset() {
  for (bool& present : m_present) present = false;
}

std::vector<int> ResultColumns::TakeWidths(int available) {
  if (!m_widthsMarked) return {};
  m_widthsMarked = false;
  int figures = 0;
  for (const Kind kind : {Kind::Quality, Kind::Entropy, Kind::OwnOdds, Kind::Guesses})
    figures += Has(kind);
  const int rest = 10 - figures * kFigureTenths;
  // With quality as the only figure column, rest is 8 tenths; beside a hyphenated column the
  // password gets 8 * 3 / 8 = 3 of them and the hyphenated form the other 5.
  const int password = HasHyphenated() ? rest * 3 / 8 : rest;
  const auto width = [&](int slot, int tenths) {
    return m_userWidths[slot] > 0 ? m_userWidths[slot] : Tenths(available, tenths);
  };
  std::vector<int> widths{width(0, password)};
  for (int kind = 0; kind < kKinds; ++kind) {
    if (!m_present[kind]) continue;
    const bool hyphenated = kind == Index(Kind::Hyphenated);
    widths.push_back(width(1 + kind, hyphenated ? rest - password : kFigureTenths));
  }
  return widths;
}

void ResultColumns::SetUserWidth(int column, int width) {
  int slot = 0;
  if (column != 0) {
    const auto kind =
        std::find_if(std::begin(m_present), std::end(m_present), [&](const bool& present) {
          // The kind is the element's offset in m_present, so the lambda must take the flag by
          // reference; a copy would have another address.
          return present && Column(static_cast<Kind>(&present - m_present)) == column;
        });
    if (kind == std::end(m_present)) return;
    slot = 1 + static_cast<int>(kind - std::begin(m_present));
  }
  // A width of 0 or less removes the user's width, as 0 stands for none set.
  m_userWidths[slot] = std::clamp(width, 0, kMaxUserWidth);
}

std::string ResultColumns::UserWidthsText() const {
  if (std::all_of(std::begin(m_userWidths), std::end(m_userWidths), [](int w) { return w == 0; }))
    return {};
  std::string text;
  for (const int slot : kTextOrder) {
    if (!text.empty()) text += ',';
    text += std::to_string(m_userWidths[slot]);
  }
  return text;
}

void ResultColumns::SetUserWidthsText(std::string_view text) {
  for (const int slot : kTextOrder) {
    int& width = m_userWidths[slot];
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    width = error == std::errc() ? std::clamp(number, 0, kMaxUserWidth) : 0;
    // Without a number from_chars consumes nothing, so only the comma is skipped: "320,,90" sets
    // slots 0 and 2 and leaves slot 1 at 0.
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    if (!text.empty() && text.front() == ',') text.remove_prefix(1);
  }
}
