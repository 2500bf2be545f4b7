#include "popups/popups.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "command/commands.h"
#include "i18n/i18n.h"
#include "faces/faces.h"
#include "look/widgets.h"
#include "plattform/lang.h"

namespace popups {

namespace gui = plattform::gui;

namespace {

constexpr float ROW_HEIGHT = 26;

void heading(const look::Palette& look, std::string_view text) {
  ImGui::PushStyleColor(ImGuiCol_Text, look.muted.to_im());
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  dl->AddText(ImGui::GetFont(), 11, {at.x + 8, at.y + 4}, look.muted.to_im(), text.data(), text.data() + text.size());
  ImGui::Dummy({1, 18});
  ImGui::PopStyleColor();
}

// One selectable row per choice; returns the index clicked.
template <class Label, class Marked>
std::optional<std::size_t> rows(std::size_t n, Label&& label, Marked&& marked) {
  std::optional<std::size_t> clicked;
  for (std::size_t i = 0; i < n; ++i) {
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::Selectable(label(i).c_str(), marked(i))) clicked = i;
    ImGui::PopID();
  }
  return clicked;
}

bool take_key(std::vector<gui::Event>& events, gui::Key key) {
  auto it = std::find_if(events.begin(), events.end(), [&](const gui::Event& e) {
    return e.kind == gui::Event::Kind::key && e.pressed && e.key == key && e.mods.none();
  });
  if (it == events.end()) return false;
  events.erase(it);
  return true;
}

}  // namespace

std::size_t first_command_row(std::size_t matches) { return matches > 0 ? 1 : 0; }

bool hit_row(std::size_t highlighted, const look::Palette& look, std::size_t index, std::string_view label,
             const std::optional<std::string>& hint) {
  ImGui::PushID(static_cast<int>(index));
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float width = ImGui::GetContentRegionAvail().x;
  const bool clicked = ImGui::InvisibleButton("row", {std::max(width, 1.0f), ROW_HEIGHT});
  const look::Response hit = look::last_response();
  const bool lit = hit.hovered || index == highlighted;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 end{at.x + width, at.y + ROW_HEIGHT};
  if (lit) dl->AddRectFilled(at, end, look.accent.to_im(), 5);
  ImFont* font = ImGui::GetFont();
  const ImU32 white = IM_COL32(255, 255, 255, 255);
  dl->AddText(font, 13, {at.x + 8, at.y + (ROW_HEIGHT - 13) / 2}, lit ? white : look.text.to_im(), label.data(),
              label.data() + label.size());
  if (hint) {
    const ImVec2 size = font->CalcTextSizeA(12, FLT_MAX, 0, hint->c_str());
    dl->AddText(font, 12, {end.x - 8 - size.x, at.y + (ROW_HEIGHT - 12) / 2}, lit ? white : look.muted.to_im(), hint->c_str());
  }
  ImGui::PopID();
  return clicked;
}

void search_hits(float width, std::size_t highlighted, const look::Palette& look, std::size_t matches,
                 const std::vector<const penmoro::command::Entry*>& hits, std::optional<std::size_t>& chosen) {
  ImGui::PushItemWidth(width - 12);
  ImGui::BeginGroup();
  ImGui::Dummy({width - 12, 0});
  if (matches > 0) {
    heading(look, i18n::t("In the document"));
    if (hit_row(highlighted, look, 0, i18n::counted(matches, "matches"), std::string("↩"))) chosen = 0;
  }
  if (!hits.empty()) {
    heading(look, i18n::t("Commands"));
    const std::size_t first = first_command_row(matches);
    for (std::size_t i = 0; i < hits.size(); ++i)
      if (hit_row(highlighted, look, first + i, i18n::t(hits[i]->label), penmoro::command::shortcut(hits[i]->id))) chosen = first + i;
  }
  ImGui::EndGroup();
  ImGui::PopItemWidth();
}

void move_highlight(std::vector<gui::Event>& events, std::size_t& highlighted, std::size_t rows) {
  if (take_key(events, gui::Key::down) && rows > 0) highlighted = std::min(highlighted + 1, rows - 1);
  if (take_key(events, gui::Key::up) && highlighted > 0) --highlighted;
}

