// A double as the outputs and messages write it: the shortest text that
// reads back as the same double, with no locale.
#pragma once

#include <string>

namespace cp::common {

// `value` as std::to_chars writes it in its shortest round-trip form
// ("12.5", "0.1", "1e-07", "-1"). Raises nothing.
std::string number_text(double value);

}  // namespace cp::common
