/*
 * Builds the settings controls group by group, exchanges values between them and m_values, and
 * keeps dependent controls in step with the checked algorithm, the filter box and the site's
 * rules. ReadControls and ShowValues pass this object to free functions of the same names, which
 * reach the widgets by control id through the DialogControls overrides. User actions arrive by
 * signals such as clicked and textEdited, which setChecked and setText do not emit, so code that
 * sets a widget itself must run the matching Update method afterwards. The Update methods touch
 * widgets of several groups, so all groups must be built before the first of them runs.
 */
#include "gui/settings/settings_controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/support/internal_error.h"
#include "engine/algorithms.h"
#include "gui/dialogs/message_boxes.h"
#include "gui/dialogs/message_texts.h"
#include "gui/dialogs/named_list.h"
#include "gui/dialogs/safe_file_dialog.h"
#include "gui/rules/prefs.h"
#include "gui/rules/rule_effect.h"
#include "gui/settings/dialog_template.h"
#include "gui/settings/dialog_widgets.h"
#include "gui/settings/qt_check_state.h"

namespace {

// The loops over the symbol-set boxes go through this table; SymbolSetBox turns each entry into
// its widget.
constexpr SymbolSet kSymbolSets[] = {SymbolSet::Small, SymbolSet::Capital, SymbolSet::Numerals,
                                     SymbolSet::Special};

// The capitals list's entries, in its order.
struct CapitalsEntry {
  Capitalisation capitalise;
  const char* text;  // translated in the context "SettingsControls"
};
// GetCapitalisation uses the list's row as an index here, so row 2 reads back as
// Capitalisation::One. BuildPassphraseGroup adds the rows from this table in the same order;
// sorting the list or adding a row elsewhere would make the wrong value come back.
constexpr CapitalsEntry kCapitalsEntries[] = {
    {Capitalisation::None, QT_TRANSLATE_NOOP("SettingsControls", "None")},
    {Capitalisation::First, QT_TRANSLATE_NOOP("SettingsControls", "First letters")},
    {Capitalisation::One, QT_TRANSLATE_NOOP("SettingsControls", "One word")},
    {Capitalisation::All, QT_TRANSLATE_NOOP("SettingsControls", "All letters")},
};

// The radio button of each algorithm.
ControlId RadioOf(GenerationAlgorithm algorithm) {
  switch (algorithm) {
    case GenerationAlgorithm::Pronounceable:
      return kPronounceableRadio;
    case GenerationAlgorithm::RandomCharacters:
      return kRandomRadio;
    case GenerationAlgorithm::Passphrase:
      return kPassphraseRadio;
  }
  // Reached only by a value that has no case above.
  raise_internal_error(__FILE__, __LINE__);
}

// Bytes that are not valid UTF-8 turn into replacement characters, so the original bytes cannot be
// got back from the result. GetText therefore compares shown texts and returns the bytes it kept.
QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Whether the values show pronounceable generation's button checked.
bool ShowsPronounceable(const WindowSettings& values) {
  // Algorithm holds a value even while no_algorithm is set, so it counts only when that flag is
  // clear.
  return !values.no_algorithm && values.Algorithm == GenerationAlgorithm::Pronounceable;
}

}  // namespace

SettingsControls::SettingsControls(DialogLayout& layout, const WindowSettings& values)
    : m_values(values) {
  BuildAlgorithmGroup(layout);
  BuildAmountGroup(layout);
  BuildCharacterSetGroup(layout);
  BuildPassphraseGroup(layout);
  BuildRestrictionsGroup(layout);
  // The number of states each box has must be settled before the values are shown, because
  // ShowState turns a third state into a checked one on a two-state box.
  SetSymbolSetStyles(ShowsPronounceable(m_values));
  ShowValues();
  // The saved site counts as already chosen. Otherwise, merely leaving the Site field would make
  // OnSiteChosen replace the saved rule with the known one for that site.
  m_chosenSite = m_values.Site;
  UpdateAlgorithmControls();
  UpdateFilterControls();
  UpdateSeparatorControls();
}

