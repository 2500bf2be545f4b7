// The ribbon without a window: widget and cell geometry in a headless toolkit frame, the
// numbers it writes, what it reads of the caret, its edits and their undo steps.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include "penmoro/editor/char_format.h"
#include "penmoro/editor/commands.h"
#include "penmoro/editor/typing.h"
#include "i18n/i18n.h"
#include "icons/icons.h"
#include "appkit/keys.h"
#include "look/items.h"
#include "look/widgets.h"
#include "plattform/gui/items.h"
#include "ribbon/ribbon.h"
#include "app/app.h"
#include "testsupport/imgui.h"
#include "testsupport/items.h"
#include "testsupport/lang.h"

using testsupport::LangGuard;

namespace {

// A toolkit context with the default font and one window at the origin to draw into.
class Headless : public testing::Test {
 protected:
  testsupport::HeadlessImGui imgui_{{.display = {1400, 600}, .default_font = true}};

  // One frame with `body` drawn at (0, 0) of a padless window.
  void frame(const std::function<void()>& body) {
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::Begin("test", nullptr, ImGuiWindowFlags_NoDecoration);
    body();
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::Render();
  }
  void pointer(ImVec2 at, bool down) {
    ImGui::GetIO().MousePos = at;
    ImGui::GetIO().MouseDown[0] = down;
  }
};

ImVec2 size_of(std::string_view key) {
  const auto r = look::drawn(key);
  EXPECT_TRUE(r) << key;
  return r ? ImVec2{r->second.x - r->first.x, r->second.y - r->first.y} : ImVec2{};
}

// [SECTION] Widget geometry

TEST(WidgetSizes, FollowTheirLabels) {
  struct Case {
    ImVec2 got, want;
  } cases[] = {
      {look::big_size(10), {48, 58}},   {look::big_size(34), {48, 58}},     {look::big_size(60), {74, 58}},
      {look::button_size(20), {84, 28}}, {look::button_size(70), {96, 28}}, {look::menu_row_size(90), {170, 24}},
      {look::menu_row_size(240), {240, 24}}, {look::TOOL, {28, 26}},        {look::LETTER, {26, 26}},
      {look::TOOL_MENU, {40, 26}},      {ribbon::SEPARATOR, {13, 58}},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(c.got.x, c.want.x);
    EXPECT_FLOAT_EQ(c.got.y, c.want.y);
  }
  EXPECT_FLOAT_EQ(ribbon::tab_width(40), 62);
}

TEST_F(Headless, EveryWidgetTakesItsArea) {
  const look::Palette l = look::Palette::of(false, false);
  frame([&] {
    look::big(l, icons::paste, "Paste", "Paste (⌘V)");
    look::big(l, icons::paste, "A much longer label here", "long");
    look::tool(l, icons::cut, "Cut (⌘X)", false);
    look::letter(l, {"B", 15, true}, "Bold (⌘B)", true);
    look::tool_menu(l, icons::marker, "Text Highlight Color", look::Color::rgb(255, 230, 0));
    look::button(l, "OK", true);
    look::menu_row(l, "lowercase", false);
  });
  const float long_label = icons::text_width("A much longer label here", 11.5f, false);
  ASSERT_GT(long_label, 34);
  struct Case {
    std::string_view key;
    ImVec2 want;
  } cases[] = {
      {"Paste", {48, 58}},
      {"A much longer label here", {long_label + 14, 58}},
      {"Cut (⌘X)", {28, 26}},
      {"Bold (⌘B)", {26, 26}},
      {"Text Highlight Color", {40, 26}},
      {"OK", {84, 28}},
      {"lowercase", {1400, 24}},  // as wide as the window it is in
  };
  for (const Case& c : cases) {
    const ImVec2 got = size_of(c.key);
    EXPECT_NEAR(got.x, c.want.x, 0.01) << c.key;
    EXPECT_NEAR(got.y, c.want.y, 0.01) << c.key;
  }
}

TEST_F(Headless, SwatchesStandInRowsOfTheColumnCount) {
  std::vector<penmoro::doc::Rgb> colours(17, penmoro::doc::Rgb{10, 20, 30});
  frame([&] { ribbon::swatch_grid(colours, 10); });
  const auto first = look::drawn("swatch:0");
  ASSERT_TRUE(first);
  for (int i = 0; i < 17; ++i) {
    const auto r = look::drawn("swatch:" + std::to_string(i));
    ASSERT_TRUE(r);
    EXPECT_FLOAT_EQ(r->second.x - r->first.x, 18);
    EXPECT_FLOAT_EQ(r->second.y - r->first.y, 18);
    // Ten to a row, 4 points apart both ways.
    EXPECT_FLOAT_EQ(r->first.x, first->first.x + 22 * (i % 10)) << i;
    EXPECT_FLOAT_EQ(r->first.y, first->first.y + 22 * (i / 10)) << i;
  }
}

TEST_F(Headless, AHoveredSwatchIsNotClickedAndAClickedOneIsReturned) {
  std::vector<penmoro::doc::Rgb> colours{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};
  frame([&] { ribbon::swatch_grid(colours, 5); });
  const auto r = look::drawn("swatch:2");
  ASSERT_TRUE(r);
  const ImVec2 mid{(r->first.x + r->second.x) / 2, (r->first.y + r->second.y) / 2};
  std::optional<penmoro::doc::Rgb> got;
  pointer(mid, false);
  frame([&] { got = ribbon::swatch_grid(colours, 5); });
  EXPECT_FALSE(got);
  pointer(mid, true);
  frame([&] { got = ribbon::swatch_grid(colours, 5); });
  EXPECT_FALSE(got);
  pointer(mid, false);
  frame([&] { got = ribbon::swatch_grid(colours, 5); });
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, (penmoro::doc::Rgb{3, 0, 0}));
}

