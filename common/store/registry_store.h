// The per-user settings store: one file in the syntax of registry exports,
// a section per key ("[HKEY_CURRENT_USER\Software\...]") holding typed
// values ("Name"=dword:0000002a, "Name"="text"). Sections, values and
// comments the program does not know are kept when it writes the file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum class RegistryType {
  Dword,         // dword:<hex>
  String,        // "text", with \\ and \" escaped (and \n, \r for line breaks)
  ExpandString,  // hex(2):<UTF-16LE bytes ending in a zero character>
  Other,         // any other hex form or a deletion mark, kept as written
};

struct RegistryValue {
  RegistryType type = RegistryType::Other;
  std::uint32_t number = 0;  // of a Dword
  std::string text;          // of a String or ExpandString, UTF-8
};

// Whether two key or value names name the same thing: equal without regard
// to ASCII case, as the store compares them.
bool SameRegistryName(std::string_view a, std::string_view b);

// The parsed content of a store file.
class RegistryDocument {
 public:
  // nullopt when the text is not in the syntax: a line that is neither a
  // section, a value of a section, a comment, the header nor blank, or a
  // value whose data cannot be read.
  static std::optional<RegistryDocument> Parse(std::string_view text);
  // The lines of `text` that are in the syntax; the others are dropped (a
  // damaged section line with the values under it), and DroppedLines names
  // them. Linear in the length of the text.
  static RegistryDocument ParseKeepingGoodLines(std::string_view text);
  // Whether ParseKeepingGoodLines dropped lines.
  bool Damaged() const { return !m_droppedLines.empty(); }
  // The numbers (from 1) of the lines ParseKeepingGoodLines dropped, in order.
  const std::vector<std::size_t>& DroppedLines() const { return m_droppedLines; }
  // The file text: the header line, then every section with its lines.
  std::string Text() const;

  // Value `name` of the section `key` (a full path such as
  // "HKEY_CURRENT_USER\Software\Tarvok 2.0\Prefs"), both compared without
  // regard to ASCII case; the last one written wins. Null when absent. Looks
  // only at the sections of that key, found through an index of the keys.
  const RegistryValue* Find(std::string_view key, std::string_view name) const;
  // Replaces the value in place, or appends it (and the section) when absent.
  void SetDword(std::string_view key, std::string_view name, std::uint32_t number);
  void SetString(std::string_view key, std::string_view name, std::string_view text);

  // The keys of the sections, in the order of the file, each once (the
  // first spelling of keys that differ only in ASCII case). Linear.
  std::vector<std::string> SectionKeys() const;
  // Removes every section whose key is `key`, without regard to ASCII case.
  void RemoveSection(std::string_view key);

 private:
  struct Line {
    std::string text;                 // a comment, or the data of a value as written after '='
    std::optional<std::string> name;  // set for a value line
    std::string name_token;           // the name as written: "..." or @
    RegistryValue value;
  };
  struct Section {
    std::string key;
    std::vector<Line> lines;
  };
  // The positions in m_sections of the sections of `key`, in file order.
  const std::vector<std::size_t>* SectionsOf(std::string_view key) const;
  void AddSection(std::string key);
  const Line* FindLine(std::string_view key, std::string_view name) const;
  void Set(std::string_view key, std::string_view name, std::string data, RegistryValue value);

  std::vector<std::string> m_leadingComments;
  std::vector<Section> m_sections;
  // The positions of the sections by their key in ASCII lower case.
  std::unordered_map<std::string, std::vector<std::size_t>> m_sectionIndex;
  std::vector<std::size_t> m_droppedLines;
};

// Why a settings file is neither read nor written: it is not a regular file,
// it is larger than a settings file can be, or it is not the running user's
// own (ForeignOwnership). The text starts with the file's path.
class StoreRefusedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The store file of one user.
class RegistryStore {
 public:
  // $XDG_CONFIG_HOME/tarvok/registry.reg, with $HOME/.config when
  // XDG_CONFIG_HOME is unset, empty or relative; nullopt when neither gives
  // an absolute folder.
  static std::optional<RegistryStore> ForCurrentUser();
  explicit RegistryStore(std::string file) : m_file(std::move(file)) {}

  const std::string& file() const { return m_file; }

  // The largest settings file read; a larger one is refused whole rather
  // than cut.
  static constexpr std::size_t kMaxFileSize = std::size_t{64} << 20;

  // The document in the file: its lines that are in the syntax, all of
  // them; an empty one when the file does not exist. Writes nothing. A
  // store refused (StoreRefusedError: a FIFO, a device, a link to one, more
  // than kMaxFileSize, a link or folder of another user) is not read: a note
  // on standard error, and an empty document. Throws SystemError when the
  // file exists but cannot be read.
  RegistryDocument Read() const;
  // As Read, but a refused store throws StoreRefusedError.
  RegistryDocument ReadOrRefuse() const;
  // Reads the file afresh as Read does, lets `change` edit it and writes the
  // result atomically, readable and writable by its owner alone (0600), as
  // is every temporary file on the way. A file with lines that had to be
  // dropped is kept whole beside the new one as <file>.bad (0600). A refused
  // store is left alone: a note on standard error, `change` is not called
  // and nothing is written. Throws SystemError.
  void Update(const std::function<void(RegistryDocument&)>& change) const;

 private:
  std::string m_file;
};
