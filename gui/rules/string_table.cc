#include "gui/rules/string_table.h"

#include <cerrno>
#include <string_view>
#include <utility>

#include "common/platform/win32_error.h"

namespace {

constexpr std::pair<int, std::string_view> kStringTable[] = {
    {STR_QUALITY, "Quality"},
    {STR_PASSWORD, "Password"},
    {STR_HYPHENATED, "Hyphenated"},
    {STR_EXPORT_TEXT, "Export to text file"},
    {STR_EXPORT_HTML, "Export to HTML file"},
    {STR_STATUS, "Status"},
    {STR_STATUS_OK, "OK"},
    {STR_STATUS_UNSAFE, "UNSAFE"},
    {STR_STATUS_BAD, "BAD"},
    {STR_AMOUNT_OF_PASSWORDS, "Amount of passwords: %lu"},
    {STR_HTML_PAGE, "<html>\n%s\n</html>\n"},
    {STR_HTML_HEAD, "<head>\n%s\n</head>\n"},
    {STR_HTML_TITLE, "<title>%s</title>"},
    {STR_HTML_BODY, "<body>\n%s\n</body>"},
    {STR_HTML_HEADING, "<h3>%s<br>\n%s</h3>\n"},
    {STR_HTML_PARAGRAPH, "<p>%s</p>\n"},
    {STR_HTML_TABLE, "<table border=\"1\">\n%s</table>"},
    {STR_HTML_ROW, "  <tr>\n%s  </tr>\n"},
    {STR_HTML_CELL, "    <td>%s</td>\n"},
    {STR_HTML_HEADER_CELL, "  <th align=\"center\" bgcolor=\"#C0C0C0\">%s</th>\n"},
    {STR_HTML_FONT_OK, "<font color=\"#000000\"><nobr><tt>%s</tt></nobr></font>"},
    {STR_HTML_FONT_UNSAFE, "<font color=\"#808000\"><nobr><tt>%s</tt></nobr></font>"},
    {STR_HTML_FONT_BAD, "<font color=\"#800000\"><nobr><tt>%s</tt></nobr></font>"},
    {STR_HTML_FONT_NOT_CHECKED, "<font color=\"#800080\"><nobr><tt>%s</tt></nobr></font>"},
    {STR_HTML_CENTER, "<center>%s</center>"},
    {STR_HTML_SPACE, "&nbsp;"},
    {STR_ENTROPY, "Entropy"},
    {STR_GUESSES, "Guesses"},
};

}  // namespace

std::string load_string(int id) {
  for (const auto& [entry_id, text] : kStringTable) {
    if (entry_id == id) return std::string(text);
  }
  throw CWin32Error(ENOMSG);
}
