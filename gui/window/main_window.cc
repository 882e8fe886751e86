#include "gui/window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "gui/dialogs/about_dlg.h"
#include "gui/dialogs/program_icon.h"
#include "gui/grid/secret_clipboard.h"
#include "gui/help/context_help.h"
#include "gui/help/help.h"
#include "gui/presets/preset_bar.h"
#include "gui/printing/my_grid_ctrl.h"
#include "gui/results/results_pane.h"
#include "gui/rules/control_ids.h"
#include "gui/rules/program_version.h"
#include "gui/rules/settings_exchange.h"
#include "gui/run/run_front_end.h"
#include "gui/settings/dialog_template.h"
#include "gui/settings/settings_controls.h"
#include "gui/window/accessible_controls.h"
#include "gui/window/application.h"
#include "gui/window/dialog_focus_return.h"
#include "gui/window/window_keys.h"
#include "gui/window/window_placement.h"

namespace {

struct MenuTitle {
  const char* title;
  const char* object_name;
};

constexpr char kQuitKey[] = "Ctrl+Q";

constexpr MenuTitle kMenus[] = {{QT_TRANSLATE_NOOP("CTarvokDlg", "&File"), "fileMenu"},
                                {QT_TRANSLATE_NOOP("CTarvokDlg", "&Edit"), "editMenu"},
                                {QT_TRANSLATE_NOOP("CTarvokDlg", "&Help"), "helpMenu"}};

// Puts the menus after the menu bar's separator at its right end, in the
// styles that draw menu-bar separators that way.
class RightAlignedMenusStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == QStyle::SH_DrawMenuBarSeparator) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

}  // namespace

// What the user's-passwords mode of the results pane asks of the window: the
// settings the controls show, and the screening of the run front end.
class CTarvokDlg::PasswordScreen final : public TypedPasswordScreen {
 public:
  explicit PasswordScreen(CTarvokDlg& window) : m_window(window) {}

  void TakeSettings() override { m_window.m_settings->ReadControls(); }
  std::optional<RatingSteps> PrepareScreening() override {
    return m_window.m_run->PrepareTypedScreening(m_window.m_settings->RunSettings());
  }

 private:
  CTarvokDlg& m_window;
};

