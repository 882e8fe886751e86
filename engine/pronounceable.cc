// The pronounceable password generator: syllable building under the unit and
// pair rules, the checks on whole syllables and passwords, and the mixing of
// syllables with numerals, special and include symbols.
#include "engine/pronounceable.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/pair_table.h"
#include "engine/spoken_names.h"
#include "engine/syllable_rules.h"
#include "engine/unit_draw_table.h"
#include "engine/unit_table.h"

namespace {

// Give up on a password call after this long.
constexpr std::uint64_t kTimeLimitMs = 1000;

bool Has(std::uint8_t unit, std::uint16_t flag) { return UnitHas(unit, flag); }
bool IsVowel(std::uint8_t unit) { return IsVowelUnit(unit); }
std::int64_t NameLength(std::uint8_t unit) { return UnitNameLength(unit); }

// Forbidden pairs and runs that end at an index from `from` on. The units
// before `from` are known to be free of them, which saves rechecking a
// password's accepted syllables each time one is added.
bool ForbiddenFrom(std::span<const std::uint8_t> units, std::size_t from) {
  for (std::size_t i = std::max<std::size_t>(from, 1); i < units.size(); ++i) {
    if (PairTable[units[i - 1]][units[i]] & PAIR_FORBIDDEN) return true;
    if (i < 2) continue;
    const bool v2 = IsVowel(units[i - 2]), v1 = IsVowel(units[i - 1]), v0 = IsVowel(units[i]);
    if (v2 && !Has(units[i - 2], UNIT_SEMIVOWEL) && v1 && v0) return true;
    if (!v2 && !v1 && !v0) return true;
  }
  return false;
}

// A first element needs a vowel other than a leading semivowel.
bool HasNoRealVowel(std::span<const std::uint8_t> units) {
  int vowels = 0, real = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (!IsVowel(units[i])) continue;
    ++vowels;
    if (!(i == 0 && Has(units[i], UNIT_SEMIVOWEL))) ++real;
  }
  return vowels <= 1 && real == 0;
}

// The only vowel of the syllable is the closing one at its end.
bool EndsInLoneFinalE(std::span<const std::uint8_t> units) {
  return std::count_if(units.begin(), units.end(), IsVowel) == 1 &&
         Has(units.back(), UNIT_CLOSING_VOWEL);
}

std::string_view SpokenForm(std::string_view symbol) {
  if (symbol.size() == 1)
    for (const SpokenName& entry : SpokenNames)
      if (entry.symbol == symbol[0]) return entry.name;
  return symbol;
}

void Capitalise(std::string& syllable) {
  for (char& c : syllable)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

// One password being put together: the texts, the length in characters (an
// include symbol of several bytes counts once) and the syllable units so far.
class PasswordDraft {
 public:
  PasswordDraft(std::string& password, std::string& hyphenated, std::uint32_t length)
      : m_password(password), m_hyphenated(hyphenated), m_units(length) {}

  std::uint32_t characters() const { return m_characters; }
  bool empty() const { return m_characters == 0; }

  void Restart() {
    m_password.clear();
    m_hyphenated.clear();
    m_characters = 0;
    m_unitCount = 0;
  }

  // Adds a syllable's units and reports whether the password's units now hold
  // a forbidden sequence; RemoveUnits takes them back out on rejection.
  bool AddUnitsHitsForbidden(std::span<const std::uint8_t> units) {
    const std::size_t before = m_unitCount;
    std::copy(units.begin(), units.end(),
              m_units.begin() + static_cast<std::ptrdiff_t>(m_unitCount));
    m_unitCount += units.size();
    return ForbiddenFrom(std::span(m_units).first(m_unitCount), before);
  }
  void RemoveUnits(std::size_t count) { m_unitCount -= count; }

  // Appends one part: `text` to the password, `spoken` to the hyphenated form.
  void Append(std::string_view text, std::string_view spoken, std::uint32_t characters) {
    if (!empty()) m_hyphenated += '-';
    m_password += text;
    m_hyphenated += spoken;
    m_characters += characters;
  }

  // Appends a symbol at `RandomRange(0, count - 1)` of a list; nothing for an
  // empty list.
  template <typename List>
  void AppendSymbolFrom(const List& list, RandomSource& random) {
    if (list.empty()) return;
    const auto index = random.Range(0, static_cast<std::uint32_t>(list.size() - 1));
    const std::string_view symbol = SymbolAt(list, index);
    Append(symbol, SpokenForm(symbol), 1);
  }

 private:
  static std::string_view SymbolAt(const std::string& list, std::uint32_t i) {
    return std::string_view(list).substr(i, 1);
  }
  static std::string_view SymbolAt(const std::vector<std::string>& list, std::uint32_t i) {
    return list[i];
  }

  std::string& m_password;
  std::string& m_hyphenated;
  std::uint32_t m_characters = 0;
  std::vector<std::uint8_t> m_units;
  std::size_t m_unitCount = 0;
};

}  // namespace

