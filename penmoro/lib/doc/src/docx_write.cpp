// Writing a Word package: the parts in a fixed order, their relationships, the hash-named
// media, the styles and numbering definitions, and the archive with fixed entry times.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "penmoro/doc/docx.h"
#include "penmoro/doc/docx_write.h"
#include "plattform/zip/archive.h"

namespace penmoro::doc::docx {

namespace {

constexpr const char* kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
constexpr const char* kR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kNamespaces =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\" "
    "xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
    "xmlns:w10=\"urn:schemas-microsoft-com:office:word\"";

std::string num(std::int64_t v) { return std::to_string(v); }

// "YYYY-MM-DDTHH:MM:SSZ" of seconds since 1970 (earlier counts as 0), proleptic Gregorian.
std::string timestamp(std::int64_t secs) {
  if (secs < 0) secs = 0;
  const std::int64_t days = secs / 86400, rem = secs % 86400;
  // Days to civil date (Howard Hinnant's algorithm).
  const std::int64_t z = days + 719468;
  const std::int64_t era = z / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t y = yoe + era * 400;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ", static_cast<long long>(y),
                static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(rem / 3600),
                static_cast<long long>(rem / 60 % 60), static_cast<long long>(rem % 60));
  return buf;
}

struct StyleRow {
  const char* id;
  const char* name;
  double size;
  double before, after, line;
  int outline;  // -1: none
  bool code, bold, italic;
  const char* colour;
};

constexpr StyleRow kStyles[] = {
    {"Title", "Title", 2.5, 0, 4, 1.0, -1, false, false, false, "1F3A5F"},
    {"Subtitle", "Subtitle", 1.3, 0, 8, 1.15, -1, false, false, false, "595959"},
    {"Heading1", "heading 1", 1.6, 18, 6, 1.0, 0, false, true, false, "1F3A5F"},
    {"Heading2", "heading 2", 1.3, 12, 4, 1.0, 1, false, true, false, "1F3A5F"},
    {"Heading3", "heading 3", 1.1, 10, 4, 1.0, 2, false, true, false, "1F3A5F"},
    {"Quote", "Quote", 1, 8, 8, 1.15, -1, false, false, true, "404040"},
    {"Code", "HTML Preformatted", 0.9, 0, 0, 1.0, -1, true, false, false, nullptr},
    {"TOC1", "toc 1", 1, 0, 4, 1.15, -1, false, true, false, nullptr},
    {"TOC2", "toc 2", 1, 0, 2, 1.15, -1, false, false, false, nullptr},
    {"TOC3", "toc 3", 1, 0, 2, 1.15, -1, false, false, false, nullptr},
};

const char* jc_of(Align a) {
  switch (a) {
    case Align::Center: return "center";
    case Align::Right: return "right";
    case Align::Justify: return "both";
    case Align::Left: break;
  }
  return "left";
}

// The pPr and rPr of a style as the document defines it; with a document, the size is
// always written (falling back to the document's) so the style never grows by a factor.
std::string def_props(const StyleDef& d, bool keep, int outline, const Doc* doc) {
  std::string x = std::string("<w:pPr>") + (keep ? "<w:keepNext/>" : "") + "<w:spacing w:before=\"" +
                  num(twips(d.before)) + "\" w:after=\"" + num(twips(d.after)) + "\" w:line=\"" +
                  num(static_cast<std::int64_t>(std::round(d.line * 240))) + "\" w:lineRule=\"auto\"/><w:jc w:val=\"" +
                  jc_of(d.align) + "\"/>" +
                  (outline >= 0 ? "<w:outlineLvl w:val=\"" + std::to_string(outline) + "\"/>" : std::string()) +
                  "</w:pPr><w:rPr>";
  if (d.font) {
    const std::string f = esc(*d.font);
    x += "<w:rFonts w:ascii=\"" + f + "\" w:hAnsi=\"" + f + "\" w:cs=\"" + f + "\"/>";
  }
  // The other styles say what they are not, over the looks other programs give their own
  // styles of the name (bold headings); Normal says only what it is, since a Normal that says
  // "not bold" wins over a table style's bold header row there.
  const bool normal = doc == nullptr;
  if (d.bold) x += "<w:b/>";
  else if (!normal) x += "<w:b w:val=\"0\"/>";
  if (d.italic) x += "<w:i/>";
  else if (!normal) x += "<w:i w:val=\"0\"/>";
  if (d.color || !normal) x += "<w:color w:val=\"" + (d.color ? hex(*d.color) : std::string("auto")) + "\"/>";
  if (doc) {
    const std::string hp = num(half_points(d.size ? *d.size : doc->font_size));
    x += "<w:sz w:val=\"" + hp + "\"/><w:szCs w:val=\"" + hp + "\"/>";
  }
  return x + "</w:rPr>";
}

}  // namespace

