// Screening passwords against the filter of forbidden words, of any kind the
// filter library opens (a Bloom filter or a hash-set filter). The filter
// is kept open between runs and opened again only when its path changes or
// the file at that path has; a filter of up to 256 MiB is read into memory,
// a larger one is read on disk, and one of the wrong length is refused when
// it is opened either way. The case variants made of a password are wiped
// once it is screened.
// Not thread-safe: one thread at a time may call a screening (a run's worker
// while the run is on), and its observer is called on that thread; only
// screenings that share a filter (ShareFilterOf) may screen on several
// threads at once, one thread each.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/filter/served_filter_options.h"
#include "common/platform/file_descriptor.h"
#include "engine/generation_settings.h"
#include "engine/password_record.h"

class PasswordFilter;
class SystemError;

// The front end's side of screening: its filter switch and its messages,
// called on the thread that calls the screening.
// The captions of the screening's reports: a filter that cannot be opened,
// and one that fails while passwords are screened with it.
inline constexpr std::string_view kFilterOpenCaption = "Unable to open filter";
inline constexpr std::string_view kFilterUseCaption = "Unable to use bloom filter";

class ScreeningObserver {
 public:
  virtual ~ScreeningObserver() = default;
  // Filtering was switched off because no filter file is named; the front end
  // clears its own switch and updates its filter controls.
  virtual void FilterSwitchedOff() = 0;
  // The filter file could not be opened or read: the system's error.
  virtual void ShowSystemError(const SystemError& error, std::string_view caption) = 0;
  // The filter file is not usable, e.g. "BloomException: Unknown filter format".
  virtual void ShowFilterWarning(std::string_view text, std::string_view caption) = 0;
};

// What RefreshFilter found: Failed after an open failure it has reported (the
// caller stops); Off when nothing is to be screened (filtering off, or
// switched off for want of a file); Ready when a filter is open for
// ScreenPassword.
enum class FilterState { Failed, Off, Ready };

// Owned by the front end and kept for as long as it lives. States: none (no
// filter), open (a filter, the path it was opened with and the state of its
// file then) and closed (a closed filter, no path).
class FilterScreening {
 public:
  // Filter files of at most this many bytes are read into memory when they
  // are opened; larger ones are read on disk, one read per bit looked up in
  // a Bloom filter, one page per lookup in a hash-set filter.
  static constexpr std::uint64_t kInMemoryLimit = std::uint64_t{256} << 20;
  // A limit under which no filter file falls: every filter is read on disk.
  static constexpr std::uint64_t kAlwaysOnDisk = 0;

  explicit FilterScreening(ScreeningObserver& observer,
                           std::uint64_t in_memory_limit = kInMemoryLimit);
  ~FilterScreening();
  FilterScreening(const FilterScreening&) = delete;
  FilterScreening& operator=(const FilterScreening&) = delete;

  // Brings the filter into the state that settings.Bloom and FilterFile ask
  // for: Bloom with an empty FilterFile switches filtering off (the observer
  // hears of it through FilterSwitchedOff; the settings stay as they are),
  // an open filter of the same path is kept unless the file there is now
  // another one or has another length or modification time (a file that has
  // gone keeps serving from the open one), a new or changed file is opened
  // (read only), the filter is closed when Bloom is off. After an open
  // failure the filter is dropped.
  FilterState RefreshFilter(const GenerationSettings& settings);

  // Bad when the password is in the filter; with `paranoid`, Unsafe when its
  // lower-case, upper-case or capitalised form is (ASCII letters only); Ok
  // otherwise. CheckFailed without a filter, and after a failing lookup,
  // which is reported and drops the filter.
  PasswordStatus ScreenPassword(std::string_view password, bool paranoid);

  // Screens with the filter that `other` has open, without opening one,
  // when that filter takes lookups from several threads at once (a Bloom
  // filter read into memory): true, and this screening is Ready for the
  // same path until a refresh. False, changing nothing, otherwise. Neither
  // screening may be in use on another thread meanwhile.
  bool ShareFilterOf(const FilterScreening& other);

  // How a filter named by a URL is read (trust, time-outs, proxy, cache);
  // it takes effect when a filter is next opened.
  void SetServedOptions(const ServedFilterOptions& options) { m_served = options; }

  // What the open filter says of its file (that it cannot detect damage and
  // should be rebuilt); empty without one.
  std::string_view FilterCaveat() const;

 private:
  void Drop();
  // Whether the file at the opened path is no longer the one opened.
  bool FileChanged() const;

  ScreeningObserver& m_observer;
  const std::uint64_t m_inMemoryLimit;
  std::shared_ptr<PasswordFilter> m_filter;
  std::string m_openedPath;
  FileState m_openedState;
  ServedFilterOptions m_served;
};
