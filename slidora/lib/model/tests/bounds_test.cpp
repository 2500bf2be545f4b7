// Geometry from outside brought within range: hostile values become finite and bounded at
// every depth, sane decks stay bit for bit, and a native file with such values opens to a
// deck that saves and opens again equal. Its media share one read budget.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "slidora/model/bounds.h"
#include "slidora/model/design.h"
#include "slidora/model/file.h"
#include "slidora/model/json.h"
#include "slidora/model/json_records.h"
#include "slidora/model/layout.h"
#include "plattform/lang.h"
#include "plattform/zip/archive.h"

namespace slidora::model::bounds_testing {

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

bool within(float v, float limit = MAX_COORDINATE) { return std::isfinite(v) && std::fabs(v) <= limit; }

// Every value the clamp looks after, at every depth, finite and within its range.
void expect_bounded(const Shape& s, const std::string& what) {
  for (float v : {s.frame.x, s.frame.y, s.frame.w, s.frame.h}) EXPECT_TRUE(within(v)) << what << ": " << v;
  EXPECT_TRUE(within(s.rot, MAX_TURN)) << what << ": " << s.rot;
  EXPECT_TRUE(within(s.line.width, MAX_LINE_WIDTH) && s.line.width >= 0) << what << ": " << s.line.width;
  if (s.shadow) {
    for (float v : {s.shadow->blur, s.shadow->distance, s.shadow->angle}) EXPECT_TRUE(within(v)) << what << ": " << v;
  }
  if (const auto* g = std::get_if<Gradient>(&s.fill.v)) {
    EXPECT_TRUE(within(g->angle, MAX_TURN)) << what;
  }
  if (s.text) {
    for (float v : s.text->inset()) EXPECT_TRUE(within(v)) << what << ": " << v;
  }
  if (const auto* p = std::get_if<Kind::Path>(&s.kind.v)) {
    for (const Path& path : p->paths)
      for (const Seg& seg : path.segs)
        if (const auto* m = std::get_if<Seg::Move>(&seg.v)) {
          EXPECT_TRUE(within(m->x) && within(m->y)) << what;
        }
  }
  if (const auto* pic = std::get_if<Kind::Picture>(&s.kind.v)) {
    for (float v : pic->crop) EXPECT_TRUE(std::isfinite(v)) << what;
  }
  if (const auto* t = std::get_if<Table>(&s.kind.v)) {
    for (float v : t->cols) EXPECT_TRUE(within(v)) << what << ": " << v;
    for (const Row& r : t->rows) EXPECT_TRUE(within(r.height)) << what << ": " << r.height;
  }
  if (const auto* g = s.group())
    for (const Shape& m : g->members) expect_bounded(m, what + " (member)");
}

Shape box(Rect frame = {10, 20, 200, 100}) { return Shape::geom(1, "Form", frame, "rect"); }

TEST(Bounds, HostileValuesComeWithinRange) {
  struct Case {
    const char* what;
    std::function<void(Shape&)> spoil;
    std::function<void(const Shape&)> check;  // beyond being bounded
  };
  const Case cases[] = {
      {"frame of 1e38", [](Shape& s) { s.frame = {-1e38f, 1e38f, 1e38f, -1e38f}; },
       [](const Shape& s) {
         EXPECT_EQ(s.frame, (Rect{-MAX_COORDINATE, MAX_COORDINATE, MAX_COORDINATE, -MAX_COORDINATE}));
       }},
      {"frame not finite", [](Shape& s) { s.frame = {NaN, INF, -INF, NaN}; },
       [](const Shape& s) { EXPECT_EQ(s.frame, (Rect{0, 0, 0, 0})); }},
      {"rotation of 1e300 (infinite as a float)", [](Shape& s) { s.rot = INF; },
       [](const Shape& s) { EXPECT_EQ(s.rot, 0); }},
      {"rotation of many turns", [](Shape& s) { s.rot = 360.0f * 1000 + 90; },
       [](const Shape& s) { EXPECT_EQ(s.rot, 90); }},
      {"line width", [](Shape& s) { s.line.width = 1e38f; },
       [](const Shape& s) { EXPECT_EQ(s.line.width, MAX_LINE_WIDTH); }},
      {"line width not a number", [](Shape& s) { s.line.width = NaN; },
       [](const Shape& s) { EXPECT_EQ(s.line.width, 0); }},
      {"negative line width", [](Shape& s) { s.line.width = -INF; },
       [](const Shape& s) { EXPECT_EQ(s.line.width, 0); }},
      {"shadow", [](Shape& s) { s.shadow = Shadow{Color::rgb(0, 0, 0), 1e38f, -INF, NaN}; }, nullptr},
      {"gradient angle", [](Shape& s) { s.fill.v = Gradient{{}, INF, false}; }, nullptr},
      {"text insets", [](Shape& s) { s.text = TextBody{}, s.text->set_inset({INF, -1e30f, NaN, 1e38f}); }, nullptr},
      {"path points", [](Shape& s) { s.kind.v = Kind::Path{{Path{{Seg{Seg::Move{1e38f, NaN}}}}}}; }, nullptr},
      {"picture crop", [](Shape& s) { s.kind.v = Kind::Picture{"a.png", {NaN, INF, 0.25f, -INF}}; },
       [](const Shape& s) {
         EXPECT_EQ(std::get<Kind::Picture>(s.kind.v).crop, (std::array<float, 4>{0, 0, 0.25f, 0}));
       }},
      {"table extents",
       [](Shape& s) {
         Table t;
         t.cols = {1e38f, NaN};
         t.rows = {Row{INF, {Cell{}, Cell{}}}};
         s.kind.v = t;
       },
       nullptr},
      {"deep group member",
       [](Shape& s) {
         Shape inner = box({1e38f, -1e38f, INF, 5});
         inner.rot = -INF;
         Shape middle = box();
         middle.kind.v = Kind::Group{{inner}};
         s.kind.v = Kind::Group{{box(), middle}};
       },
       nullptr},
  };
  for (const Case& c : cases) {
    Shape s = box();
    c.spoil(s);
    clamp_geometry(s);
    expect_bounded(s, c.what);
    if (c.check) c.check(s);
    const Shape once = s;
    clamp_geometry(s);
    EXPECT_EQ(s, once) << c.what << ": clamping twice changes nothing";
  }
}

TEST(Bounds, DeckSizeAndComments) {
  Deck deck;
  deck.width = INF;
  deck.height = -3;
  Slide slide;
  slide.comments = {Comment{"A", "x", 1e38f, NaN, "", {}, false}};
  deck.slides = {slide};
  clamp_geometry(deck);
  EXPECT_EQ(deck.width, 960);
  EXPECT_EQ(deck.height, 540);
  EXPECT_EQ(deck.slides[0].comments[0].x, MAX_COORDINATE);
  EXPECT_EQ(deck.slides[0].comments[0].y, 0);
}

// What this program makes lies well inside the ranges: clamping changes nothing, so files
// keep their bytes.
TEST(Bounds, SaneDecksStayAsTheyAre) {
  for (const templates::Design& design : templates::designs()) {
    Deck deck = templates::new_deck(design.name, "A", "2026-12-17");
    for (const Layout& l : std::vector<Layout>(deck.layouts)) templates::add_slide(deck, l.id, deck.slides.size());
    Shape turned = box({-4000, 7000, 4032, 0.001f});
    turned.rot = -359.5f;
    turned.line.width = 1584;
    turned.shadow = Shadow{Color::rgb(0, 0, 0), 40, 12.5f, -3500};
    Shape group = box({-0.0f, 0, 1e4f, 1e4f});
    group.kind.v = Kind::Group{{turned, box()}};
    deck.slides.front().shapes.push_back(group);
    const Deck before = deck;
    clamp_geometry(deck);
    EXPECT_EQ(deck, before) << design.name;
    EXPECT_TRUE(std::signbit(deck.slides.front().shapes.back().frame.x)) << "-0 stays -0";
  }
}

std::string deck_json(const Deck& deck) {
  std::string out;
  json::Doc::serialize(out, [&](std::string& o) { json::serialize(o, deck); });
  return out;
}

std::string zip_of(const std::vector<std::pair<std::string, std::string>>& entries) {
  auto w = plattform::zip::Writer::create();
  EXPECT_TRUE(w);
  for (const auto& [name, data] : entries) EXPECT_TRUE(w->add(name, data));
  auto out = w->finish();
  EXPECT_TRUE(out);
  return out ? *out : std::string{};
}

void replace(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// The native file of the crash: frames of ±1e38, a rotation of 1e300 and a chart of 1e38.
TEST(Bounds, HostileNativeFileOpensBoundedAndSavesReadably) {
  Deck deck = templates::new_deck("", "A", "2026-12-17");
  templates::add_slide(deck, deck.layouts.front().id, 0);
  Shape turned = box({1, 2, 3, 4});
  turned.rot = 12.5f;
  Shape chart = box({5, 6, 7, 8});
  Chart c;
  c.series = {Series{"A", {1, 2}, std::nullopt}};
  c.legend = true;
  chart.kind.v = c;
  deck.slides[0].shapes = {turned, chart};
  std::string json = deck_json(deck);
  replace(json, R"("frame":{"x":1.0,"y":2.0,"w":3.0,"h":4.0})", R"("frame":{"x":-1e38,"y":1e38,"w":1e38,"h":-1e38})");
  replace(json, R"("rot":12.5)", R"("rot":1e300)");
  replace(json, R"("frame":{"x":5.0,"y":6.0,"w":7.0,"h":8.0})", R"("frame":{"x":0,"y":0,"w":1e38,"h":1e38})");
  auto opened = file::load(zip_of({{"deck.json", json}}));
  ASSERT_TRUE(opened) << opened.error().message;
  for (const Shape& s : opened->slides[0].shapes) expect_bounded(s, s.name);
  const std::string saved = file::save(*opened);
  auto again = file::load(saved);
  ASSERT_TRUE(again) << again.error().message;
  EXPECT_EQ(*again, *opened);
  EXPECT_EQ(file::save(*again), saved);
}

// A media name as the deck makes them: sixteen hex digits and the extension.
std::string media_name(std::uint64_t n) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.png", static_cast<unsigned long long>(n));
  return name;
}

Shape picture(std::uint64_t id, const std::string& media) {
  Shape s = box();
  s.id = id;
  s.kind.v = Kind::Picture{media, {}};
  return s;
}

// Pictures that each fit the budget but not together make the file too large to open, worded
// in the interface language; the same file opens under a budget that holds them.
TEST(Bounds, MediaShareOneBudget) {
  Deck deck;
  Slide slide;
  const std::string a = media_name(1), b = media_name(2);
  slide.shapes = {picture(1, a), picture(2, b)};
  deck.slides = {slide};
  const std::string json = deck_json(deck);
  const std::string picture_bytes(600 << 10, 'p');
  const std::string both =
      zip_of({{"deck.json", json}, {"media/" + a, picture_bytes}, {"media/" + b, picture_bytes}});
  const std::string one = zip_of({{"deck.json", json}, {"media/" + a, picture_bytes}});
  const plattform::ReadLimits mb{1 << 20, 1000};

  const plattform::Lang before = plattform::interface_lang();
  struct Case {
    plattform::Lang lang;
    std::string text;
  } cases[] = {
      {plattform::Lang::En, "The file is too large to open (limit: 1 MB of memory)."},
      {plattform::Lang::De, "Die Datei ist zu groß zum Öffnen (Grenze: 1 MB Arbeitsspeicher)."},
  };
  for (const Case& c : cases) {
    plattform::set_interface_lang(c.lang);
    auto got = file::load(both, mb);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error().kind, plattform::ErrorKind::TooLarge);
    EXPECT_EQ(got.error().message, c.text);
  }
  plattform::set_interface_lang(before);

  auto single = file::load(one, mb);
  ASSERT_TRUE(single) << single.error().message;
  EXPECT_EQ(*single->media.at(a), picture_bytes);
  auto roomy = file::load(both, {4 << 20, 1000});
  ASSERT_TRUE(roomy) << roomy.error().message;
  EXPECT_EQ(roomy->media.size(), 2u);

  // Many small entries count too, by their number.
  Deck many;
  Slide crowded;
  for (std::uint64_t i = 0; i < 50; ++i) crowded.shapes.push_back(picture(i + 1, media_name(i)));
  many.slides = {crowded};
  std::vector<std::pair<std::string, std::string>> entries = {{"deck.json", deck_json(many)}};
  for (int i = 0; i < 50; ++i) entries.emplace_back("media/" + media_name(static_cast<std::uint64_t>(i)), "x");
  auto counted = file::load(zip_of(entries), {1 << 20, 20});
  ASSERT_FALSE(counted);
  EXPECT_EQ(counted.error().kind, plattform::ErrorKind::TooLarge);
}

}  // namespace slidora::model::bounds_testing
