// The list and filter arrows with their popup, the note and link tips, and following links
// (jumps inside the workbook, web and mail addresses outside).
#include "cellui/cellui.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>

#include "appkit/keys.h"
#include "i18n/i18n.h"
#include "cellaro/kern/edit.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/text.h"
#include "cellaro/kern/tools.h"
#include "look/controls.h"
#include "look/framed.h"
#include "look/items.h"
#include "look/widgets.h"
#include "theme/theme.h"
#include "plattform/gui/items.h"

namespace cellui {

namespace gui = plattform::gui;
using gui::Rect;
using gui::Vec2;
using cellaro::kern::Area;

namespace {

std::shared_ptr<gui::Launcher>& launcher() {
  static std::shared_ptr<gui::Launcher> l;
  return l;
}

bool inside(const Area& a, std::uint32_t row, std::uint32_t col) {
  return a.r0 <= row && row <= a.r1 && a.c0 <= col && col <= a.c1;
}

bool holds(Rect r, Vec2 p) { return p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y; }

const cellaro::kern::Validation* validation_at(const cellaro::kern::Sheet& sh, std::uint32_t row, std::uint32_t col) {
  for (const cellaro::kern::Validation& v : sh.validations)
    if (inside(v.area, row, col)) return &v;
  return nullptr;
}

// A tip window at a fixed place, above everything.
template <class Body>
void tip(const char* id, Vec2 at, std::optional<theme::Color> fill, Body&& body) {
  ImGui::SetNextWindowPos(at);
  if (fill) ImGui::PushStyleColor(ImGuiCol_WindowBg, fill->to_im());
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                           ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
  ImGui::SetNextWindowBgAlpha(1.0f);
  if (ImGui::Begin(id, nullptr, flags)) {
    plattform::gui::bring_window_to_front();
    body();
  }
  ImGui::End();
  if (fill) ImGui::PopStyleColor();
}

}  // namespace

void set_launcher(std::shared_ptr<gui::Launcher> l) { launcher() = std::move(l); }

// ---- Lists ----

std::vector<std::string> list_items(const cellaro::doc::Doc& doc, std::uint32_t row, std::uint32_t col) {
  return list_items(doc, doc.sheet, {row, col});
}

bool allowed(const cellaro::doc::Doc& doc, std::uint32_t row, std::uint32_t col, std::string_view text) {
  return list_allows(doc, doc.sheet, {row, col}, text);
}

// ---- Links ----

std::string link_address(std::string_view link) {
  if (link.find("://") != std::string_view::npos || link.substr(0, 7) == "mailto:") return std::string(link);
  return "https://" + std::string(link);
}

bool safe_address(std::string_view address) {
  return gui::check_url(address, {"http", "https", "mailto"}).has_value();
}

std::variant<Jump, std::string> target(const cellaro::doc::Doc& d, std::string_view link) {
  if (link.empty() || link.front() != '#') return link_address(link);
  Jump jump;
  std::string_view rest = link.substr(1);
  std::string_view ref = rest;
  if (auto bang = rest.rfind('!'); bang != std::string_view::npos) {
    std::string_view name = rest.substr(0, bang);
    while (!name.empty() && name.front() == '\'') name.remove_prefix(1);
    while (!name.empty() && name.back() == '\'') name.remove_suffix(1);
    jump.sheet = d.book.sheet_index(name);
    ref = rest.substr(bang + 1);
  }
  std::string plain;
  for (char c : ref)
    if (c != '$') plain += c;
  if (auto r = cellaro::kern::addr::parse_ref(plain))
    jump.cell = cellaro::kern::Pos{std::min(r->row, cellaro::kern::addr::LAST_ROW), std::min(r->col, cellaro::kern::addr::LAST_COL)};
  return jump;
}

tl::expected<void, gui::Error> launch(const std::string& address) {
  if (!launcher()) launcher() = gui::make_xdg_launcher();
  return launcher()->open_url(address);
}

// ---- Drawing ----

bool arrow_button(gui::Context&, Rect cell, bool, const char* id) {
  float cy = (cell.min.y + cell.max.y) / 2;
  Rect b{{cell.max.x - 18, cy - 8}, {cell.max.x - 2, cy + 8}};
  ImGui::SetCursorScreenPos(b.min);
  return look::hit_area(id, b.size()).clicked;
}

namespace {

void draw_arrow(const look::Palette& pal, Rect cell, bool active) {
  ImDrawList* list = ImGui::GetWindowDrawList();
  gui::Painter p(list);
  float cy = (cell.min.y + cell.max.y) / 2;
  Rect b{{cell.max.x - 18, cy - 8}, {cell.max.x - 2, cy + 8}};
  p.rect_filled(b, active ? pal.accent : pal.surface, 3);
  p.rect_stroke(b, pal.line, 3, 0.5f);
  float cx = (b.min.x + b.max.x) / 2;
  theme::Color tri = active ? theme::Color::rgb(255, 255, 255) : pal.muted;
  list->AddTriangleFilled({cx - 3.5f, cy - 1.5f}, {cx + 3.5f, cy - 1.5f}, {cx, cy + 2.5f}, tri.to_im());
}

}  // namespace

Asked show(gui::Context& ctx, const Shown& seen, std::optional<Popup>& open_popup, const paint::RectOf& rect_of,
           Rect clip) {
  Asked asked;
  const cellaro::doc::Doc& d = seen.doc;
  const look::Palette& pal = theme::palette(seen.look, std::nullopt);
  const cellaro::kern::Sheet& sh = d.current();

  // The list arrow of the active cell.
  if (!seen.editing && std::holds_alternative<std::monostate>(d.object)) {
    cellaro::kern::Pos cur = d.sel.cursor;
    if (validation_at(sh, cur.row, cur.col)) {
      Rect r = rect_of(cur.row, cur.col);
      if (r.max.x >= clip.min.x && r.max.x <= clip.max.x && r.min.y >= clip.min.y && r.min.y <= clip.max.y) {
        draw_arrow(pal, r, false);
        if (arrow_button(ctx, r, false, "list")) open_popup = Popup{Popup::List{r, cur.row, cur.col}};
      }
    }
  }

  // Filter arrows along the header row of the filter.
  if (sh.filter) {
    const cellaro::kern::Filter f = *sh.filter;
    for (std::uint32_t c = f.area.c0;; ++c) {
      Rect r = rect_of(f.area.r0, c);
      bool visible = r.width() >= 20 && r.max.x - 1 >= clip.min.x && r.max.x - 1 <= clip.max.x &&
                     r.min.y + 1 >= clip.min.y && r.min.y + 1 <= clip.max.y;
      if (visible) {
        const std::vector<cellaro::kern::Text>* hidden = nullptr;
        for (const auto& [off, texts] : f.criteria)
          if (off == c - f.area.c0) hidden = &texts;
        bool active = hidden && !hidden->empty();
        draw_arrow(pal, r, active);
        ImGui::PushID(static_cast<int>(c));
        bool clicked = arrow_button(ctx, r, active, "filter");
        ImGui::PopID();
        if (clicked) {
          Popup::Filter fp{{}, r, c};
          for (std::string& v : cellaro::kern::tools::filter_values(d.book, d.calc, d.sheet, c)) {
            bool off = hidden && std::any_of(hidden->begin(), hidden->end(), [&](const cellaro::kern::Text& h) { return h == v; });
            fp.entries.push_back({std::move(v), !off});
          }
          open_popup = Popup{std::move(fp)};
        }
      }
      if (c == f.area.c1) break;
    }
  }

  // Notes and links under the pointer.
  ImGuiIO& io = ImGui::GetIO();
  if (ImGui::IsMousePosValid(&io.MousePos) && holds(clip, io.MousePos)) {
    Vec2 m = io.MousePos;
    std::optional<cellaro::kern::Pos> hit;
    std::optional<Rect> hit_rect;
    auto probe = [&](const cellaro::kern::Pos& k) {
      if (hit) return;
      Rect r = rect_of(k.row, k.col);
      if (holds(r, m)) hit = k, hit_rect = r;
    };
    sh.notes.for_each([&](const cellaro::kern::Pos& k, const cellaro::kern::Text&) { probe(k); });
    sh.links.for_each([&](const cellaro::kern::Pos& k, const cellaro::kern::Text&) { probe(k); });
    if (hit) {
      if (const cellaro::kern::Text* note = sh.notes.get(*hit)) {
        tip("note", {hit_rect->max.x + 8, hit_rect->min.y}, theme::Color::rgb(0xff, 0xf8, 0xd6), [&] {
          ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 240);
          ImGui::PushStyleColor(ImGuiCol_Text, theme::Color::rgb(0x2b, 0x2b, 0x2b).to_im());
          ImGui::TextUnformatted(note->view().data(), note->view().data() + note->size());
          ImGui::PopStyleColor();
          ImGui::PopTextWrapPos();
        });
      }
      if (const cellaro::kern::Text* link = sh.links.get(*hit)) {
        if (io.KeyCtrl) {
          ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
          if (look::area_response(*hit_rect).pressed) asked.link = link->str();
        } else {
          tip("link-tip", {hit_rect->min.x, hit_rect->max.y + 4}, std::nullopt, [&] {
            ImGui::TextUnformatted(link->view().data(), link->view().data() + link->size());
            ImGui::TextUnformatted(i18n::tf("{}-click opens the link", appkit::keys::word("Ctrl", plattform::interface_lang())).c_str());
          });
        }
      }
    }
  }

