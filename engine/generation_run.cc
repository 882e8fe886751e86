#include "engine/generation_run.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "common/support/internal_error.h"
#include "engine/generator_entropy.h"
#include "engine/passphrase.h"
#include "engine/pronounceable.h"
#include "engine/quality.h"
#include "engine/random_characters.h"
#include "engine/word_list.h"

namespace {

// The busy indication: shown at most once per run, ended on every way out.
class BusyScope {
 public:
  BusyScope(RunObserver& observer, std::uint64_t start)
      : m_observer(observer),
        m_startSeconds(start / kFileTimeTicksPerSecond),
        m_startMilliseconds(start / kFileTimeTicksPerMillisecond % 1000) {}
  ~BusyScope() {
    if (m_shown) m_observer.EndBusy();
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

  // Shows the indication once the time of day has moved on to a later second,
  // or more than 500 ms past the start within the same second.
  void Check(std::uint64_t now) {
    if (m_shown) return;
    if (now / kFileTimeTicksPerSecond > m_startSeconds ||
        now / kFileTimeTicksPerMillisecond % 1000 > m_startMilliseconds + 500) {
      m_observer.ShowBusy();
      m_shown = true;
    }
  }

 private:
  RunObserver& m_observer;
  std::uint64_t m_startSeconds;
  std::uint64_t m_startMilliseconds;
  bool m_shown = false;
};

// Paces the observer's Progress calls by the run's time of day. A clock set
// back starts the interval afresh rather than silencing the progress.
class ProgressPace {
 public:
  ProgressPace(RunObserver& observer, std::uint64_t start) : m_observer(observer), m_last(start) {}

  void Check(std::uint64_t now, std::uint32_t made, std::uint32_t count) {
    if (now < m_last) {
      m_last = now;
    } else if (now - m_last >= kInterval) {
      m_last = now;
      m_observer.Progress(made, count);
    }
  }

 private:
  static constexpr std::uint64_t kInterval =
      kProgressIntervalMilliseconds * kFileTimeTicksPerMillisecond;
  RunObserver& m_observer;
  std::uint64_t m_last;
};

}  // namespace

bool RunGeneration(const GenerationSettings& settings, RunObserver& observer,
                   FilterScreening& screening, RandomSource& random, FileTimeClock& clock,
                   MillisecondClock& generator_clock) {
  const std::uint64_t start = clock.Now();
  BusyScope busy(observer, start);

  const auto validated = ValidateSettings(settings);
  if (const auto* error = std::get_if<ValidationError>(&validated)) {
    observer.ShowMessage(error->text, error->caption, error->field);
    return false;
  }
  SymbolSetMask mask = std::get<SymbolSetMask>(validated);

  // What the generator draws from, and the entropy that gives.
  const GenerationAlgorithm algorithm = settings.Algorithm;
  SymbolLists lists;
  std::optional<WordList> own_words;
  const WordList* words = nullptr;
  PasswordRecord record;  // reused, so that a run allocates nothing per password
  if (algorithm == GenerationAlgorithm::Passphrase) {
    if (!settings.WordList.empty()) {
      try {
        own_words = WordList::Load(settings.WordList);
      } catch (const WordListError& error) {
        observer.ShowMessage(error.what(), "Unable to use word list", SettingField::WordList);
        return false;
      }
    }
    words = own_words ? &*own_words : &WordList::Default();
    record.Entropy = PassphraseEntropy(*words, settings);
  } else {
    if (!PrepareSymbolLists(settings, mask, lists)) {
      observer.ShowMessage("Please select a symbol set", "Invalid conditions",
                           SettingField::SymbolSets);
      return false;
    }
    record.Entropy =
        algorithm == GenerationAlgorithm::Pronounceable
            ? PronounceableEntropy(lists, mask, settings.MinPassLen, settings.MaxPassLen)
            : RandomCharactersEntropy(lists, mask, settings.MinPassLen, settings.MaxPassLen);
  }
  const FilterState filter = screening.RefreshFilter(settings);
  if (filter == FilterState::Failed) return false;
  const bool screened = filter == FilterState::Ready;

  observer.BeginResults();
  observer.ExpectResults(words ? PassphraseResultBounds(settings, *words)
                               : SymbolResultBounds(settings, lists));
  const bool keep_hyphenated =
      algorithm == GenerationAlgorithm::Pronounceable && settings.ShowHyphen;
  std::string hyphenated;
  record.Password.reserve(4 * kMaxLength);
  ProgressPace progress(observer, start);
  bool cancelled = false;
  for (std::uint32_t i = 0; i < settings.NumOfPass; ++i) {
    const std::uint64_t now = clock.Now();
    busy.Check(now);
    if (i > 0) {
      progress.Check(now, i, settings.NumOfPass);
      if (observer.CancelRequested()) {
        cancelled = true;
        break;
      }
    }
    if (algorithm == GenerationAlgorithm::Passphrase) {
      GeneratePassphrase(record.Password, *words, settings, random);
    } else {
      const std::uint32_t length = random.Range(settings.MinPassLen, settings.MaxPassLen);
      std::uint32_t made;
      if (algorithm == GenerationAlgorithm::Pronounceable) {
        made = GeneratePronounceable(record.Password, hyphenated, length, mask, lists, random,
                                     ProcessSyllableCarryOver(), generator_clock);
        if (made == 0) {
          observer.EndResults();
          observer.ShowMessage(
              "Application is unable to generate a word. Try to decrease an amount of excluded "
              "symbols",
              "Invalid conditions", SettingField::None);
          return false;
        }
      } else {
        made = GenerateRandomCharacters(record.Password, length, mask, lists, random);
        if (made == 0) raise_internal_error("tarvokDlg", 601);
      }
      // Lengths count symbols, as the generators do: a character of several
      // bytes is one.
      if (made < settings.MinPassLen || made > settings.MaxPassLen)
        throw std::runtime_error("Internal state error");
    }
    record.Status = screened ? screening.ScreenPassword(record.Password, settings.ParanoidCheck)
                             : PasswordStatus::NotChecked;
    if (record.Status == PasswordStatus::CheckFailed) continue;

    std::uint32_t bits = 0;
    record.Quality = 0.0;
    if (settings.CalcQuality) {
      bits = PasswordQualityBits(record.Password);
      record.Quality = QualityPercent(bits);
    }
    if (keep_hyphenated)
      record.Hyphenated.assign(hyphenated);
    else
      record.Hyphenated.clear();
    observer.AddRecord(record, bits);
  }
  observer.EndResults();
  return !cancelled;
}

bool RunGeneration(const GenerationSettings& settings, RunObserver& observer,
                   FilterScreening& screening) {
  return RunGeneration(settings, observer, screening, ProcessRandomSource(), SystemFileTimeClock(),
                       SteadyMillisecondClock());
}
