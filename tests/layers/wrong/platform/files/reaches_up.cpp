// A platform file that reaches up to the window's logic.
#include "platform/files/file_system.h"
#include "app/principal.h"
