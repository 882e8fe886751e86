// The exception dialog: a headline naming a caught processor fault and,
// below it, the version banner and the full fault report in a read-only
// text that the user can copy out.
#pragma once

#include <QSize>

#include <string>

#include <QCoreApplication>

#include "gui/dialogs/ok_only_dialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Object names: the numbers of control_ids.h (the dialog kExceptionDialogId,
// the headline kHeadlineLabel, the report kReportEdit, OK kOkButton) and the
// label above the report "backtraceLabel".
class CSEHDialog : public OkOnlyDialog {
  Q_DECLARE_TR_FUNCTIONS(CSEHDialog)

 public:
  CSEHDialog(const std::string& headline, const std::string& report, QWidget* parent);

  const std::string& Headline() const { return m_headline; }
  const std::string& Details() const { return m_details; }

 protected:
  // The headline and the report grow with the dialog, OK stays centred at
  // the bottom; the dialog never gets smaller than it opened.
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::string m_details;  // banner, an empty line, the report
  std::string m_headline;
  QSize m_initialSize;
  QRect m_headlineRect, m_detailsRect, m_okRect;
  QLabel* m_headlineLabel;
  QPlainTextEdit* m_detailsEdit;
  QPushButton* m_ok;
};

// Shows the exception dialog modally, owned by `parent` (none when null),
// and returns when it is closed.
void show_exception_dialog(const std::string& headline, const std::string& report, QWidget* parent);