void SettingsControls::ShowSettings(const GenerationSettings& settings) {
  // The values are replaced whole, so nothing shown before survives, not even the parts that
  // GenerationSettings does not hold.
  m_values = WindowSettings{settings, false, {}};
  // The boxes may still have the two-state style of the algorithm shown before; a third state in
  // the new settings would then show as checked if the styles were not changed first.
  SetSymbolSetStyles(ShowsPronounceable(m_values));
  ShowValues();
  m_chosenSite = m_values.Site;
  UpdateAlgorithmControls();
  // The sets show as the preset holds them, even without a letter set,
  // which switching the algorithm by hand would bring back: a PIN preset
  // has numerals only.
  ShowSymbolSetStates(SymbolSetStatesOf(settings));
  UpdateFilterControls();
  // Runs once more although UpdateAlgorithmControls has done so: the boxes have just been
  // overwritten with the preset's sets, and under a rule they must show the rule's.
  UpdateRuleControls();
}

// --- Building, in the template's order

void SettingsControls::BuildAlgorithmGroup(DialogLayout& layout) {
  layout.Add<QGroupBox>(kAlgorithmGroup);
  for (const AlgorithmTraits& traits : kAlgorithms) {
    m_algorithms.push_back(
        {traits.algorithm, layout.Add<QRadioButton>(RadioOf(traits.algorithm)), {}});
  }
  m_showHyphen = layout.Add<DialogCheckBox>(kShowHyphenBox);
  // The passphrase's own controls join its row when their group is made.
  for (const AlgorithmChoice& choice : m_algorithms)
    connect(choice.button, &QRadioButton::clicked, this, &SettingsControls::OnAlgorithmClicked);
}

void SettingsControls::BuildAmountGroup(DialogLayout& layout) {
  layout.Add<QGroupBox>(kAmountGroup);
  auto* count_label = layout.Add<QLabel>(kCountLabel);
  m_count = layout.Add<NumberField>(kCountEdit, kNumOfPassRange.low, kNumOfPassRange.high);
  count_label->setBuddy(m_count);
  layout.Add<UpDownControl>(kCountUpDown, *m_count);
  auto* min_label = layout.Add<QLabel>(kMinLengthLabel);
  m_minLength =
      layout.Add<NumberField>(kMinLengthEdit, kMinPassLenRange.low, kMinPassLenRange.high);
  min_label->setBuddy(m_minLength);
  auto* min_arrows = layout.Add<UpDownControl>(kMinLengthUpDown, *m_minLength);
  auto* max_label = layout.Add<QLabel>(kMaxLengthLabel);
  m_maxLength =
      layout.Add<NumberField>(kMaxLengthEdit, kMaxPassLenRange.low, kMaxPassLenRange.high);
  max_label->setBuddy(m_maxLength);
  auto* max_arrows = layout.Add<UpDownControl>(kMaxLengthUpDown, *m_maxLength);
  // The labels and arrows are listed with their fields so that a whole row is greyed together. The
  // count is left out, as it does not depend on the algorithm.
  m_lengthControls = {min_label, m_minLength, min_arrows, max_label, m_maxLength, max_arrows};
}

