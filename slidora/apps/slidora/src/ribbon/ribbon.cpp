// The tab row, the body of the active tab with its group frames, and the frame's one command.
#include "ribbon/ribbon.h"

#include <algorithm>

#include "command/ids.h"
#include "slidora/i18n/i18n.h"
#include "icons/icons.h"
#include "look/greyed.h"
#include "look/items.h"
#include "menu/popup_menus.h"
#include "look/paint.h"
#include "look/panel.h"
#include "look/widgets.h"
#include "slidora/model/deck.h"

namespace ribbon {

namespace {

constexpr float TAB_GAP = 14;
constexpr float GROUP_GAP = 10;
constexpr float COLUMN_HEIGHT = 66;
constexpr int SMALL_PER_COLUMN = 3;

// A plain pictogram for every entry: a framed square with the label's first letter.
void entry_icon(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  p->AddRect(min, max, c, 3, 0, 1.2f);
}

// The entry's painted pictogram, else the command's, else a framed first letter.
void letter_icon(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c, std::string_view label, const char* id,
                 look::icons::IconFn own) {
  if (const look::icons::IconFn icon = own != nullptr ? own : slide_icons::for_command(id)) {
    icon(p, min, max, c);
    return;
  }
  entry_icon(p, min, max, c);
  if (label.empty()) return;
  const std::size_t n = (static_cast<unsigned char>(label[0]) & 0x80) != 0 ? 2 : 1;
  look::text(p, label.substr(0, n), {(min.x + max.x) / 2, (min.y + max.y) / 2}, (max.y - min.y) * 0.6f, c, true);
}

look::Response small_button(const look::Palette& l, const std::string& label, std::string_view key, const char* id, bool icon,
                            look::icons::IconFn own, bool on) {
  const float size = 11.5f;
  const float tw = look::text_width(label, size, false);
  const float text_left = icon ? 26 : 6;
  return look::tool_button(key, {tw + text_left + (icon ? 4 : 6), 20}, 4, {l.accent_tint.to_im(), l.line.to_im(), l.hover.to_im()}, on, false,
                           [&](const look::Response& r) {
                             ImDrawList* dl = ImGui::GetWindowDrawList();
                             const ImVec2 c{r.rect.min.x + 13, (r.rect.min.y + r.rect.max.y) / 2};
                             const ImU32 ink = look::ink(l, l.text).to_im();
                             if (icon) letter_icon(dl, {c.x - 7.5f, c.y - 7.5f}, {c.x + 7.5f, c.y + 7.5f}, ink, label, id, own);
                             look::text(dl, label, {r.rect.min.x + text_left + tw / 2, c.y}, size, ink, false);
                           });
}

look::Response big_button(const look::Palette& l, const std::string& label, std::string_view key, const char* id,
                          look::icons::IconFn own, bool on) {
  const float w = std::max(look::text_width(label, 11, false) + 12, 46.0f);
  return look::tool_button(key, {w, 64}, 5, {l.accent_tint.to_im(), l.line.to_im(), l.hover.to_im()}, on, false,
                           [&](const look::Response& r) {
                             ImDrawList* dl = ImGui::GetWindowDrawList();
                             const float cx = (r.rect.min.x + r.rect.max.x) / 2;
                             const float cy = r.rect.min.y + 20;
                             const ImU32 ink = look::ink(l, l.text).to_im();
                             letter_icon(dl, {cx - 13, cy - 13}, {cx + 13, cy + 13}, ink, label, id, own);
                             look::text(dl, label, {cx, r.rect.max.y - 8}, 11, ink, false);
                           });
}

// Whether the entry's command is the armed pen.
bool armed(const Entry& e, const Live& live) {
  constexpr const char* PENS_BY_INDEX[] = {command::DRAW_PEN, command::DRAW_RED, command::DRAW_BLUE, command::DRAW_HIGHLIGHTER};
  return live.ink && *live.ink < std::size(PENS_BY_INDEX) && std::string_view(e.id) == PENS_BY_INDEX[*live.ink];
}

void entry(const look::Palette& l, const Entry& e, const Live& live, Pending& pending) {
  const look::Greyed greyed(live.enabled && !live.enabled(e.id));
  if (button(l, e, armed(e, live))) pending.set(e.id);
}

void group(const look::Palette& l, const Group& g, State& state, Pending& pending) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 top = ImGui::GetCursorScreenPos();
  ImGui::BeginGroup();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {3, 2});
  bool first = true;
  if (g.content != nullptr) {
    ImGui::PushID(g.title.data(), g.title.data() + g.title.size());
    const look::ItemScope scope("controls");
    Frame frame{l, state, pending};
    g.content(frame);
    ImGui::PopID();
    first = false;
  }
  // Big buttons stand side by side; small ones stack in columns of three.
  int in_column = 0;
  for (const Entry& e : g.entries) {
    if (e.big) {
      if (in_column > 0) {
        ImGui::EndGroup();
        in_column = 0;
      }
      if (!first) ImGui::SameLine();
      entry(l, e, state.live, pending);
    } else {
      if (in_column == 0) {
        if (!first) ImGui::SameLine();
        ImGui::BeginGroup();
      }
      entry(l, e, state.live, pending);
      if (++in_column == SMALL_PER_COLUMN) {
        ImGui::EndGroup();
        in_column = 0;
      }
    }
    first = false;
  }
  if (in_column > 0) ImGui::EndGroup();
  if (g.after != nullptr) {
    if (!first) ImGui::SameLine();
    ImGui::PushID(g.title.data(), g.title.data() + g.title.size());
    const look::ItemScope scope("controls");
    Frame frame{l, state, pending};
    g.after(frame);
    ImGui::PopID();
  }
  ImGui::PopStyleVar();
  ImGui::EndGroup();
  const ImVec2 bottom_right = ImGui::GetItemRectMax();
  const float bottom = std::max(bottom_right.y, top.y + COLUMN_HEIGHT);
  const std::string title = shown(g.title);
  look::text(dl, title, {(top.x + bottom_right.x) / 2, bottom + 6}, 10.5f, l.muted.to_im(), false);
  const float right = std::max(bottom_right.x, top.x + look::text_width(title, 10.5f, false));
  dl->AddLine({right + 5, top.y + 4}, {right + 5, bottom + 10}, l.line.to_im(), 0.7f);
  ImGui::SameLine(0, 0);
  ImGui::SetCursorScreenPos({right + 5 + GROUP_GAP, top.y});
}

