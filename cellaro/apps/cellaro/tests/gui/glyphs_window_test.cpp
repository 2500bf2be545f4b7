// Text in other scripts in a real window: Greek, Cyrillic, Japanese, Polish and Turkish in
// cells, a sheet tab and the formula bar, typed and opened; no character may show as the
// fonts' stand-in glyph (PNG for a person to look at).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cellaro/kern/edit.h"
#include "window_fixture.h"
#include "testsupport/needs.h"

namespace app {
namespace {

namespace gui = plattform::gui;

struct Script {
  const char* name;
  const char* text;
};
const Script SCRIPTS[] = {
    {"greek", "Καλημέρα κόσμε — Ωμέγα"},
    {"cyrillic", "Съешь же ещё этих булок"},
    {"japanese", "東京都の天気は晴れです。カタカナ"},
    {"polish", "Zażółć gęślą jaźń — Łódź"},
    {"turkish", "Işık İstanbul'da ğüşiöç"},
};

class GlyphsWindow : public WindowTest {
 protected:
  void SetUp() override {
    TESTSUPPORT_NEEDS(std::getenv("DISPLAY") != nullptr) << "no display";
    WindowTest::SetUp();
    apply_lang(cellaro::kern::Lang::De);
  }
};

TEST_F(GlyphsWindow, EveryScriptShowsInCellsTabsAndTheFormulaBar) {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  for (std::uint32_t r = 0; r < std::size(SCRIPTS); ++r)
    ASSERT_TRUE(cellaro::kern::edit::enter(wb, 0, r, 0, SCRIPTS[r].text, 2026));
  wb.sheets[0].name = cellaro::kern::Text("Лист Δ 表");
  start(cellaro::doc::Doc::new_(std::move(wb)), gui::Vec2{1100, 620});
  app().view = View::Grid;
  app().doc.sel = {{2, 0}, {2, 0}};  // the Japanese cell, also in the formula bar
  repaint(6);
  shot("glyphs_cells");
  const gui::Rect whole{{0, 0}, {static_cast<float>(last_shot_.width), static_cast<float>(last_shot_.height)}};
  EXPECT_THAT(missing_glyphs(whole), testing::IsEmpty());

  // Typed into a cell: the editor shows the characters as they come.
  app().doc.sel = {{6, 0}, {6, 0}};
  repaint(2);
  for (const char* t : {"Ж", "ω", "字", "ż", "ğ"}) send(gui::Event::text_event(t), 2);
  run(4);
  ASSERT_TRUE(app().edit);
  EXPECT_EQ(app().edit->text, "Жω字żğ");
  shot("glyphs_typed");
  EXPECT_THAT(missing_glyphs(whole), testing::IsEmpty());
}

}  // namespace
}  // namespace app
