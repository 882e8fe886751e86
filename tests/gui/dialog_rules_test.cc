// The main window's rules without a window: the exchange with the controls,
// the symbol-set boxes, the up-down stepping and the re-layout.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gui/rules/prefs.h"
#include "gui/rules/settings_exchange.h"
#include "gui/rules/symbol_set_rules.h"
#include "gui/settings/dialog_template.h"
#include "gui/settings/dialog_widgets.h"

namespace {

using enum CheckState;

// The controls as a table: texts, check states and the algorithm's buttons.
class FakeControls : public DialogControls {
 public:
  // Throws std::out_of_range for a control that was never given a text, and GetCheck does the same
  // for a check state, so a test must call ShowValues before ReadControls.
  std::string GetText(ControlId id) const override { return texts.at(id); }
  void SetText(ControlId id, std::string_view text) override { texts[id] = text; }
  CheckState GetCheck(ControlId id) const override { return checks.at(id); }
  void SetCheck(ControlId id, CheckState state) override { checks[id] = state; }
  std::optional<GenerationAlgorithm> GetAlgorithm() const override { return algorithm; }
  void SetAlgorithm(std::optional<GenerationAlgorithm> shown) override { algorithm = shown; }
  Capitalisation GetCapitalisation() const override { return capitalise; }
  void SetCapitalisation(Capitalisation shown) override { capitalise = shown; }
  void ExchangeFailed(ControlId id) override { failed.push_back(id); }
  // A refused text goes into both lists: failed holds one entry per bad control whether or not
  // there is a message, while refusals stays empty for a plain ExchangeFailed.
  void ExchangeRefused(ControlId id, std::string_view text, std::string_view caption) override {
    failed.push_back(id);
    refusals.push_back(std::string(caption) + ": " + std::string(text));
  }

