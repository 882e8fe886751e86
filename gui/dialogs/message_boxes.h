// The message boxes that show errors and warnings: a text under a caption
// with the error or the warning icon, and the box for a failed system call.
#pragma once

#include <string>

class SystemError;
class QWidget;

// The window that owns a box shown for a failure: the active modal dialog or
// the active window; null when there is none.
QWidget* ActiveWindow();

// A modal box with `text`, `caption`, the error icon and an OK button, owned
// by `parent` (none when null). Returns when it is closed.
void show_error_box(const std::string& text, const std::string& caption, QWidget* parent);

// The same with the warning icon, for a user's mistake: bad settings or an
// unusable filter file.
void ShowWarningBox(const std::string& text, const std::string& caption, QWidget* parent);

// The text of the box for a system error: the version banner, two empty
// lines, "OS Error: dwError = 0x%08X (%d)" with the error number, and the
// system's text for it; cut to 1023 bytes.
std::string SystemErrorBoxText(const SystemError& error);

void show_win32_error_box(const SystemError& error, const std::string& caption, QWidget* parent);

// The text of the box for a system error met on a file: "Cannot <action>
// <file>: <the system's text> (error <number>)", such as "Cannot open the
// filter /path/x.bf: No such file or directory (error 2)"; cut to 1023 bytes.
std::string FileErrorText(const std::string& action, const std::string& file,
                          const SystemError& error);

// The error box of FileErrorText under `caption`.
void ShowFileErrorBox(const std::string& action, const std::string& file, const SystemError& error,
                      const std::string& caption, QWidget* parent);
