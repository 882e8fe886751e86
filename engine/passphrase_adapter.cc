#include "engine/passphrase_adapter.h"

#include <optional>
#include <utility>

#include "engine/generator_entropy.h"
#include "engine/passphrase.h"
#include "engine/word_list.h"

namespace {

class PassphraseGenerator final : public PasswordGenerator {
 public:
  // `own_words`: the list read from the settings' file; none for the
  // built-in one.
  PassphraseGenerator(const GenerationSettings& settings, std::optional<WordList> own_words,
                      RandomSource& random)
      : m_settings(settings),
        m_ownWords(std::move(own_words)),
        m_words(m_ownWords ? *m_ownWords : WordList::Default()),
        m_entropy(PassphraseEntropy(m_words, m_settings)),
        m_random(random) {}

  EntropyFigure Entropy() const override { return m_entropy; }

  bool MakePassword(PasswordRecord& record) override {
    GeneratePassphrase(record.Password, m_words, m_settings, m_random);
    // When every choice reads back from the phrase, each phrase is one
    // combination of the choices, all equally likely: its own bits are the
    // entropy.
    record.OwnBits = m_entropy.exact ? std::optional(m_entropy.bits) : std::nullopt;
    return true;
  }

 private:
  const GenerationSettings m_settings;
  const std::optional<WordList> m_ownWords;
  const WordList& m_words;
  EntropyFigure m_entropy;
  RandomSource& m_random;
};

}  // namespace

GeneratorOrError MakePassphraseGenerator(const GenerationSettings& settings,
                                         const GeneratorSources& sources) {
  std::optional<WordList> own_words;
  if (!settings.WordList.empty()) {
    try {
      own_words = WordList::Load(settings.WordList);
    } catch (const WordListError& error) {
      return ValidationError{error.what(), "Unable to use word list", SettingField::WordList};
    }
  }
  return std::make_unique<PassphraseGenerator>(settings, std::move(own_words), sources.random);
}
