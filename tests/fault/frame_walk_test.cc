/*
 * Checks walk_saved_frames against a small hand-built stack. SetUp links the frames by saved frame
 * pointer, a case may overwrite one link, and walk() runs the function and returns the program
 * counters it reported. The expected lists show the rule: a frame is reported only when its own
 * saved link leads to a valid frame higher up the stack.
 */
#include "common/fault/frame_walk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A small stack of 16 words holding a chain of three frames at words 2, 6
// and 10 (saved frame pointer, then return address). Each case puts its own
// value into the saved frame pointer of the last frame.
class FrameWalk : public testing::Test {
 protected:
  void SetUp() override {
    link(2, 6, 0x1111);
    link(6, 10, 0x2222);
    link(10, 12, 0x3333);
    link(12, 0, 0x4444);
  }

  std::uintptr_t at(int word) const { return reinterpret_cast<std::uintptr_t>(&m_stack[word]); }
  void link(int frame, int next, std::uintptr_t pc) {
    // 0 stands for the end of the chain, so word 0 cannot be a link target.
    m_stack[frame] = next == 0 ? 0 : at(next);
    m_stack[frame + 1] = pc;
  }
  void set_word(int word, std::uintptr_t value) { m_stack[word] = value; }
  StackBounds bounds() const { return {at(0), at(16)}; }

  std::vector<std::uintptr_t> walk(std::uintptr_t frame_pointer,
                                   std::size_t max_frames = 100) const {
    std::vector<std::uintptr_t> pcs;
    for (const SavedFrame& frame : walk_saved_frames(frame_pointer, bounds(), max_frames)) {
      pcs.push_back(frame.pc);
      // 16 bytes cover both words of a frame, saved pointer and return address.
      EXPECT_TRUE(bounds().contains(frame.frame, 16));
    }
    return pcs;
  }

  alignas(16) std::uintptr_t m_stack[16] = {};
};

TEST_F(FrameWalk, FollowsTheChainUntilItTurnsBack) {
  using Pcs = std::vector<std::uintptr_t>;
  EXPECT_EQ(walk(at(2)), (Pcs{0x1111, 0x2222, 0x3333}));  // frame 12 links to 0
  EXPECT_EQ(walk(at(2), 2), (Pcs{0x1111, 0x2222}));
  EXPECT_EQ(walk(at(6)), (Pcs{0x2222, 0x3333}));
}

TEST_F(FrameWalk, StopsAtTheFirstBrokenLink) {
  struct Case {
    const char* name;
    std::uintptr_t next_of_frame_10;
  };
  // at(15) lies inside the stack, but its return address would be word 16, past the end. With each
  // of these links 0x3333, the return address of frame 10 itself, is dropped too.
  const Case cases[] = {
      {"misaligned", at(12) + 1},          {"below the current frame", at(4)},
      {"the same frame (a loop)", at(10)}, {"frame reaching past the stack's end", at(15)},
      {"outside the stack", at(16) + 64},  {"null", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_word(10, c.next_of_frame_10);
    EXPECT_EQ(walk(at(2)), (std::vector<std::uintptr_t>{0x1111, 0x2222}));
  }
}

TEST_F(FrameWalk, CorruptFramePointerGivesNoCallers) {
  EXPECT_TRUE(walk(at(16)).empty());
  EXPECT_TRUE(walk(at(2) + 3).empty());
  EXPECT_TRUE(walk(0).empty());
}

}  // namespace
