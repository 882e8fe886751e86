/*
 * Puts English messages into the user's language through entries whose %1, %2 marks stand for
 * values. A finished text is taken apart: a system error number at its end is split off first,
 * then the table's entries, turned into patterns, are tried until one fits, and the values it
 * captures are set into that entry's translation. A rule message skips this search, since it
 * brings its identity and its values separately. QT_TRANSLATE_NOOP only marks the literals for
 * Qt's translation tools, so the exact English wording of an entry is also its lookup key and has
 * to match the text that is sent here.
 */
#include "gui/dialogs/message_texts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace {

// clang-format off
constexpr const char* kMessageTexts[] = {
    // The checks of the settings before a run
    QT_TRANSLATE_NOOP("Messages", "Enter value between %1 and %2"),
    QT_TRANSLATE_NOOP("Messages", "Enter at most %1 characters"),
    QT_TRANSLATE_NOOP("Messages", "Invalid number of passwords"),
    QT_TRANSLATE_NOOP("Messages", "Invalid number of words"),
    QT_TRANSLATE_NOOP("Messages", "Invalid separator"),
    QT_TRANSLATE_NOOP("Messages", "The separator is not valid UTF-8 text"),
    QT_TRANSLATE_NOOP("Messages", "The separator may not contain control characters"),
    QT_TRANSLATE_NOOP("Messages", "Invalid value for maximum password length"),
    QT_TRANSLATE_NOOP("Messages", "Invalid value for minimum password length"),
    QT_TRANSLATE_NOOP("Messages", "Maximum password length is less than minimum password length"),
    QT_TRANSLATE_NOOP("Messages", "Invalid conditions"),
    QT_TRANSLATE_NOOP("Messages", "Please select a symbol set"),
    QT_TRANSLATE_NOOP("Messages", "Invalid excluded symbols"),
    QT_TRANSLATE_NOOP("Messages", "Invalid included symbols"),
    QT_TRANSLATE_NOOP("Messages", "Control characters cannot be used as symbols"),
    // Password rules and sites
    QT_TRANSLATE_NOOP("Messages", "Invalid password rules"),
    QT_TRANSLATE_NOOP("Messages", "Unknown site"),
    QT_TRANSLATE_NOOP("Messages", "No password rules are known for the site '%1'"),
    // The notes and refusals of password rules, the texts of RuleMessageId
    QT_TRANSLATE_NOOP("Messages", "'%1' has no value; ignored"),
    QT_TRANSLATE_NOOP("Messages", "'%1: %2' is not a number; ignored"),
    QT_TRANSLATE_NOOP("Messages", "unknown property '%1' ignored"),
    QT_TRANSLATE_NOOP("Messages", "unknown character class '%1' ignored"),
    QT_TRANSLATE_NOOP("Messages", "characters outside printable ASCII dropped from a bracket set"),
    QT_TRANSLATE_NOOP("Messages", "'-' dropped from a bracket set: it counts only as the first character"),
    QT_TRANSLATE_NOOP("Messages", "maxlength: %1 is below %2 characters; NIST SP 800-63B-4 asks for at least %3 when a password is the only factor"),
    QT_TRANSLATE_NOOP("Messages", "The rules are not valid UTF-8 text"),
    QT_TRANSLATE_NOOP("Messages", "The rules may not contain control characters"),
    QT_TRANSLATE_NOOP("Messages", "minlength: %1 is above maxlength: %2"),
    QT_TRANSLATE_NOOP("Messages", "minlength: %1 is above %2, the longest password made"),
    QT_TRANSLATE_NOOP("Messages", "maxlength: 0 leaves no password"),
    QT_TRANSLATE_NOOP("Messages", "'%1': no allowed character meets it after Exclude"),
    QT_TRANSLATE_NOOP("Messages", "'%1': no allowed character meets it"),
    QT_TRANSLATE_NOOP("Messages", "The rule allows no character"),
    QT_TRANSLATE_NOOP("Messages", "Exclude leaves no character the rule allows"),
    QT_TRANSLATE_NOOP("Messages", "The rule requires %1 different sets; at most %2 can be met"),
    QT_TRANSLATE_NOOP("Messages", "The rule's limits and required sets are too many to count exactly"),
    QT_TRANSLATE_NOOP("Messages", "The rule requires %1 different sets in at most %2 characters"),
    QT_TRANSLATE_NOOP("Messages", "The rule's limits leave no password of %1 to %2 characters"),
    // The filter
    QT_TRANSLATE_NOOP("Messages", "Unable to open filter"),
    QT_TRANSLATE_NOOP("Messages", "Unable to use bloom filter"),
    QT_TRANSLATE_NOOP("Messages", "Cannot open the filter %1: %2"),
    QT_TRANSLATE_NOOP("Messages", "Cannot read the filter %1: %2"),
    QT_TRANSLATE_NOOP("Messages", "BloomException: Filter not opened"),
    QT_TRANSLATE_NOOP("Messages", "BloomException: Filter not loaded into memory"),
    QT_TRANSLATE_NOOP("Messages", "BloomException: Unknown filter format"),
    QT_TRANSLATE_NOOP("Messages", "BloomException: Unsupported version"),
    QT_TRANSLATE_NOOP("Messages", "BloomException: Illegal operation"),
    QT_TRANSLATE_NOOP("Messages", "BloomException: Bloom filter corrupted"),
    // The word list of passphrases
    QT_TRANSLATE_NOOP("Messages", "Unable to use word list"),
    QT_TRANSLATE_NOOP("Messages", "%1: is a folder, not a word list"),
    QT_TRANSLATE_NOOP("Messages", "%1: the word list is larger than %2 MiB"),
    QT_TRANSLATE_NOOP("Messages", "%1: Line %2 of the word list is not UTF-8 text"),
    QT_TRANSLATE_NOOP("Messages", "%1: Line %2 of the word list holds a control character"),
    QT_TRANSLATE_NOOP("Messages", "%1: Line %2 of the word list has more than %3 characters"),
    QT_TRANSLATE_NOOP("Messages", "%1: the word list has %2 distinct words; at least %3 are needed"),
    // The names of presets
    QT_TRANSLATE_NOOP("Messages", "A preset name must be valid UTF-8."),
    QT_TRANSLATE_NOOP("Messages", "Enter a name for the preset."),
    QT_TRANSLATE_NOOP("Messages", "A preset name has at most %1 characters."),
    QT_TRANSLATE_NOOP("Messages", "A preset name cannot hold control characters, backslashes or square brackets."),
    QT_TRANSLATE_NOOP("Messages", "A preset name cannot start or end with a blank."),
    // Failures of commands and of the program
    QT_TRANSLATE_NOOP("Messages", "Cannot write the file %1: %2"),
    QT_TRANSLATE_NOOP("Messages", "Cannot write %1: only a regular file can hold an export"),
    QT_TRANSLATE_NOOP("Messages", "Cannot print into the file %1: %2"),
    QT_TRANSLATE_NOOP("Messages", "Cannot print on the printer %1: %2"),
    QT_TRANSLATE_NOOP("Messages", "Export failure"),
    QT_TRANSLATE_NOOP("Messages", "Printing failure"),
    QT_TRANSLATE_NOOP("Messages", "Bloom Exception"),
    QT_TRANSLATE_NOOP("Messages", "Win32 Exception"),
    QT_TRANSLATE_NOOP("Messages", "Invalid Argument Exception"),
    QT_TRANSLATE_NOOP("Messages", "Runtime Error Exception"),
    QT_TRANSLATE_NOOP("Messages", "Options Error"),
    QT_TRANSLATE_NOOP("Messages", "C++ Exception"),
    QT_TRANSLATE_NOOP("Messages", "Unprocessed C++ Exception"),
};
// clang-format on

