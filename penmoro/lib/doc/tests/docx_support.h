// Small Word packages for the reader and writer tests, built from XML texts in memory.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "penmoro/doc/docx.h"
#include "plattform/zip/archive.h"

namespace penmoro::doc::testing {

inline constexpr const char* kW =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:v=\"urn:schemas-microsoft-com:vml\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"";

using Parts = std::vector<std::pair<std::string, std::string>>;

inline std::string zip_of(const Parts& parts) {
  auto zip = plattform::zip::Writer::create();
  EXPECT_TRUE(zip);
  for (const auto& [name, data] : parts) EXPECT_TRUE(zip->add(name, data));
  auto bytes = zip->finish();
  EXPECT_TRUE(bytes);
  return bytes ? *bytes : std::string();
}

// A main part whose w:body holds the given XML (and the root, for a background).
inline std::string document_xml(const std::string& body, const std::string& before_body = "") {
  return std::string("<w:document ") + kW + ">" + before_body + "<w:body>" + body + "</w:body></w:document>";
}

inline std::string package(const std::string& body, Parts more = {}) {
  more.insert(more.begin(), {"word/document.xml", document_xml(body)});
  return zip_of(more);
}

inline Doc read_ok(const std::string& bytes) {
  auto d = docx::read(bytes);
  EXPECT_TRUE(d) << (d ? "" : d.error().message);
  return d ? std::move(*d) : Doc{};
}

inline Doc read_body(const std::string& body, Parts more = {}) { return read_ok(package(body, std::move(more))); }

inline std::uint32_t lost_count(const Doc& d, Lost kind) {
  for (const auto& [k, n] : d.lost)
    if (k == kind) return n;
  return 0;
}

// A PNG header of the given size in pixels.
inline std::string png_of(std::uint32_t w, std::uint32_t h) {
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (std::uint32_t v : {w, h})
    for (int i = 3; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  s += std::string("\x08\x06\0\0\0", 5);
  return s;
}

}  // namespace penmoro::doc::testing
