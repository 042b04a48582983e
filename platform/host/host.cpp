#include "platform/host/host.h"

namespace cp::platform {

const char* message_box_caption(MessageKind kind) {
  switch (kind) {
    case MessageKind::warning: return "Warning";
    case MessageKind::error: return "Error";
    case MessageKind::information: return "Information";
    case MessageKind::confirmation: return "Confirm";
  }
  return "";
}

}  // namespace cp::platform
