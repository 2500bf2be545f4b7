// Charts drawn in a real window under Xvfb: the eight kinds over data with negative values,
// a long label column and a missing header, in both palettes and at two zooms, each taken
// as a PNG for a person to look at. Each card must show a chart, nothing may spill out of
// its card, and no label may be cut.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <cstdlib>
#include <string>

#include "chart/chart.h"
#include "cellaro/doc/doc.h"
#include "cellaro/kern/edit.h"
#include "theme/theme.h"
#include "window_fixture.h"

namespace chart {
namespace {

namespace gui = plattform::gui;

// Region / month sales with negatives (A1:D7), a long label column without a header row
// (F1:G30), a pie of shares (I1:J5) and scatter points (L1:M9).
cellaro::doc::Doc sheet() {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  auto put = [&](const char* cell, const std::string& text) {
    auto a = cellaro::kern::Area::parse(cell);
    EXPECT_TRUE(cellaro::kern::edit::enter(wb, 0, a->r0, a->c0, text, 2026)) << cell;
  };
  const char* months[] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun"};
  put("B1", "Nord"), put("C1", "Süd"), put("D1", "West");
  const int values[6][3] = {{12, 8, -4}, {15, -6, 3}, {9, 11, 7}, {-5, 14, 10}, {18, 4, -9}, {21, 9, 6}};
  for (int r = 0; r < 6; ++r) {
    put(("A" + std::to_string(r + 2)).c_str(), months[r]);
    for (int c = 0; c < 3; ++c)
      put((std::string(1, static_cast<char>('B' + c)) + std::to_string(r + 2)).c_str(), std::to_string(values[r][c] * 100));
  }
  for (int r = 0; r < 30; ++r) {
    put(("F" + std::to_string(r + 1)).c_str(), "Filiale Musterstadt-Innenstadt " + std::to_string(r + 1));
    put(("G" + std::to_string(r + 1)).c_str(), std::to_string((r * 37 % 23) - 6));
  }
  const char* shares[] = {"Miete", "Personal", "Material", "Sonstiges"};
  const int share[] = {50, 30, 17, 3};
  put("J1", "Kosten");
  for (int r = 0; r < 4; ++r) {
    put(("I" + std::to_string(r + 2)).c_str(), shares[r]);
    put(("J" + std::to_string(r + 2)).c_str(), std::to_string(share[r]));
  }
  put("M1", "Messung");
  for (int r = 0; r < 8; ++r) {
    put(("L" + std::to_string(r + 2)).c_str(), std::to_string(r * r - 10));
    put(("M" + std::to_string(r + 2)).c_str(), std::to_string(3 * r - 8) + ",5");
  }
  cellaro::kern::Style euro;
  euro.format = cellaro::kern::Text("#,##0.00 €");
  wb.sheets[0].set_style(1, 1, euro);
  return cellaro::doc::Doc::new_(std::move(wb));
}

struct Spec {
  cellaro::kern::ChartKind kind;
  const char* area;
  const char* title;
  bool rows = false;
};

// Draws every chart of a list into a grid of cards.
class Charts : public gui::App {
 public:
  Charts(cellaro::doc::Doc d, std::vector<cellaro::kern::Chart> charts, const look::Palette& pal, float zoom, int columns)
      : doc_(std::move(d)), charts_(std::move(charts)), pal_(pal), zoom_(zoom), columns_(columns) {}
  void draw(gui::Context&) override {
    ImVec2 size = ImGui::GetIO().DisplaySize;
    gui::Painter p(ImGui::GetBackgroundDrawList());
    p.rect_filled({{0, 0}, size}, pal_.panel);
    for (std::size_t i = 0; i < charts_.size(); ++i)
      card(p, place(i, charts_.size(), columns_, {size.x, size.y}), charts_[i], doc_.book, doc_.calc, 0, zoom_,
           pal_, i == 0);
  }
  // Card i of n in a grid of `columns`, 12 points apart.
  static gui::Rect place(std::size_t i, std::size_t n, int columns, gui::Vec2 size) {
    const int rows = (static_cast<int>(n) + columns - 1) / columns;
    const float w = (size.x - 16) / static_cast<float>(columns), h = (size.y - 16) / static_cast<float>(rows);
    float x = 8 + w * static_cast<float>(static_cast<int>(i) % columns), y = 8 + h * static_cast<float>(static_cast<int>(i) / columns);
    return {{x + 6, y + 6}, {x + w - 6, y + h - 6}};
  }
  gui::Color clear_color() const override { return pal_.panel; }