TEST_F(Headless, TheTabRowShowsContextualTabsOnlyWhileTheyApply) {
  LangGuard guard(plattform::Lang::En);
  const look::Palette l = look::Palette::of(false, false);
  plattform::gui::Context ui{[] {}};
  ribbon::Tab tab = ribbon::Tab::Table;
  frame([&] { ribbon::tabs(ui, l, tab, false, false); });
  EXPECT_EQ(tab, ribbon::Tab::Home);  // the caret left the table
  ASSERT_TRUE(look::drawn("tab:Home"));
  EXPECT_NEAR(size_of("tab:Home").y, 30, 0.01);
  EXPECT_NEAR(size_of("tab:Review").x, icons::text_width("Review", 13, false) + 22, 0.01);
  frame([&] { ribbon::tabs(ui, l, tab, true, false); });
  EXPECT_EQ(tab, ribbon::Tab::Home);  // coming back into a table does not reselect Table
  EXPECT_EQ(ribbon::shown_tab(ribbon::Tab::HeaderFooter, true, false), ribbon::Tab::Home);
  EXPECT_EQ(ribbon::shown_tab(ribbon::Tab::HeaderFooter, false, true), ribbon::Tab::HeaderFooter);
  EXPECT_EQ(ribbon::shown_tab(ribbon::Tab::Review, false, false), ribbon::Tab::Review);
}

TEST_F(Headless, TheStyleCellsAreEightOfEightyFourByFiftySix) {
  LangGuard guard(plattform::Lang::En);
  const look::Palette l = look::Palette::of(false, false);
  penmoro::doc::Doc d;
  std::vector<std::string> queue;
  frame([&] { ribbon::style_gallery(l, ribbon::Values{}, d, queue); });
  const auto normal = look::drawn("style:Normal");
  ASSERT_TRUE(normal);
  float x = normal->first.x;
  for (const char* name : {"Normal", "Title", "Subtitle", "Heading 1", "Heading 2", "Heading 3", "Quote", "Code"}) {
    const auto r = look::drawn(std::string("style:") + name);
    ASSERT_TRUE(r) << name;
    EXPECT_FLOAT_EQ(r->first.x, x) << name;
    EXPECT_FLOAT_EQ(r->second.x - r->first.x, 84);
    EXPECT_FLOAT_EQ(r->second.y - r->first.y, 56);
    x += 88;
  }
  EXPECT_TRUE(queue.empty());
}

// [SECTION] Numbers

TEST(SizeText, WholeWithinAHundredthAndACommaOutsideEnglish) {
  using enum plattform::Lang;
  struct Case {
    float size;
    plattform::Lang lang;
    std::string_view want;
  } cases[] = {
      {11.0f, En, "11"},         {11.004f, En, "11"},    {10.5f, En, "10.5"},
      {10.5f, De, "10,5"},       {10.995f, En, "10.995"}, {std::nanf(""), En, "0"},
      {1e12f, En, "2147483647"}, {-3.0f, De, "-3"},      {0.25f, Tr, "0,25"},
  };
  for (const Case& c : cases) EXPECT_EQ(ribbon::size_text(c.size, c.lang), c.want) << c.size;
}

TEST(SizeText, FollowsTheInterfaceLanguage) {
  LangGuard guard(plattform::Lang::Pl);
  EXPECT_EQ(ribbon::size_text(10.5f), "10,5");
  plattform::set_interface_lang(plattform::Lang::En);
  EXPECT_EQ(ribbon::size_text(10.5f), "10.5");
}

TEST(LineSpacingMenu, LabelsCommasButIdsPoints) {
  const std::vector<float> factors(ribbon::line_factors().begin(), ribbon::line_factors().end());
  ASSERT_EQ(factors.size(), 6u);
  const char* ids[] = {"para.line.1", "para.line.1.15", "para.line.1.5", "para.line.2", "para.line.2.5", "para.line.3"};
  const char* german[] = {"1", "1,15", "1,5", "2", "2,5", "3"};
  const char* english[] = {"1", "1.15", "1.5", "2", "2.5", "3"};
  for (std::size_t i = 0; i < factors.size(); ++i) {
    EXPECT_EQ(ribbon::line_command(factors[i]), ids[i]);
    EXPECT_EQ(ribbon::line_label(factors[i], plattform::Lang::De), german[i]);
    EXPECT_EQ(ribbon::line_label(factors[i], plattform::Lang::En), english[i]);
  }
  EXPECT_TRUE(ribbon::line_ticked(1.15f, 1.149f));
  for (float f : factors) EXPECT_FALSE(ribbon::line_ticked(f, 1.2f)) << f;
}

