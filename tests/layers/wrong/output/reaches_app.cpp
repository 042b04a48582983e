// An output over the statistics and the readers that reaches up to the main window.
#include "analysis/reference_flows.h"
#include "app/principal.h"
#include "input/daily_series.h"
