#include "penmoro/layout/text.h"

#include <hb.h>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace penmoro::layout {

using plattform::text::FaceId;

namespace {

bool is_newline(char32_t c) { return c == '\n' || c == '\r' || c == 0x0B || c == 0x2028 || c == 0x2029; }
bool is_hanging_space(char32_t c) { return c == ' ' || c == 0x3000 || (c >= 0x2000 && c <= 0x200A && c != 0x2007); }

}  // namespace

struct FontContext::Impl {
  struct HbFont {
    hb_font_t* font = nullptr;
    float upem = 1000;
  };
  std::unordered_map<FaceId, HbFont> hb;
  std::unordered_map<std::string, FaceId> faces;
  hb_buffer_t* buffer = hb_buffer_create();
  std::unique_ptr<icu::BreakIterator> breaker;

  ~Impl() {
    for (auto& [id, f] : hb) hb_font_destroy(f.font);
    hb_buffer_destroy(buffer);
  }
};

FontContext::FontContext(plattform::text::FontLibrary& fonts) : fonts_(fonts), impl_(std::make_unique<Impl>()) {
  UErrorCode status = U_ZERO_ERROR;
  impl_->breaker.reset(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status)) impl_->breaker.reset();
}

FontContext::~FontContext() = default;

FaceId FontContext::face(const std::string& family) {
  auto it = impl_->faces.find(family);
  if (it != impl_->faces.end()) return it->second;
  FaceId id = fonts_.face(family, 400, false);
  impl_->faces.emplace(family, id);
  return id;
}

float FontContext::row_height(const std::string& family, float size) {
  auto m = fonts_.metrics(face(family), size);
  return m.ascent + m.descent + m.line_gap;
}