void SettingsControls::BuildCharacterSetGroup(DialogLayout& layout) {
  layout.Add<QGroupBox>(kCharacterSetGroup);
  m_small = layout.Add<DialogCheckBox>(kSmallBox);
  m_capital = layout.Add<DialogCheckBox>(kCapitalBox);
  m_numerals = layout.Add<DialogCheckBox>(kNumeralsBox);
  m_special = layout.Add<DialogCheckBox>(kSpecialBox);
  for (const SymbolSet set : kSymbolSets) {
    QCheckBox* box = SymbolSetBox(set);
    // All four boxes start with three states; SetSymbolSetStyles, called later in the constructor,
    // takes the third one from those for which HasThirdState says no.
    box->setTristate(true);
    // The set is captured by value, as the loop variable is gone by the time a click arrives.
    connect(box, &QCheckBox::clicked, this, [this, set] { OnSymbolSetClicked(set); });
  }
  auto* exclude_label = layout.Add<QLabel>(kExcludeLabel);
  m_exclude = layout.Add<QLineEdit>(kExcludeEdit);
  exclude_label->setBuddy(m_exclude);
  auto* include_label = layout.Add<QLabel>(kIncludeLabel);
  m_include = layout.Add<QLineEdit>(kIncludeEdit);
  include_label->setBuddy(m_include);
  m_symbolSetControls = {m_small,       m_capital, m_numerals,    m_special,
                         exclude_label, m_exclude, include_label, m_include};
  // The Exclude field and its label are missing here on purpose of the rule's working:
  // EffectOfRules is given the excluded characters too, so the field stays usable under a rule and
  // an edit in it recomputes the effect.
  m_replacedByRules = {m_small, m_capital, m_numerals, m_special, include_label, m_include};
  connect(m_exclude, &QLineEdit::textEdited, this, &SettingsControls::UpdateRuleControls);

  auto* site_label = layout.Add<QLabel>(kSiteLabel);
  m_site = layout.Add<QLineEdit>(kSiteEdit);
  site_label->setBuddy(m_site);
  m_site->setPlaceholderText(tr("Domain or address"));
  QStringList domains;
  for (const std::string& domain : KnownSites().Domains())
    domains << QString::fromStdString(domain);
  // The field is the completer's parent, so the completer is deleted with it.
  auto* completer = new QCompleter(domains, m_site);
  completer->setCaseSensitivity(Qt::CaseInsensitive);
  m_site->setCompleter(completer);
  // One choice can arrive twice, first by picking a completion and then when the field loses the
  // focus. OnSiteChosen compares with m_chosenSite, so the second arrival does nothing.
  connect(m_site, &QLineEdit::editingFinished, this, &SettingsControls::OnSiteChosen);
  connect(completer, qOverload<const QString&>(&QCompleter::activated), this,
          &SettingsControls::OnSiteChosen);
  auto* rules_label = layout.Add<QLabel>(kRulesLabel);
  m_rules = layout.Add<QLineEdit>(kRulesEdit);
  rules_label->setBuddy(m_rules);
  m_rules->setPlaceholderText(tr("None: the symbol sets above"));
  // textEdited reports typing but not setText, so filling the field from OnSiteChosen does not
  // come through here; that method calls UpdateRuleControls itself.
  connect(m_rules, &QLineEdit::textEdited, this, &SettingsControls::UpdateRuleControls);
  m_rulesNote = layout.Add<QLabel>(kRulesNote);
  m_rulesNote->setWordWrap(true);
  m_rulesNote->setAccessibleName(tr("Password rules note"));
  m_ruleControls = {site_label, m_site, rules_label, m_rules, m_rulesNote};
}

void SettingsControls::BuildPassphraseGroup(DialogLayout& layout) {
  auto* group = layout.Add<QGroupBox>(kPassphraseGroup);
  auto* words_label = layout.Add<QLabel>(kWordsLabel);
  m_words =
      layout.Add<NumberField>(kWordsEdit, kPassphraseWordsRange.low, kPassphraseWordsRange.high);
  words_label->setBuddy(m_words);
  auto* words_arrows = layout.Add<UpDownControl>(kWordsUpDown, *m_words);
  auto* separator_label = layout.Add<QLabel>(kSeparatorLabel);
  m_separator = layout.Add<QLineEdit>(kSeparatorEdit);
  separator_label->setBuddy(m_separator);
  m_randomSeparator = layout.Add<DialogCheckBox>(kRandomSeparatorBox);
  connect(m_randomSeparator, &QCheckBox::clicked, this, &SettingsControls::UpdateSeparatorControls);
  auto* capitals_label = layout.Add<QLabel>(kCapitalsLabel);
  m_capitals = layout.Add<NamedList>(kCapitalsCombo);
  capitals_label->setBuddy(m_capitals);
  for (const CapitalsEntry& entry : kCapitalsEntries) m_capitals->addItem(tr(entry.text));
  m_addDigit = layout.Add<DialogCheckBox>(kAddDigitBox);
  m_addSymbol = layout.Add<DialogCheckBox>(kAddSymbolBox);
  auto* word_list_label = layout.Add<QLabel>(kWordListLabel);
  m_wordList = layout.Add<QLineEdit>(kWordListEdit);
  word_list_label->setBuddy(m_wordList);
  m_wordList->setPlaceholderText(tr("Built-in list"));
  auto* browse = layout.Add<QPushButton>(kWordListBrowseButton);
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in a field
  // could then open the file dialog.
  browse->setAutoDefault(false);
  connect(browse, &QPushButton::clicked, this,
          [this] { Browse(m_wordListChooser, &GenerationSettings::WordList); });
  // Needs BuildAlgorithmGroup to have run, as ChoiceOf raises an internal error while m_algorithms
  // has no passphrase entry. A control added to this group must be listed here too, or it will not
  // follow the radio button by itself.
  ChoiceOf(GenerationAlgorithm::Passphrase).own_controls = {
      group,       words_label,       m_words,        words_arrows, separator_label,
      m_separator, m_randomSeparator, capitals_label, m_capitals,   m_addDigit,
      m_addSymbol, word_list_label,   m_wordList,     browse};
}

