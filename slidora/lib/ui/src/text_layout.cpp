#include "slidora/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

#include "plattform/chars.h"
#include "plattform/utf8.h"

namespace slidora::layout {

std::optional<std::string> Counters::label(const slidora::model::Para& para) {
  while (!stack.empty() && stack.back().first > para.level()) stack.pop_back();
  if (std::holds_alternative<slidora::model::Bullet::None>(para.bullet().v)) {
    while (!stack.empty() && stack.back().first == para.level()) stack.pop_back();
    return std::nullopt;
  }
  if (const auto* c = std::get_if<slidora::model::Bullet::Char>(&para.bullet().v)) {
    std::string out;
    plattform::append_utf8(out, c->c);
    return out;
  }
  const auto& number = std::get<slidora::model::Bullet::Number>(para.bullet().v);
  if (stack.empty() || stack.back().first != para.level())
    stack.emplace_back(para.level(), 1u);
  else
    ++stack.back().second;
  std::string text = slidora::model::text::number_label(number.scheme, stack.back().second);
  if (text.empty()) return std::nullopt;
  return text;
}

std::vector<std::optional<std::string>> labels(std::span<const slidora::model::Para> paras) {
  Counters counters;
  std::vector<std::optional<std::string>> out;
  out.reserve(paras.size());
  for (const auto& para : paras) out.push_back(counters.label(para));
  return out;
}

namespace {

namespace text = plattform::text;

constexpr float BREAK_MARKER = 5;  // px added for a selected paragraph end

const LPara& para_at_y(const std::vector<LPara>& paras, float y) {
  for (auto it = paras.rbegin(); it != paras.rend(); ++it)
    if (it->y <= y) return *it;
  return paras.front();
}

const LPara& para_at_pos(const std::vector<LPara>& paras, std::uint32_t pos) {
  for (auto it = paras.rbegin(); it != paras.rend(); ++it)
    if (it->start <= pos) return *it;
  return paras.front();
}

std::uint32_t hit_in(const LPara& p, float x, float y) {
  const auto cursor = p.galley->hit_test(x - p.x, y - p.y);
  return p.start + std::min(cursor.index, p.len);
}

text::Rect caret_in(const LPara& p, std::uint32_t pos) {
  const std::uint32_t local = pos > p.start ? pos - p.start : 0;
  auto r = p.galley->caret_rect({local, false});
  r.x += p.x;
  r.y += p.y;
  return r;
}

}  // namespace

std::uint32_t Laid::hit(float x, float y) const {
  if (paras.empty()) return 0;
  return hit_in(para_at_y(paras, y), x, y);
}

std::uint32_t Laid::line_edge(std::uint32_t pos, bool end) const {
  if (paras.empty()) return 0;
  const auto caret = caret_in(para_at_pos(paras, pos), pos);
  const float y = caret.y + caret.h / 2;
  return hit_in(para_at_y(paras, y), end ? 1e6f : -1e6f, y);
}

std::uint32_t Laid::line_step(std::uint32_t pos, bool down) const {
  if (paras.empty()) return 0;
  const LPara& p = para_at_pos(paras, pos);
  const auto caret = caret_in(p, pos);
  const float x = caret.x + caret.w / 2;
  // From a paragraph's last row down (or first row up) the step goes onto the neighbour's
  // nearest row: the space before or after a paragraph belongs to no row, and a point in it
  // would find the paragraph the caret is in.
  const auto at = static_cast<std::size_t>(&p - paras.data());
  const auto& rows = p.galley->rows;
  if (!rows.empty()) {
    const bool last_row = caret.bottom() >= p.y + rows.back().top + rows.back().height - 0.5f;
    const bool first_row = caret.y <= p.y + rows.front().top + 0.5f;
    const LPara* next = down && last_row && at + 1 < paras.size() ? &paras[at + 1]
                        : !down && first_row && at > 0           ? &paras[at - 1]
                                                                 : nullptr;
    if (next != nullptr && !next->galley->rows.empty()) {
      const auto& row = down ? next->galley->rows.front() : next->galley->rows.back();
      return hit_in(*next, x, next->y + row.top + row.height / 2);
    }
  }
  const float y = down ? caret.bottom() + 2 : caret.y - 2;
  return hit_in(para_at_y(paras, y), x, y);
}

std::vector<SelRect> Laid::selection(std::uint32_t from, std::uint32_t to) const {
  std::vector<SelRect> out;
  for (const auto& p : paras) {
    const std::uint32_t end = p.start + p.len;
    const bool break_selected = from <= end && end < to;
    const std::uint32_t first = std::max(from, p.start), last = std::min(end, to);
    if (first > last) continue;
    const std::uint32_t lo = first - p.start, hi = last - p.start;
    if (lo == hi && !break_selected) continue;
    const auto& g = *p.galley;
    std::uint32_t r = 0;
    for (std::size_t i = 0; i < g.rows.size(); ++i) {
      const auto& row = g.rows[i];
      const std::uint32_t n = row.end - row.start - (row.hard_break ? 1u : 0u);
      const std::uint32_t a = std::max(r, lo), b = std::min(r + n, hi);
      const bool carries_break = break_selected && r + n == p.len;
      if (a < b || (a <= b && carries_break)) {
        auto x_of = [&](std::uint32_t k) {
          return k >= n ? g.row_end_x[i] : g.caret_x[std::min(r + k, g.char_count)];
        };
        const float x0 = x_of(a - r), x1 = x_of(b - r) + (carries_break ? BREAK_MARKER : 0);
        out.push_back({p.x + x0, p.y + row.top, p.x + x1, p.y + row.top + row.height});
      }
      r += n + (row.hard_break ? 1u : 0u);
    }
  }
  return out;
}

slidora::model::RunStyle resolved(const slidora::model::RunStyle& style) {
  slidora::model::RunStyle defaults;
  defaults.font = "+mn-lt";
  defaults.size = 18;
  defaults.color = slidora::model::Color(slidora::model::Color::Theme{});
  return slidora::model::RunStyle::over(style, defaults);
}

text::TextFormat run_format(const FaceOf& face_of, const slidora::model::RunStyle& style,
                            const slidora::model::Theme& theme, float zoom, float scale) {
  const auto s = resolved(style);
  const float px = zoom * s.size.value_or(18) * scale;
  const bool shifted = s.baseline && *s.baseline != 0;
  text::TextFormat f;
  f.size = std::max(shifted ? 0.66f * px : px, 0.5f);
  const bool bold = s.bold.value_or(false), italic = s.italic.value_or(false);
  const Face face = face_of(theme.font(s.font.value_or("")), bold, italic);
  f.family = face.family;
  f.weight = bold ? 700 : 400;
  f.italic = italic || face.slant;
  const auto c = s.color->resolve(theme);
  f.color = {c.r, c.g, c.b, c.a};
  if (s.highlight) {
    const auto h = s.highlight->resolve(theme);
    f.background = {h.r, h.g, h.b, h.a};
  }
  f.letter_spacing = s.spacing.value_or(0) * zoom;
  f.underline = s.underline.value_or(false) || s.link.has_value();
  f.strikethrough = s.strike.value_or(false);
  return f;
}

namespace {

constexpr std::string_view SLIDE_NUMBER_FIELD = "\u2039#\u203a";

bool all_empty(const slidora::model::Para& p) {
  return std::all_of(p.runs.begin(), p.runs.end(), [](const slidora::model::Run& r) { return r.text.empty(); });
}

// 45 % opacity. The text colour is not premultiplied, so only its alpha scales: scaling the
// channels too darkens the colour as well, which leaves light prompts on dark slides unreadable.
text::Color faded(text::Color c) {
  return {c.r, c.g, c.b, static_cast<std::uint8_t>(std::clamp(c.a * 0.45f + 0.5f, 0.0f, 255.0f))};
}

text::Align align_of(slidora::model::Align a) {
  switch (a) {
    case slidora::model::Align::Center: return text::Align::center;
    case slidora::model::Align::Right: return text::Align::right;
    case slidora::model::Align::Justify: return text::Align::justify;
    case slidora::model::Align::Left: break;
  }
  return text::Align::left;
}

}  // namespace

Laid layout(text::FontLibrary& fonts, const FaceOf& face_of, const slidora::model::TextBody& body,
            const LayoutParams& params, float width) {
  static const slidora::model::Theme no_theme;
  const slidora::model::Theme& theme = params.theme ? *params.theme : no_theme;
  const float zoom = params.zoom;
  const float scale = body.autofit() == slidora::model::Autofit::Shrink ? body.scale() : 1.0f;
  const bool prompting = params.prompt && std::all_of(body.paras.begin(), body.paras.end(), all_empty);

  Laid laid;
  float y = 0;
  std::uint32_t start = 0;
  Counters counters;
  for (std::size_t i = 0; i < body.paras.size(); ++i) {
    const auto& p = body.paras[i];
    const float wrap = std::max(width - p.margin() * zoom, 1.0f);
    text::LayoutJob job;
    job.wrap_width = body.wrap() ? wrap : std::numeric_limits<float>::infinity();
    job.align = align_of(p.align());
    job.line_spacing = std::max(p.line_spacing(), 0.1f);
    const bool prompt_here = prompting && i == 0;
    if (prompt_here) {
      auto f = run_format(face_of, p.end, theme, zoom, scale);
      f.color = faded(f.color);
      job.append(*params.prompt, f);
    } else {
      if (all_empty(p)) job.append("", run_format(face_of, p.end, theme, zoom, scale));
      if (!prompting) {
        for (const auto& run : p.runs) {
          std::string shown = run.text == SLIDE_NUMBER_FIELD ? std::to_string(params.slide_number) : run.text;
          if (run.style->caps.value_or(false)) shown = plattform::to_upper(shown);
          job.append(shown, run_format(face_of, run.style, theme, zoom, scale));
        }
      }
    }
    if (job.formats.empty()) job.formats.push_back(run_format(face_of, p.end, theme, zoom, scale));

    LPara lp;
    lp.galley = text::layout(fonts, job);
    if (i > 0) y += p.space_before() * zoom;
    const float offset = p.align() == slidora::model::Align::Center ? wrap * 0.5f : p.align() == slidora::model::Align::Right ? wrap : 0.0f;
    lp.x = p.margin() * zoom + offset;
    lp.y = y;
    auto label = counters.label(p);
    if (prompting && i > 0) label.reset();
    if (label) {
      slidora::model::RunStyle style = p.runs.empty() ? p.end : p.runs.front().style;
      style.link.reset();
      style.highlight.reset();
      style.underline.reset();
      style.strike.reset();
      auto f = run_format(face_of, style, theme, zoom, scale);
      if (prompting) f.color = faded(f.color);
      auto label_job = text::LayoutJob::simple(*label, f);
      label_job.line_spacing = job.line_spacing;  // the label's row matches the text's first row
      lp.bullet = text::layout(fonts, label_job);
      lp.bullet_x = (p.margin() + p.indent()) * zoom;
    }
    lp.start = start;
    lp.len = static_cast<std::uint32_t>(p.len());
    laid.paras.push_back(lp);
    y += lp.galley->height + p.space_after() * zoom;
    start += lp.len + 1;
  }
  laid.height = y;
  return laid;
}

}  // namespace slidora::layout
