// The Postiva window under Xvfb, rendered to PNGs a person looks at: the demonstration office
// with its mailboxes and list, and the sign-in card whose Continue sends the typed address.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/account.h"
#include "app/window.h"
#include "postiva/engine/demo.h"
#include "look/items.h"
#include "plattform/gui/glyphs.h"
#include "plattform/gui/items.h"
#include "plattform/html/limits.h"
#include "plattform/lang.h"
#include "plattform/gui/services.h"
#include "testsupport/eventually.h"
#include "testsupport/window.h"
#include "postiva/ui/calendar/calendar.h"
#include "postiva/ui/prefs.h"
#include "postiva/ui/theme.h"

namespace app::window_test {
namespace {

namespace gui = plattform::gui;
namespace ui = postiva::ui;
namespace theme = postiva::ui::theme;

class FakeHost final : public ui::AccountHost {
 public:
  ui::Account status() override { return ui::account::SignedOut{}; }
  std::optional<plattform::Error> problem() override { return problem_; }
  void send(ui::AccountCommand c) override { sent.push_back(std::move(c)); }
  std::vector<ui::AccountCommand> sent;
  std::optional<plattform::Error> problem_;
};

class PostivaWindow : public testsupport::GuiTest {
 protected:
  void prepare(gui::Loop& loop) override {
    auto baked = theme::install_fonts(loop.fonts(), library_, 1.0f);
    ASSERT_TRUE(baked) << baked.error().message;
    loop.rebuild_fonts();
  }
  std::filesystem::path shots() const override { return testsupport::shot_dir("TARVOLO_SHOT_DIR", "postiva_shots"); }

  // The wall clock of a window that a test does not move: a fixed Monday morning.
  static std::function<std::int64_t()> fixed_wall() {
    return [] { return std::int64_t{1'772'438'400'000}; };  // 2026-03-02 08:00 UTC
  }

  // A hidden window sees no exposures from other tests' windows on the shared display: a test
  // that counts frames opens one.
  void open_window(std::function<Started()> make, bool visible = true) {
    gui::WindowOptions o = window_options();
    o.inner_size = {1440, 900};
    o.visible = visible;
    open(o, [this, make, o](gui::Context& ctx) {
      auto main = std::make_unique<Window>(make());
      window_ = main.get();
      return std::make_unique<HostApp>(ctx, o, std::move(main),
                                       [](gui::Context&, std::vector<std::string>) { return std::make_unique<Window>(Started{}); });
    });
  }
  // The drawn item whose path ends with `tail` (the last such drawn now), for items under scopes.
  static gui::Rect ending(const std::string& tail) {
    std::optional<gui::Rect> found;
    for (const std::string& p : look::items_under(""))
      if (p.ends_with(tail))
        if (const std::optional<gui::Rect> r = look::current_item(p)) found = r;
    EXPECT_TRUE(found.has_value()) << "nothing drawn ending in " << tail;
    return found.value_or(gui::Rect{});
  }
  // Whether an item whose path ends with `tail` is drawn now.
  static bool drawn(const std::string& tail) {
    const std::vector<std::string> paths = look::items_under("");
    return std::any_of(paths.begin(), paths.end(), [&](const std::string& p) { return p.ends_with(tail) && look::current_item(p); });
  }
  // Frames until `done` holds.
  bool frames_until(const std::function<bool()>& done) {
    return testsupport::eventually([&] {
      run(1);
      return done();
    });
  }

  // The news thread's wait ends soon after the test, so that the window closes at once.
  static postiva::worker::Options quick() {
    postiva::worker::Options o;
    o.wait_seconds = 1;
    return o;
  }

