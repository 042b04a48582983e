// The application object: its title, the start-up of the main window and
// the default exception handler that every command and handler runs under.
// An error of a command is shown in the error box (message + ".", captioned
// with the title) and the application keeps running; a command that runs
// out of memory is shown as out_of_memory_text.
#pragma once

#include <exception>
#include <new>
#include <string>
#include <utility>

#include "platform/errors.h"
#include "platform/host/host.h"

namespace cp::app {

class TPrincipal;

class Application {
 public:
  // The message of a command that ran out of memory (std::bad_alloc), before
  // the full stop the handler adds.
  static constexpr const char* out_of_memory_text = platform::out_of_memory_text;

  // Requires: `host` outlives the application.
  explicit Application(platform::Host& host) : host_(host) {}

  const std::string& Title() const { return title_; }
  void set_title(std::string title) { title_ = std::move(title); }

  // Runs `command`; an error it raises is shown by the default handler.
  // Returns true when the command ended without an error.
  template <typename Command>
  bool run(Command&& command) noexcept {
    try {
      std::forward<Command>(command)();
      return true;
    } catch (const std::bad_alloc&) {
      show_error(out_of_memory_text);
    } catch (const std::exception& error) {
      show_error(error.what());
    } catch (...) {
      show_error("Unknown error");
    }
    return false;
  }

  // Start-up after the title: the window's creation handler runs under the
  // default handler; the window is created and shown all the same.
  void create_main_window(TPrincipal& window) noexcept;

 private:
  void show_error(const char* message) noexcept;

  platform::Host& host_;
  std::string title_;
};

}  // namespace cp::app
