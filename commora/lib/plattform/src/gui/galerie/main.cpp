// plattform_galerie: shows the GUI layer's painting features in two windows.
#include <cstdio>

#include "galerie.h"
#include "plattform/gui/loop.h"
#include "plattform/signals.h"

int main() {
  plattform::ignore_broken_pipes();
  plattform::gui::WindowOptions o;
  o.title = "Plattform-Galerie";
  o.inner_size = {880, 640};
  o.min_size = plattform::gui::Vec2(480, 360);
  o.app_id = "plattform-galerie";
  auto r = plattform::gui::run(o, [](plattform::gui::Context& ctx) { return std::make_unique<galerie::App>(ctx); });
  if (!r) {
    std::fprintf(stderr, "plattform_galerie: %s\n", r.error().message.c_str());
    return 1;
  }
  return 0;
}
