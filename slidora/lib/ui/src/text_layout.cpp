#include "ui/text_layout.h"

#include <algorithm>
#include <variant>

#include "plattform/utf8.h"

namespace layout {

std::optional<std::string> Counters::label(const model::Para& para) {
  while (!stack.empty() && stack.back().first > para.level) stack.pop_back();
  if (std::holds_alternative<model::Bullet::None>(para.bullet.v)) {
    while (!stack.empty() && stack.back().first == para.level) stack.pop_back();
    return std::nullopt;
  }
  if (const auto* c = std::get_if<model::Bullet::Char>(&para.bullet.v)) {
    std::string out;
    plattform::append_utf8(out, c->c);
    return out;
  }
  const auto& number = std::get<model::Bullet::Number>(para.bullet.v);
  if (stack.empty() || stack.back().first != para.level)
    stack.emplace_back(para.level, 1u);
  else
    ++stack.back().second;
  std::string text = model::text::number_label(number.scheme, stack.back().second);
  if (text.empty()) return std::nullopt;
  return text;
}

std::vector<std::optional<std::string>> labels(const std::vector<model::Para>& paras) {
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
  const auto caret = caret_in(para_at_pos(paras, pos), pos);
  const float x = caret.x + caret.w / 2;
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

}  // namespace layout
