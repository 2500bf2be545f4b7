// The message list: the filter row, then a notice, an empty state or the rows of the folder in
// a scroll area. Only the rows in view are placed and painted, from copies taken as they are
// drawn; what a click, a quick action or the paging button asks for is applied after the scroll
// area, at most one of each a frame.
#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "list/draw.h"
#include "list/filter_row.h"
#include "look/anim.h"
#include "look/items.h"
#include "look/marks.h"
#include "look/notice.h"
#include "look/widgets.h"
#include "plattform/gui/items.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/list/hits.h"
#include "postiva/ui/list/kept_rows.h"
#include "postiva/ui/list/list.h"
#include "postiva/ui/list/rows.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui::list {

namespace {

using draw::Cut;

struct Asked {
  bool more = false;
  std::optional<std::pair<std::string, model::Verb>> action;
  std::optional<std::pair<std::string, Mods>> click;
  std::optional<std::string> press;  // a row pressed without keys: it is asked for before the click
};

ImVec2 at(ImVec2 a, float dx, float dy) { return {a.x + dx, a.y + dy}; }

// The frame's keys as the selection reads them; Ctrl is the command key here.
Mods mods() {
  const ImGuiIO& io = ImGui::GetIO();
  return {.command = io.KeyCtrl || io.KeySuper, .shift = io.KeyShift};
}

void empty_state(const MailApp& app) {
  const ImVec2 min = ImGui::GetCursorScreenPos();
  const ImVec2 avail = ImGui::GetContentRegionAvail();
  const float snap = 1.0f / 32;
  const float left = std::round(min.x / snap) * snap, right = std::round((min.x + avail.x) / snap) * snap;
  const float x = (left + right) / 2, y0 = std::round(min.y / snap) * snap;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  if (app.list_loading) {
    draw::spinner(dl, {x, y0 + 60}, 20, theme::BLUE);
  } else {
    draw::icon(dl, Icon::Inbox, {x - 17, y0 + 70 - 17}, 34, theme::CONTROL_LINE);
    const std::string_view s = empty_text(app.prefs.lang, app.query.filter, app.folder);
    const float w = draw::width(Cut::regular, 14, s);
    draw::text(dl, {x - w / 2, y0 + 108 - 9}, Cut::regular, 14, theme::SECONDARY, s);
    look::note_item("empty", {{x - w / 2, y0 + 99}, {x + w / 2, y0 + 117}});
  }
  ImGui::Dummy(avail);
}

void error_notice(MailApp& app, const std::string& sentence) {
  ImGui::Dummy({0, 10});
  ImGui::Indent(14);
  const ImVec2 avail = ImGui::GetContentRegionAvail();
  ImGui::BeginChild("list-error", {avail.x - 14, 0}, false, ImGuiWindowFlags_NoBackground);
  const look::NoticeAction again[] = {{look::ButtonKind::secondary, std::string(text::t(app.prefs.lang, "Erneut versuchen", "Try again"))}};
  const look::Palette p = theme::baked_palette();
  const look::Notice n = look::notice(p, {theme::DANGER, theme::DANGER_FILL}, painter(Icon::Warning), sentence, again);
  ImGui::EndChild();
  ImGui::Unindent(14);
  if (n.clicked) app.load_list(false);
}

// `line` cut to `room`, unless it already was: the rows' other inputs are checked by the keeper.
template <class Source>
const CutLine& cut(CutLine& line, Cut c, float size, const Source& source, float room) {
  if (line.made && line.room == room) return line;
  line.made = true;
  line.room = room;
  line.text = draw::fit(c, size, source(), room);
  line.width = line.text.empty() ? 0 : draw::width(c, size, line.text);
  return line;
}

// One row, painted when it is in view; `lit` says whether it and the next row are highlighted.
void row(MailApp& app, const Hands& hands, const look::Palette& p, const Faces& faces, model::Time day,
         const model::Thread& r, bool lit, bool next_lit, float w, Asked& asked) {
  const Lang l = app.prefs.lang;
  const std::string key = "row/" + r.id;
  const bool clicked = ImGui::InvisibleButton(key.c_str(), {w, ROW_HEIGHT});
  const Mods held = mods();
  if (ImGui::IsItemActivated() && !held.command && !held.shift) asked.press = r.id;
  ImGui::SetItemAllowOverlap();
  const look::Response res = look::last_response();
  look::note_item(key, res.rect);
  const ImVec2 min = res.rect.min, max = res.rect.max;
  const float left = min.x, right = max.x, top = min.y;
  const bool actions = row_actions(app.folder);

  // The pointer inside the visible part of the row also counts, so that the row stays hovered
  // over its own quick actions.
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  const ImVec2 clip_min = ImGui::GetWindowDrawList()->GetClipRectMin(), clip_max = ImGui::GetWindowDrawList()->GetClipRectMax();
  const bool inside = mouse.x >= std::max(min.x, clip_min.x) && mouse.x < std::min(max.x, clip_max.x) &&
                      mouse.y >= std::max(min.y, clip_min.y) && mouse.y < std::min(max.y, clip_max.y) &&
                      ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
  const bool hovered = res.hovered || inside;
  const float s = look::eased_flag(res.id, "lit", lit);
  const float h = look::eased_flag(res.id, "warm", hovered && !lit);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  if (const auto fill = row_fill(s, h)) dl->AddRectFilled(at(min, 8, 1), {right - 8, max.y - 1}, fill->to_im(), 9);
  if (!lit && !next_lit) dl->AddLine({left + 74, max.y - 0.5f}, {right - 18, max.y - 0.5f}, divider_colour(h).to_im());
  if (r.unread > 0) dl->AddCircleFilled({left + 18, top + 29}, 3.5f, theme::BLUE.to_im(), 16);
  RowTexts& kept = app.list_rows.of(r, l, app.folder, day, faces);
  const model::Person who = avatar_person(r);
  if (kept.initials.empty()) kept.initials = text::initials(who.name, who.address);
  look::avatar(dl, p, kept.initials, who.address, {left + 46, top + 29}, 34, kept.avatar);

  const float cl = left + 74, cr = right - 20;
  const bool bold = r.unread > 0;
  const Cut time_cut = bold ? Cut::semibold : Cut::regular;
  if (kept.time.empty()) {
    kept.time = time_text(l, r, app.folder, app.now);
    kept.time_width = draw::width(time_cut, 12, kept.time);
  }
  const std::string& time = kept.time;
  const draw::Color time_colour = bold ? theme::BLUE : theme::FAINT;
  const float time_w = kept.time_width;
  const bool quick = hovered && actions;
  const float reserved = quick ? 104 : time_w + 8;
  if (kept.count.empty() && r.count >= 2) kept.count = std::to_string(r.count);
  const std::string& count = kept.count;
  const Cut name_cut = bold ? Cut::bold : Cut::semibold;
  const CutLine& names = cut(kept.names, name_cut, 14, [&] { return name_line(l, r, app.folder); },
                             cr - cl - reserved - (count.empty() ? 0 : 26));
  draw::text(dl, {cl, top + 11}, name_cut, 14, theme::INK, names.text);
  if (!count.empty()) draw::text(dl, {cl + names.width + 2, top + 13}, Cut::regular, 12, theme::FAINT, count);

  bool acted = false;
  if (quick) {
    const auto buttons = quick_actions(r);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const Quick& q = buttons[i];
      ImGui::SetCursorScreenPos({right - 102 + 26 * static_cast<float>(i), top + 7});
      const std::string_view label = text::t(l, q.de, q.en);
      const look::Response b = look::tool_button(key + "/" + std::string(postiva::ui::name(q.icon)), {24, 24}, 7,
                                                 {.hovered = theme::PAPER.to_im()}, false, false, [&](const look::Response& br) {
                                                   const draw::Color c = q.active ? theme::AMBER : br.hovered ? theme::INK : theme::SECONDARY;
                                                   draw::icon(dl, q.icon, at(br.rect.min, 5, 5), 14, c);
                                                 });
      if (b.hovered) {
        look::tooltip(label);
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
      }
      look::tooltips().emplace(label);
      if (b.clicked) {
        asked.action = {r.id, q.verb};
        acted = true;
      }
    }
  } else {
    draw::text(dl, {cr - time_w, top + 13}, time_cut, 12, time_colour, time);
  }

