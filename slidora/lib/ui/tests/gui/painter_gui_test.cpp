// Whole slides drawn by the slide painter in real windows under Xvfb: one contact sheet per
// built-in design with a slide of every layout, and a sheet of charts, tables, groups, media
// and turned text. The sheets are saved as PNG files for a person to look at
// (SLIDORA_SHOT_DIR names their folder); a few are compared with reference pictures kept
// beside this file, within a tolerance (SLIDORA_UPDATE_REFERENCE=1 writes them anew).
#include <gtest/gtest.h>
#include <imgui/imgui.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "slidora/model/design.h"
#include "slidora/model/layout.h"
#include "plattform/gui/loop.h"
#include "plattform/text/atlas.h"
#include "testsupport/shots.h"
#include "slidora/ui/chart.h"
#include "slidora/ui/hit.h"
#include "slidora/ui/painter.h"
#include "testsupport/needs.h"

namespace slidora::paint {
namespace {

#define REQUIRE_DISPLAY()                                          \
  do {                                                             \
    TESTSUPPORT_NEEDS(std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) \
        << "needs a display (run under xvfb-run)";                              \
  } while (0)

void settle(gui::Loop& loop) {
  for (int i = 0; i < 50 && loop.running() && !loop.idle(); ++i) loop.step(0);
  for (int i = 0; i < 3 && loop.running(); ++i) loop.step(0);  // glyphs rasterised late are in
}

std::filesystem::path shots() { return testsupport::shot_dir("SLIDORA_SHOT_DIR", "slidora-ui-shots"); }
std::filesystem::path references() { return std::filesystem::path(TARVOLO_TEST_DIR) / "tests/gui/reference"; }

// Draws what `scene` paints, on a grey desk, with text.
struct SceneApp : gui::App {
  plattform::text::FontLibrary library;
  std::unique_ptr<plattform::text::GlyphAtlas> atlas;
  Images images;
  std::function<void(gui::Painter&, SceneApp&)> scene;
  void draw(gui::Context&) override {
    if (!atlas) atlas = std::make_unique<plattform::text::GlyphAtlas>(library);
    images.begin_frame();
    gui::Painter painter(ImGui::GetBackgroundDrawList());
    if (scene) scene(painter, *this);
    atlas->end_frame();
  }
  gui::Color clear_color() const override { return gui::Color::rgb(200, 202, 206); }
};

struct Window {
  std::unique_ptr<gui::Loop> loop;
  SceneApp* app = nullptr;
};

Window open_window(gui::Vec2 size) {
  Window w;
  gui::WindowOptions o;
  o.title = "Slidora-Folien";
  o.inner_size = size;
  auto loop = gui::Loop::create(o, [&](gui::Context&) {
    auto a = std::make_unique<SceneApp>();
    w.app = a.get();
    return a;
  });
  EXPECT_TRUE(loop) << loop.error().message;
  if (loop) w.loop = std::move(*loop);
  return w;
}

// Writes text into a placeholder's body, keeping its paragraph and run styles.
void write(slidora::model::Shape& s, std::string_view text) {
  if (!s.text) return;
  s.text->replace(0, 0, text, s.text->style_at(0));
}

slidora::model::Shape* placeholder(slidora::model::Slide& slide, std::initializer_list<slidora::model::PhKind> kinds, std::uint32_t idx = 0) {
  for (auto& s : slide.shapes)
    if (s.placeholder && std::find(kinds.begin(), kinds.end(), s.placeholder->kind) != kinds.end() &&
        (idx == 0 || s.placeholder->idx == idx))
      return &s;
  return nullptr;
}

// A deck of the design with one slide per layout: titles and a few bodies written, the rest
// left empty so that the editing canvas shows their prompts.
slidora::model::Deck sample_deck(std::string_view design) {
  slidora::model::Deck deck = slidora::model::templates::new_deck(design, "Test", "2026-12-17T10:00:00Z");
  deck.slides.clear();
  for (const auto& layout : deck.layouts) {
    const std::size_t at = slidora::model::templates::add_slide(deck, layout.id, deck.slides.size());
    slidora::model::Slide& s = deck.slides[at];
    if (auto* t = placeholder(s, {slidora::model::PhKind::Title, slidora::model::PhKind::CenterTitle})) write(*t, layout.name);
    if (layout.name == "Titel und Inhalt" || layout.name == "Zwei Inhalte") {
      if (auto* b = placeholder(s, {slidora::model::PhKind::Body}, 1)) write(*b, "Erster Punkt\nZweiter Punkt\nDritter Punkt");
    }
    if (layout.name == "Zitat") {
      if (auto* b = placeholder(s, {slidora::model::PhKind::Body}, 1)) write(*b, "Einfachheit ist die höchste Stufe der Vollendung.");
    }
    if (layout.name == "Leer") {
      auto box = slidora::model::templates::text_box(deck, {300, 220, 360, 80}, design);
      deck.slides[at].shapes.push_back(box);
    }
  }
  return deck;
}

constexpr float GAP = 8;

// The slides of the deck in rows of three at the zoom, drawn as the editing canvas would.
void contact_sheet(gui::Painter& painter, SceneApp& app, const slidora::model::Deck& deck, float zoom, bool editing) {
  for (std::size_t i = 0; i < deck.slides.size(); ++i) {
    const gui::Vec2 origin{GAP + static_cast<float>(i % 3) * (deck.width * zoom + GAP),
                           GAP + static_cast<float>(i / 3) * (deck.height * zoom + GAP)};
    ImDrawList* list = painter.list();
    list->PushClipRect(origin, {origin.x + deck.width * zoom, origin.y + deck.height * zoom}, true);
    Paint p{painter, deck, app.images, &app.library, app.atlas.get()};
    p.origin = origin;
    p.zoom = zoom;
    p.slide_no = static_cast<unsigned>(i + 1);
    p.editing = editing;
    slide(p, deck.slides[i], neutral);
    list->PopClipRect();
  }
}

gui::Vec2 sheet_size(const slidora::model::Deck& deck, float zoom) {
  const auto rows = static_cast<float>((deck.slides.size() + 2) / 3);
  return {GAP + 3 * (deck.width * zoom + GAP), GAP + rows * (deck.height * zoom + GAP)};
}

// Pixels differing by more than a small amount in any channel, and the mean difference.
struct Drift {
  double share = 1;
  double mean = 255;
};

Drift drift(const gui::Image& a, const gui::Image& b) {
  if (a.width != b.width || a.height != b.height) return {};
  long far = 0;
  double sum = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      int worst = 0;
      for (int c = 0; c < 3; ++c) {
        const int d = std::abs(int(a.pixel(x, y)[c]) - int(b.pixel(x, y)[c]));
        worst = std::max(worst, d);
        sum += d;
      }
      far += worst > 48;
    }
  const double n = static_cast<double>(a.width) * a.height;
  return {static_cast<double>(far) / n, sum / (3 * n)};
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Compares with the reference picture of that name, or writes it when asked to. `share` is
// the part of the pixels that may differ by more than 48 in a channel, `mean` the mean
// difference of all channels.
void expect_like_reference(const gui::Image& shot, const std::string& name, double share, double mean) {
  const auto path = references() / (name + ".png");
  if (const char* update = std::getenv("SLIDORA_UPDATE_REFERENCE"); update && std::string_view(update) == "1") {
    std::filesystem::create_directories(references());
    ASSERT_TRUE(stbi_write_png(path.c_str(), shot.width, shot.height, 4, shot.rgba.data(), shot.width * 4))
        << path;
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(path)) << "no reference picture " << path;
  auto ref = decode_picture(read_file(path), slidora::model::Adjust{});
  ASSERT_TRUE(ref) << ref.error().message;
  const Drift d = drift(shot, *ref);
  std::printf("%s: %.3f %% of the pixels differ, mean difference %.2f\n", name.c_str(), 100 * d.share, d.mean);
  EXPECT_LT(d.share, share) << name << " drifted from " << path;
  EXPECT_LT(d.mean, mean) << name << " drifted from " << path;
}

// Half the size, each pixel the mean of four: a smaller picture to keep, and one that forgives
// edges landing a subpixel apart.
gui::Image halved(const gui::Image& img) {
  gui::Image out = gui::Image::filled(img.width / 2, img.height / 2, 0, 0, 0, 255);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      for (int c = 0; c < 3; ++c) {
        const int sum = img.pixel(2 * x, 2 * y)[c] + img.pixel(2 * x + 1, 2 * y)[c] + img.pixel(2 * x, 2 * y + 1)[c] +
                        img.pixel(2 * x + 1, 2 * y + 1)[c];
        out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
  return out;
}

gui::Image shoot(Window& w) {
  settle(*w.loop);
  auto img = w.loop->screenshot(gui::ViewportId::root());
  EXPECT_TRUE(img) << img.error().message;
  return img ? *img : gui::Image{};
}

std::array<int, 3> at(const gui::Image& img, int x, int y) {
  const std::uint8_t* q = img.pixel(x, y);
  return {q[0], q[1], q[2]};
}

TEST(PainterGui, EveryDesignWithEveryLayout) {
  REQUIRE_DISPLAY();
  const float zoom = 1.0f / 3;
  const slidora::model::Deck probe = sample_deck("Orbela");
  Window w = open_window(sheet_size(probe, zoom));
  ASSERT_TRUE(w.loop);
  for (const auto& design : slidora::model::templates::designs()) {
    const slidora::model::Deck deck = sample_deck(design.name);
    ASSERT_EQ(deck.slides.size(), 9u);
    w.app->scene = [&](gui::Painter& painter, SceneApp& app) { contact_sheet(painter, app, deck, zoom, true); };
    const gui::Image img = shoot(w);
    testsupport::save_shot(img, shots(), "design-" + std::string(design.name));
    // Every slide is painted edge to edge: its corners are not the desk's grey.
    for (std::size_t i = 0; i < deck.slides.size(); ++i) {
      const int x = static_cast<int>(GAP + static_cast<float>(i % 3) * (deck.width * zoom + GAP)) + 1;
      const int y = static_cast<int>(GAP + static_cast<float>(i / 3) * (deck.height * zoom + GAP)) + 1;
      EXPECT_NE(at(img, x, y), (std::array<int, 3>{200, 202, 206})) << design.name << " slide " << i;
    }
  }
}

TEST(PainterGui, DesignsMatchTheirReferencePictures) {
  REQUIRE_DISPLAY();
  const float zoom = 1.0f / 6;
  for (const char* design : {"Klar", "Nacht", "Papier"}) {
    const slidora::model::Deck deck = sample_deck(design);
    Window w = open_window(sheet_size(deck, zoom));
    ASSERT_TRUE(w.loop);
    w.app->scene = [&](gui::Painter& painter, SceneApp& app) { contact_sheet(painter, app, deck, zoom, false); };
    const gui::Image img = shoot(w);
    testsupport::save_shot(img, shots(), std::string("reference-") + design);
    // Tight: a placeholder prompt shown outside editing is a few hundred pixels of small text.
    expect_like_reference(img, std::string("design-") + design, 0.002, 0.25);
  }
}

slidora::model::Shape chart_shape(std::uint64_t id, slidora::model::Rect frame, slidora::model::ChartKind kind, bool stacked = false) {
  slidora::model::Shape s = slidora::model::Shape::geom(id, "chart", frame, "rect");
  slidora::model::Chart c;
  c.kind = kind;
  c.categories = {"Q1", "Q2", "Q3", "Q4"};
  c.series = {{"Nord", {3, 7, 12, 5}, std::nullopt}, {"Süd", {4, 2.5, 6, 9}, std::nullopt}};
  c.title = "Umsatz";
  c.legend = true;
  c.labels = kind == slidora::model::ChartKind::Pie || kind == slidora::model::ChartKind::Doughnut;
  c.stacked = stacked;
  if (kind == slidora::model::ChartKind::Pie || kind == slidora::model::ChartKind::Doughnut) c.series[0].values = {1, 1, 2, 0};
  s.kind.v = c;
  return s;
}

// Charts of every kind, a table with a merged cell, a group, media with its badge, text in
// turned and flipped shapes and a half-revealed shape.
slidora::model::Deck objects_deck() {
  slidora::model::Deck deck = slidora::model::templates::new_deck("Klar", "Test", "2026-12-17T10:00:00Z");
  deck.slides.clear();
  const std::uint64_t blank = deck.layouts[6].id;  // "Leer"
  slidora::model::templates::add_slide(deck, blank, 0);
  slidora::model::templates::add_slide(deck, blank, 1);
  auto& charts = deck.slides[0].shapes;
  const slidora::model::ChartKind kinds[] = {slidora::model::ChartKind::Column, slidora::model::ChartKind::Bar,      slidora::model::ChartKind::Line,
                                    slidora::model::ChartKind::Area,   slidora::model::ChartKind::Pie,      slidora::model::ChartKind::Doughnut,
                                    slidora::model::ChartKind::Scatter, slidora::model::ChartKind::Column};
  for (int i = 0; i < 8; ++i)
    charts.push_back(chart_shape(100 + i, {10.0f + static_cast<float>(i % 4) * 237, 20.0f + static_cast<float>(i / 4) * 260, 230, 240},
                                 kinds[i], i == 7));

  auto& shapes = deck.slides[1].shapes;
  slidora::model::Shape table = slidora::model::Shape::geom(200, "table", {20, 20, 300, 120}, "rect");
  slidora::model::Table t;
  t.cols = {100, 100, 100};
  t.border = slidora::model::Line{slidora::model::Color::rgb(40, 40, 40), 1, slidora::model::Dash::Solid, slidora::model::Arrow::None, slidora::model::Arrow::None};
  for (int r = 0; r < 3; ++r) {
    slidora::model::Row row;
    row.height = 40;
    for (int c = 0; c < 3; ++c) {
      slidora::model::Cell cell;
      cell.fill = slidora::model::Fill{slidora::model::Fill::Solid{r == 0 ? slidora::model::Color::rgb(37, 99, 235) : slidora::model::Color::rgb(239, 244, 255)}};
      cell.text = slidora::model::TextBody::plain_text("Zelle " + std::to_string(r) + "," + std::to_string(c), {});
      row.cells.push_back(cell);
    }
    t.rows.push_back(row);
  }
  t.rows[1].cells[0].row_span = 2;
  t.rows[2].cells[0].row_span = 0;
  t.rows[1].cells[0].text = slidora::model::TextBody::plain_text("Zwei Zeilen", {});
  table.kind.v = t;
  shapes.push_back(table);

  slidora::model::Shape a = slidora::model::Shape::geom(301, "a", {360, 20, 80, 60}, "ellipse");
  a.fill = slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color::rgb(16, 185, 129)}};
  slidora::model::Shape b = slidora::model::Shape::geom(302, "b", {420, 60, 80, 60}, "rightArrow");
  b.fill = slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color::rgb(245, 158, 11)}};
  b.opacity = 0.5f;
  slidora::model::Shape group = slidora::model::Shape::geom(300, "group", {360, 20, 140, 100}, "rect");
  group.kind.v = slidora::model::Kind::Group{{a, b}};
  group.flip_h = true;
  shapes.push_back(group);

  slidora::model::Shape clip = slidora::model::Shape::geom(400, "media", {540, 20, 200, 120}, "rect");
  clip.kind.v = slidora::model::Kind::Media{"clip.mp4", "video/mp4", std::nullopt};
  shapes.push_back(clip);

  const float angles[] = {0, 90, 30};
  for (int i = 0; i < 3; ++i) {
    slidora::model::Shape s = slidora::model::templates::new_shape(deck, {40.0f + 220 * i, 220, 180, 90}, "roundRect");
    s.rot = angles[i];
    write(s, i == 2 ? "Gespiegelt" : "Gedreht");
    if (i == 2) s.flip_h = true;
    shapes.push_back(s);
  }
  slidora::model::Shape line = slidora::model::Shape::geom(500, "line", {720, 200, 200, 100}, "line");
  line.line = slidora::model::Line{slidora::model::Color::rgb(200, 60, 40), 4, slidora::model::Dash::Dash, slidora::model::Arrow::None, slidora::model::Arrow::Triangle};
  shapes.push_back(line);
  slidora::model::Shape half = slidora::model::templates::new_shape(deck, {720, 360, 200, 120}, "star5");
  half.id = 600;
  shapes.push_back(half);
  return deck;
}

