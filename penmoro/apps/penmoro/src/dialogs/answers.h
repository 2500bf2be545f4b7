// What a dialog answered this frame. Hosts reset the answer byte to `NO_ANSWER` before the
// dialog is drawn and act on any other value afterwards.
#pragma once

#include <cstdint>

namespace dialogs {

// Outside every dialog's answers: the unsaved-changes prompt uses 2 for Cancel, so "still
// open" cannot be 2.
inline constexpr std::uint8_t NO_ANSWER = 255;

// OK/Cancel dialogs.
inline constexpr std::uint8_t CANCEL = 0;
inline constexpr std::uint8_t OK = 1;

// The unsaved-changes prompt.
inline constexpr std::uint8_t SAVE = 0;
inline constexpr std::uint8_t DONT_SAVE = 1;
inline constexpr std::uint8_t KEEP_OPEN = 2;

// The spelling dialog.
inline constexpr std::uint8_t SPELL_CHANGE = 0;
inline constexpr std::uint8_t SPELL_IGNORE = 1;
inline constexpr std::uint8_t SPELL_IGNORE_ALL = 2;
inline constexpr std::uint8_t SPELL_LEARN = 3;
inline constexpr std::uint8_t SPELL_CLOSE = 4;

// Keys and clicks of one frame, in the order a button row evaluates them.
struct Pressed {
  bool enter = false;
  bool escape = false;
};

// An OK/Cancel row: OK on its click or Enter (while enabled), then Cancel on its click or
// Escape, so Cancel decides when both come in one frame.
std::uint8_t ok_cancel(bool ok_clicked, bool cancel_clicked, Pressed keys, bool ok_enabled = true);

// The unsaved prompt's row: "Don't Save" (click only), "Save" (click or Enter), "Cancel"
// (click or Escape), evaluated in that order.
std::uint8_t unsaved(bool dont_save_clicked, bool save_clicked, bool cancel_clicked, Pressed keys);

}  // namespace dialogs
