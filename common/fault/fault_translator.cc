// Installs the signal route for the calling thread and turns each fault into
// the exception of its code, after copying the call stack while the faulting
// frames still exist.
#include "common/fault/fault_translator.h"

#include <memory>
#include <utility>

#include "common/fault/fault_exception.h"
#include "common/fault/frame_walk.h"
#include "common/fault/unwinder.h"
#include "common/platform/signals.h"

namespace {

// Enough for any sensible call stack; it also ends the walk of a runaway
// recursion or of a frame chain that loops.
constexpr std::size_t kMaxFrames = 256;

const Unwinder* g_unwinder = nullptr;

std::shared_ptr<const FaultRecord> capture(const SignalFault& fault) {
  auto record = std::make_shared<FaultRecord>();
  record->code = fault.code;
  record->address = fault.address;
  record->information.assign(fault.information, fault.information + fault.information_count);
  record->context = fault.context;
  if (g_unwinder != nullptr) {
    record->unwinder_library = g_unwinder->library();
    // A walk that ends at once (the faulting frame has no frame pointer)
    // is still the library's walk: its header, and no frame lines.
    if (auto unwound = g_unwinder->walk(fault.native_context, fault.signal_frame, kMaxFrames)) {
      record->unwinder_loaded = true;
      record->unwound = std::move(*unwound);
    }
  } else {
    record->unwinder_library = kDefaultUnwinderLibrary;
  }
  record->saved_frames = walk_saved_frames(fault.context.rbp, fault.stack, kMaxFrames);
  return record;
}

[[noreturn]] void se_translator(const SignalFault& fault) { throw_se_exception(capture(fault)); }

}  // namespace

se_translator_scope::se_translator_scope(const char* unwinder_library)
    : m_unwinder(std::make_unique<Unwinder>(unwinder_library)),
      m_signals(std::make_unique<FaultSignalScope>(&se_translator)),
      m_previousUnwinder(g_unwinder) {
  g_unwinder = m_unwinder.get();
}

se_translator_scope::~se_translator_scope() {
  m_signals.reset();
  g_unwinder = m_previousUnwinder;
}

void raise_structured_exception(std::uint32_t code,
                                std::initializer_list<std::uintptr_t> information) {
  raise_fault(&se_translator, code, information.begin(), information.size());
}
