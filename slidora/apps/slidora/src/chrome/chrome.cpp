// The title band, the tool band and the status bar.
#include "chrome/chrome.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "command/ids.h"
#include "slidora/i18n/i18n.h"
#include "icons/icons.h"
#include "konto_ui/fenster.h"
#include "look/items.h"
#include "look/paint.h"
#include "look/panel.h"
#include "look/widgets.h"
#include "ribbon/ribbon.h"

namespace chrome {

namespace {

// The status bar's pictograms, drawn as lines: the UI font has no such signs.
enum class Glyph : std::uint8_t { None, Fit, Play, Grid, Sidebar };

void paint_glyph(ImDrawList* dl, Glyph g, ImVec2 c, ImU32 colour) {
  switch (g) {
    case Glyph::None: return;
    case Glyph::Fit:
      dl->AddLine({c.x - 5, c.y + 5}, {c.x + 5, c.y - 5}, colour, 1.2f);
      dl->AddLine({c.x + 1, c.y - 5}, {c.x + 5, c.y - 5}, colour, 1.2f);
      dl->AddLine({c.x + 5, c.y - 5}, {c.x + 5, c.y - 1}, colour, 1.2f);
      dl->AddLine({c.x - 5, c.y + 1}, {c.x - 5, c.y + 5}, colour, 1.2f);
      dl->AddLine({c.x - 5, c.y + 5}, {c.x - 1, c.y + 5}, colour, 1.2f);
      return;
    case Glyph::Play: dl->AddTriangleFilled({c.x - 4, c.y - 5}, {c.x + 5, c.y}, {c.x - 4, c.y + 5}, colour); return;
    case Glyph::Grid:
      for (const float dx : {-5.0f, 1.0f})
        for (const float dy : {-5.0f, 1.0f}) dl->AddRect({c.x + dx, c.y + dy}, {c.x + dx + 4, c.y + dy + 4}, colour, 0.5f, 0, 1);
      return;
    case Glyph::Sidebar:
      dl->AddRect({c.x - 6, c.y - 5}, {c.x + 6, c.y + 5}, colour, 1, 0, 1);
      dl->AddLine({c.x - 2, c.y - 5}, {c.x - 2, c.y + 5}, colour, 1);
      return;
  }
}

// A frameless text or pictogram that reports a click; its key in the items registry.
bool text_button(const look::Palette& l, std::string_view key, const std::string& text, float size, Glyph glyph = Glyph::None) {
  const float w = glyph == Glyph::None ? look::text_width(text, size, false) + 10 : 22;
  const look::Response r = look::tool_button(key, {w, STATUS_HEIGHT - 6}, 4, {std::nullopt, l.line.to_im(), l.hover.to_im()}, false,
                                             false, [&](const look::Response& at) {
                                               const ImVec2 c{(at.rect.min.x + at.rect.max.x) / 2, (at.rect.min.y + at.rect.max.y) / 2};
                                               const ImU32 colour = (at.hovered ? l.accent : l.muted).to_im();
                                               if (glyph != Glyph::None) paint_glyph(ImGui::GetWindowDrawList(), glyph, c, colour);
                                               else look::text(ImGui::GetWindowDrawList(), text, c, size, colour, false);
                                             });
  look::note_item(key, r.rect);
  return r.clicked;
}

// A labelled button of the compact row: a framed mark above the label.
bool row_button(const look::Palette& l, std::string_view key, const std::string& label, bool checked) {
  const float w = std::max(look::text_width(label, 11, false) + 14, 44.0f);
  const look::Response r = look::tool_button(key, {w, COMPACT_HEIGHT - 8}, 5, {l.accent_tint.to_im(), l.line.to_im(), l.hover.to_im()},
                                             checked, false, [&](const look::Response& at) {
                                               ImDrawList* dl = ImGui::GetWindowDrawList();
                                               const float cx = (at.rect.min.x + at.rect.max.x) / 2;
                                               const float cy = at.rect.min.y + 15;
                                               const ImU32 c = (checked ? l.accent : l.text).to_im();
                                               if (const auto icon = slide_icons::for_toolbar(key)) {
                                                 icon(dl, {cx - 10, cy - 10}, {cx + 10, cy + 10}, c);
                                               } else {
                                                 dl->AddRect({cx - 9, cy - 9}, {cx + 9, cy + 9}, c, 3, 0, 1.2f);
                                                 const std::size_t n = (static_cast<unsigned char>(label[0]) & 0x80) != 0 ? 2 : 1;
                                                 look::text(dl, label.substr(0, n), {cx, cy}, 11, c, true);
                                               }
                                               look::text(dl, label, {cx, at.rect.max.y - 9}, 11, c, false);
                                             });
  look::note_item(key, r.rect);
  return r.clicked;
}

void compact_row(const View& view, const look::Palette& l, ImVec2 min, float width, std::optional<std::string>& pending) {
  const look::ItemScope scope("toolbar");
  ImGui::SetCursorScreenPos({min.x + 12, min.y + 4});
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {2, 0});
  struct Button {
    std::string_view label, key;
    const char* id;
  };
  constexpr Button LEFT[] = {{"View", "View", command::MENU_VIEW}};
  constexpr Button MIDDLE[] = {
      {"Table", "Table", command::TABLE_PICKER}, {"Chart", "Chart", command::MENU_CHART_ROW},
      {"Text", "Text", command::INSERT_TEXT},      {"Shape", "Shape", command::SHAPE_GALLERY},
      {"Media", "Media", command::MENU_MEDIA},
      {"Comment", "Comment", command::INSERT_COMMENT},
  };
  for (const Button& b : LEFT)
    if (row_button(l, b.key, std::string(slidora::i18n::t(b.label)), false)) pending = b.id;
  ImGui::SameLine();
  if (row_button(l, "Zoom", zoom_percent(view.zoom), false)) pending = command::MENU_ZOOM;
  ImGui::SameLine();
  if (row_button(l, "Slide", std::string(slidora::i18n::t("Slide")), false)) pending = command::SLIDE_LAYOUTS;
  ImGui::SameLine(0, std::max((width - 394 - 168) / 2, 8.0f));
  if (row_button(l, "Play", std::string(slidora::i18n::t("Play")), false)) pending = command::PLAY_CURRENT;
  ImGui::SameLine(0, 8);
  for (const Button& b : MIDDLE) {
    if (row_button(l, b.key, std::string(slidora::i18n::t(b.label)), false)) pending = b.id;
    ImGui::SameLine();
  }
  // The inspector's switches at the right end.
  struct Toggle {
    std::string_view label, key;
    const char* id;
  };
  constexpr Toggle TOGGLES[] = {
      {"Format", "Format", command::VIEW_FORMAT},
      {"Animate", "Animate", command::VIEW_ANIMATE},
      {"Document", "Document", command::VIEW_DOCUMENT},
  };
  float toggles = 0;
  for (const Toggle& t : TOGGLES) toggles += std::max(look::text_width(slidora::i18n::t(t.label), 11, false) + 14, 44.0f) + 2;
  ImGui::SetCursorScreenPos({std::max(ImGui::GetCursorScreenPos().x, min.x + width - 12 - toggles), min.y + 4});
  for (const Toggle& t : TOGGLES) {
    if (row_button(l, t.key, std::string(slidora::i18n::t(t.label)), false)) pending = t.id;
    ImGui::SameLine();
  }
  ImGui::PopStyleVar();
}

}  // namespace

