// Page setup: margin presets, page colour and border, each one undo step in every story.
#include <gtest/gtest.h>

#include "penmoro/editor/commands.h"
#include "penmoro/editor/page_setup.h"
#include "support.h"

namespace penmoro::editor {
namespace {

using testing::editor_of;

TEST(PageSetup, MarginPresets) {
  struct Case {
    const char* id;
    std::array<float, 4> points;
  };
  for (Case c : {Case{"page.margins.normal", {70.86614f, 70.86614f, 56.69291f, 70.86614f}},
                 Case{"page.margins.narrow", {36, 36, 36, 36}},
                 Case{"page.margins.moderate", {72, 54.14173f, 72, 54.14173f}},
                 Case{"page.margins.wide", {72, 144, 72, 144}}}) {
    penmoro::doc::Editor e = editor_of({"a"});
    e.doc.margins = {1, 2, 3, 4};
    ASSERT_TRUE(run(e, c.id)) << c.id;
    EXPECT_EQ(e.doc.margins, c.points) << c.id;
    EXPECT_EQ(e.history.undo_count(), 1u);
    EXPECT_TRUE(e.modified);
  }
  penmoro::doc::Editor unknown = editor_of({"a"});
  EXPECT_FALSE(run(unknown, "page.margins.huge"));
  EXPECT_EQ(margin_preset(Margins::Normal), penmoro::doc::Doc{}.margins);  // a new document's margins
  penmoro::doc::Editor e = editor_of({"a"});
  set_margins(e, Margins::Wide);
  EXPECT_NEAR(e.doc.page_width - e.doc.margins[1] - e.doc.margins[3], 307.28f, 0.01f);
}

// A full-width table follows the text width; a narrow one stays.
TEST(PageSetup, TablesFollowTheMargins) {
  penmoro::doc::Editor e = editor_of({"a"});
  const float full = e.doc.text_width();
  e.doc.tables = {penmoro::doc::Table{{full / 2, full / 2}, 1}, penmoro::doc::Table{{100, 50}, 2}, penmoro::doc::Table{{200, 200}, 3}};
  set_margins(e, Margins::Wide);
  const float now = e.doc.text_width();
  EXPECT_NEAR(e.doc.tables[0].widths[0], now / 2, 1e-3);
  EXPECT_NEAR(e.doc.tables[0].widths[1], now / 2, 1e-3);
  EXPECT_EQ(e.doc.tables[1].widths, (std::vector<float>{100, 50}));
  EXPECT_NEAR(e.doc.tables[2].widths[0] + e.doc.tables[2].widths[1], now, 1e-3);  // was wider than the new text
  EXPECT_EQ(e.history.undo_count(), 1u);
}

TEST(PageSetup, BorderTwiceRestoresWithTwoSteps) {
  penmoro::doc::Editor e = editor_of({"a"});
  toggle_page_border(e);
  EXPECT_TRUE(e.doc.page_border);
  toggle_page_border(e);
  EXPECT_FALSE(e.doc.page_border);
  EXPECT_EQ(e.history.undo_count(), 2u);
  EXPECT_EQ(e.revision, 3u);
}

TEST(PageSetup, ColourWhileTheHeaderIsEditedIsTheDocumentsAndUndoes) {
  penmoro::doc::Editor e = editor_of({"a"});
  e.enter_story(penmoro::doc::Story::Header, 0);
  e.sel = testing::caret(0, 0);
  set_page_color(e, penmoro::doc::Rgb{1, 2, 3});
  EXPECT_EQ(e.body()->page_color, (penmoro::doc::Rgb{1, 2, 3}));
  EXPECT_EQ(e.story, penmoro::doc::Story::Header);
  ASSERT_TRUE(e.history.undo(e.doc, e.sel));
  EXPECT_FALSE(e.doc.page_color);
}

}  // namespace
}  // namespace penmoro::editor
