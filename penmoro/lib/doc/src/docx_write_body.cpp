// WordprocessingML of a document's content: paragraphs, runs, hyperlinks, pictures, page
// fields, tables, the header and footer paragraphs with the watermark runs.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "penmoro/doc/docx.h"
#include "penmoro/doc/docx_write.h"

namespace penmoro::doc::docx {

namespace {

std::int64_t saturate(double v) {
  if (std::isnan(v)) return 0;
  constexpr double hi = 9.2233720368547748e18;
  if (v >= hi) return std::numeric_limits<std::int64_t>::max();
  if (v <= -hi) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

std::int64_t rounded(double v) { return saturate(std::isnan(v) ? v : std::round(v)); }

std::string decimal_text(std::int64_t v) { return std::to_string(v); }

constexpr const char* kStyleIds[] = {"", "Title", "Subtitle", "Heading1", "Heading2", "Heading3",
                                     "Quote", "Code", "TOC1", "TOC2", "TOC3"};

}  // namespace

std::int64_t twips(double points) { return rounded(points * 20); }
std::int64_t half_points(double points) { return rounded(points * 2); }
std::int64_t emu(double points) {
  const std::int64_t e = saturate(std::trunc(points * 12700));
  // Sizes read from a file are EMU / 12700 as a float; the neighbour that gives the same
  // float back is the file's number, so reading what we wrote keeps the size.
  if (std::isfinite(points) && std::fabs(points) < 1e12) {
    const float want = static_cast<float>(points);
    for (std::int64_t d : {0, 1, -1, 2, -2})
      if (static_cast<float>(static_cast<double>(e + d) / 12700) == want) return e + d;
  }
  return e;
}

std::string hex(const Rgb& c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.r, c.g, c.b);
  return buf;
}

std::string grid_borders_xml(const std::optional<Rgb>& colour, float width) {
  const std::string line = " w:val=\"single\" w:sz=\"" + decimal_text(std::clamp<std::int64_t>(rounded(width * 8.0), 2, 96)) +
                           "\" w:space=\"0\" w:color=\"" + (colour ? hex(*colour) : std::string("auto")) + "\"/>";
  std::string s = "<w:tblBorders>";
  for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) s += std::string("<w:") + side + line;
  return s + "</w:tblBorders>";
}

std::string relate(Writer& w, std::string_view type, std::string_view target, bool external) {
  for (const WriterRel& r : w.rels)
    if (r.type == type && r.target == target) return r.id;
  WriterRel r{"rId" + std::to_string(10 + w.rels.size()), std::string(target), std::string(type), external};
  w.rels.push_back(r);
  return r.id;
}

std::string picture_rel(Writer& w, const ImageRef& picture) {
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(picture->hash));
  const std::string media = "media/image-" + std::string(hash) + "." + picture->ext;
  bool known = false;
  for (const auto& [name, _] : w.pictures) known = known || name == media;
  if (!known) w.pictures.emplace_back(media, picture);
  return relate(w, "image", media, false);
}

std::string rpr_xml(const CharFormat& f) {
  std::string s;
  if (f.link) s += "<w:rStyle w:val=\"Hyperlink\"/>";
  if (f.font) {
    const std::string font = esc(*f.font);
    s += "<w:rFonts w:ascii=\"" + font + "\" w:hAnsi=\"" + font + "\" w:cs=\"" + font + "\"/>";
  }
  if (f.bold) s += "<w:b/>";
  if (f.italic) s += "<w:i/>";
  if (f.caps) s += "<w:caps/>";
  if (f.small_caps) s += "<w:smallCaps/>";
  if (f.strike) s += "<w:strike/>";
  if (f.color) s += "<w:color w:val=\"" + hex(*f.color) + "\"/>";
  if (f.spacing != 0) s += "<w:spacing w:val=\"" + decimal_text(twips(f.spacing)) + "\"/>";
  if (f.size) {
    const std::string n = decimal_text(half_points(*f.size));
    s += "<w:sz w:val=\"" + n + "\"/><w:szCs w:val=\"" + n + "\"/>";
  }
  if (f.underline) s += "<w:u w:val=\"single\"/>";
  if (f.highlight) s += "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"" + hex(*f.highlight) + "\"/>";
  if (f.vertical == 1) s += "<w:vertAlign w:val=\"superscript\"/>";
  else if (f.vertical == 2) s += "<w:vertAlign w:val=\"subscript\"/>";
  if (f.lang) s += "<w:lang w:val=\"" + esc(*f.lang) + "\"/>";
  return s.empty() ? s : "<w:rPr>" + s + "</w:rPr>";
}