TEST(LineSpacingMenu, TheGermanEntrysCommandSetsTheSpacing) {
  LangGuard guard(plattform::Lang::De);
  penmoro::doc::Editor e = penmoro::doc::Editor::make(penmoro::doc::Doc{}, std::nullopt, false, false, plattform::Lang::De);
  penmoro::editor::type_text(e, "Zeile");
  for (float f : ribbon::line_factors()) {
    if (ribbon::line_label(f, plattform::Lang::De) != "1,15") continue;
    penmoro::editor::run(e, ribbon::line_command(f));
  }
  ASSERT_TRUE(e.doc.body[0].line_spacing);
  EXPECT_FLOAT_EQ(*e.doc.body[0].line_spacing, 1.15f);
}

// [SECTION] What the Home tab reads

penmoro::doc::Editor editor_with(penmoro::doc::Style style, std::string_view text = "Text") {
  penmoro::doc::Editor e = penmoro::doc::Editor::make(penmoro::doc::Doc{}, std::nullopt, false, false, plattform::Lang::En);
  penmoro::editor::type_text(e, text);
  e.doc.body[0].style = style;
  return e;
}

TEST(HomeValues, FontSizeAndSpacingComeFromTheStyleWithoutOwnValues) {
  struct Case {
    penmoro::doc::Style style;
    std::string_view font;
    float size, line, before, after;
  } cases[] = {
      {penmoro::doc::Style::Normal, "Arial", 11, 1.15f, 0, 8},       {penmoro::doc::Style::Heading1, "Arial", 18, 1.0f, 18, 6},
      {penmoro::doc::Style::Heading2, "Arial", 14, 1.0f, 12, 4},     {penmoro::doc::Style::Title, "Arial", 28, 1.0f, 0, 4},
      {penmoro::doc::Style::Code, "Courier New", 10, 1.0f, 0, 0},    {penmoro::doc::Style::Quote, "Arial", 11, 1.15f, 8, 8},
  };
  for (const Case& c : cases) {
    const ribbon::Values v = ribbon::values(editor_with(c.style));
    EXPECT_EQ(v.font, c.font);
    EXPECT_FLOAT_EQ(v.size, c.size);
    EXPECT_FALSE(v.own_line_spacing);
    EXPECT_FLOAT_EQ(v.default_line_spacing, c.line);
    EXPECT_FLOAT_EQ(v.space_before, c.before);
    EXPECT_FLOAT_EQ(v.space_after, c.after);
  }
}

TEST(HomeValues, AListItemShowsTheIndentOfItsLevel) {
  penmoro::doc::Editor e = editor_with(penmoro::doc::Style::Normal);
  EXPECT_FLOAT_EQ(ribbon::values(e).indent_left, 0);
  e.doc.body[0].indent_left = 18;
  e.doc.body[0].indent_first = 9;
  EXPECT_FLOAT_EQ(ribbon::values(e).indent_left, 18);
  EXPECT_FLOAT_EQ(ribbon::values(e).indent_first, 9);
  EXPECT_TRUE(ribbon::values(e).first_line_drawn);
  // An item's text stands at 1.27 cm per level and its first line with the others, whatever
  // its own indents say.
  e.doc.body[0].list = penmoro::doc::List{penmoro::doc::ListKind::Bullet, 0};
  EXPECT_FLOAT_EQ(ribbon::values(e).indent_left, 36);
  EXPECT_FLOAT_EQ(ribbon::shown(ribbon::Field::Left, ribbon::values(e)), 1.27f);
  e.doc.body[0].list = penmoro::doc::List{penmoro::doc::ListKind::Bullet, 1};
  EXPECT_FLOAT_EQ(ribbon::shown(ribbon::Field::Left, ribbon::values(e)), 2.54f);
  EXPECT_FLOAT_EQ(ribbon::values(e).indent_first, 0);
  EXPECT_FALSE(ribbon::values(e).first_line_drawn);
}

TEST(HomeValues, TheDocumentsOwnStyleLookIsShown) {
  penmoro::doc::Editor e = editor_with(penmoro::doc::Style::Heading1);
  e.doc.styles[size_t(penmoro::doc::Style::Heading1)] =
      penmoro::doc::StyleDef{penmoro::doc::share("Liberation Serif"), 24.0f, penmoro::doc::Rgb{255, 0, 0}, 24, 3, 1.0f, penmoro::doc::Align::Center, false, true};
  const ribbon::Values v = ribbon::values(e);
  EXPECT_EQ(v.font, "Liberation Serif");
  EXPECT_FLOAT_EQ(v.size, 24);
  EXPECT_FLOAT_EQ(v.space_before, 24);
  EXPECT_FLOAT_EQ(v.space_after, 3);
}

