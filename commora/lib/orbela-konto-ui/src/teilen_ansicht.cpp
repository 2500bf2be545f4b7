// The sharing dialog frame by frame: the modal window, the answer intake, the main view, the
// three confirmations, and the pieces they are drawn from.
//
// [SECTION] Texts  [SECTION] Decisions  [SECTION] Pieces  [SECTION] Questions  [SECTION] Main view
#include "konto_ui/teilen_ansicht.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "konto_intern.h"
#include "konto_ui/fonts.h"
#include "konto_ui/teilen_text.h"
#include "look/dialog.h"
#include "look/items.h"
#include "plattform/chars.h"
#include "plattform/gui/items.h"
#include "plattform/gui/painter.h"
#include "plattform/text/utf.h"

namespace konto_ui::teilen {

namespace gui = plattform::gui;
using draw::Color;
using look::Palette;

namespace {

std::string_view tt(const Dialog& d, std::string_view key) { return teilen_text::t(d.lang, key); }

// The account pages' own pieces: labels, measuring, space.
using intern::label;
using intern::measure;
using intern::space;

void line_centred(ImDrawList* list, fonts::FontId fid, Color colour, float x, float cy, std::string_view text) {
  ImFont* font = fonts::im_font(fid);
  float h = measure(fid, "Ag").y;
  gui::Painter(list).text({x, cy - h / 2}, colour, text, fid.size, font);
}

// Buttons right-aligned across the available width; the first is the rightmost.
struct Knopf {
  std::string_view text;
  bool accent = false;
};
std::vector<bool> rechts(const Palette& palette, const std::vector<Knopf>& knoepfe) {
  float left = ImGui::GetCursorScreenPos().x;
  float right = left + ImGui::GetContentRegionAvail().x;
  float y = ImGui::GetCursorScreenPos().y;
  std::vector<bool> clicked;
  float x = right;
  for (const Knopf& k : knoepfe) {
    fonts::FontId fid = k.accent ? fonts::semibold(13) : fonts::regular(13);
    float w = draw::button_size(measure(fid, k.text).x).x;
    x -= w;
    ImGui::SetCursorScreenPos({x, y});
    draw::Response r = k.accent ? draw::accent_button(palette, k.text) : draw::bordered_button(palette, k.text);
    clicked.push_back(r.clicked);
    x -= 8;
  }
  ImGui::SetCursorScreenPos({left, y + 30});
  ImGui::Dummy({0, 0});
  return clicked;
}

}  // namespace

// [SECTION] Texts

std::string title_text(Lang lang, std::string_view name) {
  switch (lang) {
    case Lang::En: return fmt::format("Share “{}”", name);
    case Lang::De: return fmt::format("„{}“ teilen", name);
    case Lang::Tr: return fmt::format("“{}” dosyasını paylaş", name);
    case Lang::Pl: return fmt::format("Udostępnij „{}”", name);
  }
  return {};
}

std::string share_with_text(Lang lang, std::size_t n) {
  switch (lang) {
    case Lang::En: return fmt::format("Share with {}", n);
    case Lang::De: return fmt::format("Mit {} teilen", n);
    case Lang::Tr: return fmt::format("{} alıcıyla paylaş", n);
    case Lang::Pl: return fmt::format("Udostępnij {} odbiorcom", n);
  }
  return {};
}

std::string allow_title(Lang lang, std::string_view name) {
  switch (lang) {
    case Lang::En: return fmt::format("Allow editing for {}?", name);
    case Lang::De: return fmt::format("Bearbeiten für {}?", name);
    case Lang::Tr: return fmt::format("{} için düzenleme açılsın mı?", name);
    case Lang::Pl: return fmt::format("Zezwolić na edycję w {}?", name);
  }
  return {};
}

// [SECTION] Decisions

std::vector<std::size_t> shown_candidates(const Dialog& d) {
  std::string query = plattform::to_lower(plattform::repair_utf8(plattform::trim(d.suche)));
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < d.kandidaten.size(); ++i) {
    const Kandidat& k = d.kandidaten[i];
    bool sharing = std::any_of(d.freigaben.begin(), d.freigaben.end(),
                               [&](const Freigabe& f) { return f.raum == k.raum && f.id == k.id; });
    if (sharing) continue;
    if (query.empty() || plattform::to_lower(plattform::repair_utf8(k.titel)).find(query) != std::string::npos || plattform::to_lower(plattform::repair_utf8(k.zeile)).find(query) != std::string::npos)
      out.push_back(i);
  }
  return out;
}

