// The drawing of a worksheet: charts placed at a cell with a size, pictures and shapes
// reported as not kept.
#include <algorithm>
#include <cmath>

#include "cellaro/kern/formula.h"
#include "cellaro/kern/xlsx/sheet.h"

namespace cellaro::kern::xlsx {

namespace {

constexpr float kEmu = 9525.0f;

float text_f32(const El* el) {
  if (!el) return 0;
  auto v = num<float>(el->text);
  return v ? *v : 0;
}

std::uint32_t index_of(const El* el) {
  float v = text_f32(el);
  if (!(v > 0)) return 0;
  if (v >= 4294967295.0f) return 4294967295u;
  return static_cast<std::uint32_t>(v);
}

// The corner a from or to marker names, in pixels from the sheet's origin.
Point marker(const El& m, const Sheet& sheet) {
  std::uint32_t col = index_of(m.kid("col")), row = index_of(m.kid("row"));
  float x = model::start(sheet.widths, sheet.hidden_cols, col, DEFAULT_WIDTH) + text_f32(m.kid("colOff")) / kEmu;
  float y = model::start(sheet.heights, sheet.hidden_rows, row, DEFAULT_HEIGHT) + text_f32(m.kid("rowOff")) / kEmu;
  return {x, y};
}

Point pair_of(const El& el, std::string_view a, std::string_view b) {
  return {val<float>(el.attrs, a).value_or(0) / kEmu, val<float>(el.attrs, b).value_or(0) / kEmu};
}

struct Read {
  ChartKind kind = ChartKind::Column;
  Area data{};
  Text title{};
  bool legend = false;
  bool by_rows = false;
};

ChartKind kind_of(const El& plot) {
  std::string_view n = plot.name;
  if (n == "barChart" || n == "bar3DChart") {
    const El* dir = plot.kid("barDir");
    if (dir && dir->attr("val") == std::optional<std::string_view>("bar")) return ChartKind::Bar;
    const El* g = plot.kid("grouping");
    auto gv = g ? g->attr("val") : std::nullopt;
    if (gv == std::optional<std::string_view>("stacked") ||
        gv == std::optional<std::string_view>("percentStacked"))
      return ChartKind::StackedColumn;
    return ChartKind::Column;
  }
  if (n == "lineChart" || n == "line3DChart" || n == "stockChart" || n == "radarChart")
    return ChartKind::Line;
  if (n == "areaChart" || n == "area3DChart") return ChartKind::Area;
  if (n == "pieChart" || n == "pie3DChart" || n == "ofPieChart") return ChartKind::Pie;
  if (n == "doughnutChart") return ChartKind::Donut;
  if (n == "scatterChart" || n == "bubbleChart") return ChartKind::Scatter;
  return ChartKind::Column;
}

// The area a series formula names; nothing for anything but one cell or one range. Sets
// `foreign` for a reference to another sheet.
std::optional<Area> series_area(std::string_view text, std::string_view sheet, bool& foreign) {
  auto e = formula::parse(text, Notation::english());
  if (!e) return std::nullopt;
  const Ref* a = nullptr;
  const Ref* b = nullptr;
  if (const auto* r = e->as<Expr::Ref>()) a = b = &r->ref;
  else if (const auto* g = e->as<Expr::Range>()) a = &g->from, b = &g->to;
  else return std::nullopt;
  if (a->sheet && !formula::same_sheet(a->sheet->view(), sheet)) {
    foreign = true;
    return std::nullopt;
  }
  return Area{std::min(a->row, b->row), std::min(a->col, b->col), std::max(a->row, b->row),
              std::max(a->col, b->col)};
}

std::optional<Read> read_chart(const El& space, std::string_view sheet) {
  const El* chart = space.kid("chart");
  const El* plot_area = chart ? chart->kid("plotArea") : nullptr;
  if (!plot_area) return std::nullopt;
  const El* plot = nullptr;
  for (const El& k : plot_area->kids)
    if (k.name.size() >= 5 && k.name.ends_with("Chart")) {
      plot = &k;
      break;
    }
  if (!plot) return std::nullopt;
  Read out;
  out.kind = kind_of(*plot);

  std::optional<Area> data;
  bool first = true;
  for (const El* ser : plot->all("ser")) {
    std::optional<Area> val_area, yval_area;
    for (std::string_view part : {"tx", "cat", "val", "xVal", "yVal"}) {
      const El* holder = ser->kid(part);
      const El* f = holder ? holder->find("f") : nullptr;
      if (!f) continue;
      bool foreign = false;
      auto a = series_area(f->text, sheet, foreign);
      if (foreign) return std::nullopt;
      if (!a) continue;
      if (part == "val") val_area = a;
      if (part == "yVal") yval_area = a;
      if (!data) data = a;
      else
        data = Area{std::min(data->r0, a->r0), std::min(data->c0, a->c0),
                    std::max(data->r1, a->r1), std::max(data->c1, a->c1)};
    }
    if (first) {
      auto a = val_area ? val_area : yval_area;
      out.by_rows = a && a->r0 == a->r1 && a->c1 > a->c0;
      first = false;
    }
  }
  if (!data) return std::nullopt;
  out.data = *data;

  if (const El* title = chart->kid("title")) {
    if (const El* rich = title->find("rich")) {
      std::string t;
      bool any = false;
      for (const El* p : rich->all("p")) {
        if (any) t += ' ';
        t += p->texts();
        any = true;
      }
      out.title = Text(t);
    } else if (const El* v = title->find("v")) {
      out.title = Text(v->text);
    }
  }
  out.legend = chart->kid("legend") != nullptr;
  return out;
}

}  // namespace

Res<void> read_charts(const Pkg& pkg, std::string_view drawing, Sheet& sheet,
                      std::vector<Unkept>& unkept) {
  auto bytes = pkg.part(drawing);
  if (!bytes) return fail(std::move(bytes.error()));
  if (!*bytes) return {};
  auto root = tree(**bytes);
  if (!root) return fail(std::move(root.error()));
  bytes->reset();
  auto rels = pkg.rels(drawing);
  if (!rels) return fail(std::move(rels.error()));

  for (const El& anchor : root->kids) {
    if (anchor.find("pic")) unkept.push_back(Unkept::Pictures);
    if (anchor.kid("sp") || anchor.kid("grpSp") || anchor.kid("cxnSp"))
      unkept.push_back(Unkept::Objects);
    const El* ce = anchor.find("chart");
    if (!ce) continue;
    auto id = ce->attr("id");
    const Rel* rel = id ? by_id(*rels, *id) : nullptr;
    if (!rel) {
      unkept.push_back(Unkept::Charts);
      continue;
    }
    auto part = pkg.part(rel->target);
    if (!part) return fail(std::move(part.error()));
    if (!*part) {
      unkept.push_back(Unkept::Charts);
      continue;
    }
    auto space = tree(**part);
    if (!space) return fail(std::move(space.error()));
    auto read = read_chart(*space, sheet.name.view());
    if (!read) {
      unkept.push_back(Unkept::Charts);
      continue;
    }

    Point start;
    const El* from = anchor.kid("from");
    if (from) start = marker(*from, sheet);
    else if (const El* pos = anchor.kid("pos")) start = pair_of(*pos, "x", "y");
    else continue;
    Point end{start.x + 480, start.y + 288};
    if (const El* ext = anchor.kid("ext")) {
      Point e = pair_of(*ext, "cx", "cy");
      end = {start.x + e.x, start.y + e.y};
    }
    if (const El* to = anchor.kid("to")) end = marker(*to, sheet);

    Pos cell;
    if (from) {
      cell = {index_of(from->kid("row")), index_of(from->kid("col"))};
    } else {
      cell.row = std::min(model::index_at(sheet.heights, sheet.hidden_rows, DEFAULT_HEIGHT, start.y), addr::LAST_ROW);
      cell.col = std::min(model::index_at(sheet.widths, sheet.hidden_cols, DEFAULT_WIDTH, start.x), addr::LAST_COL);
    }
    // A marker far outside the grid still anchors on it.
    cell.row = std::min(cell.row, addr::LAST_ROW);
    cell.col = std::min(cell.col, addr::LAST_COL);

    Chart c;
    c.kind = read->kind;
    c.data = read->data;
    c.title = read->title;
    c.legend = read->legend;
    c.by_rows = read->by_rows;
    c.anchor = cell;
    c.at = std::nullopt;
    c.size = {round2(end.x - start.x), round2(end.y - start.y)};
    sheet.charts.push_back(std::move(c));
  }
  return {};
}

}  // namespace cellaro::kern::xlsx
