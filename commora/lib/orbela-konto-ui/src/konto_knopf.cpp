// The title-bar account button and its menu.
#include "konto_ui/konto_knopf.h"

#include <algorithm>

#include "konto_intern.h"
#include "konto_ui/anmeldung.h"
#include "konto_ui/avatar.h"
#include "plattform/gui/items.h"
#include "plattform/gui/painter.h"
#include "plattform/catalogue.h"
#include "look/widgets.h"

namespace konto_ui {

namespace gui = plattform::gui;
using intern::space;

std::string account_hover_text(const PageInfo& info) {
  const text::Lang lang = info.language;
  std::string second;
  switch (info.status.kind) {
    case konto::Status::Kind::SignedIn: second = intern::shown_name(info.status); break;
    case konto::Status::Kind::SignedOut: second = text::account_text("Not signed in", lang); break;
    case konto::Status::Kind::SigningIn: second = text::account_text("Signing in…", lang); break;
  }
  return std::string(text::account_text("Account", lang)) + ": " + second;
}

float account_avatar_diameter(float band_height) { return std::clamp(band_height - 6, 16.0f, 24.0f); }

bool popup_shows_form(const PageInfo& info) {
  return info.status.kind == konto::Status::Kind::SignedOut && info.cloud_available &&
         !std::holds_alternative<hint::PlatformApp>(info.sign_in_hint);
}

namespace {

// The popup's entries and form, top to bottom; writes the slot.
void popup_content(const PageInfo& info, const look::Palette& palette, ActionSlot& slot, gui::Context* ctx) {
  const text::Lang lang = info.language;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {ImGui::GetStyle().ItemSpacing.x, 2});
  intern::Column column(290);
  space(8);
  ImGui::Dummy({8, 52});
  ImVec2 avatar = ImGui::GetItemRectMax();
  ImGui::SameLine(0, 0);
  ImGui::Dummy({52, 52});
  paint_avatar(info.status, palette, avatar.x + 26, avatar.y - 26, 52);
  ImGui::SameLine(0, 10);
  popup_header(info.status, palette, lang);

  space(10);
  ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy({290, 1});
  gui::Painter(ImGui::GetWindowDrawList()).line({at.x, at.y + 0.5f}, {at.x + 290, at.y + 0.5f}, palette.line, 1);
  space(4);

  switch (info.status.kind) {
    case konto::Status::Kind::SignedOut:
      if (info.cloud_available && std::holds_alternative<hint::PlatformApp>(info.sign_in_hint)) {
        if (intern::menu_row(palette, text::account_text("Sign in with Orbela", lang), true).clicked) slot = action::SignIn{};
      } else if (info.cloud_available) {
        space(4);
        // A frame without fill: 12 points left and right, 6 below.
        ImGui::Indent(12);
        ImGui::BeginGroup();
        {
          intern::Column form(290 - 24);
          std::optional<std::vector<std::string>> companies;
          if (const auto* c = std::get_if<hint::Choices>(&info.sign_in_hint)) companies = c->names;
          popup_sign_in(companies, info, palette, slot, lang, ctx);
        }
        ImGui::EndGroup();
        ImGui::Unindent(12);
        space(6);
      }
      if (intern::menu_row(palette, text::account_text("Account settings", lang), false).clicked) slot = action::OpenAccountSettings{};
      break;
    case konto::Status::Kind::SigningIn:
      if (intern::menu_row(palette, text::account_text("Cancel", lang), false).clicked) slot = action::CancelSignIn{};
      break;
    case konto::Status::Kind::SignedIn: {
      if (intern::menu_row(palette, text::account_text("Account settings", lang), false).clicked) slot = action::OpenAccountSettings{};
      draw::Response out = intern::menu_row(palette, text::account_text("Sign out", lang), false);
      if (out.hovered) {
        look::tooltip(sign_out_tooltip(lang));
      }
      if (out.clicked) slot = action::SignOut{};
      break;
    }
  }
  space(4);
  ImGui::PopStyleVar();
}

}  // namespace

std::optional<AccountAction> title_bar_button(const PageInfo& info, const look::Palette& palette, float band_height,
                                              gui::Context* ctx) {
  const float h = band_height;
  ImGui::PushID("orbela_konto_knopf");
  draw::Response r = intern::noted("orbela_konto_knopf", intern::press_item("##knopf", {h + 4, h}));
  ImGuiID popup = ImGui::GetID("popup");
  std::string hover = account_hover_text(info);
  if (r.clicked) intern::toggle_popup(popup);
  bool open = gui::popup_open(popup);
  gui::Painter p(ImGui::GetWindowDrawList());
  if (r.hovered || open) p.rect_filled(r.rect, palette.hover, 4);
  gui::Vec2 c{(r.rect.min.x + r.rect.max.x) / 2, (r.rect.min.y + r.rect.max.y) / 2};
  paint_avatar(info.status, palette, c.x, c.y, account_avatar_diameter(h));
  if (r.hovered && !open) look::tooltip(hover);

  ActionSlot slot;
  const bool form = popup_shows_form(info);
  ImGui::SetNextWindowPos({r.rect.max.x, r.rect.max.y}, ImGuiCond_Always, {1, 0});
  ImGui::SetNextWindowSize({300, 0});  // 0: the height follows the content
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {5, 0});
  if (gui::begin_popup(popup, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove)) {
    ImGui::PopStyleVar();
    popup_content(info, palette, slot, ctx);
    // Without the form any click closes the menu, also one inside it.
    bool inside_click = ImGui::IsMouseReleased(ImGuiMouseButton_Left) &&
                        ImGui::IsWindowHovered(ImGuiHoveredFlags_RootAndChildWindows | ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
    if (slot || (!form && inside_click)) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
  } else {
    ImGui::PopStyleVar();
  }
  ImGui::PopID();
  return slot;
}

}  // namespace konto_ui
