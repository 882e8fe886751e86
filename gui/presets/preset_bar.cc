/*
 * Keeps three things in step: the presets in the store, the copy of them in memory, and the names
 * in the list box. Choosing a name passes that preset's settings to the apply callback; the
 * commands go the other way, asking for a name or a confirmation, changing the store and then
 * reading it back through Reload and ShowList. A command that is cancelled or whose write fails
 * returns before that, so list and choice stay as they were. List positions double as indexes into
 * the presets in memory, so both are always refilled together.
 */
#include "gui/presets/preset_bar.h"

#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

#include <cstdio>
#include <string>

#include "common/platform/system_error.h"
#include "gui/dialogs/message_boxes.h"
#include "gui/dialogs/named_list.h"

namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

PresetBar::PresetBar(std::optional<PresetStore> store, CurrentSettings current, ApplySettings apply,
                     QWidget* parent)
    : QToolBar(tr("Presets"), parent),
      m_store(std::move(store)),
      m_current(std::move(current)),
      m_apply(std::move(apply)) {
  setObjectName("presetBar");
  setMovable(false);
  setFloatable(false);
  setContextMenuPolicy(Qt::PreventContextMenu);
  setToolButtonStyle(Qt::ToolButtonTextOnly);

  auto* label = new QLabel(tr("Prese&t:"), this);
  m_list = new NamedList(this);
  m_list->setObjectName("presetList");
  m_list->setAccessibleName(tr("Preset"));
  m_list->setAccessibleDescription(
      tr("Named generation settings saved earlier; choosing one "
         "sets the controls to its settings"));
  m_list->setPlaceholderText(tr("(none)"));
  m_list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  m_list->setMinimumContentsLength(16);
  // Makes the label's access key, Alt+T here, move the focus to the list.
  label->setBuddy(m_list);
  addWidget(label);
  addWidget(m_list);

  // Each row holds the address of the member that receives the new action, so the loop fills in
  // the three pointers. They must be set before Reload below, which ends in UpdateActions and uses
  // them.
  struct Command {
    QAction** action;
    QString text;
    const char* object_name;
    void (PresetBar::*handler)();
  };
  const Command commands[] = {
      {&m_saveAs, tr("Sa&ve as..."), "presetSaveAs", &PresetBar::SaveAs},
      {&m_rename, tr("Re&name..."), "presetRename", &PresetBar::Rename},
      {&m_delete, tr("De&lete"), "presetDelete", &PresetBar::Delete},
  };
  for (const Command& command : commands) {
    *command.action = addAction(command.text);
    // A tool button shows the icon text, which is the text without its
    // access key unless set; with the key, Alt and the letter press it.
    (*command.action)->setIconText(QString(command.text).remove(QStringLiteral("...")));
    (*command.action)->setObjectName(command.object_name);
    connect(*command.action, &QAction::triggered, this, command.handler);
    // Tool buttons take no focus by default; these are reached with Tab.
    widgetForAction(*command.action)->setFocusPolicy(Qt::TabFocus);
  }
  m_saveAs->setToolTip(tr("Save the settings the window shows as a preset"));
  m_rename->setToolTip(tr("Rename the chosen preset"));
  m_delete->setToolTip(tr("Delete the chosen preset"));
  // The signal activated comes from a choice by the user, even of the entry already shown, so
  // choosing a preset again applies its settings again.
  connect(m_list, &QComboBox::activated, this, &PresetBar::OnChosen);

  setEnabled(m_store.has_value());
  Reload();
}

void PresetBar::FollowInTabOrder(QWidget* previous) {
  for (QWidget* next : {static_cast<QWidget*>(m_list), widgetForAction(m_saveAs),
                        widgetForAction(m_rename), widgetForAction(m_delete)}) {
    QWidget::setTabOrder(previous, next);
    previous = next;
  }
}

// The chosen name is taken first because ShowList empties the list it comes from. When loading
// throws, the presets stay cleared and the list ends up empty; notes gathered until then are still
// printed.
void PresetBar::Reload() {
  const QString chosen = ChosenName();
  m_presets.clear();
  if (m_store) {
    std::vector<std::string> notes;
    try {
      m_presets = m_store->Load(notes);
    } catch (const SystemError& error) {
      notes.push_back(std::string("the settings file cannot be read: ") + error.message());
    }
    for (const std::string& note : notes) std::fprintf(stderr, "tarvok: note: %s\n", note.c_str());
  }
  ShowList(chosen);
}

