// Keys and mouse clicks delivered to a widget as the window system would
// deliver them, and a wait that lets queued work run.
#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

#include <functional>

class QWidget;

void KeyClick(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
// One key press and release per character.
void KeyClicks(QWidget* widget, const QString& text);
void MouseClick(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = {});
void MouseDoubleClick(QWidget* widget, QPoint at);
// Processes events until `done` holds; false when it did not within 5 s.
bool WaitFor(const std::function<bool()>& done);
