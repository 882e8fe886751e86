#include "engine/random_characters.h"

#include <array>
#include <bit>

std::uint32_t GenerateRandomCharacters(std::string& password, std::uint32_t length,
                                       SymbolSetMask mask, const SymbolLists& lists,
                                       RandomSource& random) {
  if (mask == 0 || length == 0) return 0;

  // The lists in use, with their sizes; sets outside the mask take no part.
  struct UsableList {
    const std::string* symbols;
    std::uint32_t size;
    SymbolSetMask required;
  };
  std::array<UsableList, 4> usable;
  std::size_t usable_count = 0;
  std::uint32_t total = 0;
  for (const ListOfSet& set : kDrawOrder) {
    if ((mask & set.bits) == 0) continue;
    const std::string& symbols = lists.*set.list;
    usable[usable_count++] = {&symbols, static_cast<std::uint32_t>(symbols.size()), set.required};
    total += static_cast<std::uint32_t>(symbols.size());
  }
  const auto include_size = static_cast<std::uint32_t>(lists.include.size());
  total += include_size;
  if (total == 0) return 0;

  // A required set with no symbols, or more required sets than positions,
  // could never be met: refuse instead of drawing candidates forever.
  const SymbolSetMask required = mask & kRequiredBits;
  for (std::size_t i = 0; i < usable_count; ++i)
    if (usable[i].size == 0 && (required & usable[i].required) != 0) return 0;
  if (static_cast<std::uint32_t>(std::popcount(required)) > length) return 0;

  SymbolSetMask pending;
  do {
    password.clear();
    pending = required;
    for (std::uint32_t position = 0; position < length; ++position) {
      // d counts down through the lists; the list where it reaches 0 or
      // below is the one the symbol is drawn from.
      std::int64_t d = random.Range(1, total);
      std::size_t i = 0;
      for (; i < usable_count; ++i) {
        d -= usable[i].size;
        if (d <= 0) break;
      }
      if (i < usable_count) {
        password += (*usable[i].symbols)[random.Range(0, usable[i].size - 1)];
        pending &= static_cast<SymbolSetMask>(~usable[i].required);
      } else {
        password += lists.include[random.Range(0, include_size - 1)];
      }
    }
  } while (pending != 0);
  return length;
}
