// CPU time of one frame of the Checker and Circle slide transitions on a 1920 × 1080 screen:
// the old slide once and the new one once per clip piece (up to 60), draw lists only.
#include <benchmark/benchmark.h>

#include <imgui/imgui.h>

#include <string>

#include "testsupport/imgui.h"
#include "slidora/model/design.h"
#include "slidora/model/layout.h"
#include "plattform/text/atlas.h"
#include "slidora/ui/painter.h"
#include "slidora/ui/show_anim.h"
#include "slidora/ui/transition.h"

namespace {

namespace gui = plattform::gui;


// Two content slides with a title, four bullets and a turned star with text.
slidora::model::Deck two_slides() {
  slidora::model::Deck deck = slidora::model::templates::new_deck("Klassisch", "Bench", "2026-12-17T10:00:00Z");
  deck.slides.clear();
  for (int i = 0; i < 2; ++i) {
    const std::size_t at = slidora::model::templates::add_slide(deck, deck.layouts[1].id, deck.slides.size());
    for (auto& s : deck.slides[at].shapes) {
      if (!s.placeholder || !s.text) continue;
      if (s.placeholder->kind == slidora::model::PhKind::Title) s.text->set_plain("Folie " + std::to_string(i + 1) + ": Quartalsbericht");
      else s.text->set_plain("Umsatz über Plan\nNeue Kunden im Süden\nKosten stabil\nAusblick auf das nächste Jahr");
    }
    slidora::model::Shape star = slidora::model::templates::new_shape(deck, {700, 60, 160, 160}, "star5");
    star.rot = 15;
    if (star.text) star.text->set_plain("Neu");
    deck.slides[at].shapes.push_back(star);
  }
  return deck;
}

struct Frame {
  slidora::model::Deck deck = two_slides();
  plattform::text::FontLibrary library;
  plattform::text::GlyphAtlas atlas{library, 1024, 16, false};
  slidora::paint::Images images{std::size_t{64} << 20, [](const gui::Image&, gui::TextureOptions)
                                                  -> tl::expected<gui::Texture, plattform::Error> {
                         return tl::unexpected(plattform::Error{});
                       }};

  void draw(slidora::model::TransitionKind kind, float e) {
    ImGui::NewFrame();
    images.begin_frame();
    gui::Painter painter(ImGui::GetBackgroundDrawList());
    ImDrawList* list = painter.list();
    const float scale = 1920.0f / deck.width;
    const gui::Rect r{{0, 0}, {1920, deck.height * scale}};
    slidora::model::Transition tr;
    tr.kind = kind;
    const slidora::show::Picture pic = slidora::show::picture(tr, r, scale, e);
    for (const slidora::show::Layer& l : pic.layers) {
      if (l.clip) list->PushClipRect({l.clip->min.x, l.clip->min.y}, {l.clip->max.x, l.clip->max.y}, true);
      const slidora::model::Slide& slide = deck.slides[l.old ? 0 : 1];
      slidora::paint::Paint p{painter, deck, images, &library, &atlas};
      p.origin = l.origin;
      p.zoom = l.scale;
      p.opacity = l.opacity;
      slidora::paint::slide(p, slide, slidora::show::fx_of(deck, slide, 0, l.old ? slidora::show::BUILT : slidora::show::BEFORE));
      if (l.clip) list->PopClipRect();
    }
    ImGui::Render();
    atlas.end_frame();
    benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
  }
};

void run(benchmark::State& state, slidora::model::TransitionKind kind) {
  const testsupport::HeadlessImGui h({.display = {1920, 1080}, .large_meshes = true});
  Frame f;
  for (int warm = 0; warm < 3; ++warm) f.draw(kind, 0.5f);  // glyphs rasterised once
  int k = 0;
  for (auto _ : state) f.draw(kind, 0.2f + 0.6f * static_cast<float>(k++ % 10) / 10);
}

void BM_CheckerFrame(benchmark::State& state) { run(state, slidora::model::TransitionKind::Checker); }
void BM_CircleFrame(benchmark::State& state) { run(state, slidora::model::TransitionKind::Circle); }
BENCHMARK(BM_CheckerFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_CircleFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
