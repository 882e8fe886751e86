/*
 * Carries the main window's settings between three forms: the controls, the preferences record and
 * the settings of a run, with DialogValues as the form in the middle. ExchangeData drives an
 * Exchange object that moves one field at a time, in a direction fixed for the whole pass, and
 * checks what was typed only when saving. The number fields go through ParseFieldNumber and
 * FieldNumberText, which undo each other. The conversions at the end copy field by field, so a new
 * setting has to be added to each of them and to ExchangeData, or it is lost on one of the paths.
 */
#include "gui/rules/dialog_values.h"

#include <charconv>
#include <limits>

#include "engine/text_symbols.h"

namespace {

// Characters of a UTF-8 text: every byte that does not continue a sequence.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80 for them
  // alone. An "é" is C3 A9: C3 counts, A9 does not, which gives one character.
  for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

// Whether `text` holds a character that must not reach a password: a C0 or
// C1 control, DEL, or the line or paragraph separator, which would break the
// rows of copies and exports.
bool HasRefusedSymbol(std::string_view text) {
  // The two literals are U+2028 and U+2029 in UTF-8. Unicode does not class them as control
  // characters, so they are searched for by themselves.
  return HasControlSymbol(text) || text.find("\xE2\x80\xA8") != std::string_view::npos ||
         text.find("\xE2\x80\xA9") != std::string_view::npos;
}

// The caption of a refused exclude or include text.
const char* RefusalCaption(ControlId id) {
  return id == kExcludeEdit ? "Invalid excluded symbols" : "Invalid included symbols";
}

// One step of the exchange on one control and one value; false after a
// failure it has reported.
class Exchange {
 public:
  // `save` sets the direction for the object's whole life: true reads the controls into the
  // values, false shows the values. The controls are held by reference and must outlive the
  // exchange.
  Exchange(DialogControls& controls, bool save) : m_controls(controls), m_save(save) {}

  void Text(ControlId id, std::string& value) {
    Move(id, value, &DialogControls::GetText, &DialogControls::SetText);
  }

  // Loading shows the text unchecked. Saving reads into a local string and assigns `value` only
  // after both checks pass, so a refused text leaves the previous one in place. Length is tested
  // first, so a text that breaks both rules is reported as too long.
  bool LimitedText(ControlId id, std::string& value, std::size_t limit) {
    if (!m_save) {
      m_controls.SetText(id, value);
      return true;
    }
    std::string text = m_controls.GetText(id);
    if (CharacterCount(text) > limit) {
      return Refuse(id, "Enter at most " + std::to_string(limit) + " characters");
    }
    if (HasRefusedSymbol(text)) return Refuse(id, "Control characters cannot be used as symbols");
    value = std::move(text);
    return true;
  }

  void Check(ControlId id, CheckState& value) {
    Move(id, value, &DialogControls::GetCheck, &DialogControls::SetCheck);
  }

  // Can fail only when saving. `value` is written after the parse succeeds, so a field without a
  // number keeps its earlier value.
  bool Number(ControlId id, std::uint32_t& value) {
    if (!m_save) {
      m_controls.SetText(id, FieldNumberText(value));
      return true;
    }
    const std::optional<std::uint32_t> number = ParseFieldNumber(m_controls.GetText(id));
    if (!number) return Fail(id);
    value = *number;
    return true;
  }

  // The radio buttons are read and set as a group without a control id, so this cannot go through
  // Move. Saving may store an empty optional, which AlgorithmOf resolves later.
  void Algorithm(std::optional<GenerationAlgorithm>& algorithm) {
    if (m_save) {
      algorithm = m_controls.GetAlgorithm();
    } else {
      m_controls.SetAlgorithm(algorithm);
    }
  }

  void Capitals(Capitalisation& capitalise) {
    if (m_save) {
      capitalise = m_controls.GetCapitalisation();
    } else {
      m_controls.SetCapitalisation(capitalise);
    }
  }

 private:
  // A value that cannot fail: from the control when saving, to it when loading.
  template <class Value, class Get, class Set>
  void Move(ControlId id, Value& value, Get get, Set set) {
    // `get` and `set` are pointers to virtual members, so the call reaches the override of the
    // actual controls. They have separate template types because a getter and its setter differ in
    // signature, as with the string returned by GetText and the string_view taken by SetText.
    if (m_save) {
      value = (m_controls.*get)(id);
    } else {
      (m_controls.*set)(id, value);
    }
  }

  // Returns false, as Refuse does, so that a step can report and fail in a single return
  // statement.
  bool Fail(ControlId id) {
    m_controls.ExchangeFailed(id);
    return false;
  }

  bool Refuse(ControlId id, const std::string& reason) {
    m_controls.ExchangeRefused(id, reason, RefusalCaption(id));
    return false;
  }

