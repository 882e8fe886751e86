// The preset bar of the main window: a list of the presets in the user's
// settings file, and Save as, Rename and Delete beside it. Choosing a preset
// hands its settings to the window; Save as takes the window's settings.
// Each command writes the settings file at once.
//
// Object names: "presetBar", "presetList", "presetSaveAs", "presetRename",
// "presetDelete".
#pragma once

#include <QToolBar>

#include <functional>
#include <optional>
#include <vector>

#include "presets/presets.h"

class QAction;
class QComboBox;

class PresetBar : public QToolBar {
  Q_OBJECT

 public:
  // The settings the window's controls show; nullopt when a control could
  // not be read (it then has the focus).
  using CurrentSettings = std::function<std::optional<GenerationSettings>()>;
  using ApplySettings = std::function<void(const GenerationSettings&)>;

  // Without a store (no settings folder or product name) the bar is there
  // but disabled.
  PresetBar(std::optional<PresetStore> store, CurrentSettings current, ApplySettings apply,
            QWidget* parent);

  // Reads the presets from the file again, keeping the chosen one when it is
  // still there. Damaged presets are left out with a note on standard error.
  void Reload();
  // Puts the bar's controls into the Tab order right after `previous`, so
  // that Tab reaches them from the window's last control before its first.
  void FollowInTabOrder(QWidget* previous);
  const std::vector<Preset>& Presets() const { return m_presets; }
  // The name of the chosen preset; empty when none is chosen.
  QString ChosenName() const;

 private:
  void OnChosen(int index);
  void SaveAs();
  void Rename();
  void Delete();
  // Shows the list as read, with `name` chosen when it is there.
  void ShowList(const QString& name);
  void UpdateActions();
  // Asks for a preset name, showing `proposal`; nullopt when cancelled.
  std::optional<std::string> AskName(const QString& title, const QString& proposal);
  // Runs a change of the file; shows a failure in an error box. False then.
  bool Write(const std::function<void()>& change);

  std::optional<PresetStore> m_store;
  CurrentSettings m_current;
  ApplySettings m_apply;
  std::vector<Preset> m_presets;
  QComboBox* m_list = nullptr;
  QAction* m_saveAs = nullptr;
  QAction* m_rename = nullptr;
  QAction* m_delete = nullptr;
  bool m_showing = false;  // while the list is refilled, no choice is applied
};
