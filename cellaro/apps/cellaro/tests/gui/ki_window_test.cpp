// The assistant's side panel in a real Cellaro window under Xvfb: tool calls that arrive are
// run in the window's frame and show as steps in the panel, beside the changed sheet; the
// suggestions in the interface language; nothing drawn while the panel is closed.
#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <string>

#include "chrome/chrome.h"
#include "cellaro/kern/edit.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/tools.h"
#include "settings/settings.h"
#include "theme/theme.h"
#include "window_fixture.h"

namespace app {
namespace {

namespace gui = plattform::gui;
using Json = nlohmann::json;

cellaro::doc::Doc months() {
  cellaro::kern::LangScope german(cellaro::kern::Lang::De);  // typed as a German user types, whatever the interface
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  const char* rows[][2] = {{"Monat", "Umsatz"}, {"Januar", "12.400 €"}, {"Februar", "13.150 €"}, {"März", "11.980 €"}};
  for (std::uint32_t r = 0; r < 4; ++r)
    for (std::uint32_t c = 0; c < 2; ++c) EXPECT_TRUE(cellaro::kern::edit::enter(wb, 0, r, c, rows[r][c], 2026));
  return cellaro::doc::Doc::new_(std::move(wb));
}

class KiWindow : public WindowTest {
 protected:
  // The panel as an available assistant shows it, the service unreachable: answers arrive
  // only as the test hands them over.
  void open_panel() {
    App& a = app();
    a.chat.netz = nullptr;
    a.chat.zustand = konto_ui::ki::Verfuegbarkeit::Ja;
    a.chat.offen = true;
    repaint();
  }
  gui::Rect panel() {
    const float right = app().inspector ? 1240 - 276 : 1240;
    return {{right - 340, 200}, {right, 700}};
  }
  double panel_ink() {
    const gui::Rect p = panel();
    const look::Palette& pal = theme::palette(app().look, std::nullopt);
    return ink(last_shot_, p, pal.panel);
  }
};

TEST_F(KiWindow, ClosedPanelDrawsNothing) {
  start(months());
  const gui::Rect p = panel();
  shot("ki_closed");
  const std::uint8_t* px = last_shot_.pixel(static_cast<int>(p.min.x) + 40, 400);
  const look::Palette& pal = theme::palette(app().look, std::nullopt);
  // The grid's white sheet, not the panel's grey.
  EXPECT_NE(px[0], static_cast<std::uint8_t>(pal.panel.r));
}

TEST_F(KiWindow, ToolCallsRunInTheFrameAndShowAsSteps) {
  start(months());
  open_panel();
  shot("ki_empty_with_suggestions");
  EXPECT_GT(panel_ink(), 0.005) << "the panel shows no suggestions";

  App& a = app();
  a.chat.eintraege.push_back({konto_ui::ki::Eintrag::Kind::Frage, "Unter die markierten Zahlen eine Summe setzen", true});
  a.chat.verlauf.push_back({{"content", "Unter die markierten Zahlen eine Summe setzen"}, {"role", "user"}});
  a.chat.runden = 1;
  a.chat.empfangen(Json::parse(R"j({"text":"Ich setze die Summe unter die Zahlen.","aufrufe":[
      {"id":"1","name":"zellen_schreiben","args":{"zellen":[{"zelle":"A5","inhalt":"Summe"},{"zelle":"B5","inhalt":"=SUMME(B2:B4)"}]}},
      {"id":"2","name":"formatieren","args":{"bereich":"A5:B5","fett":true,"rahmen":"unten"}}]})j"));
  repaint(6);
  EXPECT_TRUE(a.chat.aufrufe.empty());
  EXPECT_EQ(cellaro::kern::tools::shown(a.doc.book, a.doc.calc, 0, 4, 1), "37530");
  EXPECT_TRUE(a.doc.current().style(4, 1).bold);
  a.chat.eintraege.push_back({konto_ui::ki::Eintrag::Kind::Antwort, "Fertig: B5 zeigt jetzt die Summe.", true});
  repaint();
  shot("ki_after_tool_calls");
  EXPECT_GT(panel_ink(), 0.01);
}

TEST_F(KiWindow, SuggestionsInEnglish) {
  apply_lang(cellaro::kern::Lang::En);
  start(months());
  open_panel();
  shot("ki_english");
  EXPECT_EQ(app().chat.sprache, cellaro::kern::Lang::En);
  EXPECT_GT(panel_ink(), 0.005);
}

TEST_F(KiWindow, DarkPanel) {
  start(months());
  app().look = settings::Look::Dark;
  open_panel();
  App& a = app();
  a.chat.empfangen(Json::parse(R"j({"text":"Die Tabelle steht.","aufrufe":[
      {"id":"1","name":"tabelle_erstellen","args":{"bereich":"A1:B4","stil":2}},
      {"id":"2","name":"blatt","args":{"aktion":"umbenennen","name":"a/b"}}]})j"));
  repaint(6);
  ASSERT_EQ(a.doc.current().tables.size(), 1u);
  shot("ki_dark_after_tool_calls");
  EXPECT_GT(panel_ink(), 0.005);
}

TEST_F(KiWindow, TheTitleBandButtonOpensAndClosesThePanel) {
  start(months());
  App& a = app();
  a.chat.netz = nullptr;
  const float width = [&] {
    repaint(2);
    return a.ki_button_width();
  }();
  EXPECT_EQ(width, 0.0f) << "no button while the assistant is not available";
  a.chat.zustand = konto_ui::ki::Verfuegbarkeit::Ja;
  repaint();
  const float w = a.ki_button_width();
  ASSERT_GT(w, 40.0f);
  shot("ki_button");
  click_item("assistant");
  EXPECT_TRUE(a.chat.offen);
  shot("ki_button_open");
  click_item("assistant");
  EXPECT_FALSE(a.chat.offen);
}

}  // namespace
}  // namespace app
