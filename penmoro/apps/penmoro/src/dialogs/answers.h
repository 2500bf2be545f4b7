// What a dialog answered this frame: none while the user has not answered.
#pragma once

#include <cstdint>
#include <optional>

namespace dialogs {

// OK/Cancel dialogs.
enum class Answer : std::uint8_t { Cancel, Ok };
// The unsaved-changes prompt.
enum class Unsaved : std::uint8_t { Save, DontSave, KeepOpen };
// The spelling dialog.
enum class Spell : std::uint8_t { Change, Ignore, IgnoreAll, Learn, Close };

// Keys and clicks of one frame, in the order a button row evaluates them.
struct Pressed {
  bool enter = false;
  bool escape = false;
};

// An OK/Cancel row: OK on its click or Enter (while enabled), then Cancel on its click or
// Escape, so Cancel decides when both come in one frame.
std::optional<Answer> ok_cancel(bool ok_clicked, bool cancel_clicked, Pressed keys, bool ok_enabled = true);

// The unsaved prompt's row: "Don't Save" (click only), "Save" (click or Enter), "Cancel"
// (click or Escape), evaluated in that order.
std::optional<Unsaved> unsaved(bool dont_save_clicked, bool save_clicked, bool cancel_clicked, Pressed keys);

}  // namespace dialogs
