// What Penmoro's window tests share: an application window like the program's own at the
// screen's top left whose frames repaint as if something had changed, and PNG screenshots in
// $PENMORO_SHOT_DIR (else a temporary folder).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../app_support.h"
#include "app/host.h"
#include "app/window.h"
#include "fenster/host.h"
#include "plattform/gui/loop.h"
#include "testsupport/shots.h"
#include "testsupport/recorders.h"
#include "testsupport/window.h"

class PenmoroWindowTest : public testsupport::GuiTest, public AppFixture {
 protected:
  using Host = fenster::host::App<app::Window>;

  // Changes made from outside (commands, settings) show without input of their own.
  PenmoroWindowTest() { repaint_frames_ = true; }

  // The application in a window like the program's own.
  void open_app(app::App first) {
    plattform::gui::WindowOptions o = app::window_options();
    o.position = plattform::gui::Vec2{0, 0};
    auto main = std::make_unique<app::Window>(app::Window{std::move(first)});
    GuiTest::open(o, [&](plattform::gui::Context& c) {
      return std::make_unique<Host>(c, o, std::move(main),
                                    [](plattform::gui::Context& cc, std::vector<std::string> args) {
                                      // A window the program opens later must not bring up the
                                      // desktop's dialogs, which would wait for a person.
                                      auto w = app::make_window(cc, args);
                                      w->app.services.dialogs = std::make_unique<testsupport::StrictDialogs>();
                                      return w;
                                    });
    });
  }

  app::Window& window() { return *dynamic_cast<Host&>(loop_->app()).host().haupt(); }
  app::App& a() { return window().app; }

  std::filesystem::path shots() const override {
    return testsupport::shot_dir("PENMORO_SHOT_DIR", "penmoro_shots");
  }
};
