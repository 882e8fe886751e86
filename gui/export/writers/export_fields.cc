/*
 * Builds the pieces of text that the export writers put into their output. Fixed words come from
 * the string table, figures are worded with the FigureWords passed in, and optional figures become
 * columns only when the records hold them.
 */
#include "gui/export/writers/export_fields.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "common/support/module_version.h"
#include "gui/rules/figure_texts.h"
#include "gui/rules/program_version.h"
#include "gui/rules/string_table.h"

std::string string_printf(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  // Measuring uses up an argument list, so it works on a copy and leaves `arguments` for the real
  // pass.
  std::va_list measuring;
  va_copy(measuring, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  // The limit counts the terminating null, which lands on the string's own: "%d%%" with 50
  // measures 3, so the limit is 4. A failed or empty measurement gives an empty string.
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  va_end(arguments);
  return text;
}

std::string StatusWord(PasswordStatus status) {
  switch (status) {
    case PasswordStatus::Ok:
      return load_string(STR_STATUS_OK);
    case PasswordStatus::Unsafe:
      return load_string(STR_STATUS_UNSAFE);
    case PasswordStatus::Bad:
      return load_string(STR_STATUS_BAD);
    case PasswordStatus::NotChecked:
    case PasswordStatus::CheckFailed:
      break;
  }
  return {};
}

std::string QualityCellText(const PasswordRecord& record, const FigureWords& words) {
  if (record.Quality == 0.0) return {};
  // No blank is added before the unit, so `words.unit` has to bring its own to give "64 bits".
  return std::to_string(record.QualityBits) + words.unit + " " + QualityText(record.Quality, words);
}

std::vector<FigureColumn> FigureColumns(const std::vector<PasswordRecord>& records) {
  // clang-format off
  static constexpr struct {
    // Decides whether the column appears at all; the check inside the text function serves single
    // records. If one of two records has an entropy, the column is there and the other record's
    // cell is empty.
    bool (*filled)(const PasswordRecord&);
    FigureColumn column;
  } kFigures[] = {
      {[](const PasswordRecord& record) { return record.Entropy.has_value(); },
       {STR_ENTROPY, [](const PasswordRecord& record, const FigureWords& words) {
          return record.Entropy ? EntropyText(*record.Entropy, words) : std::string();
        }}},
      {[](const PasswordRecord& record) { return record.OwnBits.has_value(); },
       {STR_OWN_ODDS, [](const PasswordRecord& record, const FigureWords& words) {
          return record.OwnBits ? OwnOddsText(*record.OwnBits, words) : std::string();
        }}},
      {[](const PasswordRecord& record) { return record.GuessesLog2.has_value(); },
       {STR_GUESSES, [](const PasswordRecord& record, const FigureWords& words) {
          return record.GuessesLog2 ? GuessesText(*record.GuessesLog2, words) : std::string();
        }}},
  };
  // clang-format on
  std::vector<FigureColumn> columns;
  for (const auto& figure : kFigures) {
    // Without records nothing is filled, so no column is added.
    if (std::any_of(records.begin(), records.end(), figure.filled))
      columns.push_back(figure.column);
  }
  return columns;
}

std::string VersionValue(const char* name) {
  // Starts as an empty text, not null, because a std::string cannot be made from a null pointer.
  const char* value = "";
  ProgramVersion().QueryValue(name, &value);
  return value;
}
