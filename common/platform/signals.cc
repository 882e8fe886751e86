// Fault signals on Linux x86-64: sigaction with SA_SIGINFO on an alternate
// stack, the code and information words from siginfo and the page-fault
// error code, the registers from the ucontext.
#include "common/platform/signals.h"

#include <pthread.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "common/platform/fault_codes.h"

// Present only in builds with AddressSanitizer. A throw out of a signal
// handler leaves the redzones of the unwound frames poisoned, because the
// sanitizer's own clean-up refuses to run on the alternate stack.
extern "C" void __asan_unpoison_memory_region(const volatile void* address, std::size_t size)
    __attribute__((weak));

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};
constexpr std::size_t kSignalCount = std::size(kSignals);

// Large enough for the handler, the unwinder library and the C++ unwinder
// that the throw runs, all on this stack.
constexpr std::size_t kAltStackSize = 256 * 1024;

// A fault this close to the stack pointer at or below the low end of the
// stack is a stack that could not grow: a stack overflow.
constexpr std::uintptr_t kStackOverflowReach = 64 * 1024;

using namespace fault_code;

struct FpeCode {
  int si_code;
  std::uint32_t code;
};
constexpr FpeCode kFpeCodes[] = {
    {FPE_INTDIV, kIntegerDivideByZero},   {FPE_INTOVF, kIntegerOverflow},
    {FPE_FLTDIV, kFloatDivideByZero},     {FPE_FLTOVF, kFloatOverflow},
    {FPE_FLTUND, kFloatUnderflow},        {FPE_FLTRES, kFloatInexactResult},
    {FPE_FLTINV, kFloatInvalidOperation}, {FPE_FLTSUB, kArrayBoundsExceeded},
};

// Page-fault error code bits pushed by the processor.
constexpr std::uint64_t kPageFaultWrite = 0x2;
constexpr std::uint64_t kPageFaultInstructionFetch = 0x10;

FaultSignalScope* g_active = nullptr;

std::uint16_t data_segment() {
  std::uint16_t value;
  asm volatile("mov %%ds, %0" : "=r"(value));
  return value;
}

std::uint16_t extra_segment() {
  std::uint16_t value;
  asm volatile("mov %%es, %0" : "=r"(value));
  return value;
}

MachineContext machine_context(const ucontext_t& uc) {
  const greg_t* r = uc.uc_mcontext.gregs;
  MachineContext c;
  c.rax = r[REG_RAX], c.rbx = r[REG_RBX], c.rcx = r[REG_RCX], c.rdx = r[REG_RDX];
  c.rsi = r[REG_RSI], c.rdi = r[REG_RDI];
  c.r8 = r[REG_R8], c.r9 = r[REG_R9], c.r10 = r[REG_R10], c.r11 = r[REG_R11];
  c.r12 = r[REG_R12], c.r13 = r[REG_R13], c.r14 = r[REG_R14], c.r15 = r[REG_R15];
  c.rip = r[REG_RIP], c.rsp = r[REG_RSP], c.rbp = r[REG_RBP];
  // cs, gs, fs and (on current kernels) ss, 16 bits each.
  const auto segments = static_cast<std::uint64_t>(r[REG_CSGSFS]);
  c.cs = static_cast<std::uint16_t>(segments);
  c.gs = static_cast<std::uint16_t>(segments >> 16);
  c.fs = static_cast<std::uint16_t>(segments >> 32);
  c.ss = static_cast<std::uint16_t>(segments >> 48);
  c.ds = data_segment();
  c.es = extra_segment();
  c.flags = static_cast<std::uint32_t>(r[REG_EFL]);
  return c;
}

std::uint32_t fpe_code(int si_code) {
  for (const FpeCode& entry : kFpeCodes) {
    if (entry.si_code == si_code) return entry.code;
  }
  return kFloatInvalidOperation;
}

void set_access(SignalFault& fault, const ucontext_t& uc, const siginfo_t& info) {
  const auto error = static_cast<std::uint64_t>(uc.uc_mcontext.gregs[REG_ERR]);
  fault.information[0] = (error & kPageFaultInstructionFetch) ? 8
                         : (error & kPageFaultWrite)          ? 1
                                                              : 0;
  fault.information[1] = reinterpret_cast<std::uintptr_t>(info.si_addr);
  fault.information_count = 2;
}

