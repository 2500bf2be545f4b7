// Free-form geometry: guides, path commands and arcs as cubic pieces. A path with a point that
// is not a finite number is dropped whole, so that nothing downstream meets one.
#include "slidora/pptx/geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <utility>

#include "plattform/read_budget.h"

namespace slidora::pptx::read {

namespace {

std::optional<double> number_token(std::string_view t) {
  if (auto v = xml::parse_number(t)) return v;
  std::string_view s = t;
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) negative = s[0] == '-', s.remove_prefix(1);
  std::string l(s);
  for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (l == "inf" || l == "infinity") return negative ? -INFINITY : INFINITY;
  if (l == "nan") return NAN;
  // Large exponents parse as infinity rather than failing.
  double v = 0;
  auto [end, ec] = std::from_chars(t.data() + (t.starts_with('+') ? 1 : 0), t.data() + t.size(), v);
  if (ec == std::errc::result_out_of_range && end == t.data() + t.size()) return negative ? -INFINITY : INFINITY;
  return std::nullopt;
}

struct Walker {
  double w, h;
  std::vector<slidora::model::Seg> segs;
  double px = 0, py = 0;
  bool finite = true;

  float fx(double x) {
    const double v = x / w;
    finite = finite && std::isfinite(v) && std::abs(v) < 1e30;
    return static_cast<float>(v);
  }
  float fy(double y) {
    const double v = y / h;
    finite = finite && std::isfinite(v) && std::abs(v) < 1e30;
    return static_cast<float>(v);
  }
  void cubic(double x1, double y1, double x2, double y2, double x, double y) {
    segs.push_back(slidora::model::Seg{slidora::model::Seg::Cubic{fx(x1), fy(y1), fx(x2), fy(y2), fx(x), fy(y)}});
    px = x, py = y;
  }
};

}  // namespace

std::optional<double> builtin_guide(std::string_view n, double w, double h) {
  if (n == "w" || n == "r") return w;
  if (n == "h" || n == "b") return h;
  if (n == "l" || n == "t") return 0.0;
  if (n == "hc" || n == "wd2") return w / 2;
  if (n == "vc" || n == "hd2") return h / 2;
  if (n == "wd4") return w / 4;
  if (n == "hd4") return h / 4;
  if (n == "ss") return std::min(w, h);
  if (n == "ls") return std::max(w, h);
  if (n == "cd4") return 5400000.0;
  if (n == "cd2") return 10800000.0;
  if (n == "3cd4") return 16200000.0;
  return std::nullopt;
}

double guide_value(std::string_view token, const Guides& guides, double w, double h) {
  if (auto v = number_token(token)) return *v;
  if (auto it = guides.find(token); it != guides.end()) return it->second;
  return builtin_guide(token, w, h).value_or(0.0);
}

double guide_formula(std::string_view formula, const Guides& guides, double w, double h) {
  auto word = [&formula]() -> std::string_view {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const std::size_t b = formula.find_first_not_of(kSpace);
    if (b == std::string_view::npos) return formula = {};
    const std::size_t e = std::min(formula.find_first_of(kSpace, b), formula.size());
    const std::string_view taken = formula.substr(b, e - b);
    formula.remove_prefix(e);
    return taken;
  };
  const std::string_view op = word();
  if (op.empty()) return 0;
  double args[3] = {0, 0, 0};
  std::size_t n = 0;
  for (std::string_view t; n < 3 && !(t = word()).empty();) args[n++] = guide_value(t, guides, w, h);
  const double x = args[0], y = args[1], z = args[2];
  auto either = [](double a, double b, bool smaller) {
    if (std::isnan(a)) return b;
    if (std::isnan(b)) return a;
    return smaller ? std::min(a, b) : std::max(a, b);
  };
  if (op == "*/") return n == 0 ? 0 : x * y / (z == 0 ? 1 : z);
  if (op == "+-") return x + y - z;
  if (op == "+/") return (x + y) / (z == 0 ? 1 : z);
  if (op == "?:") return x > 0 ? y : z;
  if (op == "val") return x;
  if (op == "abs") return std::abs(x);
  if (op == "min") return either(x, y, true);
  if (op == "max") return either(x, y, false);
  if (op == "pin") {
    const double lo = either(x, z, true), hi = either(x, z, false);
    if (std::isnan(lo)) return y;
    return std::clamp(y, lo, hi);
  }
  return 0;
}

