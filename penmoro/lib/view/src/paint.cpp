#include "penmoro/view/paint.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <imgui/imgui.h>
#include <stb/stb_image_resize.h>

#include "penmoro/editor/context_menu.h"
#include "penmoro/editor/objects.h"
#include "penmoro/layout/text.h"
#include "look/widgets.h"
#include "plattform/gui/items.h"
#include "plattform/picture_decode.h"
#include "plattform/gui/painter.h"
#include "plattform/text/utf.h"
#include "plattform/catalogue.h"
#include "penmoro/view/text_rows.h"
#include "penmoro/view/input.h"

namespace penmoro::view {
namespace {

using plattform::gui::Color;

ImU32 im(Color c) { return c.to_im(); }
ImU32 im(penmoro::layout::Rgba c, float opacity) {
  if (c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0) c.a = 255;  // no colour: black
  return IM_COL32(c.r, c.g, c.b, static_cast<int>(std::lround(c.a * opacity)));
}

constexpr Color SHADOW = Color::premultiplied(0, 0, 0, 40);
constexpr Color BORDER = Color::rgb(50, 50, 50);
constexpr Color TAG = Color::rgb(42, 95, 158);
constexpr Color FIND = Color::premultiplied(110, 92, 0, 110);
constexpr Color SEL_FOCUSED = Color::premultiplied(18, 37, 67, 70);
constexpr Color SEL_UNFOCUSED = Color::premultiplied(24, 24, 24, 50);
constexpr Color GRID = Color::rgb(90, 90, 90);
constexpr Color GRID_DIM = Color::rgb(180, 180, 180);
constexpr penmoro::layout::Rgba LEADER{40, 40, 40, 255};
constexpr penmoro::layout::Rgba LEADER_DIM{140, 140, 140, 255};
constexpr double CARET_ON = 0.55;  // of each second after the last keystroke, the caret shows
constexpr double CARET_BLINKS = 10;  // seconds after the last keystroke or click
constexpr const char* CONTEXT_MENU = "penmoro-context";
constexpr penmoro::layout::Rgba MARKS{70, 110, 170, 255};
constexpr Color SPELLING = Color::rgb(220, 40, 40);
constexpr Color PICTURE = Color::rgb(66, 133, 244);
constexpr Color PLACEHOLDER = Color::rgb(232, 232, 232);
constexpr Color PLACEHOLDER_LINE = Color::rgb(160, 160, 160);

// Decoded pictures stay under 256 MiB; larger sides than any driver gives are scaled down.
constexpr std::uint64_t MAX_PICTURE_PIXELS = std::uint64_t{64} << 20;
constexpr int MAX_TEXTURE_SIDE = 8192;

// Where a picture cannot be shown: a grey box of its size, crossed.
void placeholder(ImDrawList* list, ImVec2 a, ImVec2 b) {
  list->AddRectFilled(a, b, im(PLACEHOLDER));
  list->AddRect(a, b, im(PLACEHOLDER_LINE));
  list->AddLine(a, b, im(PLACEHOLDER_LINE));
  list->AddLine({a.x, b.y}, {b.x, a.y}, im(PLACEHOLDER_LINE));
}
constexpr Color CARET = Color::rgb(10, 10, 10);
constexpr Color PREVIEW = Color::premultiplied(8, 16, 29, 31);

struct Highlight {
  std::uint64_t page;
  Box rect;
  Color color;
};

// A 2D rotation about a pivot; angle 0 is the identity.
struct Turn {
  float angle = 0;
  ImVec2 pivot{0, 0};
  ImVec2 apply(ImVec2 p) const {
    if (angle == 0) return p;
    const float c = std::cos(angle), s = std::sin(angle);
    const float dx = p.x - pivot.x, dy = p.y - pivot.y;
    return {pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c};
  }
};

class TextDrawer {
 public:
  TextDrawer(const Canvas& c, const Fonts& f) : c_(c), f_(f) {}

