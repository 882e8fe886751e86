// The local x86-64 unwinder of libunwind, loaded at run time: the entry
// points are declared here by their exported names and signatures.
#include "common/fault/unwinder.h"

#include <cstdint>

// The library's cursor is an opaque block of 127 machine words; the extra
// room only guards against a larger one in another build of it.
struct Unwinder::Cursor {
  std::uint64_t opaque[256];
};

namespace {

constexpr int kRegisterIp = 16;  // RIP in the library's x86-64 numbering
constexpr int kRegisterRbp = 6;
constexpr int kInitSignalFrame = 1;
constexpr std::size_t kMaxNameLength = 512;

template <typename Function>
void resolve(const DynamicLibrary& library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(library.Symbol(name));
}

}  // namespace

Unwinder::Unwinder(std::string library) : m_library(std::move(library)), m_handle(m_library) {
  if (!m_handle.IsLoaded()) return;
  InitFunction init;
  resolve(m_handle, "_ULx86_64_init_local2", init);
  resolve(m_handle, "_ULx86_64_step", m_step);
  resolve(m_handle, "_ULx86_64_get_reg", m_getRegister);
  resolve(m_handle, "_ULx86_64_get_proc_name", m_getProcName);
  // loaded() only once every entry point is there.
  if (m_step && m_getRegister && m_getProcName) m_init = init;
}

std::optional<std::vector<UnwoundFrame>> Unwinder::walk(void* native_context, bool signal_frame,
                                                        std::size_t max_frames) const {
  if (!loaded()) return std::nullopt;
  Cursor cursor;
  if (m_init(&cursor, native_context, signal_frame ? kInitSignalFrame : 0) < 0) return std::nullopt;
  std::vector<UnwoundFrame> frames;
  frames.reserve(64);
  do {
    std::uint64_t pc = 0, frame = 0;
    if (m_getRegister(&cursor, kRegisterIp, &pc) < 0 ||
        m_getRegister(&cursor, kRegisterRbp, &frame) < 0 || frame == 0) {
      break;
    }
    UnwoundFrame entry;
    entry.pc = pc;
    entry.frame = frame;
    char name[kMaxNameLength];
    std::uint64_t displacement = 0;
    if (m_getProcName(&cursor, name, sizeof name, &displacement) == 0) {
      entry.symbol = name;
      entry.displacement = displacement;
    }
    frames.push_back(std::move(entry));
  } while (frames.size() < max_frames && m_step(&cursor) > 0);
  return frames;
}
