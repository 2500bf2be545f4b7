#include "penmoro/layout/page.h"

#include "ahead.h"
#include "penmoro/layout/shapes.h"
#include "plattform/utf8.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstring>
#include <deque>
#include <limits>

namespace penmoro::layout {
namespace {

constexpr float header_distance = 35.43307f;  // 1.25 cm
constexpr float cell_margin = 5.4f;
constexpr float page_tolerance = 0.5f;

struct Spacing {
  float before, after;
};

bool is_heading(penmoro::doc::Style s) {
  return s == penmoro::doc::Style::Heading1 || s == penmoro::doc::Style::Heading2 || s == penmoro::doc::Style::Heading3;
}

inline void mix(std::uint64_t& h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

std::uint64_t hash_float(float f) {
  std::uint32_t bits;
  static_assert(sizeof bits == sizeof f);
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

std::uint64_t hash_para(const penmoro::doc::Para& p) {
  std::uint64_t h = 0;
  for (const penmoro::doc::Run& r : p.runs) {
    mix(h, std::hash<std::string_view>{}(r.text));
    const penmoro::doc::CharFormat& f = r.format;
    mix(h, f.size ? hash_float(*f.size) : 1);
    mix(h, f.font ? std::hash<std::string_view>{}(*f.font) : 2);
    mix(h, (f.bold ? 1u : 0u) | (f.italic ? 2u : 0u) | (f.underline ? 4u : 0u) | (f.strike ? 8u : 0u) |
               (f.caps ? 16u : 0u) | (f.small_caps ? 32u : 0u) | (f.link ? 64u : 0u) | (static_cast<unsigned>(f.vertical) << 8));
    mix(h, f.color ? (f.color->r << 16 | f.color->g << 8 | f.color->b) : 0x1000000u);
    mix(h, f.highlight ? (f.highlight->r << 16 | f.highlight->g << 8 | f.highlight->b) : 0x1000000u);
    mix(h, hash_float(f.spacing));
    mix(h, r.image ? r.image->hash : 3);
    mix(h, r.field ? static_cast<unsigned>(*r.field) + 10 : 4);
  }
  mix(h, static_cast<unsigned>(p.style) | static_cast<unsigned>(p.align) << 8);
  mix(h, hash_float(p.indent_first));
  mix(h, p.line_spacing ? hash_float(*p.line_spacing) : 5);
  mix(h, p.list ? (static_cast<unsigned>(p.list->kind) << 8 | p.list->level) : 0x10000u);
  if (p.list) mix(h, p.list->start ? std::uint64_t{*p.list->start} + 1 : 0);
  for (const penmoro::doc::TabStop& t : p.tabs) mix(h, hash_float(t.pos) ^ (static_cast<unsigned>(t.align) << 3) ^ t.dots);
  return h;
}

struct Run {
  FontContext& fonts;
  const FontSet& set;
  const penmoro::doc::Doc& d;
  float scale;
  GalleyCache* cache;
  float cw, ch, x0, y0;  // content width (pixels), content height, origin
  const KeepShaped* keep;  // when set, texts away from these pages become outlines as they are placed
  FormatPool* formats;
  ShapeAhead* ahead;  // body paragraphs laid out on other threads, when set

  Galley measure(const penmoro::doc::Para& p, std::optional<PageContext> page, float available, float indent) {
    if (ahead && !page)
      if (std::optional<Galley> g = ahead->take(p, available, indent)) return std::move(*g);
    if (!cache) return galley(fonts, set, d, p, page, available, indent, scale);
    GalleyCache::Key key{&p, page, available, indent, scale, d.font_size,
                         d.font ? std::string_view(*d.font) : std::string_view()};
    std::uint64_t h = hash_para(p);
    mix(h, hash_float(available));
    mix(h, hash_float(indent));
    mix(h, hash_float(scale));
    mix(h, page ? page->page * 1000003u + page->count : 7);
    if (const auto& def = d.styles[static_cast<std::size_t>(p.style)]) {
      mix(h, hash_float(def->size.value_or(0)) ^ hash_float(def->line) << 32);
      mix(h, (def->font ? std::hash<std::string_view>{}(*def->font) : 3) ^ (def->bold ? 5u : 0u) ^
                 (def->italic ? 9u : 0u) ^ (def->color ? 1u + (def->color->r << 16 | def->color->g << 8 | def->color->b) : 0u));
    }
    if (const Galley* g = cache->find(h, key)) return *g;  // shares the text
    Galley g = galley(fonts, set, d, p, page, available, indent, scale);
    cache->put(h, key, g);
    return g;
  }
};

struct Flow {
  std::uint64_t p = 0;
  float y = 0;
  float height = 0;
};

void place(ParaBox& box, const Galley& g, Flow& flow, penmoro::doc::Align align, float start, float top, float x, float available) {
  const Text& t = *g.text;
  float anchor = align == penmoro::doc::Align::Right ? available : align == penmoro::doc::Align::Center ? available / 2 : 0.0f;
  float px = x + anchor;
  float k = start;
  std::uint64_t first = 0;
  for (std::uint64_t j = 0; j < t.rows.size(); ++j) {
    float gy = t.rows[j].y, h = t.rows[j].height;
    if (k + gy > page_tolerance && k + gy + h > flow.height + page_tolerance) {
      if (j > first) box.pieces.push_back(Piece{first, j, flow.p, px, k + top});
      flow.p += 1;
      k = -gy;
      first = j;
    }
  }
  box.pieces.push_back(Piece{first, t.rows.size(), flow.p, px, k + top});
  flow.y = k + t.height;
  box.row_starts.clear();
  box.row_starts.reserve(t.rows.size());
  for (const TextLine& r : t.rows) box.row_starts.push_back(r.start);
  box.text = g.text;
  box.x0 = x;
  box.x1 = x + available;
}

// The marker stands `room` before the text; one too wide for that (a number of four digits)
// moves left, so that a space's width stays between it and the text.
Marker make_marker(Run& run, const penmoro::doc::Para& p, std::string text, float text_x, float room) {
  TextFormat f = text_format(run.fonts, run.set, run.d, p, p.fmt_at(0), run.scale);
  float width = 0;
  for (std::size_t i = 0; i < text.size();) width += run.fonts.advance(f.family, f.size, plattform::next_char(text, i));
  const float x = text_x - std::max(room, width + run.fonts.advance(f.family, f.size, U' '));
  return Marker{f.family, f.size, std::move(text), f.color, x};
}

void flow_table(Run& run, const std::vector<penmoro::doc::Para>& paras, std::size_t a, std::size_t b, Flow& flow,
                std::array<std::uint32_t, 9>& body_counters, std::vector<ParaBox>& boxes, std::vector<CellRect>& cells) {
  const std::uint32_t id = paras[a].cell->table;
  std::uint32_t columns = 0;
  for (std::size_t i = a; i < b; ++i) columns = std::max(columns, paras[i].cell->col + 1);
  std::vector<float> widths;
  const std::vector<penmoro::doc::CellFill>* fills = nullptr;
  const penmoro::doc::TableStyle* style = nullptr;
  for (const penmoro::doc::Table& t : run.d.tables) {
    if (t.id == id) {
      widths = t.widths;
      fills = &t.fills;
      style = t.style ? &*t.style : nullptr;
    }
  }
  const float cw_points = run.cw / run.scale;
  auto width = [&](std::uint32_t k) { return k < widths.size() ? widths[k] : cw_points / static_cast<float>(columns); };
  auto column_x = [&](std::uint32_t c) {
    float x = 0;
    for (std::uint32_t k = 0; k < c; ++k) x += width(k);
    return run.x0 + x * run.scale;
  };
  const float s = run.scale;
  for (std::size_t r0 = a; r0 < b;) {
    std::size_t r1 = r0;
    while (r1 < b && paras[r1].cell->row == paras[r0].cell->row) ++r1;
    struct Cell {
      Galley g;
      float indent, available;
      std::optional<std::string> marker;
    };
    std::vector<Cell> measured;
    std::vector<float> column_height(columns, 0.0f);
    for (std::size_t i = r0; i < r1; ++i) {
      const penmoro::doc::Para& p = paras[i];
      const float indent = drawn_indents(p, false).left;
      std::optional<std::string> mark;
      if (p.list) mark = marker(*p.list, body_counters);
      float available = width(p.cell->col) * s - 2 * cell_margin * s - indent * s;
      Galley g;
      if (style && style->header_row(p.cell->row) && (style->header_bold || style->header_color)) {
        // The style's header text: bold, and its colour where the run has none of its own.
        penmoro::doc::Para look = p;
        for (penmoro::doc::Run& r : look.runs) {
          r.format.bold = r.format.bold || style->header_bold;
          if (!r.format.color) r.format.color = style->header_color;
        }
        g = galley(run.fonts, run.set, run.d, look, std::nullopt, available, 0, run.scale);
      } else {
        g = run.measure(p, std::nullopt, available, 0);
      }
      g.leaders.clear();
      float after = (p.space_after ? *p.space_after : style_look(run.d, p.style).after) * s;
      column_height[p.cell->col] += g.text->height + after;
      measured.push_back(Cell{std::move(g), indent, available, std::move(mark)});
    }
    float row_height = *std::max_element(column_height.begin(), column_height.end()) + 2 * cell_margin * s;
    if (flow.y > 0 && flow.y + row_height > flow.height) {
      flow.p += 1;
      flow.y = 0;
    }
    std::vector<float> used(columns, 0.0f);
    for (std::size_t i = r0; i < r1; ++i) {
      const penmoro::doc::Para& p = paras[i];
      Cell& c = measured[i - r0];
      std::uint32_t col = p.cell->col;
      float text_x = column_x(col) + cell_margin * s + c.indent * s;
      float anchor = p.align == penmoro::doc::Align::Right ? c.available : p.align == penmoro::doc::Align::Center ? c.available / 2 : 0.0f;
      ParaBox box;
      box.pieces.push_back(Piece{0, c.g.text->rows.size(), flow.p, text_x + anchor,
                                 run.y0 + flow.y + cell_margin * s + used[col]});
      for (const TextLine& r : c.g.text->rows) box.row_starts.push_back(r.start);
      box.text = c.g.text;
      box.x0 = text_x;
      box.x1 = text_x + c.available;
      if (c.marker) box.marker = make_marker(run, p, *c.marker, text_x, 12 * s);
      box.pictures = pictures_of(p, c.available, s);
      used[col] += c.g.text->height + (p.space_after ? *p.space_after : style_look(run.d, p.style).after) * s;
      boxes.push_back(std::move(box));
    }
    for (std::uint32_t k = 0; k < columns; ++k) {
      float x0 = column_x(k), y0 = run.y0 + flow.y;
      CellRect rect{flow.p, x0, y0, x0 + width(k) * s, y0 + row_height, std::nullopt, std::nullopt, 0.5f};
      if (style) {
        rect.fill = style->fill(paras[r0].cell->row);
        rect.border = style->border;
        rect.border_width = style->border_width;
      }
      if (fills)
        for (const penmoro::doc::CellFill& f : *fills)
          if (f.row == paras[r0].cell->row && f.col == k) rect.fill = f.fill;
      cells.push_back(rect);
    }
    flow.y += row_height;
    r0 = r1;
  }
}

// Where the flow stands between blocks, with the list counters that carry over.
struct FlowState {
  Flow flow;
  std::array<std::uint32_t, 9> body{}, headings{};
};

// One block of the body flow: a paragraph, or a whole table from its first cell. `reuse`, when
// given, is the paragraph's text as laid out before, for a paragraph that has only moved.
// Returns the paragraph after the block.
std::size_t flow_block(Run& run, const std::vector<penmoro::doc::Para>& paras, std::size_t i, FlowState& st,
                       std::vector<ParaBox>& boxes, std::vector<CellRect>& cells, ParaBox* reuse) {
  Flow& flow = st.flow;
  const penmoro::doc::Para& p = paras[i];
  if (p.cell) {
    std::size_t j = i;
    while (j < paras.size() && paras[j].cell && paras[j].cell->table == p.cell->table) ++j;
    flow_table(run, paras, i, j, flow, st.body, boxes, cells);
    return j;
  }
  const float s = run.scale;
  const bool heading = is_heading(p.style);
  if (!p.list || heading) st.body.fill(0);
  const StyleDefaults look = style_look(run.d, p.style);
  const Spacing sp{look.before, look.after};
  float before = flow.y == 0 ? 0.0f : (p.space_before ? *p.space_before : sp.before) * s;
  float after = (p.space_after ? *p.space_after : sp.after) * s;
  if (flow.y > 0 && p.page_break_before) {
    flow.p += 1;
    flow.y = 0;
    before = 0;
  }
  const float indent = drawn_indents(p, false).left;
  std::optional<std::string> mark;
  if (p.list) mark = marker(*p.list, heading ? st.headings : st.body);
  float x = run.x0 + indent * s;
  float available = run.cw - indent * s;
  ParaBox box;
  Galley g;
  if (reuse) {
    // Moved, not changed: its text, leaders, pictures and marker stay as they were.
    g = Galley{reuse->text, std::move(reuse->leaders)};
    box.marker = std::move(reuse->marker);
    box.pictures = std::move(reuse->pictures);
    box.row_starts = std::move(reuse->row_starts);
    box.pieces = std::move(reuse->pieces);
    box.pieces.clear();
  } else {
    g = run.measure(p, std::nullopt, available, indent * s);
  }
  if (heading && flow.y > 0 &&
      flow.y + before + g.text->height + after + run.d.font_size * 1.4f * s > flow.height) {
    flow.p += 1;
    flow.y = 0;
  }
  place(box, g, flow, p.align, flow.y > 0 ? flow.y + before : flow.y, run.y0, x, available);
  flow.y += after;
  if (!reuse) box.pictures = pictures_of(p, available, s);
  if (mark && (!box.marker || box.marker->text != *mark)) box.marker = make_marker(run, p, *mark, x, 18 * s);
  if (!mark) box.marker.reset();
  box.leaders = std::move(g.leaders);
  boxes.push_back(std::move(box));
  return i + 1;
}

FlowMark mark_of(std::size_t para, const FlowState& st, std::size_t box, std::size_t cell) {
  return FlowMark{para, box, cell, st.flow.p, st.flow.y, st.body, st.headings};
}

bool same_state(const FlowMark& m, const FlowState& st) {
  return m.page == st.flow.p && m.y == st.flow.y && m.body == st.body && m.headings == st.headings;
}

// The body flow: boxes, table cells, where each block began, and the index of the last page.
std::uint64_t flow_body(Run& run, const std::vector<penmoro::doc::Para>& paras, std::vector<ParaBox>& boxes,
                        std::vector<CellRect>& cells, std::vector<FlowMark>* marks) {
  FlowState st{Flow{0, 0, run.ch}};
  boxes.reserve(paras.size());
  if (marks) marks->reserve(paras.size());
  for (std::size_t i = 0; i < paras.size();) {
    if (marks) marks->push_back(mark_of(i, st, boxes.size(), cells.size()));
    const std::size_t from = boxes.size();
    i = flow_block(run, paras, i, st, boxes, cells, nullptr);
    // Let go at once, so that the next paragraph's glyphs take the place of these.
    if (run.keep)
      for (std::size_t b = from; b < boxes.size(); ++b)
        if (!on_pages(boxes[b], *run.keep) && !boxes[b].text->outlined)
          if (TextRef o = outline(*boxes[b].text, *run.formats)) boxes[b].text = std::move(o);
  }
  if (marks) marks->push_back(mark_of(paras.size(), st, boxes.size(), cells.size()));  // the end
  return st.flow.p;
}

struct Band {
  std::vector<ParaBox> boxes;
  float height = 0;
};

Band band(Run& run, const std::vector<penmoro::doc::Para>& paras, std::uint64_t page, std::uint64_t count) {
  Band out;
  Flow flow{0, 0, std::numeric_limits<float>::infinity()};
  const float s = run.scale;
  for (const penmoro::doc::Para& p : paras) {
    float indent = std::max(p.indent_left, 0.0f);
    float x = run.x0 + indent * s;
    float available = run.cw - indent * s;
    Galley g = run.measure(p, PageContext{page, count}, available, indent * s);
    ParaBox box;
    place(box, g, flow, p.align, flow.y, 0, x, available);
    if (p.space_after) flow.y += *p.space_after * s;
    box.pictures = pictures_of(p, available, s);
    box.leaders = std::move(g.leaders);
    out.boxes.push_back(std::move(box));
  }
  out.height = flow.y;
  return out;
}

void to_decors(const std::vector<ParaBox>& boxes, float dy, std::optional<std::uint64_t> page, std::vector<Decor>& out) {
  for (const ParaBox& b : boxes) {
    for (std::size_t j = 0; j < b.pieces.size(); ++j) {
      const Piece& pc = b.pieces[j];
      Decor d;
      if (j == 0) d.marker = b.marker;
      d.leaders = b.leaders;
      d.text = b.text;
      d.page = page ? *page : pc.page;
      d.x = pc.x;
      d.y = pc.y + dy;
      d.first_row = pc.first_row;
      d.end_row = pc.end_row;
      out.push_back(std::move(d));
    }
  }
}

}  // namespace

namespace {

float list_step(const penmoro::doc::Para& p) { return p.cell ? 18.0f : 36.0f; }

}  // namespace

Indents drawn_indents(const penmoro::doc::Para& p, bool band) {
  Indents out;
  out.left = p.list && !band ? (static_cast<float>(p.list->level) + 1) * list_step(p) : std::max(p.indent_left, 0.0f);
  out.first = first_line_drawn(p, band) ? std::max(p.indent_first, 0.0f) : 0.0f;
  return out;
}

void set_drawn_left(penmoro::doc::Para& p, float points, bool band) {
  if (!p.list || band) {
    p.indent_left = points;
    return;
  }
  const float step = list_step(p);
  const int own = p.list->level;
  int level = static_cast<int>(std::lround(points / step)) - 1;
  const float at = (static_cast<float>(own) + 1) * step;
  if (level == own && points > at + 0.01f) level = own + 1;
  if (level == own && points < at - 0.01f) level = own - 1;
  p.list->level = static_cast<std::uint8_t>(std::clamp(level, 0, 8));
}

bool first_line_drawn(const penmoro::doc::Para& p, bool /*band*/) { return !p.list; }

std::string marker(penmoro::doc::ListKind kind, std::uint8_t level, std::array<std::uint32_t, 9>& c) {
  const std::size_t i = std::min<std::size_t>(level, 8);
  const std::size_t form = i % 3;
  if (kind == penmoro::doc::ListKind::Bullet) {
    static const char* bullets[] = {"\u2022", "\u25E6", "\u25AA"};
    return bullets[form];
  }
  std::uint32_t n = ++c[i];
  if (level <= 7) std::fill(c.begin() + static_cast<std::ptrdiff_t>(i) + 1, c.end(), 0u);
  std::string text;
  if (form == 0) {
    text = std::to_string(n);
  } else if (form == 1) {
    text = std::string(1, static_cast<char>('a' + (n - 1) % 26));
  } else {
    static const std::pair<std::uint32_t, const char*> roman[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    std::uint32_t v = n;
    for (auto [value, letters] : roman) {
      while (v >= value) {
        text += letters;
        v -= value;
      }
    }
  }
  return text + ".";
}

std::string marker(const penmoro::doc::List& list, std::array<std::uint32_t, 9>& c) {
  // A list may start at 0: the counter wraps and the increment brings it back.
  if (list.kind == penmoro::doc::ListKind::Numbered && list.start) c[std::min<std::size_t>(list.level, 8)] = *list.start - 1;
  return marker(list.kind, list.level, c);
}

bool GalleyCache::matches(const Entry& e, std::uint64_t hash, const Key& key) const {
  return e.hash == hash && e.page == key.page && e.available == key.available && e.indent == key.indent &&
         e.scale == key.scale && e.doc_size == key.doc_size && e.doc_font == key.doc_font && e.para == *key.para;
}

const Galley* GalleyCache::hit(std::uint32_t index) {
  Entry& e = entries_[index];
  if (e.used != generation_) ++used_;
  e.used = generation_;
  order_.push_back(index);
  ++hits;
  return &e.galley;
}

const Galley* GalleyCache::find(std::uint64_t hash, const Key& key) {
  const std::size_t call = order_.size();
  if (call < previous_.size() && matches(entries_[previous_[call]], hash, key)) return hit(previous_[call]);
  auto [lo, hi] = index_.equal_range(hash);
  for (auto it = lo; it != hi; ++it) {
    if (matches(entries_[it->second], hash, key)) return hit(it->second);
  }
  ++misses;
  return nullptr;
}

void GalleyCache::put(std::uint64_t hash, const Key& key, const Galley& g) {
  auto index = static_cast<std::uint32_t>(entries_.size());
  entries_.push_back(Entry{hash, *key.para, key.page, key.available, key.indent, key.scale, key.doc_size,
                           std::string(key.doc_font), g, generation_});
  index_.emplace(hash, index);
  order_.push_back(index);
  ++used_;
}

void GalleyCache::end_layout() {
  // Stale entries (paragraphs since edited) are swept once they are a noticeable share, so
  // that a keystroke does not walk the whole cache.
  if (entries_.size() > used_ + used_ / 8 + 16) {
    std::vector<std::uint32_t> moved(entries_.size(), ~0u);
    std::vector<Entry> kept;
    kept.reserve(used_);
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].used != generation_) continue;
      moved[i] = static_cast<std::uint32_t>(kept.size());
      kept.push_back(std::move(entries_[i]));
    }
    entries_ = std::move(kept);
    index_.clear();
    for (std::uint32_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].hash, i);
    for (std::uint32_t& i : order_) i = moved[i];
  }
  previous_ = std::move(order_);
  order_.clear();
  ++generation_;
  used_ = 0;
}

