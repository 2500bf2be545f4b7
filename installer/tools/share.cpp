// Writes one program's desktop entry and icon as the suite archive carries them:
// <folder>/share/applications/<id>.desktop and <folder>/share/icons/hicolor/<n>x<n>/apps/<id>.png.
#include <filesystem>
#include <iostream>
#include <string>

#include "installer/desktop.h"
#include "plattform/files.h"
#include "plattform/gui/loop.h"
#include "plattform/gui/viewport.h"

#if defined(SHARE_CELLARO)
#include "app/icon.h"
static std::optional<plattform::gui::Image> program_picture() { return app::decode_png(app::icon_png()); }
#elif defined(SHARE_POSTIVA)
#include "app/icon.h"
static std::optional<plattform::gui::Image> program_picture() { return app::icon(); }
#else
#include "app/window.h"
static std::optional<plattform::gui::Image> program_picture() { return app::icon_image(); }
#endif

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::string id = plattform::gui::program_app_id(SHARE_NAME);
  const auto image = program_picture();
  if (!image || image->width <= 0) {
    std::cerr << SHARE_NAME << ": no icon\n";
    return 1;
  }
  const std::string side = std::to_string(image->width);
  const auto icons = folder / "share/icons/hicolor" / (side + "x" + side) / "apps";
  const auto apps = folder / "share/applications";
  std::filesystem::create_directories(icons);
  std::filesystem::create_directories(apps);
  if (auto w = plattform::gui::write_png(*image, (icons / (id + ".png")).string()); !w) {
    std::cerr << w.error() << "\n";
    return 1;
  }
  const std::string entry =
      installer::desktop_entry({SHARE_NAME, id, SHARE_EXEC, SHARE_GENERIC, SHARE_GENERIC_DE, SHARE_CATEGORIES});
  if (auto w = plattform::atomic_write(apps / (id + ".desktop"), entry); !w) {
    std::cerr << w.error() << "\n";
    return 1;
  }
  std::cout << id << "\n";
  return 0;
}
