// The bodies of the dialogs, drawn inside the host's window (module-internal).
#pragma once

#include <optional>
#include <string_view>

#include "dialogs/dialog.h"
#include "dialogs/dialogs.h"
#include "plattform/gui/context.h"

namespace dialogs {

// The keys the host read once at the start of the frame.
struct Frame {
  bool enter = false;   // Enter without Shift
  bool escape = false;
};

// The fields of the dialog top to bottom; the German confirm label, if the dialog has one.
std::optional<std::string_view> draw_body(const Shown& shown, Dialog& d, bool first, const Frame& frame,
                                          Asked& asked);

}  // namespace dialogs
