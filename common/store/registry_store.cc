/*
 * Keeps the user's settings in a text file laid out like a registry export, and gives typed access
 * to them. Parsing turns each readable line into an entry that holds both its decoded value and
 * the text it was written as, so lines nobody changes go back out with their data as read.
 * Sections stay in file order in one vector, and an index from lower-cased key to positions must
 * be kept in step with it. The store reads the whole file, lets a callback change the document and
 * replaces the file in one go. Lines that could not be read are missing from the new file, so the
 * old bytes are first put beside it.
 */
#include "common/store/registry_store.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "common/platform/atomic_file.h"
#include "common/platform/foreign_owner.h"
#include "common/platform/program_path.h"

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kDwordPrefix = "dword:";
constexpr std::string_view kExpandPrefix = "hex(2):";
constexpr std::string_view kBlanks = " \t";

// Folds A to Z only, independent of the locale. Bytes of UTF-8 sequences pass unchanged, so names
// that differ in the case of a non-ASCII letter count as different.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The form of std::equal with both ends compares the lengths too, so a name never matches a mere
  // prefix of another.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// Makes the keys of the section index. It must fold exactly as SameIgnoringCase does, or the index
// and RemoveSection would disagree on which sections belong to one key.
std::string LowerAsciiText(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  // Text made of blanks only must leave here: substr throws when it is given npos as its start.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = LowerAscii(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The inverse of Unquote. Line breaks have to be escaped because the parser works line by line;
// a"b becomes "a\"b" in the file.
std::string Quote(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    switch (c) {
      case '\\':
        quoted += "\\\\";
        break;
      case '"':
        quoted += "\\\"";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      default:
        quoted += c;
    }
  }
  return quoted + '"';
}

// Reads a quoted text that starts at text[0]; returns the text and moves
// `text` past the closing quote. A backslash before anything but \ " n r
// stays a backslash.
std::optional<std::string> Unquote(std::string_view& text) {
  if (text.empty() || text.front() != '"') return std::nullopt;
  std::string result;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      text.remove_prefix(i + 1);
      return result;
    }
    if (c == '\\' && i + 1 < text.size()) {
      const char next = text[i + 1];
      if (next == '\\' || next == '"' || next == 'n' || next == 'r') {
        result += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        // Steps over the escaped character, so that an escaped quote does not end the text.
        ++i;
        continue;
      }
    }
    result += c;
  }
  // No closing quote was found; `text` has not been moved.
  return std::nullopt;
}

// Takes one to eight digits, so the shifts never push a digit out of the 32 bits. "1f" gives 1,
// then 1 * 16 + 15 = 31.
std::optional<std::uint32_t> ParseDword(std::string_view digits) {
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t number = 0;
  for (const char c : digits) {
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    number = number << 4 | static_cast<std::uint32_t>(digit);
  }
  return number;
}

// The bytes of a hex list "00,4a,..." that may run over lines ending in '\'.
std::optional<std::string> ParseHexBytes(std::string_view list) {
  std::string bytes;
  // The first digit of a byte whose second is still to come, or -1 between bytes. A separator or
  // the end of the list is accepted only at -1, so "4a,0" is refused while an empty list gives no
  // bytes.
  int high = -1;
  for (const char c : list) {
    if (c == ',' || c == '\\' || c == '\n' || c == '\r' || c == ' ' || c == '\t') {
      if (high >= 0) return std::nullopt;  // a byte needs two digits
      continue;
    }
    const int digit = HexDigit(c);
    if (digit < 0) return std::nullopt;
    if (high < 0) {
      high = digit;
    } else {
      bytes += static_cast<char>(high << 4 | digit);
      high = -1;
    }
  }
  if (high >= 0) return std::nullopt;
  return bytes;
}

