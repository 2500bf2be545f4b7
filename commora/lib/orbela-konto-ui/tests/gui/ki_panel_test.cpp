// The assistant panel in a real window over a scripted service: the toolbar button, the empty
// conversation with suggestions, a conversation with steps, a question for a call that needs
// the user's yes, the working state, in light and dark; clicks and Enter reach the chat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "../ki_netz.h"
#include "konto_ui/ki.h"
#include "panel_window.h"
#include "plattform/gui/painter.h"
#include "testsupport/window.h"

namespace konto_ui::ki {
namespace {

using namespace konto_ui::testing_support;
using Kind = Eintrag::Kind;

struct Host {
  Chat chat;
  look::Palette palette = light_palette();
  bool dark = false;
  std::vector<std::string> suggestions;
  std::vector<std::string> sent;
};

class KiPanel : public PanelWindowTest {
 protected:
  std::shared_ptr<testing::ScriptedNetz> netz = std::make_shared<testing::ScriptedNetz>();
  std::shared_ptr<Host> host = std::make_shared<Host>();

  // A toolbar strip on top and the 340-point side panel on the right, as the programs lay it out.
  void start(Lang lang, bool dark = false) {
    host->dark = dark;
    host->palette = dark ? dark_palette() : light_palette();
    host->chat = testing::ready(netz, lang);
    host->suggestions = {"Unter die markierten Zahlen eine Summe setzen", "Aus der Tabelle ein Säulendiagramm machen",
                         "Eine Umsatzübersicht für 12 Monate anlegen"};
    auto h = host;
    open({760, 640}, [h](gui::Context&) {
      ImVec2 size = ImGui::GetIO().DisplaySize;
      gui::Painter bg(ImGui::GetBackgroundDrawList());
      gui::Color page = h->dark ? gui::Color::rgb(30, 30, 32) : gui::Color::rgb(250, 250, 250);
      gui::Color bar = h->dark ? gui::Color::rgb(38, 38, 41) : gui::Color::rgb(240, 241, 243);
      bg.rect_filled({{0, 0}, size}, page);
      bg.rect_filled({{0, 0}, {size.x, 36}}, bar);
      bg.line({0, 36.5f}, {size.x, 36.5f}, h->palette.line, 1);
      ImGui::SetCursorScreenPos({12, 6});
      h->chat.knopf(h->palette, 24);
      if (h->chat.offen && h->chat.zustand == Verfuegbarkeit::Ja) {
        float x = size.x - 340;
        bg.rect_filled({{x, 37}, size}, h->palette.surface);
        bg.line({x - 0.5f, 37}, {x - 0.5f, size.y}, h->palette.line, 1);
        ImGui::SetCursorScreenPos({x + 12, 37 + 10});
        ImGui::BeginChild("orbela-ki", {340 - 24, size.y - 37 - 20}, false, ImGuiWindowFlags_NoBackground);
        if (auto text = h->chat.panel(h->palette, h->suggestions)) h->sent.push_back(*text);
        ImGui::EndChild();
      }
    });
  }
  Chat& c() { return host->chat; }

  // The side panel's place in the window.
  const gui::Rect PANEL{{760 - 340 + 2, 38}, {760, 640}};  // without its border lines
  // The share of the panel's pixels close to `colour`.
  static double share_of(const gui::Image& image, gui::Rect region, gui::Color colour) {
    return 1.0 - testsupport::ink(image, region, colour);
  }
  // The share of the panel's pixels that differ between two pictures.
  static double changed(const gui::Image& a, const gui::Image& b, gui::Rect region) {
    if (a.width != b.width || a.height != b.height) return 1.0;
    long n = 0, all = 0;
    for (int y = static_cast<int>(region.min.y); y < std::min(a.height, static_cast<int>(region.max.y)); ++y)
      for (int x = static_cast<int>(region.min.x); x < std::min(a.width, static_cast<int>(region.max.x)); ++x, ++all)
        if (std::memcmp(a.pixel(x, y), b.pixel(x, y), 3) != 0) ++n;
    return all == 0 ? 0.0 : static_cast<double>(n) / static_cast<double>(all);
  }

