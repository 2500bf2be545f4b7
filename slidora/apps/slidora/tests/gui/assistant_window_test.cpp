// The assistant panel in the window against the local fake: it opens with "ki.ask" beside the
// canvas with the three prompts, and a sent prompt comes back as tool calls that change the
// deck, each one undo step, before the assistant's answer shows in the panel.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "app/cloud.h"
#include "app/commands.h"
#include "command/command.h"
#include "inspector/panel.h"
#include "orbela/orbela.h"
#include "orbela_fake/konto_world.h"
#include "testsupport/display.h"
#include "testsupport/items.h"
#include "window_fixture.h"

namespace {

using Json = nlohmann::json;

class AssistantWindow : public SlidoraWindowTest {
 protected:
  orbela_fake::KontoWorld world{{"slidora", "Slidora", "1.0.0"}};

  // The program's window over the fake's signed-in account, once the service offers the assistant.
  void open_offered() {
    open_app({"--neu", "Klar"});
    ASSERT_TRUE(loop_);
    a().orbela = orbela::Orbela::with(world.signed_in(), &loop_->context(), a().lang);
    ASSERT_TRUE(orbela_fake::eventually([&] {
      run(1);
      return app::assistant_offered(a());
    }));
    settle();
  }
};

TEST_F(AssistantWindow, AskOpensThePanelBesideTheCanvas) {
  open_offered();
  const auto before = testsupport::item("slide");
  a().commands.emplace_back(command::KI_ASK);
  settle();
  const auto panel = testsupport::item("assistant/panel");
  ASSERT_GT(panel.width(), 0);
  EXPECT_GE(panel.width(), 280);
  // At the right edge, or left of the inspector where it shows, and the slide moved over to
  // make room.
  const float inspector = a().prefs.inspector ? inspector::WIDTH : 0;
  EXPECT_NEAR(panel.max.x, testsupport::item("title").max.x - inspector, 1);
  EXPECT_LT(testsupport::item("slide").max.x, panel.min.x);
  EXPECT_LT(testsupport::item("slide").width(), before.width());
  shot("assistent_leer");
  EXPECT_GT(testsupport::colours(last_shot_, panel), 3u);
}

TEST_F(AssistantWindow, ThePanelsEdgeDragsItsWidth) {
  namespace gui = plattform::gui;
  open_offered();
  a().commands.emplace_back(command::KI_ASK);
  settle();
  const auto before = testsupport::item("assistant/panel");
  const gui::Vec2 from{before.min.x + 3, (before.min.y + before.max.y) / 2};
  move(from);
  send(gui::Event::button_event(gui::PointerButton::primary, true, from, 1), 2);
  for (float x = from.x - 20; x >= from.x - 80; x -= 20) move({x, from.y});
  send(gui::Event::button_event(gui::PointerButton::primary, false, {from.x - 80, from.y}, 1), 2);
  settle();
  const auto after = testsupport::item("assistant/panel");
  EXPECT_NEAR(after.width(), before.width() + 80, 2);
  EXPECT_NEAR(after.max.x, before.max.x, 1);
  EXPECT_NEAR(a().assistant_width, after.width(), 1);
}

TEST_F(AssistantWindow, TheTitleBandsButtonOpensAndClosesThePanel) {
  open_offered();
  const auto button = testsupport::item("title/assistant");
  ASSERT_GT(button.width(), 0);
  // Left of the account button, inside the band.
  EXPECT_LT(button.max.x, testsupport::item("title/account").min.x);
  EXPECT_LE(button.max.y, app::TITLE_HEIGHT);
  click_item("title/assistant");
  settle();
  EXPECT_TRUE(a().chat.offen);
  EXPECT_GT(testsupport::item("assistant/panel").width(), 0);
  shot("assistent_knopf");
  click_item("title/assistant");
  run(3);
  EXPECT_FALSE(a().chat.offen);
}

TEST_F(AssistantWindow, APromptsToolCallsChangeTheDeckOneStepEach) {
  open_offered();
  a().commands.emplace_back(command::KI_ASK);
  settle();
  const Json calls = Json::array(
      {{{"id", "k1"}, {"name", "add_slide"}, {"args", {{"title", "Quartal"}, {"body", {"Umsatz", "Gewinn"}}}}},
       {{"id", "k2"}, {"name", "set_background"}, {"args", {{"slide", 2}, {"color", "accent1"}}}},
       {{"id", "k3"}, {"name", "delete_slide"}, {"args", {{"slide", 7}}}}});
  world.fake.set_state({{"ki_antworten", Json::array({{{"text", "Ich lege die Folie an."}, {"aufrufe", calls}}})}});
  a().chat.senden(konto_ui::ki::ContextPtr(std::shared_ptr<void>(), &loop_->context()), "Drei Folien zu unserem Quartalsergebnis anlegen",
                  app::assistant_context(a()));
  // The fake answers the tool results with "Angesehen: …".
  ASSERT_TRUE(orbela_fake::eventually([&] {
    run(1);
    return !a().chat.eintraege.empty() && a().chat.eintraege.back().text.starts_with("Angesehen");
  }));
  settle();
  ASSERT_EQ(a().doc.deck.slides.size(), 2u);
  EXPECT_EQ(a().current, 1u);
  EXPECT_EQ(a().current_slide().title(), "Quartal");
  EXPECT_EQ(a().doc.undo.size(), 2u);  // the failing call took no step
  shot("assistent_verlauf");
  ASSERT_TRUE(a().doc.undo_step());
  EXPECT_FALSE(a().current_slide().background.has_value());
}

class AssistantAtRest : public AssistantWindow {
 public:
  void SetUp() override {
    // Windows of tests beside this one, mapped over it on a shared display, make it draw.
    if (auto d = testsupport::OwnDisplay::start()) own_.emplace(std::move(*d));
    ASSERT_TRUE(own_.has_value()) << "Xvfb did not start";
  }
  void TearDown() override {
    loop_.reset();
    own_.reset();
  }

