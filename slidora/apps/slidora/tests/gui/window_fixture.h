// What Slidora's window tests share: a window like the program's own at the screen's top left,
// its further windows, frames that repaint as if something had changed, and PNG screenshots in
// $SLIDORA_SHOT_DIR (else a temporary folder). Preferences go to a folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/window.h"
#include "fenster/host.h"
#include "slidora/model/file.h"
#include "slidora/model/layout.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/frames.h"
#include "testsupport/recorders.h"
#include "testsupport/shots.h"
#include "testsupport/window.h"

class SlidoraWindowTest : public testsupport::GuiTest {
 protected:
  using Host = fenster::host::App<app::Window>;

  SlidoraWindowTest() {
    repaint_frames_ = true;
    env_.set("HOME", tmp_.path.c_str());
    env_.set("XDG_CONFIG_HOME", nullptr);
    env_.set("ORBELA_SPRACHE", "de");
  }

  // The deck's slide ids in order.
  std::vector<std::uint64_t> ids() {
    std::vector<std::uint64_t> out;
    for (const slidora::model::Slide& s : a().doc.deck.slides) out.push_back(s.id);
    return out;
  }

  // The program's first window for these arguments, as its start-up makes it. It and every
  // window the program opens later get system dialogs that fail the test when asked beyond
  // their script: a real one would wait for a person. A test scripts answers by giving the
  // window dialogs of its own.
  void open_app(const std::vector<std::string>& args) {
    plattform::gui::WindowOptions o = app::window_options();
    o.position = plattform::gui::Vec2{0, 0};
    auto main = std::make_unique<app::Window>(app::Window{app::App::with_args(app::parse_os_args(args), app::data_dir())});
    main->app.dialogs = std::make_unique<testsupport::StrictDialogs>();
    GuiTest::open(o, [&](plattform::gui::Context& c) {
      return std::make_unique<Host>(c, o, std::move(main),
                                    [](plattform::gui::Context& cc, std::vector<std::string> a) {
                                      auto w = app::make_window(cc, a);
                                      w->app.dialogs = std::make_unique<testsupport::StrictDialogs>();
                                      return w;
                                    });
    });
  }

  // Frames until the slide on the canvas keeps its place for three frames (the window's size
  // and the fitted zoom can still change in the first frames on a loaded machine).
  void settle() {
    run(8);
    plattform::gui::Rect last{};
    int same = 0;
    for (int i = 0; i < 120 && same < 3; ++i) {
      const auto now = look::item("slide");
      if (now && last.min.x == now->min.x && last.min.y == now->min.y && last.max.x == now->max.x &&
          last.max.y == now->max.y)
        ++same;
      else
        same = 0;
      if (now) last = *now;
      run(1);
    }
  }

  // The frames each window builds in `seconds` of the toolkit's frame time while nothing
  // happens; a window at rest answers at once.
  std::vector<std::uint64_t> frames_in(double seconds, const std::vector<plattform::gui::ViewportId>& ids) {
    repaint_frames_ = false;
    return testsupport::frames_in(*loop_, seconds, ids, frame_seconds_ > 0 ? frame_seconds_ : 1.0 / 60);
  }
  std::uint64_t frames_in(double seconds) { return frames_in(seconds, {plattform::gui::ViewportId::root()})[0]; }

  fenster::host::Fenster<app::Window>& host() { return dynamic_cast<Host&>(loop_->app()).host(); }
  app::App& a() { return host().haupt()->app; }
  // Runs f on the state of the n-th further window (from 0); false when there is none.
  bool further(std::size_t n, const std::function<void(app::App&)>& f) {
    if (n >= host().plaetze().size()) return false;
    return fenster::host::with_kind<app::Window>(host().plaetze()[n].id,
                                                 [&](fenster::host::Kind<app::Window>& k) { f(k.fenster->app); });
  }

  // A native file of the design in the test's folder.
  std::string deck_file(const std::string& name, std::string_view design, std::size_t slides = 1) {
    slidora::model::Deck deck = slidora::model::templates::new_deck(design, "", "2026-12-17 09:00:00");
    for (std::size_t i = 1; i < slides; ++i) slidora::model::templates::add_slide(deck, deck.layouts[1].id, i);
    const auto p = tmp_.path / name;
    EXPECT_TRUE(slidora::model::file::save_to(p, deck));
    return p.string();
  }

  std::filesystem::path shots() const override { return testsupport::shot_dir("SLIDORA_SHOT_DIR", "slidora_shots"); }

  testsupport::TempDir tmp_{"slidora-window"};
  testsupport::EnvGuard env_;
};
