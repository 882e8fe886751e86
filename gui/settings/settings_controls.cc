#include "gui/settings/settings_controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/support/internal_error.h"
#include "gui/settings/dialog_template.h"
#include "gui/settings/dialog_widgets.h"
#include "gui/settings/qt_check_state.h"

namespace {

constexpr SymbolSet kSymbolSets[] = {SymbolSet::Small, SymbolSet::Capital, SymbolSet::Numerals,
                                     SymbolSet::Special};

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

SettingsControls::SettingsControls(DialogLayout& layout, const DialogValues& values)
    : m_values(values) {
  BuildAlgorithmGroup(layout);
  BuildAmountGroup(layout);
  BuildCharacterSetGroup(layout);
  BuildRestrictionsGroup(layout);
  SetSymbolSetStyles(m_values.algorithm == GenerationAlgorithm::Pronounceable);
  ExchangeData(false);
  UpdateAlgorithmControls();
  UpdateFilterControls();
}

void SettingsControls::ShowSettings(const GenerationSettings& settings) {
  m_values = DialogValuesFrom(settings);
  SetSymbolSetStyles(m_values.algorithm == GenerationAlgorithm::Pronounceable);
  ExchangeData(false);
  UpdateAlgorithmControls();
  // The sets show as the preset holds them, even without a letter set,
  // which switching the algorithm by hand would bring back: a PIN preset
  // has numerals only.
  ShowSymbolSetStates(m_values.sets);
  UpdateFilterControls();
}

// --- Building, in the template's order

void SettingsControls::BuildAlgorithmGroup(DialogLayout& layout) {
  layout.Add<QGroupBox>(kAlgorithmGroup);
  auto* pronounceable = layout.Add<QRadioButton>(kPronounceableRadio);
  auto* random = layout.Add<QRadioButton>(kRandomRadio);
  m_showHyphen = layout.Add<DialogCheckBox>(kShowHyphenBox);
  m_algorithms = {
      {GenerationAlgorithm::Pronounceable, pronounceable, {m_showHyphen}},
      {GenerationAlgorithm::RandomCharacters, random, {}},
  };
  for (const AlgorithmChoice& choice : m_algorithms)
    connect(choice.button, &QRadioButton::clicked, this, &SettingsControls::OnAlgorithmClicked);
}

void SettingsControls::BuildAmountGroup(DialogLayout& layout) {
  layout.Add<QGroupBox>(kAmountGroup);
  layout.Add<QLabel>(kCountLabel);
  m_count = layout.Add<NumberEdit>(kCountEdit);
  layout.Add<UpDownControl>(kCountUpDown, *m_count, kNumOfPassRange.low, kNumOfPassRange.high);
  layout.Add<QLabel>(kMinLengthLabel);
  m_minLength = layout.Add<NumberEdit>(kMinLengthEdit);
  layout.Add<UpDownControl>(kMinLengthUpDown, *m_minLength, kMinPassLenRange.low,
                            kMinPassLenRange.high);
  layout.Add<QLabel>(kMaxLengthLabel);
  m_maxLength = layout.Add<NumberEdit>(kMaxLengthEdit);
  layout.Add<UpDownControl>(kMaxLengthUpDown, *m_maxLength, kMaxPassLenRange.low,
                            kMaxPassLenRange.high);
}

void SettingsControls::BuildCharacterSetGroup(DialogLayout& layout) {
  layout.Add<QGroupBox>(kCharacterSetGroup);
  m_small = layout.Add<DialogCheckBox>(kSmallBox);
  m_capital = layout.Add<DialogCheckBox>(kCapitalBox);
  m_numerals = layout.Add<DialogCheckBox>(kNumeralsBox);
  m_special = layout.Add<DialogCheckBox>(kSpecialBox);
  for (const SymbolSet set : kSymbolSets) {
    QCheckBox* box = SymbolSetBox(set);
    box->setTristate(true);
    connect(box, &QCheckBox::clicked, this, [this, set] { OnSymbolSetClicked(set); });
  }
  layout.Add<QLabel>(kExcludeLabel);
  m_exclude = layout.Add<QLineEdit>(kExcludeEdit);
  layout.Add<QLabel>(kIncludeLabel);
  m_include = layout.Add<QLineEdit>(kIncludeEdit);
}

void SettingsControls::BuildRestrictionsGroup(DialogLayout& layout) {
  layout.Add<QGroupBox>(kRestrictionsGroup);
  m_bloom = layout.Add<DialogCheckBox>(kBloomBox);
  connect(m_bloom, &QCheckBox::clicked, this, &SettingsControls::UpdateFilterControls);
  layout.Add<QLabel>(kFilterLabel);
  m_filter = layout.Add<QLineEdit>(kFilterEdit);
  m_browse = layout.Add<QPushButton>(kBrowseButton);
  m_browse->setAutoDefault(false);
  connect(m_browse, &QPushButton::clicked, this, &SettingsControls::Browse);
  m_paranoid = layout.Add<DialogCheckBox>(kParanoidBox);
  m_quality = layout.Add<DialogCheckBox>(kQualityBox);
}

QWidget* SettingsControls::FirstControl() const { return m_algorithms.front().button; }

// --- Exchange

bool SettingsControls::ExchangeData(bool save) { return ::ExchangeData(m_values, *this, save); }

QLineEdit* SettingsControls::Edit(ControlId id) const {
  switch (id) {
    case kFilterEdit:
      return m_filter;
    case kCountEdit:
      return m_count;
    case kMinLengthEdit:
      return m_minLength;
    case kMaxLengthEdit:
      return m_maxLength;
    case kExcludeEdit:
      return m_exclude;
    case kIncludeEdit:
      return m_include;
    default:
      raise_internal_error(__FILE__, __LINE__);
  }
}

QCheckBox* SettingsControls::Box(ControlId id) const {
  switch (id) {
    case kShowHyphenBox:
      return m_showHyphen;
    case kSmallBox:
      return m_small;
    case kCapitalBox:
      return m_capital;
    case kNumeralsBox:
      return m_numerals;
    case kSpecialBox:
      return m_special;
    case kBloomBox:
      return m_bloom;
    case kParanoidBox:
      return m_paranoid;
    case kQualityBox:
      return m_quality;
    default:
      raise_internal_error(__FILE__, __LINE__);
  }
}

std::string SettingsControls::GetText(ControlId id) const { return Edit(id)->text().toStdString(); }

void SettingsControls::SetText(ControlId id, std::string_view text) {
  Edit(id)->setText(FromView(text));
}

CheckState SettingsControls::GetCheck(ControlId id) const {
  return FromQtCheckState(Box(id)->checkState());
}

void SettingsControls::SetCheck(ControlId id, CheckState state) { ShowState(*Box(id), state); }

// A two-state box shows a third state as checked.
void SettingsControls::ShowState(QCheckBox& box, CheckState state) {
  if (state == CheckState::Third && !box.isTristate()) state = CheckState::Checked;
  box.setCheckState(ToQtCheckState(state));
}

std::optional<GenerationAlgorithm> SettingsControls::GetAlgorithm() const {
  return CheckedAlgorithm();
}

void SettingsControls::SetAlgorithm(std::optional<GenerationAlgorithm> algorithm) {
  for (const AlgorithmChoice& choice : m_algorithms) {
    // An exclusive group refuses to uncheck its checked button.
    choice.button->setAutoExclusive(false);
    choice.button->setChecked(choice.algorithm == algorithm);
    choice.button->setAutoExclusive(true);
  }
}

void SettingsControls::ExchangeFailed(ControlId id) {
  QApplication::beep();
  Edit(id)->setFocus();
}

// --- The run's messages

void SettingsControls::FocusField(SettingField field) {
  QLineEdit* edit = nullptr;
  switch (field) {
    case SettingField::None:
    // The window makes no passphrases, so no message names their settings.
    case SettingField::PassphraseWords:
    case SettingField::Separator:
    case SettingField::WordList:
      return;
    case SettingField::SymbolSets:
      m_numerals->setFocus();
      return;
    case SettingField::NumOfPass:
      edit = m_count;
      break;
    case SettingField::MinPassLen:
      edit = m_minLength;
      break;
    case SettingField::MaxPassLen:
      edit = m_maxLength;
      break;
  }
  edit->setFocus();
  edit->selectAll();
}

void SettingsControls::SwitchFilterOff() {
  m_bloom->setChecked(false);
  m_values.bloom = CheckState::Unchecked;
  UpdateFilterControls();
}

// --- Control states

std::optional<GenerationAlgorithm> SettingsControls::CheckedAlgorithm() const {
  for (const AlgorithmChoice& choice : m_algorithms) {
    if (choice.button->isChecked()) return choice.algorithm;
  }
  return std::nullopt;
}

bool SettingsControls::PronounceableChecked() const {
  return CheckedAlgorithm() == GenerationAlgorithm::Pronounceable;
}

QCheckBox* SettingsControls::SymbolSetBox(SymbolSet set) const {
  switch (set) {
    case SymbolSet::Small:
      return m_small;
    case SymbolSet::Capital:
      return m_capital;
    case SymbolSet::Numerals:
      return m_numerals;
    case SymbolSet::Special:
      break;
  }
  return m_special;
}

SymbolSetStates SettingsControls::SymbolSetBoxStates() const {
  SymbolSetStates states;
  for (const SymbolSet set : kSymbolSets)
    StateOf(states, set) = FromQtCheckState(SymbolSetBox(set)->checkState());
  return states;
}

void SettingsControls::ShowSymbolSetStates(const SymbolSetStates& states) {
  for (const SymbolSet set : kSymbolSets) ShowState(*SymbolSetBox(set), StateOf(states, set));
}

void SettingsControls::SetSymbolSetStyles(bool pronounceable) {
  SymbolSetStates states = SymbolSetBoxStates();
  ApplySymbolSetStyles(states, pronounceable);
  for (const SymbolSet set : kSymbolSets)
    SymbolSetBox(set)->setTristate(HasThirdState(set, pronounceable));
  ShowSymbolSetStates(states);
}

void SettingsControls::UpdateAlgorithmControls() {
  for (const AlgorithmChoice& choice : m_algorithms) {
    for (QWidget* control : choice.own_controls) control->setEnabled(choice.button->isChecked());
  }
  const bool pronounceable = PronounceableChecked();
  for (QCheckBox* box : {m_small, m_capital}) {
    QFont font = box->font();
    font.setWeight(static_cast<QFont::Weight>(LetterLabelWeight(pronounceable)));
    box->setFont(font);
  }
  SymbolSetStates states = SymbolSetBoxStates();
  KeepALetterSet(states);
  ShowSymbolSetStates(states);
}

void SettingsControls::UpdateFilterControls() {
  const bool filtering = m_bloom->isChecked();
  for (QWidget* control : {static_cast<QWidget*>(m_filter), static_cast<QWidget*>(m_browse),
                           static_cast<QWidget*>(m_paranoid)})
    control->setEnabled(filtering);
}

void SettingsControls::OnAlgorithmClicked() {
  SetSymbolSetStyles(PronounceableChecked());
  UpdateAlgorithmControls();
}

void SettingsControls::OnSymbolSetClicked(SymbolSet set) {
  SymbolSetStates states = SymbolSetBoxStates();
  ApplyLetterSetRule(states, set, PronounceableChecked());
  ShowSymbolSetStates(states);
}

// --- Browse

void SettingsControls::Browse() {
  // Values typed elsewhere must survive showing the chosen file; when one
  // cannot be read, its field has the focus and nothing else happens.
  if (!ExchangeData(true)) return;
  if (m_fileDialog == nullptr) {
    m_fileDialog = new QFileDialog(m_browse->window());
    m_fileDialog->setObjectName("fileDialog");
    m_fileDialog->setAcceptMode(QFileDialog::AcceptOpen);
    m_fileDialog->setFileMode(QFileDialog::ExistingFile);
    m_fileDialog->setOption(QFileDialog::ReadOnly);
    // Every file, with or without a dot in its name; then the names that
    // filter files of every kind are usually given.
    m_fileDialog->setNameFilters({"All Files (*)", "Filter files (*.bf *.bloom *.blf *.hs)"});
  }
  if (!m_browsedFile.isEmpty()) m_fileDialog->selectFile(m_browsedFile);
  if (m_fileDialog->exec() != QDialog::Accepted) return;
  const QStringList chosen = m_fileDialog->selectedFiles();
  if (chosen.isEmpty()) return;
  m_browsedFile = chosen.front();
  m_values.filter_file = m_browsedFile.toStdString();
  ExchangeData(false);
}
