// The version header that heads mossel's help, version output and error
// reports, and the version command.
#include <string>

#include "common/platform/program_path.h"
#include "common/support/module_version.h"
#include "mossel/commands.h"
#include "mossel/messages.h"

// The version data is loaded before both version_text and QueryValue read it, so the load has to
// stay first.
void print_version_header(std::ostream& stream) {
  CModuleVersion version;
  version.LoadVersionInfo(ProgramPath().c_str());  // without values the lines stay empty
  // Streaming a null char pointer is undefined behaviour, so the pointer starts at an empty string
  // in case no value is stored in it.
  const char* copyright = "";
  version.QueryValue("LegalCopyright", &copyright);
  stream << version_text(version);
  end_line(stream);
  stream << copyright;
  end_line(stream);
  end_line(stream);
}

int version(std::ostream& out) {
  print_version_header(out);
  // The rate is held in percent, not as a fraction: 0.01 prints as "0.01%", one false positive in
  // 10,000 lookups.
  struct FormatLine {
    const char* mode;
    double false_positive_percent;
    const char* hash;
    int hash_functions;
  };
  constexpr FormatLine kFormats[] = {
      {"Original mode:", 1, "SHA-256", 7},
      {"Compatible mode:", 0.01, "SHA-1", 5},
  };
  for (const FormatLine& format : kFormats) {
    out << format.mode;
    end_line(out);
    out << "Probability of a false positive = " << format.false_positive_percent << '%';
    end_line(out);
    out << "Hash algorithm: " << format.hash;
    end_line(out);
    out << "Hash functions = " << format.hash_functions;
    end_line(out);
  }
  return 0;
}
