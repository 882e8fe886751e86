// The About box: the program icon, the version banner and the legal notice.
#pragma once

#include "gui/ok_only_dialog.h"

// Object names: the dialog "100", the icon "programIcon", banner "1026",
// legal notice "1027", OK "1".
class CAboutDlg : public OkOnlyDialog {
 public:
  explicit CAboutDlg(QWidget* parent);
};

// Shows the About box modally over `parent` and returns when it is closed.
void ShowAboutBox(QWidget* parent);
