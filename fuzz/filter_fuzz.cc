// Opens arbitrary bytes as a filter file of every kind, through the one
// opening function and through each kind's own reader, on disk and in
// memory. Every outcome must be an answer or one of the library's
// exceptions; a word just inserted into a Bloom filter must then be found.
//
// The same bytes also damage a sound hash-set filter, as XOR patterns at
// offsets they give: each lookup must then fail with BLOOM_CORRUPTED or give
// the undamaged filter's answer, never another. And a hash-set input whose
// checksums are made to fit again reaches the header's field checks and the
// page decoder as a forged file would.
#include "common/filter/bloom_filter.h"
#include "common/filter/crc32.h"
#include "common/filter/hash_set_filter.h"
#include "common/filter/hash_set_index.h"
#include "common/filter/hash_set_page.h"
#include "common/filter/hash_set_writer.h"
#include "common/filter/password_filter.h"
#include "common/filter/password_key.h"
#include "common/platform/system_error.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr const char* kWords[] = {"abc", "", "password", "Password1!"};

// The input lives in an in-memory file, rewritten for each run.
struct InputFile {
  int fd;
  std::string path;
};

const InputFile& Input() {
  static const InputFile input = [] {
    const int fd = memfd_create("filter", 0);
    if (fd < 0) std::abort();
    return InputFile{fd, "/proc/self/fd/" + std::to_string(fd)};
  }();
  return input;
}

