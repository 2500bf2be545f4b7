// Drawing galleys into an ImDrawList with our glyph atlas: highlights, glyph quads snapped to
// the pixel grid with quarter-pixel horizontal positions, underlines and strike lines; plus
// selections and carets, and a one-call helper for a string in any family and size.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <imgui/imgui.h>

#include "plattform/text/atlas.h"
#include "plattform/text/layout.h"

namespace plattform::text {

// Where and how large a galley appears: screen point = origin + galley unit × scale.
struct Placement {
  ImVec2 origin{0, 0};
  float scale = 1;             // points per layout unit (zoom, and 96/72 for point sizes)
  float pixels_per_point = 0;  // 0: ImGui's DisplayFramebufferScale
};

uint32_t to_im(Color c);  // straight-alpha ImU32

void draw_galley(ImDrawList* list, GlyphAtlas& atlas, const Galley& galley, const Placement& at);
void draw_selection(ImDrawList* list, const Galley& galley, uint32_t from, uint32_t to,
                    const Placement& at, Color color);
void draw_caret(ImDrawList* list, const Galley& galley, Cursor cursor, const Placement& at,  // kept public
                Color color, float width_points = 1.0f);

// A glyph as drawn: its place in the atlas, its rectangle in points and its colour.
struct GlyphQuad {
  const GlyphAtlas::Entry* entry;
  float x0, y0, x1, y1;
  ImU32 col;
};

// Layout cache and atlas together: what a program keeps once for all its windows.
class TextPainter {
 public:
  explicit TextPainter(FontLibrary& fonts) : fonts_(fonts), cache_(fonts), atlas_(fonts) {}
  FontLibrary& fonts() { return fonts_; }
  LayoutCache& cache() { return cache_; }
  GlyphAtlas& atlas() { return atlas_; }

  std::shared_ptr<const Galley> galley(const LayoutJob& job) { return cache_.get(job); }
  // Draws a string at `pos` (top-left) and returns its size in points. Its glyphs come from
  // the format's own face, rasterised on first use, whatever the interface fonts hold.
  ImVec2 text(ImDrawList* list, ImVec2 pos, std::string_view utf8, const TextFormat& format,
              float scale = 1);
  // The size text() gives the string, without drawing it (for centring and rows).
  ImVec2 measure(std::string_view utf8, const TextFormat& format, float scale = 1);
  void draw(ImDrawList* list, const Galley& galley, const Placement& at) {
    draw_galley(list, atlas_, galley, at);
  }
  // The same for a galley kept between frames (a page of text): drawn again at the same place
  // inside the same clip, its glyphs are not looked up again.
  void draw(ImDrawList* list, const std::shared_ptr<const Galley>& galley, const Placement& at);
  // True when the frame lacked glyphs and should be drawn again.
  bool end_frame();
  size_t kept_galleys() const { return kept_.size(); }  // test hook

 private:
  struct KeptGlyphs {
    std::weak_ptr<const Galley> galley;
    ImVec2 origin{0, 0};
    float scale = 0, ppp = 0;
    ImVec2 clip_min{0, 0}, clip_max{0, 0};
    uint64_t atlas_generation = 0;
    uint64_t frame = 0;  // drawn last
    std::vector<GlyphQuad> quads;
  };
  FontLibrary& fonts_;
  LayoutCache cache_;
  GlyphAtlas atlas_;
  std::unordered_map<const Galley*, KeptGlyphs> kept_;
  uint64_t frames_ = 0;
};

}  // namespace plattform::text
