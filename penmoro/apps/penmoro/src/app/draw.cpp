// The page area with the document, the band of a file that did not open, and the status line.
#include "app/draw.h"

#include <imgui/imgui.h>

#include <cmath>

#include "app/window.h"
#include "i18n/i18n.h"
#include "layout/page.h"
#include "menue/leiste.h"
#include "view/input.h"
#include "view/paint.h"

namespace app {

namespace gui = plattform::gui;

namespace {

constexpr float STATUS_HEIGHT = 24;
constexpr float BAND_HEIGHT = 30;
constexpr double NOTE_SECONDS = 4;

// A fixed part of the window: a borderless toolkit window at `r` in `fill`.
template <class Draw>
void band(const char* id, ImVec2 min, ImVec2 size, ImU32 fill, Draw&& draw) {
  ImGui::SetNextWindowPos(min);
  ImGui::SetNextWindowSize(size);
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

bool dark(const App& a) { return a.theme == Theme::Dark; }

void ensure_layout(App& a, float scale) {
  LayoutCache& c = a.layout_cache;
  if (c.layout && !c.stale && c.generation == a.editor.revision && c.scale == scale) return;
  TextKit& kit = text_kit();
  c.layout = layout::layout_with(kit.context, kit.set, a.editor.doc, a.editor.story, a.editor.story_page, scale);
  c.generation = a.editor.revision;
  c.scale = scale;
  c.pixels_per_point = 1;
  c.stale = false;
}

std::string status_text(const App& a) {
  const std::uint64_t pages = a.layout_cache.layout ? a.layout_cache.layout->page_count : 1;
  std::string s = std::string(i18n::t("Page")) + " " + i18n::number(a.visible_page + 1) + " " +
                  std::string(i18n::t("of")) + " " + i18n::number(pages);
  s += "   ·   " + i18n::counted(a.editor.doc.word_count(), "Words");
  return s;
}

}  // namespace

float page_scale(float zoom) { return zoom * 4.0f / 3.0f; }

void dress(Theme theme) {
  if (theme == Theme::Dark)
    ImGui::StyleColorsDark();
  else
    ImGui::StyleColorsLight();
}

void draw_window(App& a, gui::Context& ctx, plattform::text::GlyphAtlas& atlas) {
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  float top = menue::strip_height();
  const float bottom = size.y - STATUS_HEIGHT;
  const ImU32 panel = dark(a) ? IM_COL32(46, 47, 52, 255) : a.white_look ? IM_COL32(255, 255, 255, 255) : IM_COL32(251, 251, 252, 255);
  const ImU32 text = dark(a) ? IM_COL32(232, 233, 236, 255) : IM_COL32(31, 35, 40, 255);
  const ImU32 weak = dark(a) ? IM_COL32(154, 157, 166, 255) : IM_COL32(107, 114, 128, 255);

  if (a.open_error) {
    band("open-error", {0, top}, {size.x, BAND_HEIGHT}, IM_COL32(253, 236, 234, 255), [&] {
      ImGui::SetCursorPos({10, 4});
      if (ImGui::Button(std::string(i18n::t("OK")).c_str())) a.open_error.reset();
      ImGui::SameLine();
      ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(120, 30, 20, 255));
      if (a.open_error) ImGui::TextUnformatted(a.open_error->c_str());
      ImGui::PopStyleColor();
    });
    top += BAND_HEIGHT;
  }

  ensure_layout(a, page_scale(a.settings.zoom));
  // Commands that waited for a current layout (the table of contents) run now.
  for (const std::string& id : std::exchange(a.follow_up_commands, {})) a.run_command(ctx, id);
  ensure_layout(a, page_scale(a.settings.zoom));

  const gui::Color desk = dark(a) ? gui::Color::rgb(30, 31, 34) : gui::Color::rgb(229, 231, 235);
  band("penmoro-pages", {0, top}, {size.x, std::max(0.0f, bottom - top)}, desk.to_im(), [&] {
    TextKit& kit = text_kit();
    view::Fonts fonts{kit.context, kit.set, atlas};
    a.visible_page = view::pages(fonts, a.editor, *a.layout_cache.layout, a.view_state, a.settings.spell ? &a.speller : nullptr,
                                 desk, ctx.time(), a.services.launcher.get(),
                                 [](std::string_view k) { return std::string(i18n::t(k)); });
  });
  const std::uint64_t before = a.editor.revision;
  view::keyboard(a.view_state, false, a.editor, *a.layout_cache.layout, ctx.input().events, a.services.clipboard.get());
  if (a.editor.revision != before) ctx.request_repaint(ctx.current_viewport());
  if (a.view_state.repaint_in) ctx.request_repaint_after(ctx.current_viewport(), std::chrono::duration<double>(*a.view_state.repaint_in));
  if (atlas.end_frame()) ctx.request_repaint(ctx.current_viewport());

  band("status", {0, bottom}, {size.x, STATUS_HEIGHT}, panel, [&] {
    ImGui::SetCursorPos({12, 4});
    ImGui::PushStyleColor(ImGuiCol_Text, weak);
    ImGui::TextUnformatted(status_text(a).c_str());
    ImGui::PopStyleColor();
    if (a.note && ctx.time() - a.note_at < NOTE_SECONDS) {
      ImGui::SameLine(0, 24);
      ImGui::PushStyleColor(ImGuiCol_Text, text);
      ImGui::TextUnformatted(a.note->c_str());
      ImGui::PopStyleColor();
      ctx.request_repaint_after(ctx.current_viewport(), std::chrono::duration<double>(NOTE_SECONDS - (ctx.time() - a.note_at)));
    }
  });
}

}  // namespace app
