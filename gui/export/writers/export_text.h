// The plain-text export: the version banner, the number of passwords and a
// table of the records, whose columns line up in a UTF-8 editor.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "engine/password_record.h"

// Writes the export of `records` to `out`, lines ending in "\n".
void export_text(std::ostream& out, const std::vector<PasswordRecord>& records);

// The table's layout helpers. Lengths and widths count characters (UTF-8
// code points; a byte that starts no valid sequence counts as one), so a
// password with multi-byte symbols takes as many columns as it shows.
//
// `cell` with `text` written over it from the middle, (cell length - text
// length) / 2 characters in; `text` itself when it is not shorter than
// `cell`.
std::string overlay_centered(const std::string& cell, const std::string& text);
// The first `width` characters of `text`, or `text` padded with blanks to
// `width` characters.
std::string fit_width(std::size_t width, const std::string& text);
// `text` after (width - length) / 2 blanks when it is shorter than `width`;
// nothing is added on the right.
std::string center_pad(const std::string& text, std::size_t width);
