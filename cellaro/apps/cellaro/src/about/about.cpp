// The about window: painted shapes and texts over the window's panel, a link to the
// publisher, and a second page that lists the libraries the program links with their
// licences.
#include "about/about.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "dialogs/ui.h"
#include "i18n/i18n.h"
#include "look/framed.h"
#include "look/items.h"
#include "look/window.h"
#include "plattform/gui/services.h"

namespace about {

namespace gui = plattform::gui;

namespace {

const gui::Vec2 SIZE{320, 400};
constexpr float RADIUS = 170;

// What the program links (see the CMake files and scripts/packages), nothing more.
constexpr Library LIBRARIES[] = {
    {"Dear ImGui", "MIT", "User interface"},
    {"SDL2", "zlib", "Windows and input"},
    {"OpenGL (libglvnd, Mesa GLU)", "MIT, SGI Free Software License B 2.0", "Drawing"},
    {"libpng", "PNG Reference Library License v2", "Pictures"},
    {"libjpeg-turbo", "IJG License, BSD-3-Clause, zlib", "Pictures"},
    {"giflib", "MIT", "Pictures"},
    {"libwebp", "BSD-3-Clause", "Pictures"},
    {"libtiff", "libtiff License", "Pictures"},
    {"stb_image", "MIT / Public Domain", "Pictures"},
    {"FreeType", "FreeType License (FTL)", "Fonts"},
    {"HarfBuzz", "MIT", "Text shaping"},
    {"Fontconfig", "MIT", "Font lookup"},
    {"ICU", "Unicode License v3", "Unicode and languages"},
    {"GTK 3 (mit GLib, Pango, ATK, GdkPixbuf)", "LGPL 2.1 or later", "File dialogs and alerts"},
    {"cairo", "LGPL 2.1 or MPL 1.1", "through GTK 3"},
    {"libnotify", "LGPL 2.1 or later", "Notifications"},
    {"minizip", "zlib", "Excel files (ZIP)"},
    {"zlib", "zlib", "Compression"},
    {"nlohmann/json", "MIT", "Settings and layout"},
    {"{fmt}", "MIT", "Texts"},
    {"tl::expected", "CC0 1.0", "Error values"},
};

std::unique_ptr<gui::Launcher>& launcher() {
  static std::unique_ptr<gui::Launcher> l = gui::make_xdg_launcher();
  return l;
}

// A text that acts like a link: accent colour, pointing hand, a click area 4 points larger.
bool link(gui::Painter& p, const char* id, std::string_view text, gui::Vec2 top_centre, float size,
          theme::Color color) {
  gui::Vec2 s = ui::measure(text, theme::Family::Regular, size);
  gui::Rect r{{std::round(top_centre.x - s.x / 2), top_centre.y}, {0, 0}};
  r.max = {r.min.x + s.x, r.min.y + s.y};
  gui::Rect area = r.expand(4);
  ImGui::SetCursorScreenPos(area.min);
  const look::Response hit = look::hit_area(id, area.size());
  if (hit.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  p.text(r.min, color, text, size, theme::font(theme::Family::Regular, size));
  return hit.clicked;
}

void front(bool&, const gui::Texture& icon, const look::Palette& pal, gui::Rect panel, bool& licences) {
  gui::Painter p(ImGui::GetWindowDrawList());
  const float L = panel.min.x, T = panel.min.y, R = panel.max.x, B = panel.max.y;
  const float cx = (L + R) / 2, cy = T + 112;
  sheet_grid(p, {cx, cy}, T, pal.dark ? theme::rgb(255, 255, 255) : theme::rgb(0, 0, 0));
  p.shadow({{cx - 46, cy - 36}, {cx + 46, cy + 56}}, 26, 26,
           gui::Color::premultiplied(0, 0, 0, pal.dark ? 120 : 40));
  if (icon.valid()) p.image(icon.id(), {{cx - 58, cy - 58}, {cx + 58, cy + 58}});

  ui::text_centred(p, cx, cy + 80, "Cellaro", theme::Family::Semibold, 24, pal.text);
  std::string version = i18n::tf("Version {}", std::string(VERSION) + " (" + std::string(BUILD_DATE) + ")");
  ui::text_centred(p, cx, cy + 114, version, theme::Family::Regular, 12, pal.muted);
  ui::text_centred(p, cx, cy + 144, i18n::t("Tables, charts and data."), theme::Family::Regular, 12.5f,
                   pal.text);
  ui::text_centred(p, cx, cy + 162, i18n::t("Part of Tarvolo."), theme::Family::Regular, 12.5f, pal.text);
  p.line({cx - 70, cy + 198}, {cx + 70, cy + 198}, pal.line, 0.5f);

  std::string_view site = SITE;
  std::string_view shown = site.substr(site.find("//") + 2);
  if (link(p, "site", shown, {cx, cy + 214}, 12, pal.accent)) (void)launcher()->open_url(std::string(site));
  if (link(p, "licences", i18n::t("Libraries Used"), {cx, cy + 234}, 11, pal.muted))
    licences = true;

  std::string_view rights = i18n::t(RIGHTS);
  gui::Vec2 s = ui::measure(rights, theme::Family::Regular, 10.5f);
  p.text({std::round(cx - s.x / 2), std::round(B - 30 - s.y / 2)}, pal.faint, rights, 10.5f,
         theme::font(theme::Family::Regular, 10.5f));
}

void back(const look::Palette& pal, gui::Rect panel, bool& licences) {
  ImGui::SetCursorScreenPos({panel.min.x + 20, panel.min.y + 36});  // below the close button
  ImFont* semibold = theme::font(theme::Family::Semibold, 13);
  if (semibold != nullptr) ImGui::PushFont(semibold);
  std::string_view heading = i18n::t("Libraries Used");
  ImGui::TextUnformatted(heading.data(), heading.data() + heading.size());
  if (semibold != nullptr) ImGui::PopFont();
  ImGui::SetCursorScreenPos({panel.min.x + 20, ImGui::GetCursorScreenPos().y + 4});
  ImGui::BeginChild("##libraries", {panel.width() - 40, panel.height() - 118}, false);
  for (const Library& lib : libraries()) {
    if (semibold != nullptr) ImGui::PushFont(theme::font(theme::Family::Semibold, 12));
    ImGui::TextUnformatted(lib.name.data(), lib.name.data() + lib.name.size());
    if (semibold != nullptr) ImGui::PopFont();
    std::string line = std::string(i18n::t(lib.use)) + " · " + std::string(i18n::t(lib.licence));
    ImGui::PushStyleColor(ImGuiCol_Text, pal.muted.to_im());
    ImGui::TextWrapped("%s", line.c_str());
    ImGui::PopStyleColor();
  }
  ImGui::EndChild();
  ImGui::SetCursorScreenPos({panel.max.x - 120, panel.max.y - 44});
  std::string label = std::string(i18n::t("Back")) + "##back";
  if (look::framed_button(label, {100, 0}).clicked) licences = false;
}

}  // namespace

std::span<const Library> libraries() { return LIBRARIES; }

float grid_alpha(float d) {
  float k = std::max(0.0f, 1.0f - d / RADIUS);
  return 0.09f * std::pow(std::min(k, 1.0f), 1.6f);
}

void sheet_grid(gui::Painter& p, gui::Vec2 c, float top, theme::Color base) {
  auto segments = [&](gui::Vec2 a, gui::Vec2 b) {
    float length = std::hypot(b.x - a.x, b.y - a.y);
    int n = static_cast<int>(std::ceil(length / 6));
    for (int i = 0; i < n; ++i) {
      float t0 = static_cast<float>(i) / n, t1 = static_cast<float>(i + 1) / n;
      gui::Vec2 s{a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0};
      gui::Vec2 e{a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1};
      float alpha = grid_alpha(std::hypot((s.x + e.x) / 2 - c.x, (s.y + e.y) / 2 - c.y));
      if (alpha <= 0.002f) continue;
      auto ch = [alpha](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::clamp(v * alpha + 0.5f, 0.0f, 255.0f));
      };
      p.line(s, e, gui::Color::premultiplied(ch(base.r), ch(base.g), ch(base.b), ch(base.a)), 1);
    }
  };
  for (float x = c.x - RADIUS; x <= c.x + RADIUS; x += 34)
    segments({x, std::max(c.y - RADIUS, top)}, {x, c.y + RADIUS});
  for (float y = c.y - RADIUS; y <= c.y + RADIUS; y += 17) segments({c.x - RADIUS, y}, {c.x + RADIUS, y});
}

void content(bool& open, const gui::Texture& icon, const look::Palette& pal, gui::Context& ctx) {
  ui::dress(pal);
  if (look::begin_window_frame(ctx, open, "##about", pal.panel, {0, 0})) {
    look::ItemScope scope("about");
    ImGuiViewport* vp = ImGui::GetMainViewport();
    gui::Rect panel{vp->Pos, {vp->Pos.x + vp->Size.x, vp->Pos.y + vp->Size.y}};
    ImGuiStorage* storage = ImGui::GetStateStorage();
    ImGuiID page = ImGui::GetID("##licences");
    bool licences = storage->GetBool(page, false);
    if (licences)
      back(pal, panel, licences);
    else
      front(open, icon, pal, panel, licences);
    storage->SetBool(page, licences);
    // The window has no system title bar: its own close button sits where that one would.
    gui::Rect close{{panel.min.x + 10, panel.min.y + 10}, {panel.min.x + 24, panel.min.y + 24}};
    ImGui::SetCursorScreenPos(close.min);
    const look::Response closer = look::hit_area("##close", close.size());
    if (closer.clicked) open = false;
    gui::Painter p(ImGui::GetWindowDrawList());
    gui::Vec2 c{(close.min.x + close.max.x) / 2, (close.min.y + close.max.y) / 2};
    p.circle_filled(c, 6, theme::rgb(255, 95, 87));
    if (closer.hovered) {
      p.line({c.x - 2.5f, c.y - 2.5f}, {c.x + 2.5f, c.y + 2.5f}, theme::rgb(77, 0, 0), 1.2f);
      p.line({c.x - 2.5f, c.y + 2.5f}, {c.x + 2.5f, c.y - 2.5f}, theme::rgb(77, 0, 0), 1.2f);
    }
    ctx.set_hit_regions(ctx.current_viewport(), {{{panel.min, {panel.max.x, panel.min.y + 28}}, gui::HitKind::drag},
                                                  {close.expand(2), gui::HitKind::normal}});
  }
  look::end_window_frame(ctx, open);
}

void show(gui::Context& ctx, bool& open, const gui::Texture& icon, theme::Look look) {
  // The window keeps `open` and the picture; the child window is drawn in its own frames.
  bool* o = &open;
  const gui::Texture* i = &icon;
  ui::show_child(ctx, "about", ui::fixed_window(std::string(i18n::t("About Cellaro")), SIZE), 80,
                 [o, i, look](gui::Context& c) { content(*o, *i, ui::palette(look), c); });
}

}  // namespace about
