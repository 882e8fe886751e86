// Synthetic breach corpora in the corpus's exact format: one line per
// distinct generated password, "SHA1:count" with the hash in upper-case
// hexadecimal and CR LF at the end, in hash order ("sorted", as the corpus
// comes) or in the order of generation ("shuffled": random in hash order).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/filter/digest.h"

// Password number i of a synthetic corpus: distinct for every i.
inline std::string SyntheticPassword(std::uint64_t i) {
  return "tarvok-synthetic-" + std::to_string(i);
}

struct CorpusEntry {
  std::uint8_t hash[COMPATIBLE_DIGESTSIZE];
  std::uint32_t count;
};

// Entry i: the SHA-1 of its password and a count that falls with i as the
// corpus's counts fall with their rank (most seen once or a few times).
inline CorpusEntry SyntheticEntry(std::uint64_t i) {
  CorpusEntry entry;
  const std::string password = SyntheticPassword(i);
  sha1_digest(password.data(), static_cast<std::uint32_t>(password.size()), entry.hash);
  entry.count = 1 + static_cast<std::uint32_t>(1e7 / std::pow(static_cast<double>(i) + 1, 1.1));
  return entry;
}

// Appends the entry's line.
inline void AppendCorpusLine(const CorpusEntry& entry, std::string& text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (const std::uint8_t byte : entry.hash) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  text += ':';
  text += std::to_string(entry.count);
  text += "\r\n";
}

// Writes a corpus of `lines` entries to `path`. A sorted one is held in
// memory while it is sorted: 24 bytes a line.
inline void WriteCorpus(const std::string& path, std::uint64_t lines, bool sorted) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write " + path);
  std::string text;
  const auto flush = [&](bool always) {
    if (!always && text.size() < (1 << 20)) return;
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size())
      throw std::runtime_error("cannot write " + path);
    text.clear();
  };
  if (sorted) {
    std::vector<CorpusEntry> entries(lines);
    for (std::uint64_t i = 0; i < lines; ++i) entries[i] = SyntheticEntry(i);
    std::sort(entries.begin(), entries.end(), [](const CorpusEntry& a, const CorpusEntry& b) {
      return std::memcmp(a.hash, b.hash, sizeof a.hash) < 0;
    });
    for (const CorpusEntry& entry : entries) {
      AppendCorpusLine(entry, text);
      flush(false);
    }
  } else {
    for (std::uint64_t i = 0; i < lines; ++i) {
      AppendCorpusLine(SyntheticEntry(i), text);
      flush(false);
    }
  }
  flush(true);
  if (std::fclose(file) != 0) throw std::runtime_error("cannot write " + path);
}