// Writes one to four bytes, the first telling how many follow and each later one carrying six
// bits. 0x20AC takes three: E2 82 AC. Surrogates are not checked for here; TextOfUtf16 replaces
// lone ones beforehand.
void AppendUtf8(std::string& out, std::uint32_t code_point) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | code_point >> 6);
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | code_point >> 12);
    out += static_cast<char>(0x80 | (code_point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code_point >> 18);
    out += static_cast<char>(0x80 | (code_point >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code_point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

// The text of UTF-16LE bytes whose last character is the terminating zero;
// nullopt for data that is not terminated so.
std::optional<std::string> TextOfUtf16(std::string_view bytes) {
  if (bytes.size() < 2 || bytes.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint32_t> units;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    // The step through unsigned char keeps a byte of 0x80 or more from being sign-extended over
    // the other half of the unit.
    units.push_back(static_cast<unsigned char>(bytes[i]) |
                    static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8);
  }
  if (units.back() != 0) return std::nullopt;
  std::string text;
  // Stops at the first zero, so anything between an embedded zero and the last one is left out of
  // the decoded text.
  for (std::size_t i = 0; i < units.size() && units[i] != 0; ++i) {
    std::uint32_t unit = units[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] < 0xE000) {
      // Joins a surrogate pair and consumes its second half: D83D DE00 gives 0x10000 + 0xF400 +
      // 0x200 = 0x1F600.
      unit = 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00);
    } else if (unit >= 0xD800 && unit < 0xE000) {
      unit = 0xFFFD;  // a lone surrogate
    }
    AppendUtf8(text, unit);
  }
  return text;
}

// The typed value of the data written after '='; nullopt when unreadable.
std::optional<RegistryValue> ParseData(std::string_view data) {
  RegistryValue value;
  if (!data.empty() && data.front() == '"') {
    std::optional<std::string> text = Unquote(data);
    // Unquote has moved `data` past the closing quote; only blanks may follow it.
    if (!text || !Trim(data).empty()) return std::nullopt;
    value.type = RegistryType::String;
    value.text = std::move(*text);
    return value;
  }
  if (StartsWithIgnoringCase(data, kDwordPrefix)) {
    const std::optional<std::uint32_t> number = ParseDword(data.substr(kDwordPrefix.size()));
    if (!number) return std::nullopt;
    value.type = RegistryType::Dword;
    value.number = *number;
    return value;
  }
  // Accepts every hex form, such as hex: or hex(7):, if its bytes are well formed. Only hex(2)
  // with terminated text is decoded; the rest return the value with its default type, and their
  // data survives as the text of the line.
  if (StartsWithIgnoringCase(data, "hex")) {
    const std::size_t colon = data.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::optional<std::string> bytes = ParseHexBytes(data.substr(colon + 1));
    if (!bytes) return std::nullopt;
    if (StartsWithIgnoringCase(data, kExpandPrefix)) {
      if (std::optional<std::string> text = TextOfUtf16(*bytes)) {
        value.type = RegistryType::ExpandString;
        value.text = std::move(*text);
      }
    }
    return value;
  }
  if (data == "-") return value;  // the mark that deletes a value on import
  return std::nullopt;
}

// Takes the next line off `text`, without its line end and trailing blanks.
std::string_view TakeLine(std::string_view& text) {
  // The last line may lack a line end: npos is then cut to the size, and the remove_prefix below
  // is limited likewise.
  const std::size_t end = std::min(text.find('\n'), text.size());
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(std::min(end + 1, text.size()));
  // A line of blanks only gives npos + 1 = 0, hence an empty line. The '\r' in the set takes care
  // of CRLF files.
  return line.substr(0, line.find_last_not_of(" \t\r") + 1);
}

// Always eight digits, so 31 becomes dword:0000001f: 14 characters and the NUL, which fit the
// buffer.
std::string DwordData(std::uint32_t number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "dword:%08x", number);
  return digits;
}

}  // namespace

bool SameRegistryName(std::string_view a, std::string_view b) { return SameIgnoringCase(a, b); }