namespace {

FontContext::Impl::HbFont& hb_font_of(FontContext& ctx, FaceId face) {
  auto& map = ctx.impl().hb;
  auto it = map.find(face);
  if (it != map.end()) return it->second;
  auto data = ctx.fonts().font_data(face);
  const auto& info = ctx.fonts().info(face);
  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(data.data()), static_cast<unsigned>(data.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* hface = hb_face_create(blob, static_cast<unsigned>(info.index));
  hb_font_t* font = hb_font_create(hface);
  unsigned upem = std::max(1u, hb_face_get_upem(hface));
  hb_font_set_scale(font, static_cast<int>(upem), static_cast<int>(upem));
  if (info.variable) {
    hb_variation_t wght{HB_TAG('w', 'g', 'h', 't'), static_cast<float>(info.weight)};
    hb_font_set_variations(font, &wght, 1);
  }
  hb_face_destroy(hface);
  hb_blob_destroy(blob);
  return map.emplace(face, FontContext::Impl::HbFont{font, static_cast<float>(upem)}).first->second;
}

// Shapes text[a, b) in one face; every character gets one glyph record: a cluster's advance
// is shared by its characters, extra glyphs of a cluster add to its first character.
void shape_run(FontContext& ctx, FaceId face, const std::u32string& text, std::size_t a, std::size_t b,
               float size, std::vector<Glyph>& glyphs) {
  auto& f = hb_font_of(ctx, face);
  hb_buffer_t* buf = ctx.impl().buffer;
  hb_buffer_clear_contents(buf);
  hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                      static_cast<unsigned>(a), static_cast<int>(b - a));
  hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
  hb_buffer_set_cluster_level(buf, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
  hb_buffer_guess_segment_properties(buf);
  static const hb_feature_t features[] = {
      {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
      {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
  };
  hb_shape(f.font, buf, features, 2);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
  const float scale = size / f.upem;
  for (std::size_t i = a; i < b; ++i) {
    glyphs[i].advance = 0;
    glyphs[i].id = 0;
    glyphs[i].face = face;
    glyphs[i].joined = false;
  }
  std::vector<std::uint8_t> seen(b - a, 0);
  for (unsigned k = 0; k < count; ++k) {
    std::size_t c = std::clamp<std::size_t>(info[k].cluster, a, b - 1);
    if (!seen[c - a]) {
      glyphs[c].id = info[k].codepoint;
      seen[c - a] = 1;
    }
    glyphs[c].advance += static_cast<float>(pos[k].x_advance) * scale;
  }
  // Characters merged into a cluster share its advance.
  for (std::size_t i = a; i < b;) {
    std::size_t j = i + 1;
    while (j < b && !seen[j - a]) ++j;
    if (j - i > 1) {
      float share = glyphs[i].advance / static_cast<float>(j - i);
      for (std::size_t k = i; k < j; ++k) glyphs[k].advance = share;
      for (std::size_t k = i + 1; k < j; ++k) glyphs[k].joined = true;
    }
    i = j;
  }
}

std::vector<std::uint8_t> break_opportunities(FontContext& ctx, const std::u32string& text) {
  std::vector<std::uint8_t> out(text.size() + 1, 0);
  auto* breaker = ctx.impl().breaker.get();
  if (!breaker || text.empty()) return out;
  icu::UnicodeString u = icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()),
                                                        static_cast<int32_t>(text.size()));
  // UTF-16 offsets to character indices.
  std::vector<std::uint32_t> char_at(static_cast<std::size_t>(u.length()) + 1, 0);
  std::uint32_t c = 0;
  for (int32_t i = 0; i < u.length(); ++c) {
    char_at[static_cast<std::size_t>(i)] = c;
    i += U16_IS_LEAD(u.charAt(i)) && i + 1 < u.length() ? 2 : 1;
  }
  char_at[static_cast<std::size_t>(u.length())] = static_cast<std::uint32_t>(text.size());
  breaker->setText(u);
  for (int32_t p = breaker->first(); p != icu::BreakIterator::DONE; p = breaker->next()) {
    out[char_at[static_cast<std::size_t>(p)]] = 1;
  }
  return out;
}

}  // namespace

float FontContext::advance(const std::string& family, float size, char32_t ch) {
  std::u32string text(1, ch);
  std::vector<Glyph> g(1);
  FaceId primary = face(family);
  shape_run(*this, fonts_.fallback_for(primary, ch), text, 0, 1, size, g);
  return g[0].advance;
}

std::size_t TextJob::append(std::u32string_view chars, const TextFormat& format, float leading) {
  auto start = static_cast<std::uint32_t>(text.size());
  text.append(chars);
  sections.push_back(Section{start, static_cast<std::uint32_t>(text.size()), format, leading});
  return sections.size() - 1;
}

TextRef lay_out(FontContext& ctx, TextJob job) {
  auto out = std::make_shared<Text>();
  const std::u32string& text = job.text;
  const std::size_t n = text.size();
  std::vector<Glyph>& glyphs = out->glyphs;
  glyphs.resize(n);
  std::vector<float> lead(n + 1, 0.0f);

  struct SectionMetrics {
    float ascent = 0, descent = 0;
  };
  std::vector<SectionMetrics> metrics(job.sections.size());
  float pending = 0;
  for (std::size_t s = 0; s < job.sections.size(); ++s) {
    Section& sec = job.sections[s];
    sec.start = std::min<std::uint32_t>(sec.start, static_cast<std::uint32_t>(n));
    sec.end = std::clamp<std::uint32_t>(sec.end, sec.start, static_cast<std::uint32_t>(n));
    const TextFormat& f = sec.format;
    FaceId primary = ctx.face(f.family);
    auto m = ctx.fonts().metrics(primary, f.size);
    metrics[s] = {m.ascent, m.descent};
    pending += sec.leading;
    if (sec.start < sec.end) {
      lead[sec.start] += pending;
      pending = 0;
    }
    for (std::size_t i = sec.start; i < sec.end;) {
      char32_t ch = text[i];
      glyphs[i].ch = ch;
      glyphs[i].section = static_cast<std::uint32_t>(s);
      if (ch < 0x20 || is_newline(ch)) {
        glyphs[i].face = primary;
        glyphs[i].id = 0;
        glyphs[i].advance = 0;
        if (ch == '\t') {
          std::vector<Glyph> space(1);
          std::u32string sp = U" ";
          shape_run(ctx, primary, sp, 0, 1, f.size, space);
          glyphs[i].advance = space[0].advance;
          glyphs[i].id = space[0].id;
        }
        ++i;
        continue;
      }
      FaceId face = ctx.fonts().fallback_for(primary, ch);
      std::size_t j = i + 1;
      while (j < sec.end && text[j] >= 0x20 && !is_newline(text[j]) &&
             ctx.fonts().fallback_for(primary, text[j]) == face) {
        ++j;
      }
      shape_run(ctx, face, text, i, j, f.size, glyphs);
      for (std::size_t k = i; k < j; ++k) {
        glyphs[k].ch = text[k];
        glyphs[k].section = static_cast<std::uint32_t>(s);
      }
      i = j;
    }
    if (f.letter_spacing != 0) {
      for (std::size_t i = sec.start; i < sec.end; ++i) glyphs[i].advance += f.letter_spacing;
    }
  }

  // Rows.
  std::vector<std::uint8_t> opportunity = break_opportunities(ctx, text);
  const float wrap = job.wrap_width;
  std::vector<TextLine>& rows = out->rows;
  std::size_t row_start = 0;
  float x = 0;
  // A row's first character drops its leading space, except on the first row (the first-line
  // indent); a picture pushed to the next row therefore starts at its left edge.
  auto first_x = [&](std::size_t i) { return rows.empty() ? lead[i] : 0.0f; };
  for (std::size_t i = 0; i < n;) {
    float left = x + (i == row_start ? first_x(i) : lead[i]);
    char32_t ch = text[i];
    if (is_newline(ch)) {
      glyphs[i].x = left;
      TextLine r;
      r.start = static_cast<std::uint32_t>(row_start);
      r.count = static_cast<std::uint32_t>(i - row_start);
      r.newline = true;
      rows.push_back(r);
      row_start = ++i;
      x = 0;
      continue;
    }
    float right = left + glyphs[i].advance;
    if (!is_hanging_space(ch) && right > wrap + 0.001f && i > row_start) {
      std::size_t b = i;
      while (b > row_start && !opportunity[b]) --b;
      if (b == row_start) b = i;
      TextLine r;
      r.start = static_cast<std::uint32_t>(row_start);
      r.count = static_cast<std::uint32_t>(b - row_start);
      rows.push_back(r);
      row_start = i = b;
      x = 0;
      continue;
    }
    glyphs[i].x = left;
    x = right;
    ++i;
  }
  {
    TextLine r;
    r.start = static_cast<std::uint32_t>(row_start);
    r.count = static_cast<std::uint32_t>(n - row_start);
    rows.push_back(r);
  }

  // Heights, baselines, justification and alignment.
  float y = 0;
  for (std::size_t ri = 0; ri < rows.size(); ++ri) {
    TextLine& r = rows[ri];
    const std::size_t a = r.start, b = r.next();
    auto section_at = [&](std::size_t i) -> std::size_t {
      if (job.sections.empty()) return 0;
      if (i < n) return glyphs[i].section;
      return job.sections.size() - 1;
    };
    float height = 0, max_descent = 0;
    auto account = [&](std::size_t s) {
      if (job.sections.empty()) return;
      height = std::max(height, job.sections[s].format.line_height);
      if (job.sections[s].format.valign == VAlign::Bottom) max_descent = std::max(max_descent, metrics[s].descent);
    };
    if (a == b) {
      account(section_at(a < n ? a : (n ? n - 1 : 0)));
    } else {
      std::uint32_t last = ~0u;
      for (std::size_t i = a; i < b; ++i) {
        if (glyphs[i].section != last) account(last = glyphs[i].section);
      }
    }
    if (ri == 0) height = std::max(height, job.first_row_min_height);
    r.height = height;
    r.y = y;
    y += height;
    for (std::size_t i = a; i < b; ++i) {
      std::size_t s = glyphs[i].section;
      glyphs[i].baseline = job.sections.empty() || job.sections[s].format.valign == VAlign::Bottom
                               ? height - max_descent
                               : metrics[s].ascent;
    }
    // Visible end: trailing spaces hang.
    std::size_t vis = r.end();
    while (vis > a && is_hanging_space(text[vis - 1])) --vis;
    float width = vis > a ? glyphs[vis - 1].x + glyphs[vis - 1].advance : (ri == 0 && n ? lead[0] : 0.0f);
    bool last_row = ri + 1 == rows.size();
    if (job.justify && !last_row && !r.newline && vis > a) {
      std::size_t spaces = 0;
      for (std::size_t i = a; i < vis; ++i) spaces += text[i] == ' ';
      float extra = wrap - width;
      if (spaces > 0 && extra > 0) {
        float each = extra / static_cast<float>(spaces);
        float shift = 0;
        for (std::size_t i = a; i < r.end(); ++i) {
          glyphs[i].x += shift;
          if (i < vis && text[i] == ' ') {
            glyphs[i].advance += each;
            shift += each;
          }
        }
        width = wrap;
      }
    }
    r.width = width;
    r.x = job.align == HAlign::Center ? -width / 2 : job.align == HAlign::Right ? -width : 0.0f;
    out->width = std::max(out->width, width);
  }
  out->height = y;
  out->job = std::move(job);
  return out;
}

std::size_t Text::row_of(std::size_t offset) const {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (offset <= rows[r].end()) return r;
  }
  return rows.size() - 1;
}

