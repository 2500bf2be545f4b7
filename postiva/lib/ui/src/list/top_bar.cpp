// The strip above a page, the mail page's top bar in it, and the filter row of the list. Menu
// buttons open their pop-up below them; what a button asks for runs once the bar is drawn.
#include <imgui/imgui.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "list/draw.h"
#include "list/filter_row.h"
#include "look/controls.h"
#include "look/items.h"
#include "look/marks.h"
#include "look/widgets.h"
#include "plattform/chars.h"
#include "postiva/ui/list/bar.h"
#include "postiva/ui/list/list.h"
#include "postiva/ui/list/rows.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui::list {

namespace {

using draw::Cut;
namespace gui = plattform::gui;

constexpr float BUTTON = 28;
constexpr float MENU_MARGIN = 8;  // between a pop-up and the window's edge

// Sets the cursor so that an item `height` high is centred in the row of `inner`.
void centre_y(const gui::Rect& inner, float height) {
  ImGui::SetCursorScreenPos({ImGui::GetCursorScreenPos().x, (inner.min.y + inner.max.y - height) / 2});
}

look::Response icon_button(const look::Palette& p, Icon icon, std::string_view label, draw::Color colour) {
  const std::string key = std::string(label) + "##" + std::string(postiva::ui::name(icon));
  return look::tool(p, painter(icon), key, colour, BUTTON);
}

}  // namespace

bool menu_button(const look::Palette& p, std::string_view key, Icon icon, std::string_view label, draw::Color colour) {
  const std::string popup = std::string(key) + "/menu";
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // Whether the pop-up was open when the button went down: the press closes it, so that the
  // release would open it again.
  ImGuiStorage* store = ImGui::GetStateStorage();
  const ImGuiID was_open = ImGui::GetID((popup + "/was-open").c_str());
  const bool open_now = ImGui::IsPopupOpen(popup.c_str());
  const look::Response r = icon_button(p, icon, label, colour);
  if (ImGui::IsItemActivated()) store->SetBool(was_open, open_now);
  if (r.clicked && !store->GetBool(was_open)) ImGui::OpenPopup(popup.c_str());
  if (r.clicked) store->SetBool(was_open, false);
  // Below the button from its left edge, moved left as far as the pop-up's width of the frame
  // before needs to stay inside the window.
  const ImGuiID width_key = ImGui::GetID((popup + "/width").c_str());
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  const float right = vp->WorkPos.x + vp->WorkSize.x - MENU_MARGIN;
  const float x = std::max(vp->WorkPos.x + MENU_MARGIN, std::min(at.x, right - store->GetFloat(width_key, 0)));
  ImGui::SetNextWindowPos({x, at.y + BUTTON + 4});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {6, 6});
  const bool open = ImGui::BeginPopup(popup.c_str());
  ImGui::PopStyleVar();
  if (open) store->SetFloat(width_key, ImGui::GetWindowWidth());
  return open;
}

void strip(gui::Context* window, std::string_view id, const std::function<void(gui::Rect inner)>& contents) {
  const std::string name(id);
  ImGui::PushStyleColor(ImGuiCol_ChildBg, theme::PAPER.to_im());
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {18, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, 0);
  ImGui::BeginChild(name.c_str(), {0, 56}, false,
                    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_AlwaysUseWindowPadding);
  const look::ItemScope scope(id);
  const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  const gui::Rect inner{{pos.x + 18, pos.y}, {pos.x + size.x - 18, pos.y + size.y}};
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddLine({pos.x, inner.max.y - 0.5f}, {pos.x + size.x, inner.max.y - 0.5f}, theme::OUTLINE.to_im());
  // The drag area lies under the controls, which are laid out after it and take their own clicks.
  ImGui::SetCursorScreenPos(pos);
  ImGui::InvisibleButton("drag", size);
  ImGui::SetItemAllowOverlap();
  const look::Response drag = look::last_response();
  look::note_item("drag", drag.rect);
  if (drag.double_clicked && window != nullptr) {
    const auto info = window->viewport_info(window->current_viewport());
    const bool maximised = info && info->maximised.value_or(false);
    window->send(window->current_viewport(), gui::ViewportCommand::of(maximised ? gui::ViewportCommand::Kind::restore
                                                                                 : gui::ViewportCommand::Kind::maximise));
  }
  ImGui::SetCursorScreenPos(inner.min);
  contents(inner);
  ImGui::EndChild();
  ImGui::PopStyleVar(3);
  ImGui::PopStyleColor();
}

