// The window's Orbela connection against the local fake: the account button in the title band,
// and answers of the file worker taken in a later frame without any input.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "app/cloud.h"
#include "orbela/orbela.h"
#include "orbela_fake/konto_world.h"
#include "testsupport/items.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;
using Json = nlohmann::json;

class OrbelaWindow : public SlidoraWindowTest {
 protected:
  orbela_fake::KontoWorld world{{"slidora", "Slidora", "1.0.0"}};

  // The program's window with a connection over the fake's signed-in account.
  void open_connected() {
    open_app({"--neu", "Klar"});
    ASSERT_TRUE(loop_);
    a().orbela = orbela::Orbela::with(world.signed_in(), &loop_->context(), a().lang);
    settle();
  }
};

TEST_F(OrbelaWindow, TheTitleBandCarriesTheAccountButton) {
  open_connected();
  const auto button = testsupport::item("title/account");
  ASSERT_GT(button.width(), 0);
  // At the right end of the band, inside it.
  EXPECT_GT(button.min.x, testsupport::item("title").max.x - 60);
  EXPECT_LE(button.max.y, app::TITLE_HEIGHT);
  shot("orbela_konto_knopf");
  // Painted over the band, not hidden behind it.
  EXPECT_GT(testsupport::colours(last_shot_, button), 3u);
}

TEST_F(OrbelaWindow, TheFileWorkersAnswerIsTakenInALaterFrame) {
  open_connected();
  world.fake.script({{"method", "GET"}, {"path", "/api/dateien"}, {"status", 503}, {"body", R"({"error":"Wartung"})"}});
  ASSERT_TRUE(a().orbela->send(orbela::job::List{}));
  // The worker's repaint request brings the frame that takes the answer.
  ASSERT_TRUE(orbela_fake::eventually([&] {
    run(1);
    return a().notice.has_value();
  }));
  EXPECT_EQ(a().notice->text, "Wartung");
}

}  // namespace
