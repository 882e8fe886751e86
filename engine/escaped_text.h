// Text made safe for a terminal or a line-based file: every byte that could
// move the cursor, end a line or break the character set is spelt out.
#pragma once

#include <string>
#include <string_view>

// Appends `text` so that it holds no tab, line end or control character and
// is valid UTF-8, and can be read back: a backslash as \\, a tab as \t, LF
// as \n, CR as \r, and as \xHH (two upper-case hexadecimal digits) every
// other byte of a C0, DEL or C1 control character and every byte that is
// not part of a valid UTF-8 character.
void AppendEscaped(std::string& out, std::string_view text);

// The same as a new string.
std::string EscapedText(std::string_view text);
