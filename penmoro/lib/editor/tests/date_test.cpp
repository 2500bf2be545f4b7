// Today's date: the system zone's day and its two written forms.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <string>
#include <vector>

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
  std::vector<std::string> inserted;
  for (const char* zone : {"<+14>-14", "<-12>12"}) {
    env.set("TZ", zone);
    ::tzset();
    const std::time_t before = std::time(nullptr);
    penmoro::doc::Editor e = testing::editor_of({""}, plattform::Lang::En);
    ASSERT_TRUE(run(e, "insert.date"));
    const std::time_t after = std::time(nullptr);
    const std::string got = testing::texts(e)[0];
    EXPECT_TRUE(got == date_text(plattform::local_time(before)->date, plattform::Lang::En) ||
                got == date_text(plattform::local_time(after)->date, plattform::Lang::En))
        << zone << ": " << got;
    inserted.push_back(got);
  }
  env.set("TZ", nullptr);
  ::tzset();
  EXPECT_NE(inserted[0], inserted[1]);
}

}  // namespace
}  // namespace penmoro::editor
