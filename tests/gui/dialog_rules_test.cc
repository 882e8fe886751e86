// The main window's rules without a window: the exchange with the controls,
// the conversions of its values, the symbol-set boxes, the up-down stepping
// and the re-layout.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "gui/rules/dialog_values.h"
#include "gui/rules/symbol_set_rules.h"
#include "gui/settings/dialog_template.h"
#include "gui/settings/dialog_widgets.h"

namespace {

using enum CheckState;

// The controls as a table: texts, check states and the algorithm's buttons.
class FakeControls : public DialogControls {
 public:
  // at() throws for a control that was never set, so a test has to load the controls before it
  // saves from them.
  std::string GetText(ControlId id) const override { return texts.at(id); }
  void SetText(ControlId id, std::string_view text) override { texts[id] = text; }
  CheckState GetCheck(ControlId id) const override { return checks.at(id); }
  void SetCheck(ControlId id, CheckState state) override { checks[id] = state; }
  std::optional<GenerationAlgorithm> GetAlgorithm() const override { return algorithm; }
  void SetAlgorithm(std::optional<GenerationAlgorithm> shown) override { algorithm = shown; }
  Capitalisation GetCapitalisation() const override { return capitalise; }
  void SetCapitalisation(Capitalisation shown) override { capitalise = shown; }
  void ExchangeFailed(ControlId id) override { failed.push_back(id); }
  // A refusal is also entered in `failed`, so a test can check the failing control in the same way
  // whether or not a message came with it.
  void ExchangeRefused(ControlId id, std::string_view text, std::string_view caption) override {
    failed.push_back(id);
    refusals.push_back(std::string(caption) + ": " + std::string(text));
  }

