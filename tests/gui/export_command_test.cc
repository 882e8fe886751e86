// The Export command: the save dialog's extension, replace and remembering
// rules, answered by a timer, and the file it writes or the error it shows.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>

#include "common/platform/system_error.h"
#include "gui/dialogs/message_boxes.h"
#include "gui/export/export_command.h"
#include "gui/export/writers/export_text.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/helpers/files.h"
#include "tests/helpers/temp_dir.h"
#include "tests/qt/modal_guard.h"

namespace {

namespace fs = std::filesystem;

const std::vector<PasswordRecord> kRecords = {
    {PasswordStatus::Ok, "kebmof", "keb-mof", 31.3},
    {PasswordStatus::Bad, "€uro§", "", 0.0},
};

// The file dialog keeps its own settings (the folders last visited); they go
// to a scratch folder of the test.
class ExportCommandTest : public ::testing::Test {
 protected:
  ExportCommandTest() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(m_settings.Path()));
  }

  TempDir dir;

 private:
  TempDir m_settings;
};

// Answers the save dialog: picks the filter (counted from 1), types `name`
// into the file name field and presses Enter; then runs `after`.
ModalGuard::Answer Choose(int filter_index, const std::string& name,
                          std::function<void(QFileDialog&)> after = {}) {
  return [=](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    dialog->selectNameFilter(dialog->nameFilters().value(filter_index - 1));
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(QString::fromStdString(name));
    QTest::keyClick(edit, Qt::Key_Return);
    if (after) after(*dialog);
  };
}

ModalGuard::Answer Press(QMessageBox::StandardButton button) {
  return [button](QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    ASSERT_NE(box, nullptr);
    box->button(button)->click();
  };
}

std::string TextExport(const std::vector<PasswordRecord>& records) {
  std::ostringstream out;
  export_text(out, records);
  return out.str();
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ExportExtension, IsAddedOnlyToANameWithoutOne) {
  EXPECT_EQ(WithDefaultExtension("/a/list", ".html"), "/a/list.html");
  EXPECT_EQ(WithDefaultExtension("/a/list.txt", ".html"), "/a/list.txt");
  EXPECT_EQ(WithDefaultExtension("/a.b/list", ".txt"), "/a.b/list.txt");
  EXPECT_EQ(WithDefaultExtension("/a/.list", ".txt"), "/a/.list.txt");
}

// The typed extension, else the chosen filter, gives the format; the filter
// gives a name without one its extension; an existing file is replaced only
// when the user agrees to replace the file that would actually be written.
TEST_F(ExportCommandTest, DialogAddsTheFiltersExtensionAndAsksAboutTheFinalName) {
  const struct {
    const char* what;
    int filter_index;
    const char* typed;
    const char* existing;                                       // a file there before, or null
    std::optional<QMessageBox::StandardButton> replace_answer;  // when the question comes
    const char* chosen;                                         // null: nothing chosen
    ExportFormat format;
  } cases[] = {
      {"html filter", 2, "list", nullptr, {}, "list.html", ExportFormat::Html},
      {"text filter", 1, "list", nullptr, {}, "list.txt", ExportFormat::Text},
      // A typed extension keeps the name and chooses the format.
      {"own extension", 2, "list.txt", nullptr, {}, "list.txt", ExportFormat::Text},
      {"html typed, text filter", 1, "out.html", nullptr, {}, "out.html", ExportFormat::Html},
      {"other extension", 2, "list.csv", nullptr, {}, "list.csv", ExportFormat::Html},
      {"typed name exists", 1, "list", "list", {}, "list.txt", ExportFormat::Text},
      {"replace", 2, "list", "list.html", QMessageBox::Yes, "list.html", ExportFormat::Html},
      {"keep", 2, "list", "list.html", QMessageBox::No, nullptr, ExportFormat::Html},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempDir folder;
    if (c.existing != nullptr) WriteText(folder, c.existing, "old");
    ModalGuard guard;
    guard.Expect(Choose(c.filter_index, folder.File(c.typed), [&c](QFileDialog& dialog) {
      // After "No" the dialog stays open for another name; the guard then
      // cancels it.
      EXPECT_EQ(dialog.isVisible(), c.chosen == nullptr);
    }));
    if (c.replace_answer) guard.Expect(Press(*c.replace_answer));

    ExportDialogState state;
    std::string file_name;
    ExportFormat format{};
    EXPECT_EQ(export_dialog(nullptr, state, file_name, format), c.chosen != nullptr);
    if (c.replace_answer) {
      ASSERT_EQ(guard.seen().size(), 2u);
      EXPECT_EQ(guard.seen()[1].text.toStdString(),
                folder.File(c.existing) + " already exists.\nDo you want to replace it?");
      EXPECT_EQ(guard.seen()[1].icon, QMessageBox::Warning);
    }
    if (c.chosen == nullptr) continue;
    EXPECT_EQ(file_name, folder.File(c.chosen));
    EXPECT_EQ(format, c.format);
    EXPECT_EQ(state.file_name, file_name);
    EXPECT_EQ(state.filter_index, c.filter_index);
  }
}