void SettingsControls::BuildRestrictionsGroup(DialogLayout& layout) {
  layout.Add<QGroupBox>(kRestrictionsGroup);
  m_bloom = layout.Add<DialogCheckBox>(kBloomBox);
  connect(m_bloom, &QCheckBox::clicked, this, &SettingsControls::UpdateFilterControls);
  auto* filter_label = layout.Add<QLabel>(kFilterLabel);
  m_filter = layout.Add<QLineEdit>(kFilterEdit);
  filter_label->setBuddy(m_filter);
  m_browse = layout.Add<QPushButton>(kBrowseButton);
  m_browse->setAutoDefault(false);
  connect(m_browse, &QPushButton::clicked, this,
          [this] { Browse(m_filterChooser, &GenerationSettings::FilterFile); });
  m_paranoid = layout.Add<DialogCheckBox>(kParanoidBox);
  m_quality = layout.Add<DialogCheckBox>(kQualityBox);
}

// Relies on at least one algorithm in kAlgorithms, from which the constructor filled the list.
QWidget* SettingsControls::FirstControl() const { return m_algorithms.front().button; }

// --- Exchange

bool SettingsControls::ReadControls() { return ::ReadControls(*this, m_values); }

// The leading :: is needed: inside the class the plain name finds this member, which takes no
// arguments.
void SettingsControls::ShowValues() { ::ShowValues(m_values, *this); }

// Number fields hand out their inner line edit, so the exchange treats numbers and texts alike. An
// id without a case raises an internal error, so a new edit that is exchanged by id needs one
// here.
QLineEdit* SettingsControls::Edit(ControlId id) const {
  switch (id) {
    case kFilterEdit:
      return m_filter;
    case kCountEdit:
      return m_count->Field();
    case kMinLengthEdit:
      return m_minLength->Field();
    case kMaxLengthEdit:
      return m_maxLength->Field();
    case kExcludeEdit:
      return m_exclude;
    case kIncludeEdit:
      return m_include;
    case kWordsEdit:
      return m_words->Field();
    case kSeparatorEdit:
      return m_separator;
    case kWordListEdit:
      return m_wordList;
    case kSiteEdit:
      return m_site;
    case kRulesEdit:
      return m_rules;
    default:
      raise_internal_error(__FILE__, __LINE__);
  }
}

// The same lookup as Edit, for check boxes; an id that belongs to no box raises an internal error.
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
    case kRandomSeparatorBox:
      return m_randomSeparator;
    case kAddDigitBox:
      return m_addDigit;
    case kAddSymbolBox:
      return m_addSymbol;
    default:
      raise_internal_error(__FILE__, __LINE__);
  }
}

// A text that is not UTF-8 (a file name in another encoding) cannot be shown
// as it is; while the field shows what it was set to, it keeps its bytes.
std::string SettingsControls::GetText(ControlId id) const {
  const QString shown = Edit(id)->text();
  const auto set = m_textsSet.find(id);
  // For example, a name set as the four bytes c, a, f, 0xE9 shows as "caf" and a replacement
  // character. Left alone, it returns those four bytes; once the user changes it, the new text is
  // returned as UTF-8.
  if (set != m_textsSet.end() && FromView(set->second) == shown) return set->second;
  return shown.toStdString();
}

void SettingsControls::SetText(ControlId id, std::string_view text) {
  // The text is copied, as the view need not outlive the call. Fields written directly, as
  // OnSiteChosen does with the rules, leave an older entry behind, which GetText passes over
  // unless it would show the same text.
  m_textsSet[id] = std::string(text);
  Edit(id)->setText(FromView(text));
}

CheckState SettingsControls::GetCheck(ControlId id) const {
  return FromQtCheckState(Box(id)->checkState());
}

void SettingsControls::SetCheck(ControlId id, CheckState state) { ShowState(*Box(id), state); }

