// The thread menus without a window: which entries the row menu, the selection bar's menu and
// the sub-menus offer for threads in each state and folder, the keys' records, and what every
// record of the table does on the demonstration mailbox.
#include "postiva/ui/dialogs/dialogs.h"

#include <gtest/gtest.h>

#include "postiva/ui/commands/commands.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "postiva/engine/demo.h"
#include "postiva/engine/recur.h"
#include "plattform/gui/context.h"
#include "testsupport/eventually.h"
#include "postiva/ui/ids.h"
#include "harness.h"
#include "postiva/ui/list/times.h"
#include "postiva/ui/mail_app.h"

namespace postiva::ui::dialogs_menus_test {
namespace {

namespace gui = plattform::gui;
using commands::Surface;
using commands::Targets;
using dialogs::Item;

using harness::epoch;

model::Thread row(std::string id) {
  model::Thread t;
  t.id = std::move(id);
  t.subject = "Betreff " + t.id;
  t.from = model::Person{"Jana Vogt", "jana@example.org"};
  return t;
}

// The ids of the lines, separators as "-" and sub-menus as ">name".
std::vector<std::string> lines(const std::vector<Item>& items) {
  std::vector<std::string> out;
  for (const Item& i : items) {
    if (i.kind == Item::Kind::separator) out.emplace_back("-");
    else if (i.kind == Item::Kind::submenu) out.push_back(">" + i.id);
    else out.push_back(i.id);
  }
  return out;
}

class Menus : public testing::Test {
 protected:
  void SetUp() override {
    app = MailApp::make(demo::Demo::sample(), Services{}, Prefs{}, [] {}, epoch, harness::quick());
  }
  void TearDown() override { app.reset(); }

  // Frames of logic until `done` holds.
  bool until(const std::function<bool()>& done) { return harness::steps_until(*app, done, Frame{epoch, 0}); }
  bool loaded() { return until([&] { return app->start && !app->threads.empty() && !app->list_loading; }); }
  bool settled() { return harness::settles(*app, Frame{epoch, 0}); }
  // A key press on the targets, as the window's keys hand it to the table: true when a record ran.
  bool key(gui::Key k, std::vector<std::string> targets) {
    commands::Call call{*app, {std::move(targets), Surface::keys}};
    const commands::Command* c = commands::by_key(call, gui::Event::key_event(k, true, {}), true);
    return c != nullptr && commands::run(call, ctx, c->id) == appkit::Ran::done;
  }

