// Which page and content the format panel shows for a selection, and the text values it reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "slidora/doc/inspect_page.h"

namespace {

using slidora::doc::Content;
using slidora::doc::Page;

slidora::model::Slide slide_of_every_kind() {
  slidora::model::Slide slide;
  slidora::model::Shape text = slidora::model::Shape::geom(1, "Text", {0, 0, 100, 50}, "rect");
  text.text = slidora::model::TextBody::plain_text("Eins\nZwei", {});
  text.text->paras[1].set_align(slidora::model::Align::Right);
  slide.shapes.push_back(text);
  slide.shapes.push_back(slidora::model::Shape::geom(2, "Rechteck", {0, 0, 10, 10}, "rect"));
  slidora::model::Shape line = slidora::model::Shape::geom(3, "Linie", {0, 0, 10, 0}, "line");
  line.text = slidora::model::TextBody{};
  slide.shapes.push_back(line);
  slidora::model::Shape pic = slidora::model::Shape::geom(4, "Bild", {0, 0, 10, 10}, "rect");
  pic.kind.v = slidora::model::Kind::Picture{};
  slide.shapes.push_back(pic);
  slidora::model::Shape table = slidora::model::Shape::geom(5, "Tabelle", {0, 0, 10, 10}, "rect");
  table.kind.v = slidora::model::Table{};
  slide.shapes.push_back(table);
  slidora::model::Shape chart = slidora::model::Shape::geom(6, "Diagramm", {0, 0, 10, 10}, "rect");
  chart.kind.v = slidora::model::Chart{};
  slide.shapes.push_back(chart);
  slidora::model::Shape group = slidora::model::Shape::geom(7, "Gruppe", {0, 0, 10, 10}, "rect");
  group.kind.v = slidora::model::Kind::Group{{pic}};
  group.group()->members[0].id = 8;
  slide.shapes.push_back(group);
  return slide;
}

TEST(InspectPage, TheFirstSelectedShapeChoosesThePage) {
  const slidora::model::Slide slide = slide_of_every_kind();
  struct Case {
    slidora::doc::Selection selection;
    Page page;
  };
  const Case cases[] = {
      {{}, Page::Slide},         {{99}, Page::Slide},        {{1}, Page::Shape},   {{2}, Page::Line},
      {{3}, Page::Line},         {{4, 1}, Page::Picture},    {{5}, Page::Table},   {{6}, Page::Chart},
      {{7}, Page::Line},         {{8}, Page::Picture},       {{99, 6}, Page::Chart},
  };
  for (const Case& c : cases) EXPECT_EQ(slidora::doc::page_for(slide, c.selection), c.page) << testing::PrintToString(c.selection);
}

TEST(InspectPage, SegmentsAndWhatTheyShow) {
  using Labels = std::vector<std::string_view>;
  EXPECT_EQ(Labels(slidora::doc::segment_labels(Page::Picture).begin(), slidora::doc::segment_labels(Page::Picture).end()),
            (Labels{"Picture", "Style", "Arrange"}));
  EXPECT_EQ(slidora::doc::segment_labels(Page::Line).size(), 2u);
  EXPECT_TRUE(slidora::doc::segment_labels(Page::Slide).empty());
  EXPECT_EQ(slidora::doc::segment_of(Page::Chart, 5), 1u);
  EXPECT_EQ(slidora::doc::segment_of(Page::Table, std::nullopt), 0u);
  struct Case {
    Page page;
    std::size_t segment;
    bool editing, cell;
    Content want;
  };
  const Case cases[] = {
      {Page::Shape, 0, false, false, Content::Style},  {Page::Shape, 0, true, false, Content::Text},
      {Page::Shape, 1, false, false, Content::Text},   {Page::Shape, 2, true, false, Content::Arrange},
      {Page::Table, 0, false, false, Content::Table},  {Page::Table, 0, true, true, Content::Text},
      {Page::Table, 2, false, false, Content::Arrange}, {Page::Picture, 0, false, false, Content::Picture},
      {Page::Picture, 1, false, false, Content::Style}, {Page::Chart, 1, false, false, Content::Arrange},
      {Page::Line, 0, true, false, Content::Style},     {Page::Line, 9, false, false, Content::Arrange},
      {Page::Slide, 0, false, false, Content::Slide},
  };
  for (const Case& c : cases)
    EXPECT_EQ(slidora::doc::content_for(c.page, c.segment, c.editing, c.cell), c.want)
        << static_cast<int>(c.page) << "/" << c.segment << "/" << c.editing << c.cell;
}

TEST(InspectPage, TheShownStyleAndParagraph) {
  const slidora::model::Slide slide = slide_of_every_kind();
  const slidora::model::RunStyle style = slidora::doc::shown_style(slide, std::nullopt, {1});
  EXPECT_EQ(style.font, "+mn-lt");
  EXPECT_EQ(style.size, 18);
  EXPECT_FALSE(style.bold);
  // Not editing: the first paragraph; editing: the caret's.
  EXPECT_EQ(slidora::doc::shown_para(slide, std::nullopt, {1}).align(), slidora::model::Align::Left);
  slidora::doc::TextEdit edit;
  edit.shape = 1;
  edit.caret = edit.anchor = 6;  // in "Zwei"
  EXPECT_EQ(slidora::doc::shown_para(slide, edit, {1}).align(), slidora::model::Align::Right);
  edit.caret = edit.anchor = 99;  // beyond the text: the last paragraph
  EXPECT_EQ(slidora::doc::shown_para(slide, edit, {1}).align(), slidora::model::Align::Right);
  EXPECT_EQ(slidora::doc::shown_para(slide, std::nullopt, {2}), slidora::model::Para{});
}

TEST(InspectPage, SpacingPresetsAndFontNames) {
  EXPECT_EQ(slidora::doc::spacing_preset(-1.495f), 1u);
  EXPECT_EQ(slidora::doc::spacing_preset(0), 2u);
  EXPECT_FALSE(slidora::doc::spacing_preset(1.5f));
  EXPECT_FALSE(slidora::doc::spacing_preset(-1.48f));
  slidora::model::Theme theme;
  theme.heading_font = "Georgia";
  theme.body_font = "Arial";
  struct Case {
    std::optional<std::string> font;
    std::string_view pattern;
    std::string name;
  };
  const Case cases[] = {{"+mj-lt", "{} (Headings)", "Georgia"}, {"+mn-lt", "{} (Body)", "Arial"}, {std::nullopt, "", ""},
                        {"Courier", "", "Courier"}, {"+mj-ea", "", "+mj-ea"}};
  for (const Case& c : cases) {
    const slidora::doc::FontShown shown = slidora::doc::font_shown(c.font, theme);
    EXPECT_EQ(shown.pattern, c.pattern) << c.font.value_or("none");
    EXPECT_EQ(shown.name, c.name);
  }
}

}  // namespace