bool gewaehlt(const Dialog& d, const Kandidat& k) {
  return std::any_of(d.auswahl.begin(), d.auswahl.end(), [&](const Empfaenger& e) { return e.raum == k.raum && e.id == k.id; });
}

void toggle_choice(Dialog& d, std::size_t i) {
  const Kandidat& k = d.kandidaten.at(i);
  if (gewaehlt(d, k)) std::erase_if(d.auswahl, [&](const Empfaenger& e) { return e.raum == k.raum && e.id == k.id; });
  else d.auswahl.push_back({k.id, k.raum});
}

std::vector<const Kandidat*> gewaehlte_chats(const Dialog& d) {
  std::vector<const Kandidat*> out;
  for (const Kandidat& k : d.kandidaten)
    if (k.raum && gewaehlt(d, k)) out.push_back(&k);
  return out;
}

void share_click(Dialog& d, const ContextPtr& ctx) {
  if (d.busy() || d.auswahl.empty()) return;
  if (!gewaehlte_chats(d).empty()) {
    d.fehler.reset();
    d.frage = frage::Chats{d.neu_bearbeiten};
    return;
  }
  d.setzen(ctx, d.auswahl, d.neu_bearbeiten ? Recht::Bearbeiten : Recht::Ansehen);
}

void right_chosen(Dialog& d, const ContextPtr& ctx, std::size_t i, bool bearbeiten) {
  if (d.busy() || i >= d.freigaben.size()) return;
  const Freigabe& f = d.freigaben[i];
  if (f.bearbeiten == bearbeiten) return;
  if (f.raum && bearbeiten) {
    d.frage = frage::Erlauben{i};
    return;
  }
  d.setzen(ctx, {Empfaenger{f.id, f.raum}}, bearbeiten ? Recht::Bearbeiten : Recht::Ansehen);
}

void remove_click(Dialog& d, std::size_t i) {
  if (d.busy() || i >= d.freigaben.size()) return;
  d.fehler.reset();
  d.frage = frage::Entziehen{i};
}

void confirmed(Dialog& d, const ContextPtr& ctx) {
  if (d.busy() || !d.frage) return;
  if (auto* c = std::get_if<frage::Chats>(&*d.frage)) {
    d.neu_bearbeiten = c->bearbeiten;
    d.setzen(ctx, d.auswahl, c->bearbeiten ? Recht::Bearbeiten : Recht::Ansehen);
  } else if (auto* e = std::get_if<frage::Erlauben>(&*d.frage)) {
    if (e->index >= d.freigaben.size()) return;
    const Freigabe& f = d.freigaben[e->index];
    d.setzen(ctx, {Empfaenger{f.id, f.raum}}, Recht::Bearbeiten);
  } else if (auto* x = std::get_if<frage::Entziehen>(&*d.frage)) {
    if (x->index >= d.freigaben.size()) return;
    const Freigabe f = d.freigaben[x->index];
    d.entziehen(ctx, f.id, f.raum);
  }
}

bool escape(Dialog& d) {
  if (!d.frage || d.busy()) return false;
  d.frage.reset();
  return true;
}

bool question_stale(Dialog& d) {
  if (!d.frage) return false;
  std::size_t i = 0;
  if (auto* e = std::get_if<frage::Erlauben>(&*d.frage)) i = e->index;
  else if (auto* x = std::get_if<frage::Entziehen>(&*d.frage)) i = x->index;
  else return false;
  if (i < d.freigaben.size()) return false;
  d.frage.reset();
  return true;
}

