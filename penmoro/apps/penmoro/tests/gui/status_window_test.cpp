// The status bar and the gallery in a real window under Xvfb: a notice goes away on its own,
// the slider stores its zoom in the preferences file, a click on the word count opens its
// dialog; the gallery's cards and recent column.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "../app_support.h"
#include "app/host.h"
#include "app/window.h"
#include "fenster/host.h"
#include "menue/leiste.h"
#include "plattform/gui/loop.h"
#include "status/status.h"
#include "testsupport/shots.h"

namespace {

namespace gui = plattform::gui;
using Host = fenster::host::App<app::Window>;

class StatusWindow : public testing::Test, public AppFixture {
 public:
  void SetUp() override {
    settings::Settings s = settings();
    s.gallery = false;
    open(s);
  }
  void open(const settings::Settings& s, app::Launch launch = app::Launch{app::Launch::Blank{}}) {
    loop.reset();
    gui::WindowOptions o = app::window_options();
    o.position = gui::Vec2{0, 0};
    size = o.inner_size;
    auto main = std::make_unique<app::Window>(app::Window{app::App::make(launch, s, services())});
    auto made = gui::Loop::create(o, [&](gui::Context& c) {
      return std::make_unique<Host>(c, o, std::move(main), [](gui::Context& cc, std::vector<std::string> a) {
        return app::make_window(cc, a);
      });
    });
    ASSERT_TRUE(made) << made.error().message;
    loop = std::move(*made);
    run(8);
  }
  app::App& a() { return dynamic_cast<Host&>(loop->app()).host().haupt()->app; }
  void run(int frames) {
    for (int i = 0; i < frames && loop->running(); ++i) {
      loop->context().request_repaint();
      loop->step(0.02);
    }
  }
  void click(gui::Vec2 at) {
    loop->inject(gui::ViewportId::root(), gui::Event::moved(at));
    run(2);
    loop->inject(gui::ViewportId::root(), gui::Event::button_event(gui::PointerButton::primary, true, at));
    run(1);
    loop->inject(gui::ViewportId::root(), gui::Event::button_event(gui::PointerButton::primary, false, at));
    run(3);
  }
  gui::Image shot(const std::string& name) {
    auto img = loop->screenshot(gui::ViewportId::root());
    EXPECT_TRUE(img) << img.error().message;
    if (!img) return {};
    testsupport::save_shot(*img, testsupport::shot_dir("PENMORO_SHOT_DIR", "penmoro_shots"), name);
    return *img;
  }
  float row_y() const { return size.y - 13; }

  std::unique_ptr<gui::Loop> loop;
  gui::Vec2 size;
};

TEST_F(StatusWindow, ANoticeGoesAwayWithoutInput) {
  // A dialog holds the keyboard, so the page's caret does not blink: nothing else asks for
  // frames.
  a().word_count_open = true;
  a().view_state.focused = false;
  run(4);
  a().set_note("Gespeichert", a().clock);
  const double set_at = a().clock;
  run(2);
  shot("penmoro-status-notice");
  // Only the loop's own timers draw from here on: no repaint requests, no input.
  const auto start = std::chrono::steady_clock::now();
  while (a().clock - set_at < status::NOTICE_SECONDS && std::chrono::steady_clock::now() - start < std::chrono::seconds(7))
    loop->step(0.1);
  EXPECT_GE(a().clock - set_at, status::NOTICE_SECONDS);
  EXPECT_LT(a().clock - set_at, status::NOTICE_SECONDS + status::NOTICE_RECHECK + 0.5);
  EXPECT_TRUE(a().note);  // hidden, not cleared
}

TEST_F(StatusWindow, TheSliderStoresARoundedZoomAndTheWordCountOpensItsDialog) {
  const float y = row_y();
  const float width = size.x;
  // The slider lies left of the plus button and the percentage; its middle is about 1.6.
  click({width - 12 - 36 - 28 - 4 - 55, y});
  shot("penmoro-status-zoom");
  const float z = a().settings.zoom;
  EXPECT_GT(z, 1.2f);
  EXPECT_LT(z, 2.2f);
  EXPECT_FLOAT_EQ(z * 100, std::round(z * 100));
  EXPECT_FLOAT_EQ(settings::Settings::load_from(settings_file()).zoom, z);
  EXPECT_FALSE(a().word_count_open);
  // "Page 1 of 1" first, then the word count 14 points further.
  click({12 + 60 + 14 + 20, y});
  EXPECT_TRUE(a().word_count_open);
}

TEST_F(StatusWindow, TheGalleryShowsFourCardsAndTheRecentFiles) {
  settings::Settings s = settings();
  s.gallery = true;
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "/root";
  for (int i = 0; i < 10; ++i) s.recent.push_back(home + "/Berichte/Bericht " + std::to_string(i + 1) + ".docx");
  s.recent[1] = "/Plan.docx";
  open(s, app::Launch{});
  ASSERT_TRUE(a().gallery_open);
  run(6);
  shot("penmoro-gallery");
  // The fourth card, "Minutes", makes a new document from its template.
  const float top = menue::strip_height() + 34 + 28 + 17 + 22;
  click({40 + 3 * (150 + 22) + 75, top + 100});
  EXPECT_FALSE(a().gallery_open);
  EXPECT_GT(a().editor.doc.body.size(), 1u);
}

}  // namespace
