#include "tests/pam/driver/memory_scan.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

std::vector<unsigned char> FromHex(const std::string& hex) {
  std::vector<unsigned char> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

struct Mapping {
  std::uintptr_t begin, end;
};

// The mappings that are both readable and writable.
std::vector<Mapping> WritableMappings() {
  constexpr std::uintptr_t kLargest = std::uintptr_t{1} << 30;
  std::vector<Mapping> mappings;
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::string range, permissions;
    fields >> range >> permissions;
    if (permissions.size() < 2 || permissions[0] != 'r' || permissions[1] != 'w') continue;
    const std::size_t dash = range.find('-');
    const Mapping mapping{std::stoull(range.substr(0, dash), nullptr, 16),
                          std::stoull(range.substr(dash + 1), nullptr, 16)};
    if (mapping.end - mapping.begin <= kLargest) mappings.push_back(mapping);
  }
  return mappings;
}

bool HoldsComplementOf(const unsigned char* bytes, std::size_t size,
                       const std::vector<unsigned char>& complement) {
  if (complement.empty() || size < complement.size()) return false;
  for (std::size_t at = 0; at + complement.size() <= size; ++at) {
    std::size_t i = 0;
    while (i < complement.size() && (bytes[at + i] ^ 0xFF) == complement[i]) ++i;
    if (i == complement.size()) return true;
  }
  return false;
}

}  // namespace

std::vector<bool> FoundInMemory(const std::vector<std::string>& complements_hex) {
  std::vector<std::vector<unsigned char>> complements;
  std::size_t longest = 0;
  for (const std::string& hex : complements_hex) {
    complements.push_back(FromHex(hex));
    longest = std::max(longest, complements.back().size());
  }
  std::vector<bool> found(complements.size(), false);
  // Read through /proc/self/mem: the kernel copies, so no page is touched
  // by code a sanitizer watches, and pages it cannot read are passed over.
  const int memory = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
  if (memory < 0) {
    std::perror("/proc/self/mem");
    return found;
  }
  constexpr std::size_t kChunk = 1 << 20;
  std::vector<unsigned char> chunk(kChunk + longest);
  for (const Mapping& mapping : WritableMappings()) {
    // Chunks overlap by the longest string, so none is missed at a seam.
    for (std::uintptr_t at = mapping.begin; at < mapping.end; at += kChunk) {
      const std::size_t want = std::min<std::uintptr_t>(kChunk + longest, mapping.end - at);
      const ssize_t got = ::pread(memory, chunk.data(), want, static_cast<off_t>(at));
      if (got <= 0) continue;
      for (std::size_t i = 0; i < complements.size(); ++i)
        if (!found[i])
          found[i] = HoldsComplementOf(chunk.data(), static_cast<std::size_t>(got), complements[i]);
    }
  }
  ::close(memory);
  return found;
}
