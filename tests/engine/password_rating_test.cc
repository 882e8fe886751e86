/*
 * Tests how a password is screened against a word filter and rated, using a real filter file in a
 * temporary directory. The fixture writes that file and opens it through the screening before each
 * test. One test checks how settings and filter state become steps; the others run the steps on a
 * record and compare its status, quality and guesses. An observer shared by the screenings turns
 * any message into a test failure.
 */
#include "engine/password_rating.h"

#include <gtest/gtest.h>

#include <string>

#include "common/filter/bloom_filter.h"
#include "common/platform/system_error.h"
#include "engine/guess_estimate.h"
#include "engine/quality.h"
#include "tests/helpers/temp_dir.h"

namespace {

class NoMessages final : public ScreeningObserver {
 public:
  void FilterSwitchedOff() override { ADD_FAILURE() << "switched off"; }
  void ShowSystemError(const SystemError& error, std::string_view) override {
    ADD_FAILURE() << error.message();
  }
  void ShowFilterWarning(std::string_view text, std::string_view) override {
    ADD_FAILURE() << text;
  }
};

// A screening with a filter of one word open.
class PasswordRatingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CBloomFilter filter;
    filter.Create(path.c_str(), false);
    filter.Allocate(1000, true);
    filter.Insert("Secret1", 7);
    filter.Save();
    filter.Close();
    settings.Bloom = true;
    settings.FilterFile = path;
    // The filter must be saved and closed by now, because the screening opens it from the path. A
    // fatal failure here keeps the test body from running.
    ASSERT_EQ(screening.RefreshFilter(settings), FilterState::Ready);
  }

  TempDir dir;
  // Members are initialised in declaration order, so `dir` must stay above `path`, and `messages`
  // above `screening`.
  const std::string path = dir.File("words.bf");
  NoMessages messages;
  FilterScreening screening{messages};
  GenerationSettings settings;
};

TEST_F(PasswordRatingTest, StepsFollowTheFilterStateAndTheSettings) {
  settings.ParanoidCheck = true;
  settings.CalcQuality = false;
  const RatingSteps ready = RatingStepsOf(settings, screening, FilterState::Ready);
  EXPECT_EQ(ready.screening, &screening);
  EXPECT_TRUE(ready.paranoid);
  EXPECT_FALSE(ready.quality);
  EXPECT_FALSE(ready.guesses);
  settings.CalcQuality = true;
  // The fixture's filter is still open here, so the null screening comes from the state passed in,
  // not from the object.
  for (FilterState state : {FilterState::Off, FilterState::Failed}) {
    const RatingSteps unscreened = RatingStepsOf(settings, screening, state);
    EXPECT_EQ(unscreened.screening, nullptr);
    EXPECT_TRUE(unscreened.quality);
  }
}

// Each step writes its field whether it is on or off, so a record that is
// reused keeps nothing of the password before.
TEST_F(PasswordRatingTest, EachStepSetsItsFieldsOfAReusedRecord) {
  struct Case {
    const char* password;
    bool screened, paranoid, quality, guesses;
    PasswordStatus status;
  };
  // Only "Secret1" is in the filter: "SECRET1" passes on its own and is caught only when the
  // paranoid step tries its capitalised form. Without a screening, the paranoid flag changes
  // nothing and the status is NotChecked.
  const Case cases[] = {
      {"Secret1", true, false, true, true, PasswordStatus::Bad},
      {"SECRET1", true, false, false, true, PasswordStatus::Ok},
      {"SECRET1", true, true, true, false, PasswordStatus::Unsafe},  // capitalised form
      {"Secret1", false, true, true, true, PasswordStatus::NotChecked},
      {"abc", false, false, false, false, PasswordStatus::NotChecked},
  };
  PasswordRecord record;
  record.Hyphenated = "kept";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    record.Password = c.password;
    // Stale values make a skipped write visible: with quality off, 55.0 must become 0.0, and with
    // guesses off, 99.0 must become empty.
    record.Quality = 55.0;
    record.GuessesLog2 = 99.0;
    const RatingSteps steps{c.screened ? &screening : nullptr, c.paranoid, c.quality, c.guesses};
    const std::uint32_t bits = ScreenAndRatePassword(record, steps);
    EXPECT_EQ(record.Status, c.status);
    EXPECT_EQ(bits, c.quality ? PasswordQualityBits(c.password) : 0);
    EXPECT_EQ(record.Quality, c.quality ? QualityPercent(bits) : 0.0);
    EXPECT_EQ(record.GuessesLog2,
              c.guesses ? std::optional(EstimatedGuessesLog2(c.password)) : std::nullopt);
    EXPECT_EQ(record.Password, c.password);
    EXPECT_EQ(record.Hyphenated, "kept");
  }
}

// A screening that has lost its filter says so, and the password is still
// rated: the window keeps such a typed password with its ratings.
TEST_F(PasswordRatingTest, APasswordThatCannotBeScreenedIsStillRated) {
  // RefreshFilter is never called on this one, so it has no filter. The failure must show in the
  // status alone, since `messages` fails the test on any report.
  FilterScreening without_filter(messages);
  PasswordRecord record;
  record.Password = "abc";
  const std::uint32_t bits = ScreenAndRatePassword(record, {&without_filter, false, true, true});
  EXPECT_EQ(record.Status, PasswordStatus::CheckFailed);
  // A literal pins the result, whereas the table above compares with PasswordQualityBits itself.
  EXPECT_EQ(bits, 15u);
  EXPECT_TRUE(record.GuessesLog2.has_value());
}

}  // namespace