std::size_t GalleyCache::size() const { return entries_.size(); }

namespace {

Run run_for(FontContext& fonts, const FontSet& set, const penmoro::doc::Doc& d, float scale, GalleyCache* cache) {
  const auto& [top, right, bottom, left] = d.margins;
  return Run{fonts,        set, d, scale, cache, (d.page_width - left - right) * scale, (d.page_height - top - bottom) * scale,
             left * scale, top * scale, nullptr, nullptr, nullptr};
}

// One page's header or footer band as decorations.
void page_band(Run& run, const std::vector<penmoro::doc::Para>& paras, bool header, std::uint64_t pg, std::uint64_t n,
               float page_height, std::vector<Decor>& out) {
  if (paras.empty()) return;
  Band b = band(run, paras, pg + 1, n);
  const float y = header ? header_distance * run.scale : page_height - header_distance * run.scale - b.height;
  to_decors(b.boxes, y, pg, out);
}

// Header and footer bands of the non-edited stories, one per page, as decorations.
void place_bands(Run& run, Layout& out, const std::vector<penmoro::doc::Para>& header_story,
                 const std::vector<penmoro::doc::Para>& footer_story) {
  const std::uint64_t n = out.page_count;
  const float scale = out.scale;
  auto place_band = [&](const std::vector<penmoro::doc::Para>& paras, bool header, bool edited) {
    if (paras.empty()) return;
    auto band_y = [&](float height) {
      return header ? header_distance * scale : out.page_height - header_distance * scale - height;
    };
    if (edited) {
      Band b = band(run, paras, 1, n);
      float y = band_y(b.height);
      for (ParaBox& box : b.boxes) {
        Piece base = box.pieces.front();
        box.pieces.clear();
        for (std::uint64_t pg = 0; pg < n; ++pg) {
          Piece pc = base;
          pc.page = pg;
          pc.y += y;
          box.pieces.push_back(pc);
        }
      }
      out.boxes = std::move(b.boxes);
      return;
    }
    for (std::uint64_t pg = 0; pg < n; ++pg) page_band(run, paras, header, pg, n, out.page_height, out.decors);
  };
  place_band(header_story, true, out.story == penmoro::doc::Story::Header);
  place_band(footer_story, false, out.story == penmoro::doc::Story::Footer);
}

void index_pages(Layout& out) {
  const std::uint64_t n = out.page_count;
  out.pages.assign(n, {});
  for (std::uint64_t i = 0; i < out.boxes.size(); ++i) {
    for (std::uint64_t j = 0; j < out.boxes[i].pieces.size(); ++j) {
      std::uint64_t pg = out.boxes[i].pieces[j].page;
      if (pg < n) out.pages[pg].push_back({i, j});
    }
  }
}

}  // namespace

