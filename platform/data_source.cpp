/*
 * Relays a table's notifications to one link, and drops them while no link is set. It is
 * registered as observer of at most one table at a time.
 */
#include "platform/data_source.h"

namespace platform {

DataSource::~DataSource() {
  if (data_set_ != nullptr) data_set_->remove_observer(this);
}

void DataSource::set_data_set(Table* table) {
  // Setting the same table again leaves the registration alone, yet the link is still told below.
  if (data_set_ != table) {
    if (data_set_ != nullptr) data_set_->remove_observer(this);
    data_set_ = table;
    if (data_set_ != nullptr) data_set_->add_observer(this);
  }
  if (link_ != nullptr) link_->data_set_changed(data_set_);
}

void DataSource::set_link(DataLink* link) {
  // Only the new link is told; the one replaced hears nothing.
  link_ = link;
  if (link_ != nullptr) link_->data_set_changed(data_set_);
}

void DataSource::active_changed() {
  if (link_ != nullptr) link_->active_changed();
}
void DataSource::layout_changed() {
  if (link_ != nullptr) link_->layout_changed();
}
void DataSource::data_changed() {
  if (link_ != nullptr) link_->data_changed();
}
void DataSource::position_changed() {
  if (link_ != nullptr) link_->position_changed();
}

}  // namespace platform
