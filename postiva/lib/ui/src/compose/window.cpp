// The mail editor's card. The body is the kit's multi-line editor: it wraps the text to the
// card's width, scrolls up and down after the caret and draws the formatting marks' looks.
#include "postiva/ui/compose/window.h"

#include <imgui/imgui.h>
#include <imgui/imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "look/controls.h"
#include "look/marks.h"
#include "look/items.h"
#include "look/notice.h"
#include "look/text_editor.h"
#include "look/widgets.h"
#include "plattform/chars.h"
#include "plattform/gui/glyphs.h"
#include "plattform/gui/items.h"
#include "plattform/utf8.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/dialogs/dialogs.h"
#include "postiva/ui/icons.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui::compose {

namespace {

namespace gui = plattform::gui;
using gui::Color;
using look::ButtonKind;

ImU32 im(Color c) { return c.to_im(); }
constexpr Color MARK = theme::CONTROL_LINE;
constexpr Color CHIP = Color::rgb(0xdc, 0xe7, 0xf3);
constexpr Color ATTACHMENT = Color::rgb(0xf4, 0xf1, 0xea);
constexpr Color WHITE = Color::rgb(0xff, 0xff, 0xff);
constexpr Color WARN_FILL = Color::rgb(0xf8, 0xef, 0xde);
constexpr Color PEOPLE = Color::rgb(0x9e, 0xb6, 0xd3);
constexpr float LABEL_W = 58, ROW_H = 30;

// What the user asked for in this frame; applied after the card is drawn.
struct Asks {
  bool changed = false, send = false, close = false, discard = false, attach = false;
  std::optional<std::pair<std::string, std::string>> sender{};
  std::optional<std::size_t> tool{};
  std::optional<std::size_t> remove{};
};

struct Tool {
  std::string_view de, en;
  Icon icon;
  std::string_view open, close;
  bool per_line;
};
constexpr Tool TOOLS[] = {
    {"Fett", "Bold", Icon::Bold, "**", "**", false},
    {"Kursiv", "Italic", Icon::Italic, "_", "_", false},
    {"Unterstrichen", "Underline", Icon::Underline, "__", "__", false},
    {"Liste", "List", Icon::List, "- ", "", true},
    {"Zitat", "Quote", Icon::Quote, "> ", "", true},
    {"Link", "Link", Icon::Link, "[", "](https://)", false},
};

struct View {
  MailApp& app;
  Compose& c;
  const theme::Fonts& fonts;
  look::Palette pal;
  plattform::Lang lang;
  double now;
  Asks asks{};
  bool inside = false;  // one of the editor's fields has the keyboard
};

std::string_view tr(const View& v, std::string_view de, std::string_view en) { return text::t(v.lang, de, en); }

ImFont* font(const View& v, theme::Cut cut, float size) {
  ImFont* f = v.fonts.get(cut, size);
  return f != nullptr ? f : ImGui::GetFont();
}

float width_of(ImFont* f, float size, std::string_view s) {
  return f->CalcTextSizeA(size, FLT_MAX, 0, s.data(), s.data() + s.size()).x;
}

void paint_text(ImDrawList* dl, ImFont* f, float size, ImVec2 at, Color c, std::string_view s) {
  plattform::gui::want_glyphs(s);
  dl->AddText(f, size, at, im(c), s.data(), s.data() + s.size());
}

void paint_icon(Icon icon, ImVec2 min, ImVec2 max, Color colour) {
  look::Icon draw = painter(icon);
  if (draw != nullptr) draw(ImGui::GetWindowDrawList(), min, max, im(colour));
}

// The label cell of a row: 58 × 30, the text centred vertically.
void label_box(const View& v, std::string_view label) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImFont* f = font(v, theme::Cut::bold, 12.5f);
  paint_text(ImGui::GetWindowDrawList(), f, 12.5f, {at.x, at.y + (ROW_H - 12.5f) / 2}, theme::SECONDARY, label);
  ImGui::Dummy({LABEL_W, ROW_H});
  ImGui::SameLine(0, 0);
}

bool button(const View& v, ButtonKind kind, std::string_view label, std::optional<Icon> icon, float height) {
  return look::button(v.pal, kind, label, icon ? painter(*icon) : nullptr, height).clicked;
}

bool icon_button(const View& v, Icon icon, std::string_view hover, Color colour) {
  return look::tool(v.pal, painter(icon), hover, colour, 28).clicked;
}

// [SECTION] Title and sender

