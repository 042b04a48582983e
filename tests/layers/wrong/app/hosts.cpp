// The main window's handlers over the readers and the commands: right.
#include "app/principal.h"
#include "input/open_input.h"
#include "output/report_file.h"
