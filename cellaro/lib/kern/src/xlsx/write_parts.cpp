// The parts of one sheet beside its worksheet: charts with the drawing that anchors them,
// comments with the VML drawing that shows them, and the tables the file format can hold.
#include <algorithm>
#include <cmath>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "cellaro/kern/phrases.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/numfmt.h"
#include "cellaro/kern/xlsx/esc.h"
#include "cellaro/kern/xlsx/write_out.h"
#include "plattform/utf8.h"
#include "plattform/chars.h"

namespace cellaro::kern::xlsx {

namespace {

constexpr std::string_view kCNs = "http://schemas.openxmlformats.org/drawingml/2006/chart";
constexpr std::string_view kANs = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr std::string_view kRNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

bool overlaps(const Area& a, const Area& b) {
  return a.r0 <= b.r1 && b.r0 <= a.r1 && a.c0 <= b.c1 && b.c0 <= a.c1;
}

std::optional<std::string_view> code_of(const Sheet& sh, std::uint32_t row, std::uint32_t col) {
  const Cell* c = sh.cell(row, col);
  if (!c || !c->style->format) return std::nullopt;
  return c->style->format->view();
}

// ---- Charts ----

struct Lines {
  const Chart& chart;
  std::uint32_t count() const {
    const Area& d = chart.data;
    return chart.by_rows ? d.r1 - d.r0 + 1 : d.c1 - d.c0 + 1;
  }
  std::uint32_t points() const {
    const Area& d = chart.data;
    return chart.by_rows ? d.c1 - d.c0 + 1 : d.r1 - d.r0 + 1;
  }
  Pos at(std::uint32_t line, std::uint32_t point) const {
    const Area& d = chart.data;
    return chart.by_rows ? Pos{d.r0 + line, d.c0 + point} : Pos{d.r0 + point, d.c0 + line};
  }
};

std::string_view kind_element(ChartKind k) {
  switch (k) {
    case ChartKind::Column:
    case ChartKind::StackedColumn:
    case ChartKind::Bar: return "barChart";
    case ChartKind::Line: return "lineChart";
    case ChartKind::Area: return "areaChart";
    case ChartKind::Pie: return "pieChart";
    case ChartKind::Donut: return "doughnutChart";
    case ChartKind::Scatter: return "scatterChart";
  }
  return "barChart";
}

std::string_view kind_before(ChartKind k) {
  switch (k) {
    case ChartKind::Column: return "<c:barDir val=\"col\"/><c:grouping val=\"clustered\"/>";
    case ChartKind::StackedColumn: return "<c:barDir val=\"col\"/><c:grouping val=\"stacked\"/>";
    case ChartKind::Bar: return "<c:barDir val=\"bar\"/><c:grouping val=\"clustered\"/>";
    case ChartKind::Line:
    case ChartKind::Area: return "<c:grouping val=\"standard\"/>";
    case ChartKind::Pie:
    case ChartKind::Donut: return "";
    case ChartKind::Scatter: return "<c:scatterStyle val=\"lineMarker\"/>";
  }
  return "";
}

std::string_view kind_after(ChartKind k) {
  switch (k) {
    case ChartKind::Column:
    case ChartKind::Bar: return "<c:gapWidth val=\"150\"/>";
    case ChartKind::StackedColumn: return "<c:gapWidth val=\"150\"/><c:overlap val=\"100\"/>";
    case ChartKind::Line: return "<c:marker val=\"1\"/>";
    case ChartKind::Area: return "";
    case ChartKind::Pie: return "<c:firstSliceAng val=\"0\"/>";
    case ChartKind::Donut: return "<c:firstSliceAng val=\"0\"/><c:holeSize val=\"50\"/>";
    case ChartKind::Scatter: return "";
  }
  return "";
}

std::string chart_xml(const Out& out, std::size_t sheet, const Chart& chart) {
  const Sheet& sh = out.book.sheets[sheet];
  Lines l{chart};
  const std::uint32_t lines = l.count(), pts = l.points();
  // Cells past the stored cells and the spilled results are empty: a data area of whole
  // rows or columns must not make a million empty points.
  Pos lim{0, 0};
  if (auto used = sh.used()) lim = {used->r1, used->c1};
  out.calc.areas.for_each([&](const CellKey& k, const Area& a) {
    if (k.sheet != sheet) return;
    lim.row = std::max(lim.row, a.r1);
    lim.col = std::max(lim.col, a.c1);
  });
  auto inside = [&](Pos p) { return p.row <= lim.row && p.col <= lim.col; };
  auto value = [&](Pos p) {
    return inside(p) ? out.calc.value(out.book, sheet, p.row, p.col) : Value();
  };
  auto shown = [&](Pos p) { return numfmt::show(value(p), code_of(sh, p.row, p.col)).text; };

  bool names = false;
  if (pts >= 2 && lines >= 2)
    for (std::uint32_t k = 1; k < lines && !names; ++k) names = value(l.at(k, 0)).is_text();
  bool cats = false;
  if (lines >= 2) {
    cats = value(l.at(0, 0)).is_empty();
    for (std::uint32_t p = 0; p < pts && !cats && inside(l.at(0, p)); ++p)
      cats = value(l.at(0, p)).is_text();
  }
  const std::uint32_t first = names ? 1 : 0;
  const std::uint32_t count = names ? pts - 1 : pts;
  const std::string quoted = formula::quote_sheet(out.sheet_names[sheet]);

  auto ref = [&](std::uint32_t line, std::uint32_t p0, std::uint32_t p1) {
    Pos a = l.at(line, p0), b = l.at(line, p1);
    std::string r = quoted + "!$" + addr::col_name(a.col) + "$" + std::to_string(a.row + 1);
    if (a != b) r += ":$" + addr::col_name(b.col) + "$" + std::to_string(b.row + 1);
    return x(r);
  };
  auto str_cache = [&](std::uint32_t line, std::uint32_t p0, std::uint32_t n) {
    std::string s;
    for (std::uint32_t k = 0; k < n && (k == 0 || inside(l.at(line, p0 + k))); ++k)
      s += "<c:pt idx=\"" + std::to_string(k) + "\"><c:v>" + x(shown(l.at(line, p0 + k))) +
           "</c:v></c:pt>";
    return s;
  };
  auto num_cache = [&](std::uint32_t line) {
    std::string s;
    for (std::uint32_t k = 0; k < count && inside(l.at(line, first + k)); ++k) {
      Value v = value(l.at(line, first + k));
      if (v.is_number() && std::isfinite(v.num()))
        s += "<c:pt idx=\"" + std::to_string(k) + "\"><c:v>" + formula::number_text(v.num(), false) +
             "</c:v></c:pt>";
    }
    return s;
  };
  const std::string pc = "<c:ptCount val=\"" + std::to_string(count) + "\"/>";
  const bool scatter = chart.kind == ChartKind::Scatter;
  const bool round = chart.kind == ChartKind::Pie || chart.kind == ChartKind::Donut;

  std::string series;
  const std::uint32_t n_series = cats ? lines - 1 : lines;
  for (std::uint32_t j = 0; j < n_series && count > 0; ++j) {
    std::uint32_t line = j + (cats ? 1 : 0);
    series += "<c:ser><c:idx val=\"" + std::to_string(j) + "\"/><c:order val=\"" +
              std::to_string(j) + "\"/>";
    if (names)
      series += "<c:tx><c:strRef><c:f>" + ref(line, 0, 0) +
                "</c:f><c:strCache><c:ptCount val=\"1\"/>" + str_cache(line, 0, 1) +
                "</c:strCache></c:strRef></c:tx>";
    if (chart.kind == ChartKind::Column || chart.kind == ChartKind::StackedColumn ||
        chart.kind == ChartKind::Bar)
      series += "<c:invertIfNegative val=\"0\"/>";
    if (scatter) series += "<c:spPr><a:ln w=\"19050\"><a:noFill/></a:ln></c:spPr>";
    if (cats) {
      std::string r = ref(0, first, pts - 1);
      if (scatter)
        series += "<c:xVal><c:numRef><c:f>" + r + "</c:f><c:numCache><c:formatCode>General</c:formatCode>" +
                  pc + num_cache(0) + "</c:numCache></c:numRef></c:xVal>";
      else
        series += "<c:cat><c:strRef><c:f>" + r + "</c:f><c:strCache>" + pc +
                  str_cache(0, first, count) + "</c:strCache></c:strRef></c:cat>";
    }
    std::string_view v = scatter ? "yVal" : "val";
    series += "<c:" + std::string(v) + "><c:numRef><c:f>" + ref(line, first, pts - 1) +
              "</c:f><c:numCache><c:formatCode>General</c:formatCode>" + pc + num_cache(line) +
              "</c:numCache></c:numRef></c:" + std::string(v) + ">";
    if (chart.kind == ChartKind::Line || scatter) series += "<c:smooth val=\"0\"/>";
    series += "</c:ser>";
  }

  std::string axes;
  if (!round) {
    bool bar = chart.kind == ChartKind::Bar;
    std::string_view first_tag = scatter ? "valAx" : "catAx";
    std::string_view first_pos = bar ? "l" : "b";
    std::string_view second_pos = bar ? "b" : "l";
    auto axis = [&](std::string_view tag, int id, int other, std::string_view pos,
                    std::string_view grid) {
      return "<c:" + std::string(tag) + "><c:axId val=\"" + std::to_string(id) +
             "\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling><c:delete val=\"0\"/><c:axPos val=\"" +
             std::string(pos) + "\"/>" + std::string(grid) + "<c:crossAx val=\"" +
             std::to_string(other) + "\"/></c:" + std::string(tag) + ">";
    };
    axes = axis(first_tag, 1, 2, first_pos, "") + axis("valAx", 2, 1, second_pos, "<c:majorGridlines/>");
  }

  std::string_view el = kind_element(chart.kind);
  std::string s = "<c:chartSpace xmlns:c=\"" + std::string(kCNs) + "\" xmlns:a=\"" +
                  std::string(kANs) + "\" xmlns:r=\"" + std::string(kRNs) +
                  "\"><c:roundedCorners val=\"0\"/><c:chart>";
  if (!chart.title.empty())
    s += "<c:title><c:tx><c:rich><a:bodyPr/><a:p><a:r><a:t>" + x(chart.title.view()) +
         "</a:t></a:r></a:p></c:rich></c:tx><c:overlay val=\"0\"/></c:title>";
  s += "<c:autoTitleDeleted val=\"0\"/><c:plotArea><c:layout/><c:" + std::string(el) + ">" +
       std::string(kind_before(chart.kind)) + "<c:varyColors val=\"" + (round ? "1" : "0") +
       "\"/>" + series + std::string(kind_after(chart.kind));
  if (!round) s += "<c:axId val=\"1\"/><c:axId val=\"2\"/>";
  s += "</c:" + std::string(el) + ">" + axes + "</c:plotArea>";
  if (chart.legend) s += "<c:legend><c:legendPos val=\"r\"/><c:overlay val=\"0\"/></c:legend>";
  s += "<c:plotVisOnly val=\"1\"/><c:dispBlanksAs val=\"gap\"/></c:chart></c:chartSpace>";
  return s;
}

std::string corner(std::string_view tag, std::uint32_t col, long col_off, std::uint32_t row,
                   long row_off) {
  std::string t(tag);
  return "<xdr:" + t + "><xdr:col>" + std::to_string(col) + "</xdr:col><xdr:colOff>" +
         std::to_string(col_off) + "</xdr:colOff><xdr:row>" + std::to_string(row) +
         "</xdr:row><xdr:rowOff>" + std::to_string(row_off) + "</xdr:rowOff></xdr:" + t + ">";
}

std::string anchor_xml(const Sheet& sh, const Chart& c, std::size_t i, const std::string& rid) {
  std::uint32_t col = std::min(c.anchor.col, addr::LAST_COL);
  std::uint32_t row = std::min(c.anchor.row, addr::LAST_ROW);
  float w = std::isfinite(c.size.x) ? std::max(0.0f, c.size.x) : 0.0f;
  float h = std::isfinite(c.size.y) ? std::max(0.0f, c.size.y) : 0.0f;
  float x1 = model::start(sh.widths, sh.hidden_cols, col, DEFAULT_WIDTH) + w;
  float y1 = model::start(sh.heights, sh.hidden_rows, row, DEFAULT_HEIGHT) + h;
  std::uint32_t to_col =
      std::min(model::index_at(sh.widths, sh.hidden_cols, DEFAULT_WIDTH, x1), addr::LAST_COL);
  std::uint32_t to_row =
      std::min(model::index_at(sh.heights, sh.hidden_rows, DEFAULT_HEIGHT, y1), addr::LAST_ROW);
  float dx = (x1 - model::start(sh.widths, sh.hidden_cols, to_col, DEFAULT_WIDTH)) * 9525.0f;
  float dy = (y1 - model::start(sh.heights, sh.hidden_rows, to_row, DEFAULT_HEIGHT)) * 9525.0f;
  std::string word = phrase("Chart");
  return "<xdr:twoCellAnchor>" + corner("from", col, 0, row, 0) +
         corner("to", to_col, std::lround(std::max(0.0f, dx)), to_row, std::lround(std::max(0.0f, dy))) +
         "<xdr:graphicFrame macro=\"\"><xdr:nvGraphicFramePr><xdr:cNvPr id=\"" +
         std::to_string(i + 2) + "\" name=\"" + x(word) + " " + std::to_string(i + 1) +
         "\"/><xdr:cNvGraphicFramePr/></xdr:nvGraphicFramePr><xdr:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/></xdr:xfrm>"
         "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\">"
         "<c:chart xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" r:id=\"" +
         rid + "\"/></a:graphicData></a:graphic></xdr:graphicFrame><xdr:clientData/></xdr:twoCellAnchor>";
}

// ---- Table names ----

bool only_rc_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return c == 'R' || c == 'C' || (c >= '0' && c <= '9');
  });
}

}  // namespace