void title_row(View& v) {
  const model::Draft& d = v.c.draft;
  std::string_view title = tr(v, "Neue E-Mail", "New mail");
  if (d.reference) {
    switch (d.reference->kind) {
      case model::ReferenceKind::Reply: title = tr(v, "Antworten", "Reply"); break;
      case model::ReferenceKind::ReplyAll: title = tr(v, "Allen antworten", "Reply all"); break;
      case model::ReferenceKind::Forward: title = tr(v, "Weiterleiten", "Forward"); break;
    }
  }
  std::string_view status;
  const auto saved = v.app.desk.last_saved.find(d.id);
  if (!v.c.uploading.empty()) status = tr(v, "Anhang wird hochgeladen …", "Uploading attachment …");
  else if (v.c.changed_at || v.app.desk.saving.contains(d.id)) status = tr(v, "Wird gespeichert …", "Saving …");
  else if (v.c.keep_error && !v.c.confirmed) status = tr(v, "Nicht gespeichert", "Not saved");
  else if (saved != v.app.desk.last_saved.end() && !saved->second.ok)
    status = saved->second.kept ? tr(v, "Auf diesem Gerät behalten", "Kept on this computer")
                                : tr(v, "Nicht gespeichert", "Not saved");
  else if (v.c.stored) status = tr(v, "Entwurf gespeichert", "Draft saved");
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float right = at.x + ImGui::GetContentRegionAvail().x;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  ImFont* big = font(v, theme::Cut::extrabold, 18);
  paint_text(dl, big, 18, {at.x, at.y + 5}, theme::INK, title);
  if (!status.empty()) {
    ImFont* small = font(v, theme::Cut::regular, 12.5f);
    paint_text(dl, small, 12.5f, {at.x + width_of(big, 18, title) + 12, at.y + 9}, theme::FAINT, status);
    look::note_item("status", {{at.x, at.y}, {right, at.y + 28}});
  }
  ImGui::SetCursorScreenPos({right - 28, at.y});
  if (icon_button(v, Icon::Close, tr(v, "Schließen (Entwurf bleibt)", "Close (keeps the draft)"), theme::SECONDARY))
    v.asks.close = true;
  ImGui::SetCursorScreenPos({right - 60, at.y});
  if (icon_button(v, Icon::Trash, tr(v, "Verwerfen", "Discard"), theme::DANGER)) v.asks.discard = true;
  ImGui::SetCursorScreenPos({at.x, at.y + 28});
}

void from_row(View& v, const std::vector<std::pair<std::string, model::Person>>& choices) {
  label_box(v, tr(v, "Von", "From"));
  const ImVec2 below{ImGui::GetCursorScreenPos().x, ImGui::GetCursorScreenPos().y + ROW_H + 2};
  const std::string shown = v.c.draft.from.empty() ? std::string("–") : v.c.draft.from;
  if (button(v, ButtonKind::secondary, shown + "##from", Icon::ChevronDown, 30)) ImGui::OpenPopup("compose-from");
  ImGui::SetNextWindowPos(below);
  ImGui::SetNextWindowSizeConstraints({300, 0}, {FLT_MAX, FLT_MAX});
  if (ImGui::BeginPopup("compose-from")) {
    look::ItemScope scope("compose-from");
    for (const auto& [mailbox, person] : choices) {
      if (look::menu_row(v.pal, {.label = person.address, .checked = person.address == v.c.draft.from, .colour = theme::INK})
              .clicked) {
        v.asks.sender = std::make_pair(mailbox, person.address);
        ImGui::CloseCurrentPopup();
      }
    }
    ImGui::EndPopup();
  }
}

// [SECTION] Recipient rows

// The signals of a one-line field in this frame.
struct FieldSeen {
  bool edited = false, focused = false, lost = false, enter = false, tab = false, backspace = false;
};

void paint_people(ImDrawList* dl, ImVec2 centre, Color c) {
  dl->AddCircle({centre.x - 2.5f, centre.y - 2.5f}, 2.2f, im(c), 12, 1.2f);
  dl->AddCircle({centre.x + 3, centre.y - 1.5f}, 1.8f, im(c), 12, 1.1f);
  dl->PathArcTo({centre.x - 2.5f, centre.y + 5}, 4.2f, 3.3f, 6.1f, 10);
  dl->PathStroke(im(c), 0, 1.2f);
  dl->PathArcTo({centre.x + 3, centre.y + 5}, 3.4f, 3.5f, 6.1f, 10);
  dl->PathStroke(im(c), 0, 1.1f);
}

