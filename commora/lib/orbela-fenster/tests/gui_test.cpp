// The host and the menu strip in real windows under Xvfb: placement and ids, closing the main
// window, quitting with a refusing window, menu choices and their delivery, PNGs of the strip,
// and a second start of the demo program handing its file to the first.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "plattform/dirs.h"
#include "plattform/gui/loop.h"
#include "plattform/process.h"
#include "test_fenster.h"
#include "testsupport/display.h"
#include "testsupport/eventually.h"
#include "testsupport/files.h"

namespace fenster {
namespace {

namespace fs = std::filesystem;
using host::fenster_id;
using plattform::gui::Event;
using plattform::gui::PointerButton;
using test::TestFenster;
using App = host::App<TestFenster>;
using K = plattform::gui::ViewportCommand::Kind;

class GuiTest : public testing::Test {
 protected:
  void SetUp() override {
    stand([](Stand& s) { s = Stand{}; });
    menue::set_clipboard_reader(nullptr);
  }
  void TearDown() override {
    loop_.reset();
    stand([](Stand& s) { s = Stand{}; });
  }

  void start(plattform::Lang lang = plattform::Lang::En, plattform::gui::Vec2 pos = {100, 80}) {
    plattform::gui::WindowOptions o;
    o.title = "Test";
    o.inner_size = {520, 340};
    o.position = pos;
    auto loop = plattform::gui::Loop::create(o, [o, lang](plattform::gui::Context& c) {
      auto main = std::make_unique<TestFenster>();
      main->lang = lang;
      return std::make_unique<App>(c, o, std::move(main), [lang](plattform::gui::Context&, std::vector<std::string> a) {
        auto w = std::make_unique<TestFenster>();
        w->lang = lang;
        if (!a.empty()) w->doc = a.front();
        return w;
      });
    });
    ASSERT_TRUE(loop) << loop.error().message;
    loop_ = std::move(*loop);
    run(10);
  }
  host::Fenster<TestFenster>& host() { return dynamic_cast<App&>(loop_->app()).host(); }
  plattform::gui::Context& ctx() { return loop_->context(); }
  void run(int steps) {
    for (int i = 0; i < steps && loop_->running(); ++i) loop_->step(0.02);
  }
  // Steps until `done` holds (a loaded X server can take a while to place, close or open a
  // window), for at most 20 seconds beyond the first `least` frames.
  template <class Done>
  void run_until(Done done, int least = 15) {
    run(least);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (loop_->running() && !done() && std::chrono::steady_clock::now() < until) loop_->step(0.02);
  }
  TestFenster* win(ViewportId id) {
    if (id.is_root()) return host().haupt();
    TestFenster* out = nullptr;
    host::with_kind<TestFenster>(id, [&](host::Kind<TestFenster>& k) { out = k.fenster.get(); });
    return out;
  }
  void click(ViewportId id, plattform::gui::Vec2 p) {
    loop_->inject(id, Event::moved(p));
    run(3);
    loop_->inject(id, Event::button_event(PointerButton::primary, true, p));
    run(3);
    loop_->inject(id, Event::button_event(PointerButton::primary, false, p));
    run(3);
  }
  // Clicks a title or item of the window's strip by its label.
  void choose(ViewportId id, const std::string& label) {
    auto r = win(id)->bar.rect(label);
    ASSERT_TRUE(r) << label;
    click(id, {(r->min.x + r->max.x) / 2, (r->min.y + r->max.y) / 2});
  }
  void hover(ViewportId id, const std::string& label) {
    auto r = win(id)->bar.rect(label);
    ASSERT_TRUE(r) << label;
    loop_->inject(id, Event::moved({(r->min.x + r->max.x) / 2, (r->min.y + r->max.y) / 2}));
    run(6);
  }
  std::string png(ViewportId id, const std::string& name) {
    auto img = loop_->screenshot(id);
    EXPECT_TRUE(img) << img.error().message;
    fs::path dir = fs::path(TARVOLO_SOURCE_DIR) / "build" / "fenster-png";
    fs::create_directories(dir);
    std::string path = (dir / name).string();
    if (img) {
      EXPECT_TRUE(plattform::gui::write_png(*img, path));
    }
    return path;
  }

