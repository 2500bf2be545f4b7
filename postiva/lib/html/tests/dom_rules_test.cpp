#include <gtest/gtest.h>

#include "postiva/html/dom.h"

namespace postiva::html::dom {
namespace {

Style styled(std::string_view decl_text, bool block = false, Style s = {}) {
  apply_decls(s, css::decls(decl_text), block);
  return s;
}

TEST(ElementRules, DroppedAndBlockNames) {
  for (const char* n : {"noscript", "template", "svg", "math", "script", "style", "head", "option"})
    EXPECT_TRUE(is_dropped(n)) << n;
  for (const char* n : {"form", "label", "picture", "span"}) EXPECT_FALSE(is_dropped(n)) << n;
  for (const char* n : {"li", "caption", "blockquote", "figcaption"}) EXPECT_TRUE(is_block(n)) << n;
  for (const char* n : {"span", "img", "br", "a", "font"}) EXPECT_FALSE(is_block(n)) << n;
}

TEST(ElementRules, HiddenDeclarations) {
  struct Case {
    const char* style;
    bool hidden;
  } cases[] = {
      {"display:none", true},       {"visibility:hidden", true},   {"opacity:0", true},
      {"mso-hide:all", true},       {"width:0;overflow:hidden", true},
      {"overflow:hidden;width:0", true}, {"width:0", false},       {"max-height:0px", true},
      {"position:absolute;left:-9999px", true}, {"left:-9999px", false},
      {"opacity:0%", true},         {"opacity:0.01", false},       {"text-indent:-9999px", true},
      {"DISPLAY:None", true},       {"display:block", false},      {"max-height:0%", true},
      {"opacity:x", false},         {"height:0%;overflow-y:hidden", true},
  };
  for (const Case& c : cases) EXPECT_EQ(is_hidden(css::decls(c.style)), c.hidden) << c.style;
}

TEST(ElementRules, Declarations) {
  EXPECT_EQ(styled("color:red;color:blue").color, (Color{0, 0, 255}));
  EXPECT_EQ(styled("COLOR:Red").color, (Color{255, 0, 0}));
  EXPECT_TRUE(styled("font-size:1px").tiny);
  EXPECT_FLOAT_EQ(*styled("font-size:200px").size, 96.0f);
  EXPECT_FLOAT_EQ(*styled("font-size:3px").size, 6.0f);
  Style font;
  const Attr plus_one[] = {{"size", "+1"}};
  apply_tag(font, "font", plus_one, false);
  EXPECT_FLOAT_EQ(*styled("font-size:50%", false, font).size, 9.0f);
  Style forty;
  forty.size = 40;
  EXPECT_FLOAT_EQ(*styled("font-size:50%;font-size:50%", false, forty).size, 10.0f);
  EXPECT_TRUE(styled("font-weight:700").bold);
  EXPECT_FALSE(styled("font-weight:500").bold);
  EXPECT_TRUE(styled("font-style:oblique").italic);
  Style underlined;
  underlined.underline = underlined.strike = true;
  const Style plain = styled("text-decoration:none", false, underlined);
  EXPECT_FALSE(plain.underline);
  EXPECT_TRUE(plain.strike);
}

TEST(ElementRules, BigSmallAndMark) {
  Style s;
  apply_tag(s, "big", {}, false);
  apply_tag(s, "big", {}, false);
  EXPECT_FLOAT_EQ(*s.size, 23.04f);
  Style t;
  apply_tag(t, "small", {}, false);
  EXPECT_NEAR(*t.size, 13.333333f, 1e-4);
  Style m;
  apply_tag(m, "mark", {}, false);
  EXPECT_EQ(m.highlight, (Color{255, 255, 0}));
}

TEST(ElementRules, InlineBackgrounds) {
  EXPECT_FALSE(styled("background:#fafafa").highlight);
  Style dark = styled("background:#000000");
  EXPECT_EQ(dark.highlight, (Color{0, 0, 0}));
  EXPECT_EQ(styled("background:#fafafa", false, dark).highlight, (Color{250, 250, 250}));
  const Style block = styled("background:#123456", true);
  EXPECT_EQ(block.background, (Color{0x12, 0x34, 0x56}));
  EXPECT_FALSE(block.highlight);
}

TEST(ElementRules, Alignment) {
  EXPECT_EQ(parse_align(" -webkit-center"), TextAlign::Center);
  EXPECT_EQ(parse_align("middle"), TextAlign::Center);
  EXPECT_EQ(parse_align("justify"), TextAlign::Left);
  EXPECT_EQ(parse_align("END"), TextAlign::Right);
  EXPECT_EQ(parse_align("top"), std::nullopt);
  Style s;
  s.align = TextAlign::Right;
  const Attr center[] = {{"align", "center"}};
  apply_tag(s, "table", center, true);
  EXPECT_EQ(s.align, TextAlign::Right);
  apply_tag(s, "td", center, true);
  EXPECT_EQ(s.align, TextAlign::Center);
}

TEST(ElementRules, ClassesAndAttributes) {
  const Attr a[] = {{"class", "Foo\tgmail_QUOTE"}, {"class", "other"}, {"id", "x"}};
  EXPECT_TRUE(has_class(a, "gmail_quote"));
  EXPECT_TRUE(has_class(a, "foo"));
  EXPECT_FALSE(has_class(a, "other"));
  EXPECT_EQ(attr(a, "id"), "x");
  EXPECT_EQ(attr(a, "ID"), std::nullopt);
}

TEST(ElementRules, LinksAreCleaned) {
  Style s;
  const Attr bad[] = {{"href", "javascript:alert(1)"}};
  s.link = std::make_shared<const std::string>("https://outer.example");
  apply_tag(s, "a", bad, false);
  EXPECT_EQ(s.link, nullptr);
  Style t;
  t.link = std::make_shared<const std::string>("https://outer.example");
  apply_tag(t, "a", {}, false);
  EXPECT_EQ(*t.link, "https://outer.example");
}

TEST(ElementRules, Base64) {
  const auto decode = [](std::string_view text) { return plattform::base64::decode(text, DATA_BASE64); };
  EXPECT_EQ(decode("aGk="), "hi");
  EXPECT_EQ(decode("a G\nk"), "hi");
  EXPECT_EQ(decode("-_-_"), "\xfb\xff\xbf");
  EXPECT_FALSE(decode("a*b"));
}

TEST(ElementRules, VisibleBorders) {
  struct Case {
    const char* style;
    bool visible;
  } cases[] = {{"border:1px solid #000", true}, {"border:0", false},
               {"border:none", false},          {"border-style:solid", true},
               {"border-style:inset", false},   {"border-color:red", false},
               {"border-top:solid red", true},  {"border:0;border-left:2px dotted", true}};
  for (const Case& c : cases) EXPECT_EQ(has_visible_border(css::decls(c.style)), c.visible) << c.style;
}

}  // namespace
}  // namespace postiva::html::dom
