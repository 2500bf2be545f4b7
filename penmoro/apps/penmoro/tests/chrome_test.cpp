// The chrome's rules without a window: where the title band puts the name and the search
// field, which save state and which notice it shows, the headings of the navigation panel,
// the ruler's marks, and the list labels.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <algorithm>
#include <array>

#include "chrome/chrome.h"
#include "popups/popups.h"
#include "testsupport/imgui.h"
#include "testsupport/lang.h"

using testsupport::LangGuard;

namespace {

using plattform::Lang;

TEST(TitleBand, MetricsAndTheSearchFieldsPlace) {
  const chrome::Lights l;
  EXPECT_EQ(chrome::band_height(l), 34);
  EXPECT_EQ(chrome::toolbar_left(l, 0), 12 + 40 + 10 + 17);
  // Without the account cluster the field starts 166 points further right.
  EXPECT_EQ(chrome::search_left(1320, false), 1320 - 314);
  EXPECT_EQ(chrome::search_left(1320, true), 1320 - 314 - 166);
}

TEST(TitleBand, TheNameIsCentredThenPushedLeftButNotPastTheTools) {
  const float tools = 79, search = 1006;
  EXPECT_EQ(chrome::name_x(660, 100, 0, search, tools), 610);
  // Name and state end 12 points before the field.
  EXPECT_EQ(chrome::name_x(660, 700, 60, search, tools), search - 12 - 700 - 60);
  // Never further left than 96 past the tool buttons.
  EXPECT_EQ(chrome::name_x(660, 1000, 60, search, tools), tools + 96);
}

TEST(TitleBand, SaveState) {
  struct Case {
    bool store, busy, modified;
    std::string_view text;
  };
  for (const Case& c : {Case{true, true, true, "Saving…"}, Case{true, false, true, "Edited"},
                        Case{true, false, false, "Saved in Orbela"}, Case{false, false, true, "Edited"},
                        Case{false, true, false, ""}, Case{false, false, false, ""}})
    EXPECT_EQ(chrome::save_state(c.store, c.busy, c.modified), c.text) << c.store << c.busy << c.modified;
}

TEST(Bands, NoticePrecedence) {
  LangGuard g(Lang::En);
  const std::vector<std::string> lost = {"comments (2)", "macros"};
  const std::string view_only = chrome::notice_text(true, false, "Jana", lost, Lang::En);
  EXPECT_EQ(view_only, "This file belongs to Jana. You can view it but not change it. Anything you change here is saved as your own copy.");
  EXPECT_EQ(chrome::notice_text(true, true, "Jana", {}, Lang::En),
            "This file belongs to Jana. Saving writes a new version into their file; AutoSave is off here.");
  const std::string with_lost = chrome::notice_text(true, true, "Jana", lost, Lang::En);
  EXPECT_EQ(with_lost, "This Word document contains what Penmoro can't handle yet: comments (2), macros. It is missing or simplified "
                       "here. The original stays as it was: Penmoro saves your changes as a copy.");
  EXPECT_EQ(chrome::notice_text(false, false, "", lost, Lang::En), with_lost);
  EXPECT_EQ(chrome::notice_text(false, false, "", {}, Lang::En), "");
  EXPECT_EQ(chrome::notice_text(true, false, "Jana", {}, Lang::De).rfind("Diese Datei gehört Jana.", 0), 0u);
  EXPECT_EQ(chrome::notice_text(true, false, "Jana", {}, Lang::Pl).rfind("Ten plik należy do użytkownika Jana.", 0), 0u);
  EXPECT_EQ(chrome::notice_text(true, true, "Jana", {}, Lang::Tr).rfind("Bu dosya Jana adlı", 0), 0u);
}

penmoro::doc::Para para(penmoro::doc::Style style, std::string text) {
  penmoro::doc::Para p;
  p.style = style;
  p.runs[0].text = std::move(text);
  return p;
}

TEST(Navigation, HeadingsAndTheCurrentOne) {
  penmoro::doc::Doc d;
  d.body = {para(penmoro::doc::Style::Title, "Bericht"), para(penmoro::doc::Style::Subtitle, "Untertitel"), para(penmoro::doc::Style::Normal, "Text"),
            para(penmoro::doc::Style::Heading2, "Erstens"), para(penmoro::doc::Style::Heading1, "   "), para(penmoro::doc::Style::Normal, "Mehr"),
            para(penmoro::doc::Style::Heading2, "Zweitens")};
  const auto list = chrome::headings(d);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].index, 0u);
  EXPECT_EQ(list[0].level, 0);
  EXPECT_EQ(list[1].index, 3u);
  EXPECT_EQ(list[1].level, 2);
  EXPECT_EQ(list[2].text, "Zweitens");
  EXPECT_EQ(chrome::current_heading(list, 5), 1u);
  EXPECT_EQ(chrome::current_heading(list, 6), 2u);
  EXPECT_EQ(chrome::current_heading(list, 0), 0u);
  d.body.insert(d.body.begin(), para(penmoro::doc::Style::Normal, "Vorwort"));
  EXPECT_FALSE(chrome::current_heading(chrome::headings(d), 0));
}

