// libFuzzer target for the chart and free-form geometry readers: the bytes up to the first NUL
// are the chart part that two frames of a fixed one-slide package show (rId1), the bytes after
// it are put into a shape's properties in place of its outline ("<a:custGeom>…"). Any bytes
// give a deck of one slide whose chart values and path points are all finite, or an error,
// never a crash, a hang or unbounded memory.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "plattform/zip/archive.h"
#include "slidora/pptx/reader.h"

namespace {

const std::string kNs =
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\""
    " xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\""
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

std::string frame(int id) {
  return "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"" + std::to_string(id) +
         "\" name=\"c\"/><p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr><p:xfrm><a:off x=\"0\" y=\"0\"/>"
         "<a:ext cx=\"914400\" cy=\"914400\"/></p:xfrm><a:graphic><a:graphicData><c:chart r:id=\"rId1\"/>"
         "</a:graphicData></a:graphic></p:graphicFrame>";
}

std::string slide(std::string_view geometry) {
  return "<p:sld" + kNs + "><p:cSld><p:spTree>" + frame(2) + frame(3) +
         "<p:sp><p:nvSpPr><p:cNvPr id=\"4\" name=\"f\"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr><a:xfrm>"
         "<a:off x=\"0\" y=\"0\"/><a:ext cx=\"914400\" cy=\"457200\"/></a:xfrm>" + std::string(geometry) +
         "</p:spPr></p:sp></p:spTree></p:cSld></p:sld>";
}

bool finite(float v) { return std::isfinite(v); }

bool finite(const slidora::model::Seg& s) {
  if (const auto* m = std::get_if<slidora::model::Seg::Move>(&s.v)) return finite(m->x) && finite(m->y);
  if (const auto* l = std::get_if<slidora::model::Seg::Line>(&s.v)) return finite(l->x) && finite(l->y);
  if (const auto* c = std::get_if<slidora::model::Seg::Cubic>(&s.v))
    return finite(c->x1) && finite(c->y1) && finite(c->x2) && finite(c->y2) && finite(c->x) && finite(c->y);
  return true;
}

void check(const slidora::model::Shape& s) {
  if (const auto* ch = std::get_if<slidora::model::Chart>(&s.kind.v))
    for (const slidora::model::Series& ser : ch->series)
      for (double v : ser.values)
        if (!std::isfinite(v)) __builtin_trap();
  if (const auto* p = std::get_if<slidora::model::Kind::Path>(&s.kind.v))
    for (const slidora::model::Path& path : p->paths)
      for (const slidora::model::Seg& seg : path.segs)
        if (!finite(seg)) __builtin_trap();
  if (const auto* g = std::get_if<slidora::model::Kind::Group>(&s.kind.v))
    for (const slidora::model::Shape& m : g->members) check(m);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = in.find('\0');
  const std::string_view chart = in.substr(0, nul);
  const std::string_view geometry = nul == std::string_view::npos ? std::string_view() : in.substr(nul + 1);

  auto w = plattform::zip::Writer::create();
  if (!w) __builtin_trap();
  const std::vector<std::pair<std::string, std::string>> parts = {
      {"[Content_Types].xml", "<Types/>"},
      {"_rels/.rels", rels({{"officeDocument", "ppt/presentation.xml"}})},
      {"ppt/presentation.xml", "<p:presentation" + kNs + "><p:sldIdLst><p:sldId id=\"256\" r:id=\"rId1\"/>"
                               "</p:sldIdLst></p:presentation>"},
      {"ppt/_rels/presentation.xml.rels", rels({{"slide", "slides/s.xml"}})},
      {"ppt/slides/s.xml", slide(geometry)},
      {"ppt/slides/_rels/s.xml.rels", rels({{"chart", "../charts/c.xml"}})},
      {"ppt/charts/c.xml", std::string(chart)},
  };
  for (const auto& [name, bytes] : parts)
    if (!w->add(name, bytes, plattform::zip::Method::Store)) __builtin_trap();
  auto bytes = w->finish();
  if (!bytes) __builtin_trap();
  auto got = slidora::pptx::read::read_package(*bytes);
  if (!got) return 0;
  if (got->deck.slides.size() != 1) __builtin_trap();
  for (const slidora::model::Shape& s : got->deck.slides[0].shapes) check(s);
  return 0;
}
