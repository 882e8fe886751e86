/*
 * Builds the main window from the control table kDialogControls, keeps its settings, and serves as
 * the front end of a generation run. Settings travel from the preferences into m_values, from
 * there into the controls through ExchangeData(false), and back the same way with
 * ExchangeData(true). Clicks and menu commands meet in OnCommand, which tells them apart by
 * number; m_controls and m_commands find the widgets and actions by the same numbers. Generate
 * runs synchronously, and the run calls back into the window for results, progress and cancelling,
 * so window events during a run are handled only inside Progress. The constructor's steps depend
 * on each other: preferences first, then controls, menu, placement and the first exchange.
 */
#include "gui/tarvok_dlg.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QStyle>

#include <utility>

#include "common/platform/millisecond_clock.h"
#include "common/platform/system_clock.h"
#include "common/support/internal_error.h"
#include "engine/generation_run.h"
#include "engine/random_source.h"
#include "gui/about_dlg.h"
#include "gui/application.h"
#include "gui/context_help.h"
#include "gui/dialog_units.h"
#include "gui/dialog_widgets.h"
#include "gui/grid/grid_ctrl.h"
#include "gui/help.h"
#include "gui/message_boxes.h"
#include "gui/my_grid_ctrl.h"
#include "gui/program_icon.h"
#include "gui/run_progress.h"
#include "gui/window_placement.h"

namespace {

// These share one number space with the control numbers, since OnCommand switches over both; a new
// command must not reuse a number handled there. The number also becomes the action's object name.
enum Command : int {
  kAbout = 130,
  kMoreHelp = 131,
  kExit = 32770,
  kExport = 32771,
  kAutoDelete = 32773,
  kCheckUserPasswords = 32776,
  kPrint = 57607,
  kDelete = 57633,
  kCopy = 57634,
  kSelectAll = 57642,
};

// An item joins the menu whose title has the same text as `menu`, ampersand included; with a text
// that matches no title it would not appear at all.
struct MenuItem {
  const char* menu;
  const char* text;  // a tab starts the key shown beside an item without a shortcut of its own
  int command;
  const char* shortcut;
  bool checkable;
};

struct MenuTitle {
  const char* title;
  const char* object_name;
};

constexpr MenuTitle kMenus[] = {
    {"&File", "fileMenu"}, {"&Edit", "editMenu"}, {"&Help", "helpMenu"}};

// Within one menu the items appear in the order of this table.
constexpr MenuItem kMenuItems[] = {
    {"&File", "Export...", kExport, "Ctrl+E", false},
    {"&File", "&Print...", kPrint, "Ctrl+P", false},
    {"&File", "Check user's passwords", kCheckUserPasswords, nullptr, false},
    {"&File", "E&xit\tAlt+X", kExit, nullptr, false},  // Alt+X is the Exit button's mnemonic
    {"&Edit", "Copy", kCopy, "Ctrl+C", false},
    {"&Edit", "&Delete", kDelete, "Ctrl+D", false},
    {"&Edit", "Select All", kSelectAll, "Ctrl+A", false},
    {"&Edit", "Auto-delete", kAutoDelete, nullptr, true},
    {"&Help", "About Tarvok", kAbout, nullptr, false},
    {"&Help", "More help", kMoreHelp, nullptr, false},
};

// The stepping range of each up-down control.
struct UpDownRange {
  // The number of the up-down control itself, not of the edit it steps.
  ControlId id;
  std::int32_t low;
  std::int32_t high;
};

// An up-down control in the template without an entry here ends MakeControl in an internal error.
constexpr UpDownRange kUpDownRanges[] = {
    {kCountUpDown, kMinPasswords, kMaxPasswords},
    {kMinLengthUpDown, kMinLength, kMaxLength},
    {kMaxLengthUpDown, kMinLength, kMaxLength},
};

struct SymbolSetControl {
  SymbolSet set;
  ControlId id;
};

// The functions that read, restyle and show the four boxes loop over this table, so a set left out
// would be skipped by all of them.
constexpr SymbolSetControl kSymbolSetControls[] = {
    {SymbolSet::Small, kSmallBox},
    {SymbolSet::Capital, kCapitalBox},
    {SymbolSet::Numerals, kNumeralsBox},
    {SymbolSet::Special, kSpecialBox},
};

// Puts the menus after the menu bar's separator at its right end, in the
// styles that draw menu-bar separators that way.
class RightAlignedMenusStyle : public QProxyStyle {
 public:
  // Answers just the separator hint and leaves the others to the base style, so the menu bar
  // otherwise looks as the platform draws it.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == QStyle::SH_DrawMenuBarSeparator) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

// A run reports its progress every kProgressIntervalMilliseconds; the window
// shows it and takes its events at every fifth report, ten times a second:
// often enough for the bar and for Cancel, seldom enough that repainting
// stays a small part of the run.
constexpr std::uint32_t kReportsPerRefresh = 5;

// The length is passed along because a string_view need not end in a null character. The bytes are
// read as UTF-8, which matches toStdString in GetText.
QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The exchange's view of the window's controls.
class CTarvokDlg::Controls final : public DialogControls {
 public:
  explicit Controls(CTarvokDlg& dialog) : m_dialog(dialog) {}

