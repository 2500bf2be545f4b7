#include "penmoro/layout/page.h"

#include <gtest/gtest.h>

#include <random>

#include "fixture.h"
#include "plattform/text/utf.h"

namespace penmoro::layout {
namespace {

using testing::fonts;
using testing::para;

Layout lay(const penmoro::doc::Doc& d, penmoro::doc::Story story = penmoro::doc::Story::Body, std::uint64_t story_page = 0, float scale = 1) {
  return layout_with(fonts().context, fonts().set, d, story, story_page, scale);
}

std::string words(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? " " : "") + std::string("wort") + std::to_string(i);
  return s;
}

penmoro::doc::Doc filled(int paragraphs, int words_each) {
  penmoro::doc::Doc d;
  d.body.clear();
  for (int i = 0; i < paragraphs; ++i) d.body.push_back(para("p" + std::to_string(i) + " " + words(words_each)));
  return d;
}

float content_bottom(const penmoro::doc::Doc& d, float scale = 1) { return (d.page_height - d.margins[2]) * scale; }

TEST(Marker, TableOfNumbersLettersRomansAndBullets) {
  using penmoro::doc::ListKind;
  struct Step {
    ListKind kind;
    std::uint8_t level;
    const char* text;
  };
  std::array<std::uint32_t, 9> c{};
  for (Step s : {Step{ListKind::Numbered, 0, "1."}, Step{ListKind::Numbered, 0, "2."}, Step{ListKind::Numbered, 1, "a."},
                 Step{ListKind::Numbered, 0, "3."}, Step{ListKind::Numbered, 1, "a."}, Step{ListKind::Numbered, 1, "b."},
                 Step{ListKind::Numbered, 2, "i."}, Step{ListKind::Numbered, 2, "ii."}, Step{ListKind::Numbered, 2, "iii."},
                 Step{ListKind::Numbered, 2, "iv."}, Step{ListKind::Bullet, 0, "\u2022"}, Step{ListKind::Bullet, 1, "\u25E6"},
                 Step{ListKind::Bullet, 3, "\u2022"}, Step{ListKind::Bullet, 9, "\u25AA"}}) {
    EXPECT_EQ(marker(s.kind, s.level, c), s.text) << int(s.level);
  }
  std::array<std::uint32_t, 9> many{};
  many[2] = 1993;
  EXPECT_EQ(marker(ListKind::Numbered, 2, many), "mcmxciv.");
  std::array<std::uint32_t, 9> letters{};
  letters[1] = 26;
  EXPECT_EQ(marker(ListKind::Numbered, 1, letters), "a.");
}

// What the paragraph fields show is where the text is drawn: a list item's level decides, its
// own indent does not; a cell's list steps half as far.
TEST(DrawnIndents, AreWhereTheTextStands) {
  penmoro::doc::Doc d;
  d.body.clear();
  auto item = [](std::uint8_t level, float own) {
    penmoro::doc::Para p = para("item");
    p.list = penmoro::doc::List{penmoro::doc::ListKind::Bullet, level};
    p.indent_left = own;
    p.indent_first = 20;
    return p;
  };
  penmoro::doc::Para plain = para("plain");
  plain.indent_left = 20;
  plain.indent_first = 10;
  penmoro::doc::Para negative = para("negative");
  negative.indent_left = -30;
  negative.indent_first = -18;
  d.body = {plain, negative, item(0, 18), item(1, 0), item(3, 200)};
  const float want_left[] = {20, 0, 36, 72, 144};
  const float want_first[] = {10, 0, 0, 0, 0};
  const Layout l = lay(d);
  ASSERT_EQ(l.boxes.size(), d.body.size());
  for (std::size_t i = 0; i < d.body.size(); ++i) {
    const Indents in = drawn_indents(d.body[i], false);
    EXPECT_FLOAT_EQ(in.left, want_left[i]) << i;
    EXPECT_FLOAT_EQ(in.first, want_first[i]) << i;
    EXPECT_FLOAT_EQ(l.boxes[i].x0 - d.margins[3], in.left) << i;
    EXPECT_EQ(first_line_drawn(d.body[i], false), !d.body[i].list) << i;
  }
  penmoro::doc::Para cell = item(1, 0);
  cell.cell = penmoro::doc::CellRef{1, 0, 0};
  EXPECT_FLOAT_EQ(drawn_indents(cell, false).left, 36);
  // A header or footer band draws no list indent.
  EXPECT_FLOAT_EQ(drawn_indents(item(1, 18), true).left, 18);
}

TEST(DrawnIndents, SettingTheLeftIndentMovesAListItemThroughItsLevels) {
  struct Case {
    std::uint8_t level;
    float points;
    std::uint8_t want;
  } cases[] = {
      {0, 72, 1},   {0, 144, 3}, {3, 36, 0},  {0, 0, 0},     {0, 567, 8}, {8, 600, 8},
      {0, 37.4f, 1}, {3, 142.6f, 2}, {3, 144, 3}, {1, 100, 2}, {2, 100, 1},
  };
  for (const Case& c : cases) {
    penmoro::doc::Para p = para("x");
    p.list = penmoro::doc::List{penmoro::doc::ListKind::Numbered, c.level};
    p.indent_left = 5;
    set_drawn_left(p, c.points, false);
    EXPECT_EQ(p.list->level, c.want) << int(c.level) << " " << c.points;
    EXPECT_FLOAT_EQ(p.indent_left, 5);
  }
  penmoro::doc::Para plain = para("x");
  set_drawn_left(plain, 70.866f, false);
  EXPECT_FLOAT_EQ(plain.indent_left, 70.866f);
  // Drawn again, the item stands at its new level.
  penmoro::doc::Doc d;
  d.body = {para("x")};
  d.body[0].list = penmoro::doc::List{penmoro::doc::ListKind::Bullet, 0};
  set_drawn_left(d.body[0], 72, false);
  EXPECT_FLOAT_EQ(lay(d).boxes[0].x0 - d.margins[3], 72);
}

TEST(PageLayout, ListsRestartAfterPlainParagraphsAndHeadingsKeepCounting) {
  penmoro::doc::Doc d;
  d.body.clear();
  auto item = [](penmoro::doc::Style style = penmoro::doc::Style::Normal) {
    penmoro::doc::Para p = para("item");
    p.list = penmoro::doc::List{penmoro::doc::ListKind::Numbered, 0};
    p.style = style;
    return p;
  };
  d.body = {item(penmoro::doc::Style::Heading1), item(), item(), para("plain"), item(), item(penmoro::doc::Style::Heading1), item()};
  Layout l = lay(d);
  std::vector<std::string> got;
  for (const ParaBox& b : l.boxes) got.push_back(b.marker ? b.marker->text : "-");
  EXPECT_EQ(got, (std::vector<std::string>{"1.", "1.", "2.", "-", "1.", "2.", "1."}));
  const ParaBox& b = l.boxes[1];
  EXPECT_FLOAT_EQ(b.x0, d.margins[3] + 36);
  EXPECT_FLOAT_EQ(b.marker->x, b.x0 - 18);
  EXPECT_FLOAT_EQ(b.marker->size, 11);
  EXPECT_EQ(l.boxes[0].marker->family, "Arial#1");
}

// An item with a start number takes it, and those after it count on from there; deeper
// levels start with it again.
TEST(PageLayout, ListItemsWithStartNumbers) {
  penmoro::doc::Doc d;
  auto item = [](std::uint8_t level, std::optional<std::uint32_t> start = std::nullopt) {
    penmoro::doc::Para p = para("item");
    p.list = penmoro::doc::List{penmoro::doc::ListKind::Numbered, level, start};
    return p;
  };
  penmoro::doc::Para bullet = para("bullet");
  bullet.list = penmoro::doc::List{penmoro::doc::ListKind::Bullet, 0, 7};
  d.body = {item(0), item(0, 10), item(1), item(1, 5), item(0), item(1), bullet, para("plain"), item(0, 12), item(0),
            para("plain"), item(0, 0), item(0)};
  Layout l = lay(d);
  std::vector<std::string> got;
  for (const ParaBox& b : l.boxes) got.push_back(b.marker ? b.marker->text : "-");
  EXPECT_EQ(got, (std::vector<std::string>{"1.", "10.", "a.", "e.", "11.", "a.", "\u2022", "-", "12.", "13.", "-", "0.", "1."}));
}

// A number too wide for the room before the text moves left and keeps a gap to the text.
TEST(PageLayout, WideListNumbersKeepClearOfTheText) {
  penmoro::doc::Doc d;
  auto item = [](std::uint32_t start) {
    penmoro::doc::Para p = para("item");
    p.list = penmoro::doc::List{penmoro::doc::ListKind::Numbered, 0, start};
    return p;
  };
  d.body = {item(7), item(1000), item(99999)};
  Layout l = lay(d);
  ASSERT_EQ(l.boxes.size(), 3u);
  FontContext& ctx = fonts().context;
  for (const ParaBox& b : l.boxes) {
    ASSERT_TRUE(b.marker);
    float width = 0;
    for (char c : b.marker->text) width += ctx.advance(b.marker->family, b.marker->size, static_cast<char32_t>(c));
    SCOPED_TRACE(b.marker->text);
    EXPECT_LE(b.marker->x + width + ctx.advance(b.marker->family, b.marker->size, U' '), b.x0 + 0.01f);
    EXPECT_LE(b.marker->x, b.x0 - 18);
  }
  EXPECT_FLOAT_EQ(l.boxes[0].marker->x, l.boxes[0].x0 - 18);  // a short number keeps its place
}

TEST(PageLayout, DefaultPageAtScaleOne) {
  Layout l = lay(penmoro::doc::Doc{});
  EXPECT_FLOAT_EQ(l.page_width, 595.2756f);
  EXPECT_FLOAT_EQ(l.page_height, 841.8898f);
  EXPECT_EQ(l.page_count, 1u);
  ASSERT_EQ(l.pages.size(), 1u);
  EXPECT_EQ(l.pages[0].size(), 1u);
}

TEST(PageLayout, RowsBreakAcrossPagesAndNeverOverflowTheContentArea) {
  penmoro::doc::Doc d = filled(3, 900);
  for (float scale : {1.0f, 1.5f}) {
    Layout l = lay(d, penmoro::doc::Story::Body, 0, scale);
    ASSERT_GT(l.page_count, 2u);
    const float top = d.margins[0] * scale, bottom = content_bottom(d, scale);
    std::size_t split = 0;
    for (const ParaBox& b : l.boxes) {
      split += b.pieces.size() > 1;
      for (std::size_t j = 0; j < b.pieces.size(); ++j) {
        const Piece& pc = b.pieces[j];
        const TextLine& first = b.text->rows[pc.first_row];
        const TextLine& last = b.text->rows[pc.end_row - 1];
        EXPECT_LE(pc.y + last.y + last.height, bottom + 0.5f);
        if (j > 0) {
          EXPECT_EQ(pc.page, b.pieces[j - 1].page + 1);
          EXPECT_NEAR(pc.y + first.y, top, 1e-3);  // continues at the top of the next page
          EXPECT_EQ(pc.first_row, b.pieces[j - 1].end_row);
        }
      }
    }
    EXPECT_GT(split, 0u);
    std::size_t listed = 0;
    for (const auto& page : l.pages) listed += page.size();
    std::size_t pieces = 0;
    for (const ParaBox& b : l.boxes) pieces += b.pieces.size();
    EXPECT_EQ(listed, pieces);
  }
}

TEST(PageLayout, RowTallerThanThePageStaysAtTheTop) {
  penmoro::doc::Doc d;
  penmoro::doc::Para p;
  penmoro::doc::Run pic;
  pic.text = std::string(penmoro::doc::OBJECT_CHAR);
  pic.image = penmoro::doc::Image::create("\x89PNG\r\n\x1a\n" + std::string(16, '\0'), 100, 2000);
  p.runs = {pic};
  d.body = {p, para("danach")};
  Layout l = lay(d);
  ASSERT_EQ(l.boxes[0].pieces.size(), 1u);
  EXPECT_EQ(l.boxes[0].pieces[0].page, 0u);
  EXPECT_EQ(l.boxes[1].pieces[0].page, 1u);
  EXPECT_EQ(l.page_count, 2u);
}

TEST(PageLayout, PageBreakBeforeMovesOnlyWhenNotAtTheTop) {
  penmoro::doc::Doc d = filled(2, 3);
  d.body[0].page_break_before = true;
  EXPECT_EQ(lay(d).page_count, 1u);
  d.body[1].page_break_before = true;
  Layout l = lay(d);
  EXPECT_EQ(l.page_count, 2u);
  EXPECT_EQ(l.boxes[1].pieces[0].page, 1u);
  EXPECT_NEAR(l.boxes[1].pieces[0].y, d.margins[0], 1e-3);  // no space before at the top
}

TEST(PageLayout, HeadingMovesWhenLessThanALineWouldFollowIt) {
  penmoro::doc::Doc probe;
  probe.body = {para("x")};
  probe.body[0].space_after = 0;
  const float filler_h = lay(probe).boxes[0].text->height;
  penmoro::doc::Para heading = para("Kapitel");
  heading.style = penmoro::doc::Style::Heading1;
  probe.body = {heading};
  const float heading_h = lay(probe).boxes[0].text->height;
  const float ch = probe.page_height - probe.margins[0] - probe.margins[2];
  const float after_heading = 18 + heading_h + 6;  // before + text + after
  struct Case {
    float room_below;  // left under the heading's space after
    std::uint64_t page;
  };
  for (Case c : {Case{5, 1}, Case{11 * 1.4f + 1, 0}, Case{11 * 1.4f - 1, 1}}) {
    penmoro::doc::Doc d;
    penmoro::doc::Para filler = para("x");
    filler.space_after = ch - filler_h - after_heading - c.room_below;
    d.body = {filler, heading};
    Layout l = lay(d);
    EXPECT_EQ(l.boxes[1].pieces[0].page, c.page) << c.room_below;
  }
}

TEST(PageLayout, TablesTakeRecordedWidthsAndShareTheRest) {
  penmoro::doc::Doc d;
  d.body.clear();
  for (std::uint32_t row = 0; row < 2; ++row) {
    for (std::uint32_t col = 0; col < 3; ++col) {
      penmoro::doc::Para p = para(col == 1 && row == 0 ? words(40) : "c");
      p.cell = penmoro::doc::CellRef{7, row, col};
      d.body.push_back(p);
    }
  }
  d.body.push_back(para("after"));
  d.tables.push_back(penmoro::doc::Table{{100, 120}, 7});
  Layout l = lay(d);
  ASSERT_EQ(l.cells.size(), 6u);
  const float cw = d.page_width - d.margins[1] - d.margins[3];
  EXPECT_FLOAT_EQ(l.cells[0].x1 - l.cells[0].x0, 100);
  EXPECT_FLOAT_EQ(l.cells[1].x1 - l.cells[1].x0, 120);
  EXPECT_NEAR(l.cells[2].x1 - l.cells[2].x0, cw / 3, 1e-3);
  EXPECT_FLOAT_EQ(l.cells[2].x0, d.margins[3] + 220);
  // The row is as high as its tallest cell plus the margins; the next row starts below it.
  const float tall = l.boxes[1].text->height + 8;
  EXPECT_NEAR(l.cells[0].y1 - l.cells[0].y0, tall + 10.8f, 1e-3);
  EXPECT_FLOAT_EQ(l.cells[3].y0, l.cells[0].y1);
  EXPECT_FLOAT_EQ(l.boxes[1].x0, d.margins[3] + 100 + 5.4f);
  EXPECT_FLOAT_EQ(l.boxes[1].x1 - l.boxes[1].x0, 120 - 10.8f);
  EXPECT_NEAR(l.boxes[6].pieces[0].y, l.cells[3].y1, 1e-3);
}

TEST(PageLayout, ShadedCellsCarryTheirFill) {
  penmoro::doc::Doc d;
  d.body.clear();
  for (std::uint32_t row = 0; row < 2; ++row)
    for (std::uint32_t col = 0; col < 2; ++col) {
      penmoro::doc::Para p = para("c");
      p.cell = penmoro::doc::CellRef{1, row, col};
      d.body.push_back(p);
    }
  d.body.push_back(para("after"));
  d.tables.push_back(penmoro::doc::Table{{100, 100}, 1, {penmoro::doc::CellFill{1, 0, penmoro::doc::Rgb{10, 20, 30}}}});
  Layout l = lay(d);
  ASSERT_EQ(l.cells.size(), 4u);
  EXPECT_FALSE(l.cells[0].fill);
  EXPECT_FALSE(l.cells[1].fill);
  EXPECT_EQ(l.cells[2].fill, (penmoro::doc::Rgb{10, 20, 30}));
  EXPECT_FALSE(l.cells[3].fill);
}

// A table style shades the header row and every other body row, its header text bold and in
// its colour; a cell's own shading and a run's own colour win.
TEST(PageLayout, TableStylesShadeAndMarkTheHeader) {
  penmoro::doc::Doc d;
  d.body.clear();
  for (std::uint32_t row = 0; row < 4; ++row)
    for (std::uint32_t col = 0; col < 2; ++col) {
      penmoro::doc::Para p = para("c");
      p.cell = penmoro::doc::CellRef{1, row, col};
      d.body.push_back(p);
    }
  d.body[1].runs[0].format.color = penmoro::doc::Rgb{1, 2, 3};
  d.body.push_back(para("after"));
  d.tables.push_back(penmoro::doc::Table{{100, 100}, 1, {penmoro::doc::CellFill{2, 1, penmoro::doc::Rgb{10, 20, 30}}}});
  const penmoro::doc::Rgb head{0x44, 0x72, 0xC4}, band{0xD9, 0xE2, 0xF3};
  d.tables[0].style = penmoro::doc::TableStyle{"S", "S", head, penmoro::doc::Rgb{255, 255, 255}, band, true, true, true};
  Layout l = lay(d);
  ASSERT_EQ(l.cells.size(), 8u);
  const std::vector<std::optional<penmoro::doc::Rgb>> want{head, head, band, band, std::nullopt, penmoro::doc::Rgb{10, 20, 30}, band, band};
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_EQ(l.cells[k].fill, want[k]) << k;
  const auto& header = l.boxes[0].text->job.sections[0].format;
  const auto& own = l.boxes[1].text->job.sections[0].format;
  const auto& body = l.boxes[2].text->job.sections[0].format;
  EXPECT_EQ(header.color, (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(own.color, (Rgba{1, 2, 3, 255}));
  EXPECT_NE(header.family, body.family);  // the bold face
  EXPECT_EQ(own.family, header.family);

  d.tables[0].style->header = false;
  d.tables[0].style->banded = false;
  l = lay(d);
  for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(l.cells[k].fill, k == 5 ? want[5] : std::nullopt) << k;
  EXPECT_EQ(l.boxes[0].text->job.sections[0].format, l.boxes[2].text->job.sections[0].format);
}

// A table style's grid is drawn in its colour and width; a table without a style, or one
// whose style draws the plain grid, in thin black lines.
TEST(PageLayout, TableStylesDrawTheirGrid) {
  penmoro::doc::Doc d;
  d.body.clear();
  for (std::uint32_t table = 1; table <= 2; ++table) {
    penmoro::doc::Para p = para("c");
    p.cell = penmoro::doc::CellRef{table, 0, 0};
    d.body.push_back(p);
    d.body.push_back(para("between"));
    d.tables.push_back(penmoro::doc::Table{{100}, table});
  }
  penmoro::doc::TableStyle grid;
  grid.border = penmoro::doc::Rgb{0x4F, 0x81, 0xBD};
  grid.border_width = 1;
  d.tables[0].style = grid;
  Layout l = lay(d);
  ASSERT_EQ(l.cells.size(), 2u);
  EXPECT_EQ(l.cells[0].border, grid.border);
  EXPECT_EQ(l.cells[0].border_width, 1.0f);
  EXPECT_EQ(l.cells[1].border, std::nullopt);
  EXPECT_EQ(l.cells[1].border_width, 0.5f);
}

penmoro::doc::Para page_field_para() {
  penmoro::doc::Para p = para("Seite ");
  penmoro::doc::Run f;
  f.text = "1";
  f.field = penmoro::doc::FieldKind::Page;
  p.runs.push_back(f);
  return p;
}

std::u32string decor_text(const Decor& d) { return d.text->job.text; }

TEST(PageLayout, HeaderAndFooterBandsOnEveryPage) {
  penmoro::doc::Doc d = filled(3, 900);
  d.header = {page_field_para()};
  d.footer = {para("Fuß"), para("zweite Zeile")};
  Layout l = lay(d);
  ASSERT_GE(l.page_count, 3u);
  std::vector<const Decor*> headers, footers;
  for (const Decor& dec : l.decors) (dec.text->job.text.starts_with(U"Seite") ? headers : footers).push_back(&dec);
  ASSERT_EQ(headers.size(), l.page_count);
  ASSERT_EQ(footers.size(), 2 * l.page_count);
  for (std::uint64_t p = 0; p < l.page_count; ++p) {
    EXPECT_EQ(headers[p]->page, p);
    EXPECT_EQ(decor_text(*headers[p]), U"Seite " + plattform::text::decode_utf8(std::to_string(p + 1)));
    EXPECT_NEAR(headers[p]->y, 35.43307f, 1e-3);
  }
  const float band = footers[1]->text->height + footers[0]->text->height;
  EXPECT_NEAR(footers[0]->y, l.page_height - 35.43307f - band, 1e-3);
  EXPECT_NEAR(footers[1]->y, footers[0]->y + footers[0]->text->height, 1e-3);
}

TEST(PageLayout, EditedHeaderIsLaidOutOnceWithOnePiecePerPage) {
  penmoro::doc::Doc d = filled(3, 900);
  // While the header is edited, it sits in the body slot and the body in the header slot.
  d.header = d.body;
  d.body = {page_field_para(), para("zweite")};
  Layout l = lay(d, penmoro::doc::Story::Header, 1);
  ASSERT_GE(l.page_count, 3u);
  ASSERT_EQ(l.boxes.size(), 2u);
  EXPECT_EQ(l.active_page, 1u);
  for (const ParaBox& b : l.boxes) ASSERT_EQ(b.pieces.size(), l.page_count);
  EXPECT_EQ(l.boxes[0].text->job.text, U"Seite 1");
  EXPECT_NEAR(l.boxes[0].pieces[2].y, 35.43307f, 1e-3);
  for (std::uint64_t p = 0; p < l.page_count; ++p) EXPECT_EQ(l.pages[p].size(), 2u);
  // The body became decorations.
  EXPECT_FALSE(l.decors.empty());
  EXPECT_EQ(lay(d, penmoro::doc::Story::Header, 99).active_page, l.page_count - 1);
  // Caret and selection appear on the active page only.
  auto c = l.caret(0, 2);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->first, 1u);
  auto spans = l.spans(d.body, {0, 0}, {1, 2});
  ASSERT_FALSE(spans.empty());
  for (const PageRect& r : spans) EXPECT_EQ(r.page, 1u);
}

TEST(PageLayout, CacheGivesTheSameLayoutAndKeepsUnchangedParagraphs) {
  penmoro::doc::Doc d = filled(40, 60);
  GalleyCache cache;
  Layout cold = layout_with(fonts().context, fonts().set, d, penmoro::doc::Story::Body, 0, 1, &cache);
  EXPECT_EQ(cache.misses, 40u);
  d.body[17].runs[0].text += " mehr";
  Layout warm = layout_with(fonts().context, fonts().set, d, penmoro::doc::Story::Body, 0, 1, &cache);
  EXPECT_EQ(cache.misses, 41u);
  Layout fresh = lay(d);
  ASSERT_EQ(warm.boxes.size(), fresh.boxes.size());
  for (std::size_t i = 0; i < fresh.boxes.size(); ++i) {
    EXPECT_EQ(warm.boxes[i].text->job.text, fresh.boxes[i].text->job.text);
    EXPECT_EQ(warm.boxes[i].pieces.size(), fresh.boxes[i].pieces.size());
    EXPECT_FLOAT_EQ(warm.boxes[i].pieces.back().y, fresh.boxes[i].pieces.back().y);
  }
  EXPECT_EQ(warm.boxes[0].text, cold.boxes[0].text);  // shared, not laid out again
  // Old versions of edited paragraphs do not pile up.
  for (int i = 0; i < 100; ++i) {
    d.body[17].runs[0].text += "x";
    layout_with(fonts().context, fonts().set, d, penmoro::doc::Story::Body, 0, 1, &cache);
  }
  EXPECT_LE(cache.size(), 40u + 5 + 16 + 1);
}

// Every observable part of two layouts, box by box and page by page.
::testing::AssertionResult same_layout(const Layout& a, const Layout& b) {
  auto fail = [](const std::string& what) { return ::testing::AssertionFailure() << what; };
  if (a.page_count != b.page_count) return fail("page count " + std::to_string(a.page_count) + " vs " + std::to_string(b.page_count));
  if (a.boxes.size() != b.boxes.size()) return fail("boxes " + std::to_string(a.boxes.size()) + " vs " + std::to_string(b.boxes.size()));
  for (std::size_t i = 0; i < a.boxes.size(); ++i) {
    const ParaBox &x = a.boxes[i], &y = b.boxes[i];
    const std::string at = " of box " + std::to_string(i);
    if (x.text->job.text != y.text->job.text || x.text->rows.size() != y.text->rows.size()) return fail("text" + at);
    if (x.row_starts != y.row_starts || x.leaders != y.leaders || x.pictures != y.pictures) return fail("rows" + at);
    if (x.x0 != y.x0 || x.x1 != y.x1) return fail("x" + at);
    if (x.marker.has_value() != y.marker.has_value() || (x.marker && (x.marker->text != y.marker->text || x.marker->x != y.marker->x)))
      return fail("marker" + at);
    if (x.pieces.size() != y.pieces.size()) return fail("pieces" + at);
    for (std::size_t j = 0; j < x.pieces.size(); ++j) {
      const Piece &p = x.pieces[j], &q = y.pieces[j];
      if (p.first_row != q.first_row || p.end_row != q.end_row || p.page != q.page || p.x != q.x || p.y != q.y)
        return fail("piece " + std::to_string(j) + at);
    }
  }
  if (a.cells.size() != b.cells.size()) return fail("cells");
  for (std::size_t i = 0; i < a.cells.size(); ++i) {
    const CellRect &x = a.cells[i], &y = b.cells[i];
    if (x.page != y.page || x.x0 != y.x0 || x.y0 != y.y0 || x.x1 != y.x1 || x.y1 != y.y1 || x.fill != y.fill)
      return fail("cell " + std::to_string(i));
  }
  if (a.pages != b.pages) return fail("page index");
  if (a.decors.size() != b.decors.size()) return fail("decorations");
  for (std::size_t i = 0; i < a.decors.size(); ++i) {
    const Decor &x = a.decors[i], &y = b.decors[i];
    if (x.page != y.page || x.y != y.y || x.text->job.text != y.text->job.text) return fail("decoration " + std::to_string(i));
  }
  if (a.marks.size() != b.marks.size()) return fail("marks");
  for (std::size_t i = 0; i < a.marks.size(); ++i) {
    const FlowMark &x = a.marks[i], &y = b.marks[i];
    if (x.para != y.para || x.box != y.box || x.cell != y.cell || x.page != y.page || x.y != y.y || x.body != y.body ||
        x.headings != y.headings)
      return fail("mark " + std::to_string(i));
  }
  return ::testing::AssertionSuccess();
}

TEST(PageLayout, RelayoutAfterRandomEditsEqualsAWholeLayout) {
  penmoro::doc::Doc d = filled(48, 40);
  for (std::size_t i = 0; i < d.body.size(); i += 7) d.body[i].style = penmoro::doc::Style::Heading2;
  for (std::size_t i = 2; i < d.body.size(); i += 5) d.body[i].list = penmoro::doc::List{penmoro::doc::ListKind::Numbered, static_cast<std::uint8_t>(i % 2)};
  d.body[20].page_break_before = true;
  d.insert_table(30, 0, 3, 3);
  d.set_page_numbers(penmoro::doc::Align::Center);
  penmoro::doc::Para total = para("von ");
  total.runs.push_back(penmoro::doc::Run{});
  total.runs.back().text = "1";
  total.runs.back().field = penmoro::doc::FieldKind::NumPages;
  d.header.push_back(total);

  std::mt19937 rng(20261217);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % std::max<std::size_t>(n, 1)); };
  Layout l = lay(d);
  for (int step = 0; step < 100; ++step) {
    const std::vector<penmoro::doc::Para> old = d.body;
    const std::size_t p = pick(d.body.size());
    const std::size_t offset = pick(d.body[p].len() + 1);
    switch (rng() % 10) {
      case 0: case 1: case 2:
        d.insert(p, offset, (rng() % 4) ? "x" : " noch ein paar Wörter mehr", penmoro::doc::CharFormat{});
        break;
      case 3:
        if (!d.body[p].cell) d.split(p, offset);
        break;
      case 4:
        if (p > 0 && !d.body[p].cell && !d.body[p - 1].cell) d.join_back(p);
        break;
      case 5: {
        const std::size_t q = std::min(d.body.size() - 1, p + pick(3));
        if (!d.body[p].cell && !d.body[q].cell) d.delete_range({p, offset}, d.clamp(q, pick(d.body[q].len() + 1)));
        break;
      }
      case 6:
        d.body[p].list = d.body[p].list ? std::nullopt : std::optional(penmoro::doc::List{penmoro::doc::ListKind::Numbered, 0});
        break;
      case 7:
        d.body[p].page_break_before = !d.body[p].page_break_before;
        break;
      case 8: {  // a row or a column more, often at the table's end
        std::vector<std::size_t> cells;
        for (std::size_t i = 0; i < d.body.size(); ++i)
          if (d.body[i].cell) cells.push_back(i);
        const std::size_t c = (rng() % 2) ? cells.back() : cells[pick(cells.size())];
        d.table_edit(c, 0, static_cast<std::uint8_t>(rng() % 4));
        break;
      }
      default:
        d.body[p].style = d.body[p].style == penmoro::doc::Style::Heading1 ? penmoro::doc::Style::Normal : penmoro::doc::Style::Heading1;
    }
    // The changed paragraphs: what lies between the common beginning and the common end.
    std::size_t first = 0;
    while (first < old.size() && first < d.body.size() && old[first] == d.body[first]) ++first;
    std::size_t tail = 0;
    while (tail < old.size() - first && tail < d.body.size() - first && old[old.size() - 1 - tail] == d.body[d.body.size() - 1 - tail])
      ++tail;
    relayout(l, fonts().context, fonts().set, d, first, old.size() - first - tail, d.body.size() - first - tail);
    ASSERT_TRUE(same_layout(l, lay(d))) << "after edit " << step;
  }
  EXPECT_GT(l.page_count, 2u);
}

TEST(PageLayout, RelayoutKeepsTheTextOfParagraphsThatOnlyMoved) {
  penmoro::doc::Doc d = filled(40, 60);
  Layout l = lay(d);
  const TextRef later = l.boxes[30].text;
  d.body[5].runs[0].text += " und noch viele weitere Wörter, die eine neue Zeile anfangen müssen";
  relayout(l, fonts().context, fonts().set, d, 5, 1, 1);
  EXPECT_TRUE(same_layout(l, lay(d)));
  EXPECT_EQ(l.boxes[30].text, later);  // moved down, not laid out again
  EXPECT_NE(l.boxes[30].pieces.front().y, lay(filled(40, 60)).boxes[30].pieces.front().y);
}

}  // namespace
}  // namespace penmoro::layout
