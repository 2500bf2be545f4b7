// Painting the pages of one window every frame: desk, shadows, paper, border, watermark,
// header and footer tags, find and selection highlights, table grid, text with list markers,
// leader dots and formatting marks, inline pictures, spelling marks, the caret, the text an
// input method composes and the handles of a selected picture. `pages` wraps the painting in
// the scroll area and handles the pointer on it.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "penmoro/doc/editor.h"
#include "penmoro/layout/fonts.h"
#include "penmoro/layout/page.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/services.h"
#include "plattform/text/atlas.h"
#include "penmoro/spell/spell.h"
#include "penmoro/view/geometry.h"
#include "penmoro/view/state.h"

namespace penmoro::view {

// The window's text machinery: laying out the interface texts and drawing glyphs.
struct Fonts {
  penmoro::layout::FontContext& context;
  const penmoro::layout::FontSet& set;
  plattform::text::GlyphAtlas& atlas;
};

// One frame's painting inputs.
struct Canvas {
  ImDrawList* list = nullptr;
  Box clip;                 // the visible part of the scroll area
  float x0 = 0, y0 = 0;     // top-left of the reserved rectangle
  float available_width = 0;
  float pixels_per_point = 1;
  double now = 0;
  bool focused = false;
  plattform::gui::Color desk = plattform::gui::Color::rgb(60, 60, 60);
};

struct Painted {
  Column column;
  std::optional<Box> caret;  // view coordinates
  std::uint64_t caret_page = 0;
  bool repaint = false;      // a resize preview follows the pointer
  std::optional<double> blink_in;  // seconds until the blinking caret next appears or disappears
  std::optional<std::pair<std::uint64_t, std::uint64_t>> shown;  // first and last page painted
};

Painted paint_pages(const Canvas& c, const Fonts& f, const penmoro::layout::Layout& l, penmoro::doc::Editor& e, ViewState& v,
                    penmoro::spell::Speller* speller);

// The texture of a document picture, made once per picture content, scaled down when a side
// exceeds what a texture may have; null when the bytes do not decode, the picture decodes to
// more than the cap or no texture can be made. Such a picture is remembered in
// `failed_pictures`, drawn as a placeholder and never decoded again.
const plattform::gui::Texture* picture_texture(ViewState& v, const penmoro::doc::Image& image);

// Picture textures beyond this many bytes are let go after a frame, those drawn longest ago
// first; the ones the frame drew stay whatever their size.
inline constexpr std::uint64_t PICTURE_TEXTURE_BYTES = std::uint64_t{64} << 20;
void drop_old_textures(ViewState& v, std::uint64_t budget = PICTURE_TEXTURE_BYTES);

// The page view inside the current ImGui window: the scroll area, painting and pointer.
// Returns the caret's page. `launcher` opens links clicked with the command key.
std::uint64_t pages(const Fonts& f, penmoro::doc::Editor& e, const penmoro::layout::Layout& l, ViewState& v,
                    penmoro::spell::Speller* speller, plattform::gui::Color desk, double now,
                    plattform::gui::Launcher* launcher);

}  // namespace penmoro::view
