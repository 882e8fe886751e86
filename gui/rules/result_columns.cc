#include "gui/rules/result_columns.h"

#include <cmath>

namespace {

// Tenths of the available width for each set of columns, indexed by
// [hyphenated column there][quality column there]. The hyphenated form, the
// longest text, gets most when it is there.
struct WidthShares {
  int password;
  int hyphenated;
  int quality;
};

// clang-format off
constexpr WidthShares kWidthShares[2][2] = {
    {{10, 0, 0}, {8, 0, 2}},
    {{ 3, 7, 0}, {3, 5, 2}},
};
// clang-format on

int Tenths(int available, int tenths) {
  return static_cast<int>(std::lround(available * tenths / 10.0));
}

}  // namespace

void ResultColumns::Reset() {
  m_hyphenated = false;
  m_quality = false;
}

void ResultColumns::AddHyphenated() {
  m_hyphenated = true;
  MarkWidths();
}

void ResultColumns::AddQuality() {
  m_quality = true;
  MarkWidths();
}

std::vector<int> ResultColumns::TakeWidths(int available) {
  if (!m_widthsMarked) return {};
  m_widthsMarked = false;
  const WidthShares& shares = kWidthShares[m_hyphenated][m_quality];
  std::vector<int> widths{Tenths(available, shares.password)};
  if (m_hyphenated) widths.push_back(Tenths(available, shares.hyphenated));
  if (m_quality) widths.push_back(Tenths(available, shares.quality));
  return widths;
}