  std::map<ControlId, std::string> texts;
  std::map<ControlId, CheckState> checks;
  std::optional<GenerationAlgorithm> algorithm;
  Capitalisation capitalise = Capitalisation::None;
  std::vector<ControlId> failed;
  std::vector<std::string> refusals;  // "caption: text" of each refused text
};

// Differs from OtherValues in each field compared by kSteps. A test can therefore start from one
// set, read in the other, and tell for each step whether the new value was taken or the old one
// kept.
WindowSettings SomeValues() {
  WindowSettings values;
  values.FilterFile = "/filters/words.bf";
  values.SmallLetters = SetState::Required;
  // Allowed is the state a box shows as Third; Required and Off are its checked and unchecked
  // states.
  values.CapitalLetters = SetState::Allowed;
  values.Numerals = SetState::Off;
  values.SpecialSymbols = SetState::Required;
  values.MaxPassLen = 12;
  values.MinPassLen = 8;
  values.NumOfPass = 20;
  values.Algorithm = GenerationAlgorithm::RandomCharacters;
  values.ShowHyphen = true;
  values.ParanoidCheck = false;
  values.Bloom = true;
  values.CalcQuality = false;
  values.Exclude = "l1O0";
  values.Include = "\xC3\xA9";  // one character of two bytes
  values.PassphraseWords = 8;
  values.Separator = "";
  values.RandomSeparator = true;
  values.Capitalise = Capitalisation::One;
  values.AddDigit = true;
  values.AddSymbol = false;
  values.WordList = "/lists/mine.txt";
  return values;
}

WindowSettings OtherValues() {
  WindowSettings values;
  values.FilterFile = "/other.bf";
  values.SmallLetters = SetState::Off;
  values.CapitalLetters = SetState::Required;
  values.Numerals = SetState::Allowed;
  values.SpecialSymbols = SetState::Off;
  values.MaxPassLen = 30;
  values.MinPassLen = 20;
  values.NumOfPass = 3;
  values.Algorithm = GenerationAlgorithm::Pronounceable;
  values.ShowHyphen = false;
  values.ParanoidCheck = true;
  values.Bloom = false;
  values.CalcQuality = true;
  values.Exclude = "x";
  values.Include = "y";
  values.PassphraseWords = 4;
  values.Separator = " + ";
  values.RandomSeparator = false;
  values.Capitalise = Capitalisation::All;
  values.AddDigit = false;
  values.AddSymbol = true;
  values.WordList = "";
  // The third state is held beside the bool, which stays false here. Comparing Bloom alone could
  // not tell this from a switch that is simply off.
  values.SetThirdState(&GenerationSettings::Bloom, true);
  return values;
}

// The steps of the exchange in their order, each comparing its values.
using Values = const WindowSettings&;
using StepEqual = bool (*)(Values, Values);
// A step's place in this array is the failing_step number of the failure cases: 0 is the filter
// file, 1 the symbol sets, 2 and 3 the lengths, 4 the count, 5 the algorithm, 6 the switches, 7
// and 8 the symbol texts, 9 the word count and 10 the remaining passphrase options. Moving or
// inserting a step means renumbering those cases.
const StepEqual kSteps[] = {
    [](Values a, Values b) { return a.FilterFile == b.FilterFile; },
    [](Values a, Values b) {
      return a.SmallLetters == b.SmallLetters && a.CapitalLetters == b.CapitalLetters &&
             a.Numerals == b.Numerals && a.SpecialSymbols == b.SpecialSymbols;
    },
    [](Values a, Values b) { return a.MaxPassLen == b.MaxPassLen; },
    [](Values a, Values b) { return a.MinPassLen == b.MinPassLen; },
    [](Values a, Values b) { return a.NumOfPass == b.NumOfPass; },
    [](Values a, Values b) {
      // A missing algorithm is read back as RandomCharacters with no_algorithm set, so both fields
      // are needed to tell it from random characters chosen by the user.
      return a.Algorithm == b.Algorithm && a.no_algorithm == b.no_algorithm;
    },
    [](Values a, Values b) {
      // Bloom is false both for an unchecked box and for one in its third state; only InThirdState
      // separates the two.
      return a.ShowHyphen == b.ShowHyphen && a.ParanoidCheck == b.ParanoidCheck &&
             a.Bloom == b.Bloom && a.CalcQuality == b.CalcQuality &&
             a.InThirdState(&GenerationSettings::Bloom) ==
                 b.InThirdState(&GenerationSettings::Bloom);
    },
    [](Values a, Values b) { return a.Exclude == b.Exclude; },
    [](Values a, Values b) { return a.Include == b.Include; },
    [](Values a, Values b) { return a.PassphraseWords == b.PassphraseWords; },
    [](Values a, Values b) {
      return a.Separator == b.Separator && a.RandomSeparator == b.RandomSeparator &&
             a.Capitalise == b.Capitalise && a.AddDigit == b.AddDigit &&
             a.AddSymbol == b.AddSymbol && a.WordList == b.WordList;
    },
};

TEST(SettingsExchange, ShowsAndReadsEveryValue) {
  const WindowSettings shown = SomeValues();
  FakeControls controls;
  ShowValues(shown, controls);
  EXPECT_EQ(controls.texts[kCountEdit], "20");
  EXPECT_EQ(controls.checks[kCapitalBox], Third);
  EXPECT_EQ(controls.checks[kShowHyphenBox], Checked);
  EXPECT_EQ(controls.algorithm, GenerationAlgorithm::RandomCharacters);

  // Starting from values that all differ means a field the reading skipped would still hold its
  // old value and fail its step. The third state of Bloom, set here but not in the values shown,
  // has to be cleared as well.
  WindowSettings saved = OtherValues();
  EXPECT_TRUE(ReadControls(controls, saved));
  for (const StepEqual equal : kSteps) EXPECT_TRUE(equal(saved, shown));
  EXPECT_TRUE(controls.failed.empty());
}

// A switch's third state and a missing algorithm are shown as they are held
// and read back from the boxes; a run then sees the switch off and random
// characters.
TEST(SettingsExchange, KeepsTheWindowsOwnStates) {
  // These values already carry Bloom in its third state, so only the missing algorithm has to be
  // added.
  WindowSettings values = OtherValues();
  values.no_algorithm = true;
  values.Algorithm = GenerationAlgorithm::RandomCharacters;
  FakeControls controls;
  ShowValues(values, controls);
  EXPECT_EQ(controls.checks[kBloomBox], Third);
  EXPECT_EQ(controls.algorithm, std::nullopt);

  // Bloom starts out true here, so finding it false afterwards proves that the third state was
  // written as off and not merely left alone.
  WindowSettings read = SomeValues();
  EXPECT_TRUE(ReadControls(controls, read));
  EXPECT_TRUE(read.no_algorithm);
  EXPECT_EQ(read.Algorithm, GenerationAlgorithm::RandomCharacters);
  EXPECT_TRUE(read.InThirdState(&GenerationSettings::Bloom));
  EXPECT_FALSE(read.Bloom);  // only a checked box switches on

  // The second reading goes into the same values, which now hold a third state and no algorithm,
  // so it must clear both marks as well as set the new values.
  controls.checks[kBloomBox] = Checked;
  controls.algorithm = GenerationAlgorithm::Passphrase;
  EXPECT_TRUE(ReadControls(controls, read));
  EXPECT_FALSE(read.no_algorithm);
  EXPECT_EQ(read.Algorithm, GenerationAlgorithm::Passphrase);
  EXPECT_FALSE(read.InThirdState(&GenerationSettings::Bloom));
  EXPECT_TRUE(read.Bloom);
}

// A step that fails reports its control and ends the reading: the steps
// before it are taken, it and the later ones keep the old values.
TEST(SettingsExchange, AFailingStepEndsTheReading) {
  struct Case {
    ControlId control;
    std::string text;
    std::size_t failing_step;
    const char* refusal = nullptr;  // the message of a refused text
  };
  // One character over the limit. Each 'a' is a single byte, so this text is too long in bytes and
  // in characters alike.
  const std::string too_long(kMaxSymbolText + 1, 'a');
  // The messages start with ": " because FakeControls joins caption and text that way; the caption
  // is put in front once the control is known.
  constexpr char kTooLong[] = ": Enter at most 256 characters";
  constexpr char kControl[] = ": Control characters cannot be used as symbols";
  // An empty or malformed number fails without a message, while a symbol text is refused with one.
  // 2147483648 is one more than a signed 32-bit number can hold. In "caf\xE9" the last byte opens
  // a sequence of three bytes that never comes, which makes the text invalid UTF-8.
  const Case kCases[] = {
      {kMaxLengthEdit, "", 2},
      {kMinLengthEdit, "9x", 3},
      {kCountEdit, "", 4},
      {kCountEdit, "2147483648", 4},
      {kExcludeEdit, too_long, 7, kTooLong},
      {kIncludeEdit, too_long, 8, kTooLong},
      {kExcludeEdit, "ab\tc", 7, kControl},          // C0
      {kIncludeEdit, "\x7F", 8, kControl},           // DEL
      {kExcludeEdit, "x\xC2\x85", 7, kControl},      // C1: next line
      {kIncludeEdit, "\xE2\x80\xA8y", 8, kControl},  // line separator
      {kIncludeEdit, "a\xE2\x80\xA9", 8, kControl},  // paragraph separator
      {kExcludeEdit, "caf\xE9", 7, ": The symbols are not valid UTF-8 text"},
      {kWordsEdit, "", 9},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.control);
    const WindowSettings shown = SomeValues();
    FakeControls controls;
    ShowValues(shown, controls);
    // Set after ShowValues, which would otherwise overwrite the bad text with a good one.
    controls.texts[c.control] = c.text;

    const WindowSettings old = OtherValues();
    WindowSettings saved = old;
    EXPECT_FALSE(ReadControls(controls, saved));
    // Exactly one entry: the failure is reported once, and no later control gets as far as
    // reporting its own.
    EXPECT_EQ(controls.failed, std::vector<ControlId>{c.control});
    if (c.refusal != nullptr) {
      const char* caption =
          c.control == kExcludeEdit ? "Invalid excluded symbols" : "Invalid included symbols";
      EXPECT_EQ(controls.refusals, std::vector<std::string>{caption + std::string(c.refusal)});
    } else {
      EXPECT_TRUE(controls.refusals.empty());
    }
    // With failing_step 4, steps 0 to 3 must equal the values shown and steps 4 to 10 the old
    // ones. Since the two sets differ in every step, no comparison can pass by chance.
    for (std::size_t step = 0; step < std::size(kSteps); ++step) {
      EXPECT_TRUE(kSteps[step](saved, step < c.failing_step ? shown : old)) << "step " << step;
    }
  }
}

