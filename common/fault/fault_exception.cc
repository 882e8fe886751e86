#include "common/fault/fault_exception.h"

#include <iterator>
#include <utility>

#include "common/fault/report.h"
#include "common/platform/fault_codes.h"

namespace {

using namespace fault_code;

using Thrower = void (*)(std::shared_ptr<const FaultRecord>);

template <typename Exception>
[[noreturn]] void throw_as(std::shared_ptr<const FaultRecord> record) {
  throw Exception(std::move(record));
}

struct CodeClass {
  std::uint32_t code;
  const char* text;
  Thrower thrower;
};

// Each code with a class of its own: its fixed name and the class.
constexpr CodeClass kCodeClasses[] = {
    {kGuardPage, "Guard Page Exception", &throw_as<se_exception_guard_page>},
    {kDatatypeMisalignment, "Data Alignment Fault", &throw_as<se_exception_datatype_misalignment>},
    {kBreakpoint, "Breakpoint", &throw_as<se_exception_breakpoint>},
    {kSingleStep, "Single Step", &throw_as<se_exception_single_step>},
    {kUnwindConsolidate, "A frame consolidation has been executed",
     &throw_as<se_exception_unwind_consolidate>},
    {kAccessViolation, "Access Violation", &throw_as<se_exception_access_violation>},
    {kInPageError, "In-Page error", &throw_as<se_exception_in_page_error>},
    {kInvalidHandle, "Invalid Handle", &throw_as<se_exception_invalid_handle>},
    {kNoMemory, "Not Enough Quota", &throw_as<se_exception_no_memory>},
    {kIllegalInstruction, "Illegal Instruction", &throw_as<se_exception_illegal_instruction>},
    {kNoncontinuableException, "Cannot Continue", &throw_as<se_exception_noncontinuable_exception>},
    {kInvalidDisposition, "Invalid disposition", &throw_as<se_exception_invalid_disposition>},
    {kArrayBoundsExceeded, "Array Bounds Exceeded", &throw_as<se_exception_array_bounds_exceeded>},
    {kFloatDenormalOperand, "Floating-point denormal operand",
     &throw_as<se_exception_flt_denormal_operand>},
    {kFloatDivideByZero, "Floating-point division by zero",
     &throw_as<se_exception_flt_divide_by_zero>},
    {kFloatInexactResult, "Floating-point inexact result",
     &throw_as<se_exception_flt_inexact_result>},
    {kFloatInvalidOperation, "Floating-point invalid operation",
     &throw_as<se_exception_flt_invalid_operation>},
    {kFloatOverflow, "Floating-point overflow", &throw_as<se_exception_flt_overflow>},
    {kFloatStackCheck, "Floating-point stack check", &throw_as<se_exception_flt_stack_check>},
    {kFloatUnderflow, "Floating-point underflow", &throw_as<se_exception_flt_underflow>},
    {kIntegerDivideByZero, "Integer division by zero", &throw_as<se_exception_int_divide_by_zero>},
    {kIntegerOverflow, "Integer overflow", &throw_as<se_exception_int_overflow>},
    {kPrivilegedInstruction, "Privileged instruction", &throw_as<se_exception_priv_instruction>},
    {kStackOverflow, "Stack overflow", &throw_as<se_exception_stack_overflow>},
};

const CodeClass* find_code(std::uint32_t code) {
  for (const CodeClass& entry : kCodeClasses) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

}  // namespace

se_exception_base::~se_exception_base() = default;

se_exception::se_exception(std::shared_ptr<const FaultRecord> record)
    : m_record(std::move(record)) {}

const char* se_exception::what() const noexcept { return se_code_text(m_record->code); }

const char* se_exception::report() {
  build_report();
  return m_report.c_str();
}

void se_exception::build_report() { append_fault_report(*m_record, m_report); }

std::uintptr_t se_exception::information(std::size_t index) const noexcept {
  return index < m_record->information.size() ? m_record->information[index] : 0;
}

// This platform keeps no message table for exception codes, so a code
// without a class of its own has an empty text.
const char* se_code_text(std::uint32_t code) {
  const CodeClass* entry = find_code(code);
  return entry != nullptr ? entry->text : "";
}

void throw_se_exception(std::shared_ptr<const FaultRecord> record) {
  if (const CodeClass* entry = find_code(record->code)) entry->thrower(std::move(record));
  throw se_exception(std::move(record));
}