std::string slide_position(std::size_t current, std::size_t count) {
  return slidora::i18n::fill(slidora::i18n::t("Slide {} of {}"), {std::to_string(current + 1), std::to_string(count)});
}

std::string zoom_percent(float factor) {
  const double p = std::round(static_cast<double>(factor) * 100);
  const double held = std::clamp(std::isnan(p) ? 0.0 : p, 0.0, static_cast<double>(std::numeric_limits<std::uint32_t>::max()));
  return slidora::i18n::fill(slidora::i18n::t("{}%"), {std::to_string(static_cast<std::uint32_t>(held))});
}

std::string_view save_state_text(const SaveState& s) {
  if (!s.in_store) return s.modified ? "Edited" : "";
  if (s.saving) return "Saving to Orbela…";
  if (!s.modified) return "Saved to Orbela";
  if (s.failed) return "Not saved";
  return s.autosave ? "Edited" : "Edited, not saved to Orbela";
}

float title_name_x(float width, float name_width, bool with_state) {
  const float x = width / 2 - name_width / 2 - (with_state ? 50.0f : 0.0f);
  return std::max(x, 16.0f);
}

void title_band(plattform::gui::Context& ctx, const std::string& name, std::string_view state, const look::Palette& l, ImVec2 size,
                float top, const std::function<void()>& inside) {
  namespace fenster = konto_ui::fenster;
  using plattform::gui::Color;
  look::panel("title", {0, top}, {size.x, TITLE_HEIGHT}, l.band, [&] {
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const float middle = top + TITLE_HEIGHT / 2;
    const plattform::gui::Rect band{{0, top}, {size.x, top + TITLE_HEIGHT}};
    // The band under everything drawn on it: what lies on top takes the pointer first.
    ImGui::SetCursorScreenPos({0, top});
    ImGui::InvisibleButton("title-drag", {size.x, TITLE_HEIGHT});
    ImGui::SetItemAllowOverlap();
    const look::Response hit = look::last_response();
    if (hit.double_clicked) fenster::toggle_maximized(ctx);
    if (fenster::eigene_leiste()) {
      const fenster::ButtonColours colours{Color::from_im(l.text.to_im()),
                                           l.dark ? Color::premultiplied(0x16, 0x16, 0x16, 0x16) : Color::premultiplied(0, 0, 0, 0x0f),
                                           l.dark ? Color::premultiplied(0x0e, 0x0e, 0x0e, 0x0e) : Color::premultiplied(0, 0, 0, 0x1a)};
      const float reserve = fenster::knoepfe(ctx, band, colours, slidora::i18n::lang());
      // The window system moves the window by the band, but not by its buttons or the account.
      ctx.set_hit_regions(ctx.current_viewport(), {{band, plattform::gui::HitKind::drag},
                                                   {{{size.x - reserve - 240, top}, {size.x, top + TITLE_HEIGHT}},
                                                    plattform::gui::HitKind::normal}});
    }
    if (!name.empty()) {
      const float w = look::text_width(name, 13, true);
      const float x = title_name_x(size.x, w, !state.empty());
      look::text(dl, name, {x + w / 2, middle}, 13, l.text.to_im(), true);
      look::note_item("title/name", {{x, middle - 9}, {x + w, middle + 9}});
      if (!state.empty()) {
        const std::string shown(slidora::i18n::t(state));
        const float sw = look::text_width(shown, 12, false);
        look::text(dl, shown, {x + w + 6 + sw / 2, middle}, 12, l.muted.to_im(), false);
        look::note_item("title/state", {{x + w + 6, middle - 8}, {x + w + 6 + sw, middle + 8}});
      }
    }
    dl->AddLine({0, top + TITLE_HEIGHT - 0.5f}, {size.x, top + TITLE_HEIGHT - 0.5f}, l.line.to_im());
    look::note_item("title", {{0, top}, {size.x, top + TITLE_HEIGHT}});
    if (inside) inside();
  });
}

