// How the commands of mossel reach filter files: queries open them read
// only and take no lock; a command that writes a filter holds the filter's
// writer lock, and writes a whole filter to a replacement file that takes
// the old one's place only when it is complete, with its owner, group and
// mode.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "common/filter/bloom_filter.h"
#include "common/filter/password_filter.h"
#include "common/platform/replacement_file.h"
#include "common/platform/writer_lock.h"

// How a command that writes a filter meets another mossel that writes it:
// it waits (saying so on `notices` after a second, unless `quiet`), or with
// `wait` false fails at once. A change of the filter's owner is told on
// `notices` too. Without `notices` nothing is said.
struct WriterPolicy {
  bool wait = true;
  bool quiet = false;
  std::ostream* notices = nullptr;
};

// Whether the file at `name` carries the hash-set filter's signature; false
// when it cannot be read (the caller's opening then reports why).
bool is_hash_set_file(const std::string& name);

// Throws std::runtime_error for a filter named by a URL, which is never
// written.
void refuse_served_filter(const std::string& name);

// Opens an existing filter and loads its bit array when `in_memory`.
void open_filter(CBloomFilter& filter, const std::string& name, CBloomFilter::OpenMode mode,
                 bool in_memory);

// Opens an existing filter of any kind for lookups, a Bloom filter read into
// memory when `in_memory` (a hash-set filter stays on disk). What the filter
// has to say of its file (a hash-set filter that cannot detect damage) goes
// to the error stream. A URL is read as `served` says.
std::unique_ptr<PasswordFilter> open_password_filter(const std::string& name, bool in_memory,
                                                     const ServedFilterOptions& served);

// Tells on the error stream that the filter `name` cannot detect damage
// (`caveat`), unless `caveat` is empty.
void tell_caveat(const std::string& name, std::string_view caveat);

// The right to write the filter `name` alone, from before its old content
// is read to after its new file is in place, so that no update is lost. A
// filter that another writer holds, with `wait` false, throws
// std::runtime_error.
class FilterWriteLock {
 public:
  FilterWriteLock(const std::string& name, const WriterPolicy& policy);

 private:
  WriterLock m_lock;
};

// A whole new filter file for `name`, made and put in place under the lock.
class FilterReplacement {
 public:
  FilterReplacement(const std::string& name, const WriterPolicy& policy);

  const FileDescriptor& File() const { return m_file.File(); }
  // Puts the new file in place of the old one, and tells when the old
  // owner or group could not be kept.
  void Commit();

 private:
  WriterPolicy m_policy;
  FilterWriteLock m_lock;  // before the file: released once it is in place or gone
  ReplacementFile m_file;
};

// A new, empty filter (Create done) for the file `name`; a failure before
// finish leaves the file at `name` as it was.
class NewFilterFile {
 public:
  NewFilterFile(const std::string& name, bool compatible, const WriterPolicy& policy);

  CBloomFilter& filter() { return m_filter; }
  // Closes the filter and puts its file in place of the old one.
  void finish();

 private:
  // Declared first, so that the filter has closed its file when the
  // replacement removes it after a failure.
  FilterReplacement m_replacement;
  CBloomFilter m_filter;
};
