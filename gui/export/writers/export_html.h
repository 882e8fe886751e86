// The HTML export: a UTF-8 page with the version banner, the number of
// passwords and a table of the records in their status colours, built from
// the string table's templates.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/password_record.h"

// Writes the page for `records` to `out`.
void export_html(std::ostream& out, const std::vector<PasswordRecord>& records);

// `text` with each of " & ' < > replaced by its entity; every other byte
// unchanged.
std::string html_escape(const std::string& text);