// [SECTION] Pieces

void titel(Color colour, std::string_view text) {
  label(fonts::semibold(17), colour, text);
  space(2);
}

void klein(Color colour, std::string_view text) { label(fonts::regular(12.5f), colour, text); }

void datei_zeile(const Palette& palette, std::string_view name) {
  label(fonts::semibold(13.5f), palette.text, name);
}

void zwei_zeilen(ImDrawList* list, Color first_colour, Color second_colour, std::string_view first, float x, float top,
                 float bottom, std::string_view second) {
  if (second.empty()) {
    line_centred(list, fonts::semibold(13), first_colour, x, (top + bottom) / 2, first);
    return;
  }
  line_centred(list, fonts::semibold(13), first_colour, x, top + 12.5f, first);
  line_centred(list, fonts::regular(11.5f), second_colour, x, top + 28, second);
}

namespace {
struct Segments {
  float height, font_size, inner;
};
Segments sizes(bool large) { return large ? Segments{30, 13, 16} : Segments{24, 12, 10}; }
float segment_width(Lang lang, bool bearbeiten, bool large) {
  Segments m = sizes(large);
  return measure(fonts::semibold(m.font_size), teilen_text::t(lang, bearbeiten ? "Edit" : "View")).x + 2 * m.inner;
}
}  // namespace

float right_choice_width(Lang lang, bool large) {
  return segment_width(lang, false, large) + segment_width(lang, true, large);
}

std::optional<bool> recht_wahl(const Palette& palette, Lang lang, bool bearbeiten, bool large) {
  Segments m = sizes(large);
  ImVec2 origin = ImGui::GetCursorScreenPos();
  std::optional<bool> result;
  float x = origin.x;
  bool off = draw::disabled();
  for (int pos = 0; pos < 2; ++pos) {
    bool edit = pos == 1;
    float w = segment_width(lang, edit, large);
    std::string_view text = teilen_text::t(lang, edit ? "Edit" : "View");
    ImGui::SetCursorScreenPos({x, origin.y});
    ImGui::PushID("orbela_teilen_recht");
    ImGui::PushID(pos);
    ImGui::PushID(static_cast<int>(origin.x));
    ImGui::PushID(static_cast<int>(origin.y));
    draw::Response r = draw::reserve("##segment", {w, m.height});
    ImGui::PopID();
    ImGui::PopID();
    ImGui::PopID();
    ImGui::PopID();
    bool current = edit == bearbeiten;
    gui::Painter p(ImGui::GetWindowDrawList());
    if (off) p.push_opacity(0.5f);
    ImDrawFlags corners = edit ? ImDrawFlags_RoundCornersRight : ImDrawFlags_RoundCornersLeft;
    Color fill = current ? palette.accent : r.hovered ? palette.hover : palette.surface;
    ImDrawList* list = p.list();
    list->AddRectFilled(r.rect.min, r.rect.max, fill.to_im(), 5, corners);
    list->AddRect({r.rect.min.x + 0.5f, r.rect.min.y + 0.5f}, {r.rect.max.x - 0.5f, r.rect.max.y - 0.5f},
                  (current ? palette.accent : palette.line).to_im(), 5, corners, 1);
    fonts::FontId fid = current ? fonts::semibold(m.font_size) : fonts::regular(m.font_size);
    ImVec2 ts = measure(fid, text);
    p.text({(r.rect.min.x + r.rect.max.x - ts.x) / 2, (r.rect.min.y + r.rect.max.y - ts.y) / 2},
           current ? palette.on_accent : palette.text, text, fid.size, fonts::im_font(fid));
    if (off) p.pop_opacity();
    if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    if (r.clicked && !current) result = edit;
    x += w;
  }
  ImGui::SetCursorScreenPos(origin);
  ImGui::Dummy({x - origin.x, m.height});
  return result;
}