  std::map<ControlId, std::string> texts;
  std::map<ControlId, CheckState> checks;
  // Empty while no algorithm button is checked.
  std::optional<GenerationAlgorithm> algorithm;
  Capitalisation capitalise = Capitalisation::None;
  std::vector<ControlId> failed;
  std::vector<std::string> refusals;  // "caption: text" of each refused text
};

// Differs from OtherValues() in every field. The exchange tests rely on this: a field that was not
// copied, or was copied when it should not have been, then always shows. Keep the two apart when a
// field is added.
DialogValues SomeValues() {
  DialogValues values;
  values.filter_file = "/filters/words.bf";
  // The order is small letters, capital letters, numerals and special characters. Checked stands
  // for required, Third for allowed and Unchecked for off.
  values.sets = {Checked, Third, Unchecked, Checked};
  values.max_length = 12;
  values.min_length = 8;
  values.count = 20;
  values.algorithm = GenerationAlgorithm::RandomCharacters;
  values.show_hyphen = Checked;
  values.paranoid = Unchecked;
  values.bloom = Checked;
  values.quality = Unchecked;
  values.exclude = "l1O0";
  values.include = "\xC3\xA9";  // one character of two bytes
  values.words = 8;
  values.separator = "";
  values.random_separator = Checked;
  values.capitalise = Capitalisation::One;
  values.add_digit = Checked;
  values.add_symbol = Unchecked;
  values.word_list = "/lists/mine.txt";
  return values;
}

DialogValues OtherValues() {
  DialogValues values;
  values.filter_file = "/other.bf";
  values.sets = {Unchecked, Checked, Third, Unchecked};
  values.max_length = 30;
  values.min_length = 20;
  values.count = 3;
  values.algorithm = GenerationAlgorithm::Pronounceable;
  values.show_hyphen = Unchecked;
  values.paranoid = Checked;
  values.bloom = Unchecked;
  values.quality = Checked;
  values.exclude = "x";
  values.include = "y";
  values.words = 4;
  values.separator = " + ";
  values.random_separator = Unchecked;
  values.capitalise = Capitalisation::All;
  values.add_digit = Unchecked;
  values.add_symbol = Checked;
  values.word_list = "";
  return values;
}

// The steps of the exchange in their order, each comparing its values.
using StepEqual = bool (*)(const DialogValues&, const DialogValues&);
// The index of an entry is the number the failing-step cases use: 0 is the filter file, 2 the
// maximum length, 7 the excluded symbols, 9 the word count. A step added to the exchange needs its
// entry at the same place, and the numbers of the cases after it move up by one.
const StepEqual kSteps[] = {
    [](const DialogValues& a, const DialogValues& b) { return a.filter_file == b.filter_file; },
    [](const DialogValues& a, const DialogValues& b) { return a.sets == b.sets; },
    [](const DialogValues& a, const DialogValues& b) { return a.max_length == b.max_length; },
    [](const DialogValues& a, const DialogValues& b) { return a.min_length == b.min_length; },
    [](const DialogValues& a, const DialogValues& b) { return a.count == b.count; },
    [](const DialogValues& a, const DialogValues& b) { return a.algorithm == b.algorithm; },
    [](const DialogValues& a, const DialogValues& b) {
      // The four check boxes count as one step, since no case fails between them.
      return a.show_hyphen == b.show_hyphen && a.paranoid == b.paranoid && a.bloom == b.bloom &&
             a.quality == b.quality;
    },
    [](const DialogValues& a, const DialogValues& b) { return a.exclude == b.exclude; },
    [](const DialogValues& a, const DialogValues& b) { return a.include == b.include; },
    [](const DialogValues& a, const DialogValues& b) { return a.words == b.words; },
    [](const DialogValues& a, const DialogValues& b) {
      // These passphrase values come after the word count, so a bad word count leaves all six at
      // their old values.
      return a.separator == b.separator && a.random_separator == b.random_separator &&
             a.capitalise == b.capitalise && a.add_digit == b.add_digit &&
             a.add_symbol == b.add_symbol && a.word_list == b.word_list;
    },
};

TEST(ExchangeData, LoadsAndSavesEveryValue) {
  DialogValues shown = SomeValues();
  FakeControls controls;
  // With false the values go to the controls, with true the controls are read back into the
  // values.
  EXPECT_TRUE(ExchangeData(shown, controls, false));
  EXPECT_EQ(controls.texts[kCountEdit], "20");
  EXPECT_EQ(controls.checks[kCapitalBox], Third);
  EXPECT_EQ(controls.algorithm, GenerationAlgorithm::RandomCharacters);

  // Starting from values that differ everywhere makes the comparison below prove that each step
  // wrote its fields.
  DialogValues saved = OtherValues();
  EXPECT_TRUE(ExchangeData(saved, controls, true));
  for (const StepEqual equal : kSteps) EXPECT_TRUE(equal(saved, shown));
  EXPECT_TRUE(controls.failed.empty());
}

// A step that fails reports its control and ends the exchange: the steps
// before it are taken, it and the later ones keep the old values.
TEST(ExchangeData, AFailingStepEndsTheExchange) {
  // `failing_step` is an index into kSteps. A null `refusal` means that the control is reported
  // without a message.
  struct Case {
    ControlId control;
    std::string text;
    std::size_t failing_step;
    const char* refusal = nullptr;  // the message of a refused text
  };
  // One character over the limit, in ASCII so that bytes and characters count alike.
  const std::string too_long(kMaxSymbolText + 1, 'a');
  constexpr char kTooLong[] = ": Enter at most 256 characters";
  constexpr char kControl[] = ": Control characters cannot be used as symbols";
  // Number fields fail when they are empty, hold something after the digits, or exceed the signed
  // 32-bit range: 2147483648 is one too many. Symbol fields are refused with a message. The
  // forbidden characters stand at the start, in the middle and at the end of their texts, so a
  // check of one position alone would not pass.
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
      {kWordsEdit, "", 9},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.control);
    DialogValues shown = SomeValues();
    FakeControls controls;
    ExchangeData(shown, controls, false);
    // Only this text is spoiled after a good load, so no other step has a reason to fail.
    controls.texts[c.control] = c.text;

    const DialogValues old = OtherValues();
    DialogValues saved = old;
    EXPECT_FALSE(ExchangeData(saved, controls, true));
    // Exactly one entry: the failing control is reported once and no later step reports anything.
    EXPECT_EQ(controls.failed, std::vector<ControlId>{c.control});
    if (c.refusal != nullptr) {
      const char* caption =
          c.control == kExcludeEdit ? "Invalid excluded symbols" : "Invalid included symbols";
      EXPECT_EQ(controls.refusals, std::vector<std::string>{caption + std::string(c.refusal)});
    } else {
      EXPECT_TRUE(controls.refusals.empty());
    }
    // For "9x" in the minimum length, step 3 fails: steps 0 to 2 hold the shown values, among them
    // the maximum length 12, while step 3 and those after it keep the old ones, among them the
    // minimum length 20.
    for (std::size_t step = 0; step < std::size(kSteps); ++step) {
      EXPECT_TRUE(kSteps[step](saved, step < c.failing_step ? shown : old)) << "step " << step;
    }
  }
}

