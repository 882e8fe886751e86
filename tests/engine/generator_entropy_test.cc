// The entropy figures of the generators against the entropy of their real
// outcomes, found by walking every path of their random draws on small
// alphabets and lengths: exact figures agree, bounds stay at or below.
#include "engine/generator_entropy.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/generation_run.h"
#include "engine/passphrase.h"
#include "engine/pronounceable.h"
#include "engine/unit_draw_table.h"
#include "tests/engine/draw_tree.h"
#include "tests/engine/phrase_settings.h"
#include "tests/engine/run_recorder.h"
#include "tests/engine/test_clocks.h"

namespace {

class FixedTime final : public FileTimeClock {
 public:
  std::uint64_t Now() override { return 0; }
};

// One password of `settings` drawn from `random`, by a whole run; the run's
// entropy figure goes to `entropy`.
std::string OnePassword(GenerationSettings settings, RandomSource& random,
                        std::optional<EntropyFigure>& entropy,
                        std::map<std::string, std::optional<double>>* own_bits = nullptr) {
  settings.NumOfPass = 1;
  settings.CalcQuality = false;
  ProcessSyllableCarryOver() = {};  // every path starts from the same state
  RunRecorder observer;
  FilterScreening screening(observer);
  FixedTime clock;
  FrozenMilliseconds generator_clock;
  RunGeneration(settings, observer, screening, random, clock, generator_clock);
  EXPECT_EQ(observer.messages, std::vector<std::string>{});
  entropy = observer.records.at(0).Entropy;
  if (own_bits) (*own_bits)[observer.records.at(0).Password] = observer.records.at(0).OwnBits;
  return observer.records.at(0).Password;
}

// The symbols of a set that an exclusion of all others keeps.
std::string AllBut(std::string_view set, std::string_view kept) {
  std::string excluded;
  for (char c : set)
    if (kept.find(c) == std::string_view::npos) excluded += c;
  return excluded;
}

struct RunCase {
  const char* name;
  GenerationAlgorithm algorithm;
  SetState small, capital, numerals, special;
  const char* kept;  // the set symbols not excluded
  const char* include;
  std::uint32_t min, max;
  const char* rules = "";  // a site's password rules, which replace the sets
};

GenerationSettings SettingsOf(const RunCase& c) {
  GenerationSettings settings;
  settings.Algorithm = c.algorithm;
  settings.SmallLetters = c.small;
  settings.CapitalLetters = c.capital;
  settings.Numerals = c.numerals;
  settings.SpecialSymbols = c.special;
  for (std::string_view set : {kCapitalSymbols, kSmallSymbols, kNumeralSymbols, kSpecialSymbols})
    settings.Exclude += AllBut(set, c.kept);
  settings.Include = c.include;
  settings.MinPassLen = c.min;
  settings.MaxPassLen = c.max;
  settings.Rules = c.rules;
  return settings;
}

constexpr SetState kOff = SetState::Off, kRequired = SetState::Required,
                   kAllowed = SetState::Allowed;

// The figure a run of `c` reports, and the entropy of its outcomes.
// Walked one candidate password per path: a length, then a draw of the kind
// and one of the symbol for each position. A candidate that misses a
// required set is made anew for the same length from the same state, so the
// outcomes of the paths that succeed at once, shared out per length, have
// the generator's chances. (Without syllables a pronounceable candidate is
// drawn the same way.)
struct Walked {
  EntropyFigure figure;
  double entropy;
};

Walked WalkOneCandidatePerPath(const RunCase& c) {
  DrawTree tree([](const std::vector<std::uint32_t>& values) {
    return !values.empty() && values.size() == 1 + 2 * std::size_t{values[0]};
  });
  std::optional<EntropyFigure> figure;
  const Outcomes outcomes = tree.Walk(
      [&](RandomSource& random) { return OnePassword(SettingsOf(c), random, figure); }, true);
  EXPECT_TRUE(figure.has_value());
  return {figure.value_or(EntropyFigure{}), outcomes.Entropy()};
}

TEST(GeneratorEntropy, RandomCharactersMatchTheirOutcomes) {
  const RunCase cases[] = {
      {"two required sets", GenerationAlgorithm::RandomCharacters, kOff, kRequired, kRequired, kOff,
       "AB01", "", 4, 5},
      {"all four sets, one symbol each", GenerationAlgorithm::RandomCharacters, kRequired,
       kRequired, kRequired, kRequired, "aA0!", "", 4, 4},
      {"allowed set and a wide include symbol", GenerationAlgorithm::RandomCharacters, kAllowed,
       kRequired, kOff, kOff, "abA", "\xC3\xA9", 4, 4},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Walked walked = WalkOneCandidatePerPath(c);
    EXPECT_TRUE(walked.figure.exact);
    EXPECT_NEAR(walked.figure.bits, walked.entropy, 1e-9);
  }
}

// Each password's own bits are -log2 of its chance among the walked
// outcomes, also where symbols repeat or run together and a password can
// arise in several ways, and for pronounceable passwords without syllables,
// whose draw range is cut unevenly, and under site rules whose repeat and
// sequence limits or required classes reject candidates.
TEST(GeneratorEntropy, OwnBitsOfSymbolDrawsAreTheChanceOfEachOutcome) {
  const RunCase cases[] = {
      {"two required sets, two lengths", GenerationAlgorithm::RandomCharacters, kOff, kRequired,
       kRequired, kOff, "AB01", "", 4, 5},
      {"allowed set and a wide include symbol", GenerationAlgorithm::RandomCharacters, kAllowed,
       kRequired, kOff, kOff, "abA", "\xC3\xA9", 4, 4},
      {"repeated symbols", GenerationAlgorithm::RandomCharacters, kOff, kRequired, kRequired, kOff,
       "A0", "A##", 4, 4},
      {"symbols that run together", GenerationAlgorithm::RandomCharacters, kOff, kOff, kRequired,
       kOff, "01", "\xC3\xC3\xA9", 4, 5},
      {"pronounceable numerals only", GenerationAlgorithm::Pronounceable, kOff, kOff, kRequired,
       kOff, "012", "", 4, 5},
      {"pronounceable numerals and specials", GenerationAlgorithm::Pronounceable, kOff, kOff,
       kRequired, kRequired, "01!#$%&'()*", "", 4, 5},
      {"pronounceable numerals and include symbols", GenerationAlgorithm::Pronounceable, kOff, kOff,
       kAllowed, kOff, "01", "xy", 4, 4},
      {"site rule: a required digit, no three alike or in a row",
       GenerationAlgorithm::RandomCharacters, kOff, kOff, kOff, kOff, "abc1", "", 4, 4,
       "minlength: 4; maxlength: 4; allowed: [abc1]; required: digit; max-consecutive: 2"},
      {"site rule: overlapping required classes", GenerationAlgorithm::RandomCharacters, kOff, kOff,
       kOff, kOff, "ab1x", "", 4, 4,
       "minlength: 4; maxlength: 4; required: [ab], [1]; required: [b1]; allowed: [x]"},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    DrawTree tree([](const std::vector<std::uint32_t>& values) {
      return !values.empty() && values.size() == 1 + 2 * std::size_t{values[0]};
    });
    std::optional<EntropyFigure> figure;
    std::map<std::string, std::optional<double>> own_bits;
    const Outcomes outcomes = tree.Walk(
        [&](RandomSource& random) { return OnePassword(SettingsOf(c), random, figure, &own_bits); },
        true);
    double sum = 0;
    for (const auto& [password, chance] : outcomes.chance) {
      ASSERT_TRUE(own_bits[password].has_value()) << password;
      EXPECT_NEAR(*own_bits[password], -std::log2(chance), 1e-9) << password;
      sum += chance;
    }
    EXPECT_NEAR(sum, 1.0, 1e-9);
  }
}

TEST(GeneratorEntropy, RandomCharactersWithSymbolsThatMeetGiveABoundBelowTheirOutcomes) {
  struct Case {
    RunCase run;
    double least_share;  // of the real figure that the bound keeps
  };
  const Case cases[] = {
      // An include symbol that is also a capital letter, and one given twice:
      // the bound loses only what a repeat may hide.
      {{"repeated symbols", GenerationAlgorithm::RandomCharacters, kOff, kRequired, kRequired, kOff,
        "A0", "A##", 4, 4},
       0.8},
      // A lone lead byte and a character that starts with it run together:
      // only passwords without either count.
      {{"symbols that run together", GenerationAlgorithm::RandomCharacters, kOff, kOff, kRequired,
        kOff, "01", "\xC3\xC3\xA9", 4, 5},
       0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run.name);
    const Walked walked = WalkOneCandidatePerPath(c.run);
    EXPECT_FALSE(walked.figure.exact);
    EXPECT_LE(walked.figure.bits, walked.entropy + 1e-9);
    EXPECT_GE(walked.figure.bits, c.least_share * walked.entropy);
  }
}

TEST(GeneratorEntropy, PronounceableBoundStaysBelowItsOutcomes) {
  struct Case {
    RunCase run;
    bool tight;  // the bound is the entropy itself
  };
  const Case cases[] = {
      // Every part a numeral: every choice is a free one.
      {{"numerals only", GenerationAlgorithm::Pronounceable, kOff, kOff, kRequired, kOff, "012", "",
        4, 5},
       true},
      {{"numerals and specials", GenerationAlgorithm::Pronounceable, kOff, kOff, kRequired,
        kRequired, "01!#$%&'()*", "", 4, 5},
       false},
      // Include symbols come after a draw past the numerals' share.
      {{"numerals and include symbols", GenerationAlgorithm::Pronounceable, kOff, kOff, kAllowed,
        kOff, "01", "xy", 4, 4},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run.name);
    const Walked walked = WalkOneCandidatePerPath(c.run);
    EXPECT_FALSE(walked.figure.exact);
    EXPECT_GT(walked.figure.bits, 0);
    EXPECT_LE(walked.figure.bits, walked.entropy + 1e-9);
    if (c.tight) {
      EXPECT_NEAR(walked.figure.bits, walked.entropy, 1e-9);
    }
  }
}

// With syllables the draws are too many to walk: the collision entropy of
// many passwords is a lower estimate of the Shannon entropy. It is
// -log2(sum of squared chances), and that sum is estimated by the share of
// equal pairs among the passwords, here taken twice over, with one more
// pair, so that chance cannot bring the estimate below the bound.
TEST(GeneratorEntropy, PronounceableBoundStaysBelowTheCollisionEntropyOfMany) {
  const RunCase cases[] = {
      {"small and capital letters and numerals, length 4", GenerationAlgorithm::Pronounceable,
       kRequired, kRequired, kRequired, kOff,
       "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "", 4, 4},
      {"defaults", GenerationAlgorithm::Pronounceable, kRequired, kRequired, kRequired, kRequired,
       "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!\"#$%&'()*+.-,/:;<=>?@[\\]^_`{|}~",
       "", 9, 11},
  };
  constexpr std::uint32_t kCount = 20000;
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    GenerationSettings settings = SettingsOf(c);
    settings.NumOfPass = kCount;
    RunRecorder observer;
    FilterScreening screening(observer);
    ASSERT_TRUE(RunGeneration(settings, observer, screening));
    std::map<std::string, double> seen;
    for (const PasswordRecord& record : observer.records) ++seen[record.Password];
    double equal_pairs = 0;
    for (const auto& [password, count] : seen) equal_pairs += count * (count - 1) / 2;
    const double pairs = double{kCount} * (kCount - 1) / 2;
    const double collision_bits = -std::log2(2 * (equal_pairs + 1) / pairs);
    const EntropyFigure figure = *observer.records.front().Entropy;
    EXPECT_LE(figure.bits, collision_bits) << equal_pairs << " equal pairs";
  }
}

struct PhraseCase {
  const char* name;
  const char* words;
  PhraseChoices choices;
  bool exact;
};

TEST(GeneratorEntropy, PassphrasesMatchOrStayBelowTheirOutcomes) {
  const PhraseCase cases[] = {
      {"plain", "ant\nbee\ncow\n", Capitalisation::None, "-", false, false, false, true},
      {"random separators", "ant\nbee\ncow\n", Capitalisation::None, "", true, false, false, true},
      {"one capital and a digit", "ant\nbee\ncow\n", Capitalisation::One, " ", false, true, false,
       true},
      {"all capitals, a digit and a symbol", "ant\nbee\ncow\n", Capitalisation::All, "-", false,
       true, true, true},
      {"run together, no word starts another", "ant\nbee\ncow\n", Capitalisation::First, "", false,
       false, false, true},
      // Faults that let two choices give one phrase.
      {"a word holds the separator", "a-b\na\nb\n", Capitalisation::None, "-", false, false, false,
       false},
      {"words alike but for capitals", "cat\nCat\ndog\n", Capitalisation::First, "+", false, false,
       false, false},
      {"a word starts another", "ab\na\nb\n", Capitalisation::None, "", false, false, false, false},
      {"a word without a letter to capitalise", "7up\nbee\ncow\n", Capitalisation::One, "-", false,
       false, false, false},
  };
  for (const PhraseCase& c : cases) {
    SCOPED_TRACE(c.name);
    const WordList words = WordList::FromText(c.words);
    const GenerationSettings settings = ThreeWordPhrases(c.choices);
    const EntropyFigure figure = PassphraseEntropy(words, settings);
    DrawTree tree;
    const Outcomes outcomes = tree.Walk([&](RandomSource& random) {
      std::string phrase;
      GeneratePassphrase(phrase, words, settings, random);
      return phrase;
    });
    EXPECT_EQ(figure.exact, c.exact);
    if (c.exact) {
      EXPECT_NEAR(figure.bits, outcomes.Entropy(), 1e-9);
    } else {
      EXPECT_LE(figure.bits, outcomes.Entropy() + 1e-9);
    }
  }
}

TEST(GeneratorEntropy, BuiltInListGivesExactPassphraseFiguresUnderEverySetting) {
  const WordList& words = WordList::Default();
  for (Capitalisation capitalise :
       {Capitalisation::None, Capitalisation::First, Capitalisation::One, Capitalisation::All})
    for (const char* separator : {"-", "", " ", "1"}) {
      GenerationSettings settings;
      settings.Algorithm = GenerationAlgorithm::Passphrase;
      settings.Capitalise = capitalise;
      settings.Separator = separator;
      settings.AddDigit = settings.AddSymbol = true;
      const EntropyFigure figure = PassphraseEntropy(words, settings);
      EXPECT_TRUE(figure.exact) << separator;
      EXPECT_GT(figure.bits, 6 * std::log2(double(words.size())));
    }
}

}  // namespace

namespace {

// Passphrases of the built-in list read back whole, so each is one of
// equally likely choices; pronounceable rows carry no own bits.
TEST(GeneratorEntropy, OwnBitsOfPassphrasesAreTheirEntropyAndPronounceableHaveNone) {
  for (const GenerationAlgorithm algorithm :
       {GenerationAlgorithm::Passphrase, GenerationAlgorithm::Pronounceable}) {
    GenerationSettings settings;
    settings.Algorithm = algorithm;
    settings.NumOfPass = 5;
    RunRecorder observer;
    FilterScreening screening(observer);
    ASSERT_TRUE(RunGeneration(settings, observer, screening));
    for (const PasswordRecord& record : observer.records) {
      if (algorithm == GenerationAlgorithm::Passphrase) {
        ASSERT_TRUE(record.Entropy && record.Entropy->exact);
        EXPECT_EQ(record.OwnBits, record.Entropy->bits);
      } else {
        EXPECT_EQ(record.OwnBits, std::nullopt);
      }
    }
  }
}

}  // namespace
