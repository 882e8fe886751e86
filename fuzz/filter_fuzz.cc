// Opens arbitrary bytes as a filter file and uses it on disk and in memory.
// Every outcome must be an answer or one of the library's exceptions; a
// word just inserted must then be found.
#include "common/filter/bloom_filter.h"
#include "common/platform/system_error.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteInput(data, size);
  const char* path = Input().path.c_str();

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
  return 0;
}