CTarvokDlg::CTarvokDlg(Prefs& prefs) : m_prefs(prefs) {
  setObjectName(QString::number(kMainWindowId));
  setWindowTitle("Tarvok");
  setWindowIcon(ProgramIcon());
  PrefsToDialog();

  // The client area scrolls where the screen is smaller than its template
  // size, as at a large scale on a small screen.
  auto* scroller = new QScrollArea(this);
  scroller->setObjectName("clientScroller");
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setFocusPolicy(Qt::NoFocus);  // Tab goes on to the controls, which it scrolls to
  scroller->setAccessibleName(windowTitle());
  setCentralWidget(scroller);
  auto* client = new QWidget(scroller);
  client->setObjectName("client");
  m_client = client;
  m_layout = std::make_unique<DialogLayout>(*client);
  m_settings = std::make_unique<SettingsControls>(*m_layout, m_prefs.settings);
  m_generate = m_layout->Add<QPushButton>(kGenerateButton);
  auto* exit_button = m_layout->Add<QPushButton>(kExitButton);
  for (QPushButton* button : {m_generate, exit_button}) button->setAutoDefault(false);
  connect(m_generate, &QPushButton::clicked, this, &CTarvokDlg::Generate);
  connect(exit_button, &QPushButton::clicked, this, &CTarvokDlg::CloseDialog);
  m_grid = m_layout->Add<CMyGridCtrl>(kResultsGrid);

  m_screen = std::make_unique<PasswordScreen>(*this);
  m_results = std::make_unique<ResultsPane>(*m_grid, m_prefs, *m_screen);
  m_results->SetAutoDelete(m_prefs.AutoDelete != 0);
  m_grid->Clipboard().SetClearSeconds(
      static_cast<int>(std::min(m_prefs.ClipboardClear, kMaxClipboardClear)));
  connect(m_results.get(), &ResultsPane::ListChanged, this, &CTarvokDlg::UpdateCommands);
  m_run = std::make_unique<RunFrontEnd>(*this, *m_results);
  connect(m_run.get(), &RunFrontEnd::FieldToFocus, m_settings.get(), &SettingsControls::FocusField);
  connect(m_run.get(), &RunFrontEnd::FilterSwitchedOff, m_settings.get(),
          &SettingsControls::SwitchFilterOff);
  connect(m_run.get(), &RunFrontEnd::RunFinished, this, &CTarvokDlg::OnRunFinished);
  client->installEventFilter(this);
  m_generate->installEventFilter(this);

  BuildMenu();
  // File > Exit takes the Exit button's access key as its shortcut, which
  // the menu shows beside it and screen readers find there; the button lets
  // the key go, as two owners of one key would make it only move the focus.
  m_commands[kExitCommand]->setShortcut(exit_button->shortcut());
  exit_button->setShortcut(QKeySequence());
  BuildPresetBar();
  DescribeControls(*client, LoadHelpTopics());
  // Ctrl+Q quits too, as on every Linux desktop.
  auto* quit_key = new QShortcut(QKeySequence(kQuitKey), this);
  connect(quit_key, &QShortcut::activated, this, &CTarvokDlg::CloseDialog);
  m_keys = std::make_unique<WindowKeys>(
      *this, QList<QKeySequence>{m_commands[kExportCommand]->shortcut(),
                                 m_commands[kPrintCommand]->shortcut(), QKeySequence(kQuitKey)});
  m_dialogFocusReturn = std::make_unique<DialogFocusReturn>(*this);
  auto* help_key = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help_key, &QShortcut::activated, this,
          [this] { ShowContextHelp(QApplication::focusWidget(), QCursor::pos()); });

  // The client area keeps the size of the dialog layout; the menu and the
  // preset bar come on top.
  m_initialSize = m_layout->TemplateSize() +
                  QSize(0, menuBar()->sizeHint().height() + m_presetBar->sizeHint().height());
  client->setMinimumSize(m_layout->TemplateSize());
  scroller->setWidget(client);
  // On a screen too low for the template the window opens as high as the
  // screen, frame included, and leaves room beside the settings for the
  // scroll bar, so that they scroll only up and down.
  QSize minimum = m_initialSize;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize available = screen->availableGeometry().size();
    if (m_initialSize.height() > available.height()) {
      m_initialSize.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller);
      minimum = QSize(m_initialSize.width(), available.height() / 2);
    }
    m_initialSize = m_initialSize.boundedTo(available);
    minimum = minimum.boundedTo(available);
  }
  setMinimumSize(minimum);
  PlaceWindow();
  m_settings->FirstControl()->setFocus();
}

CTarvokDlg::~CTarvokDlg() {
  // A run still on stops before the window goes, and a password still being
  // typed is dropped: its editor closes now, not while the window is being
  // taken apart.
  m_run.reset();
  m_results->DropTypedPassword();
  m_settings->StopAsking();
  DialogToPrefs();
  // A password copied from the window does not outlive it on the clipboard.
  m_grid->Clipboard().ClearIfOurs();
  CloseHelpWindows();
}

// --- Building