bool kandidat_zeile(const Palette& palette, const Kandidat& k, bool chosen) {
  float width = std::max(ImGui::GetContentRegionAvail().x, 200.0f);
  ImGui::PushID(k.raum ? "raum" : "person");
  draw::Response r = draw::reserve(k.id.empty() ? "##leer" : k.id, {width, 40});
  ImGui::PopID();
  gui::Painter p(ImGui::GetWindowDrawList());
  if (chosen) p.rect_filled(r.rect, draw::scaled(palette.accent, 0.1f));
  else if (r.hovered) p.rect_filled(r.rect, palette.hover);
  ImVec2 c{r.rect.min.x + 20, (r.rect.min.y + r.rect.max.y) / 2};
  gui::Rect box{{c.x - 7.5f, c.y - 7.5f}, {c.x + 7.5f, c.y + 7.5f}};
  if (chosen) {
    p.rect_filled(box, palette.accent, 3);
    ImVec2 tick[] = {{c.x - 4, c.y}, {c.x - 1.2f, c.y + 3}, {c.x + 4.2f, c.y - 3.2f}};
    p.list()->AddPolyline(tick, 3, palette.on_accent.to_im(), ImDrawFlags_None, 1.8f);
  } else {
    p.rect_stroke(box, palette.muted, 3, 1.2f);
  }
  p.list()->PushClipRect(r.rect.min, r.rect.max, true);
  zwei_zeilen(p.list(), palette.text, palette.muted, k.titel, r.rect.min.x + 38, r.rect.min.y, r.rect.max.y, k.zeile);
  p.list()->PopClipRect();
  if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  return r.clicked;
}

void zugriff_zeile(const Palette& palette, std::string_view first, std::string_view second,
                   const std::vector<Control>& controls) {
  float width = std::max(ImGui::GetContentRegionAvail().x, 200.0f);
  ImVec2 top = ImGui::GetCursorScreenPos();
  gui::Rect row{top, {top.x + width, top.y + 40}};
  ImGui::Dummy({width, 40});
  ImVec2 after = ImGui::GetCursorScreenPos();
  float x = row.max.x - 10;
  float cy = (row.min.y + row.max.y) / 2;
  for (const Control& s : controls) {
    x -= s.width;
    ImGui::SetCursorScreenPos({x, cy - s.height / 2});
    s.draw_frame();
    x -= 12;
  }
  if (!controls.empty()) x += 12;
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->PushClipRect(row.min, {std::max(row.min.x, x - 8), row.max.y}, true);
  zwei_zeilen(list, palette.text, palette.muted, first, row.min.x + 12, row.min.y, row.max.y, second);
  list->PopClipRect();
  gui::Painter(list).line({row.min.x, row.max.y - 0.5f}, {row.max.x, row.max.y - 0.5f}, draw::scaled(palette.line, 0.6f), 1);
  ImGui::SetCursorScreenPos(after);
}

namespace {
int limit_length(ImGuiInputTextCallbackData* data) {
  std::string_view text(data->Buf, static_cast<std::size_t>(data->BufTextLen));
  if (plattform::text::char_count(text) > SEARCH_MAX) {
    auto keep = static_cast<int>(plattform::text::byte_offset(text, SEARCH_MAX));
    data->DeleteChars(keep, data->BufTextLen - keep);
  }
  return 0;
}
int resize(ImGuiInputTextCallbackData* data) {
  if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
    auto* s = static_cast<std::string*>(data->UserData);
    s->resize(static_cast<std::size_t>(data->BufTextLen));
    data->Buf = s->data();
    return 0;
  }
  return limit_length(data);
}
}  // namespace