  std::string GetText(ControlId id) const override { return Edit(id)->text().toStdString(); }
  void SetText(ControlId id, std::string_view text) override { Edit(id)->setText(FromView(text)); }

  CheckState GetCheck(ControlId id) const override {
    return FromQtCheckState(Box(id)->checkState());
  }
  // A two-state box shows a third state as checked.
  void SetCheck(ControlId id, CheckState state) override {
    QCheckBox* box = Box(id);
    // Qt's setCheckState makes a box tristate when it is given the partial state, so passing Third
    // on would give a two-state box a state its rules do not allow.
    if (state == CheckState::Third && !box->isTristate()) state = CheckState::Checked;
    box->setCheckState(ToQtCheckState(state));
  }

  // The result is a position in the group, not a control number: 0 is the button `first` itself,
  // and -1 means that none is checked.
  int GetRadio(ControlId first) const override {
    const std::vector<QRadioButton*> group = RadioGroup(first);
    for (std::size_t index = 0; index < group.size(); ++index) {
      if (group[index]->isChecked()) return static_cast<int>(index);
    }
    return -1;
  }
  // An index that matches no button, such as -1, leaves the whole group unchecked. Each button is
  // set by itself: going from button 1 to button 0, both are checked for a moment until the loop
  // reaches button 1 and clears it.
  void SetRadio(ControlId first, int index) override {
    const std::vector<QRadioButton*> group = RadioGroup(first);
    for (std::size_t i = 0; i < group.size(); ++i) {
      // An exclusive group refuses to uncheck its checked button.
      group[i]->setAutoExclusive(false);
      group[i]->setChecked(static_cast<int>(i) == index);
      group[i]->setAutoExclusive(true);
    }
  }

  void ExchangeFailed(ControlId id) override {
    QApplication::beep();
    m_dialog.Control(id)->setFocus();
  }

 private:
  // The cast gives null for a control of another kind, and the callers use the result directly, so
  // `id` must name an edit. A number that is not in m_controls throws from Control.
  QLineEdit* Edit(ControlId id) const { return qobject_cast<QLineEdit*>(m_dialog.Control(id)); }
  QCheckBox* Box(ControlId id) const { return qobject_cast<QCheckBox*>(m_dialog.Control(id)); }

  // The radio buttons that follow each other in the template from `first`.
  std::vector<QRadioButton*> RadioGroup(ControlId first) const {
    // The group ends at the first control that is not a radio button. For a label, radio A, radio
    // B and an edit, starting at A gives A and B, while starting at B gives B alone. Two groups
    // must therefore be separated by another kind of control in the template.
    std::vector<QRadioButton*> group;
    bool in_group = false;
    for (const DialogControl& control : kDialogControls) {
      in_group = (in_group || control.id == first) && control.kind == ControlKind::RadioButton;
      if (in_group) group.push_back(qobject_cast<QRadioButton*>(m_dialog.Control(control.id)));
      if (!in_group && !group.empty()) break;
    }
    return group;
  }

