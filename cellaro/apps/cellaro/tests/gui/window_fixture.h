// What the window tests share: a loop opened with the interface fonts, a Cellaro window like
// the program's own at a fixed place, frames, scripted pointer and keys, and PNG screenshots
// in $CELLARO_SHOT_DIR (else a temporary folder) for a person to look at.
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

// Characters of the last frame drawn inside the region as the fonts' stand-in glyph ("�",
// or "?" where that is missing): text whose characters no baked font had. Named by position.
inline std::vector<std::string> missing_glyphs(plattform::gui::Rect region) {
  if (ImGui::GetCurrentContext() == nullptr) return {"no toolkit context"};
  const ImDrawData* data = ImGui::GetDrawData();
  if (data == nullptr || !data->Valid) return {"no frame drawn"};
  std::set<std::pair<float, float>> stand_ins;  // texture corners of every font's stand-in
  for (const ImFont* font : ImGui::GetIO().Fonts->Fonts)
    if (font->FallbackGlyph != nullptr) stand_ins.emplace(font->FallbackGlyph->U0, font->FallbackGlyph->V0);
  std::vector<std::string> missing;
  for (int l = 0; l < data->CmdListsCount; ++l) {
    const ImDrawList* list = data->CmdLists[l];
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback != nullptr || cmd.TextureId != ImGui::GetIO().Fonts->TexID) continue;
      const unsigned end_index = cmd.IdxOffset + cmd.ElemCount;
      for (unsigned i = cmd.IdxOffset; i + 6 <= end_index; i += 3) {
        // Glyphs are quads: (v, v+1, v+2), (v, v+2, v+3) with v at the texture's top left.
        const ImDrawIdx* t = &list->IdxBuffer[static_cast<int>(i)];
        if (t[1] != t[0] + 1 || t[2] != t[0] + 2 || t[3] != t[0] || t[4] != t[0] + 2 || t[5] != t[0] + 3) continue;
        const ImDrawVert& a = list->VtxBuffer[static_cast<int>(cmd.VtxOffset + t[0])];
        if (a.pos.x < region.min.x || a.pos.x >= region.max.x || a.pos.y < region.min.y || a.pos.y >= region.max.y)
          continue;
        if (stand_ins.count({a.uv.x, a.uv.y}) != 0)
          missing.push_back("a stand-in glyph at " + std::to_string(static_cast<int>(a.pos.x)) + "," +
                            std::to_string(static_cast<int>(a.pos.y)));
      }
    }
  }
  return missing;
}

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
                                      return Window::requested(c, a);
                                    });
    });
  }
  // Any other application in the test's window. A window of an earlier start goes first:
  // its end quits the window system under a loop opened before it.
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

  // A screenshot of the window saved as `<name>.png`, with the fonts it draws baked; kept
  // in last_shot_.
  void shot(const std::string& name, plattform::gui::ViewportId id = plattform::gui::ViewportId::root()) {
    auto image = settled_screenshot(*loop_, id);
    ASSERT_TRUE(image) << image.error().message;
    last_shot_ = std::move(*image);
    save_shot(last_shot_, name);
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
