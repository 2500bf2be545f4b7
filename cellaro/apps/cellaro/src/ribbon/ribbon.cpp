// The ribbon: the tab row, the groups of the active tab fitted to the width, and the item
// buttons. Every click becomes a command id for App::run; toggles read their state each frame.
#include "ribbon/ribbon.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command/ids.h"
#include "i18n/i18n.h"
#include "look/framed.h"
#include "look/greyed.h"
#include "look/items.h"
#include "look/panel.h"
#include "menu/menu.h"
#include "ribbon/fit.h"
#include "ribbon/look.h"
#include "theme/theme.h"

namespace ribbon {

namespace {

using theme::Family;

constexpr float LABEL_SIZE = 11.5f;
constexpr float TITLE_SIZE = 10.5f;
constexpr float TAB_SIZE = 12.5f;
constexpr float ITEM_H = 22;
constexpr float GROUP_H = 2 * ITEM_H + ITEM_GAP;  // the two rows; also a collapsed button

float pad() { return ImGui::GetStyle().FramePadding.x; }

std::string_view group_title(const Group& g) { return i18n::tc(g.title, "group"); }

// The height of a line of text at `size` in `f`, from the font's ascent and descent.
float line_height(const ImFont* f, float size) {
  if (f == nullptr || f->FontSize <= 0) return size;
  return size * (f->Ascent - f->Descent) / f->FontSize;
}

bool is_popup(const Item& it) { return std::string_view(it.id).starts_with("popup."); }

// The popup padding that the bands switch off.
struct PopupStyle {
  PopupStyle() { ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {8, 6}); }
  ~PopupStyle() { ImGui::PopStyleVar(); }
  PopupStyle(const PopupStyle&) = delete;
  PopupStyle& operator=(const PopupStyle&) = delete;
};

// The face of an item's label: bold "F", italic "K", underlined "U", else plain.
struct Face {
  Family family = Family::Regular;
  float size = LABEL_SIZE;
  bool underline = false;
};
Face face_of(const Item& it) {
  std::string_view l = it.label;
  if (l == "B") return {Family::Bold, 12, false};
  if (l == "I") return {Family::Italic, 12, false};
  if (l == "U") return {Family::Regular, theme::METRICS.button, true};
  return {};
}

// A flat button of the ribbon: pressed look when `selected`, hover shade, the label centred
// behind the item's picture. `marker`: 0 none, 1 a popup below, 2 a popup to the side.
look::Response flat_button(const Frame& f, const char* id, std::string_view text, const Face& face,
                     std::optional<icons::Icon> icon, bool selected, int marker, float height = ITEM_H) {
  const look::Palette& p = f.palette;
  float text_w = text_width(face.family, face.size, text);
  float extra = icon ? GLYPH_W : 0;
  float w = std::max(text_w + extra + 2 * pad(), ITEM_MIN_W);
  const look::Response r = look::hit_area(id, {w, height});
  const ImVec2 min = r.rect.min, max = r.rect.max;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  if (selected) draw->AddRectFilled(min, max, p.header_selected.to_im(), 4);
  if (r.hovered || r.held) draw->AddRectFilled(min, max, p.shade.to_im(), 4);
  if (r.held) draw->AddRectFilled(min, max, p.shade.to_im(), 4);
  float content_w = extra + text_w;
  float x = min.x + (w - content_w) / 2;
  if (marker != 0) x = std::min(x, min.x + pad() - 2);
  float cy = (min.y + max.y) / 2;
  const look::Color ink = look::ink(p, p.text);
  if (icon) {
    glyph(draw, x + 8, cy, *icon, ink);
    x += GLYPH_W;
  }
  ImFont* font = theme::font(face.family, face.size);
  float ty = cy - line_height(font, face.size) / 2;
  draw->AddText(font, face.size, {x, ty}, ink.to_im(), text.data(), text.data() + text.size());
  if (face.underline)
    draw->AddLine({x, ty + face.size * 1.15f}, {x + text_w, ty + face.size * 1.15f}, ink.to_im(), 1);
  if (marker == 1) {
    float mx = max.x - pad() / 2 - 1;
    draw->AddTriangleFilled({mx - 2.5f, cy - 1}, {mx + 2.5f, cy - 1}, {mx, cy + 2}, p.muted.to_im());
  } else if (marker == 2) {
    float mx = max.x - pad() / 2;
    draw->AddTriangleFilled({mx - 1.5f, cy - 3}, {mx - 1.5f, cy + 3}, {mx + 1.5f, cy}, p.muted.to_im());
  }
  return r;
}

// The ids of the two popups kinds this file opens.
std::string popup_id(std::string_view kind, std::string_view name) {
  std::string s("##ribbon-");
  s.append(kind).append("-").append(name);
  return s;
}

void tab_row(const Frame& f, std::size_t& tab, ImDrawList* draw, const plattform::gui::Rect& area) {
  const look::Palette& p = f.palette;
  float x0 = area.min.x, y0 = area.min.y;
  draw->AddLine({x0, y0}, {area.max.x, y0}, p.line.to_im(), 0.5f);
  float x = x0 + 12;
  std::span<const Tab> all = tabs();
  ImGui::PushID("ribbon-tab");
  for (std::size_t i = 0; i < all.size(); ++i) {
    std::string_view text = i18n::tc(all[i].label, "tab");
    bool active = tab == i;
    Family family = active ? Family::Semibold : Family::Regular;
    float w = text_width(family, TAB_SIZE, text) + 20;
    ImVec2 a{x, y0 + 3}, b{x + w, y0 + 25};
    ImGui::SetCursorScreenPos(a);
    ImGui::PushID(static_cast<int>(i));
    const look::Response hit = look::hit_area("##tab", {w, 22});
    if (hit.clicked) tab = i;
    look::note_item("tab/" + std::to_string(i), {a, b});
    const bool hovered = hit.hovered;
    ImGui::PopID();
    active = tab == i;
    if (active) {
      draw->AddLine({x + 6, y0 + 25}, {x + w - 6, y0 + 25}, p.accent.to_im(), 2);
    } else if (hovered) {
      draw->AddRectFilled(a, b, p.shade.to_im(), 5);
    }
    float tw = text_width(active ? Family::Semibold : Family::Regular, TAB_SIZE, text);
    draw->AddText(theme::font(active ? Family::Semibold : Family::Regular, TAB_SIZE), TAB_SIZE,
                  {x + (w - tw) / 2, (a.y + b.y) / 2 - line_height(theme::font(active ? Family::Semibold : Family::Regular, TAB_SIZE), TAB_SIZE) / 2}, p.text.to_im(), text.data(),
                  text.data() + text.size());
    x += w + 2;
  }
  ImGui::PopID();
}

// A group shrunk to a button that opens the group's rows as a popup below it.
void collapsed(Frame& f, const Group& g) {
  std::string_view title = group_title(g);
  ImGui::PushID(g.title);
  const look::Response r = flat_button(f, "##collapsed", title, Face{}, std::nullopt, false, 1, GROUP_H);
  look::note_item(std::string("group/") + g.title, r.rect);
  std::string id = popup_id("group", g.title);
  if (r.clicked) {
    ImGui::OpenPopup(id.c_str());
    ImGui::SetNextWindowPos({r.rect.min.x, r.rect.max.y + 2});
  }
  PopupStyle style;
  if (ImGui::BeginPopup(id.c_str())) {
    rows(f, g.items, true);
    ImGui::EndPopup();
  }
  ImGui::PopID();
}

}  // namespace

