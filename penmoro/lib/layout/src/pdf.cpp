#include "penmoro/layout/pdf.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

#include "ahead.h"
#include "pdf_runs.h"
#include "plattform/files.h"
#include "plattform/picture_decode.h"
#include "plattform/text/utf.h"

namespace penmoro::layout {
namespace {

bool finite(std::initializer_list<double> v) {
  for (double x : v) {
    if (!std::isfinite(x)) return false;
  }
  return true;
}

struct Picture {
  cairo_surface_t* surface = nullptr;
  Picture() = default;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture() {
    if (surface) cairo_surface_destroy(surface);
  }
};

// One page's drawing as plain records, in order. A page is planned where the layout runs and
// drawn onto the PDF surface by `paint`, so that the two can run on different threads; the
// surface gets the same calls in the same order either way.
class Canvas {
 public:
  struct Source {
    double r, g, b, a;
  };
  struct Fill {
    double x, y, w, h;
  };
  struct Stroke {
    double x, y, w, h, line;
  };
  struct Turn {  // about (x, y) until the matching Unturn
    double x, y, angle;
  };
  struct Unturn {};
  struct Paint {
    std::shared_ptr<const Picture> pic;
    double x, y, w, h, opacity;
  };
  struct Glyphs {  // without clusters, the text is the one the font's own map gives each glyph
    cairo_font_face_t* face;
    double size;
    std::string utf8;
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
  };
  using Op = std::variant<Source, Fill, Stroke, Turn, Unturn, Paint, Glyphs>;

  void source(double r, double g, double b, double a = 1) { ops_.emplace_back(Source{r, g, b, a}); }
  void rgb(const Rgba& c, double opacity = 1) { source(c.r / 255.0, c.g / 255.0, c.b / 255.0, opacity); }
  void fill(double x, double y, double w, double h) {
    if (!finite({x, y, w, h}) || w < 0 || h < 0) return;
    ops_.emplace_back(Fill{x, y, w, h});
  }
  void stroke(double x, double y, double w, double h, double line) { ops_.emplace_back(Stroke{x, y, w, h, line}); }
  void turn(double x, double y, double angle) { ops_.emplace_back(Turn{x, y, angle}); }
  void unturn() { ops_.emplace_back(Unturn{}); }
  void paint(std::shared_ptr<const Picture> pic, double x, double y, double w, double h, double opacity) {
    ops_.emplace_back(Paint{std::move(pic), x, y, w, h, opacity});
  }
  void glyphs(Glyphs g) { ops_.emplace_back(std::move(g)); }

  const std::vector<Op>& ops() const { return ops_; }
  // Lets go of the page's pictures on the surface's thread, where cairo took its own hold of
  // them, so that none is freed on another thread while cairo may still refer to it.
  void drop_pictures() {
    for (Op& op : ops_)
      if (auto* p = std::get_if<Paint>(&op)) p->pic.reset();
  }