bool is_stack_overflow(const SignalFault& fault) {
  const std::uintptr_t target = fault.information[1];
  const std::uintptr_t sp = fault.context.rsp;
  const bool near_sp = target + kStackOverflowReach >= sp && target <= sp + kStackOverflowReach;
  return near_sp && target < fault.stack.low + kStackOverflowReach;
}

// Fills code, address and information words from the signal.
void translate(int signo, const siginfo_t& info, const ucontext_t& uc, SignalFault& fault) {
  fault.address = fault.context.rip;
  switch (signo) {
    case SIGSEGV:
    case SIGBUS:
      if (signo == SIGBUS && info.si_code == BUS_ADRALN) {
        fault.code = kDatatypeMisalignment;
        return;
      }
      set_access(fault, uc, info);
      fault.code = signo == SIGSEGV && is_stack_overflow(fault) ? kStackOverflow : kAccessViolation;
      return;
    case SIGFPE:
      fault.code = fpe_code(info.si_code);
      return;
    case SIGILL:
      fault.code = info.si_code == ILL_PRVOPC || info.si_code == ILL_PRVREG ? kPrivilegedInstruction
                                                                            : kIllegalInstruction;
      return;
    default:  // SIGTRAP
      if (info.si_code == TRAP_TRACE) {
        fault.code = kSingleStep;
        return;
      }
      fault.code = kBreakpoint;
      // After int3 the instruction pointer is past the one-byte instruction.
      if (info.si_code == SI_KERNEL &&
          *reinterpret_cast<const std::uint8_t*>(fault.address - 1) == 0xCC) {
        --fault.address;
      }
      return;
  }
}

// The handler runs with the kernel's initial floating-point state; put back
// the faulting code's control words (rounding, exception masks), without its
// pending exception flags, since the program goes on in its catch clause.
void restore_float_control(const ucontext_t& uc) {
  if (uc.uc_mcontext.fpregs == nullptr) return;
  std::uint32_t mxcsr = uc.uc_mcontext.fpregs->mxcsr & ~0x3Fu;
  std::uint16_t control = uc.uc_mcontext.fpregs->cwd;
  asm volatile("ldmxcsr %0" : : "m"(mxcsr));
  asm volatile("fnclex\n\tfldcw %0" : : "m"(control));
}

// A jump or call to an address that holds no code (a null function pointer)
// leaves nothing the C++ unwinder can unwind from. When the return address
// it was called with lies on top of the stack, make the saved context look
// as if that call had returned into its caller, one byte back so that it
// still lies inside the call instruction. The copied registers keep the
// real values.
void resume_in_caller(ucontext_t& uc, const SignalFault& fault) {
  const std::uintptr_t sp = fault.context.rsp;
  if (fault.code != kAccessViolation || fault.information[0] != 8 ||
      sp % sizeof(std::uintptr_t) != 0 || !fault.stack.contains(sp, sizeof(std::uintptr_t))) {
    return;
  }
  uc.uc_mcontext.gregs[REG_RIP] =
      static_cast<greg_t>(*reinterpret_cast<const std::uintptr_t*>(sp) - 1);
  uc.uc_mcontext.gregs[REG_RSP] = static_cast<greg_t>(sp + sizeof(std::uintptr_t));
}

std::size_t signal_index(int signo) {
  std::size_t index = 0;
  while (kSignals[index] != signo) ++index;
  return index;
}

}  // namespace

struct FaultSignalScope::Saved {
  struct sigaction actions[kSignalCount];
  stack_t previous_stack;
  std::unique_ptr<char[]> alt_stack;
};

struct FaultSignalDispatch {
  // The stack of the calling thread, known already when it installed a scope.
  static StackBounds stack_of_caller() {
    const bool on_scope_thread = g_active != nullptr && g_active->m_thread == gettid();
    return on_scope_thread ? g_active->m_stack : current_thread_stack();
  }

