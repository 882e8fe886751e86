/*
 * Tests the console's output path: the tables that map one charset's bytes to another's, the
 * stream filter that applies them, and the messages printed for words. Tables are checked both
 * directly and through a Boost filter chain, and a sink of limited room shows what the filter
 * reports when its device stops accepting. The message tests compare two ways of printing the same
 * line.
 */
#include <gtest/gtest.h>
#include <boost/iostreams/device/back_inserter.hpp>
#include <boost/iostreams/filtering_stream.hpp>

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <stdexcept>
#include <string>

#include "common/platform/system_error.h"
#include "mossel/console_charset.h"
#include "mossel/console_charset_filter.h"
#include "mossel/messages.h"

namespace io = boost::iostreams;

namespace {

std::string Filtered(const ByteTable& table, const std::string& text) {
  std::string result;
  {
    // Destroying the stream at the end of this block flushes its buffers into the result, so the
    // text is complete only after the block.
    io::filtering_ostream out;
    out.push(char2oem_multichar_output_filter(table));
    out.push(io::back_inserter(result));
    out << text;
  }
  return result;
}

TEST(ConversionTable, MapsCp1252ToCp850ByteByByte) {
  const ByteTable table = conversion_table("CP1252", "CP850");
  EXPECT_EQ(table[0xE9], 0x82);  // e acute
  EXPECT_EQ(table['A'], 'A');
  EXPECT_EQ(table['\r'], '\r');
  EXPECT_EQ(Filtered(table, "caf\xE9\n"), "caf\x82\n");
}

TEST(ConversionTable, SameCharsetPassesEveryByte) {
  const ByteTable table = conversion_table("UTF-8", "utf8");
  // The two spellings name one charset, so even bytes from 0x80 up, which are no UTF-8 characters
  // alone, map to themselves instead of '?'.
  for (int byte = 0; byte < 256; ++byte) EXPECT_EQ(table[byte], byte);
}

TEST(ConversionTable, ByteWithoutSingleByteResultBecomesQuestionMark) {
  // A lone UTF-8 lead byte is no character, and CP1252's euro sign has none
  // in the DOS code page.
  EXPECT_EQ(conversion_table("UTF-8", "CP850")[0xC3], '?');
  EXPECT_EQ(conversion_table("CP1252", "CP437")[0x80], '?');
}

TEST(ConversionTable, UnknownCharsetIsAnError) {
  EXPECT_THROW(conversion_table("NO-SUCH-CHARSET", "CP850"), std::runtime_error);
}

// A device that takes at most `room` bytes, then refuses.
struct NarrowSink {
  using char_type = char;
  using category = io::sink_tag;
  std::streamsize write(const char* text, std::streamsize count) {
    // With room 2 and nothing stored, a write of 3 takes min(3, 2 - 0) = 2 bytes; once full, it
    // takes 0.
    const auto taken =
        std::min<std::streamsize>(count, room - static_cast<std::streamsize>(bytes.size()));
    bytes.append(text, static_cast<std::size_t>(taken));
    return taken;
  }
  std::string bytes;
  std::streamsize room;
};

TEST(OemFilter, StopsAtTheFirstRefusedByte) {
  // Converting, and passing the bytes on as they are under the identity.
  const struct {
    ByteTable table;
    std::string taken;
  } cases[] = {{conversion_table("CP1252", "CP850"), "\x82\x82"}, {identity_table(), "\xE9\xE9"}};
  for (const auto& c : cases) {
    char2oem_multichar_output_filter filter(c.table);
    NarrowSink sink{"", 2};
    // Three bytes go in and the sink has room for two, so the filter must report 2: a caller
    // relies on that count to know which bytes are still unwritten.
    EXPECT_EQ(filter.write(sink, "\xE9\xE9\xE9", 3), 2);
    EXPECT_EQ(sink.bytes, c.taken);
  }
}

TEST(Messages, MissingIdFailsLikeTheSystemCall) {
  try {
    load_message(7);
    FAIL() << "message 7 exists";
  } catch (const SystemError& error) {
    EXPECT_EQ(error.error_code(), ENOMSG);
  }
}

TEST(Messages, WordMessagePrintsWhatBoostFormatPrints) {
  for (const int id : {MSG_FOUND, MSG_NOT_FOUND, MSG_SKIPPING}) {
    // Words holding percent signs must come out unchanged, not be read as format directives, and
    // an empty word must still give a whole line.
    for (const std::string word : {"plain", "100%", "%s %i %%", ""}) {
      std::ostringstream formatted, prepared;
      print_message(formatted, id, word);
      end_line(formatted);
      WordMessage(id).print_line(prepared, word);
      EXPECT_EQ(prepared.str(), formatted.str()) << id << " " << word;
    }
  }
  // The comparison above would also pass if both ways were wrong alike, so one text is pinned
  // literally. It has no line break, which is why end_line is called above to match print_line.
  std::ostringstream out;
  print_message(out, MSG_NOT_FOUND, "w");
  EXPECT_EQ(out.str(), "w : Not found");
}

}  // namespace
