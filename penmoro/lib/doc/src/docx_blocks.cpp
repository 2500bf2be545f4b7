// Block content of a Word document (paragraphs, tables, content controls) flattened into
// cell-tagged paragraphs, and what surrounds the body: page setup, header, footer, watermarks.
#include <cmath>
#include <utility>

#include "chars.h"
#include "penmoro/doc/docx.h"
#include "penmoro/doc/docx_read.h"

namespace penmoro::doc::docx {

void read_blocks(Reader& r, const Node* container, std::optional<CellRef> cell, std::vector<Para>& out,
                 int depth) {
  if (depth > kMaxDepth) return;
  for (Node* c = first_el(container); c && !r.budget.over(); c = next_el(c)) {
    const std::string_view n = name(c);
    if (n == "p") {
      read_para(r, c, cell, out);
    } else if (n == "tbl") {
      if (!cell) {
        read_table(r, c, out, depth + 1);
        continue;
      }
      // A table in a table: its paragraphs land in the enclosing cell.
      for (Node* d = next_in(c, c); d; d = next_in(d, c))
        if (is(d, "p")) read_para(r, d, cell, out);
    } else if (n == "sdt") {
      if (Node* content = kid(c, "sdtContent")) read_blocks(r, content, cell, out, depth + 1);
    } else if (n == "customXml") {
      read_blocks(r, c, cell, out, depth + 1);
    } else if (n == "AlternateContent") {
      // What other programs show: the first choice (which the unkept scan looks into), else
      // the fallback.
      const Node* pick = kid(c, "Choice");
      read_blocks(r, pick ? pick : kid(c, "Fallback"), cell, out, depth + 1);
    }
  }
}

namespace {

// The children so named, also inside content controls and custom XML around them.
void children(const Node* parent, std::string_view want, std::vector<const Node*>& out, int depth) {
  if (depth > kMaxDepth) return;
  for (Node* c = first_el(parent); c; c = next_el(c)) {
    if (is(c, want)) out.push_back(c);
    else if (is(c, "sdt")) children(kid(c, "sdtContent"), want, out, depth + 1);
    else if (is(c, "customXml")) children(c, want, out, depth + 1);
  }
}

}  // namespace

namespace {

bool look_flag(const Node* look, std::string_view name, unsigned bit) {
  if (auto v = attr(look, name)) return *v == "1" || *v == "true" || *v == "on";
  auto hex = attr(look, "val");
  unsigned bits = 0;
  if (!hex || hex->empty() || hex->size() > 4) return false;
  for (char c : *hex) {
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return false;
    bits = bits * 16 + static_cast<unsigned>(d);
  }
  return (bits & bit) != 0;
}

// The table's style as the model holds it; a style giving more notes lost formatting.
std::optional<TableStyle> table_style(Reader& r, const Node* tblpr) {
  auto id = val(tblpr, "tblStyle");
  if (!id) return std::nullopt;
  auto it = r.table_styles.find(*id);
  if (it == r.table_styles.end()) return std::nullopt;
  TableStyle s = it->second.look;
  // Without a look, the one Word gives new tables: header row, first column, banded rows.
  bool last_row = false, first_col = true, last_col = false, vbands = false;
  if (const Node* look = kid(tblpr, "tblLook")) {
    s.header = look_flag(look, "firstRow", 0x20);
    s.banded = !look_flag(look, "noHBand", 0x200);
    last_row = look_flag(look, "lastRow", 0x40);
    first_col = look_flag(look, "firstColumn", 0x80);
    last_col = look_flag(look, "lastColumn", 0x100);
    vbands = !look_flag(look, "noVBand", 0x400);
  }
  // Parts the table does not show lose nothing.
  bool unkept = it->second.unkept;
  for (const std::string& part : it->second.unkept_parts) {
    const bool off = (part == "firstRow" && !s.header) || ((part == "band1Horz" || part == "band2Horz") && !s.banded) ||
                     (part == "lastRow" && !last_row) || (part == "firstCol" && !first_col) ||
                     (part == "lastCol" && !last_col) || ((part == "band1Vert" || part == "band2Vert") && !vbands);
    unkept = unkept || !off;
  }
  if (unkept) r.unkept_tables_used.insert(*id);
  return s;
}

}  // namespace

void read_table(Reader& r, const Node* tbl, std::vector<Para>& out, int depth) {
  const std::uint32_t id = r.next_table++;
  std::vector<float> grid;
  for (Node* col = first_el(kid(tbl, "tblGrid")); col; col = next_el(col)) {
    if (!is(col, "gridCol")) continue;
    auto w = attr(col, "w");
    if (auto v = w ? number(*w) : std::nullopt) grid.push_back(static_cast<float>(*v / 20));
  }
  std::uint32_t row = 0, columns = 0;
  std::vector<CellFill> fills;
  std::vector<const Node*> rows;
  children(tbl, "tr", rows, depth);
  // Spans are not kept, but every grid column a row skips or a cell spans gets a cell of its
  // own, so that the cells after them stay over their own columns.
  const std::uint32_t grid_columns = static_cast<std::uint32_t>(grid.size());
  auto grid_count = [&](const Node* el, std::string_view what, std::uint32_t col) -> std::uint32_t {
    auto v = attr(kid(el, what), "val");
    auto n = v ? whole_number(*v) : std::nullopt;
    if (!n) return 0;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(*n, grid_columns > col ? grid_columns - col : 0));
  };
  auto empty_cell = [&](CellRef ref) {
    const std::size_t before = out.size();
    Para empty;
    empty.cell = ref;
    out.push_back(std::move(empty));
    return r.charge_paras(out, before);
  };
  for (const Node* tr : rows) {
    std::uint32_t col = 0;
    const std::uint32_t skipped = grid_count(kid(tr, "trPr"), "gridBefore", 0);
    for (; col < skipped; ++col)
      if (!empty_cell(CellRef{id, row, col})) return;
    std::vector<const Node*> cells;
    children(tr, "tc", cells, depth);
    for (const Node* tc : cells) {
      const CellRef ref{id, row, col};
      const Node* tcpr = kid(tc, "tcPr");
      std::optional<Rgb> shade;
      if (auto fill = attr(kid(tcpr, "shd"), "fill")) shade = Rgb::from_hex(*fill);
      if (shade) fills.push_back(CellFill{row, col, *shade});
      const std::size_t before = out.size();
      read_blocks(r, tc, ref, out, depth + 1);
      if (out.size() == before && !empty_cell(ref)) return;
      const std::uint32_t span = std::max<std::uint32_t>(grid_count(tcpr, "gridSpan", col), 1);
      for (std::uint32_t k = 1; k < span; ++k) {
        if (!empty_cell(CellRef{id, row, col + k})) return;
        if (shade) fills.push_back(CellFill{row, col + k, *shade});
      }
      col += span;
    }
    columns = std::max(columns, col);
    ++row;
  }
  if (columns == 0) return;
  bool usable = grid.size() == columns;
  for (float w : grid) usable = usable && w > 2;
  Table t;
  t.id = id;
  t.fills = std::move(fills);
  t.style = table_style(r, kid(tbl, "tblPr"));
  if (usable) {
    t.widths = std::move(grid);
  } else {
    r.even_tables.emplace_back(r.doc.tables.size(), columns);
  }
  r.doc.tables.push_back(std::move(t));
}

