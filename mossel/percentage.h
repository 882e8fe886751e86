// Percentage: the whole percentage of a task done, noticed as it grows with
// one comparison per step, so that millions of steps pay nothing for it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

class Percentage {
 public:
  // `total` 0 counts as done from the first step.
  explicit Percentage(std::uint64_t total) : m_total(total) {}

  // True when done * 100 / total (truncated, at most 100) is greater than it
  // was when this last returned true, or on the first call; value() is then
  // the new percentage. `done` must not decrease between calls.
  bool Grew(std::uint64_t done) {
    if (done < m_next) return false;
    m_value =
        m_total == 0 ? 100 : static_cast<int>(std::min<std::uint64_t>(done * 100 / m_total, 100));
    // The least `done` that reaches the next whole percentage.
    m_next = m_value >= 100 ? std::numeric_limits<std::uint64_t>::max()
                            : ((m_value + 1) * m_total + 99) / 100;
    return true;
  }
  int value() const { return m_value; }
  // The least `done`, from 1 on, for which Grew returns true next: calling
  // Grew with each such step in turn shows the values that calling it with
  // every count from 1 on would show.
  std::uint64_t NextStep() const { return std::max<std::uint64_t>(m_next, 1); }

 private:
  std::uint64_t m_total;
  std::uint64_t m_next = 0;
  int m_value = -1;
};
