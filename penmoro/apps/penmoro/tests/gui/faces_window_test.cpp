// Font names and samples drawn in their own faces in the window: the ribbon's font list, the
// style gallery and the font dialog's preview, each shot for a person to look at.
#include <gtest/gtest.h>

#include "plattform/gui/inspect.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class FacesWindow : public PenmoroWindowTest {
 public:
  void open() { open_app(make(app::Launch{app::Launch::Blank{}}, settings())); }
};

// From the first to the last column of the region holding dark ink.
int ink_extent(const gui::Image& img, int x0, int y0, int x1, int y1) {
  int first = -1, last = -1;
  for (int x = x0; x < x1 && x < img.width; ++x)
    for (int y = y0; y < y1 && y < img.height; ++y) {
      const auto* p = img.pixel(x, y);
      if (p[0] < 110 && p[1] < 110 && p[2] < 110) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  return first < 0 ? 0 : last - first + 1;
}

TEST_F(FacesWindow, TheFontListShowsEachFamilyInItsFace) {
  open();
  if (!loop_) return;
  run(4);
  click({200, 119});  // the ribbon's font box
  run(6);
  ASSERT_TRUE(gui::top_popup()) << "the font list is open";
  shot("penmoro-font-list");
}

// A symbol font's name set in its own glyphs is a row of symbols: the list shows it in the
// interface font, every other name in its own face.
TEST_F(FacesWindow, TheFontListShowsASymbolFontsNameReadably) {
  open();
  if (!loop_) return;
  run(4);
  // The document's own fonts head the list.
  penmoro::doc::CharFormat f;
  for (const char* family : {"Standard Symbols PS", "D050000L"}) {
    f.font = penmoro::doc::share(family);
    a().editor.doc.body.push_back(penmoro::doc::Para::with_text("Text", f));
  }
  run(2);
  click({200, 119});  // the ribbon's font box
  run(6);
  const std::optional<gui::Rect> list = gui::top_popup();
  ASSERT_TRUE(list) << "the font list is open";
  shot("penmoro-font-list-symbols");
  const std::string drawn = testsupport::drawn_text(*list);
  EXPECT_NE(drawn.find("StandardSymbolsPS"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("D050000L"), std::string::npos) << drawn;
  EXPECT_EQ(drawn.find("Liberation"), std::string::npos) << drawn;  // text fonts show their own faces
}

TEST_F(FacesWindow, TheFontPreviewUsesTheRealBoldFace) {
  open();
  if (!loop_) return;
  run(4);
  std::vector<int> widths;
  for (bool bold : {false, true}) {
    penmoro::doc::CharFormat f;
    f.font = penmoro::doc::share("Times New Roman");
    f.bold = bold;
    f.italic = true;
    f.size = 20;
    a().dialog = dialogs::Font{f};
    run(6);
    const gui::Image img = shot(bold ? "penmoro-font-dialog-bold-italic" : "penmoro-font-dialog-italic");
    // The preview: the white box above the button row of the centred dialog.
    widths.push_back(ink_extent(img, 485, 585, 835, 632));
    a().dialog.reset();
    run(4);
  }
  // The bold face is wider than the regular one by more than a doubled stroke.
  EXPECT_GT(widths[1], widths[0] + 6) << widths[0] << " " << widths[1];
}

}  // namespace
