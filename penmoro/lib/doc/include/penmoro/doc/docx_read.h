// The pieces of the Word package reader: the reader state, the parsed XML it walks and the
// steps for styles, paragraphs, runs, tables, page setup and the scan for unkept features.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "penmoro/doc/model.h"
#include "plattform/read_budget.h"
#include "plattform/result.h"


namespace plattform::zip {
class Reader;
}

namespace penmoro::doc::docx {

struct XmlNode;
using Node = XmlNode;

// Caps on what a package may give out: per entry and in total.
inline constexpr std::uint64_t kEntryLimit = std::uint64_t{256} << 20;
inline constexpr std::uint64_t kPackageLimit = std::uint64_t{1} << 30;
// A picture's part is inflated when a drawing uses it, and only up to this size.
inline constexpr std::uint64_t kPictureLimit = std::uint64_t{64} << 20;
// What the model holds per paragraph, as every reader charges it: the record twice over (a
// list of paragraphs grows by doubling); stored runs and tab stops add their list (the
// vector and the allocator's share) and themselves.
inline constexpr std::uint64_t kParaCost = 2 * sizeof(Para);
inline constexpr std::uint64_t kListCost = sizeof(std::vector<Run>) + 16;
// Walks over elements stop descending here; the parser refuses deeper nesting anyway.
inline constexpr int kMaxDepth = 300;

// The children of one element handed over as each is complete, so that a long part never
// stands as a whole tree: the first element named `container` (in document order) keeps
// only the children `each` asks to keep, and no text of its own.
struct XmlStream {
  std::string_view container;
  // After a child of the container ended; the container then holds that child alone.
  // True keeps the child in the tree; false gives its memory to the children that follow.
  std::function<bool(Node* container)> each;
};

// A parsed XML part. Names are matched by their local name; prefixes are ignored.
class Xml {
 public:
  // Not well-formed: Invalid with the parser's own message. No network, no entity
  // substitution, no external DTD.
  static plattform::Result<Xml> parse(std::string_view text);
  // The same, the children of the stream's container handed over as they end; a part that
  // turns out not well-formed may have handed some over before the error.
  static plattform::Result<Xml> parse(std::string_view text, const XmlStream& stream);
  Xml(Xml&&) noexcept;
  Xml& operator=(Xml&&) noexcept;
  ~Xml();
  Node* root() const noexcept;

  struct Tree;  // the elements, their attributes and texts in a few large blocks

 private:
  Xml() = default;
  static plattform::Result<Xml> parse_with(std::string_view text, const XmlStream* stream);
  std::unique_ptr<Tree> tree_;
};

std::string_view name(const Node* n) noexcept;       // local name; "" for non-elements
std::string_view ns_href(const Node* n) noexcept;    // "" without a namespace
bool is(const Node* n, std::string_view local) noexcept;
Node* parent(const Node* n) noexcept;
Node* first_el(const Node* n) noexcept;             // first element child
Node* next_el(const Node* n) noexcept;              // next element sibling
Node* kid(const Node* n, std::string_view local) noexcept;  // first element child so named
// First element so named in document order below n (n itself not tested).
Node* find(const Node* n, std::string_view local) noexcept;
// The element after cur in document order that still lies below root; start with cur = root.
Node* next_in(const Node* cur, const Node* root) noexcept;
std::optional<std::string> attr(const Node* n, std::string_view local);
std::optional<std::string> val(const Node* n, std::string_view child);  // "val" of kid
std::string text_of(const Node* n);  // the text and CDATA children, concatenated
void append_text(const Node* n, std::string& out);  // the same, added to out
std::string first_text(const Node* n);  // the first text child

// Numbers as the file writes them.
std::optional<double> number(std::string_view s);
std::optional<std::uint8_t> byte_number(std::string_view s);
std::optional<std::uint64_t> whole_number(std::string_view s);

struct ParaStyle {
  Style style = Style::Normal;
  std::optional<List> list;
  // The numbering instance and level the list comes from; none when it comes from the name.
  std::optional<std::string> num_id;
  std::uint8_t num_level = 0;
  // What the model holds per paragraph, not per style: its paragraphs take it over.
  std::optional<float> indent_left, indent_first;
  std::vector<TabStop> tabs;
  // Where a style that stands in for one of ours spaces or aligns otherwise than that one.
  std::optional<float> space_before, space_after, line_spacing;
  std::optional<Align> align;
};

struct Reader {
  Doc doc;
  std::optional<std::string> minor_font, major_font;
  // The XML parts, inflated up front; the others (pictures, embedded files) stay in the
  // package until part() asks for one, so that unused large media cost nothing.
  mutable std::unordered_map<std::string, std::string> parts;
  std::unordered_map<std::string, std::size_t> later;  // part name → package entry
  plattform::zip::Reader* package = nullptr;
  mutable plattform::ReadBudget budget;
  std::unordered_map<std::string, std::string> rels;
  std::unordered_map<std::string, ParaStyle> styles;
  std::string default_style;  // the id of the style of paragraphs that name none
  std::unordered_map<std::string, std::string> char_styles;
  std::map<std::pair<std::string, std::uint8_t>, ListKind> nums;
  // How other programs number list items: an instance counts on its list (the abstract
  // definition, shared by its instances) from the level's start, or from the instance's
  // start override where it first uses that level.
  struct NumInstance {
    std::string list;
    std::map<std::uint8_t, std::uint32_t> overrides;
  };
  std::unordered_map<std::string, NumInstance> instances;
  std::unordered_map<std::string, std::map<std::uint8_t, std::uint32_t>> level_starts;  // by list
  struct ListCounting {
    std::map<std::string, std::array<std::optional<std::int64_t>, 9>> file;  // by list: the last number
    std::set<std::pair<std::string, std::uint8_t>> overridden;  // (instance, level) restarted
    std::array<std::uint32_t, 9> body{}, headings{};  // ours, as the page layout counts
  } counting;
  std::set<std::string> custom_styles;
  std::set<std::string> used_custom;
  std::array<bool, kStyleCount> unkept_styles{};  // the file's look of that style is not all kept
  // Styles that become one of ours by name or ancestry but look otherwise (Heading 4, Caption).
  std::set<std::string> unkept_stand_ins;
  std::set<std::string> used_stand_ins;
  struct FileTableStyle {
    TableStyle look;
    bool unkept = false;  // the style gives every table more than the model holds
    std::vector<std::string> unkept_parts;  // conditional parts ("firstCol") giving more
  };
  std::unordered_map<std::string, FileTableStyle> table_styles;
  std::set<std::string> unkept_tables_used;
  std::map<Lost, std::uint64_t> lost;
  std::uint32_t next_table = 1;
  // Tables whose columns share the text width once the page is known: index, columns.
  std::vector<std::pair<std::size_t, std::uint32_t>> even_tables;

