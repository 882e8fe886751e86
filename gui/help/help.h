// The help of tarvok: the HTML manual in a help window and the context-help
// popups, read from the help folder that lies beside the program (in the
// build tree) or in the installed data folder. Without that folder every
// help call does nothing and shows no message.
#pragma once

#include <QPoint>
#include <QRect>
#include <QtGlobal>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "common/support/colour_ref.h"

class QWidget;

// The English help files. A translation names the files of its language in
// the same folder; the help shows them when they are there.
//: The file name of the manual in this language, in the help folder.
inline constexpr char kHelpManual[] = QT_TRANSLATE_NOOP("Help", "manual.html");
//: The file name of the context-help texts in this language, in the help folder.
inline constexpr char kHelpTopics[] = QT_TRANSLATE_NOOP("Help", "topics.txt");

// The popups' fixed background (a pale yellow), and a text colour that stays
// readable on it whatever colours the desktop theme uses.
inline constexpr ColourRef kHelpPopupBackground = 0xEFFFFF;
inline constexpr ColourRef kHelpPopupText = MakeColourRef(0, 0, 0);

// <program folder>/help, else <program folder>/../share/tarvok/help: the
// first that holds the manual; nullopt when neither does.
std::optional<std::string> FindHelpFolder(const std::string& program_file);

// Opens the help window with the manual, owned by `owner`, or brings the
// open one to the front. The first form finds the running program's folder.
void OpenHelpWindow(QWidget* owner);
void OpenHelpWindow(const std::optional<std::string>& folder, QWidget* owner);

// The context-help texts by topic, in the language of the loaded translation
// when the help folder has them; empty without a readable topics file. The
// first form reads the running program's.
std::map<std::uint32_t, std::string> LoadHelpTopics();
std::map<std::uint32_t, std::string> LoadHelpTopics(const std::optional<std::string>& folder);

// Shows the text of `topic` in a popup whose top centre is at `position`
// (screen coordinates), until the next click or key. Nothing when the
// topics file or the topic is missing.
void ShowHelpPopup(std::uint32_t topic, QPoint position);
void ShowHelpPopup(const std::optional<std::string>& folder, std::uint32_t topic, QPoint position);

// Where a popup of `size` goes: its top centre at `position`, moved as
// little as needed to lie inside `screen_area` (when that is not empty).
QRect HelpPopupRect(QSize size, QPoint position, const QRect& screen_area);

// Closes the help window and the popup.
void CloseHelpWindows();