// The completion list in the card's flow below the row, so that it covers no field: what
// follows moves down while it shows. Returns its bottom edge.
float completion(View& v, ImVec2 at, RowInput& in) {
  look::ItemScope scope("completion");
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const float height = static_cast<float>(v.c.suggestions.size()) * 40 + 12;
  for (int i = 3; i >= 1; --i) {
    const float f = static_cast<float>(i);
    dl->AddRectFilled({at.x - f, at.y - f + 2}, {at.x + 340 + f, at.y + height + f + 2}, IM_COL32(0, 0, 0, 5), 10 + f);
  }
  dl->AddRectFilled(at, {at.x + 340, at.y + height}, im(theme::PAPER), 10);
  dl->AddRect(at, {at.x + 340, at.y + height}, im(theme::CARD_LINE), 10);
  for (std::size_t i = 0; i < v.c.suggestions.size(); ++i) {
    const model::Contact& k = v.c.suggestions[i];
    const ImVec2 row{at.x + 6, at.y + 6 + static_cast<float>(i) * 40};
    ImGui::SetCursorScreenPos(row);
    ImGui::PushID(static_cast<int>(i));
    const bool pressed = gui::press_button("suggestion", {328, 40});
    const bool hovered = ImGui::IsItemHovered();
    ImGui::PopID();
    if (hovered) {
      dl->AddRectFilled(row, {row.x + 328, row.y + 40}, im(Color::rgb(0xee, 0xea, 0xe0)), 6);
      ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    }
    const std::string shown = plattform::trim(k.person.name).empty() ? k.person.address : one_line(k.person.name);
    const std::string initials = text::initials(k.person.name, k.person.address);
    look::avatar(dl, v.pal, initials, k.person.address, {row.x + 20, row.y + 20}, 26);
    ImGui::PushClipRect(row, {row.x + 240, row.y + 40}, true);
    paint_text(dl, font(v, theme::Cut::semibold, 13.5f), 13.5f, {row.x + 40, row.y + 4}, theme::INK, shown);
    ImGui::PopClipRect();
    ImGui::PushClipRect(row, {row.x + 310, row.y + 40}, true);
    paint_text(dl, font(v, theme::Cut::regular, 12), 12, {row.x + 40, row.y + 21}, theme::SECONDARY, k.person.address);
    ImGui::PopClipRect();
    if (k.kind != model::ContactKind::Contact) paint_people(dl, {row.x + 328 - 14, row.y + 20}, PEOPLE);
    const std::string label = plattform::trim(k.person.name).empty() ? k.person.address : shown + " <" + k.person.address + ">";
    look::note_item(label, {row, {row.x + 328, row.y + 40}});
    if (pressed) in.picked = k.person;
  }
  return at.y + height;
}

bool recipients(View& v, int row, std::string_view label) {
  std::vector<model::Person>& list = row == 0 ? v.c.draft.to : row == 1 ? v.c.draft.cc : v.c.draft.bcc;
  ImGui::PushID(row);
  look::ItemScope scope(std::string("recipient-") + std::to_string(row));
  label_box(v, label);
  const ImVec2 box_min = ImGui::GetCursorScreenPos();
  const float box_w = ImGui::GetContentRegionAvail().x;
  const float left = box_min.x + 6, right = box_min.x + box_w - 6;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  ImDrawListSplitter layers;
  layers.Split(dl, 2);
  layers.SetCurrentChannel(dl, 1);
  RowInput in;
  ImFont* semi = font(v, theme::Cut::semibold, 12.5f);
  float x = left, y = box_min.y + 3;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const model::Person& p = list[i];
    const bool marked = !sendable(p.address);  // no address a mail can go to
    const std::string shown = plattform::trim(p.name).empty() ? p.address : one_line(p.name);
    const float w = std::min(width_of(semi, 12.5f, shown) + 30, right - left);
    if (x > left && x + w > right) x = left, y += 24 + 4;
    ImGui::SetCursorScreenPos({x, y});
    ImGui::PushID(static_cast<int>(i));
    const bool clicked = ImGui::InvisibleButton("chip", {w, 24});
    const bool hovered = ImGui::IsItemHovered();
    ImGui::PopID();
    dl->AddRectFilled({x, y}, {x + w, y + 24}, im(marked ? theme::DANGER_FILL : CHIP), 12);
    if (marked) dl->AddRect({x, y}, {x + w, y + 24}, im(theme::DANGER), 12);
    ImGui::PushClipRect({x, y}, {x + w - 20, y + 24}, true);
    paint_text(dl, semi, 12.5f, {x + 8, y + 5}, marked ? theme::DANGER : theme::INK, shown);
    ImGui::PopClipRect();
    paint_icon(Icon::Close, {x + w - 11 - 4.5f, y + 12 - 4.5f}, {x + w - 11 + 4.5f, y + 12 + 4.5f},
               hovered ? theme::DANGER : theme::SECONDARY);
    if (hovered) {
      look::tooltip(p.address);
      ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    }
    look::note_item(shown + " entfernen", {{x, y}, {x + w, y + 24}});
    if (clicked) in.remove = i;
    x += w + 5;
  }
  const float field_w = std::max(right - x - 8, 120.0f);
  if (x > left && x + field_w > right) x = left, y += 24 + 4;
  ImGui::SetCursorScreenPos({x, y});
  ImFont* body = font(v, theme::Cut::regular, 14);
  ImGui::PushFont(body);
  const ImGuiID id = ImGui::GetID("##typed");
  const bool was_active = gui::was_active_last_frame(id) || gui::is_active(id);
  if (v.c.focus_pending && row == 0 && v.c.draft.to.empty()) {
    ImGui::SetKeyboardFocusHere();
    v.c.focus_pending = false;
  }
  if (v.c.refocus == row) {
    ImGui::SetKeyboardFocusHere();
    v.c.refocus = 255;
  }
  const std::string before = v.c.typing[row];
  ImGui::PushStyleColor(ImGuiCol_FrameBg, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {2, 3});
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
  ImGui::SetNextItemWidth(std::min(field_w, right - x));
  const bool entered = ImGui::InputText("##typed", &v.c.typing[row], ImGuiInputTextFlags_EnterReturnsTrue);
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor();
  ImGui::PopFont();
  const ImVec2 field_max = ImGui::GetItemRectMax();
  const bool active = ImGui::IsItemActive();
  look::note_item("field", {ImGui::GetItemRectMin(), field_max});
  in.edited = v.c.typing[row] != before;
  in.focused = active;
  in.lost_focus = ImGui::IsItemDeactivated();
  in.enter_or_tab = entered || (was_active && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Tab)));
  in.backspace = active && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Backspace));
  if (active) v.inside = true;
  const float box_bottom = std::max(y + 24, ImGui::GetItemRectMax().y) + 3;
  layers.SetCurrentChannel(dl, 0);
  dl->AddRectFilled(box_min, {box_min.x + box_w, box_bottom}, im(WHITE), 8);
  dl->AddRect(box_min, {box_min.x + box_w, box_bottom}, im(active ? theme::BLUE : theme::CONTROL_LINE), 8);
  layers.Merge(dl);
  float bottom = std::max(box_bottom, box_min.y + ROW_H);
  // In the frame of a keystroke the list keeps showing what it showed, so that the rows below
  // do not jump while the new question is on its way.
  const bool asking = in.edited && active && v.c.completion_row == row && !v.c.suggestions.empty() &&
                      !plattform::trim(v.c.typing[row]).empty();
  if (shows_completion(v.c, row, active || in.lost_focus) || asking)
    bottom = completion(v, {std::min(x, box_min.x + box_w - 340), field_max.y + 4}, in) + 2;
  ImGui::SetCursorScreenPos({box_min.x - LABEL_W, bottom});
  ImGui::Dummy({0, 0});
  const std::string typed = v.c.typing[row];
  const RowOutcome out = recipient_frame(v.app, row, in);
  // While it has the keyboard the field edits a copy of its own: text the row took out would
  // stay there, and the next keystroke would be appended to it.
  const bool taken = v.c.typing[row] != typed;
  if ((out.keep_focus || (taken && active)) && !gui::replace_field_text(id, v.c.typing[row]))
    v.c.refocus = static_cast<std::uint8_t>(row);
  ImGui::PopID();
  return out.changed;
}