void CTarvokDlg::BuildMenu() {
  struct MenuItem {
    const char* menu;
    const char* text;
    CommandId command;
    const char* shortcut;
    void (CTarvokDlg::*handler)();
  };
  static constexpr MenuItem kMenuItems[] = {
      {"&File", QT_TR_NOOP("&Export..."), kExportCommand, "Ctrl+E", &CTarvokDlg::OnExport},
      {"&File", QT_TR_NOOP("&Print..."), kPrintCommand, "Ctrl+P", &CTarvokDlg::OnPrint},
      {"&File", QT_TR_NOOP("&Check user's passwords"), kCheckUserPasswordsCommand, nullptr,
       &CTarvokDlg::OnCheckUserPasswords},
      // Its shortcut is the Exit button's access key (see the constructor).
      {"&File", QT_TR_NOOP("E&xit"), kExitCommand, nullptr, &CTarvokDlg::CloseDialog},
      {"&Edit", QT_TR_NOOP("&Copy"), kCopyCommand, "Ctrl+C", &CTarvokDlg::OnCopy},
      {"&Edit", QT_TR_NOOP("&Delete"), kDeleteCommand, "Del", &CTarvokDlg::OnDelete},
      {"&Edit", QT_TR_NOOP("Delete a&ll"), kDeleteAllCommand, "Ctrl+D", &CTarvokDlg::OnDeleteAll},
      {"&Edit", QT_TR_NOOP("&Undo delete"), kUndoDeleteCommand, "Ctrl+Z",
       &CTarvokDlg::OnUndoDelete},
      {"&Edit", QT_TR_NOOP("Select &All"), kSelectAllCommand, "Ctrl+A", &CTarvokDlg::OnSelectAll},
      {"&Edit", QT_TR_NOOP("Auto-dele&te"), kAutoDeleteCommand, nullptr, &CTarvokDlg::OnAutoDelete},
      {"&Edit", QT_TR_NOOP("Clear clip&board after..."), kClipboardClearCommand, nullptr,
       &CTarvokDlg::OnClipboardClear},
      {"&Help", QT_TR_NOOP("&About Tarvok"), kAboutCommand, nullptr, &CTarvokDlg::OnAbout},
      {"&Help", QT_TR_NOOP("&More help"), kMoreHelpCommand, nullptr, &CTarvokDlg::OnMoreHelp},
  };

  QMenuBar* bar = menuBar();
  bar->setObjectName("menuBar");
  bar->setAccessibleName(tr("Menu bar"));
  auto* style = new RightAlignedMenusStyle;
  style->setParent(bar);
  bar->setStyle(style);
  for (const MenuTitle& title : kMenus) {
    if (title.object_name == std::string_view("helpMenu")) bar->addSeparator();
    QMenu* menu = bar->addMenu(tr(title.title));
    menu->setObjectName(title.object_name);
    menu->setAccessibleName(SpokenText(menu->title()));
    for (const MenuItem& item : kMenuItems) {
      if (item.menu != std::string_view(title.title)) continue;
      QAction* action = menu->addAction(tr(item.text));
      action->setObjectName(QString::number(item.command));
      if (item.shortcut != nullptr) action->setShortcut(QKeySequence(item.shortcut));
      connect(action, &QAction::triggered, this, item.handler);
      m_commands[item.command] = action;
    }
  }
  // Where the compositor takes the clipboard only after input, the menu says
  // that a clearing waits for it.
  if (SecretClipboard::ClearingNeedsInput()) {
    m_commands[kClipboardClearCommand]->setText(
        tr("Clear clip&board after... (completed at your next key or click)"));
  }
  m_commands[kAutoDeleteCommand]->setCheckable(true);
  m_commands[kAutoDeleteCommand]->setChecked(m_results->AutoDelete());
  UpdateCommands();
}

void CTarvokDlg::BuildPresetBar() {
  const auto current = [this]() -> std::optional<GenerationSettings> {
    if (!m_settings->ReadControls()) return std::nullopt;
    return m_settings->RunSettings();
  };
  const auto apply = [this](const GenerationSettings& settings) {
    m_settings->ShowSettings(settings);
  };
  m_presetBar = new PresetBar(PresetStore::ForCurrentUser(ProgramVersion()), current, apply, this);
  addToolBar(Qt::TopToolBarArea, m_presetBar);
  // The bar stands above the settings: Tab comes to it after the grid, the
  // window's last control, and goes on to the first setting.
  m_presetBar->FollowInTabOrder(m_grid);
}

QAction* CTarvokDlg::CommandAction(int command) const {
  const auto found = m_commands.find(command);
  return found != m_commands.end() ? found->second : nullptr;
}

const ResultsList& CTarvokDlg::Results() const { return m_results->Results(); }

bool CTarvokDlg::Running() const { return m_run->Running(); }

void CTarvokDlg::SetRunSources(FileTimeClock& clock, RandomSource& random) {
  m_run->SetRunSources(clock, random);
}