  CTarvokDlg& m_dialog;
};

CTarvokDlg::CTarvokDlg(Prefs& prefs) : m_prefs(prefs), m_runClock(&SystemFileTimeClock()) {
  setObjectName("101");
  setWindowTitle("Tarvok");
  setWindowIcon(ProgramIcon());
  // Comes before the building, as SetSymbolSetStyles below reads m_values.algorithm and BuildMenu
  // reads m_autoDelete.
  PrefsToDialog();

  auto* client = new QWidget(this);
  client->setObjectName("client");
  setCentralWidget(client);
  BuildControls(client);
  // The boxes need their two or three states before ExchangeData(false) fills them; a stored third
  // state would otherwise be shown as checked in a box that is still two-state.
  SetSymbolSetStyles(m_values.algorithm == 0);

  BuildMenu();
  auto* help_key = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help_key, &QShortcut::activated, this,
          [this] { ShowContextHelp(QApplication::focusWidget(), QCursor::pos()); });

  // The client area keeps the size of the dialog layout; the menu comes on top.
  m_initialSize = m_templateSize + QSize(0, menuBar()->sizeHint().height());
  setMinimumSize(m_initialSize);
  PlaceWindow();

  // The two updates that follow read the radio buttons and the filter box, so the values must be
  // in the controls by then.
  ExchangeData(false);
  UpdateAlgorithmControls();
  UpdateFilterControls();
  SetUpGrid();
  Control(kPronounceableRadio)->setFocus();
}

CTarvokDlg::~CTarvokDlg() {
  // A password still being typed is dropped: its editor closes now, not
  // while the window is being taken apart.
  m_userPasswords = false;
  m_grid->EndEditing();
  // The result is not needed here: when a field cannot be read, the values already held for it are
  // stored.
  DialogToPrefs();
  // The grid is a child widget, deleted by the base class after this class's members are gone, and
  // it reads its texts from m_results. It has to let go of the list before the list is emptied and
  // destroyed.
  m_grid->SetTextSource(nullptr);
  m_results.Clear();
  CloseHelpWindows();
}

// --- Building

void CTarvokDlg::BuildControls(QWidget* client) {
  const DialogUnits units(fontMetrics());
  m_templateSize = units.size(kDialogWidth, kDialogHeight);
  for (const DialogControl& control : kDialogControls) {
    QWidget* widget = MakeControl(control, client);
    // ShowContextHelp turns this name back into the control's number to find its help topic.
    widget->setObjectName(QString::number(control.id));
    const QRect rect = units.rect(control.x, control.y, control.width, control.height);
    widget->setGeometry(rect);
    // Entered at once, since an up-down control made later in this loop looks up its edit here;
    // the template must list the edit first.
    m_controls[control.id] = widget;
    // The first rectangle is kept because Relayout computes every later position from it.
    m_placed.push_back({widget, rect, control.rule});
  }
  // Resizing the client area reaches Relayout through this filter.
  client->installEventFilter(this);
}

QWidget* CTarvokDlg::MakeControl(const DialogControl& control, QWidget* client) {
  const QString text = control.text;
  // Connected to clicked, which Qt emits for the user's clicks but not for setChecked or
  // setCheckState. The code can therefore show new states without coming back into OnCommand.
  const auto on_click = [this, id = control.id] { OnCommand(id); };
  switch (control.kind) {
    case ControlKind::GroupBox:
      return new QGroupBox(text, client);
    case ControlKind::RadioButton: {
      auto* button = new QRadioButton(text, client);
      connect(button, &QRadioButton::clicked, this, on_click);
      return button;
    }
    case ControlKind::CheckBox:
    case ControlKind::ThreeStateCheckBox: {
      auto* box = new DialogCheckBox(text, client);
      box->setTristate(control.kind == ControlKind::ThreeStateCheckBox);
      connect(box, &QCheckBox::clicked, this, on_click);
      return box;
    }
    case ControlKind::Label:
      return new QLabel(text, client);
    case ControlKind::NumberEdit:
      return new NumberEdit(client);
    case ControlKind::UpDown:
      for (const UpDownRange& range : kUpDownRanges) {
        // With the count field numbered 1008, its up-down control is 1009 and finds the edit as
        // 1009 - 1.
        if (range.id != control.id) continue;
        // The number edit it steps has the number before its own.
        auto* buddy = qobject_cast<QLineEdit*>(Control(control.id - 1));
        return new UpDownControl(*buddy, range.low, range.high, client);
      }
      break;
    case ControlKind::Edit:
      return new QLineEdit(client);
    case ControlKind::PushButton: {
      auto* button = new QPushButton(text, client);
      button->setAutoDefault(false);
      connect(button, &QPushButton::clicked, this, on_click);
      return button;
    }
    case ControlKind::Grid:
      m_grid = new CMyGridCtrl(client);
      return m_grid;
  }
  raise_internal_error(__FILE__, __LINE__);  // a control the template gives no range or kind
}

void CTarvokDlg::BuildMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("menuBar");
  auto* style = new RightAlignedMenusStyle;
  // QWidget::setStyle does not take ownership, so the bar is made the parent and deletes the style
  // with itself.
  style->setParent(bar);
  bar->setStyle(style);
  for (const MenuTitle& title : kMenus) {
    // With the style above, this separator is what moves the menus after it to the right end.
    if (title.object_name == std::string_view("helpMenu")) bar->addSeparator();
    QMenu* menu = bar->addMenu(title.title);
    menu->setObjectName(title.object_name);
    for (const MenuItem& item : kMenuItems) {
      // Compared as text: the two tables hold separate pointers, which need not be equal for equal
      // titles.
      if (item.menu != std::string_view(title.title)) continue;
      QAction* action = menu->addAction(item.text);
      action->setObjectName(QString::number(item.command));
      if (item.shortcut != nullptr) action->setShortcut(QKeySequence(item.shortcut));
      action->setCheckable(item.checkable);
      connect(action, &QAction::triggered, this,
              [this, command = item.command] { OnCommand(command); });
      m_commands[item.command] = action;
    }
  }
  // Needs the Export and Print actions made above. The list is still empty, so both start
  // disabled.
  UpdateListCommands();
  m_commands[kAutoDelete]->setChecked(m_autoDelete);
}