bool suchfeld(std::string& suche, std::string_view placeholder, bool set_focus) {
  fonts::FontId fid = fonts::regular(14);
  ImFont* font = fonts::im_font(fid);
  ImGui::PushFont(font);
  ImGui::SetWindowFontScale(font != nullptr && font->FontSize > 0 ? fid.size / font->FontSize : 1);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
  ImGui::PushStyleColor(ImGuiCol_FrameBg, 0);
  ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x);
  // The dialog empties the search after a change: an active field would write its own copy
  // back, so it lets go and takes the focus again with the new text.
  ImGuiID id = ImGui::GetID("##orbela_teilen_suche");
  if (const auto edited = gui::edited_text(id); edited && *edited != suche) {
    gui::clear_active();
    set_focus = true;
  }
  if (set_focus) ImGui::SetKeyboardFocusHere();
  std::string hint(placeholder);
  bool changed = ImGui::InputTextWithHint("##orbela_teilen_suche", hint.c_str(), suche.data(), suche.capacity() + 1,
                                          ImGuiInputTextFlags_CallbackResize | ImGuiInputTextFlags_CallbackEdit, resize,
                                          &suche);
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(2);
  ImGui::SetWindowFontScale(1);
  ImGui::PopFont();
  return changed;
}

void rahmen(const Palette& palette, const char* id, float content_height, const std::function<void()>& content) {
  float width = ImGui::GetContentRegionAvail().x;
  float h = std::min(content_height, 160.0f) + 2;
  ImVec2 at = ImGui::GetCursorScreenPos();
  gui::Rect frame{at, {at.x + width, at.y + h}};
  gui::Painter p(ImGui::GetWindowDrawList());
  p.rect_filled(frame, palette.surface, 6);
  ImGui::SetCursorScreenPos({at.x + 1, at.y + 1});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, 0});
  ImGui::PushStyleColor(ImGuiCol_ChildBg, 0);
  ImGui::BeginChild(id, {width - 2, h - 2}, false);
  content();
  ImGui::EndChild();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(2);
  p.rect_stroke(frame.expand(-0.5f), palette.line, 6, 1);
  ImGui::SetCursorScreenPos({at.x, at.y + h});
  ImGui::Dummy({width, 0});
}

// [SECTION] Questions

namespace {

// Returns 1 for yes, 0 for "Cancel", 2 for nothing.
int ja_nein(Dialog& d, const Palette& palette, std::string_view ja) {
  if (d.fehler) {
    space(6);
    klein(palette.danger, *d.fehler);
  }
  space(14);
  ImGui::BeginDisabled(d.busy());
  std::vector<bool> c = rechts(palette, {{tt(d, ja), true}, {tt(d, "Cancel"), false}});
  ImGui::EndDisabled();
  return c[0] ? 1 : c[1] ? 0 : 2;
}

void frage_chats(Dialog& d, const ContextPtr& ctx, const Palette& palette, frage::Chats& c) {
  std::vector<const Kandidat*> chats = gewaehlte_chats(d);
  titel(palette.text, teilen_text::mit_chat_teilen(d.lang, chats.empty() ? "" : chats.front()->titel, chats.size()));
  space(8);
  // The file line in its frame.
  ImVec2 at = ImGui::GetCursorScreenPos();
  float width = ImGui::GetContentRegionAvail().x;
  float h = measure(fonts::semibold(13.5f), "Ag").y + 16;
  gui::Painter p(ImGui::GetWindowDrawList());
  p.rect_filled({at, {at.x + width, at.y + h}}, palette.surface, 6);
  p.rect_stroke({{at.x + 0.5f, at.y + 0.5f}, {at.x + width - 0.5f, at.y + h - 0.5f}}, palette.line, 6, 1);
  ImGui::SetCursorScreenPos({at.x + 11, at.y + 8});
  ImGui::PushTextWrapPos(at.x + width - 11 - ImGui::GetWindowPos().x);
  label(fonts::semibold(13.5f), palette.text, d.datei_name, false);
  ImGui::PopTextWrapPos();
  ImGui::SetCursorScreenPos({at.x, at.y + h});
  ImGui::Dummy({width, 0});
  space(10);
  bool group = false;
  for (const Kandidat* k : chats) {
    label(fonts::semibold(13.5f), palette.text, teilen_text::wer_bekommt(d.lang, k->titel, k->direkt, k->andere));
    group = group || !k->direkt;
  }
  if (group) {
    space(4);
    klein(palette.muted, tt(d, "Anyone who joins later gets access too. Anyone who leaves the chat loses it."));
  }
  space(12);
  label(fonts::semibold(13), palette.text, tt(d, "What may they do with the document?"));
  space(4);
  if (auto neu = recht_wahl(palette, d.lang, c.bearbeiten, true)) c.bearbeiten = *neu;
  ImGui::SameLine(0, 8);
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 7);
  klein(palette.muted, tt(d, c.bearbeiten ? "Save changes to your file" : "Read it and save a copy of their own"));
  space(10);
  klein(palette.muted, tt(d, "Your file itself is shared, not a copy. You can change or remove access at any time under “Share”."));
  if (d.fehler) {
    space(6);
    klein(palette.danger, *d.fehler);
  }
  space(14);
  ImGui::BeginDisabled(d.busy());
  std::vector<bool> k = rechts(palette, {{tt(d, d.busy() ? "Sharing…" : "Share"), true}, {tt(d, "Cancel"), false}});
  ImGui::EndDisabled();
  if (k[1]) d.frage.reset();
  else if (k[0]) confirmed(d, ctx);
}

}  // namespace

