// The help window, the context-help popups and their topics.
#include "gui/help/help.h"
#include "gui/rules/control_ids.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <filesystem>

#include "common/platform/atomic_file.h"
#include "common/platform/program_path.h"
#include "gui/help/context_help.h"
#include "gui/help/help_topics.h"
#include "tests/helpers/files.h"
#include "tests/helpers/temp_dir.h"

namespace {

// Finds a window that no test owns, such as the popup, by its object name. The first visible match
// decides: the result is null if that widget is not a T, and also if nothing matches. Hidden
// widgets are passed over, so a popup that was closed but not yet deleted counts as gone.
template <typename T>
T* TopLevel(const char* name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == name && widget->isVisible()) return qobject_cast<T*>(widget);
  }
  return nullptr;
}

// A help folder with a manual and a topics file.
struct HelpFolder {
  HelpFolder() {
    WriteText(dir, "manual.html",
              "<html><head><title>Manual</title></head><body>Hello</body></html>");
    // The only topic in the folder. The tests that want a missing topic ask for 0x80650009, so
    // adding that number here would break them.
    WriteText(dir, "topics.txt", ".topic 0x80650008\nEnds the program.\n");
  }
  std::string path() const { return dir.File(""); }
  TempDir dir;
};

// Lines are trimmed and joined by one blank, a run of empty lines becomes one paragraph break, and
// empty lines at either end of a text vanish. The input mixes both kinds of line ending on
// purpose.
TEST(HelpTopics, ParsesOneTextPerTopicNumber) {
  const auto topics = ParseHelpTopics(
      "; Popup texts, one per topic.\r\n"
      ".topic 0x806503F2 minimum length\r\n"
      "\r\n"
      "  The shortest\r\n"
      "password.\r\n"
      "\r\n"
      "\r\n"
      "Second paragraph.\r\n"
      "\r\n"
      ".topic 2154103788\n"
      "Pronounceable.\n"
      ".topic nonsense\n"
      "Lost.\n"
      ".topic 0x80650008\n");
  EXPECT_EQ(topics.at(0x806503F2), "The shortest password.\n\nSecond paragraph.");
  // Topic numbers may be decimal: 2154103788 is 0x806503EC. The exact match also shows that
  // "Lost.", under a header whose number cannot be read, was not added to the topic before it.
  EXPECT_EQ(topics.at(0x806503EC), "Pronounceable.");
  // A header without text still makes an entry, so a caller has to tell an empty text from a
  // missing topic.
  EXPECT_EQ(topics.at(0x80650008), "");
  EXPECT_EQ(topics.size(), 3u);
}

TEST(ContextHelp, LabelsAndUpDownsShowTheTopicOfTheirEdit) {
  EXPECT_EQ(ContextHelpTopic(kMinLengthEdit), 0x806503F2u);
  EXPECT_EQ(ContextHelpTopic(kMinLengthLabel),
            ContextHelpTopic(kMinLengthEdit));  // "Minimum length:"
  EXPECT_EQ(ContextHelpTopic(kMinLengthUpDown), ContextHelpTopic(kMinLengthEdit));  // its up-down
  EXPECT_EQ(ContextHelpTopic(kFilterLabel), ContextHelpTopic(kFilterEdit));         // "Filter:"
  EXPECT_EQ(ContextHelpTopic(kExitButton), 0x80650008u);
  EXPECT_FALSE(ContextHelpTopic(kCharacterSetGroup));  // a group box
  EXPECT_FALSE(ContextHelpTopic(0));
}

// The topics file that ships with the program has a text for every control
// that has a topic.
TEST(ContextHelp, TheShippedTopicsFileCoversEveryControl) {
  const std::optional<std::string> folder = FindHelpFolder(ProgramPath());
  ASSERT_TRUE(folder) << "the help files are copied beside the test program";
  const auto topics = ParseHelpTopics(*ReadFileIfExists(*folder + "/topics.txt"));
  // Walks plain numbers instead of a list of controls, so a new control is covered without a
  // change here as long as its number is below 1100.
  for (int control = 0; control < 1100; ++control) {
    if (const std::optional<std::uint32_t> topic = ContextHelpTopic(control)) {
      // The count comes first so that a missing topic fails the expectation and names the control,
      // where at() alone would throw.
      EXPECT_TRUE(topics.count(*topic) != 0 && !topics.at(*topic).empty()) << "control " << control;
    }
  }
}

