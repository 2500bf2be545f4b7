// Decks and slides: titles, effective backgrounds, the media a deck uses, section ranges,
// duplicating slides with fresh ids, storing media bytes, and what a copy shares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "slidora/model/deck.h"
#include "support.h"

namespace slidora::model {
namespace {

Shape titled(std::uint64_t id, PhKind kind, std::optional<std::string> text) {
  Shape s = Shape::geom(id, "Titel", {}, "rect");
  s.placeholder = Placeholder{kind, 0};
  if (text) s.text = TextBody::plain_text(*text, RunStyle{});
  return s;
}

Shape picture(std::uint64_t id, std::string media) {
  Shape s = Shape::geom(id, "Bild", {}, "rect");
  s.kind.v = Kind::Picture{std::move(media), {}};
  return s;
}

Fill picture_fill(std::string media) { return Fill{Fill::Picture{std::move(media), false}}; }

TEST(SlideTitle, Table) {
  struct Case {
    std::vector<Shape> shapes;
    std::string want;
  };
  Shape grouped = Shape::geom(9, "Gruppe", {}, "rect");
  grouped.kind.v = Kind::Group{{titled(10, PhKind::Title, "inside")}};
  const Case cases[] = {
      {{}, ""},
      {{titled(1, PhKind::Body, "body")}, ""},
      {{titled(1, PhKind::Title, "A\nB")}, "A\nB"},  // paragraphs stay on lines
      {{titled(1, PhKind::CenterTitle, "a\vb\u2028c")}, "a b c"},
      {{titled(1, PhKind::Title, std::nullopt), titled(2, PhKind::Title, "second")}, "second"},
      {{titled(1, PhKind::Title, ""), titled(2, PhKind::Title, "second")}, ""},  // the search ends
      {{titled(1, PhKind::Subtitle, "sub"), titled(2, PhKind::CenterTitle, "main")}, "main"},
      {{grouped}, ""},  // members are not searched
  };
  for (const Case& c : cases) {
    Slide s;
    s.shapes = c.shapes;
    EXPECT_EQ(s.title(), c.want);
  }
}

// The document's title, as the exports and the save name take it.
TEST(DeckTitle, OwnElseTheFirstSlidesElseNone) {
  struct Case {
    std::string own;
    std::vector<std::optional<std::string>> slide_titles;
    std::string want;
  };
  const Case cases[] = {
      {"Bericht", {"Erste Folie"}, "Bericht"},
      {"  ", {"  Erste Folie "}, "Erste Folie"},
      {"", {std::nullopt, "Zweite"}, ""},  // only the first slide counts
      {"", {}, ""},
      {" Eigen ", {}, "Eigen"},
  };
  for (const Case& c : cases) {
    Deck d;
    d.props.title = c.own;
    std::uint64_t id = 1;
    for (const auto& t : c.slide_titles) {
      Slide s;
      s.id = id++;
      if (t) s.shapes.push_back(titled(id++, PhKind::Title, *t));
      d.slides.push_back(std::move(s));
    }
    EXPECT_EQ(d.title(), c.want) << c.own;
  }
}

TEST(SlideShape, FindsMembersToo) {
  Slide s;
  Shape g = Shape::geom(1, "Gruppe", {}, "rect");
  g.kind.v = Kind::Group{{picture(2, "a.png")}};
  s.shapes = {g, picture(3, "b.png")};
  ASSERT_TRUE(s.shape(2));
  EXPECT_EQ(s.shape(2)->id, 2u);
  EXPECT_EQ(s.shape(3)->id, 3u);
  EXPECT_EQ(s.shape(4), nullptr);
}

TEST(DeckBackground, FallsBackThroughTheLayout) {
  Deck d;
  const Fill blue{Fill::Solid{Color::rgb(0, 0, 255)}};
  const Fill red{Fill::Solid{Color::rgb(255, 0, 0)}};
  d.layouts = {Layout{5, "Erste", blue, {}}, Layout{5, "Zweite", red, {}}, Layout{6, "Dritte", red, {}}};
  Slide own;
  own.layout = 6;
  own.background = picture_fill("x.png");
  EXPECT_EQ(d.background(own), picture_fill("x.png"));
  Slide by_layout;
  by_layout.layout = 5;
  EXPECT_EQ(d.background(by_layout), blue);  // the first layout with the id
  Slide orphan;
  orphan.layout = 77;
  EXPECT_EQ(d.background(orphan), (Fill{Fill::Solid{Color::Theme{Slot::Lt1, 0, 255}}}));
  EXPECT_EQ(Deck{}.background(orphan), (Fill{Fill::Solid{Color::Theme{Slot::Lt1, 0, 255}}}));
}

TEST(DeckUsedMedia, EveryPlaceOnce) {
  Deck d;
  Layout l;
  l.background = picture_fill("m-layout-bg.png");
  l.shapes = {picture(1, "shared.png")};
  d.layouts = {l};

  Shape table = Shape::geom(2, "Tabelle", {}, "rect");
  Table t;
  t.rows = {Row{10, {Cell{TextBody{}, picture_fill("cell.png"), 1, 1}, Cell{}}}};
  table.kind.v = t;
  Shape clip = Shape::geom(3, "Video", {}, "rect");
  clip.kind.v = Kind::Media{"clip.mp4", "video/mp4", "poster.png"};
  Shape both = picture(4, "kind.png");
  both.fill = picture_fill("fill.png");
  Shape group = Shape::geom(5, "Gruppe", {}, "rect");
  group.kind.v = Kind::Group{{picture(6, "deep.png")}};

  Slide s1;
  s1.background = picture_fill("bg.png");
  s1.shapes = {table, clip, both, group, picture(7, "shared.png")};
  s1.notes = "notes.png";  // notes hold no media
  Slide s2;
  s2.shapes = {picture(8, "shared.png")};
  d.slides = {s1, s2};
  EXPECT_EQ(d.used_media(), (std::vector<std::string>{"bg.png", "cell.png", "clip.mp4", "deep.png", "fill.png",
                                                      "kind.png", "m-layout-bg.png", "poster.png", "shared.png"}));
  EXPECT_TRUE(Deck{}.used_media().empty());
}

TEST(DeckUsedMedia, SortsByBytes) {
  Deck d;
  Slide s;
  s.shapes = {picture(1, "b"), picture(2, "ab"), picture(3, "a"), picture(4, "B"), picture(5, "\xC3\xA4")};
  d.slides = {s};
  EXPECT_EQ(d.used_media(), (std::vector<std::string>{"B", "a", "ab", "b", "\xC3\xA4"}));
}

Deck deck_of(std::size_t slides, std::vector<std::pair<std::string, std::uint64_t>> sections) {
  Deck d;
  for (std::size_t i = 0; i < slides; ++i) {
    Slide s;
    s.id = 100 + i;
    d.slides.push_back(s);
  }
  for (auto& [name, first] : sections) d.sections.push_back(Section{name, first});
  return d;
}

TEST(DeckSectionRanges, Table) {
  struct Case {
    Deck deck;
    std::vector<SectionRange> want;
  };
  const Case cases[] = {
      {deck_of(5, {{"A", 103}, {"B", 101}}), {{1, 1, 3}, {0, 3, 5}}},
      {deck_of(5, {{"A", 103}, {"gone", 999}}), {{0, 3, 5}}},
      {deck_of(3, {{"A", 101}, {"B", 101}}), {{0, 1, 3}}},  // the same first slide: the earlier section
      {deck_of(3, {{"A", 100}, {"B", 102}}), {{0, 0, 2}, {1, 2, 3}}},
      {deck_of(0, {{"A", 100}}), {}},
      {deck_of(4, {}), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.deck.section_ranges(), c.want);
}

TEST(DeckDuplicateSlide, FreshIdsAndAnimations) {
  Deck d;
  d.next_id = 10;
  Shape group = Shape::geom(2, "Gruppe", {}, "rect");
  group.kind.v = Kind::Group{{picture(3, "a.png"), picture(4, "b.png")}};
  Slide s;
  s.id = 1;
  s.layout = 9;
  s.notes = "Notizen";
  s.hidden = true;
  s.shapes = {group};
  s.anims = {Anim{4, AnimClass::Exit, Effect::Fly, Dir::Up, Start::AfterPrevious, 1, 0}, Anim{77}};
  s.comments = {Comment{"Ada", "Gut", 1, 2, "2026-01-01T00:00:00Z", {}, false}};
  Slide other;
  other.id = 5;
  d.slides = {s, other};

  EXPECT_EQ(d.duplicate_slide(0), 1u);
  ASSERT_EQ(d.slides.size(), 3u);
  const Slide& copy = d.slides[1];
  EXPECT_EQ(copy.id, 11u);
  EXPECT_EQ(copy.shapes[0].id, 12u);
  EXPECT_EQ(copy.shapes[0].group()->members[0].id, 13u);
  EXPECT_EQ(copy.shapes[0].group()->members[1].id, 14u);
  EXPECT_EQ(copy.anims[0].shape, 14u);
  EXPECT_EQ(copy.anims[1].shape, 77u);  // names no shape of the slide: kept
  EXPECT_EQ(d.next_id, 14u);
  EXPECT_EQ(copy.layout, 9u);
  EXPECT_EQ(copy.notes, "Notizen");
  EXPECT_TRUE(copy.hidden);
  EXPECT_EQ(copy.comments, s.comments);
  EXPECT_EQ(d.slides[0], s);  // the original is untouched
  EXPECT_EQ(d.slides[2].id, 5u);

  EXPECT_EQ(d.duplicate_slide(2), 3u);  // the last slide
  EXPECT_EQ(d.slides[3].id, 15u);
}

TEST(DeckDuplicateSlide, RepeatedIdsTakeTheFirstPair) {
  Deck d;
  d.next_id = 20;
  Slide s;
  s.shapes = {picture(7, "a.png"), picture(7, "b.png")};
  s.anims = {Anim{7}};
  d.slides = {s};
  d.duplicate_slide(0);
  EXPECT_EQ(d.slides[1].shapes[0].id, 22u);
  EXPECT_EQ(d.slides[1].shapes[1].id, 23u);
  EXPECT_EQ(d.slides[1].anims[0].shape, 22u);
}

TEST(DeckAddMedia, NamesByHashAndExtension) {
  Deck d;
  const std::string a = d.add_media("PNGDATA", ".PNG");
  const std::string b = d.add_media("PNGDATA", "png");
  EXPECT_EQ(a, b);
  EXPECT_EQ(d.media.size(), 1u);
  // 64-bit FNV-1a of the empty input is its offset basis; of "a" a published test value.
  EXPECT_EQ(d.add_media("", "..JpG"), "cbf29ce484222325.jpg");
  EXPECT_EQ(d.add_media("a", ""), "af63dc4c8601ec8c.");
  EXPECT_EQ(d.add_media("a", "Ä"), "af63dc4c8601ec8c.\xC3\x84");  // only ASCII letters are lowered
  EXPECT_EQ(*d.media.at("af63dc4c8601ec8c."), "a");
  // The stored bytes stay when the name is there already.
  d.media["cbf29ce484222325.bin"] = std::make_shared<const std::string>("kept");
  d.add_media("", "bin");
  EXPECT_EQ(*d.media.at("cbf29ce484222325.bin"), "kept");
}

TEST(Deck, CopiesShareOnlyTheMedia) {
  Deck d;
  d.add_media("bytes", "png");
  Slide s;
  s.shapes = {picture(1, d.media.begin()->first)};
  d.slides = {s};
  Deck copy = d;
  EXPECT_EQ(copy, d);
  EXPECT_EQ(copy.media.begin()->second.get(), d.media.begin()->second.get());  // one blob
  copy.slides[0].shapes[0].name = "changed";
  EXPECT_EQ(d.slides[0].shapes[0].name, "Bild");
  EXPECT_NE(copy, d);

  // Media compare by content, not by blob.
  Deck other = d;
  other.media.begin()->second = std::make_shared<const std::string>("bytes");
  EXPECT_EQ(other, d);
  other.media.begin()->second = std::make_shared<const std::string>("other");
  EXPECT_NE(other, d);
}

TEST(Deck, EmptyDeckIsValid) {
  const Deck d;
  EXPECT_TRUE(d.layouts.empty() && d.slides.empty() && d.sections.empty());
  EXPECT_TRUE(d.section_ranges().empty());
  EXPECT_TRUE(d.used_media().empty());
}

}  // namespace
}  // namespace slidora::model