SyllableCarryOver& ProcessSyllableCarryOver() {
  static SyllableCarryOver carry;
  return carry;
}

PronounceableDrawWeights DrawWeightsOf(SymbolSetMask mask, const SymbolLists& lists) {
  PronounceableDrawWeights w;
  w.letters = (mask & (kSmallRequired | kCapitalRequired)) != 0;
  w.letter_weight = static_cast<std::int64_t>(lists.small.size() + lists.capital.size());
  if ((mask & kSmallRequired) && (mask & kCapitalRequired)) w.letter_weight /= 2;
  w.numerals = static_cast<std::int64_t>(lists.numeral.size());
  w.specials = static_cast<std::int64_t>(lists.special.size());
  w.total = (w.letters ? w.letter_weight : 0) + ((mask & kNumeralBits) ? w.numerals / 2 : 0) +
            ((mask & kSpecialBits) ? w.specials / 4 : 0) +
            static_cast<std::int64_t>(lists.include.size());
  return w;
}

bool BadVowelPlacement(std::span<const std::uint8_t> units) {
  const std::size_t count = units.size();
  const bool semivowel_start = count != 0 && Has(units[0], UNIT_SEMIVOWEL);
  int vowels = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const bool vowel = IsVowel(units[i]);
    // A vowel after a consonant once the syllable has a vowel, unless it is
    // the closing vowel at the very end.
    if (i >= 1 && !IsVowel(units[i - 1]) && vowel && vowels != 0 &&
        !(Has(units[i], UNIT_CLOSING_VOWEL) && i == count - 1))
      return true;
    if (i >= 2) {
      const bool v2 = IsVowel(units[i - 2]), v1 = IsVowel(units[i - 1]);
      if (!v2 && !v1 && !vowel) return true;
      if (v2 && v1 && vowel && !(semivowel_start && i == 2)) return true;
    }
    if (vowel && !(i == 0 && semivowel_start && count != 1)) ++vowels;
  }
  return false;
}

bool HasForbiddenSequence(std::span<const std::uint8_t> units) { return ForbiddenFrom(units, 1); }

bool BuildSyllable(std::string& syllable, std::uint32_t budget, std::span<std::uint8_t> units,
                   int& last, SyllableCarryOver& carry, RandomSource& random) {
  if (units.size() < std::max<std::uint32_t>(budget, 1))
    throw std::invalid_argument("BuildSyllable: unit buffer smaller than the budget");
  // Both the tries of one attempt and the attempts are limited to this.
  const std::int64_t limit = 4 * std::int64_t{budget} + 34;
  const std::uint8_t held = carry.count;
  for (std::int64_t attempts = 0;;) {
    carry.count = held;
    syllable.clear();
    std::int64_t tries = 0;
    int vowels = 0;
    int n = 0;
    std::int64_t left = budget;
    bool more = true;
    bool attempt_broken = false;
    do {
      std::uint8_t u;
      if (carry.count == 2) {
        units[0] = carry.earlier;
        if (IsVowel(units[0])) ++vowels;
        n = 1;
        syllable += UnitTable[units[0]].name;
        left -= NameLength(units[0]);
        u = carry.unit;
        carry.count = 0;
      } else if (carry.count == 1) {
        u = carry.unit;
        carry.count = 0;
      } else {
        u = UnitDrawTable[random.Range(0, static_cast<std::uint32_t>(kUnitDrawSize - 1))];
      }
      left -= NameLength(u);
      const std::uint8_t p = n >= 1 ? units[n - 1] : 0;
      const CandidateVerdict verdict = JudgeCandidate(units.data(), n, vowels, left, u);
      const bool broken = verdict.broken;
      if (!broken && verdict.carry == 1) {
        carry.count = 1;
        carry.unit = u;
      } else if (!broken && verdict.carry == 2) {
        carry = {2, u, p};
      }
      more = verdict.more;
      ++tries;
      if (broken) {
        left += NameLength(u);
        if (tries <= limit) continue;  // another candidate for the same position
      }
      if (tries > limit) {
        attempt_broken = true;
        break;
      }
      if (CountsAsVowel(u, n)) ++vowels;
      if (carry.count == 0) {
        units[n] = u;
        syllable += UnitTable[u].name;
      } else if (carry.count == 1) {
        n -= 1;  // the carried unit belongs to the next syllable
      } else {
        syllable.resize(syllable.size() - UnitTable[p].name.size());
        left += NameLength(p);
        n -= 2;  // the pair before the carried unit moves to the next syllable too
      }
      last = n;
      ++n;
    } while (more);
    if (++attempts == limit) {
      carry.count = 0;
      return false;
    }
    if (!attempt_broken && !BadVowelPlacement(units.first(static_cast<std::size_t>(last) + 1)))
      return true;
  }
}

