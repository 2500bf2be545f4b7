#include "postiva/html_view/view.h"
#include "../src/view_internal.h"

#include <gtest/gtest.h>

namespace postiva::html_view {
namespace {

using html::Block;

html::Run run(std::string text, std::optional<std::string> link = std::nullopt) {
  html::Run r;
  r.text = std::move(text);
  r.link = std::move(link);
  return r;
}

TEST(ViewRules, RunSizes) {
  html::Run r = run("x");
  EXPECT_FLOAT_EQ(run_size(r, 14.5f, false), 14.5f);
  r.size = 14;
  EXPECT_FLOAT_EQ(run_size(r, 14.5f, false), 14.5f);
  r.size = 7;
  EXPECT_FLOAT_EQ(run_size(r, 14.5f, false), 11.0f);
  r.size = 60;
  EXPECT_FLOAT_EQ(run_size(r, 14.5f, false), 30.0f);
  r.size = 10;
  EXPECT_FLOAT_EQ(run_size(r, heading_size(1, 14.5f), true), 1.5f * 14.5f);
  EXPECT_FLOAT_EQ(heading_size(2, 10), 13.0f);
  EXPECT_FLOAT_EQ(heading_size(5, 10), 10.0f);
}

TEST(ViewRules, NeighbouringLinkRunsFormOneSpan) {
  html::Run bold = run("two", "https://a.example");
  bold.bold = true;
  const auto p = paragraph_layout({run("one ", "https://a.example"), bold, run(" plain"),
                                   run("x", "https://b.example")},
                                  false, html::TextAlign::Left, 14.5f, 300);
  ASSERT_EQ(p.spans.size(), 2u);
  EXPECT_EQ(p.spans[0].start, 0u);
  EXPECT_EQ(p.spans[0].end, 7u);
  EXPECT_EQ(p.spans[0].text, "one two");
  EXPECT_EQ(span_at(p.spans, 3)->target, "https://a.example");
  EXPECT_EQ(span_at(p.spans, 7)->target, "https://a.example");
  EXPECT_EQ(span_at(p.spans, 9), nullptr);
  EXPECT_EQ(span_at(p.spans, 13)->target, "https://b.example");
  EXPECT_TRUE(paragraph_layout({run("   ")}, false, html::TextAlign::Left, 14.5f, 300).empty);
  EXPECT_TRUE(paragraph_layout({run("ü ")}, false, html::TextAlign::Left, 14.5f, 300).spans.empty());
}

TEST(ViewRules, ListItems) {
  EXPECT_FLOAT_EQ(list_indent(0), 6.0f);
  EXPECT_FLOAT_EQ(list_indent(1), 24.0f);
  EXPECT_FLOAT_EQ(list_indent(9), 114.0f);
  Block::ListItem item;
  item.ordered = true;
  item.number = 12;
  EXPECT_EQ(list_marker(item), "12.");
  item.ordered = false;
  EXPECT_EQ(list_marker(item), "\u2022");
}

TEST(ViewRules, Pictures) {
  EXPECT_EQ(picture_size(2000, 1000, {}, {}, 600).x, 600.0f);
  EXPECT_EQ(picture_size(2000, 1000, {}, {}, 600).y, 300.0f);
  EXPECT_EQ(picture_size(2000, 1000, 100.0f, {}, 600).y, 50.0f);
  EXPECT_EQ(picture_size(2000, 1000, {}, 100.0f, 600).x, 200.0f);
  EXPECT_EQ(placeholder_size({}, 500.0f, 600).y, 160.0f);
  EXPECT_EQ(placeholder_size(10.0f, {}, 600).x, 60.0f);
  EXPECT_EQ(placeholder_size({}, {}, 100).x, 100.0f);
  EXPECT_EQ(placeholder_label(PictureState::Unavailable, "   "), "Bild");
  EXPECT_EQ(placeholder_label(PictureState::Unavailable, " Logo "), "Logo");
  EXPECT_EQ(placeholder_label(PictureState::Failed, ""), "");
  EXPECT_EQ(placeholder_label(PictureState::Failed, " Logo "), " Logo ");
  EXPECT_EQ(placeholder_label(PictureState::Loading, "Logo"), "\u2026");
}

TEST(ViewRules, TableColumns) {
  std::vector<std::vector<html::Cell>> rows(2);
  rows[0].resize(2);
  rows[1].resize(5);
  EXPECT_EQ(column_count(rows), 5u);
  rows[1].resize(1);
  rows[1][0].colspan = 0;
  EXPECT_EQ(column_count(rows), 2u);
  EXPECT_NEAR(column_width(2000, 3), 299.33f, 0.01f);
  EXPECT_FLOAT_EQ(column_width(600, 40), 60.0f);
  EXPECT_EQ(column_count({}), 0u);
}

TEST(ViewRules, QuoteBarsEmboldenAndRemotePictures) {
  EXPECT_EQ(quote_bars(1), 1);
  EXPECT_EQ(quote_bars(4), 4);
  EXPECT_EQ(quote_bars(9), 4);

  const Block para{Block::Paragraph{{run("a")}}};
  EXPECT_TRUE(std::get<Block::Paragraph>(embolden(para).value).runs[0].bold);
  const Block heading{Block::Heading{{run("h")}}};
  EXPECT_FALSE(std::get<Block::Heading>(embolden(heading).value).runs[0].bold);

  Block::Image remote;
  remote.src = {html::ImageSrc::Remote{"https://a.example/x.png"}};
  Block::Image inline_part;
  inline_part.src = {html::ImageSrc::Cid{"x"}};
  html::Cell cell;
  cell.blocks = {Block{remote}};
  const Block table{Block::Table{{{cell}}}};
  const std::vector<Block> with_table = {para, table};
  EXPECT_TRUE(has_remote(with_table));
  const std::vector<Block> without = {para, Block{inline_part}};
  EXPECT_FALSE(has_remote(without));
}

TEST(ViewRules, TextsAreSound) {
  EXPECT_EQ(plattform::catalogue_faults(view_texts()), std::vector<std::string>{});
  EXPECT_EQ(view_texts().size(), 1u);
  // Keyed by its English text; German shows the German one.
  EXPECT_EQ(view_texts()[0].key, kCutNotice);
  EXPECT_EQ(view_texts()[0].in(plattform::Lang::En), kCutNotice);
  EXPECT_EQ(view_texts()[0].in(plattform::Lang::De), "Diese Nachricht ist zu groß. Gezeigt wird nur ihr Anfang.");
}

}  // namespace
}  // namespace postiva::html_view
