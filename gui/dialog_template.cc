/*
 * Derives a control's rectangle from its template rectangle and the window's growth: for growth 30
 * by 20, FollowRightEdge adds 30 to x and keeps y.
 */
#include "gui/dialog_template.h"

QRect LaidOutRect(const QRect& initial, LayoutRule rule, QSize growth) {
  switch (rule) {
    case LayoutRule::GrowWidth:
      return initial.adjusted(0, 0, growth.width(), 0);
    case LayoutRule::GrowBoth:
      return initial.adjusted(0, 0, growth.width(), growth.height());
    case LayoutRule::FollowRightEdge:
      return initial.translated(growth.width(), 0);
    case LayoutRule::Fixed:
      break;
  }
  return initial;
}
