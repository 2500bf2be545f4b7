// Small workbook packages built in memory for the reader tests.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cellaro/kern/model.h"
#include "cellaro/kern/xlsx/read.h"
#include "plattform/zip/archive.h"

namespace cellaro::kern::xlsx::testing {

inline std::string zip(const std::vector<std::pair<std::string, std::string>>& parts) {
  auto w = plattform::zip::Writer::create();
  for (const auto& [n, d] : parts) EXPECT_TRUE(w->add(n, d));
  return *w->finish();
}

inline constexpr const char* kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// A workbook of worksheets whose bodies (inside <worksheet>) are given; optional shared
// parts. Sheet i is "Sheet<i+1>" at xl/worksheets/sheet<i+1>.xml.
struct XlsxBook {
  std::vector<std::string> sheets;
  std::string styles;         // the whole style sheet, when not empty
  std::string strings;        // the whole shared-string part, when not empty
  std::string theme;          // the whole theme part, when not empty
  std::string workbook_body;  // more children of <workbook> (after <sheets>)
  std::string sheet_attrs;    // attributes for every <sheet> element
  std::map<std::string, std::string> parts;  // any further parts, rels included

  std::string bytes() const {
    std::vector<std::pair<std::string, std::string>> p;
    p.emplace_back("[Content_Types].xml", "<Types/>");
    std::string top = "<Relationships><Relationship Id=\"rId1\" Type=\"" + std::string(kRel) +
                      "officeDocument\" Target=\"xl/workbook.xml\"/>";
    if (parts.count("_rels/.rels") == 0) p.emplace_back("_rels/.rels", top + "</Relationships>");
    std::string wb = "<workbook xmlns:r=\"r\"><sheets>";
    std::string rels = "<Relationships>";
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      std::string n = std::to_string(i + 1);
      wb += "<sheet name=\"Sheet" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\" " +
            sheet_attrs + "/>";
      rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + kRel + "worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
      p.emplace_back("xl/worksheets/sheet" + n + ".xml",
                     "<worksheet xmlns:r=\"r\">" + sheets[i] + "</worksheet>");
    }
    wb += "</sheets>" + workbook_body + "</workbook>";
    if (!styles.empty()) {
      rels += "<Relationship Id=\"rS\" Type=\"" + std::string(kRel) + "styles\" Target=\"styles.xml\"/>";
      p.emplace_back("xl/styles.xml", styles);
    }
    if (!strings.empty()) {
      rels += "<Relationship Id=\"rT\" Type=\"" + std::string(kRel) + "sharedStrings\" Target=\"sharedStrings.xml\"/>";
      p.emplace_back("xl/sharedStrings.xml", strings);
    }
    if (!theme.empty()) {
      rels += "<Relationship Id=\"rH\" Type=\"" + std::string(kRel) + "theme\" Target=\"theme/theme1.xml\"/>";
      p.emplace_back("xl/theme/theme1.xml", theme);
    }
    rels += "</Relationships>";
    p.emplace_back("xl/workbook.xml", wb);
    if (parts.count("xl/_rels/workbook.xml.rels") == 0) p.emplace_back("xl/_rels/workbook.xml.rels", rels);
    for (const auto& [n, d] : parts) p.emplace_back(n, d);
    return zip(p);
  }

  Workbook read() const {
    auto r = xlsx::read(bytes());
    EXPECT_TRUE(r) << (r ? "" : r.error().message);
    return r ? std::move(*r) : Workbook{};
  }
};

// One sheet from a body.
inline Sheet sheet_of(const std::string& body) {
  XlsxBook b;
  b.sheets = {body};
  Workbook wb = b.read();
  return wb.sheets.empty() ? Sheet{} : wb.sheets[0];
}

inline std::string shown(const Input& in) {
  if (const Formula* f = std::get_if<Formula>(&in)) return "=" + f->text.str();
  const Value& v = std::get<Value>(in);
  switch (v.kind()) {
    case Value::Kind::Empty: return "";
    case Value::Kind::Number: {
      std::string s = std::to_string(v.num());
      s.erase(s.find_last_not_of('0') + 1);
      if (!s.empty() && s.back() == '.') s.pop_back();
      return "n:" + s;
    }
    case Value::Kind::Text: return "t:" + v.str().str();
    case Value::Kind::Bool: return v.flag() ? "b:TRUE" : "b:FALSE";
    case Value::Kind::Error: return "e:" + std::string(v.err().english());
  }
  return "?";
}

inline std::string at(const Sheet& s, std::string_view a1) {
  auto r = addr::parse_ref(a1);
  return r ? shown(s.input(r->row, r->col)) : "bad ref";
}

}  // namespace cellaro::kern::xlsx::testing