// A two-state box shows a third state as checked.
void SettingsControls::ShowState(QCheckBox& box, CheckState state) {
  // Besides showing the wrong style, passing Qt::PartiallyChecked on would switch the box to three
  // states, as QCheckBox::setCheckState does that by itself.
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
    // An empty optional equals no algorithm, so all buttons end unchecked. When the choice moves
    // from the last button to the first, both are checked for a moment, until the loop reaches the
    // last one.
    choice.button->setChecked(choice.algorithm == algorithm);
    choice.button->setAutoExclusive(true);
  }
}

Capitalisation SettingsControls::GetCapitalisation() const {
  const int index = m_capitals->currentIndex();
  // The index is -1 while the list has no current entry; that reads as no capitals instead of
  // indexing before the table.
  return index < 0 ? Capitalisation::None : kCapitalsEntries[index].capitalise;
}

void SettingsControls::SetCapitalisation(Capitalisation capitalise) {
  for (int index = 0; index < static_cast<int>(std::size(kCapitalsEntries)); ++index) {
    // A value that is not in the table leaves the list's current row as it was.
    if (kCapitalsEntries[index].capitalise == capitalise) m_capitals->setCurrentIndex(index);
  }
}

void SettingsControls::ExchangeFailed(ControlId id) {
  QApplication::beep();
  Edit(id)->setFocus();
}

void SettingsControls::ExchangeRefused(ControlId id, std::string_view text,
                                       std::string_view caption) {
  if (m_closing) {
    ExchangeFailed(id);
    return;
  }
  QLineEdit* edit = Edit(id);
  ShowWarningBox(std::string(text), std::string(caption), edit->window());
  // The focus and the selection come after the box, which takes the focus while it is open. With
  // the whole text selected, typing replaces the refused entry.
  edit->setFocus();
  edit->selectAll();
}

// --- The run's messages

void SettingsControls::FocusField(SettingField field) {
  // The cases without an edit return by themselves; the others must set this pointer, since it is
  // used unchecked after the switch. A new field therefore needs a case of its own.
  QLineEdit* edit = nullptr;
  switch (field) {
    case SettingField::None:
      return;
    case SettingField::PassphraseWords:
      edit = m_words->Field();
      break;
    case SettingField::Separator:
      edit = m_separator;
      break;
    case SettingField::WordList:
      edit = m_wordList;
      break;
    case SettingField::Site:
      edit = m_site;
      break;
    case SettingField::Rules:
      edit = m_rules;
      break;
    case SettingField::SymbolSets:
      m_numerals->setFocus();
      return;
    case SettingField::Exclude:
      edit = m_exclude;
      break;
    case SettingField::Include:
      edit = m_include;
      break;
    case SettingField::NumOfPass:
      edit = m_count->Field();
      break;
    case SettingField::MinPassLen:
      edit = m_minLength->Field();
      break;
    case SettingField::MaxPassLen:
      edit = m_maxLength->Field();
      break;
  }
  edit->setFocus();
  edit->selectAll();
}

void SettingsControls::SwitchFilterOff() {
  // setChecked emits no clicked signal, so the filter controls are updated by hand below. The
  // values are changed together with the box, so Values() agrees with it without another reading.
  m_bloom->setChecked(false);
  m_values.Bloom = false;
  // The third state is recorded apart from the flag, so both are cleared for the values to mean
  // plainly unchecked.
  m_values.SetThirdState(&GenerationSettings::Bloom, false);
  UpdateFilterControls();
}

// --- Control states

SettingsControls::AlgorithmChoice& SettingsControls::ChoiceOf(GenerationAlgorithm algorithm) {
  // The reference points into m_algorithms, which grows only in BuildAlgorithmGroup, so it stays
  // valid once that has run.
  for (AlgorithmChoice& choice : m_algorithms)
    if (choice.algorithm == algorithm) return choice;
  raise_internal_error(__FILE__, __LINE__);
}

std::optional<GenerationAlgorithm> SettingsControls::CheckedAlgorithm() const {
  for (const AlgorithmChoice& choice : m_algorithms) {
    if (choice.button->isChecked()) return choice.algorithm;
  }
  return std::nullopt;
}

bool SettingsControls::PronounceableChecked() const {
  // With no button checked the optional is empty and the comparison is false.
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
  // The states are read first, fitted to the new style by ApplySymbolSetStyles, and shown only
  // after setTristate. setTristate leaves a box's current state alone, so showing the fitted
  // states is what moves a box off a state it no longer has.
  SymbolSetStates states = SymbolSetBoxStates();
  ApplySymbolSetStyles(states, pronounceable);
  for (const SymbolSet set : kSymbolSets)
    SymbolSetBox(set)->setTristate(HasThirdState(set, pronounceable));
  ShowSymbolSetStates(states);
}

