// The modal dialog frame every program draws its dialogs in: centred over a dimmed backdrop,
// a row of buttons laid out right to left, Enter for the default button and Escape to cancel.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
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
  std::optional<Color> box{};  // the dialog's fill; none: the colours' panel
  // Seconds the box and its content take to fade in when the dialog opens; 0 shows it at once.
  float appear = 0;
};

// Opens the modal `id` (once) centred on the display over a dimmed backdrop; true when its
// content is to be drawn. end_dialog follows either way; `close` ends it.
bool begin_dialog(const char* id, const DialogFrame& frame);
void end_dialog(bool shown, bool close);

// Between begin_dialog and end_dialog, in the frame's own window: whether the primary button
// went down on the backdrop in this frame, outside the frame, while no list or menu opened
// inside the dialog lies over it.
bool dialog_backdrop_clicked();

// Between begin_dialog and end_dialog: whether the user asked to close the dialog in this frame,
// by a click on the backdrop (see dialog_backdrop_clicked) or by Escape while this dialog is the
// topmost and no list or menu opened inside it is open. The Escape press is then used up: no
// widget drawn after sees it.
bool dialog_close_asked();

// The keys of this frame that dialogs answer to; none for a dialog another one lies over.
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
// The title of a modal frame: one line in the palette's extra bold face at the measures' title size.
void modal_title(const Palette& l, std::string_view text, const Measures& m);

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

// What a modal frame gave back: the content's value in this frame (its default while the
// frame is not drawn) and whether the user asked to close it (dialog_close_asked).
template <class T>
struct Modal {
  T value{};
  bool close_asked = false;
};

// A dialog with a title: `content` draws what lies under the title and returns its value.
// `open` is cleared when a close is asked for; the content may clear it too, and the dialog
// closes in the same frame. A dialog opened inside the content lies over this one: it answers
// the backdrop and Escape first, and closes before this one.
template <class Content>
auto modal(const Palette& l, const char* id, std::string_view title, const DialogFrame& frame, bool& open,
           Content&& content) -> Modal<std::conditional_t<std::is_void_v<decltype(content())>, bool, decltype(content())>> {
  using R = decltype(content());
  Modal<std::conditional_t<std::is_void_v<R>, bool, R>> out;
  const bool shown = begin_dialog(id, frame);
  if (shown) {
    out.close_asked = dialog_close_asked();
    if (!title.empty()) {
      modal_title(l, title, frame.measures);
      dialog_gap(10);
    }
    if constexpr (std::is_void_v<R>) {
      content();
    } else {
      out.value = content();
    }
    if (out.close_asked) open = false;
  }
  end_dialog(shown, !open);
  return out;
}

}  // namespace look
