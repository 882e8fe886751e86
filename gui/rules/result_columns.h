// The columns of the results grid: the password column, the hyphenated and
// quality columns once a run has asked for them, and the share of the grid's
// width that each column gets when the widths are computed afresh.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Column 0 always shows the passwords. The hyphenated column, once there, is
// column 1; the quality column is always the last. Both stay until the
// columns are reset, so rows of earlier runs keep their place.
class ResultColumns {
 public:
  bool HasHyphenated() const { return m_hyphenated; }
  bool HasQuality() const { return m_quality; }
  // The grid index of the column; -1 while it is not there.
  int HyphenatedColumn() const { return m_hyphenated ? 1 : -1; }
  int QualityColumn() const { return m_quality ? (m_hyphenated ? 2 : 1) : -1; }

  // The grid is down to its password column, or has no columns at all.
  void Reset();
  // The column has been added to the grid; the widths are marked.
  void AddHyphenated();
  void AddQuality();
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
  // hyphenated and quality widths in pixels, 0 where none was set, such as
  // "320,0,90"; empty when none was set. Reading takes what it can use of a
  // text and ignores the rest.
  std::string UserWidthsText() const;
  void SetUserWidthsText(std::string_view text);

 private:
  // The user's widths by kind of column, in the order of UserWidthsText.
  int m_userWidths[3] = {0, 0, 0};

  bool m_hyphenated = false;
  bool m_quality = false;
  bool m_widthsMarked = true;
};
