// The modal dialog frame every program draws its dialogs in: centred over a dimmed backdrop,
// a row of buttons laid out right to left, Enter for the default button and Escape to cancel.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "look/look.h"
#include "look/palette.h"
#include "look/widgets.h"

namespace look {

// The frame's measures: the content's width and the colours inside it are the caller's, the
// margins and corners come from the appearance's measures; the backdrop is the style's.
struct DialogFrame {
  float width = 0;                 // of the content; 0 fits what is drawn
  const Palette* colours = nullptr;   // the dialog's background, border, text and fields; none keeps the style's
  Measures measures{};
  // Whether the frame's margin and corners also hold for the lists and menus opened inside it.
  bool measures_inside = true;
};

// Opens the modal `id` (once) centred on the display over a dimmed backdrop; true when its
// content is to be drawn. end_dialog follows either way; `close` ends it.
bool begin_dialog(const char* id, const DialogFrame& frame);
void end_dialog(bool shown, bool close);

// Between begin_dialog and end_dialog, in the frame's own window: whether the primary button
// went down on the backdrop in this frame, outside the frame, while no list or menu opened
// inside the dialog lies over it.
bool dialog_backdrop_clicked();

// The keys of this frame that dialogs answer to.
struct DialogKeys {
  bool enter = false;   // Return or the keypad's Enter
  bool escape = false;
};
DialogKeys dialog_keys();

struct DialogButton {
  std::string label;  // already translated
  bool primary = false;  // accent-filled; Enter chooses it while enabled
  bool enabled = true;
  bool cancel = false;   // Escape chooses it
};

// The lines of a dialog's body: the title (bold, wrapped within `width`), an explanation in the
// muted colour (wrapped too), and an explicit vertical gap in points.
void dialog_title(const Palette& l, std::string_view text, float width);
void dialog_note(const Palette& l, std::string_view text, float width);
void dialog_gap(float points);

// A plain or primary button that is veiled and answers nothing while disabled.
Response dialog_button(const Palette& l, std::string_view label, bool primary, bool enabled = true);

// What a row of buttons reported: each button's response in the order given, and the button
// chosen by a click, by Enter (the enabled primary one) or by Escape (the cancel one). When
// several come in one frame the cancel button decides.
struct ButtonRow {
  std::vector<Response> buttons;
  std::optional<std::size_t> chosen;
};
// Draws `buttons` right to left from the right edge of a row `width` wide at the cursor: the
// first given is the rightmost. Keys count only when `keys` is true.
ButtonRow button_row(const Palette& l, float width, const std::vector<DialogButton>& buttons, bool keys = true,
                     const Measures& m = Measures{});
// Which button a row chooses from its clicks and the keys pressed (see ButtonRow).
std::optional<std::size_t> chosen_button(const std::vector<DialogButton>& buttons, const std::vector<bool>& clicked,
                                         DialogKeys keys);

}  // namespace look
