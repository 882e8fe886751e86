// FileRangeSource: a regular file read with pread, a range at a time.
#pragma once

#include "common/filter/byte_range_source.h"
#include "common/platform/file_descriptor.h"

class FileRangeSource final : public ByteRangeSource {
 public:
  // Takes over the open file. Anything but a regular file throws
  // bloom_exception BLOOM_UNKNOWN_FORMAT. Tells the system that the file is
  // read at random places, so that nothing is read ahead of a page.
  explicit FileRangeSource(FileDescriptor file);

  std::size_t ReadAt(void* buffer, std::size_t size, std::uint64_t offset) const override {
    return m_file.ReadAt(buffer, size, offset);
  }
  std::uint64_t Length() const override { return m_file.Length(); }
  FileState State() const override { return m_file.State(); }

 private:
  FileDescriptor m_file;
};
