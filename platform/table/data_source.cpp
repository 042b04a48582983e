#include "platform/table/data_source.h"

namespace cp::platform {

DataSource::~DataSource() {
  if (data_set_ != nullptr) data_set_->remove_observer(this);
}

void DataSource::set_data_set(Table* table) {
  if (data_set_ != table) {
    if (data_set_ != nullptr) data_set_->remove_observer(this);
    data_set_ = table;
    if (data_set_ != nullptr) data_set_->add_observer(this);
  }
  // Open now, the table tells something at its final resume: a re-read if it
  // was open at the first stop, else the change of its open state.
  switch_pending_ = table != nullptr && table->active() && table->controls_disabled_count() > 0;
  if (!switch_pending_ && link_ != nullptr) link_->data_set_changed(data_set_);
}

void DataSource::set_link(DataLink* link) {
  link_ = link;
  switch_pending_ = false;
  if (link_ != nullptr) link_->data_set_changed(data_set_);
}

bool DataSource::tell_pending_switch() {
  if (!switch_pending_) return false;
  switch_pending_ = false;
  if (link_ != nullptr) link_->data_set_changed(data_set_);
  return true;
}

void DataSource::active_changed() {
  if (!tell_pending_switch() && link_ != nullptr) link_->active_changed();
}
void DataSource::layout_changed() {
  if (!tell_pending_switch() && link_ != nullptr) link_->layout_changed();
}
void DataSource::data_changed() {
  if (!tell_pending_switch() && link_ != nullptr) link_->data_changed();
}
void DataSource::position_changed() {
  if (!tell_pending_switch() && link_ != nullptr) link_->position_changed();
}

}  // namespace cp::platform