 private:
  std::optional<testsupport::OwnDisplay> own_;
};

TEST_F(AssistantAtRest, AnOpenPanelWithoutTheKeyboardDrawsNothing) {
  open_offered();
  (void)frames_in(0.5);
  EXPECT_EQ(frames_in(1.5), 0u) << "closed";
  repaint_frames_ = true;
  a().commands.emplace_back(command::KI_ASK);
  settle();
  ASSERT_TRUE(a().chat.offen);
  // The input field has the keyboard and its caret blinks; a click on the canvas beside the
  // slide takes the keyboard away.
  const auto slide = testsupport::item("slide");
  click({(slide.min.x + slide.max.x) / 2, slide.min.y - 20});
  run(3);
  (void)frames_in(0.5);
  EXPECT_EQ(frames_in(1.5), 0u) << "open";
}

}  // namespace

namespace {

// The Home tab's last group, "Designer", is the one button "Orbela AI": brought into view on
// the ribbon's body, its click opens the assistant.
TEST_F(AssistantWindow, TheHomeTabsDesignerButtonAsksOrbelaAI) {
  open_offered();
  a().prefs.ribbon = true;
  settle();
  const std::string button = "ribbon/Home/Orbela AI";
  move(testsupport::centre(testsupport::item("ribbon/Home/Paste")));
  const float right = testsupport::item("title").max.x;
  for (int i = 0; i < 20 && testsupport::item(button).max.x > right; ++i)
    send(plattform::gui::Event::wheel_event({0, -100}), 2);
  ASSERT_LE(testsupport::item(button).max.x, right);
  shot("ribbon-designer");
  ASSERT_FALSE(a().chat.offen);
  click_item(button);
  run(3);
  EXPECT_TRUE(a().chat.offen);
}

}  // namespace
