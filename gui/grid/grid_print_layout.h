// Where a grid's columns and rows fall on printed pages: the scale from the
// screen to the page, the columns' edges on paper and the rows of each page.
// Plain arithmetic, known in full before the first page is printed.
#pragma once

#include <vector>

// Device pixels per screen pixel for a printout: `unit`, the device's pixels
// per screen pixel, when the columns (`total_width` screen pixels together)
// fit in `page_width` device pixels; otherwise less, so that the whole grid
// keeps its proportions and just fills the page width.
double GridPrintScale(int total_width, double unit, int page_width);

// Device pixels per screen pixel for the columns' widths: the columns,
// `total_width` screen pixels together, share the whole `page_width` in
// their proportions, however narrow or wide they are on screen; `fallback`
// without columns.
double GridPrintColumnScale(int total_width, int page_width, double fallback);

// The left edge of every column on paper, from 0, and then the right edge of
// the last one; each edge is rounded on its own, so rounding never adds up.
std::vector<int> GridPrintColumnEdges(const std::vector<int>& widths, double scale);

// The height on paper of a row `height` screen pixels high.
int GridPrintRowHeight(int height, double scale);

// The data rows of one page: indices [first, end) into the row list.
struct GridPrintPage {
  int first = 0;
  int end = 0;
  friend bool operator==(const GridPrintPage&, const GridPrintPage&) = default;
};

// Splits the data rows, `heights` screen pixels each, onto pages whose body
// leaves `room` device pixels below the heading row: a page takes the rows in
// order while they fit, and a row higher than the room gets a page of its
// own. Rows of height 0 take no room. There is always at least one page.
std::vector<GridPrintPage> GridPrintPages(const std::vector<int>& heights, double scale, int room);
