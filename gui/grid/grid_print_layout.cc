/*
 * Two functions work out a scale, and the others take one as a parameter to turn screen pixels
 * into device pixels; nothing is kept between calls.
 */
#include "gui/grid/grid_print_layout.h"

#include <algorithm>
#include <cmath>

double GridPrintScale(int total_width, double unit, int page_width) {
  const double printed_width = total_width * unit;
  // The second test keeps a grid without width from reaching the division by zero, whatever the
  // page width.
  if (printed_width <= page_width || printed_width <= 0) return unit;
  return page_width / static_cast<double>(total_width);
}

double GridPrintColumnScale(int total_width, int page_width, double fallback) {
  return total_width > 0 ? page_width / static_cast<double>(total_width) : fallback;
}

std::vector<int> GridPrintColumnEdges(const std::vector<int>& widths, double scale) {
  std::vector<int> edges{0};
  long long screen_edge = 0;
  for (int width : widths) {
    // The sum stays in screen pixels: widths 3, 3, 3 at scale 0.5 give edges 0, 1, 3, 4.
    screen_edge += std::max(width, 0);
    // Rounded down, so the last edge never passes the page width.
    edges.push_back(static_cast<int>(std::floor(screen_edge * scale)));
  }
  return edges;
}

int GridPrintRowHeight(int height, double scale) {
  return static_cast<int>(std::lround(std::max(height, 0) * scale));
}

std::vector<GridPrintPage> GridPrintPages(const std::vector<int>& heights, double scale, int room) {
  std::vector<GridPrintPage> pages{{0, 0}};
  int used = 0;
  for (int row = 0; row < static_cast<int>(heights.size()); ++row) {
    const int height = GridPrintRowHeight(heights[row], scale);
    // Without the second test, a first row higher than the room would leave an empty page before
    // it.
    if (used + height > room && used > 0) {
      pages.push_back({row, row});
      used = 0;
    }
    pages.back().end = row + 1;
    used += height;
  }
  return pages;
}