  DialogControls& m_controls;
  bool m_save;
};

// Any state other than Checked counts as off.
bool IsChecked(CheckState state) { return state == CheckState::Checked; }

CheckState SwitchState(std::uint32_t value) {
  return CheckStateFromNumber(static_cast<int>(value));
}

// The enumerator's number is what the preferences keep, so renumbering CheckState would change
// what is written.
std::uint32_t SwitchValue(CheckState state) { return static_cast<std::uint32_t>(state); }

// The algorithm of the values: random characters when no button is checked.
GenerationAlgorithm AlgorithmOf(const DialogValues& values) {
  return values.algorithm.value_or(GenerationAlgorithm::RandomCharacters);
}

}  // namespace

// Only the number and limited text steps can fail, and only when saving; a load runs to the end.
// There is no rollback: if the minimum length does not parse, the filter path, the set states and
// the maximum have already been taken over. The order of the calls also decides which of several
// bad fields is reported, namely the first.
bool ExchangeData(DialogValues& values, DialogControls& controls, bool save) {
  Exchange exchange(controls, save);
  exchange.Text(kFilterEdit, values.filter_file);
  exchange.Check(kCapitalBox, values.sets.capital);
  exchange.Check(kSmallBox, values.sets.small);
  exchange.Check(kNumeralsBox, values.sets.numerals);
  exchange.Check(kSpecialBox, values.sets.special);
  if (!exchange.Number(kMaxLengthEdit, values.max_length)) return false;
  if (!exchange.Number(kMinLengthEdit, values.min_length)) return false;
  if (!exchange.Number(kCountEdit, values.count)) return false;
  exchange.Algorithm(values.algorithm);
  exchange.Check(kShowHyphenBox, values.show_hyphen);
  exchange.Check(kParanoidBox, values.paranoid);
  exchange.Check(kBloomBox, values.bloom);
  exchange.Check(kQualityBox, values.quality);
  if (!exchange.LimitedText(kExcludeEdit, values.exclude, kMaxSymbolText)) return false;
  if (!exchange.LimitedText(kIncludeEdit, values.include, kMaxSymbolText)) return false;
  if (!exchange.Number(kWordsEdit, values.words)) return false;
  exchange.Text(kSeparatorEdit, values.separator);
  exchange.Check(kRandomSeparatorBox, values.random_separator);
  exchange.Capitals(values.capitalise);
  exchange.Check(kAddDigitBox, values.add_digit);
  exchange.Check(kAddSymbolBox, values.add_symbol);
  exchange.Text(kWordListEdit, values.word_list);
  return true;
}

std::string CutToCharacters(std::string text, std::size_t limit) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Continuation bytes are skipped, so the cut below can fall only in front of a byte that
    // begins a character and never splits one. With limit 2, "aéb" (61 C3 A9 62) reaches its third
    // character at byte 3 and is resized to "aé".
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    if (++characters > limit) {
      text.resize(at);
      break;
    }
  }
  return text;
}

std::optional<std::uint32_t> ParseFieldNumber(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  // An empty or blank field is not read as zero; it has no number.
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);
  if (!text.empty() && text.front() == '+') return std::nullopt;  // from_chars would not take it
  // Parsed in 64 bits and narrowed by the range test below: "2147483648" parses here and is
  // rejected there, while a number too long even for 64 bits already comes back as an error.
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The end pointer must reach the end of the text, so "12a" and "12 " are refused although their
  // first digits parse.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  // The sign is kept in the bits: -1 becomes 4294967295, which FieldNumberText turns back into
  // "-1".
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(number));
}

std::string FieldNumberText(std::uint32_t number) {
  return std::to_string(static_cast<std::int32_t>(number));
}

// Numbers are brought into range on the way in, and again by StoreDialogValues on the way out,
// because the user can type others in between.
DialogValues DialogValuesFromPrefs(const Prefs& prefs) {
  DialogValues values;
  values.filter_file = prefs.FilterFile;
  values.sets = SymbolSetStatesFromMode(prefs.Mode);
  values.max_length = InRange(prefs.MaxPassLen, kMaxPassLenRange);
  values.min_length = InRange(prefs.MinPassLen, kMinPassLenRange);
  values.count = InRange(prefs.NumOfPass, kNumOfPassRange);
  values.algorithm = prefs.Algorithm;
  values.show_hyphen = SwitchState(prefs.ShowHyphen);
  values.paranoid = SwitchState(prefs.ParanoidCheck);
  values.bloom = SwitchState(prefs.Bloom);
  values.quality = SwitchState(prefs.CalcQuality);
  // LimitedText shows a text without checking it but refuses an overlong one when saving, so a
  // longer stored text has to be cut before it reaches the control.
  values.exclude = CutToCharacters(prefs.Exclude, kMaxSymbolText);
  values.include = CutToCharacters(prefs.Include, kMaxSymbolText);
  values.words = InRange(prefs.PassphraseWords, kPassphraseWordsRange);
  values.separator = prefs.Separator;
  values.random_separator = SwitchState(prefs.RandomSeparator);
  values.capitalise = CapitalisationOfStored(prefs.Capitalise);
  values.add_digit = SwitchState(prefs.AddDigit);
  values.add_symbol = SwitchState(prefs.AddSymbol);
  values.word_list = prefs.WordList;
  return values;
}

