// The account page: frame, title, the two columns (or one below the other), the account
// column with avatar, sign-in card, problem, appearance and connected service.
#include "konto_ui/konto_seite.h"

#include <algorithm>

#include "konto_intern.h"
#include "konto_ui/anmeldung.h"
#include "konto_ui/avatar.h"
#include "konto_ui/produkt.h"
#include "plattform/gui/items.h"
#include "plattform/gui/painter.h"
#include "plattform/catalogue.h"

namespace konto_ui {

namespace gui = plattform::gui;
using intern::space;

std::string theme_heading(text::Lang lang) {
  switch (lang) {
    case text::Lang::En: return "Tarvolo Theme";
    case text::Lang::De: return "Tarvolo-Design";
    case text::Lang::Tr: return "Tarvolo Teması";
    case text::Lang::Pl: return "Motyw Tarvolo";
  }
  return "Tarvolo";
}

std::string services_subtitle(const PageInfo& info) {
  if (info.status.kind != konto::Status::Kind::SignedIn)
    return std::string(text::account_text("Your files on Orbela, on any PC", info.language));
  if (const auto* c = std::get_if<hint::Company>(&info.sign_in_hint)) {
    std::string name = plattform::repair_utf8(plattform::trim(c->name));
    if (!name.empty()) return name;
  }
  return info.status.account.email;
}

ConnectionState connection_state(const PageInfo& info) {
  switch (info.status.kind) {
    case konto::Status::Kind::SignedOut: return {text::account_text("Not connected", info.language), false};
    case konto::Status::Kind::SigningIn: return {text::account_text("Signing in…", info.language), false};
    case konto::Status::Kind::SignedIn: return {text::account_text("Connected", info.language), true};
  }
  return {};
}

std::string_view choice_label(const std::vector<ChoiceOption>& options, std::uint8_t current) {
  for (const ChoiceOption& o : options)
    if (o.value == current) return o.label;
  return {};
}

std::optional<std::uint8_t> choice_box(const look::Palette& palette, float width, std::string_view id,
                                       const std::vector<ChoiceOption>& options, std::uint8_t current) {
  std::string_view shown = choice_label(options, current);
  ImGuiID list_id = gui::plain_id(id);
  ImGui::PushID(id.data(), id.data() + id.size());
  draw::Response r = intern::noted(id, intern::press_item("##box", {width, 30}));
  ImGui::PopID();
  if (r.clicked) intern::toggle_popup(list_id);
  gui::Painter p(ImGui::GetWindowDrawList());
  p.rect_filled(r.rect, r.hovered ? palette.hover : palette.surface, 5);
  p.rect_stroke(r.rect.expand(-0.5f), r.hovered ? palette.accent : palette.line, 5, 1);
  fonts::FontId fid = fonts::regular(13);
  float h = intern::measure(fid, "Ag").y;
  float cy = (r.rect.min.y + r.rect.max.y) / 2;
  p.text({r.rect.min.x + 11, cy - h / 2}, palette.text, shown, fid.size, fonts::im_font(fid));
  float right = r.rect.max.x;
  gui::Polyline chevron;
  chevron.points = {{right - 20, cy - 2}, {right - 16, cy + 2}, {right - 12, cy - 2}};
  gui::Stroke stroke;
  stroke.width = palette.muted.a == 0 ? 0.0f : 1.5f;
  if (stroke.width > 0) p.polyline(chevron, palette.muted, stroke);

  std::optional<std::uint8_t> picked;
  ImGui::SetNextWindowPos({r.rect.min.x, r.rect.max.y}, ImGuiCond_Always);
  ImGui::SetNextWindowSize({width, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, 0});
  if (gui::begin_popup(list_id, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings)) {
    for (const ChoiceOption& o : options) {
      ImGui::PushID(o.value);
      if (intern::menu_row(palette, o.label, o.value == current).clicked) picked = o.value;
      ImGui::PopID();
    }
    if (picked) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
  }
  ImGui::PopStyleVar(2);
  if (picked && *picked != current) return picked;
  return std::nullopt;
}

namespace {

void services_card(const PageInfo& info, const look::Palette& palette) {
  ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy({440, 58});
  gui::Rect card = gui::Rect::from_size(at, {440, 58});
  gui::Painter p(ImGui::GetWindowDrawList());
  p.rect_filled(card, palette.surface, 6);
  p.rect_stroke(card.expand(-0.5f), palette.line, 6, 1);
  float cy = (card.min.y + card.max.y) / 2;
  paint_logo(p.list(), {{card.min.x + 14, cy - 16}, {card.min.x + 46, cy + 16}});
  auto line = [&](fonts::FontId fid, draw::Color colour, std::string_view t, float x, float mid) {
    ImVec2 size = intern::measure(fid, t);
    p.text({x, mid - size.y / 2}, colour, t, fid.size, fonts::im_font(fid));
    return size.x;
  };
  line(fonts::semibold(13.5f), palette.text, "Orbela", card.min.x + 58, cy - 9);
  line(fonts::regular(12), palette.muted, services_subtitle(info), card.min.x + 58, cy + 9);
  ConnectionState state = connection_state(info);
  fonts::FontId fid = fonts::regular(12.5f);
  float w = intern::measure(fid, state.text).x;
  line(fid, state.connected ? palette.accent : palette.muted, state.text, card.max.x - 16 - w, cy);
}

void divider(const look::Palette& palette) {
  ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy({1, 400});
  gui::Painter(ImGui::GetWindowDrawList()).line({at.x + 0.5f, at.y}, {at.x + 0.5f, at.y + 400}, palette.line, 1);
}

}  // namespace

void account_section(const PageInfo& info, const look::Palette& palette, ActionSlot& slot, gui::Context* ctx) {
  const text::Lang lang = info.language;
  intern::Column column(440);
  section_heading(palette.text, text::account_text("User Information", lang));
  ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy({72, 72});
  paint_avatar(info.status, palette, at.x + 36, at.y + 36, 72);
  ImGui::SameLine(0, 14);
  sign_in_card(info, palette, lang, slot, ctx);
  if (info.problem) {
    space(12);
    intern::label(fonts::regular(12.5f), palette.danger, text::account_text(*info.problem, lang));
  }
  space(30);
  section_heading(palette.text, theme_heading(lang));
  std::vector<ChoiceOption> options = {{0, std::string(text::account_text("System", lang))},
                                       {1, std::string(text::account_text("Light", lang))},
                                       {2, std::string(text::account_text("Dark", lang))}};
  if (auto v = choice_box(palette, 240, "orbela_konto_theme", options, info.appearance)) slot = action::SetAppearance{*v};
  if (!info.cloud_available) return;
  space(30);
  section_heading(palette.text, text::account_text("Connected Services", lang));
  services_card(info, palette);
}

std::optional<AccountAction> page(const PageInfo& info, const look::Palette& palette, gui::Context* ctx) {
  ActionSlot slot;
  ImVec2 origin = ImGui::GetCursorScreenPos();
  float avail = ImGui::GetContentRegionAvail().x;
  ImGui::SetCursorScreenPos({origin.x + 44, origin.y + 26});
  ImGui::BeginGroup();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8, 4});
  intern::label(fonts::semibold(26), palette.text, text::account_text("Account", info.language), false);
  space(22);
  float inner = avail - 44 - 32;
  if (wide_layout(inner)) {
    account_section(info, palette, slot, ctx);
    ImGui::SameLine(0, 40);
    divider(palette);
    ImGui::SameLine(0, 40);
    product_section(info, palette, slot);
  } else {
    account_section(info, palette, slot, ctx);
    space(30);
    product_section(info, palette, slot);
  }
  ImGui::PopStyleVar();
  ImGui::EndGroup();
  ImGui::Dummy({0, 32});
  return slot;
}

}  // namespace konto_ui