  const std::vector<Mark> shown = marks(r);
  for (std::size_t k = 1; k <= shown.size(); ++k)
    draw::icon(dl, shown[k - 1].icon, {right - 20 * static_cast<float>(k) + 4, top + 33}, 14, shown[k - 1].colour);
  const Cut subject_cut = bold ? Cut::semibold : Cut::regular;
  draw::text(dl, {cl, top + 32}, subject_cut, 13.5f, theme::INK,
             cut(kept.subject, subject_cut, 13.5f, [&] { return subject_text(l, r); },
                 right - 20 * static_cast<float>(shown.size()) - cl - 4)
                 .text);

  float edge = cr;
  const std::size_t badges = std::min<std::size_t>(r.categories.size(), 2);
  for (std::size_t i = badges; i-- > 0;) {
    const theme::CategoryColour c = category_colour(app.start, r.categories[i]);
    const float x = edge - (draw::width(Cut::semibold, 11, r.categories[i]) + 14);
    look::badge_at(dl, p, r.categories[i], c.strong, c.soft, x, top + 61);
    edge = x - 5;
  }
  draw::text(dl, {cl, top + 52}, Cut::regular, 13, theme::SECONDARY,
             cut(kept.preview, Cut::regular, 13, [&] { return r.preview; }, edge - cl - 4).text);

