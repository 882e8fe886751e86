// The string table of tarvok: the numbered texts of the results grid and of
// the export, compiled into the program so that a translated table
// translates them all.
#pragma once

#include <string>

enum StringId : int {
  STR_QUALITY = 110,                // "Quality"
  STR_PASSWORD = 114,               // "Password"
  STR_HYPHENATED = 115,             // "Hyphenated"
  STR_EXPORT_TEXT = 121,            // "Export to text file"
  STR_EXPORT_HTML = 122,            // "Export to HTML file"
  STR_STATUS = 123,                 // "Status"
  STR_STATUS_OK = 124,              // "OK"
  STR_STATUS_UNSAFE = 125,          // "UNSAFE"
  STR_STATUS_BAD = 126,             // "BAD"
  STR_AMOUNT_OF_PASSWORDS = 133,    // "Amount of passwords: %lu"
  STR_HTML_PAGE = 134,              // <html> around the page
  STR_HTML_HEAD = 135,              // <head> around the head
  STR_HTML_TITLE = 136,             // <title>
  STR_HTML_BODY = 137,              // <body> around the body
  STR_HTML_HEADING = 138,           // <h3> with two lines
  STR_HTML_PARAGRAPH = 139,         // <p>
  STR_HTML_TABLE = 140,             // <table border="1">
  STR_HTML_ROW = 141,               // <tr>
  STR_HTML_CELL = 142,              // <td>
  STR_HTML_HEADER_CELL = 143,       // <th> on grey
  STR_HTML_FONT_OK = 144,           // black, fixed width
  STR_HTML_FONT_UNSAFE = 145,       // olive, fixed width
  STR_HTML_FONT_BAD = 146,          // dark red, fixed width
  STR_HTML_FONT_NOT_CHECKED = 147,  // purple, fixed width
  STR_HTML_CENTER = 148,            // <center>
  STR_HTML_SPACE = 149,             // "&nbsp;"
  STR_ENTROPY = 160,                // "Entropy"
  STR_GUESSES = 161,                // "Guesses"
  STR_OWN_ODDS = 162,               // "Own odds"
};

// The text of entry `id`. An id without an entry throws SystemError
// (ENOMSG), as loading a missing string resource fails.
std::string load_string(int id);