// The strict reading: one damaged line makes the whole text fail, where ParseKeepingGoodLines
// returns what it could read.
std::optional<RegistryDocument> RegistryDocument::Parse(std::string_view text) {
  RegistryDocument document = ParseKeepingGoodLines(text);
  if (document.Damaged()) return std::nullopt;
  return document;
}

// The positions in m_sections of all sections with this key, in file order and never an empty
// list; null for an unknown key. RemoveSection rebuilds the index, so the pointer must not be kept
// across it.
const std::vector<std::size_t>* RegistryDocument::SectionsOf(std::string_view key) const {
  const auto found = m_sectionIndex.find(LowerAsciiText(key));
  return found != m_sectionIndex.end() ? &found->second : nullptr;
}

void RegistryDocument::AddSection(std::string key) {
  // Must come before the push below, as the present size is the position the new section will get,
  // and the key is moved away there.
  m_sectionIndex[LowerAsciiText(key)].push_back(m_sections.size());
  m_sections.push_back({std::move(key), {}});
}

// Goes through the text once, adding each entry to the section opened last. A line that cannot be
// read is noted by its number, counted from 1, and left out; it does not stop the parse.
RegistryDocument RegistryDocument::ParseKeepingGoodLines(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
  RegistryDocument document;
  bool first_line = true;
  // After a damaged section line its values belong to no known key.
  bool in_damaged_section = false;
  std::size_t line_number = 0;
  const auto drop = [&] { document.m_droppedLines.push_back(line_number); };
  const auto take_line = [&] {
    ++line_number;
    return TakeLine(text);
  };
  while (!text.empty()) {
    const std::string_view line = Trim(take_line());
    if (line.empty()) continue;
    // The header counts only as the first line that is not blank. Its absence is no damage, but
    // further down it is dropped like any unreadable line.
    const bool header = first_line && line == kHeader;
    first_line = false;
    if (header) continue;

    if (line.front() == '[') {
      // The shortest good line has a key of one character, as in "[a]"; "[]" and "[" are damaged.
      in_damaged_section = line.back() != ']' || line.size() < 3;
      if (in_damaged_section) {
        drop();
      } else {
        document.AddSection(std::string(line.substr(1, line.size() - 2)));
      }
      continue;
    }
    // Stands before the test for comments, so the comments of a damaged section are dropped with
    // its values.
    if (in_damaged_section) {
      drop();
      continue;
    }
    if (line.front() == ';') {
      if (document.m_sections.empty()) {
        document.m_leadingComments.emplace_back(line);
      } else {
        // An entry without a name: Text writes it as it stands and FindLine passes over it, while
        // it keeps its place among the values.
        document.m_sections.back().lines.push_back({std::string(line), {}, {}, {}});
      }
      continue;
    }
    if (document.m_sections.empty()) {
      drop();
      continue;
    }

    Line entry;
    std::string_view rest = line;
    // The key's default value, which is found under the empty name.
    if (rest.front() == '@') {
      entry.name = "";
      entry.name_token = "@";
      rest.remove_prefix(1);
    } else {
      const std::string_view before = rest;
      entry.name = Unquote(rest);
      if (!entry.name) {
        drop();
        continue;
      }
      // Keeps the name as spelled in the file, which is what Unquote consumed: of the five
      // characters in "a"=1 two are left, so the token is the first three.
      entry.name_token = std::string(before.substr(0, before.size() - rest.size()));
    }
    rest = Trim(rest);
    if (rest.empty() || rest.front() != '=') {
      drop();
      continue;
    }
    rest = Trim(rest.substr(1));
    std::string data(rest);
    // A hex list goes on over the lines that follow a line ending in '\'.
    while (!data.empty() && data.back() == '\\' && StartsWithIgnoringCase(data, "hex") &&
           !text.empty()) {
      // The line break stays in the data, so that Text writes the list over the same lines;
      // ParseHexBytes skips it. If the joined list proves unreadable, it is noted once, under the
      // number of its last line.
      data += '\n';
      data += take_line();
    }
    std::optional<RegistryValue> value = ParseData(data);
    if (!value) {
      drop();
      continue;
    }
    entry.text = std::move(data);
    entry.value = std::move(*value);
    document.m_sections.back().lines.push_back(std::move(entry));
  }
  return document;
}

