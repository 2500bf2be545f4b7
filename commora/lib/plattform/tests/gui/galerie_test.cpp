// The gallery rendered under Xvfb into PNG files, and tessellated fills compared with
// cairo's rendering of the same paths.
#include <cairo.h>

#include <cmath>

#include <imgui/imgui.h>

#include "galerie.h"
#include "harness.h"

namespace plattform::gui {
namespace {

using testing::save;
using testing::settle;

TEST(GalerieTest, RendersBothWindowsToPng) {
  REQUIRE_DISPLAY();
  WindowOptions o;
  o.title = "Plattform-Galerie";
  o.inner_size = {880, 640};
  galerie::App* app = nullptr;
  auto loop = Loop::create(o, [&](Context& ctx) {
    auto a = std::make_unique<galerie::App>(ctx);
    app = a.get();
    return a;
  });
  ASSERT_TRUE(loop) << loop.error().message;
  settle(**loop);
  auto main_img = (*loop)->screenshot(ViewportId::root());
  auto dialog_img = (*loop)->screenshot(galerie::dialog_id);
  ASSERT_TRUE(main_img) << main_img.error().message;
  ASSERT_TRUE(dialog_img) << dialog_img.error().message;
  std::printf("screenshots: %s %s\n", save(*main_img, "galerie-main.png").c_str(),
              save(*dialog_img, "galerie-dialog.png").c_str());

  auto lum = [](const Image& img, int x, int y) {
    const uint8_t* p = img.pixel(x, y);
    return (p[0] + p[1] + p[2]) / 3;
  };
  // Background, the soft shadow below the blur-60 card fading out, a dark star centre.
  int bg = lum(*main_img, 860, 20);
  EXPECT_GT(bg, 240);
  int near = lum(*main_img, 390, 185), far = lum(*main_img, 390, 215);
  EXPECT_LT(near, far);
  EXPECT_LT(near, bg - 10);
  EXPECT_LT(lum(*main_img, 110, 330), 200);
  // The modal's backdrop covers the document: its corner is no longer the window colour.
  EXPECT_GT(lum(*dialog_img, 5, 340), 40);
  // ... at its whole strength once the window has settled, without input to drive its fade:
  // frames drawn later show the same backdrop.
  for (int i = 0; i < 20; ++i) {
    (*loop)->context().request_repaint(galerie::dialog_id);
    (*loop)->step(0);
  }
  auto later = (*loop)->screenshot(galerie::dialog_id);
  ASSERT_TRUE(later) << later.error().message;
  EXPECT_EQ(lum(*later, 5, 340), lum(*dialog_img, 5, 340));
}

// The processor draws what OpenGL draws: every painting feature of the gallery (text, shadows,
// gradients, tessellated paths, pictures), both windows, within the rounding of the two ways
// of blending and sampling.
TEST(GalerieTest, TheSoftwarePathDrawsWhatOpenGlDraws) {
  REQUIRE_DISPLAY();
  auto shots = [](RenderPath path) {
    WindowOptions o;
    o.title = "Plattform-Galerie";
    o.inner_size = {880, 640};
    auto loop = Loop::create(o, [&](Context& ctx) { return std::make_unique<galerie::App>(ctx); },
                             LoopOptions{.render_path = path, .frame_seconds = 1.0f / 60});
    std::pair<Image, Image> out;
    if (!loop) return out;
    EXPECT_EQ((*loop)->render_path(), path);
    settle(**loop);
    if (auto a = (*loop)->screenshot(ViewportId::root())) out.first = std::move(*a);
    if (auto b = (*loop)->screenshot(galerie::dialog_id)) out.second = std::move(*b);
    return out;
  };
  const auto gl = shots(RenderPath::opengl);
  const auto soft = shots(RenderPath::software);
  const std::pair<const Image*, const Image*> pairs[] = {{&gl.first, &soft.first}, {&gl.second, &soft.second}};
  int n = 0;
  for (auto [a, b] : pairs) {
    ++n;
    ASSERT_GT(a->width, 0);
    ASSERT_EQ(a->width, b->width);
    ASSERT_EQ(a->height, b->height);
    Image diff = Image::filled(a->width, a->height, 255, 255, 255, 255);
    long far = 0;
    double sum = 0;
    for (int y = 0; y < a->height; ++y)
      for (int x = 0; x < a->width; ++x) {
        int most = 0;
        for (int c = 0; c < 3; ++c) {
          const int d = std::abs(a->pixel(x, y)[c] - b->pixel(x, y)[c]);
          most = std::max(most, d);
          sum += d;
        }
        far += most > 24;
        if (most > 24) {
          uint8_t* p = &diff.rgba[(static_cast<size_t>(y) * a->width + x) * 4];
          p[1] = p[2] = 0;
        }
      }
    const double pixels = static_cast<double>(a->width) * a->height;
    std::printf("window %d: %ld pixels differ by more than 24, mean difference %.3f: %s %s %s\n", n, far,
                sum / pixels / 3, save(*a, "galerie-gl-" + std::to_string(n) + ".png").c_str(),
                save(*b, "galerie-soft-" + std::to_string(n) + ".png").c_str(),
                save(diff, "galerie-diff-" + std::to_string(n) + ".png").c_str());
    // Measured: none further apart, a mean of 0.02 and 0.004 levels (the four samples turned
    // the other way: 1,606 pixels further apart).
    EXPECT_LT(far, pixels * 0.001) << "window " << n;
    EXPECT_LT(sum / pixels / 3, 0.15) << "window " << n;
  }
}

// Draws filled paths in black on white, with nothing else in the window.
struct FillApp : App {
  std::vector<std::vector<galerie::PathOp>> shapes;
  void draw(Context&) override {
    Painter p(ImGui::GetBackgroundDrawList());
    for (auto& s : shapes) p.fill_path(galerie::to_path(s), Color::rgb(0, 0, 0), 0.1f);
  }
  Color clear_color() const override { return Color::rgb(255, 255, 255); }
};

Image render_with_cairo(const std::vector<std::vector<galerie::PathOp>>& shapes, int w, int h) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (auto& ops : shapes) {
    cairo_new_path(cr);
    for (auto& op : ops) {
      switch (op.kind) {
        case galerie::PathOp::move: cairo_move_to(cr, op.p[0].x, op.p[0].y); break;
        case galerie::PathOp::line: cairo_line_to(cr, op.p[0].x, op.p[0].y); break;
        case galerie::PathOp::cubic:
          cairo_curve_to(cr, op.p[0].x, op.p[0].y, op.p[1].x, op.p[1].y, op.p[2].x, op.p[2].y);
          break;
        case galerie::PathOp::close: cairo_close_path(cr); break;
      }
    }
    cairo_fill(cr);
  }
  cairo_surface_flush(surface);
  Image img = Image::filled(w, h, 0, 0, 0, 255);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t px = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
      uint8_t* d = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
      d[0] = (px >> 16) & 0xff;
      d[1] = (px >> 8) & 0xff;
      d[2] = px & 0xff;
    }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return img;
}

