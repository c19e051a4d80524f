/*
 * Turns observed counts into a chi-square statistic, such a statistic into a probability, and a
 * list of measurements into a nearest-rank quantile, keeping no state between calls.
 */
#include "statistics.hpp"

#include <algorithm>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <numeric>

namespace tombola::bench {

double chiSquarePValue(double chi2, int dof) {
    if (dof <= 0) return 1.0;
    if (chi2 <= 0.0) return 1.0;
    // The chance of a chi-square this large or larger: the regularised
    // upper incomplete gamma Q(dof/2, chi2/2).
    return boost::math::gamma_q(0.5 * dof, 0.5 * chi2);
}

double chiSquareUniform(const std::vector<int>& counts) {
    if (counts.empty()) return 0.0;
    const double total = std::accumulate(counts.begin(), counts.end(), 0.0);
    const double expected = total / static_cast<double>(counts.size());
    double chi2 = 0.0;
    // Counts 8, 12 and 10 expect 10 each, giving 0.4 + 0.4 + 0 = 0.8.
    for (int c : counts) chi2 += (c - expected) * (c - expected) / expected;
    return chi2;
}

double quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // For 10 values, q 0.5 gives rank 5 and q 0.99 rank 10; the clamp lifts the rank 0 of q 0 to
    // 1.
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

}  // namespace tombola::bench