  // Clicks, drags and the context menu.
  if (clicked && !acted) asked.click = {r.id, mods()};
  if (ImGui::BeginDragDropSource(ImGuiDragDropFlags_SourceNoPreviewTooltip)) {
    const std::string payload = drag_payload(drag_ids(app.selected, r.id));
    ImGui::SetDragDropPayload(THREADS_DRAG, payload.data(), payload.size());
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    ImGui::EndDragDropSource();
  }
  if (actions && hands.thread_menu) {
    const std::string menu = key + "/menu";
    if (res.secondary_clicked) ImGui::OpenPopup(menu.c_str());
    if (ImGui::BeginPopup(menu.c_str())) {
      hands.thread_menu(app, menu_ids(app.selected, r.id), true);
      ImGui::EndPopup();
    }
  }
}

void rows(MailApp& app, const Hands& hands, Asked& asked) {
  const Groups groups = app.list_layout.groups_at(app.prefs.lang, app.now);
  const Layout& layout = app.list_layout.of(app.threads, app.threads_changed, groups, app.query.sort);
  {
    const theme::ScrollArea handle;
    ImGui::BeginChild("rows", {0, 0}, false);
  }
  const look::ItemScope scope("rows");
  const look::Palette p = theme::baked_palette();
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  // The scroll bar floats over the rows: they take the whole width and are drawn under it.
  const ImVec2 window = ImGui::GetWindowPos(), window_size = ImGui::GetWindowSize();
  const float width = window.x + window_size.x - origin.x;
  ImGui::PushClipRect(window, {window.x + window_size.x, window.y + window_size.y}, false);
  const float scroll = ImGui::GetScrollY(), view = ImGui::GetWindowHeight();
  const std::size_t first = layout.first_below(scroll);
  const std::size_t last = std::min(layout.first_below(scroll + view) + 1, layout.rows);
  // Copies of the rows in view, so that a menu's action while they are drawn changes nothing
  // under the loop; the highlight of the row after the last one decides its divider.
  const std::size_t copy_end = std::min(last + 1, app.threads.size());
  std::vector<model::Thread>& shown = app.list_rows.shown;
  shown.assign(app.threads.begin() + static_cast<std::ptrdiff_t>(first),
               app.threads.begin() + static_cast<std::ptrdiff_t>(copy_end));
  const auto highlighted = [&](const model::Thread& r) {
    return app.selected.contains(r.id) || (app.opened && app.opened->thread == r.id);
  };
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImFont* face = theme::face(Cut::regular, 14);
  const Faces faces{face, face->Glyphs.Size, face->FontSize};
  app.list_layout.placed = last - first;
  for (std::size_t i = first; i < last; ++i) {
    const model::Thread& r = shown[i - first];
    if (layout.has_heading(i)) {
      const float y = origin.y + layout.block_top(i);
      draw::text(dl, {origin.x + 20, y + HEADING_HEIGHT - 7 - 12}, Cut::semibold, 12, theme::FAINT, groups.of(r));
    }
    ImGui::SetCursorScreenPos({origin.x, origin.y + layout.row_top(i)});
    ImGui::PushID(static_cast<int>(i));
    const bool next = i + 1 < copy_end && highlighted(shown[i + 1 - first]);
    row(app, hands, p, faces, groups.today, r, highlighted(r), next, width, asked);
    ImGui::PopID();
  }
  ImGui::PopClipRect();
  app.list_rows.sweep();
  ImGui::SetCursorScreenPos({origin.x, origin.y + layout.height()});
  ImGui::Dummy({ImGui::GetContentRegionAvail().x, 0});
  if (app.next_before) {
    ImGui::Dummy({0, 8});
    const ImVec2 here = ImGui::GetCursorScreenPos();
    if (!ImGui::IsRectVisible(here, {here.x + width, here.y + 32})) {
      // Out of view it only keeps its place.
      ImGui::Dummy({width, 32});
    } else if (app.list_loading) {
      draw::spinner(dl, {origin.x + width / 2, here.y + 16}, 20, theme::BLUE);
      ImGui::Dummy({width, 32});
    } else {
      const std::string label = std::string(text::t(app.prefs.lang, "Ältere laden", "Load older")) + "##older";
      const float bw = look::button_width(p, look::ButtonKind::secondary, label, false);
      ImGui::SetCursorScreenPos({origin.x + (width - bw) / 2, here.y});
      if (look::button(p, look::ButtonKind::secondary, label, nullptr, 32).clicked) asked.more = true;
    }
  }
  ImGui::Dummy({width, 14});
  ImGui::EndChild();
}

