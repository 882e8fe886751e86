// Runs independent pieces of work on a few threads of their own.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// The most threads one piece of the engine's work shares.
inline constexpr unsigned kMostThreads = 8;

// Calls `work(i)` for each i below `count`, on several threads; the first
// exception one of them throws is thrown again once all have stopped.
template <typename Work>
void InParallel(std::size_t count, Work&& work) {
  const unsigned threads = static_cast<unsigned>(std::min<std::size_t>(
      {count, kMostThreads, std::max(1u, std::thread::hardware_concurrency())}));
  if (threads <= 1) {
    for (std::size_t i = 0; i < count; ++i) work(i);
    return;
  }
  std::atomic<std::size_t> next{0};
  std::mutex failure_lock;
  std::exception_ptr failure;
  {
    std::vector<std::jthread> workers;
    for (unsigned t = 0; t < threads; ++t)
      workers.emplace_back([&] {
        try {
          for (std::size_t i; (i = next++) < count;) work(i);
        } catch (...) {
          const std::lock_guard hold(failure_lock);
          failure = std::current_exception();
          next = count;
        }
      });
  }
  if (failure) std::rethrow_exception(failure);
}