TEST(HomeValues, OwnFontAndColoursWin) {
  penmoro::doc::Editor e = editor_with(penmoro::doc::Style::Code);
  e.sel = {{0, 0}, {0, 4}};
  penmoro::editor::set_font(e, "Georgia");
  penmoro::editor::set_color(e, penmoro::doc::Rgb{1, 2, 3});
  e.sel = {{0, 2}, {0, 2}};
  const ribbon::Values v = ribbon::values(e);
  EXPECT_EQ(v.font, "Georgia");
  EXPECT_EQ(v.colour, (penmoro::doc::Rgb{1, 2, 3}));
  EXPECT_FALSE(v.highlight);
}

TEST(StyleGallery, PreviewAndSampleSizes) {
  const penmoro::doc::Style styles[] = {penmoro::doc::Style::Normal,   penmoro::doc::Style::Title,    penmoro::doc::Style::Subtitle, penmoro::doc::Style::Heading1,
                               penmoro::doc::Style::Heading2, penmoro::doc::Style::Heading3, penmoro::doc::Style::Quote,    penmoro::doc::Style::Code};
  const float preview[] = {11, 28, 14, 18, 14, 12, 11, 10};
  const float sample[] = {12.1f, 18, 15.4f, 18, 15.4f, 13.2f, 12.1f, 11};
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(ribbon::preview_size(styles[i], 11), preview[i]) << i;
    EXPECT_NEAR(ribbon::sample_size(styles[i], 11), sample[i], 1e-4) << i;
  }
  EXPECT_FLOAT_EQ(ribbon::sample_size(penmoro::doc::Style::Normal, 8), 10);
}

TEST(FontList, NeverOffersTheInterfaceFont) {
  const penmoro::layout::FontSet set = penmoro::layout::FontSet::load();
  const std::vector<std::string> names = ribbon::font_list(set);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Inter"), 0);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(names.size() + (set.has("Inter") ? 1 : 0), set.names().size());
  // The machine's families, not only the office ones.
  EXPECT_NE(std::find(names.begin(), names.end(), "DejaVu Serif"), names.end());
}

// The fonts the document uses come first, once each, installed or not; the rest follow.
TEST(FontList, TheDocumentsFontsComeFirst) {
  const penmoro::layout::FontSet set = penmoro::layout::FontSet::load();
  penmoro::doc::Doc d;
  d.font = penmoro::doc::share("Times New Roman");
  penmoro::doc::CharFormat f;
  f.font = penmoro::doc::share("Segoe Print");
  d.insert(0, 0, "x", f);
  f.font = penmoro::doc::share("Arial");
  d.insert(0, 1, "y", f);
  f.font = penmoro::doc::share("Segoe Print");
  d.insert(0, 2, "z", f);
  const std::vector<std::string> names = ribbon::font_list(set, d);
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0], "Times New Roman");
  EXPECT_EQ(names[1], "Segoe Print");
  EXPECT_EQ(names[2], "Arial");
  EXPECT_EQ(std::count(names.begin(), names.end(), "Arial"), 1);
  EXPECT_EQ(names.size(), ribbon::font_list(set).size() + 1);  // the one not installed
}

// [SECTION] Paragraph fields

penmoro::doc::Editor seven_paragraphs() {
  penmoro::doc::Editor e = penmoro::doc::Editor::make(penmoro::doc::Doc{}, std::nullopt, false, false, plattform::Lang::En);
  e.doc.body.assign(9, penmoro::doc::Para{});
  return e;
}

TEST(ParagraphFields, TheValueReachesEverySelectedParagraph) {
  penmoro::doc::Editor e = seven_paragraphs();
  e.sel = {{7, 0}, {3, 0}};  // from paragraph 7 back to 3
  ribbon::apply(e, ribbon::SetField{ribbon::Field::After, 12, true});
  ribbon::apply(e, ribbon::SetField{ribbon::Field::Left, 2.5f, true});
  for (std::size_t i = 0; i < e.doc.body.size(); ++i) {
    const bool in = i >= 3 && i <= 7;
    EXPECT_EQ(e.doc.body[i].space_after, in ? std::optional<float>(12) : std::nullopt) << i;
    EXPECT_NEAR(e.doc.body[i].indent_left, in ? 70.866f : 0, 1e-3) << i;
  }
  EXPECT_TRUE(e.modified);
  EXPECT_TRUE(e.scroll_to_caret);
}

// "Left" on list items sets the level the text is drawn at; a plain paragraph of the same
// selection takes the indent itself.
TEST(ParagraphFields, LeftOnAListItemMovesItToTheLevelDrawnThere) {
  penmoro::doc::Editor e = seven_paragraphs();
  for (std::size_t i = 0; i < 3; ++i) e.doc.body[i].list = penmoro::doc::List{penmoro::doc::ListKind::Numbered, 0};
  e.sel = {{0, 0}, {3, 0}};
  const auto levels = [&] {
    std::vector<int> out;
    for (std::size_t i = 0; i < 3; ++i) out.push_back(e.doc.body[i].list->level);
    return out;
  };
  ribbon::apply(e, ribbon::SetField{ribbon::Field::Left, 2.54f, true});
  EXPECT_EQ(levels(), (std::vector<int>{1, 1, 1}));
  EXPECT_NEAR(e.doc.body[3].indent_left, 72, 1e-3);
  EXPECT_FLOAT_EQ(ribbon::values(e).indent_left, 72);
  ribbon::apply(e, ribbon::SetField{ribbon::Field::Left, 5.08f, true});  // typed
  EXPECT_EQ(levels(), (std::vector<int>{3, 3, 3}));
  // A drag moves the value a step off the level, which takes the next level.
  ribbon::apply(e, ribbon::SetField{ribbon::Field::Left, 5.13f, false});
  EXPECT_EQ(levels(), (std::vector<int>{4, 4, 4}));
  ribbon::apply(e, ribbon::SetField{ribbon::Field::Left, 6.30f, false});
  EXPECT_EQ(levels(), (std::vector<int>{3, 3, 3}));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(e.doc.body[i].indent_left, 0) << i;
}

