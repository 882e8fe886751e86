// The per-user settings store: one file in the syntax of registry exports,
// a section per key ("[HKEY_CURRENT_USER\Software\...]") holding typed
// values ("Name"=dword:0000002a, "Name"="text"). Sections, values and
// comments the program does not know are kept when it writes the file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
  // damaged section line with the values under it), and Damaged tells so.
  static RegistryDocument ParseKeepingGoodLines(std::string_view text);
  // Whether ParseKeepingGoodLines dropped lines.
  bool Damaged() const { return m_damaged; }
  // The file text: the header line, then every section with its lines.
  std::string Text() const;

  // Value `name` of the section `key` (a full path such as
  // "HKEY_CURRENT_USER\Software\Tarvok 2.0\Prefs"), both compared without
  // regard to ASCII case; the last one written wins. Null when absent.
  const RegistryValue* Find(std::string_view key, std::string_view name) const;
  // Replaces the value in place, or appends it (and the section) when absent.
  void SetDword(std::string_view key, std::string_view name, std::uint32_t number);
  void SetString(std::string_view key, std::string_view name, std::string_view text);

  // The keys of the sections, in the order of the file, each once (the
  // first spelling of keys that differ only in ASCII case).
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
  Line* FindLine(std::string_view key, std::string_view name);
  void Set(std::string_view key, std::string_view name, std::string data, RegistryValue value);

  std::vector<std::string> m_leadingComments;
  std::vector<Section> m_sections;
  bool m_damaged = false;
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

  // The document in the file: its lines that are in the syntax, from its
  // first MiB; an empty one when the file does not exist. Anything but a
  // regular file (a FIFO, a device, links to them) is not read: a note on
  // standard error, and an empty document. Writes nothing. Throws
  // SystemError when the file exists but cannot be read.
  RegistryDocument Read() const;
  // Reads the file afresh as Read does, lets `change` edit it and writes the
  // result atomically. A file with lines that had to be dropped (or more
  // than a MiB) is kept beside the new one as <file>.bad. A store that is
  // not a regular file is left alone: `change` is not called and nothing is
  // written. Throws SystemError.
  void Update(const std::function<void(RegistryDocument&)>& change) const;

 private:
  std::string m_file;
};
