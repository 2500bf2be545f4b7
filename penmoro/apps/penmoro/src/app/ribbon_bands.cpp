// The tab row and the ribbon under the menu strip.
#include <imgui/imgui.h>

#include "app/draw.h"
#include "app/window.h"
#include "look/look.h"
#include "ribbon/ribbon.h"

namespace app {

namespace {

// A fixed strip of the window at `top`, `height` high, in `fill`.
template <class Draw>
void strip(const char* id, float top, float height, ImU32 fill, Draw&& draw) {
  ImGui::SetNextWindowPos({0, top});
  ImGui::SetNextWindowSize({ImGui::GetIO().DisplaySize.x, height});
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollbar |
                                 ImGuiWindowFlags_NoScrollWithMouse;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, fill);
  if (ImGui::Begin(id, nullptr, flags)) draw();
  ImGui::End();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(3);
}

bool in_table(const doc::Editor& e) {
  const std::size_t para = e.sel.caret.para;
  return para < e.doc.body.size() && e.doc.body[para].cell.has_value();
}

}  // namespace

void tab_row(App& a, plattform::gui::Context& ctx, const look::Look& l) {
  ribbon::tabs(ctx, l, a.ribbon_tab, in_table(a.editor), a.editor.story != doc::Story::Body);
}

void ribbon_row(App& a, plattform::gui::Context& ctx, const look::Look& l) {
  const ribbon::View view{a.editor, text_kit().set, a.format_painter.has_value(), a.settings.appearance};
  ribbon::Asked asked = ribbon::ribbon(ctx, l, a.ribbon_tab, view, a.ribbon_state);
  for (std::string& id : asked.commands) a.pending_commands.push_back(std::move(id));
  for (const ribbon::Edit& e : asked.edits) ribbon::apply(a.editor, e);
  if (!asked.commands.empty() || !asked.edits.empty()) ctx.request_repaint(ctx.current_viewport());
}

void ribbon_bands(App& a, plattform::gui::Context& ctx, float& top) {
  const look::Look l = look::Look::of(a.theme == Theme::Dark, a.white_look);
  strip("tabs", top, ribbon::TAB_HEIGHT, l.band.im(), [&] { tab_row(a, ctx, l); });
  top += ribbon::TAB_HEIGHT;
  strip("ribbon", top, ribbon::HEIGHT, l.ribbon.im(), [&] {
    ribbon_row(a, ctx, l);
    const ImVec2 min = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    ImGui::GetWindowDrawList()->AddLine({min.x, min.y + size.y - 0.5f}, {min.x + size.x, min.y + size.y - 0.5f}, l.line.im(), 1);
  });
  top += ribbon::HEIGHT;
}

}  // namespace app
