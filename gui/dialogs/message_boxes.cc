/*
 * Composes texts for system errors and shows them, or any given text, in modal message boxes. The
 * show functions all end in ShowBox, which passes caption and text through TranslatedMessage; the
 * two text builders cut their result to a shared limit and can be used without showing a box.
 */
#include "gui/dialogs/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

#include "common/platform/system_error.h"
#include "gui/dialogs/message_texts.h"
#include "gui/rules/program_version.h"

namespace {

// Counted in bytes, not characters, and applied just to the texts built here from a SystemError.
constexpr std::size_t kMaxBoxText = 1023;

// Cuts `text` to at most `size` bytes without splitting a UTF-8 character.
void CutText(std::string& text, std::size_t size) {
  // Past this return text[size] exists and is the first byte to go; while it is a continuation
  // byte the cut moves back. Cutting "aé" (3 bytes) to 2 finds 0xA9 there, moves to 1 and leaves
  // "a".
  if (text.size() <= size) return;
  while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
  text.resize(size);
}

void ShowBox(QMessageBox::Icon icon, const char* name, const std::string& text,
             const std::string& caption, QWidget* parent) {
  QMessageBox box(icon, TranslatedMessage(caption), TranslatedMessage(text), QMessageBox::Ok,
                  parent);
  box.setObjectName(name);
  box.setTextFormat(Qt::PlainText);
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  box.exec();
}

}  // namespace

// The modal widget comes first because it blocks input to the windows beneath it. The result is
// null when no window is active.
QWidget* ActiveWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

void show_error_box(const std::string& text, const std::string& caption, QWidget* parent) {
  ShowBox(QMessageBox::Critical, "errorBox", text, caption, parent);
}

void ShowWarningBox(const std::string& text, const std::string& caption, QWidget* parent) {
  ShowBox(QMessageBox::Warning, "warningBox", text, caption, parent);
}

std::string SystemErrorBoxText(const SystemError& error) {
  char line[64];
  // Code 2 gives "0x00000002 (2)". Even the longest negative number makes a line of 45 characters,
  // which fits the buffer.
  std::snprintf(line, sizeof line, "OS Error: dwError = 0x%08X (%d)\n",
                static_cast<unsigned>(error.error_code()), error.error_code());
  std::string text = ProgramVersionText() + "\n\n\n" + line;
  if (error.message() != nullptr) text += error.message();
  // Cutting last drops the end of the system's message first, after the banner and the code.
  CutText(text, kMaxBoxText);
  return text;
}

void show_win32_error_box(const SystemError& error, const std::string& caption, QWidget* parent) {
  show_error_box(SystemErrorBoxText(error), caption, parent);
}

std::string FileErrorText(const std::string& action, const std::string& file,
                          const SystemError& error) {
  std::string text = "Cannot " + action + " " + file + ": ";
  text += error.message() != nullptr ? error.message() : "Unknown system error";
  text += " (error " + std::to_string(error.error_code()) + ")";
  CutText(text, kMaxBoxText);
  return text;
}

void ShowFileErrorBox(const std::string& action, const std::string& file, const SystemError& error,
                      const std::string& caption, QWidget* parent) {
  show_error_box(FileErrorText(action, file, error), caption, parent);
}
