#include "tests/wayland/test_drive.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <cstdio>

#include "gui/grid/grid_ctrl.h"
#include "gui/grid/secret_clipboard.h"
#include "gui/rules/control_ids.h"
#include "gui/rules/results_list.h"
#include "gui/settings/dialog_widgets.h"
#include "gui/window/main_window.h"

namespace {

constexpr const char* kCount = "5";
// The longest the ended program waits for the script's last reading; the
// script reads within a second, so running out means it has gone.
constexpr int kLastReadingMs = 20000;

void Print(const char* what, const QString& text) {
  std::printf("%s %s\n", what, text.toUtf8().constData());
  std::fflush(stdout);
}

// The main window among the top-level widgets; null while there is none.
CTarvokDlg* MainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QString::number(kMainWindowId))
      return dynamic_cast<CTarvokDlg*>(widget);
  }
  return nullptr;
}

}  // namespace

void TestDrive::Checkpoint(const char* name, std::function<void()> next) {
  if (m_syncFolder.isEmpty()) {
    next();
    return;
  }
  Print("checkpoint", name);
  QFile(QDir(m_syncFolder).filePath(name)).open(QIODevice::WriteOnly);
  const QString answer = QDir(m_syncFolder).filePath(QString(name) + ".read");
  When(
      name, [answer] { return QFile::exists(answer); }, std::move(next));
}

TestDrive::TestDrive() : m_syncFolder(qEnvironmentVariable("TARVOK_DRIVE_SYNC")) {
  m_poll.setInterval(10);
  connect(&m_poll, &QTimer::timeout, this, [this] {
    if (!m_ready || !m_ready()) return;
    m_poll.stop();
    m_ready = nullptr;
    std::function<void()> step = std::move(m_step);
    step();
  });
  When(
      "window",
      [this] {
        m_window = MainWindow();
        const QWindow* handle = m_window != nullptr ? m_window->windowHandle() : nullptr;
        // With a seat, the compositor takes a copy only from the window with
        // the keyboard focus, which may come a moment after it is shown.
        return handle != nullptr && handle->isExposed() &&
               (m_syncFolder.isEmpty() || handle->isActive());
      },
      [this] {
        Print("platform", QGuiApplication::platformName());
        Generate();
      });
}

void TestDrive::When(const char* what, std::function<bool()> ready, std::function<void()> step) {
  Print("waiting", what);
  m_ready = std::move(ready);
  m_step = std::move(step);
  m_poll.start();
}

void TestDrive::Generate() {
  m_window->findChild<NumberField*>(QString::number(kCountEdit))->Field()->setText(kCount);
  m_window->findChild<QPushButton*>(QString::number(kGenerateButton))->click();
  When(
      "run", [this] { return !m_window->Running() && !m_window->Results().empty(); },
      [this] { Copy(); });
}

void TestDrive::Copy() {
  for (const PasswordRecord& record : m_window->Results())
    Print("generated", QString::fromStdString(record.Password));
  // Never cleared on time: the drive says when the time is up.
  m_window->findChild<CGridCtrl*>()->Clipboard().SetClearSeconds(0);
  m_window->CommandAction(kSelectAllCommand)->trigger();
  m_window->CommandAction(kCopyCommand)->trigger();
  for (const QString& line : QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts))
    Print("clipboard", line);
  // Without a seat (and so without a reader) there is no clipboard to clear.
  if (m_syncFolder.isEmpty()) {
    OpenAbout();
    return;
  }
  Checkpoint("copied", [this] { ClearOnTime(); });
}

void TestDrive::ClearOnTime() {
  // The time is up, with no input since the copy (the offscreen tests check
  // the timer itself).
  m_window->findChild<CGridCtrl*>()->Clipboard().ClearIfOurs();
  Print("cleared", QGuiApplication::clipboard()->text());
  Checkpoint("cleared", [this] { OpenAbout(); });
}

void TestDrive::AfterExit() {
  if (m_syncFolder.isEmpty()) return;
  QEventLoop loop;
  Checkpoint("exited", [&loop] { loop.quit(); });
  QTimer::singleShot(kLastReadingMs, &loop, [&loop] {
    Print("gave up", "no reading after exit");
    loop.quit();
  });
  loop.exec();
}

void TestDrive::OpenAbout() {
  // The box is modal: the wait for it runs inside its own loop.
  When(
      "dialog", [] { return QApplication::activeModalWidget() != nullptr; },
      [this] {
        QWidget* box = QApplication::activeModalWidget();
        Print("dialog", box->windowTitle());
        box->close();
        QTimer::singleShot(0, this, [this] { OpenMenu(); });
      });
  m_window->CommandAction(kAboutCommand)->trigger();
}

void TestDrive::OpenMenu(int tries) {
  // A compositor with a seat may dismiss a popup that no input event opened,
  // as it may while the focus is still coming back from the box just closed;
  // the menu is then opened again, a moment later.
  constexpr int kMaxTries = 50;
  auto* menu = m_window->findChild<QMenu*>("fileMenu");
  menu->popup(m_window->mapToGlobal(QPoint(10, 10)));
  When(
      "menu",
      [menu] {
        return !menu->isVisible() ||
               (menu->windowHandle() != nullptr && menu->windowHandle()->isExposed());
      },
      [this, menu, tries] {
        if (menu->isVisible()) {
          Print("menu", menu->title());
          menu->close();
        } else if (tries + 1 < kMaxTries) {
          QTimer::singleShot(100, this, [this, tries] { OpenMenu(tries + 1); });
          return;
        }
        OpenContextHelp();
      });
}

void TestDrive::OpenContextHelp() {
  auto* count = m_window->findChild<QWidget*>(QString::number(kCountEdit));
  m_window->ShowContextHelp(count, count->mapToGlobal(QPoint(0, count->height())));
  // Shown is what is checked: a compositor with a seat dismisses a popup
  // that no input event opened, as this one is.
  QWidget* popup = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == "helpPopup" && widget->isVisible()) popup = widget;
  if (popup != nullptr) {
    Print("popup", "shown");
    popup->close();
  }
  m_window->CommandAction(kExitCommand)->trigger();
}
