#include "penmoro/layout/paragraph.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>

#include "plattform/text/utf.h"

namespace penmoro::layout {
namespace {

constexpr char32_t picture_placeholder = 0x4E00;
constexpr float default_tab_interval = 35.43307f;  // 1.25 cm

float rounded(float k, float s) { return std::round(k * s); }

Rgba opaque(penmoro::doc::Rgb c) { return Rgba{c.r, c.g, c.b, 255}; }

struct PictureRecord {
  std::size_t index = 0;    // character
  std::size_t section = 0;
  float drawn = 0;
  float measured = 0;
};

}  // namespace

StyleDefaults style_defaults(penmoro::doc::Style style, float s) {
  using penmoro::doc::Style;
  const penmoro::doc::Rgb text{20, 20, 20}, heading{31, 58, 95};
  const auto make = [](float size, penmoro::doc::Rgb color, float line, bool bold, bool italic, bool code) {
    StyleDefaults st;
    st.size = size;
    st.color = color;
    st.line_factor = line;
    st.bold = bold;
    st.italic = italic;
    st.code_font = code;
    return st;
  };
  switch (style) {
    case Style::Normal: return make(s, text, 1.15f, false, false, false);
    case Style::Title: return make(rounded(2.5f, s), heading, 1.0f, false, false, false);
    case Style::Subtitle: return make(rounded(1.3f, s), penmoro::doc::Rgb{89, 89, 89}, 1.15f, false, false, false);
    case Style::Heading1: return make(rounded(1.6f, s), heading, 1.0f, true, false, false);
    case Style::Heading2: return make(rounded(1.3f, s), heading, 1.0f, true, false, false);
    case Style::Heading3: return make(rounded(1.1f, s), heading, 1.0f, true, false, false);
    case Style::Quote: return make(s, penmoro::doc::Rgb{64, 64, 64}, 1.15f, false, true, false);
    case Style::Code: return make(rounded(0.9f, s), text, 1.0f, false, false, true);
    case Style::Toc1: return make(s, text, 1.15f, true, false, false);
    case Style::Toc2:
    case Style::Toc3: return make(s, text, 1.15f, false, false, false);
  }
  return make(s, text, 1.15f, false, false, false);
}

StyleDefaults style_look(const penmoro::doc::Doc& d, penmoro::doc::Style style) {
  StyleDefaults st = style_defaults(style, d.font_size);
  const auto before_after = [&]() -> std::pair<float, float> {
    using penmoro::doc::Style;
    switch (style) {
      case Style::Title: return {0, 4};
      case Style::Heading1: return {18, 6};
      case Style::Heading2: return {12, 4};
      case Style::Heading3: return {10, 4};
      case Style::Quote: return {8, 8};
      case Style::Code: return {0, 0};
      case Style::Toc1: return {0, 4};
      case Style::Toc2:
      case Style::Toc3: return {0, 2};
      case Style::Normal:
      case Style::Subtitle: break;
    }
    return {0, 8};
  }();
  st.before = before_after.first;
  st.after = before_after.second;
  const auto& def = d.styles[static_cast<std::size_t>(style)];
  if (!def) return st;
  st.size = def->size.value_or(d.font_size);
  st.color = def->color.value_or(penmoro::doc::Rgb{0, 0, 0});
  st.line_factor = def->line;
  st.bold = def->bold;
  st.italic = def->italic;
  st.code_font = st.code_font && !def->font;
  st.font = def->font;
  st.before = def->before;
  st.after = def->after;
  return st;
}

TextFormat text_format(FontContext& fonts, const FontSet& set, const penmoro::doc::Doc& d, const penmoro::doc::Para& p,
                       const penmoro::doc::CharFormat& f, float scale) {
  StyleDefaults st = style_look(d, p.style);
  float size = f.size ? *f.size : st.size;
  std::string name = f.font       ? *f.font
                     : st.font    ? *st.font
                     : st.code_font ? std::string("Courier New")
                                    : (d.font ? *d.font : std::string());
  FamilyChoice choice = set.family(name, st.bold || f.bold, st.italic || f.italic);
  TextFormat t;
  t.family = choice.family;
  t.slant = choice.synthesize_italic;
  const float full = size * scale;
  t.size = f.vertical == 1 || f.vertical == 2 ? 0.65f * full : full;
  float factor = p.line_spacing ? *p.line_spacing : st.line_factor;
  t.line_height = std::max(factor, 0.5f) * fonts.row_height(t.family, full);
  t.color = f.color ? opaque(*f.color) : f.link ? Rgba{5, 99, 193, 255} : opaque(st.color);
  if (f.highlight) t.background = opaque(*f.highlight);
  const float stroke = std::max(full / 14.0f, 1.0f);
  if (f.underline || f.link) t.underline = Stroke{stroke, t.color};
  if (f.strike) t.strike = Stroke{stroke, t.color};
  t.letter_spacing = f.spacing * scale;
  t.valign = f.vertical == 1 ? VAlign::Top : VAlign::Bottom;
  return t;
}

std::vector<std::pair<std::uint64_t, float>> pictures_of(const penmoro::doc::Para& p, float available, float scale) {
  std::vector<std::pair<std::uint64_t, float>> out;
  if (std::none_of(p.runs.begin(), p.runs.end(), [](const penmoro::doc::Run& r) { return r.image != nullptr; })) return out;
  std::uint64_t offset = 0;
  for (const penmoro::doc::Run& r : p.runs) {
    if (r.image) out.emplace_back(offset, std::min(r.image->width * scale, available));
    offset += plattform::text::char_count(r.text);
  }
  return out;
}

namespace {

void fit_pictures(FontContext& fonts, TextJob& job, TextRef& text, const std::vector<PictureRecord>& pictures,
                  penmoro::doc::Align align) {
  bool changed = false;
  for (const PictureRecord& pic : pictures) {
    float a = text->glyphs[pic.index].advance;
    if (std::fabs(a - pic.measured) > 0.05f && pic.section + 1 < job.sections.size()) {
      float& l = job.sections[pic.section + 1].leading;
      l = std::max(l + pic.measured - a, 0.0f);
      changed = true;
    }
  }
  if (changed) text = lay_out(fonts, job);
  const std::size_t passes = std::min<std::size_t>(pictures.size(), 8);
  for (std::size_t pass = 0; pass < passes; ++pass) {
    bool pushed = false;
    for (const PictureRecord& pic : pictures) {
      const TextLine& row = text->rows[text->row_of(pic.index)];
      if (row.start == pic.index) continue;
      float offset = text->glyphs[pic.index].x - text->glyphs[row.start].x;
      if (offset + pic.drawn > job.wrap_width + 0.5f) {
        float a = text->glyphs[pic.index].advance;
        job.sections[pic.section].leading += std::max(job.wrap_width - offset - a, 0.0f) + 2.0f;
        text = lay_out(fonts, job);
        pushed = true;
        break;
      }
    }
    if (!pushed) break;
  }
  if (align == penmoro::doc::Align::Center || align == penmoro::doc::Align::Right) {
    std::shared_ptr<Text> moved;
    for (std::size_t r = 0; r < text->rows.size(); ++r) {
      const TextLine& row = text->rows[r];
      if (row.count == 0) continue;
      std::size_t last = row.end() - 1;
      for (const PictureRecord& pic : pictures) {
        if (pic.index != last) continue;
        float shift = std::max(pic.drawn - text->glyphs[last].advance, 0.0f) * (align == penmoro::doc::Align::Center ? 0.5f : 1.0f);
        if (!moved) moved = std::make_shared<Text>(*text);
        moved->rows[r].x -= shift;
      }
    }
    if (moved) text = moved;
  }
}

}  // namespace

Galley galley(FontContext& fonts, const FontSet& set, const penmoro::doc::Doc& d, const penmoro::doc::Para& p,
              std::optional<PageContext> page, float available, float indent, float scale) {
  TextJob job;
  job.wrap_width = std::max(available, 10.0f);
  job.align = p.align == penmoro::doc::Align::Center ? HAlign::Center : p.align == penmoro::doc::Align::Right ? HAlign::Right : HAlign::Left;
  job.justify = p.align == penmoro::doc::Align::Justify;

  float pending = 0;
  std::vector<std::pair<std::size_t, std::size_t>> tabs;  // character, section
  std::vector<PictureRecord> pictures;
  std::u32string chars;
  for (const penmoro::doc::Run& run : p.runs) {
    TextFormat t = text_format(fonts, set, d, p, run.format, scale);
    if (run.image) {
      float w = run.image->width * scale;
      float fit = w > available && w > 0 ? available / w : 1.0f;
      float drawn = w * fit;
      TextFormat pic = t;
      pic.color = Rgba{0, 0, 0, 0};
      pic.underline.reset();
      pic.letter_spacing = 0;
      pic.line_height = run.image->height * scale * fit + 2 * scale;
      std::size_t at = job.text.size();
      std::size_t s = job.append(std::u32string(1, picture_placeholder), pic, pending);
      float g = fonts.advance(pic.family, pic.size, picture_placeholder);
      pictures.push_back({at, s, drawn, g});
      pending = std::max(drawn - g, 0.0f);
      continue;
    }
    std::string source;
    if (run.field && page) {
      source = std::to_string(*run.field == penmoro::doc::FieldKind::Page ? page->page : page->count);
    } else {
      source = run.text;
    }
    if (source.empty()) continue;
    chars = plattform::text::decode_utf8(source);
    const penmoro::doc::CharFormat& f = run.format;
    std::u32string piece;
    bool piece_small = false;
    auto flush = [&]() {
      if (piece.empty()) return;
      TextFormat sf = t;
      if (piece_small) sf.size = 0.8f * t.size;
      job.append(piece, sf, pending);
      pending = 0;
      piece.clear();
    };
    for (char32_t c : chars) {
      if (c == '\t') {
        flush();
        std::size_t at = job.text.size();
        std::size_t s = job.append(U"\t", t, pending);
        pending = 0;
        tabs.emplace_back(at, s);
        continue;
      }
      bool small = false;
      char32_t out = c;
      if (f.small_caps && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_LOWERCASE)) {
        small = true;
        out = static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
      } else if (f.caps || f.small_caps) {
        out = static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
      }
      if (f.small_caps && small != piece_small && !piece.empty()) flush();
      piece_small = small;
      piece.push_back(out);
    }
    flush();
  }
  if (job.sections.empty()) {
    TextFormat t = text_format(fonts, set, d, p, p.runs.empty() ? penmoro::doc::CharFormat{} : p.runs.front().format, scale);
    job.sections.push_back(Section{0, 0, t, pending});
  }
  if (!p.list && p.indent_first > 0) job.sections.front().leading = p.indent_first * scale;
  job.first_row_min_height = job.sections.front().format.line_height;

