// The PDF's own text layout: FreeType answers for glyphs and metrics, looks resolved from run
// styles without inheritance, lines broken greedily one glyph per character.
#include "slidora/pdf/text_layout.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "plattform/chars.h"
#include "plattform/utf8.h"

namespace slidora::pdf {

// [SECTION] Font cache

struct FontCache::Parsed {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  ~Parsed() {
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
  }
};

FontCache::FontCache(const slidora::fonts::Fonts& registry) : registry_(&registry) {}
FontCache::FontCache(FontCache&&) noexcept = default;
FontCache& FontCache::operator=(FontCache&&) noexcept = default;
FontCache::~FontCache() = default;

FontCache FontCache::of(const slidora::fonts::Fonts& registry) { return FontCache(registry); }

std::optional<slidora::fonts::Face> FontCache::face(std::string_view family, bool bold, bool italic) {
  auto key = std::make_tuple(std::string(family), bold, italic);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second;
  auto found = registry_->face(family, bold, italic);
  faces_.emplace(std::move(key), found);
  return found;
}

FontCache::Parsed* FontCache::parsed(const slidora::fonts::Face& face) {
  const DataKey key{face.data.get(), face.index};
  auto it = parsed_.find(key);
  if (it == parsed_.end()) {
    auto p = std::make_unique<Parsed>();
    if (!face.data || FT_Init_FreeType(&p->lib) != 0 ||
        FT_New_Memory_Face(p->lib, face.data->data(), static_cast<FT_Long>(face.data->size()),
                           static_cast<FT_Long>(face.index), &p->face) != 0) {
      if (p->face) p->face = nullptr;
      p.reset();
    }
    it = parsed_.emplace(key, std::move(p)).first;
  }
  return it->second.get();
}

std::pair<std::uint32_t, float> FontCache::glyph(const slidora::fonts::Face& face, char32_t c) {
  const auto key = std::make_tuple(static_cast<const void*>(face.data.get()), face.index, c);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  std::pair<std::uint32_t, float> out{0, 0.5f};
  if (Parsed* p = parsed(face)) {
    const FT_UInt id = p->face->charmap ? FT_Get_Char_Index(p->face, c) : 0;
    out.first = id;
    FT_Fixed adv = 0;
    const FT_UShort upm = p->face->units_per_EM;
    if (upm > 0 && FT_Get_Advance(p->face, id, FT_LOAD_NO_SCALE, &adv) == 0 && adv > 0)
      out.second = static_cast<float>(adv) / upm;
  }
  glyphs_.emplace(key, out);
  return out;
}

layout::VMetrics FontCache::metrics(const slidora::fonts::Face& face) {
  const DataKey key{face.data.get(), face.index};
  if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
  layout::VMetrics m;
  if (Parsed* p = parsed(face); p && p->face->units_per_EM > 0) {
    const float upm = p->face->units_per_EM;
    if (p->face->ascender > 0) m.ascent = p->face->ascender / upm;
    if (p->face->descender < 0) m.descent = -p->face->descender / upm;
    if (p->face->underline_thickness > 0) {
      m.underline_offset = -p->face->underline_position / upm;
      m.underline_thickness = p->face->underline_thickness / upm;
    }
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(p->face, FT_SFNT_OS2));
        os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
      m.strike_offset = -os2->yStrikeoutPosition / upm;
      m.strike_thickness = os2->yStrikeoutSize / upm;
    }
  }
  metrics_.emplace(key, m);
  return m;
}

// [SECTION] Looks

layout::Look resolve_look(const slidora::model::RunStyle& style, const slidora::model::Theme& theme, FontCache& cache, float scale) {
  layout::Look look;
  const std::string family = theme.font(style.font ? *style.font : std::string_view{});
  look.face = cache.face(family, style.bold.value_or(false), style.italic.value_or(false));
  if (look.face) look.metrics = cache.metrics(*look.face);
  float size = style.size && std::isfinite(*style.size) ? *style.size : 18.0f;
  look.size = std::clamp(size, 0.5f, 4000.0f) * scale;
  look.glyph_size = look.size;
  if (style.baseline && *style.baseline != 0) {
    look.glyph_size = look.size * 2.0f / 3.0f;
    look.shift = -(*style.baseline / 100.0f) * look.size;
  }
  const slidora::model::Color text = style.color ? *style.color : slidora::model::Color(slidora::model::Color::Theme{});
  look.color = text.resolve(theme);
  if (style.highlight) look.highlight = style.highlight->resolve(theme);
  look.spacing = style.spacing && std::isfinite(*style.spacing) ? *style.spacing : 0.0f;
  look.underline = style.underline.value_or(false);
  look.strike = style.strike.value_or(false);
  look.link = style.link;
  return look;
}

