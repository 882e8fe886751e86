/*
 * Puts the character draw behind the PasswordGenerator interface. The settings first become one
 * CharacterRule, from their password rules or from their symbol sets; a refusal at that stage is
 * returned as a ValidationError and no generator is built. Otherwise the rule moves into the
 * generator, which works out its entropy figure once and then makes each password from the
 * caller's random source.
 */
#include "engine/random_characters_adapter.h"

#include <utility>

#include "common/support/internal_error.h"
#include "engine/generator_entropy.h"
#include "engine/random_characters.h"
#include "engine/rule_of_password_rules.h"
#include "engine/symbol_generator_parts.h"

namespace {

class RandomCharactersGenerator final : public PasswordGenerator {
 public:
  // Members are initialised in the order they are declared, so m_draw must stay before m_entropy:
  // the figure is computed from the rule m_draw holds, as the parameter has been moved from by
  // then. The random source is kept by reference and has to outlive the generator.
  RandomCharactersGenerator(CharacterRule rule, RandomSource& random)
      : m_draw(std::move(rule)), m_entropy(CharacterRuleEntropy(m_draw)), m_random(random) {}

  EntropyFigure Entropy() const override { return m_entropy; }

  bool MakePassword(PasswordRecord& record) override {
    const std::uint32_t made = m_draw.Make(record.Password, m_random);
    if (made == 0) raise_internal_error("tarvokDlg", 601);
    // The bounds are those of the rule in the draw, not of the settings, since password rules can
    // narrow or move the lengths asked for.
    if (made < m_draw.Rule().min_length || made > m_draw.Rule().max_length)
      throw std::runtime_error("Internal state error");
    return true;
  }

 private:
  CharacterDraw m_draw;
  EntropyFigure m_entropy;
  RandomSource& m_random;
};

// The rule of the settings: their password rules when they have some,
// otherwise their symbol sets, Exclude and Include.
std::variant<CharacterRule, ValidationError> RuleOfSettings(const GenerationSettings& settings,
                                                            SymbolSetMask mask) {
  if (!settings.Rules.empty()) {
    auto rule =
        CharacterRuleOfPasswordRules(ParsePasswordRules(settings.Rules), settings.MinPassLen,
                                     settings.MaxPassLen, settings.Exclude);
    if (const auto* refusal = std::get_if<RuleMessage>(&rule)) return RulesRefusal(*refusal);
    return std::get<CharacterRule>(std::move(rule));
  }
  auto prepared = PrepareSymbols(settings, mask);
  if (auto* error = std::get_if<ValidationError>(&prepared)) return std::move(*error);
  const PreparedSymbols& symbols = std::get<PreparedSymbols>(prepared);
  return RuleOfSymbolLists(symbols.lists, symbols.mask, settings.MinPassLen, settings.MaxPassLen);
}

}  // namespace

GeneratorOrError MakeRandomCharactersGenerator(const GenerationSettings& settings,
                                               SymbolSetMask mask,
                                               const GeneratorSources& sources) {
  auto rule = RuleOfSettings(settings, mask);
  if (auto* error = std::get_if<ValidationError>(&rule)) return std::move(*error);
  return std::make_unique<RandomCharactersGenerator>(std::move(std::get<CharacterRule>(rule)),
                                                     sources.random);
}
