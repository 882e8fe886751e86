/*
 * Moves values between the window's controls and its settings. One table ties each control to a
 * pointer to the setting it edits, and both directions walk that table, so a new control needs
 * only a new row as long as its setting has a type already handled. The type of the setting picks
 * how it is converted: Read and Show visit the same variant with matching branches, so a change to
 * one branch usually needs its counterpart changed. Number fields pass through ParseFieldNumber
 * and FieldNumberText, which undo each other.
 */
#include "gui/rules/settings_exchange.h"

#include <charconv>
#include <limits>
#include <variant>

#include "engine/rule_of_password_rules.h"
#include "gui/rules/prefs.h"
#include "gui/rules/rule_effect.h"

namespace {

using Settings = GenerationSettings;

// The setting a control shows, by its type: a text field, a number field, a
// symbol set's three-state box, a switch's box, the algorithm's radio
// buttons or the capitals list.
using Member =
    std::variant<std::string Settings::*, std::uint32_t Settings::*, SetState Settings::*,
                 bool Settings::*, GenerationAlgorithm Settings::*, Capitalisation Settings::*>;

// The type of `member` decides which DialogControls calls are made for `id`, so it has to suit the
// kind of control. `validated_as` is looked at for text settings alone.
struct ControlBinding {
  ControlId id;
  Member member;
  // Exclude, Include, Site or Rules: a text the engine's validation must
  // accept.
  SettingField validated_as = SettingField::None;
};

// The engine's refusal of a text field's value.
std::optional<ValidationError> ValidateText(SettingField field, const std::string& text) {
  // A site is checked against the known sites, so the first such check may be what loads that
  // list. Exclude and Include take the default branch.
  switch (field) {
    case SettingField::Site:
      return ValidateSite(text, KnownSites());
    case SettingField::Rules:
      return ValidateRulesText(text);
    default:
      return ValidateSymbolText(field, text);
  }
}

// The exchange's order.
// clang-format off
const ControlBinding kControlBindings[] = {
    {kFilterEdit,         &Settings::FilterFile},
    {kCapitalBox,         &Settings::CapitalLetters},
    {kSmallBox,           &Settings::SmallLetters},
    {kNumeralsBox,        &Settings::Numerals},
    {kSpecialBox,         &Settings::SpecialSymbols},
    {kMaxLengthEdit,      &Settings::MaxPassLen},
    {kMinLengthEdit,      &Settings::MinPassLen},
    {kCountEdit,          &Settings::NumOfPass},
    {kAlgorithmGroup,     &Settings::Algorithm},
    {kShowHyphenBox,      &Settings::ShowHyphen},
    {kParanoidBox,        &Settings::ParanoidCheck},
    {kBloomBox,           &Settings::Bloom},
    {kQualityBox,         &Settings::CalcQuality},
    {kExcludeEdit,        &Settings::Exclude, SettingField::Exclude},
    {kIncludeEdit,        &Settings::Include, SettingField::Include},
    {kWordsEdit,          &Settings::PassphraseWords},
    {kSeparatorEdit,      &Settings::Separator},
    {kRandomSeparatorBox, &Settings::RandomSeparator},
    {kCapitalsCombo,      &Settings::Capitalise},
    {kAddDigitBox,        &Settings::AddDigit},
    {kAddSymbolBox,       &Settings::AddSymbol},
    {kWordListEdit,       &Settings::WordList},
    {kSiteEdit,           &Settings::Site,    SettingField::Site},
    {kRulesEdit,          &Settings::Rules,   SettingField::Rules},
};
// clang-format on

// One control's reading; false after a failure it has reported.
bool Read(const ControlBinding& binding, DialogControls& controls, WindowSettings& values) {
  Settings& settings = values;
  const ControlId id = binding.id;
  // std::visit instantiates this for each type in Member, and `if constexpr` keeps just the branch
  // that compiles for that type.
  const auto read = [&](auto member) -> bool {
    using Type = std::remove_cvref_t<decltype(settings.*member)>;
    if constexpr (std::is_same_v<Type, std::string>) {
      std::string text = controls.GetText(id);
      // The check comes before the assignment, so a refused text leaves the old value in place.
      if (binding.validated_as != SettingField::None) {
        if (const auto error = ValidateText(binding.validated_as, text)) {
          controls.ExchangeRefused(id, error->text, error->caption);
          return false;
        }
      }
      settings.*member = std::move(text);
    } else if constexpr (std::is_same_v<Type, std::uint32_t>) {
      // Only the form of the number is checked here; whether a length or count makes sense is not
      // decided in this step.
      const std::optional<std::uint32_t> number = ParseFieldNumber(controls.GetText(id));
      if (!number) {
        controls.ExchangeFailed(id);
        return false;
      }
      settings.*member = *number;
    } else if constexpr (std::is_same_v<Type, SetState>) {
      settings.*member = ToSetState(controls.GetCheck(id));
    } else if constexpr (std::is_same_v<Type, bool>) {
      const CheckState state = controls.GetCheck(id);
      // A bool cannot hold three states: the third one is stored as false and noted separately in
      // `values`, from where Show restores it.
      settings.*member = state == CheckState::Checked;
      values.SetThirdState(member, state == CheckState::Third);
    } else if constexpr (std::is_same_v<Type, GenerationAlgorithm>) {
      const std::optional<GenerationAlgorithm> checked = controls.GetAlgorithm();
      // With no radio button checked the setting still gets a valid algorithm, so code that must
      // tell this from a real choice of RandomCharacters has to look at no_algorithm.
      values.no_algorithm = !checked;
      settings.*member = checked.value_or(GenerationAlgorithm::RandomCharacters);
    } else {
      // A type added to Member without a branch of its own stops the build here instead of being
      // treated as the capitals list.
      static_assert(std::is_same_v<Type, Capitalisation>);
      settings.*member = controls.GetCapitalisation();
    }
    return true;
  };
  return std::visit(read, binding.member);
}

void Show(const ControlBinding& binding, const WindowSettings& values, DialogControls& controls) {
  const Settings& settings = values;
  const ControlId id = binding.id;
  const auto show = [&](auto member) {
    using Type = std::remove_cvref_t<decltype(settings.*member)>;
    if constexpr (std::is_same_v<Type, std::string>) {
      controls.SetText(id, settings.*member);
    } else if constexpr (std::is_same_v<Type, std::uint32_t>) {
      controls.SetText(id, FieldNumberText(settings.*member));
    } else if constexpr (std::is_same_v<Type, SetState>) {
      controls.SetCheck(id, ToCheckState(settings.*member));
    } else if constexpr (std::is_same_v<Type, bool>) {
      // The third state is asked for first, because the bool beside it is false and would show as
      // unchecked.
      controls.SetCheck(id, values.InThirdState(member) ? CheckState::Third
                            : settings.*member          ? CheckState::Checked
                                                        : CheckState::Unchecked);
    } else if constexpr (std::is_same_v<Type, GenerationAlgorithm>) {
      // The stored algorithm is only a fallback while no_algorithm is set, so no button is checked
      // for it.
      controls.SetAlgorithm(values.no_algorithm ? std::nullopt : std::optional(settings.*member));
    } else {
      static_assert(std::is_same_v<Type, Capitalisation>);
      controls.SetCapitalisation(settings.*member);
    }
  };
  std::visit(show, binding.member);
}

}  // namespace

