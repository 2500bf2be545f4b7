#include "slidora/doc/shape_insert.h"

#include <gtest/gtest.h>

#include <functional>

#include "slidora/doc/clip.h"
#include "slidora/doc/dialog_inserts.h"
#include "slidora/doc/menu_edits.h"
#include "slidora/doc/paste_plain.h"
#include "slidora/model/design.h"
#include "slidora/model/layout.h"

namespace {

slidora::doc::Doc one_slide() {
  slidora::model::Deck deck = slidora::model::templates::new_deck("Klar", "", "2026-12-17 09:00:00");
  return slidora::doc::Doc(std::move(deck));
}

TEST(ShapeInsert, APresetIsCentredSelectedAndOneStep) {
  struct Case {
    std::string_view preset;
    float w, h;
  };
  const Case cases[] = {{"rect", 160, 120}, {"homePlate", 160, 120}, {"line", 200, 0}, {"bentConnector3", 200, 0}, {"arc", 200, 0}};
  for (const Case& c : cases) {
    slidora::doc::Doc d = one_slide();
    const std::size_t shapes = d.deck.slides[0].shapes.size();
    const slidora::doc::Selection picked = slidora::doc::insert_preset(d, 0, c.preset, "Form");
    ASSERT_EQ(picked.size(), 1u) << c.preset;
    ASSERT_EQ(d.deck.slides[0].shapes.size(), shapes + 1);
    const slidora::model::Shape& s = d.deck.slides[0].shapes.back();
    EXPECT_EQ(s.id, picked[0]);
    EXPECT_EQ(s.name, "Form " + std::to_string(s.id));
    EXPECT_EQ(s.frame.w, c.w) << c.preset;
    EXPECT_EQ(s.frame.h, c.h) << c.preset;
    EXPECT_FLOAT_EQ(s.frame.x + s.frame.w / 2, d.deck.width / 2);
    EXPECT_FLOAT_EQ(s.frame.y + s.frame.h / 2, d.deck.height / 2);
    const auto* geom = std::get_if<slidora::model::Kind::Geom>(&s.kind.v);
    ASSERT_NE(geom, nullptr);
    EXPECT_EQ(geom->preset, c.preset);
    EXPECT_EQ(d.undo.size(), 1u);
    ASSERT_TRUE(d.undo_step());
    EXPECT_EQ(d.deck.slides[0].shapes.size(), shapes);
  }
}

TEST(ShapeInsert, NoSlideOrNoPresetTakesNoStep) {
  slidora::doc::Doc d = one_slide();
  EXPECT_TRUE(slidora::doc::insert_preset(d, 3, "rect", "Rechteck").empty());
  EXPECT_TRUE(slidora::doc::insert_preset(d, 0, "", "Rechteck").empty());
  EXPECT_TRUE(d.undo.empty());
}

slidora::model::Color::Rgb hex_rgb(std::string_view hex) {
  const auto c = slidora::model::Color::hex(hex);
  EXPECT_TRUE(c) << hex;
  return c ? std::get<slidora::model::Color::Rgb>(c->v) : slidora::model::Color::Rgb{};
}

// A new shape is never invisible: on every design a box is filled and outlined in its accent,
// a line is stroked in it.
TEST(ShapeInsert, EveryDesignGivesANewShapeItsAccentStyle) {
  ASSERT_EQ(slidora::model::templates::designs().size(), 8u);
  for (const slidora::model::templates::Design& design : slidora::model::templates::designs()) {
    SCOPED_TRACE(design.name);
    slidora::doc::Doc d(slidora::model::templates::new_deck(design.name, "", "2026-12-17 09:00:00"));
    const slidora::model::Theme& theme = d.deck.theme;
    const slidora::model::Color::Rgb accent = hex_rgb(design.colors[static_cast<std::size_t>(slidora::model::Slot::Accent1)]);
    for (const std::string_view preset : {"rect", "star5", "line"}) {
      SCOPED_TRACE(preset);
      ASSERT_EQ(slidora::doc::insert_preset(d, 0, preset, "Form").size(), 1u);
      const slidora::model::Shape& s = d.deck.slides[0].shapes.back();
      ASSERT_TRUE(s.line.color);
      const slidora::model::Color::Rgb stroke = s.line.color->resolve(theme);
      EXPECT_EQ(stroke.a, 255);
      if (preset == "line") {
        EXPECT_TRUE(std::holds_alternative<slidora::model::Fill::None>(s.fill.v));
        EXPECT_EQ(stroke, accent);
        EXPECT_EQ(s.line.width, 2);
        continue;
      }
      const auto* solid = std::get_if<slidora::model::Fill::Solid>(&s.fill.v);
      ASSERT_NE(solid, nullptr);
      EXPECT_EQ(solid->color.resolve(theme), accent);
      EXPECT_EQ(s.line.width, 1);
      ASSERT_TRUE(s.text);
    }
  }
}

// Every kind of new content lands centred, and each further one at the same place 12 points
// lower, until the slide's foot stops it.
TEST(ShapeInsert, EveryInsertCascadesByTwelvePoints) {
  const std::string series[] = {"Reihe 1", "Reihe 2"};
  const std::vector<std::pair<const char*, std::function<slidora::doc::Selection(slidora::doc::Doc&)>>> inserts = {
      {"preset", [](slidora::doc::Doc& d) { return slidora::doc::insert_preset(d, 0, "star5", "Stern"); }},
      {"table", [](slidora::doc::Doc& d) { return slidora::doc::insert_table(d, 0, 3, 3); }},
      {"chart", [&](slidora::doc::Doc& d) { return slidora::doc::insert_chart(d, 0, slidora::model::ChartKind::Column, series); }},
      {"picture", [](slidora::doc::Doc& d) { return slidora::doc::picture_shape(d, 0, "bild.png", 200, 100); }},
      {"symbol", [](slidora::doc::Doc& d) { return slidora::doc::insert_text_box(d, 0, "@"); }},
      {"pasted text", [](slidora::doc::Doc& d) { return slidora::doc::paste_text_box(d, 0, "Hallo"); }},
  };
  for (const auto& [what, insert] : inserts) {
    SCOPED_TRACE(what);
    slidora::doc::Doc d = one_slide();
    d.deck.slides[0].shapes.clear();
    std::vector<slidora::model::Rect> frames;
    for (int i = 0; i < 3; ++i) {
      const slidora::doc::Selection made = insert(d);
      ASSERT_EQ(made.size(), 1u);
      ASSERT_EQ(d.deck.slides[0].shapes.back().id, made[0]);
      frames.push_back(d.deck.slides[0].shapes.back().frame);
    }
    const slidora::model::Rect& f = frames[0];
    EXPECT_FLOAT_EQ(f.x, (d.deck.width - f.w) / 2);
    EXPECT_FLOAT_EQ(f.y, (d.deck.height - f.h) / 2);
    for (std::size_t i = 1; i < frames.size(); ++i) {
      EXPECT_EQ(frames[i].x, f.x);
      EXPECT_FLOAT_EQ(frames[i].y, f.y + 12.0f * static_cast<float>(i));
    }
    EXPECT_EQ(d.undo.size(), 3u);
  }
}

TEST(ShapeInsert, TheCascadeStopsAtTheSlidesFoot) {
  slidora::doc::Doc d = one_slide();
  d.deck.slides[0].shapes.clear();
  d.deck.height = 150;  // 15 points of room below a centred 120 point box
  float last = 0;
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(slidora::doc::insert_preset(d, 0, "rect", "Rechteck").size(), 1u);
    last = d.deck.slides[0].shapes.back().frame.y;
  }
  EXPECT_FLOAT_EQ(last, 30);
  // Something already standing elsewhere takes no place.
  slidora::doc::Doc other = one_slide();
  other.deck.slides[0].shapes.clear();
  other.deck.slides[0].shapes.push_back(slidora::model::Shape::geom(99, "x", {0, 0, 10, 10}, "rect"));
  ASSERT_EQ(slidora::doc::insert_preset(other, 0, "rect", "Rechteck").size(), 1u);
  EXPECT_FLOAT_EQ(other.deck.slides[0].shapes.back().frame.y, (other.deck.height - 120) / 2);
}

