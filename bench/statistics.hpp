#pragma once

// Small statistics for the benchmarks' reports.

#include <vector>

namespace tombola::bench {

// P(X >= chi2) for X chi-square distributed with `dof` degrees of freedom.
double chiSquarePValue(double chi2, int dof);
// Pearson's statistic of observed counts against a uniform expectation.
double chiSquareUniform(const std::vector<int>& counts);
// q-quantile (0..1) by nearest rank; 0 for an empty list.
double quantile(std::vector<double> values, double q);

}  // namespace tombola::bench
