/*
 * Provokes hardware faults and raised codes and checks the C++ exceptions they arrive as. Where
 * plain values are enough, an action runs through run_catch_chain, which turns whatever was thrown
 * into a Caught, so the comparisons happen after the exception is gone. Tests that look at the
 * exception object itself use their own try block. Each test sets up its se_translator_scope
 * before the first fault and keeps it until the end.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <csignal>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "common/fault/fault_exception.h"
#include "common/fault/fault_translator.h"
#include "common/fault/test_exception.h"

namespace {

// Which clause of an entry function's catch chain took the exception, and
// what the clause reads from it.
struct Caught {
  std::string clause;
  std::string what;
  std::uint32_t code = 0;
  std::uintptr_t address = 0;
  std::uintptr_t information[2] = {};
};

void read_fault(const se_exception& e, Caught& caught) {
  caught.what = e.what();
  caught.code = e.code();
  caught.address = e.fault_address();
  caught.information[0] = e.information(0);
  caught.information[1] = e.information(1);
}

// Clauses are tried from top to bottom, so the two derived fault classes stand before
// se_exception, and the standard ones before std::exception; otherwise the base clause would take
// them. An action that throws nothing returns an empty clause, which matches no expected name.
template <typename Action>
Caught run_catch_chain(Action action) {
  Caught caught;
  try {
    action();
  } catch (se_exception_access_violation& e) {
    caught.clause = "access_violation";
    read_fault(e, caught);
  } catch (se_exception_no_memory& e) {
    caught.clause = "no_memory";
    read_fault(e, caught);
  } catch (se_exception& e) {
    caught.clause = "se_exception";
    read_fault(e, caught);
  } catch (std::invalid_argument& e) {
    caught.clause = "invalid_argument";
  } catch (std::runtime_error& e) {
    caught.clause = "runtime_error";
  } catch (std::exception& e) {
    caught.clause = "std::exception";
    caught.what = e.what();
  } catch (...) {
    caught.clause = "anything else";
  }
  return caught;
}

struct TriggerCase {
  char trigger;
  const char* clause;
  const char* what;
  std::uint32_t code;
  std::uintptr_t information0;
};

// Rows with code 0 are not faults: their Caught keeps its zero defaults, so the same comparisons
// serve them. The last two end in the catch-all, which reads no text, hence the empty string.
const TriggerCase kTriggers[] = {
    {'0', "se_exception", "Integer division by zero", 0xC0000094, 0},
    {'a', "access_violation", "Access Violation", 0xC0000005, 1},
    {'b', "se_exception", "Breakpoint", 0x80000003, 0},
    {'c', "std::exception", "Test C++ Exception", 0, 0},
    {'m', "no_memory", "Not Enough Quota", 0xC0000017, 32768},
    {'x', "anything else", "", 0, 0},
    {'\0', "anything else", "", 0, 0},
};

// One scope for all triggers, twice over: every fault after the first must be
// delivered as well, so the signal must not stay blocked after a throw.
TEST(Translation, EachTriggerReachesItsClauseAgainAndAgain) {
  se_translator_scope scope;
  for (int round = 0; round < 2; ++round) {
    for (const TriggerCase& expected : kTriggers) {
      SCOPED_TRACE(std::string("trigger '") + expected.trigger + "' round " +
                   std::to_string(round));
      const Caught caught = run_catch_chain([&] { test_exception(expected.trigger); });
      EXPECT_EQ(caught.clause, expected.clause);
      EXPECT_EQ(caught.what, expected.what);
      EXPECT_EQ(caught.code, expected.code);
      EXPECT_EQ(caught.information[0], expected.information0);
      if (expected.code != 0) {
        EXPECT_NE(caught.address, 0u);
      }
    }
  }
  sigset_t blocked;
  // A null set leaves the mask as it is and only reads it.
  sigprocmask(SIG_BLOCK, nullptr, &blocked);
  for (int signo : {SIGSEGV, SIGFPE, SIGTRAP}) EXPECT_FALSE(sigismember(&blocked, signo)) << signo;
}

TEST(Translation, FaultDetailsPointAtTheFault) {
  se_translator_scope scope;
  const Caught write = run_catch_chain([] { test_exception('a'); });
  EXPECT_EQ(write.information[1], 0u);  // the address written to
  // The breakpoint is reported at the int3 instruction, not after it.
  const Caught breakpoint = run_catch_chain([] { test_exception('b'); });
  ASSERT_NE(breakpoint.address, 0u);
  // int3 is the single byte 0xCC and the processor stops after it, so the reported address must
  // lie one byte back. The ASSERT above keeps a zero address from being dereferenced.
  EXPECT_EQ(*reinterpret_cast<const std::uint8_t*>(breakpoint.address), 0xCC);
  const Caught read = run_catch_chain([] {
    // volatile keeps the compiler from dropping the read or reasoning about the constant address.
    volatile std::uintptr_t target = 16;
    static_cast<void>(*reinterpret_cast<volatile const char*>(target));
  });
  EXPECT_EQ(read.clause, "access_violation");
  EXPECT_EQ(read.information[0], 0u);  // a read
  EXPECT_EQ(read.information[1], 16u);
}

struct RaisedCase {
  std::uint32_t code;
  const std::type_info& type;
  const char* what;
};

TEST(Translation, RaisedCodesGetTheirClassOrPlainSeException) {
  const RaisedCase cases[] = {
      {0xC0000017, typeid(se_exception_no_memory), "Not Enough Quota"},
      {0x80000029, typeid(se_exception_unwind_consolidate),
       "A frame consolidation has been executed"},
      {0xC00000FD, typeid(se_exception_stack_overflow), "Stack overflow"},
      {0xC0000096, typeid(se_exception_priv_instruction), "Privileged instruction"},
      {0xE0434F4D, typeid(se_exception), ""},
  };
  se_translator_scope scope;
  for (const RaisedCase& expected : cases) {
    SCOPED_TRACE(expected.what);
    // Without this flag a raise that threw nothing would skip the checks in the clause and pass.
    bool caught = false;
    try {
      raise_structured_exception(expected.code, {7, 8});
    } catch (se_exception& e) {
      caught = true;
      // typeid on a reference to a polymorphic class gives the dynamic type, so derived and plain
      // exceptions are told apart although one clause catches both.
      EXPECT_EQ(typeid(e), expected.type);
      EXPECT_STREQ(e.what(), expected.what);
      EXPECT_EQ(e.code(), expected.code);
      EXPECT_EQ(e.information(0), 7u);
      EXPECT_EQ(e.information(1), 8u);
      // Two values were passed, so index 2 reads as 0.
      EXPECT_EQ(e.information(2), 0u);
    }
    EXPECT_TRUE(caught);
  }
}

TEST(Translation, CopiesShareTheCapturedFault) {
  se_translator_scope scope;
  bool caught = false;
  try {
    test_exception('a');
  } catch (se_exception_access_violation& e) {
    caught = true;
    se_exception_access_violation copy(e);
    EXPECT_EQ(&copy.record(), &e.record());
    EXPECT_STREQ(copy.what(), "Access Violation");
  }
  EXPECT_TRUE(caught);
}

// The handler starts with the default floating-point state; the program
// must go on with its own exception masks after the catch.
TEST(Translation, FloatingPointFaultKeepsTheControlState) {
  se_translator_scope scope;
  // Unmasked, 1.0 / 0.0 traps; by default it would quietly give infinity and nothing would be
  // thrown.
  feenableexcept(FE_DIVBYZERO);
  const Caught caught = run_catch_chain([] {
    volatile double zero = 0.0;
    volatile double result = 1.0 / zero;
    static_cast<void>(result);
  });
  // Read before the clean-up below, which masks the exceptions again so that later tests do not
  // trap.
  const int enabled = fegetexcept();
  fedisableexcept(FE_ALL_EXCEPT);
  feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(caught.clause, "se_exception");
  EXPECT_EQ(caught.code, 0xC000008Eu);
  EXPECT_EQ(caught.what, "Floating-point division by zero");
  EXPECT_EQ(enabled, FE_DIVBYZERO);
}

TEST(Translation, CallThroughNullPointerIsCaught) {
  se_translator_scope scope;
  const Caught caught = run_catch_chain([] {
    void (*volatile function)() = nullptr;
    function();
  });
  EXPECT_EQ(caught.clause, "access_violation");
  // Execution had already moved to the target, so the fault address is 0 itself.
  EXPECT_EQ(caught.address, 0u);
  EXPECT_EQ(caught.information[0], 8u);  // an instruction fetch
}

}  // namespace