void WriteInput(const std::uint8_t* data, std::size_t size) {
  if (ftruncate(Input().fd, 0) != 0) std::abort();
  if (size > 0 && pwrite(Input().fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
}

std::uint32_t Length(const char* word) {
  return static_cast<std::uint32_t>(std::char_traits<char>::length(word));
}

template <typename Use>
void Expecting(Use use) {
  try {
    use();
  } catch (const bloom_exception&) {
  } catch (const SystemError&) {
  } catch (const std::out_of_range&) {}
}

void UseEveryKind(const char* path) {
  for (const std::uint64_t limit : {std::uint64_t{0}, UINT64_MAX}) {
    Expecting([&] {
      const auto filter = OpenPasswordFilter(path, limit, limit == 0);
      for (const char* word : kWords) ScreenPassword(*filter, word, true);
    });
  }
  Expecting([&] {
    const HashSetFilter filter(path);
    for (const char* word : kWords) Expecting([&] { filter.Contains(word); });
    filter.VerifyPages();
  });
}

void UseBloom(const char* path) {
  Expecting([&] {
    CBloomFilter filter;
    filter.Open(path, CBloomFilter::OpenMode::ReadOnly);
    for (const char* word : kWords) filter.Check(word, Length(word));
    Expecting([&] { filter.GetByte(0); });
    Expecting([&] { filter.GetByte(filter.ByteSize() - 1); });
    Expecting([&] { filter.GetByte(filter.ByteSize()); });
  });

  Expecting([&] {
    CBloomFilter filter;
    filter.Open(path, CBloomFilter::OpenMode::ReadOnly);
    filter.Load();
    for (const char* word : kWords) filter.Check(word, Length(word));
    for (std::uint32_t i = 0; i < filter.ByteSize(); i += 61) filter.GetByte(i);
  });

  Expecting([&] {
    CBloomFilter filter;
    filter.Open(path, CBloomFilter::OpenMode::ReadWrite);
    filter.Insert("abc", 3);
    if (!filter.Check("abc", 3)) std::abort();  // inserted on disk, yet not found
  });
}

void Store(std::uint8_t* p, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A hash-set input with its header, index and page checksums made to fit.
void UseResealed(const std::uint8_t* data, std::size_t size) {
  if (size < HASH_SET_HEADER_SIZE || !IsHashSetSignature(data, size)) return;
  std::vector<std::uint8_t> bytes(data, data + size);
  HashSetHeader shape;
  shape.version = static_cast<std::uint16_t>(bytes[5] | bytes[6] << 8);
  shape.pages =
      size < HASH_SET_PAGE_SIZE ? 0 : (size - HASH_SET_PAGE_SIZE) / (HASH_SET_PAGE_SIZE + 4);
  if (size >= HASH_SET_PAGE_SIZE && size == shape.FileLength()) {
    std::uint8_t* index = &bytes[shape.IndexOffset()];
    if (shape.IndexInParts()) {
      for (std::uint64_t part = 0; part < shape.IndexParts(); ++part)
        SealIndexPart(index + part * HASH_SET_INDEX_PART_SIZE, IndexPartKeys(shape, part), part);
    } else {
      Store(&bytes[52], crc32(index, 4 * shape.pages));
    }
    if (shape.PageChecksums())
      for (std::uint64_t page = 0; page < shape.pages; ++page)
        SealPage(&bytes[HashSetHeader::PageOffset(page)], page);
  }
  Store(&bytes[60], crc32(bytes.data(), 60));
  WriteInput(bytes.data(), bytes.size());
  UseEveryKind(Input().path.c_str());
}

// A sound filter of a few pages, its members and as many non-members.
struct Reference {
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint64_t> prefixes;
  std::vector<bool> found;
};

const Reference& SoundFilter() {
  static const Reference reference = [] {
    Reference r;
    for (int i = 0; i < 3000; ++i)
      r.prefixes.push_back(PasswordKeyPrefix(KeyKind::Sha1, "word" + std::to_string(i)));
    std::sort(r.prefixes.begin(), r.prefixes.end());
    WriteInput(nullptr, 0);
    const FileDescriptor file = FileDescriptor::Adopt(dup(Input().fd));
    HashSetWriter writer(file, KeyKind::Sha1, r.prefixes.size(), 1e-4);
    for (const std::uint64_t prefix : r.prefixes) writer.Add(prefix);
    writer.Finish();
    for (int i = 0; i < 3000; ++i)
      r.prefixes.push_back(PasswordKeyPrefix(KeyKind::Sha1, "other" + std::to_string(i)));
    const HashSetFilter filter(Input().path.c_str());
    for (const std::uint64_t prefix : r.prefixes) r.found.push_back(filter.ContainsPrefix(prefix));
    r.bytes.resize(filter.Header().FileLength());
    if (pread(Input().fd, r.bytes.data(), r.bytes.size(), 0) !=
        static_cast<ssize_t>(r.bytes.size()))
      std::abort();
    return r;
  }();
  return reference;
}

// The sound filter damaged by (3-byte offset, XOR byte) groups of the input.
void UseDamaged(const std::uint8_t* data, std::size_t size) {
  const Reference& reference = SoundFilter();
  std::vector<std::uint8_t> bytes = reference.bytes;
  bool changed = false;
  for (std::size_t i = 0; i + 4 <= size && i < 64; i += 4) {
    const std::size_t at = (data[i] | data[i + 1] << 8 | data[i + 2] << 16) % bytes.size();
    changed = changed || data[i + 3] != 0;
    bytes[at] ^= data[i + 3];
  }
  if (!changed) return;
  WriteInput(bytes.data(), bytes.size());
  Expecting([&] {
    const HashSetFilter filter(Input().path.c_str());
    for (std::size_t i = 0; i < reference.prefixes.size(); i += 7) {
      try {
        if (filter.ContainsPrefix(reference.prefixes[i]) != reference.found[i]) {
          std::fprintf(stderr, "wrong answer from a damaged hash-set filter\n");
          std::abort();
        }
      } catch (const bloom_exception& error) {
        if (error.code() != BLOOM_CORRUPTED) std::abort();
      }
    }
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SoundFilter();  // made before the input takes the file
  WriteInput(data, size);
  const char* path = Input().path.c_str();
  UseEveryKind(path);
  UseBloom(path);
  UseResealed(data, size);
  UseDamaged(data, size);
  return 0;
}
