#include "gui/rules/dialog_values.h"

#include <charconv>
#include <limits>

namespace {

// Characters of a UTF-8 text: every byte that does not continue a sequence.
std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

// One step of the exchange on one control and one value; false after a
// failure it has reported.
class Exchange {
 public:
  Exchange(DialogControls& controls, bool save) : m_controls(controls), m_save(save) {}

  void Text(ControlId id, std::string& value) {
    Move(id, value, &DialogControls::GetText, &DialogControls::SetText);
  }

  bool LimitedText(ControlId id, std::string& value, std::size_t limit) {
    if (!m_save) {
      m_controls.SetText(id, value);
      return true;
    }
    std::string text = m_controls.GetText(id);
    if (CharacterCount(text) > limit) return Fail(id);
    value = std::move(text);
    return true;
  }

  void Check(ControlId id, CheckState& value) {
    Move(id, value, &DialogControls::GetCheck, &DialogControls::SetCheck);
  }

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

  void Algorithm(std::optional<GenerationAlgorithm>& algorithm) {
    if (m_save) {
      algorithm = m_controls.GetAlgorithm();
    } else {
      m_controls.SetAlgorithm(algorithm);
    }
  }

 private:
  // A value that cannot fail: from the control when saving, to it when loading.
  template <class Value, class Get, class Set>
  void Move(ControlId id, Value& value, Get get, Set set) {
    if (m_save) {
      value = (m_controls.*get)(id);
    } else {
      (m_controls.*set)(id, value);
    }
  }

  bool Fail(ControlId id) {
    m_controls.ExchangeFailed(id);
    return false;
  }

  DialogControls& m_controls;
  bool m_save;
};

bool IsChecked(CheckState state) { return state == CheckState::Checked; }

CheckState SwitchState(std::uint32_t value) {
  return CheckStateFromNumber(static_cast<int>(value));
}

std::uint32_t SwitchValue(CheckState state) { return static_cast<std::uint32_t>(state); }

// The algorithm of the values: random characters when no button is checked.
GenerationAlgorithm AlgorithmOf(const DialogValues& values) {
  return values.algorithm.value_or(GenerationAlgorithm::RandomCharacters);
}

}  // namespace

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
  return exchange.LimitedText(kIncludeEdit, values.include, kMaxSymbolText);
}

std::optional<std::uint32_t> ParseFieldNumber(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);
  if (!text.empty() && text.front() == '+') return std::nullopt;  // from_chars would not take it
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(number));
}

std::string FieldNumberText(std::uint32_t number) {
  return std::to_string(static_cast<std::int32_t>(number));
}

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
  values.exclude = prefs.Exclude;
  values.include = prefs.Include;
  return values;
}

void StoreDialogValues(const DialogValues& values, Prefs& prefs) {
  prefs.FilterFile = values.filter_file;
  prefs.Mode = ModeFromSymbolSetStates(values.sets, AlgorithmOf(values));
  prefs.MaxPassLen = InRange(values.max_length, kMaxPassLenRange);
  prefs.MinPassLen = InRange(values.min_length, kMinPassLenRange);
  prefs.NumOfPass = InRange(values.count, kNumOfPassRange);
  prefs.Algorithm = AlgorithmOf(values);
  prefs.ShowHyphen = SwitchValue(values.show_hyphen);
  prefs.ParanoidCheck = SwitchValue(values.paranoid);
  prefs.Bloom = SwitchValue(values.bloom);
  prefs.CalcQuality = SwitchValue(values.quality);
  prefs.Exclude = values.exclude;
  prefs.Include = values.include;
}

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
  return settings;
}

DialogValues DialogValuesFrom(const GenerationSettings& settings) {
  const auto check = [](bool on) { return on ? CheckState::Checked : CheckState::Unchecked; };
  DialogValues values;
  values.algorithm = settings.Algorithm;
  values.count = settings.NumOfPass;
  values.min_length = settings.MinPassLen;
  values.max_length = settings.MaxPassLen;
  values.sets = {ToCheckState(settings.SmallLetters), ToCheckState(settings.CapitalLetters),
                 ToCheckState(settings.Numerals), ToCheckState(settings.SpecialSymbols)};
  values.exclude = settings.Exclude;
  values.include = settings.Include;
  values.show_hyphen = check(settings.ShowHyphen);
  values.bloom = check(settings.Bloom);
  values.filter_file = settings.FilterFile;
  values.paranoid = check(settings.ParanoidCheck);
  values.quality = check(settings.CalcQuality);
  return values;
}
