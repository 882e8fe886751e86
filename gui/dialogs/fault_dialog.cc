/*
 * Builds the modal dialog for a caught fault and lays it out again on each resize. The constructor
 * turns dialog units into pixel rectangles for the opening size and keeps them; resizeEvent
 * computes geometry from those and the growth since opening, not from current positions, so
 * repeated resizing adds up no drift.
 */
#include "gui/dialogs/fault_dialog.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "gui/dialogs/dialog_units.h"
#include "gui/rules/control_ids.h"
#include "gui/rules/program_version.h"

CSEHDialog::CSEHDialog(const std::string& headline, const std::string& report, QWidget* parent)
    : OkOnlyDialog(parent),
      m_details(ProgramVersionText() + "\n\n" + report),
      m_headline(headline),
      m_headlineLabel(new QLabel(this)),
      m_detailsEdit(new QPlainTextEdit(this)),
      m_ok(new QPushButton(tr("OK"), this)) {
  setObjectName(QString::number(kExceptionDialogId));
  setWindowTitle(tr("Exception caught"));
  setSizeGripEnabled(false);
  const DialogUnits units(fontMetrics());

  // Created first, so OK is the first stop of the tab order and takes the focus.
  m_ok->setObjectName(QString::number(kOkButton));
  m_ok->setDefault(true);
  m_okRect = units.rect(154, 186, 50, 14);
  connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

  m_headlineLabel->setObjectName(QString::number(kHeadlineLabel));
  // Plain text keeps characters such as < in a headline from being taken as markup.
  m_headlineLabel->setTextFormat(Qt::PlainText);
  m_headlineLabel->setWordWrap(true);
  m_headlineLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_headlineLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_headlineLabel->setText(QString::fromStdString(m_headline));
  m_headlineRect = units.rect(7, 7, 345, 30);

  auto* label = new QLabel(tr("Calling stack backtrace:"), this);
  label->setObjectName("backtraceLabel");
  // No rectangle is kept for this label: its place at the upper left does not depend on the
  // dialog's size.
  label->move(units.x(7), units.y(39));
  label->adjustSize();

  m_detailsEdit->setObjectName(QString::number(kReportEdit));
  m_detailsEdit->setReadOnly(true);
  m_detailsEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_detailsEdit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_detailsEdit->setPlainText(QString::fromStdString(m_details));
  m_detailsRect = units.rect(7, 49, 345, 126);

  setTabOrder(m_ok, m_detailsEdit);
  // Must be set before a resize event arrives, as resizeEvent subtracts it; being the minimum size
  // too, it keeps the growth from going negative.
  m_initialSize = units.size(359, 207);
  setMinimumSize(m_initialSize);
  resize(m_initialSize);
}

void CSEHDialog::resizeEvent(QResizeEvent* event) {
  OkOnlyDialog::resizeEvent(event);
  // For a dialog 100 pixels wider and 60 taller than it opened, the headline gains 100 in width,
  // the report gains 100 by 60, and OK moves down 60.
  const QSize grown = size() - m_initialSize;
  m_headlineLabel->setGeometry(m_headlineRect.adjusted(0, 0, grown.width(), 0));
  m_detailsEdit->setGeometry(m_detailsRect.adjusted(0, 0, grown.width(), grown.height()));
  QRect ok = m_okRect;
  ok.moveTo((width() - ok.width()) / 2, m_okRect.top() + grown.height());
  m_ok->setGeometry(ok);
}

void show_exception_dialog(const std::string& headline, const std::string& report,
                           QWidget* parent) {
  CSEHDialog dialog(headline, report, parent);
  dialog.exec();
}