Layout layout_with(FontContext& fonts, const FontSet& set, const penmoro::doc::Doc& d, penmoro::doc::Story story,
                   std::uint64_t story_page, float scale, GalleyCache* cache, std::optional<KeepShaped> keep) {
  Run run = run_for(fonts, set, d, scale, cache);
  FormatPool formats;
  if (keep) {
    run.keep = &*keep;
    run.formats = &formats;
  }
  Layout out;
  out.page_width = d.page_width * scale;
  out.page_height = d.page_height * scale;
  out.scale = scale;
  out.story = story;

  const std::vector<penmoro::doc::Para>& flow_story =
      story == penmoro::doc::Story::Header ? d.header : story == penmoro::doc::Story::Footer ? d.footer : d.body;
  const std::vector<penmoro::doc::Para>& header_story = story == penmoro::doc::Story::Header ? d.body : d.header;
  const std::vector<penmoro::doc::Para>& footer_story = story == penmoro::doc::Story::Footer ? d.body : d.footer;

  std::vector<ParaBox> flow_boxes;
  const bool body = story == penmoro::doc::Story::Body;
  std::uint64_t last = flow_body(run, flow_story, flow_boxes, out.cells, body ? &out.marks : nullptr);
  const std::uint64_t n = last + 1;
  out.page_count = n;
  out.active_page = std::min<std::uint64_t>(story_page, n - 1);

  if (body) {
    out.boxes = std::move(flow_boxes);
  } else {
    to_decors(flow_boxes, 0, std::nullopt, out.decors);
  }
  place_bands(run, out, header_story, footer_story);
  index_pages(out);
  if (cache) cache->end_layout();
  if (keep) keep_near(out, fonts, keep->first, keep->last, keep->margin);
  return out;
}

