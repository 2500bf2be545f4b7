// A circle drawn again from its kept mesh is the toolkit's own circle, vertex for vertex and
// index for index, wherever it lands in a draw list; a circle moved, resized or recoloured is
// made afresh.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <cstring>
#include <vector>

#include "look/marks.h"
#include "testsupport/imgui.h"

namespace kept_circle_test {
namespace {

struct Mesh {
  std::vector<ImDrawVert> vertices;
  std::vector<ImDrawIdx> indices;
  std::vector<unsigned> offsets;  // each command's vertex offset
};

bool same(const Mesh& a, const Mesh& b) {
  return a.vertices.size() == b.vertices.size() && a.indices == b.indices && a.offsets == b.offsets &&
         std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(ImDrawVert)) == 0;
}

// One frame's window draw list after `draw`, with `before` filled rectangles in front of it.
template <class Draw>
Mesh frame(int before, const Draw& draw) {
  ImGui::NewFrame();
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize({400, 400});
  ImGui::Begin("circles", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  for (int i = 0; i < before; ++i) dl->AddRectFilled({1, 1}, {3, 3}, IM_COL32(9, 9, 9, 255));
  draw(dl);
  Mesh m{{dl->VtxBuffer.begin(), dl->VtxBuffer.end()}, {dl->IdxBuffer.begin(), dl->IdxBuffer.end()}, {}};
  for (const ImDrawCmd& c : dl->CmdBuffer) m.offsets.push_back(c.VtxOffset);
  ImGui::End();
  ImGui::EndFrame();
  return m;
}

TEST(KeptCircle, DrawnAgainItIsTheToolkitsCircleAndMovedItIsMadeAfresh) {
  const testsupport::HeadlessImGui window;
  const ImU32 blue = IM_COL32(40, 90, 160, 255), red = IM_COL32(200, 40, 40, 255);
  look::KeptCircle kept;
  struct Case {
    ImVec2 centre;
    float radius;
    ImU32 colour;
    int before;
  };
  // Fractional places, the same circle twice and after other shapes, then moved, grown and
  // recoloured.
  const Case cases[] = {{{46.3f, 29.71875f}, 17, blue, 0}, {{46.3f, 29.71875f}, 17, blue, 0},
                        {{46.3f, 29.71875f}, 17, blue, 3},  {{46.3f, 99.71875f}, 17, blue, 3},
                        {{46.3f, 99.71875f}, 18, blue, 1},  {{46.3f, 99.71875f}, 18, red, 1},
                        {{46.3f, 99.71875f}, 18, red, 2}};
  for (const Case& c : cases) {
    const Mesh toolkit = frame(c.before, [&](ImDrawList* dl) { dl->AddCircleFilled(c.centre, c.radius, c.colour, 48); });
    const Mesh ours = frame(c.before, [&](ImDrawList* dl) { look::circle_filled(dl, c.centre, c.radius, c.colour, 48, kept); });
    EXPECT_TRUE(same(toolkit, ours)) << c.centre.x << "," << c.centre.y << " r " << c.radius << " after " << c.before;
    ASSERT_TRUE(kept.made);
    EXPECT_EQ(kept.centre.y, c.centre.y);
    EXPECT_EQ(kept.radius, c.radius);
    EXPECT_EQ(kept.colour, c.colour);
  }
}

}  // namespace
}  // namespace kept_circle_test
