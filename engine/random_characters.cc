#include "engine/random_characters.h"

#include <bit>
#include <cmath>

CharacterRule RuleOfSymbolLists(const SymbolLists& lists, SymbolSetMask mask,
                                std::uint32_t min_length, std::uint32_t max_length) {
  CharacterRule rule;
  rule.min_length = min_length;
  rule.max_length = max_length;
  for (const ListOfSet& set : kDrawOrder) {
    if ((mask & set.bits) == 0) continue;
    CharacterGroup group;
    for (char symbol : lists.*set.list) group.symbols.emplace_back(1, symbol);
    if (mask & set.required) group.meets = std::uint32_t{1} << rule.required_count++;
    rule.groups.push_back(std::move(group));
  }
  rule.groups.push_back({lists.include, 0});
  return rule;
}

bool CanMeetRequiredSets(const CharacterRule& rule, std::uint32_t length) {
  std::uint32_t met = 0;
  for (const CharacterGroup& group : rule.groups)
    if (!group.symbols.empty()) met |= group.meets;
  return met == rule.AllRequired() && rule.required_count <= length;
}

bool KeepsRunLimits(const CharacterRule& rule, const std::string& password) {
  if (!rule.HasLimits()) return true;
  std::uint32_t repeating = 1, ascending = 1, descending = 1;
  for (std::size_t i = 1; i < password.size(); ++i) {
    const char before = password[i - 1], c = password[i];
    const auto same_run = [](char a, char b) {
      const auto in = [](char x, char first, char last) { return x >= first && x <= last; };
      return (in(a, 'a', 'z') && in(b, 'a', 'z')) || (in(a, 'A', 'Z') && in(b, 'A', 'Z')) ||
             (in(a, '0', '9') && in(b, '0', '9'));
    };
    repeating = c == before ? repeating + 1 : 1;
    ascending = same_run(before, c) && c == before + 1 ? ascending + 1 : 1;
    descending = same_run(before, c) && c == before - 1 ? descending + 1 : 1;
    if (rule.max_repeating != 0 && repeating > rule.max_repeating) return false;
    if (rule.max_sequential != 0 && std::max(ascending, descending) > rule.max_sequential)
      return false;
  }
  return true;
}

void DrawByRejection(const CharacterRule& rule, std::uint32_t length, RandomSource& random,
                     std::string& password) {
  const std::uint32_t total = rule.SlotCount();
  const std::uint32_t required = rule.AllRequired();
  std::uint32_t pending;
  do {
    password.clear();
    pending = required;
    for (std::uint32_t position = 0; position < length; ++position) {
      // d counts down through the groups; the group where it reaches 0 or
      // below is the one the symbol is drawn from.
      std::int64_t d = random.Range(1, total);
      for (const CharacterGroup& group : rule.groups) {
        const auto size = static_cast<std::uint32_t>(group.symbols.size());
        d -= size;
        if (d > 0) continue;
        password += group.symbols[random.Range(0, size - 1)];
        pending &= ~group.meets;
        break;
      }
    }
  } while (pending != 0 || !KeepsRunLimits(rule, password));
}

std::uint32_t GenerateRandomCharacters(std::string& password, std::uint32_t length,
                                       SymbolSetMask mask, const SymbolLists& lists,
                                       RandomSource& random) {
  if (mask == 0 || length == 0) return 0;
  const CharacterRule rule = RuleOfSymbolLists(lists, mask, length, length);
  // A required set with no symbols, or more required sets than positions,
  // could never be met: refuse instead of drawing candidates forever.
  if (rule.SlotCount() == 0 || !CanMeetRequiredSets(rule, length)) return 0;
  DrawByRejection(rule, length, random, password);
  return length;
}

namespace {

// Candidates of a length are drawn while one in 2^16 or more is accepted.
constexpr double kMinAcceptLog2 = -16;

}  // namespace

CharacterDraw::CharacterDraw(CharacterRule rule) : m_rule(std::move(rule)), m_counts(m_rule) {
  const double slots_log2 = std::log2(static_cast<double>(m_rule.SlotCount()));
  for (std::uint32_t length = m_rule.min_length; length <= m_rule.max_length; ++length) {
    const long double accepted = m_counts.Accepted(length);
    if (!(accepted >= 1)) continue;  // below one: rounding of an empty count
    m_lengths.push_back(length);
    const double accept_log2 = static_cast<double>(std::log2(accepted)) - length * slots_log2;
    m_byCounts.push_back(accept_log2 < kMinAcceptLog2);
  }
}

std::uint32_t CharacterDraw::Make(std::string& password, RandomSource& random) const {
  if (m_lengths.empty()) return 0;
  std::size_t at;
  if (m_lengths.size() == m_rule.max_length - m_rule.min_length + 1) {
    const std::uint32_t length = random.Range(m_rule.min_length, m_rule.max_length);
    if (length < m_rule.min_length || length > m_rule.max_length) {
      // A source outside its range: make what it asked for, so that the
      // caller's check of the length sees the fault.
      if (length == 0 || !CanMeetRequiredSets(m_rule, length)) return 0;
      DrawByRejection(m_rule, length, random, password);
      return length;
    }
    at = length - m_rule.min_length;
  } else {
    at = random.Range(0, static_cast<std::uint32_t>(m_lengths.size() - 1));
  }
  const std::uint32_t length = m_lengths[at];
  if (!m_byCounts[at]) {
    DrawByRejection(m_rule, length, random, password);
    return length;
  }
  // Counts in long double may round a count of nothing up to a crumb;
  // a string that breaks the rule is drawn again.
  do {
    password.clear();
    m_counts.Draw(length, random, password);
  } while (!KeepsRunLimits(m_rule, password));
  return length;
}