 private:
  cellaro::doc::Doc doc_;
  std::vector<cellaro::kern::Chart> charts_;
  const look::Palette& pal_;
  float zoom_;
  int columns_;
};

void shoot(const std::vector<Spec>& specs, const look::Palette& pal, float zoom, int columns, gui::Vec2 size,
           const std::string& name) {
  std::vector<cellaro::kern::Chart> charts;
  for (const Spec& s : specs) {
    cellaro::kern::Chart c;
    c.kind = s.kind;
    c.data = *cellaro::kern::Area::parse(s.area);
    c.title = cellaro::kern::Text(s.title);
    c.by_rows = s.rows;
    charts.push_back(c);
  }
  gui::WindowOptions o;
  o.title = name;
  o.inner_size = size;
  o.position = gui::Vec2{20, 20};
  std::unique_ptr<gui::Loop> loop = app::open_loop(o, [&](gui::Context&) {
    return std::make_unique<Charts>(sheet(), charts, pal, zoom, columns);
  });
  ASSERT_TRUE(loop);
  for (int i = 0; i < 4; ++i) loop->step(0.02);
  auto shot = app::settled_screenshot(*loop, gui::ViewportId::root());
  ASSERT_TRUE(shot) << shot.error().message;
  app::save_shot(*shot, name);
  // Every label whole: none cut at its card's edge or its own box.
  EXPECT_THAT(app::cut_glyphs({{0, 0}, size}), testing::IsEmpty()) << name;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const gui::Rect r = Charts::place(i, specs.size(), columns, size);
    // A chart, not an empty card: marks in several colours on the card's own surface.
    const std::uint8_t* s = shot->pixel(static_cast<int>(r.min.x) + 8, static_cast<int>(r.min.y) + 8);
    const gui::Rect inside{{r.min.x + 4, r.min.y + 4}, {r.max.x - 4, r.max.y - 4}};
    EXPECT_GT(app::ink(*shot, inside, gui::Color::rgb(s[0], s[1], s[2])), 0.01) << name << ": card " << i << " is blank";
    EXPECT_GE(app::colours(*shot, inside), 4u) << name << ": card " << i;
    // Nothing drawn in the gap to the right of the card and below it (clear of the corner
    // handles of the selected first card).
    const gui::Rect right{{r.max.x + 3, r.min.y + 12}, {r.max.x + 9, r.max.y - 12}};
    const gui::Rect below{{r.min.x + 12, r.max.y + 3}, {r.max.x - 12, r.max.y + 9}};
    EXPECT_EQ(app::ink(*shot, right, pal.panel), 0) << name << ": card " << i << " spills to the right";
    EXPECT_EQ(app::ink(*shot, below, pal.panel), 0) << name << ": card " << i << " spills below";
  }
}

using K = cellaro::kern::ChartKind;

TEST(ChartWindow, TheEightKinds) {
  const std::vector<Spec> specs = {
      {K::Column, "A1:D7", "Umsatz nach Region"}, {K::StackedColumn, "A1:D7", ""},
      {K::Bar, "A1:D7", "Balken"},                {K::Line, "A1:D7", "Verlauf"},
      {K::Area, "A1:B7", ""},                     {K::Pie, "I1:J5", ""},
      {K::Donut, "I1:J5", "Kostenanteile"},       {K::Scatter, "L1:M9", ""},
  };
  shoot(specs, theme::LIGHT, 1.0f, 4, {1600, 760}, "chart_kinds_light");
  shoot(specs, theme::DARK, 1.0f, 4, {1600, 760}, "chart_kinds_dark");
}

TEST(ChartWindow, LongLabelsMissingHeaderAndNoNumbers) {
  const std::vector<Spec> specs = {
      {K::Column, "F1:G30", ""},       // no header: "Reihe 1", thinned labels
      {K::Bar, "F1:G12", ""},           // long labels cut to 30 % of the width
      {K::Line, "F1:G30", "Ohne Kopf"},
      {K::Column, "A1:A7", ""},         // labels only: no numbers
      {K::Pie, "B2:B7", "Mit Negativen"},  // negatives count as nothing
      {K::Column, "A1:D7", "In Zeilen", true},
  };
  shoot(specs, theme::LIGHT, 1.0f, 3, {1400, 760}, "chart_edges");
}

TEST(ChartWindow, ZoomedOut) {
  const std::vector<Spec> specs = {{K::Column, "A1:D7", "Klein"}, {K::Donut, "I1:J5", ""}};
  shoot(specs, theme::LIGHT, 0.6f, 2, {640, 260}, "chart_zoom_60");
}

// "Legend" ticked shows the legend on screen also for a chart of one series, as the PDF does:
// its swatch in the series colour stands in the card's bottom strip, below the axis labels.
TEST(ChartWindow, ATickedLegendShowsForOneSeries) {
  const gui::Vec2 size{900, 340};
  std::vector<cellaro::kern::Chart> charts;
  for (bool legend : {true, false}) {
    cellaro::kern::Chart c;
    c.kind = K::Column;
    c.data = *cellaro::kern::Area::parse("A1:B7");
    c.legend = legend;
    charts.push_back(c);
  }
  gui::WindowOptions o;
  o.title = "chart_legend";
  o.inner_size = size;
  o.position = gui::Vec2{20, 20};
  std::unique_ptr<gui::Loop> loop = app::open_loop(o, [&](gui::Context&) {
    return std::make_unique<Charts>(sheet(), charts, theme::LIGHT, 1.0f, 2);
  });
  ASSERT_TRUE(loop);
  for (int i = 0; i < 4; ++i) loop->step(0.02);
  auto shot = app::settled_screenshot(*loop, gui::ViewportId::root());
  ASSERT_TRUE(shot) << shot.error().message;
  app::save_shot(*shot, "chart_legend_one_series");
  const theme::Color swatch = series_color(0);
  auto swatch_pixels = [&](const gui::Rect& r) {
    int n = 0;
    for (int y = static_cast<int>(r.max.y) - 24; y < static_cast<int>(r.max.y) - 4; ++y)
      for (int x = static_cast<int>(r.min.x) + 4; x < static_cast<int>(r.max.x) - 4; ++x) {
        const std::uint8_t* px = shot->pixel(x, y);
        if (std::abs(px[0] - swatch.r) <= 2 && std::abs(px[1] - swatch.g) <= 2 && std::abs(px[2] - swatch.b) <= 2) ++n;
      }
    return n;
  };
  EXPECT_GT(swatch_pixels(Charts::place(0, 2, 2, size)), 30) << "legend ticked";
  EXPECT_EQ(swatch_pixels(Charts::place(1, 2, 2, size)), 0) << "legend not ticked";
}

}  // namespace
}  // namespace chart