std::string_view label(const Item& it) {
  std::string_view id = it.id;
  if (id == command::EDIT_PASTE) return i18n::tc(it.label, "paste");
  if (id == command::EDIT_CLEAR_ALL) return i18n::tc(it.label, "clear");
  return i18n::t(it.label);
}

float label_width(const Item& it, const Measure& measure) {
  return measure(label(it)) + (icon_for(it.id) ? GLYPH_W : 0);
}

std::vector<GroupSize> sizes(const Tab& tab, float pad, const Measure& measure) {
  std::vector<GroupSize> out;
  out.reserve(tab.groups.size());
  for (const Group& g : tab.groups) {
    std::vector<float> widths;
    for (const Item& it : g.items) widths.push_back(label_width(it, measure));
    out.push_back(group_size(widths, measure(group_title(g)), pad));
  }
  return out;
}

void button(Frame& f, std::string_view text, std::string_view name, bool in_menu) {
  std::string key(name);
  ImGui::PushID(key.c_str());
  const look::Response r = flat_button(f, "##popup-button", text, Face{}, icon_for(std::string("popup.") + key), false,
                           in_menu ? 2 : 1);
  look::note_item("popup/" + key, r.rect);
  std::string id = popup_id("popup", name);
  bool open_now = r.clicked;
  // Inside a menu the entry also opens when the pointer rests on it.
  if (in_menu && r.hovered && !ImGui::IsPopupOpen(id.c_str())) open_now = true;
  if (open_now && !ImGui::IsPopupOpen(id.c_str())) {
    ImGui::OpenPopup(id.c_str());
    ImGui::SetNextWindowPos(in_menu ? ImVec2{r.rect.max.x + 2, r.rect.min.y - 6} : ImVec2{r.rect.min.x, r.rect.max.y + 2});
  }
  PopupStyle style;
  if (ImGui::BeginPopup(id.c_str())) {
    popup(f, name);
    ImGui::EndPopup();
  }
  ImGui::PopID();
}

