// Painting decks no reader clamped: a chart whose frame and legend are 1e38 points wide,
// frames of ±1e38 and rotations without end, at the navigator's, the canvas's and a close
// zoom. Nothing crashes and every vertex the draw list gets is finite and near the screen;
// the same deck clamped by the model paints its shapes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "testsupport/needs.h"
#include "slidora/model/bounds.h"
#include "slidora/model/layout.h"
#include "plattform/text/atlas.h"
#include "testsupport/imgui.h"
#include "slidora/ui/chart.h"
#include "slidora/ui/painter.h"

namespace slidora::paint::hostile {

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float HUGE_ = 1e38f;
// Pixels a painted vertex stays within: a clamped frame at the closest zoom, turned.
constexpr float REACH = 1e8f;
const char* const DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

slidora::model::Shape shape_at(std::uint64_t id, slidora::model::Rect frame) {
  slidora::model::Shape s = slidora::model::Shape::geom(id, "Form " + std::to_string(id), frame, "roundRect");
  s.fill = slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color::rgb(200, 30, 30)}};
  s.line.color = slidora::model::Color::rgb(0, 0, 0);
  return s;
}

slidora::model::Shape legend_chart(std::uint64_t id, slidora::model::Rect frame) {
  slidora::model::Shape s = shape_at(id, frame);
  slidora::model::Chart c;
  c.kind = slidora::model::ChartKind::Column;
  c.categories = {"Nord", "Süd"};
  c.series = {slidora::model::Series{"Umsatz", {1, 2}, std::nullopt}, slidora::model::Series{"Kosten", {3, 1e300}, std::nullopt}};
  c.title = "Zahlen";
  c.legend = c.labels = true;
  s.kind.v = c;
  return s;
}

// The slide of the crash and its relatives, every shape with text.
slidora::model::Deck hostile_deck() {
  slidora::model::Deck deck = slidora::model::templates::new_deck("Klar", "", "");
  slidora::model::templates::add_slide(deck, deck.layouts.front().id, 0);
  std::vector<slidora::model::Shape> shapes = {
      legend_chart(101, {0, 0, HUGE_, HUGE_}),
      legend_chart(102, {-HUGE_, -HUGE_, HUGE_, HUGE_}),
      legend_chart(103, {10, 10, INF, 40}),
      shape_at(104, {-HUGE_, HUGE_, HUGE_, -HUGE_}),
      shape_at(105, {20, 20, 100, 50}),
      shape_at(106, {HUGE_, 0, 10, 10}),
  };
  slidora::model::Chart pie;
  pie.kind = slidora::model::ChartKind::Doughnut;
  pie.categories = {"a", "b"};
  pie.series = {slidora::model::Series{"s", {1, 2}, std::nullopt}};
  pie.legend = pie.labels = true;
  shapes.push_back(shape_at(107, {0, 0, HUGE_, 5}));
  shapes.back().kind.v = pie;
  shapes[4].rot = INF;  // 1e300 read into a float
  shapes[5].rot = HUGE_;
  shapes[4].line.width = HUGE_;
  shapes[4].shadow = slidora::model::Shadow{slidora::model::Color::rgb(0, 0, 0, 128), HUGE_, HUGE_, INF};
  slidora::model::Table table;
  table.cols = {HUGE_, 10};
  table.rows = {slidora::model::Row{HUGE_, {slidora::model::Cell{}, slidora::model::Cell{}}}};
  shapes.push_back(shape_at(108, {5, 5, HUGE_, HUGE_}));
  shapes.back().kind.v = table;
  slidora::model::Shape group = shape_at(109, {-HUGE_, 0, HUGE_, 10});
  group.rot = 45;
  group.kind.v = slidora::model::Kind::Group{{shapes[3], shapes[0], shapes[4]}};
  shapes.push_back(group);
  for (slidora::model::Shape& s : shapes) s.text = slidora::model::templates::text_box(deck, slidora::model::Rect{}, "Legende").text;
  deck.slides[0].shapes = shapes;
  return deck;
}

class HostilePaint : public ::testing::Test {
 protected:
  void SetUp() override { ImGui::NewFrame(); }
  void TearDown() override { ImGui::EndFrame(); }

