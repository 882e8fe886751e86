/*
 * Puts GeneratePronounceable behind the PasswordGenerator interface. The factory prepares the
 * symbol lists and mask first, then returns either the validation error or a generator that works
 * out its entropy figure and symbol odds once, at construction. MakePassword draws a length, fills
 * the record and adds the password's own bits when there are odds. Units left over from one
 * password can start the next, even across generators, because the syllable carry-over is
 * process-wide.
 */
#include "engine/pronounceable_adapter.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/generator_entropy.h"
#include "engine/pronounceable.h"
#include "engine/symbol_draw_odds.h"
#include "engine/symbol_generator_parts.h"

namespace {

class PronounceableGenerator final : public PasswordGenerator {
 public:
  PronounceableGenerator(const GenerationSettings& settings, PreparedSymbols prepared,
                         const GeneratorSources& sources)
      : m_prepared(std::move(prepared)),
        m_lengths(settings),
        m_keepHyphenated(settings.ShowHyphen),
        m_entropy(PronounceableEntropy(m_prepared.lists, m_prepared.mask, m_lengths.Min(),
                                       m_lengths.Max())),
        m_odds(PronounceableSymbolOdds(m_prepared.lists, m_prepared.mask, m_lengths.Min(),
                                       m_lengths.Max())),
        m_sources(sources) {}

  EntropyFigure Entropy() const override { return m_entropy; }

  bool MakePassword(PasswordRecord& record) override {
    const std::uint32_t length = m_lengths.Draw(m_sources.random);
    // Without hyphenation the form is made all the same, into a scratch
    // text, so that the record's stays empty.
    std::string& hyphenated = m_keepHyphenated ? record.Hyphenated : m_unkeptHyphenated;
    const std::uint32_t made = GeneratePronounceable(
        record.Password, hyphenated, length, m_prepared.mask, m_prepared.lists, m_sources.random,
        ProcessSyllableCarryOver(), m_sources.clock);
    // A zero mask, length or draw range, or the one-second limit, ends here with both texts empty
    // and OwnBits as it was.
    if (made == 0) return false;
    m_lengths.Check(made);
    // The odds of passwords with syllables are not modelled.
    record.OwnBits = m_odds ? std::optional(m_odds->OwnBits(record.Password)) : std::nullopt;
    return true;
  }

 private:
  // Must stay declared above m_entropy and m_odds, as must m_lengths: members initialise in
  // declaration order, and those two initialisers read both.
  PreparedSymbols m_prepared;
  LengthRange m_lengths;
  bool m_keepHyphenated;
  EntropyFigure m_entropy;
  std::optional<SymbolDrawOdds> m_odds;  // for masks without letters
  GeneratorSources m_sources;
  // Reused by successive calls; GeneratePronounceable empties it before writing.
  std::string m_unkeptHyphenated;
};

}  // namespace

GeneratorOrError MakePronounceableGenerator(const GenerationSettings& settings, SymbolSetMask mask,
                                            const GeneratorSources& sources) {
  auto prepared = PrepareSymbols(settings, mask);
  if (auto* error = std::get_if<ValidationError>(&prepared)) return std::move(*error);
  return std::make_unique<PronounceableGenerator>(
      settings, std::move(std::get<PreparedSymbols>(prepared)), sources);
}