std::string run_xml(Writer& w, const Run& run) {
  if (run.text.empty()) return {};
  const std::string rpr = rpr_xml(run.format);
  if (run.field) {
    const char* field = *run.field == FieldKind::Page ? "PAGE" : "NUMPAGES";
    const std::string r = "<w:r>" + rpr;
    return r + "<w:fldChar w:fldCharType=\"begin\"/></w:r>" + r + "<w:instrText xml:space=\"preserve\"> " + field +
           " </w:instrText></w:r>" + r + "<w:fldChar w:fldCharType=\"separate\"/></w:r>" + r + "<w:t>" + esc(run.text) +
           "</w:t></w:r>" + r + "<w:fldChar w:fldCharType=\"end\"/></w:r>";
  }
  if (run.image) {
    const std::string rid = picture_rel(w, run.image);
    const std::string id = std::to_string(++w.picture_counter);
    const std::string cx = decimal_text(emu(run.image->width)), cy = decimal_text(emu(run.image->height));
    return "<w:r>" + rpr + "<w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\"" + cx +
           "\" cy=\"" + cy + "\"/><wp:docPr id=\"" + id + "\" name=\"Bild " + id +
           "\"/><a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
           "<pic:nvPicPr><pic:cNvPr id=\"" + id + "\" name=\"Bild " + id +
           "\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"" + rid +
           "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" +
           cx + "\" cy=\"" + cy +
           "\"/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData>"
           "</a:graphic></wp:inline></w:drawing></w:r>";
  }
  std::string s = "<w:r>" + rpr;
  std::size_t i = 0;
  const std::string& t = run.text;
  while (i < t.size()) {
    const std::size_t j = std::min(t.find_first_of("\t\n", i), t.size());
    if (j > i) s += "<w:t xml:space=\"preserve\">" + esc(std::string_view(t).substr(i, j - i)) + "</w:t>";
    if (j < t.size()) s += t[j] == '\t' ? "<w:tab/>" : "<w:br/>";
    i = j + 1;
  }
  return s + "</w:r>";
}

