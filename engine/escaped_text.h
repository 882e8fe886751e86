// Text from outside (passwords read from a list, user names) made safe to
// print on a terminal or write to a log: one line, valid UTF-8, reversible.
#pragma once

#include <string>
#include <string_view>

// Appends `text` so that it holds no tab, line end or control character and
// is valid UTF-8, and can be read back: a backslash as \\, a tab as \t, LF
// as \n, CR as \r, and as \xHH (two upper-case hexadecimal digits) every
// other byte of a C0, DEL or C1 control character and every byte that is
// not part of a valid UTF-8 character.
void AppendEscaped(std::string& out, std::string_view text);
// `text` escaped as AppendEscaped does.
std::string Escaped(std::string_view text);