std::vector<slidora::model::Path> cust_geom(const xml::El& geom, double dw, double dh, plattform::ReadBudget* budget) {
  std::vector<slidora::model::Path> out;
  const xml::El* list = geom.child("pathLst");
  if (!list) return out;
  const xml::El* gd = geom.child("gdLst");
  // The guides depend on the path's size: evaluated again only for a path of another size than
  // the one before, and each evaluation charged, so that many guides times many sizes end the
  // read rather than take its time.
  Guides guides;
  std::optional<std::pair<double, double>> guides_for;
  for (const xml::El& path : list->children) {
    if (path.name != "path") continue;
    auto side = [&](std::string_view key, double fallback) {
      auto v = path.num(key);
      double s = v && *v > 0 ? *v : fallback;
      return std::isfinite(s) && s > 1 ? s : 1.0;
    };
    Walker wk{side("w", dw), side("h", dh), {}};
    if (!guides_for || *guides_for != std::pair{wk.w, wk.h}) {
      guides.clear();
      guides_for = std::pair{wk.w, wk.h};
      if (gd && budget && !budget->elements(gd->children.size())) return out;
      if (gd)
        for (const xml::El& g : gd->children) {
          const std::string_view* name = g.attr("name");
          const std::string_view* fmla = g.attr("fmla");
          if (g.name != "gd" || !name || !fmla) continue;
          guides.insert_or_assign(std::string(*name), guide_formula(*fmla, guides, wk.w, wk.h));
        }
    }
    auto value = [&](const xml::El& e, std::string_view key) {
      const std::string_view* v = e.attr(key);
      return v ? guide_value(xml::trim(*v), guides, wk.w, wk.h) : 0.0;
    };
    for (const xml::El& cmd : path.children) {
      std::vector<std::pair<double, double>> pts;
      for (const xml::El& pt : cmd.children)
        if (pt.name == "pt") pts.emplace_back(value(pt, "x"), value(pt, "y"));
      if (cmd.name == "moveTo" && !pts.empty()) {
        wk.segs.push_back(slidora::model::Seg{slidora::model::Seg::Move{wk.fx(pts[0].first), wk.fy(pts[0].second)}});
        wk.px = pts[0].first, wk.py = pts[0].second;
      } else if (cmd.name == "lnTo" && !pts.empty()) {
        wk.segs.push_back(slidora::model::Seg{slidora::model::Seg::Line{wk.fx(pts[0].first), wk.fy(pts[0].second)}});
        wk.px = pts[0].first, wk.py = pts[0].second;
      } else if (cmd.name == "cubicBezTo" && pts.size() >= 3) {
        wk.cubic(pts[0].first, pts[0].second, pts[1].first, pts[1].second, pts[2].first, pts[2].second);
      } else if (cmd.name == "quadBezTo" && pts.size() >= 2) {
        const auto [qx, qy] = pts[0];
        const auto [ex, ey] = pts[1];
        wk.cubic(wk.px + (qx - wk.px) * 2 / 3, wk.py + (qy - wk.py) * 2 / 3, ex + (qx - ex) * 2 / 3,
                 ey + (qy - ey) * 2 / 3, ex, ey);
      } else if (cmd.name == "arcTo") {
        const double wr = value(cmd, "wR"), hr = value(cmd, "hR");
        const double kRad = 0.017453292519943295;
        const double th = value(cmd, "stAng") / 60000 * kRad;
        const double sw = value(cmd, "swAng") / 60000 * kRad;
        if (std::isnan(sw)) continue;
        const double cx = wk.px - wr * std::cos(th), cy = wk.py - hr * std::sin(th);
        const double pieces = std::clamp(std::ceil(std::abs(sw) / (std::numbers::pi / 2)), 1.0, 16.0);
        const int n = static_cast<int>(pieces);
        const double d = sw / n;
        for (int i = 0; i < n; ++i) {
          const double a0 = th + i * d, a1 = th + (i + 1) * d;
          const double k = 4.0 / 3.0 * std::tan((a1 - a0) / 4);
          const double sx = cx + wr * std::cos(a0), sy = cy + hr * std::sin(a0);
          const double ex = cx + wr * std::cos(a1), ey = cy + hr * std::sin(a1);
          wk.cubic(sx + k * -wr * std::sin(a0), sy + k * hr * std::cos(a0), ex + k * wr * std::sin(a1),
                   ey + k * -hr * std::cos(a1), ex, ey);
        }
      } else if (cmd.name == "close") {
        wk.segs.push_back(slidora::model::Seg{slidora::model::Seg::Close{}});
      }
    }
    if (wk.segs.empty() || !wk.finite) continue;
    slidora::model::Path p;
    p.segs = std::move(wk.segs);
    const std::string_view* f = path.attr("fill");
    p.fill = !(f && *f == "none");
    const std::string_view* s = path.attr("stroke");
    p.stroke = !(s && (*s == "false" || *s == "0"));
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace slidora::pptx::read