 private:
  std::vector<Op> ops_;
};

template <class... F>
struct Visit : F... {
  using F::operator()...;
};
template <class... F>
Visit(F...) -> Visit<F...>;

// What the context was last set to, so that a page asks again only for what changes: each
// call is recorded and replayed by the writer, and a new font size drops cairo's scaled font.
struct State {
  std::optional<Canvas::Source> source;
  cairo_font_face_t* face = nullptr;
  double size = -1;
};

// Draws a planned page onto the surface's current page and finishes the page.
void paint(cairo_t* cr, const Canvas& page) {
  State now;
  std::vector<State> saved;  // at each turn, restored at its end as cairo restores its own
  for (const Canvas::Op& op : page.ops()) {
    std::visit(Visit{[&](const Canvas::Source& o) {
                       const std::optional<Canvas::Source>& c = now.source;
                       if (c && c->r == o.r && c->g == o.g && c->b == o.b && c->a == o.a) return;
                       cairo_set_source_rgba(cr, o.r, o.g, o.b, o.a);
                       now.source = o;
                     },
                     [&](const Canvas::Fill& o) {
                       cairo_rectangle(cr, o.x, o.y, o.w, o.h);
                       cairo_fill(cr);
                     },
                     [&](const Canvas::Stroke& o) {
                       cairo_set_line_width(cr, o.line);
                       cairo_rectangle(cr, o.x, o.y, o.w, o.h);
                       cairo_stroke(cr);
                     },
                     [&](const Canvas::Turn& o) {
                       saved.push_back(now);
                       cairo_save(cr);
                       cairo_translate(cr, o.x, o.y);
                       cairo_rotate(cr, o.angle);
                       cairo_translate(cr, -o.x, -o.y);
                     },
                     [&](const Canvas::Unturn&) {
                       cairo_restore(cr);
                       if (!saved.empty()) {
                         now = saved.back();
                         saved.pop_back();
                       }
                     },
                     [&](const Canvas::Paint& o) {
                       const double iw = cairo_image_surface_get_width(o.pic->surface);
                       const double ih = cairo_image_surface_get_height(o.pic->surface);
                       cairo_save(cr);
                       cairo_translate(cr, o.x, o.y);
                       cairo_scale(cr, o.w / iw, o.h / ih);
                       cairo_set_source_surface(cr, o.pic->surface, 0, 0);
                       cairo_paint_with_alpha(cr, o.opacity);
                       cairo_restore(cr);
                     },
                     [&](const Canvas::Glyphs& o) {
                       if (o.face != now.face) {
                         cairo_set_font_face(cr, o.face);
                         now.face = o.face;
                       }
                       if (o.size != now.size) {
                         cairo_set_font_size(cr, o.size);
                         now.size = o.size;
                       }
                       if (o.clusters.empty()) {
                         cairo_show_glyphs(cr, o.glyphs.data(), static_cast<int>(o.glyphs.size()));
                       } else {
                         cairo_show_text_glyphs(cr, o.utf8.data(), static_cast<int>(o.utf8.size()), o.glyphs.data(),
                                                static_cast<int>(o.glyphs.size()), o.clusters.data(),
                                                static_cast<int>(o.clusters.size()),
                                                static_cast<cairo_text_cluster_flags_t>(0));
                       }
                     }},
               op);
  }
  cairo_show_page(cr);
}

// One export's fonts and pictures; every font file is registered once.
// A FreeType face with the bytes it reads from; cairo may keep faces in its own caches after
// an export, so each face owns its bytes and the library is never torn down.
struct FaceHolder {
  FT_Face face = nullptr;
  FontBytes bytes;
};

FT_Library freetype() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  return lib;
}

std::shared_ptr<Picture> decode(const penmoro::doc::Image& img) {
  auto decoded = plattform::decode_picture(img.data);
  if (!decoded) return nullptr;
  const int w = decoded->width, h = decoded->height;
  const std::uint8_t* px = decoded->rgba.data();
  auto pic = std::make_shared<Picture>();
  // JPEG has no alpha; an opaque surface lets the writer embed the original bytes.
  const bool jpeg = img.ext == "jpeg";
  pic->surface = cairo_image_surface_create(jpeg ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(pic->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_surface_flush(pic->surface);
  unsigned char* dst = cairo_image_surface_get_data(pic->surface);
  const int stride = cairo_image_surface_get_stride(pic->surface);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* s = px + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
      std::uint32_t a = s[3];
      auto pm = [&](std::uint32_t c) { return (c * a + 127) / 255; };
      row[x] = a << 24 | pm(s[0]) << 16 | pm(s[1]) << 8 | pm(s[2]);
    }
  }
  cairo_surface_mark_dirty(pic->surface);
  if (jpeg) {
    // The PDF gets the JPEG bytes themselves, not a re-encoded copy. The writer reads them
    // when the page is emitted, after this picture is gone, so it owns a copy.
    auto* bytes = new std::string(img.data);
    if (cairo_surface_set_mime_data(pic->surface, CAIRO_MIME_TYPE_JPEG,
                                    reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size(),
                                    [](void* p) { delete static_cast<std::string*>(p); }, bytes) != CAIRO_STATUS_SUCCESS) {
      delete bytes;
    }
  }
  return pic;
}

// Glyphs waiting to be shown: consecutive text in the same font, size and colour goes to the
// writer as one run, since every drawing call costs the writer far more than a glyph does.
// Glyph positions are absolute, so gaps and row changes need no new run.
struct Pending {
  cairo_font_face_t* face = nullptr;
  double size = 0;
  Rgba color{};
  double opacity = 1;
  std::string utf8;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  // Every glyph's character is the one the writer reads back from the font's own map, so the
  // characters need not go with the glyphs: the file is the same, the writer's work less.
  bool plain = true;
  bool always_text = false;
  PdfRuns* count = nullptr;