TEST(ParagraphFields, ValuesStayInTheirRanges) {
  struct Case {
    ribbon::Field field;
    float typed, want_points;
  } cases[] = {
      {ribbon::Field::Left, 25, 20 * ribbon::POINTS_PER_CM},
      {ribbon::Field::FirstLine, 12, 10 * ribbon::POINTS_PER_CM},
      {ribbon::Field::Before, -4, 0},
      {ribbon::Field::After, 500, 200},
  };
  for (const Case& c : cases) EXPECT_NEAR(ribbon::stored(c.field, c.typed), c.want_points, 1e-3);
  ribbon::Values v;
  v.indent_left = 28.346457f;
  EXPECT_NEAR(ribbon::shown(ribbon::Field::Left, v), 1.0f, 1e-6);
}

TEST(ParagraphFields, ADragIsOneUndoStep) {
  penmoro::doc::Editor e = seven_paragraphs();
  ribbon::State state;
  // Twelve frames of one drag through 1 … 12 points, then the pointer lets go.
  for (int v = 1; v <= 12; ++v) {
    const bool step = ribbon::field_step(state, ribbon::Field::Before, true, true);
    ribbon::apply(e, ribbon::SetField{ribbon::Field::Before, static_cast<float>(v), step});
  }
  ribbon::field_step(state, ribbon::Field::Before, false, false);
  EXPECT_EQ(e.history.undo_count(), 1u);
  EXPECT_EQ(e.doc.body[0].space_before, 12);
  // A second drag is a step of its own.
  for (int v = 13; v <= 15; ++v) {
    const bool step = ribbon::field_step(state, ribbon::Field::Before, true, true);
    ribbon::apply(e, ribbon::SetField{ribbon::Field::Before, static_cast<float>(v), step});
  }
  ribbon::field_step(state, ribbon::Field::Before, false, false);
  EXPECT_EQ(e.history.undo_count(), 2u);
  ASSERT_TRUE(e.history.undo(e.doc, e.sel));
  EXPECT_EQ(e.doc.body[0].space_before, 12);
  ASSERT_TRUE(e.history.undo(e.doc, e.sel));
  EXPECT_FALSE(e.doc.body[0].space_before);
}

TEST_F(Headless, DraggingAFieldOverManyFramesRecordsOneStep) {
  penmoro::doc::Editor e = seven_paragraphs();
  ribbon::State state;
  auto draw = [&] {
    const ribbon::Values v = ribbon::values(e);
    if (auto asked = ribbon::field(ribbon::Field::Before, v, state)) ribbon::apply(e, *asked);
  };
  frame(draw);
  const auto r = look::drawn("field:Before");
  ASSERT_TRUE(r);
  const ImVec2 start{(r->first.x + r->second.x) / 2, (r->first.y + r->second.y) / 2};
  pointer(start, false);
  frame(draw);
  pointer(start, true);
  frame(draw);
  for (int i = 1; i <= 12; ++i) {
    pointer({start.x + 4.0f * static_cast<float>(i), start.y}, true);
    frame(draw);
  }
  pointer({start.x + 48, start.y}, false);
  frame(draw);
  frame(draw);
  ASSERT_TRUE(e.doc.body[0].space_before);
  EXPECT_GT(*e.doc.body[0].space_before, 4);
  EXPECT_EQ(e.history.undo_count(), 1u);
  ASSERT_TRUE(e.history.undo(e.doc, e.sel));
  EXPECT_FALSE(e.doc.body[0].space_before);
}

// [SECTION] Pictograms and texts

TEST(Icons, SixtyTwoNamedPictograms) {
  std::set<std::string_view> names;
  for (const icons::Named& n : icons::all()) {
    EXPECT_NE(n.paint, nullptr);
    names.insert(n.name);
  }
  EXPECT_EQ(icons::all().size(), 62u);
  EXPECT_EQ(names.size(), 62u);
}