// Uses find rather than the subscript, which would insert a null action for an unknown number.
QAction* CTarvokDlg::CommandAction(int command) const {
  const auto found = m_commands.find(command);
  return found != m_commands.end() ? found->second : nullptr;
}

// --- Commands

void CTarvokDlg::OnCommand(int command) {
  // Every button and check box is connected here, so numbers that need no action fall through to
  // the default case and are ignored.
  switch (command) {
    case kCapitalBox:
      OnSymbolSetClicked(SymbolSet::Capital);
      break;
    case kSmallBox:
      OnSymbolSetClicked(SymbolSet::Small);
      break;
    case kPronounceableRadio:
    case kRandomRadio:
      // The clicked button is already checked at this point, so PronounceableChecked agrees with
      // `command`. The styles come first, and UpdateAlgorithmControls then applies the letter-set
      // rule to the states they leave.
      SetSymbolSetStyles(command == kPronounceableRadio);
      UpdateAlgorithmControls();
      break;
    case kBrowseButton:
      Browse();
      break;
    case kBloomBox:
      UpdateFilterControls();
      break;
    case kGenerateButton:
      Generate();
      break;
    case kExitButton:
    case kExit:
      CloseDialog();
      break;
    case kAbout:
      ShowAboutBox(this);
      break;
    case kMoreHelp:
      OpenHelpWindow(this);
      break;
    case kExport:
      OnExport();
      break;
    case kAutoDelete:
      // m_autoDelete is the value that counts; the action's tick, which Qt has toggled itself, is
      // set to match it.
      m_autoDelete = !m_autoDelete;
      m_commands[kAutoDelete]->setChecked(m_autoDelete);
      break;
    case kCheckUserPasswords:
      StartUserPasswordCheck();
      break;
    case kPrint:
      OnPrint();
      break;
    case kDelete:
      DeleteAllResults();
      break;
    case kCopy:
      m_grid->Copy();
      break;
    case kSelectAll:
      m_grid->SelectAll();
      break;
    default:
      break;
  }
}

// --- Values and control states

void CTarvokDlg::PrefsToDialog() {
  // Fills members only; the controls show the values at the next ExchangeData(false).
  m_values = DialogValuesFromPrefs(m_prefs);
  m_autoDelete = m_prefs.AutoDelete != 0;
  // Until CloseDialog records a new rectangle, DialogToPrefs writes this one back unchanged.
  m_placement = QRect(m_prefs.PosX, m_prefs.PosY, m_prefs.SizeX, m_prefs.SizeY);
}

bool CTarvokDlg::DialogToPrefs() {
  const bool exchanged = ExchangeData(true);
  // Stored even when the exchange stopped early, so the preferences may then hold a mix of new and
  // earlier values. Generate checks the result and does not run in that case.
  StoreDialogValues(m_values, m_prefs);
  m_prefs.AutoDelete = m_autoDelete ? 1 : 0;
  m_prefs.PosX = m_placement.x();
  m_prefs.PosY = m_placement.y();
  m_prefs.SizeX = m_placement.width();
  m_prefs.SizeY = m_placement.height();
  return exchanged;
}