std::string para_xml(Writer& w, const Para& p, std::uint32_t& list_state) {
  std::string s = "<w:p><w:pPr>";
  if (p.style != Style::Normal) s += std::string("<w:pStyle w:val=\"") + kStyleIds[static_cast<int>(p.style)] + "\"/>";
  else if (const std::string list = list_style_id(p); !list.empty()) s += "<w:pStyle w:val=\"" + list + "\"/>";
  if (p.page_break_before) s += "<w:pageBreakBefore/>";
  if (!p.list) {
    list_state = 0;
  } else {
    std::uint32_t id = 1;
    if (p.list->kind == ListKind::Numbered) {
      const bool heading = p.style == Style::Heading1 || p.style == Style::Heading2 || p.style == Style::Heading3;
      if (heading) list_state = 0;
      std::uint32_t& current = heading ? w.heading_num : list_state;
      const bool fresh = current == 0;
      if (fresh) current = w.numbering.allocate();
      const std::size_t level = std::min<std::size_t>(p.list->level, 8);
      std::array<std::uint32_t, 9> counts = w.counts[current];
      const std::optional<std::uint32_t> start = p.list->start;
      if (start && *start != counts[level] + 1) {
        // An item that starts anew: a fresh list starts there, a running one goes on as a
        // new instance whose higher levels count on from where they stand.
        if (!fresh) {
          current = w.numbering.allocate();
          for (std::size_t k = 0; k < level; ++k)
            w.numbering.starts[current][static_cast<std::uint8_t>(k)] = counts[k] + 1;
        }
        w.numbering.starts[current][static_cast<std::uint8_t>(level)] = *start;
        counts[level] = *start;
      } else {
        ++counts[level];
      }
      for (std::size_t k = level + 1; k < counts.size(); ++k) counts[k] = 0;
      w.counts[current] = counts;
      id = current;
    }
    s += "<w:numPr><w:ilvl w:val=\"" + std::to_string(p.list->level) + "\"/><w:numId w:val=\"" + std::to_string(id) +
         "\"/></w:numPr>";
  }
  if (!p.tabs.empty()) {
    s += "<w:tabs>";
    for (const TabStop& t : p.tabs) {
      const char* a = t.align == TabAlign::Center ? "center" : t.align == TabAlign::Right ? "right" : "left";
      s += std::string("<w:tab w:val=\"") + a + "\"" + (t.dots ? " w:leader=\"dot\"" : "") + " w:pos=\"" +
           decimal_text(twips(t.pos)) + "\"/>";
    }
    s += "</w:tabs>";
  }
  if (p.space_before || p.space_after || p.line_spacing) {
    s += "<w:spacing";
    if (p.space_before) s += " w:before=\"" + decimal_text(twips(*p.space_before)) + "\"";
    if (p.space_after) s += " w:after=\"" + decimal_text(twips(*p.space_after)) + "\"";
    if (p.line_spacing) s += " w:line=\"" + decimal_text(rounded(*p.line_spacing * 240.0)) + "\" w:lineRule=\"auto\"";
    s += "/>";
  }
  if (!p.list && (p.indent_left != 0 || p.indent_first != 0)) {
    s += "<w:ind w:left=\"" + decimal_text(twips(p.indent_left)) + "\"";
    if (p.indent_first < 0) s += " w:hanging=\"" + decimal_text(twips(-static_cast<double>(p.indent_first))) + "\"";
    else s += " w:firstLine=\"" + decimal_text(twips(p.indent_first)) + "\"";
    s += "/>";
  }
  if (p.align == Align::Center) s += "<w:jc w:val=\"center\"/>";
  else if (p.align == Align::Right) s += "<w:jc w:val=\"right\"/>";
  else if (p.align == Align::Justify) s += "<w:jc w:val=\"both\"/>";
  bool any_text = false;
  for (const Run& r : p.runs) any_text = any_text || !r.text.empty();
  if (!any_text && !p.runs.empty()) s += rpr_xml(p.runs.front().format);
  s += "</w:pPr>";
  for (std::size_t i = 0; i < p.runs.size();) {
    const Run& r = p.runs[i];
    if (!r.format.link) {
      s += run_xml(w, r);
      ++i;
      continue;
    }
    const std::string& target = *r.format.link;
    std::string attr;
    if (!target.empty() && target.front() == '#') attr = "w:anchor=\"" + esc(std::string_view(target).substr(1)) + "\"";
    else attr = "r:id=\"" + relate(w, "hyperlink", target, true) + "\"";
    s += "<w:hyperlink " + attr + " w:history=\"1\">";
    while (i < p.runs.size() && p.runs[i].format.link && *p.runs[i].format.link == target) s += run_xml(w, p.runs[i++]);
    s += "</w:hyperlink>";
  }
  return s + "</w:p>";
}