void top_bar(MailApp& app, const Hands& hands) {
  const Lang l = app.prefs.lang;
  const look::Palette p = theme::baked_palette();
  strip(hands.window, "mail-top", [&](gui::Rect inner) {
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {2, 0});
    // Title.
    const std::string title_text = title(l, app.start, app.mailbox, app.folder, app.hits.has_value());
    const float tw = draw::width(Cut::extrabold, 20, title_text);
    const ImVec2 t0{inner.min.x, (inner.min.y + inner.max.y) / 2 - 12};
    draw::text(ImGui::GetWindowDrawList(), t0, Cut::extrabold, 20, theme::INK, title_text);
    look::note_item("title", {t0, {t0.x + tw, t0.y + 24}});
    ImGui::SetCursorScreenPos({inner.min.x + tw + 14, inner.min.y});

    // Search field and its close button.
    const float available = inner.max.x - ImGui::GetCursorScreenPos().x;
    const float w = search_width(available);
    centre_y(inner, 32);
    if (app.focus_search) {
      ImGui::SetKeyboardFocusHere();
      app.focus_search = false;
    }
    const look::Response field =
        look::search_field(p, "##mail-search", app.search,
                           text::t(l, "Suchen (von:, betreff:, hat:anhang …)", "Search (from:, subject:, has:attachment …)"), w,
                           painter(Icon::Search));
    const bool entered = ImGui::IsItemDeactivated() && (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false) ||
                                                        ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter), false));
    const bool blanked = field.changed && plattform::trim(app.search).empty();
    bool close = false;
    if (app.hits || !app.search.empty()) {
      ImGui::SameLine(0, 4);
      centre_y(inner, BUTTON);
      close = icon_button(p, Icon::Close, text::t(l, "Suche schließen", "Close search"), theme::SECONDARY).clicked;
    }

    // The right-hand group, from the right edge leftwards.
    const std::vector<std::string> ids(app.selected.begin(), app.selected.end());
    const bool enabled = bar_enabled(app.selected, app.hits.has_value(), app.folder);
    const std::array<BarButton, 8> bar = selection_bar(l, app.threads, ids);
    const bool purge = deletes_for_good(app.folder);
    float x = inner.max.x - BUTTON;
    const auto place = [&] {
      ImGui::SetCursorScreenPos({x, (inner.min.y + inner.max.y - BUTTON) / 2});
      x -= BUTTON + 2;
    };
    place();
    const bool refresh = icon_button(p, Icon::Refresh, text::t(l, "Aktualisieren", "Refresh"), theme::SECONDARY).clicked;
    std::optional<model::Verb> verb;
    ImGui::BeginDisabled(!enabled);
    for (const BarButton& b : bar) {
      const std::function<void(MailApp&, const Ids&)>* menu = nullptr;
      switch (b.does) {
        case Does::snooze: menu = &hands.snooze_menu; break;
        case Does::category: menu = &hands.category_menu; break;
        case Does::move: menu = &hands.move_menu; break;
        case Does::more:
        case Does::act: break;
      }
      // A menu the window did not hand over, and a delete for good without its confirmation,
      // are left out rather than shown doing nothing.
      if (b.does == Does::more && !hands.thread_menu) continue;
      if (menu != nullptr && !*menu) continue;
      if (b.does == Does::act && b.verb == model::Verb{model::verb::Delete{}} && purge && !hands.confirm_purge) continue;
      place();
      if (b.does == Does::act) {
        if (icon_button(p, b.icon, b.label, b.colour).clicked) verb = b.verb;
      } else if (menu_button(p, std::string(postiva::ui::name(b.icon)), b.icon, b.label, b.colour)) {
        if (b.does == Does::more) hands.thread_menu(app, ids, false);
        else (*menu)(app, ids);
        ImGui::EndPopup();
      }
    }
    ImGui::EndDisabled();
    ImGui::PopStyleVar();

    // What was asked, now that the bar is drawn.
    if (entered) {
      app.run_search();
      // The field keeps the keyboard: what is typed after Enter is more of the search, never a
      // key of the list acting on the open thread.
      app.focus_search = true;
    }
    if (blanked) app.hits.reset();
    if (close) {
      app.search.clear();
      app.hits.reset();
    }
    if (refresh) {
      app.load_start();
      app.load_list(false);
      app.load_thread();
    }
    if (verb) {
      // In the trash deleting is for good: only through the confirmation.
      if (purge && *verb == model::Verb{model::verb::Delete{}}) hands.confirm_purge(app, ids);
      else app.act(ids, *verb);
    }
  });
}

