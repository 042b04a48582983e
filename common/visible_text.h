// A text read from a file as a message shows it: every byte kept and seen.
// A NUL would end the message on its way to the box (a C string cuts there)
// and other control bytes would garble it, so they are written as escapes;
// the rest is the text as read.
#pragma once

#include <string>
#include <string_view>

namespace cp::common {

// `text` with NUL written as "\0" and every other control byte (below 20
// hex, and 7F) as "\x" and two upper-case hex digits, e.g. ESC as "\x1B";
// tab, line feed and carriage return (a message's blanks and line breaks)
// and every other byte unchanged. A backslash stays as it is.
std::string visible_text(std::string_view text);

}  // namespace cp::common
