// Typing into the real window when frames are slow: the same keystrokes arrive in batches of
// every size per frame, and every cell must hold exactly what was typed into it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/start.h"
#include "window_fixture.h"
#include "testsupport/needs.h"

namespace app {
namespace {

namespace gui = plattform::gui;

// The events a keyboard sends for one character: press, text, release.
void press_char(std::vector<gui::Event>& out, char c) {
  gui::Key key = gui::Key::unknown;
  gui::Mods mods;
  if (c >= 'a' && c <= 'z') key = static_cast<gui::Key>(static_cast<int>(gui::Key::a) + (c - 'a'));
  if (c >= 'A' && c <= 'Z') {
    key = static_cast<gui::Key>(static_cast<int>(gui::Key::a) + (c - 'A'));
    mods.shift = true;
  }
  if (c >= '0' && c <= '9') key = static_cast<gui::Key>(static_cast<int>(gui::Key::num0) + (c - '0'));
  if (c == ' ') key = gui::Key::space;
  out.push_back(gui::Event::key_event(key, true, mods));
  out.push_back(gui::Event::text_event(std::string(1, c)));
  out.push_back(gui::Event::key_event(key, false, mods));
}

void press_key(std::vector<gui::Event>& out, gui::Key key) {
  out.push_back(gui::Event::key_event(key, true));
  out.push_back(gui::Event::key_event(key, false));
}

class TypingWindow : public WindowTest {
 protected:
  void SetUp() override {
    TESTSUPPORT_NEEDS(std::getenv("DISPLAY") != nullptr) << "no display";
    WindowTest::SetUp();
    apply_lang(cellaro::kern::Lang::De);
  }

  // Feeds the events `per_frame` at a time, one frame after each batch, then lets the window
  // work off what it put off for later frames and settle: at most twelve frames more, fewer
  // once `settled` holds, so that a fault still gets all twelve to show.
  template <class Settled>
  void feed(const std::vector<gui::Event>& events, std::size_t per_frame, Settled&& settled) {
    for (std::size_t i = 0; i < events.size(); ++i) {
      loop_->inject(gui::ViewportId::root(), events[i]);
      if ((i + 1) % per_frame == 0) loop_->step(0.0);
    }
    for (int i = 0; i < 1000 && !app().queued_events.empty(); ++i) loop_->step(0.0);
    for (int i = 0; i < 12 && !(app().queued_events.empty() && settled()); ++i) run(1);
  }
  // Settled: every event taken, no editor open and the cursor where the typing ends.
  auto ends_at(cellaro::kern::Pos end) {
    return [this, end] { return !app().edit && app().doc.sel.cursor == end; };
  }
};

TEST_F(TypingWindow, EveryKeystrokeLandsOnceInItsCellWhateverTheBatchSize) {
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()), gui::Vec2{640, 360});
  for (std::size_t per_frame = 1; per_frame <= 50; ++per_frame) {
    const std::uint32_t col = static_cast<std::uint32_t>(per_frame - 1);
    // Down the column with Enter, then one cell to the right with Tab, which also commits.
    const std::vector<std::string> words = {"Hello" + std::to_string(per_frame), "Mississippi", "aa bb"};
    std::vector<gui::Event> events;
    for (std::size_t w = 0; w < words.size(); ++w) {
      for (char c : words[w]) press_char(events, c);
      press_key(events, w + 1 < words.size() ? gui::Key::enter : gui::Key::tab);
    }
    app().doc.sel = {{0, col}, {0, col}};
    repaint(1);
    feed(events, per_frame, ends_at({static_cast<std::uint32_t>(words.size() - 1), col + 1}));
    for (std::size_t w = 0; w < words.size(); ++w)
      EXPECT_EQ(app().edit_text(0, static_cast<std::uint32_t>(w), col), words[w])
          << per_frame << " events per frame, row " << w + 1;
    EXPECT_EQ(app().edit_text(0, static_cast<std::uint32_t>(words.size() - 1), col + 1), "")
        << per_frame << " events per frame: nothing past the last word";
    EXPECT_FALSE(app().edit) << per_frame << " events per frame";
    EXPECT_EQ(app().doc.sel.cursor, (cellaro::kern::Pos{static_cast<std::uint32_t>(words.size() - 1), col + 1}))
        << per_frame << " events per frame";
  }
}

