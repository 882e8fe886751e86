/*
 * Judges a password by opening each configured filter in turn through a short-lived OneFilter and
 * mapping the lookup's status to a refusal. An exact hit or, under deny, a failing filter ends the
 * loop, while a hit in another letter case is only remembered until the remaining filters have
 * been asked. The quality estimate comes last, for a password that no filter refused. The
 * resulting Verdict feeds two texts: one for the user, without paths, and one for the log, with
 * the filter's path or the limit.
 */
#include "pam/password_verdict.h"

#include "common/platform/system_error.h"
#include "engine/filter_screening.h"
#include "engine/quality.h"

namespace {

// Keeps the reason the screening gives for a filter it cannot use; a window
// would show it in a message box.
class FailureNote final : public ScreeningObserver {
 public:
  std::string reason;

  void FilterSwitchedOff() override {}  // never: the path is not empty
  void ShowSystemError(const SystemError& error, std::string_view) override {
    reason = error.message() != nullptr ? error.message() : "unknown system error";
  }
  void ShowFilterWarning(std::string_view text, std::string_view) override { reason = text; }
};

// One filter file opened read-only, read on disk and closed when it goes.
class OneFilter {
 public:
  OneFilter(const std::string& path, const ServedFilterOptions& served)
      : m_screening(m_note, FilterScreening::kAlwaysOnDisk) {
    m_screening.SetServedOptions(served);
    GenerationSettings settings;
    settings.Bloom = true;
    settings.FilterFile = path;
    m_usable = m_screening.RefreshFilter(settings) == FilterState::Ready;
  }

  bool Usable() const { return m_usable; }
  PasswordStatus Screen(std::string_view password, bool paranoid) {
    return m_screening.ScreenPassword(password, paranoid);
  }
  const std::string& Failure() const { return m_note.reason; }

 private:
  // Declared before m_screening, which is constructed from it: members are built in declaration
  // order and destroyed in reverse, so the note outlives the screening.
  FailureNote m_note;
  FilterScreening m_screening;
  bool m_usable = false;
};

}  // namespace

Verdict JudgePassword(const ModuleOptions& options, std::string_view password) {
  Verdict verdict;
  for (const std::string& path : options.filters) {
    OneFilter filter(path, options.served);
    // A filter that did not open and one that fails during the lookup both arrive as CheckFailed,
    // so on_missing is applied to them in one place.
    const PasswordStatus status =
        filter.Usable() ? filter.Screen(password, options.paranoid) : PasswordStatus::CheckFailed;
    if (status == PasswordStatus::CheckFailed) {
      FilterProblem problem{path, filter.Failure()};
      if (options.on_missing == OnMissing::Allow) {
        verdict.passed_over.push_back(std::move(problem));
        continue;
      }
      // This overwrites a CaseVariant noted from an earlier filter: under deny, a failed lookup
      // outranks it.
      verdict.refusal = Refusal::FilterUnusable;
      verdict.filter = std::move(problem);
      return verdict;
    }
    if (status == PasswordStatus::Bad) {
      verdict.refusal = Refusal::Breached;
      verdict.filter = {path, {}};
      return verdict;
    }
    // A later filter may still hold the password as it is.
    if (status == PasswordStatus::Unsafe && verdict.refusal == Refusal::None) {
      // The test for None keeps the first such filter when several match.
      verdict.refusal = Refusal::CaseVariant;
      verdict.filter = {path, {}};
    }
  }
  if (verdict.refusal != Refusal::None) return verdict;
  verdict.bits = PasswordQualityBits(password);
  // An estimate equal to the limit passes: with min_bits=50, 50 bits is accepted and 49 is
  // refused.
  if (verdict.bits < options.min_bits) verdict.refusal = Refusal::TooWeak;
  return verdict;
}

// Does not look at on_missing, so a path returned here is not by itself a refusal. Only opening is
// tried; a later lookup can still fail.
FilterProblem FirstUnusableFilter(const ModuleOptions& options) {
  for (const std::string& path : options.filters) {
    const OneFilter filter(path, options.served);
    if (!filter.Usable()) return {path, filter.Failure()};
  }
  return {};
}

std::string RefusalMessage(const Verdict& verdict) {
  switch (verdict.refusal) {
    case Refusal::None:
      break;
    case Refusal::Breached:
      return "The password is in a list of breached or common passwords.";
    case Refusal::CaseVariant:
      return "The password, written in other letter case, is in a list of breached or common "
             "passwords.";
    case Refusal::TooWeak:
      return "The password is too weak: about " + std::to_string(verdict.bits) + " bits.";
    case Refusal::FilterUnusable:
      return "The password cannot be checked: a list of breached passwords is missing or "
             "damaged. Please tell the system administrator.";
  }
  return {};
}

std::string RefusalReason(const Verdict& verdict, const ModuleOptions& options) {
  switch (verdict.refusal) {
    case Refusal::None:
      break;
    case Refusal::Breached:
      return "it is in filter " + verdict.filter.filter;
    case Refusal::CaseVariant:
      return "its lower-case, upper-case or capitalised form is in filter " + verdict.filter.filter;
    case Refusal::TooWeak:
      return "about " + std::to_string(verdict.bits) +
             " bits, below min_bits=" + std::to_string(options.min_bits);
    case Refusal::FilterUnusable:
      return "filter " + verdict.filter.filter + " cannot be used: " + verdict.filter.reason;
  }
  return {};
}