float tool_band(const View& view, const look::Palette& l, ImVec2 min, float width, ribbon::State& state, Asked& asked) {
  const float height = view.ribbon ? ribbon::HEIGHT : COMPACT_HEIGHT;
  look::panel("toolbar", min, {width, height}, l.panel, [&] {
    if (view.ribbon) asked.command = ribbon::ui(l, min, {width, height}, state, view.selected);
    else compact_row(view, l, min, width, asked.command);
    ImGui::GetWindowDrawList()->AddLine({min.x, min.y + height - 0.5f}, {min.x + width, min.y + height - 0.5f}, l.line.to_im(), 0.7f);
  });
  return height;
}

Asked status_bar(const View& view, const look::Palette& l, ImVec2 size) {
  Asked asked;
  const ImVec2 min{0, size.y - STATUS_HEIGHT};
  look::panel("statusbar", min, {size.x, STATUS_HEIGHT}, l.surface, [&] {
    const look::ItemScope scope("status");
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddLine(min, {size.x, min.y}, l.line.to_im(), 0.7f);
    const float cy = min.y + STATUS_HEIGHT / 2;
    const std::string position = slide_position(std::min(view.current, view.count - 1), view.count);
    const float pw = look::text_width(position, 11.5f, false);
    look::text(dl, position, {12 + pw / 2, cy}, 11.5f, l.muted.to_im(), false);
    look::note_item("position", {{12, min.y}, {12 + pw, size.y}});
    const std::string lang(slidora::i18n::t("English (United Kingdom)"));
    const float lw = look::text_width(lang, 11.5f, false);
    look::text(dl, lang, {12 + pw + 14 + lw / 2, cy}, 11.5f, l.muted.to_im(), false);
    look::note_item("language", {{12 + pw + 14, min.y}, {12 + pw + 14 + lw, size.y}});

    // From the right edge leftwards.
    std::optional<std::string>& pending = asked.command;
    float x = size.x - 12;
    const auto place = [&](float w) {
      x -= w;
      ImGui::SetCursorScreenPos({x, min.y + 3});
    };
    place(22);
    if (text_button(l, "Fit", {}, 13, Glyph::Fit)) pending = command::VIEW_FIT;
    if (look::last_response().hovered) look::tooltip(slidora::i18n::t("Fit Slide to Current Window"));
    const float zoom = view.zoom;
    const std::string percent = zoom_percent(zoom);
    const float zw = look::text_width(percent, 11.5f, false);
    x -= zw + 6;
    look::text(dl, percent, {x + zw / 2, cy}, 11.5f, l.muted.to_im(), false);
    look::note_item("zoom", {{x, min.y}, {x + zw, size.y}});
    place(120 + 6);
    ImGui::SetNextItemWidth(120);
    ImGui::PushStyleColor(ImGuiCol_FrameBg, ImGui::ColorConvertU32ToFloat4(l.line.to_im()));
    float value = zoom * 100;
    if (ImGui::SliderFloat("##zoom", &value, 10, 400, "", ImGuiSliderFlags_AlwaysClamp)) asked.zoom = value / 100;
    ImGui::PopStyleColor();
    look::note_item("slider", {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
    struct View {
      std::string_view key, tip;
      Glyph glyph;
      const char* id;
    };
    constexpr View VIEWS[] = {
        {"Slide Show", "Slide Show", Glyph::Play, command::PLAY_CURRENT},
        {"Slide Sorter", "Slide Sorter", Glyph::Grid, command::VIEW_SORTER},
        {"Normal", "Normal", Glyph::Sidebar, command::VIEW_NAVIGATOR},
    };
    x -= 8;
    for (const View& v : VIEWS) {
      place(22);
      if (text_button(l, v.key, {}, 12, v.glyph)) pending = v.id;
      if (look::last_response().hovered) look::tooltip(slidora::i18n::t(v.tip));
    }
    x -= 8;
    const std::string comments(slidora::i18n::t("Comments"));
    place(look::text_width(comments, 11.5f, false) + 10);
    if (text_button(l, "Comments", comments, 11.5f)) pending = command::VIEW_DOCUMENT;
    const std::string notes(slidora::i18n::t("Notes"));
    place(look::text_width(notes, 11.5f, false) + 10);
    if (text_button(l, "Notes", notes, 11.5f)) pending = command::VIEW_NOTES;
  });
  return asked;
}

}  // namespace chrome
