// The fault report: exception code, fault address as a logical address, the
// x86-64 registers and the call stack, formatted from a captured fault.
#pragma once

#include <string>

#include "common/fault/fault_record.h"

// Formats like printf and appends the result to `buffer`; a piece longer
// than 1023 characters is cut at that length.
void append_format(std::string& buffer, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Appends one complete report of `record` to `buffer`. The call stack is the
// unwinder's walk with symbol names when the library was loaded at the fault;
// otherwise one debug line goes to the system log and the saved frame
// pointers are walked.
void append_fault_report(const FaultRecord& record, std::string& buffer);
