// The writer's escaping, number conversions and colours, and colours read back by the reader.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "slidora/pptx/color.h"
#include "slidora/pptx/write_parts.h"
#include "slidora/pptx/xml.h"

namespace slidora::pptx::write {
namespace {

using slidora::model::Color;
using slidora::model::Slot;

TEST(WriteEscape, Table) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"", ""},
      {"a<b & \"c\" 'd' >", "a&lt;b &amp; &quot;c&quot; &apos;d&apos; &gt;"},
      {"tab\tlf\ncr\r", "tab&#9;lf&#10;cr&#13;"},
      {std::string("x\x01y\vz") + "\xEF\xBF\xBF", "xyz"},
      {"\xF0\x9F\x98\x80 \xC2\x80\x7F", "\xF0\x9F\x98\x80 \xC2\x80\x7F"},
      {"&amp;", "&amp;amp;"},
      {"bad\xFF" "byte", "bad\xEF\xBF\xBD" "byte"},
  };
  for (const auto& c : cases) EXPECT_EQ(xml_escape(c.in), c.out) << c.in;
}

// A written attribute keeps its tab, line feed and carriage return through a reader's
// attribute-value normalisation.
TEST(WriteEscape, ControlCharactersSurviveInAttributes) {
  const std::string doc = "<r v=\"" + xml_escape("a\tb\nc\rd") + "\">" + xml_escape("e\tf\ng") + "</r>";
  auto el = xml::parse(doc);
  ASSERT_TRUE(el);
  ASSERT_NE(el->attr("v"), nullptr);
  EXPECT_EQ(*el->attr("v"), "a\tb\nc\rd");
  EXPECT_EQ(el->text, "e\tf\ng");
}

TEST(WriteConversions, EmuAngleFraction) {
  EXPECT_EQ(emu(960, Range::Size), 12192000);
  EXPECT_EQ(emu(-10, Range::Position), -127000);
  EXPECT_EQ(emu(-5, Range::Size), 0);
  EXPECT_EQ(emu(std::nan(""), Range::Position), 0);
  EXPECT_EQ(emu(1e300, Range::Position), EMU_MAX);
  EXPECT_EQ(emu(-1e300, Range::Position), -EMU_MAX);
  EXPECT_EQ(angle(-90), 16200000);
  EXPECT_EQ(angle(359.5f), 21570000);
  EXPECT_EQ(angle(360), 0);
  EXPECT_EQ(angle(-0.00001f), 21600000);  // 360 in single precision
  EXPECT_EQ(fraction(0.3), 30000);
  EXPECT_EQ(fraction(-0.000005), -1);  // halves away from zero
}

