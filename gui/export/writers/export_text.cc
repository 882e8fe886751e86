/*
 * Lays the records out as a plain-text table in two passes: MeasureColumns reads the records to
 * find the widths, then the border, the header and the record lines are built from those widths.
 * The measuring has to come first because the header is written before the records. Lengths are
 * counted in characters while strings are cut in bytes, and BytesOfCharacters converts between the
 * two. Columns are matched by position, so a change of order in MeasureColumns needs the same
 * change in RecordLine.
 */
#include "gui/export/writers/export_text.h"

#include <algorithm>
#include <string_view>

#include "engine/text_symbols.h"
#include "gui/export/writers/export_fields.h"
#include "gui/rules/figure_texts.h"
#include "gui/rules/program_version.h"
#include "gui/rules/string_table.h"

namespace {

// Bytes taken by the first `count` characters of `text` (all of it when it
// has fewer).
std::size_t BytesOfCharacters(std::string_view text, std::size_t count) {
  // Counts down characters while adding up bytes: the first 2 characters of "éa" take 3 bytes in
  // UTF-8.
  std::size_t bytes = 0;
  for (; count > 0 && bytes < text.size(); --count) bytes += SymbolSize(text.substr(bytes));
  return bytes;
}

constexpr std::size_t kColumnMargin = 2;  // a blank each side of a title
constexpr std::size_t kMinQualityWidth = 8;

struct Column {
  std::string title;
  std::size_t width;
};

// Status, password, hyphenated form, quality, then the figure columns, and
// the words of their figures.
struct Columns {
  std::vector<Column> columns;
  std::vector<FigureColumn> figures;
  FigureWords words;
};

// The width is counted before the title is moved from. A title of 6 characters gives a width of 8.
Column Titled(int id) {
  std::string title = load_string(id);
  const std::size_t width = CountSymbols(title) + kColumnMargin;
  return Column{std::move(title), width};
}

// Widths start at the title's and only grow, so an empty list still gives columns that hold their
// titles. Quality and figure cells are measured with the same words that RecordLine prints them
// with; other words could make a cell longer than its column.
Columns MeasureColumns(const std::vector<PasswordRecord>& records) {
  Columns measured{
      {Titled(STR_STATUS), Titled(STR_PASSWORD), Titled(STR_HYPHENATED), Titled(STR_QUALITY)},
      FigureColumns(records),
      WindowFigureWords()};
  std::vector<Column>& columns = measured.columns;
  for (const int word : {STR_STATUS_OK, STR_STATUS_UNSAFE, STR_STATUS_BAD})
    columns[0].width = std::max(columns[0].width, CountSymbols(load_string(word)));
  for (const PasswordRecord& record : records) {
    columns[1].width = std::max(columns[1].width, CountSymbols(record.Password));
    columns[2].width = std::max(columns[2].width, CountSymbols(record.Hyphenated));
    columns[3].width =
        std::max(columns[3].width, CountSymbols(QualityCellText(record, measured.words)));
  }
  columns[3].width = std::max(columns[3].width, kMinQualityWidth);
  for (const FigureColumn& figure : measured.figures) {
    Column column = Titled(figure.title);
    for (const PasswordRecord& record : records)
      column.width = std::max(column.width, CountSymbols(figure.text(record, measured.words)));
    columns.push_back(std::move(column));
  }
  return measured;
}

// Each column takes its width plus one "+", after a first "+". Widths of 8 and 10 give 1 + 8 + 1 +
// 10 + 1 = 21 characters, and the second column's text begins at offset 10, which is why
// RecordLine makes the status cell two wider than its column.
std::string Border(const Columns& measured) {
  std::string line = "+";
  for (const Column& column : measured.columns) line += std::string(column.width, '-') + "+";
  return line;
}

// Each title centred between bars; neighbouring cells share one bar.
std::string Header(const Columns& measured) {
  std::string line;
  for (const Column& column : measured.columns) {
    const std::string cell =
        overlay_centered("|" + std::string(column.width, ' ') + "|", column.title);
    line += line.empty() ? cell : cell.substr(1);
  }
  return line;
}

// The record's fields stand where the header's cells begin; a record stops
// after its last non-empty field. The password and hyphenated form start at
// their cells' left, the figures stand centred.
std::string RecordLine(const Columns& measured, const PasswordRecord& record) {
  const std::vector<Column>& columns = measured.columns;
  std::vector<std::string> fields{record.Password, record.Hyphenated,
                                  QualityCellText(record, measured.words)};
  for (const FigureColumn& figure : measured.figures)
    fields.push_back(figure.text(record, measured.words));
  while (!fields.empty() && fields.back().empty()) fields.pop_back();

  std::string line =
      overlay_centered(std::string(columns[0].width + 2, ' '), StatusWord(record.Status));
  for (std::size_t field = 0; field < fields.size(); ++field) {
    // The status, column 0, is already in the line, so field 0 (the password) belongs to column 1.
    const std::size_t width = columns[field + 1].width;
    const bool last = field + 1 == fields.size();
    if (field < 2) {
      line += last ? fields[field] : fit_width(width, fields[field]) + " ";
    } else {
      // center_pad leaves the right side alone, so fit_width fills it when another field follows:
      // 4 characters in a width of 8 get 2 blanks before and 2 after. The extra blank stands where
      // the header has its bar.
      std::string cell = center_pad(fields[field], width);
      if (!last) cell = fit_width(width, cell) + " ";
      line += cell;
    }
  }
  return line;
}

}  // namespace

// Both `start` and `covered` are byte counts within `cell`, since the text may take more bytes
// than the characters it replaces. A 6-character text in a 10-character cell starts after 2
// characters and leaves the last 2 standing.
std::string overlay_centered(const std::string& cell, const std::string& text) {
  const std::size_t cell_length = CountSymbols(cell);
  const std::size_t text_length = CountSymbols(text);
  if (text_length >= cell_length) return text;
  const std::size_t start = BytesOfCharacters(cell, (cell_length - text_length) / 2);
  const std::size_t covered = BytesOfCharacters(std::string_view(cell).substr(start), text_length);
  return cell.substr(0, start) + text + cell.substr(start + covered);
}

// The longer case must return first: `width - length` is unsigned and would wrap round to a huge
// number of blanks.
std::string fit_width(std::size_t width, const std::string& text) {
  const std::size_t length = CountSymbols(text);
  if (length > width) return text.substr(0, BytesOfCharacters(text, width));
  return text + std::string(width - length, ' ');
}

std::string center_pad(const std::string& text, std::size_t width) {
  const std::size_t length = CountSymbols(text);
  if (length >= width) return text;
  return std::string((width - length) / 2, ' ') + text;
}

void export_text(std::ostream& out, const std::vector<PasswordRecord>& records) {
  const Columns columns = MeasureColumns(records);
  const std::string border = Border(columns);
  out << ProgramVersionText() << '\n' << VersionValue("LegalCopyright") << "\n\n";
  out << string_printf(load_string(STR_AMOUNT_OF_PASSWORDS).c_str(),
                       static_cast<unsigned long>(records.size()))
      << "\n\n";
  out << border << '\n' << Header(columns) << '\n' << border << '\n';
  for (const PasswordRecord& record : records) out << RecordLine(columns, record) << '\n';
  out << border << '\n';
}