namespace {

// Paragraphs with tables; in a header or footer every paragraph starts with a fresh list state.
std::string blocks_xml(Writer& w, const std::vector<Para>& paras, bool fresh_lists) {
  std::string s;
  std::uint32_t list_state = 0;
  for (std::size_t i = 0; i < paras.size();) {
    if (!paras[i].cell) {
      if (fresh_lists) list_state = 0;
      s += para_xml(w, paras[i++], list_state);
      continue;
    }
    const std::uint32_t id = paras[i].cell->table;
    std::vector<float> widths;
    const std::vector<CellFill>* fills = nullptr;
    const TableStyle* style = nullptr;
    for (const Table& t : w.doc.tables)
      if (t.id == id) {
        widths = t.widths;
        fills = &t.fills;
        style = t.style ? &*t.style : nullptr;
      }
    s += "<w:tbl><w:tblPr>";
    if (style) s += "<w:tblStyle w:val=\"" + esc(table_style_id(w.doc, *style)) + "\"/>";
    s += "<w:tblW w:w=\"0\" w:type=\"auto\"/>";
    // A styled table has the style's grid.
    if (!style) s += grid_borders_xml(std::nullopt, 0.5f);
    // The cell margins we draw with, so other programs keep text off the borders too.
    s += "<w:tblLayout w:type=\"fixed\"/><w:tblCellMar><w:top w:w=\"108\" w:type=\"dxa\"/><w:left "
         "w:w=\"108\" w:type=\"dxa\"/><w:bottom w:w=\"108\" w:type=\"dxa\"/><w:right w:w=\"108\" w:type=\"dxa\"/>"
         "</w:tblCellMar>";
    const bool header = !style || style->header, banded = !style || style->banded;
    const unsigned look = 0x480u | (header ? 0x20u : 0u) | (banded ? 0u : 0x200u);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string look_hex = "0000";
    for (int k = 3, v = static_cast<int>(look); k >= 0; --k, v >>= 4) look_hex[static_cast<std::size_t>(k)] = kHex[v & 15];
    s += "<w:tblLook w:val=\"" + look_hex + "\" w:firstRow=\"" + (header ? "1" : "0") +
         "\" w:lastRow=\"0\" w:firstColumn=\"1\" w:lastColumn=\"0\" w:noHBand=\"" + (banded ? "0" : "1") +
         "\" w:noVBand=\"1\"/></w:tblPr><w:tblGrid>";
    for (float width : widths) s += "<w:gridCol w:w=\"" + decimal_text(twips(width)) + "\"/>";
    s += "</w:tblGrid>";
    while (i < paras.size() && paras[i].cell && paras[i].cell->table == id) {
      const std::uint32_t row = paras[i].cell->row;
      s += "<w:tr>";
      while (i < paras.size() && paras[i].cell && paras[i].cell->table == id && paras[i].cell->row == row) {
        const std::uint32_t col = paras[i].cell->col;
        const std::int64_t cw = col < widths.size() ? twips(widths[col]) : 2000;
        s += "<w:tc><w:tcPr><w:tcW w:w=\"" + decimal_text(cw) + "\" w:type=\"dxa\"/>";
        if (fills)
          for (const CellFill& f : *fills)
            if (f.row == row && f.col == col) s += "<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"" + hex(f.fill) + "\"/>";
        s += "</w:tcPr>";
        std::uint32_t cell_state = 0;
        while (i < paras.size() && paras[i].cell && paras[i].cell->table == id && paras[i].cell->row == row &&
               paras[i].cell->col == col)
          s += para_xml(w, paras[i++], cell_state);
        s += "</w:tc>";
      }
      s += "</w:tr>";
    }
    s += "</w:tbl>";
    list_state = 0;
  }
  return s;
}

}  // namespace

std::string body_xml(Writer& w, const std::vector<Para>& paras) { return blocks_xml(w, paras, false); }

