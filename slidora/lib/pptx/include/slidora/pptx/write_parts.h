// The pieces of the PowerPoint export: the package being collected, the context of the part
// being written, the fixed texts, the conversions of model values and the part writers. Every
// writer appends plain text to one growing buffer per part; none of them fails.
#pragma once

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "slidora/model/deck.h"

namespace slidora::pptx::write {

inline constexpr std::string_view XML_DECL = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
inline constexpr std::string_view PML_NAMESPACES =
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"";
inline constexpr std::string_view MC_NAMESPACES =
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
    "xmlns:p14=\"http://schemas.microsoft.com/office/powerpoint/2010/main\"";
inline constexpr std::string_view CT_PREFIX = "application/vnd.openxmlformats-officedocument.";
// Our own marks (a finished comment, the chart extension) live in this namespace.
inline constexpr std::string_view OWN_NAMESPACE = "urn:kelmont:slidora";

// Content types, each the suffix after CT_PREFIX unless it is a whole type.
namespace ct {
inline constexpr std::string_view LAYOUT = "presentationml.slideLayout+xml";
inline constexpr std::string_view MASTER = "presentationml.slideMaster+xml";
inline constexpr std::string_view THEME = "theme+xml";
inline constexpr std::string_view SLIDE = "presentationml.slide+xml";
inline constexpr std::string_view NOTES_SLIDE = "presentationml.notesSlide+xml";
inline constexpr std::string_view NOTES_MASTER = "presentationml.notesMaster+xml";
inline constexpr std::string_view COMMENTS = "presentationml.comments+xml";
inline constexpr std::string_view COMMENT_AUTHORS = "presentationml.commentAuthors+xml";
inline constexpr std::string_view PRESENTATION = "presentationml.presentation.main+xml";
inline constexpr std::string_view PRES_PROPS = "presentationml.presProps+xml";
inline constexpr std::string_view VIEW_PROPS = "presentationml.viewProps+xml";
inline constexpr std::string_view TABLE_STYLES = "presentationml.tableStyles+xml";
inline constexpr std::string_view CORE_PROPS = "application/vnd.openxmlformats-package.core-properties+xml";
inline constexpr std::string_view APP_PROPS = "extended-properties+xml";
inline constexpr std::string_view CHART = "application/vnd.openxmlformats-officedocument.drawingml.chart+xml";
}  // namespace ct
std::string content_type(std::string_view suffix);  // CT_PREFIX + suffix

// "ppt/slides/slide3.xml" → "ppt/slides/_rels/slide3.xml.rels"; "x.xml" → "_rels/x.xml.rels".
std::string rels_part_name(std::string_view part);

// --- Text and numbers ---------------------------------------------------------------------

// Markup characters as entities; tab, line feed and carriage return as character references
// (so attribute values keep them); other controls, U+FFFE and U+FFFF dropped; ill-formed
// UTF-8 as U+FFFD.
std::string xml_escape(std::string_view text);
void append_escaped(std::string& out, std::string_view text);
// The decimal digits of a number, appended without a temporary text.
inline void append_int(std::string& out, std::int64_t value) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}
// ` name="value"` for a number; `head` holds the space, the name and `="`.
inline void number_attr(std::string& out, std::string_view head, std::int64_t value) {
  out += head;
  append_int(out, value);
  out += '"';
}

inline constexpr std::int64_t EMU_MAX = 27273042316900;  // 2147483647 × 12700
enum class Range : std::uint8_t { Position, Size };
// Points to EMU, halves away from zero, NaN as 0, clamped to the range.
std::int64_t emu(double points, Range range);
// Degrees to 60000ths, taken modulo 360 first.
std::int64_t angle(float degrees);
// value × 100000, halves away from zero (double precision).
std::int64_t fraction(double value);
// The colour with its alpha byte scaled by `alpha` when that is below 1.
slidora::model::Color scale_alpha(const slidora::model::Color& color, float alpha);
// Shortest text that reads back to the same double, never with an exponent.
std::string number_text(double value);
// Halves away from zero in single precision, saturating.
std::int64_t round_f(float value);

