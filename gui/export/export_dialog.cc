#include "gui/export/export_dialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

#include <filesystem>

#include "common/support/internal_error.h"
#include "gui/dialogs/safe_file_dialog.h"

namespace {

// One filter for each entry, in table order; accept() relies on that to turn a filter's position
// into an entry.
QStringList NameFilters() {
  QStringList filters;
  for (const ExportFormatEntry& entry : kExportFormats) {
    filters << QString::fromStdString(load_string(entry.title)) + " (" + entry.pattern + ")";
  }
  return filters;
}

// Does not follow links, so a link with a missing target still counts as existing and the user is
// asked. A name that cannot be examined counts as absent.
bool FileExists(const std::string& name) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(name, error));
}

// The file dialog asks about replacing a file only after the extension is
// added, so the question names the file that would be replaced. (The
// dialog's own question would name the file as typed.)
class ExportFileDialog : public QFileDialog {
 public:
  ExportFileDialog(QWidget* owner, const ExportDialogState& state) : QFileDialog(owner) {
    setObjectName("exportDialog");
    setAcceptMode(AcceptSave);
    setFileMode(AnyFile);
    // The checks in accept() and the icon provider need Qt's own dialog; a native one would not
    // use the provider.
    setOptions(DontUseNativeDialog | DontConfirmOverwrite);
    setNameFilters(NameFilters());
    selectNameFilter(nameFilters().value(state.filter_index - 1));
    KeepFileDialogFromReadingFiles(*this);
    if (!state.file_name.empty()) {
      selectFile(SafeStartPath(QFile::decodeName(state.file_name.c_str())));
    }
  }

  // Set when the dialog was accepted.
  const std::string& ChosenName() const { return m_chosenName; }
  int ChosenFilterIndex() const { return m_chosenFilterIndex; }

  void accept() override {
    const QStringList files = selectedFiles();
    if (files.size() == 1 && !QFileInfo(files.front()).isDir()) {
      // A filter not in the list gives -1 + 1 = 0, which is no valid index; the second filter
      // gives 2 and so kExportFormats[1].
      const int index = static_cast<int>(nameFilters().indexOf(selectedNameFilter())) + 1;
      if (index == 0) raise_internal_error(__FILE__, __LINE__);
      const std::string name = WithDefaultExtension(QFile::encodeName(files.front()).toStdString(),
                                                    kExportFormats[index - 1].extension);
      // Tested before the question about replacing, which makes no sense for a refused target.
      // Returning without QFileDialog::accept() keeps the dialog open.
      if (!IsRegularOrMissing(name)) {
        RefuseTarget(name);
        return;
      }
      if (FileExists(name) && !ConfirmReplace(name)) return;
      m_chosenName = name;
      m_chosenFilterIndex = index;
    }
    QFileDialog::accept();  // opens a folder instead when one was chosen
  }

 private:
  // An export goes into a regular file; a FIFO or a device would take the
  // passwords somewhere unknown, or block.
  static bool IsRegularOrMissing(const std::string& name) {
    // Follows links, unlike FileExists: a link to a device is refused, one to a regular file is
    // allowed. When the status cannot be read the name passes, and the write has to report the
    // error.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
  }

  void RefuseTarget(const std::string& name) {
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    QFile::decodeName(name.c_str()) +
                        " is not a regular file.\nChoose a file to export the passwords into.",
                    QMessageBox::Ok, this);
    box.setObjectName("notRegularBox");
    box.setTextFormat(Qt::PlainText);
    box.exec();
  }

  bool ConfirmReplace(const std::string& name) {
    // Uses the context and wording of Qt's own question, so Qt's translations apply to it.
    QMessageBox box(
        QMessageBox::Warning, windowTitle(),
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
            .arg(QFile::decodeName(name.c_str())),
        QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName("replaceBox");
    box.setTextFormat(Qt::PlainText);
    // Pressing Enter without reading must not replace a file.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
  }

  std::string m_chosenName;
  int m_chosenFilterIndex = 0;
};

}  // namespace

bool export_dialog(QWidget* owner, ExportDialogState& state, std::string& file_name,
                   ExportFormat& format) {
  ExportFileDialog dialog(owner, state);
  if (dialog.exec() != QDialog::Accepted) return false;
  state.file_name = file_name = dialog.ChosenName();
  state.filter_index = dialog.ChosenFilterIndex();
  // A name typed with an extension of its own says the format it wants.
  format = FormatOfName(file_name, kExportFormats[state.filter_index - 1].format);
  return true;
}

std::string WithDefaultExtension(const std::string& name, const char* extension) {
  // With ".txt" as the extension, "list" becomes "list.txt" and ".list" becomes ".list.txt", while
  // "list.old" and even "list." stay as they are.
  if (std::filesystem::path(name).has_extension()) return name;
  return name + extension;
}
