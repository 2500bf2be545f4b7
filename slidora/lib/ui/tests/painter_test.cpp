// The slide painter's rules: opacity, the effect transform, white under translucent
// backgrounds, reveal clips, which layout shapes show, group effects, the media badge, and
// which shapes the effect function is asked about.
#include "slidora/ui/painter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "slidora/model/layout.h"
#include "slidora/model/preset.h"
#include "plattform/text/atlas.h"
#include "testsupport/imgui.h"
#include "testsupport/needs.h"

namespace slidora::paint {
namespace {

slidora::model::Fill solid(slidora::model::Color c) { return slidora::model::Fill{slidora::model::Fill::Solid{c}}; }

TEST(Painter, ShapeAlphaMultipliesAndClamps) {
  struct Case {
    float slide, shape, fx, want;
  } cases[] = {
      {1, 1, 1, 1},      {0.45f, 1, 1, 0.45f}, {1, 0.5f, 0.5f, 0.25f}, {0.5f, 0.5f, 0.5f, 0.125f},
      {1, 2, 1, 1},      {1, -1, 1, 0},        {1, 1, 0, 0},           {1, NAN, 1, 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(shape_alpha(c.slide, c.shape, c.fx), c.want) << c.shape;
}

TEST(Painter, EffectTransformFlipsScalesTurnsAndMoves) {
  auto s = slidora::model::Shape::geom(1, "s", {100, 50, 40, 20}, "rect");
  // The top-left corner of a shape scaled by 2 about its centre, then moved.
  Fx fx;
  fx.scale = 2;
  fx.dx = 10;
  fx.dy = -5;
  auto t = transform_of(s, fx, {0, 0}, 1);
  EXPECT_NEAR(t.map(0, 0).x, 80 + 10, 1e-4);
  EXPECT_NEAR(t.map(0, 0).y, 40 - 5, 1e-4);
  // The shape's rotation and the effect's add up: 60 + 30 turns the right edge's middle
  // below the centre.
  s.rot = 60;
  fx = Fx{};
  fx.rot = 30;
  t = transform_of(s, fx, {0, 0}, 1);
  EXPECT_NEAR(t.map(40, 10).x, 120, 1e-3);
  EXPECT_NEAR(t.map(40, 10).y, 80, 1e-3);
  // A flip mirrors before turning; zoom and origin come last.
  s.rot = 0;
  s.flip_h = true;
  t = transform_of(s, Fx{}, {5, 7}, 2);
  EXPECT_NEAR(t.map(0, 0).x, 5 + 140 * 2, 1e-4);
  EXPECT_NEAR(t.map(0, 0).y, 7 + 50 * 2, 1e-4);
}

TEST(Painter, OnlyAnOpaqueSolidBackgroundGoesWithoutWhiteBeneath) {
  const slidora::model::Theme theme = slidora::model::templates::theme(slidora::model::templates::designs()[0]);
  slidora::model::Gradient g;
  g.stops = {{0, slidora::model::Color::rgb(0, 0, 0)}, {1, slidora::model::Color::rgb(255, 255, 255)}};
  struct Case {
    const char* name;
    slidora::model::Fill fill;
    bool want;
  } cases[] = {
      {"opaque solid", solid(slidora::model::Color::rgb(10, 20, 30, 255)), false},
      {"solid alpha 254", solid(slidora::model::Color::rgb(10, 20, 30, 254)), true},
      {"opaque theme colour", solid(slidora::model::Color(slidora::model::Color::Theme{slidora::model::Slot::Lt2, 0, 255})), false},
      {"translucent theme colour", solid(slidora::model::Color(slidora::model::Color::Theme{slidora::model::Slot::Lt2, 0, 100})), true},
      {"gradient", slidora::model::Fill{g}, true},
      {"picture", slidora::model::Fill{slidora::model::Fill::Picture{"a.png", false}}, true},
      {"none", slidora::model::Fill{}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(needs_underlay(c.fill, theme), c.want) << c.name;
}

TEST(Painter, RevealKeepsAPartOfTheWidenedUnturnedFrame) {
  const slidora::model::Rect frame{100, 50, 200, 100};
  Fx fx;
  EXPECT_FALSE(reveal_clip(frame, fx, {0, 0}, 1));
  fx.reveal = 1.5f;
  EXPECT_FALSE(reveal_clip(frame, fx, {0, 0}, 1));
  struct Case {
    std::uint8_t dir;
    gui::Rect want;
  } cases[] = {
      {0, {{98, 48}, {200, 152}}},
      {1, {{200, 48}, {302, 152}}},
      {2, {{98, 48}, {302, 100}}},
      {3, {{98, 100}, {302, 152}}},
  };
  for (const Case& c : cases) {
    fx.reveal = 0.5f;
    fx.dir = c.dir;
    const auto r = reveal_clip(frame, fx, {0, 0}, 1);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->min.x, c.want.min.x, 1e-4) << int(c.dir);
    EXPECT_NEAR(r->min.y, c.want.min.y, 1e-4) << int(c.dir);
    EXPECT_NEAR(r->max.x, c.want.max.x, 1e-4) << int(c.dir);
    EXPECT_NEAR(r->max.y, c.want.max.y, 1e-4) << int(c.dir);
  }
  // Displacement and zoom move the box; a rotation does not turn it; a negative reveal keeps nothing.
  fx.reveal = -1;
  fx.dir = 0;
  fx.dx = 10;
  fx.rot = 45;
  const auto r = reveal_clip(frame, fx, {1, 2}, 2);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->min.x, 1 + 220 - 2, 1e-4);
  EXPECT_NEAR(r->width(), 0, 1e-4);
  EXPECT_NEAR(r->max.y, 2 + 300 + 2, 1e-4);
}

TEST(Painter, LayoutShapesShownAreDecorationsThatAreNotHidden) {
  slidora::model::Deck deck = slidora::model::templates::new_deck("Klassisch", "", "");
  slidora::model::Layout& l = deck.layouts.front();
  auto deco = slidora::model::Shape::geom(900, "band", {0, 0, 10, 10}, "rect");
  auto hidden = deco;
  hidden.id = 901;
  hidden.hidden = true;
  l.shapes.push_back(deco);
  l.shapes.push_back(hidden);
  slidora::model::Slide s;
  s.layout = l.id;
  const auto shown = decorations(deck, s);
  ASSERT_FALSE(shown.empty());
  for (const slidora::model::Shape* d : shown) {
    EXPECT_FALSE(d->placeholder) << d->name;
    EXPECT_FALSE(d->hidden) << d->name;
  }
  EXPECT_EQ(shown.back()->id, 900u);
  std::size_t placeholders = 0;
  for (const auto& sh : l.shapes) placeholders += sh.placeholder.has_value();
  EXPECT_GT(placeholders, 0u);
  EXPECT_EQ(shown.size(), l.shapes.size() - placeholders - 1);
  s.layout = 123456789;
  EXPECT_TRUE(decorations(deck, s).empty());
}

TEST(Painter, GroupEffectsReachMembersWithoutTheTurn) {
  auto g = slidora::model::Shape::geom(1, "g", {0, 0, 10, 10}, "rect");
  g.opacity = 0.5f;
  Fx fx;
  fx.opacity = 0.8f;
  fx.dx = 3;
  fx.scale = 1.5f;
  fx.rot = 90;
  fx.reveal = 0.25f;
  fx.dir = 2;
  const Fx m = member_fx(g, fx);
  EXPECT_FLOAT_EQ(m.opacity, 0.4f);
  EXPECT_FLOAT_EQ(m.dx, 3);
  EXPECT_FLOAT_EQ(m.scale, 1.5f);
  EXPECT_FLOAT_EQ(m.rot, 0);
  EXPECT_FLOAT_EQ(m.reveal, 0.25f);
  EXPECT_EQ(m.dir, 2);
  // A member at opacity 0.5 in a group at 0.5 is drawn at a quarter.
  EXPECT_FLOAT_EQ(shape_alpha(1, 0.5f, member_fx(g, Fx{}).opacity), 0.25f);
}

TEST(Painter, PlayBadgeGrowsWithTheFrameButNotBelowFourPixels) {
  EXPECT_FLOAT_EQ(badge_unit(40, 40, 1), 4.8f);
  EXPECT_FLOAT_EQ(badge_unit(40, 40, 0.2f), 4);
  EXPECT_FLOAT_EQ(badge_unit(300, 100, 2), 24);
}

TEST(Painter, FreePathsScaleToTheFrame) {
  slidora::model::Shape s;
  s.frame = {0, 0, 200, 50};
  s.kind.v = slidora::model::Kind::Path{{slidora::model::Path{{{slidora::model::Seg::Move{0.5f, 1}}, {slidora::model::Seg::Line{1, 0}},
                                             {slidora::model::Seg::Cubic{0, 0, 0.25f, 0.5f, 0.5f, 0.5f}}}}}};
  const auto paths = shape_paths(s);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0].segs[0], (slidora::model::Seg{slidora::model::Seg::Move{100, 50}}));
  EXPECT_EQ(paths[0].segs[1], (slidora::model::Seg{slidora::model::Seg::Line{200, 0}}));
  EXPECT_EQ(paths[0].segs[2], (slidora::model::Seg{slidora::model::Seg::Cubic{0, 0, 50, 25, 100, 25}}));
  s.kind.v = slidora::model::Kind::Picture{};
  EXPECT_EQ(shape_paths(s), slidora::model::geom::preset("rect", 200, 50));
}

// Draws into a context without a window and counts what the draw list got.
class Drawn : public ::testing::Test {
 protected:
  void SetUp() override { ImGui::NewFrame(); }
  void TearDown() override { ImGui::EndFrame(); }

