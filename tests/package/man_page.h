// A manual page in the man macros, read as plain text: its sections and the
// tagged paragraphs (".TP") in each, as the tests compare them with the
// programs.
#pragma once

#include <map>
#include <string>
#include <vector>

struct ManEntry {
  std::string tag;   // "-f, --filter file"
  std::string body;  // its lines joined by blanks
};

struct ManOption {
  std::string long_name;
  std::string short_name;  // empty when there is none
  std::string value;       // "file", "d|m"; empty for a switch
  std::string body;
};

class ManPage {
 public:
  explicit ManPage(const std::string& roff);

  // The tagged paragraphs of the section of this name ("OPTIONS").
  const std::vector<ManEntry>& Entries(const std::string& section) const;
  // The entries of OPTIONS whose tag names an option.
  std::vector<ManOption> Options() const;

 private:
  std::map<std::string, std::vector<ManEntry>> m_sections;
};

// One roff line as it reads: escapes resolved, fonts dropped, and the
// arguments of a font macro (".B", ".BR", ...) set as the macro sets them.
std::string PlainText(const std::string& roff_line);
