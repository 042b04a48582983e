/*
 * Condenses whatever happens between the first stop and its last matching resume into at most one
 * call per observer.
 */
#include "platform/table/table_notifier.h"

#include <algorithm>

namespace cp::platform {

void TableNotifier::tell(void (TableObserver::*event)()) {
  // By index: an observer may remove itself while being told.
  for (std::size_t i = 0; i < observers_.size(); ++i) (observers_[i]->*event)();
}

void TableNotifier::add(TableObserver* observer) {
  if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
    observers_.push_back(observer);
}

void TableNotifier::remove(TableObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void TableNotifier::stop(bool active) {
  // Only the step from 0 to 1 takes the snapshot, so nested stops keep the outermost one's state.
  if (stops_++ > 0) return;
  active_at_first_stop_ = active;
  closed_while_stopped_ = false;
}

void TableNotifier::resume(bool active) {
  // With two stops, the first resume leaves 1 and stays silent; an unmatched resume leaves 0.
  if (stops_ == 0 || --stops_ > 0) return;
  if (active != active_at_first_stop_) tell(&TableObserver::active_changed);
  if (active_at_first_stop_ && active)
    tell(closed_while_stopped_ ? &TableObserver::layout_changed : &TableObserver::data_changed);
}

void TableNotifier::active_changed(bool active) {
  if (stops_ > 0) {
    // After a close and reopen the open state compares equal in resume(), so this flag alone
    // records it.
    if (!active) closed_while_stopped_ = true;
    return;
  }
  tell(&TableObserver::active_changed);
}

}  // namespace cp::platform
