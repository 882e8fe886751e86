// The bytes of the text and HTML exports, compared with the expected files
// in tests/data/export (whose @FILE_VERSION@ and @COPYRIGHT@ stand for the
// build's version values).
#include <QLocale>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/platform/program_path.h"
#include "gui/export/writers/export_html.h"
#include "gui/export/writers/export_text.h"
#include "gui/rules/program_version.h"
#include "gui/window/window_translation.h"
#include "tests/gui/tarvok_version.h"
#include "tests/helpers/files.h"

namespace {

using enum PasswordStatus;

std::string Expected(const std::string& name) {
  std::string text = ReadText(std::string(TEST_DATA_DIR) + "/export/" + name);
  EXPECT_FALSE(text.empty()) << name;
  for (const auto& [placeholder, value] :
       {std::pair<std::string, std::string>{"@FILE_VERSION@", TARVOK_FILE_VERSION},
        {"@COPYRIGHT@", TARVOK_COPYRIGHT}}) {
    for (std::size_t at; (at = text.find(placeholder)) != std::string::npos;)
      text.replace(at, placeholder.size(), value);
  }
  return text;
}

// Every status, each with and without a hyphenated form and a quality (its
// bits beside the percent, unclamped above 128); all passwords fit the
// titles' widths.
const std::vector<PasswordRecord> kEveryStatus = {
    {Ok, "kebmof", "keb-mof", 31.3, std::nullopt, std::nullopt, 40},
    {Unsafe, "Ajvenoo", "Aj-ve-noo", 40.6, std::nullopt, std::nullopt, 52},
    {Bad, "password", "", 18.8, std::nullopt, std::nullopt, 24},
    {NotChecked, "x%sy", "", 0.0},
    {CheckFailed, "c&d<e>", "", 0.0},
    {Ok, "Tovvit", "Tov-vit", 0.0},
    {Ok, "Zq9!Zq9!Zq", "", 100.0, std::nullopt, std::nullopt, 140},
};

// Passwords and forms wider than the titles, one of them with multi-byte
// symbols, which count one column each.
const std::vector<PasswordRecord> kWide = {
    {Ok, "Fuzbijwokrandeltopcha", "Fuz-bij-wok-ran-del-top-cha", 75.0, std::nullopt, std::nullopt,
     96},
    {NotChecked, "abc", "", 0.0},
    {Unsafe, "abcd", "ab-cd", 0.0},
    {Bad, "€uro§Ünter·ßtraße€€", "", 50.5, std::nullopt, std::nullopt, 65},
    {CheckFailed, "éé", "éé-FIVE", 12.0, std::nullopt, std::nullopt, 15},
};

// Records with the generator's entropy (exact and a bound, one of them on a
// row that has no quality), a passphrase's own odds and one with the guesses
// of a typed password:
// the export gains their columns, and rows without a figure leave its cell
// empty.
const std::vector<PasswordRecord> kFigures = {
    {Ok, "cobalt-mirth-sprig", "", 28.1, EntropyFigure{38.79, true}, std::nullopt, 36, 38.79},
    {NotChecked, "kebmof", "keb-mof", 0.0, EntropyFigure{10.96, false}},
    {Unsafe, "Password1!", "", 48.4, std::nullopt, 13.26, 62},
    {Bad, "xx", "", 0.0},
};

TEST(TextExport, WritesTheBannerAndTheTableOfTheRecords) {
  const ProgramVersionScope published(TarvokVersion());
  const struct {
    const char* expected_file;
    std::vector<PasswordRecord> records;
  } cases[] = {
      {"empty.txt", {}},
      {"statuses.txt", kEveryStatus},
      {"wide.txt", kWide},
      {"figures.txt", kFigures},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    export_text(out, c.records);
    EXPECT_EQ(out.str(), Expected(c.expected_file)) << c.expected_file;
  }
}

TEST(TextExport, LayoutHelpersCountCharactersNotBytes) {
  EXPECT_EQ(overlay_centered("|      |", "€§"), "|  €§  |");
  EXPECT_EQ(overlay_centered("|  |", "wider"), "wider");
  EXPECT_EQ(fit_width(3, "€u§ro"), "€u§");
  EXPECT_EQ(fit_width(4, "é"), "é   ");
  EXPECT_EQ(center_pad("€5", 7), "  €5");
  EXPECT_EQ(center_pad("100.0%", 5), "100.0%");
}

TEST(HtmlExport, WritesTheUtf8PageWithEscapedPasswords) {
  const ProgramVersionScope published(TarvokVersion());
  const std::vector<PasswordRecord> records = {
      {Ok, "kebmof", "keb-mof", 31.3, std::nullopt, std::nullopt, 40},
      {Unsafe, "a<b&\"c'>", "a<b-&", 40.6, std::nullopt, std::nullopt, 52},
      {Bad, "€uro§", "€u-ro§", 18.8, std::nullopt, std::nullopt, 24},
      {NotChecked, "x%sy", "", 0.0},
      {CheckFailed, "100%", "", 0.0},
      {Ok, "Tovvit", "Tov-vit", 0.0},
  };
  std::ostringstream out;
  export_html(out, records);
  EXPECT_EQ(out.str(), Expected("mixed.html"));
}

TEST(HtmlExport, AddsTheFigureColumnsThatTheRecordsFill) {
  const ProgramVersionScope published(TarvokVersion());
  std::ostringstream out;
  export_html(out, kFigures);
  EXPECT_EQ(out.str(), Expected("figures.html"));
}

// In the German window both formats write the figures as the window shows
// them: decimal commas, "Bit", "1 zu", "schwach", beside the German titles.
TEST(GermanExport, WritesTheFiguresInTheWindowsLanguage) {
  const ProgramVersionScope published(TarvokVersion());
  const WindowTranslation translation(QLocale("de_DE"), FindTranslationFolder(ProgramPath()));
  ASSERT_EQ(translation.Language(), "de");
  const struct {
    const char* expected_file;
    void (*write)(std::ostream& out, const std::vector<PasswordRecord>& records);
  } kFormats[] = {{"figures_de.txt", &export_text}, {"figures_de.html", &export_html}};
  for (const auto& format : kFormats) {
    std::ostringstream out;
    format.write(out, kFigures);
    EXPECT_EQ(out.str(), Expected(format.expected_file)) << format.expected_file;
  }
}

TEST(HtmlExport, EscapesTheFiveMarkupCharactersAndNothingElse) {
  EXPECT_EQ(html_escape("<a href=\"x\">'&amp;'</a>"),
            "&lt;a href=&quot;x&quot;&gt;&apos;&amp;amp;&apos;&lt;/a&gt;");
  EXPECT_EQ(html_escape("€%s\\n;#"), "€%s\\n;#");
}

}  // namespace
