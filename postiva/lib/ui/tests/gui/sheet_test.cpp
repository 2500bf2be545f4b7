// Postiva's gallery page rendered in a real window to a PNG for a person to look at: every icon
// inks its squares at 1× and 2×, each cut draws the German, Turkish and Polish letters of the
// sample whole; and a window whose entrance has ended draws no further frames.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <memory>
#include <string>

#include "mail_window.h"
#include "sheet.h"
#include "testsupport/eventually.h"
#include "testsupport/window.h"
#include "postiva/ui/motion.h"
#include "postiva/ui/theme.h"

namespace sheet_test {
namespace {

namespace gui = plattform::gui;
namespace theme = postiva::ui::theme;
namespace sheet = postiva::ui::sheet;

class Sheet : public postiva::ui::mail_window::Window {};

TEST_F(Sheet, EveryIconAtTwoSizesAndEveryCutWithItsLetters) {
  open_window({sheet::WIDTH, sheet::HEIGHT}, [this](gui::Context& ctx) {
    return std::make_unique<galerie::App>(ctx, std::vector<galerie::Page>{sheet::page(fonts_)}, 1);
  });
  run(3);
  shot("postiva-icons-fonts");
  const gui::Vec2 origin{0, 44};
  const gui::Color paper = theme::PAPER;
  for (std::size_t i = 0; i < postiva::ui::ICON_COUNT; ++i) {
    const auto icon = static_cast<postiva::ui::Icon>(i);
    const double small = testsupport::ink(last_shot_, sheet::small_square(icon, origin), paper);
    const double large = testsupport::ink(last_shot_, sheet::large_square(icon, origin), paper);
    EXPECT_GT(small, 0.04) << postiva::ui::name(icon);
    EXPECT_GT(large, 0.02) << postiva::ui::name(icon);
    // Lines, not blobs: most of each square stays paper.
    EXPECT_LT(small, 0.75) << postiva::ui::name(icon);
    EXPECT_LT(large, 0.6) << postiva::ui::name(icon);
  }
  EXPECT_EQ(testsupport::cut_glyphs({{0, 0}, {sheet::WIDTH, sheet::HEIGHT}}), std::vector<std::string>{});
  for (theme::Cut cut : theme::CUTS) {
    const std::string drawn = testsupport::drawn_text(sheet::sample_line(cut, origin));
    for (std::string_view letters : {"ö", "Ä", "ß", "„", "ı", "İ", "ş", "Ş", "ğ", "Ğ", "ł", "Ł", "ą", "ę", "ż", "Ź", "ń", "€", "…"})
      EXPECT_NE(drawn.find(letters), std::string::npos) << static_cast<int>(cut) << " " << letters;
  }
}

// A window with one element entering for 0.22 s.
class Entering : public gui::App {
 public:
  void draw(gui::Context& ctx) override {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({200, 100});
    ImGui::Begin("entering", nullptr, ImGuiWindowFlags_NoDecoration);
    factor = postiva::ui::motion::appear(ctx, ImGui::GetID("card"), 0.22f);
    ImGui::GetWindowDrawList()->AddRectFilled({20, 20}, {20 + 160 * factor, 80}, IM_COL32(21, 38, 65, 255));
    ImGui::End();
  }
  float factor = 0;
};

TEST_F(Sheet, AWindowAtRestDrawsNothingOnceTheEntranceEnded) {
  // Hidden: no exposures from other tests' windows on the shared display count as its frames.
  gui::WindowOptions o;
  o.inner_size = {200, 100};
  o.visible = false;
  Entering* app = nullptr;
  open(o, [&app](gui::Context&) {
    auto made = std::make_unique<Entering>();
    app = made.get();
    return made;
  });
  ASSERT_NE(app, nullptr);
  run(2);
  const std::uint64_t started = loop_->frames(gui::ViewportId::root());
  EXPECT_LT(app->factor, 1.0f);
  // No input: the entrance asks for its own frames until it ends.
  run(40);
  EXPECT_GE(loop_->frames(gui::ViewportId::root()) - started, 10u);
  EXPECT_EQ(app->factor, 1.0f);
  // An entrance that kept asking would never let the window rest.
  ASSERT_TRUE(testsupport::eventually([&] {
    run(1);
    return loop_->idle();
  }));
  // The toolkit may take a frame or two after the last change; a window that kept asking would
  // build one every step.
  const std::uint64_t ended = loop_->frames(gui::ViewportId::root());
  run(30);
  EXPECT_LE(loop_->frames(gui::ViewportId::root()) - ended, 2u) << "frames after the entrance ended";
  // Such a frame may fall on the last step itself; the window must come back to rest.
  EXPECT_TRUE(testsupport::eventually([&] {
    run(1);
    return loop_->idle();
  }));
}

}  // namespace
}  // namespace sheet_test
