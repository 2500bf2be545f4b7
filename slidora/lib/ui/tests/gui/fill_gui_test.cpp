// Fills, outlines and shadows drawn in real windows under Xvfb: tessellated fills against
// cairo's non-zero fills of the same paths, and a gallery of every fill and line kind saved
// as PNG files for a person to look at (SLIDORA_SHOT_DIR names their folder).
#include <cairo.h>
#include <gtest/gtest.h>
#include <imgui/imgui.h>
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>

#include "slidora/model/preset.h"
#include "plattform/gui/loop.h"
#include "testsupport/shots.h"
#include "slidora/ui/fill.h"
#include "testsupport/needs.h"

namespace slidora::paint {
namespace {

using Image = gui::Image;

#define REQUIRE_DISPLAY()                                          \
  do {                                                             \
    TESTSUPPORT_NEEDS(std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) \
        << "needs a display (run under xvfb-run)";                              \
  } while (0)

void settle(gui::Loop& loop) {
  for (int i = 0; i < 50 && loop.running() && !loop.idle(); ++i) loop.step(0);
}

std::filesystem::path shots() { return testsupport::shot_dir("SLIDORA_SHOT_DIR", "slidora-ui-shots"); }

slidora::model::Seg mv(float x, float y) { return {slidora::model::Seg::Move{x, y}}; }
slidora::model::Seg ln(float x, float y) { return {slidora::model::Seg::Line{x, y}}; }
slidora::model::Seg cu(float x1, float y1, float x2, float y2, float x, float y) {
  return {slidora::model::Seg::Cubic{x1, y1, x2, y2, x, y}};
}
slidora::model::Seg cl() { return {slidora::model::Seg::Close{}}; }

slidora::model::Path pentagram(float cx, float cy, float r) {
  slidora::model::Path p;
  for (int i = 0; i < 5; ++i) {
    const double a = -std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
    const float x = cx + r * static_cast<float>(std::cos(a)), y = cy + r * static_cast<float>(std::sin(a));
    p.segs.push_back(i == 0 ? mv(x, y) : ln(x, y));
  }
  p.segs.push_back(cl());
  return p;
}

slidora::model::Path circle(float cx, float cy, float r) {
  const float k = 0.5523f * r;
  return slidora::model::Path{{mv(cx + r, cy), cu(cx + r, cy + k, cx + k, cy + r, cx, cy + r),
                      cu(cx - k, cy + r, cx - r, cy + k, cx - r, cy), cu(cx - r, cy - k, cx - k, cy - r, cx, cy - r),
                      cu(cx + k, cy - r, cx + r, cy - k, cx + r, cy), cl()}};
}

// A curve crossing itself, left open (the fill closes it), and two overlapping discs drawn
// the same way round: non-zero fills the overlap once, even-odd would leave a hole.
std::vector<slidora::model::Path> test_paths() {
  slidora::model::Path loop{{mv(470, 60), cu(700, -40, 700, 260, 560, 200), cu(420, 140, 640, 20, 650, 170), ln(480, 200)}};
  slidora::model::Path discs = circle(820, 110, 70);
  for (auto& s : circle(900, 130, 70).segs) discs.segs.push_back(s);
  return {pentagram(120, 125, 105), circle(330, 120, 90), loop, discs};
}

Image cairo_render(const std::vector<slidora::model::Path>& paths, int w, int h) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (const auto& path : paths) {
    cairo_new_path(cr);
    for (const auto& seg : path.segs) {
      if (auto* m = std::get_if<slidora::model::Seg::Move>(&seg.v)) cairo_move_to(cr, m->x, m->y);
      if (auto* l = std::get_if<slidora::model::Seg::Line>(&seg.v)) cairo_line_to(cr, l->x, l->y);
      if (auto* c = std::get_if<slidora::model::Seg::Cubic>(&seg.v)) cairo_curve_to(cr, c->x1, c->y1, c->x2, c->y2, c->x, c->y);
      if (std::holds_alternative<slidora::model::Seg::Close>(seg.v)) cairo_close_path(cr);
    }
    cairo_fill(cr);
  }
  cairo_surface_flush(surface);
  Image img = Image::filled(w, h, 0, 0, 0, 255);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto px = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
      std::uint8_t* d = &img.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      d[0] = (px >> 16) & 0xff, d[1] = (px >> 8) & 0xff, d[2] = px & 0xff;
    }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return img;
}


