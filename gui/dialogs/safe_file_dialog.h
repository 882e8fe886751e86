// What the program's file dialogs share so that browsing stays harmless:
// they never read a file to show it, and they never start in the system's
// pseudo-file systems, whose files may block or never end when read.
#pragma once

#include <QString>

class QFileDialog;

// Gives `dialog` icons by kind alone (folder, file, link), so that listing a
// folder reads no file's content (a FIFO or /proc/kmsg would block the
// dialog).
void KeepFileDialogFromReadingFiles(QFileDialog& dialog);

// `file` when it lies outside /proc, /sys and /dev; otherwise the user's
// home folder, where a dialog may start without reading system files.
QString SafeStartPath(const QString& file);
