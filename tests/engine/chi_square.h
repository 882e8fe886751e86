// Pearson's chi-square test of observed counts against expected ones, for
// statistical tests of generators.
#pragma once

#include <cmath>
#include <vector>

// The upper tail probability of the statistic of `observed` against
// `expected` (same categories, the expected counts summing to the observed
// total), by the Wilson-Hilferty approximation of the chi-square
// distribution, which is close enough for a pass/fail bound like 1e-3.
inline double ChiSquarePValue(const std::vector<double>& observed,
                              const std::vector<double>& expected) {
  double statistic = 0.0;
  for (std::size_t i = 0; i < observed.size(); ++i) {
    const double diff = observed[i] - expected[i];
    statistic += diff * diff / expected[i];
  }
  const double k = static_cast<double>(observed.size()) - 1.0;
  if (k <= 0) return 1.0;
  const double z =
      (std::cbrt(statistic / k) - (1.0 - 2.0 / (9.0 * k))) / std::sqrt(2.0 / (9.0 * k));
  return 0.5 * std::erfc(z / std::sqrt(2.0));
}