// [SECTION] Subject, notices, toolbar

void subject_row(View& v) {
  label_box(v, tr(v, "Betreff", "Subject"));
  const float room = ImGui::GetContentRegionAvail().x - 20 - (v.c.show_cc ? 0 : 86);
  ImGui::PushFont(font(v, theme::Cut::regular, 14));
  const auto r = look::text_field("##compose-subject", v.c.draft.subject, {.width = room, .look = &v.pal});
  ImGui::PopFont();
  look::note_item("compose-subject", r.rect);
  if (r.active) v.inside = true;
  if (r.changed) {
    // A pasted line break would start a header of its own.
    v.c.draft.subject = one_line(v.c.draft.subject);
    v.asks.changed = true;
  }
  if (!v.c.show_cc) {
    ImGui::SameLine(0, 20);
    if (button(v, ButtonKind::quiet, "Cc/Bcc", std::nullopt, 30)) v.c.show_cc = true;
  }
}

void notices(View& v) {
  if (v.c.send_error) {
    ImGui::Dummy({0, 6});
    // After a run that ended during the send nobody knows whether the service took the mail.
    const std::string words = plattform::fill(v.c.send_unknown ? tr(v, "Vielleicht nicht gesendet: {}", "May not have been sent: {}")
                                                               : tr(v, "Nicht gesendet: {}", "Not sent: {}"),
                                              {text::error_text(v.lang, *v.c.send_error)});
    look::notice(v.pal, {theme::DANGER, theme::DANGER_FILL}, painter(Icon::Warning), words);
  }
  // Where no copy of the text exists but on the screen, the editor says so in words.
  if (v.c.keep_error && !v.c.confirmed) {
    ImGui::Dummy({0, 6});
    look::ItemScope scope("not-kept");
    const std::string words =
        plattform::fill(v.c.close_pending ? tr(v, "Das Fenster bleibt offen: Der Entwurf ist weder auf diesem Gerät noch beim Dienst gespeichert. {}",
                                               "The editor stays open: the draft is neither on this computer nor saved by the service. {}")
                                          : tr(v, "Der Entwurf konnte auf diesem Gerät nicht behalten werden: {}",
                                               "The draft could not be kept on this computer: {}"),
                        {text::error_text(v.lang, *v.c.keep_error)});
    look::notice(v.pal, {theme::DANGER, theme::DANGER_FILL}, painter(Icon::Warning), words);
  } else if (v.c.close_pending) {
    ImGui::Dummy({0, 6});
    look::ItemScope scope("not-kept");
    look::notice(v.pal, {theme::INK, WARN_FILL}, painter(Icon::Warning),
                 tr(v, "Das Fenster schließt, sobald der Dienst den Entwurf gespeichert hat.",
                    "The editor closes once the service has saved the draft."));
  }
  const look::NoticeAction anyway[] = {{ButtonKind::secondary, std::string(tr(v, "Trotzdem senden", "Send anyway"))}};
  if (v.c.warned_no_subject) {
    ImGui::Dummy({0, 6});
    look::ItemScope scope("no-subject");
    if (look::notice(v.pal, {theme::INK, WARN_FILL}, painter(Icon::Warning),
                     tr(v, "Diese E-Mail hat keinen Betreff.", "This mail has no subject."), anyway)
            .clicked)
      v.asks.send = true;
  }
  if (v.c.warned_no_attachment) {
    ImGui::Dummy({0, 6});
    look::ItemScope scope("no-attachment");
    if (look::notice(v.pal, {theme::INK, WARN_FILL}, painter(Icon::Paperclip),
                     tr(v, "Der Text nennt einen Anhang, aber es ist keiner angehängt.",
                        "The text mentions an attachment, but none is attached."),
                     anyway)
            .clicked)
      v.asks.send = true;
  }
}

