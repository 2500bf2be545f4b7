// The kit's dialog frame and input controls in a real window, in each appearance and the four
// interface languages: the frame sits centred over a dimmed backdrop, its buttons run right to
// left, Enter and Escape choose, and a click or typing reaches each control. PNGs to look at.
#include <gtest/gtest.h>

#include <chrono>

#include <imgui/imgui.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "look/controls.h"
#include "look/dialog.h"
#include "look/items.h"
#include "look/look.h"
#include "plattform/gui/inspect.h"
#include "plattform/text/font.h"
#include "plattform/text/interface_fonts.h"
#include "testsupport/window.h"

namespace dialog_test {
namespace {

namespace gui = plattform::gui;

struct Labels {
  const char* code;
  std::string washout, all, some, pick, ok, cancel, automatic;
};

const std::array<Labels, 4> LANGUAGES{{
    {"de", "Auswaschen", "Alle Seiten", "Seiten:", "Größe", "OK", "Abbrechen", "Automatisch"},
    {"en", "Washout", "All pages", "Pages:", "Size", "OK", "Cancel", "Automatic"},
    {"tr", "Soluk", "Tüm sayfalar", "Sayfalar:", "Boyut", "Tamam", "İptal", "Otomatik"},
    {"pl", "Rozjaśnij", "Wszystkie strony", "Strony:", "Rozmiar", "OK", "Anuluj", "Automatycznie"},
}};

constexpr float COLUMN = 200, GAP = 16, CONTENT = COLUMN * 4 + GAP * 3, WIDTH = 1000, HEIGHT = 420;

// What the controls of one column hold.
struct Column {
  bool washout = false, all_pages = true;
  float zoom = 1;
  std::optional<look::Color> colour;
  std::string pages;
};

const std::optional<look::Color> SWATCHES[] = {std::nullopt, look::Color::rgb(0, 0, 0), look::Color::rgb(0xC0, 0, 0),
                                               look::Color::rgb(0, 0xB0, 0x50)};

// A dialog over a plain window: one column of controls per language and one button row.
class DialogApp : public gui::App {
 public:
  DialogApp(const look::Palette& look, look::Style style) : look_(look), style_(std::move(style)) {}
  void draw(gui::Context&) override {
    look::apply_style(ImGui::GetStyle(), style_);
    const ImVec2 d = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(d);
    ImGui::Begin("beneath", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings);
    ImGui::End();
    look::DialogFrame frame;
    frame.width = CONTENT;
    frame.colours = &look_;
    const bool shown = look::begin_dialog("controls", frame);
    if (shown) {
      for (std::size_t i = 0; i < LANGUAGES.size(); ++i) {
        const Labels& l = LANGUAGES[i];
        Column& c = columns[i];
        const look::ItemScope scope(l.code);
        ImGui::PushID(l.code);
        if (i > 0) ImGui::SameLine(0, GAP);
        ImGui::BeginGroup();
        look::check(l.washout, c.washout);
        if (look::radio(l.all, c.all_pages).clicked) c.all_pages = true;
        if (look::radio(l.some, !c.all_pages).clicked) c.all_pages = false;
        look::slider("##zoom", c.zoom, 0.25f, 3, {.width = COLUMN, .track = look_.line, .grip = look_.accent});
        look::swatch_grid(look_, "colours", SWATCHES, c.colour, l.automatic);
        look::text_field("##pages", c.pages, {.width = COLUMN, .hint = "1-3, 5"});
        if (look::begin_drop_down("##size", l.pick, COLUMN)) {
          look::list_row("10", false);
          look::list_row("12", true);
          look::end_drop_down();
        }
        ImGui::EndGroup();
        ImGui::PopID();
      }
      ImGui::Dummy({0, 12});
      const look::ItemScope scope("buttons");
      const look::ButtonRow row = look::button_row(look_, CONTENT, {{"OK", true}, {"Abbrechen", false, true, true}});
      if (row.chosen) chosen = row.chosen;
      if (look::dialog_backdrop_clicked()) ++backdrop_clicks;
    }
    look::end_dialog(shown, false);
  }
  gui::Color clear_color() const override { return gui::Color::rgb(look_.canvas.r, look_.canvas.g, look_.canvas.b); }

  std::array<Column, 4> columns;
  std::optional<std::size_t> chosen;
  int backdrop_clicks = 0;

 private:
  look::Palette look_;
  look::Style style_;
};

class DialogFrame : public testsupport::GuiTest {
 protected:
  void prepare(gui::Loop& loop) override {
    auto baked = plattform::text::bake_interface_fonts(loop.fonts(), fonts_, {{"DejaVu Sans", 400, false, 15}}, 1.0f);
    ASSERT_TRUE(baked) << baked.error().message;
    loop.rebuild_fonts();
  }
  std::filesystem::path shots() const override { return testsupport::shot_dir("TARVOLO_SHOT_DIR", "look_shots"); }
  DialogApp& app() { return static_cast<DialogApp&>(*app_); }

