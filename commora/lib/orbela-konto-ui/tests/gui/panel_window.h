// What the panel window tests share: a loop with interface fonts baked and installed as the
// panel families, frames, scripted pointer, and PNG screenshots in $KONTO_UI_SHOT_DIR (else a
// temporary folder) for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <imgui/imgui.h>

#include "konto_ui/draw.h"
#include "konto_ui/fonts.h"
#include "plattform/gui/loop.h"
#include "plattform/text/interface_fonts.h"
#include "testsupport/shots.h"
#include "testsupport/window.h"

namespace konto_ui::testing_support {

namespace gui = plattform::gui;
namespace pt = plattform::text;

inline look::Palette light_palette() {
  using C = gui::Color;
  return {.text = C::rgb(32, 32, 32), .muted = C::rgb(100, 100, 100), .line = C::rgb(205, 205, 205),
          .accent = C::rgb(15, 108, 189), .on_accent = C::rgb(255, 255, 255), .link = C::rgb(15, 108, 189),
          .hover = C::premultiplied(0, 0, 0, 15), .surface = C::rgb(255, 255, 255), .danger = C::rgb(192, 69, 62)};
}
inline look::Palette dark_palette() {
  using C = gui::Color;
  return {.text = C::rgb(235, 235, 235), .muted = C::rgb(160, 160, 160), .line = C::rgb(80, 80, 80),
          .accent = C::rgb(76, 160, 240), .on_accent = C::rgb(255, 255, 255), .link = C::rgb(110, 180, 250),
          .hover = C::premultiplied(22, 22, 22, 22), .surface = C::rgb(45, 45, 48), .danger = C::rgb(230, 110, 100),
          .dark = true};
}

// Draws `body` every frame into one undecorated toolkit window that covers the whole view.
class PanelApp : public gui::App {
 public:
  using Body = std::function<void(gui::Context&)>;
  PanelApp(Body body, std::shared_ptr<const std::vector<fonts::BakedFont>> baked)
      : body_(std::move(body)), baked_(std::move(baked)) {}
  gui::Color clear_color() const override { return gui::Color::rgb(128, 128, 128); }
  void draw(gui::Context& ctx) override {
    if (!installed_ && !baked_->empty()) {
      fonts::FontDefinitions defs;
      defs.families[fonts::Family::proportional()] = {"interface"};
      fonts::add_fonts(defs);
      fonts::use_fonts(defs, *baked_);
      installed_ = true;
    }
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::Begin("##panel", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImGui::PopStyleVar();
    body_(ctx);
    ImGui::End();
  }

 private:
  Body body_;
  std::shared_ptr<const std::vector<fonts::BakedFont>> baked_;
  bool installed_ = false;
};

// The panel application in a window of the test's own, with the panel fonts baked.
class PanelWindowTest : public testsupport::GuiTest {
 protected:
  // Changes made from outside show without input of their own.
  PanelWindowTest() { repaint_frames_ = true; }
  ~PanelWindowTest() override { loop_.reset(); }  // before the font library its atlas reads
  std::filesystem::path shots() const override {
    return testsupport::shot_dir("KONTO_UI_SHOT_DIR", "konto_ui_shots");
  }

  void open(gui::Vec2 size, PanelApp::Body body) {
    gui::WindowOptions o;
    o.title = "Orbela";
    o.inner_size = size;
    o.position = gui::Vec2{20, 20};
    auto baked = std::make_shared<std::vector<fonts::BakedFont>>();
    GuiTest::open(o, [body, baked](gui::Context&) { return std::make_unique<PanelApp>(body, baked); });
    ASSERT_TRUE(loop_);
    bake(*baked);
    run(3);
  }
  void bake(std::vector<fonts::BakedFont>& out) {
    std::string family = library_.find("Inter", 600, false) ? "Inter" : "DejaVu Sans";
    int semibold = family == "Inter" ? 600 : 700;
    std::vector<pt::InterfaceFontSpec> specs;
    std::vector<std::pair<fonts::Family, float>> keys;
    for (float s : {11.0f, 13.0f, 15.0f}) {
      specs.push_back({family, 400, false, s});
      keys.push_back({fonts::Family::named(fonts::REGULAR_FAMILY), s});
    }
    for (float s : {6.0f, 13.0f, 15.0f, 20.0f, 28.0f}) {
      specs.push_back({family, semibold, false, s});
      keys.push_back({fonts::Family::named(fonts::SEMIBOLD_FAMILY), s});
    }
    auto fonts = pt::bake_interface_fonts(loop_->fonts(), library_, specs, 1.0f);
    ASSERT_TRUE(fonts) << fonts.error().message;
    for (std::size_t i = 0; i < keys.size(); ++i) out.push_back({keys[i].first, keys[i].second, (*fonts)[i]});
    out.push_back({fonts::Family::proportional(), 13, (*fonts)[1]});
    loop_->rebuild_fonts();
  }
  void move(gui::Vec2 at) {
    loop_->inject(gui::ViewportId::root(), gui::Event::moved(at));
    run(3);
  }
  void click(gui::Vec2 at) {
    move(at);
    loop_->inject(gui::ViewportId::root(), gui::Event::button_event(gui::PointerButton::primary, true, at));
    run(1);
    loop_->inject(gui::ViewportId::root(), gui::Event::button_event(gui::PointerButton::primary, false, at));
    run(3);
  }
  // A click on the middle of the item drawn at this id path.
  void click_item(std::string_view path) { click(testsupport::centre(testsupport::item(path))); }
  void type(const std::string& text) {
    loop_->inject(gui::ViewportId::root(), gui::Event::text_event(text));
    run(3);
  }
  gui::Image shot(const std::string& name) {
    run(2);
    auto image = loop_->screenshot(gui::ViewportId::root());
    EXPECT_TRUE(image) << image.error().message;
    if (!image) return {};
    testsupport::save_shot(*image, shots(), name);
    return std::move(*image);
  }

  pt::FontLibrary library_;
};

}  // namespace konto_ui::testing_support