QString PresetBar::ChosenName() const {
  const int index = m_list->currentIndex();
  return index >= 0 ? m_list->itemText(index) : QString();
}

void PresetBar::ShowList(const QString& name) {
  m_showing = true;
  m_list->clear();
  int chosen = -1;
  for (const Preset& preset : m_presets) {
    // The count before the entry is added is the index it will get: a match on the third preset
    // gives 2. Without a match the index stays -1, which leaves nothing chosen and shows the
    // placeholder.
    if (SamePresetName(preset.name, name.toStdString())) chosen = m_list->count();
    m_list->addItem(FromUtf8(preset.name));
  }
  m_list->setCurrentIndex(chosen);
  m_showing = false;
  UpdateActions();
}

// Save as is left out, as it needs no chosen preset.
void PresetBar::UpdateActions() {
  const bool chosen = m_list->currentIndex() >= 0;
  m_rename->setEnabled(chosen);
  m_delete->setEnabled(chosen);
}

void PresetBar::OnChosen(int index) {
  UpdateActions();
  if (m_showing || index < 0 || index >= static_cast<int>(m_presets.size())) return;
  m_apply(m_presets[static_cast<std::size_t>(index)].settings);
}

// Asks again until the name passes PresetNameProblem or the user cancels. Each round builds a new
// dialog that starts from the proposal, and blanks around the name are dropped before it is
// checked.
std::optional<std::string> PresetBar::AskName(const QString& title, const QString& proposal) {
  for (;;) {
    QInputDialog dialog(this);
    dialog.setObjectName("presetNameDialog");
    dialog.setWindowTitle(title);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(tr("Preset &name:"));
    dialog.setTextValue(proposal);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const std::string name = dialog.textValue().trimmed().toStdString();
    const std::optional<std::string> problem = PresetNameProblem(name);
    if (!problem) return name;
    ShowWarningBox(*problem, tr("Presets").toStdString(), this);
  }
}

// Only a SystemError becomes an error box and false; another exception passes on to the caller.
bool PresetBar::Write(const std::function<void()>& change) {
  try {
    change();
    return true;
  } catch (const SystemError& error) {
    show_win32_error_box(error, tr("Presets").toStdString(), this);
    return false;
  }
}

void PresetBar::SaveAs() {
  if (!m_store) return;
  // The settings are read before the name is asked for, so an unreadable control ends the command
  // without a dialog.
  const std::optional<GenerationSettings> settings = m_current();
  if (!settings) return;
  const std::optional<std::string> name = AskName(tr("Save Preset"), ChosenName());
  if (!name) return;
  // The pointer leads into the presets in memory and is valid only until Reload clears them.
  if (const Preset* existing = FindPreset(m_presets, *name)) {
    const auto answer = QMessageBox::question(
        this, tr("Presets"),
        tr("A preset named \"%1\" exists already. Replace it?").arg(FromUtf8(existing->name)));
    if (answer != QMessageBox::Yes) return;
    // The list keeps the spelling of the name it had.
    if (!Write([&] { m_store->Save({existing->name, *settings}); })) return;
  } else if (!Write([&] { m_store->Save({*name, *settings}); })) {
    return;
  }
  Reload();
  // Reload has chosen the earlier name again; this moves the choice to the preset just saved.
  ShowList(FromUtf8(*name));
}

void PresetBar::Rename() {
  const QString old_name = ChosenName();
  if (!m_store || old_name.isEmpty()) return;
  const std::optional<std::string> name = AskName(tr("Rename Preset"), old_name);
  if (!name || *name == old_name.toStdString()) return;
  const Preset* other = FindPreset(m_presets, *name);
  // A match with the preset being renamed is no conflict, so its name can change to another
  // spelling that SamePresetName treats as equal.
  if (other != nullptr && !SamePresetName(other->name, old_name.toStdString())) {
    ShowWarningBox(
        tr("A preset named \"%1\" exists already.").arg(FromUtf8(other->name)).toStdString(),
        tr("Presets").toStdString(), this);
    return;
  }
  if (!Write([&] { m_store->Rename(old_name.toStdString(), *name); })) return;
  Reload();
  ShowList(FromUtf8(*name));
}

void PresetBar::Delete() {
  const QString name = ChosenName();
  if (!m_store || name.isEmpty()) return;
  const auto answer =
      QMessageBox::question(this, tr("Presets"), tr("Delete the preset \"%1\"?").arg(name));
  if (answer != QMessageBox::Yes) return;
  if (!Write([&] { m_store->Remove(name.toStdString()); })) return;
  Reload();
  ShowList(QString());
}