// Uses '\n' line ends and one blank line after each section, whatever the file had. Dropped lines
// do not appear.
std::string RegistryDocument::Text() const {
  std::string text(kHeader);
  text += "\n\n";
  for (const std::string& comment : m_leadingComments) text += comment + '\n';
  if (!m_leadingComments.empty()) text += '\n';
  for (const Section& section : m_sections) {
    text += '[' + section.key + "]\n";
    for (const Line& line : section.lines) {
      if (line.name) text += line.name_token + '=';
      text += line.text + '\n';
    }
    text += '\n';
  }
  return text;
}

// The pointer leads into the document's own lines, so a later Set or RemoveSection may leave it
// dangling.
const RegistryValue* RegistryDocument::Find(std::string_view key, std::string_view name) const {
  const Line* line = FindLine(key, name);
  return line != nullptr ? &line->value : nullptr;
}

const RegistryDocument::Line* RegistryDocument::FindLine(std::string_view key,
                                                         std::string_view name) const {
  const std::vector<std::size_t>* sections = SectionsOf(key);
  if (sections == nullptr) return nullptr;
  // The search runs on after a match, through every section of the key, because the last line with
  // a name is the one that counts.
  const Line* found = nullptr;
  for (const std::size_t at : *sections) {
    for (const Line& line : m_sections[at].lines) {
      if (line.name && SameIgnoringCase(*line.name, name)) found = &line;
    }
  }
  return found;
}

// Puts `data` in the file and `value` in memory without comparing them; the caller must pass two
// forms of the same thing, as SetDword and SetString do.
void RegistryDocument::Set(std::string_view key, std::string_view name, std::string data,
                           RegistryValue value) {
  if (Line* line = const_cast<Line*>(FindLine(key, name))) {
    // Changes the line that Find returns, keeping its place and the spelling of its name. Earlier
    // duplicates stay as they are, still overruled by this one.
    line->text = std::move(data);
    line->value = std::move(value);
    return;
  }
  if (SectionsOf(key) == nullptr) AddSection(std::string(key));
  // Looked up only after AddSection, which may move the sections in memory. The last section of
  // the key is taken, so the new line comes after all others of that key.
  Section* target = &m_sections[SectionsOf(key)->back()];
  target->lines.push_back({std::move(data), std::string(name), Quote(name), std::move(value)});
}

void RegistryDocument::SetDword(std::string_view key, std::string_view name, std::uint32_t number) {
  Set(key, name, DwordData(number), {RegistryType::Dword, number, {}});
}

void RegistryDocument::SetString(std::string_view key, std::string_view name,
                                 std::string_view text) {
  Set(key, name, Quote(text), {RegistryType::String, 0, std::string(text)});
}

// Names each key once, in order of first appearance: sections A, B, a give A and B. The loop must
// go by reference, as a section's position is worked out from its address.
std::vector<std::string> RegistryDocument::SectionKeys() const {
  std::vector<std::string> keys;
  for (const Section& section : m_sections) {
    // The first section of each key in the index is its first spelling.
    if (SectionsOf(section.key)->front() == static_cast<std::size_t>(&section - m_sections.data()))
      keys.push_back(section.key);
  }
  return keys;
}

// Removes every section of this key, with its comments. Keys below it, which have sections of
// their own, stay.
void RegistryDocument::RemoveSection(std::string_view key) {
  if (SectionsOf(key) == nullptr) return;
  std::erase_if(m_sections,
                [&](const Section& section) { return SameIgnoringCase(section.key, key); });
  // Erasing shifts the sections behind, so all stored positions are made anew.
  m_sectionIndex.clear();
  for (std::size_t at = 0; at < m_sections.size(); ++at)
    m_sectionIndex[LowerAsciiText(m_sections[at].key)].push_back(at);
}

