// The style sheet of a written workbook: fonts, fills, borders and number formats of the
// cell styles met while writing the sheets, one xf per style, and the rule formats.
#include <array>
#include <string_view>
#include <utility>

#include "cellaro/kern/xlsx/esc.h"
#include "cellaro/kern/xlsx/write_out.h"

namespace cellaro::kern::xlsx {

namespace {

// Codes with a built-in id, in id order; the first exact match wins.
constexpr std::array<std::pair<unsigned, std::string_view>, 28> kBuiltin = {{
    {0, "General"},         {1, "0"},
    {2, "0.00"},            {3, "#,##0"},
    {4, "#,##0.00"},        {9, "0%"},
    {10, "0.00%"},          {11, "0.00E+00"},
    {12, "# ?/?"},          {13, "# ?\?/?\?"},
    {14, "DD.MM.YYYY"},     {15, "DD. MMM YY"},
    {16, "DD. MMM"},        {17, "MMM YY"},
    {18, "h:mm AM/PM"},     {19, "h:mm:ss AM/PM"},
    {20, "hh:mm"},          {21, "hh:mm:ss"},
    {22, "DD.MM.YYYY hh:mm"}, {37, "#,##0 ;(#,##0)"},
    {38, "#,##0 ;[Red](#,##0)"}, {39, "#,##0.00;(#,##0.00)"},
    {40, "#,##0.00;[Red](#,##0.00)"}, {45, "mm:ss"},
    {46, "[h]:mm:ss"},      {47, "mm:ss.0"},
    {48, "##0.0E+0"},       {49, "@"},
}};

constexpr std::array<std::string_view, 6> kLines = {"thin",   "medium", "thick",
                                                    "double", "dashed", "dotted"};

void side(std::string& out, std::string_view tag, const BorderLine& l) {
  out += '<';
  out += tag;
  if (l.kind >= kLines.size()) {
    out += "/>";
    return;
  }
  out += " style=\"";
  out += kLines[l.kind];
  out += "\"><color rgb=\"" + argb(l.color) + "\"/></";
  out += tag;
  out += '>';
}

void section(std::string& out, std::string_view tag, const std::vector<std::string>& items) {
  out += '<';
  out += tag;
  out += " count=\"" + std::to_string(items.size()) + "\">";
  for (const std::string& s : items) out += s;
  out += "</";
  out += tag;
  out += '>';
}

}  // namespace

std::string font_xml(const Style& s) {
  std::string out = "<font>";
  if (s.bold) out += "<b/>";
  if (s.italic) out += "<i/>";
  if (s.strike) out += "<strike/>";
  if (s.underline) out += "<u/>";
  out += "<sz val=\"" + (s.size ? dec4(*s.size) : std::string("11")) + "\"/>";
  if (s.color) out += "<color rgb=\"" + argb(*s.color) + "\"/>";
  out += "<name val=\"" + (s.font ? x(s.font->view()) : std::string("Calibri")) +
         "\"/></font>";
  return out;
}

std::string border_xml(const Borders& b) {
  std::string out = "<border>";
  side(out, "left", b.left);
  side(out, "right", b.right);
  side(out, "top", b.top);
  side(out, "bottom", b.bottom);
  out += "<diagonal/></border>";
  return out;
}

std::string dxf_xml(const Look& l) {
  std::string out = "<dxf>";
  if (l.bold || l.color) {
    out += "<font>";
    if (l.bold) out += "<b/>";
    if (l.color) out += "<color rgb=\"" + argb(*l.color) + "\"/>";
    out += "</font>";
  }
  if (l.fill)
    out += "<fill><patternFill><bgColor rgb=\"" + argb(*l.fill) + "\"/></patternFill></fill>";
  out += "</dxf>";
  return out;
}

std::string styles_xml(const Out& o) {
  std::vector<std::string> fonts = {"<font><sz val=\"11\"/><name val=\"Calibri\"/></font>"};
  std::vector<std::string> fills = {"<fill><patternFill patternType=\"none\"/></fill>",
                                    "<fill><patternFill patternType=\"gray125\"/></fill>"};
  std::vector<std::string> borders = {"<border><left/><right/><top/><bottom/><diagonal/></border>"};
  std::vector<std::string> codes;
  std::vector<std::string> xfs;
  xfs.reserve(o.styles.size());

  for (const Style& s : o.styles) {
    std::size_t fmt_id = 0;
    if (s.format) {
      std::string_view code = s.format->view();
      bool found = false;
      for (const auto& [id, text] : kBuiltin)
        if (text == code) {
          fmt_id = id;
          found = true;
          break;
        }
      if (!found) fmt_id = 164 + intern(codes, code);
    }
    std::size_t font = intern(fonts, font_xml(s));
    std::size_t fill = 0;
    if (s.fill)
      fill = intern(fills, "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"" +
                               argb(*s.fill) + "\"/><bgColor indexed=\"64\"/></patternFill></fill>");
    std::size_t border = intern(borders, border_xml(s.borders));

    std::string align;
    if (s.align >= 1 && s.align <= 3) {
      constexpr std::array<std::string_view, 3> h = {"left", "center", "right"};
      align += " horizontal=\"";
      align += h[s.align - 1];
      align += '"';
    }
    if (s.valign == 1) align += " vertical=\"center\"";
    if (s.valign == 2) align += " vertical=\"top\"";
    if (s.wrap) align += " wrapText=\"1\"";

    std::string xf = "<xf numFmtId=\"" + std::to_string(fmt_id) + "\" fontId=\"" +
                     std::to_string(font) + "\" fillId=\"" + std::to_string(fill) +
                     "\" borderId=\"" + std::to_string(border) + "\" xfId=\"0\"";
    if (fmt_id != 0) xf += " applyNumberFormat=\"1\"";
    if (font != 0) xf += " applyFont=\"1\"";
    if (fill != 0) xf += " applyFill=\"1\"";
    if (border != 0) xf += " applyBorder=\"1\"";
    if (!align.empty()) xf += " applyAlignment=\"1\"><alignment" + align + "/></xf>";
    else xf += "/>";
    xfs.push_back(std::move(xf));
  }

  std::string out = "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
  if (!codes.empty()) {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < codes.size(); ++i)
      items.push_back("<numFmt numFmtId=\"" + std::to_string(164 + i) + "\" formatCode=\"" +
                      x(codes[i]) + "\"/>");
    section(out, "numFmts", items);
  }
  section(out, "fonts", fonts);
  section(out, "fills", fills);
  section(out, "borders", borders);
  out += "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>";
  section(out, "cellXfs", xfs);
  out += "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>";
  if (!o.dxfs.empty()) section(out, "dxfs", o.dxfs);
  out += "</styleSheet>";
  return out;
}

}  // namespace cellaro::kern::xlsx
