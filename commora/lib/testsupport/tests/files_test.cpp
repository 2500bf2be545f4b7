#include "testsupport/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace testsupport {
namespace {

namespace fs = std::filesystem;

TEST(TempDir, PrivateAndGoneAfterwardsEvenWithoutRights) {
  fs::path kept;
  {
    TempDir t("testsupport-test");
    kept = t.path;
    ASSERT_TRUE(fs::is_directory(t.path));
    EXPECT_EQ(fs::status(t.path).permissions() & fs::perms::all, fs::perms::owner_all);
    fs::create_directories(t.path / "a" / "b");
    spit(t.path / "a" / "b" / "f", "x");
    fs::permissions(t.path / "a", fs::perms::none);
  }
  EXPECT_FALSE(fs::exists(kept));
}

TEST(TempDir, UnderTheFolderAskedForAndFreshEachTime) {
  TempDir base("testsupport-base");
  TempDir a("a", base.path), b("a", base.path);
  EXPECT_EQ(a.path.parent_path(), base.path);
  EXPECT_EQ(a.path.filename().string().rfind("a-", 0), 0u);
  EXPECT_NE(a.path, b.path);
  EXPECT_TRUE(fs::is_directory(b.path));
}

TEST(Files, SpitThenSlurpKeepsEveryByte) {
  TempDir t;
  const std::string bytes("a\0b\r\n\xff", 6);
  spit(t.path / "f", bytes);
  EXPECT_EQ(slurp(t.path / "f"), bytes);
  EXPECT_EQ(slurp(t.path / "missing"), "");
}

TEST(Have, FindsToolsOnThePath) {
  EXPECT_TRUE(have("sh"));
  EXPECT_FALSE(have("no-such-tool-for-tarvolo-tests"));
  EXPECT_FALSE(have("sh' || true; echo '"));  // the name is one word, never a command line
}

}  // namespace
}  // namespace testsupport