void filter_row(MailApp& app, const Hands&) {
  const Lang l = app.prefs.lang;
  const look::Palette p = theme::baked_palette();
  const look::ItemScope scope("filters");
  ImGui::Dummy({0, 10});
  ImGui::Indent(12);
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float a = ImGui::GetContentRegionAvail().x - 8;
  // The category's badge stands left of the button: the chips keep clear of it.
  const float badge = app.query.category ? draw::width(Cut::semibold, 11, *app.query.category) + 14 + 6 : 0;
  const float w = std::max(a - 40 - badge, 120.0f);
  const std::span<const model::Filter> choices = filter_choices(app.folder);
  std::vector<std::string_view> labels;
  for (const model::Filter f : choices) labels.push_back(filter_label(l, f));
  std::size_t chosen = filter_position(app.folder, app.query.filter).value_or(labels.size());
  ImGui::BeginChild("chips", {w, 28}, false, ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoScrollbar);
  const look::Response chips = look::segmented(p, "filter", labels, chosen);
  ImGui::EndChild();
  bool load = false;
  if (chips.changed && chosen < choices.size() && choices[chosen] != app.query.filter) {
    app.query.filter = choices[chosen];
    load = true;
  }

  // The sort-and-filter button at the right, the category's badge left of it.
  const float right = start.x + a;
  ImGui::SetCursorScreenPos({right - BUTTON, start.y});
  bool changed = false;
  if (menu_button(p, "sort", Icon::Sliders, text::t(l, "Sortieren und filtern", "Sort and filter"), theme::SECONDARY)) {
    ImGui::Dummy({220, 0});
    for (const backend::Sort s : SORTS)
      if (look::menu_row(p, {.label = sort_label(l, s), .checked = app.query.sort == s, .colour = theme::INK}).clicked) {
        app.query.sort = s;
        changed = true;
      }
    look::rule(p);
    if (look::menu_row(p, {.icon = painter(Icon::Category),
                           .label = text::t(l, "Alle Kategorien", "All categories"),
                           .checked = !app.query.category,
                           .colour = theme::INK})
            .clicked) {
      app.query.category.reset();
      changed = true;
    }
    const std::vector<model::Category> categories = app.start ? app.start->categories : std::vector<model::Category>{};
    for (const model::Category& c : categories) {
      const std::string label = c.name + "##category-" + c.name;
      if (look::menu_row(p, {.icon = painter(Icon::Category),
                             .label = label,
                             .checked = app.query.category == c.name,
                             .colour = theme::category(c.color).strong})
              .clicked) {
        app.query.category = c.name;
        changed = true;
      }
    }
    if (changed) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
  }
  if (app.query.category) {
    const theme::CategoryColour c = category_colour(app.start, *app.query.category);
    const float bw = draw::width(Cut::semibold, 11, *app.query.category) + 14;
    const ImVec2 here{right - BUTTON - 6 - bw, start.y + BUTTON / 2};
    look::badge_at(ImGui::GetWindowDrawList(), p, *app.query.category, c.strong, c.soft, here.x, here.y);
    look::note_item("category", {{here.x, here.y - 9}, {here.x + bw, here.y + 9}});
  }
  ImGui::SetCursorScreenPos({start.x, start.y + 28});
  ImGui::Dummy({0, 8});
  ImGui::Unindent(12);
  if (load || changed) app.load_list(false);
}

}  // namespace postiva::ui::list
