// Conditional-format overlays: each rule's statistics over its whole area (within the used
// area), then its look, colour scale or data bar laid over the cells being drawn.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "cellaro/kern/text.h"
#include "cellaro/kern/tools.h"

namespace cellaro::kern::tools {
namespace {

constexpr double EPS = 2.220446049250313e-16;

std::optional<double> number_at(const Workbook& wb, const Calc& calc, std::size_t sheet,
                                std::uint32_t r, std::uint32_t c) {
  Value v = Calc::value(calc, wb, sheet, r, c);
  if (v.is_number()) return v.num();
  return std::nullopt;
}

struct Stats {
  double min = std::numeric_limits<double>::infinity();
  double max = -std::numeric_limits<double>::infinity();
  double mid = 0;
  std::optional<double> threshold;
};

Stats stats(const Workbook& wb, const Calc& calc, std::size_t sheet, const Area& a,
            const rule::Top* top) {
  std::vector<double> xs;
  for (std::uint32_t r = a.r0;; ++r) {
    for (std::uint32_t c = a.c0;; ++c) {
      if (auto x = number_at(wb, calc, sheet, r, c)) xs.push_back(*x);
      if (c == a.c1) break;
    }
    if (r == a.r1) break;
  }
  Stats s;
  if (xs.empty()) return s;
  std::sort(xs.begin(), xs.end());
  s.min = xs.front();
  s.max = xs.back();
  s.mid = xs[xs.size() / 2];
  if (top) {
    std::size_t c = top->count == 0 ? 1 : top->count;
    c = std::max<std::size_t>(1, std::min(c, xs.size()));
    s.threshold = top->bottom ? xs[c - 1] : xs[xs.size() - c];
  }
  return s;
}

float unit(double t) {
  float f = static_cast<float>(t);
  if (!(f >= 0)) return 0;  // NaN too
  return std::min(f, 1.0f);
}

void take(Overlay& o, const Look& look) {
  if (look.fill) o.fill = look.fill;
  if (look.color) o.color = look.color;
  o.bold = o.bold || look.bold;
}

bool compare(const rule::Compare& c, double x) {
  const std::string_view op = c.op.view();
  if (op == ">") return x > c.value;
  if (op == "<") return x < c.value;
  if (op == "=") return x == c.value;
  if (op == ">=") return x >= c.value;
  if (op == "<=") return x <= c.value;
  if (op == "<>") return x != c.value;
  double hi = std::isnan(c.value2) ? c.value : c.value2;
  return std::min(c.value, hi) <= x && x <= std::max(c.value, hi);
}

}  // namespace

Rgb mix(Rgb a, Rgb b, float t) {
  auto channel = [t](std::uint8_t x, std::uint8_t y) {
    const float fx = x;
    const float v = std::round(fx + (static_cast<float>(y) - fx) * t);
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

Overlays overlays(const Workbook& wb, const Calc& calc, std::size_t sheet, const Area& draw) {
  Overlays out;
  if (sheet >= wb.sheets.size()) return out;
  const Sheet& sh = wb.sheets[sheet];
  if (sh.rules.empty()) return out;
  const std::optional<Area> used = sh.used();
  if (!used) return out;

  for (const Rule& rule : sh.rules) {
    Area a = rule.area;
    a.r1 = std::min(a.r1, used->r1);
    a.c1 = std::min(a.c1, used->c1);
    if (a.r0 > a.r1 || a.c0 > a.c1) continue;
    const Area in{std::max(a.r0, draw.r0), std::max(a.c0, draw.c0), std::min(a.r1, draw.r1),
                  std::min(a.c1, draw.c1)};
    if (in.r0 > in.r1 || in.c0 > in.c1) continue;

    const auto* top = std::get_if<rule::Top>(&rule.kind);
    Stats st;
    if (top || std::holds_alternative<rule::ColorScale>(rule.kind) ||
        std::holds_alternative<rule::DataBar>(rule.kind)) {
      st = stats(wb, calc, sheet, a, top);
    }
    std::unordered_map<std::string, std::size_t> counts;
    if (std::holds_alternative<rule::Duplicates>(rule.kind)) {
      for (Pos p : a.iter()) {
        std::string t = plattform::to_lower(shown(wb, calc, sheet, p.row, p.col));
        if (!t.empty()) ++counts[std::move(t)];
      }
    }
    std::string needle;
    if (const auto* c = std::get_if<rule::Contains>(&rule.kind)) needle = plattform::to_lower(c->text.view());

    for (Pos p : in.iter()) {
      const std::optional<double> x = number_at(wb, calc, sheet, p.row, p.col);
      std::visit(
          [&](const auto& k) {
            using K = std::decay_t<decltype(k)>;
            if constexpr (std::is_same_v<K, rule::Compare>) {
              if (x && compare(k, *x)) take(out[p], k.look);
            } else if constexpr (std::is_same_v<K, rule::Contains>) {
              if (plattform::to_lower(shown(wb, calc, sheet, p.row, p.col)).find(needle) != std::string::npos)
                take(out[p], k.look);
            } else if constexpr (std::is_same_v<K, rule::Duplicates>) {
              auto it = counts.find(plattform::to_lower(shown(wb, calc, sheet, p.row, p.col)));
              if (it != counts.end() && it->second >= 2) take(out[p], k.look);
            } else if constexpr (std::is_same_v<K, rule::Top>) {
              if (x && st.threshold && (k.bottom ? *x <= *st.threshold : *x >= *st.threshold))
                take(out[p], k.look);
            } else if constexpr (std::is_same_v<K, rule::ColorScale>) {
              if (!x || !(st.max > st.min)) return;
              if (!k.mid) {
                out[p].fill = mix(k.low, k.high, unit((*x - st.min) / (st.max - st.min)));
              } else if (*x <= st.mid) {
                out[p].fill = mix(k.low, *k.mid, unit((*x - st.min) / std::max(st.mid - st.min, EPS)));
              } else {
                out[p].fill = mix(*k.mid, k.high, unit((*x - st.mid) / std::max(st.max - st.mid, EPS)));
              }
            } else if constexpr (std::is_same_v<K, rule::DataBar>) {
              if (!x) return;
              const double lo = std::min(st.min, 0.0);
              const double t = st.max > lo ? (*x - lo) / (st.max - lo) : 0.0;
              out[p].bar = std::pair{unit(t), k.color};
            }
          },
          rule.kind);
    }
  }
  std::erase_if(out, [](const auto& e) {
    const Overlay& o = e.second;
    return !o.bar && !o.fill && !o.color && !o.bold;
  });
  return out;
}

}  // namespace cellaro::kern::tools
