// The results grid of the main window: the grid control with the program's
// own page header on every printed page.
#pragma once

#include "gui/grid/grid_ctrl.h"

class CMyGridCtrl : public CGridCtrl {
 public:
  using CGridCtrl::CGridCtrl;

 protected:
  // The version banner at the left and the legal notice ("LegalCopyright",
  // empty when missing) at the right, in bold over an underline.
  void PrintHeader(QPainter& painter, const QRect& header_area, const QFont& print_font) override;
};