// The limit counts characters, not bytes: each one here takes two bytes, so the accepted text is
// twice kMaxSymbolText bytes long.
TEST(SettingsExchange, SymbolTextsMayHoldTheirLimitInCharactersOfSeveralBytes) {
  std::string limit;
  for (std::size_t i = 0; i < kMaxSymbolText; ++i) limit += "\xC3\xA9";
  FakeControls controls;
  WindowSettings values = SomeValues();
  ShowValues(values, controls);
  controls.texts[kExcludeEdit] = limit;
  EXPECT_TRUE(ReadControls(controls, values));
  EXPECT_EQ(values.Exclude, limit);
}

// The text is read as a signed 32-bit number and returned as the unsigned number of the same bits,
// so "-1" gives 4294967295. That is why "2147483648" is refused although it would fit the unsigned
// type. Blanks are allowed in front but not behind, and a plus sign is not accepted.
TEST(FieldNumber, ReadsSignedDecimalsAndKeepsTheirBits) {
  struct Case {
    const char* text;
    std::optional<std::uint32_t> number;
  };
  const Case kCases[] = {
      {"7", 7u},
      {"  12", 12u},
      {"0", 0u},
      {"2147483647", 2147483647u},
      {"-1", 4294967295u},
      {"-2147483648", 2147483648u},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"12 ", std::nullopt},
      {"+3", std::nullopt},
      {"1a", std::nullopt},
      {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : kCases) EXPECT_EQ(ParseFieldNumber(c.text), c.number) << c.text;
  // The way back reads the same bits as signed, so 4294967295 is shown as "-1" again.
  EXPECT_EQ(FieldNumberText(4294967295u), "-1");
  EXPECT_EQ(FieldNumberText(65536), "65536");
}

