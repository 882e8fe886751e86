#include "gui/tarvok_dlg.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include <utility>

#include "gui/about_dlg.h"
#include "gui/application.h"
#include "gui/context_help.h"
#include "gui/dialog_units.h"
#include "gui/help.h"
#include "gui/program_icon.h"
#include "gui/window_placement.h"

namespace {

enum Command : int {
  kExitButton = 8,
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

CTarvokDlg::CTarvokDlg(Prefs& prefs) : m_prefs(prefs) {
  setObjectName("101");
  setWindowTitle("Tarvok");
  setWindowIcon(ProgramIcon());
  PrefsToDialog();

  auto* client = new QWidget(this);
  client->setObjectName("client");
  setCentralWidget(client);
  const DialogUnits units(fontMetrics());

  m_exit = new QPushButton("E&xit", client);
  m_exit->setObjectName(QString::number(kExitButton));
  m_exit->setAutoDefault(false);
  m_exitRect = units.rect(417 - 7 - 50, 7, 50, 14);
  m_exitRect.setHeight(std::max(m_exitRect.height(), m_exit->sizeHint().height()));
  m_exit->setGeometry(m_exitRect);
  connect(m_exit, &QPushButton::clicked, this, [this] { OnCommand(kExitButton); });

  BuildMenu();
  auto* help_key = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help_key, &QShortcut::activated, this,
          [this] { ShowContextHelp(QApplication::focusWidget(), QCursor::pos()); });

  // The client area keeps the size of the dialog layout; the menu comes on top.
  m_initialSize = units.size(417, 298) + QSize(0, menuBar()->sizeHint().height());
  setMinimumSize(m_initialSize);
  PlaceWindow();
}

CTarvokDlg::~CTarvokDlg() {
  DialogToPrefs();
  CloseHelpWindows();
}

void CTarvokDlg::BuildMenu() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("menuBar");
  auto* style = new RightAlignedMenusStyle;
  style->setParent(bar);
  bar->setStyle(style);
  for (const MenuTitle& title : kMenus) {
    if (title.object_name == std::string_view("helpMenu")) bar->addSeparator();
    QMenu* menu = bar->addMenu(title.title);
    menu->setObjectName(title.object_name);
    for (const MenuItem& item : kMenuItems) {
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
  // Nothing to export or print while the list is empty.
  m_commands[kExport]->setEnabled(false);
  m_commands[kPrint]->setEnabled(false);
  m_commands[kAutoDelete]->setChecked(m_autoDelete);
}

QAction* CTarvokDlg::CommandAction(int command) const {
  const auto found = m_commands.find(command);
  return found != m_commands.end() ? found->second : nullptr;
}

void CTarvokDlg::OnCommand(int command) {
  switch (command) {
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
    case kAutoDelete:
      m_autoDelete = !m_autoDelete;
      m_commands[kAutoDelete]->setChecked(m_autoDelete);
      break;
    default:
      break;
  }
}

void CTarvokDlg::PrefsToDialog() {
  m_autoDelete = m_prefs.AutoDelete != 0;
  m_placement = QRect(m_prefs.PosX, m_prefs.PosY, m_prefs.SizeX, m_prefs.SizeY);
}

void CTarvokDlg::DialogToPrefs() {
  m_prefs.AutoDelete = m_autoDelete ? 1 : 0;
  m_prefs.PosX = m_placement.x();
  m_prefs.PosY = m_placement.y();
  m_prefs.SizeX = m_placement.width();
  m_prefs.SizeY = m_placement.height();
}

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
}

void CTarvokDlg::CloseDialog() {
  m_placement = m_windowRect;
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
  if (!isMinimized()) {
    m_exit->move(m_exitRect.x() + width() - m_initialSize.width(), m_exitRect.y());
  }
  RecordWindowRect();
}

void CTarvokDlg::contextMenuEvent(QContextMenuEvent* event) {
  ShowContextHelp(QApplication::widgetAt(event->globalPos()), event->globalPos());
  event->accept();
}
