// A time of day for runs on the window's worker that a test holds in hand.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "common/platform/system_clock.h"

// Moves on 600 ms at every reading, so that a run shows its busy indication
// at once and reports its progress between all passwords. After
// `free_readings` readings it holds the run's worker in the next one until
// Open: the run then has made free_readings - 1 records and reported its
// progress free_readings - 2 times. The window hears of every tenth report
// from the first on, and takes the records made with every fiftieth: with
// 53 readings, 51 of the 52 records made.
class GatedClock final : public FileTimeClock {
 public:
  explicit GatedClock(int free_readings) : m_left(free_readings) {}

  std::uint64_t Now() override {
    std::unique_lock lock(m_mutex);
    m_opened.wait(lock, [this] { return m_open || m_left > 0; });
    --m_left;
    return m_now += 600 * kFileTimeTicksPerMillisecond;
  }

  void Open() {
    const std::lock_guard lock(m_mutex);
    m_open = true;
    m_opened.notify_all();
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_opened;
  int m_left;
  bool m_open = false;
  std::uint64_t m_now = 133'000'000'000'000'000;
};
