// The word-processing document as plain data: paragraphs of formatted runs, tables as
// cell-tagged paragraphs, pictures shared between copies, and the operations that edit it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace penmoro::doc {

// Immutable texts shared by every copy of a document (font and link names).
using Shared = std::shared_ptr<const std::string>;
Shared share(std::string_view text);
bool same_text(const Shared& a, const Shared& b) noexcept;  // by content; none equals none

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
  // "#1a2B3c" and "1a2B3c"; every leading '#' is skipped, then exactly six hex bytes.
  static std::optional<Rgb> from_hex(std::string_view text);
};

struct CharFormat {
  std::optional<float> size;
  Shared font;  // null: inherited
  Shared link;  // null: no link
  Shared lang;  // a language tag ("en-GB"); null: the document's language
  std::optional<Rgb> color;
  std::optional<Rgb> highlight;
  float spacing = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  bool caps = false;
  bool small_caps = false;
  std::uint8_t vertical = 0;  // 0 baseline, 1 superscript, 2 subscript

  bool operator==(const CharFormat& o) const noexcept;
};

// An encoded picture (PNG, JPEG or GIF); always held through a shared pointer.
struct Image {
  std::string data;
  std::string ext;  // "png", "jpeg" or "gif"
  std::uint64_t hash = 0;
  float width = 0, height = 0;  // display size in points

  // None when the bytes are no PNG, JPEG or GIF by their signature.
  static std::shared_ptr<const Image> create(std::string bytes, float width, float height);
};
using ImageRef = std::shared_ptr<const Image>;

// SipHash-1-3 of the bytes with both keys 0; the picture key hashes the length first.
std::uint64_t siphash13(std::string_view bytes, std::uint64_t k0 = 0, std::uint64_t k1 = 0) noexcept;

enum class FieldKind : std::uint8_t { Page = 0, NumPages = 1 };

inline constexpr std::string_view OBJECT_CHAR = "\xEF\xBF\xBC";  // U+FFFC, a picture

struct Run {
  std::string text;
  CharFormat format;
  ImageRef image;                  // the run is a picture
  std::optional<FieldKind> field;  // the run is a page-number field

  bool plain() const noexcept { return !image && !field; }
  bool operator==(const Run& o) const noexcept;
};

// The runs of a paragraph, read like a vector. A built paragraph has at least one run; the
// lone plain empty run of an empty paragraph is not stored, so that the million empty
// paragraphs or table cells of a large document cost no allocation each. Reading such a
// paragraph sees that run; the first writing access (a non-const element or iterator) stores
// it, and assigning or copying runs that are that one run drops the storage again.
class Runs {
 public:
  using value_type = Run;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = Run&;
  using const_reference = const Run&;
  using pointer = Run*;
  using const_pointer = const Run*;
  using iterator = Run*;
  using const_iterator = const Run*;

  Runs() noexcept = default;  // the one empty run
  Runs(std::initializer_list<Run> runs) : Runs(std::vector<Run>(runs)) {}
  Runs(std::vector<Run> runs);  // implicit: built from lists of runs
  template <class It>
  Runs(It first, It last) : Runs(std::vector<Run>(first, last)) {}
  Runs(const Runs& o);
  Runs(Runs&& o) noexcept = default;  // leaves `o` the one empty run
  Runs& operator=(const Runs& o);
  Runs& operator=(Runs&& o) noexcept = default;
  Runs& operator=(std::vector<Run> runs);
  Runs& operator=(std::initializer_list<Run> runs) { return *this = std::vector<Run>(runs); }
  ~Runs() = default;

  std::size_t size() const noexcept { return stored_ ? stored_->size() : 1; }
  bool empty() const noexcept { return stored_ && stored_->empty(); }
  // Whether the runs are the one empty run and hold no storage.
  bool compact() const noexcept { return !stored_; }

  const Run* data() const noexcept { return stored_ ? stored_->data() : &empty_run(); }
  Run* data() { return stored().data(); }
  const Run* begin() const noexcept { return data(); }
  const Run* end() const noexcept { return data() + size(); }
  Run* begin() { return data(); }
  Run* end() { return data() + size(); }
  const Run* cbegin() const noexcept { return begin(); }
  const Run* cend() const noexcept { return end(); }
  const Run& operator[](std::size_t i) const noexcept { return data()[i]; }
  Run& operator[](std::size_t i) { return data()[i]; }
  const Run& front() const noexcept { return *data(); }
  Run& front() { return *data(); }
  const Run& back() const noexcept { return data()[size() - 1]; }
  Run& back() { return stored().back(); }

