// The bodies of the dialogs, drawn inside the host's window (module-internal).
#pragma once

#include <optional>
#include <string_view>

#include "dialogs/dialog.h"
#include "dialogs/dialogs.h"
#include "look/dialog.h"
#include "plattform/gui/context.h"

namespace dialogs {

// The keys the host read once at the start of the frame (Enter without Shift, Escape).
using Frame = look::DialogKeys;

// A text field the body draws itself (not a `field` row): Tab from it, when it is the last,
// goes on to the buttons.
void tab_stop(unsigned id);
// True once after Tab from the last button asked the focus back into the first field.
bool take_first_focus();
// Whether a button of the row has the keyboard: fields that keep the focus leave it there.
bool on_button();

// The fields of the dialog top to bottom; the German confirm label, if the dialog has one.
std::optional<std::string_view> draw_body(const Shown& shown, Dialog& d, bool first, const Frame& frame,
                                          Asked& asked);

}  // namespace dialogs
