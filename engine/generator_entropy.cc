// The entropy of the generators. Notation: L is the length, T the number of
// slots a random-character position is drawn from (each symbol of each
// usable list and each include entry is one slot), R the set of required
// symbol sets.
#include "engine/generator_entropy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/passphrase.h"
#include "engine/random_characters.h"
#include "engine/text_symbols.h"

namespace {

struct Slot {
  std::size_t group;
  std::string symbol;
};

// Whether no text of `symbols` is a proper prefix of another, so that a
// string of them splits back into them one way only.
bool PrefixFree(const std::vector<std::string>& symbols) {
  for (const std::string& a : symbols)
    for (const std::string& b : symbols)
      if (b.size() > a.size() && b.starts_with(a)) return false;
  return true;
}

// Chances that positions drawn from groups of shares `share` meet the
// required sets: after k draws, chance[met] for each subset `met` of the
// required sets that the draws have met so far.
class CoverChances {
 public:
  CoverChances(const std::vector<double>& share, const std::vector<std::uint32_t>& meets,
               std::size_t required_count)
      : m_share(share), m_meets(meets), m_chance(std::size_t{1} << required_count, 0.0) {
    m_chance[0] = 1.0;
  }

  void Draw() {
    std::vector<double> next(m_chance.size(), 0.0);
    for (std::uint32_t met = 0; met < m_chance.size(); ++met) {
      if (m_chance[met] == 0.0) continue;
      for (std::size_t g = 0; g < m_share.size(); ++g)
        next[met | m_meets[g]] += m_chance[met] * m_share[g];
    }
    m_chance = std::move(next);
  }

  // The chance that the draws so far have met every set of `sets`.
  double Covered(std::uint32_t sets) const {
    double sum = 0.0;
    for (std::uint32_t met = 0; met < m_chance.size(); ++met)
      if ((met & sets) == sets) sum += m_chance[met];
    return sum;
  }

 private:
  std::vector<double> m_share;
  std::vector<std::uint32_t> m_meets;
  std::vector<double> m_chance;
};

// One length of a random-character password drawn from `count_of[g]` slots
// of each group, the candidates repeated until they meet the required sets.
// The accepted strings are the valid slot sequences, all equally likely.
struct LengthFigures {
  double log2_valid;     // log2 of the number of valid slot sequences
  double accept_chance;  // of one candidate
  double hidden_bits;    // an upper bound of what repeated symbols may hide
};

// The figures of `lengths` (ascending), in order.
std::vector<LengthFigures> FiguresOfLengths(const std::vector<std::uint32_t>& lengths,
                                            const CharacterRule& rule,
                                            const std::vector<double>& count_of,
                                            const std::vector<double>& repeat_bits) {
  double total = 0;
  for (double count : count_of) total += count;
  std::vector<double> share;
  std::vector<std::uint32_t> meets;
  for (std::size_t g = 0; g < count_of.size(); ++g) {
    share.push_back(count_of[g] / total);
    meets.push_back(rule.groups[g].meets);
  }
  const std::uint32_t all = rule.AllRequired();
  CoverChances chances(share, meets, rule.required_count);
  std::vector<LengthFigures> figures;
  std::size_t next = 0;
  for (std::uint32_t length = 1; next < lengths.size(); ++length) {
    // Given the symbol at one position, its slot is one of the slots of that
    // symbol: at most log2 of their number hides. The chance of a slot of
    // group g at a position is (1 / total) times the chance that the other
    // positions meet what is required besides what g meets.
    std::vector<double> rest;
    for (std::uint32_t group_meets : meets) rest.push_back(chances.Covered(all & ~group_meets));
    chances.Draw();
    if (length != lengths[next]) continue;
    ++next;
    const double accept = chances.Covered(all);
    double hidden_per_position = 0;
    for (std::size_t g = 0; g < count_of.size(); ++g)
      hidden_per_position += repeat_bits[g] / total * rest[g] / accept;
    figures.push_back(
        {length * std::log2(total) + std::log2(accept), accept, length * hidden_per_position});
  }
  return figures;
}

double Log2OrZero(double x) { return x > 0 ? std::log2(x) : 0.0; }

// Entropy of the relative frequencies of `counts`.
template <typename Counts>
double FrequencyEntropy(const Counts& counts, double total) {
  double bits = 0;
  for (const auto& [symbol, count] : counts)
    bits += static_cast<double>(count) / total * std::log2(total / count);
  return bits;
}

// A rule with limits holds distinct single bytes: a string is its slot
// sequence and shows its length, so H = log2(lengths) + the mean of
// log2(accepted strings) over them.
EntropyFigure CountedEntropy(const CharacterDraw& draw) {
  const std::vector<std::uint32_t>& lengths = draw.Lengths();
  double bits = 0;
  for (std::uint32_t length : lengths)
    bits += static_cast<double>(std::log2(draw.Counts().Accepted(length)));
  const auto n = static_cast<double>(lengths.size());
  return {bits / n + std::log2(n), true};
}

}  // namespace