void relayout(Layout& l, FontContext& fonts, const FontSet& set, const penmoro::doc::Doc& d, std::size_t first,
              std::size_t removed, std::size_t added) {
  const std::size_t old_paras = l.marks.empty() ? 0 : l.marks.back().para;
  if (l.story != penmoro::doc::Story::Body || l.marks.empty() || first > d.body.size() || first + added > d.body.size() ||
      d.body.size() + removed != old_paras + added || l.page_width != d.page_width * l.scale ||
      l.page_height != d.page_height * l.scale) {
    // Not a body layout of this document's previous state: lay it out whole.
    l = layout_with(fonts, set, d, penmoro::doc::Story::Body, l.active_page, l.scale);
    return;
  }
  Run run = run_for(fonts, set, d, l.scale, nullptr);
  std::vector<FlowMark>& marks = l.marks;
  auto block_at = [&](std::size_t para) {  // the last block starting at or before the paragraph
    auto it = std::upper_bound(marks.begin(), marks.end(), para,
                               [](std::size_t v, const FlowMark& m) { return v < m.para; });
    return static_cast<std::size_t>(it - marks.begin()) - 1;
  };
  // A cell at the start may belong to the table before it: flow again from that table.
  const bool joins = first > 0 && first < d.body.size() && d.body[first].cell;
  const std::size_t k0 = block_at(joins ? first - 1 : first);
  const FlowMark start = marks[k0];
  FlowState st{Flow{start.page, start.y, run.ch}, start.body, start.headings};

  std::vector<ParaBox> boxes;
  std::vector<CellRect> cells;
  std::vector<FlowMark> new_marks;
  const std::size_t changed_end = first + added;  // in the new paragraphs
  std::size_t k_end = marks.size();               // first old block kept as it stands
  std::size_t i = start.para;
  bool kept_rest = false;
  while (i < d.body.size()) {
    ParaBox* reuse = nullptr;
    if (i >= changed_end) {
      const std::size_t old_i = i - added + removed;
      const std::size_t k = block_at(old_i);
      if (marks[k].para == old_i) {
        if (same_state(marks[k], st)) {
          k_end = k;
          kept_rest = true;
          break;
        }
        // The paragraph itself is unchanged: only where it goes.
        const std::size_t next_box = k + 1 < marks.size() ? marks[k + 1].box : l.boxes.size();
        if (!d.body[i].cell && next_box == marks[k].box + 1) reuse = &l.boxes[marks[k].box];
      }
    }
    new_marks.push_back(mark_of(i, st, start.box + boxes.size(), start.cell + cells.size()));
    i = flow_block(run, d.body, i, st, boxes, cells, reuse);
  }
  if (!kept_rest) new_marks.push_back(mark_of(i, st, start.box + boxes.size(), start.cell + cells.size()));

  // Splice the new blocks over the old ones; the blocks after keep their boxes and only shift.
  const std::size_t box_end = k_end < marks.size() ? marks[k_end].box : l.boxes.size();
  const std::size_t cell_end = k_end < marks.size() ? marks[k_end].cell : l.cells.size();
  const auto box_shift = static_cast<std::ptrdiff_t>(boxes.size()) - static_cast<std::ptrdiff_t>(box_end - start.box);
  const auto cell_shift = static_cast<std::ptrdiff_t>(cells.size()) - static_cast<std::ptrdiff_t>(cell_end - start.cell);
  const auto para_shift = static_cast<std::ptrdiff_t>(added) - static_cast<std::ptrdiff_t>(removed);
  auto splice = [](auto& v, std::size_t a, std::size_t b, auto& with) {
    const std::size_t common = std::min(b - a, with.size());
    std::move(with.begin(), with.begin() + static_cast<std::ptrdiff_t>(common), v.begin() + static_cast<std::ptrdiff_t>(a));
    if (common < with.size()) {
      v.insert(v.begin() + static_cast<std::ptrdiff_t>(a + common), std::make_move_iterator(with.begin() + static_cast<std::ptrdiff_t>(common)),
               std::make_move_iterator(with.end()));
    } else {
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(a + common), v.begin() + static_cast<std::ptrdiff_t>(b));
    }
  };
  const std::uint64_t old_count = l.page_count;
  splice(l.boxes, start.box, box_end, boxes);
  splice(l.cells, start.cell, cell_end, cells);
  for (std::size_t k = k_end; k < marks.size(); ++k) {
    marks[k].para = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(marks[k].para) + para_shift);
    marks[k].box = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(marks[k].box) + box_shift);
    marks[k].cell = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(marks[k].cell) + cell_shift);
  }
  splice(marks, k0, k_end, new_marks);
  if (!kept_rest) l.page_count = st.flow.p + 1;
  const std::uint64_t n = l.page_count;
  l.active_page = std::min<std::uint64_t>(l.active_page, n - 1);

  // Pages from the first touched one: entries of earlier boxes stay, the new boxes' come in,
  // later boxes' shift by the change in their number.
  const std::size_t new_box_end = start.box + boxes.size();
  const std::uint64_t first_page = start.page;
  std::uint64_t last_page = n - 1;  // the last page whose entries may have changed
  if (kept_rest) {
    last_page = first_page;
    for (std::size_t b = start.box; b < new_box_end; ++b)
      for (const Piece& pc : l.boxes[b].pieces) last_page = std::max(last_page, pc.page);
    if (box_shift != 0) last_page = n - 1;
  }
  l.pages.resize(n);
  for (std::uint64_t pg = first_page; pg <= last_page && pg < n; ++pg) {
    auto& entries = l.pages[pg];
    std::vector<std::pair<std::uint64_t, std::uint64_t>> kept_after;
    std::size_t keep = 0;
    while (keep < entries.size() && entries[keep].first < start.box) ++keep;
    for (std::size_t e = keep; e < entries.size(); ++e)
      if (entries[e].first >= box_end) kept_after.push_back(entries[e]);
    entries.resize(keep);
    for (std::size_t b = start.box; b < new_box_end; ++b)
      for (std::uint64_t j = 0; j < l.boxes[b].pieces.size(); ++j)
        if (l.boxes[b].pieces[j].page == pg) entries.push_back({b, j});
    for (auto [b, j] : kept_after) entries.push_back({static_cast<std::uint64_t>(static_cast<std::ptrdiff_t>(b) + box_shift), j});
  }
  if (n != old_count) {
    l.decors.clear();
    place_bands(run, l, d.header, d.footer);
  }
}

