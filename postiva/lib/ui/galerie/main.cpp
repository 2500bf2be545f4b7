// postiva_ui_galerie: the kit's gallery with Postiva's page of icons and fonts shown first.
#include <cstdio>

#include "plattform/gui/loop.h"
#include "plattform/signals.h"
#include "sheet.h"

int main() {
  plattform::ignore_broken_pipes();
  plattform::gui::WindowOptions o;
  o.title = "Postiva – Galerie";
  o.inner_size = {postiva::ui::sheet::WIDTH, postiva::ui::sheet::HEIGHT};
  o.app_id = "postiva-galerie";
  postiva::ui::theme::Fonts fonts;
  plattform::text::FontLibrary library;
  auto loop = plattform::gui::Loop::create(o, [&fonts](plattform::gui::Context& ctx) {
    return std::make_unique<galerie::App>(ctx, std::vector<galerie::Page>{postiva::ui::sheet::page(fonts)}, 1);
  });
  if (!loop) {
    std::fprintf(stderr, "postiva_ui_galerie: %s\n", loop.error().message.c_str());
    return 1;
  }
  auto installed = postiva::ui::theme::install_fonts((*loop)->fonts(), library, 1);
  if (!installed) {
    std::fprintf(stderr, "postiva_ui_galerie: %s\n", installed.error().message.c_str());
    return 1;
  }
  fonts = std::move(*installed);
  (*loop)->rebuild_fonts();
  (*loop)->run();
  return 0;
}
