// A scratch folder for one test, removed with everything in it when the test
// ends.
#pragma once

#include <filesystem>
#include <string>

class TempDir {
 public:
  // Makes a new folder under the system's temporary folder; throws
  // std::runtime_error when it cannot.
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The path of `name` in the folder.
  std::string File(const std::string& name) const;
  // The folder itself.
  std::string Path() const { return m_path.string(); }

 private:
  std::filesystem::path m_path;
};
