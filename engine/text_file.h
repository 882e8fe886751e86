// Reading a whole text file the user names (a word list, a site list),
// with a limit on its size.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

class TextFileTooLarge : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TextFileIsFolder : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes of the file at `path`. Throws SystemError when it cannot be
// opened or read, TextFileIsFolder for a folder and TextFileTooLarge when
// it holds more than `limit` bytes.
std::string ReadTextFile(const std::string& path, std::size_t limit);

// Whether something exists at `path`.
bool TextFileExists(const std::string& path);