void toolbar(View& v) {
  look::ItemScope scope("toolbar");
  for (std::size_t i = 0; i < std::size(TOOLS); ++i) {
    if (i > 0) ImGui::SameLine(0, 2);
    if (icon_button(v, TOOLS[i].icon, tr(v, TOOLS[i].de, TOOLS[i].en), theme::SECONDARY)) v.asks.tool = i;
  }
  ImGui::SameLine(0, 10);
  if (button(v, ButtonKind::quiet, tr(v, "Anhängen", "Attach"), Icon::Paperclip, 28)) v.asks.attach = true;
  ImGui::SameLine(0, 2);
  model::Importance& imp = v.c.draft.importance;
  if (icon_button(v, Icon::Important, tr(v, "Wichtigkeit: hoch", "High importance"),
                  imp == model::Importance::High ? theme::DANGER : theme::SECONDARY)) {
    imp = imp == model::Importance::High ? model::Importance::Normal : model::Importance::High;
    v.asks.changed = true;
  }
  ImGui::SameLine(0, 2);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  if (icon_button(v, Icon::More, tr(v, "Optionen", "Options"), theme::SECONDARY)) ImGui::OpenPopup("compose-options");
  ImGui::SetNextWindowPos({at.x, at.y + 30});
  ImGui::SetNextWindowSizeConstraints({260, 0}, {FLT_MAX, FLT_MAX});
  if (ImGui::BeginPopup("compose-options")) {
    look::ItemScope options("compose-options");
    if (look::check(v.pal, tr(v, "Lesebestätigung anfordern", "Request a read receipt"), v.c.draft.receipt).changed)
      v.asks.changed = true;
    bool signature = !v.c.draft.no_signature;
    if (look::check(v.pal, tr(v, "Signatur anfügen", "Add signature"), signature).changed) {
      v.c.draft.no_signature = !signature;
      v.asks.changed = true;
    }
    if (v.c.draft.reference && v.c.draft.reference->kind == model::ReferenceKind::Forward &&
        look::check(v.pal, tr(v, "Anhänge mitsenden", "Include attachments"), v.c.draft.keep_attachments).changed)
      v.asks.changed = true;
    ImGui::EndPopup();
  }
}

// [SECTION] Body

// The looks `layout` gives the body's text, as the kit's editor draws them.
look::TextLook body_look(const View& v, const Look& l) {
  look::TextLook out{.font = font(v, theme::Cut::regular, 14.5f), .size = 14.5f, .line_height = 21.75f, .colour = theme::INK};
  switch (l.kind) {
    case Look::Kind::marker: out.colour = MARK; break;
    case Look::Kind::quote: out.colour = theme::SECONDARY; break;
    case Look::Kind::heading:
      out.font = font(v, theme::Cut::bold, 16);
      out.size = 16;
      break;
    case Look::Kind::text:
      if (l.bold) out.font = font(v, theme::Cut::bold, 14.5f);
      out.italic = l.italic;
      out.underline = l.underline;
      out.strike = l.strike;
      break;
  }
  return out;
}

void body(View& v, float reserve) {
  const float height = std::max(ImGui::GetContentRegionAvail().y - reserve, 120.0f);
  const float width = ImGui::GetContentRegionAvail().x;
  ImGui::PushStyleColor(ImGuiCol_ChildBg, im(WHITE));
  ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, 8);
  ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, 1);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {4, 4});
  ImGui::PushStyleColor(ImGuiCol_Border, im(theme::CONTROL_LINE));
  ImGui::BeginChild("compose-text", {width, height}, true, ImGuiWindowFlags_NoScrollbar);
  look::TextEditor e{.hint = std::string(tr(v, "Ihre Nachricht", "Your message")),
                     .look = body_look(v, Look{}),
                     .hint_colour = theme::FAINT,
                     .caret = theme::INK,
                     .padding = {8, 6}};
  // The editor lays its text out with the marks' looks whenever the text changes.
  e.styler = [&v](std::string_view text) {
    std::vector<look::TextSection> out;
    for (const Span& s : layout(text)) out.push_back({s.start, s.end, body_look(v, s.look)});
    return out;
  };
  if (v.c.select) {
    e.select = std::exchange(v.c.select, std::nullopt);
  } else if (v.c.focus_pending && !v.c.draft.to.empty()) {
    e.take_focus = true;
    v.c.focus_pending = false;
  }
  const auto r = look::text_editor("##compose-body", v.c.draft.text, v.c.body, e);
  v.c.cursor = Range{r.anchor, r.caret};
  if (r.response.active) v.inside = true;
  if (r.response.changed) v.asks.changed = true;
  ImGui::EndChild();
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(3);
}

