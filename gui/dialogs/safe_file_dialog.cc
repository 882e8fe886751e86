#include "gui/dialogs/safe_file_dialog.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStyle>

#include <memory>

namespace {

// Icons from the file's kind as the file system tells it, never from a
// look into the file's content.
class KindIconProvider final : public QAbstractFileIconProvider {
 public:
  QIcon icon(IconType type) const override {
    QStyle* style = QApplication::style();
    switch (type) {
      case Folder:
        return style->standardIcon(QStyle::SP_DirIcon);
      case Drive:
        return style->standardIcon(QStyle::SP_DriveHDIcon);
      case Computer:
        return style->standardIcon(QStyle::SP_ComputerIcon);
      default:
        return style->standardIcon(QStyle::SP_FileIcon);
    }
  }
  QIcon icon(const QFileInfo& info) const override {
    if (info.isSymLink()) {
      return QApplication::style()->standardIcon(info.isDir() ? QStyle::SP_DirLinkIcon
                                                              : QStyle::SP_FileLinkIcon);
    }
    return icon(info.isDir() ? Folder : File);
  }
  QString type(const QFileInfo& info) const override {
    return info.isDir() ? QStringLiteral("Folder") : QStringLiteral("File");
  }
};

}  // namespace

void KeepFileDialogFromReadingFiles(QFileDialog& dialog) {
  // The dialog does not own its icon provider: it lives as long as the dialog.
  auto* provider = new KindIconProvider;
  dialog.setIconProvider(provider);
  QObject::connect(&dialog, &QObject::destroyed, [provider] { delete provider; });
}

QString SafeStartPath(const QString& file) {
  const QString absolute = QFileInfo(file).absoluteFilePath();
  for (const char* system : {"/proc", "/sys", "/dev"}) {
    const QString folder = QString::fromLatin1(system);
    if (absolute == folder || absolute.startsWith(folder + '/')) return QDir::homePath();
  }
  return file;
}
