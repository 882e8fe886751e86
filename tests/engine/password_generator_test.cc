// The run's generator interface: MakeGenerator picks the algorithm's
// generator, prepared as the generator itself would be used, or names what
// leaves it nothing to draw from.
#include "engine/password_generator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/generator_entropy.h"
#include "engine/passphrase.h"
#include "engine/pronounceable.h"
#include "engine/random_characters.h"
#include "tests/engine/test_clocks.h"
#include "tests/helpers/temp_dir.h"

namespace {

// Draws that two sources of one seed repeat alike.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : m_state(seed) {}
  std::uint32_t Range(std::uint32_t lo, std::uint32_t hi) override {
    // Unsigned arithmetic wraps modulo 2^64, so the sequence is well defined and the same on every
    // platform.
    m_state = m_state * 6364136223846793005u + 1442695040888963407u;
    // Takes the upper bits, since the low bits of such a generator repeat after short periods.
    // Both bounds are included: Range(6, 20) has a span of 15 and gives 6 to 20. The span is
    // worked out in 64 bits because the full 32-bit range would wrap to 0 and divide by zero.
    return lo + static_cast<std::uint32_t>((m_state >> 33) % (std::uint64_t{hi} - lo + 1));
  }

 private:
  // Moves on with every call, so two sources stay in step only while they are asked equally often
  // and in the same order.
  std::uint64_t m_state;
};

// Unwraps the result of MakeGenerator. An error is recorded as a test failure and gives a null
// pointer, so the caller has to check before using the generator.
std::unique_ptr<PasswordGenerator> Generator(const GenerationSettings& settings,
                                             const GeneratorSources& sources) {
  GeneratorOrError chosen = MakeGenerator(settings, DeriveSymbolSetMask(settings), sources);
  if (const auto* error = std::get_if<ValidationError>(&chosen)) {
    ADD_FAILURE() << error->caption << ": " << error->text;
    return nullptr;
  }
  return std::move(std::get<std::unique_ptr<PasswordGenerator>>(chosen));
}

// The settings' lists and the mask left once they are prepared.
struct Lists {
  // The mask starts as the settings give it and is then passed to PrepareSymbolLists, which drops
  // the sets that exclusion has emptied. Code that uses the lists must take this mask, not a
  // freshly derived one.
  explicit Lists(const GenerationSettings& settings) : mask(DeriveSymbolSetMask(settings)) {
    EXPECT_EQ(PrepareSymbolLists(settings, mask, lists), ListsOutcome::Ready);
  }
  SymbolSetMask mask;
  SymbolLists lists;
};

