// How tarvok-cli prints password records: tab-separated lines for programs,
// an aligned table for people.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "cli/row_spool.h"
#include "engine/escaped_text.h"
#include "engine/password_record.h"

// "OK", "UNSAFE" or "BAD"; empty for a password that was not screened.
std::string_view StatusWord(PasswordStatus status);

// How records are printed: an aligned table, tab-separated lines with the
// texts as they are (generated passwords hold no tab, line end or control
// character), or tab-separated lines whose texts are escaped (passwords read
// from a list may hold any byte).
enum class RecordFormat { Table, Tsv, EscapedTsv };

// Appends "status \t password \t hyphenated \t bits \t percent \t entropy
// \t exact|bound \t guesses \t weak \n"; bits and percent (one decimal)
// are empty when `quality` is false, the entropy and its kind when the
// record has none (a typed password), the guesses (log2, one decimal) when
// it has none (a generated password); the last field says "weak" for
// guesses below 2^40 (IsWeakGuess) and is empty otherwise. The password and hyphenated form are
// escaped when `escaped`.
void AppendTsvLine(std::string& out, const PasswordRecord& record, std::uint32_t bits, bool quality,
                   bool escaped);

// How many bytes of rows an aligned table holds in memory before the rest
// goes to a temporary file.
inline constexpr std::size_t kTableMemoryBudget = std::size_t{1} << 20;

// Rows for people: the status when screened, the password, the hyphenated
// form when there is one, "N bits" when rated and "entropy B" (or "entropy
// at least B" for a bound), each column but the last padded to its widest
// entry; a column empty in every row is left out. The rows wait, in bounded
// memory, until the widths are known from the last of them.
class HumanTable {
 public:
  explicit HumanTable(std::size_t memory_budget = kTableMemoryBudget) : m_rows(memory_budget) {}
  void Add(const PasswordRecord& record, std::uint32_t bits, bool quality);
  // Hands the rows, aligned and each with its line end, to `line` in the
  // order they were added.
  void Print(const std::function<void(std::string_view line)>& line) const;

 private:
  static constexpr int kColumns = 5;
  void AddCell(int column, std::string_view text);

  RowSpool m_rows;                      // per row and column: the cell's length (4 bytes), its text
  std::size_t m_widths[kColumns] = {};  // symbols
  std::size_t m_cellBytes[kColumns] = {};  // the longest cell in bytes
};