  std::unique_ptr<MailApp> app;
  gui::Context ctx{[] {}};
};

// [SECTION] The thread menu's entries by state and folder

TEST_F(Menus, TheRowAndBarMenusOfferWhatUndoesEachState) {
  const std::string read = ids::THREAD_READ, unread = ids::THREAD_UNREAD, flag = ids::THREAD_FLAG,
                    unflag = ids::THREAD_UNFLAG, pin = ids::THREAD_PIN, unpin = ids::THREAD_UNPIN,
                    archive = ids::THREAD_ARCHIVE, junk = ids::THREAD_JUNK, not_junk = ids::THREAD_NOT_JUNK,
                    del = ids::THREAD_DELETE, purge = ids::THREAD_PURGE, rule = ids::THREAD_RULE;
  const std::vector<std::string> subs{">follow-up", ">snooze", ">category", ">move"};
  // A thread of someone else's offers the rule for its sender.
  auto full = [&](std::string r, std::string f, std::string p, std::string j, std::string d, bool own = false) {
    std::vector<std::string> out{r, f, p};
    out.insert(out.end(), subs.begin(), subs.end());
    out.insert(out.end(), {archive, j});
    if (!own) out.push_back(rule);
    out.insert(out.end(), {"-", d});
    return out;
  };
  struct Case {
    const char* what;
    std::function<void(model::Thread&)> state;
    std::string folder;
    Surface surface;
    std::vector<std::string> want;
  } cases[] = {
      {"read", [](model::Thread&) {}, "eingang", Surface::row, full(unread, flag, pin, junk, del)},
      {"unread", [](model::Thread& t) { t.unread = 2; }, "eingang", Surface::row, full(read, flag, pin, junk, del)},
      {"flagged", [](model::Thread& t) { t.flagged = true; }, "eingang", Surface::row, full(unread, unflag, pin, junk, del)},
      {"pinned", [](model::Thread& t) { t.pinned = true; }, "eingang", Surface::row, full(unread, flag, unpin, junk, del)},
      {"own", [](model::Thread& t) { t.own = true; }, "gesendet", Surface::row, full(unread, flag, pin, junk, del, true)},
      {"draft", [](model::Thread& t) { t.draft_id = "d1"; }, "eingang", Surface::row, full(unread, flag, pin, junk, del)},
      {"in trash", [](model::Thread&) {}, "papierkorb", Surface::row, full(unread, flag, pin, junk, purge)},
      {"in junk", [](model::Thread&) {}, "spam", Surface::row, full(unread, flag, pin, not_junk, purge)},
      {"bar, read", [](model::Thread&) {}, "eingang", Surface::bar, {pin, junk, rule, "-", del}},
      {"bar, pinned", [](model::Thread& t) { t.pinned = true; }, "eingang", Surface::bar, {unpin, junk, rule, "-", del}},
      {"bar, in trash", [](model::Thread&) {}, "papierkorb", Surface::bar, {pin, junk, rule, "-", purge}},
      {"bar, in junk", [](model::Thread&) {}, "spam", Surface::bar, {pin, not_junk, rule, "-", purge}},
      {"bar, own", [](model::Thread& t) { t.own = true; }, "eingang", Surface::bar, {pin, junk, "-", del}},
      {"bar, no sender", [](model::Thread& t) { t.from.reset(); }, "eingang", Surface::bar, {pin, junk, "-", del}},
  };
  for (const Case& c : cases) {
    model::Thread t = row("t1");
    c.state(t);
    app->threads = {t, row("t2")};
    app->folder = c.folder;
    EXPECT_EQ(lines(dialogs::thread_items(*app, Targets{{"t1"}, c.surface})), c.want) << c.what;
  }
  // The row of the thread open with its messages starts with the replies; the bar never does.
  app->folder = "eingang";
  app->threads = {row("t1"), row("t2")};
  app->opened = OpenThread{.thread = "t1", .shown = {Shown{}}};
  const std::vector<std::string> replies{ids::THREAD_REPLY, ids::THREAD_REPLY_ALL, ids::THREAD_FORWARD, "-", unread};
  const auto open_row = lines(dialogs::thread_items(*app, Targets{{"t1"}, Surface::row}));
  EXPECT_EQ(std::vector<std::string>(open_row.begin(), open_row.begin() + 5), replies);
  EXPECT_EQ(lines(dialogs::thread_items(*app, Targets{{"t1"}, Surface::bar})).front(), pin);
  EXPECT_EQ(lines(dialogs::thread_items(*app, Targets{{"t2"}, Surface::row})).front(), unread) << "another row";
  EXPECT_EQ(lines(dialogs::thread_items(*app, Targets{{"t1", "t2"}, Surface::row})).front(), unread) << "two rows";
  app->opened->shown.clear();
  EXPECT_EQ(lines(dialogs::thread_items(*app, Targets{{"t1"}, Surface::row})).front(), unread) << "not loaded yet";
}

TEST_F(Menus, AMixedSetGetsTheLabelsThatUndoAnyOneOfItsStates) {
  model::Thread a = row("a"), b = row("b"), c = row("c");
  a.unread = 1;
  b.flagged = true;
  app->threads = {a, b, c};
  const auto got = lines(dialogs::thread_items(*app, Targets{{"a", "b", "c"}, Surface::row}));
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 3),
            (std::vector<std::string>{ids::THREAD_READ, ids::THREAD_UNFLAG, ids::THREAD_PIN}));
  // Ids without a loaded row (a thread opened from search hits) still get the menu.
  const auto none = lines(dialogs::thread_items(*app, Targets{{"gone"}, Surface::row}));
  EXPECT_EQ(std::vector<std::string>(none.begin(), none.begin() + 3),
            (std::vector<std::string>{ids::THREAD_UNREAD, ids::THREAD_FLAG, ids::THREAD_PIN}));
}