namespace {

bool counts_pages(const std::vector<penmoro::doc::Para>& paras) {
  for (const penmoro::doc::Para& p : paras)
    for (const penmoro::doc::Run& r : p.runs)
      if (r.field == penmoro::doc::FieldKind::NumPages) return true;
  return false;
}

}  // namespace

std::uint64_t flow_pages(FontContext& fonts, const FontSet& set, const penmoro::doc::Doc& d,
                         const std::function<bool(const PageView&)>& take, unsigned threads) {
  Run run = run_for(fonts, set, d, 1, nullptr);
  // Bands that show the number of pages need it before the first page is handed over.
  std::uint64_t count = 0;
  if (counts_pages(d.header) || counts_pages(d.footer)) {
    std::vector<ParaBox> boxes;
    std::vector<CellRect> cells;
    FlowState st{Flow{0, 0, run.ch}};
    for (std::size_t i = 0; i < d.body.size();) {
      i = flow_block(run, d.body, i, st, boxes, cells, nullptr);
      boxes.clear();
      cells.clear();
    }
    count = st.flow.p + 1;
  }
  const float page_height = d.page_height;
  std::deque<ParaBox> boxes;   // boxes with a piece on a page not yet handed over
  std::deque<std::size_t> paras;
  std::deque<CellRect> cells;
  std::vector<ParaBox> made;
  std::vector<CellRect> made_cells;
  std::uint64_t next = 0;  // the next page to hand over
  bool going = true;
  auto hand_over = [&](std::uint64_t end) {
    for (; going && next < end; ++next) {
      PageView v;
      v.page = next;
      std::vector<Decor> decors;
      const std::uint64_t n = count ? count : next + 1;
      page_band(run, d.header, true, next, n, page_height, decors);
      page_band(run, d.footer, false, next, n, page_height, decors);
      for (const Decor& dec : decors) v.decors.push_back(&dec);
      for (const CellRect& c : cells)
        if (c.page == next) v.cells.push_back(&c);
      for (std::size_t b = 0; b < boxes.size(); ++b)
        for (std::size_t j = 0; j < boxes[b].pieces.size(); ++j)
          if (boxes[b].pieces[j].page == next) v.pieces.push_back(PageView::Item{paras[b], &boxes[b], j});
      going = take(v);
      // Boxes and cells that end on this page are done with.
      while (!boxes.empty() && boxes.front().pieces.back().page <= next) {
        boxes.pop_front();
        paras.pop_front();
      }
      while (!cells.empty() && cells.front().page <= next) cells.pop_front();
    }
  };
  // A short document is laid out before other threads would have their fonts ready.
  constexpr std::size_t shape_ahead_from = 256;
  std::optional<ShapeAhead> ahead;
  if (threads > 1 && d.body.size() >= shape_ahead_from) {
    ahead.emplace(fonts, set, d, run.cw, run.scale, threads - 1);
    run.ahead = &*ahead;
  }
  FlowState st{Flow{0, 0, run.ch}};
  for (std::size_t i = 0; going && i < d.body.size();) {
    const std::size_t at = i;
    i = flow_block(run, d.body, i, st, made, made_cells, nullptr);
    for (std::size_t k = 0; k < made.size(); ++k) {
      boxes.push_back(std::move(made[k]));
      paras.push_back(at + k);
    }
    for (const CellRect& c : made_cells) cells.push_back(c);
    made.clear();
    made_cells.clear();
    hand_over(st.flow.p);  // the flow never goes back to an earlier page
  }
  hand_over(st.flow.p + 1);
  return going ? st.flow.p + 1 : 0;
}

}  // namespace penmoro::layout
