// The one command table without a window: in each state of the mail window and from each
// surface, a menu shows an entry exactly when the dispatcher runs its id, a key runs only a
// record that is enabled, and an id no record runs is refused in words.
#include "postiva/ui/commands/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "plattform/gui/context.h"
#include "shell_demo.h"
#include "postiva/ui/compose/compose.h"
#include "postiva/ui/dialogs/dialogs.h"
#include "postiva/ui/ids.h"
#include "postiva/ui/list/times.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/shell/views.h"

namespace postiva::ui::commands_test {
namespace {

namespace gui = plattform::gui;
using commands::Call;
using commands::Surface;

// The ids of the command lines of a menu and of the sub-menus it shows.
std::set<std::string> menu_ids(MailApp& app, const commands::Targets& targets) {
  std::set<std::string> out;
  for (const dialogs::Item& i : dialogs::thread_items(app, targets)) {
    if (i.kind == dialogs::Item::Kind::command) out.insert(i.id);
    if (i.kind != dialogs::Item::Kind::submenu) continue;
    for (const dialogs::Item& sub : dialogs::submenu_items(app, targets, i.id))
      if (sub.kind == dialogs::Item::Kind::command) out.insert(sub.id);
  }
  return out;
}

gui::Event press(const appkit::Chord& k) {
  gui::Mods m;
  m.ctrl = k.ctrl;
  m.shift = k.shift;
  m.alt = k.alt;
  return gui::Event::key_event(k.key, true, m);
}

class Commands : public testing::Test {
 protected:
  void SetUp() override {
    app = shell_demo::loaded();
    ASSERT_NE(app, nullptr);
    threads = app->threads;
    start = app->start;
    folder = app->folder;
    views.new_mail = [](MailApp&) {};
    views.new_event = [](MailApp&) {};
    views.calendar_reload = [](MailApp&) {};
    views.dialog_open = [](const MailApp& a) { return a.dialog.has_value(); };
    views.settings_open = [](const MailApp& a) { return a.settings.has_value(); };
  }
  // The loaded state again: whatever the last command did is gone.
  void reset() {
    app->threads = threads;
    app->start = start;
    app->folder = folder;
    app->prefs.page = Page::Mail;
    app->opened.reset();
    app->selected.clear();
    app->hits.reset();
    app->searching = false;
    app->compose.reset();
    app->dialog.reset();
    app->settings.reset();
  }
  // Every id a surface may hand out: each record's own, and members of the families whose
  // choice is there and whose choice is not.
  std::vector<std::string> every_id() {
    std::vector<std::string> out;
    for (const commands::Command& c : commands::table().rows()) out.emplace_back(c.id);
    const std::size_t times = list::snooze_times(*app).size();
    for (std::size_t i = 0; i <= times; ++i) out.push_back(std::string(ids::THREAD_SNOOZE) + std::to_string(i));
    out.push_back(std::string(ids::THREAD_SNOOZE) + "x");
    for (const model::Category& c : start->categories) out.push_back(std::string(ids::THREAD_CATEGORY) + c.name);
    out.push_back(std::string(ids::THREAD_CATEGORY) + "nicht da");
    for (const dialogs::MoveTarget& t : dialogs::move_targets(*app, app->prefs.lang))
      out.push_back(std::string(ids::THREAD_MOVE) + t.key);
    out.push_back(std::string(ids::THREAD_MOVE) + "nirgends");
    out.push_back(std::string(ids::THREAD_MOVE) + folder);
    return out;
  }

