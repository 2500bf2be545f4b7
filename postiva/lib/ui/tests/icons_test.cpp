// The icon table, the pen's mapping of the grid, stroke widths and arcs, and every icon painted
// into a draw list inside its rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <map>
#include <set>

#include <imgui/imgui.h>

#include "testsupport/imgui.h"
#include "postiva/ui/icons.h"

namespace icons_test {
namespace {

using postiva::ui::Icon;
using postiva::ui::ICON_COUNT;
namespace icons = postiva::ui::icons;
using Kind = icons::Primitive::Kind;
using plattform::gui::Vec2;

Icon nth(std::size_t i) { return static_cast<Icon>(i); }

TEST(Icons, FortySevenInTheirPlaces) {
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < ICON_COUNT; ++i) {
    EXPECT_TRUE(names.insert(postiva::ui::name(nth(i))).second) << i;
    EXPECT_FALSE(icons::primitives(nth(i)).empty()) << i;
    EXPECT_LE(icons::primitives(nth(i)).size(), 10u) << i;
  }
  const std::pair<Icon, std::size_t> places[] = {
      {Icon::Mail, 0},       {Icon::Inbox, 2},     {Icon::Archive, 5},   {Icon::Trash, 7},   {Icon::Flag, 8},
      {Icon::Folder, 9},     {Icon::Close, 14},    {Icon::ChevronLeft, 18}, {Icon::Tag, 22}, {Icon::Gear, 24},
      {Icon::Download, 27},  {Icon::Pencil, 30},   {Icon::Eye, 32},      {Icon::List, 37},   {Icon::Filter, 43},
      {Icon::External, 45},  {Icon::Warning, 46}};
  for (const auto& [icon, at] : places) EXPECT_EQ(static_cast<std::size_t>(icon), at) << postiva::ui::name(icon);
  // The views' names for them, and the sidebar's rule: the icon of a folder of role r is r + 2.
  const std::pair<Icon, std::size_t> named[] = {
      {Icon::Draft, 3},    {Icon::Sent, 4},     {Icon::Junk, 6},      {Icon::Move, 9},     {Icon::Paperclip, 11},
      {Icon::NewFolder, 13}, {Icon::Back, 18},  {Icon::Category, 22}, {Icon::Snooze, 23},  {Icon::Settings, 24},
      {Icon::Save, 27},    {Icon::Edit, 30},    {Icon::Sliders, 37},  {Icon::Rules, 43},   {Icon::Open, 45}};
  for (const auto& [icon, at] : named) EXPECT_EQ(static_cast<std::size_t>(icon), at) << at;
  const Icon by_role[] = {Icon::Inbox, Icon::Draft, Icon::Sent, Icon::Archive, Icon::Junk, Icon::Trash, Icon::Flag};
  for (std::size_t r = 0; r < std::size(by_role); ++r) EXPECT_EQ(static_cast<std::size_t>(by_role[r]), r + 2);
  EXPECT_EQ(postiva::ui::name(Icon::ChevronDown), "ChevronDown");
}

TEST(Icons, OnlyFiveHaveFilledDots) {
  const std::map<Icon, int> dots{{Icon::Tag, 1}, {Icon::More, 3}, {Icon::Important, 1}, {Icon::List, 3}, {Icon::Warning, 1}};
  for (std::size_t i = 0; i < ICON_COUNT; ++i) {
    int n = 0;
    for (const icons::Primitive& p : icons::primitives(nth(i))) n += p.kind == Kind::dot;
    EXPECT_EQ(n, dots.contains(nth(i)) ? dots.at(nth(i)) : 0) << postiva::ui::name(nth(i));
  }
  // Closed outlines stay outlines.
  EXPECT_EQ(icons::primitives(Icon::Folder).front().kind, Kind::closed);
  EXPECT_EQ(icons::primitives(Icon::Lock).front().kind, Kind::closed);
}

TEST(Pen, StrokeScalesButNotBelowAMinimum) {
  EXPECT_FLOAT_EQ(icons::stroke_width(16), 1.35f);
  EXPECT_FLOAT_EQ(icons::stroke_width(10), 1.1f);
  EXPECT_FLOAT_EQ(icons::stroke_width(12), 1.1f);
  EXPECT_FLOAT_EQ(icons::stroke_width(32), 2.7f);
}

TEST(Pen, MapsTheGridIntoTheRectangle) {
  testsupport::HeadlessImGui imgui;
  ImDrawList list(ImGui::GetDrawListSharedData());
  plattform::gui::Painter painter(&list);
  const icons::Pen square(painter, {{100, 200}, {116, 216}}, 1.35f, plattform::gui::Color::rgb(0, 0, 0));
  EXPECT_FLOAT_EQ(square.map({8, 8}).x, 108);
  EXPECT_FLOAT_EQ(square.map({8, 8}).y, 208);
  EXPECT_FLOAT_EQ(square.radius(6), 6);
  // Wider than high: x and y stretch apart, radii follow the width.
  const icons::Pen wide(painter, {{0, 0}, {32, 16}}, 1.35f, plattform::gui::Color::rgb(0, 0, 0));
  EXPECT_FLOAT_EQ(wide.map({8, 8}).x, 16);
  EXPECT_FLOAT_EQ(wide.map({8, 8}).y, 8);
  EXPECT_FLOAT_EQ(wide.radius(2), 4);
}

TEST(Pen, ArcsRunClockwiseOnScreen) {
  const std::vector<Vec2> upper = icons::arc_points({8, 8}, 5, 180, 360);
  ASSERT_EQ(upper.size(), 15u);
  EXPECT_NEAR(upper.front().x, 3, 1e-4);
  EXPECT_NEAR(upper.back().x, 13, 1e-4);
  EXPECT_NEAR(upper.back().y, 8, 1e-4);
  EXPECT_NEAR(upper[7].x, 8, 1e-4);
  EXPECT_NEAR(upper[7].y, 3, 1e-4);  // the top: y grows downwards
  for (Vec2 p : upper) EXPECT_LE(p.y, 8 + 1e-4);

  // Refresh leaves its gap between 300° and 30°, in the upper right, for the arrow head.
  const icons::Primitive& ring = icons::primitives(Icon::Refresh).front();
  ASSERT_EQ(ring.kind, Kind::arc);
  for (Vec2 p : icons::arc_points(ring.centre, ring.radius, ring.from, ring.to)) {
    double a = std::atan2(p.y - 8, p.x - 8) * 180 / std::numbers::pi;
    if (a < 0) a += 360;
    EXPECT_FALSE(a > 300.5 || a < 29.5) << a;
  }
}

TEST(Pen, TheGearsRays) {
  const auto gear = icons::primitives(Icon::Gear);
  ASSERT_EQ(gear.size(), 10u);
  EXPECT_EQ(gear[0].kind, Kind::circle);
  EXPECT_FLOAT_EQ(gear[0].radius, 2.2f);
  EXPECT_NEAR(gear[1].points[0].x, 12.3, 1e-5);
  EXPECT_NEAR(gear[1].points[1].x, 14.2, 1e-5);
  EXPECT_NEAR(gear[2].points[0].x, 11.04, 0.01);
  EXPECT_NEAR(gear[2].points[1].y, 12.38, 0.01);
  EXPECT_EQ(gear[9].kind, Kind::circle);
  EXPECT_FLOAT_EQ(gear[9].radius, 4.3f);
}

TEST(Paint, EveryIconInksOnlyItsRectangle) {
  testsupport::HeadlessImGui imgui;
  for (const float size : {12.0f, 16.0f, 32.0f}) {
    ImGui::NewFrame();
    ImGui::Begin("icons", nullptr, ImGuiWindowFlags_NoDecoration);
    ImDrawList* list = ImGui::GetWindowDrawList();
    for (std::size_t i = 0; i < ICON_COUNT; ++i) {
      const int first = list->VtxBuffer.Size;
      const ImVec2 min{40, 60}, max{40 + size, 60 + size};
      postiva::ui::painter(nth(i))(list, min, max, IM_COL32(42, 95, 158, 255));
      ASSERT_GT(list->VtxBuffer.Size, first) << postiva::ui::name(nth(i));
      // The kit's pictogram of the icon draws exactly what painting the icon draws.
      const int second = list->VtxBuffer.Size;
      plattform::gui::Painter painter(list);
      postiva::ui::paint(nth(i), painter, {min, max}, plattform::gui::Color::rgb(42, 95, 158));
      ASSERT_EQ(list->VtxBuffer.Size - second, second - first) << postiva::ui::name(nth(i));
      for (int k = 0; k < second - first; ++k) {
        EXPECT_EQ(list->VtxBuffer[first + k].pos.x, list->VtxBuffer[second + k].pos.x);
        EXPECT_EQ(list->VtxBuffer[first + k].pos.y, list->VtxBuffer[second + k].pos.y);
      }
      const float reach = icons::stroke_width(size);
      for (int k = first; k < list->VtxBuffer.Size; ++k) {
        const ImDrawVert& v = list->VtxBuffer[k];
        EXPECT_GE(v.pos.x, min.x - reach) << postiva::ui::name(nth(i));
        EXPECT_LE(v.pos.x, max.x + reach) << postiva::ui::name(nth(i));
        EXPECT_GE(v.pos.y, min.y - reach) << postiva::ui::name(nth(i));
        EXPECT_LE(v.pos.y, max.y + reach) << postiva::ui::name(nth(i));
        EXPECT_EQ(v.col & IM_COL32(255, 255, 255, 0), IM_COL32(42, 95, 158, 0));
      }
    }
    ImGui::End();
    ImGui::Render();
  }
}

// Painting an icon again at a size it was drawn at strokes nothing anew, and draws what the pen
// strokes in place: the same triangles wherever the rectangle lies.
TEST(Paint, AnIconIsStrokedOncePerSize) {
  testsupport::HeadlessImGui imgui;
  ImGui::NewFrame();
  ImGui::Begin("icons", nullptr, ImGuiWindowFlags_NoDecoration);
  ImDrawList* list = ImGui::GetWindowDrawList();
  plattform::gui::Painter painter(list);
  const plattform::gui::Color ink = plattform::gui::Color::rgb(42, 95, 158);
  for (const Icon icon : {Icon::Gear, Icon::Tag, Icon::Refresh, Icon::Search}) {
    const float size = 17.5f;  // drawn at no other size in this program
    const std::uint64_t before = icons::strokes_made();
    const int first = list->VtxBuffer.Size, first_index = list->IdxBuffer.Size;
    postiva::ui::paint(icon, painter, {{0, 0}, {size, size}}, ink);
    EXPECT_EQ(icons::strokes_made(), before + 1) << postiva::ui::name(icon);
    const int second = list->VtxBuffer.Size, second_index = list->IdxBuffer.Size;
    for (const Vec2 at : {Vec2{300.25f, 40.5f}, Vec2{12, 700}}) {
      const int third = list->VtxBuffer.Size;
      postiva::ui::paint(icon, painter, {at, {at.x + size, at.y + size}}, ink);
      ASSERT_EQ(list->VtxBuffer.Size - third, second - first) << postiva::ui::name(icon);
      for (int k = 0; k < second - first; ++k) {
        EXPECT_NEAR(list->VtxBuffer[third + k].pos.x, list->VtxBuffer[first + k].pos.x + at.x, 1e-3);
        EXPECT_NEAR(list->VtxBuffer[third + k].pos.y, list->VtxBuffer[first + k].pos.y + at.y, 1e-3);
      }
    }
    EXPECT_EQ(icons::strokes_made(), before + 1) << postiva::ui::name(icon);

    // What the pen strokes itself, step by step, at the second place: the same points and the
    // same inked area (the tessellator may order and join them otherwise at other coordinates).
    const int fourth = list->VtxBuffer.Size, fourth_index = list->IdxBuffer.Size;
    const icons::Pen pen(painter, {{300.25f, 40.5f}, {300.25f + size, 40.5f + size}}, icons::stroke_width(size), ink);
    for (const icons::Primitive& p : icons::primitives(icon)) {
      switch (p.kind) {
        case Kind::line: pen.line(p.points); break;
        case Kind::closed: pen.line(p.points, true); break;
        case Kind::circle: pen.circle(p.centre, p.radius); break;
        case Kind::dot: pen.dot(p.centre, p.radius); break;
        case Kind::arc: pen.arc(p.centre, p.radius, p.from, p.to); break;
      }
    }
    ASSERT_EQ(list->VtxBuffer.Size - fourth, second - first) << postiva::ui::name(icon);
    // Every point of one has a point of the other within a hundredth of a pixel, both ways.
    auto covered = [&](int from, int to, Vec2 shift, int other_from, int other_to, Vec2 other_shift) {
      for (int k = from; k < to; ++k) {
        bool near = false;
        for (int j = other_from; j < other_to && !near; ++j)
          near = std::abs(list->VtxBuffer[k].pos.x + shift.x - list->VtxBuffer[j].pos.x - other_shift.x) < 1e-2f &&
                 std::abs(list->VtxBuffer[k].pos.y + shift.y - list->VtxBuffer[j].pos.y - other_shift.y) < 1e-2f;
        if (!near) return false;
      }
      return true;
    };
    const int end = list->VtxBuffer.Size;
    EXPECT_TRUE(covered(fourth, end, {0, 0}, first, second, {300.25f, 40.5f})) << postiva::ui::name(icon);
    EXPECT_TRUE(covered(first, second, {300.25f, 40.5f}, fourth, end, {0, 0})) << postiva::ui::name(icon);
    auto area = [&](int from, int to) {
      double sum = 0;
      for (int k = from; k + 2 < to; k += 3) {
        const ImVec2 a = list->VtxBuffer[list->IdxBuffer[k]].pos, b = list->VtxBuffer[list->IdxBuffer[k + 1]].pos,
                     c = list->VtxBuffer[list->IdxBuffer[k + 2]].pos;
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
      }
      return sum;
    };
    EXPECT_NEAR(area(fourth_index, list->IdxBuffer.Size), area(first_index, second_index), 1e-2) << postiva::ui::name(icon);
  }
  ImGui::End();
  ImGui::Render();
}

}  // namespace
}  // namespace icons_test