// After a jump with the name box the grid takes the very next keystrokes, however many
// arrive in one frame.
TEST_F(TypingWindow, TypingRightAfterTheNameBoxLandsInTheCell) {
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()), gui::Vec2{640, 360});
  for (std::size_t per_frame = 1; per_frame <= 30; ++per_frame) {
    const std::uint32_t row = static_cast<std::uint32_t>(per_frame + 1);
    const std::string target = "N" + std::to_string(row + 1);
    const std::string word = "Hello" + std::to_string(per_frame);
    std::vector<gui::Event> jump, events;
    gui::Mods ctrl;
    ctrl.ctrl = true;
    jump.push_back(gui::Event::key_event(gui::Key::g, true, ctrl));
    jump.push_back(gui::Event::key_event(gui::Key::g, false, ctrl));
    for (char c : target) press_char(jump, c);
    // The Enter that leaves the name box, then the word, arriving as a program that is
    // behind receives them.
    press_key(events, gui::Key::enter);
    for (char c : word) press_char(events, c);
    press_key(events, gui::Key::enter);
    app().doc.sel = {{0, 0}, {0, 0}};
    repaint(1);
    feed(jump, 1, [] { return true; });  // the Enter and the word come right after
    feed(events, per_frame, ends_at({row + 1, 13}));
    EXPECT_EQ(app().edit_text(0, row, 13), word) << per_frame << " events per frame";
    EXPECT_EQ(app().edit_text(0, 0, 0), "") << per_frame << " events per frame";
    EXPECT_FALSE(app().edit) << per_frame << " events per frame";
    EXPECT_EQ(app().doc.sel.cursor, (cellaro::kern::Pos{row + 1, 13})) << per_frame << " events per frame";
  }
}

// Values typed into a selection and committed with Enter, Tab and their Shift forms walk inside
// the selection, wrapping at its edges, as spreadsheet programs do.
TEST_F(TypingWindow, EnterAndTabWalkInsideTheSelection) {
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()), gui::Vec2{900, 500});
  gui::Mods shift;
  shift.shift = true;
  struct Walk {
    gui::Key key;
    bool shift;
    std::vector<std::string> order;  // the cells the typed values land in, in turn
    std::string next;                // the active cell after the last
  };
  const std::vector<Walk> walks = {
      {gui::Key::enter, false, {"F2", "F3", "F4", "G2", "G3", "G4", "F2"}, "F3"},
      {gui::Key::tab, false, {"F2", "G2", "F3", "G3", "F4", "G4", "F2"}, "G2"},
      {gui::Key::enter, true, {"F2", "G4", "G3", "G2", "F4", "F3", "F2"}, "G4"},
      {gui::Key::tab, true, {"F2", "G4", "F4", "G3", "F3", "G2", "F2"}, "G4"},
  };
  for (const Walk& w : walks) {
    app().doc.change([](cellaro::doc::Doc& d) { d.book = cellaro::kern::Workbook::new_(); });
    app().doc.sel = {{1, 5}, {1, 5}};
    repaint(1);
    // F2:G4 picked with the keyboard, F2 the active cell.
    std::vector<gui::Event> pick;
    for (gui::Key k : {gui::Key::down, gui::Key::down, gui::Key::right}) {
      pick.push_back(gui::Event::key_event(k, true, shift));
      pick.push_back(gui::Event::key_event(k, false, shift));
    }
    feed(pick, 1, [] { return true; });
    ASSERT_EQ(app().doc.sel.area(), (cellaro::kern::Area{1, 5, 3, 6}));
    std::vector<gui::Event> events;
    for (std::size_t i = 0; i < w.order.size(); ++i) {
      press_char(events, static_cast<char>('1' + i));
      events.push_back(gui::Event::key_event(w.key, true, w.shift ? shift : gui::Mods{}));
      events.push_back(gui::Event::key_event(w.key, false, w.shift ? shift : gui::Mods{}));
    }
    const std::string name = std::string(w.key == gui::Key::enter ? "Enter" : "Tab") + (w.shift ? " with Shift" : "");
    feed(events, 1, [this] { return !app().edit; });
    if (w.key == gui::Key::enter && !w.shift) shot("typing-enter-inside-selection");
    // The last value went over the first: the walk came back round to F2.
    for (std::size_t i = 0; i + 1 < w.order.size(); ++i) {
      const auto at = cellaro::kern::Area::parse(w.order[i]);
      ASSERT_TRUE(at) << w.order[i];
      const std::string want = i == 0 ? std::string(1, static_cast<char>('1' + w.order.size() - 1))
                                      : std::string(1, static_cast<char>('1' + i));
      EXPECT_EQ(app().edit_text(0, at->r0, at->c0), want) << name << ", " << w.order[i];
    }
    EXPECT_EQ(app().doc.sel.area(), (cellaro::kern::Area{1, 5, 3, 6})) << name;
    EXPECT_EQ(app().doc.sel.cursor.a1(), w.next) << name;
  }
}

