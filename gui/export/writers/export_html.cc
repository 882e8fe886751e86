/*
 * Builds the page as nested strings and streams it after the doctype line. Markup comes from
 * string-table templates filled in printf style, so the page grows from the inside out: cells into
 * rows, rows into the table, the table into the body. The figure columns are chosen once for the
 * whole list, which gives the heading row and the record rows the same columns in the same order.
 * Passwords and hyphenated forms are escaped before they enter a template, because the templates'
 * own markup must stay as it is.
 */
#include "gui/export/writers/export_html.h"

#include "gui/export/writers/export_fields.h"
#include "gui/rules/figure_texts.h"
#include "gui/rules/program_version.h"
#include "gui/rules/string_table.h"

namespace {

// The page is written in UTF-8, the encoding of passwords with multi-byte
// symbols; without this line a browser would guess another.
constexpr char kCharsetLine[] = "<meta charset=\"utf-8\">\n";
// Tells a browser that the page follows today's rules, not its quirks.
constexpr char kDoctypeLine[] = "<!DOCTYPE html>\n";

// The template is the format and `text` only an argument, so a percent sign in a password is
// copied as it stands through each level of nesting.
std::string Fill(int template_id, const std::string& text) {
  return string_printf(load_string(template_id).c_str(), text.c_str());
}

// NotChecked and CheckFailed share the template after the switch. With no default label, a
// compiler can warn when a newly added status is left out.
int FontTemplate(PasswordStatus status) {
  switch (status) {
    case PasswordStatus::Ok:
      return STR_HTML_FONT_OK;
    case PasswordStatus::Unsafe:
      return STR_HTML_FONT_UNSAFE;
    case PasswordStatus::Bad:
      return STR_HTML_FONT_BAD;
    case PasswordStatus::NotChecked:
    case PasswordStatus::CheckFailed:
      break;
  }
  return STR_HTML_FONT_NOT_CHECKED;
}

// A blank for a cell with nothing to show, so the cell keeps its frame.
std::string OrSpace(const std::string& markup) {
  return markup.empty() ? load_string(STR_HTML_SPACE) : markup;
}

std::string Cell(int font, const std::string& markup) {
  return Fill(STR_HTML_CELL, Fill(font, markup));
}

// The order of the cells has to match the headings in Table. OrSpace runs after html_escape, so
// that the blank's own markup is not escaped in turn.
std::string Row(const PasswordRecord& record, const std::vector<FigureColumn>& figures,
                const FigureWords& words) {
  const int font = FontTemplate(record.Status);
  std::string cells = Cell(font, Fill(STR_HTML_CENTER, OrSpace(StatusWord(record.Status)))) +
                      Cell(font, html_escape(record.Password)) +
                      Cell(font, OrSpace(html_escape(record.Hyphenated))) +
                      Cell(font, OrSpace(QualityCellText(record, words)));
  for (const FigureColumn& figure : figures)
    cells += Cell(font, OrSpace(html_escape(figure.text(record, words))));
  return Fill(STR_HTML_ROW, cells);
}

std::string Table(const std::vector<PasswordRecord>& records) {
  const std::vector<FigureColumn> figures = FigureColumns(records);
  const FigureWords words = WindowFigureWords();
  std::string headings;
  for (const int title : {STR_STATUS, STR_PASSWORD, STR_HYPHENATED, STR_QUALITY})
    headings += Fill(STR_HTML_HEADER_CELL, load_string(title));
  for (const FigureColumn& figure : figures)
    headings += Fill(STR_HTML_HEADER_CELL, load_string(figure.title));
  // The heading cells stand in a row of their own, as every cell must.
  std::string cells = Fill(STR_HTML_ROW, headings);
  for (const PasswordRecord& record : records) cells += Row(record, figures, words);
  return Fill(STR_HTML_TABLE, cells);
}

}  // namespace

// Works in one pass into a second string, so the ampersand of an entity just written is not
// escaped again. The bytes of multi-byte UTF-8 characters never equal one of the five symbols and
// pass through the default case.
std::string html_escape(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '"':
        escaped += "&quot;";
        break;
      case '&':
        escaped += "&amp;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

void export_html(std::ostream& out, const std::vector<PasswordRecord>& records) {
  const std::string heading =
      string_printf(load_string(STR_HTML_HEADING).c_str(), ProgramVersionText().c_str(),
                    VersionValue("LegalCopyright").c_str());
  const std::string paragraph =
      Fill(STR_HTML_PARAGRAPH, string_printf(load_string(STR_AMOUNT_OF_PASSWORDS).c_str(),
                                             static_cast<unsigned long>(records.size())));
  const std::string head =
      Fill(STR_HTML_HEAD, kCharsetLine + Fill(STR_HTML_TITLE, VersionValue("LegalTradeMarks")));
  const std::string body = Fill(STR_HTML_BODY, heading + paragraph + Table(records));
  out << kDoctypeLine << Fill(STR_HTML_PAGE, head + body);
}
