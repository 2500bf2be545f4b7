// The print dialog: whole slides or notes pages, with or without the hidden slides.
#include <string>

#include "dialogs/bodies.h"
#include "i18n/i18n.h"
#include "look/controls.h"
#include "look/dialog.h"

namespace dialogs {

std::optional<Choice> draw(const look::Palette& l, Print& d) {
  title(l, "Drucken", BODY_WIDTH);
  look::dialog_gap(4);
  if (look::radio(tr("Ganzseitige Folien"), !d.notes).clicked) d.notes = false;
  if (look::radio(tr("Notizenseiten"), d.notes).clicked) d.notes = true;
  look::check(tr("Ausgeblendete Folien drucken"), d.hidden);
  look::dialog_gap(8);
  return confirm_or_cancel(l, "Drucken …");
}

}  // namespace dialogs