  // Rows [first, end) of a laid-out text with its top-left at o.
  void rows(const penmoro::layout::Text& t, std::uint64_t first, std::uint64_t end, ImVec2 o, float opacity,
            const Turn& turn = {}) {
    ImDrawList* list = c_.list;
    const float ppp = c_.pixels_per_point;
    for (std::uint64_t r = first; r < end && r < t.rows.size(); ++r) {
      const penmoro::layout::TextLine& row = t.rows[r];
      for (std::uint32_t k = row.start; k < row.end() && k < t.glyphs.size(); ++k) {
        const penmoro::layout::Glyph& g = t.glyphs[k];
        if (g.section >= t.job.sections.size()) continue;
        const penmoro::layout::TextFormat& fmt = t.job.sections[g.section].format;
        const float x = o.x + row.x + g.x, top = o.y + row.y, base = top + g.baseline;
        if (turn.angle == 0) {
          if (fmt.background && fmt.background->a != 0)
            list->AddRectFilled({x, top}, {x + g.advance, top + row.height}, im(*fmt.background, opacity));
          const float thick = std::max(fmt.size / 14.0f, 0.5f);
          if (fmt.underline && fmt.underline->width > 0)
            list->AddRectFilled({x, base + 0.12f * fmt.size}, {x + g.advance, base + 0.12f * fmt.size + thick},
                                im(fmt.color, opacity));
          if (fmt.strike && fmt.strike->width > 0)
            list->AddRectFilled({x, base - 0.3f * fmt.size}, {x + g.advance, base - 0.3f * fmt.size + thick},
                                im(fmt.color, opacity));
        }
        if (g.ch == ' ' || g.ch == '\t' || g.ch == '\n' || g.ch == 0xA0 || g.ch == 0xFFFC) continue;  // pictures are drawn apart
        if (g.joined) continue;  // the glyph of the character before draws it
        glyph(g, fmt.size, x, base, im(fmt.color, opacity), turn, ppp);
      }
    }
  }

  void finish() { f_.atlas.upload(); }

 private:
  void glyph(const penmoro::layout::Glyph& g, float size, float x, float base, ImU32 col, const Turn& turn, float ppp) {
    const float gx = x * ppp;
    float fx = std::floor(gx);
    int step = static_cast<int>(std::lround((gx - fx) * plattform::text::GlyphAtlas::subpixel_steps));
    if (step == plattform::text::GlyphAtlas::subpixel_steps) {
      fx += 1;
      step = 0;
    }
    const float by = std::round(base * ppp);
    const auto* e = f_.atlas.get(g.face, g.id, size * ppp, step);
    if (e == nullptr) return;
    const float s = e->scale;
    const float x0 = (fx + static_cast<float>(e->left) * s) / ppp, y0 = (by - static_cast<float>(e->top) * s) / ppp;
    const float x1 = x0 + static_cast<float>(e->width) * s / ppp, y1 = y0 + static_cast<float>(e->height) * s / ppp;
    f_.atlas.upload();
    ImTextureID tex = f_.atlas.texture(e->page);
    c_.list->AddImageQuad(tex, turn.apply({x0, y0}), turn.apply({x1, y0}), turn.apply({x1, y1}), turn.apply({x0, y1}),
                          {e->u0, e->v0}, {e->u1, e->v0}, {e->u1, e->v1}, {e->u0, e->v1}, col);
  }

  const Canvas& c_;
  const Fonts& f_;
};

penmoro::layout::TextRef ui_text(const Fonts& f, std::string_view text, bool bold, float size, penmoro::layout::Rgba color) {
  penmoro::layout::TextJob job;
  penmoro::layout::TextFormat fmt;
  fmt.family = f.set.family("Inter", bold, false).family;
  fmt.size = size;
  fmt.line_height = f.context.row_height(fmt.family, size);
  fmt.color = color;
  job.append(plattform::text::decode_utf8(text), fmt);
  return penmoro::layout::lay_out(f.context, std::move(job));
}

float text_height(const penmoro::layout::Text& t) {
  if (t.rows.empty()) return 0;
  return t.rows.back().y + t.rows.back().height - t.rows.front().y;
}

std::size_t char_count(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char ch : s) n += (ch & 0xC0) != 0x80;
  return n;
}

struct PieceAt {
  const penmoro::layout::Text* text;
  const std::vector<penmoro::layout::Leader>* leaders;
  const std::optional<penmoro::layout::Marker>* marker;
  std::uint64_t first_row, end_row;
  float x, y;
};

}  // namespace

