// What the program is built from, as its Debian packages name it (see the CMake files and
// scripts/packages), and the list drawn from it.
#include "about/credits.h"

#include <imgui/imgui.h>

#include <string>

#include "i18n/i18n.h"

namespace about {

namespace {

constexpr Credit CREDITS[] = {
    {"Dear ImGui", "Omar Cornut und Mitwirkende", "MIT-Lizenz", "libimgui-dev", ""},
    {"SDL2", "Sam Lantinga und Mitwirkende", "zlib-Lizenz", "libsdl2-2.0-0", "libSDL2-2.0.so"},
    {"libglvnd (OpenGL)", "NVIDIA Corporation", "MIT-Lizenz", "libglvnd0", "libOpenGL.so"},
    {"GLU", "Silicon Graphics", "SGI-Lizenz B 2.0", "libglu1-mesa", "libGLU.so"},
    {"GTK 3", "Das GNOME-Projekt", "LGPL 2.1 oder neuer", "libgtk-3-0", "libgtk-3.so"},
    {"GLib", "Das GNOME-Projekt", "LGPL 2.1 oder neuer", "libglib2.0-0", "libglib-2.0.so"},
    {"Pango", "Das GNOME-Projekt", "LGPL 2.1 oder neuer", "libpango-1.0-0", "libpango-1.0.so"},
    {"libnotify", "Das GNOME-Projekt", "LGPL 2.1 oder neuer", "libnotify4", "libnotify.so"},
    {"cairo", "Das cairo-Projekt", "LGPL 2.1 oder MPL 1.1", "libcairo2", "libcairo.so"},
    {"Xlib, XCB", "Die X.Org Foundation", "MIT-Lizenz", "libx11-6", "libX11.so"},
    {"xkbcommon", "Die X.Org Foundation", "MIT-Lizenz", "libxkbcommon0", "libxkbcommon.so"},
    {"FreeType", "Das FreeType-Projekt", "FreeType-Lizenz", "libfreetype6", "libfreetype.so"},
    {"HarfBuzz", "Behdad Esfahbod und Mitwirkende", "MIT-Lizenz", "libharfbuzz0b", "libharfbuzz.so"},
    {"Fontconfig", "Keith Packard und Mitwirkende", "MIT-Lizenz", "libfontconfig1", "libfontconfig.so"},
    {"ICU", "Unicode, Inc.", "MIT-Lizenz", "libicu72", "libicuuc.so"},
    {"libpng", "Die PNG-Entwicklergruppe", "libpng-Lizenz", "libpng16-16", "libpng16.so"},
    {"libjpeg-turbo", "Die libjpeg-turbo-Entwickler", "IJG-, BSD- und zlib-Lizenz", "libturbojpeg0", "libturbojpeg.so"},
    {"giflib", "Eric S. Raymond und Mitwirkende", "MIT-Lizenz", "libgif7", "libgif.so"},
    {"libwebp", "Google LLC", "BSD-Lizenz mit drei Klauseln", "libwebp7", "libwebp.so"},
    {"libtiff", "Sam Leffler und Silicon Graphics", "libtiff-Lizenz", "libtiff6", "libtiff.so"},
    {"stb", "Sean Barrett", "MIT-Lizenz oder gemeinfrei", "libstb0", "libstb.so"},
    {"minizip", "Gilles Vollant und Mathias Svensson", "zlib-Lizenz", "libminizip1", "libminizip.so"},
    {"zlib", "Jean-loup Gailly und Mark Adler", "zlib-Lizenz", "zlib1g", "libz.so"},
    {"Poppler", "Die Poppler-Entwickler", "GPL 2 oder GPL 3", "libpoppler-cpp0v5", "libpoppler-cpp.so"},
    {"qpdf", "Jay Berkenbilt", "Apache-Lizenz 2.0", "libqpdf29", "libqpdf.so"},
    {"CUPS", "Apple Inc.", "Apache-Lizenz 2.0", "libcups2", "libcups.so"},
    {"{fmt}", "Victor Zverovich und Mitwirkende", "MIT-Lizenz", "libfmt9", "libfmt.so"},
    {"JSON for Modern C++", "Niels Lohmann", "MIT-Lizenz", "nlohmann-json3-dev", ""},
    {"expected", "Sy Brand", "CC0 1.0", "libexpected-dev", ""},
    {"DejaVu Sans", "Das DejaVu-Team", "Bitstream-Vera-Lizenz", "fonts-dejavu-core", ""},
    {"Liberation, Carlito, Caladea", "Schriften des Systems, nicht mitgeliefert", "", "", ""},
};

}  // namespace

std::span<const Credit> credits() { return CREDITS; }

std::string credit_line(const Credit& c) {
  std::string line(i18n::t(c.author));
  if (!c.licence.empty()) line += ", " + std::string(i18n::t(c.licence));
  return line;
}

void credits_list(plattform::gui::Color text, plattform::gui::Color dim) {
  const float base = ImGui::GetFontSize();
  for (const Credit& c : credits()) {
    // The window has one interface face: the name is drawn twice half a point apart.
    ImGui::SetWindowFontScale(12 / base);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::PushStyleColor(ImGuiCol_Text, text.to_im());
    ImGui::TextUnformatted(c.name.data(), c.name.data() + c.name.size());
    ImGui::PopStyleColor();
    ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), ImGui::GetFontSize(), {at.x + 0.5f, at.y}, text.to_im(),
                                        c.name.data(), c.name.data() + c.name.size());
    ImGui::SetWindowFontScale(11 / base);
    const std::string line = credit_line(c);
    ImGui::PushStyleColor(ImGuiCol_Text, dim.to_im());
    ImGui::TextWrapped("%s", line.c_str());
    ImGui::PopStyleColor();
    ImGui::SetWindowFontScale(1);
    ImGui::Dummy({0, 3});
  }
}

}  // namespace about