  void note(Lost kind, std::uint64_t n = 1) { lost[kind] += n; }
  const std::string* part(const std::string& name) const;
  // Charges what parsing an XML part holds (its text twice and a tree node per tag) before
  // it is parsed; false once the budget is exceeded.
  bool charge_xml(std::string_view text) const;
  // Pictures hold their own copy of their bytes: all of them together stay within the
  // package's cap; false for a picture that would go over it (it is left out).
  std::uint64_t picture_bytes = 0;
  bool take_picture(std::uint64_t bytes);
  // Charges the paragraphs out[from..] as the model holds them; false once over.
  bool charge_paras(const std::vector<Para>& out, std::size_t from) const;
};

// Relationships of a part: id → part name (or the URL of an external target).
std::unordered_map<std::string, std::string> read_rels(const Reader& r, const std::string& rels_part);
std::string rels_part_of(std::string_view part);
// A part's text parsed as it is, or a repaired copy when its UTF-8 is broken.
plattform::Result<Xml> parse_part(std::string_view text);
plattform::Result<Xml> parse_part(std::string_view text, const XmlStream& stream);

// Styles, theme fonts and numbering.
std::optional<std::string> theme_font(const Node* theme_root, std::string_view scheme);
std::map<std::uint8_t, ListKind> read_levels(const Node* abstract_num);
void read_numbering(Reader& r, const Node* root);
std::optional<List> list_for(const Reader& r, std::string_view num_id, std::uint8_t level);
// Counts a paragraph read in document order: where the file's numbering gives a numbered item
// another number than ours would, the item takes the file's as its start number.
void count_list(Reader& r, Para& p, const std::optional<std::string>& num_id, std::uint8_t num_level);
// The style sheet's text, read while it is parsed.
void read_style_sheet(Reader& r, std::string_view text);
// A parsed style sheet; its character and table styles are skipped when already read.
void read_styles(Reader& r, const Node* root, bool self_contained_read = false);
void read_table_style(Reader& r, const Node* style, const std::string& id);

// A language tag as files write it: letters, digits and hyphens, not too long.
bool language_tag(std::string_view t);

// Paragraphs and runs.
CharFormat read_rpr(const Reader& r, const Node* rpr, CharFormat base);
void read_para(Reader& r, const Node* p, std::optional<CellRef> cell, std::vector<Para>& out);
// The tab stops of a "tabs" element laid over inherited ones: a stop replaces one at its
// position, "clear" removes it.
void apply_tabs(const Node* tabs, std::vector<TabStop>& stops);
std::optional<FieldKind> field_kind(std::string_view instruction);

// Blocks and tables.
void read_blocks(Reader& r, const Node* container, std::optional<CellRef> cell,
                 std::vector<Para>& out, int depth = 0);
void read_table(Reader& r, const Node* tbl, std::vector<Para>& out, int depth = 0);

// Page setup, headers, footers and watermarks of the body's section.
void read_page(Reader& r, const Node* root, const Node* body);
std::optional<float> style_length(std::string_view style, std::string_view prop);

// Counting what the model does not keep.
// The complex fields open where the scan is: the start of each one's instruction (all the
// scan reads of it), innermost last, and how many are tables of contents, so that closing a
// field costs the same at any depth. Fields nested deeper than kMaxDepth are only counted.
struct OpenFields {
  std::vector<std::string> instructions;
  std::vector<bool> toc;
  std::size_t tocs = 0;
  std::uint64_t beyond = 0;
};
void scan_unkept(Reader& r, const Node* el, bool in_cell, OpenFields& fields, int depth = 0);
bool field_kept(std::string_view instruction, const OpenFields& fields);
std::string first_word(std::string_view text);

// Picture bytes and size of a drawing, pict or object element: its relationship id first.
std::optional<std::string> picture_rel_id(const Node* el);

}  // namespace penmoro::doc::docx
