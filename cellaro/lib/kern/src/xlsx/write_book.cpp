// The whole package of a written workbook: per sheet its parts and worksheet, then the
// style sheet, shared strings, metadata, workbook, layout part, properties, content types,
// and the archive with fixed entry times.
#include <new>

#include <nlohmann/json.hpp>

#include "cellaro/kern/model_json.h"
#include "cellaro/kern/xlsx/layout.h"
#include "cellaro/kern/xlsx/write.h"
#include "cellaro/kern/xlsx/write_layout.h"
#include "cellaro/kern/xlsx/write_out.h"
#include "plattform/zip/archive.h"

namespace cellaro::kern::xlsx {

namespace {

constexpr std::string_view kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

constexpr std::string_view kMetadata =
    "<metadata xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:xda=\"http://schemas.microsoft.com/office/spreadsheetml/2017/dynamicarray\">"
    "<metadataTypes count=\"1\"><metadataType name=\"XLDAPR\" minSupportedVersion=\"120000\" "
    "copy=\"1\" pasteAll=\"1\" pasteValues=\"1\" merge=\"1\" splitFirst=\"1\" rowColShift=\"1\" "
    "clearFormats=\"1\" clearComments=\"1\" assign=\"1\" coerce=\"1\" cellMeta=\"1\"/>"
    "</metadataTypes><futureMetadata name=\"XLDAPR\" count=\"1\"><bk><extLst>"
    "<ext uri=\"{bdbb8cdc-fa1e-496e-a857-3c3f30c029c3}\"><xda:dynamicArrayProperties "
    "fDynamic=\"1\" fCollapsed=\"0\"/></ext></extLst></bk></futureMetadata>"
    "<cellMetadata count=\"1\"><bk><rc t=\"1\" v=\"0\"/></bk></cellMetadata></metadata>";

std::string validation_json(const Validation& v) {
  nlohmann::json values = nlohmann::json::array();
  for (const Text& t : v.values) values.push_back(std::string(t.view()));
  std::string out = "{\"values\":" + values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  out += ",\"source\":";
  out += v.source ? nlohmann::json(std::string(v.source->view()))
                        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                  : std::string("null");
  out += ",\"area\":" + addr::to_json(v.area) + "}";
  return out;
}

template <class T>
void list(std::string& out, const std::vector<T>& items) {
  out += '[';
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    out += model::to_json(items[i]);
  }
  out += ']';
}

}  // namespace

std::string layout_json(const Workbook& book) {
  std::string out = "{\"sheets\":[";
  for (std::size_t i = 0; i < book.sheets.size(); ++i) {
    const Sheet& s = book.sheets[i];
    if (i > 0) out += ',';
    out += "{\"tables\":";
    list(out, s.tables);
    out += ",\"charts\":";
    list(out, s.charts);
    out += ",\"texts\":";
    list(out, s.texts);
    // Lists the worksheet cannot carry: the sheet's whole validation list, in order.
    bool all_fit = std::all_of(s.validations.begin(), s.validations.end(), [](const Validation& v) {
      return (v.source && !v.source->empty()) || list_fits(v);
    });
    if (!all_fit) {
      out += ",\"validations\":[";
      for (std::size_t k = 0; k < s.validations.size(); ++k) {
        if (k > 0) out += ',';
        out += validation_json(s.validations[k]);
      }
      out += ']';
    }
    out += '}';
  }
  out += "]}";
  return out;
}

namespace {
Res<std::string> write_package(const Workbook& book, const Calc& calc);
}  // namespace

Res<std::string> write(const Workbook& book, const Calc& calc) {
  // Memory running out while saving fails the save, not the program.
  try {
    return write_package(book, calc);
  } catch (const std::bad_alloc&) {
    return fail(write_failed());
  }
}

