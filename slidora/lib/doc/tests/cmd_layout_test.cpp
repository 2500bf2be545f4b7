// A slide's layout and the slide size: placeholders kept, moved, dropped and restored, the
// deck scaled and centred, and each one undo step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "slidora/doc/cmd_layout.h"

namespace {

slidora::model::Shape placeholder(std::uint64_t id, slidora::model::PhKind kind, std::uint32_t idx, slidora::model::Rect frame, std::string text = "") {
  slidora::model::Shape s = slidora::model::Shape::geom(id, "p" + std::to_string(id), frame, "rect");
  s.placeholder = slidora::model::Placeholder{kind, idx};
  slidora::model::RunStyle style;
  style.size = 24;
  s.text = text.empty() ? slidora::model::TextBody{} : slidora::model::TextBody::plain_text(text, style);
  return s;
}

// Layout 1: title and body (idx 2); layout 2: title only. The slide uses layout 1 with a filled
// title, an empty body and a line.
slidora::doc::Doc sample() {
  slidora::model::Deck deck;
  deck.width = 960;
  deck.height = 540;
  deck.layouts.push_back({.id = 1, .name = "", .background = {}, .shapes = {
      placeholder(1, slidora::model::PhKind::Title, 0, {10, 10, 900, 80}),
      placeholder(2, slidora::model::PhKind::Body, 2, {10, 100, 900, 400}),
      slidora::model::Shape::geom(3, "Linie", {0, 530, 960, 2}, "line")}});
  deck.layouts.push_back({.id = 2, .name = "", .background = {}, .shapes = {placeholder(4, slidora::model::PhKind::Title, 0, {50, 200, 800, 100})}});
  slidora::model::Slide s;
  s.layout = 1;
  s.shapes = {placeholder(10, slidora::model::PhKind::Title, 0, {10, 10, 900, 80}, "Titel"),
              placeholder(11, slidora::model::PhKind::Body, 2, {10, 100, 900, 400}),
              slidora::model::Shape::geom(12, "Kreis", {300, 300, 50, 50}, "ellipse")};
  deck.slides.push_back(s);
  deck.next_id = 20;
  return slidora::doc::Doc{deck};
}

std::vector<std::uint64_t> ids(const slidora::doc::Doc& d) {
  std::vector<std::uint64_t> out;
  for (const auto& s : d.deck.slides[0].shapes) out.push_back(s.id);
  return out;
}

TEST(SetLayout, KeepsFilledPlaceholdersAndDropsEmptyOnes) {
  slidora::doc::Doc d = sample();
  slidora::doc::set_layout(d, 0, 2);
  EXPECT_EQ(ids(d), (std::vector<std::uint64_t>{10, 12}));
  EXPECT_EQ(d.deck.slides[0].shapes[0].frame, (slidora::model::Rect{50, 200, 800, 100}));
  EXPECT_EQ(d.deck.slides[0].layout, 2u);
  EXPECT_EQ(d.undo.size(), 1u);

  // Resetting to its own layout brings a deleted body back with a fresh id; the decoration
  // is not copied.
  slidora::doc::Doc e = sample();
  e.deck.slides[0].shapes.erase(e.deck.slides[0].shapes.begin() + 1);
  slidora::doc::reset_slide(e, 0);
  EXPECT_EQ(ids(e), (std::vector<std::uint64_t>{10, 12, 21}));
  EXPECT_EQ(e.deck.slides[0].shapes[2].placeholder->idx, 2u);
  EXPECT_EQ(e.deck.slides[0].shapes[2].frame, (slidora::model::Rect{10, 100, 900, 400}));
  EXPECT_EQ(e.deck.next_id, 21u);
}

TEST(SetLayout, MatchesByKindOrIndexAndAddsWhatDiffers) {
  slidora::doc::Doc d = sample();
  auto& body = d.deck.slides[0].shapes[1];
  body = placeholder(11, slidora::model::PhKind::Body, 1, {0, 0, 10, 10}, "Text");
  slidora::doc::set_layout(d, 0, 1);
  // Kind matches, so it takes the frame; kind and index do not both match, so the layout's
  // body comes as well.
  EXPECT_EQ(ids(d), (std::vector<std::uint64_t>{10, 11, 12, 21}));
  EXPECT_EQ(d.deck.slides[0].shapes[1].frame, (slidora::model::Rect{10, 100, 900, 400}));
}

TEST(SetLayout, AnUnknownLayoutOnlyDropsEmptyPlaceholdersAndAPictureStays) {
  slidora::doc::Doc d = sample();
  slidora::model::Shape pic = placeholder(13, slidora::model::PhKind::Picture, 5, {1, 2, 3, 4});
  pic.text.reset();
  pic.kind.v = slidora::model::Kind::Picture{};
  d.deck.slides[0].shapes.push_back(pic);
  slidora::doc::set_layout(d, 0, 77);
  EXPECT_EQ(ids(d), (std::vector<std::uint64_t>{10, 12, 13}));
  EXPECT_EQ(d.deck.slides[0].shapes[0].frame, (slidora::model::Rect{10, 10, 900, 80}));
  EXPECT_EQ(d.deck.slides[0].layout, 77u);
  slidora::doc::set_layout(d, 5, 1);
  EXPECT_EQ(d.undo.size(), 1u);
}

TEST(ResizeDeck, ScalesByWidthAndCentresVertically) {
  struct Case {
    float w, h;
    slidora::model::Rect title;
    float size;
  };
  const Case cases[] = {
      {1280, 720, {10 * 4.0f / 3, 10 * 4.0f / 3, 1200, 80 * 4.0f / 3}, 32},
      {960, 720, {10, 100, 900, 80}, 24},
  };
  for (const Case& c : cases) {
    slidora::doc::Doc d = sample();
    ASSERT_TRUE(slidora::doc::resize_deck(d, c.w, c.h));
    const slidora::model::Shape& t = d.deck.slides[0].shapes[0];
    EXPECT_NEAR(t.frame.x, c.title.x, 1e-3);
    EXPECT_NEAR(t.frame.y, c.title.y, 1e-3);
    EXPECT_NEAR(t.frame.w, c.title.w, 1e-3);
    EXPECT_NEAR(t.frame.h, c.title.h, 1e-3);
    EXPECT_NEAR(*t.text->paras[0].runs[0].style->size, c.size, 1e-3);
    EXPECT_FALSE(d.deck.slides[0].shapes[2].text && d.deck.slides[0].shapes[2].text->paras[0].end->size);
    EXPECT_NEAR(d.deck.layouts[1].shapes[0].frame.w, 800 * c.w / 960, 1e-3);
    EXPECT_EQ(d.deck.width, c.w);
    EXPECT_EQ(d.undo.size(), 1u);
  }
}

TEST(ResizeDeck, RefusesSizesThatCannotBe) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  for (auto [w, h] : std::vector<std::pair<float, float>>{{0, 540}, {960, 0.5f}, {nan, 540}, {960, inf}, {-5, 540}, {960, 540}}) {
    slidora::doc::Doc d = sample();
    const slidora::model::Deck before = d.deck;
    EXPECT_FALSE(slidora::doc::resize_deck(d, w, h)) << w << " " << h;
    EXPECT_EQ(d.deck, before);
    EXPECT_TRUE(d.undo.empty());
  }
}

}  // namespace
