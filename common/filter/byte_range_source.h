// ByteRangeSource: where a filter's bytes come from when it is read a few
// ranges at a time: a local file, or a file on a web server read with HTTP
// Range requests. A reader asks for N bytes at an offset and checks what it
// gets; the source only fetches.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/platform/file_descriptor.h"

class ByteRangeSource {
 public:
  virtual ~ByteRangeSource() = default;

  // Reads up to `size` bytes at `offset`; fewer only at the end of the
  // bytes. Returns the number read (0 at or past the end). A failure throws
  // (SystemError for a file, ServedFilterError for a web server).
  virtual std::size_t ReadAt(void* buffer, std::size_t size, std::uint64_t offset) const = 0;
  // The same for the bytes that describe the filter (its header and
  // index): a source may keep them between runs for the version of the
  // filter it reads, as the reader checks them each time it opens.
  virtual std::size_t ReadDescriptionAt(void* buffer, std::size_t size,
                                        std::uint64_t offset) const {
    return ReadAt(buffer, size, offset);
  }
  virtual std::uint64_t Length() const = 0;
  // The state of the bytes, to tell later whether they have changed; a web
  // server's tells only the length.
  virtual FileState State() const = 0;
  // Whether a read may take the blocks that follow the range as well, at
  // little cost beyond the range's: true for a local file, false for a web
  // server, where every byte fetched counts.
  virtual bool ReadsAheadCheaply() const { return true; }
  // Throws as a read would when the bytes are no longer those opened, for
  // a reader that answers from bytes it read earlier. A local file's
  // changes are told by State(): nothing to do.
  virtual void ConfirmUnchanged() const {}
};