// One DrawingML colour element: theme slots as scheme colours with lumMod/lumOff, RGB as
// srgbClr, alpha below 255 as an alpha child.
void write_color(const slidora::model::Color& color, std::string& out);

// --- Package and part context -------------------------------------------------------------

struct Rel {
  std::string type;  // full URI
  std::string target;
  bool external = false;
};
using RelList = std::vector<Rel>;

// "rIdN" of an equal entry, else of a new one; a type not starting with "http" gets the
// office relationships prefix.
std::string add_rel(RelList& rels, std::string_view type, std::string_view target, bool external = false);
std::string write_rels_part(const RelList& rels);

struct Package {
  std::vector<std::pair<std::string, std::string>> files;      // part name → bytes, in order
  std::vector<std::pair<std::string, std::string>> overrides;  // "/" + part name → type
  std::map<std::string, std::string> defaults;                 // extension → MIME type
  std::map<std::string, std::string> media_parts;              // media name → part name
  // Media parts listed in `files` with empty bytes: their bytes stay the deck's.
  std::unordered_map<std::string, slidora::model::MediaBytes> media_bytes;
  // The media part names taken, as given and with ASCII letters lower-cased.
  std::unordered_set<std::string> media_names, media_folded;
  std::uint64_t chart_count = 0;
  std::uint32_t field_count = 0;
  std::uint64_t media_name_checks = 0;  // names looked up to find a free media part name
};

void add_part(Package& pkg, std::string name, std::string type, std::string bytes);

struct PartCtx {
  PartCtx(std::string number, const slidora::model::Deck& d, Package& p)
      : number_text(std::move(number)), deck(d), package(p) {}

  RelList rels;
  std::string number_text;  // what slide-number fields show
  const slidora::model::Deck& deck;
  Package& package;
  std::unordered_map<std::uint64_t, std::uint32_t> ids;
  std::unordered_map<std::uint64_t, std::uint32_t> anim_ids;
  std::unordered_set<std::uint32_t> text_ids;
  std::uint32_t next_id = 2;
  float alpha = 1;
  slidora::model::Slot text_slot = slidora::model::Slot::Dk1;  // the slide's text colour, which charts show
};

std::string add_rel(PartCtx& ctx, std::string_view type, std::string_view target, bool external = false);
// The external hyperlink relationship of a link, spaces as "%20".
std::string link_rel(PartCtx& ctx, std::string_view target);

std::string media_file_name(std::string_view media);
// The part a deck media item is stored under, added the first time; nothing when the deck
// has no such media. `mime` stands for extensions the table does not know.
std::optional<std::string> media_part(Package& pkg, const slidora::model::Deck& deck, std::string_view media,
                                      std::string_view mime = {});
std::optional<std::string> image_rel(PartCtx& ctx, std::string_view media);
// "ppt/media/poster.png", added once: the still of clips that have none.
void ensure_poster(Package& pkg);
std::string_view poster_png();

// --- Shapes, text, tables, charts --------------------------------------------------------

void write_sp_tree(PartCtx& ctx, std::string& out, const std::vector<slidora::model::Shape>& shapes, bool layout_mode);
void write_shape(PartCtx& ctx, std::string& out, const slidora::model::Shape& shape, std::uint32_t xml_id, bool layout_mode);

void write_c_nv_pr(std::string& out, const slidora::model::Shape& shape, std::uint32_t xml_id, std::string_view inner);
void write_c_nv_pr_linked(PartCtx& ctx, std::string& out, const slidora::model::Shape& shape, std::uint32_t xml_id);
std::string locks_element(std::string_view tag, std::optional<slidora::model::PhKind> placeholder, bool locked,
                          std::string_view extra);
void write_nv_pr(std::string& out, const std::optional<slidora::model::Placeholder>& placeholder);
void write_xfrm(std::string& out, std::string_view tag, const slidora::model::Shape& shape, bool child_frame);
void write_graphic_frame_head(PartCtx& ctx, std::string& out, const slidora::model::Shape& shape, std::uint32_t xml_id);

