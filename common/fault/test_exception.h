// The test-exception trigger both programs offer for diagnosis: raises, by
// character, a real processor fault or a C++ exception.
#pragma once

// '0' integer division by zero, 'a' a one-byte write to address 0, 'b' a
// breakpoint instruction, 'c' a std::logic_error "Test C++ Exception", 'm' an
// allocation of 32768 bytes that a private 64 KiB arena cannot hold (the
// no-memory fault), any other character `throw 0`. Never returns.
[[noreturn]] void test_exception(char c);
