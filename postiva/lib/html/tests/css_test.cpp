#include "postiva/html/css.h"

#include <gtest/gtest.h>

#include <cmath>

namespace postiva::html::css {
namespace {

std::optional<float> fs(std::string_view v, float parent = 16) { return parse_font_size(v, parent); }

TEST(Css, DeclarationsSplitOutsideQuotesAndParentheses) {
  const std::string style = R"(font-family: "a;b"; color: red)";
  const Decls d = decls(style);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].name, "font-family");
  EXPECT_EQ(d[0].value, "\"a;b\"");
  EXPECT_EQ(decls("background: url(data:x;y) red").size(), 1u);
  EXPECT_EQ(*get(decls("color: red; color: blue"), "color"), "blue");
  EXPECT_EQ(*get(decls("COLOR:Red"), "color"), "Red");
  EXPECT_EQ(*get(decls("color: red !important"), "color"), "red");
  EXPECT_EQ(*get(decls("content: \"!\""), "content"), "\"!\"");
  for (const char* empty : {":red", "color:", "color", ";;;", ""})
    EXPECT_TRUE(decls(empty).empty()) << empty;
}

TEST(Css, Colours) {
  const Color white{255, 255, 255}, red{255, 0, 0};
  struct Case {
    const char* text;
    std::optional<Color> want;
  } cases[] = {
      {"#FFF", white}, {"#fff", white}, {"#ffffff", white}, {"FFFFFF", white}, {"fff", {}},
      {"#fff0", {}}, {"#ffffff00", {}}, {"#fff8", white}, {"#ffffff80", white}, {"#ffff", white},
      {"#fffff", {}}, {"rgb(255,0,0)", red}, {"rgb(255 0 0)", red},
      {"rgb( 100% , 0% , 0% )", red}, {"rgba(255,0,0,0.5)", red}, {"rgba(255,0,0,0)", {}},
      {"rgb(255 0 0 / 0%)", {}}, {"rgb(300,-5,127.5)", Color{255, 0, 128}}, {"rgb(1,2)", {}},
      {"green", Color{0, 128, 0}}, {"lime", Color{0, 255, 0}}, {"tan", Color{210, 180, 140}},
      {"DodgerBlue", Color{30, 144, 255}}, {"aliceblue", {}}, {"rebeccapurple", {}},
      {"transparent", {}}, {"hsl(0,100%,50%)", {}}, {"rgb(nan,0,0)", {}},
      {"rgb(255,0,0)                                                              ", red},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_color(c.text), c.want) << c.text;
  // Longer than 64 bytes after trimming: no colour even though it would read.
  EXPECT_EQ(parse_color("rgb(255,                                                          0, 0)"),
            std::nullopt);
}

TEST(Css, BackgroundShorthandSkipsPictures) {
  EXPECT_EQ(background_color("url(x) no-repeat #f4f4f4"), (Color{244, 244, 244}));
  EXPECT_EQ(background_color("url(a b.png) red"), (Color{255, 0, 0}));
  EXPECT_EQ(background_color("none"), std::nullopt);
}

TEST(Css, LengthsAndFontSizes) {
  EXPECT_FLOAT_EQ(*parse_px("12pt"), 16.0f);
  EXPECT_FLOAT_EQ(*parse_px(" 2in "), 192.0f);
  EXPECT_FLOAT_EQ(*parse_px("1pc"), 16.0f);
  EXPECT_FLOAT_EQ(*parse_px("10"), 10.0f);
  EXPECT_EQ(parse_px("2em"), std::nullopt);
  EXPECT_EQ(parse_px("1.2.3px"), std::nullopt);
  EXPECT_EQ(parse_px("1e3px"), std::nullopt);
  EXPECT_EQ(parse_px("+"), std::nullopt);

  EXPECT_FLOAT_EQ(*fs("120%"), 19.2f);
  EXPECT_FLOAT_EQ(*fs("2em"), 32.0f);
  EXPECT_FLOAT_EQ(*fs("12pt"), 16.0f);
  EXPECT_EQ(fs("-1px"), std::nullopt);
  EXPECT_FLOAT_EQ(*fs("large", 40), 18.0f);
  EXPECT_FLOAT_EQ(*fs("larger", 10), 12.0f);
  EXPECT_FLOAT_EQ(*fs("0"), 0.0f);
}

TEST(Css, LegacyFontSizes) {
  struct Case {
    const char* text;
    std::optional<float> want;
  } cases[] = {{"3", 16}, {"+0", 16}, {"-0", 16}, {"+4", 48}, {"-3", 10}, {"0", 10},
               {"8", 48}, {"a", {}},  {"+", {}},  {"+1", 18}, {"-1", 13}, {"1", 10},
               {"99999999999", {}}};
  for (const Case& c : cases) EXPECT_EQ(legacy_font_size(c.text), c.want) << c.text;
}

}  // namespace
}  // namespace postiva::html::css
