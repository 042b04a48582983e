// A reader that reaches up to the window's load sequences and to a command.
#include "input/msdhd_file.h"
#include "app/work_tables.h"
#include "analysis/day_selection.h"
