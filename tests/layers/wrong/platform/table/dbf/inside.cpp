// Inside the table component, its internals are in reach.
#include "platform/table/memory/worker_pool.h"
