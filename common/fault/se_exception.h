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

#define SE_EXCEPTION_CLASS(name)        \
  class name : public se_exception {    \
   public:                              \
    using se_exception::se_exception;   \
  }

SE_EXCEPTION_CLASS(se_exception_guard_page);                 // 0x80000001
SE_EXCEPTION_CLASS(se_exception_datatype_misalignment);      // 0x80000002
SE_EXCEPTION_CLASS(se_exception_breakpoint);                 // 0x80000003
SE_EXCEPTION_CLASS(se_exception_single_step);                // 0x80000004
SE_EXCEPTION_CLASS(se_exception_unwind_consolidate);         // 0x80000029
SE_EXCEPTION_CLASS(se_exception_access_violation);           // 0xC0000005
SE_EXCEPTION_CLASS(se_exception_in_page_error);              // 0xC0000006
SE_EXCEPTION_CLASS(se_exception_invalid_handle);             // 0xC0000008
SE_EXCEPTION_CLASS(se_exception_no_memory);                  // 0xC0000017
SE_EXCEPTION_CLASS(se_exception_illegal_instruction);        // 0xC000001D
SE_EXCEPTION_CLASS(se_exception_noncontinuable_exception);   // 0xC0000025
SE_EXCEPTION_CLASS(se_exception_invalid_disposition);        // 0xC0000026
SE_EXCEPTION_CLASS(se_exception_array_bounds_exceeded);      // 0xC000008C
SE_EXCEPTION_CLASS(se_exception_flt_denormal_operand);       // 0xC000008D
SE_EXCEPTION_CLASS(se_exception_flt_divide_by_zero);         // 0xC000008E
SE_EXCEPTION_CLASS(se_exception_flt_inexact_result);         // 0xC000008F
SE_EXCEPTION_CLASS(se_exception_flt_invalid_operation);      // 0xC0000090
SE_EXCEPTION_CLASS(se_exception_flt_overflow);               // 0xC0000091
SE_EXCEPTION_CLASS(se_exception_flt_stack_check);            // 0xC0000092
SE_EXCEPTION_CLASS(se_exception_flt_underflow);              // 0xC0000093
SE_EXCEPTION_CLASS(se_exception_int_divide_by_zero);         // 0xC0000094
SE_EXCEPTION_CLASS(se_exception_int_overflow);               // 0xC0000095
SE_EXCEPTION_CLASS(se_exception_priv_instruction);           // 0xC0000096
SE_EXCEPTION_CLASS(se_exception_stack_overflow);             // 0xC00000FD

#undef SE_EXCEPTION_CLASS

// Throws the exception for `record`: the subclass of its code, or a plain
// se_exception for a code without one.
[[noreturn]] void throw_se_exception(std::shared_ptr<const FaultRecord> record);

// The fixed name of a code; the platform's text (or "") for other codes.
const char* se_code_text(std::uint32_t code);