std::string table_style_id(const Doc&, const TableStyle& style) {
  std::string id;
  for (char c : style.id)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_') id += c;
  bool taken = id.empty() || id == "Normal" || id == "Hyperlink";
  for (const StyleRow& r : kStyles) taken = taken || id == r.id;
  return taken ? "Table" + id : id;
}

namespace {

// Each table style in use, once: the header row's and the bands' looks.
std::string table_styles_xml(const Doc& doc) {
  std::string x;
  std::vector<std::string> written;
  for (const Table& t : doc.tables) {
    if (!t.style) continue;
    const TableStyle& st = *t.style;
    const std::string id = table_style_id(doc, st);
    if (std::find(written.begin(), written.end(), id) != written.end()) continue;
    written.push_back(id);
    auto shd = [](const std::optional<Rgb>& fill) {
      return fill ? "<w:tcPr><w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"" + hex(*fill) + "\"/></w:tcPr>"
                  : std::string();
    };
    x += "<w:style w:type=\"table\" w:styleId=\"" + esc(id) + "\"><w:name w:val=\"" +
         esc(st.name.empty() ? id : st.name) + "\"/><w:tblPr><w:tblStyleRowBandSize w:val=\"1\"/>" +
         grid_borders_xml(st.border, st.border_width) + "</w:tblPr>";
    if (st.header_fill || st.header_bold || st.header_color) {
      x += "<w:tblStylePr w:type=\"firstRow\">";
      if (st.header_bold || st.header_color)
        x += std::string("<w:rPr>") + (st.header_bold ? "<w:b/><w:bCs/>" : "") +
             (st.header_color ? "<w:color w:val=\"" + hex(*st.header_color) + "\"/>" : std::string()) + "</w:rPr>";
      x += shd(st.header_fill) + "</w:tblStylePr>";
    }
    if (st.band_fill) x += "<w:tblStylePr w:type=\"band1Horz\">" + shd(st.band_fill) + "</w:tblStylePr>";
    x += "</w:style>";
  }
  return x;
}

// The list styles the document's list paragraphs name; a bulleted one carries its bullet.
std::string list_styles_xml(const Doc& doc) {
  std::array<std::array<bool, kListStyleLevels>, 2> used{};
  for (const auto* list : {&doc.body, &doc.header, &doc.footer})
    for (const Para& p : *list)
      if (!list_style_id(p).empty()) used[static_cast<std::size_t>(p.list->kind)][p.list->level] = true;
  std::string x;
  for (std::size_t kind = 0; kind < 2; ++kind)
    for (std::uint8_t level = 0; level < kListStyleLevels; ++level) {
      if (!used[kind][level]) continue;
      Para p;
      p.list = List{static_cast<ListKind>(kind), level};
      const std::string suffix = level == 0 ? "" : " " + std::to_string(level + 1);
      x += "<w:style w:type=\"paragraph\" w:styleId=\"" + list_style_id(p) + "\"><w:name w:val=\"" +
           (kind == 0 ? "List Bullet" : "List Number") + suffix + "\"/><w:basedOn w:val=\"Normal\"/>";
      if (kind == 0)
        x += "<w:pPr><w:numPr><w:ilvl w:val=\"" + std::to_string(level) + "\"/><w:numId w:val=\"1\"/></w:numPr></w:pPr>";
      x += "</w:style>";
    }
  return x;
}

}  // namespace

std::string list_style_id(const Para& p) {
  if (!p.list || p.style != Style::Normal || p.list->level >= kListStyleLevels) return {};
  std::string id = p.list->kind == ListKind::Bullet ? "ListBullet" : "ListNumber";
  if (p.list->level > 0) id += std::to_string(p.list->level + 1);
  return id;
}