// A message and the system's error number after it.
constexpr char kErrorNumberText[] = QT_TRANSLATE_NOOP("Messages", "%1 (error %2)");

// The entry as a pattern of the whole text, each %N a value of its own.
QRegularExpression EntryPattern(const char* entry) {
  // The split keeps empty pieces, so a mark at the very end still gets its group: "Enter value
  // between %1 and %2" gives "Enter value between ", " and " and an empty piece, which the join
  // below turns into two groups.
  QStringList words = QString::fromUtf8(entry).split(QRegularExpression("%\\d"));
  // The fixed words are escaped because some hold characters with a meaning in patterns, such as
  // the full stop that ends "Enter a name for the preset."
  for (QString& word : words) word = QRegularExpression::escape(word);
  // Groups are counted from left to right, so an entry has to number its marks in the order in
  // which they appear; only its translation may reorder them. The anchors demand that the whole
  // text fits, so "Unable to open filter" is not found inside a longer message. Each group needs
  // at least one character and does not cross a line break; a text with an empty value therefore
  // fits no entry through that group.
  return QRegularExpression(QRegularExpression::anchoredPattern(words.join("(.+)")));
}

// `translated` with each %N replaced by the Nth of `values`, all in one
// pass, so that a value holding "%2" stays as it is.
QString WithValues(const QString& translated, const QStringList& values) {
  // One digit is read per mark, so "%12" means value 1 followed by the character 2, and an entry
  // can use at most the marks %1 to %9.
  static const QRegularExpression kMark("%(\\d)");
  QString text;
  qsizetype copied = 0;
  // Copies the text between marks and then the value of each mark. For "Enter at most %1
  // characters" and the value 20, the mark spans positions 14 to 16: the first 14 characters are
  // copied, then "20", and `copied` becomes 16. The search runs over `translated` alone, so
  // inserted values are not searched for marks.
  for (auto marks = kMark.globalMatch(translated); marks.hasNext();) {
    const QRegularExpressionMatch mark = marks.next();
    text += translated.mid(copied, mark.capturedStart() - copied);
    const int number = mark.captured(1).toInt();
    // Marks count from 1 and the list from 0. A mark without a value, such as %0 or %3 with two
    // values, stays in the text as written.
    text += number >= 1 && number <= values.size() ? values[number - 1] : mark.captured();
    copied = mark.capturedEnd();
  }
  // The rest after the last mark, or the whole text when it has no mark.
  return text + translated.mid(copied);
}

}  // namespace

