// An X error about a window that is gone does not end the program; other errors still reach
// the handler that was there before.
#include <X11/Xlib.h>

#include <cstdlib>
#include <vector>

#include "../../src/gui/services_internal.h"
#include "harness.h"
#include "plattform/gui/services.h"
#include "testsupport/eventually.h"
#include "x11_errors.h"

namespace plattform::gui {
namespace {

std::vector<int> seen_by_earlier;  // error codes the handler before ours received

int earlier_handler(Display*, XErrorEvent* e) {
  seen_by_earlier.push_back(e->error_code);
  return 0;
}

// A connection of the test's own; a shared server busy with the tests beside it may turn a
// connection away for a moment.
Display* open_display() {
  Display* d = nullptr;
  (void)testsupport::eventually([&] { return (d = XOpenDisplay(nullptr)) != nullptr; });
  return d;
}

// A window created and destroyed again: its id names nothing any more.
Window gone_window(Display* d) {
  Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(d, w);
  XSync(d, False);
  return w;
}

void send_to(Display* d, Window w) {
  XClientMessageEvent m{};
  m.type = ClientMessage;
  m.window = w;
  m.format = 32;
  m.message_type = XInternAtom(d, "_TARVOLO_TEST", False);
  XSendEvent(d, w, False, NoEventMask, reinterpret_cast<XEvent*>(&m));
  XSync(d, False);
}

TEST(XErrors, AMessageToAGoneWindowIsDroppedAndOtherErrorsGoOn) {
  REQUIRE_DISPLAY();
  Display* d = open_display();
  ASSERT_NE(d, nullptr);
  seen_by_earlier.clear();
  XErrorHandler before = XSetErrorHandler(earlier_handler);
  filter_x_errors();
  filter_x_errors();  // twice (a second start of the video) must not hand errors to itself
  const int dropped = dropped_x_errors();

  send_to(d, gone_window(d));
  EXPECT_TRUE(seen_by_earlier.empty());
  EXPECT_EQ(dropped_x_errors(), dropped + 1);

  XFreePixmap(d, gone_window(d));  // not a pixmap: BadPixmap
  XSync(d, False);
  ASSERT_EQ(seen_by_earlier.size(), 1u);
  EXPECT_EQ(seen_by_earlier[0], BadPixmap);

  XSetErrorHandler(before);
  XCloseDisplay(d);
}

// The loop puts the filter in place: without it Xlib's handler (through SDL's) ends the test.
// The dialogs' toolkit, started on a thread of its own after the window, puts its handler in
// front of the filter; errors of the window's connection must still meet the filter then.
TEST(XErrors, AWindowLoopSurvivesAMessageToAGoneWindowAlsoAfterTheDialogToolkitStarted) {
  REQUIRE_DISPLAY();
  struct Blank : App {
    void draw(Context&) override {}
  };
  WindowOptions o;
  o.title = "Errors";
  o.inner_size = {200, 100};
  auto loop = Loop::create(o, [](Context&) { return std::make_unique<Blank>(); });
  ASSERT_TRUE(loop.has_value()) << loop.error().message;
  for (const bool toolkit : {false, true}) {
    SCOPED_TRACE(toolkit ? "toolkit started" : "window alone");
    if (toolkit) {
      prepare_dialogs();
      ASSERT_TRUE(testsupport::eventually([] { return dialogs_prepared(); }));
    }
    testing::settle(**loop);
    Display* d = open_display();
    ASSERT_NE(d, nullptr);
    const int dropped = dropped_x_errors();
    send_to(d, gone_window(d));
    EXPECT_EQ(dropped_x_errors(), dropped + 1);
    XCloseDisplay(d);
    testing::settle(**loop);
    EXPECT_TRUE((*loop)->running());
  }
}

// SDL puts back the handler it found when the video ends; that must still be the filter, so that
// a late error about a window (a wake-up sent to one that closed meanwhile) does not end the
// program after its windows are gone. In a child: Xlib's own handler would end the test.
[[noreturn]] void close_a_window_then_message_a_gone_one() {
  struct Blank : App {
    void draw(Context&) override {}
  };
  {
    WindowOptions o;
    o.title = "Errors";
    o.inner_size = {200, 100};
    auto loop = Loop::create(o, [](Context&) { return std::make_unique<Blank>(); });
    if (!loop) std::_Exit(3);
    testing::settle(**loop);
  }
  Display* d = open_display();
  if (d == nullptr) std::_Exit(4);
  send_to(d, gone_window(d));
  XCloseDisplay(d);
  std::_Exit(0);
}

TEST(XErrors, AMessageToAGoneWindowIsDroppedAfterTheWindowsClosed) {
  REQUIRE_DISPLAY();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(close_a_window_then_message_a_gone_one(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace plattform::gui
