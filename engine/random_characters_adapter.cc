#include "engine/random_characters_adapter.h"

#include <utility>

#include "common/support/internal_error.h"
#include "engine/generator_entropy.h"
#include "engine/random_characters.h"
#include "engine/symbol_draw_odds.h"
#include "engine/symbol_generator_parts.h"

namespace {

class RandomCharactersGenerator final : public PasswordGenerator {
 public:
  RandomCharactersGenerator(const GenerationSettings& settings, PreparedSymbols prepared,
                            RandomSource& random)
      : m_prepared(std::move(prepared)),
        m_lengths(settings),
        m_entropy(RandomCharactersEntropy(m_prepared.lists, m_prepared.mask, m_lengths.Min(),
                                          m_lengths.Max())),
        m_odds(RandomCharactersOdds(m_prepared.lists, m_prepared.mask, m_lengths.Min(),
                                    m_lengths.Max())),
        m_random(random) {}

  EntropyFigure Entropy() const override { return m_entropy; }

  bool MakePassword(PasswordRecord& record) override {
    const std::uint32_t length = m_lengths.Draw(m_random);
    const std::uint32_t made = GenerateRandomCharacters(record.Password, length, m_prepared.mask,
                                                        m_prepared.lists, m_random);
    if (made == 0) raise_internal_error("tarvokDlg", 601);
    m_lengths.Check(made);
    record.OwnBits = m_odds.OwnBits(record.Password);
    return true;
  }

 private:
  PreparedSymbols m_prepared;
  LengthRange m_lengths;
  EntropyFigure m_entropy;
  SymbolDrawOdds m_odds;
  RandomSource& m_random;
};

}  // namespace

GeneratorOrError MakeRandomCharactersGenerator(const GenerationSettings& settings,
                                               SymbolSetMask mask,
                                               const GeneratorSources& sources) {
  auto prepared = PrepareSymbols(settings, mask);
  if (auto* error = std::get_if<ValidationError>(&prepared)) return std::move(*error);
  return std::make_unique<RandomCharactersGenerator>(
      settings, std::move(std::get<PreparedSymbols>(prepared)), sources.random);
}