// [SECTION] Main view

namespace {

bool haupt(Dialog& d, const ContextPtr& ctx, const Palette& palette) {
  titel(palette.text, title_text(d.lang, d.datei_name));
  klein(palette.muted, tt(d, "With people and chats in your organisation. Unless you share it, nobody but you can see this file."));
  space(12);
  if (!d.geladen) {
    if (d.fehler) {
      klein(palette.danger, *d.fehler);
    } else {
      ImVec2 at = ImGui::GetCursorScreenPos();
      gui::Painter p(ImGui::GetWindowDrawList());
      float t = static_cast<float>(ImGui::GetTime());
      ImVec2 c{at.x + 8, at.y + 8};
      p.list()->PathArcTo(c, 6, t * 6, t * 6 + 4.2f, 16);
      p.list()->PathStroke(palette.muted.to_im(), 0, 2);
      ImGui::Dummy({16, 16});
      ImGui::SameLine(0, 8);
      klein(palette.muted, tt(d, "Loading…"));
      if (ctx) ctx->request_repaint_after(ctx->current_viewport(), std::chrono::milliseconds(50));
    }
    space(14);
    return rechts(palette, {{tt(d, "Done"), false}})[0];
  }

  // Search field in its frame.
  ImVec2 at = ImGui::GetCursorScreenPos();
  float width = ImGui::GetContentRegionAvail().x;
  float h = measure(fonts::regular(14), "Ag").y + 14;
  gui::Rect frame{at, {at.x + width, at.y + h}};
  ImDrawList* list = ImGui::GetWindowDrawList();
  gui::Painter(list).rect_filled(frame, palette.surface, 5);
  gui::Painter(list).rect_stroke(frame.expand(-0.5f), palette.line, 5, 1);
  ImGui::SetCursorScreenPos({at.x + 9, at.y + 7});
  ImGui::PushItemWidth(width - 18);
  ImGui::BeginGroup();
  ImGui::PushClipRect(ImGui::GetCursorScreenPos(), {at.x + width - 9, at.y + h - 7}, true);
  suchfeld(d.suche, tt(d, "Search by name, email address or channel"), !d.fokus_gesetzt);
  ImGui::PopClipRect();
  ImGui::EndGroup();
  ImGui::PopItemWidth();
  bool focused = ImGui::IsItemActive() || ImGui::IsItemFocused();
  if (focused && ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows))
    gui::Painter(list).rect_stroke(frame.expand(-0.5f), palette.accent, 5, 1);
  d.fokus_gesetzt = true;
  ImGui::SetCursorScreenPos({at.x, at.y + h});
  ImGui::Dummy({width, 0});
  space(6);