TEST(RibbonTexts, EveryTextHasItsTranslations) {
  const char* keys[] = {
      "Home", "Insert", "Design", "Layout", "References", "Review", "View", "Table", "Header & Footer",
      "Paste", "Cut", "Copy", "Format Painter: copies the format to the next selection",
      "Increase Font Size", "Decrease Font Size", "Change Case", "Clear Formatting", "Font…",
      "Bold", "Italic", "Underline", "Strikethrough", "Subscript", "Superscript", "Font Color",
      "Text Highlight Color", "Automatic", "No Color", "Sentence case.", "lowercase", "UPPERCASE",
      "Capitalize Each Word", "tOGGLE cASE", "Bullets", "Numbering", "Decrease Indent", "Increase Indent",
      "Line Spacing", "Paragraph…", "Align Left", "Center", "Align Right", "Justify",
      "Normal", "Title", "Subtitle", "Heading 1", "Heading 2", "Heading 3", "Quote", "Code", "Indent", "Spacing",
      "Left", "First Line", "Before", "After",
  };
  for (const char* k : keys) {
    EXPECT_FALSE(i18n::turkish(k).empty()) << k;
    EXPECT_FALSE(i18n::polish(k).empty()) << k;
  }
}

// [SECTION] The other tabs' menus

TEST(SizeMenu, TicksByTheShortSideAndSplitsLetterFromLegalAt30cm) {
  struct Case {
    float width_cm, height_cm;
    std::string_view ticked;  // empty: none
  } cases[] = {
      {21.0f, 29.7f, "A4"},         {29.7f, 21.0f, "A4"},          {21.0f, 25.0f, "A4"},
      {14.8f, 21.0f, "A5"},         {21.0f, 14.8f, "A5"},          {21.59f, 27.94f, "US Letter"},
      {21.59f, 35.56f, "US Legal"}, {35.56f, 21.59f, "US Legal"},  {21.59f, 30.0f, "US Letter"},
      {17.6f, 25.0f, ""},           {21.06f, 29.7f, ""},           {21.04f, 29.7f, "A4"},
  };
  const float cm = ribbon::POINTS_PER_CM;
  for (const Case& c : cases) {
    std::vector<std::string_view> got;
    for (const ribbon::Paper& p : ribbon::papers())
      if (ribbon::paper_ticked(p, c.width_cm * cm, c.height_cm * cm)) got.push_back(p.label);
    const std::vector<std::string_view> want = c.ticked.empty() ? std::vector<std::string_view>{}
                                                                : std::vector<std::string_view>{c.ticked};
    EXPECT_EQ(got, want) << c.width_cm << " x " << c.height_cm;
  }
  // The stored default page is A4.
  const penmoro::doc::Doc d;
  EXPECT_TRUE(ribbon::paper_ticked(ribbon::papers()[0], d.page_width, d.page_height));
}

penmoro::doc::Para footer_para(penmoro::doc::Align align, std::vector<std::optional<penmoro::doc::FieldKind>> fields) {
  penmoro::doc::Para p;
  p.align = align;
  p.runs.clear();
  for (const auto& f : fields) {
    penmoro::doc::Run r;
    r.text = f ? "1" : "Seite ";
    r.field = f;
    p.runs.push_back(r);
  }
  if (p.runs.empty()) p.runs.emplace_back();
  return p;
}

TEST(PageNumberMenu, ThePositionIsTheAlignmentOfTheFirstFooterParagraphWithAPageNumber) {
  using penmoro::doc::Align;
  using penmoro::doc::FieldKind;
  struct Case {
    std::vector<penmoro::doc::Para> footer;
    std::optional<Align> want;
  };
  const std::vector<Case> cases = {
      {{}, std::nullopt},
      {{footer_para(Align::Center, {std::nullopt, FieldKind::Page, FieldKind::NumPages})}, Align::Center},
      {{footer_para(Align::Center, {FieldKind::NumPages})}, std::nullopt},
      {{footer_para(Align::Center, {std::nullopt}), footer_para(Align::Right, {FieldKind::Page})}, Align::Right},
      {{footer_para(Align::Left, {FieldKind::Page}), footer_para(Align::Right, {FieldKind::Page})}, Align::Left},
      {{footer_para(Align::Right, {FieldKind::NumPages}), footer_para(Align::Center, {FieldKind::Page})}, Align::Center},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    penmoro::doc::Doc d;
    d.footer = cases[i].footer;
    EXPECT_EQ(ribbon::page_number_position(d), cases[i].want) << i;
  }
  // A header's page number does not count.
  penmoro::doc::Doc d;
  d.header = {footer_para(Align::Right, {FieldKind::Page})};
  EXPECT_EQ(ribbon::page_number_position(d), std::nullopt);
}

TEST(PageNumberMenu, TheFooterBeingEditedCountsWithItsLatestAlignment) {
  penmoro::doc::Editor e = penmoro::doc::Editor::make(penmoro::doc::Doc{}, std::nullopt, false, false, plattform::Lang::En);
  ASSERT_TRUE(penmoro::editor::run(e, "page.numbers.center"));
  EXPECT_EQ(ribbon::page_number_position(e.body().get()), penmoro::doc::Align::Center);
  e.enter_story(penmoro::doc::Story::Footer, 0);
  ASSERT_TRUE(penmoro::editor::run(e, "para.right"));
  EXPECT_EQ(ribbon::page_number_position(e.body().get()), penmoro::doc::Align::Right);
}

