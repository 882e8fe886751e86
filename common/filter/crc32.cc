/*
 * Complements the register on entry and exit, so a finished checksum passed back in continues the
 * run.
 */
#include "common/filter/crc32.h"

#include "common/filter/crc_table.h"

namespace {

constexpr CrcTables kTables = ReflectedCrcTables(0xEDB88320u);

}  // namespace

std::uint32_t crc32(const void* data, std::size_t size, std::uint32_t crc) {
  return ~UpdateCrcByTables(kTables, static_cast<const std::uint8_t*>(data), size, ~crc);
}
