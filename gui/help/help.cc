/*
 * Shows the manual in a browser window and single topics in a small popup, both read from a help
 * folder. The overloads without a folder look it up from the running program's path and pass it
 * on; with no folder, nothing opens and the topic map is empty. The window and the latest popup
 * are tracked in two file-level pointers, which the opening and closing functions share.
 */
#include "gui/help/help.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

#include <filesystem>

#include "common/platform/atomic_file.h"
#include "common/platform/program_path.h"
#include "common/platform/system_error.h"
#include "gui/dialogs/dialog_units.h"
#include "gui/grid/qt_colour.h"
#include "gui/help/help_topics.h"
#include "gui/rules/program_data.h"

namespace {

// Both widgets delete themselves on closing, and a QPointer turns null when its object is deleted,
// so a null test is enough to tell whether there is one to reuse or close.
QPointer<QTextBrowser> g_help_window;
QPointer<QLabel> g_popup;

// A popup text that any click or key closes.
class HelpPopup : public QLabel {
 public:
  explicit HelpPopup(const QString& text) : QLabel(text, nullptr, Qt::Popup) {
    setObjectName("helpPopup");
    // The popup has no parent that would free it, so closing must.
    setAttribute(Qt::WA_DeleteOnClose);
    // Characters that look like markup in a topic are shown as they are.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setMargin(DialogUnits(fontMetrics()).x(6));
    // The popup's own style sheet wins over the palette and over any style
    // sheet of the application, so a dark theme cannot change its colours.
    setStyleSheet(QString("QLabel { background-color: %1; color: %2; border: 1px solid %2; }")
                      .arg(ToQColor(kHelpPopupBackground).name(), ToQColor(kHelpPopupText).name()));
    // With word wrap on, long texts grow downwards instead of past this width.
    setMaximumWidth(DialogUnits(fontMetrics()).x(220));
  }

 protected:
  void keyPressEvent(QKeyEvent*) override { close(); }
  void mousePressEvent(QMouseEvent*) override { close(); }
};

// The help file `name` in the language of the loaded translation when
// `folder` holds it, else the English one.
std::string LanguageFile(const std::string& folder, const char* name) {
  // The file name itself is the text to translate, so a language without an entry for it gives the
  // same name back. The error code makes a failed file check count as no translated file instead
  // of throwing.
  const std::string translated = QCoreApplication::translate("Help", name).toStdString();
  std::error_code error;
  if (translated != name && std::filesystem::is_regular_file(folder + "/" + translated, error)) {
    return folder + "/" + translated;
  }
  return folder + "/" + name;
}

std::optional<std::string> RunningProgramHelpFolder() {
  try {
    return FindHelpFolder(ProgramPath());
  } catch (const SystemError&) {
    return std::nullopt;  // no program path, no help
  }
}

QRect AvailableScreenArea(QPoint position) {
  QScreen* screen = QGuiApplication::screenAt(position);
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  // Without any screen the area is empty, which HelpPopupRect takes as no limit.
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace

std::optional<std::string> FindHelpFolder(const std::string& program_file) {
  return FindProgramDataFolder(program_file, "help", kHelpManual);
}

void OpenHelpWindow(QWidget* owner) { OpenHelpWindow(RunningProgramHelpFolder(), owner); }

void OpenHelpWindow(const std::optional<std::string>& folder, QWidget* owner) {
  if (!folder) return;
  // A window that is still open is only brought to the front: it keeps its page, and the folder
  // and owner of this call are not used.
  if (!g_help_window) {
    g_help_window = new QTextBrowser(owner);
    g_help_window->setWindowFlags(Qt::Window);
    g_help_window->setAttribute(Qt::WA_DeleteOnClose);
    g_help_window->setObjectName("helpWindow");
    g_help_window->setWindowTitle(QCoreApplication::translate("Help", "Tarvok Help"));
    g_help_window->setOpenExternalLinks(true);
    g_help_window->setSearchPaths({QString::fromStdString(*folder)});
    g_help_window->setSource(
        QUrl::fromLocalFile(QString::fromStdString(LanguageFile(*folder, kHelpManual))));
    const DialogUnits units(g_help_window->fontMetrics());
    // The size is capped at nine tenths of the available area of the screen at the origin, so an
    // area of 1000x800 allows at most 900x720.
    g_help_window->resize(
        units.size(400, 420).boundedTo(AvailableScreenArea(QPoint()).size() * 9 / 10));
  }
  g_help_window->show();
  g_help_window->raise();
  g_help_window->activateWindow();
}

void ShowHelpPopup(std::uint32_t topic, QPoint position) {
  ShowHelpPopup(RunningProgramHelpFolder(), topic, position);
}

std::map<std::uint32_t, std::string> LoadHelpTopics() {
  return LoadHelpTopics(RunningProgramHelpFolder());
}

std::map<std::uint32_t, std::string> LoadHelpTopics(const std::optional<std::string>& folder) {
  if (!folder) return {};
  std::optional<std::string> file;
  try {
    file = ReadFileIfExists(LanguageFile(*folder, kHelpTopics));
  } catch (const SystemError&) {
    return {};  // an unreadable topics file is a missing one
  }
  // A missing file gives an empty map, just as a missing folder does.
  return file ? ParseHelpTopics(*file) : std::map<std::uint32_t, std::string>();
}

void ShowHelpPopup(const std::optional<std::string>& folder, std::uint32_t topic, QPoint position) {
  // The topics are read afresh for each popup, and an unknown topic leaves a popup already showing
  // alone.
  const std::map<std::uint32_t, std::string> topics = LoadHelpTopics(folder);
  const auto text = topics.find(topic);
  if (text == topics.end()) return;

  // The old popup must be closed before the pointer moves on to the new one.
  if (g_popup) g_popup->close();
  g_popup = new HelpPopup(QString::fromStdString(text->second));
  // The size has to be settled first, since the placement below is worked out from it.
  g_popup->adjustSize();
  g_popup->move(HelpPopupRect(g_popup->size(), position, AvailableScreenArea(position)).topLeft());
  g_popup->show();
}

QRect HelpPopupRect(QSize size, QPoint position, const QRect& screen_area) {
  // Starts centred below the position, then is pushed back inside the screen. At x 950, a 200 wide
  // popup spans 850 to 1049; on a screen spanning 0 to 999 it moves to 800 to 999.
  QRect area(QPoint(position.x() - size.width() / 2, position.y()), size);
  if (screen_area.isEmpty()) return area;
  area.moveRight(std::min(area.right(), screen_area.right()));
  // The left edge is corrected after the right, and the top after the bottom, so a popup larger
  // than the screen keeps its beginning visible.
  area.moveLeft(std::max(area.left(), screen_area.left()));
  area.moveBottom(std::min(area.bottom(), screen_area.bottom()));
  area.moveTop(std::max(area.top(), screen_area.top()));
  return area;
}

void CloseHelpWindows() {
  if (g_popup) g_popup->close();
  if (g_help_window) g_help_window->close();
}
