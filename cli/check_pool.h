// The workers of tarvok-cli --check: the lines of the list, in chunks as
// they were read, told apart, screened and rated on several threads (each
// with a filter of its own, or one read into memory that they share), and
// their records written in input order as each chunk in turn is done. At
// most two chunks per worker are held at a time, so memory stays bounded
// whatever the list's length.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "cli/list_line.h"
#include "common/platform/termination_signals.h"
#include "engine/filter_screening.h"
#include "engine/generation_settings.h"
#include "engine/password_rating.h"
#include "engine/password_record.h"

// A worker's screening, whose messages are kept until the records before
// them are written. Made and first opened on one thread, then used on its
// worker's thread alone.
class WorkerScreening final : public ScreeningObserver {
 public:
  explicit WorkerScreening(const ServedFilterOptions& served) : m_screening(*this) {
    m_screening.SetServedOptions(served);
  }
  WorkerScreening(const WorkerScreening&) = delete;
  WorkerScreening& operator=(const WorkerScreening&) = delete;

  FilterScreening& screening() { return m_screening; }
  // The messages since the last call, one line each.
  std::string TakeMessages() { return std::exchange(m_messages, {}); }

  void FilterSwitchedOff() override {}
  void ShowSystemError(const SystemError& error, std::string_view caption) override;
  void ShowFilterWarning(std::string_view text, std::string_view caption) override;

 private:
  std::string m_messages;
  FilterScreening m_screening;
};

class CheckPool {
 public:
  // What each worker does to a password.
  struct Steps {
    const GenerationSettings& settings;  // the filter, paranoid check and quality
    const ServedFilterOptions& served;   // how a filter URL is read
    bool filtered;                       // whether a filter is to be opened
    bool guesses;                        // the zxcvbn estimate
  };

  // Starts `jobs` workers (at least one). `first` is the first worker's
  // screening, already opened when `steps.filtered`; the others share its
  // filter when it allows (FilterScreening::ShareFilterOf), or open their
  // own before their first line. Records go to `out`, messages to
  // `err`, each after the records of the lines before it.
  CheckPool(const Steps& steps, std::unique_ptr<WorkerScreening> first, unsigned jobs,
            const TerminationSignalFlag& stop, std::FILE* out, std::FILE* err);
  // Finishes the lines handed over (Drain) and ends the workers.
  ~CheckPool();
  CheckPool(const CheckPool&) = delete;
  CheckPool& operator=(const CheckPool&) = delete;

  // The most bytes of lines that a chunk should hold: few enough to spread
  // a short list over the workers, enough to keep the lock rare.
  std::size_t ChunkBytes() const { return m_chunkBytes; }
  // Hands `lines` over to the workers as one chunk: whole lines, each with
  // its LF (the list's last one may have none), the first of them line
  // `first_line`. Waits while the workers hold as many chunks as they may.
  void Add(std::uint64_t first_line, std::string_view lines);
  // Hands line `number` over as a line too long to be held, named on `err`
  // in its turn.
  void AddTooLong(std::uint64_t number);
  // Waits until every line handed over is checked and written, or passed
  // over once the check stopped; flushes `out`. While it waits, a
  // termination signal stops no line: what was read before a wait is
  // answered, as when one thread checks. Rethrows what a worker threw.
  void Drain();

  // Whether the check stopped at a line that could not be checked, or at a
  // termination signal: nothing is written after that line.
  bool Stopped() const;
  // After Drain: whether some password written is BAD or UNSAFE; whether a
  // line was too long; whether a lookup failed.
  bool Flagged() const { return m_flagged; }
  bool Skipped() const { return m_skipped; }
  bool Failed() const { return m_failed; }

 private:
  // A message to `err`, after `offset` bytes of the chunk's records.
  struct Note {
    std::size_t offset;
    std::string text;
  };
  struct Chunk {
    std::uint64_t first_line = 0;
    std::string text;       // the lines as read
    bool too_long = false;  // one line passed over by the reader: no text
    std::string records;
    std::vector<Note> notes;
    bool done = false;
    bool cut = false;  // stopped before its last line: nothing after it is written
    bool flagged = false;
    bool skipped = false;
    bool failed = false;
  };
  // On cache lines of its own: a worker writes its record for every line,
  // and the line must not be shared with a neighbour's.
  struct alignas(64) Worker {
    std::unique_ptr<WorkerScreening> screening;
    bool opened = false;
    RatingSteps rating;
    PasswordRecord record;
  };

  void Work(Worker& worker);
  void Submit(std::unique_ptr<Chunk> chunk);
  void Check(Worker& worker, Chunk& chunk);
  // Checks line `number` of `chunk`, one that is not empty, with the fault
  // FaultOf found in it; false when the chunk stops there.
  bool CheckLine(Worker& worker, Chunk& chunk, std::uint64_t number, std::string_view line,
                 LineFault fault);
  // Sets the worker's steps once its filter, if any, is open.
  void MakeReady(Worker& worker);
  // Opens the worker's filter before its first line; false after a failure,
  // which `chunk` then reports at line `number`.
  bool Open(Worker& worker, Chunk& chunk, std::uint64_t number);
  // Writes the chunks that are done, in order, up to the first one not done,
  // and flushes `out` when it gets there, unless another worker is at it.
  // Called with `lock` held, which it lets go while it writes.
  void WriteDone(std::unique_lock<std::mutex>& lock);
  void Write(const Chunk& chunk);

  const Steps m_steps;
  const TerminationSignalFlag& m_stop;
  std::FILE* const m_out;
  std::FILE* const m_err;
  const std::size_t m_maxChunks;
  const std::size_t m_chunkBytes;

  std::mutex m_mutex;
  std::condition_variable m_work;               // a chunk to take, or the end
  std::condition_variable m_written;            // a chunk written or passed over
  std::deque<std::unique_ptr<Chunk>> m_chunks;  // in input order, front written next
  std::size_t m_taken = 0;                      // of m_chunks, taken by a worker
  bool m_ending = false;
  bool m_writing = false;               // a worker is writing chunks that are done
  std::atomic<bool> m_draining{false};  // a termination signal leaves the lines to check
  std::atomic<bool> m_stopped{false};   // written with the lock held, read without
  bool m_flagged = false;
  bool m_skipped = false;
  bool m_failed = false;
  std::exception_ptr m_error;

  std::vector<Worker> m_workers;
  std::vector<std::jthread> m_threads;
};