// The accepted candidates of one length are the valid slot sequences, each
// equally likely. When every slot carries a different symbol and the symbols
// split back one way only, a string is its slot sequence and the length can
// be read off it: H = H(length) + mean over lengths of log2(valid sequences).
// Repeated symbols: H(string) = H(slots) - H(slots | string), and
// H(slots | string) is at most the sum over positions of log2 of the number
// of slots that carry the symbol there, whose mean is `hidden_bits`.
// Symbols that could run together ("bad" slots, only from include bytes
// that are not UTF-8): H >= P(no bad slot) x H(string | no bad slot), and
// given that, the draw is the same generator on the good slots.
EntropyFigure CharacterRuleEntropy(const CharacterDraw& draw) {
  const CharacterRule& rule = draw.Rule();
  if (draw.Lengths().empty()) return {};
  if (rule.HasLimits()) return CountedEntropy(draw);
  std::vector<Slot> slots;
  for (std::size_t g = 0; g < rule.groups.size(); ++g)
    for (const std::string& symbol : rule.groups[g].symbols) slots.push_back({g, symbol});

  std::vector<std::string> distinct;
  std::unordered_map<std::string, int> copies;
  for (const Slot& slot : slots)
    if (copies[slot.symbol]++ == 0) distinct.push_back(slot.symbol);
  std::unordered_set<std::string> bad;
  if (!PrefixFree(distinct))
    for (const std::string& a : distinct)
      for (const std::string& b : distinct)
        if (b.size() > a.size() && b.starts_with(a)) bad.insert({a, b});

  const std::size_t groups = rule.groups.size();
  std::vector<double> all_count(groups), good_count(groups), repeat_bits(groups);
  std::unordered_map<std::string, int> good_copies;
  for (const Slot& slot : slots) {
    all_count[slot.group] += 1;
    if (bad.count(slot.symbol) == 0) ++good_copies[slot.symbol];
  }
  for (const Slot& slot : slots) {
    if (bad.count(slot.symbol) != 0) continue;
    good_count[slot.group] += 1;
    repeat_bits[slot.group] += std::log2(good_copies[slot.symbol]);
  }
  std::uint32_t good_meets = 0;
  for (std::size_t g = 0; g < groups; ++g)
    if (good_count[g] > 0) good_meets |= rule.groups[g].meets;
  if (good_meets != rule.AllRequired()) return {};  // none free of bad slots

  // Per length: the chance of no bad slot, and the entropy given that.
  double good_total = 0, all_total = 0;
  for (std::size_t g = 0; g < groups; ++g) good_total += good_count[g], all_total += all_count[g];
  const std::vector<std::uint32_t>& lengths = draw.Lengths();
  const auto length_count = static_cast<double>(lengths.size());
  const std::vector<LengthFigures> good = FiguresOfLengths(lengths, rule, good_count, repeat_bits);
  const std::vector<LengthFigures> all =
      bad.empty() ? good : FiguresOfLengths(lengths, rule, all_count, repeat_bits);
  std::vector<double> good_chance, good_bits;
  double no_bad = 0;
  for (std::size_t i = 0; i < good.size(); ++i) {
    if (good[i].accept_chance == 0) continue;  // only strings with bad slots
    const double chance =
        std::pow(good_total / all_total, lengths[i]) * good[i].accept_chance / all[i].accept_chance;
    good_chance.push_back(chance / length_count);
    good_bits.push_back(good[i].log2_valid - good[i].hidden_bits);
    no_bad += chance / length_count;
  }
  if (no_bad == 0) return {};
  double bits = 0;
  for (std::size_t i = 0; i < good_chance.size(); ++i) {
    const double p = good_chance[i] / no_bad;  // of this length, given no bad slot
    bits += p * (good_bits[i] - Log2OrZero(p));
  }
  const bool exact = bad.empty() && distinct.size() == slots.size();
  return {no_bad * bits, exact};
}