void history(View& v) {
  const std::string note = history_note(v.lang, v.c);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  paint_icon(Icon::Quote, {at.x, at.y + 5}, {at.x + 14, at.y + 19}, theme::FAINT);
  const float room = ImGui::GetContentRegionAvail().x - 20;
  ImGui::PushClipRect(at, {at.x + 20 + room, at.y + 24}, true);
  paint_text(ImGui::GetWindowDrawList(), font(v, theme::Cut::regular, 12.5f), 12.5f, {at.x + 20, at.y + 5}, theme::FAINT, note);
  ImGui::PopClipRect();
  look::note_item("history", {at, {at.x + 20 + room, at.y + 24}});
  ImGui::Dummy({room, 24});
}

void attachments(View& v) {
  look::ItemScope scope("attachments");
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float right = start.x + ImGui::GetContentRegionAvail().x;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  ImFont* semi = font(v, theme::Cut::semibold, 12.5f);
  float x = start.x, y = start.y;
  for (std::size_t i = 0; i < v.c.draft.attachments.size(); ++i) {
    const model::Upload& u = v.c.draft.attachments[i];
    const std::string shown = one_line(u.name) + "  (" + text::size(u.size, v.lang) + ")";
    const float tw = std::min(width_of(semi, 12.5f, shown), 260.0f);
    const float w = tw + 52;
    if (x > start.x && x + w > right) x = start.x, y += 34;
    ImGui::SetCursorScreenPos({x, y});
    ImGui::PushID(static_cast<int>(i));
    const bool clicked = ImGui::InvisibleButton("attachment", {w, 30});
    const bool hovered = ImGui::IsItemHovered();
    ImGui::PopID();
    dl->AddRectFilled({x, y}, {x + w, y + 30}, im(ATTACHMENT), 8);
    dl->AddRect({x, y}, {x + w, y + 30}, im(theme::OUTLINE), 8);
    paint_icon(Icon::Paperclip, {x + 14 - 6.5f, y + 15 - 6.5f}, {x + 14 + 6.5f, y + 15 + 6.5f}, theme::SECONDARY);
    ImGui::PushClipRect({x, y}, {x + 26 + tw, y + 30}, true);
    paint_text(dl, semi, 12.5f, {x + 26, y + 8}, theme::INK, shown);
    ImGui::PopClipRect();
    paint_icon(Icon::Close, {x + w - 13 - 4.5f, y + 15 - 4.5f}, {x + w - 13 + 4.5f, y + 15 + 4.5f},
               hovered ? theme::DANGER : theme::SECONDARY);
    if (hovered) {
      look::tooltip(tr(v, "Entfernen", "Remove"));
      ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    }
    look::note_item(one_line(u.name) + " entfernen", {{x, y}, {x + w, y + 30}});
    if (clicked) v.asks.remove = i;
    x += w + 6;
  }
  ImFont* regular = font(v, theme::Cut::regular, 12.5f);
  for (std::size_t i = 0; i < v.c.uploading.size(); ++i) {
    const std::string& name = v.c.uploading[i].name;
    const float w = 22 + width_of(regular, 12.5f, name);
    if (x > start.x && x + w > right) x = start.x, y += 34;
    // A spinner: an arc turning with the toolkit's clock.
    const float turn = static_cast<float>(std::fmod(ImGui::GetTime() * 5.0, 6.2831853));
    dl->PathArcTo({x + 8, y + 15}, 6, turn, turn + 4.2f, 16);
    dl->PathStroke(im(theme::SECONDARY), 0, 1.6f);
    paint_text(dl, regular, 12.5f, {x + 22, y + 8}, theme::SECONDARY, name);
    look::note_item("uploading/" + std::to_string(i), {{x, y}, {x + w, y + 30}});
    x += w + 10;
  }
  ImGui::SetCursorScreenPos({start.x, y + 30});
  ImGui::Dummy({0, 0});
  if (!v.c.uploading.empty()) gui::keep_drawing();
}

// [SECTION] Send row

// A short reason in the danger colour, broken at blanks only, so that a pattern such as
// "TT.MM.JJJJ" stays whole.
void reason_lines(const View& v, const std::string& words, float width) {
  ImFont* f = font(v, theme::Cut::regular, 12.5f);
  std::vector<std::string> lines{""};
  std::size_t from = 0;
  while (from < words.size()) {
    std::size_t end = words.find(' ', from);
    if (end == std::string::npos) end = words.size();
    const std::string word = words.substr(from, end - from);
    const std::string longer = lines.back().empty() ? word : lines.back() + " " + word;
    if (!lines.back().empty() && width_of(f, 12.5f, longer) > width) lines.push_back(word);
    else lines.back() = longer;
    from = end + 1;
  }
  ImGui::Dummy({0, 4});
  const ImVec2 at = ImGui::GetCursorScreenPos();
  float y = at.y;
  for (const std::string& line : lines) {
    paint_text(ImGui::GetWindowDrawList(), f, 12.5f, {at.x, y}, theme::DANGER, line);
    y += 17;
  }
  look::note_item(words, {at, {at.x + width, y}});
  ImGui::Dummy({width, y - at.y});
}

