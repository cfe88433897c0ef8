/*
 * Sorts a private copy of the sample, leaving the caller's order alone, and picks one element by
 * rank.
 */
#pragma once
// Nearest-rank quantiles of a sample.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace windowbench {

inline double quantile(std::vector<double> sample, double q) {
  if (sample.empty()) throw std::invalid_argument("no sample");
  std::sort(sample.begin(), sample.end());
  // No averaging: 4 values at q 0.5 give rank 2, index 1, the lower middle one.
  const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sample.size())));
  return sample[std::clamp<std::size_t>(rank, 1, sample.size()) - 1];
}

inline double median(const std::vector<double>& sample) { return quantile(sample, 0.5); }

}  // namespace windowbench
