// Bytes held for one replay from the start, in bounded memory: up to a
// budget in memory, the rest in an unnamed file in the temporary folder that
// only this process can open and that goes when the spool does. What it
// holds are passwords, as on the screen they are printed to; memory is
// wiped before it is freed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "common/platform/file_descriptor.h"

class RowSpool {
 public:
  // `memory_budget`: the most bytes held in memory; past it, what memory
  // holds goes to the file. The memory grows as bytes come.
  explicit RowSpool(std::size_t memory_budget);
  RowSpool(const RowSpool&) = delete;
  RowSpool& operator=(const RowSpool&) = delete;
  ~RowSpool();

  // Adds `bytes` at the end. A failing write to the file throws SystemError.
  void Append(std::string_view bytes);

  // Reads back what was appended, in order, while nothing more is appended.
  class Reader {
   public:
    explicit Reader(const RowSpool& spool);
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader();

    // Copies the next `size` bytes to `out`; false when fewer are left.
    bool Read(char* out, std::size_t size);

   private:
    const RowSpool& m_spool;
    std::uint64_t m_position = 0;
    std::unique_ptr<char[]> m_chunk;  // a piece of the file from m_chunkStart
    std::uint64_t m_chunkStart = 0;
    std::size_t m_chunkSize = 0;
  };

 private:
  void Reserve(std::size_t size);
  void MoveMemoryToFile();
  void WriteToFile(const char* data, std::size_t size);

  std::size_t m_budget;
  std::unique_ptr<char[]> m_memory;
  std::size_t m_capacity = 0;
  std::size_t m_used = 0;
  FileDescriptor m_file;  // opened once memory is full
  std::uint64_t m_fileLength = 0;
};