struct Coverage {
  double area = 0;    // sum of per-pixel coverage
  long covered = 0;   // pixels at least half covered
};

Coverage coverage(const Image& img) {
  Coverage c;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      double v = 1.0 - img.pixel(x, y)[1] / 255.0;
      c.area += v;
      if (v >= 0.5) ++c.covered;
    }
  return c;
}

TEST(GalerieTest, NonZeroFillsMatchCairo) {
  REQUIRE_DISPLAY();
  WindowOptions o;
  o.inner_size = {660, 240};
  FillApp* app = nullptr;
  auto loop = Loop::create(o, [&](Context&) {
    auto a = std::make_unique<FillApp>();
    app = a.get();
    return a;
  });
  ASSERT_TRUE(loop) << loop.error().message;
  app->shapes = {galerie::star({110, 120}, 100, 40, 5), galerie::pentagram({330, 120}, 105),
                 galerie::curvy_loop({550, 120}, 95)};
  settle(**loop);
  auto ours = (*loop)->screenshot(ViewportId::root());
  ASSERT_TRUE(ours) << ours.error().message;
  Image ref = render_with_cairo(app->shapes, 660, 240);
  save(*ours, "fills-ours.png");
  save(ref, "fills-cairo.png");

  Coverage a = coverage(*ours), b = coverage(ref);
  long differing = 0;
  double misplaced = 0;  // coverage in the wrong pixels, edge quantisation of 4x MSAA included
  for (int y = 0; y < ref.height; ++y)
    for (int x = 0; x < ref.width; ++x) {
      if ((ours->pixel(x, y)[1] < 128) != (ref.pixel(x, y)[1] < 128)) ++differing;
      misplaced += std::abs(ours->pixel(x, y)[1] - ref.pixel(x, y)[1]) / 255.0;
    }
  std::printf("coverage: ours %.0f, cairo %.0f (%.3f %%); misplaced %.0f (%.2f %%); "
              "half-covered pixels %ld vs %ld, %ld differ\n",
              a.area, b.area, 100 * std::abs(a.area - b.area) / b.area, misplaced, 100 * misplaced / b.area,
              a.covered, b.covered, differing);
  EXPECT_LT(std::abs(a.area - b.area) / b.area, 0.01);
  EXPECT_LT(misplaced / b.area, 0.02);
  // The pentagram's centre is inside under non-zero winding (outside under even-odd).
  EXPECT_LT(ours->pixel(330, 125)[1], 20);
}

}  // namespace
}  // namespace plattform::gui
