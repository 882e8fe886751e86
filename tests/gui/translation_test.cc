// The window's languages: the translation files against the sources, the
// window in German under a German locale, and the German help.
#include "gui/window/window_translation.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/program_path.h"
#include "gui/dialogs/message_texts.h"
#include "gui/grid/grid_ctrl.h"
#include "gui/help/help.h"
#include "gui/rules/program_version.h"
#include "gui/rules/spoken_name_translation.h"
#include "gui/rules/string_table.h"
#include "tests/gui/config_home.h"
#include "tests/gui/main_window_fixture.h"
#include "tests/gui/tarvok_version.h"
#include "tests/helpers/files.h"
#include "tests/helpers/program_run.h"
#include "tests/helpers/temp_dir.h"

namespace {

struct TsMessage {
  QString context;
  QString source;
  QString translation;
  QString type;  // "unfinished", "vanished", "obsolete" or empty when done
};

std::vector<TsMessage> ReadTsFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
  std::vector<TsMessage> messages;
  QXmlStreamReader xml(&file);
  QString context;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"name") {
      context = xml.readElementText();
    } else if (xml.name() == u"message") {
      messages.push_back({context, {}, {}, {}});
    } else if (xml.name() == u"source" && !messages.empty()) {
      messages.back().source = xml.readElementText();
    } else if (xml.name() == u"translation" && !messages.empty()) {
      messages.back().type = xml.attributes().value("type").toString();
      messages.back().translation = xml.readElementText();
    }
  }
  EXPECT_FALSE(xml.hasError()) << path << ": " << xml.errorString().toStdString();
  return messages;
}

// What a translation must carry over from its source: the placeholders,
// the mnemonic mark and the key after a tab.
QStringList Marks(QString text) {
  QStringList marks;
  const QRegularExpression placeholder("%(\\d|l?[dius])");
  for (auto match = placeholder.globalMatch(text); match.hasNext();) {
    marks << match.next().captured();
  }
  marks.sort();
  text.remove("&&");
  if (text.contains('&')) marks << "&";
  if (text.contains('\t')) marks << "tab";
  return marks;
}

std::vector<std::string> TranslationSources() {
  std::vector<std::string> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(GUI_SOURCE_DIR) + "/translations")) {
    if (entry.path().extension() == ".ts") files.push_back(entry.path().string());
  }
  return files;
}

// Every text of the window's sources has a finished translation that keeps
// its placeholders and marks, and no translation is left of a text the
// sources dropped: lupdate, run over the sources into a copy of each .ts
// file, marks the first "unfinished" and the second "vanished".
TEST(TranslationFiles, TranslateEveryTextOfTheSources) {
  const std::vector<std::string> sources = TranslationSources();
  ASSERT_FALSE(sources.empty());
  for (const std::string& source : sources) {
    TempDir dir;
    const std::string copy = dir.File("check.ts");
    std::filesystem::copy_file(source, copy);
    std::vector<std::string> args;
    for (const QString& option : QString(LUPDATE_OPTIONS).split(' ', Qt::SkipEmptyParts))
      args.push_back(option.toStdString());
    args.insert(args.end(), {GUI_SOURCE_DIR, "-ts", copy});
    const ProgramRun run = RunProgram(LUPDATE, args);
    ASSERT_EQ(run.exit_code, 0) << run.err;

    const std::vector<TsMessage> messages = ReadTsFile(copy);
    EXPECT_GT(messages.size(), 50u);
    for (const TsMessage& message : messages) {
      const std::string where = source + ": " + message.context.toStdString() + " \"" +
                                message.source.toStdString() + "\"";
      EXPECT_TRUE(message.type.isEmpty()) << where << " is " << message.type.toStdString();
      EXPECT_FALSE(message.translation.isEmpty()) << where << " has no translation";
      EXPECT_EQ(Marks(message.translation), Marks(message.source)) << where;
    }
  }
}