  bool same(cairo_font_face_t* f, double s, const Rgba& c, double o) const {
    return face == f && size == s && color.r == c.r && color.g == c.g && color.b == c.b && opacity == o;
  }
  void flush(Canvas& cr) {
    if (glyphs.empty()) return;
    cr.rgb(color, opacity);
    const bool text = !plain || always_text;
    if (count) ++(text ? count->with_text : count->plain);
    if (!text) {
      utf8.clear();
      clusters.clear();
    }
    cr.glyphs(Canvas::Glyphs{face, size, std::move(utf8), std::move(glyphs), std::move(clusters)});
    utf8.clear();
    glyphs.clear();
    clusters.clear();
    plain = true;
  }
};

// A font for the writer, with the character the writer reads back for each glyph: the lowest
// code point the font's map gives that glyph, none (0) where no character maps to it.
struct PdfFont {
  cairo_font_face_t* face = nullptr;
  const std::vector<char32_t>* chars = nullptr;
  bool reads_back(std::uint32_t glyph, char32_t ch) const {
    return chars && glyph < chars->size() && (*chars)[glyph] == ch;
  }
};

std::vector<char32_t> chars_of_glyphs(FT_Face face) {
  std::vector<char32_t> chars(face->num_glyphs > 0 ? static_cast<std::size_t>(face->num_glyphs) : 0, 0);
  if (!face->charmap || face->charmap->encoding != FT_ENCODING_UNICODE) return chars;
  FT_UInt glyph = 0;
  for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0; c = FT_Get_Next_Char(face, c, &glyph)) {
    if (glyph < chars.size() && chars[glyph] == 0) chars[glyph] = static_cast<char32_t>(c);
  }
  return chars;
}

// One export's fonts; every font file is registered once.
class Writer {
 public:
  Writer(FontContext& fonts, const FontSet& set, const PdfExportCheck& check = {})
      : fonts_(fonts), set_(set) {
    pending_.always_text = check.always_text;
    pending_.count = check.count;
  }
  ~Writer() {
    for (auto& [key, f] : faces_) {
      if (f.face) cairo_font_face_destroy(f.face);
    }
  }

  // The font for a glyph: the section family's bytes when the glyph comes from that family's
  // face, else the fallback face's own file.
  PdfFont font(const std::string& family, plattform::text::FaceId face) {
    // Most groups in a row ask for the font of the group before.
    if (last_ && last_face_ == face && last_family_ == family) return last_font_;
    last_font_ = lookup(family, face);
    last_family_ = family;
    last_face_ = face;
    last_ = true;
    return last_font_;
  }

