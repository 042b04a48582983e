// A command that reaches up to the main window and across to a reader.
#include "analysis/frequency_table.h"
#include "app/principal.h"
#include "input/des_file.h"
