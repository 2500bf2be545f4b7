// The stack of toasts at the bottom centre: held-back mails with their countdown first, then
// the toasts from the newest to the oldest, with their Undo and OK links.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "look/widgets.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/context.h"
#include "postiva/ui/mail_app.h"

namespace postiva::ui::shell {

// What the links asked for in one frame; indices in `outgoing` and `toasts` order.
struct ToastsAsked {
  std::optional<std::size_t> take_back, undo, dismiss;
};

// The whole seconds a held-back mail still waits: never below 0.
std::uint64_t seconds_left(std::uint32_t undo_send, double queued, double now);

// A clickable text link of a toast.
look::Response toast_link(std::string_view key, std::string_view text);

// Where the stack's bottom centre stands: 28 above the bottom of `content`, centred. With a
// mail editor open in `editor`, never over its controls: centred beside it when the stack
// fits there, else just above it when there is room, else above its send row.
plattform::gui::Vec2 toast_anchor(plattform::gui::Rect content, std::optional<plattform::gui::Rect> editor);

// Draws the stack over `content` (the window's content rectangle) and carries out its links.
void toasts(MailApp& app, plattform::gui::Context& ctx, plattform::gui::Rect content,
            std::optional<plattform::gui::Rect> editor = std::nullopt);

}  // namespace postiva::ui::shell