const plattform::gui::Texture* picture_texture(ViewState& v, const penmoro::doc::Image& image) {
  if (auto it = v.textures.find(image.hash); it != v.textures.end()) {
    v.texture_frames[image.hash] = v.frames;
    return &it->second;
  }
  if (v.failed_pictures.count(image.hash) || !plattform::gui::graphics_available()) return nullptr;
  // A picture that cannot be shown is remembered: it is drawn as a placeholder from then on
  // and never decoded again.
  auto failed = [&]() -> const plattform::gui::Texture* {
    v.failed_pictures.insert(image.hash);
    return nullptr;
  };
  // The header's size first: a picture over the cap is never decoded.
  auto decoded = plattform::decode_picture(image.data, MAX_PICTURE_PIXELS);
  if (!decoded) return failed();
  const int w = decoded->width, h = decoded->height;
  const unsigned char* px = decoded->rgba.data();
  tl::expected<plattform::gui::Texture, plattform::Error> tex;
  if (w > MAX_TEXTURE_SIDE || h > MAX_TEXTURE_SIDE) {
    const double f = std::min(double(MAX_TEXTURE_SIDE) / w, double(MAX_TEXTURE_SIDE) / h);
    const int sw = std::clamp(static_cast<int>(w * f), 1, MAX_TEXTURE_SIDE);
    const int sh = std::clamp(static_cast<int>(h * f), 1, MAX_TEXTURE_SIDE);
    std::vector<unsigned char> small(std::size_t(sw) * std::size_t(sh) * 4);
    if (stbir_resize_uint8(px, w, h, 0, small.data(), sw, sh, 0, 4) == 0) return failed();
    tex = plattform::gui::Texture::create(sw, sh, small.data(), {true, false});
  } else {
    tex = plattform::gui::Texture::create(w, h, px, {true, false});
  }
  if (!tex) return failed();
  v.texture_frames[image.hash] = v.frames;
  return &v.textures.emplace(image.hash, std::move(*tex)).first->second;
}

void drop_old_textures(ViewState& v, std::uint64_t budget) {
  auto bytes = [](const plattform::gui::Texture& t) {
    return static_cast<std::uint64_t>(t.width()) * static_cast<std::uint64_t>(t.height()) * 4;
  };
  std::uint64_t held = 0;
  for (const auto& [hash, t] : v.textures) held += bytes(t);
  if (held <= budget) return;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> by_age;  // (frame, hash)
  for (const auto& [hash, t] : v.textures) {
    const auto f = v.texture_frames.find(hash);
    by_age.emplace_back(f == v.texture_frames.end() ? 0 : f->second, hash);
  }
  std::sort(by_age.begin(), by_age.end());
  for (const auto& [frame, hash] : by_age) {
    if (held <= budget || frame == v.frames) break;
    auto it = v.textures.find(hash);
    held -= bytes(it->second);
    v.textures.erase(it);
    v.texture_frames.erase(hash);
  }
}

