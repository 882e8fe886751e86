// Core dumps switched off, and SIGTERM/SIGINT turned into a byte on a pipe
// or a flag.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <utility>

#include "common/platform/core_dumps.h"
#include "common/platform/termination_signals.h"

namespace {

TEST(CoreDumps, TheSoftLimitBecomesZeroAndTheHardOneStays) {
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_CORE, &before), 0);
  DisableCoreDumps();
  rlimit after{};
  ASSERT_EQ(getrlimit(RLIMIT_CORE, &after), 0);
  EXPECT_EQ(after.rlim_cur, 0u);
  EXPECT_EQ(after.rlim_max, before.rlim_max);
}

sighandler_t CurrentHandler(int signal_number) {
  struct sigaction current {};
  sigaction(signal_number, nullptr, &current);
  return current.sa_handler;
}

// The first signal of a kind becomes a byte on the pipe; a second one of the
// same kind would have its default effect; the old handlers come back.
TEST(TerminationSignals, ArriveOnThePipeOnceAndTheOldHandlersComeBack) {
  for (const int signal_number : {SIGTERM, SIGINT}) {
    const sighandler_t before = CurrentHandler(signal_number);
    {
      TerminationSignalPipe pipe;
      EXPECT_FALSE(pipe.TakeSignal());
      ASSERT_EQ(raise(signal_number), 0);
      EXPECT_TRUE(pipe.TakeSignal());
      EXPECT_FALSE(pipe.TakeSignal());
      EXPECT_EQ(CurrentHandler(signal_number), SIG_DFL);
    }
    EXPECT_EQ(CurrentHandler(signal_number), before);
  }
}

// The flag keeps the first signal that arrived, whichever comes later.
TEST(TerminationSignals, TheFlagKeepsTheFirstSignal) {
  for (const auto& [first, second] : {std::pair{SIGINT, SIGTERM}, std::pair{SIGTERM, SIGINT}}) {
    const sighandler_t before = CurrentHandler(first);
    {
      TerminationSignalFlag flag;
      EXPECT_EQ(flag.Arrived(), 0);
      ASSERT_EQ(raise(first), 0);
      EXPECT_EQ(flag.Arrived(), first);
      EXPECT_EQ(CurrentHandler(first), SIG_DFL);
      ASSERT_EQ(raise(second), 0);
      EXPECT_EQ(flag.Arrived(), first);
    }
    EXPECT_EQ(CurrentHandler(first), before);
    TerminationSignalFlag fresh;
    EXPECT_EQ(fresh.Arrived(), 0);
  }
}

}  // namespace