void apply(MailApp& app, const Hands& hands, const Asked& asked) {
  if (asked.more) app.load_list(true);
  if (asked.action) app.act({asked.action->first}, asked.action->second);
  if (asked.press && !asked.action) app.ask_early(app.mailbox, *asked.press, app.folder, ImGui::GetTime());
  if (asked.click) {
    const std::string& id = asked.click->first;
    if (click(app.threads, app.selected, app.focus, id, asked.click->second)) {
      if (hands.drop_untouched_editor) hands.drop_untouched_editor(app);
      app.open_thread(app.mailbox, id, app.folder);
    }
  }
  // A press that ended without opening its row (a drag, a click with keys) keeps nothing.
  if (!asked.press && !ImGui::IsMouseDown(ImGuiMouseButton_Left)) app.drop_early();
}

}  // namespace

std::string drag_payload(const Ids& threads) {
  std::string out;
  for (const std::string& id : threads) out += id + '\n';
  return out;
}

Ids dragged_threads(std::string_view payload) {
  Ids out;
  while (!payload.empty()) {
    const std::size_t end = payload.find('\n');
    const std::string_view id = payload.substr(0, end);
    if (!id.empty()) out.emplace_back(id);
    if (end == std::string_view::npos) break;
    payload.remove_prefix(end + 1);
  }
  return out;
}

void show(MailApp& app, const Hands& hands) {
  if (app.hits || app.searching) {
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {ImGui::GetStyle().ItemSpacing.x, 0});
    app.list_rows.clear();
    hits(app, hands);
    ImGui::PopStyleVar();
    return;
  }
  const look::ItemScope scope("list");
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {ImGui::GetStyle().ItemSpacing.x, 0});
  filter_row(app, hands);
  Asked asked;
  if (app.list_error || app.threads.empty()) app.list_rows.clear();
  if (app.list_error) {
    const std::string sentence = app.error_text(*app.list_error);
    error_notice(app, sentence);
  } else if (app.threads.empty()) {
    empty_state(app);
  } else {
    rows(app, hands, asked);
  }
  ImGui::PopStyleVar();
  apply(app, hands, asked);
}

}  // namespace postiva::ui::list