std::string styles_xml(const Doc& doc) {
  const std::string font = esc(doc.font ? *doc.font : std::string("Arial"));
  const double s = doc.font_size;
  const std::string size = num(half_points(s));
  std::string x = std::string(kDecl) +
                  "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:docDefaults>"
                  "<w:rPrDefault><w:rPr><w:rFonts w:ascii=\"" + font + "\" w:hAnsi=\"" + font + "\" w:eastAsia=\"" +
                  font + "\" w:cs=\"" + font + "\"/><w:sz w:val=\"" + size + "\"/><w:szCs w:val=\"" + size +
                  "\"/><w:lang w:val=\"" + esc(doc.language) + "\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"160\" "
                  "w:line=\"276\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>"
                  "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
                  "<w:qFormat/>";
  const auto& normal = doc.styles[static_cast<std::size_t>(Style::Normal)];
  x += normal ? def_props(*normal, false, -1, nullptr) : "";
  x += "</w:style>";
  std::size_t index = 0;
  for (const StyleRow& r : kStyles) {
    if (const auto& def = doc.styles[++index]) {
      x += std::string("<w:style w:type=\"paragraph\" w:styleId=\"") + r.id + "\"><w:name w:val=\"" + r.name +
           "\"/><w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/>" +
           def_props(*def, r.outline >= 0, r.outline, &doc) + "</w:style>";
      continue;
    }
    // Factor 1 keeps the default size itself; others round to whole points first.
    const std::int64_t hp = r.size == 1 ? half_points(s) : half_points(std::round(s * r.size));
    x += std::string("<w:style w:type=\"paragraph\" w:styleId=\"") + r.id + "\"><w:name w:val=\"" + r.name +
         "\"/><w:basedOn w:val=\"Normal\"/><w:next w:val=\"Normal\"/><w:qFormat/><w:pPr>" +
         (r.outline >= 0 ? "<w:keepNext/>" : "") + "<w:spacing w:before=\"" + num(twips(r.before)) + "\" w:after=\"" +
         num(twips(r.after)) + "\" w:line=\"" + num(static_cast<std::int64_t>(std::round(r.line * 240))) +
         "\" w:lineRule=\"auto\"/>" +
         (r.outline >= 0 ? "<w:outlineLvl w:val=\"" + std::to_string(r.outline) + "\"/>" : std::string()) +
         "</w:pPr><w:rPr>";
    if (r.code) x += "<w:rFonts w:ascii=\"Courier New\" w:hAnsi=\"Courier New\" w:cs=\"Courier New\"/>";
    if (r.bold) x += "<w:b/>";
    if (r.italic) x += "<w:i/>";
    if (r.colour) x += std::string("<w:color w:val=\"") + r.colour + "\"/>";
    x += "<w:sz w:val=\"" + num(hp) + "\"/><w:szCs w:val=\"" + num(hp) + "\"/></w:rPr></w:style>";
  }
  x += list_styles_xml(doc);
  x += table_styles_xml(doc);
  return x + "<w:style w:type=\"character\" w:styleId=\"Hyperlink\"><w:name w:val=\"Hyperlink\"/><w:rPr>"
             "<w:color w:val=\"0563C1\"/><w:u w:val=\"single\"/></w:rPr></w:style></w:styles>";
}

std::string numbering_xml(const NumberingIds& numbering) {
  std::string x = std::string(kDecl) + "<w:numbering xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">";
  static constexpr const char* bullets[] = {"\xE2\x80\xA2", "\xE2\x97\xA6", "\xE2\x96\xAA"};
  static constexpr const char* formats[] = {"decimal", "lowerLetter", "lowerRoman"};
  for (int abs = 0; abs < 2; ++abs) {
    x += "<w:abstractNum w:abstractNumId=\"" + std::to_string(abs) + "\"><w:multiLevelType w:val=\"hybridMultilevel\"/>";
    for (int i = 0; i < 9; ++i) {
      x += "<w:lvl w:ilvl=\"" + std::to_string(i) + "\"><w:start w:val=\"1\"/><w:numFmt w:val=\"" +
           (abs == 0 ? std::string("bullet") : formats[i % 3]) + "\"/><w:lvlText w:val=\"" +
           (abs == 0 ? std::string(bullets[i % 3]) : "%" + std::to_string(i + 1) + ".") +
           "\"/><w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"" + std::to_string(720 * (i + 1)) +
           "\" w:hanging=\"360\"/></w:pPr>" +
           (abs == 0 ? "<w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\" w:hint=\"default\"/></w:rPr>" : "") +
           "</w:lvl>";
    }
    x += "</w:abstractNum>";
  }
  x += "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>";
  // Every list starts again at 1 unless it starts elsewhere.
  for (std::uint32_t id : numbering.ids) {
    std::map<std::uint8_t, std::uint32_t> starts{{0, 1}};
    if (auto it = numbering.starts.find(id); it != numbering.starts.end())
      for (const auto& [level, start] : it->second) starts[level] = start;
    x += "<w:num w:numId=\"" + std::to_string(id) + "\"><w:abstractNumId w:val=\"1\"/>";
    for (const auto& [level, start] : starts)
      x += "<w:lvlOverride w:ilvl=\"" + std::to_string(level) + "\"><w:startOverride w:val=\"" + std::to_string(start) +
           "\"/></w:lvlOverride>";
    x += "</w:num>";
  }
  return x + "</w:numbering>";
}

