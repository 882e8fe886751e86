/*
 * Prints a run's records and messages as its callbacks arrive. Tab-separated records are written
 * at once, while table records collect in m_table until EndResults, because column widths depend
 * on the whole set of rows. Both filter callbacks set m_filterFailed before printing, and the
 * caller reads it through FilterFailed() after the run to choose the exit code.
 */
#include "cli/console_observer.h"

#include "common/platform/system_error.h"

std::string MessageLine(std::string_view text, std::string_view caption) {
  std::string line(caption);
  line += ": ";
  line += text;
  line += '\n';
  return line;
}

std::string_view SystemErrorText(const SystemError& error) {
  const char* text = error.message();
  return text ? text : "Unknown system error";
}

void ConsoleObserver::ShowMessage(std::string_view text, std::string_view caption, SettingField) {
  const std::string line = MessageLine(text, caption);
  std::fwrite(line.data(), 1, line.size(), m_err);
}

void ConsoleObserver::ShowSystemError(const SystemError& error, std::string_view caption) {
  m_filterFailed = true;
  ShowMessage(SystemErrorText(error), caption, SettingField::None);
}

void ConsoleObserver::ShowFilterWarning(std::string_view text, std::string_view caption) {
  m_filterFailed = true;
  ShowMessage(text, caption, SettingField::None);
}

// The progress line is drawn from the first Progress after the busy
// indication on.
void ConsoleObserver::ShowBusy() { m_busy = true; }

void ConsoleObserver::AddRecord(const PasswordRecord& record, std::uint32_t bits) {
  if (m_format != RecordFormat::Table) {
    m_line.clear();
    AppendTsvLine(m_line, record, bits, m_quality, m_format == RecordFormat::EscapedTsv);
    std::fwrite(m_line.data(), 1, m_line.size(), m_out);
  } else {
    m_table.Add(record, bits, m_quality);
  }
}

void ConsoleObserver::EndResults() {
  if (m_format == RecordFormat::Table) {
    m_table.Print(
        [this](std::string_view line) { std::fwrite(line.data(), 1, line.size(), m_out); });
  }
}

void ConsoleObserver::EndBusy() noexcept {
  // A second call, or one with no ShowBusy before it, ends here.
  if (!m_busy) return;
  m_busy = false;
  // Zero means no progress line was drawn, so there is nothing to blank.
  if (m_progressWidth == 0) return;
  // Blank the line and return to its start, so that nothing of it remains.
  std::fprintf(m_err, "\r%*s\r", static_cast<int>(m_progressWidth), "");
  std::fflush(m_err);
  m_progressWidth = 0;
}

void ConsoleObserver::Progress(std::uint32_t made, std::uint32_t count) {
  if (!m_busy || !m_progress) return;
  // Numbers only grow, so each line covers the one before.
  const int width = std::fprintf(m_err, "\rGenerating passwords: %u of %u", made, count);
  // The count includes the carriage return: "Generating passwords: 5 of 10" is 29 characters and
  // gives 30. A negative result, from a failed write, keeps the earlier width.
  if (width > 0) m_progressWidth = static_cast<std::size_t>(width);
  std::fflush(m_err);
}