// --- Values

void CTarvokDlg::PrefsToDialog() {
  m_placement = QRect(m_prefs.PosX, m_prefs.PosY, m_prefs.SizeX, m_prefs.SizeY);
}

bool CTarvokDlg::DialogToPrefs() {
  const bool exchanged = m_settings->ReadControls();
  m_prefs.settings = m_settings->Values();
  m_prefs.AutoDelete = m_results->AutoDelete() ? 1 : 0;
  m_prefs.ClipboardClear = static_cast<std::uint32_t>(m_grid->Clipboard().ClearSeconds());
  m_prefs.ColumnWidths = m_results->ColumnWidthsText();
  m_prefs.PosX = m_placement.x();
  m_prefs.PosY = m_placement.y();
  m_prefs.SizeX = m_placement.width();
  m_prefs.SizeY = m_placement.height();
  return exchanged;
}

// --- Commands

void CTarvokDlg::Generate() {
  if (Running()) {
    QApplication::beep();
    return;
  }
  // With Auto-delete the run starts from an empty list.
  if (m_results->AutoDelete() && !ConfirmDiscardTyped()) return;
  m_results->EndUserPasswordCheck();
  // A field that cannot be read has the focus now; running with the values
  // of an earlier exchange would make passwords the window does not show.
  if (!DialogToPrefs()) return;
  m_run->Start(m_settings->RunSettings());
  UpdateCommands();
}

void CTarvokDlg::OnRunFinished() {
  UpdateCommands();
  if (m_closeRequested) {
    if (Application* application = Application::instance()) application->QuitMainLoop(0);
  }
}

void CTarvokDlg::UpdateCommands() {
  const bool running = Running();
  const bool listed = !running && !Results().empty();
  m_commands[kExportCommand]->setEnabled(listed);
  m_commands[kPrintCommand]->setEnabled(listed);
  m_commands[kCheckUserPasswordsCommand]->setEnabled(!running);
  m_commands[kDeleteCommand]->setEnabled(!running);
  m_commands[kDeleteAllCommand]->setEnabled(!running);
  m_commands[kUndoDeleteCommand]->setEnabled(!running && m_results->CanUndoDelete());
}

// The export writers take a vector; the list keeps its records in a deque,
// whose texts the grid reads in place, so the export works on a copy.
void CTarvokDlg::OnExport() {
  if (Running()) return;
  m_exportCommand.Run(this, std::vector<PasswordRecord>(Results().begin(), Results().end()));
}

void CTarvokDlg::OnPrint() {
  if (Running()) return;
  m_printCommand.Run(this, *m_grid);
}

// The mode starts from an empty list.
void CTarvokDlg::OnCheckUserPasswords() {
  if (!Running() && ConfirmDiscardTyped()) m_results->StartUserPasswordCheck();
}

void CTarvokDlg::OnDelete() {
  if (Running() || !m_results->DeleteSelectedRows()) QApplication::beep();
}

void CTarvokDlg::OnDeleteAll() {
  if (!Running()) m_results->DeleteAllResults();
}

void CTarvokDlg::OnUndoDelete() {
  if (Running() || !m_results->UndoDelete()) QApplication::beep();
}

