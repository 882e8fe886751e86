// The About box: the program icon, the version banner and the legal notice.
#pragma once

#include <QCoreApplication>

#include "gui/dialogs/ok_only_dialog.h"

// Object names: the numbers of control_ids.h (the dialog kAboutDialogId, the
// banner kBannerLabel, the legal notice kNoticeLabel, OK kOkButton) and the
// icon "programIcon".
class CAboutDlg : public OkOnlyDialog {
  Q_DECLARE_TR_FUNCTIONS(CAboutDlg)

 public:
  explicit CAboutDlg(QWidget* parent);
};

// Shows the About box modally over `parent` and returns when it is closed.
void ShowAboutBox(QWidget* parent);
