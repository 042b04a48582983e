// A locale that writes a decimal comma (Brazilian Portuguese), made with
// localedef into a test's folder so that no locale need be installed, and
// the environment variables a test sets for its own life.
#pragma once

#include <optional>
#include <string>

namespace test_support {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The comma locale's name. The Latin-1 character map makes the locale in a
// fraction of the time UTF-8's takes.
inline constexpr const char* comma_locale = "pt_BR.ISO-8859-1";

// Whether the locale `name` can be loaded (for LC_NUMERIC).
bool locale_installed(const char* name);

// Makes comma_locale with localedef into `folder`, for LOCPATH to name;
// localedef reads the sources in Debian's package locales. Returns why it
// could not, or nothing.
std::string make_comma_locale(const std::string& folder);

}  // namespace test_support