void write_charts(Out& out, std::size_t sheet, Rels& rels, std::string& tail) {
  const Sheet& sh = out.book.sheets[sheet];
  if (sh.charts.empty()) return;
  const std::string n = std::to_string(sheet + 1);
  Rels drawing;
  std::string anchors;
  for (std::size_t i = 0; i < sh.charts.size(); ++i) {
    const Chart& c = sh.charts[i];
    std::string num = std::to_string(++out.charts);
    out.files.push_back({"xl/charts/chart" + num + ".xml",
                         "drawingml.chart+xml", chart_xml(out, sheet, c)});
    std::string rid = drawing.add("chart", "../charts/chart" + num + ".xml");
    anchors += anchor_xml(sh, c, i, rid);
  }
  out.files.push_back(
      {"xl/drawings/drawing" + n + ".xml", "drawing+xml",
       "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
       "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">" +
           anchors + "</xdr:wsDr>"});
  out.files.push_back({"xl/drawings/_rels/drawing" + n + ".xml.rels", "", drawing.xml()});
  tail += "<drawing r:id=\"" + rels.add("drawing", "../drawings/drawing" + n + ".xml") + "\"/>";
}

void write_comments(Out& out, std::size_t sheet, Rels& rels, std::string& tail) {
  const Sheet& sh = out.book.sheets[sheet];
  if (sh.notes.empty()) return;
  const std::string n = std::to_string(sheet + 1);
  std::string list;
  std::string shapes;
  std::size_t k = 0;
  for (auto it = sh.notes.begin(); it != sh.notes.end(); ++it) {
    ++k;
    const Pos p = it.key();
    // Readers drop a leading "author:" line from a comment; a text that begins like that
    // gets one of its own to lose.
    std::string_view note = (*it).value.view();
    std::string body = note.starts_with("Cellaro:") ? "Cellaro:\n" + std::string(note) : std::string(note);
    list += "<comment ref=\"" + p.a1() + "\" authorId=\"0\"><text><t xml:space=\"preserve\">" +
            xt(body) + "</t></text></comment>";
    std::string r = std::to_string(p.row), c = std::to_string(p.col);
    shapes += "<v:shape id=\"_x0000_s" + std::to_string((sheet + 1) * 1024 + k) +
              "\" type=\"#_x0000_t202\" style=\"position:absolute;margin-left:80pt;margin-top:2pt;"
              "width:108pt;height:60pt;z-index:" + std::to_string(k) +
              ";visibility:hidden\" fillcolor=\"#ffffe1\" o:insetmode=\"auto\"><v:fill color2=\"#ffffe1\"/>"
              "<v:shadow on=\"t\" color=\"black\" obscured=\"t\"/><v:path o:connecttype=\"none\"/>"
              "<v:textbox style=\"mso-direction-alt:auto\"><div style=\"text-align:left\"></div></v:textbox>"
              "<x:ClientData ObjectType=\"Note\"><x:MoveWithCells/><x:SizeWithCells/><x:Anchor>" +
              std::to_string(std::uint64_t{p.col} + 1) + ", 15, " + r + ", 2, " +
              std::to_string(std::uint64_t{p.col} + 3) + ", 15, " +
              std::to_string(std::uint64_t{p.row} + 3) + ", 16</x:Anchor><x:AutoFill>False</x:AutoFill><x:Row>" +
              r + "</x:Row><x:Column>" + c + "</x:Column></x:ClientData></v:shape>";
  }
  out.files.push_back({"xl/comments" + n + ".xml", "spreadsheetml.comments+xml",
                       "<comments xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                       "<authors><author>Cellaro</author></authors><commentList>" +
                           list + "</commentList></comments>"});
  out.files.push_back(
      {"xl/drawings/vmlDrawing" + n + ".vml", "vmlDrawing",
       "<xml xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
       "xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><o:shapelayout v:ext=\"edit\"><o:idmap v:ext=\"edit\" data=\"" +
           n +
           "\"/></o:shapelayout><v:shapetype id=\"_x0000_t202\" coordsize=\"21600,21600\" o:spt=\"202\" "
           "path=\"m,l,21600r21600,l21600,xe\"><v:stroke joinstyle=\"miter\"/><v:path gradientshapeok=\"t\" "
           "o:connecttype=\"rect\"/></v:shapetype>" +
           shapes + "</xml>"});
  rels.add("comments", "../comments" + n + ".xml");
  tail += "<legacyDrawing r:id=\"" + rels.add("vmlDrawing", "../drawings/vmlDrawing" + n + ".vml") + "\"/>";
}

