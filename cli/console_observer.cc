#include "cli/console_observer.h"

#include "common/platform/win32_error.h"

namespace {

// Redraw the progress line after this many records.
constexpr std::uint32_t kProgressStep = 1024;

}  // namespace

void ConsoleObserver::ShowMessage(std::string_view text, std::string_view caption, DialogField) {
  std::fprintf(err_, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
}

void ConsoleObserver::ShowSystemError(const CWin32Error& error, std::string_view caption) {
  filter_failed_ = true;
  const char* text = error.message();
  ShowMessage(text ? text : "Unknown system error", caption, DialogField::None);
}

void ConsoleObserver::ShowFilterWarning(std::string_view text, std::string_view caption) {
  filter_failed_ = true;
  ShowMessage(text, caption, DialogField::None);
}

void ConsoleObserver::ShowBusy() {
  busy_ = true;
  DrawProgress();
}

void ConsoleObserver::AddRecord(const PasswordRecord& record, std::uint32_t bits) {
  ++made_;
  if (tsv_) {
    line_.clear();
    AppendTsvLine(line_, record, bits, quality_);
    std::fwrite(line_.data(), 1, line_.size(), out_);
  } else {
    table_.Add(record, bits, quality_);
  }
  if (busy_ && made_ % kProgressStep == 0) DrawProgress();
}

void ConsoleObserver::EndResults() {
  if (!tsv_) {
    const std::string text = table_.Text();
    std::fwrite(text.data(), 1, text.size(), out_);
  }
}

void ConsoleObserver::EndBusy() noexcept {
  if (!busy_) return;
  busy_ = false;
  if (progress_width_ == 0) return;
  // Blank the line and return to its start, so that nothing of it remains.
  std::fprintf(err_, "\r%*s\r", static_cast<int>(progress_width_), "");
  std::fflush(err_);
  progress_width_ = 0;
}

void ConsoleObserver::DrawProgress() {
  if (!progress_) return;
  const int width = std::fprintf(err_, "\rGenerating passwords: %u of %u", made_, count_);
  if (width > 0) progress_width_ = static_cast<std::size_t>(width);
  std::fflush(err_);
}