  PdfFont lookup(const std::string& family, plattform::text::FaceId face) {
    FontBytes bytes;
    const void* identity = nullptr;
    int index = 0;
    if (fonts_.face(family) == face) {
      bytes = set_.data(family);
      identity = bytes.get();
    }
    if (!bytes) {
      auto span = fonts_.fonts().font_data(face);
      if (span.empty()) return {};
      identity = span.data();
      auto it = faces_.find(identity);
      if (it != faces_.end()) return it->second.font();
      bytes = std::make_shared<const std::vector<std::uint8_t>>(span.begin(), span.end());
      index = fonts_.fonts().info(face).index;
    }
    auto it = faces_.find(identity);
    if (it != faces_.end()) return it->second.font();
    cairo_font_face_t* cf = nullptr;
    std::vector<char32_t> chars;
    auto holder = std::make_unique<FaceHolder>();
    holder->bytes = bytes;
    if (FT_New_Memory_Face(freetype(), bytes->data(), static_cast<FT_Long>(bytes->size()), index, &holder->face) == 0) {
      // Read before cairo has the face: from then on the face is cairo's, on the writer's thread.
      chars = chars_of_glyphs(holder->face);
      cf = cairo_ft_font_face_create_for_ft_face(holder->face, 0);
      static const cairo_user_data_key_t key{};
      FaceHolder* raw = holder.get();
      if (cairo_font_face_set_user_data(cf, &key, raw, [](void* p) {
            auto* h = static_cast<FaceHolder*>(p);
            FT_Done_Face(h->face);
            delete h;
          }) == CAIRO_STATUS_SUCCESS) {
        holder.release();
      } else {
        cairo_font_face_destroy(cf);
        FT_Done_Face(holder->face);
        cf = nullptr;
      }
    }
    return faces_.emplace(identity, Face{cf, std::move(chars)}).first->second.font();
  }

  FontContext& fonts() { return fonts_; }
  Pending& pending() { return pending_; }

  // The watermark picture, decoded once for the export: the same surface on every page lets
  // the PDF hold the picture once instead of once per page. Null when it does not decode.
  std::shared_ptr<const Picture> watermark(const penmoro::doc::Image& img) {
    if (!watermark_decoded_) {
      watermark_ = decode(img);
      watermark_decoded_ = true;
    }
    return watermark_;
  }

 private:
  FontContext& fonts_;
  const FontSet& set_;
  struct Face {
    cairo_font_face_t* face = nullptr;
    std::vector<char32_t> chars;
    PdfFont font() const { return face ? PdfFont{face, &chars} : PdfFont{}; }
  };
  std::map<const void*, Face> faces_;  // a node's address stays while the map grows
  Pending pending_;
  bool last_ = false;
  std::string last_family_;
  plattform::text::FaceId last_face_ = 0;
  PdfFont last_font_;
  std::shared_ptr<const Picture> watermark_;
  bool watermark_decoded_ = false;
};

void draw_surface(Canvas& cr, std::shared_ptr<const Picture> pic, double x, double y, double w, double h,
                  double opacity) {
  if (!pic || !finite({x, y, w, h}) || w <= 0 || h <= 0) return;
  if (cairo_image_surface_get_width(pic->surface) <= 0 || cairo_image_surface_get_height(pic->surface) <= 0) return;
  cr.paint(std::move(pic), x, y, w, h, opacity);
}

void draw_picture(Canvas& cr, const penmoro::doc::Image& img, double x, double y, double w, double h, double opacity) {
  if (!finite({x, y, w, h}) || w <= 0 || h <= 0) return;
  draw_surface(cr, decode(img), x, y, w, h, opacity);
}

