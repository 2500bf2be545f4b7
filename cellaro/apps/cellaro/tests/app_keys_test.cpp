// The keyboard layer without a window: scripted frames of key, text and clipboard events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/start.h"
#include "command/command.h"
#include "cellaro/kern/eval.h"
#include "menu/menu.h"
#include "menue/model.h"

namespace app {
namespace {

namespace gui = plattform::gui;
using gui::Event;
using gui::Key;
using cellaro::kern::Pos;

gui::Mods mods(bool ctrl, bool shift = false, bool alt = false) {
  gui::Mods m;
  m.ctrl = m.command = ctrl;
  m.shift = shift;
  m.alt = alt;
  return m;
}

Event press(Key k, gui::Mods m = {}) { return Event::key_event(k, true, m); }
Event release(Key k, gui::Mods m = {}) { return Event::key_event(k, false, m); }
Event text(std::string t) { return Event::text_event(std::move(t)); }

class Keys : public testing::Test {
 protected:
  void SetUp() override {
    apply_lang(cellaro::kern::Lang::De);
    set_alert([this](std::string_view title, std::string_view) { alerts_.push_back(std::string(title)); });
  }
  void TearDown() override { set_alert(nullptr); }
  App blank() {
    App a = App::with_ctx(ctx_, cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
    a.clipboard = std::make_shared<gui::MemoryClipboard>();
    return a;
  }
  // One frame: the deferred events first, then these; returns what is left for widgets.
  std::vector<Event> frame(App& a, std::vector<Event> events, double time = 0) {
    gui::RawInput in;
    in.events = std::move(a.queued_events);
    a.queued_events.clear();
    in.events.insert(in.events.end(), events.begin(), events.end());
    a.filter(in);
    KeyEnv env;
    env.time = time;
    a.handle_keys(ctx_, in, env);
    return in.events;
  }
  static std::string typed(const App& a, Pos p) { return a.edit_text(a.doc.sheet, p.row, p.col); }

  gui::Context ctx_{[] {}};
  std::vector<std::string> alerts_;
};

TEST_F(Keys, TypingAndEnterInOneFrameCommitInTheNext) {
  App a = blank();
  frame(a, {text("1"), text("2"), press(Key::enter), release(Key::enter)});
  ASSERT_TRUE(a.edit);
  EXPECT_EQ(a.edit->text, "12");
  EXPECT_TRUE(a.edit->typed);
  EXPECT_FALSE(a.queued_events.empty());
  frame(a, {});
  EXPECT_FALSE(a.edit);
  EXPECT_EQ(typed(a, {0, 0}), "12");
  EXPECT_EQ(a.doc.sel.cursor, (Pos{1, 0}));
}

// Enter after a run of Tabs goes to the next row of the column the run started in, typed or
// not; any other move ends the run.
TEST_F(Keys, EnterAfterARunOfTabsReturnsToTheStartingColumn) {
  App a = blank();
  a.doc.sel = {{1, 1}, {1, 1}};
  auto tap = [&](Key k) {
    frame(a, {press(k), release(k)});
    frame(a, {});
  };
  for (const char* word : {"Name", "Menge", "Preis"}) {
    frame(a, {text(word)});
    tap(Key::tab);
  }
  EXPECT_EQ(a.doc.sel.cursor, (Pos{1, 4}));
  tap(Key::enter);
  EXPECT_EQ(a.doc.sel.cursor, (Pos{2, 1}));
  EXPECT_EQ(typed(a, {1, 2}), "Menge");

  // The same when only moving; an arrow in between starts over.
  tap(Key::tab);
  tap(Key::tab);
  tap(Key::enter);
  EXPECT_EQ(a.doc.sel.cursor, (Pos{3, 1}));
  tap(Key::tab);
  tap(Key::right);
  tap(Key::tab);
  tap(Key::enter);
  EXPECT_EQ(a.doc.sel.cursor, (Pos{4, 3}));
  // Typed and committed with Tab, then Enter while editing the last cell.
  frame(a, {text("x")});
  tap(Key::tab);
  frame(a, {text("y")});
  tap(Key::enter);
  EXPECT_EQ(a.doc.sel.cursor, (Pos{5, 3}));
}

TEST_F(Keys, ALoneReleaseOfEnterStillMoves) {
  App a = blank();
  frame(a, {release(Key::enter)});
  EXPECT_EQ(a.doc.sel.cursor, (Pos{1, 0}));
  frame(a, {press(Key::enter)});
  frame(a, {release(Key::enter)});  // its press was seen: no second step
  EXPECT_EQ(a.doc.sel.cursor, (Pos{2, 0}));
}

TEST_F(Keys, ShortcutsRunTheirCommandAndEatTheirText) {
  App a = blank();
  frame(a, {press(Key::q, mods(false, false, true)), text("q")});
  EXPECT_EQ(a.focus_request, "command-search");
  EXPECT_FALSE(a.edit);

  frame(a, {press(Key::num5, mods(true, true))});
  ASSERT_TRUE(a.doc.current().style(0, 0).format);
  EXPECT_EQ(*a.doc.current().style(0, 0).format, "0%");

  frame(a, {press(Key::backquote, mods(true, false))});
  EXPECT_TRUE(a.show_formulas);

  frame(a, {press(Key::equals, mods(false, false, true)), text("=")});
  ASSERT_TRUE(a.edit);
  EXPECT_EQ(a.edit->text, "=SUMME()");
}

TEST_F(Keys, AltGrTypesAndNeverTriggersAShortcut) {
  App a = blank();
  gui::Mods altgr;
  altgr.altgr = true;
  frame(a, {press(Key::q, altgr), text("@")});
  ASSERT_TRUE(a.edit);
  EXPECT_EQ(a.edit->text, "@");
  EXPECT_FALSE(a.focus_request);
  a.cancel_edit();
  // AltGr with the keys of Polish letters and the euro sign.
  frame(a, {press(Key::e, altgr), text("€")});
  ASSERT_TRUE(a.edit);
  EXPECT_EQ(a.edit->text, "€");
  frame(a, {press(Key::a, altgr), text("ą")});
  EXPECT_EQ(a.edit->text, "€ą");
}

TEST_F(Keys, ArrowsMoveAndShiftExtends) {
  App a = blank();
  a.doc.sel = {{1, 1}, {1, 1}};
  frame(a, {press(Key::right), press(Key::down, mods(false, true))});
  EXPECT_EQ(a.doc.sel.area(), (cellaro::kern::Area{1, 2, 2, 2}));
  EXPECT_EQ(a.doc.sel.cursor, (Pos{1, 2})) << "the active cell stays where the selection started";
  // In a selection Shift+Tab walks inside it, backwards: from C2 round to C3.
  frame(a, {press(Key::tab, mods(false, true))});
  EXPECT_EQ(a.doc.sel.area(), (cellaro::kern::Area{1, 2, 2, 2}));
  EXPECT_EQ(a.doc.sel.cursor, (Pos{2, 2})) << "Shift+Tab walks back inside the selection";
  // On one cell it moves left.
  a.doc.sel = {{1, 2}, {1, 2}};
  frame(a, {press(Key::tab, mods(false, true))});
  EXPECT_EQ(a.doc.sel.anchor, (Pos{1, 1}));
  EXPECT_EQ(a.doc.sel.cursor, (Pos{1, 1})) << "Shift+Tab moves left";
  a.doc.sel = {{0, 0}, {0, 0}};
  frame(a, {press(Key::up), press(Key::left)});
  EXPECT_EQ(a.doc.sel.cursor, (Pos{0, 0}));
  a.doc.sel = {{1048560, 0}, {1048560, 0}};
  frame(a, {press(Key::page_down)});
  EXPECT_EQ(a.doc.sel.cursor, (Pos{1048560, 0}));
  frame(a, {press(Key::page_up)});
  EXPECT_EQ(a.doc.sel.cursor, (Pos{1048535, 0}));
  frame(a, {press(Key::home, mods(true))});
  EXPECT_EQ(a.doc.sel.cursor, (Pos{0, 0}));
}

// A right-to-left sheet is drawn mirrored: the arrows keep their direction on screen, so
// Right goes to the column before and Left to the next one, also when they end an edit.
TEST_F(Keys, RightToLeftArrowsMoveTheWayTheyPoint) {
  struct Case {
    bool rtl;
    View view;
    Key key;
    bool ctrl;
    std::uint32_t col;
  };
  const Case cases[] = {
      {true, View::Grid, Key::right, false, 2},   {true, View::Grid, Key::left, false, 4},
      {true, View::Grid, Key::right, true, 0},    {false, View::Grid, Key::right, false, 4},
      {false, View::Grid, Key::left, false, 2},   {true, View::Canvas, Key::right, false, 4},
  };
  for (const Case& c : cases) {
    App a = blank();
    a.doc.current().right_to_left = c.rtl;
    a.view = c.view;
    a.doc.sel = {{1, 3}, {1, 3}};
    frame(a, {press(c.key, mods(c.ctrl))});
    EXPECT_EQ(a.doc.sel.cursor, (Pos{1, c.col})) << c.rtl << " " << static_cast<int>(c.key) << " " << c.ctrl;
  }
  App a = blank();
  a.doc.current().right_to_left = true;
  a.doc.sel = {{1, 3}, {1, 3}};
  frame(a, {press(Key::right, mods(false, true))});
  EXPECT_EQ(a.doc.sel.area(), (cellaro::kern::Area{1, 2, 1, 3}));
  a.doc.sel = {{1, 3}, {1, 3}};
  frame(a, {text("7")});
  frame(a, {press(Key::left)});
  EXPECT_FALSE(a.edit);
  EXPECT_EQ(a.doc.sel.cursor, (Pos{1, 4}));
}

TEST_F(Keys, ExtendingKeepsTheActiveCellWhereTheSelectionStarted) {
  App a = blank();
  // A2:E5 by Shift+arrows from A2, then back one column.
  a.doc.sel = {{1, 0}, {1, 0}};
  for (int i = 0; i < 5; ++i) frame(a, {press(Key::right, mods(false, true))});
  for (int i = 0; i < 3; ++i) frame(a, {press(Key::down, mods(false, true))});
  frame(a, {press(Key::left, mods(false, true))});
  EXPECT_EQ(a.doc.sel.area(), (cellaro::kern::Area{1, 0, 4, 4}));
  EXPECT_EQ(a.doc.sel.cursor, (Pos{1, 0}));
  // Ctrl+Shift jumps and Shift+Home go from the far corner too.
  for (std::uint32_t r = 0; r < 4; ++r) {
    a.doc.sel = {{r, 1}, {r, 1}};
    a.start_edit("1", false);
    a.commit(0, 0);
  }
  a.doc.sel = {{0, 1}, {0, 1}};
  frame(a, {press(Key::down, mods(true, true)), press(Key::home, mods(false, true))});
  EXPECT_EQ(a.doc.sel.area(), (cellaro::kern::Area{0, 0, 3, 1}));
  EXPECT_EQ(a.doc.sel.cursor, (Pos{0, 1}));
  // A plain arrow then moves from the active cell and drops the selection.
  frame(a, {press(Key::down)});
  EXPECT_EQ(a.doc.sel, (cellaro::doc::Sel{{1, 1}, {1, 1}}));
}

TEST_F(Keys, EnterWalksInsideASelection) {
  App a = blank();
  a.doc.sel = {{1, 1}, {2, 2}};
  frame(a, {press(Key::enter)});
  EXPECT_EQ(a.doc.sel.cursor, (Pos{1, 1}));
  EXPECT_EQ(a.doc.sel.anchor, (Pos{1, 1}));
  a.doc.sel = {{1, 1}, {2, 1}};
  frame(a, {press(Key::enter, mods(false, true))});
  EXPECT_EQ(a.doc.sel.cursor, (Pos{1, 1}));
}

TEST_F(Keys, DeleteAndTypingWithATextBoxSelected) {
  App a = blank();
  a.doc.change([](cellaro::doc::Doc& d) { d.current().set_input(0, 0, cellaro::kern::Value::number(5)); });
  a.run(ctx_, "insert.text");
  ASSERT_EQ(a.doc.current().texts.size(), 1u);
  frame(a, {text("x")});
  EXPECT_FALSE(a.edit);
  frame(a, {press(Key::delete_)});
  EXPECT_TRUE(a.doc.current().texts.empty());
  EXPECT_EQ(typed(a, {0, 0}), "5");
  frame(a, {press(Key::delete_)});
  EXPECT_EQ(typed(a, {0, 0}), "");
}

TEST_F(Keys, EditorKeys) {
  App a = blank();
  // Arrows commit an edit begun by typing.
  frame(a, {text("7")});
  frame(a, {press(Key::right)});
  EXPECT_FALSE(a.edit);
  EXPECT_EQ(a.doc.sel.cursor, (Pos{0, 1}));
  // Opened with F2, arrows stay in the text.
  frame(a, {press(Key::f2)});
  ASSERT_TRUE(a.edit);
  frame(a, {press(Key::left)});
  EXPECT_TRUE(a.edit);
  // F4 and Alt+Enter change the text.
  a.edit->text = "=A1";
  frame(a, {press(Key::f4)});
  EXPECT_EQ(a.edit->text, "=$A$1");
  frame(a, {press(Key::enter, mods(false, false, true))});
  EXPECT_EQ(a.edit->text, "=$A$1\n");
  frame(a, {press(Key::escape)});
  EXPECT_FALSE(a.edit);
  EXPECT_EQ(typed(a, {0, 1}), "");
  // After pointing, arrows do not commit until something is typed.
  frame(a, {text("=")});
  a.point_at(cellaro::kern::Area::cell({4, 4}));
  frame(a, {press(Key::down)});
  ASSERT_TRUE(a.edit);
  EXPECT_TRUE(a.edit->point);
  frame(a, {text("*"), text("2")});
  EXPECT_FALSE(a.edit->point);
  EXPECT_EQ(a.edit->text, "=E5*2");
  frame(a, {press(Key::tab, mods(false, true))});
  EXPECT_FALSE(a.edit);
  EXPECT_EQ(a.doc.sel.cursor, (Pos{0, 0}));
  EXPECT_EQ(typed(a, {0, 1}), "=E5*2");
}

TEST_F(Keys, CtrlEnterFillsTheSelection) {
  App a = blank();
  a.doc.sel = {{0, 0}, {2, 0}};
  frame(a, {text("x")});
  frame(a, {press(Key::enter, mods(true))});
  EXPECT_FALSE(a.edit);
  for (std::uint32_t r = 0; r < 3; ++r) EXPECT_EQ(typed(a, {r, 0}), "x");
}

TEST_F(Keys, NothingHappensWhileAnotherFieldOrDialogHasTheKeys) {
  App a = blank();
  gui::RawInput in;
  in.events = {text("x")};
  KeyEnv env;
  env.field_focused = true;
  a.handle_keys(ctx_, in, env);
  EXPECT_FALSE(a.edit);
  a.run(ctx_, "data.goal");
  frame(a, {text("x")});
  EXPECT_FALSE(a.edit);
  a.run(ctx_, "edit.find");  // the find dialog leaves the sheet its keys
  frame(a, {text("y")});
  EXPECT_TRUE(a.edit);
}

// The character a key types without modifiers, as the system sends it beside the press.
std::optional<std::string> char_of(Key k) {
  if (k == Key::backquote) return "`";
  auto c = menue::key_equivalent(k);
  if (!c || c->size() != 1 || static_cast<unsigned char>((*c)[0]) < 32 || (*c)[0] == 127) return std::nullopt;
  return c;
}

// Every chord the window answers: the menu bar's shortcuts and the keyboard layer's table.
std::vector<std::pair<Key, gui::Mods>> every_shortcut() {
  std::vector<std::pair<Key, gui::Mods>> all;
  for (const command::Command& c : command::table())
    for (const command::Chord& k : c.keys)
      if (k.global) all.emplace_back(k.key, mods(true, k.shift, k.alt));
  all.emplace_back(Key::comma, mods(true));  // settings, from the application menu
  for (const command::Command& c : command::table())
    for (const command::Chord& k : c.keys)
      if (!k.global) all.emplace_back(k.key, mods(k.ctrl, k.shift, k.alt));
  return all;
}

// What a key could have typed: the editor's text and the texts of the cells near the cursor.
std::vector<std::string> typed_state(const App& a) {
  std::vector<std::string> out{a.edit ? a.edit->text : std::string("<no edit>")};
  for (std::uint32_t r = 0; r < 3; ++r)
    for (std::uint32_t c = 0; c < 3; ++c) out.push_back(a.edit_text(a.doc.sheet, r, c));
  return out;
}

TEST_F(Keys, NoShortcutTypesItsCharacter) {
  // One frame as the window runs it: the filters and the menu bar before the keyboard layer.
  auto window_frame = [&](App& a, std::vector<Event> events) {
    gui::RawInput in;
    in.events = std::move(events);
    a.filter(in);
    a.menu_bar.remember(menu::bar(statuses(a)));
    a.menu_bar.input(ctx_, gui::ViewportId::root(), in);
    KeyEnv env;
    a.handle_keys(ctx_, in, env);
    return in.events;
  };
  int tried = 0;
  for (const auto& [key, m] : every_shortcut()) {
    auto ch = char_of(key);
    if (!ch) continue;
    ++tried;
    const std::string what = std::string(plattform::gui::key_name(key)) + (m.ctrl ? " ctrl" : "") +
                             (m.shift ? " shift" : "") + (m.alt ? " alt" : "");
    App quiet = blank();
    window_frame(quiet, {press(key, m), release(key, m)});
    App loud = blank();
    std::vector<Event> left = window_frame(loud, {press(key, m), text(*ch), release(key, m)});
    EXPECT_EQ(typed_state(loud), typed_state(quiet)) << what;
    for (const Event& e : left) EXPECT_NE(e.kind, Event::Kind::text) << what << ": a field would get it";

    // With the cell editor open the menu's chords add nothing to the typed text either.
    if (!m.ctrl) continue;
    App editing = blank();
    window_frame(editing, {text("7")});
    ASSERT_TRUE(editing.edit) << what;
    window_frame(editing, {press(key, m), text(*ch), release(key, m)});
    if (editing.edit) {
      EXPECT_EQ(editing.edit->text, "7") << what;
    }
  }
  EXPECT_GT(tried, 20);
}

TEST_F(Keys, AShortcutWithoutTextDoesNotSwallowTheNextCharacter) {
  App a = blank();
  frame(a, {press(Key::backquote, mods(true)), press(Key::x), text("x")});
  EXPECT_TRUE(a.show_formulas);
  // Text after a shortcut's key waits for the next frame, so that it lands after the
  // shortcut's effect; it must arrive then.
  frame(a, {});
  ASSERT_TRUE(a.edit);
  EXPECT_EQ(a.edit->text, "x");
}

// Every chord of every record reaches its record through the kit's lookup, in its layer: the
// keyboard layer's through the window's keyboard lookup, the menu's among the global ones.
TEST_F(Keys, EveryChordReachesItsRecordThroughTheKitLookup) {
  std::size_t tried = 0;
  for (const command::Command& c : command::table())
    for (const command::Chord& k : c.keys) {
      if (!k.glyph.empty() || k.key == Key::unknown) continue;
      ++tried;
      const Event e = press(k.key, mods(k.ctrl, k.shift, k.alt));
      const auto hit = command::commands().by_key(e, k.global ? appkit::Layer::global : appkit::Layer::keyboard);
      ASSERT_NE(hit.command, nullptr) << c.id;
      EXPECT_TRUE(hit.chord->same_keys(k)) << c.id;
      EXPECT_EQ(hit.command, command::commands().dispatch(hit.command->id)) << c.id;
      if (!k.global) {
        EXPECT_EQ(command::keyboard_command(e), &c) << c.id;
      }
    }
  EXPECT_GT(tried, 30u);
}

TEST_F(Keys, TheKeyTableHasNoTwoEntriesForOneChord) {
  std::vector<std::pair<const command::Command*, const command::Chord*>> layer;
  for (const command::Command& c : command::table())
    for (const command::Chord& k : c.keys)
      if (!k.global) layer.emplace_back(&c, &k);
  for (std::size_t i = 0; i < layer.size(); ++i)
    for (std::size_t j = i + 1; j < layer.size(); ++j) {
      const auto& [xc, x] = layer[i];
      const auto& [yc, y] = layer[j];
      EXPECT_FALSE(x->same_keys(*y)) << xc->id << " and " << yc->id;
      EXPECT_TRUE(known_command(xc->id)) << xc->id;
    }
}

TEST_F(Keys, CtrlChordsTypeNothingAndCtrlEqualsZoomsIn) {
  // As a US keyboard sends them: "=" is its own key, "'" is a key the toolkit does not name.
  const struct {
    Key key;
    std::string ch;
    float zoom;
  } cases[] = {
      {Key::equals, "=", 1.1f},
      {Key::period, ".", 1.0f},
      {Key::unknown, "'", 1.0f},
  };
  for (const auto& c : cases) {
    App a = blank();
    frame(a, {press(c.key, mods(true)), text(c.ch), release(c.key, mods(true))});
    EXPECT_FALSE(a.edit) << c.ch;
    EXPECT_EQ(typed(a, {0, 0}), "") << c.ch;
    EXPECT_FLOAT_EQ(a.zoom, c.zoom) << c.ch;
    // In the cell editor the chord adds nothing to the text either.
    App editing = blank();
    frame(editing, {text("7")});
    ASSERT_TRUE(editing.edit);
    frame(editing, {press(c.key, mods(true)), text(c.ch), release(c.key, mods(true))});
    ASSERT_TRUE(editing.edit) << c.ch;
    EXPECT_EQ(editing.edit->text, "7") << c.ch;
  }
}

}  // namespace
}  // namespace app