  Machine machine{std::make_shared<gui::ScriptedDialogs>(), std::make_shared<gui::RecordingLauncher>(),
                  std::make_shared<gui::RecordingNotifier>()};
  plattform::text::FontLibrary library_;
  Window* window_ = nullptr;
  std::atomic<int> wakes_{0};
};

TEST_F(PostivaWindow, DemonstrationShowsTheSampleMailboxAndThenRests) {
  open_window([this] {
    return start(true, machine, [this] {
      ++wakes_;
      wake_window();
    }, quick(), fixed_wall());
  }, false);
  ASSERT_NE(window_, nullptr);
  ASSERT_TRUE(frames_until([&] { return window_->app().start && !window_->app().threads.empty(); }));
  run(4);
  shot("postiva-demo");
  const ui::MailApp& a = window_->app();
  EXPECT_EQ(a.prefs.lang, plattform::Lang::De);
  EXPECT_TRUE(testsupport::ink(last_shot_, {{10, 730}, {200, 830}}, theme::INK) < 0.02) << "the sidebar is ink blue";
  const std::string list = testsupport::drawn_text({{a.prefs.sidebar_width, 0}, {a.prefs.sidebar_width + a.prefs.list_width, 900}});
  EXPECT_NE(list.find(a.threads.front().subject.substr(0, 12)), std::string::npos) << list;
  const std::string side = testsupport::drawn_text({{0, 0}, {a.prefs.sidebar_width, 900}});
  EXPECT_NE(side.find("Posteingang"), std::string::npos) << side;

  // Nothing counts down and nothing changed: the frames stop (the toolkit may want a few more
  // after the last change, later on a busy machine), and none come without input.
  std::uint64_t rested = loop_->frames(gui::ViewportId::root());
  for (int i = 0; i < 20; ++i) {
    run(10);
    const std::uint64_t now = loop_->frames(gui::ViewportId::root());
    if (now == rested) break;
    rested = now;
  }
  // The sample office's clock may still deliver a due mail: only the worker's wake-ups draw,
  // the toolkit may take a frame or two more after the last one.
  const int woken = wakes_.load();
  run(30);
  EXPECT_LE(loop_->frames(gui::ViewportId::root()) - rested, static_cast<std::uint64_t>(wakes_.load() - woken) + 2)
      << "frames while nothing happens";
}

// The fonts bake the letters at start-up and a symbol as it is first shown: a subject changed
// in place (noted by nothing before it is drawn) with a star asks for the next frame itself,
// which bakes the star, and the row shows it; the interface's own signs are there from the start.
TEST_F(PostivaWindow, ASymbolFirstShownIsBakedForTheNextFrameTheWindowAsksFor) {
  open_window([this] { return start(true, machine, wake_window, quick(), fixed_wall()); });
  ASSERT_NE(window_, nullptr);
  ASSERT_TRUE(frames_until([&] { return window_->app().start && !window_->app().threads.empty(); }));
  run(4);
  constexpr ImWchar star = 0x2605, minus = 0x2212, command = 0x2318;
  ImFont* face = theme::face(theme::Cut::regular, 13.5f);
  ASSERT_NE(face, nullptr);
  EXPECT_NE(face->FindGlyphNoFallback(minus), nullptr) << "an interface sign waits for its first showing";
  EXPECT_EQ(face->FindGlyphNoFallback(star), nullptr) << "the symbol blocks are baked at start-up";
  EXPECT_EQ(face->FindGlyphNoFallback(command), nullptr);

  ui::MailApp& a = window_->app();
  a.threads.front().subject = "Plan \u2605 2026";
  ++a.threads_changed;
  repaint(1);
  EXPECT_TRUE(gui::glyphs_wanted()) << "the drawn row did not note its star";
  const std::optional<double> next = loop_->next_repaint_in();
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(*next, 0.0) << "the window does not ask for the frame that bakes the star";
  run(2);
  EXPECT_FALSE(gui::glyphs_wanted());
  face = theme::face(theme::Cut::regular, 13.5f);
  EXPECT_NE(face->FindGlyphNoFallback(star), nullptr) << "the star was not baked";
  EXPECT_EQ(face->FindGlyphNoFallback(command), nullptr) << "only what was shown is baked";
  shot("postiva-list-star");
}

// What the start says about files it could not read: the settings set aside, and drafts of a
// damaged kept-drafts file, each naming where the file is now.
TEST_F(PostivaWindow, FilesNotReadAreNamedInTheWindow) {
  open_window([this] {
    Started s = start(true, machine, [] { wake_window(); }, quick());
    ui::PrefsRead read;
    read.set_aside = "/home/ada/Library/Application Support/Postiva/ui.json.broken";
    s.app->alert(*ui::prefs_notice(read));
    s.app->alert("Nicht lesbare Entwürfe: 1. Die Datei liegt unter "
                 "/home/ada/Library/Application Support/Postiva/drafts/ada@example.org.json.broken");
    return s;
  });
  ASSERT_NE(window_, nullptr);
  ASSERT_TRUE(frames_until([&] { return window_->app().start && !window_->app().threads.empty(); }));
  run(4);
  shot("postiva-files-not-read");
  const std::string all = testsupport::drawn_text({{0, 0}, {1440, 900}});
  EXPECT_NE(all.find("ui.json.broken"), std::string::npos) << all;
}

// The walk a user takes through the sample mailbox, with real keys and clicks only: a thread
// opened, archived with its key and brought back through the toast, a typed search, a reply sent
// and its sending taken back, a row flagged through its context menu, the calendar page in each
// view, and a calendar made and deleted again.
TEST_F(PostivaWindow, TheSampleMailboxWalkedWithKeysAndClicks) {
  open_window([this] { return start(true, machine, [] { wake_window(); }, quick(), fixed_wall()); });
  ASSERT_NE(window_, nullptr);
  ui::MailApp& a = window_->app();
  ASSERT_TRUE(frames_until([&] { return a.start && a.threads.size() >= 3 && !a.list_loading; }));
  const std::string first = a.threads.front().id;
  click(testsupport::centre(ending("row/" + first)));
  ASSERT_TRUE(frames_until([&] { return a.opened && !a.opened->loading && !a.opened->shown.empty(); }));
  run(6);
  shot("postiva-walk-1-open");

  key(gui::Key::e);
  ASSERT_TRUE(frames_until([&] {
    return std::none_of(a.threads.begin(), a.threads.end(), [&](const auto& t) { return t.id == first; }) && !a.toasts.empty();
  })) << "archived with its key, and the toast offers the undo";
  shot("postiva-walk-2-archived");
  click(testsupport::centre(ending("toasts/undo/0")));
  ASSERT_TRUE(frames_until([&] {
    return std::any_of(a.threads.begin(), a.threads.end(), [&](const auto& t) { return t.id == first; });
  })) << "the undo brings it back";

  // Ctrl+F hands the keyboard to the search field; the typed word is searched on Enter.
  key(gui::Key::f, gui::Mods{.ctrl = true});
  EXPECT_FALSE(a.focus_search) << "the search field took the keyboard";
  const std::string word = "Angebot";
  // The Ctrl key goes up too, as a hand lets go of it: while it is held a field types nothing.
  send(gui::Event::key_event(gui::Key::unknown, false, gui::Mods{}));
  type(word);
  EXPECT_EQ(a.search, word) << "the typed word is in the field, no key of the list took a letter";
  key(gui::Key::enter);
  ASSERT_TRUE(frames_until([&] { return a.hits.has_value() && !a.searching; })) << "Enter runs the search";
  EXPECT_FALSE(a.hits->empty()) << "the sample mailbox has mail about an offer";
  run(4);
  shot("postiva-walk-3-search");
  EXPECT_NE(testsupport::drawn_text({{a.prefs.sidebar_width, 0}, {a.prefs.sidebar_width + a.prefs.list_width, 900}}).find(word),
            std::string::npos)
      << "the hits are listed";
  click(testsupport::centre(ending("mail-top/Close")));
  ASSERT_TRUE(frames_until([&] { return !a.hits.has_value() && a.search.empty(); })) << "the close button ends the search";
  run(3);

  // A reply through the open thread's key, sent, and its sending taken back.
  click(testsupport::centre(ending("row/" + a.threads.front().id)));
  ASSERT_TRUE(frames_until([&] { return a.opened && !a.opened->loading && !a.opened->shown.empty(); }));
  key(gui::Key::r);
  ASSERT_TRUE(frames_until([&] { return a.compose.has_value(); })) << "R opens the reply in the pane";
  run(4);
  shot("postiva-walk-4-reply");
  // A failure told while the editor is open never lies over its controls.
  a.alert(postiva::backend::unavailable("Orbela hat nicht rechtzeitig geantwortet."));
  repaint(20);
  shot("postiva-walk-4-toast-beside-the-editor");
  {
    const gui::Rect toast = ending("toasts/ok/0"), send = ending("compose/send/send");
    const bool over = toast.min.x < send.max.x && send.min.x < toast.max.x && toast.min.y < send.max.y && send.min.y < toast.max.y;
    EXPECT_FALSE(over) << "the toast lies over Send";
  }
  a.toasts.clear();
  repaint(2);
  type("Danke!");
  key(gui::Key::enter, gui::Mods{.ctrl = true});
  ASSERT_TRUE(frames_until([&] { return !a.outgoing.empty() && !a.compose; })) << "Ctrl+Enter sends, held back";
  shot("postiva-walk-4b-sending");
  click(testsupport::centre(ending("toasts/take-back/0")));
  ASSERT_TRUE(frames_until([&] { return a.compose.has_value() && a.outgoing.empty(); })) << "taken back into an editor";
  run(4);
  shot("postiva-walk-4c-taken-back");
  EXPECT_NE(testsupport::drawn_text({{a.prefs.sidebar_width + a.prefs.list_width, 0}, {1440, 900}}).find("Danke!"), std::string::npos)
      << "the editor holds the typed reply";
  click(testsupport::centre(ending("compose/Schließen (Entwurf bleibt)")));
  ASSERT_TRUE(frames_until([&] { return !a.compose.has_value(); })) << "the editor's close button closes it";

  // A right click on a row and its menu's "Markieren", which flags the row.
  const std::string second = a.threads[1].id;
  const bool flagged = a.threads[1].flagged;
  const gui::Vec2 at = testsupport::centre(ending("row/" + second));
  move(at);
  send(gui::Event::button_event(gui::PointerButton::secondary, true, at));
  send(gui::Event::button_event(gui::PointerButton::secondary, false, at));
  run(4);
  shot("postiva-walk-5-menu");
  // The list's menu, not the reading pane's button of the same name.
  const gui::Rect entry = ending(flagged ? "rows/Markierung entfernen" : "rows/Markieren");
  ASSERT_GT(entry.max.x, 0.0f) << "the row's menu is open";
  click(testsupport::centre(entry));
  const auto row_flag = [&] {
    const auto t = std::find_if(a.threads.begin(), a.threads.end(), [&](const auto& x) { return x.id == second; });
    return t != a.threads.end() && t->flagged;
  };
  ASSERT_TRUE(frames_until([&] { return row_flag() != flagged; })) << "the menu entry changed the row's flag";
  run(4);
  shot("postiva-walk-5b-flagged");

  // The calendar page, each view through the switch above it.
  key(gui::Key::num2, gui::Mods{.ctrl = true});
  ASSERT_TRUE(frames_until([&] { return a.prefs.page == ui::Page::Calendar && !a.calendar.loading; }));
  run(20);
  struct Step {
    const char* segment;
    ui::CalendarView view;
    const char* name;
  };
  for (const Step& s : {Step{"/Monat", ui::CalendarView::Month, "month"}, Step{"/Arbeitswoche", ui::CalendarView::WorkWeek, "work-week"},
                        Step{"/Woche", ui::CalendarView::Week, "week"}, Step{"/Tag", ui::CalendarView::Day, "day"},
                        Step{"/Liste", ui::CalendarView::Agenda, "agenda"}}) {
    click(testsupport::centre(ending(s.segment)));
    ASSERT_TRUE(frames_until([&] { return a.calendar.view == s.view && !a.calendar.loading; })) << s.name;
    run(6);
    shot(std::string("postiva-walk-6-calendar-") + s.name);
  }

  // A calendar made with the column's plus, then deleted through its row's menu and the
  // confirmation; the main calendar's menu offers no deletion.
  const std::size_t before = a.calendar.calendars.size();
  click(testsupport::centre(ending("add-calendar")));
  ASSERT_TRUE(frames_until([&] { return a.calendar.editing_calendar.has_value(); }));
  run(4);
  click(testsupport::centre(ending("calendar-name")));
  type("Ausstellungen");
  run(2);
  shot("postiva-walk-7-new-calendar");
  click(testsupport::centre(ending("save")));
  const auto row_of = [&](std::string_view name) -> std::optional<std::size_t> {
    const auto& c = a.calendar.calendars;
    const auto found = std::find_if(c.begin(), c.end(), [&](const auto& k) { return k.name == name; });
    if (found == c.end()) return std::nullopt;
    return static_cast<std::size_t>(found - c.begin());
  };
  ASSERT_TRUE(frames_until([&] { return a.calendar.calendars.size() == before + 1 && !a.calendar.loading; })) << "the calendar was made";
  ASSERT_TRUE(row_of("Ausstellungen").has_value());
  const std::size_t main_row = static_cast<std::size_t>(
      std::find_if(a.calendar.calendars.begin(), a.calendar.calendars.end(), [](const auto& k) { return k.main; }) - a.calendar.calendars.begin());
  run(4);
  const auto right_click = [&](gui::Vec2 p) {
    move(p);
    send(gui::Event::button_event(gui::PointerButton::secondary, true, p));
    send(gui::Event::button_event(gui::PointerButton::secondary, false, p));
    run(4);
  };
  right_click(testsupport::centre(ending("calendar-row." + std::to_string(main_row))));
  EXPECT_GT(ending("Name und Farbe").max.x, 0.0f) << "the main calendar's menu is open";
  EXPECT_FALSE(drawn("Kalender löschen")) << "the main calendar cannot be deleted";
  key(gui::Key::escape);
  right_click(testsupport::centre(ending("calendar-row." + std::to_string(*row_of("Ausstellungen")))));
  shot("postiva-walk-8-calendar-menu");
  click(testsupport::centre(ending("Kalender löschen")));
  ASSERT_TRUE(frames_until([&] { return a.dialog.has_value(); })) << "the deletion asks first";
  run(4);
  shot("postiva-walk-9-delete-calendar");
  EXPECT_NE(testsupport::drawn_text({{0, 0}, {1440, 900}}).find("Ausstellungen"), std::string::npos) << "the dialog names the calendar";
  click(testsupport::centre(ending("confirm/Löschen")));
  ASSERT_TRUE(frames_until([&] { return a.calendar.calendars.size() == before && !a.calendar.loading; })) << "the calendar is gone";
  EXPECT_FALSE(row_of("Ausstellungen").has_value());
  run(4);
  shot("postiva-walk-10-calendar-deleted");

  key(gui::Key::num1, gui::Mods{.ctrl = true});
  run(4);
  EXPECT_EQ(a.prefs.page, ui::Page::Mail);
}

// The frame clock and the wall clock are the test's: the reminder pass ran, then the pointer
// moved; the window asks for the next pass's frame all the same, and that frame shows the
// reminder that came due meanwhile, without further input.
TEST_F(PostivaWindow, AReminderComesOnItsPassAfterTheWindowWasUsed) {
  namespace cal = postiva::ui::calendar;
  constexpr std::int64_t T0 = 1'772'438'400'000;  // 2026-03-02 08:00 UTC
  auto clock = std::make_shared<std::atomic<std::int64_t>>(T0);
  open_window([this, clock] { return start(true, machine, wake_window, quick(), [clock] { return clock->load(); }); });
  ASSERT_NE(window_, nullptr);
  ui::MailApp& a = window_->app();
  ASSERT_TRUE(frames_until([&] { return a.start && !a.threads.empty() && !a.calendar.loading && a.calendar.generation > 0; }));
  postiva::model::Event e;
  e.id = "standup";
  for (const auto& c : a.calendar.calendars)
    if (c.own) e.calendar_id = c.id;
  e.title = "Stand-up";
  e.start = T0 + 15 * 60'000 + 20'000;  // due 20 s after the pass of T0
  e.end = e.start + cal::HOUR_MS;
  e.reminder = 15;
  a.calendar.events = {e};
  a.calendar.loaded_from = T0 - cal::DAY_MS;
  a.calendar.loaded_to = T0 + 2 * cal::DAY_MS;
  a.calendar.last_tick = T0;

  clock->store(T0 + 5'000);
  move({700, 400});
  move({720, 420});
  EXPECT_TRUE(a.reminders.empty());
  const ui::Asked asked = window_->step(ui::Frame{clock->load(), loop_->context().time()});
  ASSERT_TRUE(asked.repaint_after.has_value()) << "a frame of input asks for the pass's wake-up too";
  EXPECT_NEAR(*asked.repaint_after, 25.0, 1e-6);

  // The frame the wake-up brings, with nothing typed or moved.
  clock->store(T0 + 30'000);
  repaint(3);
  ASSERT_EQ(a.reminders.size(), 1u);
  shot("postiva-reminder-after-input");
  const std::string card = testsupport::drawn_text({{900, 40}, {1440, 300}});
  EXPECT_NE(card.find("Stand-up"), std::string::npos) << card;
  auto* desktop = static_cast<gui::RecordingNotifier*>(machine.notifier.get());
  ASSERT_FALSE(desktop->notes.empty());
  EXPECT_EQ(desktop->notes.back().title, "Stand-up") << "with the notify preference on";

  // One two minutes ahead with the notify preference off, and no input at all: the desktop
  // is told as well.
  a.prefs.notify = false;
  postiva::model::Event due = e;
  due.id = "abgabe";
  due.title = "Abgabe";
  due.start = T0 + 30'000 + 2 * 60'000;
  due.end = due.start + cal::HOUR_MS;
  due.reminder = 2;
  a.calendar.events.push_back(due);
  clock->store(T0 + 55'000);
  repaint(3);
  ASSERT_EQ(a.reminders.size(), 2u);
  EXPECT_EQ(desktop->notes.back().title, "Abgabe") << "with the notify preference off";
}

// Keys reach what has the keyboard: the search field after its Enter, an open menu (not the
// list behind it), and Escape closes the topmost menu only, never the reading pane with it.
TEST_F(PostivaWindow, KeysStayWithTheFieldOrMenuThatHasTheKeyboard) {
  open_window([this] { return start(true, machine, [] { wake_window(); }, quick(), fixed_wall()); });
  ASSERT_NE(window_, nullptr);
  ui::MailApp& a = window_->app();
  ASSERT_TRUE(frames_until([&] { return a.start && a.threads.size() >= 3 && !a.list_loading; }));
  const std::string first = a.threads.front().id;
  click(testsupport::centre(ending("row/" + first)));
  ASSERT_TRUE(frames_until([&] { return a.opened && !a.opened->loading && !a.opened->shown.empty(); }));
  const std::size_t listed = a.threads.size();
  auto right_click = [&](gui::Vec2 at) {
    move(at);
    send(gui::Event::button_event(gui::PointerButton::secondary, true, at, 1), 1);
    send(gui::Event::button_event(gui::PointerButton::secondary, false, at, 1), 3);
  };

  // Enter searches, and what is typed next is more of the search.
  key(gui::Key::f, gui::Mods{.ctrl = true});
  send(gui::Event::key_event(gui::Key::unknown, false, gui::Mods{}));
  type("Angebot");
  key(gui::Key::enter);
  ASSERT_TRUE(frames_until([&] { return a.hits.has_value() && !a.searching; }));
  key(gui::Key::space);
  type(" ");
  key(gui::Key::e);
  type("e");
  run(6);
  shot("postiva-keys-1-typed-after-enter");
  EXPECT_EQ(a.search, "Angebot e") << "the field kept the keyboard after Enter";
  ASSERT_TRUE(a.opened);
  EXPECT_EQ(a.opened->thread, first) << "the open thread was not archived";
  EXPECT_TRUE(a.toasts.empty());
  click(testsupport::centre(ending("mail-top/Close")));
  ASSERT_TRUE(frames_until([&] { return !a.hits.has_value() && a.search.empty(); }));
  click(testsupport::centre(ending("row/" + first)));
  ASSERT_TRUE(frames_until([&] { return a.opened && a.opened->thread == first; }));

  // The thread menu of another row: the arrows and Delete are the menu's, Escape closes it alone.
  const std::string second = a.threads[1].id;
  right_click(testsupport::centre(ending("row/" + second)));
  ASSERT_TRUE(gui::any_popup_open()) << "the thread menu is open";
  key(gui::Key::down);
  key(gui::Key::delete_);
  shot("postiva-keys-2-thread-menu");
  EXPECT_EQ(a.selected, std::set<std::string>{first}) << "the arrow did not move the selection behind the menu";
  EXPECT_EQ(a.threads.size(), listed) << "Delete did not hit a thread";
  key(gui::Key::escape);
  EXPECT_FALSE(gui::any_popup_open()) << "Escape closed the thread menu";
  ASSERT_TRUE(a.opened) << "and only the menu";
  EXPECT_EQ(a.opened->thread, first);

  // The selection bar's menu, then a folder's menu in the sidebar.
  click(testsupport::centre(ending("mail-top/More")));
  ASSERT_TRUE(gui::any_popup_open()) << "the selection bar's menu is open";
  shot("postiva-keys-3-bar-menu");
  key(gui::Key::escape);
  EXPECT_FALSE(gui::any_popup_open()) << "Escape closed the selection bar's menu";
  ASSERT_TRUE(a.opened) << "the reading pane stays";
  EXPECT_EQ(a.selected, std::set<std::string>{first});
  right_click(testsupport::centre(ending("folder/" + a.mailbox + "/archiv")));
  ASSERT_TRUE(gui::any_popup_open()) << "the folder menu is open";
  key(gui::Key::escape);
  EXPECT_FALSE(gui::any_popup_open()) << "Escape closed the folder menu";
  EXPECT_TRUE(a.opened);
  run(3);
  shot("postiva-keys-4-menus-closed");

  // The editor's options menu: Escape closes it, the editor stays.
  key(gui::Key::r);
  ASSERT_TRUE(frames_until([&] { return a.compose.has_value(); }));
  run(4);
  click(testsupport::centre(ending("Optionen")));
  ASSERT_TRUE(gui::any_popup_open()) << "the editor's options menu is open";
  shot("postiva-keys-5-editor-menu");
  key(gui::Key::escape);
  EXPECT_FALSE(gui::any_popup_open()) << "Escape closed the editor's menu";
  EXPECT_TRUE(a.compose.has_value()) << "and the editor stays";
}

// The window's language is the kit's too: after a switch the kit's own texts and errors in the
// window speak it in the next frame, as Postiva's do.
TEST_F(PostivaWindow, TheKitSpeaksTheLanguageTheWindowWasSwitchedTo) {
  open_window([this] { return start(true, machine, [] { wake_window(); }, quick(), fixed_wall()); });
  ASSERT_NE(window_, nullptr);
  ui::MailApp& a = window_->app();
  ASSERT_TRUE(frames_until([&] { return a.start && !a.threads.empty(); }));
  const plattform::html::Limits limits;
  const std::string german = plattform::html::cut_error(plattform::html::Cut::Time, limits).message;
  struct Case {
    plattform::Lang lang;
    std::string word;  // of the kit's sentence
  };
  for (const Case& c : {Case{plattform::Lang::En, "too complex"}, Case{plattform::Lang::Tr, "karmaşık"},
                        Case{plattform::Lang::Pl, "zbyt złożony"}}) {
    a.prefs.lang = c.lang;  // what the settings' language choice writes
    repaint(1);
    EXPECT_EQ(plattform::interface_lang(), c.lang);
    const std::string kit = plattform::html::cut_error(plattform::html::Cut::Time, limits).message;
    EXPECT_NE(kit.find(c.word), std::string::npos) << kit;
    EXPECT_NE(kit, german);
  }
  run(3);
  shot("postiva-in-polish");
  a.prefs.lang = plattform::Lang::De;
  repaint(1);
  EXPECT_EQ(plattform::interface_lang(), plattform::Lang::De);
  EXPECT_EQ(plattform::html::cut_error(plattform::html::Cut::Time, limits).message, german);
}

TEST_F(PostivaWindow, SignInCardSendsTheTrimmedAddressOnlyWithAnAt) {
  auto host = std::make_shared<FakeHost>();
  host->problem_ = plattform::outside_words(plattform::ErrorKind::NotFound, lookup_problem(plattform::ErrorKind::NotFound));
  open_window([this, host] {
    Started s;
    s.clock = fixed_wall();
    s.app = ui::MailApp::make(postiva::demo::Demo::sample(s.clock), services(machine, host, false), ui::Prefs{}, wake_window,
                              s.clock(), quick());
    return s;
  });
  run(4);
  type("anna");
  click_item("continue");
  EXPECT_TRUE(host->sent.empty());
  click_item("email");
  type("@example.org ");
  run(2);
  shot("postiva-sign-in");
  click_item("continue");
  ASSERT_EQ(host->sent.size(), 1u);
  EXPECT_EQ(host->sent[0], ui::AccountCommand{ui::command::UseEmail{"anna@example.org"}});
}

}  // namespace
}  // namespace app::window_test
