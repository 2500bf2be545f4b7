// The sharing dialog in a real window, driven by a scripted service: loading, the list, a
// person and a chat chosen, the rights chooser, the three confirmations and a failed load.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include "../fake_netz.h"
#include "konto_ui/geteilt.h"
#include "konto_ui/teilen.h"
#include "konto_ui/teilen_ansicht.h"
#include "panel_window.h"
#include "plattform/gui/inspect.h"
#include "plattform/gui/painter.h"

namespace konto_ui::teilen {
namespace {

using namespace konto_ui::testing_support;

struct Host {
  std::optional<Dialog> dialog;
  look::Palette palette = light_palette();
  bool closed = false;
  ContextPtr kontext;  // the loop's, so that answers ask for a frame as in the programs
  // The dialog's window as each frame left it: its size, and whether it was shown.
  std::vector<std::pair<ImVec2, bool>> frames;
};

class SharingDialog : public PanelWindowTest {
 protected:
  std::shared_ptr<testing::FakeNetz> netz = std::make_shared<testing::FakeNetz>();
  std::shared_ptr<Host> host = std::make_shared<Host>();

  void SetUp() override {
    netz->answer("GET", shares_path("f-1"), testing::shares_answer());
    netz->answer("GET", std::string(RECIPIENTS_PATH), testing::recipients_answer());
  }
  void start(Lang lang, bool dark = false) {
    if (dark) host->palette = dark_palette();
    auto h = host;
    open({760, 760}, [h, dark](gui::Context& ctx) {
      // The host's theme gives the modal its frame, as the programs' themes do.
      if (dark) ImGui::StyleColorsDark();
      else ImGui::StyleColorsLight();
      gui::Painter(ImGui::GetBackgroundDrawList()).rect_filled({{0, 0}, ImGui::GetIO().DisplaySize},
                                                               dark ? gui::Color::rgb(40, 40, 44) : gui::Color::rgb(214, 218, 224));
      if (h->dialog && h->dialog->fenster(h->kontext, h->palette)) {
        h->dialog.reset();
        h->closed = true;
      }
      if (auto w = gui::window_in_frame("orbela_teilen_fenster"))
        h->frames.push_back({ImVec2{w->box.max.x - w->box.min.x, w->box.max.y - w->box.min.y}, w->shown});
      (void)ctx;
    });
    host->kontext = loop_->shared_context();
    host->dialog = Dialog::neu(netz, "f-1", "Plan.xlsx", lang, host->kontext, testsupport::own_threads());
  }
  Dialog& d() { return *host->dialog; }
  // The frames run so far left the dialog at the size that further frames keep; with
  // `every`, no frame showed it at another size.
  void expect_settled_frames(bool every) {
    ASSERT_TRUE(loop_->idle());
    auto shown = host->frames;
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.back().second) << "the last frame hides the dialog";
    run(6);
    ASSERT_TRUE(host->frames.back().second);
    const ImVec2 settled = host->frames.back().first;
    EXPECT_EQ(shown.back().first.x, settled.x);
    EXPECT_EQ(shown.back().first.y, settled.y);
    for (std::size_t i = 0; every && i < shown.size(); ++i) {
      if (!shown[i].second) continue;
      EXPECT_EQ(shown[i].first.x, settled.x) << "frame " << i;
      EXPECT_EQ(shown[i].first.y, settled.y) << "frame " << i;
    }
  }
  void settle() {
    for (int i = 0; i < 200 && host->dialog && d().busy(); ++i) run(1);
    run(3);
  }
};

TEST_F(SharingDialog, States) {
  netz->hold();
  start(Lang::En);
  run(4);
  shot("teilen_1_loading");
  netz->release();
  settle();
  ASSERT_TRUE(d().geladen);
  shot("teilen_2_list");

  // A person and a chat chosen, a search typed.
  toggle_choice(d(), 4);  // Alan Turing
  toggle_choice(d(), 1);  // Vertrieb
  run(3);
  shot("teilen_3_two_chosen");
  d().suche = "al";
  run(3);
  shot("teilen_4_search");
  d().suche.clear();

  // The share row's chooser moved to Edit.
  d().neu_bearbeiten = true;
  run(3);
  shot("teilen_5_rights_edit");

  // Questions.
  share_click(d(), nullptr);
  run(3);
  ASSERT_TRUE(d().frage);
  shot("teilen_6_question_chats");
  d().frage = frage::Erlauben{1};
  run(3);
  shot("teilen_7_question_allow_editing");
  d().frage = frage::Entziehen{0};
  d().fehler = "Orbela is busy. Please try again in a few minutes.";
  run(3);
  shot("teilen_8_question_remove_with_error");
  d().frage.reset();
  d().fehler.reset();
  d().meldung = "Shared";
  run(3);
  shot("teilen_9_after_share");
}

// As a real window runs: frames only when the loop wants them, no input after the opening.
// Every frame that shows the dialog shows it at the size more frames settle on.
TEST_F(SharingDialog, EveryShownFrameHasTheFinalSizeWhileLoading) {
  netz->hold();
  start(Lang::En);
  loop_->context().request_repaint();
  for (int i = 0; i < 100 && !loop_->idle(); ++i) loop_->step(0.01);
  expect_settled_frames(true);
  shot("teilen_first_frames_loading");
  netz->release();
}

TEST_F(SharingDialog, EveryShownFrameHasTheFinalSizeOnceLoaded) {
  start(Lang::En);
  loop_->context().request_repaint();
  for (int i = 0; i < 400 && (!loop_->idle() || !d().geladen); ++i) loop_->step(0.01);
  ASSERT_TRUE(d().geladen);
  expect_settled_frames(false);
}

TEST_F(SharingDialog, ClicksReachTheDialog) {
  netz->answer("PUT", shares_path("f-1"), testing::shares_answer());
  start(Lang::De);
  settle();
  ASSERT_TRUE(d().geladen);
  ASSERT_FALSE(host->closed);
  // The search field has the focus from the first frame and stops at 120 characters.
  type(std::string(130, 'a'));
  EXPECT_EQ(d().suche, std::string(120, 'a'));
  type("ä");
  EXPECT_EQ(d().suche.size(), 120u);
  d().suche.clear();
  run(2);
  // A click on a candidate row chooses it.
  shot("teilen_11_search_cleared_de");
  click_item("kandidat/0");
  EXPECT_EQ(d().auswahl.size(), 1u);
  // The backdrop closes the dialog only without a question.
  d().frage = frage::Entziehen{0};
  run(2);
  click({10, 10});
  EXPECT_FALSE(host->closed);
  EXPECT_TRUE(d().frage);
  loop_->inject(gui::ViewportId::root(), gui::Event::key_event(gui::Key::escape, true));
  run(1);
  loop_->inject(gui::ViewportId::root(), gui::Event::key_event(gui::Key::escape, false));
  run(2);
  EXPECT_FALSE(d().frage);  // Escape closes the question, not the dialog
  EXPECT_FALSE(host->closed);
  click({10, 10});
  EXPECT_TRUE(host->closed);
}

TEST_F(PanelWindowTest, SharedWithMeList) {
  auto entries = std::make_shared<std::vector<Geteilt>>();
  auto clicked = std::make_shared<std::optional<std::size_t>>();
  open({420, 220}, [entries, clicked](gui::Context&) {
    ImGui::StyleColorsLight();
    gui::Painter(ImGui::GetBackgroundDrawList()).rect_filled({{0, 0}, ImGui::GetIO().DisplaySize}, gui::Color::rgb(255, 255, 255));
    ImGui::SetCursorScreenPos({10, 10});
    ImGui::BeginChild("liste", {200, 200});  // narrower than a row: rows stay 260 wide
    if (auto i = geteilt_liste(light_palette(), Lang::En, *entries)) *clicked = i;
    ImGui::EndChild();
  });
  run(3);
  shot("geteilt_empty");
  for (const char* j : {R"({"id": "a", "name": "Budget 2027.xlsx", "geaendert_am": "2026-12-01T09:30:12Z",
                           "besitzer": {"name": "Grace Hopper"}, "recht": "bearbeiten", "ueber": [{"titel": "Team Nord"}]})",
                        R"({"id": "b", "name": "Quartal.xlsx", "besitzer": {"name": "Alan Turing"}})"})
    entries->push_back(*Geteilt::from_json(Json::parse(j)));
  run(3);
  move(testsupport::centre(testsupport::item("shared/1")));
  shot("geteilt_list_hover");
  click_item("shared/1");
  EXPECT_EQ(*clicked, 1u);
}

TEST_F(SharingDialog, LoadFailedInDarkAndPolish) {
  auto failing = std::make_shared<testing::FakeNetz>();
  netz = failing;
  netz->answer("GET", shares_path("f-1"), plattform::fail(plattform::ErrorKind::NotFound, "Not Found"));
  start(Lang::Pl, true);
  settle();
  ASSERT_TRUE(d().fehler);
  shot("teilen_10_load_failed_dark_pl");
}

}  // namespace
}  // namespace konto_ui::teilen
