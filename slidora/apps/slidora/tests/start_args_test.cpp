// The argument rules of the first and every further window, and where the preferences live.
#include <gtest/gtest.h>

#include "app/start.h"
#include "testsupport/env.h"

namespace {

using app::Args;
using V = std::vector<std::string>;

TEST(Arguments, PathsDesignsAndTheSystemsNumber) {
  const struct {
    const char* what;
    V in;
    Args out;
  } cases[] = {
      {"nothing", {}, {}},
      {"two paths in order", {"a.slidora", "b.slidora"}, {{"a.slidora", "b.slidora"}, std::nullopt}},
      {"a design", {"--neu", "Nacht"}, {{}, "Nacht"}},
      {"the second design wins", {"--neu", "Nacht", "--neu", "Klar"}, {{}, "Klar"}},
      {"a last --neu drops the design", {"--neu", "Nacht", "--neu"}, {{}, std::nullopt}},
      {"--neu alone", {"--neu"}, {{}, std::nullopt}},
      {"the design is taken whatever it is", {"--neu", "-psn_0_42"}, {{}, "-psn_0_42"}},
      {"the process number is skipped", {"-psn_0_42", "a.slidora"}, {{"a.slidora"}, std::nullopt}},
      {"five bytes of it too", {"-psn_", "a.slidora"}, {{"a.slidora"}, std::nullopt}},
      {"four bytes are a path", {"-psn"}, {{"-psn"}, std::nullopt}},
      {"another switch is a path", {"--hilfe", "x"}, {{"--hilfe", "x"}, std::nullopt}},
      {"paths and a design", {"a.slidora", "--neu", "Papier", "b.slidora"}, {{"a.slidora", "b.slidora"}, "Papier"}},
  };
  for (const auto& c : cases) EXPECT_EQ(app::parse_args(c.in), c.out) << c.what;
}

TEST(Arguments, InvalidUtf8BecomesAReplacementCharacter) {
  const Args a = app::parse_os_args({"Vor\xfftrag.slidora", "--neu", "N\xc3"});
  EXPECT_EQ(a.paths, V{"Vor\xef\xbf\xbdtrag.slidora"});
  EXPECT_EQ(a.design, "N\xef\xbf\xbd");
}

TEST(DataFolder, FollowsHome) {
  testsupport::EnvGuard env;
  env.set("XDG_CONFIG_HOME", nullptr);
  env.set("HOME", nullptr);
  EXPECT_FALSE(app::data_dir());
  env.set("HOME", "/home/ute");
  EXPECT_EQ(app::data_dir(), std::filesystem::path("/home/ute/.config/Slidora"));
  env.set("HOME", "");
  EXPECT_FALSE(app::data_dir());
  env.set("HOME", "ute");
  EXPECT_FALSE(app::data_dir());
}

}  // namespace
