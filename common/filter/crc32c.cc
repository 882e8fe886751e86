/*
 * Picks the SSE4.2 instruction or the shared tables by a test made once per process. Both work on
 * the bare register, so the entry point complements it on either side and the results agree.
 */
#include "common/filter/crc32c.h"

#include <cstring>

#include "common/filter/crc_table.h"

namespace {

constexpr CrcTables kTables = ReflectedCrcTables(0x82F63B78u);

#if defined(__x86_64__)
// Takes and returns the register without the final XOR.
__attribute__((target("sse4.2"))) std::uint32_t ByInstruction(const std::uint8_t* bytes,
                                                              std::size_t size, std::uint32_t crc) {
  // The 64-bit instruction leaves the upper half zero, so narrowing to 32 bits afterwards loses
  // nothing.
  std::uint64_t wide = crc;
  for (; size >= 8; bytes += 8, size -= 8) {
    std::uint64_t word;
    // Copied because `bytes` may have any alignment.
    std::memcpy(&word, bytes, 8);
    wide = __builtin_ia32_crc32di(wide, word);
  }
  crc = static_cast<std::uint32_t>(wide);
  for (; size > 0; ++bytes, --size) crc = __builtin_ia32_crc32qi(crc, *bytes);
  return crc;
}

const bool kHasInstruction = [] {
  __builtin_cpu_init();  // may run before the library's own start-up
  return __builtin_cpu_supports("sse4.2") != 0;
}();
#endif

}  // namespace

std::uint32_t crc32c(const void* data, std::size_t size, std::uint32_t crc) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
#if defined(__x86_64__)
  if (kHasInstruction) return ~ByInstruction(bytes, size, ~crc);
#endif
  return ~UpdateCrcByTables(kTables, bytes, size, ~crc);
}