TEST_F(Menus, TheLabelsAreTheMenusOwnTextsInEachLanguage) {
  app->threads = {row("t1")};
  app->folder = "spam";
  const struct {
    plattform::Lang lang;
    std::vector<std::string> want;
  } cases[] = {
      {plattform::Lang::De, {"Als ungelesen markieren", "Markieren", "Oben anheften", "Nachverfolgen", "Zurückstellen", "Kategorie",
                             "Verschieben", "Archivieren", "Kein Spam", "Regel für diesen Absender …", "", "Endgültig löschen"}},
      {plattform::Lang::En, {"Mark as unread", "Flag", "Pin to top", "Follow up", "Snooze", "Category", "Move", "Archive",
                             "Not junk", "Rule for this sender …", "", "Delete for good"}},
      {plattform::Lang::Pl, {"Oznacz jako nieprzeczytane", "Oflaguj", "Przypnij na górze", "Monituj", "Odłóż", "Kategoria",
                             "Przenieś", "", "To nie jest spam", "Reguła dla tego nadawcy…", "", "Usuń trwale"}},
  };
  for (const auto& c : cases) {
    app->prefs.lang = c.lang;
    std::vector<std::string> got;
    for (const Item& i : dialogs::thread_items(*app, Targets{{"t1"}, Surface::row})) got.push_back(i.label);
    // Polish "Archive" as a verb is the catalogue's own; only its presence counts here.
    if (c.lang == plattform::Lang::Pl) got[7].clear();
    EXPECT_EQ(got, c.want);
  }
}

TEST_F(Menus, OnlyTheDeleteEntriesAreDrawnInTheDangerColour) {
  app->threads = {row("t1")};
  for (const Item& i : dialogs::thread_items(*app, Targets{{"t1"}, Surface::row}))
    EXPECT_EQ(i.danger, i.id == ids::THREAD_DELETE) << i.id;
}

// [SECTION] Sub-menus

TEST_F(Menus, TheCategoryMenuChecksWhatAnyTargetCarriesAndOffersRemoveAllOnlyThen) {
  ASSERT_TRUE(loaded());
  ASSERT_GE(app->start->categories.size(), 2u);
  const std::string a = app->start->categories[0].name;
  model::Thread one = row("x1"), two = row("x2");
  one.categories = {a};
  app->threads = {one, two};
  const auto items = dialogs::category_items(*app, Targets{{"x1", "x2"}, Surface::row});
  ASSERT_EQ(items.size(), app->start->categories.size() + 3);
  EXPECT_TRUE(items[0].checked);
  EXPECT_FALSE(items[1].checked);
  EXPECT_EQ(items[0].category, app->start->categories[0].color);
  EXPECT_EQ(items[items.size() - 2].id, ids::THREAD_CATEGORIES_CLEAR);
  EXPECT_EQ(items.back().id, ids::THREAD_MANAGE_CATEGORIES) << "always offered";
  const auto bare = dialogs::category_items(*app, Targets{{"x2"}, Surface::row});
  ASSERT_GE(bare.size(), 2u);
  EXPECT_EQ(bare.back().id, ids::THREAD_MANAGE_CATEGORIES);
  EXPECT_EQ(bare[bare.size() - 2].kind, Item::Kind::separator) << "no Remove all without a category";
}

TEST_F(Menus, TheMoveMenuLeavesOutDraftsSentFlaggedAndTheCurrentFolder) {
  ASSERT_TRUE(loaded());
  std::vector<std::string> keys;
  for (const dialogs::MoveTarget& t : dialogs::move_targets(*app, plattform::Lang::De)) {
    EXPECT_NE(t.role, model::Role::Drafts);
    EXPECT_NE(t.role, model::Role::Sent);
    EXPECT_NE(t.role, model::Role::Flagged);
    keys.push_back(t.key);
  }
  EXPECT_EQ(std::count(keys.begin(), keys.end(), app->folder), 0);
  for (const char* k : {"archiv", "spam", "papierkorb"}) EXPECT_EQ(std::count(keys.begin(), keys.end(), k), 1) << k;
  const auto items = dialogs::move_items(*app, Targets{{"x"}, Surface::row});
  EXPECT_EQ(items.back().id, ids::THREAD_NEW_FOLDER);
  app->start.reset();
  EXPECT_TRUE(dialogs::move_targets(*app, plattform::Lang::De).empty());
}