// The "Datei" button at the row's left end; its menu's choice becomes the frame's command.
void file_button(const look::Palette& l, const Live& live, Pending& pending) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const std::string label(slidora::i18n::t("File"));
  const bool open = ImGui::InvisibleButton("file", {look::text_width(label, 12.5f, false) + 20, ROW_HEIGHT});
  const look::Response hit = look::last_response();
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  look::note_item("File", {a, b});
  dl->AddRectFilled({a.x, a.y + 2}, {b.x, b.y - 2}, look::to_im(l.accent, hit.hovered ? 220 : 255), 4);
  look::text(dl, label, {(a.x + b.x) / 2, (a.y + b.y) / 2}, 12.5f, IM_COL32(255, 255, 255, 255), false);
  if (open || ImGui::IsPopupOpen("file-menu")) ImGui::SetNextWindowPos({a.x, b.y});
  if (auto id = menus::file_menu(open, {live.share_offered, live.share_hint})) pending.set(*id);
}

void tab_row(const look::Palette& l, const std::vector<const Tab*>& tabs, const Tab* context, State& state, Pending& pending) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const look::ItemScope scope("tabs");
  file_button(l, state.live, pending);
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    const std::string label = shown(tabs[i]->key);
    const float w = look::text_width(label, 12.5f, false) + 8;
    ImGui::SameLine(0, TAB_GAP);
    ImGui::PushID(static_cast<int>(i));
    const bool clicked = ImGui::InvisibleButton("tab", {w, ROW_HEIGHT});
    ImGui::PopID();
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    look::note_item(tabs[i]->name, {a, b});
    if (clicked) state.active = i;
    const bool active = state.active == i;
    const ImU32 colour = active || tabs[i] == context ? l.accent.to_im() : l.text.to_im();
    look::text(dl, label, {(a.x + b.x) / 2, (a.y + b.y) / 2}, 12.5f, colour, false);
    if (active) dl->AddLine({a.x + 4, b.y + 1}, {b.x - 4, b.y + 1}, l.accent.to_im(), 2);
  }
}

