// Glyph atlas pages: shelf packing in memory, uploaded by rows that changed.
#include "plattform/text/atlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "plattform/gui/texture.h"

namespace plattform::text {

struct GlyphAtlas::Page {
  struct Shelf {
    int y, height, x;
  };
  std::vector<uint8_t> coverage;  // one byte a pixel, drawn as white of that opacity
  std::vector<Shelf> shelves;
  int next_y = 0;
  int dirty_y0 = 0, dirty_y1 = 0;  // rows to upload
  gui::Texture texture;
};

namespace {

constexpr int padding = 1;  // keeps bilinear sampling from reaching the neighbours

uint64_t key_of(FaceId face, uint32_t glyph, int size_quarters, int step) {
  return (static_cast<uint64_t>(face) << 40) | (static_cast<uint64_t>(glyph & 0xFFFF) << 24) |
         (static_cast<uint64_t>(size_quarters & 0x3FFFFF) << 2) | static_cast<uint64_t>(step & 3);
}

}  // namespace

GlyphAtlas::GlyphAtlas(FontLibrary& fonts, int page_size, int max_pages, bool gpu)
    : fonts_(fonts), page_size_(page_size), max_pages_(max_pages), gpu_(gpu) {}

GlyphAtlas::~GlyphAtlas() = default;

size_t GlyphAtlas::page_count() const { return pages_.size(); }

const std::vector<uint8_t>& GlyphAtlas::page_coverage(int page) const { return pages_[page]->coverage; }

void* GlyphAtlas::texture(int page) const {
  if (page < 0 || page >= static_cast<int>(pages_.size())) return nullptr;
  return pages_[page]->texture.id();
}

bool GlyphAtlas::place(int w, int h, int& page, int& x, int& y) {
  w += padding;
  h += padding;
  if (w > page_size_ || h > page_size_) return false;
  for (size_t p = 0; p <= pages_.size(); ++p) {
    if (p == pages_.size()) {
      if (static_cast<int>(pages_.size()) >= max_pages_) return false;
      auto fresh = std::make_unique<Page>();
      fresh->coverage.assign(static_cast<size_t>(page_size_) * page_size_, 0);
      fresh->dirty_y1 = page_size_;
      pages_.push_back(std::move(fresh));
    }
    Page& pg = *pages_[p];
    Page::Shelf* best = nullptr;
    for (Page::Shelf& s : pg.shelves) {
      if (s.height >= h && s.height <= h + h / 3 + 2 && s.x + w <= page_size_ &&
          (!best || s.height < best->height)) {
        best = &s;
      }
    }
    if (!best && pg.next_y + h <= page_size_) {
      pg.shelves.push_back({pg.next_y, h, 0});
      pg.next_y += h;
      best = &pg.shelves.back();
    }
    if (best) {
      page = static_cast<int>(p);
      x = best->x;
      y = best->y;
      best->x += w;
      return true;
    }
  }
  return false;
}

const GlyphAtlas::Entry* GlyphAtlas::get(FaceId face, uint32_t glyph, float pixel_size, int step) {
  float raster_size = std::min(pixel_size, max_pixel_size);
  int quarters = static_cast<int>(std::lround(raster_size * 4));
  if (quarters <= 0) return nullptr;
  step = std::clamp(step, 0, subpixel_steps - 1);
  uint64_t key = key_of(face, glyph, quarters, step);
  if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
  if (empty_.count(key) || overflow_) return nullptr;

  GlyphBitmap bm = fonts_.rasterize(face, glyph, static_cast<float>(quarters) / 4,
                                    static_cast<float>(step) / subpixel_steps);
  if (bm.width == 0 || bm.height == 0) {
    empty_.emplace(key, true);
    return nullptr;
  }
  int page = 0, x = 0, y = 0;
  if (!place(bm.width, bm.height, page, x, y)) {
    overflow_ = true;
    return nullptr;
  }
  Page& pg = *pages_[page];
  for (int row = 0; row < bm.height; ++row) {
    std::memcpy(&pg.coverage[static_cast<size_t>(y + row) * page_size_ + x],
                &bm.coverage[static_cast<size_t>(row) * bm.width], static_cast<size_t>(bm.width));
  }
  if (pg.dirty_y0 == pg.dirty_y1) {
    pg.dirty_y0 = y;
    pg.dirty_y1 = y + bm.height;
  } else {
    pg.dirty_y0 = std::min(pg.dirty_y0, y);
    pg.dirty_y1 = std::max(pg.dirty_y1, y + bm.height);
  }
  Entry e;
  e.page = static_cast<uint16_t>(page);
  e.left = static_cast<int16_t>(bm.left);
  e.top = static_cast<int16_t>(bm.top);
  e.width = static_cast<uint16_t>(bm.width);
  e.height = static_cast<uint16_t>(bm.height);
  float inv = 1.0f / static_cast<float>(page_size_);
  e.u0 = static_cast<float>(x) * inv;
  e.v0 = static_cast<float>(y) * inv;
  e.u1 = static_cast<float>(x + bm.width) * inv;
  e.v1 = static_cast<float>(y + bm.height) * inv;
  e.scale = pixel_size / (static_cast<float>(quarters) / 4);
  return &entries_.emplace(key, e).first->second;
}

void GlyphAtlas::upload() {
  if (!gpu_ || !gui::graphics_available()) return;
  for (auto& p : pages_) {
    Page& pg = *p;
    if (!pg.texture.valid()) {
      auto tex = gui::Texture::create_coverage(page_size_, page_size_, pg.coverage.data(), gui::TextureOptions{});
      if (tex) pg.texture = std::move(*tex);
      pg.dirty_y0 = pg.dirty_y1 = 0;
      continue;
    }
    if (pg.dirty_y0 < pg.dirty_y1) {
      pg.texture.update(0, pg.dirty_y0, page_size_, pg.dirty_y1 - pg.dirty_y0,
                        &pg.coverage[static_cast<size_t>(pg.dirty_y0) * page_size_]);
      pg.dirty_y0 = pg.dirty_y1 = 0;
    }
  }
}

bool GlyphAtlas::end_frame() {
  if (!overflow_) return false;
  overflow_ = false;
  entries_.clear();
  empty_.clear();
  ++generation_;
  for (auto& p : pages_) {
    Page& pg = *p;
    std::fill(pg.coverage.begin(), pg.coverage.end(), uint8_t{0});
    pg.shelves.clear();
    pg.next_y = 0;
    pg.dirty_y0 = 0;
    pg.dirty_y1 = page_size_;
  }
  return true;
}

}  // namespace plattform::text
