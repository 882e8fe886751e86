/*
 * Shows a caught exception in a resizable modal dialog: a headline above a read-only text made of
 * the program version and the report. The constructor creates the controls and records their
 * rectangles at the initial size; resizeEvent then places them from those rectangles and the
 * growth since. A new control that should follow the size needs both a stored rectangle and a line
 * in resizeEvent.
 */
#include "gui/seh_dialog.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "gui/application.h"
#include "gui/dialog_units.h"
#include "gui/program_version.h"

CSEHDialog::CSEHDialog(const std::string& headline, const std::string& report, QWidget* parent)
    : OkOnlyDialog(parent),
      m_details(ProgramVersionText() + "\n\n" + report),
      m_headline(headline),
      m_headline_label(new QLabel(this)),
      m_details_edit(new QPlainTextEdit(this)),
      m_ok(new QPushButton(tr("OK"), this)) {
  setObjectName("135");
  setWindowTitle("Exception caught");
  setSizeGripEnabled(false);
  const DialogUnits units(fontMetrics());

  // Created first, so OK is the first stop of the tab order and takes the focus.
  m_ok->setObjectName("1");
  m_ok->setDefault(true);
  m_ok_rect = units.rect(154, 186, 50, 14);
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

  m_headline_label->setObjectName("1028");
  // Plain text keeps a message that contains angle brackets from being rendered as markup.
  m_headline_label->setTextFormat(Qt::PlainText);
  m_headline_label->setWordWrap(true);
  m_headline_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_headline_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_headline_label->setText(QString::fromStdString(m_headline));
  m_headline_rect = units.rect(7, 7, 345, 30);

  auto* label = new QLabel("Calling stack backtrace:", this);
  label->setObjectName("backtraceLabel");
  label->move(units.x(7), units.y(39));
  label->adjustSize();

  m_details_edit->setObjectName("1029");
  m_details_edit->setReadOnly(true);
  // Long report lines stay whole and scroll sideways instead of wrapping.
  m_details_edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_details_edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_details_edit->setPlainText(QString::fromStdString(m_details));
  m_details_rect = units.rect(7, 49, 345, 126);

  setTabOrder(m_ok, m_details_edit);
  m_initial_size = units.size(359, 207);
  // The initial size is also the smallest, so the growth computed in resizeEvent does not go below
  // zero.
  setMinimumSize(m_initial_size);
  resize(m_initial_size);
}

// Works from the stored rectangles, not the current ones, so repeated resizing adds up no error.
// Grown by 100 by 40 pixels, the headline gets 100 wider, the details 100 wider and 40 taller, and
// OK moves 40 down and is centred again.
void CSEHDialog::resizeEvent(QResizeEvent* event) {
  OkOnlyDialog::resizeEvent(event);
  const QSize grown = size() - m_initial_size;
  m_headline_label->setGeometry(m_headline_rect.adjusted(0, 0, grown.width(), 0));
  m_details_edit->setGeometry(m_details_rect.adjusted(0, 0, grown.width(), grown.height()));
  QRect ok = m_ok_rect;
  ok.moveTo((width() - ok.width()) / 2, m_ok_rect.top() + grown.height());
  m_ok->setGeometry(ok);
}

void show_exception_dialog(const std::string& headline, const std::string& report,
                           QWidget* parent) {
  // The dialog lives on the stack, so it is destroyed with its controls as soon as ExecModal
  // returns.
  CSEHDialog dialog(headline, report, parent);
  ExecModal(dialog);
}
