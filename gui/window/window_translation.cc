/*
 * Loads the program's and Qt's translators and hands SetTextTranslator a lookup that goes through
 * them. `m_language` stays empty unless the program's file loaded, and the destructor undoes the
 * installation only when it is set.
 */
#include "gui/window/window_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include "gui/rules/program_data.h"
#include "gui/rules/translated_text.h"

namespace {

std::string QtTranslatedText(const char* context, const char* text) {
  return QCoreApplication::translate(context, text).toStdString();
}

}  // namespace

std::optional<std::string> FindTranslationFolder(const std::string& program_file) {
  return FindProgramDataFolder(program_file, kTranslationsFolder,
                               std::string(kTranslationName) + "_de.qm");
}

WindowTranslation::WindowTranslation(const QLocale& locale,
                                     const std::optional<std::string>& folder) {
  if (!folder) return;
  // Tries the locale's languages in order ("de-DE", "de", ...), so an English
  // locale finds no file and keeps the texts as written.
  if (!m_program.load(locale, kTranslationName, "_", QString::fromStdString(*folder))) {
    return;
  }
  m_language = m_program.language();
  QCoreApplication::installTranslator(&m_program);
  // Goes by the language loaded, not by `locale`: if French is wanted first but only German is
  // found, Qt's dialogs turn German too.
  if (m_qt.load(QLocale(m_language), "qtbase", "_",
                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&m_qt);
  }
  SetTextTranslator(&QtTranslatedText);
}

WindowTranslation::~WindowTranslation() {
  if (m_language.isEmpty()) return;
  SetTextTranslator(nullptr);
  // Does nothing if Qt's file did not load and `m_qt` was never installed.
  QCoreApplication::removeTranslator(&m_qt);
  QCoreApplication::removeTranslator(&m_program);
}
