// The batch front end reaching into the window: refused.
#include "analysis/frequency_classes.h"
#include "app/principal.h"
