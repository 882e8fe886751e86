#include "common/support/line_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/helpers/files.h"

namespace {

// A reader of a file that holds `content`, which stays readable after the
// file's folder is gone.
LineReader ReaderOf(const std::string& content, std::size_t buffer) {
  const TempDir dir;
  const std::string path = WriteText(dir, "lines.txt", content);
  return LineReader(FileDescriptor::OpenExisting(path.c_str(), FileDescriptor::Access::ReadOnly),
                    buffer);
}

// What a reader hands out: whole lines as they are, pieces marked with "+"
// when they go on in the next, "^" at a line's end after pieces.
std::vector<std::string> Pieces(const std::string& content, std::size_t buffer) {
  LineReader reader = ReaderOf(content, buffer);
  std::vector<std::string> pieces;
  LineReader::Piece piece;
  while (reader.Next(piece))
    pieces.push_back((piece.first ? "" : "^") + std::string(piece.bytes) + (piece.last ? "" : "+"));
  EXPECT_EQ(reader.Consumed(), content.size());
  return pieces;
}

TEST(LineReader, LinesShorterThanTheBufferComeWholeLongerOnesInPieces) {
  using Strings = std::vector<std::string>;
  EXPECT_EQ(Pieces("", 8), Strings{});
  EXPECT_EQ(Pieces("a\n\nbc", 8), (Strings{"a", "", "bc"}));
  // Lines that straddle reads move to the front of the buffer, whole.
  EXPECT_EQ(Pieces("abcde\nfghij\nk\n", 8), (Strings{"abcde", "fghij", "k"}));
  EXPECT_EQ(Pieces("0123456789abcdefghij\nxy\n", 8),
            (Strings{"01234567+", "^89abcdef+", "^ghij", "xy"}));
  // A long line that ends with the buffer ends with an empty last piece.
  EXPECT_EQ(Pieces("01234567", 8), (Strings{"01234567+", "^"}));
}

TEST(LineReader, NextLinePassesOverLinesLongerThanItsLimit) {
  const TempDir dir;
  const std::string path =
      WriteText(dir, "lines.txt", "ok\r\n" + std::string(20, 'x') + "\n12345\n123456\r\nend");
  LineReader reader(FileDescriptor::OpenExisting(path.c_str(), FileDescriptor::Access::ReadOnly),
                    8);
  std::string_view line;
  const auto next = [&] {
    const LineReader::Result result = reader.NextLine(line, 5);
    return result == LineReader::Result::Line
               ? std::string(line) + "@" + std::to_string(reader.LineNumber())
           : result == LineReader::Result::TooLong ? "long@" + std::to_string(reader.LineNumber())
                                                   : std::string("end");
  };
  EXPECT_EQ(next(), "ok@1");
  EXPECT_EQ(next(), "long@2");
  EXPECT_EQ(next(), "12345@3");
  EXPECT_EQ(next(), "long@4");
  EXPECT_EQ(next(), "end@5");
  EXPECT_EQ(next(), "end");
}

// From a pipe: Buffered tells when the next line would have to wait, and a
// readable stop descriptor ends the wait and the input, dropping the line
// that had only begun.
TEST(LineReader, AStopDescriptorEndsAWaitForInput) {
  int input[2], stop[2];
  ASSERT_EQ(pipe(input), 0);
  ASSERT_EQ(pipe(stop), 0);
  LineReader reader(FileDescriptor::Adopt(input[0]), 64, stop[0]);
  ASSERT_EQ(write(input[1], "one\ntw", 6), 6);
  LineReader::Piece piece;
  ASSERT_TRUE(reader.Next(piece));
  EXPECT_EQ(piece.bytes, "one");
  EXPECT_FALSE(reader.Buffered());
  ASSERT_EQ(write(stop[1], "x", 1), 1);
  EXPECT_FALSE(reader.Next(piece));
  EXPECT_TRUE(reader.Stopped());
  for (const int fd : {input[1], stop[0], stop[1]}) close(fd);
}

// What NextLines hands out: each stretch as "N:bytes" after the number of
// its first line, a line longer than the buffer as "long@N".
std::vector<std::string> Stretches(const std::string& content, std::size_t buffer,
                                   std::size_t max) {
  LineReader reader = ReaderOf(content, buffer);
  std::vector<std::string> stretches;
  LineReader::Lines lines;
  for (LineReader::Result result;
       (result = reader.NextLines(lines, max)) != LineReader::Result::End;) {
    const std::string number = std::to_string(lines.first_number);
    stretches.push_back(result == LineReader::Result::TooLong
                            ? "long@" + number
                            : number + ":" + std::string(lines.bytes));
  }
  EXPECT_EQ(reader.Consumed(), content.size());
  return stretches;
}

TEST(LineReader, NextLinesHandsOutWholeLinesUpToItsLimit) {
  using Strings = std::vector<std::string>;
  EXPECT_EQ(Stretches("", 8, 8), Strings{});
  EXPECT_EQ(Stretches("a\n\nbc", 8, 8), (Strings{"1:a\n\n", "3:bc"}));
  EXPECT_EQ(Stretches("one\ntwo\nthree\n", 64, 8), (Strings{"1:one\ntwo\n", "3:three\n"}));
  // The line feeds of CR LF lines are where stretches end; the CRs stay.
  EXPECT_EQ(Stretches("a\r\nb\r\nc", 64, 64), (Strings{"1:a\r\nb\r\n", "3:c"}));
  // A line longer than the limit comes alone, one longer than the buffer
  // not at all.
  EXPECT_EQ(Stretches("abcdefghij\nk\n", 64, 4), (Strings{"1:abcdefghij\n", "2:k\n"}));
  EXPECT_EQ(Stretches("ok\n" + std::string(20, 'x') + "\n\nend\n", 8, 8),
            (Strings{"1:ok\n", "long@2", "3:\n", "4:end\n"}));
}

// Over many lines of every length and many refills, the stretches put
// together are the input, and each starts at the number of the lines
// before it plus one.
TEST(LineReader, NextLinesCountsEveryLine) {
  std::string content;
  for (int i = 0; i < 2000; ++i) content += std::string(i % 23, 'a' + i % 26) + "\n";
  for (const std::size_t max : {1, 7, 64, 1000}) {
    std::string joined;
    for (const std::string& stretch : Stretches(content, 256, max)) {
      const std::size_t colon = stretch.find(':');
      const std::string bytes = stretch.substr(colon + 1);
      EXPECT_EQ(std::stoull(stretch.substr(0, colon)),
                std::count(joined.begin(), joined.end(), '\n') + 1);
      EXPECT_LE(bytes.size(), std::max<std::size_t>(max, 23));
      joined += bytes;
    }
    EXPECT_EQ(joined, content) << max;
  }
}

}  // namespace