std::string table_name(Out& out, std::string_view raw) {
  std::string src = plattform::repair_utf8(raw);
  std::string name;
  std::size_t chars = 0;
  // Names longer than the file format allows are cut, leaving room for a suffix.
  for (std::int32_t i = 0, n = static_cast<std::int32_t>(src.size()); i < n && chars < 240;
       ++chars) {
    std::int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(src.data(), i, n, c);
    if (c == '.' || (c >= 0 && (u_isalpha(c) || u_isdigit(c))))
      name.append(src, static_cast<std::size_t>(start), static_cast<std::size_t>(i - start));
    else
      name += '_';
  }
  std::string up = plattform::to_upper(name);
  bool lead = false;
  if (name.empty() || addr::parse_ref(up) || only_rc_digits(up)) {
    lead = true;
  } else {
    std::int32_t i = 0;
    UChar32 c = 0;
    U8_NEXT(name.data(), i, static_cast<std::int32_t>(name.size()), c);
    lead = !(c == '_' || (c >= 0 && u_isalpha(c)));
  }
  if (lead) name = "_" + name;
  std::string result = name;
  for (unsigned k = 2; std::find(out.taken.begin(), out.taken.end(), plattform::to_lower(result)) !=
                       out.taken.end();
       ++k)
    result = name + "_" + std::to_string(k);
  out.taken.push_back(plattform::to_lower(result));
  return result;
}