TEST(PainterGui, ChartsTablesGroupsMediaAndTurnedText) {
  REQUIRE_DISPLAY();
  const slidora::model::Deck deck = objects_deck();
  const float zoom = 1;
  Window w = open_window({deck.width + 2 * GAP, 2 * deck.height + 3 * GAP});
  ASSERT_TRUE(w.loop);
  w.app->scene = [&](gui::Painter& painter, SceneApp& app) {
    for (std::size_t i = 0; i < 2; ++i) {
      Paint p{painter, deck, app.images, &app.library, app.atlas.get()};
      p.origin = {GAP, GAP + static_cast<float>(i) * (deck.height + GAP)};
      p.zoom = zoom;
      slide(p, deck.slides[i], [](std::uint64_t id) {
        Fx fx;
        if (id == 600) {
          fx.reveal = 0.5f;
          fx.dir = 1;
        }
        return fx;
      });
    }
  };
  const gui::Image img = shoot(w);
  testsupport::save_shot(img, shots(), "objects");
  expect_like_reference(halved(img), "objects", 0.005, 1.0);

  const int y2 = static_cast<int>(2 * GAP + deck.height);
  // The media frame is dark with a light badge in its middle.
  EXPECT_LT(at(img, GAP + 550, y2 + 30)[0], 60);
  EXPECT_GT(at(img, GAP + 640, y2 + 80)[0], 200);
  // Only the right half of the star shows.
  EXPECT_EQ(at(img, GAP + 790, y2 + 430), (std::array<int, 3>{255, 255, 255}));
  EXPECT_NE(at(img, GAP + 850, y2 + 430), (std::array<int, 3>{255, 255, 255}));
}