TEST(SymbolSetRules, ClicksCycleThroughTheStatesABoxHas) {
  struct Case {
    SymbolSet set;
    bool pronounceable;
    std::vector<CheckState> after_clicks;  // from unchecked
  };
  // Only the two letter sets lose their third state for pronounceable passwords. Their third click
  // shows it: the box is back at checked, having gone straight from checked to unchecked.
  const Case kCases[] = {
      {SymbolSet::Numerals, false, {Checked, Third, Unchecked}},
      {SymbolSet::Small, false, {Checked, Third, Unchecked}},
      {SymbolSet::Special, true, {Checked, Third, Unchecked}},
      {SymbolSet::Small, true, {Checked, Unchecked, Checked}},
      {SymbolSet::Capital, true, {Checked, Unchecked, Checked}},
  };
  for (const Case& c : kCases) {
    CheckState state = Unchecked;
    std::vector<CheckState> seen;
    for (std::size_t i = 0; i < c.after_clicks.size(); ++i) {
      // Each click starts from the state the previous one left, so a single wrong transition also
      // shifts the states after it.
      state = StateAfterClick(state, HasThirdState(c.set, c.pronounceable));
      seen.push_back(state);
    }
    EXPECT_EQ(seen, c.after_clicks) << static_cast<int>(c.set) << " " << c.pronounceable;
  }
}

