// Station-file fixtures built from bytes: records of 2570 bytes whose slots
// all hold the missing-value marker 7777 unless a test sets them.
#pragma once

#include <cstdint>
#include <string>

#include "common/real48.h"
#include "input/msdhd_file.h"

// Starts as zero bytes and then fills the daily and monthly slots; the setters return the record,
// so calls can be chained.
class StationRecord {
 public:
  StationRecord() : bytes_(cp::input::msdhd::record_size, '\0') {
    for (int month = 1; month <= 12; ++month) {
      // Every month gets 31 slots, so days such as 30 February hold the marker too.
      for (int day = 1; day <= 31; ++day) set_daily(month, day, 7777);
      set_monthly(month, 7777);
    }
  }
  StationRecord& set_daily(int month, int day, long double value) {
    // The conversion's result is used unchecked, so `value` must be one that Real48 can hold.
    return put(cp::input::msdhd::daily_slot_offset(month, day), *cp::common::extended_to_real48(value));
  }
  StationRecord& set_monthly(int month, long double value) {
    return put(cp::input::msdhd::monthly_value_offset(month), *cp::common::extended_to_real48(value));
  }
  // Overwrites bytes in place without a range check: `offset` plus the size of `bytes` must stay
  // within the record.
  StationRecord& put(std::size_t offset, const cp::common::Real48Bytes& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes_[offset + i] = static_cast<char>(bytes[i]);
    return *this;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};
