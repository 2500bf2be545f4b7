// Chart parts into the model's chart; the program's own extension restores pie and scatter
// series that the chart part cannot hold, as long as the part still agrees with it.
#include "slidora/pptx/chart.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "plattform/read_budget.h"

namespace slidora::pptx::read {

using namespace std::string_view_literals;

namespace {

constexpr std::size_t kMaxPoints = 10000;

double number(std::string_view t) {
  auto v = xml::parse_number(xml::trim(t));
  return v ? *v : 0.0;
}

std::vector<double> numbers(const std::vector<std::string>& texts) {
  std::vector<double> out;
  out.reserve(texts.size());
  for (const std::string& t : texts) out.push_back(number(t));
  return out;
}

std::optional<slidora::model::Color> series_color(const xml::El& ser, const ColorCtx& colors) {
  const xml::El* pr = ser.child("spPr");
  for (const xml::El* f : {pr ? pr->child("solidFill") : nullptr, pr ? pr->path({"ln", "solidFill"}) : nullptr,
                           ser.path({"marker", "spPr", "solidFill"})})
    if (f) return read_color(*f, colors);
  return std::nullopt;
}

bool is_on(const xml::El* e) {
  if (!e) return false;
  const std::string_view* v = e->attr("val");
  return v && (*v == "1" || *v == "on" || *v == "true");
}

}  // namespace

std::vector<std::string> chart_points(const xml::El* e) {
  std::vector<std::string> out;
  if (!e) return out;
  const xml::El* c = nullptr;
  for (std::string_view name : {"strCache"sv, "numCache"sv, "strLit"sv, "numLit"sv, "lvl"sv})
    if ((c = e->find(name))) break;
  if (!c) return out;
  double count = 0;
  if (const xml::El* pc = c->child("ptCount")) count = pc->num("val").value_or(0);
  auto n = static_cast<std::size_t>(std::clamp(std::trunc(count), 0.0, double(kMaxPoints)));
  std::vector<std::pair<std::size_t, const xml::El*>> pts;
  for (const xml::El& pt : c->children) {
    if (pt.name != "pt") continue;
    auto idx = pt.num("idx");
    if (!idx || *idx >= double(kMaxPoints)) continue;
    const auto i = static_cast<std::size_t>(std::max(0.0, std::trunc(*idx)));
    pts.emplace_back(i, &pt);
    n = std::max(n, i + 1);
  }
  out.assign(n, std::string());
  for (const auto& [i, pt] : pts) {
    const xml::El* v = pt->child("v");
    out[i] = v ? v->text : std::string();
  }
  return out;
}

bool same_values(const std::vector<double>& a, const std::vector<double>& s) {
  if (a.size() != s.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!(std::abs(a[i] - s[i]) <= 1e-9 * std::max(1.0, std::abs(s[i])))) return false;
  return true;
}

std::optional<slidora::model::Chart> chart(const xml::El& root, const ColorCtx& colors, plattform::ReadBudget* budget) {
  // What the chart holds is charged as it is built: a point count of a few bytes in the part
  // stands for thousands of points, and many series or frames multiply them.
  auto take = [budget](std::uint64_t series, std::uint64_t points) {
    return !budget || (budget->elements(series + points) &&
                       budget->bytes(series * sizeof(slidora::model::Series) + points * (sizeof(std::string) + sizeof(double))));
  };
  const xml::El* plot = root.path({"chart", "plotArea"});
  if (!plot) return std::nullopt;
  const xml::El* type = nullptr;
  for (const xml::El& c : plot->children)
    if (c.name.ends_with("Chart") && c.child("ser")) {
      type = &c;
      break;
    }
  if (!type)
    for (const xml::El& c : plot->children)
      if (c.name.ends_with("Chart")) {
        type = &c;
        break;
      }
  if (!type) return std::nullopt;

  slidora::model::Chart ch;
  const std::string_view n = type->name;
  using K = slidora::model::ChartKind;
  bool scatter = false;
  if (n == "barChart" || n == "bar3DChart") {
    const xml::El* dir = type->child("barDir");
    const std::string_view* v = dir ? dir->attr("val") : nullptr;
    ch.kind = v && *v == "bar" ? K::Bar : K::Column;
  } else if (n == "lineChart" || n == "line3DChart" || n == "radarChart" || n == "stockChart") {
    ch.kind = K::Line;
  } else if (n == "areaChart" || n == "area3DChart") {
    ch.kind = K::Area;
  } else if (n == "pieChart" || n == "pie3DChart" || n == "ofPieChart") {
    ch.kind = K::Pie;
  } else if (n == "doughnutChart") {
    ch.kind = K::Doughnut;
  } else if (n == "scatterChart" || n == "bubbleChart") {
    ch.kind = K::Scatter;
    scatter = true;
  }
  if (const xml::El* g = type->child("grouping"))
    if (const std::string_view* v = g->attr("val")) ch.stacked = v->find("tacked") != std::string::npos;
  ch.labels = is_on(type->path({"dLbls", "showVal"}));

  bool first = true;
  for (const xml::El& ser : type->children) {
    if (ser.name != "ser") continue;
    if (is_on(ser.path({"dLbls", "showVal"}))) ch.labels = true;
    slidora::model::Series s;
    if (const xml::El* tx = ser.child("tx")) {
      auto pts = chart_points(tx);
      if (!take(0, pts.size())) return std::nullopt;
      if (!pts.empty()) s.name = pts.front();
      else if (const xml::El* v = tx->child("v")) s.name = v->text;
    }
    s.color = series_color(ser, colors);
    if (scatter) {
      if (first) {
        const auto xs = chart_points(ser.child("xVal"));
        if (!take(1, 2 * xs.size())) return std::nullopt;
        ch.categories = xs;
        ch.series.push_back(slidora::model::Series{"X", numbers(xs), std::nullopt});
      }
      const auto ys = chart_points(ser.child("yVal"));
      if (!take(1, ys.size())) return std::nullopt;
      s.values = numbers(ys);
    } else {
      if (first) {
        ch.categories = chart_points(ser.child("cat"));
        if (!take(0, ch.categories.size())) return std::nullopt;
      }
      const auto vs = chart_points(ser.child("val"));
      if (!take(1, vs.size())) return std::nullopt;
      s.values = numbers(vs);
    }
    first = false;
    ch.series.push_back(std::move(s));
  }

  if (const xml::El* title = root.path({"chart", "title"})) {
    std::vector<const xml::El*> ts;
    title->find_all("t", ts);
    std::string text;
    for (const xml::El* t : ts) {
      if (!text.empty()) text += ' ';
      text += t->text;
    }
    text = std::string(xml::trim(text));
    const std::size_t real = ch.series.size() - (scatter && !ch.series.empty() ? 1 : 0);
    if (!text.empty()) ch.title = text;
    else if (real == 1 && !ch.series.back().name.empty()) ch.title = ch.series.back().name;
  }
  ch.legend = root.path({"chart", "legend"}) != nullptr;

  // The program's own extension.
  const xml::El* own = nullptr;
  if (const xml::El* ext_list = root.child("extLst"))
    for (const xml::El& ext : ext_list->children)
      if (ext.name == "ext")
        if ((own = ext.child("orbelaChart"))) break;
  if (!own) return ch;
  std::vector<std::string> cats;
  std::vector<slidora::model::Series> sers;
  for (const xml::El& c : own->children) {
    if (c.name == "orbelaCat") {
      const std::string_view* v = c.attr("v");
      cats.push_back(v ? std::string(*v) : std::string());
    } else if (c.name == "orbelaSer") {
      slidora::model::Series s;
      if (const std::string_view* name = c.attr("name")) s.name = *name;
      if (const std::string_view* v = c.attr("v")) {
        std::istringstream in{std::string(*v)};
        for (std::string t; in >> t;) {
          auto d = xml::parse_number(t);
          s.values.push_back(d ? *d : 0.0);
        }
      }
      if (!take(1, s.values.size())) return std::nullopt;
      if (const xml::El* f = c.child("solidFill")) s.color = read_color(*f, colors);
      sers.push_back(std::move(s));
    }
  }
  if (ch.kind == K::Pie || ch.kind == K::Doughnut) {
    if (ch.series.size() == 1 && !sers.empty() && same_values(ch.series[0].values, sers[0].values))
      for (std::size_t i = 1; i < sers.size(); ++i) ch.series.push_back(sers[i]);
  } else if (ch.kind == K::Scatter && !sers.empty()) {
    std::vector<double> xs;
    std::vector<const slidora::model::Series*> ys;
    if (sers.size() >= 2) {
      xs = sers[0].values;
      for (std::size_t i = 1; i < sers.size(); ++i) ys.push_back(&sers[i]);
    } else {
      for (std::size_t i = 0; i < sers[0].values.size(); ++i) xs.push_back(double(i + 1));
      ys.push_back(&sers[0]);
    }
    bool agree = ch.series.size() == ys.size() + 1 && same_values(xs, ch.series[0].values);
    for (std::size_t i = 0; agree && i < ys.size(); ++i) agree = same_values(ys[i]->values, ch.series[i + 1].values);
    if (agree) {
      ch.categories = std::move(cats);
      ch.series = std::move(sers);
    }
  }
  return ch;
}

}  // namespace slidora::pptx::read