// Glyphs with their characters as clusters, so that the text can be found and copied.
void show(Canvas& cr, Writer& w, const Text& t, std::size_t a, std::size_t b, double dx, double dy, const TextLine& row,
          const Rgba& color, double opacity) {
  const Section& sec = t.job.sections[t.glyphs[a].section];
  Pending& p = w.pending();
  std::size_t i = a;
  while (i < b) {
    plattform::text::FaceId face = t.glyphs[i].face;
    std::size_t j = i;
    while (j < b && t.glyphs[j].face == face) ++j;
    const PdfFont font = w.font(sec.format.family, face);
    cairo_font_face_t* ff = font.face;
    if (ff) {
      for (std::size_t k = i; k < j; ++k) {
        const Glyph& g = t.glyphs[k];
        if (g.ch == '\t') continue;
        // A character merged into the cluster before has no glyph of its own: its text joins
        // that cluster, so that extraction keeps the word whole.
        if (g.joined) {
          if (k > i && !p.clusters.empty() && p.same(ff, sec.format.size, color, opacity)) {
            const std::size_t before = p.utf8.size();
            plattform::text::append_utf8(p.utf8, g.ch);
            p.clusters.back().num_bytes += static_cast<int>(p.utf8.size() - before);
            p.plain = false;
          }
          continue;
        }
        if (!p.same(ff, sec.format.size, color, opacity)) {
          p.flush(cr);
          p.glyphs.reserve(256);
          p.clusters.reserve(256);
          p.utf8.reserve(256);
          p.face = ff;
          p.size = sec.format.size;
          p.color = color;
          p.opacity = opacity;
        }
        const std::size_t before = p.utf8.size();
        plattform::text::append_utf8(p.utf8, g.ch);
        p.glyphs.push_back(cairo_glyph_t{g.id, dx + row.x + g.x, dy + row.y + g.baseline});
        p.clusters.push_back(cairo_text_cluster_t{static_cast<int>(p.utf8.size() - before), 1});
        if (!font.reads_back(g.id, g.ch)) p.plain = false;
      }
    }
    i = j;
  }
}

void draw_rows(Canvas& cr, Writer& w, const Text& t, std::uint64_t first, std::uint64_t end, double dx, double dy,
               const std::vector<Leader>& leaders) {
  for (std::uint64_t r = first; r < end && r < t.rows.size(); ++r) {
    const TextLine& row = t.rows[r];
    for (std::size_t a = row.start; a < row.end();) {
      std::size_t b = a + 1;
      while (b < row.end() && t.glyphs[b].section == t.glyphs[a].section &&
             std::fabs(t.glyphs[b - 1].x + t.glyphs[b - 1].advance - t.glyphs[b].x) <= 0.3f) {
        ++b;
      }
      const Section& sec = t.job.sections[t.glyphs[a].section];
      const TextFormat& f = sec.format;
      double x = dx + row.x + t.glyphs[a].x, top = dy + row.y, width = 0;
      for (std::size_t k = a; k < b; ++k) width += t.glyphs[k].advance;
      if (f.background && (f.background->r || f.background->g || f.background->b || f.background->a)) {
        w.pending().flush(cr);
        cr.rgb(*f.background);
        cr.fill(x, top, std::max(width, 0.01), std::max<double>(row.height, 0.01));
      }
      const bool visible = f.color.r || f.color.g || f.color.b || f.color.a;
      if (visible) {
        bool blank = true;
        for (std::size_t k = a; k < b; ++k) {
          char32_t c = t.glyphs[k].ch;
          if (c != ' ' && c != '\t' && c != 0xA0) blank = false;
        }
        const double baseline = top + t.glyphs[a].baseline;
        if (!blank) show(cr, w, t, a, b, dx, dy, row, f.color, 1);
        const double thick = std::max(f.size / 14.0, 0.5);
        const bool under = f.underline && f.underline->width > 0, strike = f.strike && f.strike->width > 0;
        if (under || strike) {
          w.pending().flush(cr);
          cr.rgb(f.color);
        }
        if (under) cr.fill(x, baseline + 0.12 * f.size, width, thick);
        if (strike) cr.fill(x, baseline - 0.3 * f.size, width, thick);
      }
      a = b;
    }
  }
  if (leaders.empty()) return;
  w.pending().flush(cr);
  cr.source(40 / 255.0, 40 / 255.0, 40 / 255.0);
  for (const Leader& l : leaders) {
    if (!(l.x0 < l.x1)) continue;
    for (double x = l.x0; x < l.x1; x += 3.5) cr.fill(dx + x - 0.4, dy + l.y - 0.4, 0.8, 0.8);
  }
}

