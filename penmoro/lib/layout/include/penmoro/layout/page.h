// Pages of one document: the body flowed down the content area with page breaks, headings
// kept with what follows, list markers, tables, and header and footer bands on every page.
// The result is a plain value that painting, the layout queries and the PDF export read.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "penmoro/doc/editor.h"
#include "penmoro/doc/model.h"
#include "penmoro/layout/paragraph.h"

namespace penmoro::layout {

class ShapeCache;

struct Piece {
  std::uint64_t first_row = 0, end_row = 0;  // rows [first_row, end_row) of the text
  std::uint64_t page = 0;
  float x = 0, y = 0;  // offset of the text's coordinates on the page
};

struct Marker {
  std::string family;
  float size = 0;
  std::string text;
  Rgba color;
  float x = 0;
};

struct ParaBox {
  std::optional<Marker> marker;
  std::vector<Piece> pieces;
  std::vector<std::uint64_t> row_starts;
  std::vector<Leader> leaders;
  std::vector<std::pair<std::uint64_t, float>> pictures;
  TextRef text;  // away from the shown pages only its outline (`keep_near`): see `Layout::shaped`
  float x0 = 0, x1 = 0;
};

struct Decor {
  std::optional<Marker> marker;
  std::vector<Leader> leaders;
  TextRef text;  // as a box's: an outline away from the shown pages
  std::uint64_t page = 0;
  float x = 0, y = 0;
  std::uint64_t first_row = 0, end_row = 0;
};

struct CellRect {
  std::uint64_t page = 0;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::optional<penmoro::doc::Rgb> fill;
  std::optional<penmoro::doc::Rgb> border = std::nullopt;  // the table style's grid colour; none: black
  float border_width = 0.5f;       // points
};

struct PageRect {
  std::uint64_t page = 0;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const PageRect&) const = default;
};

// Where the body flow stood before a block (a paragraph, or a whole table): enough to flow
// again from there after an edit.
struct FlowMark {
  std::size_t para = 0, box = 0, cell = 0;  // first paragraph, box and cell of the block
  std::uint64_t page = 0;
  float y = 0;
  std::array<std::uint32_t, 9> body{}, headings{};  // list counters
};

struct Layout {
  std::vector<ParaBox> boxes;
  std::vector<CellRect> cells;
  std::vector<std::vector<std::pair<std::uint64_t, std::uint64_t>>> pages;  // (box, piece)
  std::vector<Decor> decors;
  std::vector<FlowMark> marks;  // body layouts only; the last one marks the end
  float page_width = 0, page_height = 0;
  std::uint64_t page_count = 1;
  std::uint64_t active_page = 0;
  float scale = 1;
  penmoro::doc::Story story = penmoro::doc::Story::Body;
  // The texts shaped again for a layout whose far texts were let go (`keep_near`); null until then.
  std::shared_ptr<ShapeCache> shapes;

  // A box's or a decoration's text with its glyphs: as it stands, or its outline shaped again.
  // Rows and sizes are the same either way.
  TextRef shaped(const TextRef& text) const;

  // ---- Queries ----
  penmoro::doc::Pos hit(std::uint64_t page, float x, float y) const;
  std::optional<std::pair<std::uint64_t, Rect>> caret(std::size_t para, std::size_t offset) const;
  // The rectangles of [start, end); of those only the ones of boxes [from, to] when given, so
  // that a frame asks for no more than it shows.
  std::vector<PageRect> spans(const std::vector<penmoro::doc::Para>& paras, penmoro::doc::Pos start, penmoro::doc::Pos end,
                              std::size_t from = 0, std::size_t to = SIZE_MAX) const;
  std::optional<penmoro::doc::Pos> vertical(std::size_t para, std::size_t offset, bool down, float goal_x) const;
};

// True when the character just before `offset` is a picture.
bool picture_before(const penmoro::doc::Runs& runs, std::size_t offset);

// Laid-out paragraphs kept between layouts, so that an edit lays out only what changed.
// Entries not used by the latest layout are dropped. Tied to one FontContext and FontSet.
class GalleyCache {
 public:
  struct Key {
    const penmoro::doc::Para* para = nullptr;
    std::optional<PageContext> page;
    float available = 0, indent = 0, scale = 1;
    float doc_size = 11;
    std::string_view doc_font;
  };
  const Galley* find(std::uint64_t hash, const Key& key);
  void put(std::uint64_t hash, const Key& key, const Galley& g);
  void end_layout();
  std::size_t size() const;
  std::uint64_t hits = 0, misses = 0;

