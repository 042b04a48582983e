// A reader that reaches up to the window's load sequences.
#include "input/msdhd_file.h"
#include "app/work_tables.h"
