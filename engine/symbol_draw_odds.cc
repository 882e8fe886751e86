#include "engine/symbol_draw_odds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "engine/random_characters.h"

SymbolDrawOdds::SymbolDrawOdds(const SymbolLists& lists, SymbolSetMask mask,
                               std::uint32_t min_length, std::uint32_t max_length,
                               const std::array<double, kClassCount>& draws)
    : m_minLength(min_length), m_maxLength(max_length) {
  double total = 0;
  for (double count : draws) total += count;
  if (total == 0 || min_length > max_length) return;
  std::array<double, kClassCount> share{};
  for (int c = 0; c < kClassCount; ++c) share[c] = draws[c] / total;

  // Per symbol and class, the chance of one draw: the class's share over
  // its list's length, once for each time the list holds the symbol.
  std::map<std::string, std::array<long double, kClassCount>> chance_of;
  const auto add_list = [&](int c, const auto& symbols) {
    if (symbols.empty() || share[c] == 0) return;
    const long double each = share[c] / static_cast<long double>(symbols.size());
    for (const auto& symbol : symbols) chance_of[std::string(symbol)][c] += each;
  };
  for (int c = 0; c < kInclude; ++c) {
    const ListOfSet& set = kDrawOrder[c];
    if ((mask & set.bits) == 0) continue;
    if (mask & set.required) m_required |= 1u << c;
    std::vector<std::string_view> symbols;
    const std::string& list = lists.*set.list;
    for (std::size_t i = 0; i < list.size(); ++i)
      symbols.push_back(std::string_view(list).substr(i, 1));
    add_list(c, symbols);
  }
  add_list(kInclude, lists.include);
  for (const auto& [text, chances] : chance_of) {
    if (text.empty()) continue;
    Symbol symbol{text, {}};
    for (int c = 0; c < kClassCount; ++c)
      if (chances[c] != 0) symbol.classes.push_back({m_required & (1u << c), chances[c]});
    m_startingWith[static_cast<unsigned char>(text[0])].push_back(
        static_cast<std::uint16_t>(m_symbols.size()));
    m_symbols.push_back(std::move(symbol));
  }

  CoverChances chances(share, m_required);
  for (std::uint32_t length = 1; length <= max_length; ++length) {
    chances.Draw();
    if (length >= min_length) m_accept.push_back(chances.Covered(m_required));
  }
}

// A forward pass over the bytes of the password: for each byte offset and
// number of symbols so far, the chance that the draws spell the bytes so
// far, by the required classes they have met.
double SymbolDrawOdds::OwnBits(std::string_view password) const {
  constexpr double kImpossible = std::numeric_limits<double>::infinity();
  if (m_accept.empty()) return kImpossible;
  using Chances = std::array<long double, kCoverStates>;
  // At each offset, the numbers of symbols that reach it (mostly one) with
  // their chances.
  struct Reached {
    std::size_t symbols;
    Chances chances;
  };
  const std::size_t bytes = password.size();
  std::vector<std::vector<Reached>> ways(bytes + 1);
  const auto cell = [&](std::size_t offset, std::size_t symbols) -> Chances& {
    for (Reached& reached : ways[offset])
      if (reached.symbols == symbols) return reached.chances;
    return ways[offset].push_back({symbols, Chances{}}), ways[offset].back().chances;
  };
  cell(0, 0)[0] = 1;
  for (std::size_t offset = 0; offset < bytes; ++offset) {
    const std::string_view rest = password.substr(offset);
    for (const std::uint16_t index : m_startingWith[static_cast<unsigned char>(rest[0])]) {
      const Symbol& symbol = m_symbols[index];
      if (!rest.starts_with(symbol.text)) continue;
      const std::size_t next = offset + symbol.text.size();
      for (std::size_t r = 0; r < ways[offset].size(); ++r) {
        const Reached& from = ways[offset][r];  // `next` lies beyond `offset`
        if (from.symbols >= m_maxLength) continue;
        Chances& to = cell(next, from.symbols + 1);
        for (std::size_t state = 0; state < kCoverStates; ++state) {
          if (from.chances[state] == 0) continue;
          for (const auto& [cover, chance] : symbol.classes)
            to[state | cover] += from.chances[state] * chance;
        }
      }
    }
  }
  // Each length is drawn with the same chance, and a candidate of `length`
  // symbols is kept when it covers the required sets.
  long double chance = 0;
  for (std::uint32_t length = m_minLength; length <= m_maxLength; ++length) {
    long double covered = 0;
    for (const Reached& reached : ways[bytes])
      if (reached.symbols == length) covered = reached.chances[m_required];
    if (covered == 0) continue;
    chance += covered / m_accept[length - m_minLength];
  }
  if (chance == 0) return kImpossible;
  return static_cast<double>(-std::log2(chance / (m_maxLength - m_minLength + 1)));
}

SymbolDrawOdds RandomCharactersOdds(const SymbolLists& lists, SymbolSetMask mask,
                                    std::uint32_t min_length, std::uint32_t max_length) {
  std::array<double, kClassCount> draws{};
  for (int c = 0; c < kInclude; ++c)
    if (mask & kDrawOrder[c].bits)
      draws[c] = static_cast<double>((lists.*kDrawOrder[c].list).size());
  draws[kInclude] = static_cast<double>(lists.include.size());
  return SymbolDrawOdds(lists, mask, min_length, max_length, draws);
}

std::optional<SymbolDrawOdds> PronounceableSymbolOdds(const SymbolLists& lists, SymbolSetMask mask,
                                                      std::uint32_t min_length,
                                                      std::uint32_t max_length) {
  if (mask & (kSmallRequired | kCapitalRequired)) return std::nullopt;
  const bool numerals = (mask & kNumeralBits) != 0, specials = (mask & kSpecialBits) != 0;
  const auto n = static_cast<double>(lists.numeral.size());
  const auto s = static_cast<double>(lists.special.size());
  const double total = (numerals ? std::floor(n / 2) : 0) + (specials ? std::floor(s / 4) : 0) +
                       static_cast<double>(lists.include.size());
  // The values 1..total go to the numerals first, then the specials, then
  // the include list, each cut by its full length.
  std::array<double, kClassCount> draws{};
  double left = total;
  const auto take = [&](int c, double span) {
    draws[c] = std::min(left, span);
    left -= draws[c];
  };
  constexpr int kNumeralClass = 2, kSpecialClass = 3;
  static_assert(kDrawOrder[kNumeralClass].bits == kNumeralBits &&
                kDrawOrder[kSpecialClass].bits == kSpecialBits);
  if (numerals) take(kNumeralClass, n);
  if (specials) take(kSpecialClass, s);
  draws[kInclude] = left;
  return SymbolDrawOdds(lists, mask, min_length, max_length, draws);
}
