/*
 * Runs one half of a job on a standing thread while the caller runs the other. Split posts the job
 * under the mutex, and Serve clears m_job to say it is done; one condition variable serves both
 * directions.
 */
#include "mossel/helper_thread.h"

#include <utility>

HelperThread::HelperThread() {
  if (std::thread::hardware_concurrency() >= 2) m_thread = std::thread([this] { Serve(); });
}

HelperThread::~HelperThread() {
  if (!m_thread.joinable()) return;
  {
    const std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_changed.notify_all();
  m_thread.join();
}

void HelperThread::Serve() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_changed.wait(lock, [this] { return m_stopping || m_job != nullptr; });
    if (m_stopping) return;
    const Job& job = *m_job;
    const std::size_t end = m_end;
    lock.unlock();
    std::exception_ptr failure;
    try {
      job(0, end);
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    m_failure = failure;
    m_job = nullptr;
    m_changed.notify_all();
  }
}

void HelperThread::Split(std::size_t count, const Job& job) {
  if (!m_thread.joinable() || count < 2) {
    job(0, count);
    return;
  }
  const std::size_t half = count / 2;
  {
    const std::lock_guard lock(m_mutex);
    m_job = &job;
    m_end = half;
  }
  m_changed.notify_all();
  std::exception_ptr failure;
  try {
    job(half, count);
  } catch (...) {
    failure = std::current_exception();
  }
  std::unique_lock lock(m_mutex);
  // Waits even if this half threw, since the helper may still be using the caller's job.
  m_changed.wait(lock, [this] { return m_job == nullptr; });
  // This half's exception wins; the helper's is dropped, so it cannot surface in a later Split.
  if (failure == nullptr) failure = std::exchange(m_failure, nullptr);
  m_failure = nullptr;
  if (failure) std::rethrow_exception(failure);
}
