// The sign-in card, the popup's header and sign-in form, the e-mail form and the chooser.
#include "konto_ui/anmeldung.h"

#include <algorithm>
#include <map>
#include <utility>

#include "konto_intern.h"
#include "plattform/gui/items.h"
#include "plattform/gui/painter.h"
#include "plattform/text/utf.h"
#include "plattform/catalogue.h"
#include "look/widgets.h"

namespace konto_ui {

namespace gui = plattform::gui;
using intern::label;
using intern::space;

namespace {

// [SECTION] Form memory

// The memory with the frame it was written in: a context made later at the same address
// starts again from frame 0 and must not see the old text.
struct Kept {
  FormMemory memory;
  int frame = 0;
};
std::map<std::pair<const ImGuiContext*, ImGuiID>, Kept>& memories() {
  static auto* m = new std::map<std::pair<const ImGuiContext*, ImGuiID>, Kept>();
  return *m;
}
std::pair<const ImGuiContext*, ImGuiID> memory_key() {
  return {ImGui::GetCurrentContext(), gui::plain_id(FORM_MEMORY_ID)};
}

// [SECTION] Field

int field_callback(ImGuiInputTextCallbackData* data) {
  auto* s = static_cast<std::string*>(data->UserData);
  if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
    s->resize(static_cast<std::size_t>(data->BufTextLen));
    data->Buf = s->data();
    return 0;
  }
  if (data->EventFlag == ImGuiInputTextFlags_CallbackEdit) {
    // Beyond the limit, what was just typed or pasted before the caret is not taken.
    std::string_view text(data->Buf, static_cast<std::size_t>(data->BufTextLen));
    std::size_t count = plattform::text::char_count(text);
    if (count > EMAIL_MAX_CHARS) {
      std::size_t over = count - EMAIL_MAX_CHARS;
      std::size_t caret = plattform::text::char_count(text.substr(0, static_cast<std::size_t>(data->CursorPos)));
      std::size_t first = caret >= over ? caret - over : 0;
      std::size_t from = plattform::text::byte_offset(text, first);
      std::size_t to = plattform::text::byte_offset(text, first + over);
      data->DeleteChars(static_cast<int>(from), static_cast<int>(to - from));
    }
  }
  return 0;
}

// Takes one Return without modifiers out of this frame's input, so the field does not see it.
bool take_return() {
  ImGuiIO& io = ImGui::GetIO();
  int key = ImGui::GetKeyIndex(ImGuiKey_Enter);
  if (io.KeyCtrl || io.KeyAlt || io.KeyShift || io.KeySuper) return false;
  if (!ImGui::IsKeyPressed(key, false)) return false;
  io.KeysDownDuration[key] = 1e-6f;  // down, but no longer "pressed" in this frame
  return true;
}

void title(std::string_view t, float size, const look::Palette& palette) {
  label(fonts::semibold(size), palette.text, t);
}

// A row of a bordered button and a link, each centred on the row's 30-point height.
float link_offset() { return (30 - intern::measure(fonts::regular(13), "Ag").y) / 2; }

}  // namespace

FormMemory load_form_memory() {
  auto it = memories().find(memory_key());
  if (it == memories().end() || it->second.frame > ImGui::GetFrameCount()) return FormMemory{};
  return it->second.memory;
}

void store_form_memory(const FormMemory& memory) { memories()[memory_key()] = {memory, ImGui::GetFrameCount()}; }

float email_field_width(float width) { return std::clamp(width - 112, 140.0f, 280.0f) - 18; }

std::string_view sign_out_tooltip(text::Lang lang) {
  switch (lang) {
    case text::Lang::En: return "Signs out of Tarvolo on this computer. Your files stay on Orbela and on this computer.";
    case text::Lang::De:
      return "Meldet Tarvolo auf diesem Computer ab. Ihre Dateien bleiben in Orbela und auf diesem Computer.";
    case text::Lang::Tr:
      return "Bu bilgisayarda Tarvolo oturumunu kapatır. Dosyalarınız Orbela'da ve bu bilgisayarda kalır.";
    case text::Lang::Pl: return "Wylogowuje Tarvolo na tym komputerze. Twoje pliki zostają w Orbela i na tym komputerze.";
  }
  return "";
}

// [SECTION] E-mail form

