// The assistant's toolbar button and side panel: header, conversation with a question for calls
// that need the user's yes, the input frame with its send/stop button, and the small widgets.
//
// [SECTION] Helpers  [SECTION] Widgets  [SECTION] Toolbar button  [SECTION] Side panel
#include <imgui/imgui.h>
#include <imgui/imgui_stdlib.h>

#include <algorithm>
#include <cfloat>

#include "konto_ui/fonts.h"
#include "konto_ui/ki.h"
#include "ki_internal.h"
#include "look/items.h"
#include "plattform/chars.h"
#include "plattform/gui/items.h"
#include "plattform/gui/path.h"
#include "look/widgets.h"

namespace konto_ui::ki {

namespace gui = plattform::gui;
using draw::Color;
using look::Palette;

namespace {

// [SECTION] Helpers

ImVec2 measure(fonts::FontId fid, std::string_view text, float wrap = 0) {
  ImFont* font = fonts::im_font(fid);
  if (font == nullptr || text.empty()) return {0, fid.size};
  return font->CalcTextSizeA(fid.size, FLT_MAX, wrap, text.data(), text.data() + text.size());
}

void paint_text(ImDrawList* list, fonts::FontId fid, Color colour, ImVec2 at, std::string_view text, float wrap = 0) {
  ImFont* font = fonts::im_font(fid);
  if (font == nullptr || text.empty()) return;
  list->AddText(font, fid.size, at, colour.to_im(), text.data(), text.data() + text.size(), wrap);
}

// Text wrapped at the available width from the cursor, taking its room.
void wrapped(fonts::FontId fid, Color colour, std::string_view text, float indent = 0) {
  float width = std::max(ImGui::GetContentRegionAvail().x - indent, 1.0f);
  ImVec2 at = ImGui::GetCursorScreenPos();
  ImVec2 size = measure(fid, text, width);
  paint_text(ImGui::GetWindowDrawList(), fid, colour, {at.x + indent, at.y}, text, width);
  ImGui::Dummy({size.x + indent, size.y});
}

void space(float h) { ImGui::Dummy({0, h}); }

void tooltip(std::string_view text) { look::tooltip(text); }

void question_bubble(const Palette& palette, std::string_view text) {
  fonts::FontId fid = fonts::regular(13);
  float avail = ImGui::GetContentRegionAvail().x;
  float max_inner = std::max(avail * 0.85f, 1.0f);
  ImVec2 size = measure(fid, text, max_inner);
  ImVec2 at = ImGui::GetCursorScreenPos();
  gui::Rect bubble{{at.x + avail - size.x - 20, at.y}, {at.x + avail, at.y + size.y + 14}};
  gui::Painter p(ImGui::GetWindowDrawList());
  p.rect_filled(bubble, draw::scaled(palette.accent, 0.14f), 10);
  paint_text(p.list(), fid, palette.text, {bubble.min.x + 10, bubble.min.y + 7}, text, max_inner);
  ImGui::Dummy({avail, bubble.height()});
}

void step(const Palette& palette, const Eintrag& e) {
  fonts::FontId fid = fonts::regular(12);
  std::string line = std::string(e.ok ? "✓" : "!") + "  " + e.text;
  wrapped(fid, e.ok ? palette.muted : palette.danger, line);
}

// A call outside the allow-list: what it is and the user's yes or no.
void ask_card(Chat& chat, const Palette& palette) {
  const Aufruf& a = chat.aufrufe.front();
  ImVec2 at = ImGui::GetCursorScreenPos();
  float width = ImGui::GetContentRegionAvail().x;
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->ChannelsSplit(2);
  list->ChannelsSetCurrent(1);
  ImGui::SetCursorScreenPos({at.x + 10, at.y + 8});
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8, 3});
  ImGui::BeginGroup();
  ImGui::PushItemWidth(width - 20);
  ImGui::PushClipRect({at.x, at.y}, {at.x + width - 10, FLT_MAX}, true);
  float inner = width - 20;
  auto line = [&](fonts::FontId fid, Color colour, std::string_view text) {
    ImVec2 p = ImGui::GetCursorScreenPos();
    ImVec2 s = measure(fid, text, inner);
    paint_text(list, fid, colour, p, text, inner);
    ImGui::Dummy({inner, s.y});
  };
  line(fonts::semibold(12.5f), palette.text, t(chat.sprache, "Orbela AI wants to do this:"));
  std::string was(step_description(chat.sprache, a.name));
  // The step in the window's language; a tool's own (often German) name only when unknown.
  line(fonts::regular(13), palette.text, was);
  if (std::string args = args_short(a.args); !args.empty()) line(fonts::regular(12), palette.muted, args);
  ImGui::PopClipRect();
  space(4);
  float y = ImGui::GetCursorScreenPos().y;
  const draw::Response allow = draw::accent_button(palette, t(chat.sprache, "Allow"));
  look::note_item("allow", allow.rect);
  ImGui::SetCursorScreenPos({at.x + 10 + ImGui::GetItemRectSize().x + 8, y});
  const draw::Response deny = draw::bordered_button(palette, t(chat.sprache, "Don't allow"));
  look::note_item("deny", deny.rect);
  const bool ja = allow.clicked, no = deny.clicked;
  ImGui::PopItemWidth();
  ImGui::EndGroup();
  ImGui::PopStyleVar();
  float bottom = ImGui::GetItemRectMax().y + 8;
  list->ChannelsSetCurrent(0);
  gui::Painter p(list);
  gui::Rect frame{at, {at.x + width, bottom}};
  p.rect_filled(frame, palette.surface, 8);
  p.rect_stroke(frame.expand(-0.5f), palette.accent, 8, 1);
  list->ChannelsMerge();
  ImGui::SetCursorScreenPos({at.x, bottom});
  ImGui::Dummy({width, 0});
  if (ja) chat.allow();
  if (no) chat.decline();
}

}  // namespace