// The environment of a German desktop session, for the test's lifetime.
class GermanLocale {
 public:
  GermanLocale() {
    for (const char* name : kNames) {
      if (const char* value = std::getenv(name)) m_saved[name] = value;
      unsetenv(name);
    }
    setenv("LANG", "de_DE.UTF-8", 1);
  }
  ~GermanLocale() {
    for (const char* name : kNames) {
      const auto saved = m_saved.find(name);
      if (saved != m_saved.end()) {
        setenv(name, saved->second.c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }

 private:
  static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::map<std::string, std::string> m_saved;
};

class GermanWindowTest : public MainWindowTest {
 protected:
  GermanLocale locale;
  WindowTranslation translation{QLocale::system(), FindTranslationFolder(ProgramPath())};
};

QStringList MenuTitles(QMainWindow& window) {
  QStringList titles;
  for (QAction* action : window.menuBar()->actions()) {
    if (!action->isSeparator()) titles << action->text();
  }
  return titles;
}

TEST_F(GermanWindowTest, SpeaksGermanInMenusControlsGridAndQtsDialogs) {
  ASSERT_EQ(translation.Language(), "de");
  prefs.settings.NumOfPass = 2;
  Open();
  Generate();
  EXPECT_EQ(MenuTitles(*window), QStringList({"&Datei", "&Bearbeiten", "&Hilfe"}));
  EXPECT_EQ(window->CommandAction(kPrintCommand)->text(), "&Drucken...");
  EXPECT_EQ(Find<QPushButton>(kGenerateButton)->text(), "&Erzeugen!");
  EXPECT_EQ(Grid()->GetItemText(0, 0), "Passwort");
  EXPECT_EQ(load_string(STR_STATUS_UNSAFE), "UNSICHER");
  EXPECT_EQ(load_string(STR_HTML_SPACE), "&nbsp;");  // markup stays
  // Qt's own texts, as its standard dialogs show them.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
  // The help in German: its topics describe the controls.
  EXPECT_EQ(Find(kCountEdit)->accessibleName(), "Anzahl Passwörter");
  EXPECT_TRUE(Find(kCountEdit)->accessibleDescription().contains("Passwörter"));
  // The passphrase's controls, the new columns and the preset bar.
  EXPECT_EQ(Find<QRadioButton>(kPassphraseRadio)->text(), "&Passphrasen erzeugen");
  EXPECT_EQ(Find<QComboBox>(kCapitalsCombo)->itemText(1), "Wortanfänge");
  EXPECT_EQ(Find(kWordsEdit)->accessibleName(), "Wörter");
  EXPECT_TRUE(Find(kWordsEdit)->accessibleDescription().contains("Passphrase"));
  // The entropy cells give their unit and decimal comma in German, as the
  // quality cells give their unit.
  int entropy_column = 0;
  while (entropy_column < Grid()->GetColumnCount() &&
         Grid()->GetItemText(0, entropy_column) != "Entropie") {
    ++entropy_column;
  }
  ASSERT_LT(entropy_column, Grid()->GetColumnCount());
  const std::string entropy(Grid()->GetItemText(1, entropy_column));
  EXPECT_TRUE(entropy.ends_with(" Bit") && entropy.find(',') != std::string::npos &&
              entropy.find('.') == std::string::npos)
      << entropy;
  EXPECT_EQ(window->findChild<QComboBox*>("presetList")->accessibleName(), "Vorgabe");
}

// The German captions have letters enough for all but one key: with the
// filter on, the filter and the minimum length share theirs.
TEST_F(GermanWindowTest, EveryControlHasItsOwnAccessKeyInEveryState) {
  const ProgramVersionScope published(TarvokVersion());
  const ConfigHome home;
  home.WriteStore(OnePresetStore());
  Open();
  ExpectEveryAccessKeyOnceInEveryState({{"Fi&lter:", "Mindest&länge:"}});
}

// The hyphenated form's spelled-out names are German in the German window,
// in the grid as in what is copied, exported or printed from its records.
TEST_F(GermanWindowTest, SpellsOutTheHyphenatedFormInGerman) {
  prefs.settings.NumOfPass = 20;
  Open();
  Generate();
  ASSERT_EQ(Grid()->GetItemText(0, 1), "Silbengetrennt");
  const std::set<std::string_view> english_names = [] {
    std::set<std::string_view> names;
    for (const SpokenName& entry : SpokenNames) names.insert(entry.name);
    return names;
  }();
  ASSERT_EQ(window->Results().size(), 20u);
  for (int row = 1; row <= 20; ++row) {
    const PasswordRecord& record = window->Results()[static_cast<std::size_t>(row - 1)];
    SCOPED_TRACE(record.Password);
    EXPECT_EQ(Grid()->GetItemText(row, 1), record.Hyphenated);
    const QStringList parts = QString::fromStdString(record.Hyphenated).split('-');
    // Every password holds a numeral, spelled out in German.
    EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [](const QString& part) {
      return QStringList{"EINS",  "ZWEI",   "DREI", "VIER", "FÜNF",
                         "SECHS", "SIEBEN", "ACHT", "NEUN", "NULL"}
          .contains(part);
    }));
    for (const QString& part : parts) {
      // TILDE and BACKSLASH read alike in both languages.
      if (part != "TILDE" && part != "BACKSLASH") {
        EXPECT_EQ(english_names.count(part.toStdString()), 0u) << part.toStdString();
      }
    }
  }
}

// The rule's note beside the Rules field is in German: its refusal and
// its notes, each found by its identity, the user's words kept.
TEST_F(GermanWindowTest, ShowsTheRulesNotesInGerman) {
  Open();
  Click(kRandomRadio);
  Type(kRulesEdit, "minlength: 20; Foo: bar; maxlength: 16");
  EXPECT_EQ(Find<QLabel>(kRulesNote)->text().toStdString(),
            "minlength: 20 liegt über maxlength: 16\nunbekannte Eigenschaft „foo“ ignoriert");
  Type(kRulesEdit, "maxlength: 12");
  EXPECT_EQ(Find<QLabel>(kRulesNote)->text().toStdString(),
            "maxlength: 12 liegt unter 15 Zeichen; NIST SP 800-63B-4 verlangt mindestens 15, "
            "wenn ein Passwort der einzige Faktor ist");
}

// The names of the hyphenated form in the window's language: a part is a
// name only where the password holds its symbol, so a syllable that reads
// like one keeps its letters, as does a symbol without a name; the English
// window keeps the engine's names. The translation tools see the engine's
// names in its order.
TEST(SpokenNameTranslation, TranslatesTheNamesOfThePasswordsSymbols) {
  for (std::size_t i = 0; i < SpokenNames.size(); ++i)
    EXPECT_EQ(kSpokenNameTexts[i], SpokenNames[i].name) << i;
  const struct {
    const char* password;
    const char* hyphenated;
    const char* german;
  } kCases[] = {
      {"ab1!Cd", "ab-ONE-EXCLAMATION_POINT-Cd", "ab-EINS-AUSRUFEZEICHEN-Cd"},
      {"ONE1", "ONE-ONE", "ONE-EINS"},
      {"7-#", "SEVEN-HYPHEN-CROSSHATCH", "SIEBEN-BINDESTRICH-RAUTE"},
      {"\u20acab5>", "\u20ac-ab-FIVE-GREATER_THAN", "\u20ac-ab-F\u00dcNF-GR\u00d6SSER_ALS"},
      {"", "", ""},
  };
  const SpokenNameTranslation english;
  const WindowTranslation translation(QLocale("de_DE"), FindTranslationFolder(ProgramPath()));
  const SpokenNameTranslation german;
  for (const auto& c : kCases) {
    std::string in_english = c.hyphenated;
    english.Translate(c.password, in_english);
    EXPECT_EQ(in_english, c.hyphenated);
    std::string in_german = c.hyphenated;
    german.Translate(c.password, in_german);
    EXPECT_EQ(in_german, c.german);
  }
}

// Every note and refusal of password rules has its German text, with the
// same values in place.
TEST(WindowTranslation, TranslatesEveryRuleMessage) {
  const WindowTranslation translation(QLocale("de_DE"), FindTranslationFolder(ProgramPath()));
  for (std::size_t id = 0; id < kRuleMessageCount; ++id) {
    const RuleMessage message{static_cast<RuleMessageId>(id), {"<1>", "<2>", "<3>"}};
    const std::string english = EnglishText(message);
    SCOPED_TRACE(english);
    const QString german = TranslatedRuleMessage(message);
    EXPECT_NE(german.toStdString(), english);
    for (const std::string& value : message.values)
      EXPECT_EQ(german.contains(QString::fromStdString(value)),
                english.find(value) != std::string::npos);
  }
}

TEST(WindowTranslation, KeepsEnglishWhereTheProgramHasNoTranslation) {
  for (const char* name : {"en_US", "fr_FR", "C"}) {
    const WindowTranslation translation(QLocale(name), FindTranslationFolder(ProgramPath()));
    EXPECT_EQ(translation.Language(), "") << name;
    EXPECT_EQ(load_string(STR_PASSWORD), "Password") << name;
  }
  {
    const WindowTranslation translation(QLocale("de_AT"), FindTranslationFolder(ProgramPath()));
    EXPECT_EQ(load_string(STR_PASSWORD), "Passwort");
  }
  EXPECT_EQ(load_string(STR_PASSWORD), "Password");  // removed with the translation
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
}

// The messages that come in English from the engine and the entry function
// are shown in the window's language, values carried over; others as they
// are, and all of them unchanged in English.
TEST(WindowTranslation, TranslatesTheKnownMessagesWithTheirValues) {
  struct Case {
    const char* english;
    const char* german;
  };
  constexpr Case kCases[] = {
      {"Enter value between 1 and 65536", "Geben Sie einen Wert zwischen 1 und 65536 ein"},
      {"Invalid conditions", "Ungültige Bedingungen"},
      {"Enter at most 8 characters", "Geben Sie höchstens 8 Zeichen ein"},
      {"BloomException: the file is no filter", "BloomException: the file is no filter"},
      {"Enter value between %2 and 7", "Geben Sie einen Wert zwischen %2 und 7 ein"},
      {"/tmp/w.txt: Line 3 of the word list holds a control character",
       "/tmp/w.txt: Zeile 3 der Wortliste enthält ein Steuerzeichen"},
      {"/tmp/%1.txt: the word list has 5 distinct words; at least 100 are needed",
       "/tmp/%1.txt: die Wortliste hat 5 verschiedene Wörter; mindestens 100 sind nötig"},
      {"A preset name has at most 64 characters.",
       "Der Name einer Vorgabe hat höchstens 64 Zeichen."},
      {"Please select a symbol set", "Bitte wählen Sie einen Zeichenvorrat"},
      {"BloomException: Unknown filter format", "BloomException: Unbekanntes Filterformat"},
      {"Cannot write the file /tmp/out.txt: No such file or directory (error 2)",
       "Die Datei /tmp/out.txt kann nicht geschrieben werden: No such file or directory (Fehler 2)"},
      // A rule's refusal, as a run's message box shows it.
      {"'required: digit': no allowed character meets it after Exclude",
       "„required: digit“: nach dem Ausschließen erfüllt sie kein erlaubtes Zeichen"},
  };
  for (const Case& c : kCases) EXPECT_EQ(TranslatedMessage(c.english).toStdString(), c.english);
  const WindowTranslation translation(QLocale("de_DE"), FindTranslationFolder(ProgramPath()));
  for (const Case& c : kCases) EXPECT_EQ(TranslatedMessage(c.english).toStdString(), c.german);
}

// The German help files have the English ones' topics, and the translation
// names them.
TEST(WindowTranslation, TheGermanHelpHasEveryTopic) {
  const std::optional<std::string> folder = FindHelpFolder(ProgramPath());
  ASSERT_TRUE(folder);
  const std::map<std::uint32_t, std::string> english = LoadHelpTopics(folder);
  const WindowTranslation translation(QLocale("de_DE"), FindTranslationFolder(ProgramPath()));
  const std::map<std::uint32_t, std::string> german = LoadHelpTopics(folder);
  ASSERT_EQ(german.size(), english.size());
  for (const auto& [topic, text] : english) {
    ASSERT_TRUE(german.count(topic)) << std::hex << topic;
    EXPECT_NE(german.at(topic), text) << std::hex << topic << " is not translated";
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(*folder + "/manual_de.html"));
}

}  // namespace
