// Delivery of menu choices to the window: keystrokes over two frames, clipboard events,
// quit through the registry, only the active window taking choices, and item shortcuts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "menue/leiste.h"

namespace menue {
namespace {

// The ids a program hands in for the standard Edit items.
constexpr menue::EditIds PROGRAM_EDIT_IDS{"edit.undo", "edit.redo", "edit.cut", "edit.copy", "edit.paste", "edit.select_all"};

using plattform::gui::Context;
using plattform::gui::Event;
using plattform::gui::Mods;
using plattform::gui::RawInput;

// A registry double: which window is active and whether a host runs.
struct FakeRegister {
  static inline bool host = false;
  static inline std::optional<ViewportId> active;
  static inline int quits = 0;
};
const Register FAKE{
    [] { return FakeRegister::host; },
    [](ViewportId id) { return !FakeRegister::active || *FakeRegister::active == id; },
    [](ViewportId id) { FakeRegister::active = id; },
    [] { ++FakeRegister::quits; },
};

std::optional<std::string> CLIP;

class MenuBarTest : public testing::Test {
 protected:
  void SetUp() override {
    FakeRegister::host = false;
    FakeRegister::active.reset();
    FakeRegister::quits = 0;
    verbinde(&FAKE);
    CLIP.reset();
    set_clipboard_reader([] { return CLIP; });
    RawInput drain;
    MenuBar{}.input(ctx, ViewportId::root(), drain);  // choices left by an earlier test
  }
  void TearDown() override {
    verbinde(nullptr);
    set_clipboard_reader(nullptr);
  }
  Chosen edit(const char* id) {
    std::vector<Chosen> all;
    collect(standard_edit(plattform::Lang::En, PROGRAM_EDIT_IDS), all);
    for (auto& c : all)
      if (c.id == id) return c;
    return {};
  }
  Context ctx{[] {}};
  ViewportId w1 = ViewportId::derive("t", 1);
};

const Mods CTRL{.alt = false, .ctrl = true, .shift = false, .command = true, .altgr = false};

MATCHER_P3(KeyIs, key, pressed, mods, "") {
  return arg.kind == Event::Kind::key && arg.key == key && arg.pressed == pressed && arg.mods == mods && !arg.repeat;
}

TEST_F(MenuBarTest, UndoIsPressedInOneFrameAndReleasedInTheNext) {
  MenuBar bar;
  chosen(edit("edit.undo"));
  RawInput f1, f2, f3;
  EXPECT_TRUE(bar.input(ctx, w1, f1).empty());
  ASSERT_EQ(f1.events.size(), 1u);
  EXPECT_THAT(f1.events[0], KeyIs(plattform::gui::Key::z, true, CTRL));
  bar.input(ctx, w1, f2);
  ASSERT_EQ(f2.events.size(), 1u);
  EXPECT_THAT(f2.events[0], KeyIs(plattform::gui::Key::z, false, CTRL));
  bar.input(ctx, w1, f3);
  EXPECT_TRUE(f3.events.empty());
}

TEST_F(MenuBarTest, RedoCarriesShift) {
  MenuBar bar;
  chosen(edit("edit.redo"));
  RawInput f1;
  bar.input(ctx, w1, f1);
  ASSERT_EQ(f1.events.size(), 1u);
  EXPECT_TRUE(f1.events[0].mods.shift);
  EXPECT_TRUE(f1.events[0].mods.command);
}

TEST_F(MenuBarTest, ClipboardEntriesBecomeClipboardEvents) {
  MenuBar bar;
  CLIP = "a\r\nb\r\n\rc\n";
  chosen(edit("edit.copy"));
  chosen(edit("edit.cut"));
  chosen(edit("edit.paste"));
  RawInput f1;
  bar.input(ctx, w1, f1);
  ASSERT_EQ(f1.events.size(), 3u);
  EXPECT_EQ(f1.events[0].kind, Event::Kind::copy);
  EXPECT_EQ(f1.events[1].kind, Event::Kind::cut);
  EXPECT_EQ(f1.events[2].kind, Event::Kind::paste);
  EXPECT_EQ(f1.events[2].text, "a\nb\n\rc\n");
}

TEST_F(MenuBarTest, EmptyOrMissingClipboardPastesNothing) {
  MenuBar bar;
  for (std::optional<std::string> clip : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
    CLIP = clip;
    chosen(edit("edit.paste"));
    RawInput f;
    bar.input(ctx, w1, f);
    EXPECT_TRUE(f.events.empty());
  }
}

TEST_F(MenuBarTest, QuitQueuesTheHostsQuitWhileAHostRuns) {
  MenuBar bar;
  chosen_fixed(APP_QUIT);
  chosen(Chosen{"file.save", std::nullopt, false});
  RawInput f;
  EXPECT_EQ(bar.input(ctx, w1, f), (std::vector<std::string>{APP_QUIT, "file.save"}));
  EXPECT_EQ(FakeRegister::quits, 0);

  FakeRegister::host = true;
  chosen_fixed(APP_QUIT);
  chosen_fixed(APP_SETTINGS);
  EXPECT_EQ(bar.input(ctx, w1, f), (std::vector<std::string>{APP_SETTINGS}));
  EXPECT_EQ(FakeRegister::quits, 1);
}

TEST_F(MenuBarTest, ChoicesWaitForTheActiveWindow) {
  MenuBar a, b;
  ViewportId w2 = ViewportId::derive("t", 2);
  FakeRegister::active = w2;
  chosen(Chosen{"file.new", std::nullopt, false});
  RawInput f;
  EXPECT_TRUE(a.input(ctx, w1, f).empty());
  EXPECT_EQ(b.input(ctx, w2, f), (std::vector<std::string>{"file.new"}));
  EXPECT_TRUE(b.input(ctx, w2, f).empty());
}

// A key press that a shortcut took types nothing: the text of the same press is dropped,
// in its frame or the next, and the next key press types again.
TEST_F(MenuBarTest, AShortcutsKeyTypesNothing) {
  using plattform::gui::Key;
  MenuBar mb;
  Bar bar;
  bar.name = "Test";
  bar.settings = true;
  bar.menus.push_back(Menu{"View", {item("view.out", "Out", KeyEquivalent{Key::minus}),
                                    item("view.reset", "Reset", KeyEquivalent{Key::num0})}});
  mb.remember(bar);

  RawInput f;
  f.events = {Event::key_event(Key::minus, true, CTRL), Event::text_event("-"),
              Event::key_event(Key::minus, false, CTRL), Event::key_event(Key::num0, true, CTRL),
              Event::text_event("0"), Event::key_event(Key::comma, true, CTRL)};
  EXPECT_EQ(mb.input(ctx, w1, f), (std::vector<std::string>{"view.out", "view.reset", APP_SETTINGS}));
  ASSERT_EQ(f.events.size(), 1u);  // the release only
  EXPECT_EQ(f.events[0].kind, Event::Kind::key);

  RawInput late;  // the comma's text arrives a frame after its press
  late.events = {Event::text_event(","), Event::key_event(Key::x, true), Event::text_event("x")};
  mb.input(ctx, w1, late);
  ASSERT_EQ(late.events.size(), 2u);
  EXPECT_EQ(late.events[1].text, "x");

  RawInput released;  // a text after the shortcut's release is typed
  released.events = {Event::key_event(Key::minus, true, CTRL), Event::key_event(Key::minus, false, CTRL),
                     Event::text_event("a")};
  mb.input(ctx, w1, released);
  ASSERT_EQ(released.events.size(), 2u);
  EXPECT_EQ(released.events[1].text, "a");

  RawInput plain;  // keys no shortcut took keep their text
  plain.events = {Event::key_event(Key::minus, true), Event::text_event("-")};
  mb.input(ctx, w1, plain);
  EXPECT_EQ(plain.events.size(), 2u);
}

// F10 and Alt with a menu title's first letter are the strip's keys: they open a menu in the
// next frame and type nothing; other Alt letters stay with the window.
TEST_F(MenuBarTest, MenuKeysAreTakenAndTypeNothing) {
  using plattform::gui::Key;
  MenuBar mb;
  Bar bar;
  bar.name = "Test";
  bar.menus.push_back(Menu{"File", {item("file.new", "New", KeyEquivalent{Key::n})}});
  mb.remember(bar);
  const Mods alt{.alt = true, .ctrl = false, .shift = false, .command = false, .altgr = false};
  RawInput f;
  f.events = {Event::key_event(Key::f, true, alt), Event::text_event("f"), Event::key_event(Key::q, true, alt),
              Event::text_event("q"), Event::key_event(Key::f10, true)};
  EXPECT_TRUE(mb.input(ctx, w1, f).empty());
  ASSERT_EQ(f.events.size(), 2u);
  EXPECT_EQ(f.events[0].key, Key::q);
  EXPECT_EQ(f.events[1].text, "q");
}

TEST_F(MenuBarTest, ItemShortcutsBecomeCommandIds) {
  MenuBar mb;
  Bar bar;
  bar.name = "Test";
  bar.menus.push_back(Menu{"File", {item("file.new", "New", KeyEquivalent{plattform::gui::Key::n}),
                                    item("file.off", "Off", KeyEquivalent{plattform::gui::Key::o}, false),
                                    item("file.exp", "Export", KeyEquivalent{plattform::gui::Key::e, true})}});
  bar.menus.push_back(Menu{"Edit", standard_edit(plattform::Lang::En, PROGRAM_EDIT_IDS)});
  mb.remember(bar);

  RawInput f;
  f.events = {Event::key_event(plattform::gui::Key::n, true, CTRL),
              Event::key_event(plattform::gui::Key::o, true, CTRL),   // disabled item
              Event::key_event(plattform::gui::Key::z, true, CTRL),   // a keystroke item: left to widgets
              Event::key_event(plattform::gui::Key::e, true, CTRL),   // needs Shift
              Event::key_event(plattform::gui::Key::e, true, Mods{.alt = false, .ctrl = true, .shift = true, .command = true, .altgr = false}),
              Event::key_event(plattform::gui::Key::n, true)};        // no Ctrl
  EXPECT_EQ(mb.input(ctx, w1, f), (std::vector<std::string>{"file.new", "file.exp"}));
  EXPECT_EQ(f.events.size(), 4u);

  FakeRegister::host = true;
  RawInput q;
  q.events = {Event::key_event(plattform::gui::Key::q, true, CTRL)};
  EXPECT_TRUE(mb.input(ctx, w1, q).empty());
  EXPECT_EQ(FakeRegister::quits, 1);
  EXPECT_TRUE(q.events.empty());
}

// A clipboard item chosen from the menu comes back as its id, while its key is left to the
// toolkit's clipboard event: one press pastes, cuts or copies once.
TEST_F(MenuBarTest, ClipboardItemsKeysStayWithTheToolkit) {
  using plattform::gui::Key;
  MenuBar mb;
  Bar bar;
  bar.name = "Test";
  bar.menus.push_back(Menu{"Edit", {Entry{Item{"edit.cut", "Cut", KeyEquivalent{Key::x}, false, true, std::nullopt, Clip::Cut, Follows::None}},
                                    Entry{Item{"edit.copy", "Copy", KeyEquivalent{Key::c}, false, true, std::nullopt, Clip::Copy, Follows::None}},
                                    Entry{Item{"edit.paste", "Paste", KeyEquivalent{Key::v}, false, true, std::nullopt, Clip::Paste, Follows::None}},
                                    item("edit.dup", "Duplicate", KeyEquivalent{Key::d})}});
  mb.remember(bar);
  RawInput f;
  for (const Key k : {Key::x, Key::c, Key::v, Key::d}) f.events.push_back(Event::key_event(k, true, CTRL));
  EXPECT_EQ(mb.input(ctx, w1, f), std::vector<std::string>{"edit.dup"});
  ASSERT_EQ(f.events.size(), 3u);
  EXPECT_EQ(f.events[2].key, Key::v);
}

TEST_F(MenuBarTest, TagsFollowCollectOrderMenusThenHelp) {
  MenuBar mb;
  Bar bar;
  bar.menus.push_back(Menu{"A", {item("a.1", "1"), submenu("S", {item("s.1", "s")})}});
  bar.menus.push_back(Menu{"B", {item("b.1", "1")}});
  bar.help.push_back(item("h.1", "h"));
  mb.remember(bar);
  std::vector<std::string> ids;
  for (auto& c : mb.items()) ids.push_back(c.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"a.1", "s.1", "b.1", "h.1"}));
}

}  // namespace
}  // namespace menue