TEST(AssistantPanel, OffersFourStartsInOrderInTheInterfaceLanguage) {
  const struct {
    Lang lang;
    std::array<std::string, 4> want;
  } cases[] = {
      {Lang::En, {"Summarize this document", "Write a letter to …", "Create a table of contents", "Check the spelling and wording"}},
      {Lang::De,
       {"Dieses Dokument zusammenfassen", "Schreibe einen Brief an …", "Ein Inhaltsverzeichnis erstellen",
        "Rechtschreibung und Formulierungen prüfen"}},
  };
  for (const auto& c : cases) {
    LangGuard g(c.lang);
    EXPECT_EQ(chrome::assistant_suggestions(), c.want);
  }
}

TEST(Ruler, CentimetresFromTheLeftMarginAndTicksBetween) {
  const float z = 4.0f / 3.0f;
  const auto m = chrome::ruler_marks(0, 1000, 595.2756f, 70.86614f, 70.86614f, z);
  EXPECT_FLOAT_EQ(m.x0, 500 - 6 - 595.2756f * z / 2);
  EXPECT_FLOAT_EQ(m.xl, m.x0 + 70.86614f * z);
  ASSERT_GE(m.numbers.size(), 2u);
  EXPECT_EQ(m.numbers[0].second, 1);
  EXPECT_NEAR(m.numbers[0].first - m.xl, 28.346457f * z, 0.01f);
  EXPECT_NEAR(m.numbers[1].first - m.numbers[0].first, 28.346457f * z, 0.01f);
  EXPECT_NEAR(m.ticks[0] - m.xl, 28.346457f * z / 2, 0.01f);
  EXPECT_LT(m.numbers.back().first, m.xr - 2);
  // 16 whole centimetres of text width on A4 with 2.5 cm margins.
  EXPECT_EQ(m.numbers.back().second, 15);
  // A narrow area keeps the paper 24 points in.
  EXPECT_EQ(chrome::ruler_marks(10, 300, 595.2756f, 70, 70, z).x0, 34);
}

TEST(SidePanels, WidthStaysWithinItsLimits) {
  EXPECT_EQ(chrome::panel_width(230, 50, 1320), 280);
  EXPECT_EQ(chrome::panel_width(230, -500, 1320), 96);
  EXPECT_EQ(chrome::panel_width(230, 2000, 1320), 1000);
  // A window too narrow for both keeps the panel at its least.
  EXPECT_EQ(chrome::panel_width(230, 0, 300), 96);
}

TEST(Ruler, TheMarkerOfAListItemFollowsItsLevel) {
  penmoro::doc::Para p;
  p.indent_left = 18;
  EXPECT_EQ(chrome::marker_indent(p), 18);
  p.list = penmoro::doc::List{penmoro::doc::ListKind::Bullet, 1};
  EXPECT_EQ(chrome::marker_indent(p), 72);
}

TEST(Popups, SizeLabelsAndMarks) {
  LangGuard g(Lang::De);
  EXPECT_EQ(popups::size_label(8), "8");
  EXPECT_EQ(popups::size_label(72), "72");
  EXPECT_EQ(popups::size_label(10.5f), "10,5");
  EXPECT_TRUE(popups::size_marked(10.5f, 10.504f));
  EXPECT_FALSE(popups::size_marked(11, 11.02f));
  LangGuard en(Lang::En);
  EXPECT_EQ(popups::size_label(10.5f), "10.5");
}

TEST(Popups, FontListsLeaveOutTheInterfaceFamilyOnly) {
  penmoro::layout::FontSet set = penmoro::layout::FontSet::load();
  const auto names = popups::family_names(set);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Inter"), 0);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(names.size(), set.names().size() - (set.has("Inter") ? 1 : 0));
}

TEST(Popups, ArrowKeysMoveTheHighlightWithinTheRows) {
  namespace gui = plattform::gui;
  auto press = [](gui::Key k, gui::Mods m = {}) { return gui::Event::key_event(k, true, m); };
  std::size_t row = 0;
  std::vector<gui::Event> events = {press(gui::Key::up)};
  popups::move_highlight(events, row, 3);
  EXPECT_EQ(row, 0u);
  EXPECT_TRUE(events.empty());
  for (int i = 0; i < 4; ++i) {
    events = {press(gui::Key::down)};
    popups::move_highlight(events, row, 3);
  }
  EXPECT_EQ(row, 2u);
  // A press with a modifier is no list key and stays for the field.
  gui::Mods shift;
  shift.shift = true;
  events = {press(gui::Key::up, shift), gui::Event::text_event("x")};
  popups::move_highlight(events, row, 3);
  EXPECT_EQ(row, 2u);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(popups::first_command_row(0), 0u);
  EXPECT_EQ(popups::first_command_row(5), 1u);
}

}  // namespace
