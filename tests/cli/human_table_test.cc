// The aligned table for people: its layout, and the same bytes however
// little of it is held in memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "cli/record_output.h"

namespace {

struct Row {
  PasswordRecord record;
  std::uint32_t bits;
};

std::string Printed(const std::vector<Row>& rows, bool quality,
                    std::size_t budget = std::numeric_limits<std::size_t>::max()) {
  HumanTable table(budget);
  for (const Row& row : rows) table.Add(row.record, row.bits, quality);
  std::string text;
  table.Print([&text](std::string_view line) { text += line; });
  return text;
}

Row MakeRow(PasswordStatus status, std::string password, std::string hyphenated, std::uint32_t bits,
            std::optional<EntropyFigure> entropy) {
  Row row{{}, bits};
  row.record.Status = status;
  row.record.Password = std::move(password);
  row.record.Hyphenated = std::move(hyphenated);
  row.record.Entropy = entropy;
  return row;
}

TEST(HumanTable, ColumnsAreAsWideAsTheirWidestCellAndEmptyOnesAreLeftOut) {
  const EntropyFigure bound{10.94, false};
  const std::vector<Row> screened = {
      MakeRow(PasswordStatus::Ok, "ab", "", 12, bound),
      MakeRow(PasswordStatus::Bad, "\xC3\xA9 x ", "", 7, bound),
  };
  EXPECT_EQ(Printed(screened, true),
            "OK   ab    12 bits  entropy at least 10.9\n"
            "BAD  \xC3\xA9 x   7 bits   entropy at least 10.9\n");
  // One column shown, the last, is not padded; its spaces stay.
  const std::vector<Row> bare = {
      MakeRow(PasswordStatus::NotChecked, "a ", "", 0, std::nullopt),
      MakeRow(PasswordStatus::NotChecked, "bbb", "", 0, std::nullopt),
  };
  EXPECT_EQ(Printed(bare, false), "a \nbbb\n");
  EXPECT_EQ(Printed({}, true), "");
}

TEST(HumanTable, RowsPastTheMemoryBudgetPrintAsRowsHeldInMemory) {
  // 3000 rows of 10 to 150 bytes go far past each budget, the smallest
  // below a single row, so that rows go to the file and come back across
  // the ends of its pieces.
  std::mt19937 draw(35);
  const std::string symbols = "abcXYZ019 -_\xC3\xA9";
  std::vector<Row> rows;
  for (int i = 0; i < 3000; ++i) {
    std::string password, hyphenated;
    const int length = 1 + static_cast<int>(draw() % 60);
    for (int j = 0; j < length; ++j) {
      const std::size_t at = draw() % (symbols.size() - 1);
      // The two bytes of the accented letter stay together.
      password += symbols[at] == '\xC3' || symbols[at] == '\xA9' ? std::string("\xC3\xA9")
                                                                 : std::string(1, symbols[at]);
    }
    if (draw() % 2 != 0) hyphenated = password + "-" + password;
    const auto status = static_cast<PasswordStatus>(draw() % 4);
    rows.push_back(MakeRow(status, password, hyphenated, draw() % 2000, EntropyFigure{57.3, true}));
  }
  const std::string in_memory = Printed(rows, true);
  ASSERT_GT(in_memory.size(), 300'000u);
  for (const std::size_t budget : {std::size_t{16}, std::size_t{4096}, std::size_t{100'000}}) {
    SCOPED_TRACE(budget);
    EXPECT_EQ(Printed(rows, true, budget), in_memory);
  }
}

}  // namespace