// A column chart on the dark design: its numbers, names and lines must stand out from the
// dark slide, not vanish in near-black.
TEST(PainterGui, ChartsReadOnTheNightDesign) {
  REQUIRE_DISPLAY();
  slidora::model::Deck deck = slidora::model::templates::new_deck("Nacht", "Test", "2026-12-17T10:00:00Z");
  deck.slides.clear();
  slidora::model::templates::add_slide(deck, deck.layouts[6].id, 0);  // "Leer"
  const slidora::model::Rect frame{120, 60, 720, 420};
  deck.slides[0].shapes.push_back(chart_shape(100, frame, slidora::model::ChartKind::Column));
  Window w = open_window({deck.width, deck.height});
  ASSERT_TRUE(w.loop);
  w.app->scene = [&](gui::Painter& painter, SceneApp& app) {
    Paint p{painter, deck, app.images, &app.library, app.atlas.get()};
    slide(p, deck.slides[0], neutral);
  };
  const gui::Image img = shoot(w);
  testsupport::save_shot(img, shots(), "chart-night");
  const ChartBoxes boxes = chart_boxes(std::get<slidora::model::Chart>(deck.slides[0].shapes[0].kind.v), frame, {0, 0}, 1);
  // Light grey pixels left of the plot (the value labels) and under it (the category labels).
  auto light = [&](gui::Rect r) {
    int n = 0;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
      for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x) {
        const auto c = at(img, x, y);
        n += std::min({c[0], c[1], c[2]}) > 170;  // grey to white, not an accent
      }
    return n;
  };
  EXPECT_GT(light({{boxes.outer.min.x, boxes.plot.min.y}, {boxes.plot.min.x, boxes.plot.max.y}}), 40);
  EXPECT_GT(light({{boxes.plot.min.x, boxes.plot.max.y + 1}, {boxes.plot.max.x, boxes.inner.max.y}}), 40);
}

}  // namespace
}  // namespace slidora::paint

