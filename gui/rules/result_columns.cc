#include "gui/rules/result_columns.h"

#include <cmath>

namespace {

// Tenths of the available width: each figure column (quality, entropy,
// guesses) gets two. The password column gets the rest, or, beside the
// hyphenated form, the longest text, three eighths of it (rounded down).
constexpr int kFigureTenths = 2;

int Tenths(int available, int tenths) {
  return static_cast<int>(std::lround(available * tenths / 10.0));
}

}  // namespace

int ResultColumns::Column(Kind kind) const {
  if (!Has(kind)) return -1;
  int column = 1;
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
  for (const Kind kind : {Kind::Quality, Kind::Entropy, Kind::Guesses}) figures += Has(kind);
  const int rest = 10 - figures * kFigureTenths;
  std::vector<int> widths;
  if (HasHyphenated()) {
    const int password = rest * 3 / 8;
    widths = {Tenths(available, password), Tenths(available, rest - password)};
  } else {
    widths = {Tenths(available, rest)};
  }
  for (int figure = 0; figure < figures; ++figure)
    widths.push_back(Tenths(available, kFigureTenths));
  return widths;
}