// A one-line text in one family, shaped by the text engine.
void draw_line(Canvas& cr, Writer& w, const std::string& family, float size, const std::string& text, double x,
               double baseline, const Rgba& color, double opacity) {
  TextJob job;
  TextFormat f;
  f.family = family;
  f.size = size;
  job.append(plattform::text::decode_utf8(text), f);
  TextRef t = lay_out(w.fonts(), job);
  if (t->glyphs.empty()) return;
  const TextLine& row = t->rows[0];
  show(cr, w, *t, 0, t->glyphs.size(), x - row.x - t->glyphs[0].x, baseline - row.y - t->glyphs[0].baseline, row,
       color, opacity);
}

void draw_marker(Canvas& cr, Writer& w, const Marker& m, const Text& t, double y) {
  double baseline = y + t.rows[0].y + (t.rows[0].count ? t.glyphs[t.rows[0].start].baseline : 0.8 * t.rows[0].height);
  draw_line(cr, w, m.family, m.size, m.text, m.x, baseline, m.color, 1);
}

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// One page of the export, drawn onto the surface's current page.
void draw_page(Canvas& cr, Writer& w, const FontSet& set, const penmoro::doc::Doc& d, const PageView& v,
               const Layout* from = nullptr) {
  // Texts of a kept layout may be outlines; those of the page flow never are.
  auto shaped = [&](const TextRef& t) { return from ? from->shaped(t) : t; };
  const double width = d.page_width, height = d.page_height;
  const auto& [top, right, bottom, left] = d.margins;
  if (d.page_color) {
    cr.rgb(Rgba{d.page_color->r, d.page_color->g, d.page_color->b, 255});
    cr.fill(0, 0, width, height);
  }
  if (d.watermark_text) {
    FamilyChoice arial = set.family("Arial", true, false);
    cr.turn(width / 2, height / 2, -M_PI / 4);
    const double chars = static_cast<double>(plattform::text::char_count(*d.watermark_text));
    draw_line(cr, w, arial.family, 80, *d.watermark_text, width / 2 - 24 * chars, height / 2 + 28,
              Rgba{160, 160, 160, 255}, 0.35);
    w.pending().flush(cr);  // still under the rotation
    cr.unturn();
  }
  if (d.watermark_picture && d.watermark_picture->first) {
    const penmoro::doc::Image& img = *d.watermark_picture->first;
    double x = left + (width - left - right) / 2 - img.width / 2;
    double y = top + (height - top - bottom) / 2 - img.height / 2;
    draw_surface(cr, w.watermark(img), x, y, img.width, img.height, d.watermark_picture->second ? 0.15 : 1.0);
  }
  cr.source(0, 0, 0);
  if (d.page_border) cr.stroke(24, 24, width - 48, height - 48, 0.75);
  for (const CellRect* cell : v.cells) {
    const CellRect& c = *cell;
    if (!c.fill || !finite({c.x0, c.y0, c.x1, c.y1})) continue;
    cr.source(c.fill->r / 255.0, c.fill->g / 255.0, c.fill->b / 255.0);
    cr.fill(c.x0, c.y0, std::max(c.x1 - c.x0, 0.01f), std::max(c.y1 - c.y0, 0.01f));
  }
  for (const CellRect* cell : v.cells) {
    const CellRect& c = *cell;
    if (!finite({c.x0, c.y0, c.x1, c.y1, c.border_width})) continue;
    const penmoro::doc::Rgb line = c.border.value_or(penmoro::doc::Rgb{});
    cr.source(line.r / 255.0, line.g / 255.0, line.b / 255.0);
    cr.stroke(c.x0, c.y0, std::max(c.x1 - c.x0, 0.01f), std::max(c.y1 - c.y0, 0.01f),
              std::clamp(c.border_width, 0.25f, 12.0f));
  }
  cr.source(0, 0, 0);
  for (const Decor* dec : v.decors) {
    if (!dec->text) continue;
    draw_rows(cr, w, *shaped(dec->text), dec->first_row, dec->end_row, dec->x, dec->y, dec->leaders);
  }
  for (const PageView::Item& item : v.pieces) {
    const std::size_t bi = item.para;
    const ParaBox& box = *item.box;
    const Piece& pc = box.pieces[item.piece];
    const TextRef text = shaped(box.text);
    const Text& t = *text;
    draw_rows(cr, w, t, pc.first_row, pc.end_row, pc.x, pc.y, box.leaders);
    if (pc.first_row == 0 && box.marker && !t.rows.empty()) draw_marker(cr, w, *box.marker, t, pc.y);
    if (bi >= d.body.size()) continue;
    std::size_t at = 0;
    for (const penmoro::doc::Run& run : d.body[bi].runs) {
      std::size_t here = at;
      at += plattform::text::char_count(run.text);
      if (!run.image || here >= t.char_count()) continue;
      std::size_t r = t.row_of(here);
      if (r < pc.first_row || r >= pc.end_row) continue;
      const penmoro::doc::Image& img = *run.image;
      double column = box.x1 - box.x0;
      double s = img.width > column && img.width > 0 ? column / img.width : 1.0;
      const TextLine& row = t.rows[r];
      w.pending().flush(cr);
      draw_picture(cr, img, pc.x + row.x + t.glyphs[here].x, pc.y + row.y + row.height - s * img.height - 1,
                   s * img.width, s * img.height, 1.0);
    }
  }
  w.pending().flush(cr);
}