TEST_F(Menus, TheSnoozeMenuShowsThePresetTimesInTheirOrder) {
  const auto times = list::snooze_times(*app);
  const auto items = dialogs::snooze_items(*app, Targets{{"x"}, Surface::row});
  ASSERT_EQ(items.size(), times.size());
  for (std::size_t i = 0; i < times.size(); ++i) {
    EXPECT_EQ(items[i].label, times[i].label);
    EXPECT_EQ(items[i].id, std::string(ids::THREAD_SNOOZE) + std::to_string(i));
  }
  EXPECT_TRUE(dialogs::snooze_items(*app, Targets{{"x"}, Surface::bar}).empty());
}

TEST_F(Menus, ARowInsideASelectionOfSeveralActsOnAllElseOnItself) {
  EXPECT_EQ(dialogs::row_targets("b", {"c", "a", "b"}), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(dialogs::row_targets("d", {"c", "a", "b"}), (std::vector<std::string>{"d"}));
  EXPECT_EQ(dialogs::row_targets("a", {"a"}), (std::vector<std::string>{"a"}));
  app->folder = "entwuerfe";
  EXPECT_FALSE(dialogs::row_has_menu(*app));
  app->folder = "eingang";
  EXPECT_TRUE(dialogs::row_has_menu(*app));
  app->hits = std::vector<model::Hit>{};
  EXPECT_FALSE(dialogs::row_has_menu(*app));
}

// [SECTION] Keys

TEST_F(Menus, KeysRunTheFirstEnabledRecordOfTheirChord) {
  ASSERT_TRUE(loaded());
  const std::string id = app->threads.front().id;
  app->threads.front().unread = 1;
  ASSERT_TRUE(key(gui::Key::u, {id}));
  EXPECT_EQ(app->threads.front().unread, 0u);
  ASSERT_TRUE(key(gui::Key::u, {id}));
  EXPECT_EQ(app->threads.front().unread, 1u);
  const bool flagged = app->threads.front().flagged;
  ASSERT_TRUE(key(gui::Key::insert, {id}));
  EXPECT_NE(app->threads.front().flagged, flagged);
  EXPECT_FALSE(key(gui::Key::e, {}));
}

TEST_F(Menus, DeleteInTheTrashAsksFirstWhileElsewhereItMovesToTheTrash) {
  ASSERT_TRUE(loaded());
  app->folder = "papierkorb";
  app->threads = {row("t1")};
  ASSERT_TRUE(key(gui::Key::delete_, {"t1"}));
  ASSERT_TRUE(app->dialog.has_value());
  const auto* confirm = std::get_if<dialogs::Confirm>(&*app->dialog);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->then, dialogs::Then{dialogs::then::Purge{{"t1"}}});
  EXPECT_EQ(app->threads.size(), 1u) << "nothing deleted before the confirmation";
  // In the junk folder the key moves to the trash as before.
  app->dialog.reset();
  app->folder = "spam";
  ASSERT_TRUE(key(gui::Key::backspace, {"t1"}));
  EXPECT_FALSE(app->dialog.has_value());
}

// [SECTION] Every record run once through the table

