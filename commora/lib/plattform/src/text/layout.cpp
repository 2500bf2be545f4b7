// The layouter: characters → faces (with fallback) → shaped items → rows broken at UAX #14
// opportunities → aligned glyphs, carets and decorations of a galley.
#include <algorithm>
#include <cmath>

#include <unicode/ubrk.h>
#include <unicode/uchar.h>

#include "plattform/text/utf.h"
#include "shape.h"

namespace plattform::text {
namespace {

constexpr float max_size = 10000;  // layout units; larger sizes and spacings are clamped

struct Item {
  uint32_t start, end;  // characters
  FaceId face;
  uint32_t format;
  uint32_t first_glyph, glyph_end;
};

// Per-thread working memory, reused so that a warm layouter does not allocate much.
struct Scratch {
  std::u32string chars;
  std::vector<UChar> utf16;
  std::vector<uint32_t> utf16_to_char;
  std::vector<uint32_t> format_of;
  std::vector<FaceId> face_of;
  std::vector<float> advance;
  std::vector<uint8_t> cluster_start;
  std::vector<uint8_t> may_break;  // a soft break is allowed before this character
  std::vector<Item> items;
  std::vector<FaceId> primary;
  std::vector<uint32_t> visible_end;
  std::vector<ShapedGlyphRaw> glyphs;
  UBreakIterator* breaker = nullptr;
  ~Scratch() {
    if (breaker) ubrk_close(breaker);
  }
};

Scratch& scratch() {
  thread_local Scratch s;
  return s;
}

// A long paragraph (a mail body of one block, a pasted page) sizes the working memory for
// itself; kept, it would stay for the rest of the thread's life, fifty bytes a character.
// Past this many characters it goes after the layout; laying out so much costs far more than
// asking for the memory again.
constexpr size_t kept_scratch_chars = 4096;

template <typename V>
void let_go_if_large(V& v, size_t limit) {
  if (v.capacity() > limit) V().swap(v);
}

void trim(Scratch& s) {
  const size_t limit = kept_scratch_chars + 1;
  let_go_if_large(s.chars, limit);
  let_go_if_large(s.utf16, 2 * limit);
  let_go_if_large(s.utf16_to_char, 2 * limit);
  let_go_if_large(s.format_of, limit);
  let_go_if_large(s.face_of, limit);
  let_go_if_large(s.advance, limit);
  let_go_if_large(s.cluster_start, limit);
  let_go_if_large(s.may_break, limit);
  let_go_if_large(s.items, limit);
  let_go_if_large(s.primary, limit);
  let_go_if_large(s.visible_end, limit);
  let_go_if_large(s.glyphs, 2 * limit);
  if (s.breaker && s.utf16.empty()) {
    // The break iterator still points into the text it was given last.
    UErrorCode status = U_ZERO_ERROR;
    static const UChar none[1] = {0};
    ubrk_setText(s.breaker, none, 0, &status);
  }
}

void find_break_opportunities(Scratch& s) {
  const std::u32string& chars = s.chars;
  size_t n = chars.size();
  s.may_break.assign(n + 1, 0);
  s.utf16.clear();
  s.utf16_to_char.clear();
  for (size_t i = 0; i < n; ++i) {
    char32_t c = chars[i];
    if (c >= 0x10000) {
      s.utf16.push_back(static_cast<UChar>(0xD800 + ((c - 0x10000) >> 10)));
      s.utf16.push_back(static_cast<UChar>(0xDC00 + ((c - 0x10000) & 0x3FF)));
      s.utf16_to_char.push_back(static_cast<uint32_t>(i));
      s.utf16_to_char.push_back(static_cast<uint32_t>(i + 1));
    } else {
      s.utf16.push_back(static_cast<UChar>(c));
      s.utf16_to_char.push_back(static_cast<uint32_t>(i));
    }
  }
  s.utf16_to_char.push_back(static_cast<uint32_t>(n));
  UErrorCode status = U_ZERO_ERROR;
  if (!s.breaker) {
    s.breaker = ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
    if (U_FAILURE(status)) {
      s.breaker = nullptr;
      return;
    }
  }
  status = U_ZERO_ERROR;
  ubrk_setText(s.breaker, s.utf16.data(), static_cast<int32_t>(s.utf16.size()), &status);
  if (U_FAILURE(status)) return;
  for (int32_t b = ubrk_next(s.breaker); b != UBRK_DONE; b = ubrk_next(s.breaker)) {
    s.may_break[s.utf16_to_char[static_cast<size_t>(b)]] = 1;
  }
}

bool is_mark_or_ignorable(char32_t c) {
  if (c < 0x300) return c == 0xAD;
  if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF)) {
    return true;
  }
  int8_t type = u_charType(static_cast<UChar32>(c));
  return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK;
}

}  // namespace