  void push_back(const Run& r) { stored().push_back(r); }
  void push_back(Run&& r) { stored().push_back(std::move(r)); }
  template <class... Args>
  Run& emplace_back(Args&&... args) {
    return stored().emplace_back(std::forward<Args>(args)...);
  }
  // Positions are taken as indices, so that one read before the first store stays good.
  Run* insert(const Run* at, Run r) {
    const std::ptrdiff_t i = index(at);
    std::vector<Run>& v = stored();
    return &*v.insert(v.begin() + i, std::move(r));
  }
  template <class It>
  Run* insert(const Run* at, It first, It last) {
    const std::ptrdiff_t i = index(at);
    std::vector<Run>& v = stored();
    return v.data() + (v.insert(v.begin() + i, first, last) - v.begin());
  }
  Run* erase(const Run* at) { return erase(at, at + 1); }
  Run* erase(const Run* first, const Run* last);
  template <class It>
  void assign(It first, It last) {
    *this = std::vector<Run>(first, last);
  }
  void clear();
  void reserve(std::size_t n) { stored().reserve(n); }

  bool operator==(const Runs& o) const noexcept;

  static const Run& empty_run() noexcept;  // a plain empty run of the default format

 private:
  std::vector<Run>& stored();
  std::ptrdiff_t index(const Run* at) const noexcept { return at - data(); }

  std::unique_ptr<std::vector<Run>> stored_;  // null: the one empty run
};

enum class TabAlign : std::uint8_t { Left = 0, Center = 1, Right = 2 };
struct TabStop {
  float pos = 0;
  TabAlign align = TabAlign::Left;
  bool dots = false;
  bool operator==(const TabStop&) const = default;
};

// The tab stops of a paragraph, read like a vector. Most paragraphs have none and hold no
// list for them.
class TabStops {
 public:
  using value_type = TabStop;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = TabStop&;
  using const_reference = const TabStop&;
  using iterator = TabStop*;
  using const_iterator = const TabStop*;

  TabStops() noexcept = default;
  TabStops(std::initializer_list<TabStop> stops) : TabStops(std::vector<TabStop>(stops)) {}
  TabStops(std::vector<TabStop> stops)  // implicit: built from lists of stops
      : stored_(stops.empty() ? nullptr : std::make_unique<std::vector<TabStop>>(std::move(stops))) {}
  TabStops(const TabStops& o) : TabStops(o.stored_ ? *o.stored_ : std::vector<TabStop>{}) {}
  TabStops(TabStops&& o) noexcept = default;
  TabStops& operator=(const TabStops& o) {
    if (this != &o) *this = TabStops(o);
    return *this;
  }
  TabStops& operator=(TabStops&& o) noexcept = default;
  ~TabStops() = default;

  std::size_t size() const noexcept { return stored_ ? stored_->size() : 0; }
  bool empty() const noexcept { return size() == 0; }
  const TabStop* begin() const noexcept { return stored_ ? stored_->data() : nullptr; }
  const TabStop* end() const noexcept { return begin() + size(); }
  TabStop* begin() noexcept { return stored_ ? stored_->data() : nullptr; }
  TabStop* end() noexcept { return begin() + size(); }
  const TabStop& operator[](std::size_t i) const noexcept { return begin()[i]; }
  TabStop& operator[](std::size_t i) noexcept { return begin()[i]; }
  void push_back(const TabStop& t) {
    if (!stored_) stored_ = std::make_unique<std::vector<TabStop>>();
    stored_->push_back(t);
  }
  void clear() noexcept { stored_.reset(); }

  bool operator==(const TabStops& o) const noexcept { return std::equal(begin(), end(), o.begin(), o.end()); }
  bool operator==(const std::vector<TabStop>& o) const noexcept {
    return std::equal(begin(), end(), o.begin(), o.end());
  }

 private:
  std::unique_ptr<std::vector<TabStop>> stored_;  // null: none
};

