// Filter files that the window's suites screen against.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/filter/bloom_filter.h"
#include "tests/helpers/temp_dir.h"

// A filter file `name` in `dir` with room for `capacity` words, holding
// `words`; its path.
template <class Words>
std::string WriteFilter(const TempDir& dir, const std::string& name, std::uint32_t capacity,
                        const Words& words) {
  const std::string path = dir.File(name);
  CBloomFilter filter;
  filter.Create(path.c_str(), false);
  filter.Allocate(capacity, true);
  for (const std::string_view word : words)
    filter.Insert(word.data(), static_cast<std::uint32_t>(word.size()));
  filter.Save();
  filter.Close();
  return path;
}

// A filter holding `words`, with room for far more, so that a word not put
// in is not found.
inline std::string MakeFilter(const TempDir& dir, std::initializer_list<std::string_view> words) {
  return WriteFilter(dir, "words.bf", 1000, words);
}

// A filter so small and so full that every word is found in it.
inline std::string MakeSaturatedFilter(const TempDir& dir) {
  std::vector<std::string> words;
  for (int i = 0; i < 200; ++i) words.push_back("word" + std::to_string(i));
  return WriteFilter(dir, "everything.bf", 1, words);
}