TEST(HelpFolder, IsBesideTheProgramOrInTheInstalledDataFolder) {
  TempDir dir;
  std::filesystem::create_directories(dir.File("bin/help"));
  std::filesystem::create_directories(dir.File("share/tarvok/help"));
  const std::string program = dir.File("bin/tarvok");
  // Both folders exist but are empty: a folder counts only once it holds manual.html.
  EXPECT_FALSE(FindHelpFolder(program));
  WriteText(dir, "share/tarvok/help/manual.html", "installed");
  EXPECT_EQ(FindHelpFolder(program), dir.File("share/tarvok/help"));
  WriteText(dir, "bin/help/manual.html", "build tree");
  // With a manual in both places, the folder beside the program wins.
  EXPECT_EQ(FindHelpFolder(program), dir.File("bin/help"));
}

TEST(HelpWindow, ShowsTheManualOnceAndClosesOnRequest) {
  const HelpFolder help;
  QWidget owner;
  OpenHelpWindow(help.path(), &owner);
  QTextBrowser* window = owner.findChild<QTextBrowser*>("helpWindow");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->documentTitle(), "Manual");
  OpenHelpWindow(help.path(), &owner);
  EXPECT_EQ(owner.findChildren<QTextBrowser*>().size(), 1);
  CloseHelpWindows();
  // The pointer is read again after closing, so CloseHelpWindows may hide the window but must not
  // destroy it on the spot.
  EXPECT_FALSE(window->isVisible());
}

TEST(HelpWindow, WithoutTheHelpFilesNothingOpens) {
  QWidget owner;
  // Each call lacks something different: the folder, then the topic, then the topics file. All of
  // them have to return quietly.
  OpenHelpWindow(std::nullopt, &owner);
  ShowHelpPopup(std::nullopt, 0x80650008, QPoint(10, 10));
  const HelpFolder help;
  ShowHelpPopup(help.path(), 0x80650009, QPoint(10, 10));  // no such topic
  std::filesystem::remove(help.dir.File("topics.txt"));
  ShowHelpPopup(help.path(), 0x80650008, QPoint(10, 10));
  EXPECT_EQ(owner.findChild<QWidget*>("helpWindow"), nullptr);
  EXPECT_EQ(TopLevel<QLabel>("helpPopup"), nullptr);
}

TEST(HelpPopup, OpensBelowThePointerAndStaysOnTheScreen) {
  const QRect screen(0, 0, 800, 600);
  const QSize size(200, 80);
  // The popup is centred under the pointer: x is 300 - 200 / 2 = 200, and y is the pointer's own.
  EXPECT_EQ(HelpPopupRect(size, QPoint(300, 100), screen), QRect(200, 100, 200, 80));
  EXPECT_EQ(HelpPopupRect(size, QPoint(30, 100), screen), QRect(0, 100, 200, 80));
  // Pushed back from the far corner: x is 800 - 200 = 600 and y is 600 - 80 = 520.
  EXPECT_EQ(HelpPopupRect(size, QPoint(790, 590), screen), QRect(600, 520, 200, 80));
  // An empty screen rectangle switches the limits off, so x stays 5000 - 100 = 4900.
  EXPECT_EQ(HelpPopupRect(size, QPoint(5000, 100), QRect()), QRect(4900, 100, 200, 80));
}

// The popup keeps its pale yellow and dark text under a dark theme, whether
// the theme comes as a palette or as a style sheet: the theme's own light
// text would be unreadable on it.
TEST(HelpPopup, StaysReadableUnderADarkTheme) {
  // Palette and style sheet belong to the whole application, so both are put back at the end for
  // the tests that follow.
  const QPalette palette_before = QApplication::palette();
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(30, 30, 30));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  for (const char* style_sheet : {"", "QWidget { background-color: #2b2b2b; color: #e0e0e0; }"}) {
    SCOPED_TRACE(style_sheet);
    QApplication::setPalette(dark);
    qApp->setStyleSheet(style_sheet);
    const HelpFolder help;
    ShowHelpPopup(help.path(), 0x80650008, QPoint(300, 100));
    QLabel* popup = TopLevel<QLabel>("helpPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->text(), "Ends the program.");
    const QImage shown = popup->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(shown.width() / 2, 3)), QColor(255, 255, 239));
    int dark_pixels = 0;
    for (int y = 3; y < shown.height() - 3; ++y) {  // inside the border
      // Each comparison adds 0 or 1. The theme's light text has a grey value of 230 and would not
      // count; a dark background would, but the pixel checked above rules that out.
      for (int x = 3; x < shown.width() - 3; ++x) dark_pixels += qGray(shown.pixel(x, y)) < 80;
    }
    EXPECT_GT(dark_pixels, 20) << "the text is drawn dark";
    CloseHelpWindows();
    EXPECT_EQ(TopLevel<QLabel>("helpPopup"), nullptr);
  }
  qApp->setStyleSheet("");
  QApplication::setPalette(palette_before);
}

}  // namespace
