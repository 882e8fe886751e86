// How much memory the running process has held: the peak of its resident
// set, for benchmarks that weigh what a piece of work costs in memory.
#pragma once

#include <cstdint>

// The largest resident set size of the process so far, in bytes; throws
// SystemError when the system does not tell it.
std::uint64_t PeakResidentBytes();