std::optional<float> style_length(std::string_view style, std::string_view prop) {
  std::size_t i = 0;
  while (i <= style.size()) {
    const std::size_t j = std::min(style.find(';', i), style.size());
    const std::string piece = plattform::repair_utf8(plattform::trim(style.substr(i, j - i)));
    i = j + 1;
    if (!piece.starts_with(prop)) continue;
    std::string_view rest = std::string_view(piece).substr(prop.size());
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    if (rest.empty() || rest.front() != ':') continue;
    const std::string value = plattform::repair_utf8(plattform::trim(rest.substr(1)));
    std::size_t k = 0;
    while (k < value.size() && !((value[k] >= 'a' && value[k] <= 'z') || (value[k] >= 'A' && value[k] <= 'Z'))) ++k;
    auto num = number(std::string_view(value).substr(0, k));
    const std::string_view unit = std::string_view(value).substr(k);
    double factor = 0;
    if (unit.empty() || unit == "px") factor = 0.75;
    else if (unit == "pt") factor = 1;
    else if (unit == "in") factor = 72;
    else if (unit == "cm") factor = 28.346457;
    else if (unit == "mm") factor = 2.8346457;
    else if (unit == "pc") factor = 12;
    if (!num || factor == 0) return std::nullopt;
    return static_cast<float>(*num * factor);
  }
  return std::nullopt;
}