// Draws what `scene` paints, on white.
struct SceneApp : gui::App {
  slidora::model::Deck deck;
  Images images;
  std::function<void(Paint&)> scene;
  void draw(gui::Context&) override {
    images.begin_frame();
    gui::Painter painter(ImGui::GetBackgroundDrawList());
    Paint p{painter, deck, images};
    if (scene) scene(p);
  }
  gui::Color clear_color() const override { return gui::Color::rgb(255, 255, 255); }
};

struct Window {
  std::unique_ptr<gui::Loop> loop;
  SceneApp* app = nullptr;
};

Window open_window(gui::Vec2 size) {
  Window w;
  gui::WindowOptions o;
  o.title = "Slidora-Füllungen";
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

slidora::model::Fill solid(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color::rgb(r, g, b)}};
}

TEST(FillGui, NonZeroFillsMatchCairo) {
  REQUIRE_DISPLAY();
  Window w = open_window({1000, 240});
  ASSERT_TRUE(w.loop);
  const auto paths = test_paths();
  w.app->scene = [&](Paint& p) {
    Transform t;
    t.frame = {0, 0, 1000, 240};
    fill(p, paths, t, solid(0, 0, 0), 1);
  };
  settle(*w.loop);
  auto ours = w.loop->screenshot(gui::ViewportId::root());
  ASSERT_TRUE(ours) << ours.error().message;
  Image ref = cairo_render(paths, 1000, 240);
  testsupport::save_shot(*ours, shots(), "fills-ours");
  testsupport::save_shot(ref, shots(), "fills-cairo");

  long covered = 0, differing = 0;
  for (int y = 0; y < ref.height; ++y)
    for (int x = 0; x < ref.width; ++x) {
      const bool in_ref = ref.pixel(x, y)[1] < 128, in_ours = ours->pixel(x, y)[1] < 128;
      covered += in_ref;
      differing += in_ref != in_ours;
    }
  const double share = static_cast<double>(differing) / static_cast<double>(ref.width * ref.height);
  std::printf("covered %ld pixels, %ld differ (%.3f %% of the window)\n", covered, differing, 100 * share);
  EXPECT_GT(covered, 50000);
  EXPECT_LT(share, 0.005);
  // Inside the pentagram's centre and the discs' overlap: filled under non-zero winding.
  EXPECT_LT(ours->pixel(120, 130)[1], 20);
  EXPECT_LT(ours->pixel(860, 120)[1], 20);
}

// A picture of 96 by 96 pixels: four coloured quarters with a dark cross.
std::string quarters_png() {
  Image img = Image::filled(96, 96, 0, 0, 0, 255);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) {
      std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * 96 + x) * 4];
      const bool right = x >= 48, down = y >= 48;
      p[0] = right ? 240 : 40, p[1] = down ? 200 : 90, p[2] = right != down ? 60 : 220;
      if (std::abs(x - 48) < 3 || std::abs(y - 48) < 3) p[0] = p[1] = p[2] = 30;
    }
  std::string out;
  auto sink = [](void* to, void* data, int size) {
    static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  stbi_write_png_to_func(sink, &out, 96, 96, 4, img.rgba.data(), 96 * 4);
  return out;
}

slidora::model::Shape geom(slidora::model::Rect frame, const char* preset) { return slidora::model::Shape::geom(1, "s", frame, preset); }

std::vector<slidora::model::Path> paths_of(const slidora::model::Shape& s) {
  auto& g = std::get<slidora::model::Kind::Geom>(s.kind.v);
  return slidora::model::geom::preset(g.preset, s.frame.w, s.frame.h, g.adj);
}

void draw_shape(Paint& p, const slidora::model::Shape& s, bool arrows = false) {
  const Transform t = Transform::of(s, {0, 0}, 1);
  shadow(p, s, t, 1);
  auto paths = paths_of(s);
  std::vector<slidora::model::Path> filled;
  for (auto& q : paths)
    if (q.fill) filled.push_back(q);
  fill(p, filled, t, s.fill, 1);
  outline(p, paths, t, s.line, arrows, 1);
}

