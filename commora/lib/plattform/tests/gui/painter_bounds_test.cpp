// The painter on input no one can see: corners, radii, roundings, widths and blurs that are no
// finite number or lie far beyond the screen draw nothing or a clamped shape, never crash ImGui's
// circle and arc arithmetic; ordinary input draws as ImGui draws it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include <imgui/imgui.h>

#include "plattform/gui/painter.h"
#include "testsupport/imgui.h"

namespace plattform::gui::painter_bounds {

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(PainterBounds, AbsurdInputDrawsFiniteVerticesNearTheScreen) {
  testsupport::HeadlessImGui imgui({.display = {800, 600}});
  ImGui::NewFrame();
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  Painter p(list);
  const Color c = Color::premultiplied(10, 20, 30, 255);
  struct Case {
    const char* what;
    std::function<void()> draw;
  };
  const Case cases[] = {
      // The legend marker of a chart 1e300 points wide: its corners 1e38 apart.
      {"rounded rect of 1e38", [&] { p.rect_filled({{-1e38f, -1e38f}, {1e38f, 1e38f}}, c, 1); }},
      {"rounded rect at 1e38", [&] { p.rect_filled({{1e38f, 1e38f}, {1e38f + 5, 1e38f + 5}}, c, 1); }},
      {"rect not finite", [&] { p.rect_filled({{NaN, 0}, {INF, 10}}, c, 1); }},
      {"rounding of 1e38", [&] { p.rect_filled({{0, 0}, {100, 50}}, c, 1e38f); }},
      {"rounding not a number", [&] { p.rect_filled({{0, 0}, {100, 50}}, c, NaN); }},
      {"rounding infinite on a huge rect", [&] { p.rect_filled({{-1e30f, -1e30f}, {1e30f, 1e30f}}, c, INF); }},
      {"stroke of width 1e38", [&] { p.rect_stroke({{0, 0}, {100, 50}}, c, 4, 1e38f); }},
      {"stroke of width not a number", [&] { p.rect_stroke({{0, 0}, {100, 50}}, c, 4, NaN); }},
      {"stroke of rounding 1e38 around 1e38", [&] { p.rect_stroke({{-1e38f, 0}, {1e38f, 1e38f}}, c, 1e38f, 1); }},
      {"circle of radius 1e38", [&] { p.circle_filled({10, 10}, 1e38f, c); }},
      {"circle of radius not a number", [&] { p.circle_filled({10, 10}, NaN, c); }},
      {"circle at infinity", [&] { p.circle_filled({INF, 10}, 3, c); }},
      {"ring of radius 1e38", [&] { p.circle_stroke({10, 10}, 1e38f, c, 2); }},
      {"ring of width infinite", [&] { p.circle_stroke({10, 10}, 5, c, INF); }},
      {"line to 1e38", [&] { p.line({0, 0}, {1e38f, -1e38f}, c, 2); }},
      {"line of width 1e38", [&] { p.line({0, 0}, {10, 10}, c, 1e38f); }},
      {"line through not a number", [&] { p.line({NaN, 0}, {10, 10}, c, 1); }},
      {"shadow of blur 1e38", [&] { p.shadow({{0, 0}, {100, 50}}, 4, 1e38f, c); }},
      {"shadow of 1e38", [&] { p.shadow({{-1e38f, -1e38f}, {1e38f, 1e38f}}, 1e38f, 8, c); }},
      {"shadow not finite", [&] { p.shadow({{0, 0}, {100, 50}}, NaN, INF, c, {NaN, 0}, INF); }},
      {"picture at infinity", [&] { p.image(list->_CmdHeader.TextureId, {{NaN, 0}, {INF, 10}}); }},
      {"picture of a crop not a number", [&] { p.image(list->_CmdHeader.TextureId, {{0, 0}, {10, 10}}, {NaN, 0}, {1, INF}); }},
      {"text at infinity", [&] { p.text({INF, NaN}, c, "Legende", 12); }},
      {"text of size 1e38", [&] { p.text({10, 10}, c, "Legende", 1e38f); }},
      {"text turned by infinity", [&] { p.text_rotated({10, 10}, INF, c, "Legende", 12); }},
  };
  for (const Case& k : cases) {
    const int before = list->VtxBuffer.Size;
    k.draw();
    for (int v = before; v < list->VtxBuffer.Size; ++v) {
      const ImVec2 pos = list->VtxBuffer[v].pos;
      ASSERT_TRUE(std::isfinite(pos.x) && std::isfinite(pos.y)) << k.what << ": vertex " << v - before;
      ASSERT_LE(std::fabs(pos.x), 1.1e6f) << k.what;
      ASSERT_LE(std::fabs(pos.y), 1.1e6f) << k.what;
      const ImVec2 uv = list->VtxBuffer[v].uv;
      ASSERT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y)) << k.what;
    }
    // ImGui's arcs take at most 512 segments a circle; anything near that per call is a runaway.
    EXPECT_LT(list->VtxBuffer.Size - before, 5000) << k.what;
  }
  ImGui::EndFrame();
}

// Sane input keeps every vertex ImGui makes of it.
TEST(PainterBounds, OrdinaryInputDrawsAsImGuiDoes) {
  testsupport::HeadlessImGui imgui({.display = {800, 600}});
  ImGui::NewFrame();
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  Painter p(list);
  const Color c = Color::premultiplied(10, 20, 30, 255);
  auto vertices = [&](const std::function<void()>& draw) {
    const int before = list->VtxBuffer.Size;
    draw();
    std::vector<std::pair<float, float>> out;
    for (int v = before; v < list->VtxBuffer.Size; ++v) out.emplace_back(list->VtxBuffer[v].pos.x, list->VtxBuffer[v].pos.y);
    return out;
  };
  EXPECT_EQ(vertices([&] { p.rect_filled({{10, 10}, {90, 40}}, c, 6); }),
            vertices([&] { list->AddRectFilled({10, 10}, {90, 40}, c.to_im(), 6); }));
  EXPECT_EQ(vertices([&] { p.rect_stroke({{-2000, 10}, {90, 4000}}, c, 3, 2); }),
            vertices([&] { list->AddRect({-2000, 10}, {90, 4000}, c.to_im(), 3, 0, 2); }));
  EXPECT_EQ(vertices([&] { p.circle_filled({50, 50}, 20, c); }),
            vertices([&] { list->AddCircleFilled({50, 50}, 20, c.to_im()); }));
  EXPECT_EQ(vertices([&] { p.circle_stroke({50, 50}, 20, c, 1.5f); }),
            vertices([&] { list->AddCircle({50, 50}, 20, c.to_im(), 0, 1.5f); }));
  EXPECT_EQ(vertices([&] { p.line({1, 2}, {300, 400}, c, 0.7f); }),
            vertices([&] { list->AddLine({1, 2}, {300, 400}, c.to_im(), 0.7f); }));
  // Width 0 is ImGui's thinnest line, not none.
  EXPECT_EQ(vertices([&] { p.line({1, 2}, {300, 400}, c, 0); }),
            vertices([&] { list->AddLine({1, 2}, {300, 400}, c.to_im(), 0); }));
  EXPECT_EQ(vertices([&] { p.rect_stroke({{10, 10}, {90, 40}}, c, 0, 0); }),
            vertices([&] { list->AddRect({10, 10}, {90, 40}, c.to_im(), 0, 0, 0); }));
  ImGui::EndFrame();
}

}  // namespace plattform::gui::painter_bounds
