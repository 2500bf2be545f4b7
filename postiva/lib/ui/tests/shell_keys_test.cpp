// The window's shortcuts without a window: every record of the table run from a fresh state,
// the frame's order (Ctrl keys anywhere, single keys only while nothing takes the typing, one
// action a frame), and the rules behind the action keys.
#include "postiva/ui/shell/keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "plattform/gui/context.h"
#include "shell_demo.h"
#include "postiva/ui/dialogs/dialogs.h"
#include "postiva/ui/ids.h"

namespace postiva::ui::shell {
namespace {

namespace gui = plattform::gui;
using gui::Event;
using gui::Key;
using Ids = std::vector<std::string>;

Event press(Key k, bool ctrl = false, bool shift = false, bool alt = false) {
  gui::Mods m;
  m.ctrl = ctrl;
  m.shift = shift;
  m.alt = alt;
  return Event::key_event(k, true, m);
}

// A press of the record's first chord.
Event press_of(std::string_view id) {
  const commands::Command* c = commands::table().find(id);
  if (c == nullptr || c->keys.empty()) {
    ADD_FAILURE() << id << " has no key";
    return press(Key::unknown);
  }
  const appkit::Chord& k = c->keys.front();
  return press(k.key, k.ctrl, k.shift, k.alt);
}

// The record the kit's lookup names for a press; `field`: only the chords that work there.
std::string named(const Event& e, bool field) {
  const commands::Command* c = commands::table().by_key(e, !field).command;
  return c != nullptr ? c->id : "";
}

TEST(KeyRules, ArrowsStepWithinTheList) {
  struct Row {
    std::optional<std::size_t> focused;
    std::size_t n;
    bool down;
    std::optional<std::size_t> next;
  };
  const Row rows[] = {
      {std::nullopt, 5, true, 0}, {std::nullopt, 5, false, 0}, {0, 5, true, 1}, {4, 5, true, 4},
      {0, 5, false, 0},           {3, 5, false, 2},            {7, 5, true, 0}, {std::nullopt, 0, true, std::nullopt},
  };
  for (const Row& r : rows) EXPECT_EQ(step_index(r.focused, r.n, r.down), r.next);
}

TEST(KeyTable, ChordsNameTheRecordsAndOnlyCtrlKeysWorkInAField) {
  const std::pair<Event, const char*> rows[] = {
      {press(Key::num1, true), ids::PAGE_MAIL},        {press(Key::num2, true), ids::PAGE_CALENDAR},
      {press(Key::n, true), ids::NEW_ITEM},            {press(Key::f, true), ids::SEARCH_FOCUS},
      {press(Key::slash), ids::SEARCH_SLASH},          {press(Key::down), ids::LIST_NEXT},
      {press(Key::down, false, true), ids::LIST_EXTEND_NEXT}, {press(Key::up), ids::LIST_PREVIOUS},
      {press(Key::up, false, true), ids::LIST_EXTEND_PREVIOUS}, {press(Key::delete_), ids::THREAD_DELETE},
      {press(Key::backspace), ids::THREAD_DELETE},     {press(Key::e), ids::THREAD_ARCHIVE},
      {press(Key::e, false, true), ids::THREAD_ARCHIVE}, {press(Key::u), ids::THREAD_READ},
      {press(Key::insert), ids::THREAD_FLAG},          {press(Key::r), ids::THREAD_REPLY},
      {press(Key::r, false, true), ids::THREAD_REPLY_ALL}, {press(Key::f), ids::THREAD_FORWARD},
      {press(Key::escape), ids::THREAD_CLOSE},
  };
  for (const auto& [e, id] : rows) {
    EXPECT_EQ(named(e, false), id) << id;
    const bool ctrl = e.mods.ctrl;
    EXPECT_EQ(named(e, true), ctrl ? id : "") << id << ": typed into a field";
  }
  // Option, or Ctrl, with a single key is no shortcut; every id is one record.
  EXPECT_EQ(named(press(Key::e, false, false, true), false), "");
  EXPECT_EQ(named(press(Key::e, true), false), "");
  for (const commands::Command& c : commands::table().rows()) EXPECT_EQ(commands::table().find(c.id), &c) << c.id;
}

TEST(KeyText, AKeyThatRunsAShortcutTypesNothingAndAFieldKeepsItsLetters) {
  auto texts = [](std::vector<Event> events) {
    std::string out;
    for (const Event& e : events)
      if (e.kind == Event::Kind::text) out += e.text;
    return out;
  };
  struct Row {
    Event key;
    const char* typed;
    bool field;
    const char* left;
  };
  const Row rows[] = {
      {press(Key::e), "e", false, ""},        {press(Key::e), "e", true, "e"},
      {press(Key::slash), "/", false, ""},    {press(Key::slash), "/", true, "/"},
      {press(Key::n, true), "n", true, ""},   {press(Key::x), "x", false, "x"},
      {press(Key::e, false, false, true), "\u20ac", true, "\u20ac"},
  };
  for (const Row& r : rows) {
    std::vector<Event> events{r.key, Event::text_event(r.typed)};
    bool waiting = false;
    drop_shortcut_text(events, waiting, r.field);
    EXPECT_EQ(texts(events), r.left) << r.typed << (r.field ? " in a field" : "");
    EXPECT_EQ(events.front().kind, Event::Kind::key) << "the press itself stays";
  }
  // The text of a press may come in the next frame's events.
  std::vector<Event> first{press(Key::e)};
  bool waiting = false;
  drop_shortcut_text(first, waiting, false);
  std::vector<Event> next{Event::text_event("e")};
  drop_shortcut_text(next, waiting, false);
  EXPECT_TRUE(next.empty());
}

// The other views as recorders.
struct Recorded {
  int new_mail = 0, new_event = 0, reloads = 0;
  bool dialog = false, compose = false;
};

Views recording(Recorded& r) {
  Views v;
  v.new_mail = [&r](MailApp&) { ++r.new_mail; };
  v.new_event = [&r](MailApp&) { ++r.new_event; };
  v.calendar_reload = [&r](MailApp&) { ++r.reloads; };
  v.dialog_open = [&r](const MailApp&) { return r.dialog; };
  v.compose_open = [&r](const MailApp&) { return r.compose; };
  return v;
}

class Keys : public testing::Test {
 protected:
  void SetUp() override { fresh(); }
  void fresh() {
    app = shell_demo::loaded();
    ASSERT_NE(app, nullptr);
    recorded = Recorded{};
    views = recording(recorded);
  }
  // The frame's pass over a press of each record's first chord.
  std::vector<std::string> run(const Ids& ids, bool command = false, bool field = false, bool menu = false) {
    std::vector<Event> events;
    for (const std::string& id : ids) events.push_back(press_of(id));
    Keyboard k{*app, views, field, false, menu};
    return run_keys(k, ctx, events, command);
  }
  // The first thread selected and open, as a click in the list leaves it.
  void open_first() {
    const model::Thread& t = app->threads.front();
    app->selected = {t.id};
    app->focus = t.id;
    app->open_thread(app->mailbox, t.id, app->folder);
  }

