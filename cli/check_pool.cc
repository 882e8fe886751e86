#include "cli/check_pool.h"

#include "cli/console_observer.h"
#include "cli/record_output.h"

namespace {

// A chunk is handed over at this many lines or bytes of passwords, whichever
// comes first: enough to keep the lock rare, small enough to spread a short
// list over the workers.
constexpr std::size_t kChunkLines = 512;
constexpr std::size_t kChunkBytes = 256 * 1024;
// Chunks held per worker: one being checked, one waiting for it.
constexpr std::size_t kChunksPerWorker = 2;

std::string LineNote(std::uint64_t number, const std::string& what) {
  return "tarvok-cli: line " + std::to_string(number) + what;
}

}  // namespace

void WorkerScreening::ShowSystemError(const SystemError& error, std::string_view caption) {
  m_messages += MessageLine(SystemErrorText(error), caption);
}

void WorkerScreening::ShowFilterWarning(std::string_view text, std::string_view caption) {
  m_messages += MessageLine(text, caption);
}

CheckPool::CheckPool(const Steps& steps, std::unique_ptr<WorkerScreening> first, unsigned jobs,
                     const TerminationSignalFlag& stop, std::FILE* out, std::FILE* err)
    : m_steps(steps),
      m_stop(stop),
      m_out(out),
      m_err(err),
      m_maxChunks(kChunksPerWorker * std::max(jobs, 1u)),
      m_workers(std::max(jobs, 1u)) {
  m_workers.front().screening = std::move(first);
  m_workers.front().opened = true;
  m_threads.reserve(m_workers.size());
  try {
    for (Worker& worker : m_workers) m_threads.emplace_back([this, &worker] { Work(worker); });
  } catch (...) {
    // The workers started so far end before the threads are joined.
    {
      const std::lock_guard lock(m_mutex);
      m_ending = true;
    }
    m_work.notify_all();
    throw;
  }
}

CheckPool::~CheckPool() {
  try {
    Drain();
  } catch (...) {
    // A worker's failure is reported by the Drain that the check calls.
  }
  {
    const std::lock_guard lock(m_mutex);
    m_ending = true;
  }
  m_work.notify_all();
}

void CheckPool::Add(std::uint64_t number, std::string_view password) {
  Chunk& chunk = *m_filling;
  chunk.lines.push_back({number, chunk.text.size(), password.size(), {}});
  chunk.text.append(password);
  if (chunk.lines.size() >= kChunkLines || chunk.text.size() >= kChunkBytes) Submit();
}

void CheckPool::AddRefused(std::uint64_t number, std::string what, bool stops) {
  m_filling->lines.push_back({number, m_filling->text.size(), 0, std::move(what), stops});
  if (m_filling->lines.size() >= kChunkLines || stops) Submit();
}

void CheckPool::Submit() {
  if (m_filling->lines.empty()) return;
  std::unique_lock lock(m_mutex);
  m_written.wait(lock, [this] { return m_chunks.size() < m_maxChunks; });
  m_chunks.push_back(std::exchange(m_filling, std::make_unique<Chunk>()));
  lock.unlock();
  m_work.notify_one();
}

void CheckPool::Drain() {
  m_draining = true;
  Submit();
  std::unique_lock lock(m_mutex);
  m_written.wait(lock, [this] { return m_chunks.empty(); });
  m_draining = false;
  std::fflush(m_out);
  if (m_error) std::rethrow_exception(std::exchange(m_error, nullptr));
}

bool CheckPool::Stopped() const {
  const std::lock_guard lock(m_mutex);
  return m_stopped;
}

void CheckPool::Work(Worker& worker) {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_work.wait(lock, [this] { return m_ending || m_taken < m_chunks.size(); });
    if (m_taken == m_chunks.size()) return;
    Chunk& chunk = *m_chunks[m_taken++];
    const bool stopped = m_stopped;
    lock.unlock();
    try {
      if (stopped)
        chunk.cut = true;
      else
        Check(worker, chunk);
    } catch (...) {
      // Out of memory, most likely: the check ends here, and Drain says why.
      lock.lock();
      if (!m_error) m_error = std::current_exception();
      chunk.records.clear();
      chunk.notes.clear();
      chunk.cut = true;
      lock.unlock();
    }
    lock.lock();
    chunk.done = true;
    WriteDone();
  }
}

bool CheckPool::Open(Worker& worker, Chunk& chunk) {
  worker.opened = true;
  if (!worker.screening) worker.screening = std::make_unique<WorkerScreening>(m_steps.served);
  if (!m_steps.filtered ||
      worker.screening->screening().RefreshFilter(m_steps.settings) == FilterState::Ready)
    return true;
  chunk.notes.push_back({0, worker.screening->TakeMessages() +
                                LineNote(chunk.lines.front().number,
                                         " could not be checked; the check stops there\n")});
  chunk.cut = chunk.failed = true;
  return false;
}

void CheckPool::Check(Worker& worker, Chunk& chunk) {
  if (!worker.opened && !Open(worker, chunk)) return;
  FilterScreening& screening = worker.screening->screening();
  RatingSteps rating = RatingStepsOf(m_steps.settings, screening,
                                     m_steps.filtered ? FilterState::Ready : FilterState::Off);
  rating.guesses = m_steps.guesses;
  PasswordRecord& record = worker.record;
  for (const Line& line : chunk.lines) {
    if (m_stop.Arrived() != 0 && !m_draining) {
      chunk.cut = true;
      return;
    }
    if (!line.refusal.empty()) {
      chunk.notes.push_back(
          {chunk.records.size(), LineNote(line.number, " " + line.refusal + "\n")});
      if (line.stops) {
        chunk.cut = chunk.failed = true;
        return;
      }
      chunk.skipped = true;
      continue;
    }
    record.Password.assign(chunk.text, line.offset, line.size);
    const std::uint32_t bits = ScreenAndRatePassword(record, rating);
    if (record.Status == PasswordStatus::CheckFailed) {
      chunk.notes.push_back(
          {chunk.records.size(),
           worker.screening->TakeMessages() +
               LineNote(line.number, " could not be checked; the check stops there\n")});
      chunk.cut = chunk.failed = true;
      return;
    }
    AppendTsvLine(chunk.records, record, bits, m_steps.settings.CalcQuality, true);
    chunk.flagged = chunk.flagged || record.Status == PasswordStatus::Bad ||
                    record.Status == PasswordStatus::Unsafe;
  }
}

void CheckPool::WriteDone() {
  while (!m_chunks.empty() && m_chunks.front()->done) {
    const Chunk& chunk = *m_chunks.front();
    if (!m_stopped) {
      Write(chunk);
      m_flagged = m_flagged || chunk.flagged;
      m_skipped = m_skipped || chunk.skipped;
      m_failed = m_failed || chunk.failed;
      m_stopped = chunk.cut;
    }
    m_chunks.pop_front();
    --m_taken;
  }
  // What is written goes out before the workers wait for more, so that a
  // program that feeds the list line by line gets each answer soon.
  if (m_chunks.empty() || !m_chunks.front()->done) std::fflush(m_out);
  m_written.notify_all();
}

void CheckPool::Write(const Chunk& chunk) {
  std::size_t written = 0;
  for (const Note& note : chunk.notes) {
    std::fwrite(chunk.records.data() + written, 1, note.offset - written, m_out);
    written = note.offset;
    std::fflush(m_out);
    std::fputs(note.text.c_str(), m_err);
  }
  std::fwrite(chunk.records.data() + written, 1, chunk.records.size() - written, m_out);
}
