#include "gui/rules/export_text.h"

#include <algorithm>
#include <string_view>

#include "engine/text_symbols.h"
#include "gui/rules/export_fields.h"
#include "gui/rules/program_version.h"
#include "gui/rules/string_table.h"

namespace {

// Bytes taken by the first `count` characters of `text` (all of it when it
// has fewer).
std::size_t BytesOfCharacters(std::string_view text, std::size_t count) {
  // The sum covers whole characters, so cutting there does not split a multi-byte one.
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

struct Columns {
  Column status, password, hyphenated, quality;
};

Columns MeasureColumns(const std::vector<PasswordRecord>& records) {
  const auto titled = [](int id) {
    std::string title = load_string(id);
    // Measured before the return moves the title away.
    const std::size_t width = CountSymbols(title) + kColumnMargin;
    return Column{std::move(title), width};
  };
  Columns columns{titled(STR_STATUS), titled(STR_PASSWORD), titled(STR_HYPHENATED),
                  titled(STR_QUALITY)};
  // The status words need no margin added here, because RecordLine centres them in a field two
  // wider than this width, the room of the header cell's two bars.
  for (const int word : {STR_STATUS_OK, STR_STATUS_UNSAFE, STR_STATUS_BAD})
    columns.status.width = std::max(columns.status.width, CountSymbols(load_string(word)));
  for (const PasswordRecord& record : records) {
    columns.password.width = std::max(columns.password.width, CountSymbols(record.Password));
    columns.hyphenated.width = std::max(columns.hyphenated.width, CountSymbols(record.Hyphenated));
  }
  columns.quality.width = std::max(columns.quality.width, kMinQualityWidth);
  return columns;
}

std::string Border(const Columns& columns) {
  std::string line = "+";
  for (const Column* column :
       {&columns.status, &columns.password, &columns.hyphenated, &columns.quality})
    line += std::string(column->width, '-') + "+";
  return line;
}

// Each title centred between bars; neighbouring cells share one bar.
std::string Header(const Columns& columns) {
  std::string line;
  for (const Column* column :
       {&columns.status, &columns.password, &columns.hyphenated, &columns.quality}) {
    const std::string cell =
        overlay_centered("|" + std::string(column->width, ' ') + "|", column->title);
    // Later cells drop their leading bar, one byte, as the cell before has already drawn it.
    // Widths 8 and 10 give 10 + 11 = 21 characters, the length of the border over them.
    line += line.empty() ? cell : cell.substr(1);
  }
  return line;
}

// The record's fields stand where the header's cells begin; a record stops
// after its last non-empty field.
std::string RecordLine(const Columns& columns, const PasswordRecord& record) {
  std::string line =
      overlay_centered(std::string(columns.status.width + 2, ' '), StatusWord(record.Status));
  const std::string quality = QualityText(record.Quality);
  // The last field is written without padding. When only the hyphenated form is missing, its field
  // is still filled with blanks below, so that the quality stays under its title.
  if (record.Hyphenated.empty() && quality.empty()) return line + record.Password;
  // The width is the maximum over these same records, so fit_width pads here and does not cut. The
  // blank after it stands where the header has its bar.
  line += fit_width(columns.password.width, record.Password) + " ";
  if (quality.empty()) return line + record.Hyphenated;
  return line + fit_width(columns.hyphenated.width, record.Hyphenated) + " " +
         center_pad(quality, columns.quality.width);
}

}  // namespace

std::string overlay_centered(const std::string& cell, const std::string& text) {
  const std::size_t cell_length = CountSymbols(cell);
  const std::size_t text_length = CountSymbols(text);
  // A text as wide as the cell or wider replaces it whole, which also keeps the subtraction below
  // from wrapping round.
  if (text_length >= cell_length) return text;
  // A two-character text in a ten-character cell starts after (10 - 2) / 2 = 4 characters and
  // covers two, leaving four on the right. When the spare room is odd, the extra character stays
  // on the right.
  const std::size_t start = BytesOfCharacters(cell, (cell_length - text_length) / 2);
  const std::size_t covered = BytesOfCharacters(std::string_view(cell).substr(start), text_length);
  return cell.substr(0, start) + text + cell.substr(start + covered);
}

std::string fit_width(std::size_t width, const std::string& text) {
  const std::size_t length = CountSymbols(text);
  if (length > width) return text.substr(0, BytesOfCharacters(text, width));
  return text + std::string(width - length, ' ');
}

std::string center_pad(const std::string& text, std::size_t width) {
  const std::size_t length = CountSymbols(text);
  if (length >= width) return text;
  // Pads on the left only, so no blanks trail at the end of a line: "12.5%" in a width of 8 gets
  // (8 - 5) / 2 = 1 blank before it.
  return std::string((width - length) / 2, ' ') + text;
}

void export_text(std::ostream& out, const std::vector<PasswordRecord>& records) {
  // Must see the same records that are written below, or a longer password would be cut to the
  // column. With no records the titles and the minimum quality width still give a complete, empty
  // table.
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