std::string rels_xml(const std::vector<std::pair<std::string, std::pair<std::string, std::string>>>& fixed,
                     const std::vector<WriterRel>& rels) {
  std::string x = std::string(kDecl) + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (const auto& [id, tt] : fixed)
    x += "<Relationship Id=\"" + id + "\" Type=\"" + kR + "/" + tt.first + "\" Target=\"" + tt.second + "\"/>";
  for (const WriterRel& r : rels)
    x += "<Relationship Id=\"" + r.id + "\" Type=\"" + kR + "/" + r.type + "\" Target=\"" + esc(r.target) + "\"" +
         (r.external ? " TargetMode=\"External\"" : "") + "/>";
  return x + "</Relationships>";
}

plattform::Result<std::string> write_at(const Doc& doc, std::int64_t unix_seconds) {
  NumberingIds numbering;
  Writer main{doc, numbering, {}, {}, 0, 0};
  const std::string body = body_xml(main, doc.body);

  struct Story {
    std::string kind, xml, rels;
  };
  std::vector<Story> stories;
  std::vector<std::pair<std::string, ImageRef>> media;
  const bool has_header = !doc.header.empty() || doc.watermark_text ||
                          (doc.watermark_picture && doc.watermark_picture->first);
  for (const bool header : {true, false}) {
    if (header ? !has_header : doc.footer.empty()) continue;
    Writer w{doc, numbering, {}, {}, 0, 0};
    const std::string kind = header ? "header" : "footer";
    const std::string root = header ? "hdr" : "ftr";
    const std::string paras = story_xml(w, header ? doc.header : doc.footer, header);
    stories.push_back({kind, std::string(kDecl) + "<w:" + root + " " + kNamespaces + ">" + paras + "</w:" + root + ">",
                       rels_xml({}, w.rels)});
    media.insert(media.end(), w.pictures.begin(), w.pictures.end());
  }
  media.insert(media.end(), main.pictures.begin(), main.pictures.end());
  std::stable_sort(media.begin(), media.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  media.erase(std::unique(media.begin(), media.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
              media.end());

  std::string refs;
  for (const Story& s : stories)
    refs += "<w:" + s.kind + "Reference w:type=\"default\" r:id=\"rId-" + s.kind + "\"/>";
  const std::int64_t pw = twips(doc.page_width), ph = twips(doc.page_height);
  std::string borders;
  if (doc.page_border) {
    borders = "<w:pgBorders w:offsetFrom=\"page\">";
    for (const char* side : {"top", "left", "bottom", "right"})
      borders += std::string("<w:") + side + " w:val=\"single\" w:sz=\"6\" w:space=\"24\" w:color=\"auto\"/>";
    borders += "</w:pgBorders>";
  }
  const std::string document =
      std::string(kDecl) + "<w:document " + kNamespaces + ">" +
      (doc.page_color ? "<w:background w:color=\"" + hex(*doc.page_color) + "\"/>" : std::string()) + "<w:body>" + body +
      "<w:sectPr>" + refs + "<w:pgSz w:w=\"" + num(pw) + "\" w:h=\"" + num(ph) + "\"" +
      (doc.page_width > doc.page_height ? " w:orient=\"landscape\"" : "") + "/><w:pgMar w:top=\"" +
      num(twips(doc.margins[0])) + "\" w:right=\"" + num(twips(doc.margins[1])) + "\" w:bottom=\"" +
      num(twips(doc.margins[2])) + "\" w:left=\"" + num(twips(doc.margins[3])) +
      "\" w:header=\"709\" w:footer=\"709\" w:gutter=\"0\"/>" + borders + "</w:sectPr></w:body></w:document>";

  std::vector<std::pair<std::string, std::pair<std::string, std::string>>> fixed = {
      {"rIdStyles", {"styles", "styles.xml"}},
      {"rIdNumbering", {"numbering", "numbering.xml"}},
      {"rIdSettings", {"settings", "settings.xml"}}};
  for (const Story& s : stories) fixed.push_back({"rId-" + s.kind, {s.kind, s.kind + "1.xml"}});
  const std::string doc_rels = rels_xml(fixed, main.rels);

  std::string types = std::string(kDecl) +
                      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                      "<Default Extension=\"png\" ContentType=\"image/png\"/>"
                      "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"
                      "<Default Extension=\"gif\" ContentType=\"image/gif\"/>"
                      "<Override PartName=\"/word/document.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                      "<Override PartName=\"/word/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
                      "<Override PartName=\"/word/numbering.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml\"/>"
                      "<Override PartName=\"/word/settings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>"
                      "<Override PartName=\"/docProps/core.xml\" ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
                      "<Override PartName=\"/docProps/app.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>";
  for (const Story& s : stories)
    types += "<Override PartName=\"/word/" + s.kind + "1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml." +
             s.kind + "+xml\"/>";
  types += "</Types>";

  const std::string settings =
      std::string(kDecl) + "<w:settings " + kNamespaces + ">" + (doc.page_color ? "<w:displayBackgroundShape/>" : "") +
      "<w:defaultTabStop w:val=\"709\"/><w:compat><w:compatSetting w:name=\"compatibilityMode\" "
      "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"15\"/></w:compat></w:settings>";
  const std::string package_rels =
      std::string(kDecl) + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"" + kR + "/officeDocument\" Target=\"word/document.xml\"/>"
      "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/>"
      "<Relationship Id=\"rId3\" Type=\"" + kR + "/extended-properties\" Target=\"docProps/app.xml\"/></Relationships>";
  const std::string time = timestamp(unix_seconds);
  const std::string core =
      std::string(kDecl) +
      "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><dc:title>" + esc(doc.title) + "</dc:title><dc:creator>" +
      esc(doc.author) + "</dc:creator><cp:lastModifiedBy>" + esc(doc.author) +
      "</cp:lastModifiedBy><dcterms:created xsi:type=\"dcterms:W3CDTF\">" + time +
      "</dcterms:created><dcterms:modified xsi:type=\"dcterms:W3CDTF\">" + time + "</dcterms:modified></cp:coreProperties>";
  const std::string app = std::string(kDecl) +
                          "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
                          "<Application>Penmoro</Application><AppVersion>1.0000</AppVersion></Properties>";
  const std::string styles = styles_xml(doc);
  const std::string numbers = numbering_xml(numbering);

  auto zip = plattform::zip::Writer::create();
  if (!zip) return tl::unexpected(zip.error());
  std::vector<std::pair<std::string, std::string>> entries = {
      {"[Content_Types].xml", types},     {"_rels/.rels", package_rels},
      {"docProps/core.xml", core},        {"docProps/app.xml", app},
      {"word/document.xml", document},    {"word/_rels/document.xml.rels", doc_rels},
      {"word/styles.xml", styles},        {"word/numbering.xml", numbers},
      {"word/settings.xml", settings}};
  for (Story& s : stories) {
    entries.emplace_back("word/" + s.kind + "1.xml", std::move(s.xml));
    entries.emplace_back("word/_rels/" + s.kind + "1.xml.rels", std::move(s.rels));
  }
  for (const auto& [name, img] : media) entries.emplace_back("word/" + name, img->data);
  for (auto& [name, data] : entries)
    if (auto added = zip->add(name, std::move(data)); !added) return tl::unexpected(added.error());
  return zip->finish();
}

plattform::Result<std::string> write(const Doc& doc) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return write_at(doc, std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

}  // namespace penmoro::doc::docx