namespace {

Res<std::string> write_package(const Workbook& book, const Calc& calc) {
  Out out(book, calc);
  Rels workbook_rels;

  // 1. Sheets with their parts.
  // A sheet's own filter (not a table's) also needs the hidden filter name, without which
  // other spreadsheets drop the filter when they read the file.
  std::vector<std::optional<Area>> sheet_filters(book.sheets.size());
  for (std::size_t i = 0; i < book.sheets.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    Rels rels;
    std::string tail;
    write_charts(out, i, rels, tail);
    write_comments(out, i, rels, tail);
    std::vector<Area> spills;
    const Sheet& sh = book.sheets[i];
    for (auto it = sh.cells.begin(); it != sh.cells.end(); ++it)
      if (std::holds_alternative<Formula>((*it).value.input))
        if (const Area* a = calc.areas.get({i, it.key().row, it.key().col})) spills.push_back(*a);
    HeaderNames headers;
    write_tables(out, i, spills, rels, tail, headers);
    if (sh.filter && !out.filter_part) sheet_filters[i] = sh.filter->area;
    out.files.push_back(
        {"xl/worksheets/sheet" + n + ".xml", "spreadsheetml.worksheet+xml", {}, out.sheet_xml(i, spills, headers, rels, tail)});
    if (!rels.empty())
      out.files.push_back({"xl/worksheets/_rels/sheet" + n + ".xml.rels", "", rels.xml()});
    workbook_rels.add("worksheet", "worksheets/sheet" + n + ".xml");
  }

  // 2. Style sheet, shared strings, metadata.
  workbook_rels.add("styles", "styles.xml");
  out.files.push_back({"xl/styles.xml", "spreadsheetml.styles+xml", styles_xml(out)});
  if (!out.strings.empty()) {
    workbook_rels.add("sharedStrings", "sharedStrings.xml");
    std::string sst = "<sst xmlns=\"" + std::string(kMain) + "\" count=\"" +
                      std::to_string(out.string_uses) + "\" uniqueCount=\"" +
                      std::to_string(out.strings.size()) + "\">";
    for (const Text& t : out.strings) {
      sst += "<si><t xml:space=\"preserve\">";
      sst += xt(t.view());
      sst += "</t></si>";
    }
    sst += "</sst>";
    out.files.push_back({"xl/sharedStrings.xml", "spreadsheetml.sharedStrings+xml", std::move(sst)});
  }
  if (out.dynamic) {
    workbook_rels.add("sheetMetadata", "metadata.xml");
    out.files.push_back({"xl/metadata.xml", "spreadsheetml.sheetMetadata+xml", std::string(kMetadata)});
  }

  // 3. Workbook part and its relationships.
  std::string wb = "<workbook xmlns=\"" + std::string(kMain) +
                   "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                   "<workbookPr/><bookViews><workbookView activeTab=\"0\"/></bookViews><sheets>";
  for (std::size_t i = 0; i < book.sheets.size(); ++i) {
    std::string n = std::to_string(i + 1);
    wb += "<sheet name=\"" + x(out.sheet_names[i]) + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
  }
  wb += "</sheets>";
  bool local_names = false;
  for (const Sheet& sh : book.sheets) local_names = local_names || !sh.names.empty();
  for (const auto& f : sheet_filters) local_names = local_names || f.has_value();
  if (!book.names.empty() || local_names) {
    wb += "<definedNames>";
    for (const auto& [name, f] : book.names)
      wb += "<definedName name=\"" + x(name.view()) + "\">" + x(out.formula(f)) + "</definedName>";
    for (std::size_t i = 0; i < book.sheets.size(); ++i)
      for (const auto& [name, f] : book.sheets[i].names)
        wb += "<definedName name=\"" + x(name.view()) + "\" localSheetId=\"" + std::to_string(i) + "\">" +
              x(out.formula(f)) + "</definedName>";
    for (std::size_t i = 0; i < sheet_filters.size(); ++i) {
      if (!sheet_filters[i]) continue;
      const Area& a = *sheet_filters[i];
      const std::string ref = formula::quote_sheet(out.sheet_names[i]) + "!$" + addr::col_name(a.c0) + "$" +
                              std::to_string(a.r0 + 1) + ":$" + addr::col_name(a.c1) + "$" + std::to_string(a.r1 + 1);
      wb += "<definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"" + std::to_string(i) + "\" hidden=\"1\">" +
            x(ref) + "</definedName>";
    }
    wb += "</definedNames>";
  }
  wb += "<calcPr calcId=\"191029\" fullCalcOnLoad=\"1\"/></workbook>";
  out.files.push_back({"xl/workbook.xml", "spreadsheetml.sheet.main+xml", std::move(wb)});
  out.files.push_back({"xl/_rels/workbook.xml.rels", "", workbook_rels.xml()});

  // 4. Layout part, properties, package relationships.
  out.files.push_back({std::string(kLayoutPart), "application/json", layout_json(book)});
  out.files.push_back({"docProps/app.xml", "extended-properties+xml",
                       "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                       "extended-properties\"><Application>Cellaro</Application></Properties>"});
  Rels root;
  root.add("officeDocument", "xl/workbook.xml");
  root.add("extended-properties", "docProps/app.xml");
  root.add(kLayoutType, std::string(kLayoutPart));
  out.files.push_back({"_rels/.rels", "", root.xml()});

  // 5. Content types.
  std::string types = std::string(kDecl) +
                      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>";
  for (const Part& p : out.files) {
    if (p.type.empty()) continue;
    types += "<Override PartName=\"/" + p.name + "\" ContentType=\"";
    if (p.type.find('/') == std::string::npos) types += "application/vnd.openxmlformats-officedocument.";
    types += p.type + "\"/>";
  }
  types += "</Types>";

  // 6. Archive.
  auto zip = plattform::zip::Writer::create();
  if (!zip) return fail(write_failed());
  if (!zip->add("[Content_Types].xml", std::move(types))) return fail(write_failed());
  for (Part& p : out.files) {
    if (p.packed) {
      if (!zip->add(p.name, std::move(*p.packed))) return fail(write_failed());
      p.packed.reset();
      continue;
    }
    std::string data;
    if (!p.data.empty() && p.data.front() == '<' && !p.data.starts_with("<?xml")) {
      data.reserve(kDecl.size() + p.data.size());
      data += kDecl;
      data += p.data;
      p.data.clear();
      p.data.shrink_to_fit();
    } else {
      data = std::move(p.data);
    }
    if (!zip->add(p.name, std::move(data))) return fail(write_failed());
  }
  auto bytes = zip->finish();
  if (!bytes) return fail(write_failed());
  return std::move(*bytes);
}

}  // namespace
}  // namespace cellaro::kern::xlsx
