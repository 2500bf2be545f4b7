// libFuzzer target for the part readers: the bytes are the XML of the one slide of a fixed
// package whose master, layout, chart, notes, comments and picture the slide can reach
// (rId1 layout, rId2 chart, rId3 picture, rId4 notes, rId5 comments, rId6 video). Any bytes
// give a deck with one slide, never a crash, a hang or unbounded memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plattform/zip/archive.h"
#include "slidora/pptx/reader.h"

namespace {

const std::string kNs =
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

std::string rels(const std::vector<std::pair<std::string, std::string>>& kind_target) {
  std::string s = "<Relationships>";
  int n = 0;
  for (const auto& [kind, target] : kind_target)
    s += "<Relationship Id=\"rId" + std::to_string(++n) +
         "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" + kind + "\" Target=\"" +
         target + "\"/>";
  return s + "</Relationships>";
}

std::string placeholder(int id, const std::string& ph, const std::string& extra = "") {
  return "<p:sp><p:nvSpPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"p\"/><p:cNvSpPr/><p:nvPr>" + ph +
         "</p:nvPr></p:nvSpPr><p:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"914400\" cy=\"914400\"/></a:xfrm>" +
         extra + "</p:spPr><p:txBody><a:bodyPr lIns=\"0\"/><a:lstStyle><a:lvl1pPr><a:defRPr sz=\"2000\"/></a:lvl1pPr>"
         "</a:lstStyle><a:p><a:r><a:t>x</a:t></a:r></a:p></p:txBody></p:sp>";
}

std::vector<std::pair<std::string, std::string>> fixed_parts() {
  const std::string tree = placeholder(2, "<p:ph type=\"title\"/>") + placeholder(3, "<p:ph idx=\"1\"/>") +
                           placeholder(4, "<p:ph type=\"dt\" idx=\"10\"/>");
  return {
      {"[Content_Types].xml", "<Types><Default Extension=\"png\" ContentType=\"image/png\"/>"
                              "<Default Extension=\"mp4\" ContentType=\"video/mp4\"/></Types>"},
      {"_rels/.rels", rels({{"officeDocument", "ppt/presentation.xml"}})},
      {"ppt/presentation.xml", "<p:presentation" + kNs + "><p:sldMasterIdLst><p:sldMasterId r:id=\"rId1\"/>"
                               "</p:sldMasterIdLst><p:sldIdLst><p:sldId id=\"256\" r:id=\"rId2\"/></p:sldIdLst>"
                               "</p:presentation>"},
      {"ppt/_rels/presentation.xml.rels",
       rels({{"slideMaster", "slideMasters/m.xml"}, {"slide", "slides/s.xml"}, {"commentAuthors", "authors.xml"}})},
      {"ppt/authors.xml", "<p:cmAuthorLst" + kNs + "><p:cmAuthor id=\"0\" name=\"a\"/></p:cmAuthorLst>"},
      {"ppt/slideMasters/m.xml", "<p:sldMaster" + kNs + "><p:cSld><p:bg><p:bgRef idx=\"1001\"><a:schemeClr val=\"bg1\"/>"
                                 "</p:bgRef></p:bg><p:spTree>" + tree + "</p:spTree></p:cSld><p:clrMap bg1=\"lt1\" "
                                 "tx1=\"dk1\"/><p:sldLayoutIdLst><p:sldLayoutId r:id=\"rId1\"/></p:sldLayoutIdLst>"
                                 "<p:txStyles><p:titleStyle><a:lvl1pPr algn=\"ctr\"/></p:titleStyle></p:txStyles>"
                                 "</p:sldMaster>"},
      {"ppt/slideMasters/_rels/m.xml.rels", rels({{"slideLayout", "../slideLayouts/l.xml"}})},
      {"ppt/slideLayouts/l.xml", "<p:sldLayout" + kNs + "><p:cSld name=\"l\"><p:spTree>" + tree +
                                 "</p:spTree></p:cSld></p:sldLayout>"},
      {"ppt/slideLayouts/_rels/l.xml.rels", rels({{"slideMaster", "../slideMasters/m.xml"}})},
      {"ppt/slides/_rels/s.xml.rels",
       rels({{"slideLayout", "../slideLayouts/l.xml"}, {"chart", "../charts/c.xml"}, {"image", "../media/i.png"},
             {"notesSlide", "../notes/n.xml"}, {"comments", "../comments/c.xml"}, {"video", "../media/v.mp4"}})},
      {"ppt/charts/c.xml", "<c:chartSpace xmlns:c=\"c\"><c:chart><c:plotArea><c:pieChart><c:ser><c:val><c:numLit>"
                           "<c:ptCount val=\"2\"/><c:pt idx=\"0\"><c:v>1</c:v></c:pt></c:numLit></c:val></c:ser>"
                           "</c:pieChart></c:plotArea></c:chart></c:chartSpace>"},
      {"ppt/media/i.png", "\x89PNG"},
      {"ppt/media/v.mp4", "video"},
      {"ppt/notes/n.xml", "<p:notes" + kNs + "><p:cSld><p:spTree>" + placeholder(2, "<p:ph type=\"body\"/>") +
                          "</p:spTree></p:cSld></p:notes>"},
      {"ppt/comments/c.xml", "<p:cmLst" + kNs + "><p:cm authorId=\"0\" idx=\"1\"><p:text>c</p:text></p:cm></p:cmLst>"},
  };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto parts = fixed_parts();
  auto w = plattform::zip::Writer::create();
  if (!w) __builtin_trap();
  for (const auto& [name, bytes] : parts)
    if (!w->add(name, bytes, plattform::zip::Method::Store)) __builtin_trap();
  if (!w->add("ppt/slides/s.xml", std::string(reinterpret_cast<const char*>(data), size), plattform::zip::Method::Store))
    __builtin_trap();
  auto bytes = w->finish();
  if (!bytes) __builtin_trap();
  auto got = slidora::pptx::read::read_package(*bytes);
  if (got && got->deck.slides.size() != 1) __builtin_trap();
  return 0;
}
