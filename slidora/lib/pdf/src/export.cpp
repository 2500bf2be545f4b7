// The deck as a PDF: slide pages or notes pages through cairo's PDF surface, then one qpdf pass
// that writes the document information and the link annotations with their quadrilaterals.
#include <cairo-pdf.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "slidora/pdf/pdf.h"
#include "plattform/chars.h"
#include "qpdf_pass.h"

namespace slidora::pdf {

namespace {

constexpr float DEFAULT_W = 960, DEFAULT_H = 540;
constexpr float NOTES_MARGIN = 48, NOTES_GAP = 28;
constexpr const char* CREATOR = "Slidora";
constexpr const char* PRODUCER = "Slidora (kelmont GmbH)";

struct PageLinks {
  float height = 0;  // of the page, to turn y upward
  std::vector<LinkArea> links;
};

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Bytes outside printable ASCII, and the few that confuse readers of URIs, as %XX.
std::string uri_escaped(std::string_view target) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : target) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' || c == '`' || c == '{' ||
        c == '|' || c == '}') {
      out += '%';
      out += HEX[c >> 4];
      out += HEX[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

std::optional<std::string> finish(const std::string& raw, const slidora::model::Deck& deck,
                                  const std::vector<PageLinks>& pages) {
  qpdf_pass::Info info;
  info.title = deck.title();
  info.author = std::string(plattform::trim(deck.props.author));
  info.creator = CREATOR;
  info.producer = PRODUCER;
  if (auto d = creation_date(deck.props.created)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "D:%04u%02u%02u", d->year % 10000, d->month, d->day);
    info.creation_date = buf;
  }
  std::vector<std::vector<qpdf_pass::Link>> links(pages.size());
  for (std::size_t p = 0; p < pages.size(); ++p)
    for (const LinkArea& area : pages[p].links) {
      if (!allowed_link(area.target)) continue;
      qpdf_pass::Link link;
      link.rect = {INFINITY, INFINITY, -INFINITY, -INFINITY};
      bool finite = true;
      // Reader order: top left, top right, bottom left, bottom right.
      const std::array<std::size_t, 4> order{0, 1, 3, 2};
      for (std::size_t k = 0; k < 4; ++k) {
        const slidora::model::Point pt = area.quad[order[k]];
        const double x = pt.x, y = pages[p].height - pt.y;
        finite = finite && std::isfinite(x) && std::isfinite(y);
        link.quad[2 * k] = x;
        link.quad[2 * k + 1] = y;
        link.rect = {std::min(link.rect[0], x), std::min(link.rect[1], y), std::max(link.rect[2], x),
                     std::max(link.rect[3], y)};
      }
      link.uri = uri_escaped(area.target);
      if (finite) links[p].push_back(std::move(link));
    }
  return qpdf_pass::finish(raw, info, links);
}

void frame_stroke(DrawCtx& ctx, cairo_t* cr, float x, float y, float w, float h) {
  Stroke s;
  s.rgb = {160, 160, 160, 255};
  s.width = 0.5f;
  s.opacity = clamp_opacity(ctx.opacity);
  if (auto path = polygon_path({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true)) stroke_path(cr, *path, s);
}

}  // namespace

bool allowed_link(std::string_view target) {
  const std::size_t colon = target.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string scheme = plattform::to_lower(target.substr(0, colon));
  return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel";
}

std::optional<Date> creation_date(std::string_view s) {
  if (s.size() < 10) return std::nullopt;
  auto parse = [](std::string_view t, unsigned& out) {
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && p == t.data() + t.size();
  };
  Date d;
  if (!parse(s.substr(0, 4), d.year) || !parse(s.substr(5, 2), d.month) || !parse(s.substr(8, 2), d.day))
    return std::nullopt;
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return std::nullopt;
  return d;
}

std::vector<std::size_t> slide_indices(const PdfOptions& options, const slidora::model::Deck& deck) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < deck.slides.size(); ++i) {
    if (options.slides && (i < options.slides->first || i >= options.slides->second)) continue;
    if (!options.hidden && deck.slides[i].hidden) continue;
    out.push_back(i);
  }
  return out;
}

void draw_slide(DrawCtx& ctx, cairo_t* cr, const slidora::model::Slide& slide) {
  const slidora::model::Deck& deck = *ctx.deck;
  ctx.text_slot = deck.text_slot(slide);
  if (auto bg = segs_path(*polygon_path({{0, 0}, {deck.width, 0}, {deck.width, deck.height}, {0, deck.height}}, true)))
    draw_fill(ctx, cr, *bg, deck.background(slide), deck.width, deck.height);
  auto layout = std::find_if(deck.layouts.begin(), deck.layouts.end(),
                             [&](const slidora::model::Layout& l) { return l.id == slide.layout; });
  if (layout != deck.layouts.end())
    for (const slidora::model::Shape& s : layout->shapes)
      if (!s.placeholder && !s.hidden) draw_shape(ctx, cr, s);
  for (const slidora::model::Shape& s : slide.shapes)
    if (!s.hidden) draw_shape(ctx, cr, s);
}

void draw_notes_page(DrawCtx& ctx, cairo_t* cr, const slidora::model::Slide& slide, float page_w, float page_h) {
  const slidora::model::Deck& deck = *ctx.deck;
  const float A = page_w - 2 * NOTES_MARGIN;
  const float s = A / deck.width;
  const float h = deck.height * s;
  {
    Pushed pushed(ctx, cr, Affine::translate(NOTES_MARGIN, NOTES_MARGIN) * Affine::scale(s, s));
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, deck.width, deck.height);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
    draw_slide(ctx, cr, slide);
    cairo_restore(cr);
  }
  frame_stroke(ctx, cr, NOTES_MARGIN, NOTES_MARGIN, A, h);
  if (plattform::trim(slide.notes).empty()) return;
  slidora::model::RunStyle style;
  style.size = 12;
  style.color = slidora::model::Color::rgb(0, 0, 0);
  slidora::model::TextBody body = slidora::model::TextBody::plain_text(slide.notes, style);
  for (slidora::model::Para& p : body.paras) p.set_space_after(6);
  const float top = NOTES_MARGIN + h + NOTES_GAP;
  draw_text_box(ctx, cr, body, slidora::model::Rect{NOTES_MARGIN, top, A, page_h - top - NOTES_MARGIN});
}

std::optional<std::string> write_pdf(const slidora::model::Deck& deck_in, const slidora::fonts::Fonts& fonts, const PdfOptions& options,
                                     bool outline_text) {
  const bool sized =
      std::isfinite(deck_in.width) && std::isfinite(deck_in.height) && deck_in.width > 1 && deck_in.height > 1;
  std::optional<slidora::model::Deck> resized;
  if (!sized) {
    resized = deck_in;
    resized->width = DEFAULT_W;
    resized->height = DEFAULT_H;
  }
  const slidora::model::Deck& deck = resized ? *resized : deck_in;
  const float page_w = options.notes ? NOTES_PAGE_W : deck.width;
  const float page_h = options.notes ? NOTES_PAGE_H : deck.height;

  std::string raw;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(append, &raw, page_w, page_h);
  cairo_t* cr = cairo_create(surface);
  std::vector<PageLinks> pages;
  bool drawn = false;
  {
    DrawCtx ctx = DrawCtx::make(deck, fonts, outline_text);
    for (std::size_t i : slide_indices(options, deck)) {
      ctx.slide_number = static_cast<unsigned>(i + 1);
      if (options.notes)
        draw_notes_page(ctx, cr, deck.slides[i], page_w, page_h);
      else
        draw_slide(ctx, cr, deck.slides[i]);
      cairo_show_page(cr);
      pages.push_back(PageLinks{page_h, std::move(ctx.links)});
      ctx.links.clear();
    }
    // Fonts and pictures must outlive the surface's last use of them.
    if (pages.empty()) cairo_show_page(cr);
    // A context in error has stopped drawing: its pages would be incomplete.
    drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_finish(surface);
  }
  const bool ok = drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!ok || raw.empty()) return std::nullopt;
  return finish(raw, deck, pages);
}

std::optional<std::string> export_pdf(const slidora::model::Deck& deck, const slidora::fonts::Fonts& fonts, const PdfOptions& options) {
  if (auto bytes = write_pdf(deck, fonts, options, false)) return bytes;
  return write_pdf(deck, fonts, options, true);
}

}  // namespace slidora::pdf
