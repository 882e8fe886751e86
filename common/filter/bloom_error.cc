#include "common/filter/bloom_error.h"

namespace {

constexpr const char* kMessages[] = {
    "No error",
    "Filter not opened",
    "Filter not loaded into memory",
    "Filter already opened",
    "Filter already loaded into memory",
    "Unknown filter format",
    "Unsupported version",
    "Illegal operation",
    "Bloom filter corrupted",
    "Internal error: Insufficient COMPATIBLE_DIGESTSIZE",
    "Internal error: Insufficient HASH_DIGESTSIZE",
};

}  // namespace

const char* bloom_error_text(std::int32_t code) noexcept {
  constexpr auto count = static_cast<std::int32_t>(sizeof kMessages / sizeof kMessages[0]);
  return code >= 0 && code < count ? kMessages[code] : "Unknown error";
}
