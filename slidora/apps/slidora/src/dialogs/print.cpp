// The print dialog: whole slides or notes pages, with or without the hidden slides.
#include <string>

#include "dialogs/bodies.h"
#include "slidora/i18n/i18n.h"
#include "look/controls.h"
#include "look/dialog.h"

namespace dialogs {

std::optional<Choice> draw(const look::Palette& l, Print& d) {
  title(l, "Print", BODY_WIDTH);
  look::dialog_gap(4);
  if (look::radio(tr("Full Page Slides"), !d.notes).clicked) d.notes = false;
  if (look::radio(tr("Notes Pages"), d.notes).clicked) d.notes = true;
  look::check(tr("Print Hidden Slides"), d.hidden);
  look::dialog_gap(8);
  return confirm_or_cancel(l, "Print…");
}

}  // namespace dialogs
