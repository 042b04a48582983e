// A command that reaches up to the main window; the readers below it it may use.
#include "analysis/frequency_table.h"
#include "app/principal.h"
#include "input/des_file.h"