bool CTarvokDlg::ExchangeData(bool save) {
  Controls controls(*this);
  // The leading colons call the free function; without them the name would find this method.
  return ::ExchangeData(m_values, controls, save);
}

bool CTarvokDlg::PronounceableChecked() const {
  return qobject_cast<QRadioButton*>(Control(kPronounceableRadio))->isChecked();
}

SymbolSetStates CTarvokDlg::SymbolSetBoxStates() const {
  SymbolSetStates states;
  for (const SymbolSetControl& control : kSymbolSetControls) {
    StateOf(states, control.set) =
        FromQtCheckState(qobject_cast<QCheckBox*>(Control(control.id))->checkState());
  }
  return states;
}

// Goes through SetCheck so that a third state is shown as checked in a two-state box.
void CTarvokDlg::ShowSymbolSetStates(const SymbolSetStates& states) {
  Controls controls(*this);
  for (const SymbolSetControl& control : kSymbolSetControls)
    controls.SetCheck(control.id, StateOf(states, control.set));
}

void CTarvokDlg::SetSymbolSetStyles(bool pronounceable) {
  // Read before the boxes change: once a box is no longer tristate, Qt stops reporting its partial
  // state, and the rule would not see it.
  SymbolSetStates states = SymbolSetBoxStates();
  ApplySymbolSetStyles(states, pronounceable);
  for (const SymbolSetControl& control : kSymbolSetControls) {
    auto* box = qobject_cast<QCheckBox*>(Control(control.id));
    box->setTristate(HasThirdState(control.set, pronounceable));
  }
  ShowSymbolSetStates(states);
}

void CTarvokDlg::UpdateAlgorithmControls() {
  const bool pronounceable = PronounceableChecked();
  Control(kShowHyphenBox)->setEnabled(pronounceable);
  for (const ControlId id : {kSmallBox, kCapitalBox}) {
    QWidget* box = Control(id);
    QFont font = box->font();
    // The font is a copy of the box's own with just the weight changed, so family and size stay.
    font.setWeight(static_cast<QFont::Weight>(LetterLabelWeight(pronounceable)));
    box->setFont(font);
  }
  SymbolSetStates states = SymbolSetBoxStates();
  // The states are read, corrected and written back as a whole, so the boxes never have to be
  // changed one by one.
  KeepALetterSet(states);
  ShowSymbolSetStates(states);
}

void CTarvokDlg::UpdateFilterControls() {
  const bool filtering = qobject_cast<QCheckBox*>(Control(kBloomBox))->isChecked();
  for (const ControlId id : {kFilterEdit, kBrowseButton, kParanoidBox})
    Control(id)->setEnabled(filtering);
}

void CTarvokDlg::OnSymbolSetClicked(SymbolSet set) {
  // Qt changes the box before it emits clicked, so these states already contain the user's click,
  // and the rule decides what the boxes may keep of it.
  SymbolSetStates states = SymbolSetBoxStates();
  ApplyLetterSetRule(states, set, PronounceableChecked());
  ShowSymbolSetStates(states);
}

// --- Browse and Generate

void CTarvokDlg::Browse() {
  // Values typed elsewhere must survive showing the chosen file; when one
  // cannot be read, its field has the focus and nothing else happens.
  if (!ExchangeData(true)) return;
  if (m_fileDialog == nullptr) {
    m_fileDialog = new QFileDialog(this);
    m_fileDialog->setObjectName("fileDialog");
    m_fileDialog->setAcceptMode(QFileDialog::AcceptOpen);
    m_fileDialog->setFileMode(QFileDialog::ExistingFile);
    m_fileDialog->setOption(QFileDialog::ReadOnly);
    // Every file, with or without a dot in its name; then the names that
    // filter files of every kind are usually given.
    m_fileDialog->setNameFilters({"All Files (*)", "Filter files (*.bf *.bloom *.blf *.hs)"});
  }
  // Starts the dialog at the file chosen last time; nothing is selected before the first choice.
  if (!m_browsedFile.isEmpty()) m_fileDialog->selectFile(m_browsedFile);
  if (ExecModal(*m_fileDialog) != QDialog::Accepted) return;
  const QStringList chosen = m_fileDialog->selectedFiles();
  if (chosen.isEmpty()) return;
  m_browsedFile = chosen.front();
  // Only this value changes, and the exchange then writes all of them back; the others are current
  // thanks to the exchange at the top.
  m_values.filter_file = m_browsedFile.toStdString();
  ExchangeData(false);
}

