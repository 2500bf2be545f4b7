// Search mode of the list: a spinner while the first search runs, else the count of hits and
// one row per hit; a click opens the hit's thread once the scroll area is drawn.
#include <imgui/imgui.h>

#include <optional>
#include <string>
#include <vector>

#include "list/draw.h"
#include "look/anim.h"
#include "look/items.h"
#include "look/marks.h"
#include "look/widgets.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/list/hits.h"
#include "postiva/ui/list/list.h"
#include "postiva/ui/list/rows.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui::list {

namespace {

using draw::Cut;

struct Opened {
  std::string mailbox, thread, folder;
};

// The snippet's sections on one line of `width`, cut anywhere with "…" when it does not fit.
void snippet_line(ImDrawList* dl, ImVec2 at, float width, const std::vector<Section>& sections) {
  const float size = 12.5f;
  const float ellipsis = draw::width(Cut::regular, size, "…");
  float x = at.x;
  const float end = at.x + width;
  for (const Section& s : sections) {
    const Cut cut = s.marked ? Cut::bold : Cut::regular;
    const draw::Color ink = s.marked ? theme::INK : theme::SECONDARY;
    const float w = draw::width(cut, size, s.text);
    std::string shown = s.text;
    bool cut_here = false;
    if (x + w > end) {
      // The longest start of the section that leaves room for the ellipsis.
      ImFont* f = theme::face(cut, size);
      const char* stop = nullptr;
      f->CalcTextSizeA(size, std::max(0.0f, end - ellipsis - x), 0, s.text.data(), s.text.data() + s.text.size(), &stop);
      shown = s.text.substr(0, static_cast<std::size_t>(stop - s.text.data()));
      cut_here = true;
    }
    const float sw = draw::width(cut, size, shown);
    if (s.marked && sw > 0) dl->AddRectFilled({x, at.y - 1}, {x + sw, at.y + size + 3}, draw::Color::rgb(0xf8, 0xef, 0xde).to_im(), 3);
    draw::text(dl, {x, at.y}, cut, size, ink, shown);
    x += sw;
    if (cut_here) {
      draw::text(dl, {x, at.y}, Cut::regular, size, theme::SECONDARY, "…");
      return;
    }
  }
}

void hit_row(const MailApp& app, const look::Palette& p, const model::Hit& hit, std::size_t index,
             std::optional<Opened>& opened) {
  const Lang l = app.prefs.lang;
  const float w = ImGui::GetContentRegionAvail().x;
  const std::string key = "hit/" + std::to_string(index);
  const bool clicked = ImGui::InvisibleButton(key.c_str(), {w, 72});
  const look::Response res = look::last_response();
  look::note_item(key, res.rect);
  const ImVec2 min = res.rect.min, max = res.rect.max;
  const bool lit = app.opened && app.opened->thread == hit.thread_id;
  const float s = look::eased_flag(res.id, "lit", lit);
  const float h = look::eased_flag(res.id, "warm", res.hovered && !lit);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  if (const auto fill = row_fill(s, h)) dl->AddRectFilled({min.x + 8, min.y + 1}, {max.x - 8, max.y - 1}, fill->to_im(), 9);
  if (!lit) dl->AddLine({min.x + 20, max.y - 0.5f}, {max.x - 18, max.y - 0.5f}, divider_colour(h).to_im());
  const float cl = min.x + 20, cr = max.x - 20, width = cr - cl, top = min.y;
  const std::string time = text::list_time(l, hit.date, app.now);
  const float tw = draw::width(Cut::regular, 12, time);
  draw::text(dl, {cr - tw, top + 11}, Cut::regular, 12, theme::FAINT, time);
  draw::text(dl, {cl, top + 9}, Cut::semibold, 14, theme::INK, draw::fit(Cut::semibold, 14, hit_first_line(l, hit), width - tw - 10));
  const std::string badge = folder_badge(l, app.start, hit);
  const float b = draw::width(Cut::semibold, 11, badge) + 14;
  look::badge_at(dl, p, badge, theme::SECONDARY, std::nullopt, cr - b, top + 38);
  draw::text(dl, {cl, top + 28}, Cut::regular, 13.5f, theme::INK, draw::fit(Cut::regular, 13.5f, hit.subject, width - b - 8));
  if (hit.snippet) {
    snippet_line(dl, {cl, top + 47}, width, snippet_sections(*hit.snippet, hit.marks));
  } else {
    draw::text(dl, {cl, top + 47}, Cut::regular, 12.5f, theme::SECONDARY, draw::fit(Cut::regular, 12.5f, hit.preview, width));
  }
  if (res.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  if (clicked) opened = Opened{hit.mailbox_id, hit.thread_id, hit.folder};
}

}  // namespace

void hits(MailApp& app, const Hands& hands) {
  const look::ItemScope scope("hits");
  if (!app.hits) {
    ImGui::Dummy({0, 40});
    const float w = ImGui::GetContentRegionAvail().x;
    const ImVec2 here = ImGui::GetCursorScreenPos();
    const float d = ImGui::GetFontSize() * 1.5f;
    draw::spinner(ImGui::GetWindowDrawList(), {here.x + w / 2, here.y + d / 2}, d, theme::BLUE);
    ImGui::Dummy({w, d});
    return;
  }
  // The hits are at most a page of the service's answer, so the copy stays small.
  const std::vector<model::Hit> shown = *app.hits;
  const float w = ImGui::GetContentRegionAvail().x;
  const ImVec2 band = ImGui::GetCursorScreenPos();
  ImGui::Dummy({w, 34});
  draw::text(ImGui::GetWindowDrawList(), {band.x + 20, band.y + 17 - 8}, Cut::semibold, 12, theme::FAINT,
             hits_header(app.prefs.lang, shown.size()));
  look::note_item("header", {band, {band.x + w, band.y + 34}});
  std::optional<Opened> opened;
  {
    const theme::ScrollArea handle;
    ImGui::BeginChild("hit-rows", {0, 0}, false);
  }
  const look::Palette p = theme::baked_palette();
  for (std::size_t i = 0; i < shown.size(); ++i) hit_row(app, p, shown[i], i, opened);
  ImGui::EndChild();
  if (opened) {
    if (hands.drop_untouched_editor) hands.drop_untouched_editor(app);
    app.selected.clear();
    app.focus.reset();
    app.open_thread(opened->mailbox, opened->thread, opened->folder);
  }
}

}  // namespace postiva::ui::list
