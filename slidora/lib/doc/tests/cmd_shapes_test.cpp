// Restacking, grouping, ungrouping, deleting and duplicating shapes: order, ids, frames,
// animations, stale indices and one undo step per edit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "slidora/doc/cmd_shapes.h"
#include "plattform/base64.h"

namespace {

using Ids = std::vector<std::uint64_t>;

slidora::model::Shape box(std::uint64_t id, float x, float y, float w = 10, float h = 10) {
  return slidora::model::Shape::geom(id, "s" + std::to_string(id), {x, y, w, h}, "rect");
}

// One slide with shapes 1..n, each 10 pt further right; next_id past them.
slidora::doc::Doc deck_of(std::size_t n) {
  slidora::model::Deck deck;
  deck.slides.emplace_back();
  for (std::size_t i = 1; i <= n; ++i) deck.slides[0].shapes.push_back(box(i, 10.0f * static_cast<float>(i), 0));
  deck.next_id = 100;
  return slidora::doc::Doc{std::move(deck)};
}

Ids order(const slidora::doc::Doc& d) {
  Ids out;
  for (const auto& s : d.deck.slides[0].shapes) out.push_back(s.id);
  return out;
}

TEST(Restack, MovesTheSelectedTogether) {
  struct Case {
    slidora::doc::Restack how;
    Ids start, selected, want;
  };
  const std::vector<Case> cases = {
      {slidora::doc::Restack::Forward, {1, 2, 3, 4}, {2, 3}, {1, 4, 2, 3}},
      {slidora::doc::Restack::Backward, {1, 4, 2, 3}, {2, 3}, {1, 2, 3, 4}},
      {slidora::doc::Restack::Front, {1, 2, 3, 4}, {1, 3}, {2, 4, 1, 3}},
      {slidora::doc::Restack::Back, {1, 2, 3, 4}, {4, 2}, {2, 4, 1, 3}},
      {slidora::doc::Restack::Forward, {1, 2, 3, 4}, {4}, {1, 2, 3, 4}},
      {slidora::doc::Restack::Backward, {1, 2, 3, 4}, {1}, {1, 2, 3, 4}},
      {slidora::doc::Restack::Front, {1, 2, 3, 4}, {}, {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    slidora::doc::Doc d = deck_of(0);
    for (auto id : c.start) d.deck.slides[0].shapes.push_back(box(id, 0, 0));
    slidora::doc::reorder_shapes(d, 0, c.how, c.selected);
    EXPECT_EQ(order(d), c.want);
    EXPECT_EQ(d.undo.size(), 1u);
  }
}

TEST(Group, TakesThePlaceOfTheLowestAndEnclosesTheMembers) {
  slidora::doc::Doc d = deck_of(5);
  d.deck.slides[0].shapes[3].frame = {35, 20, 10, 30};
  const auto id = slidora::doc::group_shapes(d, 0, {4, 2});
  ASSERT_EQ(id, 101u);
  EXPECT_EQ(order(d), (Ids{1, 101, 3, 5}));
  const slidora::model::Shape& g = d.deck.slides[0].shapes[1];
  EXPECT_EQ(g.name, "Gruppe 101");
  EXPECT_EQ(g.frame, (slidora::model::Rect{20, 0, 25, 50}));
  ASSERT_NE(g.group(), nullptr);
  ASSERT_EQ(g.group()->members.size(), 2u);
  EXPECT_EQ(g.group()->members[0].id, 2u);
  EXPECT_EQ(g.group()->members[1].id, 4u);
  EXPECT_EQ(d.deck.next_id, 101u);
}

TEST(Group, WithoutATopLevelShapeChangesNothing) {
  slidora::doc::Doc d = deck_of(2);
  EXPECT_FALSE(slidora::doc::group_shapes(d, 0, {7, 8}));
  EXPECT_FALSE(slidora::doc::group_shapes(d, 3, {1, 2}));
  EXPECT_TRUE(d.undo.empty());
  EXPECT_EQ(order(d), (Ids{1, 2}));
}

TEST(Ungroup, TurnsMembersAboutTheGroupCentreAndDropsTheGroupAnimation) {
  slidora::doc::Doc d = deck_of(3);
  ASSERT_TRUE(slidora::doc::group_shapes(d, 0, {1, 3}));  // frame 10..40 x 0..10
  auto& s = d.deck.slides[0];
  s.shapes[0].rot = 90;
  s.anims.push_back({.shape = 101});
  s.anims.push_back({.shape = 3});
  EXPECT_EQ(slidora::doc::ungroup_shapes(d, 0, {101}), (Ids{1, 3}));
  EXPECT_EQ(order(d), (Ids{1, 3, 2}));
  const slidora::model::Shape& a = d.deck.slides[0].shapes[0];
  EXPECT_FLOAT_EQ(a.rot, 90);
  // Centre (15, 5) turned 90 degrees clockwise about (25, 5) is (25, -5).
  EXPECT_NEAR(a.frame.x + a.frame.w / 2, 25, 1e-4);
  EXPECT_NEAR(a.frame.y + a.frame.h / 2, -5, 1e-4);
  ASSERT_EQ(d.deck.slides[0].anims.size(), 1u);
  EXPECT_EQ(d.deck.slides[0].anims[0].shape, 3u);
}

TEST(Delete, KeepsLockedShapesWithTheirAnimations) {
  slidora::doc::Doc d = deck_of(3);
  auto& s = d.deck.slides[0];
  s.shapes[0].locked = true;
  for (std::uint64_t id : {1, 2, 3}) s.anims.push_back({.shape = id});
  slidora::doc::delete_shapes(d, 0, {1, 2});
  EXPECT_EQ(order(d), (Ids{1, 3}));
  ASSERT_EQ(d.deck.slides[0].anims.size(), 2u);
  EXPECT_EQ(d.deck.slides[0].anims[0].shape, 1u);
  EXPECT_EQ(d.deck.slides[0].anims[1].shape, 3u);
}

TEST(Duplicate, CopiesAGroupMemberOnTopAndRenumbersGroups) {
  slidora::doc::Doc d = deck_of(3);
  ASSERT_TRUE(slidora::doc::group_shapes(d, 0, {2, 3}));  // 101
  const Ids made = slidora::doc::duplicate_shapes(d, 0, {3, 101, 9});
  EXPECT_EQ(made, (Ids{102, 103}));
  EXPECT_EQ(order(d), (Ids{1, 101, 102, 103}));
  const auto& shapes = d.deck.slides[0].shapes;
  EXPECT_EQ(shapes[2].frame, (slidora::model::Rect{42, 12, 10, 10}));
  ASSERT_NE(shapes[3].group(), nullptr);
  EXPECT_EQ(shapes[3].group()->members[0].id, 104u);
  EXPECT_EQ(shapes[3].group()->members[1].id, 105u);
  EXPECT_EQ(shapes[3].group()->members[0].frame, (slidora::model::Rect{32, 12, 10, 10}));
  EXPECT_EQ(shapes[1].group()->members[1].frame, (slidora::model::Rect{30, 0, 10, 10}));
}

TEST(ShapeEdits, EachIsOneUndoStepAndAStaleSlideIsNone) {
  const std::vector<std::function<void(slidora::doc::Doc&, std::size_t)>> edits = {
      [](slidora::doc::Doc& d, std::size_t i) { slidora::doc::reorder_shapes(d, i, slidora::doc::Restack::Front, {1}); },
      [](slidora::doc::Doc& d, std::size_t i) { slidora::doc::group_shapes(d, i, {1, 2}); },
      [](slidora::doc::Doc& d, std::size_t i) { slidora::doc::ungroup_shapes(d, i, {1}); },
      [](slidora::doc::Doc& d, std::size_t i) { slidora::doc::delete_shapes(d, i, {1}); },
      [](slidora::doc::Doc& d, std::size_t i) { slidora::doc::duplicate_shapes(d, i, {1}); },
  };
  for (const auto& edit : edits) {
    slidora::doc::Doc d = deck_of(2);
    const slidora::model::Deck before = d.deck;
    edit(d, 5);
    EXPECT_TRUE(d.undo.empty());
    EXPECT_EQ(d.deck, before);
    d.typing = std::pair{std::uint64_t{7}, slidora::doc::Instant{}};
    edit(d, 0);
    EXPECT_EQ(d.undo.size(), 1u);
    EXPECT_FALSE(d.typing);
    ASSERT_TRUE(d.undo_step());
    EXPECT_EQ(d.deck, before);
  }
}

}  // namespace

namespace {

slidora::model::Shape picture(std::uint64_t id, const std::string& media) {
  slidora::model::Shape s = box(id, 0, 0);
  s.kind.v = slidora::model::Kind::Picture{.media = media, .crop = {}};
  return s;
}

std::string media_of(const slidora::model::Shape& s) { return std::get<slidora::model::Kind::Picture>(s.kind.v).media; }

TEST(Paste, TwicePastesBothAtTheSameOffsetWithNewIds) {
  slidora::doc::Doc d = deck_of(0);
  slidora::model::Shape g = box(1, 10, 10);
  g.kind.v = slidora::model::Kind::Group{{box(2, 10, 10), box(3, 15, 15)}};
  const Ids first = slidora::doc::paste_shapes(d, 0, {}, {g});
  const Ids second = slidora::doc::paste_shapes(d, 0, {}, {g});
  EXPECT_EQ(first, (Ids{101}));
  EXPECT_EQ(second, (Ids{104}));
  const auto& shapes = d.deck.slides[0].shapes;
  for (const auto& s : shapes) {
    EXPECT_EQ(s.frame, (slidora::model::Rect{22, 22, 10, 10}));
    EXPECT_EQ(s.group()->members[1].frame, (slidora::model::Rect{27, 27, 10, 10}));
  }
  EXPECT_EQ(shapes[0].group()->members[0].id, 102u);
  EXPECT_EQ(shapes[0].group()->members[1].id, 103u);
  EXPECT_EQ(d.undo.size(), 2u);
}

TEST(Paste, MediaOfAClashingNameWithOtherBytesIsRenamed) {
  slidora::doc::Doc d = deck_of(0);
  d.deck.media["a.png"] = std::make_shared<const std::string>("old");
  d.deck.media["same.png"] = std::make_shared<const std::string>("same");
  d.deck.media["a-2.png"] = std::make_shared<const std::string>("other");
  namespace x = slidora::model::exchange;
  const std::vector<x::MediaPair> media = {
      {"a.png", plattform::base64::encode("new")},         // held with other bytes: renamed past a-2.png
      {"same.png", plattform::base64::encode("same")},     // held with these bytes: shared
      {"b.png", plattform::base64::encode("b")},           // new
      {"bad.png", "!!!"},                  // not base64: skipped, the reference stays
      {"../evil.png", plattform::base64::encode("e")},     // not a file name: skipped
  };
  slidora::doc::paste_shapes(d, 0, media, {picture(1, "a.png"), picture(2, "same.png"), picture(3, "b.png"), picture(4, "bad.png")});
  const auto& shapes = d.deck.slides[0].shapes;
  EXPECT_EQ(media_of(shapes[0]), "a-3.png");
  EXPECT_EQ(*d.deck.media.at("a-3.png"), "new");
  EXPECT_EQ(*d.deck.media.at("a.png"), "old");
  EXPECT_EQ(media_of(shapes[1]), "same.png");
  EXPECT_EQ(*d.deck.media.at("b.png"), "b");
  EXPECT_EQ(media_of(shapes[3]), "bad.png");
  EXPECT_FALSE(d.deck.media.contains("bad.png"));
  EXPECT_FALSE(d.deck.media.contains("../evil.png"));
  EXPECT_EQ(d.deck.media.size(), 5u);
}

}  // namespace
