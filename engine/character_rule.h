// What a random-character password must be: the symbols it is drawn from
// in groups, the required sets (each a set of groups, at least one symbol of
// each set in every password), a length range and optional limits on runs
// of identical and of sequential characters. The symbol sets of the
// settings fill it one way, a site's password rules another.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Symbols that meet the same required sets. Each entry of `symbols` is one
// slot of the draw: a symbol entered twice is twice as likely.
struct CharacterGroup {
  std::vector<std::string> symbols;
  std::uint32_t meets = 0;  // bit i: the group meets required set i
};

inline constexpr std::size_t kMaxRequiredSets = 8;

struct CharacterRule {
  std::vector<CharacterGroup> groups;  // in the order the draw walks them
  std::size_t required_count = 0;      // sets 0 .. required_count - 1, at most kMaxRequiredSets
  std::uint32_t min_length = 0;
  std::uint32_t max_length = 0;
  // Limits on runs, 0 for none: at most max_repeating identical symbols in
  // a row, at most max_sequential characters ascending or descending by one
  // within a-z, A-Z or 0-9. A rule with a limit holds only distinct
  // single-byte symbols.
  std::uint32_t max_repeating = 0;
  std::uint32_t max_sequential = 0;

  std::uint32_t AllRequired() const { return (std::uint32_t{1} << required_count) - 1; }
  bool HasLimits() const { return max_repeating != 0 || max_sequential != 0; }
  std::uint32_t SlotCount() const {
    std::uint32_t total = 0;
    for (const CharacterGroup& group : groups)
      total += static_cast<std::uint32_t>(group.symbols.size());
    return total;
  }
};
