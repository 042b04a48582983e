// The dossier's day: seconds since 1970 as a UTC day, and SOURCE_DATE_EPOCH
// taken only when it is a whole number of seconds; the days worked out
// with Python's datetime.utcfromtimestamp.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cli/program_version.h"
#include "cli/study_stamp.h"

using namespace cp;

namespace {

TEST(StudyStamp, TheDayOfSecondsSince1970) {
  EXPECT_EQ(cli::day_text(0), "1970-01-01");
  EXPECT_EQ(cli::day_text(951782400), "2000-02-29");      // 2000-02-29 00:00:00
  EXPECT_EQ(cli::day_text(951782400 - 1), "2000-02-28");  // a second before
  EXPECT_EQ(cli::day_text(1798761600), "2027-01-01");
}

TEST(StudyStamp, SourceDateEpochWhenItIsWholeSeconds) {
  const struct {
    const char* text;
    std::optional<std::time_t> seconds;
  } cases[] = {{"1798761600", 1798761600}, {"0", 0}, {"", std::nullopt}, {"-5", std::nullopt},
               {"12x", std::nullopt},      {"1.5", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    setenv("SOURCE_DATE_EPOCH", c.text, 1);
    EXPECT_EQ(cli::source_date_epoch(), c.seconds);
  }
  setenv("SOURCE_DATE_EPOCH", "1798761600", 1);
  EXPECT_EQ(cli::study_stamp().date, "2027-01-01");
  EXPECT_EQ(cli::study_stamp().program, cli::version_text());
  unsetenv("SOURCE_DATE_EPOCH");
  EXPECT_EQ(cli::source_date_epoch(), std::nullopt);
}

}  // namespace
