// One worksheet part: view, columns, rows with cells and their cached values, filter,
// merged areas, conditional formats, list validations and hyperlinks, in schema order.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "cellaro/kern/numfmt.h"
#include "cellaro/kern/xlsx/esc.h"
#include "cellaro/kern/xlsx/write_out.h"

namespace cellaro::kern::xlsx {

namespace {

// Rows are handed to the compressor once this much of their text has gathered.
constexpr std::size_t kRowBlock = std::size_t{256} << 10;

constexpr std::string_view kSheetMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr std::string_view kRelNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

void put_col_letters(std::string& out, std::uint32_t col) {
  char buf[4];
  int n = 0;
  std::uint64_t c = std::uint64_t{col} + 1;
  while (c > 0 && n < 4) {
    --c;
    buf[n++] = static_cast<char>('A' + c % 26);
    c /= 26;
  }
  while (n > 0) out += buf[--n];
}

void uint(std::string& out, std::uint64_t v) {
  char buf[24];
  int n = 0;
  do {
    buf[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0);
  while (n > 0) out += buf[--n];
}

// A cell's number as formula::number_text writes it. Between 1e-9 and 1e15 that is the
// shortest fixed form that reads back as the number, which to_chars gives without the
// copies the general printer makes on its way.
void put_number(std::string& out, double x) {
  const double mag = std::fabs(x);
  if (mag >= 1e-9 && mag < 1e15) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    if (r.ec == std::errc()) {
      out.append(buf, r.ptr);
      return;
    }
  }
  formula::number_text(out, x, false);
}

bool areas_overlap(const Area& a, const Area& b) {
  return a.r0 <= b.r1 && b.r0 <= a.r1 && a.c0 <= b.c1 && b.c0 <= a.c1;
}

std::optional<std::string_view> sheet_code_of(const Sheet& sh, std::uint32_t row, std::uint32_t col) {
  const Cell* c = sh.cell(row, col);
  if (!c || !c->style->format) return std::nullopt;
  return c->style->format->view();
}

}  // namespace

bool list_fits(const Validation& v) {
  // An empty list would come back as a list of one empty text.
  if (v.values.empty()) return false;
  std::size_t chars = v.values.empty() ? 0 : v.values.size() - 1;
  for (const Text& t : v.values) {
    if (t.view().find(',') != std::string_view::npos) return false;
    chars += text::count_chars(t.view());
  }
  return chars <= 255;
}

plattform::zip::Packer Out::sheet_xml(std::size_t index, const std::vector<Area>& spills,
                                      const HeaderNames& headers, Rels& rels, const std::string& tail) {
  const Sheet& sh = book.sheets[index];
  const std::optional<Area> used = sh.used();
  // The text goes to the compressor a block of rows at a time: a large sheet is never held whole.
  plattform::zip::Packer packed;
  std::string out;
  out.reserve(kRowBlock + 64 * 1024);
  auto pass_on = [&] {
    (void)packed.write(out);  // a failure stays in the packer and fails the save
    out.clear();
  };
  // The declaration here, so that the package does not copy the whole part to put it first.
  out += kDecl;

  // Head and view.
  out += "<worksheet xmlns=\"";
  out += kSheetMain;
  out += "\" xmlns:r=\"";
  out += kRelNs;
  out += "\"><dimension ref=\"";
  out += used ? sq(*used) : std::string("A1");
  out += "\"/><sheetViews><sheetView";
  if (index == 0) out += " tabSelected=\"1\"";
  if (!sh.gridlines) out += " showGridLines=\"0\"";
  if (sh.right_to_left) out += " rightToLeft=\"1\"";
  out += " workbookViewId=\"0\">";
  std::uint32_t fr = std::min(sh.frozen_rows, addr::LAST_ROW);
  std::uint32_t fc = std::min(sh.frozen_cols, addr::LAST_COL);
  if (fr > 0 || fc > 0) {
    std::string_view pane = fr > 0 && fc > 0 ? "bottomRight" : fr > 0 ? "bottomLeft" : "topRight";
    out += "<pane";
    if (fc > 0) out += " xSplit=\"" + std::to_string(fc) + "\"";
    if (fr > 0) out += " ySplit=\"" + std::to_string(fr) + "\"";
    out += " topLeftCell=\"";
    put_col_letters(out, fc);
    uint(out, std::uint64_t{fr} + 1);
    out += "\" activePane=\"";
    out += pane;
    out += "\" state=\"frozen\"/><selection pane=\"";
    out += pane;
    out += "\"/>";
  }
  out += "</sheetView></sheetViews><sheetFormatPr baseColWidth=\"10\" defaultColWidth=\"11.2857\" "
         "defaultRowHeight=\"16.5\" customHeight=\"1\"/>";

  // Columns: runs of equal width and visibility.
  {
    struct ColInfo {
      std::uint32_t col;
      std::optional<float> width;
      bool hidden;
    };
    std::vector<ColInfo> cols;
    for (auto it = sh.widths.begin(); it != sh.widths.end(); ++it)
      cols.push_back({it.key(), (*it).value, sh.hidden_cols.contains(it.key())});
    for (std::uint32_t c : sh.hidden_cols)
      if (!sh.widths.contains(c)) cols.push_back({c, std::nullopt, true});
    std::sort(cols.begin(), cols.end(),
              [](const ColInfo& a, const ColInfo& b) { return a.col < b.col; });
    if (!cols.empty()) out += "<cols>";
    for (std::size_t i = 0; i < cols.size();) {
      std::size_t j = i + 1;
      while (j < cols.size() && cols[j].col == cols[j - 1].col + 1 &&
             cols[j].width == cols[i].width && cols[j].hidden == cols[i].hidden)
        ++j;
      const ColInfo& c = cols[i];
      out += "<col min=\"" + std::to_string(c.col + 1) + "\" max=\"" +
             std::to_string(cols[j - 1].col + 1) + "\" width=\"";
      // Widths below the padding would be negative in the file, which it cannot hold.
      out += c.width ? dec4(std::max(0.0f, (*c.width - 5.0f) / 7.0f)) : std::string("11.2857");
      out += '"';
      if (c.hidden) out += " hidden=\"1\"";
      if (c.width) out += " customWidth=\"1\"";
      out += "/>";
      i = j;
    }
    if (!cols.empty()) out += "</cols>";
  }

  // The filter's data rows and the rows it hides.
  std::vector<std::uint32_t> filter_hidden;
  std::uint32_t filter_last = 0;
  auto shown_text = [&](std::uint32_t row, std::uint32_t col) {
    return numfmt::show(calc.value(book, index, row, col), sheet_code_of(sh, row, col)).text;
  };
  std::vector<std::pair<std::uint32_t, const std::vector<Text>*>> criteria;
  if (sh.filter) {
    const Area a = filter_part ? filter_ref : sh.filter->area;
    filter_last = std::min(a.r1, std::max(a.r0, used ? used->r1 : a.r0));
    for (const auto& [k, hidden] : sh.filter->criteria) {
      if (hidden.empty() || k > a.c1 - a.c0) continue;
      bool twice = false;
      for (const auto& c : criteria) twice = twice || c.first == k;
      if (!twice) criteria.emplace_back(k, &hidden);
    }
    if (!criteria.empty())
      for (std::uint32_t r = a.r0 + 1; r <= filter_last && r > a.r0; ++r)
        for (const auto& [k, hidden] : criteria) {
          std::string t = shown_text(r, a.c0 + k);
          if (std::find(hidden->begin(), hidden->end(), t) != hidden->end()) {
            filter_hidden.push_back(r);
            break;
          }
        }
  }

  // Rows and cells.
  std::vector<Pos> extra;
  for (const auto& [p, name] : headers) extra.push_back(p);
  for (const Area& a : spills)
    for (Pos p : a.iter()) extra.push_back(p);
  std::sort(extra.begin(), extra.end());
  extra.erase(std::unique(extra.begin(), extra.end()), extra.end());
  std::vector<std::uint32_t> bare(filter_hidden);
  for (auto it = sh.heights.begin(); it != sh.heights.end(); ++it) bare.push_back(it.key());
  for (std::uint32_t r : sh.hidden_rows) bare.push_back(r);
  std::sort(bare.begin(), bare.end());
  bare.erase(std::unique(bare.begin(), bare.end()), bare.end());

  auto open_row = [&](std::uint32_t r) {
    out += "<row r=\"";
    uint(out, std::uint64_t{r} + 1);
    out += '"';
    if (const float* h = sh.heights.get(r)) {
      out += " ht=\"" + dec4(std::max(0.0f, *h * 0.75f)) + "\"";
      if (!sh.auto_rows.contains(r)) out += " customHeight=\"1\"";
    }
    if (sh.hidden_rows.contains(r) ||
        std::binary_search(filter_hidden.begin(), filter_hidden.end(), r))
      out += " hidden=\"1\"";
    out += '>';
  };
  std::size_t b = 0;
  auto bare_until = [&](std::uint64_t limit) {  // rows without cells before `limit`
    for (; b < bare.size() && bare[b] < limit; ++b) {
      open_row(bare[b]);
      out += "</row>";
      if (out.size() >= kRowBlock) pass_on();
    }
    if (b < bare.size() && bare[b] == limit) ++b;
  };

  auto write_cell = [&](Pos p, const Cell* cell) {
    std::uint32_t s = style_index(cell ? cell->style : CellStyle());
    const Formula* f = cell ? std::get_if<Formula>(&cell->input) : nullptr;
    auto header = headers.empty() ? headers.end() : headers.find(p);
    if (header != headers.end()) f = nullptr;

    std::string_view type;
    std::string v;
    bool has_v = false;
    if (header != headers.end()) {
      type = "s";
      uint(v, string_index(header->second));
      has_v = true;
    } else {
      const Value* val = nullptr;
      const Value* typed = cell && !f ? std::get_if<Value>(&cell->input) : nullptr;
      if (typed && !typed->is_empty()) val = typed;
      else val = calc.values.get({index, p.row, p.col});
      if (val) {
        switch (val->kind()) {
          case Value::Kind::Empty: break;
          case Value::Kind::Number:
            has_v = true;
            if (std::isfinite(val->num())) {
              put_number(v, val->num());
            } else {
              type = "e";
              v = "#NUM!";
            }
            break;
          case Value::Kind::Text:
            has_v = true;
            if (f) {
              type = "str";
              v = xt(val->str().view());
            } else {
              type = "s";
              uint(v, string_index(val->str()));
            }
            break;
          case Value::Kind::Bool:
            has_v = true;
            type = "b";
            v = val->flag() ? "1" : "0";
            break;
          case Value::Kind::Error:
            has_v = true;
            if (val->err() == CellError::Circ) {
              v = "0";
            } else {
              type = "e";
              v = val->err().english();
            }
            break;
        }
      }
    }

    out += "<c r=\"";
    put_col_letters(out, p.col);
    uint(out, std::uint64_t{p.row} + 1);
    out += '"';
    if (s != 0) {
      out += " s=\"";
      uint(out, s);
      out += '"';
    }
    if (!type.empty()) {
      out += " t=\"";
      out += type;
      out += '"';
    }
    if (f) {
      if (const Area* spill = calc.areas.get({index, p.row, p.col})) {
        out += " cm=\"1\"><f t=\"array\" ref=\"";
        sq(out, *spill);
        out += "\">";
        dynamic = true;
      } else if (!calc.arrayed.empty() && calc.arrayed.contains({index, p.row, p.col})) {
        // Computed over arrays without spilling: marked, or other programs (and Cellaro on
        // reading) would compute it as a formula of one value.
        out += " cm=\"1\"><f t=\"array\" ref=\"";
        sq(out, Area{p.row, p.col, p.row, p.col});
        out += "\">";
        dynamic = true;
      } else {
        out += "><f>";
      }
      out += x(formula(*f));
      out += "</f>";
      if (has_v) {
        out += "<v>";
        out += v;
        out += "</v>";
      }
      out += "</c>";
    } else if (has_v) {
      out += "><v>";
      out += v;
      out += "</v></c>";
    } else {
      out += "/>";
    }
  };

  out += "<sheetData>";
  {
    auto it = sh.cells.begin();
    const auto end = sh.cells.end();
    std::size_t e = 0;
    std::optional<std::uint32_t> row;
    while (it != end || e < extra.size()) {
      Pos p;
      const Cell* cell = nullptr;
      if (it != end && (e >= extra.size() || !(extra[e] < it.key()))) {
        p = it.key();
        cell = &(*it).value;
        if (e < extra.size() && extra[e] == p) ++e;
        ++it;
      } else {
        p = extra[e++];
      }
      if (!row || *row != p.row) {
        if (row) out += "</row>";
        if (out.size() >= kRowBlock) pass_on();
        bare_until(p.row);
        open_row(p.row);
        row = p.row;
      }
      write_cell(p, cell);
    }
    if (row) out += "</row>";
    bare_until(std::uint64_t{addr::ROWS} + 1);
  }
  out += "</sheetData>";

  // Filter: the file lists the texts that stay visible. A table's filter goes into its part.
  if (sh.filter) {
    const Area a = filter_part ? filter_ref : sh.filter->area;
    std::string filter = "<autoFilter ref=\"" + sq(a) + "\">";
    for (const auto& [k, hidden] : criteria) {
      std::vector<std::string> texts;
      std::unordered_set<std::string> seen;
      for (std::uint32_t r = a.r0 + 1; r <= filter_last && r > a.r0; ++r) {
        std::string t = shown_text(r, a.c0 + k);
        if (seen.insert(t).second) texts.push_back(std::move(t));
      }
      bool blank = false;
      std::string items;
      for (const std::string& t : texts) {
        if (std::find(hidden->begin(), hidden->end(), t) != hidden->end()) continue;
        if (t.empty()) blank = true;
        else items += "<filter val=\"" + x(t) + "\"/>";
      }
      filter += "<filterColumn colId=\"" + std::to_string(k) + "\"><filters";
      if (blank) filter += " blank=\"1\"";
      filter += ">" + items + "</filters></filterColumn>";
    }
    filter += "</autoFilter>";
    std::string* table = filter_part && *filter_part < files.size() ? &files[*filter_part].data : nullptr;
    const std::size_t at = table ? table->find("<tableColumns ") : std::string::npos;
    if (at != std::string::npos)
      table->insert(at, filter);
    else
      out += filter;
  }

  // Merged areas; a one-cell area or one overlapping an earlier area makes the file damaged.
  {
    std::vector<Area> kept;
    for (const Area& a : sh.merges) {
      if (a.r0 > a.r1 || a.c0 > a.c1 || (a.r0 == a.r1 && a.c0 == a.c1)) continue;
      if (std::any_of(kept.begin(), kept.end(), [&](const Area& k) { return areas_overlap(a, k); }))
        continue;
      kept.push_back(a);
    }
    if (!kept.empty()) {
      out += "<mergeCells count=\"" + std::to_string(kept.size()) + "\">";
      for (const Area& a : kept) out += "<mergeCell ref=\"" + sq(a) + "\"/>";
      out += "</mergeCells>";
    }
  }

  // Conditional formats.
  unsigned priority = 0;
  for (const Rule& rule : sh.rules) {
    ++priority;
    std::string pr = std::to_string(priority);
    auto dxf = [&](const Look& l) {
      return " dxfId=\"" + std::to_string(intern(dxfs, dxf_xml(l))) + "\" priority=\"" + pr + "\"";
    };
    auto num = [](double d) { return formula::number_text(d, false); };
    out += "<conditionalFormatting sqref=\"" + sq(rule.area) + "\"><cfRule ";
    std::visit(
        [&](const auto& k) {
          using K = std::decay_t<decltype(k)>;
          if constexpr (std::is_same_v<K, rule::Compare>) {
            std::string_view op = k.op.view();
            std::string_view name = op == "<"    ? "lessThan"
                                    : op == "="  ? "equal"
                                    : op == ">"  ? "greaterThan"
                                    : op == ">=" ? "greaterThanOrEqual"
                                    : op == "<=" ? "lessThanOrEqual"
                                    : op == "<>" ? "notEqual"
                                                 : "between";
            out += "type=\"cellIs\"" + dxf(k.look) + " operator=\"" + std::string(name) +
                   "\"><formula>" + num(k.value) + "</formula>";
            if (name == "between") out += "<formula>" + num(k.value2) + "</formula>";
            out += "</cfRule>";
          } else if constexpr (std::is_same_v<K, rule::Contains>) {
            std::string quoted;
            for (char c : k.text.view()) {
              if (c == '"') quoted += '"';
              quoted += c;
            }
            std::string cell = addr::col_name(rule.area.c0) + std::to_string(rule.area.r0 + 1);
            out += "type=\"containsText\"" + dxf(k.look) +
                   " operator=\"containsText\" text=\"" + x(k.text.view()) + "\"><formula>" +
                   x("NOT(ISERROR(SEARCH(\"" + quoted + "\"," + cell + ")))") +
                   "</formula></cfRule>";
          } else if constexpr (std::is_same_v<K, rule::Duplicates>) {
            out += "type=\"duplicateValues\"" + dxf(k.look) + "/>";
          } else if constexpr (std::is_same_v<K, rule::Top>) {
            out += "type=\"top10\"" + dxf(k.look) + " rank=\"" + std::to_string(k.count) + "\"";
            if (k.bottom) out += " bottom=\"1\"";
            out += "/>";
          } else if constexpr (std::is_same_v<K, rule::ColorScale>) {
            out += "type=\"colorScale\" priority=\"" + pr + "\"><colorScale>";
            out += k.mid ? "<cfvo type=\"min\"/><cfvo type=\"percentile\" val=\"50\"/><cfvo type=\"max\"/>"
                         : "<cfvo type=\"min\"/><cfvo type=\"max\"/>";
            out += "<color rgb=\"" + argb(k.low) + "\"/>";
            if (k.mid) out += "<color rgb=\"" + argb(*k.mid) + "\"/>";
            out += "<color rgb=\"" + argb(k.high) + "\"/></colorScale></cfRule>";
          } else {
            out += "type=\"dataBar\" priority=\"" + pr +
                   "\"><dataBar><cfvo type=\"min\"/><cfvo type=\"max\"/><color rgb=\"" +
                   argb(k.color) + "\"/></dataBar></cfRule>";
          }
        },
        rule.kind);
    out += "</conditionalFormatting>";
  }

  // List validations. Lists that the file's list form would split or refuse stay in the
  // layout part only.
  {
    std::string items;
    std::size_t n = 0;
    for (const Validation& v : sh.validations) {
      std::string f1;
      std::string source = v.source ? renamed_text(v.source->view()) : std::string();
      if (!source.empty()) {
        f1 = source;
      } else {
        if (!list_fits(v)) continue;
        f1 = "\"";
        for (std::size_t i = 0; i < v.values.size(); ++i) {
          if (i > 0) f1 += ',';
          for (char c : v.values[i].view()) {
            if (c == '"') f1 += '"';
            f1 += c;
          }
        }
        f1 += '"';
      }
      ++n;
      items += "<dataValidation type=\"list\" allowBlank=\"1\" showErrorMessage=\"1\" sqref=\"" +
               sq(v.area) + "\"><formula1>" + x(f1) + "</formula1></dataValidation>";
    }
    if (n > 0) out += "<dataValidations count=\"" + std::to_string(n) + "\">" + items + "</dataValidations>";
  }

  // Hyperlinks.
  if (!sh.links.empty()) {
    std::string items;
    for (auto it = sh.links.begin(); it != sh.links.end(); ++it) {
      std::string_view target = (*it).value.view();
      if (target.empty() || target == "#") continue;
      std::string ref;
      put_col_letters(ref, it.key().col);
      uint(ref, std::uint64_t{it.key().row} + 1);
      if (target.starts_with('#')) {
        items += "<hyperlink ref=\"" + ref + "\" location=\"" +
                 x(renamed_location(target.substr(1))) + "\"/>";
      } else {
        std::string id = rels.add_external("hyperlink", plattform::repair_utf8(target));
        items += "<hyperlink ref=\"" + ref + "\" r:id=\"" + id + "\"/>";
      }
    }
    if (!items.empty()) out += "<hyperlinks>" + items + "</hyperlinks>";
  }

  out += tail;
  out += "</worksheet>";
  pass_on();
  return packed;
}

}  // namespace cellaro::kern::xlsx
