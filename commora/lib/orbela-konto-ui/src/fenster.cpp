// Window buttons and resize edges. On Linux a resize is the window system's: the areas become
// hit regions of the window (SDL_SetWindowHitTest), so a press there starts a native resize.
#include "konto_ui/fenster.h"

#include <imgui/imgui.h>

#include <cmath>
#include <string>
#include <vector>

#include "plattform/gui/painter.h"
#include "look/widgets.h"

namespace konto_ui::fenster {

namespace gui = plattform::gui;
using text::Lang;

namespace {

struct Labels {
  std::string_view en, de, tr, pl;
};
constexpr Labels MINIMIZE{"Minimize", "Minimieren", "Simge Durumuna Küçült", "Minimalizuj"};
constexpr Labels MAXIMIZE{"Maximize", "Maximieren", "Ekranı Kapla", "Maksymalizuj"};
constexpr Labels RESTORE{"Restore Down", "Verkleinern", "Önceki Boyut", "Przywróć w dół"};
constexpr Labels CLOSE{"Close", "Schließen", "Kapat", "Zamknij"};

std::string_view in(const Labels& l, Lang lang) {
  switch (lang) {
    case Lang::En: return l.en;
    case Lang::De: return l.de;
    case Lang::Tr: return l.tr;
    case Lang::Pl: return l.pl;
  }
  return l.en;
}

bool zero(Color c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0; }

void icon(gui::Painter& p, Knopf k, bool maximized, ImVec2 c, Color col) {
  switch (k) {
    case Knopf::Minimize: p.line({c.x - 5, c.y}, {c.x + 5, c.y}, col, 1); break;
    case Knopf::Maximize:
      if (!maximized) {
        p.rect_stroke({{c.x - 5, c.y - 5}, {c.x + 5, c.y + 5}}, col, 1, 1);
      } else {
        p.rect_stroke({{c.x - 5, c.y - 3}, {c.x + 3, c.y + 5}}, col, 1, 1);
        ImVec2 pts[] = {{c.x - 3, c.y - 3}, {c.x - 3, c.y - 5}, {c.x + 5, c.y - 5}, {c.x + 5, c.y + 3}, {c.x + 3, c.y + 3}};
        p.list()->AddPolyline(pts, 5, col.to_im(), ImDrawFlags_None, 1);
      }
      break;
    case Knopf::Close:
      p.line({c.x - 5, c.y - 5}, {c.x + 5, c.y + 5}, col, 1);
      p.line({c.x + 5, c.y - 5}, {c.x - 5, c.y + 5}, col, 1);
      break;
  }
}

ImGuiMouseCursor cursor_of(gui::HitKind k);

}  // namespace

bool eigene_leiste() { return VORGABE.load(std::memory_order_relaxed) == 1; }

std::string_view label(Knopf k, bool maximized, Lang lang) {
  switch (k) {
    case Knopf::Minimize: return in(MINIMIZE, lang);
    case Knopf::Maximize: return in(maximized ? RESTORE : MAXIMIZE, lang);
    case Knopf::Close: return in(CLOSE, lang);
  }
  return {};
}

float pixel_centre(float v, float scale) {
  if (scale <= 0) scale = 1;
  return (std::round(v * scale - 0.5f) + 0.5f) / scale;
}

float knoepfe(gui::Context& ctx, Rect band, const ButtonColours& colours, Lang lang) {
  return buttons_at(ctx, band, colours, lang, ctx.info().maximised.value_or(false));
}

gui::ViewportCommand maximise_toggle(bool maximized) {
  return gui::ViewportCommand::of(maximized ? gui::ViewportCommand::Kind::restore : gui::ViewportCommand::Kind::maximise);
}

void toggle_maximized(gui::Context& ctx) {
  const auto info = ctx.viewport_info(ctx.current_viewport());
  ctx.send(ctx.current_viewport(), maximise_toggle(info && info->maximised.value_or(false)));
}

float buttons_at(gui::Context& ctx, Rect band, const ButtonColours& colours, Lang lang, bool maximized) {
  float scale = ImGui::GetIO().DisplayFramebufferScale.x;
  gui::Painter p(ImGui::GetWindowDrawList());
  float x = band.max.x;
  for (Knopf k : {Knopf::Close, Knopf::Maximize, Knopf::Minimize}) {
    Rect r{{x - BUTTON_WIDTH, band.min.y}, {x, band.max.y}};
    x -= BUTTON_WIDTH;
    ImGui::PushID("orbela_fensterknopf");
    ImGui::PushID(static_cast<int>(k));
    ImGui::SetCursorScreenPos(r.min);
    bool clicked = ImGui::InvisibleButton("##knopf", r.size());
    bool hovered = ImGui::IsItemHovered();
    bool pressed = ImGui::IsItemActive();
    ImGui::PopID();
    ImGui::PopID();
    Color col = colours.icon;
    if (k == Knopf::Close) {
      if (hovered || pressed) {
        p.rect_filled(r, pressed ? CLOSE_PRESSED : CLOSE_HOVER);
        col = Color::rgb(255, 255, 255);
      }
    } else if (hovered || pressed) {
      Color fill = pressed ? colours.pressed : colours.hover;
      if (!zero(fill)) p.rect_filled(r, fill);
    }
    ImVec2 c{pixel_centre((r.min.x + r.max.x) / 2, scale), pixel_centre((band.min.y + band.max.y) / 2, scale)};
    icon(p, k, maximized, c, col);
    std::string_view name = label(k, maximized, lang);
    if (hovered) look::tooltip(name);
    if (clicked) {
      using Kind = gui::ViewportCommand::Kind;
      switch (k) {
        case Knopf::Minimize: ctx.send(ctx.current_viewport(), gui::ViewportCommand::of(Kind::minimise)); break;
        case Knopf::Maximize:
          ctx.send(ctx.current_viewport(), gui::ViewportCommand::of(maximized ? Kind::restore : Kind::maximise));
          break;
        case Knopf::Close: ctx.send(ctx.current_viewport(), gui::ViewportCommand::of(Kind::close)); break;
      }
    }
  }
  return 3 * BUTTON_WIDTH;
}

std::array<Edge, 8> edge_areas(Rect w) {
  using H = gui::HitKind;
  float x0 = w.min.x, y0 = w.min.y, x1 = w.max.x, y1 = w.max.y;
  return {{
      {{{x0, y0}, {x0 + 12, y0 + 12}}, H::resize_top_left},
      {{{x1 - 12, y0}, {x1, y0 + 12}}, H::resize_top_right},
      {{{x0, y1 - 12}, {x0 + 12, y1}}, H::resize_bottom_left},
      {{{x1 - 12, y1 - 12}, {x1, y1}}, H::resize_bottom_right},
      {{{x0 + 12, y0}, {x1 - 12, y0 + 5}}, H::resize_top},
      {{{x0 + 12, y1 - 5}, {x1 - 12, y1}}, H::resize_bottom},
      {{{x0, y0 + 12}, {x0 + 5, y1 - 12}}, H::resize_left},
      {{{x1 - 5, y0 + 12}, {x1, y1 - 12}}, H::resize_right},
  }};
}

std::vector<gui::HitRegion> edge_regions(const gui::ViewportInfo& info, Rect window, std::vector<gui::HitRegion> eigene) {
  if (info.maximised.value_or(false) || info.fullscreen.value_or(false)) return eigene;
  for (const Edge& r : edge_areas(window)) eigene.push_back({r.rect, r.kind});
  return eigene;
}

void raender(gui::Context& ctx, std::vector<gui::HitRegion> eigene) {
  ImVec2 size = ImGui::GetIO().DisplaySize;
  std::vector<gui::HitRegion> regions = edge_regions(ctx.info(), {{0, 0}, size}, std::move(eigene));
  std::optional<gui::Vec2> pointer = ctx.input().pointer;
  if (pointer) {
    gui::HitKind k = gui::hit_test(regions, *pointer);
    if (k != gui::HitKind::normal) ImGui::SetMouseCursor(cursor_of(k));
  }
  ctx.set_hit_regions(ctx.current_viewport(), std::move(regions));
}

namespace {
ImGuiMouseCursor cursor_of(gui::HitKind k) {
  using H = gui::HitKind;
  switch (k) {
    case H::resize_top_left:
    case H::resize_bottom_right: return ImGuiMouseCursor_ResizeNWSE;
    case H::resize_top_right:
    case H::resize_bottom_left: return ImGuiMouseCursor_ResizeNESW;
    case H::resize_top:
    case H::resize_bottom: return ImGuiMouseCursor_ResizeNS;
    case H::resize_left:
    case H::resize_right: return ImGuiMouseCursor_ResizeEW;
    default: return ImGuiMouseCursor_Arrow;
  }
}
}  // namespace

}  // namespace konto_ui::fenster