// The limit counts characters and not bytes: each character here takes two bytes in UTF-8, so a
// text of twice kMaxSymbolText bytes is still accepted and comes back whole.
TEST(ExchangeData, SymbolTextsMayHoldTheirLimitInCharactersOfSeveralBytes) {
  std::string limit;
  for (std::size_t i = 0; i < kMaxSymbolText; ++i) limit += "\xC3\xA9";
  FakeControls controls;
  DialogValues values = SomeValues();
  ExchangeData(values, controls, false);
  controls.texts[kExcludeEdit] = limit;
  EXPECT_TRUE(ExchangeData(values, controls, true));
  EXPECT_EQ(values.exclude, limit);
}

// A field is read as a signed 32-bit number and handed on as the unsigned number with the same
// bits, so "-1" becomes 4294967295. Leading spaces are accepted; trailing spaces, a plus sign and
// other characters give no number.
TEST(FieldNumber, ReadsSignedDecimalsAndKeepsTheirBits) {
  struct Case {
    const char* text;
    std::optional<std::uint32_t> number;
  };
  // Both ends of the signed range are covered: -2147483648 is the lowest number and keeps its bits
  // as 2147483648, while the same digits without the sign are one above the highest and give
  // nothing.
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
  // The way back reads the bits as signed again, so a negative number shows as it was typed.
  EXPECT_EQ(FieldNumberText(4294967295u), "-1");
  EXPECT_EQ(FieldNumberText(65536), "65536");
}

// The range rules work in both directions: numbers out of range are replaced when the settings are
// loaded into the dialog and again when the dialog's values are stored.
TEST(DialogValues, TakeThePrefsWithTheirRangeRulesAndGiveThemBack) {
  Prefs prefs;
  prefs.Mode = 0x02;
  prefs.Algorithm = GenerationAlgorithm::Pronounceable;
  prefs.NumOfPass = 0;
  prefs.MinPassLen = 2;
  prefs.MaxPassLen = 200;
  prefs.ShowHyphen = 1;
  prefs.Bloom = 2;
  prefs.FilterFile = "f.bf";
  prefs.Exclude = std::string(30000, 'x');  // stored values are cut to the limit
  // The loop runs once more than the limit, which makes the text one two-byte character too long.
  for (std::size_t i = 0; i <= kMaxSymbolText; ++i) prefs.Include += "\xC3\xA9";
  DialogValues values = DialogValuesFromPrefs(prefs);
  EXPECT_EQ(values.exclude, std::string(kMaxSymbolText, 'x'));
  // The cut is made between characters: kMaxSymbolText of them remain, at two bytes each. A cut by
  // bytes would leave half as many.
  EXPECT_EQ(values.include.size(), 2 * kMaxSymbolText);
  // A number out of range gives way to a default and not to the nearest bound: the maximum length
  // 200 becomes 10.
  EXPECT_EQ(values.count, 1u);
  EXPECT_EQ(values.min_length, 8u);
  EXPECT_EQ(values.max_length, 10u);
  EXPECT_EQ(values.algorithm, GenerationAlgorithm::Pronounceable);
  // Bit 0x02 of the mode means that capital letters are allowed, which the box shows as its third
  // state.
  EXPECT_EQ(values.sets, (SymbolSetStates{Unchecked, Third, Unchecked, Unchecked}));
  EXPECT_EQ(values.show_hyphen, Checked);
  EXPECT_EQ(values.filter_file, "f.bf");

  values.max_length = 500;  // typed and never corrected
  values.min_length = 3;
  values.count = 65536;
  StoreDialogValues(values, prefs);
  EXPECT_EQ(prefs.MaxPassLen, 10u);
  EXPECT_EQ(prefs.MinPassLen, 8u);
  // 65536 is within the range of the count and is stored unchanged, unlike the two lengths.
  EXPECT_EQ(prefs.NumOfPass, 65536u);
  EXPECT_EQ(prefs.Mode, 0x22u);  // a third state of a letter set is required when pronounceable
  EXPECT_EQ(prefs.Algorithm, GenerationAlgorithm::Pronounceable);

  // For random characters the third state means allowed again, so the bit 0x20 for required
  // capitals is dropped and 0x22 goes back to 0x02.
  values.algorithm = GenerationAlgorithm::RandomCharacters;
  StoreDialogValues(values, prefs);
  EXPECT_EQ(prefs.Mode, 0x02u);
  EXPECT_EQ(prefs.Algorithm, GenerationAlgorithm::RandomCharacters);
  values.algorithm = std::nullopt;  // no button checked
  StoreDialogValues(values, prefs);
  EXPECT_EQ(prefs.Algorithm, GenerationAlgorithm::RandomCharacters);
}

