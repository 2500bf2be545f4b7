// Hostile files for the window tests, made in the test's folder: a broken archive, a long but
// legal PowerPoint file, a chart whose legend claims extents of 1e300, and a native deck whose
// picture inflates to 2 GB. Also the window test's way to hand a file to the running program
// as a second `slidora FILE` does.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "slidora/model/container.h"
#include "slidora/model/design.h"
#include "slidora/model/file.h"
#include "slidora/model/layout.h"
#include "plattform/files.h"
#include "plattform/zip/archive.h"

namespace hostile {

namespace fs = std::filesystem;

inline const std::string NS =
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

inline std::string rels(const std::vector<std::pair<std::string, std::string>>& kinds) {
  std::string s = "<Relationships>";
  int n = 1;
  for (const auto& [kind, target] : kinds)
    s += "<Relationship Id=\"rId" + std::to_string(n++) +
         "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" + kind + "\" Target=\"" +
         target + "\"/>";
  return s + "</Relationships>";
}

inline std::string text_shape(int id, const std::string& ph, const std::string& text, int y = 0) {
  const std::string frame = ph.empty() ? "<p:spPr><a:xfrm><a:off x=\"914400\" y=\"" + std::to_string(1828800 + y) +
                                             "\"/><a:ext cx=\"7315200\" cy=\"914400\"/></a:xfrm></p:spPr>"
                                       : "<p:spPr/>";
  return "<p:sp><p:nvSpPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"s" + std::to_string(id) +
         "\"/><p:cNvSpPr/><p:nvPr>" + ph + "</p:nvPr></p:nvSpPr>" + frame + "<p:txBody><a:bodyPr/><a:p><a:r><a:t>" +
         text + "</a:t></a:r></a:p></p:txBody></p:sp>";
}

// A column chart of one series whose legend is laid out 1e300 of the chart's size wide and high,
// at 1e300.
inline std::string wild_legend_chart() {
  return "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\""
         " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><c:chart><c:plotArea><c:layout/>"
         "<c:barChart><c:barDir val=\"col\"/><c:grouping val=\"clustered\"/><c:ser><c:idx val=\"0\"/>"
         "<c:tx><c:v>Umsatz</c:v></c:tx>"
         "<c:cat><c:strRef><c:strCache><c:ptCount val=\"2\"/><c:pt idx=\"0\"><c:v>Nord</c:v></c:pt>"
         "<c:pt idx=\"1\"><c:v>Süd</c:v></c:pt></c:strCache></c:strRef></c:cat>"
         "<c:val><c:numRef><c:numCache><c:ptCount val=\"2\"/><c:pt idx=\"0\"><c:v>3</c:v></c:pt>"
         "<c:pt idx=\"1\"><c:v>5</c:v></c:pt></c:numCache></c:numRef></c:val></c:ser></c:barChart></c:plotArea>"
         "<c:legend><c:legendPos val=\"r\"/><c:layout><c:manualLayout><c:xMode val=\"edge\"/><c:yMode val=\"edge\"/>"
         "<c:x val=\"1e300\"/><c:y val=\"1e300\"/><c:w val=\"1e300\"/><c:h val=\"1e300\"/></c:manualLayout></c:layout>"
         "<c:overlay val=\"0\"/></c:legend></c:chart></c:chartSpace>";
}

// A PowerPoint package of `slides` slides, each with a title and a line of text; the first one
// also with the chart above when `chart`.
inline std::string pptx(std::size_t slides, bool chart) {
  const std::string master = "<p:sldMaster" + NS + "><p:cSld><p:spTree>" + text_shape(2, "<p:ph type=\"title\"/>", "") +
                             "</p:spTree></p:cSld><p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\"/>"
                             "<p:sldLayoutIdLst><p:sldLayoutId r:id=\"rId1\"/></p:sldLayoutIdLst></p:sldMaster>";
  const std::string layout = "<p:sldLayout" + NS + "><p:cSld name=\"Titel\"><p:spTree>" +
                             text_shape(2, "<p:ph type=\"title\"/>", "") + "</p:spTree></p:cSld></p:sldLayout>";
  const std::string frame =
      "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"9\" name=\"Diagramm\"/><p:cNvGraphicFramePr/><p:nvPr/>"
      "</p:nvGraphicFramePr><p:xfrm><a:off x=\"914400\" y=\"3200400\"/><a:ext cx=\"5486400\" cy=\"2743200\"/></p:xfrm>"
      "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\">"
      "<c:chart xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" r:id=\"rId2\"/>"
      "</a:graphicData></a:graphic></p:graphicFrame>";
  std::string ids;
  std::vector<std::pair<std::string, std::string>> pres_rels = {{"slideMaster", "slideMasters/m.xml"}};
  std::vector<std::pair<std::string, std::string>> entries = {
      {"[Content_Types].xml", "<Types/>"},
      {"_rels/.rels", rels({{"officeDocument", "ppt/presentation.xml"}})},
      {"ppt/slideMasters/m.xml", master},
      {"ppt/slideMasters/_rels/m.xml.rels", rels({{"slideLayout", "../slideLayouts/l.xml"}})},
      {"ppt/slideLayouts/l.xml", layout},
      {"ppt/slideLayouts/_rels/l.xml.rels", rels({{"slideMaster", "../slideMasters/m.xml"}})},
  };
  for (std::size_t i = 0; i < slides; ++i) {
    const std::string n = std::to_string(i + 1);
    ids += "<p:sldId id=\"" + std::to_string(256 + i) + "\" r:id=\"rId" + std::to_string(i + 2) + "\"/>";
    pres_rels.emplace_back("slide", "slides/s" + n + ".xml");
    const bool with_chart = chart && i == 0;
    entries.emplace_back("ppt/slides/s" + n + ".xml",
                         "<p:sld" + NS + "><p:cSld><p:spTree>" + text_shape(2, "<p:ph type=\"title\"/>", "Folie " + n) +
                             text_shape(3, "", "Zeile aus der Datei, Folie " + n) + (with_chart ? frame : "") +
                             "</p:spTree></p:cSld></p:sld>");
    std::vector<std::pair<std::string, std::string>> own = {{"slideLayout", "../slideLayouts/l.xml"}};
    if (with_chart) own.emplace_back("chart", "../charts/c1.xml");
    entries.emplace_back("ppt/slides/_rels/s" + n + ".xml.rels", rels(own));
  }
  if (chart) entries.emplace_back("ppt/charts/c1.xml", wild_legend_chart());
  entries.emplace_back("ppt/presentation.xml", "<p:presentation" + NS +
                                                   "><p:sldMasterIdLst><p:sldMasterId r:id=\"rId1\"/></p:sldMasterIdLst>"
                                                   "<p:sldIdLst>" + ids +
                                                   "</p:sldIdLst><p:sldSz cx=\"9144000\" cy=\"6858000\"/></p:presentation>");
  entries.emplace_back("ppt/_rels/presentation.xml.rels", rels(pres_rels));
  auto w = plattform::zip::Writer::create();
  if (!w) return {};
  for (const auto& [name, data] : entries)
    if (!w->add(name, data)) return {};
  auto bytes = w->finish();
  return bytes ? *bytes : std::string();
}

// A ZIP archive's local header, central record and end, for entries given as they are stored.
struct Stored {
  std::string name;
  std::uint16_t method = 0;  // 0 stored, 8 deflated
  std::string data;          // as stored
  std::uint32_t crc = 0;
  std::uint32_t size = 0;    // inflated
};

inline void put16(std::string& s, std::uint32_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>((v >> 8) & 0xff);
}
inline void put32(std::string& s, std::uint32_t v) {
  put16(s, v & 0xffff);
  put16(s, v >> 16);
}

inline std::string zip(const std::vector<Stored>& entries) {
  std::string out, central;
  for (const Stored& e : entries) {
    const auto offset = static_cast<std::uint32_t>(out.size());
    const auto header = [&](std::string& s, bool local) {
      put32(s, local ? 0x04034b50 : 0x02014b50);
      if (!local) put16(s, 20);
      put16(s, 20);
      put16(s, 0);
      put16(s, e.method);
      put16(s, 0);
      put16(s, 0x21);  // 1980-01-01
      put32(s, e.crc);
      put32(s, static_cast<std::uint32_t>(e.data.size()));
      put32(s, e.size);
      put16(s, static_cast<std::uint32_t>(e.name.size()));
      put16(s, 0);
      if (!local) {
        put16(s, 0);
        put16(s, 0);
        put16(s, 0);
        put32(s, 0);
        put32(s, offset);
      }
      s += e.name;
    };
    header(out, true);
    out += e.data;
    header(central, false);
  }
  const auto at = static_cast<std::uint32_t>(out.size());
  out += central;
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  put16(out, static_cast<std::uint32_t>(entries.size()));
  put16(out, static_cast<std::uint32_t>(entries.size()));
  put32(out, static_cast<std::uint32_t>(central.size()));
  put32(out, at);
  put16(out, 0);
  return out;
}

inline Stored deflated(std::string name, const std::string& bytes) {
  Stored e{std::move(name), 8, {}, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()),
                                                                      static_cast<uInt>(bytes.size()))),
           static_cast<std::uint32_t>(bytes.size())};
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  e.data.resize(deflateBound(&z, bytes.size()));
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(e.data.data());
  z.avail_out = static_cast<uInt>(e.data.size());
  deflate(&z, Z_FINISH);
  e.data.resize(z.total_out);
  deflateEnd(&z);
  return e;
}

