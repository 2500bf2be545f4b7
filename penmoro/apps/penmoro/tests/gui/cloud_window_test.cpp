// The window with its store connection under Xvfb, against the local fake: the account cluster
// at the title band's right end, the account button's menu and the sharing dialog, each shot
// for a person to look at.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "../app_support.h"
#include "../orbela_world.h"
#include "app/host.h"
#include "app/window.h"
#include "fenster/host.h"
#include "plattform/gui/loop.h"
#include "testsupport/shots.h"

namespace {

namespace gui = plattform::gui;
using Host = fenster::host::App<app::Window>;
using penmoro_test::OrbelaWorld;

class CloudWindow : public testing::Test, public AppFixture {
 public:
  OrbelaWorld w;

  void open(app::App a) {
    gui::WindowOptions o = app::window_options();
    o.position = gui::Vec2{0, 0};
    auto main = std::make_unique<app::Window>(app::Window{std::move(a)});
    auto made = gui::Loop::create(o, [&](gui::Context& c) {
      return std::make_unique<Host>(c, o, std::move(main), [](gui::Context& cc, std::vector<std::string> args) {
        return app::make_window(cc, args);
      });
    });
    ASSERT_TRUE(made) << made.error().message;
    loop = std::move(*made);
    app::set_shared_context(loop->shared_context());
  }
  app::App& a() { return dynamic_cast<Host&>(loop->app()).host().haupt()->app; }
  void run(int frames) {
    for (int i = 0; i < frames && loop->running(); ++i) {
      loop->context().request_repaint();
      loop->step(0.02);
    }
  }
  gui::Image shot(const std::string& name) {
    auto img = loop->screenshot(gui::ViewportId::root());
    EXPECT_TRUE(img) << img.error().message;
    if (!img) return {};
    testsupport::save_shot(*img, testsupport::shot_dir("PENMORO_SHOT_DIR", "penmoro_shots"), name);
    return *img;
  }
  void click(gui::Vec2 at) {
    loop->inject(gui::ViewportId::root(), gui::Event::moved(at));
    run(2);
    loop->inject(gui::ViewportId::root(), gui::Event::button_event(gui::PointerButton::primary, true, at));
    run(1);
    loop->inject(gui::ViewportId::root(), gui::Event::button_event(gui::PointerButton::primary, false, at));
    run(3);
  }
  // A store document of the user's own, signed in.
  app::App store_app() {
    w.put_files({{"f-1", {{"name", "Bericht.docx"}, {"app", "penmoro"}, {"version", 7}}}});
    app::App a = make();
    a.orbela = orbela::Orbela::with(w.signed_in(), nullptr);
    a.orbela_file = app::OrbelaFile{"f-1", 7};
    return a;
  }

  std::unique_ptr<gui::Loop> loop;
};

// The title band's right end: share (28), a gap of 2, assistant (26), a gap of 6, account (30).
constexpr float ACCOUNT_X = 1320 - 10 - 15;
constexpr float SHARE_X = 1320 - 10 - 30 - 6 - 26 - 2 - 14;
constexpr float BAND_Y = 40;  // below the menu strip

TEST_F(CloudWindow, TheAccountClusterAndItsMenu) {
  open(store_app());
  if (!loop) return;
  run(8);
  shot("penmoro-account-cluster");
  click({ACCOUNT_X, BAND_Y});
  run(6);
  shot("penmoro-account-menu");
  EXPECT_TRUE(a().orbela->signed_in());
}

TEST_F(CloudWindow, TheShareButtonOpensTheSharingDialog) {
  open(store_app());
  if (!loop) return;
  run(6);
  click({SHARE_X, BAND_Y});
  ASSERT_TRUE(a().share_dialog);
  for (int i = 0; i < 200 && !a().share_dialog->geladen; ++i) {
    run(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  run(6);
  shot("penmoro-share-dialog");
  EXPECT_TRUE(a().share_dialog->geladen) << w.fake.requests().dump();
}

TEST_F(CloudWindow, WithoutTheStoreTheSearchFieldMovesRight) {
  open(make());
  if (!loop) return;
  run(6);
  shot("penmoro-no-cluster");
  click({SHARE_X, BAND_Y});
  EXPECT_FALSE(a().share_dialog);
}

}  // namespace