std::string send_label(const View& v) {
  if (!v.c.draft.send_at) return std::string(tr(v, "Senden", "Send"));
  const std::string when = text::date(v.lang, *v.c.draft.send_at) + " " + text::clock(*v.c.draft.send_at);
  return plattform::fill(tr(v, "Senden am {}", "Send on {}"), {when});
}

void send_row(View& v, std::span<const Preset> later) {
  look::ItemScope scope("send");
  if (look::button(v.pal, ButtonKind::primary, send_label(v) + "##send", painter(Icon::Send), 32).clicked) v.asks.send = true;
  ImGui::SameLine(0, 8);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  if (button(v, ButtonKind::secondary, tr(v, "Später senden", "Send later"), Icon::Clock, 32))
    ImGui::OpenPopup("compose-later");
  ImGui::SameLine();
  const std::string_view hint = tr(v, "Strg + Enter", "Ctrl + Enter");
  ImFont* small = font(v, theme::Cut::regular, 12.5f);
  const ImVec2 here = ImGui::GetCursorScreenPos();
  const float right = here.x + ImGui::GetContentRegionAvail().x;
  paint_text(ImGui::GetWindowDrawList(), small, 12, {right - width_of(small, 12, hint), here.y + 9}, theme::FAINT, hint);
  ImGui::Dummy({0, 32});
  // The row sits at the bottom of the card: the menu opens above it when there is no room below.
  const bool room_below = at.y + 36 + 260 < ImGui::GetIO().DisplaySize.y;
  if (room_below) ImGui::SetNextWindowPos({at.x, at.y + 36});
  else ImGui::SetNextWindowPos({at.x, at.y - 4}, ImGuiCond_Always, {0, 1});
  ImGui::SetNextWindowSizeConstraints({260, 0}, {FLT_MAX, FLT_MAX});
  if (ImGui::BeginPopup("compose-later")) {
    look::ItemScope menu("compose-later");
    for (const Preset& p : later) {
      if (look::menu_row(v.pal, {.icon = painter(Icon::Clock), .label = p.label,
                                 .checked = v.c.draft.send_at == p.at, .colour = theme::INK})
              .clicked) {
        v.c.draft.send_at = p.at;
        v.c.later_error.reset();
        v.asks.changed = true;
        ImGui::CloseCurrentPopup();
      }
    }
    look::rule(v.pal);
    // The typed time lines up with the text of the menu rows above, not with the menu's edge.
    constexpr float INSET = 12;
    ImGui::Indent(INSET);
    look::caption(v.pal, tr(v, "Datum und Uhrzeit", "Date and time"));
    if (look::text_field("##later", v.c.later_text,
                         {.width = 150, .hint = std::string(tr(v, "TT.MM.JJJJ HH:MM", "DD.MM.YYYY HH:MM")), .look = &v.pal})
            .changed)
      v.c.later_error.reset();
    ImGui::SameLine(0, 8);
    if (button(v, ButtonKind::active, "OK", std::nullopt, 30)) {
      auto when = later_time(v.c.later_text, v.app.now);
      if (when) {
        v.c.later_error.reset();
        v.c.draft.send_at = *when;
        v.asks.changed = true;
        ImGui::CloseCurrentPopup();
      } else {
        v.c.later_error = std::move(when.error());
      }
    }
    // The menu stays open with the text, so that it can be mended.
    if (v.c.later_error) reason_lines(v, text::words(v.lang, *v.c.later_error), 252 - INSET);
    ImGui::Unindent(INSET);
    if (v.c.draft.send_at &&
        look::menu_row(v.pal, {.icon = painter(Icon::Close), .label = tr(v, "Sofort senden", "Send now"), .colour = theme::INK})
            .clicked) {
      v.c.draft.send_at.reset();
      v.asks.changed = true;
      ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
  }
}

// [SECTION] The frame's requests

void apply(MailApp& app, Asks asks, double now) {
  if (!app.compose) return;
  Compose& c = *app.compose;
  if (asks.tool) {
    const Tool& t = TOOLS[*asks.tool];
    const std::size_t end = plattform::decode_utf8(c.draft.text).size();
    const Range r = c.cursor.value_or(Range{end, end});
    c.select = wrap(c.draft.text, r.first, r.second, t.open, t.close, t.per_line);
    asks.changed = true;
  }
  if (asks.sender) {
    c.draft.mailbox_id = asks.sender->first;
    c.draft.from = asks.sender->second;
    asks.changed = true;
  }
  if (asks.remove && *asks.remove < c.draft.attachments.size()) {
    c.draft.attachments.erase(c.draft.attachments.begin() + static_cast<std::ptrdiff_t>(*asks.remove));
    asks.changed = true;
  }
  if (asks.changed) {
    c.edited = true;
    c.changed_at = now;
    c.close_pending = false;  // writing on after Close: the editor stays, as asked by the typing
    c.warned_no_subject = c.warned_no_subject && plattform::trim(c.draft.subject).empty();
    c.warned_no_attachment = c.warned_no_attachment && forgot_attachment(c.draft);
  }
  if (asks.attach) attach(app, app.services.pick_files ? app.services.pick_files() : std::vector<std::filesystem::path>{});
  if (asks.send) {
    send_request(app, now);
    return;
  }
  if (asks.discard) {
    // The one pending dialog asks first; its confirmation names this editor and draft.
    if (app.compose && (app.compose->edited || app.compose->stored))
      dialogs::confirm_discard_draft(app, app.compose->draft.id, app.compose->serial);
    else app.compose.reset();
    return;
  }
  if (asks.close) close(app);
}

}  // namespace

