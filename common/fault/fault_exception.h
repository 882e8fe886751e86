// Processor faults as C++ exceptions: se_exception and one subclass per known
// exception code, so that a catch clause can pick out one kind of fault. The
// objects share the copy of the fault that the handler made; report() formats
// the fault report (code, logical address, registers, call stack) from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <memory>
#include <string>

#include "common/fault/fault_record.h"

class se_exception_base : public std::exception {
 public:
  ~se_exception_base() override;
  // Appends one complete fault report and returns all reports made so far.
  virtual const char* report() = 0;
  // Appends one complete fault report.
  virtual void build_report() = 0;

 protected:
  std::string m_report;
};

class se_exception : public se_exception_base {
 public:
  explicit se_exception(std::shared_ptr<const FaultRecord> record);

  // The fixed name of the code, or the platform's text for a code without a
  // class of its own (empty when there is none).
  const char* what() const noexcept override;
  const char* report() override;

  std::uint32_t code() const noexcept { return m_record->code; }
  // The address of the faulting instruction.
  std::uintptr_t fault_address() const noexcept { return m_record->address; }
  // Information word `index` of the record, 0 when the record has fewer.
  // Access violation: [0] 0 read, 1 write, 8 execute; [1] the address
  // accessed. No memory: [0] the number of bytes requested.
  std::uintptr_t information(std::size_t index) const noexcept;
  const FaultRecord& record() const noexcept { return *m_record; }
  void build_report() override;

 private:
  std::shared_ptr<const FaultRecord> m_record;
};

// One class per code that has a name (common/platform/fault_codes.h); the
// table in se_exception.cc pairs each code with its name and class.
#define SE_EXCEPTION_CLASS(name)      \
  class name : public se_exception {  \
   public:                            \
    using se_exception::se_exception; \
  }

SE_EXCEPTION_CLASS(se_exception_guard_page);
SE_EXCEPTION_CLASS(se_exception_datatype_misalignment);
SE_EXCEPTION_CLASS(se_exception_breakpoint);
SE_EXCEPTION_CLASS(se_exception_single_step);
SE_EXCEPTION_CLASS(se_exception_unwind_consolidate);
SE_EXCEPTION_CLASS(se_exception_access_violation);
SE_EXCEPTION_CLASS(se_exception_in_page_error);
SE_EXCEPTION_CLASS(se_exception_invalid_handle);
SE_EXCEPTION_CLASS(se_exception_no_memory);
SE_EXCEPTION_CLASS(se_exception_illegal_instruction);
SE_EXCEPTION_CLASS(se_exception_noncontinuable_exception);
SE_EXCEPTION_CLASS(se_exception_invalid_disposition);
SE_EXCEPTION_CLASS(se_exception_array_bounds_exceeded);
SE_EXCEPTION_CLASS(se_exception_flt_denormal_operand);
SE_EXCEPTION_CLASS(se_exception_flt_divide_by_zero);
SE_EXCEPTION_CLASS(se_exception_flt_inexact_result);
SE_EXCEPTION_CLASS(se_exception_flt_invalid_operation);
SE_EXCEPTION_CLASS(se_exception_flt_overflow);
SE_EXCEPTION_CLASS(se_exception_flt_stack_check);
SE_EXCEPTION_CLASS(se_exception_flt_underflow);
SE_EXCEPTION_CLASS(se_exception_int_divide_by_zero);
SE_EXCEPTION_CLASS(se_exception_int_overflow);
SE_EXCEPTION_CLASS(se_exception_priv_instruction);
SE_EXCEPTION_CLASS(se_exception_stack_overflow);

#undef SE_EXCEPTION_CLASS

// Throws the exception for `record`: the subclass of its code, or a plain
// se_exception for a code without one.
[[noreturn]] void throw_se_exception(std::shared_ptr<const FaultRecord> record);

// The fixed name of a code; the platform's text (or "") for other codes.
const char* se_code_text(std::uint32_t code);
