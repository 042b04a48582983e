// What the data grid does by itself to the table it shows, as the class
// library's grid does: beside typing values (the Qt window's grid model),
// Ctrl+Del deletes the current record after asking. Through the window
// services, so tests answer the question.
#pragma once

#include "app/components.h"
#include "platform/host/host.h"

namespace cp::app::grid_editing {

// The class library's own question, in English as its other texts are.
inline constexpr const char* delete_record_question = "Delete record?";

}  // namespace cp::app::grid_editing

namespace cp::app {

// Ctrl+Del in `grid`: when its options allow editing and the table it shows
// is open for writing with a current record, asks "Delete record?" (Yes and
// No, the question icon) if its options say to confirm, and on Yes deletes
// that record. Returns whether it deleted. Raises the table layer's errors.
bool delete_current_record(const TDBGrid& grid, platform::Host& host);

}  // namespace cp::app
