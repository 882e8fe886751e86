#include "engine/filter_screening.h"

#include "common/bloom/bloom_error.h"
#include "common/bloom/bloom_filter.h"
#include "common/platform/win32_error.h"

namespace {

constexpr std::string_view kOpenCaption = "Unable to open filter";
constexpr std::string_view kUseCaption = "Unable to use bloom filter";

std::string WarningText(const bloom_exception& error) { return std::string("BloomException: ") + error.what(); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

FilterScreening::FilterScreening(ScreeningObserver& observer) : observer_(observer) {}

FilterScreening::~FilterScreening() = default;

void FilterScreening::Drop(bool reset) {
  if (reset) filter_->Reset();
  opened_path_.clear();
  filter_.reset();
}

bool FilterScreening::RefreshFilter(GenerationSettings& settings) {
  if (settings.Bloom && settings.FilterFile.empty()) {
    settings.Bloom = false;
    observer_.FilterSwitchedOff();
  }
  if (!settings.Bloom) {
    if (!opened_path_.empty()) {
      opened_path_.clear();
      filter_->Close();
    }
    return true;
  }
  if (settings.FilterFile == opened_path_) return true;

  filter_ = std::make_unique<CBloomFilter>();
  try {
    filter_->Open(settings.FilterFile.c_str(), CBloomFilter::OpenMode::ReadOnly);
  } catch (const CWin32Error& error) {
    observer_.ShowSystemError(error, kOpenCaption);
    Drop(true);
    return false;
  } catch (const bloom_exception& error) {
    observer_.ShowFilterWarning(WarningText(error), kOpenCaption);
    Drop(true);
    return false;
  }
  opened_path_ = settings.FilterFile;
  return true;
}

bool FilterScreening::Contains(std::string_view word) {
  return filter_->Check(word.data(), static_cast<std::uint32_t>(word.size()));
}

PasswordStatus FilterScreening::ScreenPassword(std::string_view password, bool paranoid) {
  if (!filter_) return PasswordStatus::CheckFailed;
  try {
    if (Contains(password)) return PasswordStatus::Bad;
    if (!paranoid) return PasswordStatus::Ok;
    // Every variant is looked up, even when it equals an earlier one.
    variant_.assign(password);
    for (char& c : variant_) c = Lower(c);
    if (Contains(variant_)) return PasswordStatus::Unsafe;
    for (char& c : variant_) c = Upper(c);
    if (Contains(variant_)) return PasswordStatus::Unsafe;
    for (std::size_t i = 1; i < variant_.size(); ++i) variant_[i] = Lower(variant_[i]);
    if (Contains(variant_)) return PasswordStatus::Unsafe;
    return PasswordStatus::Ok;
  } catch (const CWin32Error& error) {
    observer_.ShowSystemError(error, kUseCaption);
    Drop(false);
  } catch (const bloom_exception& error) {
    observer_.ShowFilterWarning(WarningText(error), kUseCaption);
    Drop(true);
  }
  return PasswordStatus::CheckFailed;
}
