/*
 * Builds the working symbol lists of a run from the mask and the exclude and include texts. A
 * table made at compile time gives the mask bits of the set that holds each byte, so exclusion is
 * decided byte by byte. The sets in use are then filtered into a local copy, and the caller's mask
 * and lists are written only once nothing can be refused any more.
 */
#include "engine/symbol_lists.h"

#include <array>
#include <string_view>

#include "engine/generation_settings.h"
#include "engine/text_symbols.h"

namespace {

struct SymbolSet {
  SymbolSetMask bits;  // required and allowed bit of the set
  SymbolSetMask required;
  std::string_view symbols;
  std::string SymbolLists::*list;
  ListsOutcome all_excluded;  // what a required set that exclusion empties gives
};

// The four sets in pool order.
constexpr std::array<SymbolSet, 4> kSymbolSets{{
    {kCapitalBits, kCapitalRequired, kCapitalSymbols, &SymbolLists::capital,
     ListsOutcome::CapitalExcluded},
    {kSmallBits, kSmallRequired, kSmallSymbols, &SymbolLists::small, ListsOutcome::SmallExcluded},
    {kNumeralBits, kNumeralRequired, kNumeralSymbols, &SymbolLists::numeral,
     ListsOutcome::NumeralExcluded},
    {kSpecialBits, kSpecialRequired, kSpecialSymbols, &SymbolLists::special,
     ListsOutcome::SpecialExcluded},
}};

// The set's bits for each byte; 0 for a byte of no set (space, controls,
// bytes above 0x7E).
constexpr std::array<SymbolSetMask, 256> MakeSetOfByte() {
  std::array<SymbolSetMask, 256> table{};
  for (const SymbolSet& set : kSymbolSets)
    for (char symbol : set.symbols) table[static_cast<unsigned char>(symbol)] = set.bits;
  return table;
}

constexpr auto kSetOfByte = MakeSetOfByte();

}  // namespace

ListsOutcome PrepareSymbolLists(const GenerationSettings& settings, SymbolSetMask& mask,
                                SymbolLists& lists) {
  SymbolLists prepared;
  bool excluded[256] = {};
  for (char symbol : settings.Exclude) {
    const auto byte = static_cast<unsigned char>(symbol);
    // With only numerals in use (mask 0x44), an excluded "a" has bits 0x11, shares none with the
    // mask and is dropped, while "7" is kept.
    if ((kSetOfByte[byte] & mask) == 0) continue;  // no set in use holds it
    prepared.exclude += symbol;
    excluded[byte] = true;
  }

  SymbolSetMask reduced = mask;
  ListsOutcome emptied_required = ListsOutcome::Ready;
  // The loop goes on after a required set is emptied, because NoSetLeft takes precedence and is
  // known only at the end.
  for (const SymbolSet& set : kSymbolSets) {
    if ((mask & set.bits) == 0) continue;
    std::string& list = prepared.*set.list;
    for (char symbol : set.symbols)
      if (!excluded[static_cast<unsigned char>(symbol)]) list += symbol;
    if (!list.empty()) continue;
    if ((mask & set.required) != 0 && emptied_required == ListsOutcome::Ready)
      emptied_required = set.all_excluded;
    reduced &= static_cast<SymbolSetMask>(~set.bits);
  }
  if (reduced == 0) return ListsOutcome::NoSetLeft;
  if (emptied_required != ListsOutcome::Ready) return emptied_required;

  // The include text is taken whole: exclusion does not filter it.
  prepared.include = SplitSymbols(settings.Include);
  mask = reduced;
  lists = std::move(prepared);
  return ListsOutcome::Ready;
}