void StoreDialogValues(const DialogValues& values, Prefs& prefs) {
  prefs.FilterFile = values.filter_file;
  // The mode depends on the algorithm as well as on the four set states, so both go through the
  // same fallback that `prefs.Algorithm` gets below. The state with no button checked is therefore
  // not preserved in the preferences.
  prefs.Mode = ModeFromSymbolSetStates(values.sets, AlgorithmOf(values));
  prefs.MaxPassLen = InRange(values.max_length, kMaxPassLenRange);
  prefs.MinPassLen = InRange(values.min_length, kMinPassLenRange);
  prefs.NumOfPass = InRange(values.count, kNumOfPassRange);
  prefs.Algorithm = AlgorithmOf(values);
  prefs.ShowHyphen = SwitchValue(values.show_hyphen);
  prefs.ParanoidCheck = SwitchValue(values.paranoid);
  prefs.Bloom = SwitchValue(values.bloom);
  prefs.CalcQuality = SwitchValue(values.quality);
  // Written as held: the length limit is applied in LimitedText and DialogValuesFromPrefs, not
  // here.
  prefs.Exclude = values.exclude;
  prefs.Include = values.include;
  prefs.PassphraseWords = InRange(values.words, kPassphraseWordsRange);
  prefs.Separator = values.separator;
  prefs.RandomSeparator = SwitchValue(values.random_separator);
  prefs.Capitalise = static_cast<std::uint32_t>(values.capitalise);
  prefs.AddDigit = SwitchValue(values.add_digit);
  prefs.AddSymbol = SwitchValue(values.add_symbol);
  prefs.WordList = values.word_list;
}

// The symbol sets are converted with ToSetState, while the plain switches are reduced to on or off
// by IsChecked. Numbers are passed on as held, without the InRange step of StoreDialogValues.
GenerationSettings GenerationSettingsFrom(const DialogValues& values) {
  GenerationSettings settings;
  settings.Algorithm = AlgorithmOf(values);
  settings.NumOfPass = values.count;
  settings.MinPassLen = values.min_length;
  settings.MaxPassLen = values.max_length;
  settings.SmallLetters = ToSetState(values.sets.small);
  settings.CapitalLetters = ToSetState(values.sets.capital);
  settings.Numerals = ToSetState(values.sets.numerals);
  settings.SpecialSymbols = ToSetState(values.sets.special);
  settings.Exclude = values.exclude;
  settings.Include = values.include;
  settings.ShowHyphen = IsChecked(values.show_hyphen);
  settings.Bloom = IsChecked(values.bloom);
  settings.FilterFile = values.filter_file;
  settings.ParanoidCheck = IsChecked(values.paranoid);
  settings.CalcQuality = IsChecked(values.quality);
  settings.PassphraseWords = values.words;
  settings.Separator = values.separator;
  settings.RandomSeparator = IsChecked(values.random_separator);
  settings.Capitalise = values.capitalise;
  settings.AddDigit = IsChecked(values.add_digit);
  settings.AddSymbol = IsChecked(values.add_symbol);
  settings.WordList = values.word_list;
  return settings;
}

// Sets an algorithm and gives each switch one of two states, so nothing here relies on the
// fallbacks of GenerationSettingsFrom. The opposite round trip can lose detail: values without an
// algorithm come back with random characters.
DialogValues DialogValuesFrom(const GenerationSettings& settings) {
  const auto check = [](bool on) { return on ? CheckState::Checked : CheckState::Unchecked; };
  DialogValues values;
  values.algorithm = settings.Algorithm;
  values.count = settings.NumOfPass;
  values.min_length = settings.MinPassLen;
  values.max_length = settings.MaxPassLen;
  // Filled by position, so the order must follow the members of SymbolSetStates. It is small
  // before capital, unlike the order in ExchangeData, and a swap would still compile because the
  // four have the same type.
  values.sets = {ToCheckState(settings.SmallLetters), ToCheckState(settings.CapitalLetters),
                 ToCheckState(settings.Numerals), ToCheckState(settings.SpecialSymbols)};
  values.exclude = settings.Exclude;
  values.include = settings.Include;
  values.show_hyphen = check(settings.ShowHyphen);
  values.bloom = check(settings.Bloom);
  values.filter_file = settings.FilterFile;
  values.paranoid = check(settings.ParanoidCheck);
  values.quality = check(settings.CalcQuality);
  values.words = settings.PassphraseWords;
  values.separator = settings.Separator;
  values.random_separator = check(settings.RandomSeparator);
  values.capitalise = settings.Capitalise;
  values.add_digit = check(settings.AddDigit);
  values.add_symbol = check(settings.AddSymbol);
  values.word_list = settings.WordList;
  return values;
}