Painted paint_pages(const Canvas& c, const Fonts& f, const penmoro::layout::Layout& l, penmoro::doc::Editor& e, ViewState& v,
                    penmoro::spell::Speller* speller) {
  Painted out;
  ImDrawList* list = c.list;
  const Column col = column(l, c.x0, c.y0, c.available_width);
  out.column = col;
  v.picture_frame.reset();
  const float scale = l.scale;
  const penmoro::doc::Doc& d = e.doc;
  TextDrawer text(c, f);

  list->AddRectFilled({c.clip.x0, c.clip.y0}, {c.clip.x1, c.clip.y1}, im(c.desk));
  const bool any = !(col.x - 8 > c.clip.x1);

  // The pages painted, and the boxes with a piece on them: highlights are asked for those
  // only, so that a frame costs what it shows at any length.
  std::size_t shown_from = SIZE_MAX, shown_to = 0;
  for (std::uint64_t k = 0; any && k < col.n; ++k) {
    if (!page_visible(col, k, c.clip)) continue;
    if (!out.shown) out.shown = {k, k};
    out.shown->second = k;
    if (k < l.pages.size())
      for (const auto& [bi, pi] : l.pages[k]) {
        (void)pi;
        shown_from = std::min<std::size_t>(shown_from, bi);
        shown_to = std::max<std::size_t>(shown_to, bi);
      }
  }

  // Highlights: find matches under the selection.
  std::vector<Highlight> lights;
  if (shown_from <= shown_to) {
    auto shown_spans = [&](penmoro::doc::Pos a, penmoro::doc::Pos b) { return l.spans(d.body, a, b, shown_from, shown_to); };
    if (!e.find_text.empty() && e.find_revision == e.revision)
      for (const auto& [a, b] : e.find_matches)
        if (b.para >= shown_from && a.para <= shown_to)
          for (const penmoro::layout::PageRect& r : shown_spans(a, b)) lights.push_back({r.page, {r.x0, r.y0, r.x1, r.y1}, FIND});
    if (!e.sel.collapsed())
      for (const penmoro::layout::PageRect& r : shown_spans(e.sel.start(), e.sel.end()))
        lights.push_back({r.page, {r.x0, r.y0, r.x1, r.y1}, c.focused ? SEL_FOCUSED : SEL_UNFOCUSED});
  }

  // Spelling spans of the paragraphs on visible pages, the word at the caret left alone.
  std::vector<penmoro::layout::PageRect> misspelled;
  if (speller != nullptr && l.story == penmoro::doc::Story::Body && any) {
    std::set<std::uint64_t> seen;
    for (std::uint64_t k = 0; k < col.n && k < l.pages.size(); ++k) {
      if (!page_visible(col, k, c.clip, 0)) continue;
      for (const auto& [bi, pi] : l.pages[k]) {
        (void)pi;
        if (bi >= d.body.size() || !seen.insert(bi).second) continue;
        for (const penmoro::spell::Range& r : penmoro::view::misspelled(*speller, d.body[bi])) {
          if (e.sel.collapsed() && e.sel.caret.para == bi && r.first <= e.sel.caret.offset &&
              e.sel.caret.offset <= r.second)
            continue;
          for (const penmoro::layout::PageRect& s : l.spans(d.body, {bi, r.first}, {bi, r.second})) misspelled.push_back(s);
        }
      }
    }
  }

  const Color paper = d.page_color ? Color::rgb(d.page_color->r, d.page_color->g, d.page_color->b) : Color::rgb(255, 255, 255);
  plattform::gui::Painter painter(list);

  auto draw_piece = [&](const PieceAt& p, float X, float T, float opacity, bool dim, bool marks) {
    const penmoro::layout::Text& t = *p.text;
    if (p.first_row >= t.rows.size() || p.end_row > t.rows.size() || p.first_row >= p.end_row) return;
    const ImVec2 o{X + p.x, T + p.y};
    const penmoro::layout::TextLine& first = t.rows[p.first_row];
    const penmoro::layout::TextLine& last = t.rows[p.end_row - 1];
    const ImVec2 cmin{std::max(X, c.clip.x0), std::max(first.y + o.y - 1, c.clip.y0)};
    const ImVec2 cmax{std::min(X + col.w, c.clip.x1), std::min(last.y + last.height + o.y + 1, c.clip.y1)};
    if (cmin.x >= cmax.x || cmin.y >= cmax.y) return;
    list->PushClipRect(cmin, cmax, true);
    text.rows(t, p.first_row, p.end_row, o, opacity);
    const penmoro::layout::Rgba dot = dim ? LEADER_DIM : LEADER;
    const float radius = std::max(0.6f * scale, 0.8f);
    for (const penmoro::layout::Leader& ld : *p.leaders)
      for (float x = ld.x0; x < ld.x1; x += 3.5f * scale) list->AddCircleFilled({o.x + x, o.y + ld.y}, radius, im(dot, 1));
    if (marks) {
      for (std::uint64_t r = p.first_row; r < p.end_row; ++r) {
        const penmoro::layout::TextLine& row = t.rows[r];
        const float y62 = o.y + row.y + 0.62f * row.height;
        for (std::uint32_t k = row.start; k < row.end() && k < t.glyphs.size(); ++k) {
          const penmoro::layout::Glyph& g = t.glyphs[k];
          const float xc = o.x + row.x + g.x + g.advance / 2;
          if (g.ch == ' ') list->AddCircleFilled({xc, y62 - 2 * scale}, std::max(0.7f * scale, 0.8f), im(MARKS, 1));
          if (g.ch == '\t') {
            auto arrow = ui_text(f, "\u2192", false, 10 * scale, MARKS);
            text.rows(*arrow, 0, arrow->rows.size(), {xc - arrow->width / 2, y62 - text_height(*arrow) / 2}, 1);
          }
        }
        if (r + 1 == t.rows.size()) {
          auto pilcrow = ui_text(f, "\u00B6", false, 10 * scale, MARKS);
          text.rows(*pilcrow, 0, pilcrow->rows.size(),
                    {o.x + row.x + row.width + 2, o.y + row.y + row.height / 2 - text_height(*pilcrow) / 2}, 1);
        }
      }
    }
    if (p.first_row == 0 && p.marker->has_value()) {
      const penmoro::layout::Marker& m = **p.marker;
      penmoro::layout::Rgba mc = m.color;
      if (dim) mc = {static_cast<std::uint8_t>(std::lround(mc.r * 0.45f)), static_cast<std::uint8_t>(std::lround(mc.g * 0.45f)),
                     static_cast<std::uint8_t>(std::lround(mc.b * 0.45f)), static_cast<std::uint8_t>(std::lround(mc.a * 0.45f))};
      penmoro::layout::TextJob job;
      penmoro::layout::TextFormat fmt;
      fmt.family = m.family;
      fmt.size = m.size;
      fmt.line_height = f.context.row_height(fmt.family, m.size);
      fmt.color = mc;
      job.append(plattform::text::decode_utf8(m.text), fmt);
      auto mt = penmoro::layout::lay_out(f.context, std::move(job));
      float y;
      if (dim) {
        y = o.y + first.y + first.height / 2 - text_height(*mt) / 2;
      } else {
        const float a_row = first.count > 0 && first.start < t.glyphs.size() ? t.glyphs[first.start].baseline : 0.8f * first.height;
        const float a_mark = !mt->glyphs.empty() ? mt->glyphs[0].baseline : 0.8f * text_height(*mt);
        y = o.y + first.y + a_row - a_mark;
      }
      list->PopClipRect();
      list->PushClipRect({c.clip.x0, c.clip.y0}, {c.clip.x1, c.clip.y1}, true);
      text.rows(*mt, 0, mt->rows.size(), {X + m.x, y}, 1);
    }
    list->PopClipRect();
  };

  for (std::uint64_t k = 0; any && k < col.n; ++k) {
    if (!page_visible(col, k, c.clip)) continue;
    const float X = col.x, T = col.top(k), W = col.w, H = col.h;
    painter.shadow({{X, T + 2}, {X + W, T + 2 + H}}, 0, 10, SHADOW);
    list->AddRectFilled({X, T}, {X + W, T + H}, im(paper));
    if (d.page_border) {
      const float in = 24 * scale;
      list->AddRect({X + in, T + in}, {X + W - in, T + H - in}, im(BORDER), 0, 0, std::max(0.75f * scale, 1.0f));
    }
    if (d.watermark_text && !d.watermark_text->empty()) {
      auto wt = ui_text(f, *d.watermark_text, true, 80 * scale, {190, 190, 190, 255});
      const float w = wt->width, h = text_height(*wt);
      const auto [ox, oy] = watermark_origin(X + W / 2, T + H / 2, w, h);
      list->PushClipRect({X, T}, {X + W, T + H}, true);
      text.rows(*wt, 0, wt->rows.size(), {ox, oy}, 0.5f, Turn{-static_cast<float>(M_PI) / 4, {ox, oy}});
      list->PopClipRect();
    }
    if (d.watermark_picture && d.watermark_picture->first) {
      const penmoro::doc::Image& img = *d.watermark_picture->first;
      if (const auto* tex = picture_texture(v, img)) {
        const float cx = X + (d.margins[3] + (d.page_width - d.margins[1] - d.margins[3]) / 2) * scale;
        const float cy = T + (d.margins[0] + (d.page_height - d.margins[2] - d.margins[0]) / 2) * scale;
        const float w = img.width * scale, h = img.height * scale;
        const ImU32 tint = d.watermark_picture->second ? im(Color::premultiplied(38, 38, 38, 38)) : IM_COL32_WHITE;
        list->AddImage(tex->id(), {cx - w / 2, cy - h / 2}, {cx + w / 2, cy + h / 2}, {0, 0}, {1, 1}, tint);
      }
    }
    if (l.story != penmoro::doc::Story::Body) {
      const bool header = l.story == penmoro::doc::Story::Header;
      const float y = header ? T + d.margins[0] * scale : T + H - d.margins[2] * scale;
      for (float x = X; x < X + W; x += 7) list->AddLine({x, y}, {std::min(x + 4, X + W), y}, im(TAG), 1);
      auto label = ui_text(f, std::string(text_of(header ? "Header" : "Footer")), false, 11, {255, 255, 255, 255});
      const float w = label->width, h = text_height(*label), dy = header ? 2 : -(h + 6);
      list->AddRectFilled({X + 8, y + dy}, {X + 18 + w, y + dy + h + 4}, im(TAG), 3);
      text.rows(*label, 0, label->rows.size(), {X + 13, y + dy + 2}, 1);
    }
    for (const penmoro::layout::CellRect& cr : l.cells)
      if (cr.page == k && cr.fill)
        list->AddRectFilled({X + cr.x0, T + cr.y0}, {X + cr.x1, T + cr.y1}, IM_COL32(cr.fill->r, cr.fill->g, cr.fill->b, 255));
    for (const Highlight& h : lights)
      if (h.page == k) list->AddRectFilled({X + h.rect.x0, T + h.rect.y0}, {X + h.rect.x1, T + h.rect.y1}, im(h.color));
    for (const penmoro::layout::CellRect& cr : l.cells) {
      if (cr.page != k) continue;
      // A body table draws its style's grid line; header and footer tables stay dimmed.
      const bool own = l.story == penmoro::doc::Story::Body && cr.border;
      const ImU32 line = own ? IM_COL32(cr.border->r, cr.border->g, cr.border->b, 255)
                             : im(l.story == penmoro::doc::Story::Body ? GRID : GRID_DIM);
      list->AddRect({X + cr.x0, T + cr.y0}, {X + cr.x1, T + cr.y1}, line, 0, 0,
                    own ? std::clamp(cr.border_width * scale, 1.0f, 12.0f) : 1.0f);
    }
    for (const penmoro::layout::Decor& dc : l.decors)
      if (dc.page == k && dc.text) {
        const penmoro::layout::TextRef shaped = l.shaped(dc.text);
        draw_piece({shaped.get(), &dc.leaders, &dc.marker, dc.first_row, dc.end_row, dc.x, dc.y}, X, T, 0.45f, true, false);
      }
    if (k < l.pages.size()) {
      for (const auto& [bi, pi] : l.pages[k]) {
        if (bi >= l.boxes.size() || pi >= l.boxes[bi].pieces.size()) continue;
        const penmoro::layout::ParaBox& box = l.boxes[bi];
        const penmoro::layout::Piece& p = box.pieces[pi];
        if (!box.text) continue;
        const penmoro::layout::TextRef shaped = l.shaped(box.text);
        draw_piece({shaped.get(), &box.leaders, &box.marker, p.first_row, p.end_row, p.x, p.y}, X, T, 1, false, v.show_marks);
        // Inline pictures of this piece.
        if (bi >= d.body.size()) continue;
        const penmoro::layout::Text& t = *shaped;
        std::size_t ch = 0;
        for (const penmoro::doc::Run& run : d.body[bi].runs) {
          const std::size_t at = ch;
          ch += char_count(run.text);
          if (!run.image) continue;
          for (std::uint64_t r = p.first_row; r < p.end_row && r < t.rows.size(); ++r) {
            const penmoro::layout::TextLine& row = t.rows[r];
            if (!(row.start <= at && at < row.start + row.count) || at >= t.glyphs.size()) continue;
            const auto* tex = picture_texture(v, *run.image);
            if (tex == nullptr && !v.failed_pictures.count(run.image->hash)) break;
            const float w = run.image->width * scale, h = run.image->height * scale, cw = box.x1 - box.x0;
            const float fac = (w > 0 && cw < w) ? cw / w : 1;
            const float x0 = X + p.x + row.x + t.glyphs[at].x, y1 = T + p.y + row.y + row.height - scale;
            const Box rect{x0, y1 - fac * h, x0 + fac * w, y1};
            if (tex) list->AddImage(tex->id(), {rect.x0, rect.y0}, {rect.x1, rect.y1});
            else placeholder(list, {rect.x0, rect.y0}, {rect.x1, rect.y1});
            if (e.sel.start() == penmoro::doc::Pos{bi, at} && e.sel.end() == penmoro::doc::Pos{bi, at + 1}) {
              list->AddRect({rect.x0 - 1, rect.y0 - 1}, {rect.x1 + 1, rect.y1 + 1}, im(PICTURE), 0, 0, 2);
              v.picture_frame = PictureFrame{rect, cw};
            }
            break;
          }
        }
      }
    }
    for (const penmoro::layout::PageRect& s : misspelled) {
      if (s.page != k) continue;
      const auto pts = zigzag({X + s.x0, T + s.y0, X + s.x1, T + s.y1}, scale);
      for (std::size_t i = 1; i < pts.size(); ++i)
        list->AddLine({pts[i - 1].first, pts[i - 1].second}, {pts[i].first, pts[i].second}, im(SPELLING), 1);
    }
  }

  // Caret and composed text.
  if (auto at = l.caret(e.sel.caret.para, e.sel.caret.offset)) {
    const auto [page, r] = *at;
    out.caret_page = page;
    const Box K{col.x + r.x0, col.top(page) + r.y0, col.x + r.x1, col.top(page) + r.y1};
    out.caret = K;
    if (!e.preedit.empty()) {
      auto pt = ui_text(f, e.preedit, false, 0.75f * (K.y1 - K.y0), {0, 0, 0, 255});
      const float w = pt->width, h = text_height(*pt);
      list->AddRectFilled({K.x0, K.y1 - h}, {K.x0 + w, K.y1}, IM_COL32_WHITE);
      text.rows(*pt, 0, pt->rows.size(), {K.x0, K.y1 - h}, 1);
      list->AddLine({K.x0, K.y1}, {K.x0 + w, K.y1}, IM_COL32_BLACK, 1);
    }
    // A selection shows no caret, so nothing blinks.
    if (c.focused && e.sel.collapsed()) {
      const double t = std::max(0.0, c.now - v.blink_start);
      const double phase = t - std::floor(t);
      // Left alone long enough, the caret stops blinking and stays on: a window at rest draws
      // no frames.
      const bool resting = t >= CARET_BLINKS;
      if (resting || phase < CARET_ON) list->AddLine({K.x0, K.y0}, {K.x0, K.y1}, im(CARET), 1.5f);
      if (!resting) out.blink_in = (phase < CARET_ON ? CARET_ON : 1.0) - phase;
    }
  }

  // Handles of the selected picture, and the resize preview.
  if (v.picture_frame) {
    const Box& b = v.picture_frame->rect;
    const ImVec2 corners[4] = {{b.x0, b.y0}, {b.x1, b.y0}, {b.x0, b.y1}, {b.x1, b.y1}};
    for (const ImVec2& p : corners) {
      list->AddRectFilled({p.x - 5.5f, p.y - 5.5f}, {p.x + 5.5f, p.y + 5.5f}, IM_COL32_WHITE, 2);
      list->AddRect({p.x - 5.5f, p.y - 5.5f}, {p.x + 5.5f, p.y + 5.5f}, im(PICTURE), 2, 0, 1.5f);
    }
    if (v.resize && v.resize->rect.y1 > v.resize->rect.y0) {
      const Box pv = resize_preview(*v.resize);
      list->AddRectFilled({pv.x0, pv.y0}, {pv.x1, pv.y1}, im(PREVIEW));
      list->AddRect({pv.x0, pv.y0}, {pv.x1, pv.y1}, im(PICTURE), 0, 0, 1);
      out.repaint = true;
    }
  } else {
    v.resize.reset();
  }
  text.finish();
  drop_old_textures(v);
  ++v.frames;
  return out;
}

