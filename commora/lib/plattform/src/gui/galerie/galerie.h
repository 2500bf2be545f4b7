// The gallery: every painting feature of the GUI layer in two windows. Used by the demo
// program, the screenshot tests and the benchmark.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "plattform/gui/context.h"
#include "plattform/gui/painter.h"
#include "plattform/gui/path.h"
#include "plattform/gui/texture.h"

namespace galerie {

using namespace plattform::gui;

// A path as plain operations, so that a reference renderer can draw the very same shape.
struct PathOp {
  enum Kind { move, line, cubic, close } kind;
  Vec2 p[3];
};

std::vector<PathOp> star(Vec2 center, float outer, float inner, int points);
std::vector<PathOp> pentagram(Vec2 center, float radius);  // self-intersecting
std::vector<PathOp> curvy_loop(Vec2 center, float radius);  // cubic curves crossing themselves
Path to_path(const std::vector<PathOp>& ops);

Image sample_picture(int width, int height);

inline const ViewportId dialog_id = ViewportId::derive("galerie", 1);

// A further page a program's library adds to the gallery: its tab's name and what it paints
// into the window's area below the tabs.
struct Page {
  std::string name;
  std::function<void(Context&, Painter&, Rect)> draw;
};

class App : public plattform::gui::App {
 public:
  // The painting features first; `shown` picks the page at the start (0 for them, k for
  // pages[k - 1]).
  explicit App(Context& ctx, std::vector<Page> pages = {}, std::size_t shown = 0);
  void draw(Context& ctx) override;
  Color clear_color() const override { return Color::rgb(246, 246, 248); }

  int clicks_main = 0;
  int clicks_dialog = 0;
  bool show_dialog = true;
  std::size_t shown = 0;

 private:
  void draw_dialog(Context& ctx);
  Texture picture_;
  std::vector<Page> pages_;
};

void paint_showcase(Painter& p, Rect area, ImTextureID picture);

}  // namespace galerie