void rows(Frame& f, std::span<const Item> items, bool in_menu) {
  std::size_t first = (items.size() + 1) / 2;
  ImVec2 origin = ImGui::GetCursorScreenPos();
  float x = origin.x;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i == first) x = origin.x;
    float y = origin.y + (i < first ? 0 : ITEM_H + ITEM_GAP);
    ImGui::SetCursorScreenPos({x, y});
    const Item& it = items[i];
    std::string_view text = label(it);
    Face face = is_popup(it) ? Face{} : face_of(it);
    float w = std::max(text_width(face.family, face.size, text) + (icon_for(it.id) ? GLYPH_W : 0) + 2 * pad(),
                       ITEM_MIN_W);
    ImGui::PushID(it.id);
    if (is_popup(it)) {
      button(f, text, std::string_view(it.id).substr(6), in_menu);
    } else {
      const command::Status status = f.states(it.id);
      // What the dispatcher refuses is greyed and answers nothing.
      const look::Greyed greyed(!status.enabled);
      const look::Response r = flat_button(f, "##item", text, face, icon_for(it.id), status.checked.value_or(false), 0);
      look::note_item(std::string("item/") + it.id, r.rect);
      if (r.clicked) {
        f.asked = RunCommand{it.id};
        if (in_menu) ImGui::CloseCurrentPopup();
      }
    }
    ImGui::PopID();
    x += w + ITEM_GAP;
  }
  // The rows take their full height even when the second one is empty.
  ImGui::SetCursorScreenPos(origin);
  ImGui::Dummy({1, GROUP_H});
}

std::optional<Asked> show(plattform::gui::Context& ctx, std::size_t& tab, theme::Look look,
                          const command::Statuses& states, plattform::gui::Rect area) {
  Frame f{ctx, theme::palette(look, std::nullopt), states};
  const look::Palette& p = f.palette;
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const look::ItemScope scope("ribbon");
  tab_row(f, tab, draw, area);

  std::span<const Tab> all = tabs();
  if (tab >= all.size()) return std::nullopt;
  const Tab& shown = all[tab];
  ImVec2 body_min{area.min.x + 8, area.min.y + 30};
  float body_w = area.max.x - body_min.x, body_h = area.max.y - body_min.y;

  std::vector<GroupSize> sizes = ribbon::sizes(
      shown, pad(), [](std::string_view t) { return text_width(Family::Regular, LABEL_SIZE, t); });
  std::size_t k = fit(sizes, body_w);

  ImGui::SetCursorScreenPos(body_min);
  ImGui::PushID("ribbon-body");
  if (look::begin_sideways("##body", {body_w, body_h})) {
    ImDrawList* body = ImGui::GetWindowDrawList();
    ImVec2 origin = ImGui::GetCursorScreenPos();
    float title_h = TITLE_SIZE * 1.3f;
    float area_h = GROUP_H + 1 + title_h;
    float x = origin.x;
    for (std::size_t i = 0; i < shown.groups.size(); ++i) {
      const Group& g = shown.groups[i];
      ImGui::SetCursorScreenPos({x, origin.y});
      if (i < k) {
        ImGui::PushID(static_cast<int>(i));
        rows(f, g.items, false);
        ImGui::PopID();
        std::string_view title = group_title(g);
        float tw = text_width(Family::Regular, TITLE_SIZE, title);
        float tx = x + std::max(0.0f, (sizes[i].expanded - ITEM_GAP - tw) / 2);
        body->AddText(theme::font(Family::Regular, TITLE_SIZE), TITLE_SIZE, {tx, origin.y + GROUP_H + 1},
                      p.faint.to_im(), title.data(), title.data() + title.size());
        x += sizes[i].expanded;
      } else {
        collapsed(f, g);
        x += sizes[i].collapsed;
      }
      if (i + 1 < shown.groups.size()) {
        x += 6;
        body->AddLine({x, origin.y + 2}, {x, origin.y + area_h - 6}, p.line.to_im(), 0.5f);
        x += 7;
      }
    }
    // The content's extent, for the sideways scrolling.
    ImGui::SetCursorScreenPos(origin);
    ImGui::Dummy({x - origin.x, area_h});
  }
  look::end_sideways();
  ImGui::PopID();
  return std::move(f.asked);
}

}  // namespace ribbon
