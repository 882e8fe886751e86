#include "engine/filter_screening.h"

#include "common/bloom/bloom_error.h"
#include "common/bloom/bloom_filter.h"
#include "common/platform/win32_error.h"

#include <openssl/crypto.h>

namespace {

constexpr std::string_view kOpenCaption = "Unable to open filter";
constexpr std::string_view kUseCaption = "Unable to use bloom filter";

std::string WarningText(const bloom_exception& error) {
  return std::string("BloomException: ") + error.what();
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Wipes a text however the scope ends.
struct WipedOnExit {
  std::string& text;
  ~WipedOnExit() { OPENSSL_cleanse(text.data(), text.size()); }
};

}  // namespace

FilterScreening::FilterScreening(ScreeningObserver& observer, std::uint64_t in_memory_limit)
    : m_observer(observer), m_inMemoryLimit(in_memory_limit) {}

FilterScreening::~FilterScreening() = default;

void FilterScreening::Drop(bool reset) {
  if (reset) m_filter->Reset();
  m_openedPath.clear();
  m_filter.reset();
}

FilterState FilterScreening::RefreshFilter(const GenerationSettings& settings) {
  const bool switched_off = settings.Bloom && settings.FilterFile.empty();
  if (switched_off) m_observer.FilterSwitchedOff();
  if (!settings.Bloom || switched_off) {
    if (!m_openedPath.empty()) {
      m_openedPath.clear();
      m_filter->Close();
    }
    return FilterState::Off;
  }
  if (settings.FilterFile == m_openedPath && !FileChanged()) return FilterState::Ready;

  m_filter = std::make_unique<CBloomFilter>();
  try {
    m_filter->Open(settings.FilterFile.c_str(), CBloomFilter::OpenMode::ReadOnly);
    m_openedState = m_filter->State();
    if (m_openedState.length <= m_inMemoryLimit) {
      m_filter->Load();
    } else if (m_openedState.length !=
               m_filter->Header().Layout().data_offset + std::uint64_t{m_filter->ByteSize()}) {
      // Load refuses such a file too; read on disk, it would answer from
      // whatever bytes it has.
      throw bloom_exception(BLOOM_CORRUPTED);
    }
  } catch (const CWin32Error& error) {
    m_observer.ShowSystemError(error, kOpenCaption);
    Drop(true);
    return FilterState::Failed;
  } catch (const bloom_exception& error) {
    m_observer.ShowFilterWarning(WarningText(error), kOpenCaption);
    Drop(true);
    return FilterState::Failed;
  }
  m_openedPath = settings.FilterFile;
  return FilterState::Ready;
}

bool FilterScreening::FileChanged() const {
  const std::optional<FileState> now = StateOfPath(m_openedPath);
  return now && *now != m_openedState;
}

bool FilterScreening::Contains(std::string_view word) {
  return m_filter->Check(word.data(), static_cast<std::uint32_t>(word.size()));
}

PasswordStatus FilterScreening::ScreenPassword(std::string_view password, bool paranoid) {
  if (!m_filter) return PasswordStatus::CheckFailed;
  const WipedOnExit wiped{m_variant};  // the variants are copies of a password
  try {
    if (Contains(password)) return PasswordStatus::Bad;
    if (!paranoid) return PasswordStatus::Ok;
    // Every variant is looked up, even when it equals an earlier one.
    m_variant.assign(password);
    for (char& c : m_variant) c = Lower(c);
    if (Contains(m_variant)) return PasswordStatus::Unsafe;
    for (char& c : m_variant) c = Upper(c);
    if (Contains(m_variant)) return PasswordStatus::Unsafe;
    for (std::size_t i = 1; i < m_variant.size(); ++i) m_variant[i] = Lower(m_variant[i]);
    if (Contains(m_variant)) return PasswordStatus::Unsafe;
    return PasswordStatus::Ok;
  } catch (const CWin32Error& error) {
    m_observer.ShowSystemError(error, kUseCaption);
    Drop(false);
  } catch (const bloom_exception& error) {
    m_observer.ShowFilterWarning(WarningText(error), kUseCaption);
    Drop(true);
  }
  return PasswordStatus::CheckFailed;
}