void CTarvokDlg::Generate() {
  // Progress handles events during a run, so a second Generate could otherwise start inside the
  // first.
  if (m_running) return;
  EndUserPasswordCheck();
  // A field that cannot be read has the focus now; running with the values
  // of an earlier exchange would make passwords the window does not show.
  if (!DialogToPrefs()) return;
  // The run works on its own settings, so FilterSwitchedOff changing m_values meanwhile does not
  // alter them.
  const GenerationSettings settings = GenerationSettingsFrom(m_values);
  // Resets m_running on every way out, an exception included; otherwise Generate would stay
  // blocked.
  const QScopedValueRollback<bool> running(m_running, true);
  // Cleared before the run, as CancelRequested would otherwise stop it for an earlier request.
  // CloseDialog sets it again if the window is closed meanwhile.
  m_closeRequested = false;
  // Kept for ShowBusy, which gets no count but needs one for the progress window.
  m_runCount = settings.NumOfPass;
  RunGeneration(settings, *this, m_screening, ProcessRandomSource(), *m_runClock,
                SteadyMillisecondClock());
}

void CTarvokDlg::UpdateListCommands() {
  m_commands[kExport]->setEnabled(!m_results.empty());
  m_commands[kPrint]->setEnabled(!m_results.empty());
}

// The export writers take a vector; the list keeps its records in a deque,
// whose texts the grid reads in place, so the export works on a copy.
void CTarvokDlg::OnExport() {
  m_exportCommand.Run(this, std::vector<PasswordRecord>(m_results.begin(), m_results.end()));
}

void CTarvokDlg::OnPrint() { m_printCommand.Run(this, *m_grid); }

// --- The run's front end

void CTarvokDlg::ShowMessage(std::string_view text, std::string_view caption, DialogField field) {
  show_warning_box(std::string(text), std::string(caption), this);
  if (field == DialogField::None) return;
  // The values of DialogField are used as control numbers.
  QWidget* control = Control(static_cast<int>(field));
  control->setFocus();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
}

void CTarvokDlg::BeginResults() { PrepareColumns(); }

void CTarvokDlg::ShowBusy() {
  // cursor() also returns an inherited cursor, so the attribute is asked whether the window has
  // one of its own. Only then is it saved; otherwise EndBusy removes the wait cursor instead of
  // fixing an inherited one in place.
  if (testAttribute(Qt::WA_SetCursor)) m_cursorBeforeBusy = cursor();
  setCursor(Qt::WaitCursor);
  // Set before the progress window is made, so that EndBusy restores the cursor even if making it
  // throws.
  m_busy = true;
  m_progressReports = 0;
  m_progress = std::make_unique<RunProgressDialog>(m_runCount, this);
  m_progress->setCursor(Qt::ArrowCursor);
  m_progress->show();
  // The progress window takes events while the run lasts; the rows the run
  // adds show once it has ended, rather than being painted again and again.
  m_grid->setUpdatesEnabled(false);
}

void CTarvokDlg::AddRecord(const PasswordRecord& record, std::uint32_t bits) {
  AddResultRow(record, bits);
}

void CTarvokDlg::Progress(std::uint32_t made, std::uint32_t) {
  if (!m_progress) return;  // before the progress window, the run takes no events
  // Reports 1 to 4 return here, the 5th goes on, then the 10th and so on. The counter starts at 0
  // in ShowBusy.
  if (++m_progressReports % kReportsPerRefresh != 0) return;
  m_progress->SetMade(made);
  // The point in a run where a click on Cancel or a close request is handled; CancelRequested
  // reports it afterwards.
  QCoreApplication::processEvents();
  Application::RethrowFailure();
}

bool CTarvokDlg::CancelRequested() {
  // A close request counts even without a progress window.
  return m_closeRequested || (m_progress && m_progress->CancelRequested());
}

void CTarvokDlg::EndResults() {
  m_progress.reset();
  FinishResults();
}

