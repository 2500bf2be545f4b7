// What the window tests share: a loop opened with the interface fonts, a Cellaro window like
// the program's own at a fixed place, frames, scripted pointer and keys, and PNG screenshots
// in $CELLARO_SHOT_DIR (else a temporary folder) for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/start.h"
#include "app/window.h"
#include "fenster/host.h"
#include "fenster/register.h"
#include "plattform/gui/loop.h"
#include "testsupport/shots.h"

namespace app {

inline std::filesystem::path shot_dir() { return testsupport::shot_dir("CELLARO_SHOT_DIR", "cellaro_shots"); }

// Writes `<name>.png` into the screenshot folder and names the file in the test output.
inline void save_shot(const plattform::gui::Image& image, const std::string& name) {
  testsupport::save_shot(image, shot_dir(), name);
}

inline plattform::gui::Vec2 centre(const plattform::gui::Rect& r) {
  return {(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2};
}

// A loop with the interface fonts installed; null (and a failure) when no window opens.
inline std::unique_ptr<plattform::gui::Loop> open_loop(plattform::gui::WindowOptions o,
                                                       plattform::gui::AppFactory factory) {
  auto made = plattform::gui::Loop::create(std::move(o), std::move(factory));
  if (!made) {
    ADD_FAILURE() << made.error().message;
    return nullptr;
  }
  install_fonts(**made);
  return std::move(*made);
}

class WindowTest : public testing::Test {
 protected:
  using Host = fenster::host::App<Window>;

  void SetUp() override { forget_windows(); }
  void TearDown() override {
    close();
    apply_lang(kern::Lang::De);
  }

  // The document in an application window like the program's own, with its frames of
  // start-up run; `size` overrides the window's inner size.
  void start(doc::Doc first, std::optional<plattform::gui::Vec2> size = std::nullopt) {
    open_window(std::move(first), size);
    run(12);
  }
  void open_window(doc::Doc first, std::optional<plattform::gui::Vec2> size = std::nullopt) {
    plattform::gui::WindowOptions o = window_options(first);
    o.position = plattform::gui::Vec2{20, 20};
    if (size) o.inner_size = *size;
    open(o, [&](plattform::gui::Context& ctx) {
      auto main = Window::start(ctx, std::move(first), {});
      return std::make_unique<Host>(ctx, o, std::move(main),
                                    [](plattform::gui::Context& c, std::vector<std::string> a) {
                                      return Window::start(c, start_doc(a), a);
                                    });
    });
  }
  // Any other application in the test's window.
  void open(plattform::gui::WindowOptions o, plattform::gui::AppFactory factory) {
    loop_ = open_loop(std::move(o), std::move(factory));
    ASSERT_TRUE(loop_);
  }
  // Closes the window and lets the next one start as the first of the process.
  void close() {
    loop_.reset();
    forget_windows();
  }

  // Frames while the window is open. With repaint_frames_, every window repaints in each, as
  // if something had changed there: changes made from outside request no frame themselves.
  void run(int frames) {
    for (int i = 0; i < frames && loop_->running(); ++i) {
      if (repaint_frames_)
        for (plattform::gui::ViewportId v : loop_->context().viewports()) loop_->context().request_repaint(v);
      loop_->step(0.02);
    }
  }
  // State set from outside shows in the frames that follow.
  void repaint(int frames = 4) {
    loop_->context().request_repaint();
    run(frames);
  }

  fenster::host::Fenster<Window>& host() { return dynamic_cast<Host&>(loop_->app()).host(); }
  Window& window() { return *host().haupt(); }
  App& app() { return window().app; }

  // One input event, then frames for the toolkit to take it in.
  void send(plattform::gui::Event e, int frames = 3, plattform::gui::ViewportId id = plattform::gui::ViewportId::root()) {
    loop_->inject(id, std::move(e));
    run(frames);
  }
  void move(plattform::gui::Vec2 at, plattform::gui::ViewportId id = plattform::gui::ViewportId::root()) {
    send(plattform::gui::Event::moved(at), 4, id);
  }
  // The pointer moves there, then the primary button goes down and up `clicks` times.
  void click(plattform::gui::Vec2 at, int clicks = 1, plattform::gui::ViewportId id = plattform::gui::ViewportId::root()) {
    namespace gui = plattform::gui;
    move(at, id);
    for (int i = 1; i <= clicks; ++i) {
      send(gui::Event::button_event(gui::PointerButton::primary, true, at, i), 1, id);
      send(gui::Event::button_event(gui::PointerButton::primary, false, at, i), 1, id);
    }
    run(3);
  }
  void type(const std::string& text) { send(plattform::gui::Event::text_event(text)); }
  void key(plattform::gui::Key k, plattform::gui::Mods mods = {},
           plattform::gui::ViewportId id = plattform::gui::ViewportId::root()) {
    send(plattform::gui::Event::key_event(k, true, mods), 1, id);
    send(plattform::gui::Event::key_event(k, false, mods), 3, id);
  }

  // A screenshot of the window saved as `<name>.png`; kept in last_shot_.
  void shot(const std::string& name, plattform::gui::ViewportId id = plattform::gui::ViewportId::root()) {
    auto image = loop_->screenshot(id);
    ASSERT_TRUE(image) << image.error().message;
    last_shot_ = std::move(*image);
    save_shot(last_shot_, name);
  }

  std::unique_ptr<plattform::gui::Loop> loop_;
  plattform::gui::Image last_shot_;
  bool repaint_frames_ = false;

 private:
  static void forget_windows() {
    fenster::stand([](fenster::Stand& s) { s = fenster::Stand{}; });
  }
};

}  // namespace app
