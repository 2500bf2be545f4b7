// What Cellaro's window tests share: a loop opened with the interface fonts, a Cellaro window
// like the program's own at a fixed place, and PNG screenshots, taken once the fonts are
// baked, in $CELLARO_SHOT_DIR (else a temporary folder) for a person to look at.
#pragma once

#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/start.h"
#include "app/window.h"
#include "fenster/host.h"
#include "fenster/register.h"
#include "plattform/gui/loop.h"
#include "theme/fonts.h"
#include "testsupport/shots.h"
#include "testsupport/window.h"
#include "../orbela_world.h"

namespace app {

inline std::filesystem::path shot_dir() { return testsupport::shot_dir("CELLARO_SHOT_DIR", "cellaro_shots"); }

// Writes `<name>.png` into the screenshot folder and names the file in the test output.
inline void save_shot(const plattform::gui::Image& image, const std::string& name) {
  testsupport::save_shot(image, shot_dir(), name);
}

using testsupport::centre;
using testsupport::colours;
using testsupport::cut_glyphs;
using testsupport::ink;
using testsupport::missing_glyphs;

// A screenshot as a person sees the window: a frame that first drew a size of the interface
// fonts not baked yet drew it with a stand-in, and the window's next frame bakes it and
// draws again, so the shot is taken once more after a frame of the main window.
inline tl::expected<plattform::gui::Image, plattform::Error> settled_screenshot(plattform::gui::Loop& loop,
                                                                               plattform::gui::ViewportId id) {
  auto image = loop.screenshot(id);
  if (!image || !theme::fonts_wanted()) return image;
  loop.context().request_repaint(plattform::gui::ViewportId::root());
  loop.step(0.02);
  return loop.screenshot(id);
}

// A loop with the interface fonts installed; null (and a failure) when no window opens.
inline std::unique_ptr<plattform::gui::Loop> open_loop(plattform::gui::WindowOptions o,
                                                       plattform::gui::AppFactory factory) {
  // The toolkit's clock advances by one frame a frame, however fast the machine runs them.
  auto made = plattform::gui::Loop::create(std::move(o), std::move(factory), {.frame_seconds = 1.0f / 60});
  if (!made) {
    ADD_FAILURE() << made.error().message;
    return nullptr;
  }
  install_fonts(**made);
  return std::move(*made);
}

class WindowTest : public testsupport::GuiTest {
 protected:
  using Host = fenster::host::App<Window>;

  void SetUp() override {
    forget_windows();
    // Each window's account: the test's own when it set one, else a signed-out one of a
    // private folder that reaches no service.
    set_konto_start([this] {
      return konto_ ? std::optional(*konto_) : std::optional(cellaro_test::offline_konto(konto_dir_.path));
    });
  }
  void TearDown() override {
    close();
    set_konto_start(nullptr);
    apply_lang(cellaro::kern::Lang::De);
  }

  // The document in an application window like the program's own, with its frames of
  // start-up run; `size` overrides the window's inner size.
  void start(cellaro::doc::Doc first, std::optional<plattform::gui::Vec2> size = std::nullopt) {
    open_window(std::move(first), size);
    run(12);
  }
  void open_window(cellaro::doc::Doc first, std::optional<plattform::gui::Vec2> size = std::nullopt) {
    plattform::gui::WindowOptions o = window_options(first);
    o.position = plattform::gui::Vec2{20, 20};
    if (size) o.inner_size = *size;
    open(o, [&](plattform::gui::Context& ctx) {
      auto main = Window::start(ctx, std::move(first), {});
      return std::make_unique<Host>(ctx, o, std::move(main),
                                    [](plattform::gui::Context& c, std::vector<std::string> a) {
                                      return Window::requested(c, a);
                                    });
    });
  }
  // Any other application in the test's window; the windows of an earlier start are
  // forgotten with it.
  void open(plattform::gui::WindowOptions o, plattform::gui::AppFactory factory) {
    close();
    testsupport::GuiTest::open(std::move(o), std::move(factory));
  }
  // The interface fonts go on every loop, as in the program; screenshots go to
  // $CELLARO_SHOT_DIR.
  void prepare(plattform::gui::Loop& loop) override { install_fonts(loop); }
  std::filesystem::path shots() const override { return shot_dir(); }
  // Closes the window and lets the next one start as the first of the process.
  void close() {
    loop_.reset();
    forget_windows();
  }

  // Screenshots with the fonts the window draws baked.
  tl::expected<plattform::gui::Image, plattform::Error> screenshot(plattform::gui::ViewportId id) override {
    return settled_screenshot(*loop_, id);
  }

  fenster::host::Fenster<Window>& host() { return dynamic_cast<Host&>(loop_->app()).host(); }
  Window& window() { return *host().haupt(); }
  App& app() { return window().app; }


  testsupport::TempDir konto_dir_{"cellaro-konto"};
  std::optional<konto::Konto> konto_;  // the windows' account, when a test gives one

 private:
  static void forget_windows() {
    fenster::stand([](fenster::Stand& s) { s = fenster::Stand{}; });
  }
};

}  // namespace app
