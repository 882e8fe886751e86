/*
 * Keeps the appended bytes as one sequence in two parts: the file holds the first m_fileLength
 * bytes, and memory holds the m_used bytes that follow. Memory moves to the file as a whole before
 * newer bytes are stored, which keeps the order, and a Reader walks the file part first, then
 * memory. A Reader only refers to the spool, so the spool must outlive it.
 */
#include "cli/row_spool.h"

#include <algorithm>
#include <cstring>

#include "common/platform/free_space.h"
#include "common/platform/wipe_memory.h"

namespace {

constexpr std::size_t kFirstCapacity = 4096;
constexpr std::size_t kReadChunk = 64 * 1024;

}  // namespace

RowSpool::RowSpool(std::size_t memory_budget) : m_budget(std::max<std::size_t>(memory_budget, 1)) {}

RowSpool::~RowSpool() { WipeMemory(m_memory.get(), m_used); }

void RowSpool::Append(std::string_view bytes) {
  // With a budget of 10 and 8 bytes used, appending 4 moves the 8 to the file and keeps the 4 in
  // memory.
  if (m_used + bytes.size() > m_budget) {
    MoveMemoryToFile();
    // Bytes that memory could never hold go straight to the file.
    if (bytes.size() > m_budget) {
      WriteToFile(bytes.data(), bytes.size());
      return;
    }
  }
  Reserve(m_used + bytes.size());
  std::memcpy(m_memory.get() + m_used, bytes.data(), bytes.size());
  m_used += bytes.size();
}

// Grows the memory by doubling, up to the budget, and wipes what it leaves.
void RowSpool::Reserve(std::size_t size) {
  if (size <= m_capacity) return;
  std::size_t capacity = std::max(m_capacity * 2, kFirstCapacity);
  // The cap cannot fall below `size`, since Append has already made sure that it fits the budget.
  capacity = std::min(std::max(capacity, size), m_budget);
  std::unique_ptr<char[]> memory(new char[capacity]);
  if (m_used != 0) std::memcpy(memory.get(), m_memory.get(), m_used);
  WipeMemory(m_memory.get(), m_used);
  m_memory = std::move(memory);
  m_capacity = capacity;
}

void RowSpool::MoveMemoryToFile() {
  if (m_used == 0) return;
  // m_used is reset only after the write, so if that throws, the destructor still wipes these
  // bytes.
  WriteToFile(m_memory.get(), m_used);
  WipeMemory(m_memory.get(), m_used);
  m_used = 0;
}

void RowSpool::WriteToFile(const char* data, std::size_t size) {
  if (!m_file.IsOpen()) m_file = FileDescriptor::CreateUnnamed(TemporaryFolder());
  m_file.WriteAt(data, size, m_fileLength);
  m_fileLength += size;
}

RowSpool::Reader::Reader(const RowSpool& spool) : m_spool(spool) {}

RowSpool::Reader::~Reader() {
  if (m_chunk) WipeMemory(m_chunk.get(), kReadChunk);
}

bool RowSpool::Reader::Read(char* out, std::size_t size) {
  // Checked before copying, so a request past the end leaves `out` and the position untouched.
  if (m_spool.m_fileLength + m_spool.m_used - m_position < size) return false;
  while (size != 0) {
    std::size_t piece;
    if (m_position < m_spool.m_fileLength) {
      if (m_position >= m_chunkStart + m_chunkSize) {
        if (!m_chunk) m_chunk.reset(new char[kReadChunk]);
        const std::size_t wanted = static_cast<std::size_t>(
            std::min<std::uint64_t>(kReadChunk, m_spool.m_fileLength - m_position));
        m_chunkStart = m_position;
        m_chunkSize = m_spool.m_file.ReadAt(m_chunk.get(), wanted, m_position);
        if (m_chunkSize != wanted) return false;  // the file was cut short under us
      }
      const std::size_t offset = static_cast<std::size_t>(m_position - m_chunkStart);
      // A read may span chunks or run on into memory; the loop fetches the rest.
      piece = std::min(size, m_chunkSize - offset);
      std::memcpy(out, m_chunk.get() + offset, piece);
    } else {
      const std::size_t offset = static_cast<std::size_t>(m_position - m_spool.m_fileLength);
      piece = size;
      std::memcpy(out, m_spool.m_memory.get() + offset, piece);
    }
    out += piece;
    size -= piece;
    m_position += piece;
  }
  return true;
}
