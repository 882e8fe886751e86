#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <stdexcept>

#include "common/fault/fault_exception.h"
#include "common/fault/fault_translator.h"
#include "common/fault/test_exception.h"

namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP};

void marker_handler(int) {}

struct Dispositions {
  struct sigaction actions[std::size(kFaultSignals)];
  stack_t alternate;
};

Dispositions current() {
  Dispositions now{};
  for (std::size_t i = 0; i < std::size(kFaultSignals); ++i)
    sigaction(kFaultSignals[i], nullptr, &now.actions[i]);
  sigaltstack(nullptr, &now.alternate);
  return now;
}

void expect_same(const Dispositions& before, const Dispositions& after) {
  for (std::size_t i = 0; i < std::size(kFaultSignals); ++i) {
    SCOPED_TRACE(kFaultSignals[i]);
    EXPECT_EQ(after.actions[i].sa_handler, before.actions[i].sa_handler);
    EXPECT_EQ(after.actions[i].sa_flags, before.actions[i].sa_flags);
  }
  EXPECT_EQ(after.alternate.ss_sp, before.alternate.ss_sp);
  EXPECT_EQ(after.alternate.ss_flags, before.alternate.ss_flags);
}

// Installs a handler of the test's own for the fault signals, and puts the
// ones found back at the end.
class TranslatorScope : public testing::Test {
 protected:
  void SetUp() override {
    m_original = current();
    struct sigaction marker {};
    marker.sa_handler = &marker_handler;
    for (int signo : kFaultSignals) sigaction(signo, &marker, nullptr);
  }
  void TearDown() override {
    for (std::size_t i = 0; i < std::size(kFaultSignals); ++i) {
      sigaction(kFaultSignals[i], &m_original.actions[i], nullptr);
    }
  }

 private:
  Dispositions m_original;
};

TEST_F(TranslatorScope, PutsBackThePreviousHandlersOnEveryPath) {
  const Dispositions before = current();
  {
    se_translator_scope outer;
    const Dispositions outer_installed = current();
    EXPECT_NE(outer_installed.actions[0].sa_handler, &marker_handler);
    { se_translator_scope inner; }
    expect_same(outer_installed, current());
    // The inner scope's end left the outer one working.
    EXPECT_THROW(test_exception('a'), se_exception_access_violation);
  }
  expect_same(before, current());

  // Left by an exception.
  EXPECT_THROW(
      {
        se_translator_scope scope;
        test_exception('c');
      },
      std::logic_error);
  expect_same(before, current());
  // Left by a translated fault.
  EXPECT_THROW(
      {
        se_translator_scope scope;
        test_exception('0');
      },
      se_exception_int_divide_by_zero);
  expect_same(before, current());
}

volatile std::uintptr_t g_depth_limit = SIZE_MAX;

// The throw that is never reached keeps the compiler from proving the
// recursion cannot throw; a caller that believes that would have no unwind
// entry for the call, and the fault would end in std::terminate. It stands in
// a function of its own: a throw inside `recurse` would give `recurse` a
// table of its own call sites, and a fault in its prologue (the first push to
// touch the missing page), which no call site covers, would then end in
// std::terminate as well.
[[noreturn]] __attribute__((noinline)) void depth_limit_reached() {
  throw std::length_error("depth limit");
}

__attribute__((noinline)) std::uintptr_t recurse(std::uintptr_t depth) {
  volatile char pad[512];
  pad[0] = static_cast<char>(depth);
  if (depth == g_depth_limit) depth_limit_reached();
  return recurse(depth + 1) + pad[0];
}

// The stack limit is lowered for the test so that the overflow comes soon;
// the limit is checked when the stack grows, so the running stack obeys it.
TEST_F(TranslatorScope, StackOverflowIsReportedFromTheAlternateStack) {
  rlimit original{};
  ASSERT_EQ(getrlimit(RLIMIT_STACK, &original), 0);
  rlimit lowered = original;
  lowered.rlim_cur = 4 * 1024 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_STACK, &lowered), 0);
  bool caught = false;
  {
    se_translator_scope scope;
    try {
      recurse(0);
    } catch (se_exception_stack_overflow& e) {
      caught = true;
      EXPECT_STREQ(e.what(), "Stack overflow");
    }
    // The program goes on, and the next fault is caught as well.
    EXPECT_THROW(test_exception('a'), se_exception_access_violation);
  }
  setrlimit(RLIMIT_STACK, &original);
  EXPECT_TRUE(caught);
}

}  // namespace