// Whole lines picked with the mouse or Ctrl+A: what is typed lands in the first cell of the
// selection, in sight, never on the sheet's last row or column.
TEST_F(TypingWindow, TypingWithWholeLinesSelectedLandsInTheFirstCell) {
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()), gui::Vec2{900, 500});
  app().inspector = false;
  repaint(2);
  const float top = testsupport::item("central").min.y;  // the column headers' top
  struct Case {
    const char* what;
    std::optional<gui::Vec2> click;  // none: Ctrl+A
    cellaro::kern::Pos lands;
  };
  const std::vector<Case> cases = {
      {"Ctrl+A", std::nullopt, {0, 0}},
      {"column C's header", gui::Vec2{44 + 84 * 2 + 40, top + 11}, {0, 2}},
      {"row 5's header", gui::Vec2{22, top + 22 + 22 * 4 + 11}, {4, 0}},
  };
  for (const Case& c : cases) {
    app().doc.change([](cellaro::doc::Doc& d) { d.book = cellaro::kern::Workbook::new_(); });
    app().doc.sel = {{7, 7}, {7, 7}};
    repaint(1);
    if (c.click) {
      click(*c.click);
    } else {
      gui::Mods ctrl;
      ctrl.ctrl = true;
      key(gui::Key::a, ctrl);
    }
    const cellaro::kern::Area whole = app().doc.sel.area();
    ASSERT_TRUE(whole.r1 == cellaro::kern::addr::LAST_ROW || whole.c1 == cellaro::kern::addr::LAST_COL) << c.what;
    std::vector<gui::Event> events;
    for (char ch : std::string("42")) press_char(events, ch);
    press_key(events, gui::Key::enter);
    feed(events, 1, [this] { return !app().edit && app().doc.current().used().has_value(); });
    if (c.click && c.lands.col == 2) shot("typing-into-a-whole-column");
    EXPECT_EQ(app().edit_text(0, c.lands.row, c.lands.col), "42") << c.what;
    EXPECT_EQ(app().doc.current().used(), (cellaro::kern::Area{c.lands.row, c.lands.col, c.lands.row, c.lands.col}))
        << c.what << ": the only cell written";
    EXPECT_EQ(app().doc.sel.area(), whole) << c.what << ": the selection stays";
  }
}

}  // namespace
}  // namespace app