cairo_status_t to_sink(void* closure, const unsigned char* data, unsigned int length) {
  const auto& sink = *static_cast<const plattform::Sink*>(closure);
  return sink(std::string_view(reinterpret_cast<const char*>(data), length)) ? CAIRO_STATUS_SUCCESS
                                                                             : CAIRO_STATUS_WRITE_ERROR;
}

bool drawable(const penmoro::doc::Doc& d) {
  return finite({d.page_width, d.page_height}) && d.page_width > 0 && d.page_height > 0;
}

// Planned pages on their way from the layout to the PDF surface's thread; the layout waits
// while a few pages are ahead, so memory stays bounded whatever the length.
class PageQueue {
 public:
  void push(Canvas page) {
    std::vector<Canvas> drawn;
    {
      std::unique_lock lock(mutex_);
      room_.wait(lock, [&] { return pages_.size() < kAhead || stopped_; });
      drawn.swap(drawn_);
      if (stopped_) return;
      pages_.push_back(std::move(page));
      ready_.notify_one();
    }
    // Freed here, on the layout's thread, after the lock: the surface's thread has the most to do.
  }
  // A page the surface has drawn, handed back to be freed by the layout.
  void drawn(Canvas page) {
    std::lock_guard lock(mutex_);
    drawn_.push_back(std::move(page));
  }
  // The next page, or nothing once the layout has finished and every page is taken.
  std::optional<Canvas> pop() {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return !pages_.empty() || closed_; });
    if (pages_.empty()) return std::nullopt;
    Canvas page = std::move(pages_.front());
    pages_.pop_front();
    room_.notify_one();
    return page;
  }
  void close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    ready_.notify_one();
  }
  // The surface failed: the layout stops at its next page.
  void stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    room_.notify_one();
  }
  bool stopped() {
    std::lock_guard lock(mutex_);
    return stopped_;
  }

 private:
  static constexpr std::size_t kAhead = 8;
  std::mutex mutex_;
  std::condition_variable ready_, room_;
  std::deque<Canvas> pages_;
  std::vector<Canvas> drawn_;
  bool closed_ = false, stopped_ = false;
};