namespace slidora::paint {
namespace {

TEST(PainterGui, ShapeGalleryPreviews) {
  REQUIRE_DISPLAY();
  const char* presets[] = {"rect", "ellipse", "roundRect", "triangle", "rightArrow", "star5",
                           "line", "bentConnector3", "curvedConnector3", "diamond"};
  Window w = open_window({10 + 50 * 10, 60});
  ASSERT_TRUE(w.loop);
  const gui::Color fill = gui::Color::rgb(37, 99, 235), stroke = gui::Color::rgb(20, 30, 60);
  w.app->scene = [&](gui::Painter& painter, SceneApp&) {
    for (int i = 0; i < 10; ++i) {
      const gui::Rect button = gui::Rect::from_size({10.0f + 50 * i, 10}, {40, 40});
      painter.rect_filled(button, gui::Color::rgb(255, 255, 255));
      preset_preview(painter, button, presets[i], fill, i == 1 ? gui::Color::transparent() : stroke);
    }
  };
  const gui::Image img = shoot(w);
  testsupport::save_shot(img, shots(), "previews");
  // "rect" is 40 by 32, centred: white above and below, filled inside.
  EXPECT_EQ(at(img, 30, 12), (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(at(img, 30, 30), (std::array<int, 3>{37, 99, 235}));
  EXPECT_EQ(at(img, 30, 47), (std::array<int, 3>{255, 255, 255}));
  // "line" uses the whole square: a dark diagonal from corner to corner, nothing filled.
  EXPECT_LT(at(img, 310 + 3, 10 + 3)[0], 120);
  EXPECT_LT(at(img, 310 + 37, 10 + 37)[0], 120);
  EXPECT_EQ(at(img, 310 + 35, 10 + 5), (std::array<int, 3>{255, 255, 255}));
}

}  // namespace
}  // namespace slidora::paint
