// Our glyph atlas for document text: bitmaps keyed by face, glyph, pixel size and a quarter-
// pixel horizontal offset, packed into RGBA pages that become textures of the GUI layer.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "plattform/text/font.h"

namespace plattform::text {

class GlyphAtlas {
 public:
  static constexpr int subpixel_steps = 4;
  static constexpr float max_pixel_size = 320;  // larger glyphs are drawn magnified

  struct Entry {
    uint16_t page = 0;
    int16_t left = 0, top = 0;   // bitmap offset from the pen position, pixels (top upwards)
    uint16_t width = 0, height = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float scale = 1;             // drawn size / rasterised size (> 1 only above max_pixel_size)
  };

  // `gpu` false keeps the pages in memory only (tests, offscreen rendering). Pages are made as
  // they are needed; small ones keep a window that shows little text light (each page is held
  // twice, here and as a texture).
  explicit GlyphAtlas(FontLibrary& fonts, int page_size = 512, int max_pages = 64, bool gpu = true);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph at a pixel size and a subpixel step (0 ≤ step < subpixel_steps); rasterised and
  // packed on first use. Null when the glyph has no pixels or the atlas is full this frame.
  const Entry* get(FaceId face, uint32_t glyph, float pixel_size, int subpixel_step);

  // Sends new glyphs to the textures (GL context current). Drawing calls it.
  void upload();
  // Called once per frame: when the pages ran full, everything is dropped and packed again,
  // and true tells the caller to repaint (glyphs were missing from this frame).
  bool end_frame();

  void* texture(int page) const;  // ImTextureID of a page
  int page_size() const { return page_size_; }
  size_t page_count() const;
  size_t glyph_count() const { return entries_.size(); }
  // One byte of coverage a pixel; the page's texture draws it as white of that opacity. Test hook.
  const std::vector<uint8_t>& page_coverage(int page) const;
  uint64_t generation() const { return generation_; }        // bumps when the atlas is cleared
  bool full() const { return overflow_; }  // glyphs were left out this frame: packed again at its end

 private:
  struct Page;
  bool place(int w, int h, int& page, int& x, int& y);
  FontLibrary& fonts_;
  int page_size_;
  int max_pages_;
  bool gpu_;
  bool overflow_ = false;
  uint64_t generation_ = 0;
  std::vector<std::unique_ptr<Page>> pages_;
  std::unordered_map<uint64_t, Entry> entries_;
  std::unordered_map<uint64_t, bool> empty_;  // glyphs without pixels (spaces)
};

}  // namespace plattform::text