bool ReadControls(DialogControls& controls, WindowSettings& values) {
  // Settings of controls before the failing one have already been written, so after false `values`
  // holds a mix of new and old.
  for (const ControlBinding& binding : kControlBindings)
    if (!Read(binding, controls, values)) return false;
  return true;
}

void ShowValues(const WindowSettings& values, DialogControls& controls) {
  for (const ControlBinding& binding : kControlBindings) Show(binding, values, controls);
}

// Leading blanks are removed by hand because from_chars skips none. So "  12" gives 12, while an
// empty or blank text, "+5" and "12 " give nullopt.
std::optional<std::uint32_t> ParseFieldNumber(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);
  if (!text.empty() && text.front() == '+') return std::nullopt;  // from_chars would not take it
  // Wider than the result, so a number such as 3000000000 is parsed and then turned away by the
  // range test; one too large even for 64 bits comes back as an error from from_chars.
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars stops at the first character that is no digit without calling it an error, so "12a"
  // is caught only by comparing `end` with the end of the text.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(number));
}

// Showing the number as signed keeps the round trip whole: 4294967295 shows as "-1", which
// ParseFieldNumber reads back as 4294967295. Shown as unsigned, anything above 2147483647 would be
// refused when read again.
std::string FieldNumberText(std::uint32_t number) {
  return std::to_string(static_cast<std::int32_t>(number));
}