enum class ListKind : std::uint8_t { Bullet = 0, Numbered = 1 };
struct List {
  ListKind kind = ListKind::Bullet;
  std::uint8_t level = 0;
  // A numbered item that takes this number, the items after it counting on from it (a list
  // a file starts at 10); none: it counts on.
  std::optional<std::uint32_t> start = std::nullopt;
  bool operator==(const List&) const = default;
};

struct CellRef {
  std::uint32_t table = 0, row = 0, col = 0;
  bool operator==(const CellRef&) const = default;
};

struct CellFill {
  std::uint32_t row = 0, col = 0;
  Rgb fill;
  bool operator==(const CellFill&) const = default;
};

// A file's table style as far as the model holds it: the grid's line, the shading and text of
// the header row and of the banded rows, and which of them the table shows. Written back
// under its own id.
struct TableStyle {
  std::string id, name;
  std::optional<Rgb> header_fill, header_color, band_fill;
  bool header_bold = false;
  bool header = true;  // the first row takes the header look
  bool banded = true;  // every other body row, from the first, takes the band fill
  std::optional<Rgb> border = std::nullopt;  // the grid's colour; none: black
  float border_width = 0.5f;  // points

  bool header_row(std::uint32_t row) const noexcept { return header && row == 0; }
  std::optional<Rgb> fill(std::uint32_t row) const noexcept {
    if (header_row(row)) return header_fill;
    const std::uint32_t body_row = header ? row - 1 : row;
    return banded && body_row % 2 == 0 ? band_fill : std::nullopt;
  }
  bool operator==(const TableStyle&) const = default;
};

struct Table {
  Table(std::vector<float> widths_ = {}, std::uint32_t id_ = 0, std::vector<CellFill> fills_ = {})
      : widths(std::move(widths_)), id(id_), fills(std::move(fills_)) {}
  std::vector<float> widths;  // points, one per column
  std::uint32_t id = 0;
  std::vector<CellFill> fills;  // shaded cells; they win over the style's shading
  std::optional<TableStyle> style;
  bool operator==(const Table&) const = default;
};

enum class Align : std::uint8_t { Left = 0, Center = 1, Right = 2, Justify = 3 };

enum class Style : std::uint8_t {
  Normal = 0, Title, Subtitle, Heading1, Heading2, Heading3, Quote, Code, Toc1, Toc2, Toc3
};
// A display name, English or German ("Heading 2", "Überschrift 7", "HTML Vorformatiert").
std::optional<Style> style_from_name(std::string_view name);
inline constexpr std::size_t kStyleCount = 11;

// A built-in style as an opened file defines it, replacing the built-in look as a whole.
// Normal takes its font and size from the document's own.
struct StyleDef {
  Shared font;                // null: the document font
  std::optional<float> size;  // none: the document size
  std::optional<Rgb> color;   // none: automatic
  float before = 0, after = 0, line = 1.0f;
  Align align = Align::Left;
  bool bold = false;
  bool italic = false;

  bool operator==(const StyleDef& o) const noexcept;
};

// Features of an opened file that the model does not keep.
enum class Lost : std::uint8_t {
  Footnotes = 0, Comments, TrackedChanges, Shapes, Objects, Equations, NestedTables,
  MergedCells, Sections, Fields, ContentControls, Macros, Template, Pictures, CustomStyles,
  StyleFormatting
};

// Two paragraphs share a cell context when neither is in a table or both are in one cell.
bool same_cell(const std::optional<CellRef>& a, const std::optional<CellRef>& b) noexcept;

struct Para {
  Runs runs;
  TabStops tabs;
  std::optional<float> space_before;
  std::optional<float> space_after;
  std::optional<float> line_spacing;
  std::optional<CellRef> cell;
  float indent_left = 0;
  float indent_first = 0;
  std::optional<List> list;
  bool page_break_before = false;
  Align align = Align::Left;
  Style style = Style::Normal;

  bool operator==(const Para&) const = default;

  static Para with_text(std::string_view text, const CharFormat& format);  // `Para::new`
  static Para shell(const Para& p);  // the properties without runs
  std::size_t len() const noexcept;  // characters
  std::string text() const;          // the run texts joined
  CharFormat fmt_at(std::size_t offset) const;
  std::size_t cut(std::size_t offset);  // index of the run starting at the offset
  void normalize();
};

struct Pos {
  std::size_t para = 0;
  std::size_t offset = 0;
  auto operator<=>(const Pos&) const = default;
};

