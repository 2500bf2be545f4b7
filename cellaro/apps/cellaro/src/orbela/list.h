// The cloud file list of the open-from-cloud dialog: the user's own workbooks and those shared
// with the user; and the arguments of a window that opens one of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "konto_ui/draw.h"
#include "orbela/orbela.h"
#include "theme/theme.h"

namespace orbela {

// What the list shows; none of it changes while it is drawn.
struct ListView {
  const std::optional<std::vector<Remote>>& own;  // none while the list loads
  const std::vector<konto_ui::teilen::Geteilt>& shared;
  const std::optional<plattform::Error>& shared_error;
  // The failure of the list request, shown instead of the loading line once nothing runs.
  const std::optional<plattform::Error>& error;
  bool busy = false;
  theme::Look look = theme::Look::System;
};

// Draws the list into the current window; the file picked in this frame.
std::optional<Choice> open_list(const ListView& view);

// The change time as the list shows it: its first 16 bytes with "T" as a blank (the whole
// time when the cut would split a character).
std::string short_time(std::string_view changed);

// "--orbela", id, version, name and, for a shared file, "ansehen" or "bearbeiten" and the owner.
std::vector<std::string> spawn_args(const Choice& choice);
// Asks the window host for a new window that opens the file.
void spawn_remote(const Choice& choice);

}  // namespace orbela
