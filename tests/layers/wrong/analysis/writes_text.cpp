// A statistic that writes its own text: the outputs are above the statistics.
#include "analysis/reference_flows.h"
#include "output/curve_summary_text.h"