void SettingsControls::UpdateAlgorithmControls() {
  // Goes from the general to the particular: first what the algorithm allows, then the letter
  // sets, and last UpdateRuleControls, which may grey the lengths and symbol sets again or change
  // what they show. Running the rules earlier would let the steps here undo them.
  for (const AlgorithmChoice& choice : m_algorithms) {
    for (QWidget* control : choice.own_controls) control->setEnabled(choice.button->isChecked());
  }
  // Without a checked button a run makes random characters.
  const AlgorithmTraits& checked =
      TraitsOf(CheckedAlgorithm().value_or(GenerationAlgorithm::RandomCharacters));
  m_showHyphen->setEnabled(checked.hyphenated_form);
  for (QWidget* control : m_lengthControls) control->setEnabled(checked.uses_lengths);
  for (QWidget* control : m_symbolSetControls) control->setEnabled(checked.uses_symbol_sets);
  // Must follow the loop over own_controls, which has just enabled or greyed the separator
  // together with its whole group, whatever the random separator box says.
  UpdateSeparatorControls();
  const bool pronounceable = PronounceableChecked();
  for (QCheckBox* box : {m_small, m_capital}) {
    QFont font = box->font();
    font.setWeight(static_cast<QFont::Weight>(LetterLabelWeight(pronounceable)));
    box->setFont(font);
  }
  // The boxes are read again and rewritten so that KeepALetterSet can correct them for any
  // algorithm. ShowSettings shows the preset's own states over this result.
  SymbolSetStates states = SymbolSetBoxStates();
  KeepALetterSet(states);
  ShowSymbolSetStates(states);
  for (QWidget* control : m_ruleControls) control->setEnabled(checked.uses_rules);
  UpdateRuleControls();
}

void SettingsControls::OnSiteChosen() {
  const std::string site = m_site->text().toStdString();
  // An unchanged site returns here, so a rule the user has edited by hand is not overwritten each
  // time the Site field is left.
  if (site == m_chosenSite) return;
  m_chosenSite = site;
  if (site.empty()) {
    m_rules->clear();
  } else if (const auto found = KnownSites().Find(site)) {
    m_rules->setText(QString::fromStdString(found->rules.rules));
    m_rules->setCursorPosition(0);  // a long rule shows its start
  } else {
    m_rules->clear();
  }
  UpdateRuleControls();
}

void SettingsControls::UpdateRuleControls() {
  // Works on a copy with the current algorithm, rule, exclusions and lengths filled in, since
  // m_values holds only what was last read or shown. m_values itself stays unchanged.
  GenerationSettings settings = m_values;
  settings.Algorithm = CheckedAlgorithm().value_or(GenerationAlgorithm::RandomCharacters);
  settings.Rules = m_rules->text().toStdString();
  settings.Exclude = m_exclude->text().toStdString();
  // A length whose text does not parse as a number leaves the last read one in the copy.
  if (const auto min = ParseFieldNumber(m_minLength->text().toStdString()))
    settings.MinPassLen = *min;
  if (const auto max = ParseFieldNumber(m_maxLength->text().toStdString()))
    settings.MaxPassLen = *max;
  const AlgorithmTraits& traits = TraitsOf(settings.Algorithm);
  // There are three outcomes. Without an effect the user's boxes and lengths stand; a refused one
  // greys the boxes and explains itself in the note but leaves the lengths alone; otherwise the
  // lengths are written as well.
  const std::optional<RuleEffect> effect = EffectOfRules(settings);
  const std::string site = m_site->text().toStdString();
  QString note;
  // A problem with the list of known sites is told whatever the algorithm, while the line about an
  // unknown site appears only when the algorithm uses rules.
  if (!KnownSitesProblem().empty()) note = TranslatedMessage(KnownSitesProblem()) + "\n";
  if (traits.uses_rules && !site.empty() && !KnownSites().Find(site))
    note += tr("No password rules are known for the site '%1'").arg(m_site->text()) + "\n";
  for (QWidget* control : m_replacedByRules)
    control->setEnabled(traits.uses_symbol_sets && !effect);
  // Lengths are greyed only when an accepted rule leaves no choice: an effect of 8 to 8 greys
  // them, while 8 to 20 shows those numbers and keeps them editable.
  for (QWidget* control : m_lengthControls)
    control->setEnabled(traits.uses_lengths &&
                        !(effect && !effect->refused && effect->min_length == effect->max_length));
  if (effect) {
    for (const RuleMessage& message : effect->messages)
      note += TranslatedRuleMessage(message) + "\n";
    SymbolSetStates states;
    StateOf(states, SymbolSet::Small) = ToCheckState(effect->small);
    StateOf(states, SymbolSet::Capital) = ToCheckState(effect->capital);
    StateOf(states, SymbolSet::Numerals) = ToCheckState(effect->numerals);
    StateOf(states, SymbolSet::Special) = ToCheckState(effect->special);
    ShowSymbolSetStates(states);
    if (!effect->refused) {
      // Written straight into the text, without the limiting to the field's range that SetValue
      // does. The numbers typed before are replaced, and the next call starts from these.
      m_minLength->Field()->setText(QString::number(effect->min_length));
      m_maxLength->Field()->setText(QString::number(effect->max_length));
    }
  }
  // Each message ends in a line break; trimming drops the last one, and without messages the note
  // becomes empty.
  m_rulesNote->setText(note.trimmed());
}