EntropyFigure RandomCharactersEntropy(const SymbolLists& lists, SymbolSetMask mask,
                                      std::uint32_t min_length, std::uint32_t max_length) {
  if (min_length > max_length) return {};
  CharacterRule rule = RuleOfSymbolLists(lists, mask, min_length, max_length);
  if (rule.SlotCount() == 0) return {};
  return CharacterRuleEntropy(CharacterDraw(std::move(rule)));
}

// A lower bound by free choices: choices that no rule of the generator ever
// looks at, and that show in the password once the rest of the run is known.
// With Z the rest of the run and F those choices, H(password) >= H(password
// | Z) >= H(F | Z), the sum of the entropies of the choices made, whose
// count is at least its least value over all passwords of each length. They
// are: the length, when the password splits back into its symbols; each
// numeral, special or include symbol picked from its list once the draw has
// chosen its kind; and, with small and capital letters, the coin that turns a
// syllable into capitals, when the exclusions treat both cases alike.
EntropyFigure PronounceableEntropy(const SymbolLists& lists, SymbolSetMask mask,
                                   std::uint32_t min_length, std::uint32_t max_length) {
  if (min_length > max_length) return {};
  const bool letters = (mask & (kSmallRequired | kCapitalRequired)) != 0;
  const bool numerals = (mask & kNumeralBits) != 0, specials = (mask & kSpecialBits) != 0;
  // The draw partition of GeneratePronounceable.
  double letter_weight = static_cast<double>(lists.small.size() + lists.capital.size());
  if ((mask & kSmallRequired) && (mask & kCapitalRequired))
    letter_weight = std::floor(letter_weight / 2);
  const auto n = static_cast<double>(lists.numeral.size());
  const auto s = static_cast<double>(lists.special.size());
  const auto i = static_cast<double>(lists.include.size());
  const double total = (letters ? letter_weight : 0) + (numerals ? std::floor(n / 2) : 0) +
                       (specials ? std::floor(s / 4) : 0) + i;
  const double before_numerals = letters ? letter_weight : 0;
  const double before_specials = before_numerals + (numerals ? n : 0);
  const double before_include = before_specials + (specials ? s : 0);

  std::map<std::string, int> include_copies;
  for (const std::string& symbol : lists.include) ++include_copies[symbol];
  std::vector<std::string> include_symbols;
  for (const auto& [symbol, count] : include_copies) include_symbols.push_back(symbol);
  const bool readable = PrefixFree(include_symbols);

  struct Kind {
    bool possible, required;
    double bits;
  };
  bool case_symmetric = true;
  for (char c : lists.exclude)
    if (std::isalpha(static_cast<unsigned char>(c)) &&
        lists.exclude.find(static_cast<char>(c ^ 0x20)) == std::string::npos)
      case_symmetric = false;
  const Kind syllable{
      letters && letter_weight >= 1, letters,
      (mask & kSmallRequired) && (mask & kCapitalRequired) && case_symmetric ? 1.0 : 0.0};
  const Kind numeral{numerals && n > 0 && total > before_numerals, (mask & kNumeralRequired) != 0,
                     Log2OrZero(n)};
  const Kind special{specials && s > 0 && total > before_specials, (mask & kSpecialRequired) != 0,
                     Log2OrZero(s)};
  const Kind include{i > 0 && total > before_include, false,
                     readable ? FrequencyEntropy(include_copies, i) : 0.0};
  const std::array<Kind, 4> kinds{syllable, numeral, special, include};

  double required_bits = 0, required_count = 0, cheapest = INFINITY;
  for (const Kind& kind : kinds) {
    if (kind.required && !kind.possible) return {};  // no password can be made
    if (kind.required) required_bits += kind.bits, required_count += 1;
    if (kind.possible) cheapest = std::min(cheapest, kind.bits);
  }
  if (cheapest == INFINITY) return {};
  double bits = 0;
  for (std::uint32_t length = min_length; length <= max_length; ++length) {
    // A syllable may take every position the required symbols leave; without
    // syllables every position is one symbol of some kind.
    if (syllable.possible)
      bits += required_bits;
    else
      bits += required_bits + (length - required_count) * cheapest;
  }
  bits /= max_length - min_length + 1;
  if (readable) bits += std::log2(max_length - min_length + 1.0);
  return {bits, false};
}

