// The pieces of the Word package writer: the context of one part, relationships, pictures,
// numbering ids, and the XML of paragraphs, runs, styles and numbering.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "penmoro/doc/model.h"
#include "plattform/result.h"

namespace penmoro::doc::docx {

// The bytes of a .docx package with the given time (seconds since 1970) in its properties.
plattform::Result<std::string> write_at(const Doc& doc, std::int64_t unix_seconds);

struct WriterRel {
  std::string id, target, type;  // type: "hyperlink", "image", ...
  bool external = false;
};

// Numbering ids handed out in every part of one package, so that numbering.xml declares
// each id any part uses. 1 is the bullet list; numbered lists get 2, 3, ...
struct NumberingIds {
  std::vector<std::uint32_t> ids;
  // The numbers a list's levels start at, where not at 1 (level 0) or counting on (deeper).
  std::map<std::uint32_t, std::map<std::uint8_t, std::uint32_t>> starts;
  std::uint32_t allocate() {
    const auto id = static_cast<std::uint32_t>(ids.size() + 2);
    ids.push_back(id);
    return id;
  }
};

// The context of one XML part being written.
struct Writer {
  const Doc& doc;
  NumberingIds& numbering;
  std::vector<WriterRel> rels;
  std::vector<std::pair<std::string, ImageRef>> pictures;  // media name, picture
  std::uint32_t heading_num = 0;
  std::uint32_t picture_counter = 0;
  std::map<std::uint32_t, std::array<std::uint32_t, 9>> counts = {};  // by numbering id: the last numbers
};

std::string relate(Writer& w, std::string_view type, std::string_view target, bool external);
std::string picture_rel(Writer& w, const ImageRef& picture);
std::string rels_xml(const std::vector<std::pair<std::string, std::pair<std::string, std::string>>>& fixed,
                     const std::vector<WriterRel>& rels);

std::string rpr_xml(const CharFormat& f);
std::string run_xml(Writer& w, const Run& run);
std::string para_xml(Writer& w, const Para& p, std::uint32_t& list_state);
// The body paragraphs and tables.
std::string body_xml(Writer& w, const std::vector<Para>& paras);
// Header or footer paragraphs, the header's watermark runs in its first paragraph.
std::string story_xml(Writer& w, const std::vector<Para>& paras, bool header);

std::string styles_xml(const Doc& doc);
// The style a plain list paragraph is written with, as other programs name their list
// levels ("List Bullet 2"); empty for other paragraphs and levels below the fifth.
inline constexpr std::uint8_t kListStyleLevels = 5;
std::string list_style_id(const Para& p);
// The six borders of a grid of single lines; no colour: automatic.
std::string grid_borders_xml(const std::optional<Rgb>& colour, float width);
// The id a table style is written under: the file's own, kept to safe letters and clear of
// the ids of our paragraph and character styles.
std::string table_style_id(const Doc& doc, const TableStyle& style);
std::string numbering_xml(const NumberingIds& numbering);

// Model lengths to file units: halves away from zero, saturating, NaN as 0.
std::int64_t twips(double points);
std::int64_t half_points(double points);
std::int64_t emu(double points);  // truncated toward zero
std::string hex(const Rgb& c);    // "1A2B3C"

}  // namespace penmoro::doc::docx