float Text::x_in_row(std::size_t row, std::size_t offset) const {
  const TextLine& r = rows[row];
  if (offset >= r.start && offset < r.end()) return glyphs[offset].x;
  if (offset < r.start || r.count == 0) return r.count ? glyphs[r.start].x : 0.0f;
  const Glyph& g = glyphs[r.end() - 1];
  return g.x + g.advance;
}

std::size_t Text::cursor_at(float x, float y) const {
  std::size_t row = rows.size() - 1;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (y < rows[r].y + rows[r].height) {
      row = r;
      break;
    }
  }
  const TextLine& r = rows[row];
  float local = x - r.x;
  std::size_t best = r.start;
  float best_d = INFINITY;
  for (std::size_t b = r.start; b <= r.end(); ++b) {
    float d = std::fabs(local - x_in_row(row, b));
    if (d < best_d) {
      best_d = d;
      best = b;
    }
  }
  return best;
}

Rect Text::caret_rect(std::size_t offset) const {
  std::size_t row = row_of(offset);
  const TextLine& r = rows[row];
  float x = r.x + x_in_row(row, std::min(offset, static_cast<std::size_t>(r.end())));
  return Rect{x, r.y, x, r.y + r.height};
}

}  // namespace penmoro::layout

namespace penmoro::layout {
namespace {

// The characters of a text in UTF-8 and back, every value up to U+10FFFF kept as it is (lone
// surrogates included, which a strict encoder would replace).
bool pack(const std::u32string& text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x110000) {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      return false;
    }
  }
  out.shrink_to_fit();
  return true;
}