TEST_F(Menus, EveryRecordHasItsEffectOnTheDemonstrationMailbox) {
  ASSERT_TRUE(loaded());
  std::vector<std::string> walked;
  auto first = [&] { return app->threads.front().id; };
  auto run = [&](const std::string& id, std::vector<std::string> targets, Surface s = Surface::row) {
    if (const commands::Command* c = commands::table().dispatch(id)) walked.emplace_back(c->id);
    commands::Call call{*app, {std::move(targets), s}};
    return commands::run(call, ctx, id);
  };
  auto row_of = [&](const std::string& id) -> const model::Thread* {
    for (const model::Thread& t : app->threads)
      if (t.id == id) return &t;
    return nullptr;
  };
  const std::string t = first();

  app->threads.front().unread = 1;
  ASSERT_EQ(run(ids::THREAD_READ, {t}), appkit::Ran::done);
  EXPECT_EQ(row_of(t)->unread, 0u);
  ASSERT_EQ(run(ids::THREAD_UNREAD, {t}), appkit::Ran::done);
  EXPECT_EQ(row_of(t)->unread, 1u);
  app->threads.front().flagged = false;
  ASSERT_EQ(run(ids::THREAD_FLAG, {t}), appkit::Ran::done);
  EXPECT_TRUE(row_of(t)->flagged);
  ASSERT_EQ(run(ids::THREAD_UNFLAG, {t}), appkit::Ran::done);
  EXPECT_FALSE(row_of(t)->flagged);
  app->threads.front().pinned = false;
  ASSERT_EQ(run(ids::THREAD_PIN, {t}), appkit::Ran::done);
  EXPECT_TRUE(row_of(t)->pinned);
  ASSERT_EQ(run(ids::THREAD_UNPIN, {t}), appkit::Ran::done);
  EXPECT_FALSE(row_of(t)->pinned);
  ASSERT_TRUE(settled());

  // Follow-up: midnight of today plus whole days, or done.
  const model::Time base = recur::day_start(app->now);
  for (const auto& [id, due] : std::vector<std::pair<std::string, std::optional<model::Time>>>{
           {ids::THREAD_FOLLOW_TODAY, base},
           {ids::THREAD_FOLLOW_TOMORROW, base + 86'400'000},
           {ids::THREAD_FOLLOW_WEEK, base + 604'800'000},
           {ids::THREAD_FOLLOW_DONE, std::nullopt}}) {
    ASSERT_EQ(run(id, {t}), appkit::Ran::done) << id;
    EXPECT_EQ(row_of(t)->flagged, due.has_value()) << id;
    ASSERT_TRUE(settled());
  }

  // Categories: one action per thread, each keeping its others.
  const std::string a = app->start->categories[0].name, b = app->start->categories[1].name;
  ASSERT_GE(app->threads.size(), 3u);
  const std::string t2 = app->threads[1].id, t3 = app->threads[2].id;
  app->threads[1].categories = {b};
  app->threads[2].categories = {};
  ASSERT_EQ(run(std::string(ids::THREAD_CATEGORY) + a, {t2, t3}), appkit::Ran::done);
  EXPECT_EQ(row_of(t2)->categories, (std::vector<std::string>{b, a}));
  EXPECT_EQ(row_of(t3)->categories, (std::vector<std::string>{a}));
  ASSERT_EQ(run(std::string(ids::THREAD_CATEGORY) + a, {t2, t3}), appkit::Ran::done);
  EXPECT_EQ(row_of(t2)->categories, (std::vector<std::string>{b}));
  EXPECT_EQ(row_of(t3)->categories, (std::vector<std::string>{}));
  ASSERT_EQ(run(ids::THREAD_CATEGORIES_CLEAR, {t2, t3}), appkit::Ran::done);
  EXPECT_TRUE(row_of(t2)->categories.empty());
  EXPECT_EQ(run(std::string(ids::THREAD_CATEGORY) + "nicht da", {t2}), appkit::Ran::refused);
  ASSERT_TRUE(settled());

  // New folder: the question for the current mailbox; nothing moves.
  const std::size_t rows = app->threads.size();
  ASSERT_EQ(run(ids::THREAD_NEW_FOLDER, {t}), appkit::Ran::done);
  ASSERT_TRUE(app->dialog && std::holds_alternative<dialogs::FolderName>(*app->dialog));
  EXPECT_EQ(std::get<dialogs::FolderName>(*app->dialog), (dialogs::FolderName{app->mailbox, "", std::nullopt}));
  EXPECT_EQ(app->threads.size(), rows);
  app->dialog.reset();

  // Replies: on the row of the open thread alone, once its messages are there.
  app->open_thread(app->mailbox, t, app->folder);
  ASSERT_TRUE(until([&] { return app->opened && !app->opened->loading && !app->opened->shown.empty(); }));
  for (const auto& [id, kind] : std::vector<std::pair<std::string, model::ReferenceKind>>{
           {ids::THREAD_REPLY, model::ReferenceKind::Reply},
           {ids::THREAD_REPLY_ALL, model::ReferenceKind::ReplyAll},
           {ids::THREAD_FORWARD, model::ReferenceKind::Forward}}) {
    ASSERT_EQ(run(id, {t}), appkit::Ran::done) << id;
    ASSERT_TRUE(app->compose && app->compose->draft.reference) << id;
    EXPECT_EQ(*app->compose->draft.reference, (model::Reference{app->opened->shown.back().message.id, kind})) << id;
    app->compose.reset();
  }
  EXPECT_EQ(run(ids::THREAD_REPLY, {app->threads[1].id}), appkit::Ran::refused) << "not the open thread";
  EXPECT_EQ(run(ids::THREAD_REPLY, {t, app->threads[1].id}), appkit::Ran::refused) << "two targets";
  EXPECT_EQ(run(ids::THREAD_REPLY, {t}, Surface::bar), appkit::Ran::refused) << "the bar's menu has no replies";

  // A rule for the sender: the settings on the rules page with the prepared rule open.
  app->threads[1].from = model::Person{"  ", "lena@example.org"};
  app->threads[1].own = false;
  ASSERT_EQ(run(ids::THREAD_RULE, {t2}), appkit::Ran::done);
  ASSERT_TRUE(app->settings.has_value());
  EXPECT_EQ(app->settings->tab, settings::Tab::Rules);
  ASSERT_FALSE(app->settings->rules.empty());
  model::Rule want;
  want.name = "lena@example.org";  // a blank name gives the address
  want.enabled = true;
  want.conditions = {model::condition::From{"lena@example.org"}};
  want.actions = {model::rule_action::Move{"archiv"}};
  EXPECT_EQ(app->settings->rules.back(), want);
  EXPECT_EQ(app->settings->editing, app->settings->rules.size() - 1);
  EXPECT_TRUE(app->settings->rules_changed);
  app->threads[1].from = model::Person{" Lena ", "lena@example.org"};
  ASSERT_EQ(run(ids::THREAD_RULE, {t2}), appkit::Ran::done);
  EXPECT_EQ(app->settings->rules.back().name, " Lena ") << "a name keeps its spaces";
  EXPECT_EQ(run(ids::THREAD_RULE, {t2, t3}), appkit::Ran::refused) << "two targets";
  app->threads[1].own = true;
  EXPECT_EQ(run(ids::THREAD_RULE, {t2}), appkit::Ran::refused) << "the user's own mail";
  app->threads[1].own = false;
  app->threads[1].from.reset();
  EXPECT_EQ(run(ids::THREAD_RULE, {t2}), appkit::Ran::refused) << "no sender";

  // Managing the categories replaces an open settings window with its categories page.
  ASSERT_EQ(run(ids::THREAD_MANAGE_CATEGORIES, {t}), appkit::Ran::done);
  ASSERT_TRUE(app->settings.has_value());
  EXPECT_EQ(app->settings->tab, settings::Tab::Categories);
  EXPECT_FALSE(app->settings->rules_changed);
  app->settings.reset();

  // Delete for good: the confirmation only.
  ASSERT_EQ(run(ids::THREAD_PURGE, {t}, Surface::bar), appkit::Ran::refused) << "not in the inbox";
  app->folder = "papierkorb";
  ASSERT_EQ(run(ids::THREAD_PURGE, {t}), appkit::Ran::done);
  ASSERT_TRUE(app->dialog.has_value());
  EXPECT_EQ(app->threads.size(), rows);
  app->dialog.reset();
  app->folder = "eingang";

  // The verbs that take threads out of the list, each on the first row.
  auto leaves = [&](const std::string& id) {
    const std::string gone = first();
    ASSERT_EQ(run(id, {gone}), appkit::Ran::done) << id;
    EXPECT_EQ(row_of(gone), nullptr) << id;
    ASSERT_TRUE(settled());
  };
  leaves(std::string(ids::THREAD_SNOOZE) + "0");
  leaves(ids::THREAD_ARCHIVE);
  leaves(ids::THREAD_JUNK);
  leaves(ids::THREAD_DELETE);
  std::string plain;
  for (const dialogs::MoveTarget& m : dialogs::move_targets(*app, app->prefs.lang))
    if (m.role == model::Role::Custom || m.role == model::Role::Inbox) plain = m.key;
  ASSERT_FALSE(plain.empty());
  leaves(std::string(ids::THREAD_MOVE) + plain);
  app->folder = "spam";
  app->threads = {row("j1")};
  ASSERT_EQ(run(ids::THREAD_NOT_JUNK, {"j1"}), appkit::Ran::done);
  EXPECT_TRUE(app->threads.empty());
  ASSERT_TRUE(settled());

  // Every record a menu shows (one with a label) was walked; the window's keys walk the rest.
  for (const commands::Command& c : commands::table().rows())
    if (*c.label != '\0') {
      EXPECT_NE(std::find(walked.begin(), walked.end(), std::string(c.id)), walked.end()) << c.id << " was not walked";
    }
}

}  // namespace
}  // namespace postiva::ui::dialogs_menus_test