void show(MailApp& app, plattform::gui::Context& ctx, const theme::Fonts& fonts, std::span<const Preset> later) {
  if (!app.compose) return;
  const double now = ctx.input().time;
  std::vector<std::filesystem::path> dropped;
  for (const gui::Event& e : ctx.input().events)
    if (e.kind == gui::Event::Kind::file_dropped && !e.text.empty()) dropped.emplace_back(e.text);
  if (!dropped.empty()) attach(app, std::move(dropped));
  if (!app.compose) return;

  View v{app, *app.compose, fonts, theme::palette(), app.prefs.lang, now};
  v.pal.faces = {font(v, theme::Cut::regular, 14), font(v, theme::Cut::semibold, 13.5f), font(v, theme::Cut::bold, 12.5f),
                 font(v, theme::Cut::extrabold, 17)};
  const auto choices = sender_choices(app);
  look::ItemScope scope("compose");

  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {4, 0});
  const ImVec2 outer = ImGui::GetCursorScreenPos();
  const ImVec2 room = ImGui::GetContentRegionAvail();
  const ImVec2 card_min{outer.x + 22, outer.y + 14};
  const ImVec2 card_max{outer.x + room.x - 22, outer.y + room.y - 14};
  ImDrawList* dl = ImGui::GetWindowDrawList();
  for (int i = 4; i >= 1; --i)
    dl->AddRectFilled({card_min.x - static_cast<float>(i), card_min.y - static_cast<float>(i) + 1},
                      {card_max.x + static_cast<float>(i), card_max.y + static_cast<float>(i) + 1}, IM_COL32(0, 0, 0, 4), 12 + static_cast<float>(i));
  dl->AddRectFilled(card_min, card_max, im(theme::PAPER), 12);
  dl->AddRect(card_min, card_max, im(theme::CARD_LINE), 12);
  ImGui::SetCursorScreenPos({card_min.x + 20, card_min.y + 16});
  ImGui::BeginChild("compose-card", {card_max.x - card_min.x - 40, card_max.y - card_min.y - 32}, false,
                    ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoScrollbar);

  title_row(v);
  ImGui::Dummy({0, 8});
  if (choices.size() >= 2) {
    from_row(v, choices);
    ImGui::Dummy({0, 4});
  }
  if (recipients(v, 0, tr(v, "An", "To"))) v.asks.changed = true;
  if (v.c.show_cc) {
    ImGui::Dummy({0, 4});
    if (recipients(v, 1, "Cc")) v.asks.changed = true;
    ImGui::Dummy({0, 4});
    if (recipients(v, 2, "Bcc")) v.asks.changed = true;
  }
  ImGui::Dummy({0, 4});
  subject_row(v);
  notices(v);
  ImGui::Dummy({0, 8});
  toolbar(v);
  ImGui::Dummy({0, 4});
  const bool files = !v.c.draft.attachments.empty() || !v.c.uploading.empty();
  body(v, (files ? 102.0f : 58.0f) + (v.c.source_subject ? 26.0f : 0.0f));
  if (v.c.source_subject) history(v);
  if (files) {
    ImGui::Dummy({0, 4});
    attachments(v);
  }
  ImGui::Dummy({0, 8});
  const ImVec2 line = ImGui::GetCursorScreenPos();
  ImGui::GetWindowDrawList()->AddLine(line, {line.x + ImGui::GetContentRegionAvail().x, line.y}, im(theme::OUTLINE), 1);
  ImGui::Dummy({0, 7});
  send_row(v, later);

  // The shortcut sends only from inside this editor, with nothing open above it.
  const bool focused = v.inside || ImGui::IsWindowFocused(ImGuiFocusedFlags_ChildWindows);
  // Leaving the editor's fields, or the window, puts the text on the machine at once.
  bool window_left = false;
  for (const gui::Event& e : ctx.input().events)
    if (e.kind == gui::Event::Kind::focus && !e.pressed) window_left = true;
  if ((v.c.had_keyboard && !v.inside) || window_left) v.c.keep_now = true;
  v.c.had_keyboard = v.inside;
  ImGui::EndChild();
  ImGui::PopStyleVar();
  const ImGuiIO& io = ImGui::GetIO();
  const bool enter =
      ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter)) || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter));
  if (io.KeyCtrl && enter && focused && !gui::any_popup_open() && !app.dialog) v.asks.send = true;
  apply(app, v.asks, now);
}

}  // namespace postiva::ui::compose