  std::unique_ptr<plattform::gui::Loop> loop_;
};

TEST_F(GuiTest, ThreeWindowsStepDownThenAFourthAfterAClose) {
  start();
  auto root = ctx().viewport_info(ViewportId::root());
  ASSERT_TRUE(root && root->outer_rect);
  plattform::gui::Vec2 expected = root->outer_rect->min;
  for (int n = 1; n <= 3; ++n) {
    neu();
    expected = {expected.x + 26, expected.y + 26};
    run_until([&] {
      auto info = ctx().viewport_info(fenster_id(n));
      return info && info->outer_rect && info->outer_rect->min.x == expected.x &&
             info->outer_rect->min.y == expected.y && aktiv_id() == fenster_id(n);
    });
    ASSERT_EQ(host().plaetze().size(), static_cast<std::size_t>(n));
    EXPECT_EQ(host().plaetze().back().id, fenster_id(n));
    auto info = ctx().viewport_info(fenster_id(n));
    ASSERT_TRUE(info && info->outer_rect) << n;
    EXPECT_EQ(info->outer_rect->min.x, expected.x) << n;
    EXPECT_EQ(info->outer_rect->min.y, expected.y) << n;
    EXPECT_EQ(aktiv_id(), fenster_id(n));
  }
  ctx().send(fenster_id(2), plattform::gui::ViewportCommand::of(K::close));
  run_until([&] { return host().plaetze().size() == 2u && !ctx().viewport_info(fenster_id(2)); });
  ASSERT_EQ(host().plaetze().size(), 2u);
  EXPECT_FALSE(ctx().viewport_info(fenster_id(2)));
  neu();
  run_until([&] { return host().plaetze().size() == 3u && ctx().viewport_info(fenster_id(4)); });
  ASSERT_EQ(host().plaetze().size(), 3u);
  EXPECT_EQ(host().plaetze().back().id, fenster_id(4));
  EXPECT_TRUE(ctx().viewport_info(fenster_id(4)));
}

TEST_F(GuiTest, ClosingTheMainWindowHidesItAndTheProgramRuns) {
  start();
  neu();
  run(15);
  set_aktiv(ViewportId::root());
  ctx().send(ViewportId::root(), plattform::gui::ViewportCommand::of(K::close));
  run(15);
  EXPECT_TRUE(loop_->running());
  EXPECT_EQ(host().haupt(), nullptr);
  EXPECT_EQ(aktiv_id(), fenster_id(1));
  auto root = ctx().viewport_info(ViewportId::root());
  ASSERT_TRUE(root);
  EXPECT_FALSE(root->visible.value_or(false));
  // The last window's close ends the loop.
  ctx().send(fenster_id(1), plattform::gui::ViewportCommand::of(K::close));
  run(20);
  EXPECT_FALSE(loop_->running());
}

TEST_F(GuiTest, QuitFromTheMenuKeepsTheWindowThatRefuses) {
  start();
  neu();
  neu();
  run(15);
  win(fenster_id(1))->refuse_close = true;
  // Quit chosen in the strip of the newest window.
  choose(fenster_id(2), "Cellaro");
  choose(fenster_id(2), "Quit Cellaro");
  run(20);
  EXPECT_TRUE(loop_->running());
  EXPECT_EQ(host().haupt(), nullptr);
  ASSERT_EQ(host().plaetze().size(), 1u);
  EXPECT_EQ(host().plaetze()[0].id, fenster_id(1));
  EXPECT_TRUE(win(fenster_id(1))->commands.empty());  // the quit never reached a window as an id
}

TEST_F(GuiTest, UndoFromTheMenuIsCtrlZPressedThenReleased) {
  start();
  ViewportId id = ViewportId::root();
  choose(id, "Edit");
  win(id)->eingaben.clear();
  choose(id, "Undo");
  run(5);
  // Find the frame with the press; the release must come in the very next frame.
  auto& frames = win(id)->eingaben;
  std::size_t press = frames.size();
  for (std::size_t f = 0; f < frames.size() && press == frames.size(); ++f)
    for (const Event& e : frames[f])
      if (e.kind == Event::Kind::key && e.key == plattform::gui::Key::z && e.pressed && e.mods.command) press = f;
  ASSERT_LT(press + 1, frames.size());
  bool released = false;
  for (const Event& e : frames[press + 1])
    released = released || (e.kind == Event::Kind::key && e.key == plattform::gui::Key::z && !e.pressed);
  EXPECT_TRUE(released);
}

// The clipboard belongs to the display: tests beside this one on a shared display set it too.
using ClipboardTest = testsupport::OnOwnDisplay<GuiTest>;

TEST_F(ClipboardTest, PasteFromTheMenuDeliversLfLineEnds) {
  start();
  ViewportId id = ViewportId::root();
  ASSERT_EQ(SDL_SetClipboardText("eins\r\nzwei\r\n"), 0);
  choose(id, "Edit");
  win(id)->eingaben.clear();
  choose(id, "Paste");
  run(3);
  std::vector<std::string> pasted;
  for (auto& f : win(id)->eingaben)
    for (const Event& e : f)
      if (e.kind == Event::Kind::paste) pasted.push_back(e.text);
  EXPECT_EQ(pasted, (std::vector<std::string>{"eins\nzwei\n"}));
}

TEST_F(GuiTest, ItemsAndShortcutsGiveCommandIds) {
  start();
  ViewportId id = ViewportId::root();
  choose(id, "File");
  choose(id, "Open…");
  loop_->inject(id, Event::key_event(plattform::gui::Key::f, true, plattform::gui::Mods{false, true, false, true, false}));
  run(5);
  EXPECT_EQ(win(id)->commands, (std::vector<std::string>{"file.open", "edit.find"}));
}

TEST_F(GuiTest, StripWithAnOpenSubmenuInGermanAndEnglish) {
  for (plattform::Lang lang : {plattform::Lang::De, plattform::Lang::En}) {
    const bool de = lang == plattform::Lang::De;
    start(lang);
    ViewportId id = ViewportId::root();
    choose(id, de ? "Datei" : "File");
    hover(id, de ? "Exportieren" : "Export");
    ASSERT_TRUE(win(id)->bar.rect(de ? "Als PDF exportieren …" : "Export as PDF…"));
    png(id, de ? "menue-de.png" : "menue-en.png");
    hover(id, de ? "Bearbeiten" : "Edit");
    ASSERT_TRUE(win(id)->bar.rect(de ? "Rückgängig" : "Undo"));
    png(id, de ? "menue-bearbeiten-de.png" : "menue-edit-en.png");
    loop_.reset();
    stand([](Stand& s) { s = Stand{}; });
  }
}

TEST_F(GuiTest, ASecondStartHandsItsFileToTheFirst) {
  const testsupport::TempDir tmp("fenster-demo", "/tmp");  // socket paths have a short limit
  ASSERT_FALSE(tmp.path.empty());
  const fs::path& dir = tmp.path;
  std::string runtime = "XDG_RUNTIME_DIR=" + dir.string();
  fs::path bericht = dir / "bericht.txt";
  std::string display = std::string("DISPLAY=") + (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
  plattform::ProcessOptions opt;
  opt.env_set = {runtime, display};
  opt.timeout = std::chrono::seconds(60);
  std::optional<plattform::Result<plattform::ProcessOutput>> first;
  std::thread t([&] {
    first = plattform::run_process({DEMO, "--bericht", bericht.string(), "--bis-fenster", "1", "--sekunden", "40",
                                    "/erste.xlsx"},
                                   opt);
  });
  fs::path sock = dir / ("orbela-fenster-" + plattform::display_key()) / "orbela-fenster-demo.sock";
  (void)testsupport::eventually([&] { return fs::exists(bericht); });
  ASSERT_TRUE(fs::exists(sock));
  auto second = plattform::run_process({DEMO, "/zweite.xlsx"}, opt);
  t.join();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->exit_code, 0) << second->err;
  EXPECT_EQ(second->out, "übergeben\n");
  ASSERT_TRUE(first && *first);
  EXPECT_EQ((**first).exit_code, 0) << (**first).err;
  std::ifstream in(bericht);
  std::stringstream s;
  s << in.rdbuf();
  // The main window holds its own file, so the handed file opens in a new window.
  EXPECT_EQ(s.str(), "/erste.xlsx\n/zweite.xlsx\n");
}

}  // namespace
}  // namespace fenster
