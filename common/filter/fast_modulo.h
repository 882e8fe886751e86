// value % divisor for 32-bit values, computed with two multiplications
// instead of a division: a Bloom lookup reduces up to eight digest words by
// the same bit count, and a hardware division costs as much as a quarter of
// the digest itself.
#pragma once

#include <cstdint>

class FastModulo {
 public:
  explicit FastModulo(std::uint32_t divisor)
      : m_divisor(divisor), m_inverse(UINT64_MAX / divisor + 1) {}

  std::uint32_t divisor() const { return m_divisor; }

  // Exact for every 32-bit value and divisor > 0: m_inverse is 2^64 / divisor
  // rounded up, so the low 64 bits of m_inverse * value hold the fraction
  // value / divisor - floor(value / divisor) with enough precision that
  // multiplying it by the divisor and keeping the high 64 bits gives the
  // remainder. (For divisor 1 the inverse wraps to 0, giving 0 as it should.)
  std::uint32_t operator()(std::uint32_t value) const {
    const std::uint64_t fraction = m_inverse * value;
    return static_cast<std::uint32_t>((static_cast<unsigned __int128>(fraction) * m_divisor) >> 64);
  }

 private:
  std::uint32_t m_divisor;
  std::uint64_t m_inverse;
};
