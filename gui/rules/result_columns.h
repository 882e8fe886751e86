// The columns of the results grid: the password column, the hyphenated,
// quality, entropy, own odds and guesses columns once a run or the user's-passwords
// mode has asked for them, and the share of the grid's width that each
// column gets when the widths are computed afresh.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Column 0 always shows the passwords; the others, once there, follow in
// the order hyphenated, quality, entropy, own odds, guesses. They stay until the
// columns are reset, so rows of earlier runs keep their place.
class ResultColumns {
 public:
  enum class Kind { Hyphenated, Quality, Entropy, OwnOdds, Guesses };

  bool Has(Kind kind) const { return m_present[Index(kind)]; }
  // The grid index of the column; -1 while it is not there.
  int Column(Kind kind) const;
  // The column is added at the grid index Column() then gives; the widths
  // are marked.
  void Add(Kind kind);

  bool HasHyphenated() const { return Has(Kind::Hyphenated); }
  bool HasQuality() const { return Has(Kind::Quality); }
  int HyphenatedColumn() const { return Column(Kind::Hyphenated); }
  int QualityColumn() const { return Column(Kind::Quality); }
  void AddHyphenated() { Add(Kind::Hyphenated); }
  void AddQuality() { Add(Kind::Quality); }

  // The grid is down to its password column, or has no columns at all.
  void Reset();
  // The widths are to be computed afresh at the next preparation of the
  // columns: after a change of the grid's size, or a column added.
  void MarkWidths() { m_widthsMarked = true; }

  // When the widths are marked: the widths in pixels of the columns there,
  // in grid order, as tenths of `available` or as the user set them, and
  // the mark is cleared. Otherwise nothing: the columns keep the widths
  // they have.
  std::vector<int> TakeWidths(int available);

  // The user made grid column `column` `width` pixels wide; it keeps that
  // width whenever the widths are computed afresh.
  void SetUserWidth(int column, int width);
  // The widths the user set, as the settings keep them: the password,
  // hyphenated, quality, entropy, guesses and own odds widths in pixels, 0
  // where none was set, such as "320,0,90,0,0,0" (the own odds came last, so
  // older texts keep their meaning); empty when none was set. Reading takes
  // what it can use of a text (a shorter one leaves the later columns
  // unset) and ignores the rest.
  std::string UserWidthsText() const;
  void SetUserWidthsText(std::string_view text);

 private:
  static constexpr int kKinds = 5;
  static constexpr int Index(Kind kind) { return static_cast<int>(kind); }

  bool m_present[kKinds] = {};
  // The user's widths: the password column's, then one per kind, in the
  // order of the kinds.
  int m_userWidths[1 + kKinds] = {};
  // The slots of m_userWidths in the order of UserWidthsText.
  static constexpr int kTextOrder[1 + kKinds] = {0, 1, 2, 3, 5, 4};
  bool m_widthsMarked = true;
};
