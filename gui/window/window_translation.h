// The window's language: the program's translation for the desktop's locale
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, as Qt reads them) and Qt's own, so
// that the standard dialogs speak the same language. English, the language
// the texts are written in, needs neither.
#pragma once

#include <QLocale>
#include <QTranslator>

#include <optional>
#include <string>

inline constexpr char kTranslationsFolder[] = "translations";
inline constexpr char kTranslationName[] = "tarvok";  // tarvok_de.qm

// The folder of the program's .qm files: translations/ beside the program,
// else share/tarvok/translations; nullopt when neither holds one for
// German, the translation that always ships.
std::optional<std::string> FindTranslationFolder(const std::string& program_file);

// Installs, for its lifetime, the translations of the first language of
// `locale` that the program has in `folder`, with Qt's translation of
// that language from Qt's own folder. Nothing when the program has none
// (the window stays English), or Qt has none (its dialogs do).
class WindowTranslation {
 public:
  WindowTranslation(const QLocale& locale, const std::optional<std::string>& folder);
  ~WindowTranslation();
  WindowTranslation(const WindowTranslation&) = delete;
  WindowTranslation& operator=(const WindowTranslation&) = delete;

  // The translation's language ("de"), empty for English.
  QString Language() const { return m_language; }

 private:
  QTranslator m_program;
  QTranslator m_qt;
  QString m_language;
};