TEST(WriteConversions, NumberText) {
  struct Case {
    double v;
    std::string text;
  };
  const Case cases[] = {
      {3, "3"},
      {-0.0, "-0"},
      {2.5, "2.5"},
      {0.1, "0.1"},
      {1e21, "1000000000000000000000"},
      {1e-7, "0.0000001"},
      {std::nan(""), "NaN"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(number_text(c.v), c.text) << c.v;
}

TEST(WriteConversions, AlphaScaling) {
  const auto scaled = scale_alpha(Color::rgb(1, 2, 3), 0.25f);
  EXPECT_EQ(std::get<Color::Rgb>(scaled.v).a, 64);
  const auto theme = scale_alpha(Color(Color::Theme{Slot::Accent1, 0, 200}), 0.5f);
  EXPECT_EQ(std::get<Color::Theme>(theme.v).alpha, 100);
  EXPECT_EQ(scale_alpha(Color::rgb(1, 2, 3, 7), 1.0f), Color::rgb(1, 2, 3, 7));
  EXPECT_EQ(std::get<Color::Rgb>(scale_alpha(Color::rgb(1, 2, 3), -3.0f).v).a, 0);
}

TEST(WriteColor, Table) {
  struct Case {
    Color c;
    std::string xml;
  };
  const Case cases[] = {
      {Color(Color::Theme{Slot::Accent1, 0, 255}), "<a:schemeClr val=\"accent1\"/>"},
      {Color(Color::Theme{Slot::Dk1, 0, 255}), "<a:schemeClr val=\"tx1\"/>"},
      {Color(Color::Theme{Slot::Lt2, 0, 255}), "<a:schemeClr val=\"bg2\"/>"},
      {Color(Color::Theme{Slot::FollowedLink, 0, 255}), "<a:schemeClr val=\"folHlink\"/>"},
      {Color(Color::Theme{Slot::Accent2, -0.25f, 255}),
       "<a:schemeClr val=\"accent2\"><a:lumMod val=\"75000\"/></a:schemeClr>"},
      {Color(Color::Theme{Slot::Accent2, 0.4f, 255}),
       "<a:schemeClr val=\"accent2\"><a:lumMod val=\"60000\"/><a:lumOff val=\"40000\"/></a:schemeClr>"},
      {Color::rgb(255, 0, 0, 128), "<a:srgbClr val=\"FF0000\"><a:alpha val=\"50196\"/></a:srgbClr>"},
      {Color::rgb(10, 11, 12), "<a:srgbClr val=\"0A0B0C\"/>"},
      {Color::rgb(1, 1, 1, 0), "<a:srgbClr val=\"010101\"><a:alpha val=\"0\"/></a:srgbClr>"},
  };
  for (const auto& c : cases) {
    std::string out;
    write_color(c.c, out);
    EXPECT_EQ(out, c.xml);
  }
}

// Every slot, a spread of brightness and alpha: what the reader makes of the written colour is
// the colour we wrote.
TEST(WriteColor, ReadBackKeepsSlotBrightnessAndAlpha) {
  const read::ColorCtx ctx;
  const float brights[] = {0, 0.4f, -0.25f, 0.75f, -0.9f, 0.01f, -1, 1};
  const std::uint8_t alphas[] = {255, 128, 0, 1, 200};
  for (std::size_t s = 0; s < slidora::model::SLOT_COUNT; ++s)
    for (float b : brights)
      for (std::uint8_t a : alphas) {
        const Color c(Color::Theme{static_cast<Slot>(s), b, a});
        std::string xml = "<a:solidFill xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">";
        write_color(c, xml);
        xml += "</a:solidFill>";
        auto el = xml::parse(xml);
        ASSERT_TRUE(el) << xml;
        auto back = read::read_color(*el, ctx);
        ASSERT_TRUE(back) << xml;
        const auto* th = std::get_if<Color::Theme>(&back->v);
        ASSERT_NE(th, nullptr) << xml;
        EXPECT_EQ(th->slot, static_cast<Slot>(s)) << xml;
        EXPECT_NEAR(th->bright, b, 1e-5) << xml;
        EXPECT_EQ(th->alpha, a) << xml;
      }
  for (std::uint8_t a : alphas) {
    const Color c = Color::rgb(18, 52, 86, a);
    std::string xml = "<a:solidFill>";
    write_color(c, xml);
    xml += "</a:solidFill>";
    auto back = read::read_color(*xml::parse(xml), ctx);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, c) << xml;
  }
}

TEST(WriteNames, RelsPartName) {
  EXPECT_EQ(rels_part_name("ppt/presentation.xml"), "ppt/_rels/presentation.xml.rels");
  EXPECT_EQ(rels_part_name("ppt/slides/slide3.xml"), "ppt/slides/_rels/slide3.xml.rels");
  EXPECT_EQ(rels_part_name("x.xml"), "_rels/x.xml.rels");
  EXPECT_EQ(XML_DECL.size(), 56u);
  EXPECT_EQ(PML_NAMESPACES.size(), 210u);
  EXPECT_EQ(MC_NAMESPACES.size(), 139u);
  EXPECT_EQ(CT_PREFIX.size(), 46u);
}

}  // namespace
}  // namespace slidora::pptx::write