// 2 GiB of zeros as one deflated entry of some 2 MB: after a full flush the compressor starts
// afresh, so each 16 MiB piece comes out the same and is repeated instead of compressed again.
inline Stored zeros_2gib(std::string name) {
  constexpr std::size_t PIECE = std::size_t{16} << 20, PIECES = 128;
  const std::string zero(PIECE, '\0');
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  auto squeeze = [&](const std::string& in, int flush) {
    std::string out(deflateBound(&z, in.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, flush);
    out.resize(out.size() - z.avail_out);
    return out;
  };
  const std::string piece = squeeze(zero, Z_FULL_FLUSH);
  const std::string end = squeeze({}, Z_FINISH);
  deflateEnd(&z);
  const uLong piece_crc = crc32(0, reinterpret_cast<const Bytef*>(zero.data()), static_cast<uInt>(PIECE));
  uLong crc = 0;
  Stored e{std::move(name), 8, {}, 0, static_cast<std::uint32_t>(PIECE * PIECES)};
  for (std::size_t i = 0; i < PIECES; ++i) {
    e.data += piece;
    crc = i == 0 ? piece_crc : crc32_combine(crc, piece_crc, static_cast<z_off_t>(PIECE));
  }
  e.data += end;
  e.crc = static_cast<std::uint32_t>(crc);
  return e;
}

// A native deck with a picture whose media entry inflates to 2 GiB.
inline std::string media_bomb() {
  slidora::model::Deck deck = slidora::model::templates::new_deck("Klar", "", "2026-12-17 09:00:00");
  slidora::model::Shape picture = slidora::model::Shape::geom(++deck.next_id, "Bild", {100, 100, 400, 300}, "rect");
  picture.kind.v = slidora::model::Kind::Picture{"0123456789abcdef.png", {}};
  deck.slides.front().shapes.push_back(std::move(picture));
  deck.media["0123456789abcdef.png"] = std::make_shared<const std::string>("klein");
  auto json = slidora::model::file::unpack(slidora::model::file::save(deck));
  if (!json) return {};
  const std::string mime(slidora::model::file::MIME_TYPE);
  return zip({Stored{"mimetype", 0, mime,
                     static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(mime.data()),
                                                      static_cast<uInt>(mime.size()))),
                     static_cast<std::uint32_t>(mime.size())},
              deflated("deck.json", *json), zeros_2gib("media/0123456789abcdef.png")});
}

// Bytes that start like an archive and are none.
inline std::string broken_archive() {
  std::string s("PK\x03\x04", 4);
  for (int i = 0; i < 4096; ++i) s += static_cast<char>((i * 7919 + 13) & 0xff);
  return s;
}

}  // namespace hostile
