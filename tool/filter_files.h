// How the commands of mossel reach filter files: queries open them read
// only, and a whole filter is written to a replacement file that takes the
// old one's place only when it is complete.
#pragma once

#include <string>

#include <memory>

#include "common/bloom/bloom_filter.h"
#include "common/bloom/password_filter.h"
#include "common/platform/replacement_file.h"

// Whether the file at `name` carries the hash-set filter's signature; false
// when it cannot be read (the caller's opening then reports why).
bool is_hash_set_file(const std::string& name);

// Opens an existing filter and loads its bit array when `in_memory`.
void open_filter(CBloomFilter& filter, const std::string& name, CBloomFilter::OpenMode mode,
                 bool in_memory);

// Opens an existing filter of any kind for lookups, read into memory when
// `in_memory`.
std::unique_ptr<PasswordFilter> open_password_filter(const std::string& name, bool in_memory);

// A new, empty filter (Create done) for the file `name`; a failure before
// finish leaves the file at `name` as it was.
class NewFilterFile {
 public:
  NewFilterFile(const std::string& name, bool compatible);

  CBloomFilter& filter() { return m_filter; }
  // Closes the filter and puts its file in place of the old one.
  void finish();

 private:
  // Declared first, so that the filter has closed its file when the
  // replacement removes it after a failure.
  ReplacementFile m_replacement;
  CBloomFilter m_filter;
};