  std::vector<std::size_t> shown = shown_candidates(d);
  std::optional<std::size_t> toggled;
  bool empty_search = plattform::trim(d.suche).empty();
  rahmen(palette, "orbela_teilen_kandidaten", shown.empty() ? 40 : 40.0f * static_cast<float>(shown.size()), [&] {
    for (std::size_t row = 0; row < shown.size(); ++row) {
      const std::size_t i = shown[row];
      if (kandidat_zeile(palette, d.kandidaten[i], gewaehlt(d, d.kandidaten[i]))) toggled = i;
      look::note_item("kandidat/" + std::to_string(row), {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
    }
    if (shown.empty()) {
      space(8);
      ImGui::Dummy({10, 0});
      ImGui::SameLine(0, 0);
      klein(palette.muted, tt(d, empty_search ? "Everyone already has access." : "Nobody found."));
      space(8);
    }
  });
  if (toggled) toggle_choice(d, *toggled);
  space(10);

  // Share row.
  float row_y = ImGui::GetCursorScreenPos().y;
  if (auto neu = recht_wahl(palette, d.lang, d.neu_bearbeiten, true)) d.neu_bearbeiten = *neu;
  ImGui::SetCursorScreenPos({at.x, row_y});
  std::string mit = d.auswahl.size() >= 2 ? share_with_text(d.lang, d.auswahl.size()) : std::string(tt(d, "Share"));
  ImGui::BeginDisabled(d.busy() || d.auswahl.empty());
  bool share = rechts(palette, {{mit, true}})[0];
  ImGui::EndDisabled();
  if (share) share_click(d, ctx);
  if (d.fehler) {
    space(6);
    klein(palette.danger, *d.fehler);
  } else if (d.meldung) {
    space(6);
    klein(palette.muted, tt(d, *d.meldung));
  }
  space(14);
  label(fonts::semibold(13), palette.text, tt(d, "Has access"), false);
  space(4);

  std::optional<std::pair<std::size_t, bool>> access;
  std::optional<std::size_t> entfernen;
  std::string_view owner = tt(d, "Owner");
  ImVec2 owner_size = measure(fonts::regular(12), owner);
  rahmen(palette, "orbela_teilen_zugriff", 40.0f * static_cast<float>(d.freigaben.size() + 1), [&] {
    zugriff_zeile(palette, tt(d, "You"), tt(d, "The file belongs to you"),
                  {{owner_size.x, owner_size.y, [&] { label(fonts::regular(12), palette.muted, owner, false); }}});
    for (std::size_t i = 0; i < d.freigaben.size(); ++i) {
      const Freigabe& f = d.freigaben[i];
      ImGui::PushID(static_cast<int>(i));
      std::vector<Control> controls;
      std::string_view remove = tt(d, "Remove");
      ImVec2 rs = measure(fonts::regular(13), remove);
      controls.push_back({rs.x, rs.y, [&, i] {
                            ImGui::BeginDisabled(d.busy());
                            if (draw::link(palette, remove).clicked) entfernen = i;
                            ImGui::EndDisabled();
                          }});
      if (!f.weg)
        controls.push_back({right_choice_width(d.lang, false), 24, [&, i] {
                              ImGui::BeginDisabled(d.busy());
                              if (auto r = recht_wahl(palette, d.lang, d.freigaben[i].bearbeiten, false)) access = std::pair(i, *r);
                              ImGui::EndDisabled();
                            }});
      zugriff_zeile(palette, f.name, f.zeile, controls);
      ImGui::PopID();
    }
  });
  if (access) right_chosen(d, ctx, access->first, access->second);
  if (entfernen) remove_click(d, *entfernen);
  space(14);
  return rechts(palette, {{tt(d, "Done"), false}})[0];
}

}  // namespace

bool Dialog::zeigen(const ContextPtr& ctx, const Palette& palette) {
  take_answer();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8, 4});
  ImGui::BeginGroup();
  ImGui::Dummy({WIDTH, 0});
  ImGui::PushItemWidth(WIDTH);
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + WIDTH);
  bool done = false;
  bool shown_question = false;
  if (frage) {
    if (!busy() && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false) && !ImGui::GetIO().KeyCtrl &&
        !ImGui::GetIO().KeyShift && !ImGui::GetIO().KeyAlt && !ImGui::GetIO().KeySuper) {
      escape(*this);
    } else if (!question_stale(*this)) {
      shown_question = true;
      if (auto* c = std::get_if<frage::Chats>(&*frage)) {
        frage_chats(*this, ctx, palette, *c);
      } else if (auto* e = std::get_if<frage::Erlauben>(&*frage)) {
        const Freigabe& f = freigaben[e->index];
        titel(palette.text, allow_title(lang, f.name));
        space(8);
        label(fonts::regular(13.5f), palette.text, teilen_text::alle_duerfen(lang, f.name, datei_name));
        int a = ja_nein(*this, palette, "Allow editing");
        if (a == 1) confirmed(*this, ctx);
        else if (a == 0) frage.reset();
      } else if (auto* x = std::get_if<frage::Entziehen>(&*frage)) {
        const Freigabe& f = freigaben[x->index];
        titel(palette.text, teilen_text::t(lang, "Remove access?"));
        space(8);
        label(fonts::regular(13.5f), palette.text, teilen_text::verliert(lang, f.name, f.raum, datei_name));
        int a = ja_nein(*this, palette, "Remove");
        if (a == 1) confirmed(*this, ctx);
        else if (a == 0) frage.reset();
      }
    } else {
      shown_question = true;  // closed itself: nothing drawn this frame
    }
  }
  if (!shown_question) done = haupt(*this, ctx, palette);
  ImGui::PopTextWrapPos();
  ImGui::PopItemWidth();
  ImGui::EndGroup();
  ImGui::PopStyleVar();
  return done;
}

