// Letters an input tool types through a key it remaps for a moment (xdotool under Xvfb with a
// US layout), by a program that reads its events late and by one that keeps up.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "harness.h"
#include "testsupport/display.h"
#include "x11_remap.h"
#include "testsupport/needs.h"

namespace plattform::gui {
namespace {

using namespace std::chrono_literals;

struct TypingApp : App {
  std::string typed;
  std::chrono::milliseconds frame_time{0};

  void draw(Context& ctx) override {
    for (const Event& e : ctx.input().events)
      if (e.kind == Event::Kind::text || e.kind == Event::Kind::ime_commit) typed += e.text;
    // A loaded machine: the frame ends long after the tool has bound the key back.
    std::this_thread::sleep_for(frame_time);
  }
};

bool have_xdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

TEST(RemapTest, LettersOfATemporarilyRemappedKeyArriveWhole) {
  REQUIRE_DISPLAY();
  TESTSUPPORT_NEEDS(have_xdotool()) << "needs xdotool";
  // The tool types into whichever window has the focus and changes the keyboard map: on the
  // shared display other tests' windows would take its letters and it theirs.
  auto own = testsupport::OwnDisplay::start();
  ASSERT_TRUE(own.has_value()) << "Xvfb did not start";
  ASSERT_EQ(std::system("setxkbmap us >/dev/null 2>&1"), 0);
  for (auto frame_time : {0ms, 150ms}) {
    SCOPED_TRACE(frame_time.count());
    TypingApp* app = nullptr;
    WindowOptions o;
    o.title = "Remap";
    o.inner_size = {300, 200};
    auto loop = Loop::create(o, [&](Context&) {
      auto a = std::make_unique<TypingApp>();
      app = a.get();
      return a;
    });
    ASSERT_TRUE(loop.has_value()) << loop.error().message;
    testing::settle(**loop);
    auto sdl_id = (*loop)->native_window_id(ViewportId::root());
    ASSERT_TRUE(sdl_id);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(SDL_GetWindowFromID(*sdl_id), &info)) << SDL_GetError() << " driver " << (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none");
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    const std::string xid = std::to_string(info.info.x11.window);
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + xid + " >/dev/null 2>&1").c_str()), 0);
    testing::settle(**loop);
    app->frame_time = frame_time;

    std::atomic<bool> done{false};
    std::thread tool([&] {
      // Only "a" and "b" are on the layout; the others go through a remapped spare key.
      [[maybe_unused]] int rc = std::system("xdotool type --delay 100 'ażółć€b' >/dev/null 2>&1");
      done = true;
    });
    const auto give_up = std::chrono::steady_clock::now() + 20s;
    while (!done && std::chrono::steady_clock::now() < give_up) (*loop)->step(0.02);
    tool.join();
    app->frame_time = 0ms;
    testing::settle(**loop);
    EXPECT_EQ(app->typed, "ażółć€b");
  }
}

// Xlib hands an error to one handler for the whole process, whose default ends the program;
// a window that closes before the watcher gets to it must not.
TEST(RemapTest, AWindowGoneBeforeItIsWatchedLeavesTheProgramRunning) {
  REQUIRE_DISPLAY();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        auto watch = RemapWatch::start();
        if (!watch) std::_Exit(3);
        watch->watch(0x3ffffffu);  // no such window
        // The watcher selects on its own thread; give it time to have done so.
        std::this_thread::sleep_for(1s);
        watch.reset();
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace plattform::gui
