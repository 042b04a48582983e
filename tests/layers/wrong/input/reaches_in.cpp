// A reader that reaches into the table component's internals.
#include "platform/table/table.h"
#include "platform/table/memory/record_store.h"
