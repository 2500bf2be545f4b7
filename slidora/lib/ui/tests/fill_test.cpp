// Fills, outlines and shadows: the numbers behind the pixels (dash tables, gradient colours and
// coordinates, tolerances, shadow copies, sub-path rules, the shape transform).
#include "slidora/ui/fill.h"

#include <gtest/gtest.h>

#include <cmath>

namespace slidora::paint {
namespace {

slidora::model::Color::Rgb rgba(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) { return {r, g, b, a}; }

TEST(Dashes, PatternsInStrokeWidths) {
  struct Case {
    slidora::model::Dash dash;
    std::vector<float> pattern;
  } cases[] = {
      {slidora::model::Dash::Solid, {}},
      {slidora::model::Dash::Dot, {1, 1}},
      {slidora::model::Dash::Dash, {4, 3}},
      {slidora::model::Dash::DashDot, {4, 3, 1, 3}},
      {slidora::model::Dash::LongDash, {8, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(dash_pattern(c.dash), c.pattern) << static_cast<int>(c.dash);
}

TEST(Dashes, AThinLineKeepsItsMinimumWidthAndItsDashesScaleWithIt) {
  EXPECT_FLOAT_EQ(stroke_width(0.25f, 1), 0.6f);
  EXPECT_FLOAT_EQ(stroke_width(0, 1), 0.6f);
  EXPECT_FLOAT_EQ(stroke_width(2, 1.5f), 3.0f);
  const float sw = stroke_width(0.25f, 1);
  auto p = dash_pattern(slidora::model::Dash::Dash);
  EXPECT_NEAR(p[0] * sw, 2.4f, 1e-5);
  EXPECT_NEAR(p[1] * sw, 1.8f, 1e-5);
}

TEST(Resolution, ToleranceAndCurvePiecesFollowTheZoom) {
  EXPECT_FLOAT_EQ(fill_tolerance(1), 0.3f);
  EXPECT_FLOAT_EQ(fill_tolerance(0.05f), 2.0f);
  EXPECT_FLOAT_EQ(fill_tolerance(100), 0.01f);
  EXPECT_FLOAT_EQ(fill_tolerance(0), 2.0f);
  EXPECT_EQ(curve_steps(100, 50, 0.1f), 6u);
  EXPECT_EQ(curve_steps(100, 50, 1), 16u);
  EXPECT_EQ(curve_steps(100, 300, 4), 32u);
  EXPECT_EQ(curve_steps(NAN, 1, 1), 6u);
}

TEST(GradientColour, InterpolatesClampsAndPremultiplies) {
  Stops two = {{0.2f, rgba(0, 0, 0)}, {0.8f, rgba(255, 100, 50)}};
  EXPECT_EQ(gradient_at(two, 0), gui::Color::rgb(0, 0, 0));
  EXPECT_EQ(gradient_at(two, 0.2f), gui::Color::rgb(0, 0, 0));
  EXPECT_EQ(gradient_at(two, 0.5f), gui::Color::rgb(128, 50, 25));  // 127.5 rounds away from zero
  EXPECT_EQ(gradient_at(two, 1.5f), gui::Color::rgb(255, 100, 50));
  Stops one = {{0.4f, rgba(10, 20, 30)}};
  for (float t : {0.0f, 0.4f, 1.0f}) EXPECT_EQ(gradient_at(one, t), gui::Color::rgb(10, 20, 30));
  Stops fading = {{0, rgba(200, 0, 0, 0)}, {1, rgba(200, 0, 0, 255)}};
  EXPECT_EQ(gradient_at(fading, 0), gui::Color::transparent());
  EXPECT_EQ(gradient_at(fading, 0.5f).a, 128);
  EXPECT_EQ(gradient_at(fading, 0.5f).r, 100);  // premultiplied
  EXPECT_EQ(gradient_at({}, 0.5f), gui::Color::transparent());
}

TEST(GradientTexture, KeysTellGradientsApartAndImagesHaveTheirSizes) {
  Stops a = {{0, rgba(1, 2, 3)}, {1, rgba(4, 5, 6)}};
  Stops b = a;
  b[1].second.g = 7;
  EXPECT_EQ(gradient_key(a, false), gradient_key(Stops(a), false));
  EXPECT_NE(gradient_key(a, false), gradient_key(a, true));
  EXPECT_NE(gradient_key(a, false), gradient_key(b, false));
  Stops moved = a;
  moved[1].first = 0.9f;
  EXPECT_NE(gradient_key(a, false), gradient_key(moved, false));

  Stops bw = {{0, rgba(255, 255, 255)}, {1, rgba(0, 0, 0)}};
  gui::Image lin = gradient_image(bw, false);
  EXPECT_EQ(lin.width, 256);
  EXPECT_EQ(lin.height, 1);
  EXPECT_EQ(lin.pixel(0, 0)[0], 255);
  EXPECT_EQ(lin.pixel(255, 0)[0], 0);
  gui::Image rad = gradient_image(bw, true);
  EXPECT_EQ(rad.width, 96);
  EXPECT_EQ(rad.height, 96);
  EXPECT_EQ(rad.pixel(0, 0)[0], 0);  // the corners reach the last stop
  EXPECT_EQ(rad.pixel(95, 95)[0], 0);
  EXPECT_GT(rad.pixel(47, 47)[0], 245);  // the centre is the first
}

TEST(GradientTexture, CoordinatesFollowTheAngleAndTheFrame) {
  // Angle 0 runs left to right, 90 top to bottom.
  EXPECT_NEAR(gradient_uv(0, 25, 200, 50, 0, false).x, 0, 1e-5);
  EXPECT_NEAR(gradient_uv(200, 25, 200, 50, 0, false).x, 1, 1e-5);
  EXPECT_NEAR(gradient_uv(100, 0, 200, 50, 90, false).x, 0, 1e-5);
  EXPECT_NEAR(gradient_uv(100, 50, 200, 50, 90, false).x, 1, 1e-5);
  EXPECT_FLOAT_EQ(gradient_uv(3, 4, 200, 50, 90, false).y, 0.5f);
  // Radial: the frame's corners map to the texture's corners, an ellipse on a wide frame.
  auto c = gradient_uv(200, 100, 200, 100, 0, true);
  EXPECT_FLOAT_EQ(c.x, 1);
  EXPECT_FLOAT_EQ(c.y, 1);
  auto zero = gradient_uv(1, 1, 0, 0, 0, true);
  EXPECT_TRUE(std::isfinite(zero.x) && std::isfinite(zero.y));
}

TEST(ShadowCopies, FiveSoftCopiesAlongTheDiagonalOrOneHardOne) {
  auto hard = shadow_copies(1);
  EXPECT_EQ(hard.offsets, std::vector<float>{0});
  EXPECT_FLOAT_EQ(hard.alpha, 1);
  auto soft = shadow_copies(2);
  ASSERT_EQ(soft.offsets.size(), 5u);
  const float want[] = {-0.35f, -0.175f, 0, 0.175f, 0.35f};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(soft.offsets[i], want[i], 1e-6);
  EXPECT_FLOAT_EQ(soft.alpha, 0.32f);
}

slidora::model::Seg mv(float x, float y) { return {slidora::model::Seg::Move{x, y}}; }
slidora::model::Seg ln(float x, float y) { return {slidora::model::Seg::Line{x, y}}; }
slidora::model::Seg cl() { return {slidora::model::Seg::Close{}}; }

TEST(FillContours, SubPathsStartAtMovesAndCloseThemselves) {
  slidora::model::Path p;
  p.segs = {ln(5, 5), ln(6, 6),                            // before any move: ignored
            mv(0, 0), ln(10, 0), ln(10, 10),               // open: closed at the next move
            mv(20, 0), ln(30, 0), ln(30, 10), cl(),        // closed
            ln(99, 99),                                    // after a close: ignored
            mv(40, 0), ln(50, 0), ln(50, 10), ln(40, 10)};  // open at the end
  std::vector<slidora::model::Path> paths{p};
  auto contours = fill_contours(paths, 0.3f);
  ASSERT_EQ(contours.size(), 3u);
  EXPECT_EQ(contours[0].points.size(), 3u);
  EXPECT_EQ(contours[1].points.size(), 3u);
  EXPECT_EQ(contours[2].points.size(), 4u);
  for (auto& c : contours) {
    EXPECT_TRUE(c.closed);
    for (auto& q : c.points) EXPECT_NE(q.x, 99);
    for (auto& q : c.points) EXPECT_NE(q.x, 5);
  }
}

TEST(ShapeTransform, FlipsRotatesAndZooms) {
  slidora::model::Shape s;
  s.frame = {100, 50, 40, 20};
  struct Case {
    float rot;
    bool fh, fv;
    float x, y;      // local
    float sx, sy;    // screen, zoom 2 and origin (10, 10)
  } cases[] = {
      {0, false, false, 0, 0, 210, 110},
      {0, true, false, 0, 0, 290, 110},
      {0, false, true, 0, 0, 210, 150},
      {90, false, false, 0, 0, 270, 90},  // top-left goes to the top-right of the turned frame
      {180, false, false, 0, 0, 290, 150},
  };
  for (const Case& c : cases) {
    s.rot = c.rot;
    s.flip_h = c.fh;
    s.flip_v = c.fv;
    auto t = Transform::of(s, {10, 10}, 2);
    auto q = t.map(c.x, c.y);
    EXPECT_NEAR(q.x, c.sx, 1e-3) << c.rot << c.fh << c.fv;
    EXPECT_NEAR(q.y, c.sy, 1e-3) << c.rot << c.fh << c.fv;
  }
  s.rot = 0;
  s.flip_h = s.flip_v = false;
  auto t = Transform::of(s, {0, 0}, 1);
  t.scale = 0.5f;
  t.shift = {3, 4};
  auto q = t.map(0, 0);
  EXPECT_NEAR(q.x, 110 + 3, 1e-4);
  EXPECT_NEAR(q.y, 55 + 4, 1e-4);
}

}  // namespace
}  // namespace slidora::paint
