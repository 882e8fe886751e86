// Writes a synthetic breach corpus, or a corpus-format fixture of real
// passwords.
// Usage: hash_corpus_generator [--lines N] [--shuffled] OUT
//        hash_corpus_generator --passwords LIST OUT
// The first form writes N lines (10 million by default; 100 million on
// request) of SHA-1 hashes of distinct generated strings with counts, CR LF,
// sorted by hash unless --shuffled. The second writes the SHA-1 of each
// line of LIST (one password a line, "#" comments left out), sorted, with
// the count falling by rank, as the corpus lists real passwords.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/hash_corpus.h"

namespace {

void WritePasswords(const std::string& list, const std::string& out) {
  std::ifstream in(list, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + list);
  std::vector<CorpusEntry> entries;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    CorpusEntry entry;
    sha1_digest(line.data(), static_cast<std::uint32_t>(line.size()), entry.hash);
    entry.count = static_cast<std::uint32_t>(1'000'000 / (entries.size() + 1));
    entries.push_back(entry);
  }
  std::sort(entries.begin(), entries.end(), [](const CorpusEntry& a, const CorpusEntry& b) {
    return std::memcmp(a.hash, b.hash, sizeof a.hash) < 0;
  });
  std::string text;
  for (const CorpusEntry& entry : entries) AppendCorpusLine(entry, text);
  std::ofstream(out, std::ios::binary) << text;
}

}  // namespace

int main(int argc, char* argv[]) {
  std::uint64_t lines = 10'000'000;
  bool shuffled = false;
  std::string passwords;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--lines" && i + 1 < argc) {
      lines = std::stoull(argv[++i]);
    } else if (arg == "--shuffled") {
      shuffled = true;
    } else if (arg == "--passwords" && i + 1 < argc) {
      passwords = argv[++i];
    } else if (out.empty() && arg.front() != '-') {
      out = arg;
    } else {
      out.clear();
      break;
    }
  }
  if (out.empty()) {
    std::fputs(
        "usage: hash_corpus_generator [--lines N] [--shuffled] OUT\n"
        "       hash_corpus_generator --passwords LIST OUT\n",
        stderr);
    return 2;
  }
  try {
    if (!passwords.empty())
      WritePasswords(passwords, out);
    else
      WriteCorpus(out, lines, !shuffled);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "hash_corpus_generator: %s\n", error.what());
    return 1;
  }
  return 0;
}
