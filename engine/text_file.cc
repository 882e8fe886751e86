/*
 * Reads a file block by block up to a size limit, and tests whether a path exists.
 */
#include "engine/text_file.h"

#include <filesystem>

#include "common/platform/file_descriptor.h"

std::string ReadTextFile(const std::string& path, std::size_t limit) {
  const FileDescriptor file =
      FileDescriptor::OpenExisting(path.c_str(), FileDescriptor::Access::ReadOnly);
  if (file.Kind() == FileKind::Directory) throw TextFileIsFolder(path);
  std::string text;
  char block[1 << 16];
  for (;;) {
    const std::size_t got = file.Read(block, sizeof block);
    if (got == 0) return text;
    // Tested before appending, so the text never outgrows the limit; exactly `limit` bytes still
    // pass.
    if (text.size() + got > limit) throw TextFileTooLarge(path);
    text.append(block, got);
  }
}

bool TextFileExists(const std::string& path) {
  std::error_code error;
  // With the error code, a failed lookup gives false instead of throwing.
  return std::filesystem::exists(path, error);
}
