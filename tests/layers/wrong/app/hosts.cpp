// The main window's handlers over the readers and the commands: right.
#include "app/principal.h"
#include "input/open_input.h"
#include "analysis/report_file.h"
