/*
 * Tests whole generation runs, and the settings checks that come before them, under scripted
 * clocks. Most cases build a FinishedRun, which does the run in its constructor; its
 * RecordingObserver turns the calls it gets, from the run and from filter screening alike, into
 * one list of strings that is compared with the expected order. Two clocks go in separately: the
 * time of day, which paces the busy and progress reports, and the generator's own, which limits
 * its search for a word. Apart from one fixed first draw, the random numbers are real, so
 * expectations rest on order, counts and ranges, not on particular passwords.
 */
#include "engine/generation_run.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/quality.h"
#include "engine/text_symbols.h"
#include "tests/engine/test_clocks.h"

namespace {

// One object takes both observer roles, so that filter messages and run calls share a single list
// and their order relative to each other can be checked. Two separate recorders would lose that
// order.
class RecordingObserver final : public RunObserver, public ScreeningObserver {
 public:
  std::vector<std::string> calls;
  std::vector<PasswordRecord> records;
  std::vector<std::uint32_t> bits;
  // The field named by the latest ShowMessage. None stands both for no message so far and for a
  // message that points to no setting, so a test has to look at calls as well to tell them apart.
  SettingField field = SettingField::None;
  // Below the largest value, each question is a call, answered yes once
  // this many records have arrived.
  std::size_t cancel_after = std::numeric_limits<std::size_t>::max();

  void ShowMessage(std::string_view text, std::string_view caption, SettingField f) override {
    calls.push_back(std::string(caption) + ": " + std::string(text));
    field = f;
  }
  void BeginResults() override { calls.push_back("begin"); }
  void ShowBusy() override { calls.push_back("busy"); }
  void AddRecord(const PasswordRecord& record, std::uint32_t b) override {
    calls.push_back("record");
    records.push_back(record);
    bits.push_back(b);
  }
  void Progress(std::uint32_t made, std::uint32_t count) override {
    calls.push_back("progress " + std::to_string(made) + " of " + std::to_string(count));
  }
  bool CancelRequested() override {
    // With the default value the question leaves no entry, so tests that do not cancel need no
    // "cancel?" in their expected lists.
    if (cancel_after == std::numeric_limits<std::size_t>::max()) return false;
    calls.push_back("cancel?");
    return records.size() >= cancel_after;
  }
  void EndResults() override { calls.push_back("end"); }
  // This call also arrives while an exception is leaving the run, when a second exception could
  // not be let out; hence noexcept.
  void EndBusy() noexcept override { calls.push_back("end busy"); }
  void FilterSwitchedOff() override { calls.push_back("filter off"); }
  void ShowSystemError(const SystemError&, std::string_view caption) override {
    calls.push_back("system error: " + std::string(caption));
  }
  // Gives the same "caption: text" form as ShowMessage but leaves field alone, so the list by
  // itself does not show which of the two was called.
  void ShowFilterWarning(std::string_view text, std::string_view caption) override {
    calls.push_back(std::string(caption) + ": " + std::string(text));
  }
};

// Scripted times of day; the last one repeats.
class ScriptedClock final : public FileTimeClock {
 public:
  explicit ScriptedClock(std::vector<std::uint64_t> times) : m_times(std::move(times)) {}
  // The index stops at the last element: with two times, the first reading gives the first and all
  // later ones the second. The list must hold at least one time, as size() - 1 would wrap round on
  // an empty one.
  std::uint64_t Now() override { return m_times[m_next < m_times.size() - 1 ? m_next++ : m_next]; }

