#include "penmoro/layout/shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "fixture.h"
#include "penmoro/layout/paragraph.h"
#include "penmoro/layout/pdf.h"
#include "plattform/process.h"
#include "testsupport/needs.h"

namespace penmoro::layout {
namespace {

using testing::fonts;
using testing::para;

::testing::AssertionResult same_shaping(const Text& a, const Text& b) {
  auto fail = [](const std::string& what) { return ::testing::AssertionFailure() << what; };
  if (a.job.text != b.job.text) return fail("characters");
  if (a.job.sections != b.job.sections) return fail("sections");
  if (a.rows != b.rows) return fail("rows");
  if (a.glyphs.size() != b.glyphs.size()) return fail("glyph count");
  for (std::size_t i = 0; i < a.glyphs.size(); ++i)
    if (!(a.glyphs[i] == b.glyphs[i])) return fail("glyph " + std::to_string(i));
  if (a.width != b.width || a.height != b.height) return fail("size");
  if (a.outlined != b.outlined) return fail("outline");
  return ::testing::AssertionSuccess();
}

std::string some_words(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? " " : "") + std::string("wort") + std::to_string(i);
  return s;
}

penmoro::doc::ImageRef blank_picture(float w, float h) {
  std::string png = "\x89PNG\r\n\x1a\n";
  png += std::string(32, '\0');
  return penmoro::doc::Image::create(png, w, h);
}

penmoro::doc::Para ending_in_picture(std::string_view before, float width) {
  penmoro::doc::Para p = para(before);
  penmoro::doc::Run r;
  r.text = std::string(penmoro::doc::OBJECT_CHAR);
  r.image = blank_picture(width, 40);
  p.runs.push_back(r);
  p.normalize();
  return p;
}

// Paragraphs that take every path of the paragraph layout.
std::vector<std::pair<const char*, penmoro::doc::Para>> every_kind() {
  std::vector<std::pair<const char*, penmoro::doc::Para>> out;
  out.emplace_back("wrapped", para(some_words(80)));
  penmoro::doc::Para justified = para(some_words(60));
  justified.align = penmoro::doc::Align::Justify;
  out.emplace_back("justified", justified);
  penmoro::doc::Para tabs = para("Inhalt\tSeite 7\tmehr");
  tabs.tabs = {penmoro::doc::TabStop{300, penmoro::doc::TabAlign::Right, true}};
  out.emplace_back("tabs with leaders", tabs);
  penmoro::doc::Para centred = ending_in_picture("zentriert mit Bild am Ende", 120);
  centred.align = penmoro::doc::Align::Center;
  out.emplace_back("centred with a picture", centred);
  out.emplace_back("picture moved to the next row", ending_in_picture(some_words(12), 300));
  penmoro::doc::CharFormat caps;
  caps.small_caps = true;
  caps.bold = true;
  caps.spacing = 1.5f;
  penmoro::doc::Para small = para("Kapitälchen und Sperrung", caps);
  penmoro::doc::CharFormat sup;
  sup.vertical = 1;
  sup.italic = true;
  small.runs.push_back(penmoro::doc::Run{"hoch", sup, nullptr, std::nullopt});
  small.normalize();
  out.emplace_back("small capitals, spacing, superscript", small);
  out.emplace_back("fallback faces", para("Iğdır Łódź ĞŞİ 漢字かな 😀 ä\u0301 ﬁ"));
  out.emplace_back("line breaks inside", para("eins\u2028zwei\u000Bdrei"));
  out.emplace_back("empty", para(""));
  penmoro::doc::Para heading = para("Überschrift");
  heading.style = penmoro::doc::Style::Heading1;
  heading.indent_first = 20;
  out.emplace_back("heading with a first-line indent", heading);
  return out;
}

TEST(Outline, ShapedAgainGivesTheFirstShapingExactly) {
  penmoro::doc::Doc d;
  FormatPool formats;
  for (const auto& [what, p] : every_kind()) {
    const Galley g = galley(fonts().context, fonts().set, d, p, std::nullopt, 400, 0, 1.25f);
    const TextRef o = outline(*g.text, formats);
    ASSERT_TRUE(o) << what;
    EXPECT_TRUE(o->glyphs.empty()) << what;
    EXPECT_TRUE(o->job.text.empty()) << what;
    EXPECT_TRUE(o->job.sections.empty()) << what;
    ASSERT_TRUE(o->outlined) << what;
    // What the page flow and the row queries read is all there.
    EXPECT_EQ(o->rows, g.text->rows) << what;
    EXPECT_EQ(o->width, g.text->width) << what;
    EXPECT_EQ(o->height, g.text->height) << what;
    const TextRef again = reshape(fonts().context, o);
    EXPECT_TRUE(same_shaping(*again, *g.text)) << what;
    EXPECT_EQ(reshape(fonts().context, g.text), g.text) << what;  // shaped already
  }
}

TEST(Outline, EqualFormatsAreHeldOnce) {
  penmoro::doc::Doc d;
  penmoro::doc::CharFormat caps;
  caps.small_caps = true;
  // Capitals and small capitals take turns: six sections in two formats.
  const penmoro::doc::Para p = para("Ab Cd Ef", caps);
  const Galley g = galley(fonts().context, fonts().set, d, p, std::nullopt, 400, 0, 1);
  ASSERT_EQ(g.text->job.sections.size(), 6u);
  FormatPool formats;
  const TextRef a = outline(*g.text, formats), b = outline(*g.text, formats);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(formats.size(), 2u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(a->outlined->sections[i].format, b->outlined->sections[i].format);
    EXPECT_EQ(a->outlined->sections[i].format, a->outlined->sections[i % 2].format);
    EXPECT_EQ(*a->outlined->sections[i].format, g.text->job.sections[i].format);
  }
  TextFormat other = g.text->job.sections[0].format;
  other.underline = Stroke{1, other.color};
  EXPECT_NE(formats.get(other), a->outlined->sections[0].format);
  EXPECT_EQ(formats.size(), 3u);
}

TEST(Outline, KeepsEveryCharacterValueAndRefusesWhatIsNone) {
  TextJob job;
  TextFormat f;
  f.family = fonts().set.family("Arial", false, false).family;
  f.line_height = 16;
  job.append(std::u32string{U'a', 0x7FF, 0x800, 0xD800, 0xFFFF, 0x10000, 0x10FFFF, U'z'}, f);
  const TextRef t = lay_out(fonts().context, job);
  FormatPool formats;
  const TextRef o = outline(*t, formats);
  ASSERT_TRUE(o);
  EXPECT_TRUE(same_shaping(*reshape(fonts().context, o), *t));
  TextJob beyond;
  beyond.append(std::u32string{U'a', static_cast<char32_t>(0x110000)}, f);
  EXPECT_EQ(outline(*lay_out(fonts().context, beyond), formats), nullptr);
}

TEST(ShapeCache, IsBoundedAndDropsTheLeastRecentlyUsed) {
  penmoro::doc::Doc d;
  std::vector<TextRef> outlines;
  FormatPool formats;
  for (int i = 0; i < 20; ++i) {
    // 100 characters each, counted 116.
    std::string text = "absatz" + std::to_string(100 + i);
    text += std::string(100 - text.size(), 'x');
    outlines.push_back(outline(*galley(fonts().context, fonts().set, d, para(text), std::nullopt, 400, 0, 1).text, formats));
  }
  ShapeCache cache(fonts().context, 1000);
  for (const TextRef& o : outlines) {
    const TextRef s = cache.get(o);
    EXPECT_EQ(s->char_count(), 100u);
    EXPECT_LE(cache.chars(), 1000u);
  }
  EXPECT_EQ(cache.size(), 8u);
  EXPECT_EQ(cache.misses, 20u);
  const TextRef latest = cache.get(outlines[19]);
  EXPECT_EQ(cache.hits, 1u);
  EXPECT_EQ(cache.get(outlines[19]), latest);  // found, not shaped again
  cache.get(outlines[12]);  // the oldest kept, now the most recent
  cache.get(outlines[0]);   // dropped long ago: shaped again, and the oldest goes
  EXPECT_EQ(cache.misses, 21u);
  cache.get(outlines[12]);
  EXPECT_EQ(cache.misses, 21u);
  cache.get(outlines[13]);  // the one dropped for outlines[0]
  EXPECT_EQ(cache.misses, 22u);

  // A text longer than the bound is still given, and stays alone.
  const TextRef big = outline(*galley(fonts().context, fonts().set, d, para(some_words(400)), std::nullopt, 400, 0, 1).text, formats);
  EXPECT_GT(cache.get(big)->char_count(), 1000u);
  EXPECT_EQ(cache.size(), 1u);
}

penmoro::doc::Doc long_document(int paragraphs) {
  penmoro::doc::Doc d;
  d.body.clear();
  for (int i = 0; i < paragraphs; ++i) {
    penmoro::doc::Para p = para("p" + std::to_string(i) + " " + some_words(40 + i % 30));
    if (i % 9 == 4) p.align = penmoro::doc::Align::Justify;
    if (i % 13 == 6) p.list = penmoro::doc::List{penmoro::doc::ListKind::Numbered, 0};
    d.body.push_back(p);
  }
  penmoro::doc::Para head = para("Seite ");
  head.runs.push_back(penmoro::doc::Run{"1", {}, nullptr, penmoro::doc::FieldKind::Page});
  d.header = {head};
  d.footer = {para("Fußzeile")};
  return d;
}

Layout whole_layout(const penmoro::doc::Doc& d) {
  return layout_with(fonts().context, fonts().set, d, penmoro::doc::Story::Body, 0, 1);
}

bool page_near(const ParaBox& b, std::uint64_t lo, std::uint64_t hi) {
  for (const Piece& pc : b.pieces)
    if (pc.page >= lo && pc.page <= hi) return true;
  return false;
}

// Glyph records the layout holds itself, outside the cache.
std::size_t held_glyphs(const Layout& l) {
  std::size_t n = 0;
  for (const ParaBox& b : l.boxes) n += b.text->glyphs.size();
  for (const Decor& dc : l.decors) n += dc.text->glyphs.size();
  return n;
}

TEST(KeepNear, OnlyThePagesAroundTheShownOnesKeepTheirGlyphs) {
  const penmoro::doc::Doc d = long_document(300);
  Layout l = whole_layout(d);
  ASSERT_GT(l.page_count, 30u);
  keep_near(l, fonts().context, 10, 11);
  for (std::size_t i = 0; i < l.boxes.size(); ++i)
    EXPECT_EQ(!l.boxes[i].text->outlined, page_near(l.boxes[i], 9, 12)) << "box " << i;
  for (const Decor& dc : l.decors) EXPECT_EQ(!dc.text->outlined, dc.page >= 9 && dc.page <= 12) << "page " << dc.page;
  // The footer reads the same on every page: one outline for all far pages; the header shows
  // the page number, one each.
  std::set<const Text*> footers, headers;
  for (const Decor& dc : l.decors)
    if (dc.text->outlined) (dc.text->outlined->chars == "Fußzeile" ? footers : headers).insert(dc.text.get());
  EXPECT_EQ(footers.size(), 1u);
  EXPECT_EQ(headers.size(), l.page_count - 4);
  // Twice the document, the same glyphs held.
  penmoro::doc::Doc twice = long_document(600);
  Layout longer = whole_layout(twice);
  keep_near(longer, fonts().context, 10, 11);
  EXPECT_GT(held_glyphs(l), 0u);
  EXPECT_EQ(held_glyphs(longer), held_glyphs(l));
  // From the middle to the end: the ones in the middle let go.
  keep_near(longer, fonts().context, longer.page_count - 1, longer.page_count - 1);
  for (std::size_t i = 0; i < longer.boxes.size(); ++i)
    ASSERT_EQ(!longer.boxes[i].text->outlined, page_near(longer.boxes[i], longer.page_count - 2, longer.page_count))
        << "box " << i;
}

TEST(KeepNear, QueriesAnswerAsOnTheWholeLayout) {
  const penmoro::doc::Doc d = long_document(200);
  const Layout whole = whole_layout(d);
  Layout kept = whole_layout(d);
  keep_near(kept, fonts().context, 3, 3);
  for (std::size_t p = 0; p < d.body.size(); p += 7) {
    for (std::size_t offset : {std::size_t{0}, d.body[p].len() / 2, d.body[p].len()}) {
      const auto a = whole.caret(p, offset), b = kept.caret(p, offset);
      ASSERT_EQ(a.has_value(), b.has_value());
      ASSERT_TRUE(a);
      EXPECT_EQ(a->first, b->first);
      EXPECT_EQ(a->second, b->second) << p << ":" << offset;
      for (bool down : {false, true})
        EXPECT_EQ(whole.vertical(p, offset, down, 120), kept.vertical(p, offset, down, 120)) << p << ":" << offset;
    }
  }
  for (std::uint64_t page = 0; page < whole.page_count; ++page)
    for (float y = 0; y < whole.page_height; y += 37)
      for (float x : {10.0f, 150.0f, 333.3f, 590.0f}) ASSERT_EQ(whole.hit(page, x, y), kept.hit(page, x, y)) << page;
  EXPECT_EQ(whole.spans(d.body, {0, 3}, d.end()), kept.spans(d.body, {0, 3}, d.end()));
  // Limited to boxes, the same rectangles as those of the whole selection on them.
  std::vector<PageRect> on;
  for (const PageRect& r : whole.spans(d.body, {0, 3}, d.end()))
    if (r.page >= whole.boxes[40].pieces.front().page && r.page <= whole.boxes[60].pieces.back().page) on.push_back(r);
  const auto limited = kept.spans(d.body, {0, 3}, d.end(), 40, 60);
  for (const PageRect& r : limited) EXPECT_NE(std::find(on.begin(), on.end(), r), on.end());
  EXPECT_FALSE(limited.empty());
  // What was shaped again for all of that stays within the cache's bound.
  ASSERT_TRUE(kept.shapes);
  EXPECT_LE(kept.shapes->chars(), std::size_t{1} << 15);
  EXPECT_GT(kept.shapes->misses, 0u);
}

TEST(KeepNear, TextsShapedAgainAreTheFirstOnes) {
  const penmoro::doc::Doc d = long_document(200);
  const Layout whole = whole_layout(d);
  Layout kept = whole_layout(d);
  for (std::uint64_t page : {std::uint64_t{10}, std::uint64_t{20}, std::uint64_t{2}, std::uint64_t{10}}) {
    keep_near(kept, fonts().context, page, page);
    for (std::size_t i = 0; i < kept.boxes.size(); ++i) {
      ASSERT_TRUE(same_shaping(*kept.shaped(kept.boxes[i].text), *whole.boxes[i].text)) << "box " << i << " at page " << page;
      if (page_near(kept.boxes[i], page - 1, page + 1)) {
        EXPECT_EQ(kept.shaped(kept.boxes[i].text), kept.boxes[i].text);  // held, not shaped again
      }
    }
    for (std::size_t i = 0; i < kept.decors.size(); ++i)
      ASSERT_TRUE(same_shaping(*kept.shaped(kept.decors[i].text), *whole.decors[i].text)) << "decoration " << i;
  }
}

TEST(KeepNear, EditsLaidOutInPlaceEqualAFreshLayout) {
  penmoro::doc::Doc d = long_document(200);
  Layout kept = whole_layout(d);
  keep_near(kept, fonts().context, 5, 5);
  // One edit near the shown pages, one far from them, one that adds a paragraph.
  for (std::size_t p : {std::size_t{30}, std::size_t{150}, std::size_t{90}}) {
    d.body[p].runs[0].text += " " + some_words(25);
    std::size_t added = 1;
    if (p == 90) {
      d.body.insert(d.body.begin() + 91, para(some_words(50)));
      added = 2;
    }
    relayout(kept, fonts().context, fonts().set, d, p, 1, added);
    const Layout fresh = whole_layout(d);
    ASSERT_EQ(kept.page_count, fresh.page_count);
    ASSERT_EQ(kept.boxes.size(), fresh.boxes.size());
    for (std::size_t i = 0; i < fresh.boxes.size(); ++i) {
      ASSERT_TRUE(same_shaping(*kept.shaped(kept.boxes[i].text), *fresh.boxes[i].text)) << "box " << i << " after " << p;
      ASSERT_EQ(kept.boxes[i].row_starts, fresh.boxes[i].row_starts);
      ASSERT_EQ(kept.boxes[i].pieces.size(), fresh.boxes[i].pieces.size());
      for (std::size_t j = 0; j < fresh.boxes[i].pieces.size(); ++j) {
        ASSERT_EQ(kept.boxes[i].pieces[j].page, fresh.boxes[i].pieces[j].page);
        ASSERT_EQ(kept.boxes[i].pieces[j].y, fresh.boxes[i].pieces[j].y);
      }
    }
    EXPECT_EQ(kept.pages, fresh.pages);
    keep_near(kept, fonts().context, 5, 5);
  }
}

std::string tool(const std::vector<std::string>& argv) {
  auto r = plattform::run_process(argv);
  if (!r) return "<missing " + argv[0] + ">";
  return r->out + r->err + (r->ok() ? "" : "<exit " + std::to_string(r->exit_code) + ">");
}

TEST(KeepNear, APdfOfAKeptLayoutShowsWhatTheWholeOneShows) {
  TESTSUPPORT_NEEDS(plattform::run_process({"pdftotext", "-v"}).has_value()) << "pdftotext (poppler-utils) missing";
  const penmoro::doc::Doc d = long_document(120);
  const Layout whole = whole_layout(d);
  Layout kept = whole_layout(d);
  keep_near(kept, fonts().context, 4, 4);
  testing::TempDir dir;
  auto a = export_pdf(fonts().context, fonts().set, d, whole), b = export_pdf(fonts().context, fonts().set, d, kept);
  ASSERT_TRUE(a && b);
  const std::string text = tool({"pdftotext", "-layout", "-enc", "UTF-8", dir.write("whole.pdf", *a).string(), "-"});
  EXPECT_NE(text.find("p100 wort0"), std::string::npos);
  EXPECT_EQ(tool({"pdftotext", "-layout", "-enc", "UTF-8", dir.write("kept.pdf", *b).string(), "-"}), text);
}

}  // namespace
}  // namespace layout