TEST(TablePicker, HoverMaths) {
  struct Case {
    ImVec2 offset;
    ribbon::GridSize want;  // rows, columns
  } cases[] = {
      {{5, 25}, {1, 1}},       {{171, 157}, {8, 10}},  {{50, 10}, {1, 3}},      {{-5, -5}, {1, 1}},
      {{16.9f, 38.9f}, {1, 1}}, {{17, 39}, {2, 2}},     {{52, 57}, {3, 4}},      {{400, 400}, {8, 10}},
      {{169.9f, 22}, {1, 10}},  {{0, 158}, {8, 1}},
  };
  for (const Case& c : cases) {
    const ribbon::GridSize got = ribbon::picker_hover(c.offset);
    EXPECT_EQ(got.rows, c.want.rows) << c.offset.x << "," << c.offset.y;
    EXPECT_EQ(got.columns, c.want.columns) << c.offset.x << "," << c.offset.y;
  }
}

TEST(TablePicker, CaptionNamesColumnsThenRows) {
  LangGuard en(plattform::Lang::En);
  EXPECT_EQ(ribbon::picker_caption(ribbon::GridSize{3, 4}), "4 × 3 Table");
  EXPECT_EQ(ribbon::picker_caption(std::nullopt), "Insert Table");
  LangGuard de(plattform::Lang::De);
  EXPECT_EQ(ribbon::picker_caption(ribbon::GridSize{8, 10}), "10 × 8 " + std::string(i18n::t("Table")));
}

TEST_F(Headless, TheTablePickerAnswersAClickOnItsGridOnly) {
  LangGuard guard(plattform::Lang::En);
  const look::Palette l = look::Palette::of(false, false);
  plattform::gui::Context ui{[] {}};
  std::optional<ribbon::GridSize> got;
  auto step = [&](ImVec2 at, bool down) {
    pointer(at, down);
    frame([&] { got = ribbon::table_picker(ui, l); });
    return got;
  };
  step({-50, -50}, false);
  const auto r = look::drawn("table-picker");
  ASSERT_TRUE(r);
  EXPECT_FLOAT_EQ(r->second.x - r->first.x, 172);
  EXPECT_FLOAT_EQ(r->second.y - r->first.y, 158);
  const ImVec2 o = r->first;
  const ImVec2 at{o.x + 52, o.y + 57};
  EXPECT_FALSE(step(at, false));
  EXPECT_FALSE(step(at, true));
  const auto chosen = step(at, false);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, (ribbon::GridSize{3, 4}));
  // Pressed on the grid, released outside it: no table.
  step(at, true);
  EXPECT_FALSE(step({o.x + 400, o.y + 400}, false));
}

TEST(PageColourMenu, SwatchIdsCarryUpperCaseHexAndSetThePageColour) {
  const auto colours = ribbon::page_colours();
  ASSERT_EQ(colours.size(), 10u);
  EXPECT_EQ(ribbon::colour_command(colours[1]), "design.color.FAF5E6");
  EXPECT_EQ(ribbon::colour_command(penmoro::doc::Rgb{0x0A, 0xBC, 0x01}), "design.color.0ABC01");
  penmoro::doc::Editor e = penmoro::doc::Editor::make(penmoro::doc::Doc{}, std::nullopt, false, false, plattform::Lang::En);
  for (const penmoro::doc::Rgb c : colours) {
    ASSERT_TRUE(penmoro::editor::run(e, ribbon::colour_command(c)));
    EXPECT_EQ(e.doc.page_color, c);
  }
  ASSERT_TRUE(penmoro::editor::run(e, "design.color.none"));
  EXPECT_FALSE(e.doc.page_color);
}

TEST(SymbolPicker, SixtyTwoSingleCharacters) {
  std::string all;
  for (std::string_view s : ribbon::symbols()) {
    all += s;
    // One code point: exactly one byte that is not a continuation byte.
    EXPECT_EQ(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }), 1) << s;
  }
  EXPECT_EQ(all, "€£$¥¢§¶©®™°±×÷≈≠≤≥∞µ½¼¾„“”‚‘’«»‹›–…•·→←↑↓✓✗äöüÄÖÜßẞéèêàâçñåøæœ");
  EXPECT_EQ(ribbon::symbols().size(), 62u);
}

TEST(SymbolPicker, AChosenSymbolReplacesTheSelectionAsOneStep) {
  penmoro::doc::Editor e = penmoro::doc::Editor::make(penmoro::doc::Doc{}, std::nullopt, false, false, plattform::Lang::En);
  penmoro::editor::type_text(e, "Strasse");
  e.sel = {{0, 4}, {0, 6}};
  const std::size_t before = e.history.undo_count();
  ribbon::apply(e, ribbon::InsertText{"ß"});
  EXPECT_EQ(e.doc.body[0].text(), "Straße");
  EXPECT_EQ(e.history.undo_count(), before + 1);
}

TEST(InsertTablePopup, APickedSizeInsertsThatTable) {
  penmoro::doc::Editor e = penmoro::doc::Editor::make(penmoro::doc::Doc{}, std::nullopt, false, false, plattform::Lang::En);
  ribbon::apply(e, ribbon::InsertTable{3, 4});
  ASSERT_EQ(e.doc.tables.size(), 1u);
  std::size_t cells = 0;
  for (const penmoro::doc::Para& p : e.doc.body) cells += p.cell.has_value();
  EXPECT_EQ(cells, 12u);
}