void email_form(const PageInfo& info, const look::Palette& palette, ActionSlot& slot, float width,
                gui::Context* ctx) {
  FormMemory memory = load_form_memory();
  const text::Lang lang = info.language;
  const bool busy = std::holds_alternative<hint::LookingUp>(info.sign_in_hint);
  label(fonts::semibold(13), palette.text, text::account_text("E-mail address", lang), false);
  space(4);

  bool submitted = false;
  ImGui::PushID(FORM_FIELD_ID.data(), FORM_FIELD_ID.data() + FORM_FIELD_ID.size());
  ImGuiID field_id = ImGui::GetID("##feld");
  if (!busy && gui::is_active(field_id) && take_return()) submitted = true;

  // The field in its frame.
  fonts::FontId fid = fonts::regular(14);
  ImFont* font = fonts::im_font(fid);
  float line = intern::measure(fid, "Ag").y;
  float field_w = email_field_width(width);
  ImVec2 at = ImGui::GetCursorScreenPos();
  gui::Rect frame{at, {at.x + field_w + 18, at.y + line + 14}};
  float row_h = std::max(frame.height(), 30.0f);
  frame = {{at.x, at.y + (row_h - frame.height()) / 2}, {at.x + field_w + 18, at.y + (row_h + frame.height()) / 2}};
  gui::Painter p(ImGui::GetWindowDrawList());
  p.rect_filled(frame, palette.surface, 5);
  p.rect_stroke(frame.expand(-0.5f), palette.line, 5, 1);
  ImGui::SetCursorScreenPos({frame.min.x + 9, frame.min.y + 7});
  ImGui::PushFont(font);
  ImGui::SetWindowFontScale(font != nullptr && font->FontSize > 0 ? fid.size / font->FontSize : 1);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
  ImGui::PushStyleColor(ImGuiCol_FrameBg, 0);
  ImGui::PushStyleColor(ImGuiCol_Text, palette.text.to_im());
  ImGui::SetNextItemWidth(field_w);
  if (busy) ImGui::BeginDisabled();
  ImGui::InputText("##feld", memory.text.data(), memory.text.capacity() + 1,
                   ImGuiInputTextFlags_CallbackResize | ImGuiInputTextFlags_CallbackEdit,
                   field_callback, &memory.text);
  bool focused = ImGui::IsItemActive();
  intern::noted(FORM_FIELD_ID, {frame, false, ImGui::IsItemHovered(), focused});
  if (!busy && !memory.focus_requested && gui::none_active()) {
    // Once per form memory, and only when nothing else holds the keyboard.
    ImGui::SetKeyboardFocusHere(-1);
    memory.focus_requested = true;
  }
  if (busy) ImGui::EndDisabled();
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(2);
  ImGui::SetWindowFontScale(1);
  ImGui::PopFont();
  if (focused) p.rect_stroke(frame.expand(-0.5f), palette.accent, 5, 1);
  ImGui::PopID();

  ImGui::SetCursorScreenPos({frame.max.x + 8, at.y + (row_h - 30) / 2});
  if (busy) {
    ImGui::SetCursorScreenPos({frame.max.x + 8, at.y + (row_h - 18) / 2});
    intern::spinner(18, palette.muted, ctx);
  } else {
    if (intern::accent_button(palette, text::account_text("Continue", lang)).clicked) submitted = true;
  }
  ImGui::SetCursorScreenPos({at.x, at.y + row_h});
  ImGui::Dummy({0, 0});
  if (submitted && !busy) slot = action::UseEmail{plattform::repair_utf8(plattform::trim(memory.text))};
  store_form_memory(memory);
}

// [SECTION] Company chooser

void company_choice(const PageInfo& info, const look::Palette& palette, ActionSlot& slot,
                    const std::vector<std::string>& names, bool compact) {
  const text::Lang lang = info.language;
  label(fonts::semibold(13), palette.text, text::account_text("Which company?", lang));
  space(6);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {ImGui::GetStyle().ItemSpacing.x, compact ? 0.0f : ImGui::GetStyle().ItemSpacing.y});
  for (std::size_t i = 0; i < names.size(); ++i) {
    ImGui::PushID(static_cast<int>(i));
    bool clicked = compact ? intern::menu_row(palette, names[i], false).clicked : intern::bordered_button(palette, names[i]).clicked;
    if (!compact) space(4);
    if (clicked) slot = action::ChooseCompany{i};
    ImGui::PopID();
  }
  ImGui::PopStyleVar();
  space(6);
  if (intern::link(palette, text::account_text("Cancel", lang)).clicked) slot = action::CancelSignIn{};
}

// [SECTION] Sign-in card

