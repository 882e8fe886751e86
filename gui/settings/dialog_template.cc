/*
 * Turns the template table into placed controls and keeps them in place as the window grows. Add,
 * in the header, makes a widget and hands it to Place, which converts the row from dialog units
 * and records the resulting rectangle. Relayout works from that recorded rectangle, not from the
 * widget's present one, so repeated resizes do not add up.
 */
#include "gui/settings/dialog_template.h"

#include "common/support/internal_error.h"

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

const DialogControl& TemplateRow(ControlId id) {
  for (const DialogControl& control : kDialogControls) {
    if (control.id == id) return control;
  }
  raise_internal_error(__FILE__, __LINE__);
}

QString TemplateText(ControlId id) {
  return QCoreApplication::translate("DialogTemplate", TemplateRow(id).text);
}

DialogLayout::DialogLayout(QWidget& client)
    : m_client(client),
      m_units(client.fontMetrics()),
      m_templateSize(m_units.size(kDialogWidth, kDialogHeight)) {}

void DialogLayout::Place(ControlId id, QWidget& widget) {
  const DialogControl& row = TemplateRow(id);
  const QRect rect = m_units.rect(row.x, row.y, row.width, row.height);
  widget.setObjectName(QString::number(id));
  widget.setGeometry(rect);
  m_placed.push_back({&widget, rect, row.rule});
}

void DialogLayout::Relayout(QSize client_size) {
  // Negative when the client area is smaller than the template. A growth of 40 by 10 moves a
  // FollowRightEdge control 40 pixels right and leaves its height alone.
  const QSize growth = client_size - m_templateSize;
  for (const PlacedControl& placed : m_placed) {
    if (placed.rule == LayoutRule::Fixed) continue;
    placed.widget->setGeometry(LaidOutRect(placed.initial, placed.rule, growth));
  }
}