TEST(RibbonIds, EveryIdIsKnownToTheDispatcher) {
  const std::vector<std::string_view> fixed = penmoro::editor::fixed_ids();
  const std::vector<std::string> ids = ribbon::command_ids();
  EXPECT_GT(ids.size(), 90u);
  for (const std::string& id : ids) {
    if (app::window_command(id)) continue;
    if (std::find(fixed.begin(), fixed.end(), id) != fixed.end()) continue;
    penmoro::doc::Editor e = penmoro::doc::Editor::make(penmoro::doc::Doc{}, std::nullopt, false, false, plattform::Lang::En);
    EXPECT_TRUE(penmoro::editor::run(e, id)) << id;
  }
}

// Clicks every item each tab drew, found in the registry of drawn items, and collects what the
// tab asks for; a popup a click opened is closed before the next click.
TEST_F(Headless, EveryButtonOfEveryTabQueuesAListedId) {
  LangGuard guard(plattform::Lang::En);
  const look::Palette l = look::Palette::of(false, false);
  plattform::gui::Context ui{[] {}};
  const penmoro::layout::FontSet fonts = penmoro::layout::FontSet::load();
  penmoro::doc::Editor e = penmoro::doc::Editor::make(penmoro::doc::Doc{}, std::nullopt, false, false, plattform::Lang::En);
  const std::vector<std::string> listed = ribbon::command_ids();
  struct Tab {
    ribbon::Tab tab;
    std::size_t at_least;  // distinct ids of its plain buttons
  } tabs[] = {{ribbon::Tab::Insert, 6}, {ribbon::Tab::Design, 1}, {ribbon::Tab::Layout, 1}, {ribbon::Tab::References, 1},
              {ribbon::Tab::Review, 4}, {ribbon::Tab::View, 6}, {ribbon::Tab::Table, 7}, {ribbon::Tab::HeaderFooter, 6}};
  for (const Tab& t : tabs) {
    ribbon::State state;
    const ribbon::View view{e, fonts, false, penmoro::settings::Appearance::Light};
    std::set<std::string> got;
    auto step = [&](ImVec2 at, bool down, bool close_popups = false) {
      pointer(at, down);
      frame([&] {
        if (close_popups) plattform::gui::close_all_popups();
        const look::ItemScope scope("ribbon");
        for (std::string& id : ribbon::ribbon(ui, l, t.tab, view, state).commands) got.insert(std::move(id));
      });
    };
    look::forget_items();
    step({0, 0}, false);
    const std::vector<std::string> items = look::items_under("ribbon/");
    EXPECT_GE(items.size(), t.at_least) << int(t.tab);
    for (const std::string& path : items) {
      const plattform::gui::Rect r = testsupport::item(path);
      const ImVec2 at{(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2};
      step(at, false);
      step(at, true);
      step(at, false);
      step({0, 0}, false, true);
    }
    EXPECT_GE(got.size(), t.at_least) << int(t.tab);
    for (const std::string& id : got)
      EXPECT_NE(std::find(listed.begin(), listed.end(), id), listed.end()) << id << " on tab " << int(t.tab);
  }
}

// Every tab drawn in every language: no tooltip or widget text names a key with a glyph.
TEST_F(Headless, NoTooltipOfAnyTabKeepsAGlyph) {
  const look::Palette l = look::Palette::of(false, false);
  plattform::gui::Context ui{[] {}};
  const penmoro::layout::FontSet fonts = penmoro::layout::FontSet::load();
  penmoro::doc::Editor e = penmoro::doc::Editor::make(penmoro::doc::Doc{}, std::nullopt, false, false, plattform::Lang::En);
  const ribbon::Tab tabs[] = {ribbon::Tab::Home,   ribbon::Tab::Insert, ribbon::Tab::Design, ribbon::Tab::Layout,       ribbon::Tab::References,
                               ribbon::Tab::Review, ribbon::Tab::View,   ribbon::Tab::Table,  ribbon::Tab::HeaderFooter};
  look::tooltips().clear();
  for (plattform::Lang lang : {plattform::Lang::En, plattform::Lang::De, plattform::Lang::Tr, plattform::Lang::Pl}) {
    LangGuard guard(lang);
    for (ribbon::Tab tab : tabs) {
      ribbon::State state;
      const ribbon::View view{e, fonts, false, penmoro::settings::Appearance::Light};
      frame([&] { ribbon::ribbon(ui, l, tab, view, state); });
    }
  }
  EXPECT_GT(look::tooltips().size(), 150u);
  for (std::string_view seen : {"Bold (Ctrl+B)", "Fett (Strg+B)", "Seitenumbruch (Strg+Eingabe)", "Wklej (Ctrl+V)",
                                "Schrift vergrößern (Strg+>)"})
    EXPECT_TRUE(look::tooltips().contains(seen)) << seen;
  for (const std::string& t : look::tooltips()) EXPECT_FALSE(appkit::keys::has_glyph(t)) << t;
}

}  // namespace