TEST(DialogValues, KeepThePassphraseSettingsWithTheirRangeRules) {
  Prefs prefs;
  prefs.Algorithm = GenerationAlgorithm::Passphrase;
  prefs.PassphraseWords = 21;
  prefs.Separator = "_";
  prefs.RandomSeparator = 1;
  prefs.Capitalise = 7;  // no such capitalisation
  prefs.AddSymbol = 1;
  prefs.WordList = "/w.txt";
  DialogValues values = DialogValuesFromPrefs(prefs);
  EXPECT_EQ(values.algorithm, GenerationAlgorithm::Passphrase);
  // 21 words are out of range and give way to the default of 6.
  EXPECT_EQ(values.words, 6u);
  EXPECT_EQ(values.separator, "_");
  EXPECT_EQ(values.random_separator, Checked);
  EXPECT_EQ(values.capitalise, Capitalisation::None);
  EXPECT_EQ(values.add_digit, Unchecked);
  EXPECT_EQ(values.add_symbol, Checked);
  EXPECT_EQ(values.word_list, "/w.txt");

  values.words = 2;  // typed: the run reports it, the settings keep the default
  values.capitalise = Capitalisation::All;
  StoreDialogValues(values, prefs);
  // The settings were given 21 and the dialog 2, so the 6 comes from the range rule and from
  // neither of them.
  EXPECT_EQ(prefs.PassphraseWords, 6u);
  EXPECT_EQ(prefs.Capitalise, 3u);
  EXPECT_EQ(prefs.Algorithm, GenerationAlgorithm::Passphrase);
  // The number under which the settings keep the passphrase algorithm. Changing it would change
  // the meaning of settings already stored.
  EXPECT_EQ(StoredAlgorithm(prefs.Algorithm), 2u);
  EXPECT_EQ(GenerationSettingsFrom(values).PassphraseWords, 2u);
}

// Unlike StoreDialogValues, GenerationSettingsFrom corrects no numbers: a count of 0 reaches the
// run as 0.
TEST(DialogValues, GiveTheRunTheValuesAsTheyStand) {
  DialogValues values = SomeValues();
  values.count = 0;  // out of range: the run reports it
  values.quality = Third;
  GenerationSettings settings = GenerationSettingsFrom(values);
  EXPECT_EQ(settings.Algorithm, GenerationAlgorithm::RandomCharacters);
  EXPECT_EQ(settings.NumOfPass, 0u);
  EXPECT_EQ(settings.MinPassLen, 8u);
  EXPECT_EQ(settings.MaxPassLen, 12u);
  // The three states of a set box map to Required, Allowed and Off; SomeValues() has one of each
  // among its first three sets.
  EXPECT_EQ(settings.SmallLetters, SetState::Required);
  EXPECT_EQ(settings.CapitalLetters, SetState::Allowed);
  EXPECT_EQ(settings.Numerals, SetState::Off);
  EXPECT_TRUE(settings.ShowHyphen);
  EXPECT_TRUE(settings.Bloom);
  EXPECT_FALSE(settings.ParanoidCheck);
  EXPECT_FALSE(settings.CalcQuality);  // only a checked box switches on
  EXPECT_EQ(settings.FilterFile, "/filters/words.bf");
  EXPECT_EQ(settings.Include, "\xC3\xA9");
  EXPECT_EQ(settings.PassphraseWords, 8u);
  EXPECT_EQ(settings.Separator, "");
  EXPECT_TRUE(settings.RandomSeparator);
  EXPECT_EQ(settings.Capitalise, Capitalisation::One);
  EXPECT_TRUE(settings.AddDigit);
  EXPECT_FALSE(settings.AddSymbol);
  EXPECT_EQ(settings.WordList, "/lists/mine.txt");

  values.algorithm = GenerationAlgorithm::Pronounceable;
  EXPECT_EQ(GenerationSettingsFrom(values).Algorithm, GenerationAlgorithm::Pronounceable);
  // A run needs some algorithm, so with no button checked it gets random characters.
  values.algorithm = std::nullopt;
  EXPECT_EQ(GenerationSettingsFrom(values).Algorithm, GenerationAlgorithm::RandomCharacters);
}

