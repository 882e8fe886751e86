// Processor-fault signals of one thread, handed to a function as a fault
// description (exception code, information words, registers) while the
// faulting frames still exist. The scope puts back what it replaced.
#pragma once

#include <cstddef>
#include <cstdint>

// The x86-64 registers of a fault, as the report prints them.
struct MachineContext {
  std::uint64_t rax = 0, rbx = 0, rcx = 0, rdx = 0, rsi = 0, rdi = 0;
  std::uint64_t r8 = 0, r9 = 0, r10 = 0, r11 = 0, r12 = 0, r13 = 0, r14 = 0, r15 = 0;
  std::uint64_t rip = 0, rsp = 0, rbp = 0;
  std::uint16_t cs = 0, ss = 0, ds = 0, es = 0, fs = 0, gs = 0;
  std::uint32_t flags = 0;
};

// Address range [low, high) of a thread's stack.
struct StackBounds {
  std::uintptr_t low = 0;
  std::uintptr_t high = 0;
  bool contains(std::uintptr_t address, std::size_t size) const {
    return address >= low && address <= high && size <= high - address;
  }
};

inline constexpr std::size_t kMaxFaultInformation = 4;

struct SignalFault {
  std::uint32_t code = 0;
  std::uintptr_t address = 0;  // the faulting instruction
  std::uintptr_t information[kMaxFaultInformation] = {};
  std::size_t information_count = 0;
  MachineContext context;
  StackBounds stack;
  // The native context (a ucontext_t) for an unwinder, valid only during the
  // handler call; `signal_frame` tells whether it was saved by a signal.
  void* native_context = nullptr;
  bool signal_frame = false;
};

// Called on the faulting thread, on the alternate signal stack for a signal.
// It must not return: it throws the exception that stands for the fault.
using FaultHandler = void (*)(const SignalFault& fault);

// Routes SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGTRAP raised by the calling
// thread's own instructions to `handler`, on an alternate stack so that a
// stack overflow is reported too. The signal is not blocked while the handler
// runs, so a later fault after the throw is delivered again. Signals of other
// threads, or sent by another process, get the disposition that was there
// before. Scopes nest; the destructor restores the previous actions, the
// previous alternate stack and the previous scope.
class FaultSignalScope {
 public:
  explicit FaultSignalScope(FaultHandler handler);
  ~FaultSignalScope();
  FaultSignalScope(const FaultSignalScope&) = delete;
  FaultSignalScope& operator=(const FaultSignalScope&) = delete;

  const StackBounds& stack() const { return m_stack; }

 private:
  struct Saved;
  FaultHandler m_handler;
  StackBounds m_stack;
  long m_thread;
  FaultSignalScope* m_previous;
  Saved* m_saved;

  friend struct FaultSignalDispatch;
};

// The stack of the calling thread.
StackBounds current_thread_stack();

// Calls `handler` with a fault of `code` raised by the program itself: the
// registers and stack are those of the caller of this function, the fault
// address its return address. `count` is cut to kMaxFaultInformation.
[[noreturn]] void raise_fault(FaultHandler handler, std::uint32_t code,
                              const std::uintptr_t* information, std::size_t count);
