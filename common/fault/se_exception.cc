#include "common/fault/se_exception.h"

#include <iterator>
#include <utility>

#include "common/fault/report.h"

namespace {

using Thrower = void (*)(std::shared_ptr<const FaultRecord>);

// Gives each class a function of the same signature, so that the table can hold them as plain
// pointers.
template <typename Exception>
[[noreturn]] void throw_as(std::shared_ptr<const FaultRecord> record) {
  throw Exception(std::move(record));
}

struct CodeClass {
  std::uint32_t code;
  // Points to a string literal, so what() can return it without allocating and it outlives the
  // exception.
  const char* text;
  Thrower thrower;
};

constexpr CodeClass kCodeClasses[] = {
    {0x80000001, "Guard Page Exception", &throw_as<se_exception_guard_page>},
    {0x80000002, "Data Alignment Fault", &throw_as<se_exception_datatype_misalignment>},
    {0x80000003, "Breakpoint", &throw_as<se_exception_breakpoint>},
    {0x80000004, "Single Step", &throw_as<se_exception_single_step>},
    {0x80000029, "A frame consolidation has been executed", &throw_as<se_exception_unwind_consolidate>},
    {0xC0000005, "Access Violation", &throw_as<se_exception_access_violation>},
    {0xC0000006, "In-Page error", &throw_as<se_exception_in_page_error>},
    {0xC0000008, "Invalid Handle", &throw_as<se_exception_invalid_handle>},
    {0xC0000017, "Not Enough Quota", &throw_as<se_exception_no_memory>},
    {0xC000001D, "Illegal Instruction", &throw_as<se_exception_illegal_instruction>},
    {0xC0000025, "Cannot Continue", &throw_as<se_exception_noncontinuable_exception>},
    {0xC0000026, "Invalid disposition", &throw_as<se_exception_invalid_disposition>},
    {0xC000008C, "Array Bounds Exceeded", &throw_as<se_exception_array_bounds_exceeded>},
    {0xC000008D, "Floating-point denormal operand", &throw_as<se_exception_flt_denormal_operand>},
    {0xC000008E, "Floating-point division by zero", &throw_as<se_exception_flt_divide_by_zero>},
    {0xC000008F, "Floating-point inexact result", &throw_as<se_exception_flt_inexact_result>},
    {0xC0000090, "Floating-point invalid operation", &throw_as<se_exception_flt_invalid_operation>},
    {0xC0000091, "Floating-point overflow", &throw_as<se_exception_flt_overflow>},
    {0xC0000092, "Floating-point stack check", &throw_as<se_exception_flt_stack_check>},
    {0xC0000093, "Floating-point underflow", &throw_as<se_exception_flt_underflow>},
    {0xC0000094, "Integer division by zero", &throw_as<se_exception_int_divide_by_zero>},
    {0xC0000095, "Integer overflow", &throw_as<se_exception_int_overflow>},
    {0xC0000096, "Privileged instruction", &throw_as<se_exception_priv_instruction>},
    {0xC00000FD, "Stack overflow", &throw_as<se_exception_stack_overflow>},
};

// Returns a pointer into the static table, or null for a code without an entry. The first match
// counts, so a second entry for the same code would never be reached.
const CodeClass* find_code(std::uint32_t code) {
  for (const CodeClass& entry : kCodeClasses) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

}  // namespace

se_exception_base::~se_exception_base() = default;

se_exception::se_exception(std::shared_ptr<const FaultRecord> record) : m_record(std::move(record)) {}

const char* se_exception::what() const noexcept { return se_code_text(m_record->code); }

const char* se_exception::report() {
  // Adds to the text already there, so a second call returns two reports. The pointer holds until
  // the text next grows or the object is destroyed.
  build_report();
  return m_report.c_str();
}

void se_exception::build_report() { append_fault_report(*m_record, m_report); }

std::uintptr_t se_exception::information(std::size_t index) const noexcept {
  // A returned 0 may also be a real word: for an access violation, word 0 is 0 for a read.
  return index < m_record->information.size() ? m_record->information[index] : 0;
}

// This platform keeps no message table for exception codes, so a code
// without a class of its own has an empty text.
const char* se_code_text(std::uint32_t code) {
  const CodeClass* entry = find_code(code);
  return entry != nullptr ? entry->text : "";
}

void throw_se_exception(std::shared_ptr<const FaultRecord> record) {
  // The code is read before the record is moved. The thrower does not return, so the throw below
  // runs only for a code without an entry, with the record still in hand.
  if (const CodeClass* entry = find_code(record->code)) entry->thrower(std::move(record));
  throw se_exception(std::move(record));
}
