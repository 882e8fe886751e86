#include "engine/random_characters_odds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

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
  for (const auto& [text, slots] : slots_of) m_symbols.push_back({text, slots});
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
  constexpr std::size_t kStates = std::size_t{1} << kClassCount;
  using Counts = std::array<long double, kStates>;
  const std::size_t bytes = password.size();
  const std::size_t lengths = m_maxLength + 1;
  std::vector<Counts> ways((bytes + 1) * lengths, Counts{});
  const auto at = [&](std::size_t offset, std::size_t symbols) -> Counts& {
    return ways[offset * lengths + symbols];
  };
  at(0, 0)[0] = 1;
  for (std::size_t offset = 0; offset < bytes; ++offset) {
    const std::string_view rest = password.substr(offset);
    for (const Symbol& symbol : m_symbols) {
      if (!rest.starts_with(symbol.text)) continue;
      const std::size_t next = offset + symbol.text.size();
      for (std::size_t symbols = 0; symbols <= std::min<std::size_t>(offset, m_maxLength - 1);
           ++symbols) {
        const Counts& from = at(offset, symbols);
        Counts& to = at(next, symbols + 1);
        for (std::size_t state = 0; state < kStates; ++state) {
          if (from[state] == 0) continue;
          for (int c = 0; c < kClassCount; ++c)
            if (symbol.slots[c] != 0)
              to[state | (m_required & (1u << c))] += from[state] * symbol.slots[c];
        }
      }
    }
  }
  // Each length is drawn with the same chance; a candidate of `length`
  // symbols is one of total^length slot sequences, kept when it covers the
  // required sets.
  long double chance = 0;
  for (std::uint32_t length = m_minLength; length <= m_maxLength; ++length) {
    const long double covered = at(bytes, length)[m_required];
    if (covered == 0) continue;
    chance += covered *
              std::pow(static_cast<long double>(m_total), -static_cast<long double>(length)) /
              m_accept[length - m_minLength];
  }
  if (chance == 0) return kImpossible;
  return static_cast<double>(-std::log2(chance / (m_maxLength - m_minLength + 1)));
}