// The phrase is a function of the choices: the words, the separators drawn,
// the word capitalised, the digit and symbol and their boundaries. When each
// can be read back from the phrase, H = the entropy of the choices. A word
// is clean when nothing about it stops that: it holds no character that can
// stand between words, its capitalised form is no other word's, with One it
// starts with a letter a-z, and without a separator it neither starts nor is
// the start of another word. With B the event that some word is not clean,
// H >= P(not B) x H(phrase | not B), and given not B the words are drawn
// uniformly from the C clean words and every choice reads back.
EntropyFigure PassphraseEntropy(const WordList& words, const GenerationSettings& settings) {
  const std::size_t count = settings.PassphraseWords;
  if (words.size() == 0 || count == 0) return {};

  // The symbols that can stand between words: ASCII ones by byte, others
  // (from a separator text) by their text.
  std::array<bool, 128> between_ascii{};
  std::vector<std::string> between_others;
  const auto add_each = [&](std::string_view symbols) {
    for (const std::string& symbol : SplitSymbols(symbols)) {
      if (symbol.size() == 1 && static_cast<unsigned char>(symbol[0]) < 0x80)
        between_ascii[static_cast<unsigned char>(symbol[0])] = true;
      else
        between_others.push_back(symbol);
    }
  };
  if (settings.RandomSeparator) {
    add_each(kNumeralSymbols);
    add_each(kSpecialSymbols);
  } else {
    add_each(settings.Separator);
  }
  if (settings.AddDigit) add_each(kNumeralSymbols);
  if (settings.AddSymbol) add_each(kSpecialSymbols);
  const auto holds_between = [&](std::string_view word) {
    for (std::size_t at = 0; at < word.size();) {
      const std::size_t size = SymbolSize(word.substr(at));
      const std::string_view symbol = word.substr(at, size);
      if (size == 1 && static_cast<unsigned char>(symbol[0]) < 0x80
              ? between_ascii[static_cast<unsigned char>(symbol[0])]
              : std::find(between_others.begin(), between_others.end(), symbol) !=
                    between_others.end())
        return true;
      at += size;
    }
    return false;
  };

  const bool capitals = settings.Capitalise != Capitalisation::None;
  const auto form = [&](const std::string& word) {
    std::string folded = word;
    if (capitals)
      for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
  };
  // Each form, with the number of words that have it and one of them.
  struct FormUse {
    int words = 0;
    std::size_t word = 0;
  };
  std::unordered_map<std::string, FormUse> forms;
  for (std::size_t w = 0; w < words.size(); ++w) {
    FormUse& use = forms[form(words[w])];
    ++use.words;
    use.word = w;
  }

  std::vector<bool> clean(words.size(), true);
  const bool run_together = !settings.RandomSeparator && settings.Separator.empty();
  for (std::size_t w = 0; w < words.size(); ++w) {
    const std::string& word = words[w];
    const std::string folded = form(word);
    if (holds_between(word)) clean[w] = false;
    if (forms[folded].words > 1) clean[w] = false;
    if (settings.Capitalise == Capitalisation::One && !(word[0] >= 'a' && word[0] <= 'z'))
      clean[w] = false;
    if (run_together) {
      // A shorter word that starts this one makes both unclean.
      for (std::size_t end = SymbolSize(folded); end < folded.size();
           end += SymbolSize(std::string_view(folded).substr(end))) {
        const auto shorter = forms.find(folded.substr(0, end));
        if (shorter == forms.end()) continue;
        clean[w] = false;
        clean[shorter->second.word] = false;  // others of that form are unclean already
      }
    }
  }
  const auto clean_count = static_cast<double>(std::count(clean.begin(), clean.end(), true));
  if (clean_count == 0) return {};

  const auto n = static_cast<double>(count);
  double choices = n * std::log2(clean_count);
  if (settings.RandomSeparator) choices += (n - 1) * std::log2(double{kRandomSeparatorChoices});
  if (settings.Capitalise == Capitalisation::One) choices += std::log2(n);
  if (settings.AddDigit) choices += std::log2(double(kNumeralSymbols.size())) + std::log2(n + 1);
  if (settings.AddSymbol) choices += std::log2(double(kSpecialSymbols.size())) + std::log2(n + 1);
  const double all_clean = std::pow(clean_count / static_cast<double>(words.size()), n);
  return {all_clean * choices, clean_count == static_cast<double>(words.size())};
}

double ShownEntropyBits(const EntropyFigure& figure) {
  const double tenths = figure.bits * 10;
  // A bound's own rounding errors are far below 1e-9 bits.
  return (figure.exact ? std::round(tenths) : std::floor(tenths + 1e-9)) / 10;
}
