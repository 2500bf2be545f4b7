// Tables of graphic frames: grid, rows, cells with text, margins, anchor, fill, spans and one
// border; a table that names a style gets the accent-colour look, as styles are not read.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "plattform/read_budget.h"
#include "slidora/pptx/fill.h"
#include "slidora/pptx/shapes.h"
#include "slidora/pptx/text_body.h"

namespace slidora::pptx::read {

using namespace std::string_view_literals;

namespace {

slidora::model::Color accent(float bright) { return slidora::model::Color(slidora::model::Color::Theme{slidora::model::Slot::Accent1, bright, 255}); }

std::uint16_t span(const xml::El& tc, std::string_view key) {
  auto v = tc.num(key);
  if (!v) return 1;
  return static_cast<std::uint16_t>(std::clamp(std::trunc(*v), 1.0, 65535.0));
}

float margin(const xml::El* pr, std::string_view key, float fallback) {
  auto v = pr ? pr->num(key) : std::nullopt;
  if (!v || !std::isfinite(*v / 12700)) return fallback;
  return static_cast<float>(*v / 12700);
}

}  // namespace

slidora::model::Table table(R& r, const xml::El& tbl, const slidora::model::Rect& frame, const Ctx& ctx) {
  slidora::model::Table t;
  const xml::El* pr = tbl.child("tblPr");
  if (pr) {
    t.header = pr->flag("firstRow").value_or(false);
    t.banded = pr->flag("bandRow").value_or(false);
    t.first_col = pr->flag("firstCol").value_or(false);
  }
  const bool styled = pr && (pr->child("tableStyleId") || pr->child("tblStyle"));
  if (const xml::El* grid = tbl.child("tblGrid"))
    for (const xml::El& col : grid->children)
      if (col.name == "gridCol") {
        auto w = col.num("w");
        t.cols.push_back(w && *w > 0 ? static_cast<float>(*w / 12700) : 0.0f);
      }

  Lvl header_layer;
  header_layer.run.bold = true;
  header_layer.run.color = slidora::model::Color(slidora::model::Color::Theme{slidora::model::Slot::Lt1, 0, 255});
  Levels header_levels;
  header_levels.fill(header_layer);
  // The style's first column is bold, as its header row is.
  Lvl first_col_layer;
  first_col_layer.run.bold = true;
  Levels first_col_levels;
  first_col_levels.fill(first_col_layer);

  bool have_border = false;
  // Cells merge their chain's levels once for the table: plain, in the header row, in the
  // first column, in both. The reader's slots are emptied for each table: the header and
  // first-column styles above are this table's own.
  std::array<ChainLevels, 4>& merged = r.cell_levels;
  for (ChainLevels& chain_levels : merged)
    for (std::optional<Lvl>& l : chain_levels) l.reset();
  std::size_t r_index = 0;
  auto count = [](const xml::El& e, std::string_view name) {
    return static_cast<std::size_t>(
        std::count_if(e.children.begin(), e.children.end(), [&](const xml::El& c) { return c.name == name; }));
  };
  t.rows.reserve(count(tbl, "tr"));
  for (const xml::El& tr : tbl.children) {
    if (tr.name != "tr") continue;
    const bool header_row = r_index == 0 && t.header && styled;
    std::vector<const Levels*> chain{r.default_text_style.get()};
    if (header_row) chain.push_back(&header_levels);
    float bright = 0.8f;
    if (r_index == 0 && t.header) bright = 0;
    else if (t.banded) bright = ((t.header ? r_index - 1 : r_index) % 2 == 0) ? 0.6f : 0.8f;

    slidora::model::Row row;
    row.cells.reserve(count(tr, "tc"));
    std::vector<const Levels*> first_chain = chain;
    if (t.first_col && styled) first_chain.push_back(&first_col_levels);
    for (const xml::El& tc : tr.children) {
      if (tc.name != "tc") continue;
      slidora::model::Cell cell;
      const xml::El* body = tc.child("txBody");
      static const xml::El::List none;
      const bool first = row.cells.empty() && t.first_col && styled;
      cell.text = text_body(body ? body->children : none, first ? first_chain : chain, ctx, {}, &r.text_memo,
                            &merged[(header_row ? 1 : 0) + (first ? 2 : 0)]);
      charge_text(r.pkg.budget(), cell.text);
      const xml::El* tcpr = tc.child("tcPr");
      slidora::model::BodyFormat format = *cell.text.format;
      format.inset = {margin(tcpr, "marL", 7.2f), margin(tcpr, "marT", 3.6f), margin(tcpr, "marR", 7.2f),
                      margin(tcpr, "marB", 3.6f)};
      const std::string_view* anchor = tcpr ? tcpr->attr("anchor") : nullptr;
      format.anchor = !anchor ? slidora::model::Anchor::Top
                         : *anchor == "ctr" ? slidora::model::Anchor::Middle
                         : *anchor == "b"   ? slidora::model::Anchor::Bottom
                                            : slidora::model::Anchor::Top;
      // The cells of a table mostly share one format: it is looked up once.
      cell.text.format = r.text_memo.bodies.get(format);
      std::optional<slidora::model::Fill> f;
      if (tcpr)
        for (const xml::El& c : tcpr->children)
          if (c.name == "noFill" || c.name == "grpFill" || c.name == "gradFill" || c.name == "blipFill" ||
              c.name == "pattFill" || c.name == "solidFill") {
            f = fill(r, c, ctx);
            break;
          }
      cell.fill = f ? *f : styled ? slidora::model::Fill{slidora::model::Fill::Solid{accent(bright)}} : slidora::model::Fill{slidora::model::Fill::None{}};
      if (!have_border && tcpr)
        for (std::string_view side : {"lnT"sv, "lnL"sv, "lnB"sv, "lnR"sv})
          if (const xml::El* ln = tcpr->child(side); ln && ln->child("solidFill")) {
            t.border = line({{ln, std::nullopt}}, ctx.colors);
            have_border = true;
            break;
          }
      cell.row_span = span(tc, "rowSpan");
      cell.col_span = span(tc, "gridSpan");
      if (tc.flag("vMerge").value_or(false)) cell.row_span = 0;
      if (tc.flag("hMerge").value_or(false)) cell.col_span = 0;
      row.cells.push_back(std::move(cell));
    }
    auto h = tr.num("h");
    row.height = h ? static_cast<float>(std::max(0.0, *h / 12700)) : 0.0f;
    t.rows.push_back(std::move(row));
    ++r_index;
  }

  std::size_t widest = 0;
  for (const slidora::model::Row& row : t.rows) widest = std::max(widest, row.cells.size());
  const std::size_t n = std::max(widest, t.cols.size());
  // Every row gets a cell per column: a wide grid over many empty rows is charged as the
  // cells it will hold before any is made.
  const std::uint64_t cells = std::uint64_t{n} * t.rows.size();
  plattform::ReadBudget& budget = r.pkg.budget();
  if (!budget.elements(cells) || !budget.bytes(cells * sizeof(slidora::model::Cell))) return slidora::model::Table{};
  if (t.cols.size() < widest) t.cols.assign(n, frame.w / static_cast<float>(n));
  for (slidora::model::Row& row : t.rows) resize_cells(row.cells, n);
  if (!have_border) {
    t.border = slidora::model::Line{};
    if (styled) t.border.color = slidora::model::Color(slidora::model::Color::Theme{slidora::model::Slot::Lt1, 0, 255});
  }
  return t;
}

}  // namespace slidora::pptx::read