// The second export offers the first one's folder, name and filter; a
// relative name is taken in the offered folder.
TEST_F(ExportCommandTest, RemembersTheChosenFileAndFilterForTheNextExport) {
  QWidget owner;
  owner.setObjectName("mainWindow");
  ExportCommand command;
  ModalGuard guard;
  guard.Expect(Choose(2, dir.File("first")));
  guard.Expect([&](QWidget& modal) {
    auto& dialog = static_cast<QFileDialog&>(modal);
    EXPECT_EQ(dialog.selectedNameFilter(), dialog.nameFilters().value(1));
    EXPECT_EQ(fs::path(dialog.directory().absolutePath().toStdString()), fs::path(dir.Path()));
    EXPECT_EQ(dialog.findChild<QLineEdit*>("fileNameEdit")->text(), "first.html");
    Choose(2, "second")(modal);
  });
  command.Run(&owner, kRecords);
  command.Run(&owner, kRecords);
  EXPECT_EQ(guard.seen()[0].owner, "mainWindow");
  EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"first.html", "second.html"}));
  EXPECT_NE(ReadText(dir.File("second.html")).find("<meta charset=\"utf-8\">"), std::string::npos);
}

// The file holds the export and is readable by its owner alone, also when
// it replaces a file that others could read.
TEST_F(ExportCommandTest, WritesTheChosenFileForItsOwnerOnly) {
  const std::string path = WriteText(dir, "list.txt", "old contents");
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  ExportCommand command;
  ModalGuard guard;
  guard.Expect(Choose(1, dir.File("list"))).Expect(Press(QMessageBox::Yes));
  command.Run(nullptr, kRecords);
  EXPECT_EQ(ReadText(path), TextExport(kRecords));
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"list.txt"});
}

TEST_F(ExportCommandTest, CancellingWritesNothingAndShowsNothing) {
  ExportCommand command;
  ModalGuard guard;
  guard.Expect([&](QWidget& modal) {
    static_cast<QFileDialog&>(modal).selectFile(QString::fromStdString(dir.File("list.txt")));
  });
  command.Run(nullptr, kRecords);
  EXPECT_TRUE(FilesIn(dir.Path()).empty());
}

// A file that cannot be written shows the system's error and leaves nothing
// under the chosen name, nor a partial file beside it.
TEST_F(ExportCommandTest, AFileThatCannotBeWrittenShowsTheSystemErrorAndLeavesNoFile) {
  struct Case {
    const char* what;
    std::string folder;
    int error;
  };
  std::vector<Case> cases = {{"missing folder", dir.File("missing"), ENOENT}};
  // The superuser may write anywhere, so the read-only folder is tried only
  // by other users.
  const std::string read_only = dir.File("read-only");
  fs::create_directory(read_only);
  ASSERT_EQ(::chmod(read_only.c_str(), 0500), 0);
  if (::geteuid() != 0) cases.push_back({"read-only folder", read_only, EACCES});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget owner;
    owner.setObjectName("mainWindow");
    ModalGuard guard;
    // The wait cursor of the write is gone before the box shows.
    guard.Expect([](QWidget&) { EXPECT_EQ(QApplication::overrideCursor(), nullptr); });
    export_passwords(c.folder + "/list.html", kRecords, ExportFormat::Html, &owner);
    ASSERT_EQ(guard.seen().size(), 1u);
    EXPECT_EQ(guard.seen()[0].title, "Export failure");
    EXPECT_EQ(guard.seen()[0].text.toStdString(), "Cannot write the file " + c.folder +
                                                      "/list.html: " + std::strerror(c.error) +
                                                      " (error " + std::to_string(c.error) + ")");
    EXPECT_EQ(guard.seen()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(guard.seen()[0].owner, "mainWindow");
    EXPECT_FALSE(fs::exists(c.folder + "/list.html"));
  }
  EXPECT_TRUE(FilesIn(read_only).empty());
  ::chmod(read_only.c_str(), 0700);
}

// An export goes only into a regular file: the dialog refuses a FIFO with a
// box and stays open, and a FIFO met by the writer gets the error box; the
// program goes on, the FIFO untouched.
TEST_F(ExportCommandTest, ATargetThatIsNotARegularFileIsRefused) {
  const std::string fifo = dir.File("pipe.txt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ExportDialogState state;
  std::string file_name;
  ExportFormat format;
  ModalGuard guard;
  guard
      .Expect(Choose(1, fifo,
                     [](QFileDialog& dialog) {
                       // Open for another name; the guard then cancels it.
                       EXPECT_TRUE(dialog.isVisible());
                     }))
      .Expect();  // the refusal, which comes before `after` runs
  EXPECT_FALSE(export_dialog(nullptr, state, file_name, format));
  ASSERT_EQ(guard.seen().size(), 2u);
  EXPECT_EQ(guard.seen()[1].text.toStdString(),
            fifo + " is not a regular file.\nChoose a file to export the passwords into.");

  guard.Expect();
  export_passwords(fifo, kRecords, ExportFormat::Text, nullptr);
  ASSERT_EQ(guard.seen().size(), 3u);
  EXPECT_EQ(guard.seen()[2].title, "Export failure");
  EXPECT_EQ(guard.seen()[2].text.toStdString(),
            "Cannot write " + fifo + ": only a regular file can hold an export");
  EXPECT_TRUE(fs::is_fifo(fifo));
}

// Ctrl+E in the main window exports the list as it stands.
TEST_F(MainWindowTest, CtrlEExportsTheList) {
  const TempDir dir;
  prefs.settings.NumOfPass = 5;
  Open();
  Generate();
  ASSERT_EQ(window->Results().size(), 5u);

  ModalGuard guard;
  guard.Expect(Choose(1, dir.File("list")));
  QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
  ASSERT_EQ(guard.seen().size(), 1u);
  EXPECT_EQ(guard.seen()[0].owner, QString::number(kMainWindowId));
  EXPECT_EQ(ReadText(dir.File("list.txt")),
            TextExport({window->Results().begin(), window->Results().end()}));
}

}  // namespace