namespace {

// The toolkit fits a window to what it drew in the frame before, so a new modal takes a few
// frames to find its size. Those frames stay hidden, and every change of size asks for the
// next frame itself: nothing waits for input with a wrong size on screen.
void fit_size(Dialog& d, const ContextPtr& ctx) {
  const gui::ContentExtent extent = gui::content_extent();
  auto differ = [](ImVec2 a, ImVec2 b) { return std::abs(a.x - b.x) >= 0.5f || std::abs(a.y - b.y) >= 0.5f; };
  const bool resizes = differ(extent.drawn, extent.laid_out);
  constexpr int FITTING = 4;  // the frames after opening that may stay hidden
  if (resizes && d.frames < FITTING) gui::hide_next_frame();
  ++d.frames;
  if (resizes && ctx) ctx->request_repaint(ctx->current_viewport());
}

}  // namespace

bool Dialog::fenster(const ContextPtr& ctx, const Palette& palette) {
  const char* id = "orbela_teilen_fenster";
  bool frage_am_anfang = frage.has_value();
  // The frame's margin holds for the dialog alone, not for the lists opened inside it.
  look::DialogFrame frame;
  frame.measures.dialog_padding = {18, 18};
  frame.measures.dialog_border.reset();
  frame.measures_inside = false;
  bool close = false;
  const bool shown = look::begin_dialog(id, frame);
  if (shown) {
    close = zeigen(ctx, palette);
    fit_size(*this, ctx);
    bool topmost = gui::topmost_modal();
    bool backdrop = ImGui::IsMouseClicked(0) &&
                    !ImGui::IsWindowHovered(ImGuiHoveredFlags_RootAndChildWindows | ImGuiHoveredFlags_AllowWhenBlockedByPopup) &&
                    !ImGui::IsAnyItemActive();
    bool esc = topmost && look::dialog_keys().escape;
    if (!close && (backdrop || esc) && !frage_am_anfang) close = true;
  }
  look::end_dialog(shown, close);
  return close;
}

}  // namespace konto_ui::teilen
