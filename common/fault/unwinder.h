// The unwinder library, loaded by name at run time: walks the call stack of a
// saved register context and names the function of each frame.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "common/fault/fault_record.h"
#include "common/platform/dynamic_library.h"

class Unwinder {
 public:
  // Loads `library` and resolves its entry points; loaded() tells whether
  // that succeeded. The library is unloaded with the object.
  explicit Unwinder(std::string library);

  bool loaded() const { return m_init != nullptr; }
  const std::string& library() const { return m_library; }

  // The frames of `native_context` (a ucontext_t; `signal_frame` when a
  // signal saved it), innermost first, at most `max_frames`. The walk ends
  // where the library stops or at the first frame whose frame pointer is 0.
  // Nothing when the library is not loaded or cannot start the walk; an
  // empty list when the very first frame has no frame pointer.
  std::optional<std::vector<UnwoundFrame>> walk(void* native_context, bool signal_frame,
                                                std::size_t max_frames) const;

 private:
  struct Cursor;
  using InitFunction = int (*)(Cursor*, void* context, int flags);
  using StepFunction = int (*)(Cursor*);
  using GetRegisterFunction = int (*)(Cursor*, int reg, std::uint64_t* value);
  using GetProcNameFunction = int (*)(Cursor*, char* name, std::size_t length,
                                      std::uint64_t* offset);

  std::string m_library;
  DynamicLibrary m_handle;
  InitFunction m_init = nullptr;
  StepFunction m_step = nullptr;
  GetRegisterFunction m_getRegister = nullptr;
  GetProcNameFunction m_getProcName = nullptr;
};
