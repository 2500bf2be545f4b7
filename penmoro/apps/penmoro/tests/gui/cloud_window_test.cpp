// The window with its store connection under Xvfb, against the local fake: the account cluster
// at the title band's right end, the account button's menu and the sharing dialog, each shot
// for a person to look at.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "../orbela_world.h"
#include "app/host.h"
#include "app/window.h"
#include "fenster/host.h"
#include "plattform/gui/loop.h"
#include "testsupport/eventually.h"
#include "testsupport/shots.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;
using penmoro_test::OrbelaWorld;

class CloudWindow : public PenmoroWindowTest {
 public:
  OrbelaWorld w;

  void open(app::App a) {
    open_app(std::move(a));
    if (loop_) app::set_shared_context(loop_->shared_context());
  }
  // A store document of the user's own, signed in.
  app::App store_app() {
    w.put_files({{"f-1", {{"name", "Bericht.docx"}, {"app", "penmoro"}, {"version", 7}}}});
    app::App a = make();
    a.orbela = orbela::Orbela::with(w.signed_in(), nullptr);
    a.orbela_file = app::OrbelaFile{"f-1", 7};
    return a;
  }
};

// The title band's right end: share (28), a gap of 2, assistant (26), a gap of 6, account (30).
constexpr float ACCOUNT_X = 1320 - 10 - 15;
constexpr float SHARE_X = 1320 - 10 - 30 - 6 - 26 - 2 - 14;
constexpr float BAND_Y = 40;  // below the menu strip

TEST_F(CloudWindow, TheAccountClusterAndItsMenu) {
  open(store_app());
  if (!loop_) return;
  run(8);
  shot("penmoro-account-cluster");
  click({ACCOUNT_X, BAND_Y});
  run(6);
  shot("penmoro-account-menu");
  EXPECT_TRUE(a().orbela->signed_in());
}

TEST_F(CloudWindow, TheShareButtonOpensTheSharingDialog) {
  open(store_app());
  if (!loop_) return;
  run(6);
  click({SHARE_X, BAND_Y});
  ASSERT_TRUE(a().share_dialog);
  (void)testsupport::eventually([&] {
    run(1);
    return a().share_dialog->geladen;
  });
  run(6);
  shot("penmoro-share-dialog");
  EXPECT_TRUE(a().share_dialog->geladen) << w.fake.requests().dump();
}

TEST_F(CloudWindow, WithoutTheStoreTheSearchFieldMovesRight) {
  open(make());
  if (!loop_) return;
  run(6);
  shot("penmoro-no-cluster");
  click({SHARE_X, BAND_Y});
  EXPECT_FALSE(a().share_dialog);
}

}  // namespace
