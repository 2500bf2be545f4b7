// libFuzzer target for the XML side of the Word reader: the input is the main document part
// of an otherwise fixed package, so mutations reach the walks instead of the ZIP layer; what
// reads must also be stable through writing and reading again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "penmoro/doc/docx.h"
#include "penmoro/doc/docx_write.h"
#include "plattform/zip/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto zip = plattform::zip::Writer::create();
  if (!zip) return 0;
  const std::string part(reinterpret_cast<const char*>(data), size);
  if (!zip->add("word/document.xml", part, plattform::zip::Method::Store)) return 0;
  // The same bytes serve as a header part and as the numbering and style sheets.
  (void)zip->add("word/header1.xml", part, plattform::zip::Method::Store);
  (void)zip->add("word/styles.xml", part, plattform::zip::Method::Store);
  (void)zip->add("word/numbering.xml", part, plattform::zip::Method::Store);
  (void)zip->add("word/_rels/document.xml.rels",
                 "<Relationships><Relationship Id=\"rId1\" Target=\"header1.xml\"/>"
                 "<Relationship Id=\"rId2\" Target=\"media/a.png\"/></Relationships>",
                 plattform::zip::Method::Store);
  (void)zip->add("word/media/a.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x02\0\0\0\x03", 24),
                 plattform::zip::Method::Store);
  auto bytes = zip->finish();
  if (!bytes) return 0;
  auto d = penmoro::doc::docx::read(*bytes);
  if (!d) {
    if (d.error().message.find('\n') != std::string::npos) __builtin_trap();
    return 0;
  }
  // Writing rounds lengths to the file's units once; after that a document read back from
  // what we wrote stays the same through further writes and reads.
  auto round = [](const penmoro::doc::Doc& in) {
    auto bytes = penmoro::doc::docx::write_at(in, 0);
    if (!bytes) __builtin_trap();
    auto back = penmoro::doc::docx::read(*bytes);
    if (!back) __builtin_trap();
    back->tidy();
    back->lost.clear();
    return std::move(*back);
  };
  const penmoro::doc::Doc once = round(*d);
  if (!(round(once) == once)) __builtin_trap();
  return 0;
}