// Only ever reads what `pack` wrote.
std::u32string unpack(const std::string& bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < n && i + k < bytes.size(); ++k) c = c << 6 | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
    out.push_back(c);
    i += n;
  }
  return out;
}

}  // namespace

std::shared_ptr<const TextFormat> FormatPool::get(const TextFormat& f) {
  auto opt = [](const auto& o, auto value) { return o ? value(*o) : std::size_t{0x5bd1e995}; };
  auto rgba = [](Rgba c) { return std::size_t{c.r} << 24 | std::size_t{c.g} << 16 | std::size_t{c.b} << 8 | c.a; };
  std::size_t h = std::hash<std::string>{}(f.family);
  for (std::size_t v : {std::hash<float>{}(f.size), std::hash<float>{}(f.letter_spacing), std::hash<float>{}(f.line_height),
                        rgba(f.color), opt(f.background, rgba), opt(f.underline, [&](const Stroke& s) { return rgba(s.color) ^ std::hash<float>{}(s.width); }),
                        opt(f.strike, [&](const Stroke& s) { return rgba(s.color) + std::hash<float>{}(s.width); }),
                        std::size_t{f.slant} << 1 | static_cast<std::size_t>(f.valign)})
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  auto [lo, hi] = formats_.equal_range(h);
  for (auto it = lo; it != hi; ++it)
    if (*it->second == f) return it->second;
  return formats_.emplace(h, std::make_shared<const TextFormat>(f))->second;
}

TextRef outline(const Text& t, FormatPool& formats) {
  if (t.outlined) return std::make_shared<Text>(t);
  auto source = std::make_shared<TextSource>();
  if (!pack(t.job.text, source->chars)) return nullptr;
  source->sections.reserve(t.job.sections.size());
  for (const Section& sec : t.job.sections)
    source->sections.push_back(TextSource::Part{sec.start, sec.end, sec.leading, formats.get(sec.format)});
  source->wrap_width = t.job.wrap_width;
  source->align = t.job.align;
  source->justify = t.job.justify;
  source->first_row_min_height = t.job.first_row_min_height;
  auto out = std::make_shared<Text>();
  out->outlined = std::move(source);
  out->rows = t.rows;
  out->width = t.width;
  out->height = t.height;
  return out;
}

TextRef reshape(FontContext& fonts, const TextRef& t) {
  if (!t || !t->outlined) return t;
  const TextSource& source = *t->outlined;
  TextJob job;
  job.text = unpack(source.chars);
  job.sections.reserve(source.sections.size());
  for (const TextSource::Part& part : source.sections) job.sections.push_back(Section{part.start, part.end, *part.format, part.leading});
  job.wrap_width = source.wrap_width;
  job.align = source.align;
  job.justify = source.justify;
  job.first_row_min_height = source.first_row_min_height;
  TextRef shaped = lay_out(fonts, std::move(job));
  // The rows as they were laid out: a paragraph may have moved rows after laying out (a
  // picture at the end of a centred row), and the page flow placed these.
  auto out = std::const_pointer_cast<Text>(shaped);
  out->rows = t->rows;
  out->width = t->width;
  out->height = t->height;
  return out;
}

}  // namespace penmoro::layout