  // The open popup.
  if (!open_popup) return asked;
  Popup popup = std::move(*open_popup);
  open_popup.reset();
  Rect anchor = std::visit([](const auto& p) { return p.anchor; }, popup.kind);
  std::optional<std::string> chosen;
  std::optional<bool> sort_ascending;
  bool ok = false;
  Rect popup_rect{};
  ImGui::SetNextWindowPos({anchor.min.x, anchor.max.y + 2});
  std::optional<theme::PopupLook> look;
  look.emplace();
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                           ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                           ImGuiWindowFlags_NoCollapse;
  float width = std::max(anchor.width(), 170.0f);
  if (ImGui::Begin("cell-popup", nullptr, flags)) {
    look::ItemScope scope("cell-popup");
    plattform::gui::bring_window_to_front();
    ImGui::Dummy({width, 0});
    if (auto* list = std::get_if<Popup::List>(&popup.kind)) {
      for (const std::string& item : list_items(d, list->row, list->col)) {
        ImGui::PushID(item.c_str());
        if (look::framed_button(item, {std::max(160.0f, width), 22}).clicked) chosen = item;
        ImGui::PopID();
      }
    } else if (auto* filter = std::get_if<Popup::Filter>(&popup.kind)) {
      if (look::framed_button(i18n::t("Sort Ascending"), {width, 0}).clicked) sort_ascending = true;
      if (look::framed_button(i18n::t("Sort Descending"), {width, 0}).clicked) sort_ascending = false;
      ImGui::Separator();
      bool all = std::all_of(filter->entries.begin(), filter->entries.end(), [](const Popup::Entry& e) { return e.ticked; });
      if (look::check(i18n::t("(Select All)"), all).changed)
        for (Popup::Entry& e : filter->entries) e.ticked = all;
      float h = std::clamp(static_cast<float>(filter->entries.size()) * ImGui::GetFrameHeightWithSpacing(), 64.0f, 260.0f);
      if (ImGui::BeginChild("entries", {std::max(width, 64.0f), h})) {
        for (std::size_t i = 0; i < filter->entries.size(); ++i) {
          Popup::Entry& e = filter->entries[i];
          ImGui::PushID(static_cast<int>(i));
          std::string shown = e.text.empty() ? std::string(i18n::t("(Blanks)")) : e.text;
          look::check(shown, e.ticked);
          ImGui::PopID();
        }
      }
      ImGui::EndChild();
      ImGui::Separator();
      ok = look::framed_button(i18n::t("OK")).clicked;
    }
    popup_rect = {ImGui::GetWindowPos(), {ImGui::GetWindowPos().x + ImGui::GetWindowSize().x,
                                          ImGui::GetWindowPos().y + ImGui::GetWindowSize().y}};
  }
  ImGui::End();
  look.reset();

  const bool pressed_outside = look::pressed_outside({popup_rect, anchor});
  if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape)) || pressed_outside) return asked;
  if (chosen) {
    const auto& l = std::get<Popup::List>(popup.kind);
    asked.change = Choose{{l.row, l.col}, *chosen};
    return asked;
  }
  if (sort_ascending) {
    asked.change = Sort{std::get<Popup::Filter>(popup.kind).col, *sort_ascending};
    return asked;
  }
  if (ok) {
    const auto& f = std::get<Popup::Filter>(popup.kind);
    FilterOut out{f.col, {}};
    for (const Popup::Entry& e : f.entries)
      if (!e.ticked) out.hidden.emplace_back(e.text);
    asked.change = std::move(out);
    return asked;
  }
  open_popup = std::move(popup);
  return asked;
}

}  // namespace cellui
