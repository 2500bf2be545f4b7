// The save-location dialog: a new document goes to this computer or into the file store.
#include <imgui/imgui.h>

#include <string>

#include "dialogs/bodies.h"
#include "slidora/i18n/i18n.h"
#include "look/dialog.h"

namespace dialogs {

std::optional<Choice> draw(const look::Palette& l, SaveWhere&, std::string_view name) {
  look::dialog_title(l, slidora::i18n::fill(slidora::i18n::t("Where do you want to save “{}”?"), {std::string(name)}), BODY_WIDTH);
  look::dialog_gap(10);
  const float y = ImGui::GetCursorPosY();
  const bool here = look::dialog_button(l, tr("On This Computer…"), false).clicked;
  ImGui::SetCursorPosY(y);
  const std::optional<Choice> row = confirm_or_cancel(l, "In Orbela");
  if (row) return row;
  if (here) return Choice::other;
  return std::nullopt;
}

}  // namespace dialogs
