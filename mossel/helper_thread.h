// A second thread that shares work split in two halves with the calling
// one, where the machine has a second processor to run it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

class HelperThread {
 public:
  // A job over the items [begin, end).
  using Job = std::function<void(std::size_t begin, std::size_t end)>;

  HelperThread();
  ~HelperThread();
  HelperThread(const HelperThread&) = delete;
  HelperThread& operator=(const HelperThread&) = delete;

  // Runs `job` over [0, count): the first half on the helper and the second
  // half here, or all of it here on a single processor. Returns when both
  // halves are done; an exception from either is thrown here.
  void Split(std::size_t count, const Job& job);

 private:
  void Serve();

  std::mutex m_mutex;
  std::condition_variable m_changed;
  const Job* m_job = nullptr;  // set while the helper has work
  std::size_t m_end = 0;
  bool m_stopping = false;
  std::exception_ptr m_failure;
  std::thread m_thread;  // last: started once the members it uses exist
};
