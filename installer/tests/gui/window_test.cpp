#include <gtest/gtest.h>

#include "../fixture.h"
#include "installer/archive.h"
#include "installer/install.h"
#include "testsupport/env.h"
#include "testsupport/eventually.h"
#include "testsupport/window.h"
#include "window/window.h"

namespace {

namespace fs = std::filesystem;
namespace gui = plattform::gui;
using installer::View;

class InstallerWindow : public testsupport::GuiTest {
 protected:
  void SetUp() override {
    const auto m = fixture::make_tree(dir.path / "tree", "1");
    ASSERT_TRUE(installer::write_archive(dir.path / "tarvolo-1-linux-x86_64.tar.zst", dir.path / "tree", m, fixture::signing_key()));
    env.set("HOME", (dir.path / "home").c_str());
    env.set("XDG_DATA_HOME", (dir.path / "home/.local/share").c_str());
    env.set("TARVOLO_ZIEL", nullptr);
  }
  void open_window(const std::shared_ptr<installer::window::Session>& session) {
    gui::WindowOptions o;
    o.title = "Install Tarvolo";
    o.inner_size = {560, 360};
    open(o, installer::window::window_factory(session));
    run(3);
  }
  testsupport::TempDir dir;
  testsupport::EnvGuard env;
};

// Return presses the one button: the programs are installed on the worker and the window shows
// Done; Return again quits.
TEST_F(InstallerWindow, ReturnInstallsThenQuits) {
  auto session = installer::window::prepare_session(dir.path / "tarvolo-installer", plattform::Lang::En);
  EXPECT_EQ(installer::window::shown_view(*session), View::Ready);
  open_window(session);
  key(gui::Key::enter);
  EXPECT_TRUE(testsupport::eventually([&] {
    run(1);
    return installer::window::shown_view(*session) == View::Done;
  }));
  EXPECT_TRUE(fs::exists(dir.path / "home/.local/opt/tarvolo/current/cellaro/bin/cellaro"));
  EXPECT_TRUE(fs::is_symlink(dir.path / "home/.local/bin/penmoro"));
  key(gui::Key::enter);
  run(3);
  EXPECT_FALSE(loop_->running());
}

// An installed suite offers its removal beside the install button; it takes the suite away.
TEST_F(InstallerWindow, RemoveTakesTheInstalledSuiteAway) {
  const installer::Layout layout = installer::user_layout();
  ASSERT_TRUE(installer::install(dir.path / "tarvolo-1-linux-x86_64.tar.zst", layout));
  auto session = installer::window::prepare_session(dir.path / "tarvolo-installer", plattform::Lang::En);
  EXPECT_EQ(installer::window::shown_view(*session), View::Ready);
  open_window(session);
  click({410, 320});
  EXPECT_TRUE(testsupport::eventually([&] {
    run(1);
    return installer::window::shown_view(*session) == View::Removed;
  }));
  EXPECT_FALSE(fs::exists(dir.path / "home/.local/opt/tarvolo"));
  EXPECT_FALSE(fs::exists(dir.path / "home/.local/bin/cellaro"));
}

// An archive signed with another key is refused in the window at once, saying why.
TEST_F(InstallerWindow, AForeignSignatureIsNamedAtOnce) {
  const fs::path foreign = dir.path / "other.pem";
  ASSERT_EQ(testsupport::run("openssl genpkey -algorithm ed25519 -out '" + foreign.string() + "' 2>/dev/null"), 0);
  const auto m = fixture::make_tree(dir.path / "tree2", "1");
  ASSERT_TRUE(installer::write_archive(dir.path / "tarvolo-1-linux-x86_64.tar.zst", dir.path / "tree2", m, foreign));
  auto session = installer::window::prepare_session(dir.path / "tarvolo-installer", plattform::Lang::En);
  EXPECT_EQ(installer::window::shown_view(*session), View::Failed);
  open_window(session);
  key(gui::Key::enter);
  EXPECT_TRUE(testsupport::eventually([&] {
    run(1);
    return installer::window::shown_view(*session) == View::Failed;
  }));
  EXPECT_FALSE(fs::exists(dir.path / "home/.local/opt/tarvolo/current"));
}

TEST_F(InstallerWindow, WithoutAnArchiveTheButtonIsOff) {
  fs::create_directories(dir.path / "a/b");
  auto session = installer::window::prepare_session(dir.path / "a/b/tarvolo-installer", plattform::Lang::De);
  EXPECT_EQ(installer::window::shown_view(*session), View::MissingApps);
  open_window(session);
  key(gui::Key::enter);
  run(3);
  EXPECT_EQ(installer::window::shown_view(*session), View::MissingApps);
  EXPECT_FALSE(fs::exists(dir.path / "home/.local/opt/tarvolo"));
  gui::Mods ctrl;
  ctrl.ctrl = true;
  key(gui::Key::q, ctrl);
  run(3);
  EXPECT_FALSE(loop_->running());
}

}  // namespace
