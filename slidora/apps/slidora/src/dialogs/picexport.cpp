// The picture export dialog: PNG or JPEG, every shown slide or the current one.
#include <imgui/imgui.h>

#include <string>

#include "dialogs/bodies.h"
#include "slidora/i18n/i18n.h"
#include "look/controls.h"
#include "look/dialog.h"

namespace dialogs {

std::optional<Choice> draw(const look::Palette& l, ExportPictures& d) {
  title(l, "Export as Pictures", BODY_WIDTH);
  look::dialog_gap(4);
  // The format names are the same in every language.
  if (look::radio("PNG", d.format == PictureFormat::Png).clicked) d.format = PictureFormat::Png;
  ImGui::SameLine();
  if (look::radio("JPEG", d.format == PictureFormat::Jpeg).clicked) d.format = PictureFormat::Jpeg;
  if (look::radio(tr("All Slides"), !d.only_current).clicked) d.only_current = false;
  if (look::radio(tr("This Slide Only"), d.only_current).clicked) d.only_current = true;
  look::dialog_gap(8);
  return confirm_or_cancel(l, "Export…");
}

}  // namespace dialogs