// Each generator makes what its algorithm's generator makes from the same
// draws (lengths drawn first), with the entropy of the lists as prepared:
// the numerals, all excluded, leave the mask.
TEST(PasswordGenerator, EachAlgorithmMakesWhatItsGeneratorMakes) {
  using Direct = std::function<void(const GenerationSettings&, RandomSource&, PasswordRecord&)>;
  // direct makes a password by calling the algorithm's own function, and entropy works out the
  // figure the same way; both are the reference for the generator that MakeGenerator returns.
  struct Case {
    GenerationAlgorithm algorithm;
    bool show_hyphen;
    Direct direct;
    std::function<EntropyFigure(const GenerationSettings&)> entropy;
  };
  FrozenMilliseconds clock;
  const auto pronounceable = [&](const GenerationSettings& settings, RandomSource& random,
                                 PasswordRecord& record) {
    // Preparing the lists again for each password does not disturb the comparison, as it is given
    // no random source and so takes no draws.
    const Lists prepared(settings);
    std::string hyphenated;
    const std::uint32_t length = random.Range(settings.MinPassLen, settings.MaxPassLen);
    GeneratePronounceable(record.Password, hyphenated, length, prepared.mask, prepared.lists,
                          random, ProcessSyllableCarryOver(), clock);
    // The generating function fills in the hyphenated form in any case; it reaches the record only
    // when the settings ask for it.
    if (settings.ShowHyphen) record.Hyphenated = hyphenated;
  };
  const auto pronounceable_entropy = [](const GenerationSettings& settings) {
    const Lists prepared(settings);
    return PronounceableEntropy(prepared.lists, prepared.mask, settings.MinPassLen,
                                settings.MaxPassLen);
  };
  // The last two rows ask for hyphens as well, to show that these algorithms leave the hyphenated
  // form empty regardless.
  const Case cases[] = {
      {GenerationAlgorithm::Pronounceable, true, pronounceable, pronounceable_entropy},
      {GenerationAlgorithm::Pronounceable, false, pronounceable, pronounceable_entropy},
      {GenerationAlgorithm::RandomCharacters, true,
       [](const GenerationSettings& settings, RandomSource& random, PasswordRecord& record) {
         const Lists prepared(settings);
         const std::uint32_t length = random.Range(settings.MinPassLen, settings.MaxPassLen);
         GenerateRandomCharacters(record.Password, length, prepared.mask, prepared.lists, random);
       },
       [](const GenerationSettings& settings) {
         const Lists prepared(settings);
         return RandomCharactersEntropy(prepared.lists, prepared.mask, settings.MinPassLen,
                                        settings.MaxPassLen);
       }},
      {GenerationAlgorithm::Passphrase, true,
       [](const GenerationSettings& settings, RandomSource& random, PasswordRecord& record) {
         // No length is drawn here: a phrase is sized by its number of words, and an extra draw
         // would put the two sources out of step.
         GeneratePassphrase(record.Password, WordList::Default(), settings, random);
       },
       [](const GenerationSettings& settings) {
         return PassphraseEntropy(WordList::Default(), settings);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.algorithm));
    GenerationSettings settings;
    settings.Algorithm = c.algorithm;
    settings.ShowHyphen = c.show_hyphen;
    settings.Exclude = kNumeralSymbols;
    settings.Numerals = SetState::Allowed;  // emptied by exclusion, so it drops out
    settings.MinPassLen = 6;
    settings.MaxPassLen = 20;

    // Two sources with the same seed, one for the generator under test and one for the direct
    // calls.
    SeededRandom random(7), again(7);
    // The syllable carry-over is state of the whole process that pronounceable passwords use. It
    // is cleared before each batch, or the second batch would start from what the first left
    // behind.
    ProcessSyllableCarryOver() = {};
    const auto generator = Generator(settings, {random, clock});
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->Entropy(), c.entropy(settings));
    std::vector<PasswordRecord> made(30), expected(30);
    // The whole batch is made before the reference batch starts. Taking turns would mix the
    // carry-over of the two, and a batch of 30 also shows that state is kept properly from one
    // password to the next.
    for (PasswordRecord& record : made) ASSERT_TRUE(generator->MakePassword(record));
    ProcessSyllableCarryOver() = {};
    for (PasswordRecord& record : expected) c.direct(settings, again, record);
    for (std::size_t i = 0; i < made.size(); ++i) {
      EXPECT_EQ(made[i].Password, expected[i].Password);
      EXPECT_EQ(made[i].Hyphenated, expected[i].Hyphenated);
      // Guards against both sides being empty by mistake: the hyphenated form must be there for
      // pronounceable passwords with hyphens shown, and absent in every other row.
      EXPECT_EQ(made[i].Hyphenated.empty(),
                c.algorithm != GenerationAlgorithm::Pronounceable || !c.show_hyphen);
    }
  }
}

// Each row leaves one algorithm without material, and the error has to name the setting to change.
// Excluding all capitals is an error here because that set is required by default; the numerals
// above were merely allowed, and dropped out quietly.
TEST(PasswordGenerator, SettingsThatLeaveNothingToDrawFromAreNamed) {
  TempDir dir;
  struct Case {
    GenerationAlgorithm algorithm;
    std::string exclude, word_list;
    std::string text_start, caption;
    SettingField field;
  };
  const std::string all_symbols = std::string(kCapitalSymbols) + std::string(kSmallSymbols) +
                                  std::string(kNumeralSymbols) + std::string(kSpecialSymbols);
  // A path in the temporary folder at which no file is created.
  const std::string missing = dir.File("missing.txt");
  const Case cases[] = {
      {GenerationAlgorithm::RandomCharacters, all_symbols, "",
       "Every symbol of the selected symbol sets is excluded", "Invalid conditions",
       SettingField::Exclude},
      {GenerationAlgorithm::Pronounceable, all_symbols, "",
       "Every symbol of the selected symbol sets is excluded", "Invalid conditions",
       SettingField::Exclude},
      {GenerationAlgorithm::RandomCharacters, std::string(kCapitalSymbols), "",
       "The capital symbol set is required, but all its symbols are excluded", "Invalid conditions",
       SettingField::Exclude},
      {GenerationAlgorithm::Passphrase, "", missing, missing + ": ", "Unable to use word list",
       SettingField::WordList},
  };
  SeededRandom random(1);
  FrozenMilliseconds clock;
  for (const Case& c : cases) {
    GenerationSettings settings;
    settings.Algorithm = c.algorithm;
    settings.Exclude = c.exclude;
    settings.WordList = c.word_list;
    const GeneratorOrError chosen =
        MakeGenerator(settings, DeriveSymbolSetMask(settings), {random, clock});
    const auto* error = std::get_if<ValidationError>(&chosen);
    // A null pointer means that a generator was made after all; the test has to stop here because
    // the lines below read the error.
    ASSERT_NE(error, nullptr) << static_cast<int>(c.algorithm);
    // Only the start is compared, because after the path of the missing list the text goes on with
    // the reason why it could not be read.
    EXPECT_TRUE(error->text.starts_with(c.text_start)) << error->text;
    EXPECT_EQ(error->caption, c.caption);
    EXPECT_EQ(error->field, c.field);
  }
}

}  // namespace
