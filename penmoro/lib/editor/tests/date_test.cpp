// Today's date: the offset read from "date +%z", the calendar day and its two written forms.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "editor/date.h"
#include "plattform/dirs.h"
#include "testsupport/env.h"
#include "testsupport/files.h"

namespace editor {
namespace {

TEST(Date, OffsetFromTheDateProgram) {
  struct Case {
    std::optional<std::string_view> output;
    std::int64_t seconds;
  };
  for (Case c : {Case{"+0530\n", 19800}, Case{"-0330", -12600}, Case{" +0000 ", 0}, Case{"+1245", 45900},
                 Case{std::nullopt, 3600}, Case{"", 3600}, Case{"+05300", 3600}, Case{"UTC", 3600},
                 Case{"+0x30", 1800}, Case{"-00+1", -60}}) {
    EXPECT_EQ(utc_offset(c.output), c.seconds) << (c.output ? *c.output : "none");
  }
}

TEST(Date, CalendarDayAtAnOffset) {
  // 2025-03-06 22:00:00 UTC
  const std::int64_t t = 1741298400;
  EXPECT_EQ(date_at(t, 0), (Date{2025, 3, 6}));
  EXPECT_EQ(date_at(t, 19800), (Date{2025, 3, 7}));    // UTC+5:30 is past midnight
  EXPECT_EQ(date_at(t, 3600), (Date{2025, 3, 6}));     // UTC+1: 23:00
  EXPECT_EQ(date_at(t - 79200, -12600), (Date{2025, 3, 5}));  // 00:00 UTC at UTC-3:30
  EXPECT_EQ(date_at(0, 0), (Date{1970, 1, 1}));
  EXPECT_EQ(date_at(951782400, 0), (Date{2000, 2, 29}));
}

TEST(Date, WrittenInTheInterfaceLanguage) {
  const Date d{2025, 3, 7};
  EXPECT_EQ(date_text(d, plattform::Lang::En), "2025-03-07");
  for (auto l : {plattform::Lang::De, plattform::Lang::Tr, plattform::Lang::Pl}) EXPECT_EQ(date_text(d, l), "07.03.2025");
}

// The real "date" program replaced by a script on PATH.
TEST(Date, TodayAsksTheDateProgram) {
  const testsupport::TempDir tmp("editor-date", plattform::runtime_dir());
  const std::filesystem::path& dir = tmp.path;
  {
    std::ofstream(dir / "date") << "#!/bin/sh\necho +1400\n";
  }
  std::filesystem::permissions(dir / "date", std::filesystem::perms::owner_all);
  testsupport::EnvGuard env;
  env.set("PATH", dir.c_str());
  auto now = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  };
  const auto before = now();
  const Date got = today();
  const auto after = now();
  env.set("PATH", "/nonexistent-folder");
  const Date fallback = today();
  EXPECT_TRUE(got == date_at(before, 14 * 3600) || got == date_at(after, 14 * 3600));
  EXPECT_TRUE(fallback == date_at(before, 3600) || fallback == date_at(after + 1, 3600));
}

}  // namespace
}  // namespace editor
