// The status bar: its texts are plain functions, the row is drawn from left and right ends.
#include "status/status.h"
#include "penmoro/editor/ids.h"

#include <imgui/imgui.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "appkit/keys.h"
#include "i18n/i18n.h"
#include "icons/icons.h"
#include "look/controls.h"
#include "look/widgets.h"

namespace status {

namespace {

constexpr float LABEL = 11.5f;
constexpr float SLIDER_WIDTH = 110;

// One label at `x`, centred on the row; its width.
float label(ImDrawList* dl, std::string_view text, float x, float mid, ImU32 colour) {
  const float w = icons::text_width(text, LABEL, false);
  icons::text(dl, text, {x + w / 2, mid}, LABEL, colour, false);
  return w;
}

}  // namespace

std::string page_label(std::uint64_t page, std::uint64_t pages) {
  return std::string(i18n::t("Page")) + " " + i18n::number(page + 1) + " " + std::string(i18n::t("of")) + " " +
         i18n::number(pages);
}

std::string zoom_label(float zoom) {
  return std::to_string(std::lround(slider_value(zoom) * 100)) + " %";
}

float slider_value(float zoom) {
  if (!std::isfinite(zoom)) return 1;
  return std::clamp(zoom, 0.25f, 5.0f);
}

float slider_zoom(float value) {
  if (!std::isfinite(value)) return 1;
  return static_cast<float>(std::clamp(std::lround(value * 100), 25l, 500l)) / 100.0f;
}

bool notice_shown(const std::optional<std::string>& notice, double at, double now) {
  return notice.has_value() && now - at < NOTICE_SECONDS;
}

std::span<const Language> languages() {
  static constexpr Language LIST[] = {
      {"de-DE", "German (Germany)"},          {"en-US", "English (United States)"},
      {"en-GB", "English (United Kingdom)"}, {"tr-TR", "Turkish (Türkiye)"},
      {"pl-PL", "Polish (Poland)"},
  };
  return LIST;
}

std::string language_label(std::string_view tag) {
  for (const Language& l : languages())
    if (l.tag.size() == tag.size() && std::equal(tag.begin(), tag.end(), l.tag.begin(), [](char a, char b) {
          return (a == '_' ? '-' : a | 0x20) == (b | 0x20);
        }))
      return std::string(i18n::t(l.name));
  // Any other language by its name in the interface language, as the system names it.
  std::string id(tag);
  std::replace(id.begin(), id.end(), '-', '_');
  const icu::Locale language(id.c_str());
  const std::string_view code = language.getLanguage();
  if (language.isBogus() || code.size() < 2 || code.size() > 3) return std::string(tag);
  const icu::Locale shown_in(std::string(plattform::code(i18n::lang())).c_str());
  // ICU answers with the code itself for a language it has no name for.
  icu::UnicodeString name;
  std::string known;
  language.getDisplayLanguage(shown_in, name).toUTF8String(known);
  if (known.empty() || known == code) return std::string(tag);
  std::string out;
  name.remove();
  language.getDisplayName(shown_in, name).toUTF8String(out);
  return out;
}

std::string link_label(std::string_view link) {
  const std::string ctrl(appkit::keys::word("Ctrl", i18n::lang()));
  return std::string(link) + "  (" + plattform::fill(i18n::t("{}+click to open"), std::vector{ctrl}) + ")";
}

Asked bar(plattform::gui::Context& ui, const look::Palette& look, const View& view) {
  Asked asked;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 origin = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  const float mid = origin.y + size.y / 2;
  const ImU32 muted = look.muted.to_im();

  // Left: page, words (a click opens the count), language, notice, link.
  float x = origin.x + 12;
  x += label(dl, page_label(view.page, view.pages), x, mid, muted) + 14;
  const std::string words = i18n::counted(view.words, "Words");
  const float ww = icons::text_width(words, LABEL, false);
  ImGui::SetCursorScreenPos({x, origin.y});
  if (ImGui::InvisibleButton("##words", {std::max(ww, 1.0f), size.y})) asked.word_count = true;
  label(dl, words, x, mid, muted);
  x += ww + 14;
  // The language at the caret; a click offers the others for the selection, else the document.
  const std::string language = language_label(view.language);
  const float lw = icons::text_width(language, LABEL, false);
  ImGui::SetCursorScreenPos({x, origin.y});
  if (ImGui::InvisibleButton("##language", {std::max(lw, 1.0f), size.y})) ImGui::OpenPopup("language");
  const ImVec2 under{x, origin.y};
  x += label(dl, language, x, mid, muted);
  ImGui::SetNextWindowPos(under, ImGuiCond_Always, {0, 1});
  if (ImGui::BeginPopup("language")) {
    for (const Language& l : languages())
      if (ImGui::Selectable(std::string(i18n::t(l.name)).c_str(), language_label(l.tag) == language))
        asked.language = std::string(l.tag);
    ImGui::EndPopup();
  }
  if (notice_shown(view.notice, view.notice_at, ui.time())) {
    x += 14;
    x += label(dl, *view.notice, x, mid, look.accent.to_im());
    ui.request_repaint_after(ui.current_viewport(), std::chrono::duration<double>(NOTICE_RECHECK));
  }
  if (view.link) {
    x += 14;
    label(dl, link_label(*view.link), x, mid, muted);
  }

  // Right, from the right edge leftwards: percentage, plus, slider, minus, navigation.
  const std::string percent = zoom_label(view.zoom);
  float right = origin.x + size.x - 12;
  const float pw = icons::text_width(percent, LABEL, false);
  right -= pw;
  label(dl, percent, right, mid, muted);
  const float top = origin.y + (size.y - look::TOOL.y) / 2;
  auto tool = [&](const char* id, icons::Icon icon, std::string_view tip, bool active) {
    right -= look::TOOL.x;
    ImGui::SetCursorScreenPos({right, top});
    ImGui::PushID(id);
    const bool clicked = look::tool(look, icon, i18n::t(tip), active).clicked;
    ImGui::PopID();
    return clicked;
  };
  if (tool("in", icons::plus, "Zoom In", false)) asked.commands.emplace_back(penmoro::command::VIEW_ZOOM_IN);
  right -= SLIDER_WIDTH + 4;
  float value = slider_value(view.zoom);
  // A quiet track in the bar's own colours; the grip in the accent.
  const look::SliderLook slider{.width = SLIDER_WIDTH, .track = look.line, .grip = look.accent};
  ImGui::SetCursorScreenPos({right, mid - look::slider_height(slider) / 2});
  if (look::slider("##zoom", value, 0.25f, 3.0f, slider).changed) asked.zoom = slider_zoom(value);
  right -= 4;
  if (tool("out", icons::minus, "Zoom Out", false)) asked.commands.emplace_back(penmoro::command::VIEW_ZOOM_OUT);
  if (tool("nav", icons::sidebar, "Navigation Pane", view.nav)) asked.commands.emplace_back(penmoro::command::VIEW_NAV);
  return asked;
}

}  // namespace status
