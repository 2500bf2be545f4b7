#include "penmoro/layout/paragraph.h"

#include <gtest/gtest.h>
#include <hb.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "fixture.h"
#include "plattform/process.h"
#include "testsupport/needs.h"

namespace penmoro::layout {
namespace {

using testing::fonts;
using testing::para;

TextFormat format_of(const penmoro::doc::Doc& d, const penmoro::doc::Para& p, const penmoro::doc::CharFormat& f = {}, float scale = 1) {
  return text_format(fonts().context, fonts().set, d, p, f, scale);
}

Galley lay_para(const penmoro::doc::Doc& d, const penmoro::doc::Para& p, float width, float indent = 0, float scale = 1) {
  return galley(fonts().context, fonts().set, d, p, std::nullopt, width, indent, scale);
}

penmoro::doc::Para styled(penmoro::doc::Style s, std::string_view text = "x") {
  penmoro::doc::Para p = para(text);
  p.style = s;
  return p;
}

TEST(TextFormat, TheDocumentsOwnStyleLook) {
  penmoro::doc::Doc d;
  d.font = penmoro::doc::share("DejaVu Sans Mono");
  d.font_size = 10;
  penmoro::doc::StyleDef h{penmoro::doc::share("DejaVu Serif"), 24.0f, penmoro::doc::Rgb{255, 0, 0}, 24, 0, 1.0f, penmoro::doc::Align::Center, false, true};
  d.styles[size_t(penmoro::doc::Style::Heading1)] = h;
  const TextFormat t = format_of(d, styled(penmoro::doc::Style::Heading1));
  EXPECT_EQ(t.size, 24.0f);
  EXPECT_EQ(t.color, (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(t.family, fonts().set.family("DejaVu Serif", false, true).family);
  const TextFormat built_in = format_of(d, styled(penmoro::doc::Style::Heading2));
  EXPECT_EQ(built_in.size, 13.0f);
  EXPECT_EQ(built_in.color, (Rgba{31, 58, 95, 255}));
  EXPECT_EQ(style_look(d, penmoro::doc::Style::Heading1).before, 24.0f);
  EXPECT_EQ(style_look(d, penmoro::doc::Style::Heading2).before, 12.0f);
}

struct StyleCase {
  penmoro::doc::Style style;
  float size;
  const char* family;
};

TEST(TextFormat, StyleTableSizesAndFaces) {
  penmoro::doc::Doc d;
  for (StyleCase c : {StyleCase{penmoro::doc::Style::Normal, 11, "Arial#0"}, StyleCase{penmoro::doc::Style::Title, 28, "Arial#0"},
                      StyleCase{penmoro::doc::Style::Heading1, 18, "Arial#1"}, StyleCase{penmoro::doc::Style::Heading2, 14, "Arial#1"},
                      StyleCase{penmoro::doc::Style::Subtitle, 14, "Arial#0"}, StyleCase{penmoro::doc::Style::Heading3, 12, "Arial#1"},
                      StyleCase{penmoro::doc::Style::Code, 10, "Courier New#0"}, StyleCase{penmoro::doc::Style::Quote, 11, "Arial#2"}}) {
    TextFormat t = format_of(d, styled(c.style));
    EXPECT_FLOAT_EQ(t.size, c.size) << static_cast<int>(c.style);
    EXPECT_EQ(t.family, c.family) << static_cast<int>(c.style);
  }
  // At a zoom of 2 every length doubles.
  EXPECT_FLOAT_EQ(format_of(d, styled(penmoro::doc::Style::Title), {}, 2).size, 56);
}

TEST(TextFormat, OwnSizeSuperscriptAndLinks) {
  penmoro::doc::Doc d;
  penmoro::doc::CharFormat own;
  own.size = 20;
  EXPECT_FLOAT_EQ(format_of(d, styled(penmoro::doc::Style::Title), own).size, 20);

  penmoro::doc::CharFormat sup;
  sup.vertical = 1;
  TextFormat s = format_of(d, para("x"), sup);
  EXPECT_NEAR(s.size, 7.15, 1e-4);
  EXPECT_FLOAT_EQ(s.line_height, format_of(d, para("x")).line_height);
  EXPECT_EQ(s.valign, VAlign::Top);

  penmoro::doc::CharFormat link;
  link.link = penmoro::doc::share("https://example.org");
  TextFormat l = format_of(d, para("x"), link);
  EXPECT_EQ(l.color, (Rgba{5, 99, 193, 255}));
  ASSERT_TRUE(l.underline);
  EXPECT_FLOAT_EQ(l.underline->width, 1);  // 11/14 < 1
  link.color = penmoro::doc::Rgb{200, 0, 0};
  l = format_of(d, para("x"), link);
  EXPECT_EQ(l.color, (Rgba{200, 0, 0, 255}));
  EXPECT_TRUE(l.underline);
}

TEST(Galley, SmallCapsSplitSectionsAndCapsKeepSharpS) {
  penmoro::doc::Doc d;
  penmoro::doc::CharFormat sc;
  sc.small_caps = true;
  Galley g = lay_para(d, para("Hello", sc), 400);
  const TextJob& job = g.text->job;
  EXPECT_EQ(job.text, U"HELLO");
  ASSERT_EQ(job.sections.size(), 2u);
  EXPECT_FLOAT_EQ(job.sections[0].format.size, 11);
  EXPECT_EQ(job.sections[1].start, 1u);
  EXPECT_FLOAT_EQ(job.sections[1].format.size, 0.8f * 11);

  penmoro::doc::CharFormat caps;
  caps.caps = true;
  EXPECT_EQ(lay_para(d, para("straße", caps), 400).text->job.text, U"STRAßE");
}

TEST(Galley, SectionLeadingIndentsOnlyTheFirstRow) {
  penmoro::doc::Doc d;
  penmoro::doc::Para p = para("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda");
  p.indent_first = 20;
  Galley g = lay_para(d, p, 120, 0, 2);
  ASSERT_GT(g.text->rows.size(), 2u);
  EXPECT_FLOAT_EQ(g.text->glyphs[0].x, 40);
  EXPECT_FLOAT_EQ(g.text->glyphs[g.text->rows[1].start].x, 0);
  // A list paragraph shows no first-line indent.
  p.list = penmoro::doc::List{};
  EXPECT_FLOAT_EQ(lay_para(d, p, 120, 0, 2).text->glyphs[0].x, 0);
}

TEST(Galley, LineSpacingScalesEveryRow) {
  penmoro::doc::Doc d;
  penmoro::doc::Para p = para("one two three four five six seven eight nine ten eleven twelve");
  p.line_spacing = 1.0f;
  Galley single = lay_para(d, p, 100);
  p.line_spacing = 2.0f;
  Galley twice = lay_para(d, p, 100);
  ASSERT_EQ(single.text->rows.size(), twice.text->rows.size());
  EXPECT_NEAR(twice.text->height, 2 * single.text->height, 1e-3);
  EXPECT_NEAR(single.text->rows[0].height, fonts().context.row_height("Arial#0", 11), 1e-4);
}

TEST(Galley, JustifiedRowsFillTheWidthExceptTheLast) {
  penmoro::doc::Doc d;
  penmoro::doc::Para p = para("Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor incididunt ut labore.");
  p.align = penmoro::doc::Align::Justify;
  Galley g = lay_para(d, p, 150);
  const Text& t = *g.text;
  ASSERT_GE(t.rows.size(), 3u);
  for (std::size_t r = 0; r + 1 < t.rows.size(); ++r) {
    const TextLine& row = t.rows[r];
    std::size_t last = row.end() - 1;
    while (t.glyphs[last].ch == ' ') --last;
    EXPECT_NEAR(t.glyphs[last].x + t.glyphs[last].advance, 150, 0.01) << r;
  }
  EXPECT_LT(t.rows.back().width, 149);
  p.align = penmoro::doc::Align::Left;
  EXPECT_LT(lay_para(d, p, 150).text->rows[0].width, 149);
}

TEST(Galley, CentredAndRightRowsHangFromTheAnchor) {
  penmoro::doc::Doc d;
  penmoro::doc::Para p = para("centre");
  p.align = penmoro::doc::Align::Center;
  TextRef c_ref = lay_para(d, p, 300).text;
  const Text& c = *c_ref;
  EXPECT_FLOAT_EQ(c.rows[0].x, -c.rows[0].width / 2);
  p.align = penmoro::doc::Align::Right;
  TextRef r_ref = lay_para(d, p, 300).text;
  const Text& r = *r_ref;
  EXPECT_FLOAT_EQ(r.rows[0].x, -r.rows[0].width);
}

float x_after_tab(const Text& t) {
  for (std::size_t i = 0; i < t.glyphs.size(); ++i) {
    if (t.glyphs[i].ch == '\t') return t.glyphs[i + 1].x;
  }
  return -1;
}

TEST(Galley, TabsReachStopsAndDefaultInterval) {
  penmoro::doc::Doc d;
  penmoro::doc::Para p = para("ab\tcd");
  p.tabs = {penmoro::doc::TabStop{80, penmoro::doc::TabAlign::Left, false}};
  EXPECT_NEAR(x_after_tab(*lay_para(d, p, 400).text), 80, 0.01);
  // Stops count from the margin, the column starts at the indent.
  EXPECT_NEAR(x_after_tab(*lay_para(d, p, 400, 30).text), 50, 0.01);

  p.tabs = {penmoro::doc::TabStop{200, penmoro::doc::TabAlign::Right, false}};
  TextRef right_ref = lay_para(d, p, 400).text;
  const Text& right = *right_ref;
  EXPECT_NEAR(right.glyphs[4].x + right.glyphs[4].advance, 200, 0.01);

  p.tabs = {penmoro::doc::TabStop{200, penmoro::doc::TabAlign::Center, false}};
  TextRef centre_ref = lay_para(d, p, 400).text;
  const Text& centre = *centre_ref;
  EXPECT_NEAR((right.glyphs[3].x + centre.glyphs[4].x + centre.glyphs[4].advance) / 2 - (right.glyphs[3].x - centre.glyphs[3].x) / 2,
              200, 0.01);

  // No stop further right: the next multiple of 1.25 cm from the margin.
  p.tabs.clear();
  const float step = 35.43307f;
  EXPECT_NEAR(x_after_tab(*lay_para(d, p, 400).text), step, 0.01);
  EXPECT_NEAR(x_after_tab(*lay_para(d, p, 400, 36).text) + 36, 2 * step, 0.01);
  EXPECT_NEAR(x_after_tab(*lay_para(d, p, 400, 0, 2).text), 2 * step, 0.02);

  // Centred paragraphs keep the tab's own width.
  p.align = penmoro::doc::Align::Center;
  TextRef c_ref = lay_para(d, p, 400).text;
  const Text& c = *c_ref;
  EXPECT_NEAR(c.glyphs[2].advance, fonts().context.advance("Arial#0", 11, ' '), 1e-4);
}

TEST(Galley, DotLeadersSpanTheTabGap) {
  penmoro::doc::Doc d;
  penmoro::doc::Para p = para("Chapter\t12");
  p.tabs = {penmoro::doc::TabStop{300, penmoro::doc::TabAlign::Right, true}};
  Galley g = lay_para(d, p, 400);
  ASSERT_EQ(g.leaders.size(), 1u);
  const Text& t = *g.text;
  EXPECT_NEAR(g.leaders[0].x0, t.glyphs[7].x + 3, 0.01);
  float target = 300 - (t.glyphs[8].advance + t.glyphs[9].advance);
  EXPECT_NEAR(g.leaders[0].x1, target - 3, 0.01);
  const TextLine& row = t.rows[0];
  EXPECT_NEAR(g.leaders[0].y, row.height - 0.22f * row.height, 1e-4);
  p.tabs[0].dots = false;
  EXPECT_TRUE(lay_para(d, p, 400).leaders.empty());
}

penmoro::doc::ImageRef picture(float w, float h) {
  std::string png = "\x89PNG\r\n\x1a\n";
  png += std::string(32, '\0');
  return penmoro::doc::Image::create(png, w, h);
}

penmoro::doc::Para with_picture(std::string_view before, penmoro::doc::ImageRef img, std::string_view after = "") {
  penmoro::doc::Para p = para(before);
  penmoro::doc::Run r;
  r.text = std::string(penmoro::doc::OBJECT_CHAR);
  r.image = std::move(img);
  p.runs.push_back(r);
  if (!after.empty()) p.runs.push_back(penmoro::doc::Run{std::string(after), {}, nullptr, std::nullopt});
  p.normalize();
  return p;
}

TEST(Galley, WidePictureIsScaledToTheColumn) {
  penmoro::doc::Doc d;
  auto img = picture(400, 200);
  ASSERT_TRUE(img);
  penmoro::doc::Para p = with_picture("", img);
  Galley g = lay_para(d, p, 200, 0, 1);
  EXPECT_NEAR(g.text->rows[0].height, 100 + 2, 1e-3);
  auto pics = pictures_of(p, 200, 1);
  ASSERT_EQ(pics.size(), 1u);
  EXPECT_EQ(pics[0].first, 0u);
  EXPECT_FLOAT_EQ(pics[0].second, 200);
  // At zoom 2 the column is twice as wide too: same fit, twice the height.
  EXPECT_NEAR(lay_para(d, p, 400, 0, 2).text->rows[0].height, 200 + 4, 1e-3);
}

TEST(Galley, PictureThatDoesNotFitMovesToTheNextRowAndTextFollowsIt) {
  penmoro::doc::Doc d;
  penmoro::doc::Para p = with_picture("abc ", picture(160, 20), "ab");
  Galley g = lay_para(d, p, 175);
  const Text& t = *g.text;
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.row_of(5), 1u);
  EXPECT_EQ(t.rows[1].start, 4u);
  // The text after the picture starts after its full drawn width.
  EXPECT_NEAR(t.glyphs[5].x - t.glyphs[4].x, 160, 0.01);
}

TEST(Galley, PageFieldsShowTheBandPageOnlyWithAContext) {
  penmoro::doc::Doc d;
  penmoro::doc::Para p = para("Seite ");
  penmoro::doc::Run f;
  f.text = "1";
  f.field = penmoro::doc::FieldKind::Page;
  p.runs.push_back(f);
  penmoro::doc::Run total;
  total.text = "1";
  total.field = penmoro::doc::FieldKind::NumPages;
  p.runs.push_back(penmoro::doc::Run{" / ", {}, nullptr, std::nullopt});
  p.runs.push_back(total);
  auto in_band = galley(fonts().context, fonts().set, d, p, PageContext{7, 12}, 400, 0, 1);
  EXPECT_EQ(in_band.text->job.text, U"Seite 7 / 12");
  EXPECT_EQ(lay_para(d, p, 400).text->job.text, U"Seite 1 / 1");
}

// HarfBuzz's own shaping tool as a second opinion: same glyphs, same advances, one glyph per
// character (Source Sans 3 would otherwise join "ff" in "office"), kerning kept.
struct ShapeCase {
  const char* font;  // the document's font name
  const char* path;  // the file behind it
};

class HbShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(HbShape, AdvancesMatch) {
  const ShapeCase& c = GetParam();
  std::ifstream probe(c.path);
  TESTSUPPORT_NEEDS(probe.good()) << c.path << " missing";
  const std::string text = "office Waffle AVATAR Tävo ßıł";
  auto units = plattform::run_process({"hb-shape", "--features=-liga,-clig", "--no-glyph-names", "--no-clusters",
                                       c.path, text});
  TESTSUPPORT_NEEDS(units.has_value()) << "hb-shape missing";
  ASSERT_TRUE(units->ok()) << units->err;

  hb_blob_t* blob = hb_blob_create_from_file(c.path);
  hb_face_t* face = hb_face_create(blob, 0);
  const float upem = static_cast<float>(hb_face_get_upem(face));
  hb_face_destroy(face);
  hb_blob_destroy(blob);

  // "[gid+advance|...]" in font units
  std::vector<std::pair<unsigned, float>> expected;
  std::string s = units->out;
  s.erase(0, s.find('[') + 1);
  s.erase(s.find(']'));
  std::stringstream ss(s);
  for (std::string item; std::getline(ss, item, '|');) {
    auto plus = item.find('+');
    expected.emplace_back(std::stoul(item.substr(0, plus)), std::stof(item.substr(plus + 1)));
  }
  for (float size : {11.0f, 23.5f}) {
    penmoro::doc::CharFormat f;
    f.size = size;
    f.font = penmoro::doc::share(c.font);
    Galley g = lay_para(penmoro::doc::Doc{}, para(text, f), 2000);
    const Text& t = *g.text;
    ASSERT_EQ(t.glyphs.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(t.glyphs[i].id, expected[i].first) << i;
      EXPECT_NEAR(t.glyphs[i].advance, expected[i].second * size / upem, 1e-3) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, HbShape,
    ::testing::Values(ShapeCase{"Arial", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"},
                      ShapeCase{"Source Sans 3", "/usr/local/share/fonts/tarvolo/SourceSans3_400Regular.ttf"}));

}  // namespace
}  // namespace penmoro::layout
