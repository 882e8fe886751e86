/*
 * Spreads scratch data over a list of folders, moving forward through the list as they fill and
 * not going back. Create picks the first usable folder; after that each Append asks FolderFor
 * where to write, opens a new part when the folder has changed, and reports back through Wrote or
 * RanShort. The files share the folder in use and the byte counts, which are guarded by one mutex.
 * Reading joins the parts again by their offsets.
 */
#include "mossel/scratch_files.h"

#include <cerrno>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "common/platform/free_space.h"
#include "common/platform/system_error.h"

namespace {

// A room to be made: rounded up, so that it never reads as nothing.
std::string megabytes_needed(std::uint64_t bytes) {
  // 2,500,000 bytes read as 3 MB, and 0 bytes as 1 MB.
  return std::to_string(bytes / 1'000'000 + 1) + " MB";
}

// An amount written, to a tenth.
std::string megabytes_taken(std::uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
  return text;
}

}  // namespace

void ScratchFile::Append(const void* data, std::size_t size) {
  // Each further round follows a move to a later folder, and RanShort throws after the last one,
  // so the loop ends.
  for (;;) {
    const std::size_t folder = m_space->FolderFor(size);
    if (m_parts.empty() || m_parts.back().folder != folder)
      m_parts.push_back({m_space->CreateIn(folder), folder, Length(), 0});
    Part& part = m_parts.back();
    try {
      part.file.WriteAt(data, size, part.length);
      // The length grows only after the whole write has succeeded, so after a failure it still
      // marks the end of the good data.
      part.length += size;
      m_space->Wrote(folder, size);
      return;
    } catch (const SystemError& error) {
      // Only a full disk or an exhausted quota is answered by changing folders.
      if (error.error_code() != ENOSPC && error.error_code() != EDQUOT) throw;
    }
    // What went in before the disk was full is dropped and written again.
    part.file.Truncate(part.length);
    m_space->RanShort(folder);
  }
}

std::uint64_t ScratchFile::Length() const {
  // Parts follow each other without gaps, so the last one gives the end of the whole file.
  return m_parts.empty() ? 0 : m_parts.back().begin + m_parts.back().length;
}

std::size_t ScratchFile::ReadAt(void* buffer, std::size_t size, std::uint64_t offset) const {
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  for (const Part& part : m_parts) {
    if (done == size) break;
    const std::uint64_t at = offset + done;
    if (at >= part.begin + part.length) continue;
    // With parts of 100 and 50 bytes, reading 40 bytes at offset 80 takes 20 from the end of the
    // first and 20 from the start of the second.
    const std::size_t wanted = static_cast<std::size_t>(
        std::min<std::uint64_t>(size - done, part.begin + part.length - at));
    done += part.file.ReadAt(bytes + done, wanted, at - part.begin);
  }
  return done;
}

ScratchFiles::ScratchFiles(std::vector<std::string> folders, FreeSpace free_space)
    : m_folders(std::move(folders)),
      m_freeSpace(free_space ? std::move(free_space) : FreeSpace(FreeBytesIn)),
      m_written(m_folders.size(), 0) {}

ScratchFile ScratchFiles::Create(std::uint64_t expected_bytes) {
  const std::lock_guard lock(m_mutex);
  ScratchFile file(*this);
  // Once a folder is chosen the file starts without parts; its first Append makes one.
  if (m_chosen) return file;
  std::exception_ptr failure;
  std::string lacking;
  for (std::size_t folder = 0; folder < m_folders.size(); ++folder) {
    const std::optional<std::uint64_t> free = m_freeSpace(m_folders[folder]);
    // A folder whose free space is unknown is still tried.
    if (free && *free < expected_bytes) {
      lacking += (lacking.empty() ? "" : " or ") + m_folders[folder];
      continue;
    }
    try {
      // The folder takes a file: the first part goes there.
      file.m_parts.push_back({FileDescriptor::CreateUnnamed(m_folders[folder]), folder, 0, 0});
      m_chosen = folder;
      return file;
    } catch (const SystemError&) {  // a folder that takes no files: try the next
      failure = std::current_exception();
    }
  }
  // One folder passed over for lack of space is enough for this message, even if others failed for
  // another reason.
  if (failure == nullptr || !lacking.empty()) {
    throw std::runtime_error("Not enough free disk space for temporary files: about " +
                             megabytes_needed(expected_bytes) + " needed in " + lacking);
  }
  std::rethrow_exception(failure);
}

std::size_t ScratchFiles::FolderFor(std::size_t size) {
  const std::lock_guard lock(m_mutex);
  // m_chosen is set by then, since only files made by Create point to this object.
  const std::size_t folder = *m_chosen;
  const std::optional<std::uint64_t> free = m_freeSpace(m_folders[folder]);
  if (free && *free < size) MoveOn(folder);
  return *m_chosen;
}

FileDescriptor ScratchFiles::CreateIn(std::size_t folder) {
  return FileDescriptor::CreateUnnamed(m_folders[folder]);
}

void ScratchFiles::Wrote(std::size_t folder, std::size_t size) {
  const std::lock_guard lock(m_mutex);
  m_written[folder] += size;
}

void ScratchFiles::RanShort(std::size_t folder) {
  const std::lock_guard lock(m_mutex);
  MoveOn(folder);
}

void ScratchFiles::MoveOn(std::size_t folder) {
  // Another file may have moved on already.
  if (*m_chosen != folder) return;
  // If two files run short in folder 0, the first call moves to 1 and the second returns above, so
  // folder 1 is not skipped.
  if (folder + 1 < m_folders.size()) {
    m_chosen = folder + 1;
    return;
  }
  std::uint64_t total = 0;
  std::string taken;
  for (std::size_t i = 0; i < m_folders.size(); ++i) {
    total += m_written[i];
    taken += (i == 0                      ? "; "
              : i + 1 == m_folders.size() ? " and "
                                          : ", ") +
             m_folders[i] + " took " + megabytes_taken(m_written[i]);
  }
  throw std::runtime_error("Not enough free disk space for temporary files: more than " +
                           megabytes_taken(total) + " needed" + taken + " before running short");
}
