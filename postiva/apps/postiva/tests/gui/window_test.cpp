// The Postiva window under Xvfb, rendered to PNGs a person looks at: the demonstration office
// with its mailboxes and list, and the sign-in card whose Continue sends the typed address.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "app/window.h"
#include "engine/demo.h"
#include "look/items.h"
#include "plattform/gui/services.h"
#include "testsupport/eventually.h"
#include "testsupport/window.h"
#include "ui/theme.h"

namespace app::window_test {
namespace {

namespace gui = plattform::gui;
namespace ui = postiva::ui;
namespace theme = postiva::ui::theme;

class FakeHost final : public ui::AccountHost {
 public:
  ui::Account status() override { return ui::account::SignedOut{}; }
  std::optional<std::string> problem() override { return problem_; }
  void send(ui::AccountCommand c) override { sent.push_back(std::move(c)); }
  std::vector<ui::AccountCommand> sent;
  std::optional<std::string> problem_;
};

class PostivaWindow : public testsupport::GuiTest {
 protected:
  void prepare(gui::Loop& loop) override {
    auto baked = theme::install_fonts(loop.fonts(), library_, 1.0f);
    ASSERT_TRUE(baked) << baked.error().message;
    loop.rebuild_fonts();
  }
  std::filesystem::path shots() const override { return testsupport::shot_dir("TARVOLO_SHOT_DIR", "postiva_shots"); }

  void open_window(std::function<Started()> make) {
    gui::WindowOptions o = window_options();
    o.inner_size = {1440, 900};
    open(o, [this, make, o](gui::Context& ctx) {
      auto main = std::make_unique<Window>(make());
      window_ = main.get();
      return std::make_unique<HostApp>(ctx, o, std::move(main),
                                       [](gui::Context&, std::vector<std::string>) { return std::make_unique<Window>(Started{}); });
    });
  }
  // The drawn item whose path ends with `tail` (the newest such), for items under scopes.
  static gui::Rect ending(const std::string& tail) {
    std::optional<gui::Rect> found;
    for (const std::string& p : look::items_under(""))
      if (p.ends_with(tail)) found = look::current_item(p);
    EXPECT_TRUE(found.has_value()) << "nothing drawn ending in " << tail;
    return found.value_or(gui::Rect{});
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
    }, quick());
  });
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
  // and a late event of the window system (focus, exposure) on a loaded machine a frame or two.
  const int woken = wakes_.load();
  run(30);
  EXPECT_LE(loop_->frames(gui::ViewportId::root()) - rested, static_cast<std::uint64_t>(wakes_.load() - woken) + 2)
      << "frames while nothing happens";
}

// The walk a user takes through the sample mailbox, with real keys and clicks: a thread opened,
// archived with its key and brought back, a search, a reply sent and its sending taken back,
// a row's context menu opened, and the calendar page.
TEST_F(PostivaWindow, TheSampleMailboxWalkedWithKeysAndClicks) {
  open_window([this] { return start(true, machine, [] { wake_window(); }, quick()); });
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
  a.undo(0);
  ASSERT_TRUE(frames_until([&] {
    return std::any_of(a.threads.begin(), a.threads.end(), [&](const auto& t) { return t.id == first; });
  })) << "the undo brings it back";

  // Ctrl+F hands the keyboard to the search field; the search runs on the typed word.
  key(gui::Key::f, gui::Mods{.ctrl = true});
  EXPECT_FALSE(a.focus_search) << "the search field took the keyboard";
  a.search = a.threads.front().subject.substr(0, a.threads.front().subject.find(' '));
  a.run_search();
  ASSERT_TRUE(frames_until([&] { return a.hits.has_value() && !a.searching; }));
  shot("postiva-walk-3-search");
  a.search.clear();
  a.hits.reset();
  run(3);

  // A reply through the open thread's key, sent, and its sending taken back.
  click(testsupport::centre(ending("row/" + a.threads.front().id)));
  ASSERT_TRUE(frames_until([&] { return a.opened && !a.opened->loading && !a.opened->shown.empty(); }));
  key(gui::Key::r);
  ASSERT_TRUE(frames_until([&] { return a.compose.has_value(); })) << "R opens the reply in the pane";
  run(4);
  shot("postiva-walk-4-reply");
  type("Danke!");
  key(gui::Key::enter, gui::Mods{.ctrl = true});
  ASSERT_TRUE(frames_until([&] { return !a.outgoing.empty() && !a.compose; })) << "Ctrl+Enter sends, held back";
  shot("postiva-walk-4b-sending");
  a.take_back(a.outgoing.size() - 1);
  ASSERT_TRUE(frames_until([&] { return a.compose.has_value(); })) << "taken back into an editor";
  a.compose.reset();

  // A right click on a row and its menu's "Markieren".
  const std::string second = a.threads[1].id;
  const bool flagged = a.threads[1].flagged;
  const gui::Vec2 at = testsupport::centre(ending("row/" + second));
  move(at);
  send(gui::Event::button_event(gui::PointerButton::secondary, true, at));
  send(gui::Event::button_event(gui::PointerButton::secondary, false, at));
  run(4);
  shot("postiva-walk-5-menu");
  EXPECT_GT(ending(flagged ? "Markierung entfernen" : "Markieren").max.x, 0.0f) << "the row's menu is open";
  key(gui::Key::escape);

  // The calendar page in each of its views.
  key(gui::Key::num2, gui::Mods{.ctrl = true});
  ASSERT_TRUE(frames_until([&] { return a.prefs.page == ui::Page::Calendar && !a.calendar.loading; }));
  run(20);
  shot("postiva-walk-6-calendar");
  key(gui::Key::num1, gui::Mods{.ctrl = true});
  run(4);
  EXPECT_EQ(a.prefs.page, ui::Page::Mail);
}

TEST_F(PostivaWindow, SignInCardSendsTheTrimmedAddressOnlyWithAnAt) {
  auto host = std::make_shared<FakeHost>();
  host->problem_ = "We don\u2019t know this e-mail address. Please check the spelling or ask your Orbela administration.";
  open_window([this, host] {
    Started s;
    s.app = ui::MailApp::make(postiva::demo::Demo::sample(), services(machine, host, false), ui::Prefs{}, wake_window, 0, quick());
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
