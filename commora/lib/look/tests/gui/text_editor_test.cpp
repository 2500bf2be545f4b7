// The kit's multi-line editor in a real window, driven by key and pointer events: typing at
// speed, wrapping at words, caret keys, selecting with the pointer, the clipboard, undo, the
// view following the caret, a read-only editor and styled ranges; PNGs for a person to look at.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit_window.h"
#include "look/items.h"
#include "look/look.h"
#include "look/text_editor.h"
#include "plattform/text/font.h"
#include "plattform/text/interface_fonts.h"
#include "testsupport/window.h"

namespace text_editor_test {
namespace {

namespace gui = plattform::gui;
using gui::Key;
using gui::Mods;

constexpr float WIDTH = 640, HEIGHT = 420;

class EditorApp : public gui::App {
 public:
  void draw(gui::Context&) override {
    look::apply_style(ImGui::GetStyle(), look::Style::of(false));
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({WIDTH, HEIGHT});
    ImGui::Begin("under", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    ImGui::SetCursorScreenPos({20, 20});
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::GetWindowDrawList()->AddRectFilled(at, {at.x + 300, at.y + 200}, IM_COL32_WHITE, 6);
    ImGui::GetWindowDrawList()->AddRect(at, {at.x + 300, at.y + 200}, IM_COL32(0xd5, 0xcd, 0xbb, 255), 6);
    look::TextEditor e{.size = {300, 200}, .hint = "Ihre Nachricht", .read_only = read_only, .tab_types = tabs};
    if (styled) {
      // Every "!" red and underlined, every word after "#" bold-sized.
      e.styler = [](std::string_view text) {
        std::vector<look::TextSection> out;
        std::size_t chars = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
          if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
          if (text[i] == '!')
            out.push_back({chars, chars + 1, {.colour = gui::Color::rgb(0xa2, 0x44, 0x2c), .underline = true}});
          ++chars;
        }
        return out;
      };
    }
    e.select = std::exchange(select, std::nullopt);
    const auto r = look::text_editor("##note", text, state, e);
    changes += r.response.changed ? 1 : 0;
    active = r.response.active;
    anchor = r.anchor;
    caret = r.caret;
    ImGui::SetCursorScreenPos({360, 20});
    if (ImGui::Button("Other", {100, 30})) ++others;
    look::note_item("other", {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
    ImGui::End();
  }
  gui::Color clear_color() const override { return gui::Color::rgb(255, 255, 255); }

  std::string text;
  look::TextEditorState state;
  std::optional<std::pair<std::size_t, std::size_t>> select;
  bool read_only = false, tabs = false, styled = false, active = false;
  int changes = 0, others = 0;
  std::size_t anchor = 0, caret = 0;
};

class TextEditorWindow : public look_tests::KitWindow<EditorApp> {
 protected:
  void SetUp() override {
    open_kit(WIDTH, HEIGHT, 4);
  }
  gui::Rect box() const { return testsupport::item("note"); }
  // A point inside the editor, from its top left.
  gui::Vec2 in(float x, float y) const { return {box().min.x + x, box().min.y + y}; }
  void start(const std::string& text) {
    app_->text = text;
    click(in(290, 190));
    ASSERT_TRUE(app_->active);
  }

};

TEST_F(TextEditorWindow, EveryCharacterTypedInOneFrameLands) {
  start("");
  // One text event of many characters, as a fast typist's frame brings them, then the keys.
  type("Sehr geehrte Frau Öztürk, ich schreibe Ihnen wegen der Ausschreibung für den Neubau.");
  key(Key::enter);
  type("Grüße");
  EXPECT_EQ(app_->text, "Sehr geehrte Frau Öztürk, ich schreibe Ihnen wegen der Ausschreibung für den Neubau.\nGrüße");
  EXPECT_GT(app_->changes, 0);
  key(Key::backspace);
  key(Key::backspace, Mods{.ctrl = true});
  EXPECT_EQ(app_->text, "Sehr geehrte Frau Öztürk, ich schreibe Ihnen wegen der Ausschreibung für den Neubau.\n");
  // The long line shows in several rows, each inside the editor: it wraps, nothing scrolls sideways.
  EXPECT_GE(app_->state.rows, 3u);  // two rows of the long line and the empty one
  EXPECT_TRUE(testsupport::cut_glyphs(box()).empty());
  const std::string drawn = testsupport::drawn_text(box());
  EXPECT_NE(drawn.find("Ausschreibung"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("Neubau."), std::string::npos) << drawn;
  shot("text-editor-wrapped");
}

TEST_F(TextEditorWindow, CaretKeysMoveAndExtend) {
  start("eins zwei drei\nvier");
  struct Step {
    Key key;
    Mods mods;
    std::size_t anchor, caret;
  };
  const Step steps[] = {
      {Key::home, {}, 15, 15},                        // the start of the last row
      {Key::up, {}, 0, 0},
      {Key::end, {}, 14, 14},
      {Key::left, {.ctrl = true}, 10, 10},
      {Key::left, {.shift = true, }, 10, 9},
      {Key::left, {.ctrl = true, .shift = true}, 10, 5},
      {Key::right, {}, 10, 10},                       // a selection collapses to its end
      {Key::home, {.ctrl = true}, 0, 0},
      {Key::end, {.ctrl = true, .shift = true}, 0, 19},
      {Key::down, {}, 19, 19},                        // already on the last row: stays at the end
      {Key::a, {.ctrl = true}, 0, 19},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(gui::key_name(s.key)));
    key(s.key, s.mods);
    EXPECT_EQ(app_->anchor, s.anchor);
    EXPECT_EQ(app_->caret, s.caret);
  }
  type("neu");
  EXPECT_EQ(app_->text, "neu");
  key(Key::z, {.ctrl = true});
  EXPECT_EQ(app_->text, "eins zwei drei\nvier");
  key(Key::z, {.ctrl = true, .shift = true});
  EXPECT_EQ(app_->text, "neu");
  key(Key::z, {.ctrl = true});
  key(Key::y, {.ctrl = true});
  EXPECT_EQ(app_->text, "neu");
}

TEST_F(TextEditorWindow, UpAndDownKeepTheColumnAcrossWrappedRows) {
  // Twenty words of six wrap into rows of the same length in a monospaced guess-free way:
  // the check is only that Down goes one row and Up comes back to the same place.
  std::string text;
  for (int i = 0; i < 40; ++i) text += "abcdef ";
  start(text);
  key(Key::home, {.ctrl = true});
  key(Key::right);
  key(Key::right);
  key(Key::down);
  const std::size_t below = app_->caret;
  EXPECT_GT(below, 7u);
  EXPECT_LT(below, text.size());
  key(Key::down);
  key(Key::up);
  key(Key::up);
  EXPECT_EQ(app_->caret, 2u);
  key(Key::page_down);
  EXPECT_GT(app_->caret, below);
}

TEST_F(TextEditorWindow, ThePointerSelectsByClickDragDoubleAndTripleClick) {
  start("Angebot Lindenallee\nzweite Zeile");
  const gui::Rect b = box();
  // A click at the left edge of the first row puts the caret at its start.
  click(in(6, 14));
  EXPECT_EQ(app_->caret, 0u);
  EXPECT_EQ(app_->anchor, 0u);
  click(in(30, 14), 2);
  EXPECT_EQ(app_->anchor, 0u);
  EXPECT_EQ(app_->caret, 7u);
  click(in(30, 14), 3);
  EXPECT_EQ(app_->anchor, 0u);
  EXPECT_EQ(app_->caret, 19u);
  drag(in(6, 14), in(6, 34));
  EXPECT_EQ(app_->anchor, 0u);
  EXPECT_EQ(app_->caret, 20u);  // the start of the second line
  shot("text-editor-selected");
  // A click on a button beside it reaches the button and lets the keyboard go; typing then
  // changes nothing.
  click(testsupport::centre(testsupport::item("other")));
  EXPECT_EQ(app_->others, 1);
  EXPECT_FALSE(app_->active);
  type("x");
  EXPECT_EQ(app_->text, "Angebot Lindenallee\nzweite Zeile");
  (void)b;
}

TEST_F(TextEditorWindow, CutCopyAndPasteGoThroughTheSystemClipboard) {
  start("Pläne ");
  key(Key::a, {.ctrl = true});
  key(Key::c, {.ctrl = true});
  EXPECT_STREQ(ImGui::GetClipboardText(), "Pläne ");
  key(Key::end, {.ctrl = true});
  key(Key::v, {.ctrl = true});
  EXPECT_EQ(app_->text, "Pläne Pläne ");
  key(Key::left, {.shift = true});
  key(Key::left, {.ctrl = true, .shift = true});
  key(Key::x, {.ctrl = true});
  EXPECT_EQ(app_->text, "Pläne ");
  EXPECT_STREQ(ImGui::GetClipboardText(), "Pläne ");
  key(Key::z, {.ctrl = true});
  EXPECT_EQ(app_->text, "Pläne Pläne ");
}

TEST_F(TextEditorWindow, AReadOnlyEditorSelectsAndCopiesButKeepsItsText) {
  app_->read_only = true;
  start("fest");
  type("x");
  key(Key::backspace);
  key(Key::enter);
  key(Key::v, {.ctrl = true});
  EXPECT_EQ(app_->text, "fest");
  key(Key::a, {.ctrl = true});
  key(Key::c, {.ctrl = true});
  EXPECT_STREQ(ImGui::GetClipboardText(), "fest");
  EXPECT_EQ(app_->changes, 0);
}

TEST_F(TextEditorWindow, TheViewFollowsTheCaret) {
  std::string text;
  for (int i = 1; i <= 40; ++i) text += "Zeile " + std::to_string(i) + "\n";
  text += "Ende";
  start(text);
  key(Key::end, {.ctrl = true});
  run(2);
  EXPECT_NE(testsupport::drawn_text(box()).find("Ende"), std::string::npos);
  key(Key::home, {.ctrl = true});
  run(2);
  const std::string top = testsupport::drawn_text(box());
  EXPECT_NE(top.find("Zeile1"), std::string::npos) << top;  // blanks draw no glyph
  EXPECT_EQ(top.find("Ende"), std::string::npos);
}

TEST_F(TextEditorWindow, TabTypesOnlyWhereAsked) {
  start("a");
  key(Key::tab);
  EXPECT_EQ(app_->text, "a");
  app_->tabs = true;
  key(Key::tab);
  EXPECT_EQ(app_->text, "a\t");
}

TEST_F(TextEditorWindow, ASelectionFromTheCallerTakesTheKeyboard) {
  app_->text = "Guten Tag";
  app_->select = std::pair<std::size_t, std::size_t>{6, 9};
  run(3);
  EXPECT_TRUE(app_->active);
  type("Abend");
  EXPECT_EQ(app_->text, "Guten Abend");
}

TEST_F(TextEditorWindow, StyledRangesAndTheHint) {
  run(2);
  shot("text-editor-hint");
  EXPECT_NE(testsupport::drawn_text(box()).find("IhreNachricht"), std::string::npos);
  app_->styled = true;
  start("Achtung! Termin morgen, bitte bestätigen!\n\nMit freundlichen Grüßen\nLea Sommer");
  const gui::Image& image = shot("text-editor-styled");
  // The red of the marks shows inside the editor.
  bool red = false;
  const gui::Rect b = box();
  for (int y = static_cast<int>(b.min.y); y < static_cast<int>(b.max.y) && !red; ++y)
    for (int x = static_cast<int>(b.min.x); x < static_cast<int>(b.max.x) && !red; ++x) {
      const auto* p = image.pixel(x, y);
      red = p[0] > 140 && p[1] < 110 && p[2] < 90;
    }
  EXPECT_TRUE(red);
}

}  // namespace
}  // namespace text_editor_test
