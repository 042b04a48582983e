// Three made-up sets of annual minima for the L-moment tests, the same as in
// tests/analysis/l_moment_reference.py, which works out their answers.
#pragma once

#include <vector>

namespace cp::test_samples {

// Strong positive skew (t3 = 0.431): the GEV's and Pearson III's lower
// bounds fall above the smallest minimum.
inline const std::vector<double> strong_skew = {3.2, 4.1, 2.8, 5.6, 3.9, 7.4, 3.5, 2.6, 4.8, 3.1, 9.7, 4.4, 3.7,
                                                2.9, 6.2, 3.3, 4.0, 5.1, 2.7, 3.6, 12.3, 4.6, 3.0, 5.9, 3.4};

// Negative skew (t3 = −0.339): upper bounds.
inline const std::vector<double> negative_skew = {18.2, 17.5, 19.1, 16.8, 14.2, 18.9, 17.9, 12.6,
                                                  18.4, 19.3, 16.1, 18.7, 17.2, 15.4, 19.0, 18.1,
                                                  10.9, 17.7, 18.6, 16.5, 19.4, 17.0, 13.8, 18.3};

// Mild positive skew (t3 = 0.072): every distribution fits.
inline const std::vector<double> mild_skew = {5.1, 6.3, 4.8, 7.2, 5.6, 8.1, 5.9, 4.2, 6.8, 5.3, 9.6, 6.1,
                                              5.7, 4.5, 7.6, 5.4, 6.0, 6.9, 3.8, 5.8, 6.6, 5.0, 3.4, 7.0};

}  // namespace cp::test_samples
