// The bodies of the dialogs, drawn inside the host's window (module-internal).
#pragma once

#include <optional>
#include <string_view>

#include "dialogs/dialog.h"
#include "plattform/gui/context.h"

namespace app {
struct App;
}

namespace dialogs {

// The keys the host read once at the start of the frame.
struct Frame {
  bool enter = false;   // Enter without Shift
  bool escape = false;
};

// The fields of the dialog top to bottom; the German confirm label, if the dialog has one.
std::optional<std::string_view> draw_body(app::App& app, plattform::gui::Context& ctx, Dialog& d, bool first,
                                          const Frame& frame);

}  // namespace dialogs
