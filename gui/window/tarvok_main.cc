/*
 * Runs the program from process set-up to exit code. TarvokMain makes what has to outlive a
 * failure (fault translator, application object, translation, version) and then calls Run inside
 * one guarded block. Run loads the settings, parses the options, shows the window and drives the
 * event loop, and saves only when the loop ended without a stored failure. An exception thrown in
 * Run, or stored during the loop and rethrown there, reaches the catch chain, where Report shows
 * one box and gives the failure exit code.
 */
#include "gui/window/tarvok_main.h"

#include <QMessageBox>
#include <QTimer>

#include <boost/program_options/errors.hpp>

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/fault/fault_exception.h"
#include "common/fault/fault_translator.h"
#include "common/fault/test_exception.h"
#include "common/filter/bloom_error.h"
#include "common/platform/core_dumps.h"
#include "common/platform/program_path.h"
#include "common/platform/system_error.h"
#include "common/support/internal_error.h"
#include "common/support/module_version.h"
#include "gui/dialogs/about_dlg.h"
#include "gui/dialogs/fault_dialog.h"
#include "gui/dialogs/message_boxes.h"
#include "gui/dialogs/program_icon.h"
#include "gui/help/help.h"
#include "gui/rules/prefs_store.h"
#include "gui/rules/program_version.h"
#include "gui/window/application.h"
#include "gui/window/command_line.h"
#include "gui/window/main_window.h"
#include "gui/window/termination_watch.h"
#include "gui/window/window_translation.h"

namespace {

constexpr int kFailureExitCode = 1;

// An address with as many hexadecimal digits as a pointer has.
std::string Address(std::uintptr_t address) {
  // Room for "0x", two digits per byte and the terminating zero: with 8-byte pointers 2 + 16 + 1 =
  // 19 characters, so 0x1A2B prints as 0x0000000000001A2B.
  char text[2 + 2 * sizeof address + 1];
  std::snprintf(text, sizeof text, "0x%0*" PRIXPTR, static_cast<int>(2 * sizeof address), address);
  return text;
}

std::string FaultHeadline(const se_exception& fault) {
  return std::string(fault.what()) + " at " + Address(fault.fault_address());
}

void ShowUsageBox(const std::string& listing, QWidget* owner) {
  QMessageBox box(QMessageBox::Information,
                  QCoreApplication::translate("TarvokOptions", "Program usage"), QString(),
                  QMessageBox::Ok, owner);
  box.setObjectName("usageBox");
  // The listing lines up its columns with blanks: it needs a fixed-width font.
  box.setTextFormat(Qt::RichText);
  // Rich text would read an angle bracket or ampersand in the listing as markup and drop it from
  // view, so the text is escaped before it goes between the tags.
  box.setText("<pre>" + QString::fromStdString(listing).toHtmlEscaped() + "</pre>");
  box.exec();
}

// At most one action, the first of: help window, usage box, About box.
void PerformCommandLineAction(const TarvokOptions& options, CTarvokDlg& dialog) {
  if (options.Given("long-help")) {
    OpenHelpWindow(&dialog);
  } else if (options.Given("help")) {
    ShowUsageBox(options.UsageListing(), &dialog);
  } else if (options.Given("version")) {
    ShowAboutBox(&dialog);
  }
}

int Run(int& argc, char** argv, const CModuleVersion& version, Application& application) {
  DisableCoreDumps();
  application.setWindowIcon(ProgramIcon());
  // Declared before the dialog, which holds a reference to it and writes to it when destroyed,
  // also while an exception unwinds Run.
  Prefs prefs;
  LoadPrefs(prefs, version);

  TarvokOptions options;
  options.Parse(argc, argv);
  // Comes before the window is made, so what this throws goes straight to the handlers in
  // TarvokMain with no dialog to take down.
  if (const std::optional<char> trigger = options.TestException()) test_exception(*trigger);

  auto dialog = std::make_unique<CTarvokDlg>(prefs);
  dialog->show();
  TerminationWatch termination([&dialog] {
    // The pointer is captured by reference and is null once the dialog has been reset below, while
    // this watch still exists; hence the test.
    if (dialog) dialog->CloseDialog();
  });
  // The action runs as the event loop's first work, so that whatever it
  // opens runs inside the loop and ends with it.
  QTimer::singleShot(0, dialog.get(), [&] { PerformCommandLineAction(options, *dialog); });
  const int result = application.RunMainLoop();
  // Rethrown here, a failure from the loop joins the same catch chain as one from start-up, and
  // skips the save below.
  if (const std::exception_ptr failure = application.TakeFailure()) std::rethrow_exception(failure);

  // Has to come before SavePrefs: left to the end of the scope, the destructor would update the
  // settings only after they were written.
  dialog.reset();  // gives the window's final values to the settings
  SavePrefs(prefs, version);
  return result;
}

// The boxes of the catch chain. A failure while one is shown cannot be
// reported any more; the exit code already says that the run failed.
template <typename Show>
int Report(Show show) {
  try {
    // Run has been unwound by now and its dialog destroyed, so the owner is looked up here instead
    // of being passed in.
    show(ActiveWindow());
  } catch (...) {}
  // Drops a failure stored while the box was open.
  if (Application* application = Application::instance()) application->TakeFailure();
  return kFailureExitCode;
}

}  // namespace

