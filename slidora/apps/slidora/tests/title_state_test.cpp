// What the title band says beside the document's name, and where the name goes.
#include <gtest/gtest.h>

#include "chrome/chrome.h"

namespace {

TEST(TitleState, TextByWhereTheDocumentIsKept) {
  const struct {
    chrome::SaveState s;
    std::string_view text;
  } cases[] = {
      {{.in_store = false, .modified = false}, ""},
      {{.in_store = false, .modified = true}, "Edited"},
      {{.in_store = true, .modified = true, .saving = true, .failed = true}, "Saving to Orbela…"},
      {{.in_store = true, .modified = false, .saving = true}, "Saving to Orbela…"},
      {{.in_store = true, .modified = true, .failed = true}, "Not saved"},
      {{.in_store = true, .modified = false, .failed = true}, "Saved to Orbela"},
      {{.in_store = true, .modified = false}, "Saved to Orbela"},
      {{.in_store = true, .modified = true, .autosave = true}, "Edited"},
      {{.in_store = true, .modified = true, .autosave = false}, "Edited, not saved to Orbela"},
  };
  for (const auto& c : cases) EXPECT_EQ(chrome::save_state_text(c.s), c.text) << c.text;
}

TEST(TitleState, TheNameMovesLeftForTheStateButKeeps16PointsIn) {
  EXPECT_FLOAT_EQ(chrome::title_name_x(1000, 100, false), 450);
  EXPECT_FLOAT_EQ(chrome::title_name_x(1000, 100, true), 400);
  EXPECT_FLOAT_EQ(chrome::title_name_x(200, 150, true), 16);
  EXPECT_FLOAT_EQ(chrome::title_name_x(100, 150, false), 16);
}

}  // namespace