  ImDrawList* list() { return ImGui::GetBackgroundDrawList(); }

  // Paints the deck's slide at each zoom; every vertex finite and within reach of the screen.
  // Gives how many vertices the shapes took.
  int paint_checked(const slidora::model::Deck& deck, plattform::text::FontLibrary* library, plattform::text::GlyphAtlas* atlas) {
    gui::Painter painter(list());
    int drawn = 0;
    for (float zoom : {0.125f, 1.0f, 8.0f}) {
      for (bool editing : {false, true}) {
        Paint p{painter, deck, images, library, atlas};
        p.zoom = zoom;
        p.origin = {40, 30};
        p.editing = editing;
        const int before = list()->VtxBuffer.Size;
        slide(p, deck.slides[0], nullptr);
        for (int v = before; v < list()->VtxBuffer.Size; ++v) {
          const ImVec2 pos = list()->VtxBuffer[v].pos;
          EXPECT_TRUE(std::isfinite(pos.x) && std::isfinite(pos.y)) << "zoom " << zoom << ", vertex " << v - before;
          EXPECT_LE(std::fabs(pos.x), REACH) << "zoom " << zoom;
          EXPECT_LE(std::fabs(pos.y), REACH) << "zoom " << zoom;
          if (HasFailure()) return drawn;
        }
        drawn += list()->VtxBuffer.Size - before;
      }
    }
    return drawn;
  }

  testsupport::HeadlessImGui imgui{{{1200, 800}, false, true}};
  Images images{1 << 20, [](const gui::Image&, gui::TextureOptions) -> tl::expected<gui::Texture, plattform::Error> {
                  return tl::unexpected(plattform::Error{});
                }};
};

TEST_F(HostilePaint, UnclampedDeckPaintsWithoutCrashing) {
  paint_checked(hostile_deck(), nullptr, nullptr);
}

TEST_F(HostilePaint, UnclampedDeckWithTextPaintsWithoutCrashing) {
  TESTSUPPORT_NEEDS(std::filesystem::exists(DEJAVU)) << "needs DejaVu Sans (fonts-dejavu-core)";
  plattform::text::FontLibrary library;
  plattform::text::GlyphAtlas atlas(library, 256, 4, false);
  paint_checked(hostile_deck(), &library, &atlas);
}

// The chart alone, as the navigator's thumbnail paints it, with its texts where there is a font.
TEST_F(HostilePaint, ChartOfHugeExtentDrawsNothingUnseen) {
  gui::Painter painter(list());
  const slidora::model::Deck deck = hostile_deck();
  plattform::text::FontLibrary library;
  plattform::text::GlyphAtlas atlas(library, 256, 4, false);
  const bool fonts = std::filesystem::exists(DEJAVU);
  Paint p{painter, deck, images, fonts ? &library : nullptr, fonts ? &atlas : nullptr};
  p.zoom = 0.125f;
  for (const slidora::model::Rect frame : {slidora::model::Rect{0, 0, HUGE_, HUGE_}, slidora::model::Rect{0, 0, INF, INF},
                                  slidora::model::Rect{-HUGE_, -HUGE_, HUGE_, HUGE_}}) {
    const int before = list()->VtxBuffer.Size;
    chart(p, legend_chart(1, frame), 1);
    for (int v = before; v < list()->VtxBuffer.Size; ++v) {
      const ImVec2 pos = list()->VtxBuffer[v].pos;
      ASSERT_TRUE(std::isfinite(pos.x) && std::isfinite(pos.y) && std::fabs(pos.x) <= REACH &&
                  std::fabs(pos.y) <= REACH)
          << frame.w;
    }
  }
}

TEST_F(HostilePaint, ClampedDeckPaintsItsShapes) {
  slidora::model::Deck deck = hostile_deck();
  slidora::model::clamp_geometry(deck);
  const int clamped = paint_checked(deck, nullptr, nullptr);
  slidora::model::Deck plain = hostile_deck();
  plain.slides[0].shapes.clear();
  EXPECT_GT(clamped, paint_checked(plain, nullptr, nullptr));
}

}  // namespace slidora::paint::hostile