  // Hands a signal that is not ours to the disposition found at install.
  static void pass_on(FaultSignalScope* scope, int signo, siginfo_t* info, void* raw) {
    if (scope != nullptr) {
      const struct sigaction& previous = scope->m_saved->actions[signal_index(signo)];
      if (previous.sa_flags & SA_SIGINFO) {
        previous.sa_sigaction(signo, info, raw);
        return;
      }
      if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signo);
        return;
      }
    }
    // A fault re-executes and now ends the process; a sent signal is resent.
    signal(signo, SIG_DFL);
    if (info->si_code <= 0) raise(signo);
  }

  static void on_signal(int signo, siginfo_t* info, void* raw) {
    FaultSignalScope* scope = g_active;
    if (scope == nullptr || gettid() != scope->m_thread || info->si_code <= 0) {
      const int saved_errno = errno;
      pass_on(scope, signo, info, raw);
      errno = saved_errno;
      return;
    }
    auto& uc = *static_cast<ucontext_t*>(raw);
    SignalFault fault;
    fault.context = machine_context(uc);
    fault.stack = scope->m_stack;
    translate(signo, *info, uc, fault);
    resume_in_caller(uc, fault);
    fault.native_context = raw;
    fault.signal_frame = true;
    restore_float_control(uc);
    if (__asan_unpoison_memory_region != nullptr && scope->m_stack.contains(fault.context.rsp, 0)) {
      // Below the stack pointer lies the 128-byte red zone of the leaf frame.
      const std::uintptr_t from =
          std::max(scope->m_stack.low, std::uintptr_t(fault.context.rsp) - 128);
      __asan_unpoison_memory_region(reinterpret_cast<void*>(from), scope->m_stack.high - from);
    }
    scope->m_handler(fault);
    std::abort();  // the handler throws; it never comes back here
  }
};

StackBounds current_thread_stack() {
  StackBounds bounds;
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return bounds;
  void* low = nullptr;
  std::size_t size = 0;
  if (pthread_attr_getstack(&attributes, &low, &size) == 0) {
    bounds.low = reinterpret_cast<std::uintptr_t>(low);
    bounds.high = bounds.low + size;
  }
  pthread_attr_destroy(&attributes);
  return bounds;
}

FaultSignalScope::FaultSignalScope(FaultHandler handler)
    : m_handler(handler),
      m_stack(current_thread_stack()),
      m_thread(gettid()),
      m_previous(g_active),
      m_saved(new Saved) {
  m_saved->alt_stack = std::make_unique<char[]>(kAltStackSize);
  stack_t alternate{};
  alternate.ss_sp = m_saved->alt_stack.get();
  alternate.ss_size = kAltStackSize;
  sigaltstack(&alternate, &m_saved->previous_stack);

  struct sigaction action {};
  action.sa_sigaction = &FaultSignalDispatch::on_signal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  g_active = this;
  for (std::size_t i = 0; i < kSignalCount; ++i)
    sigaction(kSignals[i], &action, &m_saved->actions[i]);
}

FaultSignalScope::~FaultSignalScope() {
  for (std::size_t i = 0; i < kSignalCount; ++i)
    sigaction(kSignals[i], &m_saved->actions[i], nullptr);
  g_active = m_previous;
  // An alternate stack that was disabled before comes back disabled.
  stack_t previous = m_saved->previous_stack;
  if (previous.ss_flags & SS_DISABLE) previous = stack_t{nullptr, SS_DISABLE, 0};
  sigaltstack(&previous, nullptr);
  delete m_saved;
}

[[noreturn]] __attribute__((noinline)) void raise_fault(FaultHandler handler, std::uint32_t code,
                                                        const std::uintptr_t* information,
                                                        std::size_t count) {
  ucontext_t uc{};
  getcontext(&uc);
  SignalFault fault;
  fault.code = code;
  fault.address = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  fault.information_count = std::min(count, kMaxFaultInformation);
  for (std::size_t i = 0; i < fault.information_count; ++i) fault.information[i] = information[i];
  fault.context = machine_context(uc);
  std::uint64_t flags;
  asm volatile("pushfq\n\tpopq %0" : "=r"(flags));
  fault.context.flags = static_cast<std::uint32_t>(flags);
  asm volatile("mov %%cs, %0" : "=r"(fault.context.cs));
  asm volatile("mov %%ss, %0" : "=r"(fault.context.ss));
  asm volatile("mov %%fs, %0" : "=r"(fault.context.fs));
  asm volatile("mov %%gs, %0" : "=r"(fault.context.gs));
  fault.stack = FaultSignalDispatch::stack_of_caller();
  fault.native_context = &uc;
  handler(fault);
  std::abort();  // the handler throws; it never comes back here
}
