#include "plattform/dirs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "testsupport/env.h"

using namespace plattform;

namespace {
using Env = testsupport::EnvGuard;
}  // namespace

TEST(Dirs, ConfigDirFollowsXdgThenHome) {
  Env e;
  e.set("XDG_CONFIG_HOME", "/x/conf");
  EXPECT_EQ(config_dir("cellaro"), "/x/conf/cellaro");
  e.set("XDG_CONFIG_HOME", nullptr);
  e.set("HOME", "/home/anna");
  EXPECT_EQ(config_dir("cellaro"), "/home/anna/.config/cellaro");
}

// Kept data goes to the user's own folders or nowhere: without a home folder there is none,
// never one under the shared temporary folder.
TEST(Dirs, DataDirFollowsXdgThenHomeElseNone) {
  struct Case {
    const char* xdg;
    const char* home;
    std::optional<std::filesystem::path> expected;
  };
  const Case cases[] = {
      {"/x/data", "/home/anna", "/x/data/tarvolo"},
      {nullptr, "/home/anna", "/home/anna/.local/share/tarvolo"},
      {"relative", "/home/anna", "/home/anna/.local/share/tarvolo"},
      {nullptr, "/", std::nullopt},
      {"", "relative/home", std::nullopt},
  };
  for (const Case& c : cases) {
    Env e;
    e.set("XDG_DATA_HOME", c.xdg);
    e.set("HOME", c.home);
    EXPECT_EQ(data_dir("tarvolo"), c.expected) << (c.xdg ? c.xdg : "-") << " " << c.home;
  }
}

TEST(Dirs, CacheDirFollowsXdgThenHome) {
  Env e;
  e.set("XDG_CACHE_HOME", "/x/cache");
  EXPECT_EQ(cache_dir("tarvolo"), "/x/cache/tarvolo");
  // A relative value is not a place: the home's folder stands.
  e.set("XDG_CACHE_HOME", "cache");
  e.set("HOME", "/home/anna");
  EXPECT_EQ(cache_dir("tarvolo"), "/home/anna/.cache/tarvolo");
  e.set("XDG_CACHE_HOME", nullptr);
  EXPECT_EQ(cache_dir("tarvolo"), "/home/anna/.cache/tarvolo");
}

TEST(Dirs, HomeFromPasswordDatabaseWhenUnset) {
  Env e;
  e.set("HOME", nullptr);
  auto h = home_dir();
  EXPECT_FALSE(h.empty());
  EXPECT_TRUE(h.is_absolute());
}

TEST(Dirs, RuntimeDirIsPrivate) {
  Env e;
  e.set("XDG_RUNTIME_DIR", nullptr);
  auto p = runtime_dir();
  struct stat st {};
  ASSERT_EQ(::lstat(p.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0077, 0u);
  EXPECT_EQ(st.st_uid, ::geteuid());
}

TEST(Dirs, RuntimeDirRefusesAWorldWritableXdgFolder) {
  Env e;
  e.set("XDG_RUNTIME_DIR", "/tmp");
  EXPECT_NE(runtime_dir(), "/tmp");
}

// Two displays are two keys; two names of one display are one.
TEST(Dirs, DisplayKeyNamesTheDisplay) {
  struct Case {
    const char* x11;
    const char* wayland;
    const char* key;
  };
  const Case cases[] = {
      {":0", "", "x0"},
      {":0.0", "", "x0"},
      {":0.1", "", "x0"},
      {"unix:0", "", "x0"},
      {":1", "", "x1"},
      {"localhost:10.0", "", "xlocalhost_10"},
      {"host.example.org:10", "", "xhost_example_org_10"},
      {":0", "wayland-0", "x0"},  // SDL takes X11 where both are set
      {"", "wayland-0", "w-wayland-0"},
      {"", "wayland-1", "w-wayland-1"},
      {"", "/run/user/1000/wayland-0", "w-_run_user_1000_wayland-0"},
      {"", "", "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(display_key(c.x11, c.wayland), c.key) << c.x11 << " / " << c.wayland;

  // A key never carries a path separator and stays short, however long the display's name.
  const std::string lang = std::string(200, 'a') + ":3";
  const std::string k = display_key(lang, "");
  EXPECT_LE(k.size(), 32u);
  EXPECT_EQ(k.find('/'), std::string::npos);
  EXPECT_NE(k, display_key(std::string(200, 'b') + ":3", ""));
  EXPECT_EQ(display_key("../../x:0", "").find('/'), std::string::npos);

  Env e;
  e.set("DISPLAY", ":5.0");
  e.set("WAYLAND_DISPLAY", nullptr);
  EXPECT_EQ(display_key(), "x5");
}
