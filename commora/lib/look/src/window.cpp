#include "look/window.h"

#include "look/panel.h"

namespace look {

namespace gui = plattform::gui;

bool close_asked(gui::Context& ctx) {
  if (ctx.info().closes()) return true;
  for (const gui::Event& e : ctx.input().events) {
    if (e.kind != gui::Event::Kind::key || !e.pressed) continue;
    if (e.key == gui::Key::escape) return true;
    if (e.key == gui::Key::w && (e.mods.ctrl || e.mods.command)) return true;
  }
  return false;
}

DialogKeys window_keys(gui::Context& ctx) {
  DialogKeys k;
  for (const gui::Event& e : ctx.input().events) {
    if (e.kind != gui::Event::Kind::key || !e.pressed) continue;
    if (e.key == gui::Key::enter && !e.mods.shift) k.enter = true;
    if (e.key == gui::Key::escape) k.escape = true;
  }
  return k;
}

bool begin_window_frame(gui::Context& ctx, bool& open, const char* id, Color fill, ImVec2 padding) {
  if (close_asked(ctx)) open = false;
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  return begin_panel(id, vp->Pos, vp->Size, fill, padding);
}

void end_window_frame(gui::Context& ctx, bool open) {
  end_panel();
  if (!open) ctx.request_repaint(gui::ViewportId::root());
}

}  // namespace look