  ImDrawList* list() { return ImGui::GetBackgroundDrawList(); }
  int vertices() { return list()->VtxBuffer.Size; }

  testsupport::HeadlessImGui imgui{{{1200, 800}, false, true}};
  Images images{1 << 20, [](const gui::Image&, gui::TextureOptions) -> tl::expected<gui::Texture, plattform::Error> {
                  return tl::unexpected(plattform::Error{});
                }};
};

TEST_F(Drawn, HiddenShapesAreNotAskedForTheirEffect) {
  slidora::model::Deck deck;
  slidora::model::Slide s;
  for (std::uint64_t id = 1; id <= 4; ++id) {
    auto sh = slidora::model::Shape::geom(id, "s", {10.0f * id, 10, 5, 5}, "rect");
    sh.fill = solid(slidora::model::Color::rgb(200, 0, 0));
    sh.hidden = id == 2;
    s.shapes.push_back(sh);
  }
  gui::Painter painter(list());
  Paint p{painter, deck, images};
  std::vector<std::uint64_t> asked;
  slide(p, s, [&](std::uint64_t id) {
    asked.push_back(id);
    Fx fx;
    fx.hidden = id == 3;
    return fx;
  });
  EXPECT_EQ(asked, (std::vector<std::uint64_t>{1, 3, 4}));
  // As much as a slide that holds only shapes 1 and 4.
  const int drawn = vertices();
  ImGui::EndFrame();
  ImGui::NewFrame();
  gui::Painter again(list());
  Paint q{again, deck, images};
  auto shown = s;
  shown.shapes = {s.shapes[0], s.shapes[3]};
  slide(q, shown, neutral);
  EXPECT_EQ(drawn, vertices());
  shown.shapes.pop_back();
  ImGui::EndFrame();
  ImGui::NewFrame();
  gui::Painter third(list());
  Paint r{third, deck, images};
  slide(r, shown, neutral);
  EXPECT_LT(vertices(), drawn);
}

TEST_F(Drawn, TheRevealClipIsTakenBackAfterTheShape) {
  slidora::model::Deck deck;
  gui::Painter painter(list());
  Paint p{painter, deck, images};
  auto sh = slidora::model::Shape::geom(1, "s", {10, 10, 100, 100}, "rect");
  sh.fill = solid(slidora::model::Color::rgb(0, 0, 200));
  const ImVec2 before = list()->GetClipRectMax();
  Fx fx;
  fx.reveal = 0.5f;
  const std::size_t cmds = static_cast<std::size_t>(list()->CmdBuffer.Size);
  shape(p, sh, fx);
  EXPECT_EQ(list()->GetClipRectMax().x, before.x);
  // The fill went into a command clipped to the left half of the widened frame.
  ASSERT_GT(static_cast<std::size_t>(list()->CmdBuffer.Size), cmds);
  bool clipped = false;
  for (const ImDrawCmd& c : list()->CmdBuffer) clipped |= c.ClipRect.z == 8 + 0.5f * 104 && c.ElemCount > 0;
  EXPECT_TRUE(clipped);
}

const char* SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST_F(Drawn, EmptyPlaceholdersShowTheirTranslatedPromptOnlyWhileEditing) {
  TESTSUPPORT_NEEDS(std::filesystem::exists(SANS)) << "needs DejaVu Sans";
  plattform::text::FontLibrary library;
  plattform::text::GlyphAtlas atlas(library, 256, 4, false);
  slidora::model::Deck deck = slidora::model::templates::new_deck("Klar", "", "");
  slidora::model::templates::add_slide(deck, deck.layouts.front().id, 0);
  const slidora::model::Shape* title = nullptr;
  for (const auto& sh : deck.slides[0].shapes)
    if (sh.placeholder && (sh.placeholder->kind == slidora::model::PhKind::CenterTitle ||
                           sh.placeholder->kind == slidora::model::PhKind::Title))
      title = &sh;
  ASSERT_TRUE(title);
  gui::Painter painter(list());
  Paint p{painter, deck, images, &library, &atlas};
  std::vector<std::string> asked;
  p.translate = [&](std::string_view german) {
    asked.emplace_back(german);
    return std::string_view("Click to add title");
  };
  auto count = [&](bool editing) {
    p.editing = editing;
    const int before = vertices();
    shape(p, *title, Fx{});
    return vertices() - before;
  };
  EXPECT_EQ(count(false), 0);
  EXPECT_TRUE(asked.empty());
  EXPECT_GT(count(true), 40);  // the dashed frame and the prompt's glyphs
  EXPECT_EQ(asked, std::vector<std::string>{"Klicken Sie, um Titel hinzuzufügen"});
  // Typed text shows in both, without a prompt.
  slidora::model::Shape typed = *title;
  typed.text->paras[0].runs.push_back({"Umsatz", {}});
  p.editing = true;
  const int before = vertices();
  shape(p, typed, Fx{});
  EXPECT_GT(vertices(), before);
  EXPECT_EQ(asked.size(), 1u);
}

TEST(Painter, CentredAndRightParagraphsStartAtTheirBoxOrAnchor) {
  TESTSUPPORT_NEEDS(std::filesystem::exists(SANS)) << "needs DejaVu Sans";
  plattform::text::FontLibrary library;
  slidora::model::TextBody body = slidora::model::TextBody::plain_text("ab\ncd\nef", {});
  body.paras[0].set_align(slidora::model::Align::Center);
  body.paras[1].set_align(slidora::model::Align::Right);
  body.paras[1].set_margin(10);
  const slidora::layout::FaceOf face = [](std::string_view, bool, bool) { return slidora::layout::Face{"DejaVu Sans", false}; };
  for (bool wrap : {true, false}) {
    body.set_wrap(wrap);
    const auto laid = slidora::layout::layout(library, face, body, {}, 300);
    const float w0 = laid.paras[0].galley->width, w1 = laid.paras[1].galley->width;
    const float left0 = galley_left(laid.paras[0], body.paras[0], wrap, 1);
    const float left1 = galley_left(laid.paras[1], body.paras[1], wrap, 1);
    // Where the first row's text begins on the screen.
    const float text0 = left0 + laid.paras[0].galley->rows[0].left;
    const float text1 = left1 + laid.paras[1].galley->rows[0].left;
    const float ink0 = laid.paras[0].galley->rows[0].width, ink1 = laid.paras[1].galley->rows[0].width;
    EXPECT_NEAR(text0 + ink0 / 2, 150, 1.0) << wrap << " " << w0;
    EXPECT_NEAR(text1 + ink1, 300, 1.0) << wrap << " " << w1;
    EXPECT_FLOAT_EQ(galley_left(laid.paras[2], body.paras[2], wrap, 1), laid.paras[2].x);
  }
}

}  // namespace
}  // namespace slidora::paint
