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

// Files of every length around the blocks it reads in, and the ones that tell no size.
TEST(Files, SlurpReadsWholeFilesOfAnyLength) {
  TempDir t;
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536},
                                 std::size_t{65537}, std::size_t{3 * 65536 + 17}}) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919 + i / 251) & 0xff);
    spit(t.path / "f", bytes);
    const std::string got = slurp(t.path / "f");
    EXPECT_EQ(got.size(), size);
    EXPECT_TRUE(got == bytes) << size;
  }
  // The kernel gives files under /proc a size of 0; their text is still read.
  EXPECT_EQ(slurp("/proc/self/status").rfind("Name:", 0), 0u);
  EXPECT_EQ(slurp(t.path), "");  // a folder
}

TEST(Have, FindsToolsOnThePath) {
  EXPECT_TRUE(have("sh"));
  EXPECT_FALSE(have("no-such-tool-for-tarvolo-tests"));
  EXPECT_FALSE(have("sh' || true; echo '"));  // the name is one word, never a command line
}

}  // namespace
}  // namespace testsupport
