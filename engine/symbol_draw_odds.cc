#include "engine/symbol_draw_odds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "engine/cover_chances.h"

SymbolDrawOdds::SymbolDrawOdds(const CharacterRule& rule,
                               const std::vector<long double>& slot_weight,
                               std::vector<std::uint32_t> lengths, std::vector<long double> kept)
    : m_lengths(std::move(lengths)), m_kept(std::move(kept)) {
  m_rule.required_count = rule.required_count;
  m_rule.min_length = rule.min_length;
  m_rule.max_length = rule.max_length;
  m_rule.max_repeating = rule.max_repeating;
  m_rule.max_sequential = rule.max_sequential;
  // Per symbol and group, the weight of its slots: once for each time the
  // group holds the symbol.
  std::map<std::string, std::vector<long double>> weight_of;
  for (std::size_t g = 0; g < rule.groups.size(); ++g)
    for (const std::string& symbol : rule.groups[g].symbols) {
      std::vector<long double>& weights = weight_of[symbol];
      weights.resize(rule.groups.size());
      weights[g] += slot_weight[g];
    }
  for (const auto& [text, weights] : weight_of) {
    if (text.empty()) continue;
    Symbol symbol{text, {}};
    for (std::size_t g = 0; g < weights.size(); ++g)
      if (weights[g] != 0) symbol.groups.push_back({rule.groups[g].meets, weights[g]});
    if (symbol.groups.empty()) continue;
    m_startingWith[static_cast<unsigned char>(text[0])].push_back(
        static_cast<std::uint16_t>(m_symbols.size()));
    m_symbols.push_back(std::move(symbol));
  }
}

// A forward pass over the bytes of the password: for each byte offset and
// number of symbols so far, the weight of the slot sequences that spell the
// bytes so far, by the required sets they have met. A rule with limits holds
// distinct single bytes, so its password is one slot sequence whose runs are
// checked whole.
double SymbolDrawOdds::OwnBits(std::string_view password) const {
  constexpr double kImpossible = std::numeric_limits<double>::infinity();
  if (m_lengths.empty()) return kImpossible;
  if (m_rule.HasLimits() && !KeepsRunLimits(m_rule, std::string(password))) return kImpossible;
  const std::size_t subsets = std::size_t{1} << m_rule.required_count;
  const std::uint32_t longest = m_lengths.back();
  // At each offset, the numbers of symbols that reach it (mostly one), each
  // with its weights by the sets met, `subsets` entries of `pool` from
  // `first`.
  struct Reached {
    std::size_t symbols;
    std::size_t first;
  };
  const std::size_t bytes = password.size();
  std::vector<std::vector<Reached>> ways(bytes + 1);
  std::vector<long double> pool;
  pool.reserve((bytes + 1) * subsets);
  const auto cell = [&](std::size_t offset, std::size_t symbols) {
    for (const Reached& reached : ways[offset])
      if (reached.symbols == symbols) return reached.first;
    ways[offset].push_back({symbols, pool.size()});
    pool.resize(pool.size() + subsets);
    return ways[offset].back().first;
  };
  pool[cell(0, 0)] = 1;
  for (std::size_t offset = 0; offset < bytes; ++offset) {
    const std::string_view rest = password.substr(offset);
    for (const std::uint16_t index : m_startingWith[static_cast<unsigned char>(rest[0])]) {
      const Symbol& symbol = m_symbols[index];
      if (!rest.starts_with(symbol.text)) continue;
      const std::size_t next = offset + symbol.text.size();
      for (std::size_t r = 0; r < ways[offset].size(); ++r) {
        const Reached from = ways[offset][r];
        if (from.symbols >= longest) continue;
        const std::size_t to = cell(next, from.symbols + 1);
        for (std::size_t met = 0; met < subsets; ++met) {
          const long double weight = pool[from.first + met];
          if (weight == 0) continue;
          for (const auto& [meets, slots] : symbol.groups)
            pool[to + (met | meets)] += weight * slots;
        }
      }
    }
  }
  // Each length is drawn with the same chance, and a candidate of a length
  // is kept when it meets every required set.
  const std::uint32_t all = m_rule.AllRequired();
  long double chance = 0;
  for (std::size_t i = 0; i < m_lengths.size(); ++i)
    for (const Reached& reached : ways[bytes])
      if (reached.symbols == m_lengths[i] && pool[reached.first + all] != 0)
        chance += pool[reached.first + all] / m_kept[i];
  if (chance == 0) return kImpossible;
  return static_cast<double>(-std::log2(chance / m_lengths.size()));
}

SymbolDrawOdds CharacterDrawOdds(const CharacterDraw& draw) {
  const CharacterRule& rule = draw.Rule();
  std::vector<long double> kept;
  for (std::uint32_t length : draw.Lengths()) kept.push_back(draw.Counts().Accepted(length));
  return SymbolDrawOdds(rule, std::vector<long double>(rule.groups.size(), 1.0L), draw.Lengths(),
                        std::move(kept));
}

std::optional<SymbolDrawOdds> PronounceableSymbolOdds(const SymbolLists& lists, SymbolSetMask mask,
                                                      std::uint32_t min_length,
                                                      std::uint32_t max_length) {
  if (mask & (kSmallRequired | kCapitalRequired)) return std::nullopt;
  const CharacterRule rule = RuleOfSymbolLists(lists, mask, min_length, max_length);
  const bool numerals = (mask & kNumeralBits) != 0, specials = (mask & kSpecialBits) != 0;
  const auto n = static_cast<double>(lists.numeral.size());
  const auto s = static_cast<double>(lists.special.size());
  const double total = (numerals ? std::floor(n / 2) : 0) + (specials ? std::floor(s / 4) : 0) +
                       static_cast<double>(lists.include.size());
  // The values 1..total go to the numerals first, then the specials, then
  // the include list, each cut by its full length; the groups of the rule
  // are the sets in use in that order, then the include list.
  std::vector<double> draws;
  double left = total;
  const auto take = [&](double span) {
    draws.push_back(std::min(left, span));
    left -= draws.back();
  };
  if (numerals) take(n);
  if (specials) take(s);
  draws.push_back(left);
  std::vector<double> share;
  std::vector<long double> slot_weight;
  std::vector<std::uint32_t> meets;
  for (std::size_t g = 0; g < rule.groups.size(); ++g) {
    const double size = static_cast<double>(rule.groups[g].symbols.size());
    share.push_back(total > 0 ? draws[g] / total : 0);
    slot_weight.push_back(size > 0 ? share.back() / size : 0);
    meets.push_back(rule.groups[g].meets);
  }
  std::vector<std::uint32_t> lengths;
  std::vector<long double> kept;
  CoverChances chances(share, meets, rule.required_count);
  for (std::uint32_t length = 1; length <= max_length; ++length) {
    chances.Draw();
    if (length < min_length) continue;
    lengths.push_back(length);
    kept.push_back(chances.Covered(rule.AllRequired()));
  }
  if (total == 0 || min_length > max_length) lengths.clear();
  return SymbolDrawOdds(rule, slot_weight, std::move(lengths), std::move(kept));
}