// A box with a third state goes round unchecked, checked, third; one without it switches between
// unchecked and checked.
TEST(SymbolSetRules, ClicksCycleThroughTheStatesABoxHas) {
  struct Case {
    SymbolSet set;
    bool pronounceable;
    std::vector<CheckState> after_clicks;  // from unchecked
  };
  // The letter boxes lose their third state for pronounceable passwords only, and the box for
  // special characters keeps it even then.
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
      // Each click starts from the state the one before it left, so the list is a real sequence of
      // clicks.
      state = StateAfterClick(state, HasThirdState(c.set, c.pronounceable));
      seen.push_back(state);
    }
    EXPECT_EQ(seen, c.after_clicks) << static_cast<int>(c.set) << " " << c.pronounceable;
  }
}

// ApplyLetterSetRule runs after a click, on states that already include it. If the click on a
// letter box left both letter sets off, the other letter box is checked, so the user's click
// stands.
TEST(SymbolSetRules, PronounceablePasswordsAlwaysKeepALetterSet) {
  struct Case {
    SymbolSetStates before;
    SymbolSet clicked;
    bool pronounceable;
    SymbolSetStates after;
  };
  // In order: small letters were switched off last, so capitals come on; the same the other way
  // round; one letter set is still on, so nothing changes; random characters need no letter set; a
  // click on another box does not start the rule, even with both letter sets off.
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

  // Switching to pronounceable passwords turns the third state of the two letter boxes into
  // checked, because they no longer have it. The other two boxes keep theirs, and for random
  // characters nothing changes.
  SymbolSetStates states{Third, Third, Third, Third};
  ApplySymbolSetStyles(states, false);
  EXPECT_EQ(states, (SymbolSetStates{Third, Third, Third, Third}));
  ApplySymbolSetStyles(states, true);
  EXPECT_EQ(states, (SymbolSetStates{Checked, Checked, Third, Third}));

  // With no click to go by, small letters are the set that is switched on.
  states = {Unchecked, Unchecked, Checked, Third};
  KeepALetterSet(states);
  EXPECT_EQ(states, (SymbolSetStates{Checked, Unchecked, Checked, Third}));
  // Capitals in the third state count as a letter set, so small letters stay off.
  states = {Unchecked, Third, Unchecked, Unchecked};
  KeepALetterSet(states);
  EXPECT_EQ(states.small, Unchecked);
}

// The step is added to the number shown and the sum is brought into the range from low to high.
// `last` counts only when no number is shown.
TEST(UpDown, StepsWithinItsRangeFromTheNumberShown) {
  struct Case {
    std::optional<std::int32_t> shown;
    std::int32_t last;
    int delta;
    std::int32_t low, high;
    std::int32_t result;
  };
  // With 500 shown, 501 is cut to 128; with 0 shown, -1 is raised to 4; with nothing shown, 9 and
  // 1 give 10. The last case steps up from the largest 32-bit number, where a sum in 32 bits would
  // overflow; the result still has to be the upper bound.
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

// `growth` is added to the initial rectangle. Growing by 40 and 25 takes the width from 100 to 140
// under GrowWidth, and under GrowBoth the height from 30 to 55 as well. FollowRightEdge keeps the
// size and moves the left edge from 10 to 50.
TEST(DialogTemplate, ControlsFollowTheirRuleWhenTheWindowGrows) {
  const QRect initial(10, 20, 100, 30);
  const QSize growth(40, 25);
  EXPECT_EQ(LaidOutRect(initial, LayoutRule::Fixed, growth), initial);
  EXPECT_EQ(LaidOutRect(initial, LayoutRule::GrowWidth, growth), QRect(10, 20, 140, 30));
  EXPECT_EQ(LaidOutRect(initial, LayoutRule::GrowBoth, growth), QRect(10, 20, 140, 55));
  EXPECT_EQ(LaidOutRect(initial, LayoutRule::FollowRightEdge, growth), QRect(50, 20, 100, 30));
}

}  // namespace