// Can be called at any time: without a preceding ShowBusy, or a second time, m_busy is false and
// cursor and grid are left alone.
void CTarvokDlg::EndBusy() noexcept {
  m_progress.reset();
  if (!m_busy) return;
  m_busy = false;
  m_grid->setUpdatesEnabled(true);
  if (m_cursorBeforeBusy) {
    // Emptying the saved cursor matters for the next run, since ShowBusy fills it only when the
    // window has its own.
    setCursor(*std::exchange(m_cursorBeforeBusy, std::nullopt));
  } else {
    unsetCursor();
  }
}

// --- The screening's front end

void CTarvokDlg::FilterSwitchedOff() {
  // setChecked emits no clicked signal, so OnCommand is not reached and the dependent controls are
  // updated by hand below. m_values changes too, or the next ExchangeData(false) would check the
  // box again.
  qobject_cast<QCheckBox*>(Control(kBloomBox))->setChecked(false);
  m_values.bloom = CheckState::Unchecked;
  UpdateFilterControls();
}

void CTarvokDlg::ShowSystemError(const CWin32Error& error, std::string_view caption) {
  show_win32_error_box(error, std::string(caption), ActiveWindow());
}

void CTarvokDlg::ShowFilterWarning(std::string_view text, std::string_view caption) {
  show_warning_box(std::string(text), std::string(caption), this);
}

// --- Placement, layout, closing, help

void CTarvokDlg::Relayout(QSize client_size) {
  // Measured against the template, not the previous size, so rounding cannot add up over many
  // resizes. A client 700 wide on a template 600 wide gives a growth of 100, whatever came before.
  const QSize growth = client_size - m_templateSize;
  for (const PlacedControl& placed : m_placed) {
    if (placed.rule == LayoutRule::Fixed) continue;
    placed.widget->setGeometry(LaidOutRect(placed.initial, placed.rule, growth));
  }
  m_columns.MarkWidths();
}

void CTarvokDlg::PlaceWindow() {
  QList<QRect> screen_areas;
  for (const QScreen* screen : QGuiApplication::screens())
    screen_areas << screen->availableGeometry();
  const QScreen* primary = QGuiApplication::primaryScreen();
  // Without a primary screen, an area of the window's initial size at the origin stands in.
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
      // Cleared first, because resize and move bring events that call this method again; with the
      // target still set it would repeat the adjustment. For a target of 800 by 600 and a frame
      // adding 16 by 39, the window itself becomes 784 by 561.
      const QRect outer = *std::exchange(m_outerTarget, std::nullopt);
      resize(outer.size() - frame);
      move(outer.topLeft());
    }
  }
  m_windowRect = frameGeometry();
}

void CTarvokDlg::CloseDialog() {
  // m_windowRect includes the frame, which is also how PlaceWindow reads the stored rectangle.
  m_placement = m_windowRect;
  // Stops a run in progress at its next query; ending the main loop alone would not interrupt it.
  m_closeRequested = true;
  if (Application* application = Application::instance()) application->QuitMainLoop(0);
}

void CTarvokDlg::ShowContextHelp(QWidget* window, QPoint position) {
  // Climbs from an inner widget, such as a part of the grid, to the nearest one with a numeric
  // name. The window is excluded because its own name, \"101\", is a number too. A null `window`
  // shows nothing.
  for (QWidget* widget = window; widget != nullptr && widget != this;
       widget = widget->parentWidget()) {
    bool numbered = false;
    const int control = widget->objectName().toInt(&numbered);
    if (!numbered) continue;
    if (const std::optional<std::uint32_t> topic = ContextHelpTopic(control)) {
      ShowHelpPopup(*topic, position);
    }
    // The nearest numbered control decides: without a topic for it, no parent is tried.
    return;
  }
}

bool CTarvokDlg::eventFilter(QObject* watched, QEvent* event) {
  // A minimised window is skipped, so the controls keep their last layout.
  if (watched == centralWidget() && event->type() == QEvent::Resize && !isMinimized())
    Relayout(static_cast<QResizeEvent*>(event)->size());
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
  // Uses the widget under the pointer, while F1 uses the one with the focus; widgetAt gives null
  // where there is none, and no help appears.
  ShowContextHelp(QApplication::widgetAt(event->globalPos()), event->globalPos());
  event->accept();
}
