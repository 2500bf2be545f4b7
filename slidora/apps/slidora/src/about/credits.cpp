// What the program is built from, as its Debian packages name it (see the CMake files and
// scripts/packages), and the list drawn from it.
#include "about/credits.h"

#include <imgui/imgui.h>

#include <string>

#include "slidora/i18n/i18n.h"

namespace about {

namespace {

constexpr Credit CREDITS[] = {
    {"Dear ImGui", "Omar Cornut and contributors", "MIT License", "libimgui-dev", ""},
    {"SDL2", "Sam Lantinga and contributors", "zlib License", "libsdl2-2.0-0", "libSDL2-2.0.so"},
    {"libglvnd (OpenGL)", "NVIDIA Corporation", "MIT License", "libglvnd0", "libOpenGL.so"},
    {"GLU", "Silicon Graphics", "SGI Free Software License B 2.0", "libglu1-mesa", "libGLU.so"},
    {"GTK 3", "The GNOME Project", "LGPL 2.1 or later", "libgtk-3-0", "libgtk-3.so"},
    {"GLib", "The GNOME Project", "LGPL 2.1 or later", "libglib2.0-0", "libglib-2.0.so"},
    {"Pango", "The GNOME Project", "LGPL 2.1 or later", "libpango-1.0-0", "libpango-1.0.so"},
    {"libnotify", "The GNOME Project", "LGPL 2.1 or later", "libnotify4", "libnotify.so"},
    {"cairo", "The cairo project", "LGPL 2.1 or MPL 1.1", "libcairo2", "libcairo.so"},
    {"Xlib, XCB", "The X.Org Foundation", "MIT License", "libx11-6", "libX11.so"},
    {"xkbcommon", "The X.Org Foundation", "MIT License", "libxkbcommon0", "libxkbcommon.so"},
    {"FreeType", "The FreeType Project", "FreeType License", "libfreetype6", "libfreetype.so"},
    {"HarfBuzz", "Behdad Esfahbod and contributors", "MIT License", "libharfbuzz0b", "libharfbuzz.so"},
    {"Fontconfig", "Keith Packard and contributors", "MIT License", "libfontconfig1", "libfontconfig.so"},
    {"ICU", "Unicode, Inc.", "MIT License", "libicu72", "libicuuc.so"},
    {"libpng", "The PNG Development Group", "libpng License", "libpng16-16", "libpng16.so"},
    {"libjpeg-turbo", "The libjpeg-turbo developers", "IJG, BSD and zlib licences", "libturbojpeg0", "libturbojpeg.so"},
    {"giflib", "Eric S. Raymond and contributors", "MIT License", "libgif7", "libgif.so"},
    {"libwebp", "Google LLC", "BSD 3-Clause License", "libwebp7", "libwebp.so"},
    {"libtiff", "Sam Leffler and Silicon Graphics", "libtiff License", "libtiff6", "libtiff.so"},
    {"stb", "Sean Barrett", "MIT License or public domain", "libstb0", "libstb.so"},
    {"minizip", "Gilles Vollant and Mathias Svensson", "zlib License", "libminizip1", "libminizip.so"},
    {"zlib", "Jean-loup Gailly and Mark Adler", "zlib License", "zlib1g", "libz.so"},
    {"Poppler", "The Poppler developers", "GPL 2 or GPL 3", "libpoppler-cpp0v5", "libpoppler-cpp.so"},
    {"qpdf", "Jay Berkenbilt", "Apache License 2.0", "libqpdf29", "libqpdf.so"},
    {"CUPS", "Apple Inc.", "Apache License 2.0", "libcups2", "libcups.so"},
    {"{fmt}", "Victor Zverovich and contributors", "MIT License", "libfmt9", "libfmt.so"},
    {"JSON for Modern C++", "Niels Lohmann", "MIT License", "nlohmann-json3-dev", ""},
    {"expected", "Sy Brand", "CC0 1.0", "libexpected-dev", ""},
    {"DejaVu Sans", "The DejaVu team", "Bitstream Vera License", "fonts-dejavu-core", ""},
    {"Liberation, Carlito, Caladea", "System fonts, not included", "", "", ""},
};

}  // namespace

std::span<const Credit> credits() { return CREDITS; }

std::string credit_line(const Credit& c) {
  std::string line(slidora::i18n::t(c.author));
  if (!c.licence.empty()) line += ", " + std::string(slidora::i18n::t(c.licence));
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