std::optional<RegistryStore> RegistryStore::ForCurrentUser() {
  const auto absolute_folder = [](const char* variable) -> std::optional<std::string> {
    const char* value = std::getenv(variable);
    // A relative path would depend on the working directory. It counts as unset, as does an empty
    // value, whose first character is the NUL.
    if (value == nullptr || value[0] != '/') return std::nullopt;
    return std::string(value);
  };
  std::optional<std::string> config = absolute_folder("XDG_CONFIG_HOME");
  if (!config) {
    const std::optional<std::string> home = absolute_folder("HOME");
    if (!home) return std::nullopt;
    config = *home + "/.config";
  }
  return RegistryStore(*config + "/tarvok/registry.reg");
}

namespace {

constexpr std::uint32_t kOwnerOnly = 0600;

void NoteRefusedStore(const StoreRefusedError& error) {
  std::fprintf(stderr, "%s: the settings file %s; it is neither read nor written\n", ProgramName(),
               error.what());
}

// The file's bytes, whole, and the document in them; refuses (throws
// StoreRefusedError) what is not the running user's own regular file of at
// most kMaxFileSize bytes, so that nothing is cut or followed elsewhere.
struct StoredDocument {
  RegistryDocument document;
  // Kept beside the document because Text() can no longer supply the dropped lines; Update saves
  // these bytes when the file is damaged.
  std::string text;
};

void RefuseForeign(const std::string& file) {
  if (std::optional<std::string> problem = ForeignOwnership(file))
    throw StoreRefusedError(*problem);
}

StoredDocument ReadStoredDocument(const std::string& file) {
  RefuseForeign(file);
  std::optional<BoundedRead> read;
  try {
    read = ReadRegularFileIfExists(file, RegistryStore::kMaxFileSize);
  } catch (const NotRegularFileError& error) {
    throw StoreRefusedError(error.what());
  }
  // A file that does not exist is an empty document, not a refusal, so the first Update can create
  // it.
  if (!read) return {};
  // A cut text would parse as a shorter document, and Update would then write that over the whole
  // file.
  if (read->cut) {
    throw StoreRefusedError(file + " holds more than " +
                            std::to_string(RegistryStore::kMaxFileSize >> 20) + " MiB");
  }
  RegistryDocument document = RegistryDocument::ParseKeepingGoodLines(read->contents);
  // The contents can be moved out now because the document holds copies of its lines, not views
  // into them.
  return {std::move(document), std::move(read->contents)};
}

}  // namespace

RegistryDocument RegistryStore::ReadOrRefuse() const { return ReadStoredDocument(m_file).document; }

// Turns a refusal into a note on standard error and an empty document, so the caller sees no
// settings; ReadOrRefuse is for callers that must tell the two apart. Other exceptions pass
// through.
RegistryDocument RegistryStore::Read() const {
  try {
    return ReadOrRefuse();
  } catch (const StoreRefusedError& error) {
    NoteRefusedStore(error);
    return {};
  }
}

// Reads, changes and replaces in that order. An exception from `change` leaves the files
// untouched, and the file is written even when `change` altered nothing.
void RegistryStore::Update(const std::function<void(RegistryDocument&)>& change) const {
  StoredDocument stored;
  const std::string bad_file = m_file + ".bad";
  try {
    stored = ReadStoredDocument(m_file);
    // Checked on every update, before `change` runs, so that a refusal comes while nothing has
    // been done yet.
    RefuseForeign(bad_file);
  } catch (const StoreRefusedError& error) {
    NoteRefusedStore(error);
    return;
  }
  // Taken before the callback, which may assign a whole new document and so lose the record of
  // dropped lines.
  const bool damaged = stored.document.Damaged();
  change(stored.document);
  // Goes first, since the next call replaces the file that still holds the dropped lines. A copy
  // from an earlier update is overwritten.
  if (damaged) ReplaceFileAtomically(bad_file, stored.text, kOwnerOnly);
  ReplaceFileAtomically(m_file, stored.document.Text(), kOwnerOnly);
}
