#include "penmoro/view/input.h"

#include <gtest/gtest.h>

#include <limits>

#include "../../editor/tests/support.h"
#include "penmoro/view/clipboard.h"
#include "penmoro/view/geometry.h"

namespace {

using penmoro::editor::testing::caret;
using penmoro::editor::testing::editor_of;
using penmoro::editor::testing::grid_layout;
using penmoro::editor::testing::texts;
using plattform::gui::Event;
using plattform::gui::Key;

penmoro::doc::Editor linked() {
  penmoro::doc::Editor e = editor_of({"ab"});
  penmoro::doc::CharFormat f;
  f.link = penmoro::doc::share("https://example.org/");
  penmoro::doc::Run link{"cd", f, nullptr, std::nullopt};
  e.doc.body[0].runs.push_back(link);
  penmoro::doc::CharFormat g;
  g.link = penmoro::doc::share("mailto:x@example.org");
  e.doc.body[0].runs.push_back(penmoro::doc::Run{"e", g, nullptr, std::nullopt});
  return e;
}

TEST(LinkAt, RunThatHoldsTheOffsetDecides) {
  const penmoro::doc::Editor e = linked();
  struct Case {
    std::size_t para, offset;
    std::optional<std::string> want;
  };
  for (const Case& c : {Case{0, 1, std::nullopt}, Case{0, 2, "https://example.org/"}, Case{0, 3, "https://example.org/"},
                        Case{0, 4, "mailto:x@example.org"}, Case{0, 5, std::nullopt}, Case{1, 0, std::nullopt}}) {
    EXPECT_EQ(penmoro::view::link_at(e.doc.body, c.para, c.offset), c.want) << c.offset;
  }
}

Event key(Key k, plattform::gui::Mods m = {}) { return Event::key_event(k, true, m); }

TEST(Keyboard, CommandHeldPassesOnlyCaretAndDeletingKeys) {
  penmoro::doc::Editor e = editor_of({"hello world"});
  e.sel = caret(0, 11);
  const penmoro::layout::Layout l = grid_layout(e.doc);
  plattform::gui::Mods cmd;
  cmd.command = true;
  // Ctrl+B stays with the shell: no key of the editor.
  penmoro::view::keyboard(e, l, {key(Key::b, cmd)}, nullptr);
  EXPECT_EQ(e.sel, caret(0, 11));
  penmoro::view::keyboard(e, l, {key(Key::left, cmd)}, nullptr);
  EXPECT_EQ(e.sel, caret(0, 6));
  penmoro::view::keyboard(e, l, {key(Key::backspace, cmd)}, nullptr);
  EXPECT_EQ(texts(e), std::vector<std::string>{"world"});
  penmoro::view::keyboard(e, l, {key(Key::tab, cmd), key(Key::page_down, cmd)}, nullptr);
  EXPECT_EQ(texts(e), std::vector<std::string>{"world"});
  // Releases do nothing; repeats count as presses.
  penmoro::view::keyboard(e, l, {Event::key_event(Key::right, false), Event::key_event(Key::right, true, {}, true)}, nullptr);
  EXPECT_EQ(e.sel, caret(0, 1));
}

TEST(Keyboard, WithoutFocusOrUnderAModalWindowNothingArrives) {
  penmoro::doc::Editor e = editor_of({"ab"});
  e.sel = {{0, 0}, {0, 2}};
  const penmoro::layout::Layout l = grid_layout(e.doc);
  plattform::gui::MemoryClipboard board;
  Event copy;
  copy.kind = Event::Kind::copy;
  penmoro::view::ViewState v;
  penmoro::view::keyboard(v, false, e, l, {Event::text_event("x"), copy}, &board);
  EXPECT_EQ(texts(e), std::vector<std::string>{"ab"});
  EXPECT_EQ(board.plain, "");
  v.focused = true;
  penmoro::view::keyboard(v, true, e, l, {Event::text_event("x")}, &board);
  EXPECT_EQ(texts(e), std::vector<std::string>{"ab"});
  penmoro::view::keyboard(v, false, e, l, {copy, Event::text_event("x")}, &board);
  EXPECT_EQ(board.plain, "ab");
  EXPECT_EQ(texts(e), std::vector<std::string>{"x"});
}

TEST(Keyboard, InputMethodComposesThenCommits) {
  penmoro::doc::Editor e = editor_of({""});
  const penmoro::layout::Layout l = grid_layout(e.doc);
  Event pre;
  pre.kind = Event::Kind::ime_preedit;
  pre.text = "ni";
  penmoro::view::keyboard(e, l, {pre}, nullptr);
  EXPECT_EQ(e.preedit, "ni");
  EXPECT_EQ(texts(e), std::vector<std::string>{""});
  Event commit;
  commit.kind = Event::Kind::ime_commit;
  commit.text = "你";
  penmoro::view::keyboard(e, l, {commit, Event::text_event("")}, nullptr);
  EXPECT_EQ(e.preedit, "");
  EXPECT_EQ(texts(e), std::vector<std::string>{"你"});
}

TEST(Keyboard, ClipboardEventsRoundTripKeepsFormats) {
  penmoro::doc::Editor e = linked();
  e.sel = {{0, 2}, {0, 4}};
  plattform::gui::MemoryClipboard board;
  const penmoro::layout::Layout l = grid_layout(e.doc);
  Event copy;
  copy.kind = Event::Kind::copy;
  penmoro::view::keyboard(e, l, {copy}, &board);
  EXPECT_EQ(board.plain, "cd");
  ASSERT_TRUE(board.html_text);
  EXPECT_NE(board.html_text->find("https://example.org/"), std::string::npos);
  EXPECT_EQ(board.html_text->rfind("<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"></head><body>", 0), 0u);
  e.sel = caret(0, 0);
  Event paste;
  paste.kind = Event::Kind::paste;
  paste.text = "cd";
  penmoro::view::keyboard(e, l, {paste}, &board);
  EXPECT_EQ(texts(e), std::vector<std::string>{"cdabcde"});
  EXPECT_EQ(penmoro::view::link_at(e.doc.body, 0, 0), "https://example.org/");
  EXPECT_EQ(e.sel, caret(0, 2));
}

// A picture alone copies as an empty text, for which the system sends no paste: Ctrl+V and
// Shift+Insert bring this editor's copy back while the clipboard still holds it, and only
// then; the paste command takes the same text.
TEST(Clipboard, APictureAloneComesBackWithTheKeysAndTheCommand) {
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x01", 24);
  bytes += std::string(5, '\0');
  penmoro::doc::Editor e = editor_of({"ab"});
  e.doc.insert_image(0, 1, penmoro::doc::Image::create(bytes, 20, 10));
  const penmoro::layout::Layout l = grid_layout(e.doc);
  auto pictures = [&] {
    std::size_t n = 0;
    for (const penmoro::doc::Run& r : e.doc.body[0].runs) n += r.image != nullptr;
    return n;
  };
  plattform::gui::Mods ctrl, shift;
  ctrl.command = true;
  shift.shift = true;
  struct Case {
    Key key;
    plattform::gui::Mods mods;
    bool other_program;  // something else was copied since, with no text either
    std::size_t pictures;
  };
  for (const Case& c : {Case{Key::v, ctrl, false, 2}, Case{Key::insert, shift, false, 2}, Case{Key::v, ctrl, true, 1},
                        Case{Key::b, ctrl, false, 1}}) {
    penmoro::doc::Editor before = e;
    plattform::gui::MemoryClipboard board;
    e.sel = {{0, 1}, {0, 2}};
    penmoro::view::copy(e, &board);
    ASSERT_EQ(board.plain, "");
    if (c.other_program) board.html_text = "<img src=\"x.png\">";
    e.sel = caret(0, 3);
    penmoro::view::keyboard(e, l, {Event::key_event(c.key, true, c.mods, false)}, &board);
    EXPECT_EQ(pictures(), c.pictures) << plattform::gui::key_name(c.key) << c.other_program;
    e = std::move(before);
  }
  plattform::gui::MemoryClipboard board;
  e.sel = {{0, 1}, {0, 2}};
  penmoro::view::copy(e, &board);
  EXPECT_EQ(penmoro::view::paste_text(e, &board), "");
  board.html_text.reset();
  EXPECT_EQ(penmoro::view::paste_text(e, &board), std::nullopt);
  board.plain = "text";
  EXPECT_EQ(penmoro::view::paste_text(e, &board), "text");
  EXPECT_EQ(penmoro::view::paste_text(e, nullptr), std::nullopt);
}

// The system sends a clipboard chord's key and then its clipboard event: Shift+Delete cuts
// the selection onto the clipboard rather than deleting it, and every chord acts once.
TEST(Keyboard, ClipboardChordsActOnceThroughTheirEvents) {
  plattform::gui::Mods ctrl, shift;
  ctrl.ctrl = ctrl.command = true;
  shift.shift = true;
  struct Case {
    Key key;
    plattform::gui::Mods mods;
    Event::Kind kind;
    std::vector<std::string> text;
    std::string board;
  };
  for (const Case& c : {Case{Key::delete_, shift, Event::Kind::cut, {"ae"}, "bcd"}, Case{Key::x, ctrl, Event::Kind::cut, {"ae"}, "bcd"},
                        Case{Key::insert, ctrl, Event::Kind::copy, {"abcde"}, "bcd"},
                        Case{Key::c, ctrl, Event::Kind::copy, {"abcde"}, "bcd"}}) {
    penmoro::doc::Editor e = editor_of({"abcde"});
    e.sel = {{0, 1}, {0, 4}};
    plattform::gui::MemoryClipboard board;
    Event clip;
    clip.kind = c.kind;
    penmoro::view::keyboard(e, grid_layout(e.doc), {Event::key_event(c.key, true, c.mods, false), clip}, &board);
    EXPECT_EQ(texts(e), c.text) << plattform::gui::key_name(c.key);
    EXPECT_EQ(board.plain, c.board) << plattform::gui::key_name(c.key);
  }
  // Without a selection Shift+Delete deletes the next character, and the cut takes nothing.
  {
    penmoro::doc::Editor e = editor_of({"abc"});
    e.sel = caret(0, 1);
    plattform::gui::MemoryClipboard board;
    Event cut;
    cut.kind = Event::Kind::cut;
    penmoro::view::keyboard(e, grid_layout(e.doc), {Event::key_event(Key::delete_, true, shift, false), cut}, &board);
    EXPECT_EQ(texts(e), std::vector<std::string>{"ac"});
    EXPECT_EQ(board.plain, "");
  }
  // Shift+Insert pastes once, by its event.
  penmoro::doc::Editor e = editor_of({"ab"});
  e.sel = caret(0, 1);
  plattform::gui::MemoryClipboard board;
  board.plain = "x";
  Event paste;
  paste.kind = Event::Kind::paste;
  paste.text = "x";
  penmoro::view::keyboard(e, grid_layout(e.doc), {Event::key_event(Key::insert, true, shift, false), paste}, &board);
  EXPECT_EQ(texts(e), std::vector<std::string>{"axb"});
}

TEST(Clipboard, PasteOfOtherTextIsPlainInTheFormatAtTheCaret) {
  penmoro::doc::Editor e = linked();
  e.sel = {{0, 2}, {0, 4}};
  penmoro::view::copy(e, nullptr);  // no system clipboard: the fragment is kept anyway
  ASSERT_TRUE(e.clip);
  e.sel = caret(0, 0);
  penmoro::view::paste(e, "xy");
  EXPECT_EQ(texts(e), std::vector<std::string>{"xyabcde"});
  EXPECT_EQ(penmoro::view::link_at(e.doc.body, 0, 0), std::nullopt);
  // Windows line ends still find the kept fragment.
  e.clip->first = "c\nd";
  const std::size_t before = e.history.undo_count();
  penmoro::view::paste(e, "c\r\nd");
  EXPECT_EQ(texts(e), std::vector<std::string>{"xycdabcde"});
  EXPECT_EQ(e.history.undo_count(), before + 1);
}

TEST(Clipboard, CollapsedSelectionCopiesAndCutsNothing) {
  penmoro::doc::Editor e = editor_of({"abc"});
  e.sel = caret(0, 1);
  plattform::gui::MemoryClipboard board;
  board.plain = "old";
  penmoro::view::cut(e, &board);
  EXPECT_EQ(board.plain, "old");
  EXPECT_FALSE(e.clip);
  EXPECT_EQ(e.history.undo_count(), 0u);
  e.sel = {{0, 0}, {0, 2}};
  const auto rev = e.revision;
  penmoro::view::cut(e, &board);
  EXPECT_EQ(texts(e), std::vector<std::string>{"c"});
  EXPECT_EQ(board.plain, "ab");
  EXPECT_EQ(e.history.undo_count(), 1u);
  EXPECT_EQ(e.revision, rev + 1);
  // An empty paste with nothing kept is still one undo step and marks the document.
  e.clip.reset();
  e.modified = false;
  penmoro::view::paste(e, "");
  EXPECT_TRUE(e.modified);
  EXPECT_EQ(e.history.undo_count(), 2u);
}

TEST(Pointer, PressSelectsThePictureJustBeforeTheClick) {
  penmoro::doc::Editor e = editor_of({"ab"});
  auto img = penmoro::doc::Image::create(std::string("\x89PNG\r\n\x1a\n", 8) + std::string(32, '\0'), 10, 10);
  ASSERT_TRUE(img) << "picture header";
  e.doc.insert_image(0, 1, img);
  penmoro::view::ViewState v;
  EXPECT_FALSE(penmoro::view::press(e, v, {0, 2}, false, false, std::nullopt, 5.0));
  EXPECT_EQ(e.sel, (penmoro::doc::Sel{{0, 1}, {0, 2}}));
  EXPECT_TRUE(v.drag_select);
  EXPECT_EQ(v.blink_start, 5.0);
  penmoro::view::press(e, v, {0, 1}, false, false, std::nullopt, 6.0);
  EXPECT_EQ(e.sel, caret(0, 1));
  // Shift keeps the anchor.
  penmoro::view::press(e, v, {0, 3}, true, false, std::nullopt, 7.0);
  EXPECT_EQ(e.sel, (penmoro::doc::Sel{{0, 1}, {0, 3}}));
}

TEST(Pointer, CommandPressOnALinkOpensItAndKeepsTheSelection) {
  penmoro::doc::Editor e = linked();
  e.sel = caret(0, 0);
  penmoro::view::ViewState v;
  EXPECT_EQ(penmoro::view::press(e, v, {0, 3}, false, true, "https://example.org/", 0), "https://example.org/");
  EXPECT_EQ(e.sel, caret(0, 0));
  EXPECT_FALSE(penmoro::view::press(e, v, {0, 3}, false, false, "https://example.org/", 0));
  EXPECT_EQ(e.sel, caret(0, 3));
  // Positions past the end are clamped.
  penmoro::view::press(e, v, {9, 99}, false, false, std::nullopt, 0);
  EXPECT_EQ(e.sel, caret(0, 5));
}

TEST(Pointer, DoubleClickSelectsAWordOrSwitchesStory) {
  penmoro::doc::Editor e = editor_of({"one two"});
  penmoro::view::ViewState v;
  penmoro::view::double_click(e, v, {0, 5}, true, 0, 0, penmoro::doc::Story::Body);
  EXPECT_EQ(e.sel, (penmoro::doc::Sel{{0, 4}, {0, 7}}));
  penmoro::view::double_click(e, v, {0, 1}, true, 1, 2, penmoro::doc::Story::Body);
  EXPECT_EQ(v.commands, std::vector<std::string>{"story.header"});
  EXPECT_EQ(e.story_page, 2u);
  // Between pages: the word at the nearest position.
  penmoro::view::double_click(e, v, {0, 1}, false, 2, 3, penmoro::doc::Story::Body);
  EXPECT_EQ(e.sel, (penmoro::doc::Sel{{0, 0}, {0, 3}}));
  EXPECT_EQ(v.commands.size(), 1u);
  penmoro::view::triple_click(e, {0, 2});
  EXPECT_EQ(e.sel, (penmoro::doc::Sel{{0, 0}, {0, 7}}));
  penmoro::doc::Editor one = editor_of({"x"});
  penmoro::view::triple_click(one, {0, 1});
  EXPECT_EQ(one.sel, (penmoro::doc::Sel{{0, 0}, {0, 1}}));
}

TEST(Pointer, SecondaryClickKeepsSelectionAndFindsTheMisspelledWord) {
  penmoro::doc::Editor e = editor_of({"a hoose here"});
  e.sel = {{0, 0}, {0, 4}};
  penmoro::view::ViewState v;
  penmoro::view::secondary_click(e, v, {0, 4}, nullptr);
  EXPECT_EQ(e.sel, (penmoro::doc::Sel{{0, 0}, {0, 4}}));
  EXPECT_FALSE(v.spelling);
  penmoro::spell::Speller s;
  s.lang = plattform::Lang::En;
  penmoro::view::secondary_click(e, v, {0, 5}, &s);
  EXPECT_EQ(e.sel, caret(0, 5));
  ASSERT_TRUE(v.spelling);
  EXPECT_EQ(v.spelling->word, "hoose");
  EXPECT_EQ(v.spelling->start, (penmoro::doc::Pos{0, 2}));
  EXPECT_EQ(v.spelling->end, (penmoro::doc::Pos{0, 7}));
  EXPECT_FALSE(v.spelling->suggestions.empty());
  EXPECT_LE(v.spelling->suggestions.size(), 6u);
  penmoro::view::secondary_click(e, v, {0, 10}, &s);
  EXPECT_FALSE(v.spelling);
}

// The menu model's tags count items depth first, so a submenu's entries sit between the
// items before and after it; a label is an item that cannot be chosen.
TEST(ContextEntries, ItemsByTagThroughSubmenus) {
  using Kind = penmoro::editor::MenuEntry::Kind;
  const std::vector<penmoro::editor::MenuEntry> menu{
      {Kind::Label, "No Suggestions", "", {}},
      {Kind::Separator, "", "", {}},
      {Kind::Submenu, "Insert", "", {{Kind::Command, "Rows Above", "table.row_above", {}}, {Kind::Command, "Rows Below", "table.row_below", {}}}},
      {Kind::Command, "Cut", "edit.cut", {}}};
  const penmoro::view::ContextEntries c = penmoro::view::context_entries(menu);
  std::vector<menue::Chosen> tags;
  menue::collect(c.entries, tags);
  ASSERT_EQ(tags.size(), c.items.size());
  std::vector<std::string> commands;
  for (const penmoro::editor::MenuEntry& m : c.items) commands.push_back(m.command);
  EXPECT_EQ(commands, (std::vector<std::string>{"", "table.row_above", "table.row_below", "edit.cut"}));
  ASSERT_EQ(c.entries.size(), 4u);
  EXPECT_FALSE(std::get<menue::Item>(c.entries[0].v).enabled);
  EXPECT_TRUE(std::get<menue::Item>(c.entries[3].v).enabled);
  EXPECT_EQ(std::get<menue::Submenu>(c.entries[2].v).title, "Insert");
}

TEST(ContextEntries, ACommandIsQueuedASuggestionReplacesTheWord) {
  using Kind = penmoro::editor::MenuEntry::Kind;
  penmoro::doc::Editor e = editor_of({"a hoose here"});
  penmoro::view::ViewState v;
  v.spelling = penmoro::view::Spelling{"hoose", {0, 2}, {0, 7}, {"house"}};
  e.sel = caret(0, 11);
  penmoro::view::choose_entry(e, v, {Kind::Command, "Cut", "edit.cut", {}});
  EXPECT_EQ(v.commands, std::vector<std::string>{"edit.cut"});
  EXPECT_EQ(texts(e), std::vector<std::string>{"a hoose here"});
  penmoro::view::choose_entry(e, v, {Kind::Label, "No Suggestions", "", {}});
  EXPECT_EQ(texts(e), std::vector<std::string>{"a hoose here"});
  penmoro::view::choose_entry(e, v, {Kind::Suggestion, "house", "", {}});
  EXPECT_EQ(texts(e), std::vector<std::string>{"a house here"});
  EXPECT_EQ(v.commands.size(), 1u);
}

TEST(Geometry, ColumnPagesAndRegions) {
  penmoro::layout::Layout l;
  l.page_width = 600;
  l.page_height = 800;
  l.page_count = 3;
  // Narrow view: 24 pixels from the left, wider than the view.
  penmoro::view::Column c = penmoro::view::column(l, 10, 0, 300);
  EXPECT_EQ(c.x, 34);
  EXPECT_EQ(c.r.x1 - c.r.x0, 648);
  EXPECT_EQ(c.r.y1, 3 * 824 + 24);
  c = penmoro::view::column(l, 0, 0, 1000);
  EXPECT_EQ(c.x, 200);
  EXPECT_EQ(penmoro::view::page_at(c, 0), 0u);
  EXPECT_EQ(penmoro::view::page_at(c, 835), 0u);  // gap middle is the boundary
  EXPECT_EQ(penmoro::view::page_at(c, 837), 1u);
  EXPECT_EQ(penmoro::view::page_at(c, 99999), 2u);
  penmoro::doc::Doc d;
  EXPECT_EQ(penmoro::view::click_region(d, 1, 800, 10), 1);
  EXPECT_EQ(penmoro::view::click_region(d, 1, 800, 400), 0);
  EXPECT_EQ(penmoro::view::click_region(d, 1, 800, 790), 2);
}

TEST(Geometry, ResizeWidthKeepsAspectAndClamps) {
  penmoro::view::Resize r{{100, 100, 300, 200}, 2, 200};  // 200 × 100, bottom-left handle
  // 300 left of the right edge: width 300; height 150 in the preview.
  const float w = penmoro::view::resize_width(r, 0, 200, 1000, 1);
  EXPECT_EQ(w, 300);
  r.width = w;
  EXPECT_EQ(penmoro::view::resize_preview(r), (penmoro::view::Box{0, 100, 300, 250}));
  // Vertical movement counts through the aspect ratio; the column bounds it.
  EXPECT_EQ(penmoro::view::resize_width(r, 290, 400, 1000, 1), 600);
  EXPECT_EQ(penmoro::view::resize_width(r, 290, 400, 450, 1), 450);
  EXPECT_EQ(penmoro::view::resize_width(r, 299, 101, 1000, 2), 16);
  // Bad pointer values still give a finite width.
  EXPECT_EQ(penmoro::view::resize_width(r, std::numeric_limits<float>::quiet_NaN(), 0, 1000, 1), 8);
}

TEST(Geometry, ZigzagNeedsTwoPoints) {
  const auto z = penmoro::view::zigzag({0, 0, 6, 10}, 1);
  ASSERT_EQ(z.size(), 4u);
  EXPECT_EQ(z[0], (std::pair<float, float>{0, 8}));
  EXPECT_EQ(z[1], (std::pair<float, float>{2, 10}));
  EXPECT_TRUE(penmoro::view::zigzag({0, 0, 1, 10}, 1).empty());
}

}  // namespace