std::uint64_t pages(const Fonts& f, penmoro::doc::Editor& e, const penmoro::layout::Layout& l, ViewState& v, penmoro::spell::Speller* speller,
                    plattform::gui::Color desk, double now, plattform::gui::Launcher* launcher) {
  ImGui::BeginChild("pages", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar);
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const float avail = ImGui::GetContentRegionAvail().x;
  const auto [rw, rh] = reserved_size(l, avail);
  ImDrawList* list = ImGui::GetWindowDrawList();
  const ImVec2 cmin = list->GetClipRectMin(), cmax = list->GetClipRectMax();

  Canvas c;
  c.list = list;
  c.clip = {cmin.x, cmin.y, cmax.x, cmax.y};
  c.x0 = origin.x;
  c.y0 = origin.y;
  c.available_width = avail;
  c.pixels_per_point = ImGui::GetIO().DisplayFramebufferScale.x > 0 ? ImGui::GetIO().DisplayFramebufferScale.x : 1;
  c.now = now;
  c.focused = v.focused;
  c.desk = desk;
  const Painted p = paint_pages(c, f, l, e, v, speller);
  const Column& col = p.column;
  v.shown_pages = p.shown;
  v.repaint_in.reset();
  if (p.repaint)
    v.repaint_in = 0.0;
  else if (p.blink_in)
    v.repaint_in = *p.blink_in + 0.01;  // just past the change, not a frame before it

  // Keep the caret in sight.
  if (p.caret && e.scroll_to_caret) {
    const Box& K = *p.caret;
    if (K.y0 - 60 < cmin.y) ImGui::SetScrollY(ImGui::GetScrollY() - (cmin.y - (K.y0 - 60)));
    else if (K.y1 + 60 > cmax.y) ImGui::SetScrollY(ImGui::GetScrollY() + (K.y1 + 60 - cmax.y));
    if (K.x0 - 40 < cmin.x) ImGui::SetScrollX(ImGui::GetScrollX() - (cmin.x - (K.x0 - 40)));
    else if (K.x1 + 40 > cmax.x) ImGui::SetScrollX(ImGui::GetScrollX() + (K.x1 + 40 - cmax.x));
    e.scroll_to_caret = false;
    v.blink_start = now;
  }

  // The system's composition window opens at the caret.
  if (p.caret && v.focused) plattform::gui::set_ime_pos(ImVec2(p.caret->x0, p.caret->y1));

  // Picture handles.
  if (v.picture_frame) {
    const Box& b = v.picture_frame->rect;
    const ImVec2 corners[4] = {{b.x0, b.y0}, {b.x1, b.y0}, {b.x0, b.y1}, {b.x1, b.y1}};
    for (int k = 0; k < 4; ++k) {
      ImGui::PushID(k);
      ImGui::SetCursorScreenPos({corners[k].x - 8.5f, corners[k].y - 8.5f});
      ImGui::InvisibleButton("picture-handle", {17, 17});
      const look::Response handle = look::last_response();
      if (handle.hovered || handle.active)
        ImGui::SetMouseCursor(k == 0 || k == 3 ? ImGuiMouseCursor_ResizeNWSE : ImGuiMouseCursor_ResizeNESW);
      if (ImGui::IsItemActivated()) {
        v.resize = Resize{b, static_cast<std::uint64_t>(k), b.x1 - b.x0};
        e.history.clear_last_time();
      }
      if (handle.active && v.resize && v.resize->corner == static_cast<std::uint64_t>(k)) {
        const ImVec2 m = ImGui::GetMousePos();
        v.resize->width = resize_width(*v.resize, m.x, m.y, v.picture_frame->max_width, l.scale);
      }
      if (ImGui::IsItemDeactivated() && v.resize) {
        const float w = v.resize->width / (l.scale > 0 ? l.scale : 1);
        v.resize.reset();
        penmoro::editor::resize_picture(e, w);
      }
      ImGui::PopID();
    }
  }

  // The pages' own widget comes after the handles, so a press on a handle is the handle's.
  ImGui::SetCursorScreenPos(origin);
  ImGui::InvisibleButton("penmoro-page", {rw, rh}, ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
  const look::Response pages = look::last_response();
  const bool hovered = pages.hovered;
  // A text field of the window that takes the keys takes the focus from the pages.
  if (ImGui::GetIO().WantTextInput) v.focused = false;

  v.hovered_link.reset();
  const ImVec2 m = ImGui::GetMousePos();
  const bool pointer_known = ImGui::IsMousePosValid(&m);
  auto position = [&]() {
    const std::uint64_t k = page_at(col, m.y);
    const penmoro::doc::Pos hit = l.hit(k, m.x - col.x, m.y - col.top(k));
    return std::make_pair(k, clamp_hit(e.doc, hit));
  };
  if (pointer_known && m.x >= col.r.x0 && m.x <= col.r.x1 && m.y >= col.r.y0 && m.y <= col.r.y1) {
    const auto [k, at] = position();
    const bool on_page = m.x >= col.x && m.x <= col.x + col.w && m.y >= col.top(k) && m.y <= col.top(k) + col.h;
    if (hovered && on_page) ImGui::SetMouseCursor(ImGuiMouseCursor_TextInput);
    const auto link = link_under(l, e.doc.body, k, m.x - col.x, m.y - col.top(k), at);
    if (link && hovered) {
      ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
      v.hovered_link = link;
    }
    const int clicks = ImGui::GetMouseClickedCount(ImGuiMouseButton_Left);
    if (hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Left) && !v.resize) {
      v.focused = true;
      const ImGuiIO& io = ImGui::GetIO();
      if (auto url = press(e, v, at, io.KeyShift, io.KeyCtrl || io.KeySuper, link, now); url && launcher != nullptr)
        if (!launcher->open_url(*url)) v.refused_link = *url;  // the window says why nothing opened
    }
    if (clicks == 3 && hovered) {
      triple_click(e, at);
    } else if (clicks == 2 && hovered) {
      const std::uint8_t region = click_region(e.doc, l.scale, col.h, m.y - col.top(k));
      double_click(e, v, at, on_page, region, k, l.story);
    } else if (v.drag_select && pages.dragged) {
      e.sel.caret = at;
    }
  } else if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) && !hovered) {
    v.focused = false;
  }
  if (ImGui::IsMouseReleased(ImGuiMouseButton_Left)) v.drag_select = false;
  if (pointer_known && pages.secondary_clicked) {
    secondary_click(e, v, position().second, speller);
    v.context_menu.open(CONTEXT_MENU);
  }
  if (!ImGui::IsPopupOpen(CONTEXT_MENU)) {
    (void)v.context_menu.show(CONTEXT_MENU, {}, penmoro::editor::CONTEXT_MENU_MIN_WIDTH);  // notes it closed
  } else {
    std::optional<penmoro::editor::SpellingHit> hit;
    if (v.spelling) hit = penmoro::editor::SpellingHit{v.spelling->word, v.spelling->start, v.spelling->end, v.spelling->suggestions};
    // Rebuilt every frame while open: the entries follow the editor's selection and caret.
    const ContextEntries menu = context_entries(penmoro::editor::context_menu(e, hit, l.story));
    if (auto tag = v.context_menu.show(CONTEXT_MENU, menu.entries, penmoro::editor::CONTEXT_MENU_MIN_WIDTH); tag && *tag < menu.items.size())
      choose_entry(e, v, menu.items[*tag]);
  }
  if (pointer_known && v.drag_select && pages.dragged) {
    if (m.y + 2 > cmax.y) ImGui::SetScrollY(ImGui::GetScrollY() + (m.y + 2 - cmax.y));
    if (m.y - 2 < cmin.y) ImGui::SetScrollY(ImGui::GetScrollY() - (cmin.y - (m.y - 2)));
  }
  ImGui::EndChild();
  return p.caret_page;
}

}  // namespace penmoro::view