void SettingsControls::UpdateFilterControls() {
  // The values may hold a third state for this box, but ShowState shows that as checked on a
  // two-state box, so the filter controls are then enabled too.
  const bool filtering = m_bloom->isChecked();
  for (QWidget* control : {static_cast<QWidget*>(m_filter), static_cast<QWidget*>(m_browse),
                           static_cast<QWidget*>(m_paranoid)})
    control->setEnabled(filtering);
}

void SettingsControls::UpdateSeparatorControls() {
  // The random separator box is enabled only while the passphrase algorithm is checked, so its own
  // enabled state stands in for that test. With the passphrase chosen and the box checked, only
  // the separator's text is greyed.
  m_separator->setEnabled(m_randomSeparator->isEnabled() && !m_randomSeparator->isChecked());
}

void SettingsControls::OnAlgorithmClicked() {
  // The styles come first because UpdateAlgorithmControls reads the boxes and shows them again,
  // which must happen with the new number of states.
  SetSymbolSetStyles(PronounceableChecked());
  UpdateAlgorithmControls();
}

void SettingsControls::OnSymbolSetClicked(SymbolSet set) {
  // clicked arrives after the box has moved on, so these states already include the new one.
  // ApplyLetterSetRule is told which set was clicked, and its result is shown in all four boxes.
  SymbolSetStates states = SymbolSetBoxStates();
  ApplyLetterSetRule(states, set, PronounceableChecked());
  ShowSymbolSetStates(states);
}

// --- Browse

void SettingsControls::Browse(FileChooser& chooser, std::string GenerationSettings::*value) {
  // Values typed elsewhere must survive showing the chosen file; when one
  // cannot be read, its field has the focus and nothing else happens.
  if (!ReadControls()) return;
  if (chooser.dialog == nullptr) {
    // The window is the parent and deletes the dialog; the chooser only keeps the pointer, so
    // later uses find the same dialog.
    chooser.dialog = new QFileDialog(m_browse->window());
    chooser.dialog->setObjectName(chooser.name);
    chooser.dialog->setAcceptMode(QFileDialog::AcceptOpen);
    chooser.dialog->setFileMode(QFileDialog::ExistingFile);
    chooser.dialog->setOption(QFileDialog::ReadOnly);
    chooser.dialog->setNameFilters(chooser.name_filters);
    KeepFileDialogFromReadingFiles(*chooser.dialog);
  }
  // Holds only a file picked in this dialog before, not a path typed into the field; at the first
  // use nothing is preselected.
  if (!chooser.chosen.isEmpty()) chooser.dialog->selectFile(SafeStartPath(chooser.chosen));
  // Cancelling keeps the field's text, though m_values has by now been brought up to date by the
  // reading above.
  if (chooser.dialog->exec() != QDialog::Accepted) return;
  const QStringList chosen = chooser.dialog->selectedFiles();
  if (chosen.isEmpty()) return;
  chooser.chosen = chosen.front();
  // encodeName gives the name's bytes in the file system's encoding. SetText remembers such bytes
  // when they are shown, so a later reading of the untouched field returns the same name.
  m_values.*value = QFile::encodeName(chooser.chosen).toStdString();
  ShowValues();
}
