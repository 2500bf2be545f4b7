// CPU time of one Slidora window frame's slide drawing without a window: the current slide on
// the editing canvas and forty navigator thumbnails of a 100-slide deck (draw lists only,
// glyphs rasterised into memory pages; pictures come out as their grey stand-ins).
#include <benchmark/benchmark.h>

#include <string>

#include <imgui/imgui.h>

#include "testsupport/imgui.h"
#include "slidora/model/design.h"
#include "slidora/model/layout.h"
#include "plattform/text/atlas.h"
#include "slidora/ui/painter.h"

namespace {


void write(slidora::model::Shape& s, std::string_view text) {
  if (s.text) s.text->replace(0, 0, text, s.text->style_at(0));
}

slidora::model::Shape chart(slidora::model::Deck& deck, slidora::model::Rect frame, slidora::model::ChartKind kind) {
  slidora::model::Shape s = slidora::model::templates::new_shape(deck, frame, "rect");
  slidora::model::Chart c;
  c.kind = kind;
  c.categories = {"Q1", "Q2", "Q3", "Q4"};
  c.series = {{"Nord", {3, 7, 12, 5}, std::nullopt}, {"Süd", {4, 2.5, 6, 9}, std::nullopt}};
  c.title = "Umsatz";
  c.legend = true;
  s.kind.v = c;
  s.text.reset();
  return s;
}

// A hundred slides over every layout: titles and bullet lists written, every fifth slide with
// a chart, every seventh with a table, some shapes with text.
slidora::model::Deck hundred_slides() {
  slidora::model::Deck deck = slidora::model::templates::new_deck("Klassisch", "Bench", "2026-12-17T10:00:00Z");
  deck.slides.clear();
  for (int i = 0; i < 100; ++i) {
    const auto& layout = deck.layouts[static_cast<std::size_t>(i) % deck.layouts.size()];
    const std::size_t at = slidora::model::templates::add_slide(deck, layout.id, deck.slides.size());
    for (auto& s : deck.slides[at].shapes) {
      if (!s.placeholder) continue;
      if (s.placeholder->kind == slidora::model::PhKind::Title || s.placeholder->kind == slidora::model::PhKind::CenterTitle)
        write(s, "Folie " + std::to_string(i + 1) + ": Quartalsbericht");
      else if (s.placeholder->kind == slidora::model::PhKind::Body)
        write(s, "Umsatz über Plan\nNeue Kunden im Süden\nKosten stabil\nAusblick auf das nächste Jahr");
    }
    auto& shapes = deck.slides[at].shapes;
    if (i % 5 == 0) shapes.push_back(chart(deck, {520, 300, 380, 200}, slidora::model::ChartKind::Column));
    if (i % 7 == 0) {
      slidora::model::Shape t = slidora::model::templates::new_shape(deck, {60, 330, 400, 150}, "rect");
      slidora::model::Table table;
      table.cols = {100, 100, 100, 100};
      table.border = slidora::model::Line{slidora::model::Color::rgb(60, 60, 60), 1, slidora::model::Dash::Solid, slidora::model::Arrow::None,
                                 slidora::model::Arrow::None};
      for (int r = 0; r < 4; ++r) {
        slidora::model::Row row;
        row.height = 30;
        for (int c = 0; c < 4; ++c) {
          slidora::model::Cell cell;
          cell.text = slidora::model::TextBody::plain_text(std::to_string(r * 4 + c), {});
          row.cells.push_back(cell);
        }
        table.rows.push_back(row);
      }
      t.kind.v = table;
      t.text.reset();
      shapes.push_back(t);
    }
    if (i % 3 == 0) {
      slidora::model::Shape star = slidora::model::templates::new_shape(deck, {760, 40, 120, 120}, "star5");
      star.rot = 15;
      write(star, "Neu");
      shapes.push_back(star);
    }
  }
  return deck;
}

struct Frame {
  slidora::model::Deck deck = hundred_slides();
  plattform::text::FontLibrary library;
  plattform::text::GlyphAtlas atlas{library, 1024, 16, false};
  slidora::paint::Images images{std::size_t{64} << 20, [](const plattform::gui::Image&, plattform::gui::TextureOptions)
                                                  -> tl::expected<plattform::gui::Texture, plattform::Error> {
                         return tl::unexpected(plattform::Error{});
                       }};
  std::size_t current = 0;

  void draw() {
    ImGui::NewFrame();
    images.begin_frame();
    plattform::gui::Painter painter(ImGui::GetBackgroundDrawList());
    ImDrawList* list = painter.list();
    // Navigator: forty thumbnails 160 points wide in a column of two, hidden slides faded.
    const float thumb = 160.0f / deck.width;
    for (std::size_t k = 0; k < 40; ++k) {
      const std::size_t i = (current + k) % deck.slides.size();
      const plattform::gui::Vec2 origin{10 + static_cast<float>(k % 2) * 170, 10 + static_cast<float>(k / 2) * 100};
      list->PushClipRect(origin, {origin.x + 160, origin.y + deck.height * thumb}, true);
      slidora::paint::Paint p{painter, deck, images, &library, &atlas};
      p.origin = origin;
      p.zoom = thumb;
      p.slide_no = static_cast<unsigned>(i + 1);
      p.opacity = deck.slides[i].hidden ? 0.45f : 1;
      slidora::paint::slide(p, deck.slides[i], slidora::paint::neutral);
      list->PopClipRect();
    }
    // The canvas: the current slide 1,150 pixels wide, editing.
    slidora::paint::Paint p{painter, deck, images, &library, &atlas};
    p.origin = {380, 100};
    p.zoom = 1150.0f / deck.width;
    p.slide_no = static_cast<unsigned>(current + 1);
    p.editing = true;
    slidora::paint::slide(p, deck.slides[current], slidora::paint::neutral);
    ImGui::Render();
    atlas.end_frame();
    benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
  }
};

void BM_CanvasAnd40Thumbnails(benchmark::State& state) {
  const testsupport::HeadlessImGui h({.display = {1600, 1000}, .large_meshes = true});
  Frame f;
  for (int warm = 0; warm < 3; ++warm) f.draw();  // glyphs rasterised once
  std::size_t step = 0;
  for (auto _ : state) {
    f.current = (step++ * 7) % f.deck.slides.size();
    f.draw();
  }
}
BENCHMARK(BM_CanvasAnd40Thumbnails)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
