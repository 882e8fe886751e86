#include "engine/random_characters_odds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "engine/random_characters.h"

RandomCharactersOdds::RandomCharactersOdds(const SymbolLists& lists, SymbolSetMask mask,
                                           std::uint32_t min_length, std::uint32_t max_length)
    : m_minLength(min_length), m_maxLength(max_length) {
  std::map<std::string, std::array<int, kClassCount>> slots_of;
  std::array<double, kClassCount> count_of{};
  for (int c = 0; c < kInclude; ++c) {
    const ListOfSet& set = kDrawOrder[c];
    if ((mask & set.bits) == 0) continue;
    if (mask & set.required) m_required |= 1u << c;
    for (char symbol : lists.*set.list) ++slots_of[std::string(1, symbol)][c], ++count_of[c];
  }
  for (const std::string& symbol : lists.include)
    ++slots_of[symbol][kInclude], ++count_of[kInclude];
  for (const auto& [text, slots] : slots_of) {
    if (text.empty()) continue;
    Symbol symbol{text, {}};
    for (int c = 0; c < kClassCount; ++c)
      if (slots[c] != 0) symbol.classes.push_back({m_required & (1u << c), slots[c]});
    m_startingWith[static_cast<unsigned char>(text[0])].push_back(
        static_cast<std::uint16_t>(m_symbols.size()));
    m_symbols.push_back(std::move(symbol));
  }
  for (double count : count_of) m_total += count;
  if (m_total == 0 || min_length > max_length) return;

  std::array<double, kClassCount> share{};
  for (int c = 0; c < kClassCount; ++c) share[c] = count_of[c] / m_total;
  CoverChances chances(share, m_required);
  for (std::uint32_t length = 1; length <= max_length; ++length) {
    chances.Draw();
    if (length >= min_length) m_accept.push_back(chances.Covered(m_required));
  }
}

// A forward pass over the bytes of the password: for each byte offset and
// number of symbols so far, the number of slot sequences that spell the
// bytes so far, by the required classes they have met.
double RandomCharactersOdds::OwnBits(std::string_view password) const {
  constexpr double kImpossible = std::numeric_limits<double>::infinity();
  if (m_accept.empty()) return kImpossible;
  using Counts = std::array<long double, kCoverStates>;
  // At each offset, the numbers of symbols that reach it (mostly one) with
  // their counts.
  struct Reached {
    std::size_t symbols;
    Counts counts;
  };
  const std::size_t bytes = password.size();
  std::vector<std::vector<Reached>> ways(bytes + 1);
  const auto cell = [&](std::size_t offset, std::size_t symbols) -> Counts& {
    for (Reached& reached : ways[offset])
      if (reached.symbols == symbols) return reached.counts;
    return ways[offset].push_back({symbols, Counts{}}), ways[offset].back().counts;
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
        Counts& to = cell(next, from.symbols + 1);
        for (std::size_t state = 0; state < kCoverStates; ++state) {
          if (from.counts[state] == 0) continue;
          for (const auto& [cover, slots] : symbol.classes)
            to[state | cover] += from.counts[state] * slots;
        }
      }
    }
  }
  // Each length is drawn with the same chance; a candidate of `length`
  // symbols is one of total^length slot sequences, kept when it covers the
  // required sets.
  long double chance = 0;
  for (std::uint32_t length = m_minLength; length <= m_maxLength; ++length) {
    long double covered = 0;
    for (const Reached& reached : ways[bytes])
      if (reached.symbols == length) covered = reached.counts[m_required];
    if (covered == 0) continue;
    chance += covered *
              std::pow(static_cast<long double>(m_total), -static_cast<long double>(length)) /
              m_accept[length - m_minLength];
  }
  if (chance == 0) return kImpossible;
  return static_cast<double>(-std::log2(chance / (m_maxLength - m_minLength + 1)));
}
