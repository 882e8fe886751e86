/*
 * Keeps one password filter open across runs and judges passwords with it. RefreshFilter has to
 * open a filter, or ShareFilterOf take one over, before ScreenPassword can give a verdict; the
 * path and file state stored beside the filter decide whether the next refresh reuses it. The
 * three kinds of error caught here go to the observer and come back as a status.
 */
#include "engine/filter_screening.h"

#include "common/filter/bloom_error.h"
#include "common/filter/password_filter.h"
#include "common/filter/served_filter_error.h"
#include "common/platform/system_error.h"

namespace {

std::string WarningText(const bloom_exception& error) {
  return std::string("BloomException: ") + error.what();
}

}  // namespace

FilterScreening::FilterScreening(ScreeningObserver& observer, std::uint64_t in_memory_limit)
    : m_observer(observer), m_inMemoryLimit(in_memory_limit) {}

FilterScreening::~FilterScreening() = default;

// With the path empty, the next refresh that wants a filter cannot match it and opens the file
// again.
void FilterScreening::Drop() {
  m_openedPath.clear();
  m_filter.reset();
}

FilterState FilterScreening::RefreshFilter(const GenerationSettings& settings) {
  const bool switched_off = settings.Bloom && settings.FilterFile.empty();
  // The settings stay unchanged, so each refresh reports this again until the caller clears Bloom
  // or names a file.
  if (switched_off) m_observer.FilterSwitchedOff();
  if (!settings.Bloom || switched_off) {
    Drop();
    return FilterState::Off;
  }
  if (settings.FilterFile == m_openedPath && !FileChanged()) return FilterState::Ready;

  Drop();
  try {
    // A damaged file is refused however it is read.
    m_filter = OpenPasswordFilter(settings.FilterFile.c_str(), m_inMemoryLimit, true, m_served);
    m_openedState = m_filter->State();
  } catch (const SystemError& error) {
    m_observer.ShowSystemError(error, kFilterOpenCaption);
    return FilterState::Failed;
  } catch (const bloom_exception& error) {
    m_observer.ShowFilterWarning(WarningText(error), kFilterOpenCaption);
    return FilterState::Failed;
  } catch (const ServedFilterError& error) {
    m_observer.ShowFilterWarning(error.what(), kFilterOpenCaption);
    return FilterState::Failed;
  }
  // Set only once opening the filter and reading its state have succeeded, so a failed attempt is
  // repeated at the next refresh.
  m_openedPath = settings.FilterFile;
  return FilterState::Ready;
}

bool FilterScreening::ShareFilterOf(const FilterScreening& other) {
  if (!other.m_filter || !other.m_filter->ConcurrentLookups()) return false;
  // Both screenings now share ownership, so either may drop the filter while the other goes on
  // using it.
  m_filter = other.m_filter;
  m_openedPath = other.m_openedPath;
  m_openedState = other.m_openedState;
  return true;
}

std::string_view FilterScreening::FilterCaveat() const {
  return m_filter ? m_filter->Caveat() : std::string_view();
}

bool FilterScreening::FileChanged() const {
  const std::optional<FileState> now = StateOfPath(m_openedPath);
  return now && *now != m_openedState;
}

PasswordStatus FilterScreening::ScreenPassword(std::string_view password, bool paranoid) {
  if (!m_filter) return PasswordStatus::CheckFailed;
  try {
    // The :: reaches the free function, which the member of the same name hides.
    switch (::ScreenPassword(*m_filter, password, paranoid)) {
      case ScreeningVerdict::Found:
        return PasswordStatus::Bad;
      case ScreeningVerdict::Variant:
        return PasswordStatus::Unsafe;
      case ScreeningVerdict::Absent:
        return PasswordStatus::Ok;
    }
  } catch (const SystemError& error) {
    m_observer.ShowSystemError(error, kFilterUseCaption);
  } catch (const bloom_exception& error) {
    m_observer.ShowFilterWarning(WarningText(error), kFilterUseCaption);
  } catch (const ServedFilterError& error) {
    m_observer.ShowFilterWarning(error.what(), kFilterUseCaption);
  }
  // After a reported failure, dropping the filter makes later calls return CheckFailed at once,
  // without a report for every password, until a filter is opened or shared again.
  Drop();
  return PasswordStatus::CheckFailed;
}