int TarvokMain(int argc, char** argv) {
  // Declared first and so destroyed last: it covers everything below, the handlers' boxes
  // included.
  se_translator_scope translator;
  std::unique_ptr<Application> own_application;
  if (QCoreApplication::instance() == nullptr) {
    own_application = std::make_unique<Application>(argc, argv);
  }
  Application* application = Application::instance();
  if (application == nullptr) raise_internal_error(__FILE__, __LINE__);

  std::string program_file;
  try {
    program_file = ProgramPath();
  } catch (const SystemError& error) {
    // Returned directly, without a box, since neither the translation nor the version is loaded
    // yet.
    return error.error_code();
  }
  // Made before the guarded block, so that the handlers can still show the
  // version banner, in the desktop's language.
  const WindowTranslation translation(QLocale::system(), FindTranslationFolder(program_file));
  CModuleVersion version;
  version.LoadVersionInfo(program_file.c_str());
  const ProgramVersionScope published(version);

  try {
    return Run(argc, argv, version, *application);
  } catch (const bloom_exception& e) {
    // Handlers are tried from top to bottom, so the narrower types stand first: the two particular
    // faults before se_exception, and std::exception after the standard and Boost types derived
    // from it.
    return Report([&](QWidget* owner) { show_error_box(e.what(), "Bloom Exception", owner); });
  } catch (const SystemError& e) {
    return Report([&](QWidget* owner) { show_win32_error_box(e, "Win32 Exception", owner); });
  } catch (se_exception_access_violation& e) {
    return Report([&](QWidget* owner) {
      // The headline carries two addresses: that of the fault, then the one accessed, from
      // information(1). With information(0) equal to 1 the text says "write", with 0 "read".
      const std::string headline = FaultHeadline(e) + ", thread attempts to " +
                                   (e.information(0) != 0 ? "write" : "read") + " at " +
                                   Address(e.information(1));
      show_exception_dialog(headline, e.report(), owner);
    });
  } catch (se_exception_no_memory& e) {
    return Report([&](QWidget* owner) {
      const std::string headline =
          FaultHeadline(e) + ", unable to allocate " + std::to_string(e.information(0)) + " bytes";
      show_exception_dialog(headline, e.report(), owner);
    });
  } catch (se_exception& e) {
    return Report(
        [&](QWidget* owner) { show_exception_dialog(FaultHeadline(e), e.report(), owner); });
  } catch (const std::invalid_argument& e) {
    return Report(
        [&](QWidget* owner) { show_error_box(e.what(), "Invalid Argument Exception", owner); });
  } catch (const std::runtime_error& e) {
    return Report(
        [&](QWidget* owner) { show_error_box(e.what(), "Runtime Error Exception", owner); });
  } catch (const boost::program_options::error& e) {
    return Report([&](QWidget* owner) { show_error_box(e.what(), "Options Error", owner); });
  } catch (const std::exception& e) {
    return Report([&](QWidget* owner) { show_error_box(e.what(), "C++ Exception", owner); });
  } catch (...) {
    return Report([](QWidget* owner) {
      show_error_box("Unprocessed C++ Exception", "Unprocessed C++ Exception", owner);
    });
  }
}
