#include "common/fault/frame_walk.h"

namespace {

constexpr std::size_t kFrameSize = 2 * sizeof(std::uintptr_t);

}  // namespace

// The frames belong to another context (possibly with poisoned redzones
// around them in a sanitizer build); reading them is deliberate.
__attribute__((no_sanitize("address"))) std::vector<SavedFrame> walk_saved_frames(
    std::uintptr_t frame_pointer, const StackBounds& stack, std::size_t max_frames) {
  std::vector<SavedFrame> frames;
  std::uintptr_t current = frame_pointer;
  if (current % alignof(std::uintptr_t) != 0 || !stack.contains(current, kFrameSize)) return frames;
  while (frames.size() < max_frames) {
    const auto* words = reinterpret_cast<const std::uintptr_t*>(current);
    const std::uintptr_t next = words[0];
    const std::uintptr_t pc = words[1];
    if (next % alignof(std::uintptr_t) != 0 || next <= current || !stack.contains(next, kFrameSize))
      break;
    frames.push_back({pc, next});
    current = next;
  }
  return frames;
}
