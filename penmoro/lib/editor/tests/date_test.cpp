// Today's date: the system zone's day and its two written forms.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <string>
#include <vector>

#include "testsupport/clock.h"
#include "penmoro/editor/commands.h"
#include "penmoro/editor/date.h"
#include "support.h"
#include "testsupport/env.h"

namespace penmoro::editor {
namespace {

TEST(Date, WrittenInTheInterfaceLanguage) {
  const plattform::LocalDate d{2025, 3, 7};
  EXPECT_EQ(date_text(d, plattform::Lang::En), "2025-03-07");
  for (auto l : {plattform::Lang::De, plattform::Lang::Tr, plattform::Lang::Pl}) EXPECT_EQ(date_text(d, l), "07.03.2025");
}

// The system zone's day, asked of no other program: twenty-six hours apart, the two zones
// never share a day.
TEST(Date, InsertedDateIsTheDayOfTheSystemZone) {
  testsupport::EnvGuard env;
  env.set("PATH", "/nonexistent-folder");
  const testsupport::FixedClock clock;  // 7 March 2025, 12:00 UTC
  struct Case {
    const char* zone;
    const char* day;
  };
  for (const Case& c : {Case{"<+14>-14", "2025-03-08"}, Case{"<-12>12", "2025-03-07"}, Case{"UTC0", "2025-03-07"}}) {
    env.set("TZ", c.zone);
    ::tzset();
    penmoro::doc::Editor e = testing::editor_of({""}, plattform::Lang::En);
    ASSERT_TRUE(run(e, "insert.date"));
    EXPECT_EQ(testing::texts(e)[0], c.day) << c.zone;
  }
  env.set("TZ", nullptr);
  ::tzset();
}

}  // namespace
}  // namespace penmoro::editor