std::uint32_t GeneratePronounceable(std::string& password, std::string& hyphenated,
                                    std::uint32_t length, SymbolSetMask mask,
                                    const SymbolLists& lists, RandomSource& random,
                                    SyllableCarryOver& carry, MillisecondClock& clock) {
  password.clear();
  hyphenated.clear();
  if (mask == 0 || length == 0) return 0;

  const auto [letters, letter_weight, numerals, specials, total] = DrawWeightsOf(mask, lists);
  if (total == 0) return 0;

  const std::uint64_t start = clock.Milliseconds();
  const SymbolSetMask required = mask & kRequiredBits;
  const std::uint64_t draw_limit = 4 * std::uint64_t{length} + 34;

  PasswordDraft draft(password, hyphenated, length);
  std::vector<std::uint8_t> syllable_units(length);
  std::string syllable;
  syllable.reserve(length);
  SymbolSetMask pending = required;
  std::uint64_t draws = 0;
  const auto restart = [&] {
    draft.Restart();
    pending = required;
    draws = 0;
  };

  for (;;) {
    while (draft.characters() < length) {
      if (clock.Milliseconds() - start >= kTimeLimitMs) {
        draft.Restart();
        return 0;
      }
      std::int64_t d = random.Range(1, static_cast<std::uint32_t>(total));
      if (letters) {
        d -= letter_weight;
        if (d <= 0) {
          int last = 0;
          if (!BuildSyllable(syllable, length - draft.characters(), syllable_units, last, carry,
                             random)) {
            restart();
            continue;
          }
          const auto units = std::span<const std::uint8_t>(syllable_units)
                                 .first(static_cast<std::size_t>(last) + 1);
          const bool forbidden = draft.AddUnitsHitsForbidden(units);
          if ((mask & kCapitalRequired) && (!(mask & kSmallRequired) || random.Range(0, 1) == 1))
            Capitalise(syllable);
          const bool rejected =
              syllable.find_first_of(lists.exclude) != std::string::npos || forbidden ||
              (draft.empty() && HasNoRealVowel(units)) ||
              (syllable.size() + draft.characters() == length && EndsInLoneFinalE(units));
          if (rejected) {
            draft.RemoveUnits(units.size());
          } else {
            draft.Append(syllable, syllable, static_cast<std::uint32_t>(syllable.size()));
            pending &= ~(kSmallRequired | kCapitalRequired);  // any syllable meets both letter sets
          }
        }
      }
      if ((mask & kNumeralBits) && d > 0) {
        d -= numerals;
        if (d <= 0) {
          draft.AppendSymbolFrom(lists.numeral, random);
          pending &= ~kNumeralRequired;
        }
      }
      if (mask & kSpecialBits) {
        if (d > 0) {
          d -= specials;
          if (d <= 0) {
            draft.AppendSymbolFrom(lists.special, random);
            pending &= ~kSpecialRequired;
          } else {
            draft.AppendSymbolFrom(lists.include, random);
          }
        }
      } else if (d > 0) {
        draft.AppendSymbolFrom(lists.include, random);
      }
      if (++draws > draw_limit) restart();
    }
    if (pending == 0) return length;
    restart();
  }
}

std::uint32_t GeneratePronounceable(std::string& password, std::string& hyphenated,
                                    std::uint32_t length, SymbolSetMask mask,
                                    const SymbolLists& lists, RandomSource& random) {
  return GeneratePronounceable(password, hyphenated, length, mask, lists, random,
                               ProcessSyllableCarryOver(), SteadyMillisecondClock());
}