// The command search's entry at the row's right end.
void tell_me_button(const look::Palette& l, float right, Pending& pending) {
  const std::string label(slidora::i18n::t("Tell me what you want to do"));
  const float w = std::max(180.0f, look::text_width(label, 12, false) + 36);
  const float h = 20;
  ImGui::SameLine(0, 0);
  const ImVec2 at{std::max(ImGui::GetCursorScreenPos().x + TAB_GAP, right - w), ImGui::GetCursorScreenPos().y + (ROW_HEIGHT - h) / 2};
  ImGui::SetCursorScreenPos(at);
  const bool clicked = ImGui::InvisibleButton("tell-me", {w, h});
  const look::Response hit = look::last_response();
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  look::note_item("Tell Me", {a, b});
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const bool hovered = hit.hovered;
  dl->AddRectFilled(a, b, hovered ? l.hover.to_im() : l.surface.to_im(), 4);
  dl->AddRect(a, b, l.line.to_im(), 4, 0, 0.7f);
  // A magnifier before the text.
  const ImVec2 lens{a.x + 12, (a.y + b.y) / 2 - 1};
  dl->AddCircle(lens, 4.5f, l.muted.to_im(), 16, 1.3f);
  dl->AddLine({lens.x + 3.2f, lens.y + 3.2f}, {lens.x + 6.5f, lens.y + 6.5f}, l.muted.to_im(), 1.5f);
  const float tw = look::text_width(label, 12, false);
  look::text(dl, label, {a.x + 24 + tw / 2, (a.y + b.y) / 2}, 12, l.muted.to_im(), false);
  if (hovered) look::tooltip("⇧⌘P");
  if (clicked) pending.set(command::HELP_SEARCH);
}

}  // namespace

// Fires on a primary click or an activation without the pointer; a secondary click does nothing.
bool button(const look::Palette& l, const Entry& e, bool on) {
  const std::string label(slidora::i18n::t(e.label));
  const look::Response r =
      e.big ? big_button(l, label, e.name, e.id, e.icon, on) : small_button(l, label, e.name, e.id, !e.plain, e.icon, on);
  if (on) ImGui::GetWindowDrawList()->AddRect(r.rect.min, r.rect.max, l.accent.to_im(), 5, 0, 1.2f);
  look::note_item(e.name, r.rect);
  return r.clicked;
}

std::string shown(std::string_view key) {
  const std::string text(slidora::i18n::t(key));
  const std::size_t bar = text.find('|');
  return bar == std::string::npos ? text : text.substr(0, bar);
}

Selected selected_kind(const slidora::model::Slide& slide, std::span<const std::uint64_t> selection) {
  for (const std::uint64_t id : selection) {
    const slidora::model::Shape* s = slide.shape(id);
    if (s == nullptr) continue;
    if (std::holds_alternative<slidora::model::Kind::Picture>(s->kind.v)) return Selected::Picture;
    if (std::holds_alternative<slidora::model::Kind::Table>(s->kind.v)) return Selected::Table;
    if (std::holds_alternative<slidora::model::Kind::Chart>(s->kind.v)) return Selected::Chart;
    return Selected::Shape;
  }
  return Selected::None;
}

std::vector<const Tab*> tab_list(Selected kind) {
  std::vector<const Tab*> tabs;
  for (const Tab& t : fixed_tabs()) tabs.push_back(&t);
  if (const Tab* c = context_tab(kind)) tabs.push_back(c);
  return tabs;
}

std::optional<std::string> ui(const look::Palette& l, ImVec2 min, ImVec2 size, State& state, Selected kind) {
  const std::vector<const Tab*> tabs = tab_list(kind);
  if (state.active >= tabs.size()) state.active = 0;
  Pending pending;
  const look::ItemScope scope("ribbon");
  ImGui::SetCursorScreenPos({min.x + 10, min.y + 2});
  tab_row(l, tabs, context_tab(kind), state, pending);
  {
    const look::ItemScope scope_row("tabs");
    tell_me_button(l, min.x + size.x - 10, pending);
  }
  const Tab& tab = *tabs[state.active];
  // A body wider than the window scrolls sideways rather than being squeezed.
  ImGui::SetCursorScreenPos({min.x, min.y + ROW_HEIGHT + 6});
  if (look::begin_sideways("ribbon", {size.x, size.y - ROW_HEIGHT - 6})) {
    const look::ItemScope tab_scope(tab.name);
    // Inside the body's own coordinates, so that its scrolling moves the groups.
    ImGui::SetCursorPos({10, 4});
    for (const Group& g : tab.groups) group(l, g, state, pending);
    ImGui::Dummy({0, 0});
  }
  look::end_sideways();
  look::note_item("body", {{min.x, min.y + ROW_HEIGHT + 6}, {min.x + size.x, min.y + size.y}});
  return pending.take();
}

}  // namespace ribbon
