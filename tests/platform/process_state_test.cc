// Core dumps switched off, and SIGTERM/SIGINT turned into a byte on a pipe
// or a flag and its descriptor.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>

#include <utility>

#include "common/platform/core_dumps.h"
#include "common/platform/termination_signals.h"

namespace {

// Both limits: a process started later cannot raise its own again; and no
// other process of the user may read the memory.
TEST(CoreDumps, BothLimitsBecomeZeroAndTheProcessIsNotDumpable) {
  DisableCoreDumps();
  rlimit after{};
  ASSERT_EQ(getrlimit(RLIMIT_CORE, &after), 0);
  EXPECT_EQ(after.rlim_cur, 0u);
  EXPECT_EQ(after.rlim_max, 0u);
  EXPECT_EQ(prctl(PR_GET_DUMPABLE), 0);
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

bool Readable(int fd) {
  pollfd watched{fd, POLLIN, 0};
  return poll(&watched, 1, 0) == 1;
}

// The flag keeps the first signal that arrived, whichever comes later; its
// descriptor turns readable with the first and stays so.
TEST(TerminationSignals, TheFlagKeepsTheFirstSignal) {
  for (const auto& [first, second] : {std::pair{SIGINT, SIGTERM}, std::pair{SIGTERM, SIGINT}}) {
    const sighandler_t before = CurrentHandler(first);
    {
      TerminationSignalFlag flag;
      EXPECT_EQ(flag.Arrived(), 0);
      EXPECT_FALSE(Readable(flag.descriptor()));
      ASSERT_EQ(raise(first), 0);
      EXPECT_EQ(flag.Arrived(), first);
      EXPECT_TRUE(Readable(flag.descriptor()));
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