std::vector<std::string> family_names(const penmoro::layout::FontSet& set) {
  std::vector<std::string> out;
  for (std::string& name : set.names())
    if (name != "Inter") out.push_back(std::move(name));
  return out;
}

std::optional<std::string> font_families(const std::vector<std::string>& names, std::string_view current) {
  std::optional<std::string> clicked;
  // Each name in its own face, so the list shows what a font looks like; only the rows in
  // sight are drawn, as a face is read when first drawn.
  ImGuiListClipper clip;
  clip.Begin(static_cast<int>(names.size()));
  while (clip.Step())
    for (int i = clip.DisplayStart; i < clip.DisplayEnd; ++i) {
      const std::string& name = names[static_cast<std::size_t>(i)];
      if (faces::font_row(name, name == current)) clicked = name;
    }
  return clicked;
}

void default_fonts(const std::vector<std::string>& names, std::string& value) {
  if (auto chosen = font_families(names, value)) value = std::move(*chosen);
}

std::string size_label(float size) {
  if (size - std::floor(size) < 0.01f) return std::to_string(static_cast<long>(std::floor(size)));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(size));
  return i18n::decimal(buf);
}

bool size_marked(float size, float current) { return std::fabs(size - current) < 0.01f; }

void font_sizes(float& current) {
  constexpr std::size_t n = std::size(FONT_SIZES);
  if (auto i = rows(n, [](std::size_t k) { return size_label(FONT_SIZES[k]); },
                    [&](std::size_t k) { return size_marked(FONT_SIZES[k], current); }))
    current = FONT_SIZES[*i];
}

void appearances(penmoro::settings::Appearance& look) {
  using penmoro::settings::Appearance;
  static constexpr Appearance LOOKS[] = {Appearance::System, Appearance::Light, Appearance::White, Appearance::Dark};
  static constexpr std::string_view LABELS[] = {"Like the System", "Light", "White", "Dark"};
  if (auto i = rows(4, [](std::size_t k) { return std::string(i18n::t(LABELS[k])); }, [&](std::size_t k) { return look == LOOKS[k]; }))
    look = LOOKS[*i];
}

void languages(std::string& code) {
  static constexpr std::string_view CODES[] = {"system", "de", "en", "tr", "pl"};
  static constexpr std::string_view NAMES[] = {"", "Deutsch", "English", "Türkçe", "Polski"};
  if (auto i = rows(5, [](std::size_t k) { return k == 0 ? std::string(i18n::t("Like the System")) : std::string(NAMES[k]); },
                    [&](std::size_t k) { return code == CODES[k]; }))
    code = std::string(CODES[*i]);
}

void alignments(std::uint8_t& alignment) {
  static constexpr std::string_view LABELS[] = {"Left", "Centered", "Right", "Justified"};
  if (auto i = rows(4, [](std::size_t k) { return std::string(i18n::t(LABELS[k])); }, [&](std::size_t k) { return alignment == k; }))
    alignment = static_cast<std::uint8_t>(*i);
}

void font_styles(std::string_view label, bool& bold, bool& italic) {
  static constexpr std::string_view LABELS[] = {"Regular", "Italic", "Bold", "Bold Italic"};
  if (auto i = rows(4, [](std::size_t k) { return std::string(i18n::t(LABELS[k])); }, [&](std::size_t k) { return label == LABELS[k]; })) {
    bold = *i >= 2;
    italic = *i % 2 == 1;
  }
}

void watermark_scales(std::optional<float>& scale) {
  static constexpr float SCALES[] = {0.5f, 1.0f, 1.5f, 2.0f, 5.0f};
  auto value = [](std::size_t k) { return k == 0 ? std::optional<float>() : std::optional<float>(SCALES[k - 1]); };
  if (auto i = rows(6,
                    [&](std::size_t k) {
                      return k == 0 ? std::string(i18n::t("Auto")) : std::to_string(static_cast<int>(std::lround(SCALES[k - 1] * 100))) + " %";
                    },
                    [&](std::size_t k) { return value(k) == scale; }))
    scale = value(*i);
}

}  // namespace popups