  void conversation() {
    c().eintraege = {{Kind::Frage, "Unter die markierten Zahlen eine Summe setzen", true},
                     {Kind::Antwort, "Ich setze unter B1:B3 eine Summe und formatiere sie fett.", true},
                     {Kind::Schritt, "Cell set B4", true},
                     {Kind::Schritt, "format_range B4", false},
                     {Kind::Schritt, "share_file (not allowed)", false},
                     {Kind::Antwort, "Fertig: B4 zeigt jetzt die Summe 3.600 €.", true},
                     {Kind::Fehler, "Stopped.", true}};
  }
};

TEST_F(KiPanel, LightConversation) {
  start(Lang::En);
  run(3);
  const gui::Image closed = shot("ki_1_toolbar_closed");
  EXPECT_LT(testsupport::ink(closed, PANEL, gui::Color::rgb(250, 250, 250)), 0.001);  // no panel
  c().offen = true;
  run(3);
  const gui::Image empty = shot("ki_2_empty_with_suggestions");
  const double suggestions = testsupport::ink(empty, PANEL, host->palette.surface);
  EXPECT_GT(suggestions, 0.005);  // the suggestions' text
  conversation();
  run(4);
  const gui::Image talk = shot("ki_3_conversation_light");
  EXPECT_GT(testsupport::ink(talk, PANEL, host->palette.surface), suggestions);  // seven entries say more

  // A call outside the allow-list waits for the user.
  c().aufrufe = {{"c9", "share_file", Json{{"mit", "alle@example.org"}, {"recht", "bearbeiten"}}}};
  c().asking = true;
  run(4);
  const gui::Image question = shot("ki_4_question_light");
  // Its answer buttons in the accent colour, which the conversation alone did not show as much of.
  EXPECT_GT(share_of(question, PANEL, host->palette.accent), share_of(talk, PANEL, host->palette.accent) + 0.002);
}

TEST_F(KiPanel, DarkConversationAndWorking) {
  start(Lang::De, true);
  c().offen = true;
  conversation();
  c().eingabe = "Und jetzt ein Diagramm";
  run(4);
  const gui::Image talk = shot("ki_5_conversation_dark");
  // A dark panel with light text on it.
  EXPECT_GT(share_of(talk, PANEL, host->palette.surface), 0.5);
  EXPECT_GT(testsupport::ink(talk, PANEL, host->palette.surface), 0.01);
  netz->hold();
  c().eingabe.clear();
  c().senden(nullptr, "Mach ein Diagramm daraus", "k");
  run(4);
  const gui::Image working = shot("ki_6_working_dark");
  EXPECT_TRUE(c().laufend);
  EXPECT_GT(changed(talk, working, PANEL), 0.01);  // the question and the working state show
  netz->always(Json{{"text", "ok"}});
  netz->release();
}

class KiPanelInput : public KiPanel {
 protected:
  void key(gui::Key k, gui::Mods mods = {}) {
    loop_->inject(gui::ViewportId::root(), gui::Event::key_event(k, true, mods));
    run(2);
    loop_->inject(gui::ViewportId::root(), gui::Event::key_event(k, false, mods));
    run(2);
  }
  void type(const std::string& text) {
    loop_->inject(gui::ViewportId::root(), gui::Event::text_event(text));
    run(2);
  }
};

TEST_F(KiPanelInput, ToolbarAndSuggestion) {
  start(Lang::En);
  click_item("assistant");
  EXPECT_TRUE(c().offen);
  run(3);
  EXPECT_FALSE(c().fokus);  // the field took it
  click_item("assistant/suggestion/0");
  EXPECT_EQ(host->sent, std::vector<std::string>{host->suggestions[0]});
  click_item("assistant/send");  // inactive with an empty field
  EXPECT_EQ(host->sent.size(), 1u);
  click_item("assistant");
  EXPECT_FALSE(c().offen);
}

TEST_F(KiPanelInput, EnterSendsAndControlEnterDoesNot) {
  start(Lang::En);
  c().offen = true;
  c().fokus = true;
  run(3);
  type("   ");
  key(gui::Key::enter);
  EXPECT_TRUE(host->sent.empty());
  EXPECT_EQ(c().eingabe, "   ");  // blanks stay, no line added
  for (int i = 0; i < 3; ++i) key(gui::Key::backspace);
  EXPECT_EQ(c().eingabe, "");
  type("Summe");
  key(gui::Key::enter, gui::Mods{false, true, false, false, false});
  EXPECT_TRUE(host->sent.empty());
  click_item("assistant/field");
  key(gui::Key::enter, gui::Mods{false, false, true, false, false});
  ASSERT_EQ(host->sent.size(), 1u);
  EXPECT_EQ(host->sent[0], "Summe");
  EXPECT_TRUE(c().eingabe.empty());
  run(3);
  type("Diagramm ");
  key(gui::Key::enter);
  ASSERT_EQ(host->sent.size(), 2u);
  EXPECT_EQ(host->sent[1], "Diagramm ");  // untrimmed: the chat trims
}

TEST_F(KiPanelInput, StopAndAllow) {
  start(Lang::De);
  c().offen = true;
  netz->hold();
  c().senden(nullptr, "Los", "k");
  run(3);
  click_item("assistant/send");
  EXPECT_FALSE(c().laufend);
  EXPECT_EQ(c().eintraege.back().kind, Kind::Fehler);
  EXPECT_EQ(c().eintraege.back().text, "Angehalten.");
  EXPECT_TRUE(c().eintraege.back().ok);
  ASSERT_TRUE(c().eintraege.back().fehler);
  EXPECT_EQ(shown(c().eintraege.back(), Lang::En), "Stopped.");
  netz->always(Json{{"text", "ok"}});
  netz->release();

  c().eintraege = {{Kind::Frage, "Teile die Datei", true}};
  c().aufrufe = {{"c9", "share_file", Json{{"mit", "alle@example.org"}}}};
  c().asking = true;
  run(3);
  shot("ki_7_question_de");
  click_item("assistant/allow");  // "Erlauben"
  EXPECT_EQ(c().allowed, std::optional<std::string>("c9"));
  EXPECT_FALSE(c().asking);
  c().allowed.reset();
  c().asking = true;
  run(2);
  click_item("assistant/deny");  // "Nicht erlauben"
  EXPECT_FALSE(c().allowed);
  EXPECT_TRUE(c().aufrufe.empty());
  ASSERT_EQ(c().results.size(), 1u);
  EXPECT_TRUE(c().results[0].declined);
}

}  // namespace
}  // namespace konto_ui::ki