namespace {

const char* const kTextWatermarkHead =
    "<w:r><w:pict><v:shapetype id=\"_x0000_t136\" coordsize=\"21600,21600\" o:spt=\"136\" adj=\"10800\" "
    "path=\"m@7,l@8,m@5,21600l@6,21600e\"><v:formulas><v:f eqn=\"sum #0 0 10800\"/><v:f eqn=\"prod #0 2 1\"/>"
    "<v:f eqn=\"sum 21600 0 @1\"/><v:f eqn=\"sum 0 0 @2\"/><v:f eqn=\"sum 21600 0 @3\"/><v:f eqn=\"if @0 @3 0\"/>"
    "<v:f eqn=\"if @0 21600 @1\"/><v:f eqn=\"if @0 0 @2\"/><v:f eqn=\"if @0 @4 21600\"/><v:f eqn=\"mid @5 @6\"/>"
    "<v:f eqn=\"mid @8 @5\"/><v:f eqn=\"mid @7 @8\"/><v:f eqn=\"mid @6 @7\"/><v:f eqn=\"sum @6 0 @5\"/></v:formulas>"
    "<v:path textpathok=\"t\" o:connecttype=\"custom\" o:connectlocs=\"@9,0;@10,10800;@11,21600;@12,10800\" "
    "o:connectangles=\"270,180,90,0\"/><v:textpath on=\"t\" fitshape=\"t\"/><o:lock v:ext=\"edit\" text=\"t\" "
    "shapetype=\"t\"/></v:shapetype><v:shape id=\"PowerPlusWaterMarkObject\" o:spid=\"_x0000_s2049\" "
    "type=\"#_x0000_t136\" style=\"position:absolute;margin-left:0;margin-top:0;width:440pt;height:110pt;rotation:315;"
    "z-index:-251657216;mso-position-horizontal:center;mso-position-horizontal-relative:margin;"
    "mso-position-vertical:center;mso-position-vertical-relative:margin\" o:allowincell=\"f\" fillcolor=\"silver\" "
    "stroked=\"f\"><v:fill opacity=\".5\"/><v:textpath style=\"font-family:&quot;Arial&quot;;font-size:1pt\" string=\"";

const char* const kPictureWatermarkHead =
    "<w:r><w:pict><v:shapetype id=\"_x0000_t75\" coordsize=\"21600,21600\" o:spt=\"75\" o:preferrelative=\"t\" "
    "path=\"m@4@5l@4@11@9@11@9@5xe\" filled=\"f\" stroked=\"f\"><v:stroke joinstyle=\"miter\"/><v:formulas>"
    "<v:f eqn=\"if lineDrawn pixelLineWidth 0\"/><v:f eqn=\"sum @0 1 0\"/><v:f eqn=\"sum 0 0 @1\"/>"
    "<v:f eqn=\"prod @2 1 2\"/><v:f eqn=\"prod @3 21600 pixelWidth\"/><v:f eqn=\"prod @3 21600 pixelHeight\"/>"
    "<v:f eqn=\"sum @0 0 1\"/><v:f eqn=\"prod @6 1 2\"/><v:f eqn=\"prod @7 21600 pixelWidth\"/>"
    "<v:f eqn=\"sum @8 21600 0\"/><v:f eqn=\"prod @7 21600 pixelHeight\"/><v:f eqn=\"sum @10 21600 0\"/>"
    "</v:formulas><v:path o:extrusionok=\"f\" gradientshapeok=\"t\" o:connecttype=\"rect\"/><o:lock v:ext=\"edit\" "
    "aspectratio=\"t\"/></v:shapetype><v:shape id=\"WordPictureWatermark1\" o:spid=\"_x0000_s2050\" type=\"#_x0000_t75\" "
    "style=\"position:absolute;margin-left:0;margin-top:0;";

std::string one_decimal(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f", std::isfinite(v) ? v : 0.0);
  return buf;
}

}  // namespace

std::string story_xml(Writer& w, const std::vector<Para>& paras, bool header) {
  std::vector<Para> list = paras;
  if (list.empty()) list.emplace_back();
  // Tables keep their structure here too, so that reading the part back gives them again.
  std::string s = blocks_xml(w, list, true);
  if (header) {
    {
      std::string marks;
      if (w.doc.watermark_text)
        marks += kTextWatermarkHead + esc(*w.doc.watermark_text) + "\"/></v:shape></w:pict></w:r>";
      if (w.doc.watermark_picture && w.doc.watermark_picture->first) {
        const ImageRef& img = w.doc.watermark_picture->first;
        const std::string rid = picture_rel(w, img);
        marks += kPictureWatermarkHead + std::string("width:") + one_decimal(img->width) + "pt;height:" +
                 one_decimal(img->height) +
                 "pt;z-index:-251656192;mso-position-horizontal:center;mso-position-horizontal-relative:margin;"
                 "mso-position-vertical:center;mso-position-vertical-relative:margin\" o:allowincell=\"f\">"
                 "<v:imagedata r:id=\"" + rid + "\" o:title=\"\"" +
                 (w.doc.watermark_picture->second ? " gain=\"19661f\" blacklevel=\"22938f\"" : "") +
                 "/></v:shape></w:pict></w:r>";
      }
      // Into the first paragraph, before its end (a table's first cell paragraph when the
      // header starts with a table).
      const std::size_t end = s.find("</w:p>");
      if (end != std::string::npos) s.insert(end, marks);
    }
  }
  return s;
}

}  // namespace penmoro::doc::docx