  TextRef text = lay_out(fonts, job);
  std::vector<Leader> leaders;

  if (!tabs.empty() && (p.align == penmoro::doc::Align::Left || p.align == penmoro::doc::Align::Justify)) {
    std::vector<penmoro::doc::TabStop> stops(p.tabs.begin(), p.tabs.end());
    std::stable_sort(stops.begin(), stops.end(), [](const penmoro::doc::TabStop& a, const penmoro::doc::TabStop& b) { return a.pos < b.pos; });
    const float interval = default_tab_interval * scale;
    float shift = 0;
    for (std::size_t k = 0; k < tabs.size(); ++k) {
      auto [at, s] = tabs[k];
      const Glyph& g = text->glyphs[at];
      const TextLine& row = text->rows[text->row_of(at)];
      float x = g.x + shift;
      float w = g.advance;
      float target = 0;
      penmoro::doc::TabAlign talign = penmoro::doc::TabAlign::Left;
      bool dots = false;
      bool found = false;
      for (const penmoro::doc::TabStop& stop : stops) {
        float pos = stop.pos * scale - indent;
        if (pos > x + 1) {
          target = pos;
          talign = stop.align;
          dots = stop.dots;
          found = true;
          break;
        }
      }
      if (!found) target = (std::floor((indent + x) / interval) + 1) * interval - indent;
      std::size_t next = k + 1 < tabs.size() ? tabs[k + 1].first : text->glyphs.size();
      float following = 0;
      for (std::size_t i = at + 1; i < next; ++i) following += text->glyphs[i].advance;
      if (talign == penmoro::doc::TabAlign::Center) target -= following / 2;
      if (talign == penmoro::doc::TabAlign::Right) target -= following;
      float extra = std::max(target - (x + w), 0.0f);
      if (at == 0 && s + 1 < job.sections.size()) {
        job.sections[s + 1].leading += extra;
      } else {
        job.sections[s].format.letter_spacing += extra;
      }
      if (dots) {
        leaders.push_back(Leader{x + 3 * scale, std::max(target, x + w) - 3 * scale,
                                 row.y + row.height - 0.22f * row.height});
      }
      shift += extra;
    }
    text = lay_out(fonts, job);
  }
  if (!pictures.empty()) fit_pictures(fonts, job, text, pictures, p.align);
  return Galley{std::move(text), std::move(leaders)};
}

}  // namespace penmoro::layout