  std::unique_ptr<MailApp> app;
  std::vector<model::Thread> threads;
  std::optional<model::Start> start;
  std::string folder;
  shell::Views views;
  gui::Context ctx{[] {}};
};

struct State {
  const char* what;
  std::function<void(MailApp&)> set;
  bool targets;  // the first thread is the target
};

TEST_F(Commands, AMenuShowsAnEntryExactlyWhenRunRunsItAndAKeyRunsOnlyWhatIsEnabled) {
  const std::string first = threads.front().id;
  const State states[] = {
      {"no message selected", [](MailApp&) {}, false},
      {"a message selected",
       [&](MailApp& a) {
         a.selected = {first};
         a.opened = OpenThread{.mailbox = a.mailbox, .thread = first, .folder = a.folder, .shown = {Shown{}}, .loading = false};
       },
       true},
      {"offline, without start data", [](MailApp& a) { a.start.reset(); }, true},
      {"a draft open", [](MailApp& a) { compose::new_mail(a); }, true},
      {"in the trash", [](MailApp& a) { a.folder = std::string(trash_folder); }, true},
      {"in the junk folder, searching", [](MailApp& a) {
         a.folder = std::string(junk_folder);
         a.hits = std::vector<model::Hit>{};
       }, true},
  };
  const std::vector<std::string> all = every_id();
  int offered = 0, refused = 0;
  for (const State& st : states)
    for (const Surface surface : {Surface::row, Surface::bar, Surface::keys}) {
      SCOPED_TRACE(std::string(st.what) + (surface == Surface::row ? ", row" : surface == Surface::bar ? ", bar" : ", keys"));
      const commands::Targets targets{st.targets ? std::vector<std::string>{first} : std::vector<std::string>{}, surface};
      const shell::Views* v = surface == Surface::keys ? &views : nullptr;
      reset();
      st.set(*app);
      const std::set<std::string> menu = surface == Surface::keys ? std::set<std::string>{} : menu_ids(*app, targets);
      for (const std::string& id : all) {
        reset();
        st.set(*app);
        Call call{*app, targets, v};
        const bool shown = commands::offered(call, id);
        const commands::Command* record = commands::table().dispatch(id);
        ASSERT_NE(record, nullptr) << id;
        // A menu's lines: the records with a label and the families' members.
        const bool line = *record->label != '\0' && id != ids::THREAD_SNOOZE && id != ids::THREAD_CATEGORY && id != ids::THREAD_MOVE;
        if (surface != Surface::keys && line) {
          EXPECT_EQ(menu.contains(id), shown) << id << " in the menu";
        }
        // A key runs the first enabled record of its chord, one the rule enables.
        if (surface == Surface::keys)
          for (const appkit::Chord& k : record->keys) {
            const commands::Command* hit = commands::by_key(call, press(k), true);
            if (shown) {
              EXPECT_NE(hit, nullptr) << id;
            }
            if (hit != nullptr) {
              EXPECT_TRUE(commands::offered(call, hit->id)) << id << " runs " << hit->id;
            }
          }
        const appkit::Ran ran = commands::run(call, ctx, id);
        EXPECT_EQ(ran != appkit::Ran::refused, shown) << id << " run";
        EXPECT_NE(ran, appkit::Ran::unknown) << id;
        (shown ? offered : refused)++;
      }
    }
  // The states reach both sides of the rule.
  EXPECT_GT(offered, 100);
  EXPECT_GT(refused, 100);
}

// An id that no record runs, from any surface, is refused with the kit's words for it in the
// window's language, as an alert.
TEST_F(Commands, AnUnknownIdIsRefusedInTheKitsWordsInTheWindowsLanguage) {
  const struct {
    plattform::Lang lang;
    const char* words;
  } cases[] = {
      {plattform::Lang::De, "Unbekannter Befehl: thread.fold"},
      {plattform::Lang::En, "Unknown command: thread.fold"},
      {plattform::Lang::Tr, "Bilinmeyen komut: thread.fold"},
      {plattform::Lang::Pl, "Nieznane polecenie: thread.fold"},
  };
  for (const auto& c : cases) {
    app->toasts.clear();
    app->prefs.lang = c.lang;
    Call call{*app, {{threads.front().id}, Surface::row}};
    EXPECT_FALSE(commands::offered(call, "thread.fold"));
    EXPECT_EQ(commands::run(call, ctx, "thread.fold"), appkit::Ran::unknown);
    ASSERT_EQ(app->toasts.size(), 1u);
    EXPECT_TRUE(app->toasts.front().alert);
    EXPECT_EQ(app->toasts.front().text, c.words);
    EXPECT_EQ(app->toast_words(app->toasts.front()), c.words);
  }
  // Raised in German, shown after a switch to English: worded where it is drawn.
  app->toasts.clear();
  app->prefs.lang = plattform::Lang::De;
  Call call{*app, {{threads.front().id}, Surface::row}};
  EXPECT_EQ(commands::run(call, ctx, "thread.fold"), appkit::Ran::unknown);
  ASSERT_EQ(app->toasts.size(), 1u);
  app->prefs.lang = plattform::Lang::En;
  EXPECT_EQ(app->toast_words(app->toasts.front()), "Unknown command: thread.fold");
}

}  // namespace
}  // namespace postiva::ui::commands_test
