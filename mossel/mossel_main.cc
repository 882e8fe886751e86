#include "mossel/mossel_main.h"

#include <boost/format.hpp>
#include <boost/program_options/errors.hpp>

#include <cerrno>
#include <stdexcept>

#include "common/fault/fault_exception.h"
#include "common/fault/fault_translator.h"
#include "common/fault/test_exception.h"
#include "common/filter/bloom_error.h"
#include "common/platform/core_dumps.h"
#include "common/platform/replacement_file.h"
#include "common/platform/system_error.h"
#include "mossel/command_table.h"
#include "mossel/commands.h"
#include "mossel/console.h"
#include "mossel/messages.h"
#include "mossel/options.h"

namespace {

using namespace std::string_literals;

constexpr int kFailureExitCode = 4;
constexpr int kCommandLineExitCode = 2;

// The end of both helps.
constexpr const char* kExitCodes =
    "Exit codes:\n"
    "  0  success\n"
    "  1  check-dict: the last word looked up is not in the filter (with -q: none is)\n"
    "  2  a value of --fp, --min-count or a filter time-out that is no number or out of\n"
    "     range\n"
    "  4  a failure, reported on standard error\n"
    "  130  stopped by Ctrl+C (SIGINT); 143 by SIGTERM, 129 by SIGHUP: a filter\n"
    "       being written is left as it was\n";

int run_command(const MosselOptions& options, int argc, std::ostream& out) {
  if (options.Given("version")) return version(out);
  // The option checks have let through one command at most.
  for (const MosselCommand& command : mossel_commands()) {
    if (!options.Given(command.name)) continue;
    const bool in_memory = options.optimize == OptimizeMode::None
                               ? command.in_memory_by_default
                               : options.optimize == OptimizeMode::Memory;
    return command.run(options, in_memory, out);
  }

  if (options.Given("test-exception")) {
    test_exception(options.test_exception.empty() ? '\0' : options.test_exception.front());
  }
  const bool long_help = options.Given("long-help");
  if (long_help || argc <= 1 || options.Given("help")) {
    print_version_header(out);
    end_line(out);
    out << options.Usage();
    if (long_help) {
      end_line(out);
      out << options.Advanced();
    }
    end_line(out);
    out << kExitCodes;
  }
  out.flush();
  return 0;
}

// Starts every error report: what console_out holds goes out first, so the
// two streams stay in order when they share a file, then the version header.
void begin_error_report() {
  console_out.flush();
  try {
    print_version_header(console_err);
  } catch (...) {
    // The report that follows matters more than its header.
  }
}

// Prints the version header and `line` to console_err; returns the exit code
// of a failure.
int report_failure(const std::string& line) {
  begin_error_report();
  console_err << line;
  end_line(console_err);
  return kFailureExitCode;
}

// A system error's report ends with an empty line after its text.
int report_system_error(const SystemError& error) {
  return report_failure("Win32 Error: "s + (error.message() ? error.message() : "") + "\n");
}

// Reports a fault: its name, the faulting instruction and `detail`, an empty
// line and the fault report with registers and call stack.
int report_fault(se_exception& fault, const std::string& detail) {
  report_failure(
      (boost::format("Exception caught: %s at 0x%016X") % fault.what() % fault.fault_address())
          .str() +
      detail);
  end_line(console_err);
  console_err << fault.report();
  console_err.flush();
  return kFailureExitCode;
}

}  // namespace

int mossel_main(int argc, const char* const argv[]) {
  se_translator_scope translator;
  int exit_code = 0;
  try {
    open_console_streams();
    // Word lists live in this process's memory: no core file may take them
    // to the disk. A signal or a file-size limit never leaves a half
    // written filter behind.
    DisableCoreDumps();
    EndReplacementsCleanlyOnSignals("mossel");
    MosselOptions options;
    options.Parse(argc, argv);
    exit_code = run_command(options, argc, console_out);
  } catch (const bloom_exception& e) {
    exit_code = report_failure("Bloom Exception: "s + e.what());
  } catch (const SystemError& e) {
    exit_code = report_system_error(e);
  } catch (se_exception_access_violation& e) {
    exit_code = report_fault(e, (boost::format(": attempt to %s at 0x%x") %
                                 (e.information(0) != 0 ? "write" : "read") % e.information(1))
                                    .str());
  } catch (se_exception_no_memory& e) {
    exit_code =
        report_fault(e, (boost::format(": unable to allocate %u bytes") % e.information(0)).str());
  } catch (se_exception& e) {
    exit_code = report_fault(e, "");
  } catch (const CommandLineError& e) {
    report_failure("Options error: "s + e.what());
    exit_code = kCommandLineExitCode;
  } catch (const boost::program_options::error& e) {
    exit_code = report_failure("Options error: "s + e.what());
  } catch (const std::invalid_argument& e) {
    exit_code = report_failure("Invalid Argument Exception: "s + e.what());
  } catch (const std::runtime_error& e) {
    exit_code = report_failure("Runtime Error Exception: "s + e.what());
  } catch (const std::exception& e) {
    exit_code = report_failure("C++ Exception: "s + e.what());
  } catch (...) {
    exit_code = report_failure("Unhandled exception was caught");
  }
  console_out.flush();
  // A reader that has gone (`mossel ... | head`) wanted no more; any other
  // failed write lost output the user asked for.
  const int output_failure = console_out_failure();
  if (output_failure != 0 && output_failure != EPIPE && exit_code != kFailureExitCode &&
      exit_code != kCommandLineExitCode) {
    exit_code = report_system_error(SystemError(output_failure));
  }
  return exit_code;
}
