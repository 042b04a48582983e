// The window's own components as the core sees them: menu items with their
// captions and handlers, the menu bar, and the data grid's binding. The Qt
// window draws them; the batch front end and the tests call the handlers.
#pragma once

#include <string>
#include <vector>

#include "platform/table/data_source.h"

namespace cp::app {

class TPrincipal;

struct TMenuItem {
  std::string Name;
  std::string Caption;
  // Entries of its drop-down, in order; empty for a command on the bar.
  std::vector<TMenuItem*> Items;
  // Handler run when the item is chosen; null for an item that only opens
  // its drop-down.
  void (TPrincipal::*OnClick)() = nullptr;
};

struct TMainMenu {
  std::vector<TMenuItem*> Items;
};

// The data grid: shows the table its data source points at. Its options
// are the class library's defaults, editing and confirming before deleting
// among them.
struct TDBGrid {
  platform::DataSource* DataSource = nullptr;
  bool editing = true;         // a table open for writing takes the values typed
  bool confirm_delete = true;  // Ctrl+Del asks before it deletes a record
};

}  // namespace cp::app
