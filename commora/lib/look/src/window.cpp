#include "look/window.h"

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

}  // namespace look
