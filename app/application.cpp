#include "app/application.h"

#include "app/principal.h"

namespace cp::app {

void Application::create_main_window(TPrincipal& window) noexcept {
  run([&window] { window.FormCreate(); });
}

void Application::show_error(const char* message) noexcept {
  try {
    host_.show_error_box(std::string(message) + ".", title_);
  } catch (...) {
    // A host that cannot show the box has nowhere left to report to.
  }
}

}  // namespace cp::app