// [SECTION] Widgets

draw::Response klein(const Palette& palette, std::string_view glyph, std::string_view tip) {
  std::string id = "##orbela_ki_" + std::string(tip);
  draw::Response r = draw::reserve(id, {22, 22});
  gui::Painter p(ImGui::GetWindowDrawList());
  if (r.hovered) p.rect_filled(r.rect, palette.hover, 4);
  fonts::FontId fid = fonts::regular(16);
  ImVec2 s = measure(fid, glyph);
  paint_text(p.list(), fid, palette.muted,
             {(r.rect.min.x + r.rect.max.x - s.x) / 2, (r.rect.min.y + r.rect.max.y - s.y) / 2}, glyph);
  if (r.hovered) tooltip(tip);
  return r;
}

void paint_funke(gui::Painter& p, gui::Rect rect, Color c) {
  float r = std::min(rect.width(), rect.height()) / 2;
  float cx = (rect.min.x + rect.max.x) / 2, cy = (rect.min.y + rect.max.y) / 2;
  auto star = [&](float x, float y, float pt, float w) {
    gui::Path path;
    path.move_to({x, y - pt})
        .line_to({x + w, y - w})
        .line_to({x + pt, y})
        .line_to({x + w, y + w})
        .line_to({x, y + pt})
        .line_to({x - w, y + w})
        .line_to({x - pt, y})
        .line_to({x - w, y - w})
        .close();
    p.fill_path(path, c);
  };
  star(cx - 0.18f * r, cy + 0.12f * r, 0.82f * r, 0.2f * r);
  star(cx + 0.55f * r, cy - 0.55f * r, 0.38f * r, 0.1f * r);
}

draw::Response vorschlag(const Palette& palette, std::string_view text) {
  fonts::FontId fid = fonts::regular(12.5f);
  float width = ImGui::GetContentRegionAvail().x;
  ImVec2 size = measure(fid, text, std::max(width - 20, 1.0f));
  ImVec2 at = ImGui::GetCursorScreenPos();
  draw::Response r = draw::reserve("##orbela_ki_vorschlag_" + std::string(text), {width, size.y + 14});
  gui::Painter p(ImGui::GetWindowDrawList());
  p.rect_stroke(r.rect.expand(-0.5f), r.hovered ? palette.accent : palette.line, 8, 1);
  paint_text(p.list(), fid, palette.text, {at.x + 10, at.y + 7}, text, std::max(width - 20, 1.0f));
  if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  return r;
}

// [SECTION] Toolbar button

float Chat::knopf_breite(float h) const {
  if (zustand != Verfuegbarkeit::Ja) return 0;
  return measure(fonts::semibold(12.5f), "Orbela AI").x + h + 8;
}