 private:
  std::vector<std::uint64_t> m_times;
  std::size_t m_next = 0;
};

// A FILETIME at `seconds` and `milliseconds` of some day.
std::uint64_t At(std::uint64_t seconds, std::uint64_t milliseconds) {
  // The base is a whole number of seconds, so the arguments alone decide where a second begins:
  // At(10, 999) and At(11, 0) are 1 ms apart yet lie in different seconds, which the busy rule
  // depends on.
  return (13'000'000'000 + seconds) * kFileTimeTicksPerSecond +
         milliseconds * kFileTimeTicksPerMillisecond;
}

GenerationSettings RandomSettings() {
  GenerationSettings settings;
  settings.Algorithm = GenerationAlgorithm::RandomCharacters;
  return settings;
}

// The screening keeps reporting to the observer, so the observer is declared first: it is built
// before the screening and destroyed after it.
struct FinishedRun {
  RecordingObserver observer;
  FilterScreening screening{observer};
  bool completed = false;

  // With the default times the clock stands still, so neither busy nor progress entries appear.
  // The generator clock may be a temporary, because the run is over before the constructor
  // returns.
  explicit FinishedRun(const GenerationSettings& settings,
                       std::vector<std::uint64_t> times = {At(0, 0)},
                       MillisecondClock&& generator_clock = FrozenMilliseconds(),
                       std::size_t cancel_after = std::numeric_limits<std::size_t>::max()) {
    observer.cancel_after = cancel_after;
    ScriptedClock clock(std::move(times));
    completed =
        RunGeneration(settings, observer, screening, ProcessRandomSource(), clock, generator_clock);
  }
};

TEST(GenerationRun, SettingsChecksReportOnlyTheFirstFailure) {
  struct Case {
    std::uint32_t count, min, max;
    const char* message;  // empty when the settings are valid
    SettingField field;
  };
  // Rows with several faults fix the order of the checks: count, then maximum, then minimum, then
  // the two lengths against each other. With minimum 200 and maximum 3, all three length checks
  // would fail, and the maximum is the one reported.
  const Case cases[] = {
      {65536, 4, 128, "", SettingField::None},
      {1, 128, 128, "", SettingField::None},
      {0, 9, 11, "Invalid number of passwords: Enter value between 1 and 65536",
       SettingField::NumOfPass},
      {65537, 9, 11, "Invalid number of passwords: Enter value between 1 and 65536",
       SettingField::NumOfPass},
      {0, 9, 200, "Invalid number of passwords: Enter value between 1 and 65536",
       SettingField::NumOfPass},
      {7, 200, 3, "Invalid value for maximum password length: Enter value between 4 and 128",
       SettingField::MaxPassLen},
      {7, 9, 129, "Invalid value for maximum password length: Enter value between 4 and 128",
       SettingField::MaxPassLen},
      {7, 3, 11, "Invalid value for minimum password length: Enter value between 4 and 128",
       SettingField::MinPassLen},
      {7, 10, 9, "Invalid conditions: Maximum password length is less than minimum password length",
       SettingField::MinPassLen},
  };
  for (const Case& c : cases) {
    GenerationSettings settings;
    settings.NumOfPass = c.count;
    settings.MinPassLen = c.min;
    settings.MaxPassLen = c.max;
    const auto result = ValidateSettings(settings);
    // get_if gives null when the variant holds a mask, that is when the settings are valid; the
    // row then expects an empty message and no field.
    const auto* error = std::get_if<ValidationError>(&result);
    const std::string message = error ? error->caption + ": " + error->text : "";
    EXPECT_EQ(message, c.message) << c.count << " " << c.min << " " << c.max;
    EXPECT_EQ(error ? error->field : SettingField::None, c.field) << c.message;
  }
}

TEST(GenerationRun, MaskFromSetStatesAndAlgorithm) {
  using S = SetState;
  struct Case {
    GenerationAlgorithm algorithm;
    SetState small, capital, numerals, special;
    SymbolSetMask mask;
  };
  // The low four bits mark allowed sets and the high four required ones. Small letters allowed
  // (0x01) with capitals required (0x20) give 0x21. In pronounceable mode allowed letters set both
  // of their bits, so all four sets allowed give 0x0F + 0x30 = 0x3F.
  const Case cases[] = {
      {GenerationAlgorithm::RandomCharacters, S::Required, S::Required, S::Required, S::Required,
       0xF0},
      {GenerationAlgorithm::RandomCharacters, S::Allowed, S::Allowed, S::Allowed, S::Allowed, 0x0F},
      {GenerationAlgorithm::RandomCharacters, S::Allowed, S::Required, S::Off, S::Off, 0x21},
      // Letters in the third state are also required in pronounceable mode.
      {GenerationAlgorithm::Pronounceable, S::Allowed, S::Allowed, S::Allowed, S::Allowed, 0x3F},
      {GenerationAlgorithm::Pronounceable, S::Off, S::Off, S::Off, S::Off, 0x00},
  };
  for (const Case& c : cases) {
    GenerationSettings settings;
    settings.Algorithm = c.algorithm;
    settings.SmallLetters = c.small;
    settings.CapitalLetters = c.capital;
    settings.Numerals = c.numerals;
    settings.SpecialSymbols = c.special;
    EXPECT_EQ(DeriveSymbolSetMask(settings), c.mask);
    // std::get throws if the result is an error, so the last row also shows that ValidateSettings
    // lets an empty mask through in pronounceable mode.
    EXPECT_EQ(std::get<SymbolSetMask>(ValidateSettings(settings)), c.mask);
  }
}

TEST(GenerationRun, BadSettingsStopBeforeAnyResult) {
  GenerationSettings bad_count = RandomSettings();
  bad_count.NumOfPass = 0;
  GenerationSettings no_set = RandomSettings();
  no_set.SmallLetters = no_set.CapitalLetters = no_set.Numerals = no_set.SpecialSymbols =
      SetState::Off;
  // Numerals keep their default state; since the ten digits are excluded along with the special
  // symbols, no set has a symbol left whatever that state is.
  GenerationSettings all_excluded = RandomSettings();
  all_excluded.SmallLetters = all_excluded.CapitalLetters = SetState::Off;
  all_excluded.SpecialSymbols = SetState::Allowed;
  all_excluded.Exclude = "0123456789!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
  all_excluded.Include = "xyz";  // include symbols alone are no symbol set

  struct Case {
    const GenerationSettings* settings;
    const char* message;
    SettingField field;
  };
  const Case cases[] = {
      {&bad_count, "Invalid number of passwords: Enter value between 1 and 65536",
       SettingField::NumOfPass},
      {&no_set, "Invalid conditions: Please select a symbol set", SettingField::SymbolSets},
      {&all_excluded, "Invalid conditions: Every symbol of the selected symbol sets is excluded",
       SettingField::Exclude},
  };
  for (const Case& c : cases) {
    FinishedRun run(*c.settings);
    EXPECT_FALSE(run.completed);
    // The message has to be the whole list: a run refused for its settings opens no results, so
    // there is no "begin" and no "end" to match it.
    EXPECT_EQ(run.observer.calls, std::vector<std::string>{c.message});
    EXPECT_EQ(run.observer.field, c.field);
  }
}

TEST(GenerationRun, BusyRuleProgressAndOrderOfCalls) {
  // The time of day is read at the start and before each password; Progress
  // comes between passwords once 20 ms have passed since the last one.
  struct Case {
    std::vector<std::uint64_t> times;  // start, then one per password
    std::vector<std::string> calls;
  };
  // Busy is shown once, as soon as the clock is in another second than the start or more than 500
  // ms past it. From 10.100, a reading of 10.600 is exactly 500 ms and stays quiet, while 10.601
  // triggers it. "end busy" follows "end" only in runs that showed busy. The first reading never
  // gives progress, even 100 ms after the start, because no password is done yet.
  const Case cases[] = {
      {{At(10, 100), At(10, 200), At(10, 600), At(10, 600)},  // 500 ms above is not more
       {"begin", "record", "progress 1 of 3", "record", "record", "end"}},
      {{At(10, 100), At(10, 200), At(10, 600), At(10, 601)},
       {"begin", "record", "progress 1 of 3", "record", "busy", "record", "end", "end busy"}},
      {{At(10, 999), At(11, 0), At(11, 0), At(11, 0)},  // a new second counts at once
       {"begin", "busy", "record", "record", "record", "end", "end busy"}},
      {{At(10, 900), At(10, 950), At(11, 100), At(11, 200)},
       {"begin", "record", "busy", "progress 1 of 3", "record", "progress 2 of 3", "record", "end",
        "end busy"}},
  };
  for (const Case& c : cases) {
    GenerationSettings settings = RandomSettings();
    settings.NumOfPass = 3;
    FinishedRun run(settings, c.times);
    EXPECT_TRUE(run.completed);
    EXPECT_EQ(run.observer.calls, c.calls);
  }
}

TEST(GenerationRun, ProgressIsPacedByTheClockNotByThePasswords) {
  GenerationSettings settings = RandomSettings();
  settings.NumOfPass = 11;
  // Passwords 1 to 10 are done when the clock is read for the next one.
  const std::vector<std::uint64_t> times = {
      At(10, 0),                                       // start
      At(10, 0),  At(10, 5),  At(10, 19), At(10, 20),  // 20 ms after the start: 3 done
      At(10, 30), At(10, 39), At(10, 40),              // 20 ms after that: 6 done
      At(10, 10),                                      // set back: the interval starts again
      At(10, 29), At(10, 30), At(10, 30)};             // 20 ms after the setback: 9 done
  FinishedRun run(settings, times);
  EXPECT_TRUE(run.completed);
  // Only progress entries are compared. The third one proves the restart: had the interval still
  // counted from 10.040, the next report would be due at 10.060, which the script never reaches.
  std::vector<std::string> progress;
  for (const std::string& call : run.observer.calls)
    if (call.rfind("progress", 0) == 0) progress.push_back(call);
  EXPECT_EQ(progress,
            (std::vector<std::string>{"progress 3 of 11", "progress 6 of 11", "progress 9 of 11"}));
}

TEST(GenerationRun, CancelEndsTheRunAfterTheCurrentPasswordAndKeepsItsRecords) {
  struct Case {
    std::size_t cancel_after;
    std::vector<std::string> calls;
    bool completed;
  };
  // Progress comes first, so that a front end can notice a cancel there.
  const Case cases[] = {
      {1, {"begin", "busy", "record", "progress 1 of 3", "cancel?", "end", "end busy"}, false},
      {2,
       {"begin", "busy", "record", "progress 1 of 3", "cancel?", "record", "cancel?", "end",
        "end busy"},
       false},
      // Not asked after the last password: the run is complete.
      {3,
       {"begin", "busy", "record", "progress 1 of 3", "cancel?", "record", "cancel?", "record",
        "end", "end busy"},
       true},
  };
  for (const Case& c : cases) {
    GenerationSettings settings = RandomSettings();
    settings.NumOfPass = 3;
    // The clock jumps one second after the start and then stands still. That gives busy before the
    // first password and a single progress report before the second; later readings are 0 ms
    // apart, so only the cancel question recurs.
    FinishedRun run(settings, {At(10, 0), At(11, 0)}, FrozenMilliseconds(), c.cancel_after);
    EXPECT_EQ(run.completed, c.completed) << c.cancel_after;
    EXPECT_EQ(run.observer.calls, c.calls) << c.cancel_after;
    EXPECT_EQ(run.observer.records.size(), std::min<std::size_t>(c.cancel_after, 3));
  }
}

TEST(GenerationRun, EachPasswordDrawsItsLengthInRange) {
  struct Case {
    std::uint32_t min, max;
  };
  for (const Case c : {Case{4, 4}, Case{128, 128}, Case{9, 11}}) {
    for (GenerationAlgorithm algorithm :
         {GenerationAlgorithm::RandomCharacters, GenerationAlgorithm::Pronounceable}) {
      GenerationSettings settings;
      settings.Algorithm = algorithm;
      // Enough draws for each length from 9 to 11 to turn up: if the three are equally likely, the
      // chance of missing one is below 1 in 10^50.
      settings.NumOfPass = 300;
      settings.MinPassLen = c.min;
      settings.MaxPassLen = c.max;
      // Lengths count characters, not bytes: a password of 4 characters with one of these takes 5
      // bytes, so size() could exceed the maximum where CountSymbols does not.
      settings.Include = "\xC3\xA9";  // one character of two bytes
      FinishedRun run(settings);
      ASSERT_TRUE(run.completed);
      ASSERT_EQ(run.observer.records.size(), 300u);
      std::vector<int> seen(c.max + 1);
      for (const PasswordRecord& record : run.observer.records) {
        const std::size_t length = CountSymbols(record.Password);
        ASSERT_GE(length, c.min) << record.Password;
        // Must be a fatal check, because the length is used next as an index into seen, whose last
        // element is c.max.
        ASSERT_LE(length, c.max) << record.Password;
        ++seen[length];
      }
      for (std::uint32_t length = c.min; length <= c.max; ++length)
        EXPECT_GT(seen[length], 0) << length;
    }
  }
}

TEST(GenerationRun, RecordFields) {
  struct Case {
    GenerationAlgorithm algorithm;
    bool hyphen, quality;
  };
  const Case cases[] = {
      // No hyphenated form for random characters.
      {GenerationAlgorithm::RandomCharacters, true, true},
      {GenerationAlgorithm::RandomCharacters, false, false},
      {GenerationAlgorithm::Pronounceable, true, false},
      {GenerationAlgorithm::Pronounceable, false, true},
  };
  for (const Case& c : cases) {
    GenerationSettings settings;
    settings.Algorithm = c.algorithm;
    settings.ShowHyphen = c.hyphen;
    settings.CalcQuality = c.quality;
    settings.NumOfPass = 20;
    FinishedRun run(settings);
    ASSERT_EQ(run.observer.records.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
      const PasswordRecord& record = run.observer.records[i];
      EXPECT_EQ(record.Status, PasswordStatus::NotChecked);
      const bool hyphenated = c.algorithm == GenerationAlgorithm::Pronounceable && c.hyphen;
      // Checks both directions: the hyphenated form is present for every password when it applies,
      // and empty for every one when it does not.
      EXPECT_EQ(record.Hyphenated.empty(), !hyphenated)
          << record.Password << " " << record.Hyphenated;
      const std::uint32_t bits = c.quality ? PasswordQualityBits(record.Password) : 0;
      EXPECT_EQ(run.observer.bits[i], bits);
      // Exact comparison of doubles works here because both sides come from the same function and
      // the same bits.
      EXPECT_EQ(record.Quality, c.quality ? QualityPercent(bits) : 0.0);
    }
  }
}

// Filtering without a file is no error: the observer is told before results begin, the run goes on
// to its end, and the records say NotChecked rather than CheckFailed.
TEST(GenerationRun, FilteringWithoutFileIsSwitchedOffThroughTheObserver) {
  const GenerationSettings settings = [] {
    GenerationSettings on_without_file = RandomSettings();
    on_without_file.Bloom = true;
    on_without_file.NumOfPass = 2;
    return on_without_file;
  }();
  FinishedRun run(settings);
  EXPECT_TRUE(run.completed);
  EXPECT_EQ(run.observer.calls,
            (std::vector<std::string>{"filter off", "begin", "record", "record", "end"}));
  for (const PasswordRecord& record : run.observer.records)
    EXPECT_EQ(record.Status, PasswordStatus::NotChecked);
}

// Answers the first draw (the first password's length) with a fixed value,
// whatever the range; later draws come from the process source.
class WrongLengthSource final : public RandomSource {
 public:
  explicit WrongLengthSource(std::uint32_t length) : m_length(length) {}
  std::uint32_t Range(std::uint32_t lo, std::uint32_t hi) override {
    if (m_first) {
      m_first = false;
      // The value may lie outside lo to hi, which lets a length past the range that the settings
      // checks have already approved.
      return m_length;
    }
    return ProcessRandomSource().Range(lo, hi);
  }

 private:
  std::uint32_t m_length;
  bool m_first = true;
};

TEST(GenerationRun, BrokenPostconditionsThrowAndEndBusy) {
  struct Case {
    std::uint32_t length;
    const char* what;
  };
  // 129 is one more than the longest length the settings checks accept; 0 passes through the
  // generator and leaves an empty password.
  const Case cases[] = {
      {129, "Internal state error"},
      {0, "Internal program error at tarvokDlg(601)"},  // the generator makes nothing
  };
  for (const Case& c : cases) {
    // Built by hand rather than as a FinishedRun: an exception from that constructor would take
    // the recorded calls with it.
    RecordingObserver observer;
    FilterScreening screening(observer);
    ScriptedClock clock({At(10, 0), At(11, 0)});
    FrozenMilliseconds generator_clock;
    WrongLengthSource random(c.length);
    GenerationSettings settings = RandomSettings();
    try {
      RunGeneration(settings, observer, screening, random, clock, generator_clock);
      ADD_FAILURE() << "no exception for length " << c.length;
    } catch (const std::exception& error) {
      EXPECT_STREQ(error.what(), c.what);
    }
    // The jump to the next second shows busy before the failure, so "end busy" must still come
    // while the exception leaves the run. There is no "record" and no "end": the faulty password
    // is not delivered and the results are not closed as if finished.
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"begin", "busy", "end busy"}));
  }
}

TEST(GenerationRun, PronounceableFailureEndsResultsThenWarns) {
  // No vowel left: the generator gives up when its one-second limit has
  // passed on the clock it is given.
  GenerationSettings settings;
  settings.SmallLetters = SetState::Required;
  settings.CapitalLetters = settings.Numerals = settings.SpecialSymbols = SetState::Off;
  settings.Exclude = "aeiouy";
  // The generator clock has to move here. With the frozen default the time limit would never pass,
  // and the search for a word without vowels would have no end.
  FinishedRun run(settings, {At(10, 0)}, SteppingMilliseconds());
  EXPECT_FALSE(run.completed);
  // Unlike a settings fault, this one shows up after results have begun, so they are closed first
  // and the warning comes last. The time of day stands still, so no busy entries appear.
  EXPECT_EQ(run.observer.calls,
            (std::vector<std::string>{
                "begin", "end",
                "Invalid conditions: Application is unable to generate a word. Try to "
                "decrease an amount of excluded symbols"}));
  EXPECT_EQ(run.observer.field, SettingField::None);
}

}  // namespace