slidora::model::Fill gradient(float angle, bool radial) {
  slidora::model::Gradient g;
  g.stops = {{0, slidora::model::Color::rgb(255, 200, 40)}, {0.5f, slidora::model::Color::rgb(220, 60, 90)}, {1, slidora::model::Color::rgb(40, 60, 160)}};
  g.angle = angle;
  g.radial = radial;
  return slidora::model::Fill{g};
}

TEST(FillGui, GalleryOfFillsLinesAndShadows) {
  REQUIRE_DISPLAY();
  Window w = open_window({1000, 720});
  ASSERT_TRUE(w.loop);
  w.app->deck.media["quarters.png"] = std::make_shared<const std::string>(quarters_png());
  const slidora::model::Color ink = slidora::model::Color::rgb(30, 40, 60);
  w.app->scene = [&](Paint& p) {
    // Fills: solid, linear at 0 and 90 degrees, radial on a wide frame, picture stretched and
    // tiled, a cropped picture, a missing picture.
    auto s = geom({20, 20, 100, 100}, "rect");
    s.fill = solid(70, 130, 200);
    draw_shape(p, s);
    s = geom({140, 20, 160, 100}, "rect");
    s.fill = gradient(0, false);
    draw_shape(p, s);
    s = geom({320, 20, 100, 100}, "ellipse");
    s.fill = gradient(90, false);
    draw_shape(p, s);
    s = geom({440, 20, 200, 100}, "rect");
    s.fill = gradient(0, true);
    draw_shape(p, s);
    s = geom({660, 20, 100, 100}, "star5");
    s.fill = slidora::model::Fill{slidora::model::Fill::Picture{"quarters.png", false}};
    draw_shape(p, s);
    s = geom({780, 20, 200, 100}, "roundRect");
    s.fill = slidora::model::Fill{slidora::model::Fill::Picture{"quarters.png", true}};
    draw_shape(p, s);
    picture(p, Transform::of(geom({20, 140, 160, 80}, "rect"), {0, 0}, 1), "quarters.png", {0.25f, 0, 0.25f, 0}, {},
            1);
    auto flipped = geom({200, 140, 80, 80}, "rect");
    flipped.flip_h = true;
    picture(p, Transform::of(flipped, {0, 0}, 1), "quarters.png", {0, 0, 0, 0}, slidora::model::Adjust{.grayscale = true}, 1);
    picture(p, Transform::of(geom({300, 140, 120, 80}, "rect"), {0, 0}, 1), "missing.png", {0, 0, 0, 0}, {}, 1);

    // Dashes, one row each, 3 points wide.
    const slidora::model::Dash dashes[] = {slidora::model::Dash::Solid, slidora::model::Dash::Dot, slidora::model::Dash::Dash, slidora::model::Dash::DashDot,
                                  slidora::model::Dash::LongDash};
    for (int i = 0; i < 5; ++i) {
      auto l = geom({460, 150.0f + 16 * i, 500, 0}, "line");
      l.line = {ink, 3, dashes[i], slidora::model::Arrow::None, slidora::model::Arrow::None};
      draw_shape(p, l);
    }

    // Arrow heads at both ends of lines.
    const slidora::model::Arrow arrows[] = {slidora::model::Arrow::Triangle, slidora::model::Arrow::Open, slidora::model::Arrow::Stealth,
                                   slidora::model::Arrow::Diamond, slidora::model::Arrow::Oval};
    for (int i = 0; i < 5; ++i) {
      auto l = geom({40.0f + 190 * i, 260, 150, 60}, "line");
      l.line = {slidora::model::Color::rgb(200, 60, 40), 4, slidora::model::Dash::Solid, arrows[i], arrows[(i + 1) % 5]};
      draw_shape(p, l, true);
    }

    // Joins on a thick zigzag, a dashed closed rectangle and a dashed ellipse.
    slidora::model::Shape zig;
    zig.frame = {20, 360, 300, 100};
    zig.kind.v = slidora::model::Kind::Path{{slidora::model::Path{{mv(10, 90), ln(80, 10), ln(150, 90), ln(220, 10), ln(290, 90)}, false, true}}};
    zig.line = {ink, 14, slidora::model::Dash::Solid, slidora::model::Arrow::None, slidora::model::Arrow::None};
    const Transform zt = Transform::of(zig, {0, 0}, 1);
    outline(p, std::get<slidora::model::Kind::Path>(zig.kind.v).paths, zt, zig.line, true, 1);
    s = geom({360, 370, 200, 90}, "rect");
    s.line = {ink, 4, slidora::model::Dash::Dash, slidora::model::Arrow::None, slidora::model::Arrow::None};
    draw_shape(p, s);
    s = geom({600, 370, 200, 90}, "ellipse");
    s.line = {slidora::model::Color::rgb(40, 140, 90), 3, slidora::model::Dash::DashDot, slidora::model::Arrow::None, slidora::model::Arrow::None};
    draw_shape(p, s);

    // Shadows: hard, soft, soft under a rotated star; a half-transparent shape.
    s = geom({40, 520, 160, 100}, "rect");
    s.fill = solid(250, 250, 250);
    s.line = {ink, 1, slidora::model::Dash::Solid, slidora::model::Arrow::None, slidora::model::Arrow::None};
    s.shadow = slidora::model::Shadow{slidora::model::Color::rgb(0, 0, 0, 110), 0, 10, 45};
    draw_shape(p, s);
    s = geom({260, 520, 160, 100}, "roundRect");
    s.fill = solid(250, 250, 250);
    s.shadow = slidora::model::Shadow{slidora::model::Color::rgb(0, 0, 0, 110), 16, 10, 45};
    draw_shape(p, s);
    s = geom({480, 510, 130, 130}, "star5");
    s.rot = 20;
    s.fill = gradient(45, false);
    s.shadow = slidora::model::Shadow{slidora::model::Color::rgb(40, 0, 80, 120), 8, 12, 90};
    draw_shape(p, s);
    s = geom({680, 520, 280, 100}, "ellipse");
    s.fill = gradient(0, true);
    s.shadow = slidora::model::Shadow{slidora::model::Color::rgb(0, 0, 0, 90), 30, 14, 135};
    draw_shape(p, s);
  };
  settle(*w.loop);
  auto img = w.loop->screenshot(gui::ViewportId::root());
  ASSERT_TRUE(img) << img.error().message;
  testsupport::save_shot(*img, shots(), "gallery");

  auto px = [&](int x, int y) {
    const std::uint8_t* q = img->pixel(x, y);
    return std::array<int, 3>{q[0], q[1], q[2]};
  };
  auto near = [](std::array<int, 3> a, std::array<int, 3> b, int tol) {
    return std::abs(a[0] - b[0]) <= tol && std::abs(a[1] - b[1]) <= tol && std::abs(a[2] - b[2]) <= tol;
  };
  EXPECT_TRUE(near(px(70, 70), {70, 130, 200}, 2));
  // The linear gradient runs from its first stop on the left to its last on the right.
  EXPECT_TRUE(near(px(142, 70), {255, 200, 40}, 12));
  EXPECT_TRUE(near(px(298, 70), {40, 60, 160}, 12));
  // At 90 degrees from top to bottom.
  EXPECT_TRUE(near(px(370, 23), {255, 200, 40}, 20));
  EXPECT_TRUE(near(px(370, 117), {40, 60, 160}, 20));
  // Radial: first stop in the centre, close to the last at the corners.
  EXPECT_TRUE(near(px(540, 70), {255, 200, 40}, 12));
  EXPECT_TRUE(near(px(442, 22), {40, 60, 160}, 30));
  // A tiled 96-pixel picture repeats every 72 points.
  for (int dx : {5, 30, 50})
    for (int dy : {10, 40}) {
      EXPECT_TRUE(near(px(800 + dx, 25 + dy), px(872 + dx, 25 + dy), 6)) << dx << "," << dy;
    }
  EXPECT_FALSE(near(px(805, 35), px(841, 35), 6));  // half a tile on: another quarter
  // The missing picture is a light grey box.
  EXPECT_TRUE(near(px(360, 180), {220, 222, 226}, 1));
  // Cropped to its middle half: the dark cross runs down the middle of the frame.
  EXPECT_LT(px(100, 150)[0], 45);
  // The hard shadow shows below and right of its shape; nothing above it.
  EXPECT_LT(px(204, 624)[0], 200);
  EXPECT_GT(px(120, 512)[0], 250);
  // The dotted row alternates ink and paper along the line.
  int changes = 0;
  bool was = false;
  for (int x = 470; x < 950; ++x) {
    const bool inked = px(x, 166)[0] < 128;
    changes += inked != was;
    was = inked;
  }
  EXPECT_GT(changes, 100);
}

}  // namespace
}  // namespace slidora::paint
