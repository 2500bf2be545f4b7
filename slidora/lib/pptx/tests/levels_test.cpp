// Paragraph levels, list styles, run styles and the small element readers: bullets from symbol
// fonts, spacing forms, inheritance order, theme fonts, guides, gradient stops and rows.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "slidora/pptx/levels.h"

namespace slidora::pptx::read {
namespace {

using slidora::model::Align;
using slidora::model::Bullet;

xml::El el(const std::string& text) {
  auto e = xml::parse(text);
  EXPECT_TRUE(e) << text;
  return e ? *e : xml::El{};
}

Ctx context() {
  Ctx ctx;
  auto theme = std::make_shared<ThemeInfo>(fallback_theme());
  theme->heading_font = "Heading Face";
  theme->body_font = "Body Face";
  ctx.theme = theme;
  return ctx;
}

TEST(ListStyle, LevelsLayOverTheBase) {
  const Ctx ctx = context();
  auto only2 = el("<a:lstStyle><a:lvl2pPr algn=\"r\" marL=\"254000\"/></a:lstStyle>");
  Levels levels = list_style(&only2, ctx);
  EXPECT_EQ(levels[0], Lvl{});
  EXPECT_EQ(levels[2], Lvl{});
  EXPECT_EQ(levels[1].align, Align::Right);
  EXPECT_EQ(levels[1].margin, 20.0f);

  auto with_base = el("<a:lstStyle><a:defPPr algn=\"ctr\"><a:defRPr sz=\"1200\"/></a:defPPr>"
                      "<a:lvl1pPr algn=\"r\"><a:defRPr b=\"1\"/></a:lvl1pPr>"
                      "<a:lvl1pPr algn=\"just\"/></a:lstStyle>");
  levels = list_style(&with_base, ctx);
  EXPECT_EQ(levels[0].align, Align::Right);  // the first lvl1pPr only
  EXPECT_EQ(levels[0].run.bold, true);
  EXPECT_EQ(levels[0].run.size, 12.0f);  // run styles merge field by field
  for (std::size_t i = 1; i < 9; ++i) EXPECT_EQ(levels[i].align, Align::Center) << i;
  EXPECT_EQ(list_style(nullptr, ctx), Levels{});

  Lvl base;
  base.indent = 3;
  EXPECT_EQ(level_style(only2, ctx, base, 1), base);
  EXPECT_EQ(level_style(only2, ctx, base, 2).indent, 3.0f);
}

TEST(ParagraphLevel, Bullets) {
  struct Case {
    std::string xml;
    std::optional<Bullet> want;
  };
  auto ch = [](char32_t c) { return Bullet{Bullet::Char{c}}; };
  const Case cases[] = {
      {"<a:buFont typeface=\"Wingdings\"/><a:buChar char=\"\xC2\xA7\"/>", ch(U'▪')},
      {"<a:buFont typeface=\"Wingdings\"/><a:buChar char=\"\xC3\x98\"/>", ch(U'➢')},
      {"<a:buFont typeface=\"Arial\"/><a:buChar char=\"\xEF\x82\xA7\"/>", ch(U'▪')},  // U+F0A7
      {"<a:buFont typeface=\"Arial\"/><a:buChar char=\"\xE2\x80\x93\"/>", ch(U'–')},
      {"<a:buFont typeface=\"Symbol\"/><a:buChar char=\"\xC2\xB7\"/>", ch(U'•')},
      {"<a:buFont typeface=\"Wingdings 3\"/><a:buChar char=\"}\"/>", ch(U'▸')},
      {"<a:buFont typeface=\"Wingdings 2\"/><a:buChar char=\"q\"/>", ch(U'▸')},
      {"<a:buFont typeface=\"Wingdings\"/><a:buChar char=\"\xC3\xBC\"/>", ch(U'✓')},
      {"<a:buChar/>", ch(U'•')},
      {"<a:buAutoNum/>", Bullet{Bullet::Number{"arabicPeriod"}}},
      {"<a:buAutoNum type=\"alphaLcParenR\"/>", Bullet{Bullet::Number{"alphaLcParenR"}}},
      {"<a:buAutoNum type=\"\"/>", Bullet{Bullet::Number{""}}},
      {"<a:buBlip/>", ch(U'•')},
      {"<a:buNone/><a:buChar char=\"x\"/>", Bullet{Bullet::None{}}},  // the first decides
      {"<a:buFont typeface=\"Arial\"/>", std::nullopt},
  };
  const Ctx ctx = context();
  for (const Case& c : cases) EXPECT_EQ(paragraph_level(el("<a:pPr>" + c.xml + "</a:pPr>"), ctx).bullet, c.want) << c.xml;
}

TEST(ParagraphLevel, AlignmentMarginsAndSpacing) {
  const Ctx ctx = context();
  Lvl l = paragraph_level(el("<a:pPr algn=\"dist\" marL=\" 12700 \" indent=\"x\">"
                             "<a:spcBef><a:spcPct val=\"50%\"/></a:spcBef>"
                             "<a:spcAft><a:spcPts val=\"600\"/></a:spcAft>"
                             "<a:lnSpc><a:spcPct val=\"50000\"/></a:lnSpc></a:pPr>"),
                          ctx);
  EXPECT_EQ(l.align, Align::Justify);
  EXPECT_EQ(l.margin, 1.0f);
  EXPECT_EQ(l.indent, std::nullopt);
  EXPECT_EQ(l.space_before, Spacing{Spacing::Proportion{0.5f}});
  EXPECT_EQ(l.space_after, Spacing{Spacing::Points{6.0f}});
  EXPECT_EQ(l.line_spacing, Spacing{Spacing::Proportion{0.5f}});
  EXPECT_EQ(paragraph_level(el("<a:pPr algn=\"weird\"/>"), ctx).align, Align::Left);
  EXPECT_EQ(paragraph_level(el("<a:pPr/>"), ctx).align, std::nullopt);
}

TEST(RunStyle, Fields) {
  Ctx ctx = context();
  auto rels = std::make_unique<Rels>();
  rels->by_id["rId1"] = Rel{"hyperlink", "https://example.org/", true};
  rels->by_id["rId2"] = Rel{"slide", "ppt/slides/slide2.xml", false};
  ctx.rels = rels.get();
  auto style = [&](const std::string& xml) {
    const xml::El e = el(xml);
    return run_style(&e, ctx);
  };
  slidora::model::RunStyle s = style(
      "<a:rPr sz=\"1800\" b=\"yes\" i=\"on\" u=\"none\" strike=\"sngStrike\" baseline=\"30000\" spc=\"150\" "
      "cap=\"all\"><a:latin typeface=\"+mj-lt\"/><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill>"
      "<a:highlight><a:srgbClr val=\"00FF00\"/></a:highlight><a:hlinkClick r:id=\"rId1\"/></a:rPr>");
  EXPECT_EQ(s.size, 18.0f);
  EXPECT_EQ(s.bold, false);
  EXPECT_EQ(s.italic, true);
  EXPECT_EQ(s.underline, false);  // set: it overrides an inherited underline
  EXPECT_EQ(s.strike, true);
  EXPECT_EQ(s.baseline, 30);
  EXPECT_EQ(s.spacing, 1.5f);
  EXPECT_EQ(s.caps, true);
  EXPECT_EQ(s.font, "+mj-lt");  // theme references kept
  EXPECT_EQ(s.color, slidora::model::Color::rgb(255, 0, 0));
  EXPECT_EQ(s.highlight, slidora::model::Color::rgb(0, 255, 0));
  EXPECT_EQ(s.link, "https://example.org/");

  slidora::model::RunStyle t = style("<a:rPr sz=\"0\" baseline=\"-25000\" cap=\"small\"><a:noFill/><a:hlinkClick r:id=\"rId2\"/></a:rPr>");
  EXPECT_EQ(t.size, std::nullopt);
  EXPECT_EQ(t.baseline, -25);
  EXPECT_EQ(t.caps, std::nullopt);
  EXPECT_EQ(t.color, slidora::model::Color::rgb(0, 0, 0, 0));
  EXPECT_EQ(t.link, std::nullopt);  // a jump inside the file keeps no link
  EXPECT_EQ(t.underline, std::nullopt);

  EXPECT_EQ(style("<a:rPr><a:gradFill><a:gsLst><a:gs pos=\"0\"><a:srgbClr val=\"0000FF\"/></a:gs></a:gsLst>"
                  "</a:gradFill></a:rPr>").color,
            slidora::model::Color::rgb(0, 0, 255));
  EXPECT_EQ(style("<a:rPr><a:pattFill><a:fgClr><a:prstClr val=\"red\"/></a:fgClr></a:pattFill></a:rPr>").color,
            slidora::model::Color::rgb(255, 0, 0));

  ctx.colors.keep_theme = false;
  EXPECT_EQ(style("<a:rPr><a:latin typeface=\"+mj-lt\"/></a:rPr>").font, "Heading Face");
  EXPECT_EQ(style("<a:rPr><a:latin typeface=\"+mn-ea\"/></a:rPr>").font, "Body Face");
  EXPECT_EQ(style("<a:rPr><a:latin typeface=\"Arial\"/></a:rPr>").font, "Arial");
  EXPECT_EQ(style("<a:rPr><a:latin typeface=\"\"/></a:rPr>").font, std::nullopt);
}

TEST(ElementReaders, AdjustGuides) {
  struct Case {
    std::string xml;
    std::optional<std::pair<unsigned, float>> want;
  };
  const Case cases[] = {
      {"<a:gd name=\"adj\" fmla=\"val 50000\"/>", std::pair{0u, 50000.0f}},
      {"<a:gd name=\"adj1\" fmla=\"val 7\"/>", std::pair{0u, 7.0f}},
      {"<a:gd name=\"adj3\" fmla=\"val -10\"/>", std::pair{2u, -10.0f}},
      {"<a:gd name=\"adj+2\" fmla=\"val 1\"/>", std::pair{1u, 1.0f}},
      {"<a:gd name=\"adj0\" fmla=\"val 1\"/>", std::nullopt},
      {"<a:gd name=\"adjX\" fmla=\"val 1\"/>", std::nullopt},
      {"<a:gd name=\"ADJ1\" fmla=\"val 1\"/>", std::nullopt},
      {"<a:gd name=\"adj1\" fmla=\"*/ w 1 2\"/>", std::nullopt},
      {"<a:gd name=\"adj1\" fmla=\"val\"/>", std::nullopt},
      {"<a:gd name=\"adj99999999999999999999\" fmla=\"val 1\"/>", std::nullopt},
      {"<a:gd fmla=\"val 1\"/>", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(adjust_guide(el(c.xml)), c.want) << c.xml;
}

TEST(ElementReaders, GradientStops) {
  struct Case {
    std::string pos;  // attribute text; "-" for none
    std::optional<float> want;
  };
  const Case cases[] = {
      {"50%", 0.5f}, {"50000", 0.5f}, {"150000", 1.0f}, {"-1000", 0.0f}, {"x", std::nullopt}, {"-", 0.0f},
  };
  for (const Case& c : cases) {
    std::string attr = c.pos == "-" ? "" : " pos=\"" + c.pos + "\"";
    auto got = gradient_stop(el("<a:gs" + attr + "><a:srgbClr val=\"102030\"/></a:gs>"), {}, std::nullopt);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.pos;
    if (got) {
      EXPECT_EQ(got->first, *c.want) << c.pos;
    }
  }
  EXPECT_EQ(gradient_stop(el("<a:gs pos=\"0\"/>"), {}, std::nullopt), std::nullopt);
}

TEST(ReadingUtilities, CellsBreaksDigits) {
  std::vector<slidora::model::Cell> row(5);
  row[0].col_span = 2;
  resize_cells(row, 3);
  ASSERT_EQ(row.size(), 3u);
  EXPECT_EQ(row[0].col_span, 2);
  std::vector<slidora::model::Cell> one(1);
  one[0].row_span = 4;
  resize_cells(one, 3);
  ASSERT_EQ(one.size(), 3u);
  EXPECT_EQ(one[2], slidora::model::Cell{});
  EXPECT_EQ(one[2].text.paras.size(), 1u);

  std::string out = "x";
  append_soft_breaks(out, "a\vb\nc");
  EXPECT_EQ(out, "xa\u2028b\nc");
}

}  // namespace
}  // namespace slidora::pptx::read