void write_sp_pr(PartCtx& ctx, std::string& out, const slidora::model::Shape& shape, std::string_view geometry);
std::string preset_geometry(std::string_view preset, const std::vector<float>& adj);
std::string custom_geometry(const std::vector<slidora::model::Path>& paths);
void write_line(std::string& out, std::string_view element, const slidora::model::Line& line, float alpha);

void write_fill(PartCtx& ctx, std::string& out, const slidora::model::Fill& fill, float alpha);
std::string blip_element(std::string_view rel_id, const slidora::model::Adjust& adjust, float alpha);

void write_text_body(PartCtx& ctx, std::string& out, std::string_view element, const slidora::model::TextBody& body,
                     std::optional<std::string_view> prompt);
void write_paragraph(PartCtx& ctx, std::string& out, const slidora::model::Para& para);
void write_para_props(PartCtx& ctx, std::string& out, std::string_view element, const slidora::model::Para& para,
                      const slidora::model::RunStyle* end);
void write_run_props(PartCtx& ctx, std::string& out, std::string_view element, const slidora::model::RunStyle& style);

void write_table(PartCtx& ctx, std::string& out, const slidora::model::Shape& shape);
void write_chart_part(PartCtx& ctx, std::string& out, const slidora::model::Shape& shape, std::uint32_t xml_id);
void write_num_ref(std::string& out, std::string_view element, std::size_t column, const std::vector<double>& values);
// Spreadsheet column letters of a column counted from 1.
std::string column_letters(std::size_t column);

// --- Slides and the parts around them ----------------------------------------------------

std::string write_theme(const slidora::model::Theme& theme);
void write_layouts_and_master(const slidora::model::Deck& deck, Package& pkg);
void text_style_level(std::string& out, int level, std::int64_t margin, std::int64_t indent,
                      std::string_view extra, int size);

struct Author {
  std::string name;
  std::uint64_t count = 0;
};
using Authors = std::vector<Author>;

bool blank(std::string_view text);  // nothing left after trimming white space
void write_slide(const slidora::model::Deck& deck, const slidora::model::Slide& slide, std::size_t n, Package& pkg,  // kept public
                 RelList& pres_rels, std::string& slide_ids, Authors& authors);
// The two halves of write_slide: the slide's parts (notes, comments, the slide and its
// relationships), then its entry in the presentation's relationships and slide list.
void write_slide_parts(const slidora::model::Deck& deck, const slidora::model::Slide& slide, std::size_t n, Package& pkg,
                       Authors& authors);
void list_slide(std::size_t n, RelList& pres_rels, std::string& slide_ids);
// Milliseconds of seconds, clamped to a day; NaN as 0.
std::int64_t ms(float seconds);
void write_transition(const slidora::model::Transition& t, std::string& out);
void write_timing(const std::vector<slidora::model::Anim>& anims, const PartCtx& ctx, std::string& out);
void write_notes_slide(std::string_view notes, std::size_t n, Package& pkg);
std::string write_notes_master(const slidora::model::Deck& deck, Package& pkg, RelList& pres_rels);

void write_comments_part(const std::vector<slidora::model::Comment>& comments, std::size_t n, Authors& authors,
                         Package& pkg);
void write_comment_authors(const Authors& authors, Package& pkg, RelList& pres_rels);
std::string author_initials(std::string_view name);
// Appends one p:cm; gives (author id, comment index).
std::pair<std::size_t, std::uint64_t> write_comment(Authors& authors, std::string& out, std::string_view author,
                                                    std::string_view date, float x, float y,
                                                    std::string_view text, std::string_view ext);
std::optional<std::string> w3c_date(std::string_view text);
std::optional<unsigned> two_digit_field(std::string_view text, std::size_t pos);

void write_presentation_part(const slidora::model::Deck& deck, Package& pkg, RelList& pres_rels,
                             std::string_view slide_ids, const std::optional<std::string>& notes_master_rel);
void write_document_properties(const slidora::model::Deck& deck, Package& pkg);

// Every part of the package in order, the content types not yet among them.
Package build_package(const slidora::model::Deck& deck);
std::string content_types(const Package& pkg);

}  // namespace slidora::pptx::write