void write_tables(Out& out, std::size_t sheet, const std::vector<Area>& spills, Rels& rels,
                  std::string& tail, HeaderNames& headers) {
  const Sheet& sh = out.book.sheets[sheet];
  std::vector<Area> done;
  std::vector<std::string> ids;
  out.filter_part.reset();
  auto value = [&](std::uint32_t r, std::uint32_t c) { return out.calc.value(out.book, sheet, r, c); };
  std::string word = phrase("Column");

  for (const Table& t : sh.tables) {
    const Area& a = t.area;
    if (a.r0 > a.r1 || a.c0 > a.c1) continue;
    const bool header = t.header_rows > 0, footer = t.footer_rows > 0;
    const std::uint64_t rows = std::uint64_t{a.r1} - a.r0 + 1;
    if (rows <= (header ? 1u : 0u) + (footer ? 1u : 0u)) continue;
    auto hits = [&](const Area& b) { return overlaps(a, b); };
    // A filter turned on over a table is the table's own: same header row and columns.
    const bool own_filter = sh.filter && header && !out.filter_part && sh.filter->area.r0 == a.r0 &&
                            sh.filter->area.c0 == a.c0 && sh.filter->area.c1 == a.c1 &&
                            sh.filter->area.r1 <= a.r1;
    if ((sh.filter && !own_filter && overlaps(a, sh.filter->area)) ||
        std::any_of(sh.merges.begin(), sh.merges.end(), hits) ||
        std::any_of(spills.begin(), spills.end(), hits) || std::any_of(done.begin(), done.end(), hits))
      continue;

    std::vector<std::string> names;
    bool ok = true;
    if (header) {
      std::vector<std::string> lowered;
      for (std::uint32_t c = a.c0; c <= a.c1 && ok; ++c) {
        const Cell* cell = sh.cell(a.r0, c);
        if (cell && std::holds_alternative<Formula>(cell->input)) ok = false;
        Value v = value(a.r0, c);
        if (!ok || !v.is_text()) {
          ok = false;
          break;
        }
        std::string_view s = v.str().view();
        // Column names longer than 255 characters make the file damaged for the format's
        // owner; so do names that are not well-formed text.
        if (s.empty() || plattform::trim(s).size() != s.size() ||
            s.find_first_of("\r\n") != std::string_view::npos || !plattform::valid_utf8(s) ||
            text::count_chars(s) > 255) {
          ok = false;
          break;
        }
        std::string low = plattform::to_lower(s);
        if (std::find(lowered.begin(), lowered.end(), low) != lowered.end()) ok = false;
        lowered.push_back(std::move(low));
        names.emplace_back(s);
      }
    } else {
      for (std::uint32_t c = a.c0; c <= a.c1; ++c)
        names.push_back(word + std::to_string(c - a.c0 + 1));
    }
    if (!ok) continue;

    // Totals: a number, boolean or error in the last row cannot be a totals cell.
    std::vector<std::string> closing(names.size(), "/>");
    bool totals = footer;
    if (footer) {
      for (std::uint32_t c = a.c0; c <= a.c1; ++c) {
        const Cell* cell = sh.cell(a.r1, c);
        const Formula* f = cell ? std::get_if<Formula>(&cell->input) : nullptr;
        std::string& close = closing[c - a.c0];
        if (f) {
          close = " totalsRowFunction=\"custom\"><totalsRowFormula>" + x(out.formula(*f)) +
                  "</totalsRowFormula></tableColumn>";
          continue;
        }
        Value v = cell ? std::get<Value>(cell->input) : Value();
        if (v.is_empty()) continue;
        if (v.is_text()) {
          close = " totalsRowLabel=\"" + x(v.str().view()) + "\"/>";
          continue;
        }
        totals = false;
      }
      if (!totals) std::fill(closing.begin(), closing.end(), "/>");
    }
    Area ref = a;
    if (footer && !totals) ref.r1 -= 1;

    std::string name = table_name(out, t.name.view());
    std::string num = std::to_string(++out.tables);
    std::string cols;
    for (std::size_t k = 0; k < names.size(); ++k)
      cols += "<tableColumn id=\"" + std::to_string(k + 1) + "\" name=\"" + x(names[k]) + "\"" +
              closing[k];
    std::string xml =
        "<table xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" id=\"" + num +
        "\" name=\"" + x(name) + "\" displayName=\"" + x(name) + "\" ref=\"" + sq(ref) + "\"";
    if (!header) xml += " headerRowCount=\"0\"";
    xml += totals ? " totalsRowCount=\"1\"" : " totalsRowShown=\"0\"";
    xml += "><tableColumns count=\"" + std::to_string(names.size()) + "\">" + cols +
           "</tableColumns><tableStyleInfo name=\"TableStyleMedium2\" showFirstColumn=\"0\" "
           "showLastColumn=\"0\" showRowStripes=\"" +
           std::string(t.banded ? "1" : "0") + "\" showColumnStripes=\"0\"/></table>";
    if (own_filter) {
      out.filter_part = out.files.size();
      out.filter_ref = ref;
      // The filter covers the header and the data, never the totals row.
      out.filter_ref.r1 = std::min(totals ? ref.r1 - 1 : ref.r1, std::max(ref.r0, sh.filter->area.r1));
    }
    out.files.push_back({"xl/tables/table" + num + ".xml", "spreadsheetml.table+xml", std::move(xml)});
    if (header)
      for (std::uint32_t c = a.c0; c <= a.c1; ++c) headers[{a.r0, c}] = Text(names[c - a.c0]);
    ids.push_back(rels.add("table", "../tables/table" + num + ".xml"));
    done.push_back(a);
  }
  if (ids.empty()) return;
  tail += "<tableParts count=\"" + std::to_string(ids.size()) + "\">";
  for (const std::string& id : ids) tail += "<tablePart r:id=\"" + id + "\"/>";
  tail += "</tableParts>";
}

}  // namespace cellaro::kern::xlsx