std::shared_ptr<const Galley> layout(FontLibrary& fonts, const LayoutJob& job) {
  Scratch& s = scratch();
  auto galley = std::make_shared<Galley>();
  Galley& g = *galley;
  FontLibrary::Impl& lib = fonts.impl();

  // [SECTION] Characters, formats and faces
  s.chars.clear();
  for (size_t pos = 0; pos < job.text.size();) s.chars.push_back(next_char(job.text, pos));
  const std::u32string& chars = s.chars;
  const auto n = static_cast<uint32_t>(chars.size());
  g.char_count = n;

  static const std::vector<TextFormat> default_formats{TextFormat{}};
  const std::vector<TextFormat>* chosen = job.formats.empty() ? &default_formats : &job.formats;
  // Sizes and spacings come from documents: out-of-range values are clamped, not trusted.
  auto sane = [](const TextFormat& f) {
    return f.size >= 0 && f.size <= max_size && std::abs(f.letter_spacing) <= max_size;
  };
  std::vector<TextFormat> clamped;
  if (!std::all_of(chosen->begin(), chosen->end(), sane)) {
    clamped = *chosen;
    for (TextFormat& f : clamped) {
      f.size = std::isnan(f.size) ? 0.0f : std::clamp(f.size, 0.0f, max_size);
      f.letter_spacing = std::isnan(f.letter_spacing) ? 0.0f : std::clamp(f.letter_spacing, -max_size, max_size);
    }
    chosen = &clamped;
  }
  const std::vector<TextFormat>& formats = *chosen;
  const float line_spacing = std::isnan(job.line_spacing) ? 1.0f : std::clamp(job.line_spacing, 0.0f, 100.0f);
  const auto last_format = static_cast<uint32_t>(formats.size() - 1);
  s.format_of.assign(n, last_format);
  {
    uint32_t i = 0;
    for (const Section& sec : job.sections) {
      uint32_t f = std::min(sec.format, last_format);
      uint32_t a = std::max(sec.start, i), b = std::min(sec.end, n);
      for (uint32_t k = a; k < b; ++k) s.format_of[k] = f;
      i = std::max(i, b);
    }
  }
  std::vector<FaceId>& primary = s.primary;
  primary.resize(formats.size());
  for (size_t f = 0; f < formats.size(); ++f) {
    primary[f] = fonts.face(formats[f].family, formats[f].weight, formats[f].italic);
  }
  s.face_of.resize(n);
  for (uint32_t i = 0; i < n; ++i) {
    char32_t c = chars[i];
    FaceId p = primary[s.format_of[i]];
    if (c < 0x20 || is_hard_break(c)) {
      s.face_of[i] = p;
    } else if (i > 0 && s.format_of[i - 1] == s.format_of[i] && is_mark_or_ignorable(c) &&
               fonts.has_glyph(s.face_of[i - 1], c)) {
      s.face_of[i] = s.face_of[i - 1];  // marks stay with their base
    } else {
      s.face_of[i] = fonts.fallback_for(p, c);
    }
  }

  // [SECTION] Caret stops
  g.cursor_stops.assign(n + 1, 1);
  for (uint32_t i = 1; i < n; ++i) {
    if (continues_grapheme(chars[i - 1], chars[i])) g.cursor_stops[i] = 0;
  }

  // [SECTION] Items and shaping
  s.items.clear();
  s.glyphs.clear();
  s.advance.assign(n, 0.0f);
  s.cluster_start.assign(n, 0);
  for (uint32_t i = 0; i < n;) {
    uint32_t j = i + 1;
    bool single = chars[i] == '\t' || is_hard_break(chars[i]);
    if (!single) {
      while (j < n && s.format_of[j] == s.format_of[i] && s.face_of[j] == s.face_of[i] &&
             chars[j] != '\t' && !is_hard_break(chars[j])) {
        ++j;
      }
    }
    Item item{i, j, s.face_of[i], s.format_of[i], static_cast<uint32_t>(s.glyphs.size()), 0};
    const TextFormat& fmt = formats[item.format];
    if (!single) {
      shape_item(lib, item.face, chars, i, j - i, fmt.size, fmt.letter_spacing != 0, s.glyphs);
    }
    item.glyph_end = static_cast<uint32_t>(s.glyphs.size());
    // Each cluster's advance is shared by the caret stops it covers (ligatures split evenly).
    for (uint32_t k = item.first_glyph; k < item.glyph_end; ++k) {
      uint32_t c = std::clamp(s.glyphs[k].cluster, i, j - 1);
      s.glyphs[k].cluster = c;
      s.advance[c] += s.glyphs[k].advance;
      s.cluster_start[c] = 1;
    }
    for (uint32_t c = i; c < j;) {
      uint32_t e = c + 1;
      while (e < j && !s.cluster_start[e]) ++e;
      uint32_t stops = 0;
      for (uint32_t k = c; k < e; ++k) stops += g.cursor_stops[k];
      if (stops > 1) {
        float share = s.advance[c] / static_cast<float>(stops);
        for (uint32_t k = c; k < e; ++k) s.advance[k] = g.cursor_stops[k] ? share : 0.0f;
      }
      c = e;
    }
    if (fmt.letter_spacing != 0 && !single) {
      for (uint32_t c = i; c < j; ++c) {
        if (g.cursor_stops[c]) s.advance[c] += fmt.letter_spacing;
      }
    }
    s.items.push_back(item);
    i = j;
  }

  // [SECTION] Rows
  find_break_opportunities(s);
  g.rows.reserve(std::isfinite(job.wrap_width) ? 4 : 1);
  auto tab_advance = [&](uint32_t i, float x) {
    const TextFormat& fmt = formats[s.format_of[i]];
    float stop = job.tab_width;
    if (!(stop > 0)) {
      FaceId f = primary[s.format_of[i]];
      stop = 4 * fonts.advance(f, fonts.glyph_index(f, ' '), fmt.size);
      if (!(stop > 0)) stop = fmt.size * 2;
    }
    float next = (std::floor(x / stop + 1e-4f) + 1) * stop;
    return next - x;
  };
  const float wrap = job.wrap_width;
  const bool wraps = std::isfinite(wrap);
  for (uint32_t row_start = 0;;) {
    Row row;
    row.start = row_start;
    float x = 0;
    uint32_t last_break = row_start;
    uint32_t end = n;
    for (uint32_t i = row_start; i < n; ++i) {
      char32_t c = chars[i];
      if (is_hard_break(c)) {
        end = i + 1;
        if (c == '\r' && end < n && chars[end] == '\n') ++end;
        row.hard_break = true;
        break;
      }
      if (c == '\t') s.advance[i] = tab_advance(i, x);
      if (i > row_start && s.may_break[i]) last_break = i;
      float w = s.advance[i];
      if (wraps && i > row_start && x + w > wrap + 1e-3f && !is_hanging_space(c)) {
        if (last_break > row_start) {
          end = last_break;
        } else {
          // A word longer than the row: break inside it at a caret stop.
          end = i;
          while (end > row_start && !g.cursor_stops[end]) --end;
          if (end == row_start) {
            end = i;
            while (end < n && !g.cursor_stops[end]) ++end;
          }
        }
        break;
      }
      x += w;
    }
    row.end = end;
    g.rows.push_back(row);
    row_start = end;
    if (row_start >= n) {
      if (row.hard_break) {
        Row last;
        last.start = last.end = n;
        g.rows.push_back(last);
      }
      break;
    }
  }
  // Tabs were measured during the search above; measure them again from the final rows.
  for (Row& row : g.rows) {
    float x = 0;
    for (uint32_t i = row.start; i < row.end; ++i) {
      if (chars[i] == '\t') s.advance[i] = tab_advance(i, x);
      if (!is_hard_break(chars[i])) x += s.advance[i];
    }
  }

  // [SECTION] Row metrics, alignment and carets
  auto format_at = [&](uint32_t i) -> uint32_t {
    if (n == 0) return job.sections.empty() ? 0 : std::min(job.sections.back().format, last_format);
    return s.format_of[std::min(i, n - 1)];
  };
  g.caret_x.assign(n + 1, 0.0f);
  g.row_end_x.resize(g.rows.size());
  g.newline_width.assign(g.rows.size(), 0.0f);
  std::vector<uint32_t>& visible_end = s.visible_end;
  visible_end.assign(g.rows.size(), 0);
  float widest = 0;
  for (size_t r = 0; r < g.rows.size(); ++r) {
    Row& row = g.rows[r];
    float ascent = 0, descent = 0;
    auto take = [&](FaceId face, float size) {
      FontMetrics m = fonts.metrics(face, size);
      ascent = std::max(ascent, m.ascent + m.line_gap);
      descent = std::max(descent, m.descent);
    };
    uint32_t content_end = row.end;
    while (content_end > row.start && is_hard_break(chars[content_end - 1])) --content_end;
    for (uint32_t i = row.start; i < content_end; ++i) {
      take(s.face_of[i], formats[s.format_of[i]].size);
    }
    if (content_end == row.start) {
      uint32_t f = format_at(row.start < n ? row.start : (n > 0 ? n - 1 : 0));
      take(primary[f], formats[f].size);
    }
    uint32_t vis = content_end;
    while (vis > row.start && is_hanging_space(chars[vis - 1])) --vis;
    visible_end[r] = vis;
    float width = 0;
    for (uint32_t i = row.start; i < vis; ++i) width += s.advance[i];
    row.width = width;
    row.ascent = ascent;
    row.descent = descent;
    row.height = (ascent + descent) * line_spacing;
    row.top = r == 0 ? 0 : g.rows[r - 1].top + g.rows[r - 1].height;
    row.baseline = row.top + ascent;
    widest = std::max(widest, width);
    if (row.hard_break) {
      uint32_t f = format_at(content_end);
      FaceId face = primary[f];
      g.newline_width[r] = fonts.advance(face, fonts.glyph_index(face, ' '), formats[f].size);
    }
  }
  const float box = wraps ? wrap : widest;
  for (size_t r = 0; r < g.rows.size(); ++r) {
    Row& row = g.rows[r];
    float spare = box - row.width;
    float extra_per_space = 0;
    switch (job.align) {
      case Align::left:
        break;
      case Align::center:
        row.left = spare / 2;
        break;
      case Align::right:
        row.left = spare;
        break;
      case Align::justify: {
        bool last_of_paragraph = row.hard_break || r + 1 == g.rows.size();
        if (!last_of_paragraph && wraps && spare > 0) {
          uint32_t spaces = 0;
          for (uint32_t i = row.start; i < visible_end[r]; ++i) spaces += chars[i] == ' ';
          if (spaces > 0) {
            extra_per_space = spare / static_cast<float>(spaces);
            row.width = box;
          }
        }
        break;
      }
    }
    if (!wraps && job.align != Align::left && job.align != Align::justify) {
      row.left = std::max(0.0f, row.left);
    }
    float x = row.left;
    for (uint32_t i = row.start; i < row.end; ++i) {
      g.caret_x[i] = x;
      if (is_hard_break(chars[i])) continue;
      if (extra_per_space != 0 && chars[i] == ' ' && i < visible_end[r]) s.advance[i] += extra_per_space;
      x += s.advance[i];
    }
    g.row_end_x[r] = x;
    if (r + 1 == g.rows.size()) g.caret_x[n] = x;
    g.width = std::max(g.width, row.left + row.width);
  }
  if (!g.rows.empty()) g.height = g.rows.back().top + g.rows.back().height;

  // [SECTION] Glyphs and decorations
  auto row_index = [&](uint32_t c) {
    auto it = std::upper_bound(g.rows.begin(), g.rows.end(), c,
                               [](uint32_t v, const Row& row) { return v < row.start; });
    return static_cast<size_t>(std::max<ptrdiff_t>(0, it - g.rows.begin() - 1));
  };
  g.glyphs.reserve(s.glyphs.size());
  g.runs.reserve(s.items.size());
  for (const Item& item : s.items) {
    const TextFormat& fmt = formats[item.format];
    uint32_t prev_cluster = UINT32_MAX;
    float within = 0;
    size_t r = row_index(item.start);
    for (uint32_t k = item.first_glyph; k < item.glyph_end; ++k) {
      const ShapedGlyphRaw& sg = s.glyphs[k];
      if (sg.cluster != prev_cluster) {
        within = 0;
        prev_cluster = sg.cluster;
        while (r + 1 < g.rows.size() && g.rows[r + 1].start <= sg.cluster) ++r;
      }
      Glyph glyph;
      glyph.id = sg.id;
      glyph.x = g.caret_x[sg.cluster] + within + sg.x_offset;
      glyph.y = g.rows[r].baseline - sg.y_offset;
      glyph.char_index = sg.cluster;
      within += sg.advance;
      if (is_hanging_space(chars[sg.cluster]) && sg.cluster >= visible_end[r]) continue;
      bool same_run = !g.runs.empty() && g.runs.back().face == item.face &&
                      g.runs.back().size == fmt.size && g.runs.back().color == fmt.color &&
                      g.runs.back().first_glyph + g.runs.back().glyph_count == g.glyphs.size();
      if (!same_run) {
        g.runs.push_back({item.face, fmt.size, fmt.color, static_cast<uint32_t>(g.glyphs.size()), 0});
      }
      g.glyphs.push_back(glyph);
      ++g.runs.back().glyph_count;
    }
  }
  for (size_t r = 0; r < g.rows.size(); ++r) {
    const Row& row = g.rows[r];
    // Runs of equal format inside the row, up to its visible end (trailing spaces stay bare).
    for (uint32_t a = row.start; a < visible_end[r];) {
      uint32_t b = a + 1;
      while (b < visible_end[r] && s.format_of[b] == s.format_of[a] && s.face_of[b] == s.face_of[a]) ++b;
      const TextFormat& fmt = formats[s.format_of[a]];
      float x0 = g.caret_x[a];
      float x1 = x0;
      for (uint32_t i = a; i < b; ++i) x1 += s.advance[i];
      if (fmt.background.a != 0) {
        g.decorations.push_back({Decoration::Kind::highlight, {x0, row.top, x1 - x0, row.height},
                                 fmt.background});
      }
      if (fmt.underline || fmt.strikethrough) {
        FontMetrics m = fonts.metrics(s.face_of[a], fmt.size);
        if (fmt.underline) {
          g.decorations.push_back({Decoration::Kind::underline,
                                   {x0, row.baseline + m.underline_offset, x1 - x0, m.underline_thickness},
                                   fmt.color});
        }
        if (fmt.strikethrough) {
          g.decorations.push_back(
              {Decoration::Kind::strikethrough,
               {x0, row.baseline - m.strikeout_offset - m.strikeout_thickness, x1 - x0,
                m.strikeout_thickness},
               fmt.color});
        }
      }
      a = b;
    }
  }
  trim(s);
  return galley;
}

size_t layout_scratch_bytes() {
  const Scratch& s = scratch();
  return s.chars.capacity() * sizeof(char32_t) + s.utf16.capacity() * sizeof(UChar) +
         (s.utf16_to_char.capacity() + s.format_of.capacity() + s.visible_end.capacity()) * sizeof(uint32_t) +
         (s.face_of.capacity() + s.primary.capacity()) * sizeof(FaceId) + s.advance.capacity() * sizeof(float) +
         s.cluster_start.capacity() + s.may_break.capacity() + s.items.capacity() * sizeof(Item) +
         s.glyphs.capacity() * sizeof(ShapedGlyphRaw);
}

}  // namespace plattform::text