struct Sel {
  Pos anchor, caret;
  bool operator==(const Sel&) const = default;
  bool collapsed() const noexcept { return anchor == caret; }
  Pos start() const noexcept { return anchor < caret ? anchor : caret; }
  Pos end() const noexcept { return anchor < caret ? caret : anchor; }
};

struct Doc {
  std::vector<Para> body{Para{}};
  std::vector<Table> tables;
  std::string title;
  std::string author;
  std::vector<Para> header;
  std::vector<Para> footer;
  std::vector<std::pair<Lost, std::uint32_t>> lost;
  std::optional<std::string> watermark_text;
  std::optional<std::pair<ImageRef, bool>> watermark_picture;  // picture, washout
  Shared font = share("Arial");
  std::array<float, 4> margins{70.86614f, 70.86614f, 56.69291f, 70.86614f};  // top right bottom left
  float page_width = 595.2756f;
  float page_height = 841.8898f;
  std::optional<Rgb> page_color;
  float font_size = 11.0f;
  bool page_border = false;
  std::array<std::optional<StyleDef>, kStyleCount> styles;  // by `Style`; none: built-in look
  std::string language = "de-DE";  // the text's language tag, which spelling follows

  bool operator==(const Doc& o) const noexcept;
  bool landscape() const noexcept { return page_width > page_height; }

  // ---- Model upkeep ----
  void tidy();
  std::uint32_t next_table_id() const noexcept;  // largest id in use + 1

  // ---- Text editing (body only; positions must be valid, see clamp) ----
  Pos clamp(std::size_t para, std::size_t offset) const noexcept;
  Pos end() const noexcept;
  Pos insert(std::size_t para, std::size_t offset, std::string_view text, const CharFormat& format);
  Pos insert_plain(std::size_t para, std::size_t offset, std::string_view text,
                   const CharFormat& format);
  Pos insert_image(std::size_t para, std::size_t offset, ImageRef image);
  Pos split(std::size_t para, std::size_t offset);
  Pos join_back(std::size_t para);
  Pos delete_range(Pos a, Pos b);  // `Doc::delete`
  std::string plain(std::size_t p1, std::size_t o1, std::size_t p2, std::size_t o2) const;
  Doc fragment(std::size_t p1, std::size_t o1, std::size_t p2, std::size_t o2) const;
  Pos paste(std::size_t para, std::size_t offset, const Doc& fragment);

  // ---- Tables ----
  Pos insert_table(std::size_t para, std::size_t offset, std::uint32_t rows, std::uint32_t cols);
  Pos table_edit(std::size_t para, std::size_t offset, std::uint8_t op);
  std::optional<std::pair<std::size_t, std::size_t>> table_span(std::uint32_t id) const;
  std::optional<Sel> next_cell(std::size_t para, std::size_t offset, bool backward);
  float text_width() const noexcept;  // page width less the left and right margins
  // After a page or margin change: tables as wide as the old text width, or wider than the
  // new one, take the new text width, their columns in proportion.
  void fit_tables(float old_text_width);

  // ---- Words, search, case and counts ----
  std::pair<Pos, Pos> word_at(std::size_t para, std::size_t offset) const;
  Pos word_step(std::size_t para, std::size_t offset, bool forward) const;
  std::vector<std::pair<Pos, Pos>> find_all(std::string_view needle, bool match_case) const;
  std::size_t replace_all(std::string_view needle, std::string_view replacement, bool match_case);
  void change_case(std::size_t p1, std::size_t o1, std::size_t p2, std::size_t o2, std::uint8_t mode);
  std::size_t char_count() const;
  std::size_t word_count() const;
  void set_page_numbers(std::optional<Align> align);
};

// Table edit operations of `Doc::table_edit`.
namespace table_op {
inline constexpr std::uint8_t ROW_ABOVE = 0, ROW_BELOW = 1, COL_LEFT = 2, COL_RIGHT = 3,
                              DELETE_ROW = 4, DELETE_COL = 5, DELETE_TABLE = 6;
}
// Modes of `Doc::change_case`.
namespace case_mode {
inline constexpr std::uint8_t SENTENCE = 0, LOWER = 1, UPPER = 2, TITLE = 3, TOGGLE = 4;
}

}  // namespace penmoro::doc
