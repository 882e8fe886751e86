#include "gui/rules/result_columns.h"

#include <algorithm>
#include <charconv>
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

// The widest column a user may keep, in pixels.
constexpr int kMaxUserWidth = 20000;

enum ColumnKind { kPasswordKind, kHyphenatedKind, kQualityKind };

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
  const auto width = [&](ColumnKind kind, int tenths) {
    return m_userWidths[kind] > 0 ? m_userWidths[kind] : Tenths(available, tenths);
  };
  std::vector<int> widths{width(kPasswordKind, shares.password)};
  if (m_hyphenated) widths.push_back(width(kHyphenatedKind, shares.hyphenated));
  if (m_quality) widths.push_back(width(kQualityKind, shares.quality));
  return widths;
}

void ResultColumns::SetUserWidth(int column, int width) {
  ColumnKind kind = kPasswordKind;
  if (column == HyphenatedColumn()) {
    kind = kHyphenatedKind;
  } else if (column == QualityColumn()) {
    kind = kQualityKind;
  } else if (column != 0) {
    return;
  }
  m_userWidths[kind] = std::clamp(width, 0, kMaxUserWidth);
}

std::string ResultColumns::UserWidthsText() const {
  if (std::all_of(std::begin(m_userWidths), std::end(m_userWidths), [](int w) { return w == 0; }))
    return {};
  return std::to_string(m_userWidths[0]) + "," + std::to_string(m_userWidths[1]) + "," +
         std::to_string(m_userWidths[2]);
}

void ResultColumns::SetUserWidthsText(std::string_view text) {
  for (int& width : m_userWidths) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    width = error == std::errc() ? std::clamp(number, 0, kMaxUserWidth) : 0;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    if (!text.empty() && text.front() == ',') text.remove_prefix(1);
  }
}