  gui::Context ctx{[] {}};
  std::unique_ptr<MailApp> app;
  Recorded recorded;
  Views views;
};

// Every record, from a fresh state with the first thread open: what it changed.
TEST_F(Keys, EveryRecordRunsAndDoesWhatItSays) {
  // Every record with a key; a key of two records (read and unread, flag and remove the flag)
  // runs the one that undoes the thread's state. The records without one are the menus', which
  // their own walk runs.
  std::vector<std::string> all;
  for (const commands::Command& c : commands::table().rows()) {
    if (!c.keys.empty()) all.emplace_back(c.id);
    else EXPECT_NE(*c.label, '\0') << c.id << ": neither a key nor a menu entry runs it";
  }
  for (const char* id : {ids::PAGE_MAIL, ids::THREAD_CLOSE, ids::THREAD_ARCHIVE, ids::THREAD_REPLY, ids::THREAD_FORWARD})
    EXPECT_NE(std::find(all.begin(), all.end(), id), all.end()) << id;
  for (const std::string& key : all) {
    fresh();
    open_first();
    ASSERT_TRUE(shell_demo::settle(*app, [&] { return !app->opened->shown.empty(); })) << "the open thread loads";
    const std::string first = app->threads.front().id;
    const std::size_t listed = app->threads.size();
    const bool ctrl = commands::table().find(key)->keys.front().ctrl;
    const bool was_unread = app->threads.front().unread > 0, was_flagged = app->threads.front().flagged;
    if (key == ids::PAGE_MAIL) app->prefs.page = Page::Calendar;
    const std::vector<std::string> ran = run({key}, ctrl);
    ASSERT_EQ(ran.size(), 1u) << key;
    std::string_view id = ran.front();
    if (id == ids::THREAD_UNREAD) id = ids::THREAD_READ;
    if (id == ids::THREAD_UNFLAG) id = ids::THREAD_FLAG;
    if (key == ids::THREAD_UNREAD || key == ids::THREAD_READ) EXPECT_EQ(id, ids::THREAD_READ) << key;
    else if (key == ids::THREAD_UNFLAG || key == ids::THREAD_FLAG) EXPECT_EQ(id, ids::THREAD_FLAG) << key;
    else if (key == ids::THREAD_PURGE) EXPECT_EQ(id, ids::THREAD_DELETE) << "outside the trash the key deletes";
    else EXPECT_EQ(id, key);
    const auto replied = [&](model::ReferenceKind kind) {
      return app->compose && app->compose->draft.reference && app->compose->draft.reference->kind == kind;
    };
    if (id == ids::PAGE_MAIL) EXPECT_EQ(app->prefs.page, Page::Mail);
    else if (id == ids::PAGE_CALENDAR) EXPECT_TRUE(app->prefs.page == Page::Calendar && recorded.reloads == 1);
    else if (id == ids::NEW_ITEM) EXPECT_EQ(recorded.new_mail, 1);
    else if (id == ids::SEARCH_FOCUS || id == ids::SEARCH_SLASH) EXPECT_TRUE(app->focus_search) << id;
    else if (id == ids::LIST_NEXT || id == ids::LIST_EXTEND_NEXT) {
      ASSERT_TRUE(app->opened);
      EXPECT_EQ(app->opened->thread, app->threads[1].id);
      EXPECT_EQ(app->selected.size(), id == ids::LIST_NEXT ? 1u : 2u) << id;
    } else if (id == ids::LIST_PREVIOUS || id == ids::LIST_EXTEND_PREVIOUS) {
      EXPECT_EQ(app->focus, first) << "the first stays focused and opens again";
    } else if (id == ids::THREAD_DELETE || id == ids::THREAD_ARCHIVE) {
      EXPECT_EQ(app->threads.size(), listed - 1) << id;
      EXPECT_TRUE(std::none_of(app->threads.begin(), app->threads.end(), [&](const model::Thread& t) { return t.id == first; }));
    } else if (id == ids::THREAD_READ || id == ids::THREAD_FLAG) {
      const model::Thread& t = app->threads.front();
      ASSERT_EQ(t.id, first);
      if (id == ids::THREAD_FLAG) EXPECT_NE(t.flagged, was_flagged);
      else EXPECT_NE(t.unread > 0, was_unread);
    } else if (id == ids::THREAD_REPLY) EXPECT_TRUE(replied(model::ReferenceKind::Reply));
    else if (id == ids::THREAD_REPLY_ALL) EXPECT_TRUE(replied(model::ReferenceKind::ReplyAll));
    else if (id == ids::THREAD_FORWARD) EXPECT_TRUE(replied(model::ReferenceKind::Forward));
    else if (id == ids::THREAD_CLOSE) EXPECT_TRUE(!app->opened && app->selected.empty());
    else ADD_FAILURE() << "no case for " << id;
  }
}

TEST_F(Keys, AFieldWithTheKeyboardKeepsTheSingleKeysButNotTheCtrlKeys) {
  open_first();
  const std::size_t listed = app->threads.size();
  EXPECT_TRUE(run({ids::THREAD_ARCHIVE, ids::SEARCH_SLASH}, false, true).empty());
  EXPECT_EQ(app->threads.size(), listed) << "typing an e never archives";
  EXPECT_EQ(run({ids::NEW_ITEM}, true, true), std::vector<std::string>{ids::NEW_ITEM});
  EXPECT_EQ(recorded.new_mail, 1);
}

TEST_F(Keys, AnOpenMenuKeepsTheListKeysFromTheThreadsBehindIt) {
  open_first();
  const std::size_t listed = app->threads.size();
  const std::set<std::string> selected = app->selected;
  EXPECT_TRUE(run({ids::LIST_NEXT}, false, false, true).empty());
  EXPECT_TRUE(run({ids::THREAD_DELETE}, false, false, true).empty());
  EXPECT_TRUE(run({ids::THREAD_ARCHIVE, ids::THREAD_CLOSE, ids::SEARCH_SLASH}, false, false, true).empty());
  EXPECT_EQ(app->threads.size(), listed);
  EXPECT_EQ(app->selected, selected) << "the selection behind the menu stays";
  EXPECT_TRUE(app->opened) << "Escape is the menu's";
  EXPECT_EQ(run({ids::PAGE_CALENDAR}, true, false, true), std::vector<std::string>{ids::PAGE_CALENDAR});
}

TEST_F(Keys, WithADialogOpenOnlyThePageAndSearchKeysAct) {
  open_first();
  recorded.dialog = true;
  EXPECT_EQ(run({ids::PAGE_MAIL, ids::NEW_ITEM, ids::SEARCH_FOCUS}, true),
            (std::vector<std::string>{ids::PAGE_MAIL, ids::SEARCH_FOCUS}));
  EXPECT_TRUE(run({ids::THREAD_ARCHIVE, ids::THREAD_CLOSE, ids::LIST_NEXT}).empty());
  EXPECT_TRUE(app->opened);
}

TEST_F(Keys, AnOpenEditorKeepsTheSingleKeys) {
  open_first();
  recorded.compose = true;
  EXPECT_TRUE(run({ids::THREAD_DELETE, ids::SEARCH_SLASH, ids::LIST_NEXT}).empty());
  EXPECT_EQ(run({ids::PAGE_CALENDAR, ids::NEW_ITEM}, true), (std::vector<std::string>{ids::PAGE_CALENDAR, ids::NEW_ITEM}));
  EXPECT_EQ(recorded.new_event, 1) << "Ctrl+N sees the page Ctrl+2 set in the same frame";
  EXPECT_EQ(recorded.new_mail, 0);
}

TEST_F(Keys, OneActionAFrameAndDownWinsOverUp) {
  open_first();
  const std::size_t listed = app->threads.size();
  EXPECT_EQ(run({ids::THREAD_ARCHIVE, ids::THREAD_DELETE, ids::THREAD_CLOSE}), std::vector<std::string>{ids::THREAD_DELETE});
  EXPECT_EQ(app->threads.size(), listed - 1);
  app->focus = app->threads[2].id;
  EXPECT_EQ(run({ids::LIST_PREVIOUS, ids::LIST_NEXT}), std::vector<std::string>{ids::LIST_NEXT});
  EXPECT_EQ(app->focus, app->threads[3].id);
}

TEST_F(Keys, OnTheCalendarPageOnlyTheCtrlKeysOfThePagesAndNewAct) {
  open_first();
  app->prefs.page = Page::Calendar;
  EXPECT_TRUE(run({ids::THREAD_ARCHIVE, ids::SEARCH_SLASH}).empty());
  EXPECT_TRUE(run({ids::SEARCH_FOCUS}, true).empty());
  EXPECT_FALSE(app->focus_search);
  EXPECT_EQ(run({ids::PAGE_CALENDAR}, true), std::vector<std::string>{ids::PAGE_CALENDAR});
  EXPECT_EQ(recorded.reloads, 1) << "Ctrl+2 on the calendar reloads it again";
}

// Escape ends a search, from the list and from its field, and still closes the thread; a page
// switch ends it too. An answer still on its way is dropped.
TEST_F(Keys, EscapeAndAnotherPageEndTheSearch) {
  for (const bool field : {false, true}) {
    fresh();
    open_first();
    app->search = "angebot";
    app->hits = std::vector<model::Hit>{};
    const std::uint64_t asked = app->search_generation;
    run({ids::THREAD_CLOSE}, false, field);
    EXPECT_FALSE(app->hits) << field;
    EXPECT_TRUE(app->search.empty()) << field;
    EXPECT_GT(app->search_generation, asked) << field;
    EXPECT_EQ(static_cast<bool>(app->opened), field) << field << ": the list's Escape also closes the thread";
  }
  // With a menu or a dialog open, Escape is theirs.
  app->search = "angebot";
  app->hits = std::vector<model::Hit>{};
  run({ids::THREAD_CLOSE}, false, false, true);
  EXPECT_TRUE(app->hits);
  recorded.dialog = true;
  run({ids::THREAD_CLOSE});
  EXPECT_TRUE(app->hits);
  recorded.dialog = false;

  app->logic(Frame{app->now, 1.0});
  EXPECT_TRUE(app->hits) << "the mail page stays: the search stays";
  app->prefs.page = Page::Calendar;
  app->logic(Frame{app->now, 2.0});
  EXPECT_FALSE(app->hits);
  EXPECT_TRUE(app->search.empty());
}

TEST_F(Keys, InASearchTheKeysActOnTheOpenThreadAndArrowsRest) {
  open_first();
  const std::string open = app->opened->thread;
  const std::string kept = app->threads[3].id;
  app->selected = {kept};
  app->hits = std::vector<model::Hit>{};
  EXPECT_TRUE(run({ids::LIST_NEXT}).empty());
  EXPECT_EQ(run({ids::THREAD_ARCHIVE}), std::vector<std::string>{ids::THREAD_ARCHIVE});
  EXPECT_TRUE(std::none_of(app->threads.begin(), app->threads.end(), [&](const model::Thread& t) { return t.id == open; }));
  EXPECT_TRUE(std::any_of(app->threads.begin(), app->threads.end(), [&](const model::Thread& t) { return t.id == kept; }))
      << "the list's selection is not what a search acts on";
}

TEST_F(Keys, DeletingInTheTrashGoesThroughTheOneConfirmation) {
  app->folder = std::string(trash_folder);
  app->threads = {model::Thread{.id = "t-old"}};
  app->selected = {"t-old"};
  EXPECT_EQ(run({ids::THREAD_DELETE}), std::vector<std::string>{ids::THREAD_PURGE});
  ASSERT_TRUE(app->dialog.has_value());
  const auto* confirm = std::get_if<dialogs::Confirm>(&*app->dialog);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->then, dialogs::Then{dialogs::then::Purge{{"t-old"}}});
  EXPECT_EQ(app->threads.size(), 1u) << "nothing deleted before the confirmation";
  // In the junk folder the key moves to the trash, as everywhere but the trash.
  app->dialog.reset();
  app->folder = std::string(junk_folder);
  EXPECT_EQ(run({ids::THREAD_DELETE}), std::vector<std::string>{ids::THREAD_DELETE});
  EXPECT_FALSE(app->dialog.has_value());
  EXPECT_TRUE(app->threads.empty());
}

}  // namespace
}  // namespace postiva::ui::shell