// Lays out and draws page by page onto a PDF surface writing to `write`: the layout and the
// planning of each page run here, the PDF surface takes the planned pages on a thread of its
// own, so that both go on at once; with `threads` above one, body paragraphs are shaped ahead
// on that many less one. The surface gets the same pages in the same order.
plattform::Result<std::uint64_t> stream_pdf(FontContext& fonts, const FontSet& set, const penmoro::doc::Doc& d,
                                            cairo_write_func_t write, void* closure, unsigned threads,
                                            const PdfExportCheck& check = {}) {
  const bool ok = drawable(d);
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(write, closure, ok ? d.page_width : 595.2756, ok ? d.page_height : 841.8898);
  std::uint64_t pages = 0;
  {
    Writer w(fonts, set, check);
    if (ok) {
      PageQueue queue;
      std::thread painter([&] {
        cairo_t* cr = cairo_create(surface);
        while (std::optional<Canvas> page = queue.pop()) {
          paint(cr, *page);
          page->drop_pictures();
          queue.drawn(std::move(*page));
          if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) queue.stop();
        }
        cairo_destroy(cr);
      });
      pages = flow_pages(fonts, set, d, [&](const PageView& v) {
        Canvas page;
        draw_page(page, w, set, d, v);
        queue.push(std::move(page));
        return !queue.stopped();
      }, threads == 0 ? default_shaping_threads() : threads);
      queue.close();
      painter.join();
    }
    cairo_surface_finish(surface);
  }
  cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  // The drawing library's own words.
  if (status != CAIRO_STATUS_SUCCESS)
    return plattform::fail_outside(plattform::ErrorKind::Io, cairo_status_to_string(status));
  return pages;
}

}  // namespace

plattform::Result<std::string> export_pdf(FontContext& fonts, const FontSet& set, const penmoro::doc::Doc& d,
                                          unsigned threads) {
  std::string out;
  auto pages = stream_pdf(fonts, set, d, append, &out, threads);
  if (!pages) return tl::unexpected(pages.error());
  return out;
}

plattform::Result<std::string> export_pdf_checked(FontContext& fonts, const FontSet& set, const penmoro::doc::Doc& d,
                                                  unsigned threads, const PdfExportCheck& check) {
  std::string out;
  auto pages = stream_pdf(fonts, set, d, append, &out, threads, check);
  if (!pages) return tl::unexpected(pages.error());
  return out;
}

plattform::Result<std::uint64_t> export_pdf_file(FontContext& fonts, const FontSet& set, const penmoro::doc::Doc& d,
                                                 const std::filesystem::path& path, unsigned threads) {
  // Streamed into the kit's atomic writer: a failed export leaves an existing file as it was,
  // and a long document's PDF is never held whole.
  std::uint64_t pages = 0;
  auto written = plattform::atomic_write_with(path, [&](const plattform::Sink& sink) -> plattform::Result<void> {
    auto made = stream_pdf(fonts, set, d, to_sink, const_cast<plattform::Sink*>(&sink), threads);
    if (!made) return tl::unexpected(std::move(made.error()));
    pages = *made;
    return {};
  });
  if (!written) return tl::unexpected(std::move(written.error()));
  return pages;
}

plattform::Result<std::string> export_pdf(FontContext& fonts, const FontSet& set, const penmoro::doc::Doc& d,
                                          const Layout& layout) {
  std::string out;
  const bool ok = drawable(d) && layout.page_count > 0;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(append, &out, ok ? d.page_width : 595.2756, ok ? d.page_height : 841.8898);
  {
    Writer w(fonts, set);
    cairo_t* cr = cairo_create(surface);
    // Cells and decorations sorted to their pages in one pass, not searched again per page.
    std::vector<PageView> views(ok ? layout.page_count : 0);
    for (const CellRect& c : layout.cells)
      if (c.page < views.size()) views[c.page].cells.push_back(&c);
    for (const Decor& dec : layout.decors)
      if (dec.page < views.size()) views[dec.page].decors.push_back(&dec);
    for (std::uint64_t page = 0; page < views.size(); ++page) {
      PageView& v = views[page];
      v.page = page;
      if (page < layout.pages.size())
        for (const auto& [bi, pi] : layout.pages[page]) v.pieces.push_back(PageView::Item{bi, &layout.boxes[bi], pi});
      Canvas planned;
      draw_page(planned, w, set, d, v, &layout);
      paint(cr, planned);
      v = PageView{};  // the page is drawn: its lists are not needed again
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
  }
  cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    return plattform::fail_outside(plattform::ErrorKind::Io, cairo_status_to_string(status));
  }
  return out;
}

}  // namespace penmoro::layout
