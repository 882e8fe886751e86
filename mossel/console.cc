#include "mossel/console.h"

#include <cstdlib>

#include "common/platform/charset.h"
#include "common/platform/standard_stream.h"
#include "mossel/console_charset_filter.h"
#include "mossel/console_device.h"
#include "mossel/messages.h"

boost::iostreams::filtering_ostream console_out;
boost::iostreams::filtering_ostream console_err;

namespace {

// Read by the filters of both streams; the identity until the real table is
// built, so that an error about building it can still be printed.
ByteTable g_console_table = identity_table();
constexpr std::streamsize kOutputBlock = 64 * 1024;
// The error number of the first failed write to standard output.
int g_out_failure = 0;

std::string charset_from_environment(const char* variable, const std::string& fallback) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0' ? std::string(value) : fallback;
}

}  // namespace

void open_console_streams() {
  // A terminal shows each line as soon as it ends; a file or a pipe gets the
  // text in blocks.
  console_out.iword(line_flush_index()) = IsTerminal(StandardStream::Output);
  console_err.iword(line_flush_index()) = 1;
  console_err.push(char2oem_multichar_output_filter(g_console_table));
  console_err.push(ConsoleDevice(StandardStream::Error));
  console_out.push(char2oem_multichar_output_filter(g_console_table), kOutputBlock);
  console_out.push(ConsoleDevice(StandardStream::Output, &g_out_failure), kOutputBlock);

  const std::string locale_charset = LocaleCharset();
  g_console_table =
      conversion_table(charset_from_environment("MOSSEL_ANSI_CHARSET", locale_charset),
                       charset_from_environment("MOSSEL_OEM_CHARSET", locale_charset));
}

int console_out_failure() { return g_out_failure; }
