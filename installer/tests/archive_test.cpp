#include <gtest/gtest.h>

#include "fixture.h"
#include "installer/archive.h"
#include "testsupport/files.h"

namespace {

namespace fs = std::filesystem;
using fixture::Entry;
using installer::Manifest;

TEST(Manifest, ReadsBackWhatItWrites) {
  testsupport::TempDir dir;
  const Manifest m = fixture::make_tree(dir.path / "tree", "1");
  auto back = installer::parse_manifest(installer::render_manifest(m));
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, m);
  EXPECT_EQ(m.files.size(), 10u);
}

TEST(Manifest, RefusesUnsafePathsAndDoubles) {
  for (std::string_view path : {"/etc/passwd", "../x", "a/../b", "a//b", "./a", "a\\b", ""}) {
    EXPECT_FALSE(installer::safe_relative_path(path)) << path;
  }
  EXPECT_TRUE(installer::safe_relative_path("a/b.c/d"));
  const std::string digest(64, 'a');
  const std::string file = R"({"path":"a","size":1,"sha256":")" + digest + R"("})";
  const std::string bad[] = {
      R"({"format":1,"version":"1","programs":[],"files":[{"path":"../a","size":1,"sha256":")" + digest + R"("}]})",
      R"({"format":1,"version":"1","programs":[],"files":[)" + file + "," + file + "]}",
      R"({"format":1,"version":"1","programs":[],"files":[{"path":"a","size":1,"sha256":"xyz"}]})",
      R"({"format":1,"version":"1","programs":[{"name":"A","id":"a","folder":"..","exec":"a"}],"files":[)" + file + "]}",
      R"({"format":1,"version":"1","programs":[{"name":"A","id":"a","folder":"p","exec":"missing"}],"files":[]})",
      R"({"format":2,"version":"1","programs":[],"files":[]})",
      "[1,2",
  };
  for (const std::string& text : bad) {
    auto m = installer::parse_manifest(text);
    EXPECT_FALSE(m) << text;
  }
}

class Unpack : public ::testing::Test {
 protected:
  void SetUp() override {
    manifest = fixture::make_tree(tree, "1");
    fs::create_directories(into);
  }
  plattform::Result<Manifest> unpack(const std::vector<Entry>& entries, const installer::Limits& limits = {}) {
    fixture::write_raw(archive, entries);
    return installer::unpack_checked(archive, into, limits);
  }
  testsupport::TempDir dir;
  fs::path tree = dir.path / "tree";
  fs::path into = dir.path / "into";
  fs::path archive = dir.path / "suite.tar.zst";
  Manifest manifest;
};

TEST_F(Unpack, RoundTripInBothFormats) {
  for (const char* name : {"suite.tar.zst", "suite.zip"}) {
    const fs::path path = dir.path / name;
    ASSERT_TRUE(installer::write_archive(path, tree, manifest, fixture::signing_key()));
    fs::remove_all(into);
    fs::create_directories(into);
    auto got = installer::unpack_checked(path, into);
    ASSERT_TRUE(got) << name << ": " << got.error();
    EXPECT_EQ(*got, manifest);
    for (const auto& f : manifest.files) EXPECT_EQ(testsupport::slurp(into / f.path), testsupport::slurp(tree / f.path)) << f.path;
    const auto perms = fs::status(into / "cellaro/bin/cellaro").permissions();
    EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none) << name;
    EXPECT_EQ(fs::status(into / "cellaro/lib.dat").permissions() & fs::perms::owner_exec, fs::perms::none) << name;
  }
}

