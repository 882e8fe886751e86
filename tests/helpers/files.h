// Whole files for tests: read and written in one piece, as bytes or as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/helpers/temp_dir.h"

using Bytes = std::vector<std::uint8_t>;

// The bytes of the file at `path`; empty when it cannot be read.
Bytes ReadFile(const std::string& path);
// Replaces the file at `path` with `bytes`.
void WriteFile(const std::string& path, const Bytes& bytes);

std::string ReadText(const std::string& path);
// Writes `content` to the file `name` in `dir`, making the folders on the
// way, and returns its path.
std::string WriteText(const TempDir& dir, const std::string& name, const std::string& content);
