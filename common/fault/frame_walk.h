// The call stack along saved frame pointers, for when the unwinder library is
// missing: each frame holds the caller's frame pointer, then the return
// address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/fault/fault_record.h"

// The callers of the frame at `frame_pointer`, innermost first, at most
// `max_frames`. Memory is read only inside `stack`. The walk stops quietly at
// the first frame that leaves the stack, is misaligned or does not lie above
// the one before it (the stack grows down).
std::vector<SavedFrame> walk_saved_frames(std::uintptr_t frame_pointer, const StackBounds& stack,
                                          std::size_t max_frames);
