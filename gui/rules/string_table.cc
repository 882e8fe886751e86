/*
 * Holds the numbered texts of the grid and the export in one constant table, and hands them out by
 * id through load_string. Words the user reads go through the translator on the way out, while
 * HTML markup is returned as written.
 */
#include "gui/rules/string_table.h"

#include <cerrno>

#include "common/platform/system_error.h"
#include "gui/rules/translated_text.h"

namespace {

constexpr char kContext[] = "StringTable";

// `text` doubles as the key for the translation when `translated` is set, so rewording it also
// changes what is looked up.
struct StringEntry {
  int id;
  const char* text;
  bool translated;  // words the user reads; the markup stays as it is
};

// Entries are found by id, so their order is free, but an id listed twice would give only its
// first text. The placeholders %s and %lu are part of the texts and come back unfilled; a changed
// entry has to keep their number, order and type for the code that fills them.
constexpr StringEntry kStringTable[] = {
    {STR_QUALITY, TRANSLATABLE("StringTable", "Quality"), true},
    {STR_PASSWORD, TRANSLATABLE("StringTable", "Password"), true},
    {STR_HYPHENATED, TRANSLATABLE("StringTable", "Hyphenated"), true},
    {STR_EXPORT_TEXT, TRANSLATABLE("StringTable", "Export to text file"), true},
    {STR_EXPORT_HTML, TRANSLATABLE("StringTable", "Export to HTML file"), true},
    {STR_STATUS, TRANSLATABLE("StringTable", "Status"), true},
    {STR_STATUS_OK, TRANSLATABLE("StringTable", "OK"), true},
    {STR_STATUS_UNSAFE, TRANSLATABLE("StringTable", "UNSAFE"), true},
    {STR_STATUS_BAD, TRANSLATABLE("StringTable", "BAD"), true},
    {STR_AMOUNT_OF_PASSWORDS, TRANSLATABLE("StringTable", "Amount of passwords: %lu"), true},
    {STR_HTML_PAGE, "<html>\n%s\n</html>\n", false},
    {STR_HTML_HEAD, "<head>\n%s\n</head>\n", false},
    {STR_HTML_TITLE, "<title>%s</title>", false},
    {STR_HTML_BODY, "<body>\n%s\n</body>", false},
    {STR_HTML_HEADING, "<h3>%s<br>\n%s</h3>\n", false},
    {STR_HTML_PARAGRAPH, "<p>%s</p>\n", false},
    {STR_HTML_TABLE, "<table border=\"1\">\n%s</table>", false},
    {STR_HTML_ROW, "  <tr>\n%s  </tr>\n", false},
    {STR_HTML_CELL, "    <td>%s</td>\n", false},
    {STR_HTML_HEADER_CELL, "  <th align=\"center\" bgcolor=\"#C0C0C0\">%s</th>\n", false},
    {STR_HTML_FONT_OK, "<font color=\"#000000\"><nobr><tt>%s</tt></nobr></font>", false},
    {STR_HTML_FONT_UNSAFE, "<font color=\"#808000\"><nobr><tt>%s</tt></nobr></font>", false},
    {STR_HTML_FONT_BAD, "<font color=\"#800000\"><nobr><tt>%s</tt></nobr></font>", false},
    {STR_HTML_FONT_NOT_CHECKED, "<font color=\"#800080\"><nobr><tt>%s</tt></nobr></font>", false},
    {STR_HTML_CENTER, "<center>%s</center>", false},
    {STR_HTML_SPACE, "&nbsp;", false},
    {STR_ENTROPY, TRANSLATABLE("StringTable", "Entropy"), true},
    {STR_GUESSES, TRANSLATABLE("StringTable", "Guesses"), true},
    {STR_OWN_ODDS, TRANSLATABLE("StringTable", "Own odds"), true},
};

}  // namespace

// Searches the table from the top and returns a new string. The translation is asked for at each
// call and not kept here.
std::string load_string(int id) {
  for (const StringEntry& entry : kStringTable) {
    if (entry.id != id) continue;
    return entry.translated ? TranslatedText(kContext, entry.text) : std::string(entry.text);
  }
  // Reached only when no entry has the id, so a StringId added without a table row fails at run
  // time, not when building.
  throw SystemError(ENOMSG);
}