void Chat::knopf(const Palette& palette, float h) {
  if (zustand != Verfuegbarkeit::Ja) return;
  fonts::FontId fid = fonts::semibold(12.5f);
  ImVec2 ts = measure(fid, "Orbela AI");
  draw::Response r = draw::reserve("##orbela_ki_knopf", {knopf_breite(h), h});
  look::note_item("assistant", r.rect);
  gui::Painter p(ImGui::GetWindowDrawList());
  if (r.hovered || offen) p.rect_filled(r.rect, palette.hover, 4);
  float s = 0.55f * h;
  float cx = r.rect.min.x + h / 2, cy = (r.rect.min.y + r.rect.max.y) / 2;
  paint_funke(p, {{cx - s / 2, cy - s / 2}, {cx + s / 2, cy + s / 2}}, palette.accent);
  paint_text(p.list(), fid, palette.text, {cx + s / 2 + 4, cy - ts.y / 2}, "Orbela AI");
  if (r.hovered) tooltip(t(sprache, "Ask Orbela AI to work on this document"));
  if (r.clicked) {
    offen = !offen;
    fokus = offen;
  }
}

// [SECTION] Side panel

std::optional<std::string> Chat::panel(const Palette& palette, std::span<const std::string> suggestions) {
  const look::ItemScope scope("assistant");
  bool busy = !idle();
  float width = ImGui::GetContentRegionAvail().x;
  ImVec2 at = ImGui::GetCursorScreenPos();
  ImDrawList* list = ImGui::GetWindowDrawList();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8, 0});

  // Header.
  fonts::FontId titel = fonts::semibold(15);
  float row = std::max({18.0f, measure(titel, "Orbela AI").y, 22.0f});
  gui::Painter p(list);
  float mid = at.y + row / 2;
  paint_funke(p, {{at.x, mid - 9}, {at.x + 18, mid + 9}}, palette.accent);
  paint_text(list, titel, palette.text, {at.x + 24, mid - measure(titel, "Orbela AI").y / 2}, "Orbela AI");
  float x = at.x + width - 22;
  ImGui::SetCursorScreenPos({x, mid - 11});
  if (klein(palette, "×", t(sprache, "Close")).clicked) offen = false;
  if (!eintraege.empty()) {
    x -= 22 + 4;
    ImGui::SetCursorScreenPos({x, mid - 11});
    if (klein(palette, "+", t(sprache, "New conversation")).clicked) {
      if (gui::is_active(ImGui::GetID("##orbela_ki_eingabe"))) gui::clear_active();
      neu();
      fokus = true;
      busy = false;
    }
  }
  ImGui::SetCursorScreenPos({at.x, at.y + row});
  space(4);
  float ly = ImGui::GetCursorScreenPos().y;
  p.line({at.x, ly + 0.5f}, {at.x + width, ly + 0.5f}, palette.line, 1);
  space(1 + 6);

  // The input frame's height is fixed, so the conversation takes what is left above it.
  fonts::FontId input_font = fonts::regular(13);
  ImFont* input_im = fonts::im_font(input_font);
  float zeile = input_im != nullptr ? input_font.size : 13;
  float field_h = 4 * zeile + 10;
  float frame_h = field_h + 12;
  float history_h = std::max(ImGui::GetContentRegionAvail().y - 8 - frame_h, 80.0f);

  std::optional<std::string> gewaehlt;
  ImGui::PushStyleColor(ImGuiCol_ChildBg, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::BeginChild("orbela_ki_verlauf", {width, history_h}, false);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8, 8});
  bool below = ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 2;
  if (eintraege.empty()) {
    space(6);
    wrapped(fonts::semibold(14), palette.text, t(sprache, "What should I do in this document?"));
    space(2);
    for (std::size_t i = 0; i < suggestions.size(); ++i) {
      const draw::Response r = vorschlag(palette, suggestions[i]);
      look::note_item("suggestion/" + std::to_string(i), r.rect);
      if (r.clicked) gewaehlt = suggestions[i];
    }
  } else {
    for (const Eintrag& e : eintraege) {
      switch (e.kind) {
        case Eintrag::Kind::Frage: question_bubble(palette, e.text); break;
        case Eintrag::Kind::Antwort: wrapped(fonts::regular(13), palette.text, e.text); break;
        case Eintrag::Kind::Schritt: step(palette, e); break;
        case Eintrag::Kind::Fehler: wrapped(fonts::regular(12.5f), palette.danger, shown(e, sprache)); break;
      }
    }
  }
  if (busy) {
    if (asking && !aufrufe.empty()) {
      ask_card(*this, palette);
    } else {
      std::string w(t(sprache, "Orbela AI is working"));
      w.append(static_cast<std::size_t>(dots(ImGui::GetTime())), '.');
      wrapped(fonts::regular(12.5f), palette.muted, w);
    }
  }
  if (below) ImGui::SetScrollHereY(1.0f);
  ImGui::PopStyleVar();
  ImGui::EndChild();
  ImGui::PopStyleVar();
  ImGui::PopStyleColor();
  space(8);
  busy = !idle();

  // Enter in the focused, idle field sends; with Control it stays the field's.
  ImGuiIO& io = ImGui::GetIO();
  ImGuiID field_id = ImGui::GetID("##orbela_ki_eingabe");
  bool enter = false;
  if (!busy && gui::is_active(field_id)) {
    int k = io.KeyMap[ImGuiKey_Enter];
    if (k >= 0 && ImGui::IsKeyPressed(k) && !io.KeyCtrl && !io.KeySuper) {
      enter = true;
      io.KeysDown[k] = false;
      io.KeysDownDuration[k] = -1;  // the field below does not see this press
    }
  }

  // Input frame.
  ImVec2 f0 = ImGui::GetCursorScreenPos();
  gui::Rect rahmen{f0, {f0.x + width, f0.y + frame_h}};
  p.rect_filled(rahmen, palette.surface, 10);
  float inner = width - 18;
  float field_w = std::max(inner - 36, 40.0f);
  ImGui::SetCursorScreenPos({f0.x + 12, f0.y + 6});
  ImGui::PushFont(input_im);
  ImGui::SetWindowFontScale(input_im != nullptr && input_im->FontSize > 0 ? input_font.size / input_im->FontSize : 1);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {0, 5});
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
  ImGui::PushStyleColor(ImGuiCol_FrameBg, 0);
  ImGui::PushStyleColor(ImGuiCol_Text, palette.text.to_im());
  ImGui::BeginDisabled(busy);
  if (fokus && !busy) {
    fokus = false;
    ImGui::SetKeyboardFocusHere();
  }
  ImGui::InputTextMultiline("##orbela_ki_eingabe", &eingabe, {field_w, field_h});
  look::note_item("field", {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  bool has_focus = ImGui::IsItemActive();
  ImGui::EndDisabled();
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(2);
  ImGui::SetWindowFontScale(1);
  ImGui::PopFont();
  if (eingabe.empty()) paint_text(list, input_font, palette.muted, {f0.x + 12, f0.y + 6 + 5}, t(sprache, "Ask Orbela AI…"));
  p.rect_stroke(rahmen.expand(-0.5f), has_focus ? palette.accent : palette.line, 10, 1);

  // Send or stop.
  bool aktiv = busy || !plattform::trim(eingabe).empty();
  ImGui::SetCursorScreenPos({f0.x + 12 + field_w + 8, f0.y + 6});
  ImGui::BeginDisabled(!aktiv);
  draw::Response knopf_r = draw::reserve("##orbela_ki_senden", {28, 28});
  look::note_item("send", knopf_r.rect);
  ImGui::EndDisabled();
  ImVec2 c{(knopf_r.rect.min.x + knopf_r.rect.max.x) / 2, (knopf_r.rect.min.y + knopf_r.rect.max.y) / 2};
  Color circle = !aktiv ? palette.line : knopf_r.hovered ? draw::scaled(palette.accent, 0.85f) : palette.accent;
  p.circle_filled(c, 14, circle);
  if (busy) {
    p.rect_filled({{c.x - 4.5f, c.y - 4.5f}, {c.x + 4.5f, c.y + 4.5f}}, palette.on_accent, 2);
  } else {
    p.line({c.x, c.y + 6}, {c.x, c.y - 6}, palette.on_accent, 2);
    p.line({c.x - 5, c.y - 1}, {c.x, c.y - 6}, palette.on_accent, 2);
    p.line({c.x + 5, c.y - 1}, {c.x, c.y - 6}, palette.on_accent, 2);
  }
  if (aktiv && knopf_r.hovered) tooltip(t(sprache, busy ? "Stop" : "Send"));
  bool clicked_at = aktiv && knopf_r.clicked;
  ImGui::SetCursorScreenPos({f0.x, rahmen.max.y});
  ImGui::Dummy({width, 0});
  ImGui::PopStyleVar();

  if (busy && clicked_at) {
    stopp();
    eintraege.push_back(failure_entry(sprache, plattform::ErrorKind::Cancelled, "Stopped."));
    return std::nullopt;
  }
  if ((enter || clicked_at) && !plattform::trim(eingabe).empty()) {
    std::string text = std::move(eingabe);
    eingabe.clear();
    // An active field shows its own copy of the text; it reopens empty next frame.
    if (gui::is_active(field_id)) gui::clear_active();
    fokus = true;
    return text;
  }
  return gewaehlt;
}

}  // namespace konto_ui::ki
