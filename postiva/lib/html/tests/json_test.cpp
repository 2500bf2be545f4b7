#include "postiva/html/json.h"

#include <gtest/gtest.h>

#include "plattform/json.h"

namespace postiva::html {
namespace {

// A body's text may carry bytes that are not UTF-8 and control characters; the dump must still
// be JSON that reads back, with every block's fields in place.
TEST(HtmlJson, DumpReadsBackWithOddText) {
  Document doc;
  doc.remote_count = 1;
  html::Run run;
  run.text = std::string("a\xff\xC3 \"q\" \x01\r\b\n", 12);
  run.size = 12.5f;
  run.color = Color{255, 0, 16};
  run.bold = true;
  doc.blocks.push_back(Block{Block::Paragraph{{run}, TextAlign::Center, 2}});
  doc.blocks.push_back(Block{Block::Image{"alt\xfe", std::nullopt, ImageSrc{ImageSrc::Data{"image/png", {1, 2, 3}}},
                                          300.0f, std::nullopt, 0}});
  Cell cell;
  cell.colspan = 2;
  cell.blocks.push_back(Block{Block::Pre{"x\ty", 0}});
  doc.blocks.push_back(Block{Block::Table{{{cell}}, 1}});

  const std::string text = to_json(doc);
  auto back = plattform::parse_strict_json(text);
  ASSERT_TRUE(back) << back.error().message << "\n" << text;
  const auto& j = *back;
  EXPECT_EQ(j["remote_count"], 1);
  EXPECT_EQ(j["cut"], false);
  ASSERT_EQ(j["blocks"].size(), 3u);
  const auto& p = j["blocks"][0];
  EXPECT_EQ(p["kind"], "paragraph");
  EXPECT_EQ(p["align"], "center");
  EXPECT_EQ(p["quote"], 2);
  EXPECT_EQ(p["runs"][0]["text"], "a\xEF\xBF\xBD\xEF\xBF\xBD \"q\" \x01\r\b\n");
  EXPECT_EQ(p["runs"][0]["size"], 12.5);
  EXPECT_EQ(p["runs"][0]["color"], "#ff0010");
  EXPECT_EQ(p["runs"][0]["bold"], true);
  const auto& img = j["blocks"][1];
  EXPECT_EQ(img["mime"], "image/png");
  EXPECT_EQ(img["bytes"], 3);
  EXPECT_EQ(img["width"], 300);
  EXPECT_FALSE(img.contains("height"));
  const auto& cellj = j["blocks"][2]["rows"][0][0];
  EXPECT_EQ(cellj["colspan"], 2);
  EXPECT_EQ(cellj["blocks"][0]["text"], "x\ty");
  EXPECT_EQ(text.back(), '\n');
}

}  // namespace
}  // namespace postiva::html
