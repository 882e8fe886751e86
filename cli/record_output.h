// How tarvok-cli prints password records: tab-separated lines for programs,
// an aligned table for people.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/password_record.h"

// "OK", "UNSAFE" or "BAD"; empty for a password that was not screened.
std::string_view StatusWord(PasswordStatus status);

// How records are printed: an aligned table, tab-separated lines with the
// texts as they are (generated passwords hold no tab, line end or control
// character), or tab-separated lines whose texts are escaped (passwords read
// from a list may hold any byte).
enum class RecordFormat { Table, Tsv, EscapedTsv };

// Appends `text` so that it holds no tab, line end or control character and
// is valid UTF-8, and can be read back: a backslash as \\, a tab as \t, LF
// as \n, CR as \r, and as \xHH (two upper-case hexadecimal digits) every
// other byte of a C0, DEL or C1 control character and every byte that is
// not part of a valid UTF-8 character.
void AppendEscaped(std::string& out, std::string_view text);

// Appends "status \t password \t hyphenated \t bits \t percent \t entropy
// \t exact|bound \t guesses \t weak \n"; bits and percent (one decimal)
// are empty when `quality` is false, the entropy and its kind when the
// record has none (a typed password), the guesses (log2, one decimal) when
// it has none (a generated password); the last field says "weak" for
// guesses below 2^40 (IsWeakGuess) and is empty otherwise. The password and hyphenated form are
// escaped when `escaped`.
void AppendTsvLine(std::string& out, const PasswordRecord& record, std::uint32_t bits, bool quality,
                   bool escaped);

// Rows for people: the status when screened, the password, the hyphenated
// form when there is one, "N bits" when rated and "entropy B" (or "entropy
// at least B" for a bound), each column but the last padded to its widest
// entry; a column empty in every row is left out.
class HumanTable {
 public:
  void Add(const PasswordRecord& record, std::uint32_t bits, bool quality);
  std::string Text() const;

 private:
  static constexpr int kColumns = 5;
  std::vector<std::string> m_cells;  // kColumns per row
  std::size_t m_widths[kColumns] = {};
};
