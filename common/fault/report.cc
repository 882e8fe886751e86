/*
 * Formats a captured fault as text: code and fault address, registers, then the call stack.
 * append_fault_report calls the other functions in that order, and they add their lines to the
 * same string through append_format. Addresses are turned into module, section and offset while
 * the report is formatted, not when the fault was captured. The record holds two stack walks, and
 * unwinder_loaded selects the one printed.
 */
#include "common/fault/report.h"

#include <cxxabi.h>

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "common/fault/logical_address.h"
#include "common/platform/system_log.h"

namespace {

// Counts the terminating null, so one piece holds at most 1023 characters.
constexpr std::size_t kPieceSize = 1024;

struct Logical {
  std::string module;
  unsigned section = 0;
  std::uintptr_t offset = 0;
};

// Section 0, offset 0 and no module when the address lies in none.
Logical logical(std::uintptr_t address) {
  Logical result;
  // The return value can be ignored because a failed lookup leaves the defaults in place.
  get_logical_address(address, result.module, result.section, result.offset);
  return result;
}

std::string demangled(const std::string& symbol) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence free as the deleter. A name that is not
  // mangled, such as main, fails and comes back unchanged; _Z3foov becomes foo().
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : symbol;
}

void append_registers(const MachineContext& c, std::string& buffer) {
  append_format(buffer, "\nRegisters:\n");
  append_format(buffer,
                "RAX:%016" PRIX64 "  RBX:%016" PRIX64 "\nRCX:%016" PRIX64 "  RDX:%016" PRIX64
                "\nRSI:%016" PRIX64 "  RDI:%016" PRIX64 "\n",
                c.rax, c.rbx, c.rcx, c.rdx, c.rsi, c.rdi);
  append_format(buffer,
                "R8:%016" PRIX64 "  R9:%016" PRIX64 "\nR10:%016" PRIX64 "  R11:%016" PRIX64
                "\nR12:%016" PRIX64 "  R13:%016" PRIX64 "\nR14:%016" PRIX64 "  R15:%016" PRIX64
                "\n",
                c.r8, c.r9, c.r10, c.r11, c.r12, c.r13, c.r14, c.r15);
  append_format(buffer, "CS:RIP:%04X:%016" PRIX64 "\n", c.cs, c.rip);
  append_format(buffer, "SS:RSP:%04X:%016" PRIX64 "  RBP:%016" PRIX64 "\n", c.ss, c.rsp, c.rbp);
  append_format(buffer, "DS:%04X  ES:%04X  FS:%04X  GS:%04X\n", c.ds, c.es, c.fs, c.gs);
  append_format(buffer, "Flags:%08X\n", c.flags);
}

void append_location(std::uintptr_t address, std::string& buffer) {
  const Logical where = logical(address);
  // The widths are minimums: section 14, offset 0x1A2B prints as 000E:00001A2B, and a larger
  // offset is printed in full.
  append_format(buffer, "%04X:%08" PRIXPTR " %s\n", where.section, where.offset,
                where.module.c_str());
}

void append_unwound_stack(const FaultRecord& record, std::string& buffer) {
  append_format(buffer, "\nCall stack:\n");
  append_format(buffer, "Address   Frame\n");
  for (const UnwoundFrame& frame : record.unwound) {
    append_format(buffer, "%016" PRIXPTR "  %016" PRIXPTR "  ", frame.pc, frame.frame);
    // A frame without a symbol is shown by its logical address; one with a symbol by name and
    // hexadecimal displacement, so 64 bytes into foo() reads foo()+40.
    if (frame.symbol.empty()) {
      append_location(frame.pc, buffer);
    } else {
      append_format(buffer, "%s+%" PRIXPTR "\n", demangled(frame.symbol).c_str(),
                    frame.displacement);
    }
  }
}

void append_saved_frames(const FaultRecord& record, std::string& buffer) {
  append_format(buffer, "\nCall stack:\n");
  append_format(buffer, "Address   Frame     Logical addr  Module\n");
  // The saved frames are callers only, so the line of the interrupted code itself comes first,
  // from the captured registers.
  append_format(buffer, "%016" PRIX64 "  %016" PRIX64 "  ", record.context.rip, record.context.rbp);
  append_location(record.context.rip, buffer);
  for (const SavedFrame& frame : record.saved_frames) {
    append_format(buffer, "%016" PRIXPTR "  %016" PRIXPTR "  ", frame.pc, frame.frame);
    append_location(frame.pc, buffer);
  }
}

}  // namespace

void append_format(std::string& buffer, const char* format, ...) {
  char piece[kPieceSize];
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(piece, sizeof piece, format, arguments);
  va_end(arguments);
  // vsnprintf returns the length the whole text would have had: for 1500, 1023 characters are
  // appended. A negative result, an error, appends nothing.
  if (length > 0)
    buffer.append(piece, std::min<std::size_t>(static_cast<std::size_t>(length), kPieceSize - 1));
}

void append_fault_report(const FaultRecord& record, std::string& buffer) {
  append_format(buffer, "Exception code: %08X\n", record.code);
  const Logical fault = logical(record.address);
  append_format(buffer, "Fault address:  %016" PRIXPTR " %02X:%08" PRIXPTR " %s\n", record.address,
                fault.section, fault.offset, fault.module.c_str());
  append_registers(record.context, buffer);
  // Set at capture; it is also false when an unwinder was installed but its walk gave no result.
  if (record.unwinder_loaded) {
    append_unwound_stack(record, buffer);
    append_format(buffer, "\n");
  } else {
    LogDebugMessage(record.unwinder_library + " or its exported procs not found");
    append_saved_frames(record, buffer);
  }
}
