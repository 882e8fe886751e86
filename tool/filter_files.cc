#include "tool/filter_files.h"

#include "common/bloom/hash_set_format.h"
#include "common/platform/win32_error.h"

bool is_hash_set_file(const std::string& name) {
  try {
    const FileDescriptor file =
        FileDescriptor::OpenExisting(name.c_str(), FileDescriptor::Access::ReadOnly);
    if (file.Kind() != FileKind::Regular) return false;
    std::uint8_t start[7];
    // The count read goes along with the bytes, so a file shorter than the buffer is judged by
    // what it has.
    return IsHashSetSignature(start, file.ReadAt(start, sizeof start, 0));
  } catch (const CWin32Error&) {
    // Only CWin32Error becomes false; other exceptions reach the caller.
    return false;
  }
}

void open_filter(CBloomFilter& filter, const std::string& name, CBloomFilter::OpenMode mode,
                 bool in_memory) {
  filter.Open(name.c_str(), mode);
  if (in_memory) filter.Load();
}

std::unique_ptr<PasswordFilter> open_password_filter(const std::string& name, bool in_memory) {
  return OpenPasswordFilter(name.c_str(), in_memory ? UINT64_MAX : 0);
}

NewFilterFile::NewFilterFile(const std::string& name, bool compatible) : m_replacement(name) {
  m_filter.Create(m_replacement.File().Duplicate(), compatible);
}

void NewFilterFile::finish() {
  // Closing comes first: if it throws, Commit is not reached and the old file stays.
  m_filter.Close();
  m_replacement.Commit();
}
