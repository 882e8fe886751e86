// An exclusive advisory lock (flock) that the processes which rewrite a file
// hold from before they read it to after its new version has taken its
// place by rename, so that no update is lost. Readers take no lock: the
// rename shows them the old file or the new one, whole.
//
// The lock is taken on the file the path names (links followed) or, while
// nothing is there yet, on its folder, so that processes that make the file
// exclude each other too; two new files in one folder are then made one
// after the other. A rename puts another file in place, which makes a lock
// on the one that was there worth nothing: once the lock is held, the path
// is looked at again, and the lock taken anew until both agree.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "common/platform/file_descriptor.h"

class WriterLock {
 public:
  // The lock on `path` when no other process holds it, else nullopt.
  // Failures to open the file or its folder throw SystemError.
  static std::optional<WriterLock> TryLock(const std::string& path);
  // The lock on `path`, waiting as long as another process holds it;
  // `waiting` is called once when the wait lasts longer than `notice_after`.
  static WriterLock Lock(const std::string& path, const std::function<void()>& waiting,
                         std::chrono::milliseconds notice_after);

  WriterLock(WriterLock&&) noexcept = default;
  WriterLock& operator=(WriterLock&&) noexcept = default;
  // Releases the lock.
  ~WriterLock() = default;

 private:
  explicit WriterLock(FileDescriptor locked) : m_locked(std::move(locked)) {}

  FileDescriptor m_locked;  // the file or the folder; closing it releases the lock
};
