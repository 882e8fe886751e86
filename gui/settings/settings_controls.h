// The settings controls of the main window: the Algorithm, Amount & Length,
// Character set, Passphrase and Restrictions groups, made from the window's
// template,
// with the rules that tie them together and the settings they showed when
// they were last read.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/generation_settings.h"
#include "gui/rules/settings_exchange.h"
#include "gui/rules/symbol_set_rules.h"

class DialogLayout;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class NumberField;
class QPushButton;
class QRadioButton;
class QWidget;

class SettingsControls : public QObject, private DialogControls {
  Q_OBJECT

 public:
  // Makes the controls through `layout`, in the template's order, showing
  // `values`.
  SettingsControls(DialogLayout& layout, const WindowSettings& values);

  // The settings as the controls showed them at the last reading that
  // reached them.
  const WindowSettings& Values() const { return m_values; }
  // The window is going: a refused text from now on only beeps, as a box
  // would hold up the closing.
  void StopAsking() { m_closing = true; }

  // Reads the controls into Values(), in the order of ::ReadControls. False
  // when a control could not be read: it has the focus, and the values
  // after it are unchanged.
  bool ReadControls();
  // Shows Values() in the controls.
  void ShowValues();

  // The settings as a run takes them.
  const GenerationSettings& RunSettings() const { return m_values; }
  // Shows `settings` in the controls (a preset chosen).
  void ShowSettings(const GenerationSettings& settings);

  // After a run's message: the focus on the control of `field`, an edit's
  // whole text selected; nothing for SettingField::None.
  void FocusField(SettingField field);
  // The run found no filter file named: "Enable Bloom-filter" is unchecked
  // and the filter controls follow.
  void SwitchFilterOff();

  // The control that has the focus when the window opens.
  QWidget* FirstControl() const;

 private:
  // An algorithm's radio button and the controls that only it uses, which
  // are enabled exactly while its button is checked.
  struct AlgorithmChoice {
    GenerationAlgorithm algorithm;
    QRadioButton* button;
    std::vector<QWidget*> own_controls;
  };

  void BuildAlgorithmGroup(DialogLayout& layout);
  void BuildAmountGroup(DialogLayout& layout);
  void BuildCharacterSetGroup(DialogLayout& layout);
  void BuildPassphraseGroup(DialogLayout& layout);
  void BuildRestrictionsGroup(DialogLayout& layout);

  void OnAlgorithmClicked();
  void OnSymbolSetClicked(SymbolSet set);

  // A Browse button's file dialog, made at its first use and kept for the
  // run, with the file chosen there last.
  struct FileChooser {
    const char* name;
    QStringList name_filters;
    QFileDialog* dialog = nullptr;
    QString chosen;
  };
  // Lets the user choose a file with `chooser` and shows it in the field of
  // `value`.
  void Browse(FileChooser& chooser, std::string GenerationSettings::*value);

  AlgorithmChoice& ChoiceOf(GenerationAlgorithm algorithm);
  std::optional<GenerationAlgorithm> CheckedAlgorithm() const;
  bool PronounceableChecked() const;
  // The symbol-set boxes by their rules' names.
  QCheckBox* SymbolSetBox(SymbolSet set) const;
  SymbolSetStates SymbolSetBoxStates() const;
  void ShowSymbolSetStates(const SymbolSetStates& states);
  // With pronounceable generation the letter boxes have two states.
  void SetSymbolSetStyles(bool pronounceable);
  // Each algorithm's own controls follow its button; the letter boxes'
  // labels show whether letters have the pronounceable rules.
  void UpdateAlgorithmControls();
  // The filter path, Browse and "Paranoid check" follow "Enable Bloom-filter".
  void UpdateFilterControls();
  // The separator's text is greyed while a random one is drawn.
  void UpdateSeparatorControls();
  // A site chosen (typed, or picked from the completion of the known
  // domains) puts its rule in the Rules field; an unknown one clears it.
  void OnSiteChosen();
  // Under a rule the symbol-set boxes show what it demands and allows, the
  // lengths the ones a run makes, greyed where the rule decides them, and
  // the note says what the rule leaves out or why it is refused.
  void UpdateRuleControls();

  // --- The exchange's view of the controls
  std::string GetText(ControlId id) const override;
  void SetText(ControlId id, std::string_view text) override;
  CheckState GetCheck(ControlId id) const override;
  void SetCheck(ControlId id, CheckState state) override;
  std::optional<GenerationAlgorithm> GetAlgorithm() const override;
  void SetAlgorithm(std::optional<GenerationAlgorithm> algorithm) override;
  Capitalisation GetCapitalisation() const override;
  void SetCapitalisation(Capitalisation capitalise) override;
  void ExchangeFailed(ControlId id) override;
  void ExchangeRefused(ControlId id, std::string_view text, std::string_view caption) override;
  QLineEdit* Edit(ControlId id) const;
  QCheckBox* Box(ControlId id) const;
  static void ShowState(QCheckBox& box, CheckState state);

  WindowSettings m_values;
  bool m_closing = false;
  std::map<ControlId, std::string> m_textsSet;  // the text each field was last set to
  std::vector<AlgorithmChoice> m_algorithms;
  // The controls of the lengths and of the symbol sets, enabled while the
  // checked algorithm uses them.
  std::vector<QWidget*> m_lengthControls;
  std::vector<QWidget*> m_symbolSetControls;
  // The controls a rule replaces, and those of the rules themselves.
  std::vector<QWidget*> m_replacedByRules;
  std::vector<QWidget*> m_ruleControls;
  QLineEdit* m_site = nullptr;
  QLineEdit* m_rules = nullptr;
  QLabel* m_rulesNote = nullptr;
  std::string m_chosenSite;  // the site whose rule the Rules field took
  QCheckBox* m_showHyphen = nullptr;
  NumberField* m_count = nullptr;
  NumberField* m_minLength = nullptr;
  NumberField* m_maxLength = nullptr;
  QCheckBox* m_small = nullptr;
  QCheckBox* m_capital = nullptr;
  QCheckBox* m_numerals = nullptr;
  QCheckBox* m_special = nullptr;
  QLineEdit* m_exclude = nullptr;
  QLineEdit* m_include = nullptr;
  QCheckBox* m_bloom = nullptr;
  QLineEdit* m_filter = nullptr;
  QPushButton* m_browse = nullptr;
  QCheckBox* m_paranoid = nullptr;
  QCheckBox* m_quality = nullptr;
  NumberField* m_words = nullptr;
  QLineEdit* m_separator = nullptr;
  QCheckBox* m_randomSeparator = nullptr;
  QComboBox* m_capitals = nullptr;
  QCheckBox* m_addDigit = nullptr;
  QCheckBox* m_addSymbol = nullptr;
  QLineEdit* m_wordList = nullptr;
  // Every file, with or without a dot in its name; then the names that
  // filter files of every kind are usually given.
  FileChooser m_filterChooser{"fileDialog",
                              {tr("All Files (*)"), tr("Filter files (*.bf *.bloom *.blf *.hs)")},
                              nullptr,
                              {}};
  FileChooser m_wordListChooser{
      "wordListDialog", {tr("Word lists (*.txt)"), tr("All Files (*)")}, nullptr, {}};
};
