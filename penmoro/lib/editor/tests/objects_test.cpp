// Pictures, tables and links at the caret, the picture sizes read from bytes, and opening
// links: web and mail addresses at once, anything else only after the user agrees.
#include <gtest/gtest.h>

#include "penmoro/editor/commands.h"
#include "penmoro/editor/objects.h"
#include "support.h"

namespace penmoro::editor {
namespace {

using testing::caret;
using testing::editor_of;
using testing::texts;
using V = std::vector<std::string>;

std::string png(std::uint32_t w, std::uint32_t h) {
  std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (std::uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b += static_cast<char>((v >> s) & 0xff);
  return b + std::string(5, '\0');
}

penmoro::doc::Editor with_picture(float w, float h, std::string bytes = png(400, 200)) {
  penmoro::doc::Editor e = editor_of({"ab"});
  e.doc.insert_image(0, 1, penmoro::doc::Image::create(std::move(bytes), w, h));
  e.sel = {{0, 1}, {0, 2}};
  return e;
}

TEST(Pictures, ResizeLimitsAndAspect) {
  struct Case {
    float request, width, height;
    std::size_t steps;
  };
  for (Case c : {Case{4, 8, 4, 1}, Case{5000, 453.5433f, 226.77165f, 1}, Case{300, 300, 150, 1}, Case{400.04f, 400, 200, 0}}) {
    penmoro::doc::Editor e = with_picture(400, 200);
    resize_picture(e, c.request);
    const auto pic = selected_picture(e);
    ASSERT_TRUE(pic);
    EXPECT_NEAR(pic->image->width, c.width, 0.01) << c.request;
    EXPECT_NEAR(pic->image->height, c.height, 0.01) << c.request;
    EXPECT_EQ(e.history.undo_count(), c.steps) << c.request;
    EXPECT_EQ(e.sel, (penmoro::doc::Sel{{0, 1}, {0, 2}}));
  }
}

TEST(Pictures, SelectionMustBeThePictureAlone) {
  penmoro::doc::Editor e = with_picture(400, 200);
  for (penmoro::doc::Sel s : {penmoro::doc::Sel{{0, 0}, {0, 2}}, caret(0, 1), penmoro::doc::Sel{{0, 0}, {0, 1}}}) {
    e.sel = s;
    EXPECT_FALSE(selected_picture(e));
    EXPECT_TRUE(run(e, "picture.fit"));
  }
  EXPECT_EQ(e.history.undo_count(), 0u);
  e.sel = {{0, 2}, {0, 1}};
  EXPECT_TRUE(selected_picture(e));
}

TEST(Pictures, FitAndOriginalCommands) {
  penmoro::doc::Editor e = with_picture(100, 50);
  run(e, "picture.fit");
  EXPECT_NEAR(selected_picture(e)->image->width, 453.54f, 0.01);
  run(e, "picture.original");
  EXPECT_NEAR(selected_picture(e)->image->width, 300, 0.01);  // 400 pixels
  penmoro::doc::Editor g = with_picture(100, 50, std::string("GIF89a\x40\x01\x10\x00\xF7", 11));
  run(g, "picture.original");
  EXPECT_NEAR(selected_picture(g)->image->width, 240, 0.01);  // 320 pixels
  penmoro::doc::Editor broken = with_picture(100, 50, std::string("\x89PNG\r\n\x1a\n", 8));
  run(broken, "picture.original");
  EXPECT_EQ(selected_picture(broken)->image->width, 100);
  EXPECT_EQ(broken.history.undo_count(), 0u);
}

TEST(Pictures, PixelSizes) {
  std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\x01\xE0\x02\x80\x03", 18);
  EXPECT_EQ(pixel_size(jpeg), (std::pair<std::uint32_t, std::uint32_t>{640, 480}));
  EXPECT_EQ(pixel_size(png(7, 9)), (std::pair<std::uint32_t, std::uint32_t>{7, 9}));
  EXPECT_FALSE(pixel_size(jpeg.substr(0, 14)));
  EXPECT_EQ(pixel_size(std::string("GIF89a\x40\x01\x10\x00\xF7", 11)),
            (std::pair<std::uint32_t, std::uint32_t>{320, 16}));
  EXPECT_FALSE(pixel_size(std::string("\xFF\xD8\xFF\xE0\x00\x00", 6)));
  EXPECT_FALSE(pixel_size("GIF8"));
}

TEST(Pictures, InsertReplacesTheSelectionAndWatermarkReplacesText) {
  penmoro::doc::Editor e = editor_of({"abc"});
  e.sel = {{0, 1}, {0, 2}};
  insert_image(e, penmoro::doc::Image::create(png(1, 1), 10, 10));
  EXPECT_EQ(e.doc.body[0].text(), "a\uFFFCc");
  EXPECT_EQ(e.sel, caret(0, 2));
  e.doc.watermark_text = "ENTWURF";
  set_picture_watermark(e, penmoro::doc::Image::create(png(1, 1), 10, 10), true);
  EXPECT_FALSE(e.doc.watermark_text);
  ASSERT_TRUE(e.doc.watermark_picture);
  EXPECT_TRUE(e.doc.watermark_picture->second);
  ASSERT_TRUE(run(e, "edit.undo"));
  EXPECT_EQ(e.doc.watermark_text, "ENTWURF");
  EXPECT_FALSE(e.doc.watermark_picture);
}

TEST(Tables, CommandsOnlyInsideATable) {
  penmoro::doc::Editor e = editor_of({"Text"});
  EXPECT_TRUE(run(e, "table.delete_row"));
  EXPECT_EQ(e.history.undo_count(), 0u);
  e.sel = {{0, 1}, {0, 3}};
  insert_table(e, 3, 4);
  EXPECT_EQ(e.doc.body[0].text(), "T");
  std::size_t cells = 0;
  for (const auto& p : e.doc.body) cells += p.cell ? 1 : 0;
  EXPECT_EQ(cells, 12u);
  ASSERT_TRUE(e.doc.body[e.sel.caret.para].cell);
  // Inside a table nothing is inserted, but the step and the change mark stay.
  const std::size_t before = e.doc.body.size();
  insert_table(e, 2, 2);
  EXPECT_EQ(e.doc.body.size(), before);
  EXPECT_EQ(e.history.undo_count(), 2u);
  run(e, "table.row_below");
  EXPECT_EQ(e.doc.body.size(), before + 4);
  run(e, "table.delete");
  for (const auto& p : e.doc.body) EXPECT_FALSE(p.cell);
  EXPECT_EQ(e.history.undo_count(), 4u);
}

TEST(Links, CaretAtEitherEndFindsTheLink) {
  penmoro::doc::Editor e = editor_of({""});
  penmoro::doc::CharFormat a, b;
  a.link = penmoro::doc::share("https://a.example");
  b.link = penmoro::doc::share("mailto:b@example.org");
  e.doc.body[0] = penmoro::doc::Para::with_text("vor ", {});
  e.doc.insert(0, 4, "eins", a);
  e.doc.insert(0, 8, "zwei", b);
  e.doc.insert(0, 12, " nach", {});
  struct Case {
    std::size_t offset;
    std::optional<std::string> target;
  };
  for (Case c : {Case{3, std::nullopt}, Case{4, "https://a.example"}, Case{6, "https://a.example"},
                 Case{8, "https://a.example"}, Case{10, "mailto:b@example.org"}, Case{12, "mailto:b@example.org"},
                 Case{13, std::nullopt}}) {
    e.sel = {{0, 0}, {0, c.offset}};
    const auto got = link_here(e);
    EXPECT_EQ(got ? std::optional<std::string>(got->second) : std::nullopt, c.target) << c.offset;
  }
  e.sel = caret(0, 5);
  EXPECT_EQ(link_here(e)->first, "eins");
}

}  // namespace
}  // namespace penmoro::editor