namespace {

std::optional<double> num_attr(const Node* n, std::string_view a) {
  auto v = attr(n, a);
  return v ? number(*v) : std::nullopt;
}

const Node* reference(const Node* sect, std::string_view kind) {
  for (Node* c = first_el(sect); c; c = next_el(c)) {
    if (!is(c, kind)) continue;
    auto type = attr(c, "type");
    if (!type || *type == "default") return c;
  }
  return nullptr;
}

void watermarks(Reader& r, const Node* root) {
  for (Node* d = next_in(root, root); d; d = next_in(d, root)) {
    if (!is(d, "textpath")) continue;
    if (auto s = attr(d, "string")) {
      r.doc.watermark_text = *s;
      break;
    }
  }
  for (Node* d = next_in(root, root); d; d = next_in(d, root)) {
    if (!is(d, "shape") || !attr(d, "id").value_or("").starts_with("WordPictureWatermark")) continue;
    auto id = picture_rel_id(d);
    auto target = id ? r.rels.find(*id) : r.rels.end();
    const std::string* bytes = target == r.rels.end() ? nullptr : r.part(target->second);
    if (!bytes) return;
    const std::string style = attr(d, "style").value_or("");
    auto w = style_length(style, "width"), h = style_length(style, "height");
    if (!w || !h || *w <= 0 || *h <= 0) {
      auto px = pixel_size(*bytes);
      if (!px) return;
      w = static_cast<float>(px->first * 0.75);
      h = static_cast<float>(px->second * 0.75);
    }
    bool washout = false;
    for (Node* e = next_in(d, d); e; e = next_in(e, d))
      if (is(e, "imagedata") && attr(e, "gain")) washout = true;
    if (!r.take_picture(bytes->size())) return;
    if (auto img = Image::create(*bytes, *w, *h)) r.doc.watermark_picture = std::pair{std::move(img), washout};
    return;
  }
}

void read_story(Reader& r, const Node* sect, std::string_view ref_kind, bool header) {
  const Node* ref = reference(sect, ref_kind);
  auto id = attr(ref, "id");
  if (!id) return;
  auto target = r.rels.find(*id);
  if (target == r.rels.end()) return;
  const std::string part = target->second;
  const std::string* text = r.part(part);
  if (!text || !r.charge_xml(*text)) return;
  auto xml = parse_part(*text);
  if (!xml) return;
  auto main_rels = std::move(r.rels);
  // A header's or footer's lists are counted on their own.
  auto body_counting = std::exchange(r.counting, {});
  r.rels = read_rels(r, rels_part_of(part));
  Node* root = xml->root();
  OpenFields fields;
  scan_unkept(r, root, false, fields);
  if (header) watermarks(r, root);
  std::vector<Para> paras;
  read_blocks(r, root, std::nullopt, paras);
  r.rels = std::move(main_rels);
  r.counting = std::move(body_counting);
  bool any = false;
  for (const Para& p : paras)
    for (const Run& run : p.runs) any = any || !run.text.empty();
  if (!any) return;
  for (Para& p : paras) p.normalize();
  (header ? r.doc.header : r.doc.footer) = std::move(paras);
}

}  // namespace

void read_page(Reader& r, const Node* root, const Node* body) {
  if (auto c = attr(kid(root, "background"), "color")) {
    auto rgb = Rgb::from_hex(*c);
    if (rgb && !(*rgb == Rgb{255, 255, 255})) r.doc.page_color = rgb;
  }
  const Node* sect = kid(body, "sectPr");
  if (!sect) return;
  if (Node* sz = kid(sect, "pgSz")) {
    if (auto w = num_attr(sz, "w")) r.doc.page_width = static_cast<float>(*w / 20);
    if (auto h = num_attr(sz, "h")) r.doc.page_height = static_cast<float>(*h / 20);
  }
  if (Node* mar = kid(sect, "pgMar")) {
    static constexpr std::string_view sides[] = {"top", "right", "bottom", "left"};
    for (std::size_t i = 0; i < 4; ++i)
      if (auto v = num_attr(mar, sides[i])) r.doc.margins[i] = static_cast<float>(std::fabs(*v) / 20);
  }
  if (kid(sect, "pgBorders")) r.doc.page_border = true;
  read_story(r, sect, "headerReference", true);
  read_story(r, sect, "footerReference", false);
}

}  // namespace penmoro::doc::docx
