// What pam_tarvok makes of one new password: looked up in each filter of its
// options in turn, then rated against min_bits; and the words for it that
// the user and the system log get.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pam/module_options.h"

enum class Refusal { None, Breached, CaseVariant, TooWeak, FilterUnusable };

// A filter that could not be opened or read, and why.
struct FilterProblem {
  std::string filter;
  std::string reason;
};

struct Verdict {
  Refusal refusal = Refusal::None;
  // The quality estimate; rated only when no filter has refused the password.
  std::uint32_t bits = 0;
  // Breached and CaseVariant: the filter that found it; FilterUnusable: the
  // filter that failed.
  FilterProblem filter;
  // Filters that failed under on_missing=allow and were passed over.
  std::vector<FilterProblem> passed_over;
};

// Each filter is opened read-only, looked up on disk (one read per bit of a
// word) and closed before the next is opened; nothing outlives the call.
// A failing filter refuses the password under on_missing=deny, and is
// passed over under allow. A password found as it is in any filter is
// Breached; found only in another letter case (paranoid), CaseVariant.
Verdict JudgePassword(const ModuleOptions& options, std::string_view password);

// The first filter that cannot be opened now, each opened and closed in turn;
// an empty filter path when all can.
FilterProblem FirstUnusableFilter(const ModuleOptions& options);

// What the user is told of a refusal, in plain words.
std::string RefusalMessage(const Verdict& verdict);
// Why the password was refused, for the system log: names the filter or the
// estimate, never the password.
std::string RefusalReason(const Verdict& verdict, const ModuleOptions& options);