bool CTarvokDlg::ConfirmDiscardTyped() {
  if (m_results->TypedPasswordCount() == 0) return true;
  QMessageBox box(QMessageBox::Question, windowTitle(),
                  tr("The list holds passwords you typed. Discard them?"),
                  QMessageBox::Yes | QMessageBox::No, this);
  box.setObjectName("discardTypedBox");
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void CTarvokDlg::OnCopy() { m_grid->Copy(); }

void CTarvokDlg::OnSelectAll() { m_grid->SelectAll(); }

void CTarvokDlg::OnAutoDelete() {
  m_results->SetAutoDelete(!m_results->AutoDelete());
  m_commands[kAutoDeleteCommand]->setChecked(m_results->AutoDelete());
}

void CTarvokDlg::OnClipboardClear() {
  SecretClipboard& clipboard = m_grid->Clipboard();
  QInputDialog dialog(this);
  dialog.setObjectName("clipboardClearDialog");
  dialog.setWindowTitle(tr("Clear Clipboard"));
  dialog.setLabelText(
      tr("Seconds until copied passwords are cleared from the clipboard\n(0 = never):"));
  dialog.setInputMode(QInputDialog::IntInput);
  dialog.setIntRange(0, static_cast<int>(kMaxClipboardClear));
  dialog.setIntValue(clipboard.ClearSeconds());
  if (dialog.exec() == QDialog::Accepted) clipboard.SetClearSeconds(dialog.intValue());
}

void CTarvokDlg::OnAbout() { ShowAboutBox(this); }

void CTarvokDlg::OnMoreHelp() { OpenHelpWindow(this); }

// --- Placement, layout, closing, help

void CTarvokDlg::PlaceWindow() {
  QList<QRect> screen_areas;
  for (const QScreen* screen : QGuiApplication::screens())
    screen_areas << screen->availableGeometry();
  const QScreen* primary = QGuiApplication::primaryScreen();
  const QRect primary_area =
      primary != nullptr ? primary->availableGeometry() : QRect(QPoint(), m_initialSize);
  const QRect outer =
      InitialWindowRect(QRect(m_prefs.PosX, m_prefs.PosY, m_prefs.SizeX, m_prefs.SizeY),
                        m_initialSize, screen_areas, primary_area);
  // No frame exists before the window is shown, so the outer size is the
  // window's size for now; moveEvent corrects it once the frame is known.
  move(outer.topLeft());
  resize(outer.size());
  m_outerTarget = outer;
  RecordWindowRect();
}

void CTarvokDlg::RecordWindowRect() {
  if (m_outerTarget) {
    const QSize frame = frameGeometry().size() - size();
    if (frame.width() > 0 || frame.height() > 0) {
      const QRect outer = *std::exchange(m_outerTarget, std::nullopt);
      resize(outer.size() - frame);
      move(outer.topLeft());
    }
  }
  m_windowRect = frameGeometry();
  // Where the window system keeps the position to itself, the size is kept
  // and the position stays the one of the settings.
  if (!WindowKnowsItsPosition()) m_windowRect.moveTopLeft(QPoint(m_prefs.PosX, m_prefs.PosY));
}

void CTarvokDlg::CloseDialog() {
  m_placement = m_windowRect;
  if (Running()) {
    // The loop ends when the worker has stopped (OnRunFinished).
    m_closeRequested = true;
    m_run->Cancel();
    return;
  }
  if (Application* application = Application::instance()) application->QuitMainLoop(0);
}

void CTarvokDlg::ShowContextHelp(QWidget* window, QPoint position) {
  for (QWidget* widget = window; widget != nullptr && widget != this;
       widget = widget->parentWidget()) {
    bool numbered = false;
    const int control = widget->objectName().toInt(&numbered);
    if (!numbered) continue;
    if (const std::optional<std::uint32_t> topic = ContextHelpTopic(control)) {
      ShowHelpPopup(*topic, position);
    }
    return;
  }
}

bool CTarvokDlg::eventFilter(QObject* watched, QEvent* event) {
  // Enter on the focused Generate! button generates, as Space does; the
  // window has no default button, so nothing else takes Enter.
  if (watched == m_generate && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      m_generate->click();
      return true;
    }
  }
  if (watched == m_client && event->type() == QEvent::Resize && !isMinimized()) {
    m_layout->Relayout(static_cast<QResizeEvent*>(event)->size());
    m_results->FollowGridWidth();
  }
  return QMainWindow::eventFilter(watched, event);
}

void CTarvokDlg::closeEvent(QCloseEvent* event) {
  CloseDialog();
  event->ignore();  // the entry function destroys the window after the loop
}

void CTarvokDlg::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  RecordWindowRect();
}

void CTarvokDlg::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  RecordWindowRect();
}

void CTarvokDlg::contextMenuEvent(QContextMenuEvent* event) {
  ShowContextHelp(QApplication::widgetAt(event->globalPos()), event->globalPos());
  event->accept();
}