QString TranslatedMessage(const std::string& text) {
  // The system's error number that ends a message of a failed file.
  static const QRegularExpression kErrorNumber(R"(^(.+) \(error (-?\d+)\)$)",
                                               QRegularExpression::DotMatchesEverythingOption);
  const QString english = QString::fromStdString(text);
  // The number goes first because no entry of the table includes it: "Cannot open the filter
  // /path/x.bf: No such file or directory (error 2)" is split into the message before the bracket
  // and "2". The message is then translated by a call to this same function, which ends because
  // each round works on a shorter text. An unknown message stays English inside the translated
  // frame.
  if (const QRegularExpressionMatch number = kErrorNumber.match(english); number.hasMatch()) {
    // Both values go into one arg() call, which replaces them in a single pass; with two chained
    // calls, a "%2" inside the message, say from a file name, would be taken for the mark of the
    // number.
    return QCoreApplication::translate("Messages", kErrorNumberText)
        .arg(TranslatedMessage(number.captured(1).toStdString()), number.captured(2));
  }
  // The first entry that fits wins, so the order of the table decides when a text could fit two
  // entries.
  for (const char* entry : kMessageTexts) {
    // Groups take as much as they can, so with "Cannot open the filter %1: %2" the text is cut at
    // its last ": ", and a path that holds ": " itself stays whole in the first value.
    const QRegularExpressionMatch match = EntryPattern(entry).match(english);
    // Element 0 of the captured texts is the whole match; dropping it makes the first group the
    // value of %1.
    if (match.hasMatch())
      return WithValues(QCoreApplication::translate("Messages", entry),
                        match.capturedTexts().mid(1));
  }
  return english;
}

// No pattern is matched here, so values that are empty or hold line breaks are carried over too.
QString TranslatedRuleMessage(const RuleMessage& message) {
  QStringList values;
  for (const std::string& value : message.values) values.append(QString::fromStdString(value));
  // A named copy, so that the pointer from c_str() stays valid during the lookup. Without a
  // translation for it, Qt returns this English text, and its marks are filled all the same.
  const std::string english(EnglishTemplate(message.id));
  return WithValues(QCoreApplication::translate("Messages", english.c_str()), values);
}