  void open_dialog(const look::Palette& look, const look::Style& style) {
    look::forget_items();
    gui::WindowOptions o;
    o.inner_size = {WIDTH, HEIGHT};
    open(o, [&](gui::Context&) {
      auto made = std::make_unique<DialogApp>(look, style);
      app_ = made.get();
      return made;
    });
    repaint_frames_ = true;
    run(6);
  }

  plattform::text::FontLibrary fonts_;
  gui::App* app_ = nullptr;
};

TEST_F(DialogFrame, CentredOverADimmedBackdropInEachAppearanceAndLanguage) {
  struct Appearance {
    const char* name;
    look::Palette look;
    look::Style style;
  } const appearances[] = {
      {"light", look::Palette::of(false, false), look::Style::of(false)},
      {"white", look::Palette::of(false, true), look::Style::of(false)},
      {"dark", look::Palette::of(true, false), look::Style::of(true)},
  };
  for (const Appearance& a : appearances) {
    open_dialog(a.look, a.style);
    // The backdrop fades in over a sixth of a second of the toolkit's clock: twice that in
    // frames of the fixed frame time.
    ASSERT_GT(frame_seconds_, 0.0f);
    run(static_cast<int>(std::ceil(1.0 / 3 / frame_seconds_)));
    shot(std::string("look-dialog-") + a.name);
    const auto box = gui::top_popup();
    ASSERT_TRUE(box) << a.name;
    EXPECT_NEAR((box->min.x + box->max.x) / 2, WIDTH / 2, 1) << a.name;
    EXPECT_NEAR((box->min.y + box->max.y) / 2, HEIGHT / 2, 1) << a.name;
    // The window beneath shows darker through the backdrop, in the dark appearance too.
    const std::uint8_t* corner = last_shot_.pixel(4, 4);
    const int beneath = a.look.canvas.r + a.look.canvas.g + a.look.canvas.b;
    EXPECT_LT(corner[0] + corner[1] + corner[2], beneath * 0.9) << a.name;
    // The first button given sits at the right edge of the row, the next to its left.
    const gui::Rect ok = testsupport::item("buttons/OK"), cancel = testsupport::item("buttons/Abbrechen");
    EXPECT_NEAR(ok.max.x, box->max.x - 20, 1) << a.name;
    EXPECT_NEAR(cancel.max.x, ok.min.x - 8, 1) << a.name;
    const gui::Color background = gui::Color::rgb(a.look.panel.r, a.look.panel.g, a.look.panel.b);
    for (const Labels& l : LANGUAGES) {
      const std::string at = std::string(l.code) + "/";
      for (const char* key : {"zoom", "colours", "pages", "size"})
        EXPECT_GT(testsupport::ink(last_shot_, testsupport::item(at + key), background), 0.01) << a.name << " " << at << key;
      for (const std::string& key : {l.washout, l.all, l.some})
        EXPECT_GT(testsupport::ink(last_shot_, testsupport::item(at + key), background), 0.01) << a.name << " " << at << key;
    }
    EXPECT_EQ(testsupport::cut_glyphs({{0, 0}, {WIDTH, HEIGHT}}), std::vector<std::string>{}) << a.name;
    loop_.reset();
  }
}

TEST_F(DialogFrame, ClicksAndTypingReachTheControls) {
  open_dialog(look::Palette::of(false, false), look::Style::of(false));
  click_item("en/Washout");
  click_item("en/Pages:");
  click_item("en/colours/2");
  click_item("en/pages");
  type("2-4");
  run(3);
  const Column& c = app().columns[1];
  EXPECT_TRUE(c.washout);
  EXPECT_FALSE(c.all_pages);
  EXPECT_EQ(c.colour, (look::Color::rgb(0xC0, 0, 0)));
  EXPECT_EQ(c.pages, "2-4");
  EXPECT_FALSE(app().columns[0].washout) << "another column's control";
  EXPECT_EQ(app().chosen, std::nullopt);
  // Dragging the slider's grip to its right end.
  const gui::Rect zoom = testsupport::item("en/zoom");
  click({zoom.max.x - 1, testsupport::centre(zoom).y});
  EXPECT_GT(c.zoom, 2.5f);
}

TEST_F(DialogFrame, EnterChoosesTheDefaultButtonAndEscapeCancels) {
  open_dialog(look::Palette::of(false, false), look::Style::of(false));
  key(gui::Key::enter);
  EXPECT_EQ(app().chosen, std::optional<std::size_t>(0));
  app().chosen.reset();
  key(gui::Key::escape);
  EXPECT_EQ(app().chosen, std::optional<std::size_t>(1));
  app().chosen.reset();
  click_item("buttons/Abbrechen");
  EXPECT_EQ(app().chosen, std::optional<std::size_t>(1));
}

// Only a press beside the frame counts as a click on the backdrop; one on a control does not.
TEST_F(DialogFrame, AClickBesideTheFrameIsAClickOnTheBackdrop) {
  open_dialog(look::Palette::of(false, false), look::Style::of(false));
  click_item("en/Washout");
  click_item("buttons/OK");
  EXPECT_EQ(app().backdrop_clicks, 0);
  click({4, 4});
  EXPECT_EQ(app().backdrop_clicks, 1);
}

}  // namespace
}  // namespace dialog_test