void sign_in_card(const PageInfo& info, const look::Palette& palette, text::Lang lang, ActionSlot& slot,
                  gui::Context* ctx) {
  intern::Column column(346);
  space(4);
  const konto::Status& status = info.status;
  switch (status.kind) {
    case konto::Status::Kind::SignedOut: {
      title(text::account_text("You're not signed in", lang), 17, palette);
      if (!info.cloud_available) {
        paragraph(palette, text::account_text("Orbela is available in the desktop app.", lang), 13);
        break;
      }
      paragraph(palette, text::account_text("Sign in with your Orbela account to save your files on Orbela and open them on any PC.", lang), 13);
      space(12);
      if (std::holds_alternative<hint::PlatformApp>(info.sign_in_hint)) {
        if (intern::accent_button(palette, text::account_text("Sign in with Orbela", lang)).clicked) slot = action::SignIn{};
        space(8);
        paragraph(palette, text::account_text(text::ONE_SIGN_IN_ON_THIS_COMPUTER, lang), 12);
      } else if (const auto* choices = std::get_if<hint::Choices>(&info.sign_in_hint)) {
        company_choice(info, palette, slot, choices->names, false);
      } else {
        email_form(info, palette, slot, 346, ctx);
      }
      break;
    }
    case konto::Status::Kind::SigningIn: {
      title(text::account_text("Signing in…", lang), 17, palette);
      paragraph(palette,
                text::account_text(status.in_app ? "Zelmar Orbela is connecting the app with your sign-in there."
                                             : "Finish signing in to Orbela in your browser.", lang),
                13);
      space(10);
      ImVec2 row = ImGui::GetCursorScreenPos();
      if (intern::bordered_button(palette, text::account_text("Cancel", lang)).clicked) slot = action::CancelSignIn{};
      if (status.in_app) {
        ImGui::SameLine(0, 18);
        ImGui::SetCursorScreenPos({ImGui::GetCursorScreenPos().x, row.y + link_offset()});
        if (intern::link(palette, text::account_text("Use the browser instead", lang)).clicked) slot = action::SignInWithBrowser{};
        ImGui::SetCursorScreenPos({row.x, std::max(ImGui::GetCursorScreenPos().y, row.y + 30 + ImGui::GetStyle().ItemSpacing.y)});
      }
      break;
    }
    case konto::Status::Kind::SignedIn: {
      std::string shown = intern::shown_name(status);
      title(shown, 17, palette);
      if (status.account.email != shown) label(fonts::regular(13), palette.muted, status.account.email);
      label(fonts::regular(12), palette.muted, text::account_text("Orbela account", lang));
      space(8);
      draw::Response out = intern::link(palette, text::account_text("Sign out", lang));
      if (out.hovered) {
        look::tooltip(sign_out_tooltip(lang));
      }
      if (out.clicked) slot = action::SignOut{};
      ImGui::SameLine(0, 18);
      if (intern::link(palette, text::account_text("Switch account", lang)).clicked) {
        if (std::holds_alternative<hint::PlatformApp>(info.sign_in_hint)) slot = action::SwitchAccount{};
        else slot = action::SignOut{};
      }
      break;
    }
  }
}

// [SECTION] Popup parts

HeaderLines header_lines(const konto::Status& status, text::Lang lang) {
  switch (status.kind) {
    case konto::Status::Kind::SignedOut:
      return {std::string(text::account_text("Not signed in", lang)), std::string(text::account_text("Sign in with your Orbela account.", lang))};
    case konto::Status::Kind::SigningIn:
      return {std::string(text::account_text("Signing in…", lang)),
              std::string(text::account_text(status.in_app ? "Zelmar Orbela is connecting the app with your sign-in there."
                                                       : "Finish signing in to Orbela in your browser.", lang))};
    case konto::Status::Kind::SignedIn: {
      std::string shown = intern::shown_name(status);
      std::string sub = status.account.email != shown ? status.account.email : std::string(text::account_text("Orbela account", lang));
      return {shown, sub};
    }
  }
  return {};
}

void popup_header(const konto::Status& status, const look::Palette& palette, text::Lang lang) {
  intern::Column column(200);
  space(3);
  HeaderLines lines = header_lines(status, lang);
  label(fonts::semibold(14.5f), palette.text, lines.title);
  label(fonts::regular(12.5f), palette.muted, lines.subtitle);
}

void popup_sign_in(const std::optional<std::vector<std::string>>& companies, const PageInfo& info,
                   const look::Palette& palette, ActionSlot& slot, text::Lang lang, gui::Context* ctx) {
  if (companies) company_choice(info, palette, slot, *companies, true);
  else email_form(info, palette, slot, 266, ctx);
  if (info.problem) {
    space(6);
    label(fonts::regular(12), palette.danger, text::account_text(*info.problem, lang));
  }
}

}  // namespace konto_ui
