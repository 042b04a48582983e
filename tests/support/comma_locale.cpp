/*
 * Builds a locale with a child process and proves it by loading it, with LOCPATH changed only for
 * as long as the check lasts.
 */
#include "support/comma_locale.h"

#include <locale.h>

#include <cstdlib>

#include "support/child_process.h"

namespace test_support {

// Keeps the pointer `name`, so the name must outlive the object, but copies the old value before
// setenv can invalidate it.
ScopedEnvironment::ScopedEnvironment(const char* name, const char* value) : name_(name) {
  const char* old = std::getenv(name);
  if (old != nullptr) old_ = old;
  setenv(name, value, 1);
}

ScopedEnvironment::~ScopedEnvironment() {
  if (old_) {
    setenv(name_, old_->c_str(), 1);
  } else {
    unsetenv(name_);
  }
}

bool locale_installed(const char* name) {
  const locale_t locale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return false;
  freelocale(locale);
  return true;
}

std::string make_comma_locale(const std::string& folder) {
  ChildSetup setup;
  setup.temp_dir = folder;
  const auto made =
      run_child({"/bin/sh", "-c", "exec localedef -i pt_BR -f ISO-8859-1 \"$0\"", folder + "/" + comma_locale}, setup);
  // The loading decides, not localedef's exit status, which only goes into the message.
  const ScopedEnvironment path("LOCPATH", folder.c_str());
  if (locale_installed(comma_locale)) return {};
  return std::string("localedef could not make the locale ") + comma_locale +
         " (its sources come with Debian's package locales, installed by scripts/setup.sh): exit status " +
         std::to_string(made.exit_status) + ", " + made.err;
}

}  // namespace test_support
