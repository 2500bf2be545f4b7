// The header-and-footer, show set-up and rename-section dialogs: settings of the open deck.
#include <imgui/imgui.h>

#include <string>

#include "dialogs/bodies.h"
#include "slidora/i18n/i18n.h"
#include "look/controls.h"
#include "look/dialog.h"
#include "look/items.h"

namespace dialogs {

std::string tr(std::string_view key) { return std::string(slidora::i18n::t(key)); }

std::optional<Choice> confirm_or_cancel(const look::Palette& l, std::string_view confirm, bool enter) {
  const look::ButtonRow row = look::button_row(
      l, BODY_WIDTH, {{.label = tr(confirm), .primary = true}, {.label = tr("Cancel"), .cancel = true}}, enter);
  if (row.chosen) return *row.chosen == 0 ? Choice::confirm : Choice::cancel;
  return std::nullopt;
}

void title(const look::Palette& l, std::string_view key, float width) {
  look::dialog_title(l, slidora::i18n::t(key), width);
}

std::optional<Choice> draw(const look::Palette& l, HeaderFooter& d) {
  title(l, "Header & Footer", BODY_WIDTH);
  look::dialog_gap(4);
  look::check(tr("Date & Time"), d.date);
  look::check(tr("Slide Number"), d.number);
  look::check(tr("Footer"), d.footer);
  look::note_item("footer", {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  ImGui::SameLine();
  // Off, the field keeps its text: it still goes to every slide's footer when ticked again.
  ImGui::BeginDisabled(!d.footer);
  look::text_field("##footer", d.footer_text, {.width = 240});
  ImGui::EndDisabled();
  look::check(tr("Don't show on title slide"), d.not_on_title);
  look::dialog_gap(8);
  return confirm_or_cancel(l, "Apply to All#settings");
}

std::optional<Choice> draw(const look::Palette& l, ShowSetup&, slidora::model::ShowSetup& show) {
  title(l, "Set Up Slide Show", BODY_WIDTH);
  look::dialog_gap(4);
  if (look::radio(tr("Presented by a speaker (full screen)"), !show.kiosk).clicked) show.kiosk = false;
  if (look::radio(tr("Browsed at a kiosk (full screen)"), show.kiosk).clicked) show.kiosk = true;
  look::note_item("kiosk", {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  // A kiosk always loops; the tick stays as it was for when a speaker presents again.
  ImGui::BeginDisabled(show.kiosk);
  look::check(tr("Loop until “Esc” is pressed"), show.looped);
  look::note_item("loop", {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  ImGui::EndDisabled();
  look::dialog_gap(8);
  const look::ButtonRow row =
      look::button_row(l, BODY_WIDTH, {{.label = tr("OK"), .primary = true, .cancel = true}});
  if (row.chosen) return Choice::confirm;
  return std::nullopt;
}

std::optional<Choice> draw(const look::Palette& l, RenameSection& d) {
  title(l, "Rename Section", BODY_WIDTH);
  look::dialog_gap(8);
  // Typing replaces the name from the start.
  look::text_field("##name", d.name, {.width = BODY_WIDTH, .select_all_on_focus = true, .take_keyboard_on_open = true});
  look::dialog_gap(10);
  return confirm_or_cancel(l, "Rename");
}

}  // namespace dialogs
