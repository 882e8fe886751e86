// The corpus-format fixture of real common passwords as a hash-set filter,
// made in-process from the lines' leading hash digits.
#pragma once

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "common/filter/hash_set_writer.h"

inline void WriteCommonPasswordsFilter(const std::string& path) {
  std::ifstream lines(std::string(TEST_DATA_DIR) + "/passwords/common-sha1.txt");
  std::vector<std::uint64_t> prefixes;
  for (std::string line; std::getline(lines, line);)
    prefixes.push_back(std::stoull(line.substr(0, 16), nullptr, 16));
  std::sort(prefixes.begin(), prefixes.end());
  const FileDescriptor file = FileDescriptor::CreateTruncated(path.c_str());
  HashSetWriter writer(file, KeyKind::Sha1, prefixes.size(), HASH_SET_DEFAULT_RATE);
  for (const std::uint64_t prefix : prefixes) writer.Add(prefix);
  writer.Finish();
}