// A new chart, picture, table or text box fills the slide's empty content placeholder (a table
// from its top, with its own rows' height); one undo step brings the placeholder back.
TEST(ShapeInsert, ANewObjectTakesTheEmptyContentPlaceholder) {
  const std::string series[] = {"Reihe 1"};
  const struct {
    const char* what;
    std::function<slidora::doc::Selection(slidora::doc::Doc&)> insert;
    float w, h;  // the size wanted, 0: the placeholder's; a height below 0: its own, from the top
  } cases[] = {
      {"table", [](slidora::doc::Doc& d) { return slidora::doc::insert_table(d, 1, 3, 2); }, 0, -1},
      {"text box", [](slidora::doc::Doc& d) { return slidora::doc::insert_text_box(d, 1, "Text", 300, 40, true); }, 0, 0},
      {"chart", [&](slidora::doc::Doc& d) { return slidora::doc::insert_chart(d, 1, slidora::model::ChartKind::Column, series); }, 0, 0},
      {"wide picture", [](slidora::doc::Doc& d) { return slidora::doc::picture_shape(d, 1, "b.png", 2000, 500); }, 576, 144},
      {"small picture", [](slidora::doc::Doc& d) { return slidora::doc::picture_shape(d, 1, "b.png", 100, 50); }, 100, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    slidora::doc::Doc d = one_slide();
    slidora::model::templates::add_slide(d.deck, d.deck.layouts[1].id, 1);  // title and content
    const std::vector<slidora::model::Shape> before = d.deck.slides[1].shapes;
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(before[1].placeholder->kind, slidora::model::PhKind::Body);
    const slidora::model::Rect holder = before[1].frame;
    const slidora::doc::Selection made = c.insert(d);
    ASSERT_EQ(made.size(), 1u);
    const auto& now = d.deck.slides[1].shapes;
    ASSERT_EQ(now.size(), 2u) << "the new object stands in the placeholder's stead";
    EXPECT_EQ(now[0], before[0]) << "the title stays";
    EXPECT_EQ(now[1].id, made[0]);
    const slidora::model::Rect f = now[1].frame;
    const float w = c.w > 0 ? c.w : holder.w, h = c.h > 0 ? c.h : holder.h;
    EXPECT_FLOAT_EQ(f.w, w);
    EXPECT_FLOAT_EQ(f.x + f.w / 2, holder.x + holder.w / 2);
    if (c.h < 0) {
      EXPECT_FLOAT_EQ(f.y, holder.y);
      const auto& table = std::get<slidora::model::Table>(now[1].kind.v);
      float across = 0, down = 0;
      for (const float col : table.cols) across += col;
      for (const auto& row : table.rows) down += row.height;
      EXPECT_FLOAT_EQ(across, f.w);
      EXPECT_FLOAT_EQ(down, f.h);
    } else {
      EXPECT_FLOAT_EQ(f.h, h);
      EXPECT_FLOAT_EQ(f.y + f.h / 2, holder.y + holder.h / 2);
    }
    ASSERT_EQ(d.undo.size(), 1u);
    ASSERT_TRUE(d.undo_step());
    EXPECT_EQ(d.deck.slides[1].shapes, before);
  }
}

bool overlap(const slidora::model::Rect& a, const slidora::model::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Where the slide holds text or a shape already, a new chart, picture or shape goes beside it,
// made smaller where only that finds room; never over it.
TEST(ShapeInsert, ANewObjectGoesBesideWhatTheSlideHolds) {
  const std::string series[] = {"Reihe 1", "Reihe 2"};
  const std::vector<std::pair<const char*, std::function<slidora::doc::Selection(slidora::doc::Doc&)>>> inserts = {
      {"chart", [&](slidora::doc::Doc& d) { return slidora::doc::insert_chart(d, 0, slidora::model::ChartKind::Column, series); }},
      {"picture", [](slidora::doc::Doc& d) { return slidora::doc::picture_shape(d, 0, "b.png", 400, 300); }},
      {"shape", [](slidora::doc::Doc& d) { return slidora::doc::insert_preset(d, 0, "star5", "Stern"); }},
  };
  for (const auto& [what, insert] : inserts) {
    SCOPED_TRACE(what);
    // The title slide with its title and subtitle typed: no room for a full-sized chart.
    slidora::doc::Doc d = one_slide();
    for (slidora::model::Shape& s : d.deck.slides[0].shapes) s.text->paras[0].runs = {{"Quartalszahlen 2026", {}}};
    std::vector<slidora::model::Rect> there;
    for (const slidora::model::Shape& s : d.deck.slides[0].shapes) there.push_back(s.frame);
    ASSERT_EQ(insert(d).size(), 1u);
    const slidora::model::Rect f = d.deck.slides[0].shapes.back().frame;
    for (const slidora::model::Rect& r : there) EXPECT_FALSE(overlap(f, r)) << f.x << "," << f.y << " " << f.w << "x" << f.h;
    EXPECT_GE(f.x, 0);
    EXPECT_GE(f.y, 0);
    EXPECT_LE(f.x + f.w, d.deck.width);
    EXPECT_LE(f.y + f.h, d.deck.height);
    EXPECT_EQ(d.undo.size(), 1u);

    // A shape in the slide's middle: the new one goes beside it at its own size.
    slidora::doc::Doc m = one_slide();
    m.deck.slides[0].shapes = {slidora::model::Shape::geom(99, "Mitte", {380, 220, 200, 100}, "rect")};
    ASSERT_EQ(insert(m).size(), 1u);
    const slidora::model::Shape& made = m.deck.slides[0].shapes.back();
    EXPECT_FALSE(overlap(made.frame, {380, 220, 200, 100}));
    EXPECT_NE(made.id, 99u);
  }
}

}  // namespace
