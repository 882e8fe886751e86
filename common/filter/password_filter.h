// PasswordFilter: any kind of filter file opened read only for screening
// passwords: a Bloom filter of either format or a hash-set filter. It
// keeps no state beyond its own object, so a shared object may hold one.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "common/filter/served_filter_options.h"
#include "common/platform/file_descriptor.h"

class PasswordFilter {
 public:
  enum class Kind { Bloom, HashSet };

  virtual ~PasswordFilter() = default;

  // Whether the password may be in the set (keyed as the filter's kind
  // says); false means it certainly is not. Throws bloom_exception
  // BLOOM_CORRUPTED when the file has been shortened under the filter,
  // SystemError when reading it fails, ServedFilterError when a served
  // filter cannot be read. One thread at a time.
  virtual bool Contains(std::string_view password) = 0;
  virtual Kind FilterKind() const = 0;
  // Whether Contains may be called on several threads at once: a Bloom
  // filter read into memory, which a lookup only reads.
  virtual bool ConcurrentLookups() const { return false; }
  // The state of the open file, to tell later whether the file has changed.
  virtual FileState State() const = 0;
  // A line for the user about the file, such as that it cannot detect
  // damage and should be rebuilt; empty when there is none.
  virtual std::string_view Caveat() const = 0;
};

// The kind of filter that the open file is, told by its first bytes: the
// hash-set filter's signature makes a hash-set filter; anything else, a file
// that is not regular included, is taken as a Bloom filter, whose opening
// checks it further and names what is wrong. Throws SystemError when reading
// fails.
PasswordFilter::Kind KindOfFilterFile(const FileDescriptor& file);

// Opens the filter file at `path` read only, whatever its kind; a `path`
// that is an http:// or https:// URL names a hash-set filter on a web
// server, read as `served` says, whose faults throw ServedFilterError naming
// the URL (a filter changed on the server is opened anew by the lookup that
// finds it changed). A Bloom
// filter is read into memory when it is at most `in_memory_limit` bytes
// long; a hash-set filter is always read a page per lookup. With
// `whole_file`, a Bloom filter read on disk whose length is not the one its
// header gives is refused (code 8), as reading it into memory refuses it;
// without, it answers from the bytes it has. Throws what
// the kind's opening throws: SystemError when the file cannot be opened or
// read, bloom_exception for a file that is no usable filter.
std::unique_ptr<PasswordFilter> OpenPasswordFilter(const char* path, std::uint64_t in_memory_limit,
                                                   bool whole_file = false,
                                                   const ServedFilterOptions& served = {});

// What a screening found.
enum class ScreeningVerdict {
  Absent,   // neither the password nor a variant looked up is in the filter
  Found,    // the password itself is
  Variant,  // its lower-case, upper-case or capitalised form is
};

// Looks the password up and, when it is absent and `paranoid` is set, its
// lower-case, upper-case and capitalised forms (ASCII letters only), each
// even when it equals an earlier one: up to four lookups. Throws what
// Contains throws.
ScreeningVerdict ScreenPassword(PasswordFilter& filter, std::string_view password, bool paranoid);