// Each hostile archive is refused with one line that names the entry.
TEST_F(Unpack, RefusesHostileArchivesNamingTheEntry) {
  struct Case {
    const char* what;
    std::function<void(std::vector<Entry>&)> change;
    std::string named;
  };
  const std::vector<Case> cases = {
      {"changed byte", [](auto& e) { e[3].bytes[0] ^= 1; }, ""},
      {"dot-dot entry", [](auto& e) { e.push_back({"cellaro/../../evil", "x"}); }, "evil"},
      {"absolute entry", [](auto& e) { e.push_back({"/tmp/evil", "x"}); }, "/tmp/evil"},
      {"link out of the tree", [](auto& e) { e.push_back({"cellaro/out", "", AE_IFLNK, "/etc"}); }, "cellaro/out"},
      {"hard link", [](auto& e) { e.push_back({"cellaro/hard", "", AE_IFREG, "/etc/passwd", true}); }, "cellaro/hard"},
      {"device file", [](auto& e) { e.push_back({"cellaro/dev", "", AE_IFCHR}); }, "cellaro/dev"},
      {"device file under a listed name", [](auto& e) { e[2] = Entry(e[2].name, "", AE_IFCHR); }, ""},
      {"link under a listed name", [](auto& e) { e[2] = Entry(e[2].name, "", AE_IFLNK, "/etc/passwd"); }, ""},
      {"file not listed", [](auto& e) { e.push_back({"cellaro/extra", "x"}); }, "cellaro/extra"},
      {"file missing", [](auto& e) { e.pop_back(); }, ""},
      {"manifest not first", [](auto& e) { std::swap(e[0], e[1]); }, ""},
  };
  for (const Case& c : cases) {
    auto entries = fixture::entries_of(tree, manifest);
    c.change(entries);
    fs::remove_all(into);
    fs::create_directories(into);
    auto got = unpack(entries);
    ASSERT_FALSE(got) << c.what;
    EXPECT_EQ(got.error().message.find('\n'), std::string::npos) << c.what;
    if (!c.named.empty()) {
      EXPECT_NE(got.error().message.find(c.named), std::string::npos) << c.what << ": " << got.error().message;
    }
    EXPECT_FALSE(fs::exists("/tmp/evil")) << c.what;
    EXPECT_FALSE(fs::exists(dir.path / "evil")) << c.what;
  }
}

TEST_F(Unpack, ChangedByteNamesTheFile) {
  auto entries = fixture::entries_of(tree, manifest);
  entries[2].bytes.back() ^= 0x20;
  auto got = unpack(entries);
  ASSERT_FALSE(got);
  EXPECT_NE(got.error().message.find(entries[2].name), std::string::npos) << got.error().message;
  EXPECT_EQ(got.error().kind, plattform::ErrorKind::Damaged);
}

// A manifest that promises more than the limit, or an entry larger than its manifest line,
// stops before the bytes are written.
TEST_F(Unpack, RefusesSizeBombs) {
  installer::Limits small;
  small.total_bytes = 64;
  auto got = unpack(fixture::entries_of(tree, manifest), small);
  ASSERT_FALSE(got);

  auto entries = fixture::entries_of(tree, manifest);
  entries[2].bytes = std::string(1 << 20, 'z');
  got = unpack(entries);
  ASSERT_FALSE(got);
  EXPECT_NE(got.error().message.find(entries[2].name), std::string::npos);
  const fs::path big = into / entries[2].name;
  EXPECT_FALSE(fs::exists(big) && fs::file_size(big) >= (1u << 20)) << "an oversized entry was written whole";

  installer::Limits tiny_manifest;
  tiny_manifest.manifest_bytes = 10;
  fs::remove_all(into);
  fs::create_directories(into);
  EXPECT_FALSE(unpack(fixture::entries_of(tree, manifest), tiny_manifest));
}

TEST_F(Unpack, ReadsTheManifestAlone) {
  ASSERT_TRUE(installer::write_archive(archive, tree, manifest, fixture::signing_key()));
  auto m = installer::read_manifest(archive);
  ASSERT_TRUE(m) << m.error();
  EXPECT_EQ(m->programs.size(), 2u);
  EXPECT_FALSE(installer::read_manifest(dir.path / "none.tar.zst"));
}

}  // namespace
