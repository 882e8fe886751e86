#include "cli/check_pool.h"

#include "cli/console_observer.h"
#include "cli/record_output.h"

namespace {

// The bytes of lines in a chunk: with the estimate, which costs some
// microseconds a password, a few hundred short lines; without, a few
// thousand, whose screening and rating costs about as much.
constexpr std::size_t kEstimatedChunkBytes = 4 * 1024;
constexpr std::size_t kChunkBytes = 64 * 1024;
// Chunks held per worker: one being checked, one waiting for it.
constexpr std::size_t kChunksPerWorker = 2;

std::string LineNote(std::uint64_t number, std::string_view what) {
  std::string note = "tarvok-cli: line " + std::to_string(number);
  note += what;
  note += '\n';
  return note;
}

// Takes the next line off `rest`: its bytes without the LF or CR LF that
// ends it.
std::string_view TakeLine(std::string_view& rest) {
  const std::size_t end = rest.find('\n');
  std::string_view line = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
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
      m_chunkBytes(steps.guesses ? kEstimatedChunkBytes : kChunkBytes),
      m_workers(std::max(jobs, 1u)) {
  m_workers.front().screening = std::move(first);
  MakeReady(m_workers.front());
  // A filter read into memory is read once and shared; the workers open
  // any other kind on their own.
  const FilterScreening& opened = m_workers.front().screening->screening();
  for (Worker& worker : m_workers) {
    if (worker.opened) continue;
    worker.screening = std::make_unique<WorkerScreening>(m_steps.served);
    if (worker.screening->screening().ShareFilterOf(opened)) MakeReady(worker);
  }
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

void CheckPool::Add(std::uint64_t first_line, std::string_view lines) {
  auto chunk = std::make_unique<Chunk>();
  chunk->first_line = first_line;
  chunk->text.assign(lines);
  Submit(std::move(chunk));
}

void CheckPool::AddTooLong(std::uint64_t number) {
  auto chunk = std::make_unique<Chunk>();
  chunk->first_line = number;
  chunk->too_long = true;
  Submit(std::move(chunk));
}

void CheckPool::Submit(std::unique_ptr<Chunk> chunk) {
  std::unique_lock lock(m_mutex);
  m_written.wait(lock, [this] { return m_chunks.size() < m_maxChunks; });
  m_chunks.push_back(std::move(chunk));
  lock.unlock();
  m_work.notify_one();
}

void CheckPool::Drain() {
  m_draining = true;
  std::unique_lock lock(m_mutex);
  m_written.wait(lock, [this] { return m_chunks.empty(); });
  m_draining = false;
  std::fflush(m_out);
  if (m_error) std::rethrow_exception(std::exchange(m_error, nullptr));
}

bool CheckPool::Stopped() const { return m_stopped; }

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
    WriteDone(lock);
  }
}

void CheckPool::MakeReady(Worker& worker) {
  worker.opened = true;
  worker.rating = RatingStepsOf(m_steps.settings, worker.screening->screening(),
                                m_steps.filtered ? FilterState::Ready : FilterState::Off);
  worker.rating.guesses = m_steps.guesses;
}

bool CheckPool::Open(Worker& worker, Chunk& chunk, std::uint64_t number) {
  worker.opened = true;
  if (!m_steps.filtered ||
      worker.screening->screening().RefreshFilter(m_steps.settings) == FilterState::Ready) {
    MakeReady(worker);
    return true;
  }
  chunk.notes.push_back({0, worker.screening->TakeMessages() +
                                LineNote(number, " could not be checked; the check stops there")});
  chunk.cut = chunk.failed = true;
  return false;
}

void CheckPool::Check(Worker& worker, Chunk& chunk) {
  if (chunk.too_long) {
    CheckLine(worker, chunk, chunk.first_line, {}, LineFault::TooLong);
    return;
  }
  // Records are about three times as long as short passwords.
  chunk.records.reserve(3 * chunk.text.size() + 64);
  std::string_view rest = chunk.text;
  for (std::uint64_t number = chunk.first_line; !rest.empty(); ++number) {
    const std::string_view line = TakeLine(rest);
    if (!line.empty() && !CheckLine(worker, chunk, number, line, FaultOf(line, number == 1)))
      return;
  }
}

bool CheckPool::CheckLine(Worker& worker, Chunk& chunk, std::uint64_t number, std::string_view line,
                          LineFault fault) {
  if (m_stop.Arrived() != 0 && !m_draining) {
    chunk.cut = true;
    return false;
  }
  if (!worker.opened && !Open(worker, chunk, number)) return false;
  if (fault != LineFault::None) {
    chunk.notes.push_back({chunk.records.size(), LineNote(number, FaultText(fault))});
    if (FaultStopsTheCheck(fault)) {
      chunk.cut = chunk.failed = true;
      return false;
    }
    chunk.skipped = true;
    return true;
  }
  PasswordRecord& record = worker.record;
  record.Password.assign(line);
  const std::uint32_t bits = ScreenAndRatePassword(record, worker.rating);
  if (record.Status == PasswordStatus::CheckFailed) {
    chunk.notes.push_back({chunk.records.size(),
                           worker.screening->TakeMessages() +
                               LineNote(number, " could not be checked; the check stops there")});
    chunk.cut = chunk.failed = true;
    return false;
  }
  AppendTsvLine(chunk.records, record, bits, m_steps.settings.CalcQuality, true);
  chunk.flagged = chunk.flagged || record.Status == PasswordStatus::Bad ||
                  record.Status == PasswordStatus::Unsafe;
  return true;
}

void CheckPool::WriteDone(std::unique_lock<std::mutex>& lock) {
  if (m_writing) return;  // the worker that writes comes to this chunk in its turn
  m_writing = true;
  bool flushed = false;
  for (;;) {
    if (!m_chunks.empty() && m_chunks.front()->done) {
      const Chunk& chunk = *m_chunks.front();
      const bool write = !m_stopped;
      if (write) {
        m_flagged = m_flagged || chunk.flagged;
        m_skipped = m_skipped || chunk.skipped;
        m_failed = m_failed || chunk.failed;
        m_stopped = chunk.cut;
      }
      // The other workers go on checking while the records go out.
      lock.unlock();
      if (write) Write(chunk);
      lock.lock();
      m_chunks.pop_front();
      --m_taken;
      m_written.notify_all();
      flushed = false;
      continue;
    }
    // What is written goes out before the workers wait for more, so that a
    // program that feeds the list line by line gets each answer soon; a
    // chunk done meanwhile is written first.
    if (flushed) break;
    lock.unlock();
    std::fflush(m_out);
    lock.lock();
    flushed = true;
  }
  m_writing = false;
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
