// A small PowerPoint package built in memory: one master, one layout, one slide with a title
// and a text box, and optionally a chart frame the import cannot keep.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "plattform/zip/archive.h"

namespace fixture {

inline std::string pptx(const std::string& title, bool with_chart) {
  const std::string ns =
      " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
      " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\""
      " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
  auto rels = [](const std::vector<std::pair<std::string, std::string>>& kinds) {
    std::string s = "<Relationships>";
    int n = 0;
    for (const auto& [kind, target] : kinds)
      s += "<Relationship Id=\"rId" + std::to_string(++n) +
           "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" + kind + "\" Target=\"" +
           target + "\"/>";
    return s + "</Relationships>";
  };
  auto sp = [](int id, const std::string& ph, int x, int y, int w, int h, const std::string& text) {
    return "<p:sp><p:nvSpPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"s" + std::to_string(id) +
           "\"/><p:cNvSpPr/><p:nvPr>" + ph + "</p:nvPr></p:nvSpPr>" +
           // No frame of its own: a placeholder takes its layout's.
           (w == 0 ? std::string("<p:spPr/>")
                   : "<p:spPr><a:xfrm><a:off x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                         "\"/><a:ext cx=\"" + std::to_string(w) + "\" cy=\"" + std::to_string(h) +
                         "\"/></a:xfrm></p:spPr>") +
           "<p:txBody><a:bodyPr/><a:p>" +
           (text.empty() ? "" : "<a:r><a:rPr sz=\"3600\"/><a:t>" + text + "</a:t></a:r>") + "</a:p></p:txBody></p:sp>";
  };
  const std::string chart =
      "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"9\" name=\"Diagramm\"/><p:cNvGraphicFramePr/><p:nvPr/>"
      "</p:nvGraphicFramePr><p:xfrm><a:off x=\"914400\" y=\"3657600\"/><a:ext cx=\"3657600\" cy=\"1828800\"/></p:xfrm>"
      "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\">"
      "<c:chart xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" r:id=\"rId9\"/>"
      "</a:graphicData></a:graphic></p:graphicFrame>";
  const std::string master = "<p:sldMaster" + ns + "><p:cSld><p:spTree>" +
                             sp(2, "<p:ph type=\"title\"/>", 457200, 457200, 8229600, 1143000, "") +
                             "</p:spTree></p:cSld><p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\"/>"
                             "<p:sldLayoutIdLst><p:sldLayoutId r:id=\"rId1\"/></p:sldLayoutIdLst></p:sldMaster>";
  const std::string layout = "<p:sldLayout" + ns + "><p:cSld name=\"Titel\"><p:spTree>" +
                             sp(2, "<p:ph type=\"title\"/>", 457200, 457200, 8229600, 1143000, "") +
                             "</p:spTree></p:cSld></p:sldLayout>";
  const std::string slide = "<p:sld" + ns + "><p:cSld><p:spTree>" + sp(2, "<p:ph type=\"title\"/>", 0, 0, 0, 0, title) +
                            sp(3, "", 914400, 2057400, 7315200, 914400, "Zweite Zeile aus der Datei") +
                            (with_chart ? chart : "") + "</p:spTree></p:cSld></p:sld>";
  auto w = plattform::zip::Writer::create();
  if (!w) return {};
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"[Content_Types].xml", "<Types/>"},
      {"_rels/.rels", rels({{"officeDocument", "ppt/presentation.xml"}})},
      {"ppt/presentation.xml", "<p:presentation" + ns +
                                   "><p:sldMasterIdLst><p:sldMasterId r:id=\"rId1\"/></p:sldMasterIdLst><p:sldIdLst>"
                                   "<p:sldId id=\"256\" r:id=\"rId2\"/></p:sldIdLst><p:sldSz cx=\"9144000\" "
                                   "cy=\"6858000\"/></p:presentation>"},
      {"ppt/_rels/presentation.xml.rels", rels({{"slideMaster", "slideMasters/m.xml"}, {"slide", "slides/s.xml"}})},
      {"ppt/slideMasters/m.xml", master},
      {"ppt/slideMasters/_rels/m.xml.rels", rels({{"slideLayout", "../slideLayouts/l.xml"}})},
      {"ppt/slideLayouts/l.xml", layout},
      {"ppt/slideLayouts/_rels/l.xml.rels", rels({{"slideMaster", "../slideMasters/m.xml"}})},
      {"ppt/slides/s.xml", slide},
      {"ppt/slides/_rels/s.xml.rels", rels({{"slideLayout", "../slideLayouts/l.xml"}})},
  };
  for (const auto& [name, data] : entries)
    if (!w->add(name, data)) return {};
  auto bytes = w->finish();
  return bytes ? *bytes : std::string();
}

// The fixture's package with one picture for each of `metafiles` (file name, bytes) on its slide.
inline std::string with_pictures(const std::vector<std::pair<std::string, std::string>>& metafiles) {
  const std::string plain = pptx("Bilder", false);  // the reader reads from it
  auto in = plattform::zip::Reader::open(plain);
  auto out = plattform::zip::Writer::create();
  if (!in || !out) return {};
  std::string pictures, rels = "<Relationships><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
                                "officeDocument/2006/relationships/slideLayout\" Target=\"../slideLayouts/l.xml\"/>";
  for (std::size_t i = 0; i < metafiles.size(); ++i) {
    const std::string id = "rId" + std::to_string(i + 2);
    rels += "<Relationship Id=\"" + id + "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
            "relationships/image\" Target=\"../media/" + metafiles[i].first + "\"/>";
    pictures += "<p:pic><p:nvPicPr><p:cNvPr id=\"" + std::to_string(20 + i) + "\" name=\"Bild\"/><p:cNvPicPr/><p:nvPr/>"
                "</p:nvPicPr><p:blipFill><a:blip r:embed=\"" + id + "\"/></p:blipFill><p:spPr><a:xfrm><a:off x=\"0\" "
                "y=\"0\"/><a:ext cx=\"914400\" cy=\"914400\"/></a:xfrm></p:spPr></p:pic>";
    if (!out->add("ppt/media/" + metafiles[i].first, metafiles[i].second)) return {};
  }
  for (std::size_t i = 0; i < in->names().size(); ++i) {
    const std::string& name = in->names()[i];
    auto data = in->read(i, 1u << 20);
    if (!data) return {};
    if (name == "ppt/slides/s.xml") data->insert(data->rfind("</p:spTree>"), pictures);
    if (name == "ppt/slides/_rels/s.xml.rels") *data = rels + "</Relationships>";
    if (!out->add(name, std::move(*data))) return {};
  }
  auto bytes = out->finish();
  return bytes ? *bytes : std::string();
}

}  // namespace fixture