TEST(SymbolSetRules, PronounceablePasswordsAlwaysKeepALetterSet) {
  struct Case {
    SymbolSetStates before;
    SymbolSet clicked;
    bool pronounceable;
    SymbolSetStates after;
  };
  // The first two states of each row are the small and capital letters. When the clicked letter
  // box leaves both off, the other one is checked, so the user's click stands. Nothing changes
  // while one letter set is still on, when the passwords are not pronounceable, or when the
  // clicked box is not a letter set, even if both letter sets are off.
  const Case kCases[] = {
      {{Unchecked, Unchecked, Checked, Checked},
       SymbolSet::Small,
       true,
       {Unchecked, Checked, Checked, Checked}},
      {{Unchecked, Unchecked, Checked, Checked},
       SymbolSet::Capital,
       true,
       {Checked, Unchecked, Checked, Checked}},
      {{Checked, Unchecked, Unchecked, Unchecked},
       SymbolSet::Capital,
       true,
       {Checked, Unchecked, Unchecked, Unchecked}},
      {{Unchecked, Unchecked, Checked, Checked},
       SymbolSet::Small,
       false,
       {Unchecked, Unchecked, Checked, Checked}},
      {{Unchecked, Unchecked, Unchecked, Unchecked},
       SymbolSet::Numerals,
       true,
       {Unchecked, Unchecked, Unchecked, Unchecked}},
  };
  for (const Case& c : kCases) {
    SymbolSetStates states = c.before;
    ApplyLetterSetRule(states, c.clicked, c.pronounceable);
    EXPECT_EQ(states, c.after) << static_cast<int>(c.clicked) << " " << c.pronounceable;
  }

  // Switching to pronounceable passwords turns the third state of the letter boxes into checked
  // and leaves the other two boxes alone; without pronounceable passwords no box changes.
  SymbolSetStates states{Third, Third, Third, Third};
  ApplySymbolSetStyles(states, false);
  EXPECT_EQ(states, (SymbolSetStates{Third, Third, Third, Third}));
  ApplySymbolSetStyles(states, true);
  EXPECT_EQ(states, (SymbolSetStates{Checked, Checked, Third, Third}));

  // With no click to go by, the small letters are the set that gets switched on.
  states = {Unchecked, Unchecked, Checked, Third};
  KeepALetterSet(states);
  EXPECT_EQ(states, (SymbolSetStates{Checked, Unchecked, Checked, Third}));
  // Capitals in their third state count as a letter set in use, so the small letters stay off.
  states = {Unchecked, Third, Unchecked, Unchecked};
  KeepALetterSet(states);
  EXPECT_EQ(states.small, Unchecked);
}

TEST(UpDown, StepsWithinItsRangeFromTheNumberShown) {
  // The number shown is the starting point when there is one, and last is used only when there is
  // none. Both ends of the range can be reached.
  struct Case {
    std::optional<std::int32_t> shown;
    std::int32_t last;
    int delta;
    std::int32_t low, high;
    std::int32_t result;
  };
  // The step is taken first and the result then brought into the range: -5 goes to -4 and then to
  // 4, whereas limiting first would give 5. From 2147483647 the sum no longer fits 32 bits, yet
  // the result must be the upper end, not a wrapped negative number limited to 4.
  const Case kCases[] = {
      {7, 1, 1, 1, 65536, 8},
      {65536, 1, 1, 1, 65536, 65536},
      {1, 1, -1, 1, 65536, 1},
      {500, 4, 1, 4, 128, 128},  // a number typed outside the range comes back into it
      {0, 4, -1, 4, 128, 4},
      {-5, 4, 1, 4, 128, 4},
      {std::nullopt, 9, 1, 4, 128, 10},  // no number shown: from where the arrows left it
      {2147483647, 4, 1, 4, 128, 128},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(UpDownStep(c.shown, c.last, c.delta, c.low, c.high), c.result)
        << c.shown.value_or(-1) << " " << c.delta;
  }
}

// The growth is measured from the initial size, and the new rectangle is worked out from the
// initial one. With 40 by 25 more, a width of 100 becomes 140, a height of 30 becomes 55 and a
// left edge of 10 moves to 50; each rule uses only the parts of the growth that concern it.
TEST(DialogTemplate, ControlsFollowTheirRuleWhenTheWindowGrows) {
  const QRect initial(10, 20, 100, 30);
  const QSize growth(40, 25);
  EXPECT_EQ(LaidOutRect(initial, LayoutRule::Fixed, growth), initial);
  EXPECT_EQ(LaidOutRect(initial, LayoutRule::GrowWidth, growth), QRect(10, 20, 140, 30));
  EXPECT_EQ(LaidOutRect(initial, LayoutRule::GrowBoth, growth), QRect(10, 20, 140, 55));
  EXPECT_EQ(LaidOutRect(initial, LayoutRule::FollowRightEdge, growth), QRect(50, 20, 100, 30));
}

}  // namespace