 private:
  struct Entry {
    std::uint64_t hash;
    penmoro::doc::Para para;
    std::optional<PageContext> page;
    float available, indent, scale, doc_size;
    std::string doc_font;
    Galley galley;
    std::uint64_t used;
  };
  bool matches(const Entry& e, std::uint64_t hash, const Key& key) const;
  const Galley* hit(std::uint32_t index);
  // Entries in a vector, looked up first by the order of the previous layout (paragraphs come
  // in the same order each time, so this walks memory forward), then by hash.
  std::vector<Entry> entries_;
  std::unordered_multimap<std::uint64_t, std::uint32_t> index_;
  std::vector<std::uint32_t> previous_, order_;
  std::uint64_t generation_ = 0;
  std::size_t used_ = 0;  // entries found or added during the current layout
};

// The indents a paragraph is drawn with, in points. In the body a list item sits where its
// level puts it, (level + 1) x 36, in a table cell (level + 1) x 18, whatever its own left
// indent says, and its first line starts with the others (the marker hangs to its left);
// a header or footer band draws no list indent. Negative indents are drawn as 0.
struct Indents {
  float left = 0, first = 0;
};
Indents drawn_indents(const penmoro::doc::Para& p, bool band);
// Makes the paragraph drawn with the left indent `points`: a list item takes the level whose
// indent lies nearest, at least one level up or down from its own when the value moved off
// it (so that a drag steps through the levels); any other paragraph takes the indent itself.
void set_drawn_left(penmoro::doc::Para& p, float points, bool band);
// Whether the first-line indent shows: not for a list item, whose first line is its marker's.
bool first_line_drawn(const penmoro::doc::Para& p, bool band);

// The list marker's text for a level; numbered lists advance the nine counters.
std::string marker(penmoro::doc::ListKind kind, std::uint8_t level, std::array<std::uint32_t, 9>& counters);
// The same for a paragraph's list: an item with a start number takes it.
std::string marker(const penmoro::doc::List& list, std::array<std::uint32_t, 9>& counters);

// Pages whose texts a layout keeps shaped, with `margin` pages on each side; the texts of all
// others hold only their outlines (`layout/shapes.h`).
struct KeepShaped {
  std::uint64_t first = 0, last = 0;
  std::uint64_t margin = 1;
};
bool on_pages(const ParaBox& box, const KeepShaped& keep);

// With `keep`, texts away from those pages are let go as the flow passes them, so that the
// layout never holds the whole document's glyphs at once.
Layout layout_with(FontContext& fonts, const FontSet& set, const penmoro::doc::Doc& d, penmoro::doc::Story story,
                   std::uint64_t story_page, float scale, GalleyCache* cache = nullptr,
                   std::optional<KeepShaped> keep = std::nullopt);

// One finished page of a layout made page by page: its pieces of body text, table cells and
// header and footer bands. Valid only while the page is being handed over.
struct PageView {
  struct Item {
    std::size_t para = 0;  // in the body
    const ParaBox* box = nullptr;
    std::size_t piece = 0;
  };
  std::uint64_t page = 0;
  std::vector<Item> pieces;
  std::vector<const CellRect*> cells;
  std::vector<const Decor*> decors;
};

// Lays out the body at scale 1 page by page, handing over each page as soon as the flow has
// left it and dropping what only that page needed, so that memory stays flat with the length.
// `take` returns false to stop. Returns the number of pages, 0 when stopped. With more than one
// thread, body paragraphs are shaped ahead on the others, each with a font library of its own;
// the pages are the same whatever the number.
std::uint64_t flow_pages(FontContext& fonts, const FontSet& set, const penmoro::doc::Doc& d,
                         const std::function<bool(const PageView&)>& take, unsigned threads = 1);

// After an edit of the body that replaced paragraphs [first, first + removed) by
// [first, first + added), with the page setup, styles and header and footer unchanged: lays
// out the changed paragraphs and moves those after them, as far as their place changed; the
// rest is kept. Anything but a body layout is laid out whole.
void relayout(Layout& l, FontContext& fonts, const FontSet& set, const penmoro::doc::Doc& d, std::size_t first,
              std::size_t removed, std::size_t added);

}  // namespace penmoro::layout
