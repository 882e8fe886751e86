#include "common/filter/lookup_run.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Lookups a thread takes at once.
constexpr std::size_t kChunk = 8192;

// What became of one chunk of the run.
struct Chunk {
  std::size_t answered = 0;  // answers from the chunk's first on
  std::exception_ptr failure;
  bool done = false;
};

}  // namespace

void LookUpInParallel(std::size_t count, unsigned threads, const RangeLookUp& look_up,
                      const AnswerTo& answer) {
  const std::size_t chunks = (count + kChunk - 1) / kChunk;
  std::vector<Chunk> chunk_states(chunks);
  std::vector<std::uint8_t> found(count);
  std::mutex mutex;
  std::condition_variable chunk_done;
  std::atomic<std::size_t> next_chunk{0};
  std::atomic<bool> stop{false};

  const auto work = [&] {
    // Chunks are taken in order, so every chunk before one that fails has
    // been taken and is finished by its thread.
    for (std::size_t c; !stop.load() && (c = next_chunk.fetch_add(1)) < chunks;) {
      const std::size_t first = c * kChunk;
      const std::size_t last = std::min(count, first + kChunk);
      std::size_t answered = 0;
      std::exception_ptr failure;
      try {
        look_up(first, last, [&](std::size_t i, bool present) {
          found[i] = present;
          ++answered;
          return true;
        });
      } catch (...) {
        failure = std::current_exception();
        stop = true;
      }
      {
        const std::lock_guard lock(mutex);
        chunk_states[c] = {answered, failure, true};
      }
      chunk_done.notify_all();
    }
  };
  // Declared after the threads, so that it is destroyed before them: on
  // every way out the threads are told to stop, then joined.
  struct StopOnExit {
    std::atomic<bool>& stop;
    ~StopOnExit() { stop = true; }
  };
  std::vector<std::jthread> workers;
  const StopOnExit stop_on_exit{stop};
  for (unsigned t = 0; t < threads; ++t) workers.emplace_back(work);

  for (std::size_t c = 0; c < chunks; ++c) {
    Chunk state;
    {
      std::unique_lock lock(mutex);
      chunk_done.wait(lock, [&] { return chunk_states[c].done; });
      state = chunk_states[c];
    }
    const std::size_t first = c * kChunk;
    for (std::size_t i = first; i < first + state.answered; ++i)
      if (!answer(i, found[i] != 0)) return;
    if (state.failure) std::rethrow_exception(state.failure);
  }
}