std::vector<std::tuple<char32_t, std::uint32_t, float>> bullet_glyphs(std::string_view text, const layout::Look& look,
                                                                      FontCache& cache) {
  std::vector<std::tuple<char32_t, std::uint32_t, float>> out;
  for (char32_t c : plattform::decode_utf8(text)) {
    auto [id, adv] = look.face ? cache.glyph(*look.face, c) : std::pair<std::uint32_t, float>{0, 0.5f};
    out.emplace_back(c, id, adv);
  }
  return out;
}

namespace layout {

namespace {

constexpr std::string_view SLIDE_FIELD = "\xE2\x80\xB9#\xE2\x80\xBA";  // ‹#›

struct Item {
  std::size_t look = 0;
  std::uint32_t id = 0;
  float advance = 0;
  char32_t c = 0;
};

bool is_blank(char32_t c) { return c == U'\t' || c == U' ' || c == 0xA0; }

std::string replace_field(std::string_view text, std::string_view number) {
  std::string out;
  for (std::size_t pos = 0;;) {
    const std::size_t hit = text.find(SLIDE_FIELD, pos);
    if (hit == std::string_view::npos) {
      out.append(text.substr(pos));
      return out;
    }
    out.append(text.substr(pos, hit - pos)).append(number);
    pos = hit + SLIDE_FIELD.size();
  }
}

Decoration decoration(float offset, float thickness, float size) {
  return Decoration{offset * size, std::max(thickness * size, 0.5f)};
}

Span span_of(const Look& look, float x, float baseline) {
  Span s;
  s.face = look.face;
  s.link = look.link;
  s.size = look.glyph_size;
  s.x = x;
  s.y = baseline + look.shift;
  s.color = look.color;
  s.highlight = look.highlight;
  s.ascent = look.metrics.ascent * look.glyph_size;
  s.descent = look.metrics.descent * look.glyph_size;
  if (look.underline)
    s.underline = decoration(look.metrics.underline_offset, look.metrics.underline_thickness, look.glyph_size);
  if (look.strike) s.strike = decoration(look.metrics.strike_offset, look.metrics.strike_thickness, look.glyph_size);
  return s;
}

void add_glyph(Span& s, char32_t c, std::uint32_t id, float advance) {
  const auto start = static_cast<std::uint32_t>(s.text.size());
  plattform::append_utf8(s.text, c);
  s.glyphs.push_back(Glyph{start, static_cast<std::uint32_t>(s.text.size()), id, advance});
  s.width += advance;
}

}  // namespace

LaidText layout(const slidora::model::TextBody& body, const slidora::model::Theme& theme, unsigned slide_number, FontCache& cache,
                float width) {
  const float scale = body.autofit() == slidora::model::Autofit::Shrink && std::isfinite(body.scale()) && body.scale() > 0
                          ? std::min(body.scale(), 1.0f)
                          : 1.0f;
  if (!std::isfinite(width)) width = 0;
  const std::string number_text = std::to_string(slide_number);
  auto finite_or = [](float v, float d) { return std::isfinite(v) ? v : d; };

  LaidText out;
  float y = 0;
  std::array<unsigned, 9> counters{};
  for (std::size_t p = 0; p < body.paras.size(); ++p) {
    const slidora::model::Para& para = body.paras[p];
    if (p > 0) y += finite_or(para.space_before(), 0);
    const float factor = std::isfinite(para.line_spacing()) && para.line_spacing() > 0 ? para.line_spacing() : 1.0f;
    const float margin = finite_or(para.margin(), 0);
    const float indent = finite_or(para.indent(), 0);

    std::vector<Look> looks;
    std::vector<Item> items;
    for (const slidora::model::Run& run : para.runs) {
      looks.push_back(resolve_look(run.style, theme, cache, scale));
      const Look& look = looks.back();
      std::string text = replace_field(run.text, number_text);
      if (run.style->caps.value_or(false)) text = plattform::to_upper(text);
      for (char32_t c : plattform::decode_utf8(text)) {
        auto [id, em] =
            look.face ? cache.glyph(*look.face, c == U'\t' ? U' ' : c) : std::pair<std::uint32_t, float>{0, 0.5f};
        items.push_back(Item{looks.size() - 1, id, em * look.glyph_size + look.spacing, c});
      }
    }
    const std::size_t level = std::min<std::size_t>(para.level(), 8);
    for (std::size_t l = level + 1; l < counters.size(); ++l) counters[l] = 0;
    const Look end = resolve_look(para.end, theme, cache, scale);

    if (items.empty()) {
      const float height = end.size * 1.2f * factor;
      out.lines.push_back(Line{{}, y, height, y + height - 0.25f * end.size, 0});
      y += height + finite_or(para.space_after(), 0);
      continue;
    }

    std::optional<std::string> bullet;
    if (std::holds_alternative<slidora::model::Bullet::None>(para.bullet().v)) {
      counters[level] = 0;
    } else if (auto* ch = std::get_if<slidora::model::Bullet::Char>(&para.bullet().v)) {
      counters[level] = 0;
      bullet = plattform::encode_utf8(std::u32string(1, ch->c));
    } else if (auto* num = std::get_if<slidora::model::Bullet::Number>(&para.bullet().v)) {
      bullet = slidora::model::text::number_label(num->scheme, ++counters[level]);
    }

    const float avail = width - margin;
    const float limit = body.wrap() ? avail : INFINITY;
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    std::size_t s = 0;
    float x = 0;
    for (std::size_t i = 0; i < items.size();) {
      Item& it = items[i];
      if (it.c == U'\t') {
        float r = std::fmod(x, 72.0f);
        if (!std::isfinite(r)) r = 0;
        if (r < 0) r += 72.0f;
        it.advance = 72.0f - r;
        x += it.advance;
      } else if (it.c == U'\n' || it.c == U'\v' || it.c == 0x2028) {
        ranges.emplace_back(s, i);
        s = i + 1;
        x = 0;
      } else if (it.c == U' ' || it.c == 0xA0) {
        x += it.advance;
      } else if (x + it.advance > limit && i > s) {
        std::size_t end_at = i;
        for (std::size_t k = i; k-- > s;) {
          const char32_t c = items[k].c;
          if (c == U'\t' || c == U' ' || c == U'-' || c == 0xA0) {
            end_at = k + 1;
            break;
          }
        }
        ranges.emplace_back(s, end_at);
        s = end_at;
        x = 0;
        for (std::size_t k = end_at; k < i; ++k) x += items[k].advance;
        continue;  // the same item against the new line
      } else {
        x += it.advance;
      }
      ++i;
    }
    ranges.emplace_back(s, items.size());

    for (std::size_t m = 0; m < ranges.size(); ++m) {
      auto [a, b] = ranges[m];
      std::size_t w = b;
      while (w > a && is_blank(items[w - 1].c)) --w;
      float font = 0;
      for (std::size_t k = a; k < b; ++k) {
        const float sz = looks[items[k].look].size;
        if (!std::isnan(sz)) font = std::max(font, sz);
      }
      if (a == b || !(font > 0)) font = end.size;
      float used = 0;
      for (std::size_t k = a; k < w; ++k) used += items[k].advance;
      float offset = 0;
      if (para.align() == slidora::model::Align::Right) offset = avail - used;
      if (para.align() == slidora::model::Align::Center) offset = (avail - used) / 2;
      Line line;
      line.height = font * 1.2f * factor;
      line.top = y;
      line.baseline = y + line.height - 0.25f * font;
      line.width = used;
      if (m == 0 && bullet) {
        Span bs = span_of(end, margin + indent, line.baseline);
        bs.y = line.baseline;
        bs.link.reset();
        bs.highlight.reset();
        bs.underline.reset();
        bs.strike.reset();
        for (auto [c, id, em] : bullet_glyphs(*bullet, end, cache)) add_glyph(bs, c, id, em * end.glyph_size);
        line.spans.push_back(std::move(bs));
      }
      float sx = margin + offset;
      for (std::size_t k = a; k < b;) {
        const std::size_t look = items[k].look;
        Span sp = span_of(looks[look], sx, line.baseline);
        for (; k < b && items[k].look == look; ++k) add_glyph(sp, items[k].c, items[k].id, items[k].advance);
        sx += sp.width;
        line.spans.push_back(std::move(sp));
      }
      out.lines.push_back(std::move(line));
      y += out.lines.back().height;
    }
    y += finite_or(para.space_after(), 0);
  }
  out.height = y;
  return out;
}

std::string number(double x) {
  if (!std::isfinite(x)) return {};
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.2f", x);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  while (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  std::replace(s.begin(), s.end(), '.', ',');
  return s;
}

}  // namespace layout

}  // namespace slidora::pdf
