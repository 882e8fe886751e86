// The fault translator: while an se_translator_scope lives, processor faults
// of the thread that made it arrive as se_exception objects, each carrying a
// copy of the registers and the call stack taken before the throw.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

class FaultSignalScope;
class Unwinder;

// The unwinder library loaded by name to walk the call stack with symbol
// names; without it the report walks the saved frame pointers.
inline constexpr const char* kDefaultUnwinderLibrary = "libunwind.so.8";

class se_translator_scope {
 public:
  // Installs the translation for the calling thread (the main thread of each
  // program). `unwinder_library` names the unwinder to load.
  explicit se_translator_scope(const char* unwinder_library = kDefaultUnwinderLibrary);
  // Restores the signal handlers and translator that were there before.
  ~se_translator_scope();
  se_translator_scope(const se_translator_scope&) = delete;
  se_translator_scope& operator=(const se_translator_scope&) = delete;

 private:
  std::unique_ptr<Unwinder> m_unwinder;
  std::unique_ptr<FaultSignalScope> m_signals;
  const Unwinder* m_previousUnwinder;
};

// Raises a structured exception of the program's own: it is captured like a
// processor fault (registers and call stack of the caller) and thrown as the
// class of `code`, with the given information words (at most four).
[[noreturn]] void raise_structured_exception(
    std::uint32_t code, std::initializer_list<std::uintptr_t> information = {});
