#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/fault/fault_exception.h"
#include "common/fault/fault_translator.h"
#include "common/fault/logical_address.h"
#include "common/fault/report.h"
#include "common/fault/test_exception.h"

namespace {

// Makes the load of the unwinder fail, which selects the walk over saved frame pointers.
constexpr const char* kMissingUnwinder = "libmissing-unwinder.so.0";

std::string program_path() {
  char path[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length; a failure
  // (-1) gives an empty path.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
  return std::string(path, length > 0 ? static_cast<std::size_t>(length) : 0);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The lines of the call stack, after its column header.
std::vector<std::string> stack_lines(const std::string& report, const std::string& header) {
  const std::vector<std::string> lines = lines_of(report);
  std::vector<std::string> frames;
  bool in_stack = false;
  for (const std::string& line : lines) {
    // Tested before the header comparison below, so the header line itself is not taken as a
    // frame. Blank lines are skipped.
    if (in_stack && !line.empty()) frames.push_back(line);
    if (line == header) in_stack = true;
  }
  return frames;
}

std::string hex16(std::uintptr_t value) {
  // 16 digits and the terminating zero.
  char text[17];
  std::snprintf(text, sizeof text, "%016lX", static_cast<unsigned long>(value));
  return text;
}

struct Fault {
  std::string what;
  std::uintptr_t address = 0;
  std::string report;
};

// Runs the action with the translator in place and copies what the tests need, since the exception
// object ends with its handler. If nothing is thrown the Fault stays empty, which the callers
// notice through their checks of its text.
template <typename Action>
Fault report_of(const char* unwinder, Action action) {
  se_translator_scope scope(unwinder);
  Fault fault;
  try {
    action();
  } catch (se_exception& e) {
    fault.what = e.what();
    fault.address = e.fault_address();
    fault.report = e.report();
  }
  return fault;
}

// Matches `text` against `pattern`, where 'h' stands for one upper-case
// hexadecimal digit and a final '*' for any rest; other characters match
// themselves.
bool matches(const std::string& text, const std::string& pattern) {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Tested before the end of the text, so the rest may be empty: "ab" matches "ab*".
    if (pattern[i] == '*' && i + 1 == pattern.size()) return true;
    if (i >= text.size()) return false;
    const char c = text[i];
    const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    if (pattern[i] == 'h' ? !hex : c != pattern[i]) return false;
  }
  return text.size() == pattern.size();
}

const std::string kFrameColumns = "hhhhhhhhhhhhhhhh  hhhhhhhhhhhhhhhh  ";
// 16 digits, 2 spaces, 16 digits, 2 spaces: the location starts at column 36.
const std::size_t kLocationColumn = kFrameColumns.size();

// A frame of the unwinder's walk ends in "symbol+displacement" or, without a
// symbol, in "section:offset module".
bool is_unwound_frame(const std::string& line) {
  if (!matches(line, kFrameColumns + "*")) return false;
  const std::string tail = line.substr(kLocationColumn);
  // The last plus sign counts, because a C++ symbol may hold one itself, as in operator+. There
  // must be text before it and at least one digit after it.
  const std::size_t plus = tail.rfind('+');
  return matches(tail, "hhhh:hhhhhhhh *") ||
         (plus != std::string::npos && plus > 0 && plus + 1 < tail.size() &&
          matches(tail.substr(plus + 1), std::string(tail.size() - plus - 1, 'h')));
}

TEST(Report, AccessViolationWithUnwinderNamesTheFaultingFunction) {
  const Fault fault = report_of(kDefaultUnwinderLibrary, [] { test_exception('a'); });
  ASSERT_EQ(fault.what, "Access Violation");
  const std::vector<std::string> lines = lines_of(fault.report);
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Exception code: C0000005");
  ASSERT_TRUE(matches(lines[1], "Fault address:  hhhhhhhhhhhhhhhh hh:hhhhhhhh *")) << lines[1];
  // The label fills columns 0 to 15 and the address 16 to 31. After a space come the section at
  // 33, the offset at 36 and the module path at 45.
  EXPECT_EQ(lines[1].substr(16, 16), hex16(fault.address));
  // Section 00 is what the report prints for an address in no module.
  EXPECT_NE(lines[1].substr(33, 2), "00");
  EXPECT_EQ(lines[1].substr(45), program_path());

  EXPECT_NE(fault.report.find("\n\nRegisters:\nRAX:"), std::string::npos);
  // 0033 is the code segment selector of 64-bit user programs on Linux. The instruction pointer
  // must equal the fault address, as the faulting instruction has not completed.
  EXPECT_NE(fault.report.find("\nCS:RIP:0033:" + hex16(fault.address) + "\n"), std::string::npos);
  const std::size_t ss = fault.report.find("\nSS:RSP:");
  ASSERT_NE(ss, std::string::npos);
  EXPECT_TRUE(matches(fault.report.substr(ss),
                      "\nSS:RSP:hhhh:hhhhhhhhhhhhhhhh  RBP:hhhhhhhhhhhhhhhh\n"
                      "DS:hhhh  ES:hhhh  FS:hhhh  GS:hhhh\nFlags:hhhhhhhh\n\nCall stack:\n*"));

  const std::vector<std::string> frames = stack_lines(fault.report, "Address   Frame");
  ASSERT_GE(frames.size(), 3u) << fault.report;
  for (const std::string& frame : frames) EXPECT_TRUE(is_unwound_frame(frame)) << frame;
  // The walk starts at the faulting instruction itself, not in the signal handling above it; the
  // caller follows as the second frame.
  EXPECT_EQ(frames[0].substr(0, 16), hex16(fault.address));
  EXPECT_NE(frames[0].find("write_to_address_zero()+"), std::string::npos) << frames[0];
  EXPECT_NE(frames[1].find("test_exception(char)+"), std::string::npos) << frames[1];
}

TEST(Report, WithoutUnwinderWalksSavedFramePointers) {
  // Captures both streams to show that a failed library load prints nothing; the report must not
  // mention it either, as checked below.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const Fault fault = report_of(kMissingUnwinder, [] { test_exception('a'); });
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  // rfind with position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(fault.report.rfind("Exception code: C0000005\n", 0), 0u);
  EXPECT_EQ(fault.report.find(kMissingUnwinder), std::string::npos);
  EXPECT_EQ(fault.report.find("not found"), std::string::npos);
  const std::vector<std::string> frames =
      stack_lines(fault.report, "Address   Frame     Logical addr  Module");
  // The faulting function, test_exception and the test's own frames.
  ASSERT_GE(frames.size(), 3u) << fault.report;
  for (const std::string& frame : frames) {
    ASSERT_TRUE(matches(frame, kFrameColumns + "hhhh:hhhhhhhh *")) << frame;
    // "hhhh:hhhhhhhh " takes 14 characters, so the module path starts at column 50.
    EXPECT_EQ(frame.substr(kLocationColumn + 14), program_path());
  }
  EXPECT_EQ(frames[0].substr(0, 16), hex16(fault.address));
}

TEST(Report, EachCallAppendsOneMoreReport) {
  se_translator_scope scope;
  try {
    test_exception('0');
  } catch (se_exception& e) {
    // Copied before the second call, so that growth of the exception's text cannot change it.
    const std::string first = e.report();
    const std::string both = e.report();
    EXPECT_EQ(both, first + first);
  }
}

// Code outside every module: the fault line has no logical address, and the
// report still goes on with registers and the call stack.
TEST(Report, FaultOutsideEveryModule) {
  const auto call_null = [] {
    // volatile keeps the compiler from seeing the null value and reshaping the call, so the jump
    // to address 0 really happens.
    void (*volatile function)() = nullptr;
    function();
  };
  const Fault unwound = report_of(kDefaultUnwinderLibrary, call_null);
  const Fault walked = report_of(kMissingUnwinder, call_null);
  for (const Fault& fault : {unwound, walked}) {
    const std::vector<std::string> lines = lines_of(fault.report);
    ASSERT_GT(lines.size(), 2u);
    // With no module the section and offset are zeros and the path is empty, which leaves the
    // trailing space.
    EXPECT_EQ(lines[1], "Fault address:  0000000000000000 00:00000000 ");
    EXPECT_NE(fault.report.find("\nCS:RIP:0033:0000000000000000\n"), std::string::npos);
  }
  // The unwinder goes on from the caller of the null pointer.
  const std::vector<std::string> callers = stack_lines(unwound.report, "Address   Frame");
  ASSERT_FALSE(callers.empty()) << unwound.report;
  EXPECT_NE(callers[0].find("FaultOutsideEveryModule"), std::string::npos) << callers[0];
  const std::vector<std::string> frames =
      stack_lines(walked.report, "Address   Frame     Logical addr  Module");
  ASSERT_FALSE(frames.empty()) << walked.report;
  // Unlike the unwinder, this walk lists address 0 itself as its first frame.
  EXPECT_EQ(frames[0].substr(0, 16), hex16(0));
  EXPECT_EQ(frames[0].substr(36), "0000:00000000 ");
}

// Faults with a zero frame pointer; the compiler keeps its own frame
// without one, so the exception still unwinds through it.
__attribute__((noinline, optimize("omit-frame-pointer"))) void fault_with_zero_frame_pointer() {
  // Writing ebp clears the upper half of rbp as well. ud2 then raises the illegal instruction
  // fault while rbp is zero, and the clobber entry tells the compiler that the register was
  // changed.
  asm volatile("xorl %%ebp, %%ebp\n\tud2" ::: "rbp", "memory");
}

// The unwinder's walk stops at once at a frame without a frame pointer; the
// report keeps that walk (header, no frames) instead of falling back to the
// saved-frame walk as if the library were missing.
TEST(Report, UnwinderWalkEndingAtOnceKeepsItsHeader) {
  const Fault fault = report_of(kDefaultUnwinderLibrary, fault_with_zero_frame_pointer);
  EXPECT_EQ(fault.what, "Illegal Instruction");
  EXPECT_NE(fault.report.find("  RBP:0000000000000000\n"), std::string::npos) << fault.report;
  // The report must end here: the header, then a blank line with no frame between them.
  const std::string tail = "\nCall stack:\nAddress   Frame\n\n";
  ASSERT_GE(fault.report.size(), tail.size());
  EXPECT_EQ(fault.report.substr(fault.report.size() - tail.size()), tail) << fault.report;
}

TEST(Report, AppendFormatCutsLongPieces) {
  std::string buffer = "x";
  append_format(buffer, "%s", std::string(2000, 'y').c_str());
  // One call appends at most 1023 characters and drops the rest; the "x" already in the buffer is
  // kept and does not count towards the limit.
  EXPECT_EQ(buffer, "x" + std::string(1023, 'y'));
}

TEST(LogicalAddress, CodeOfTheProgramAndMemoryOfNoModule) {
  std::string module;
  unsigned section = 0;
  std::uintptr_t offset = 0;
  ASSERT_TRUE(get_logical_address(reinterpret_cast<std::uintptr_t>(&test_exception), module,
                                  section, offset));
  EXPECT_EQ(module, program_path());
  EXPECT_GT(section, 0u);

  // Heap memory belongs to no module, so the lookup must fail. The start values are all distinct
  // from empty or zero, so an output that was cleared before the failure would show.
  auto heap = std::make_unique<int>(0);
  std::string untouched = "before";
  unsigned section_untouched = 77;
  std::uintptr_t offset_untouched = 88;
  EXPECT_FALSE(get_logical_address(reinterpret_cast<std::uintptr_t>(heap.get()), untouched,
                                   section_untouched, offset_untouched));
  EXPECT_EQ(untouched, "before");
  EXPECT_EQ(section_untouched, 77u);
  EXPECT_EQ(offset_untouched, 88u);
}

}  // namespace
