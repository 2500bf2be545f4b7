// The toolkit's item state that drawing code needs beyond the toolkit's public interface:
// which item holds the pointer or the keyboard, letting go of it, whether items are drawn
// disabled, and a button that answers the press. Keeps the toolkit's internals inside this
// layer.
#pragma once

#include <optional>
#include <string_view>

#include <imgui/imgui.h>

namespace plattform::gui {

// Whether the item with this id is the active one (held, or taking typed text).
bool is_active(ImGuiID id);
// Whether no item is active.
bool none_active();
// Lets go of the active item: a text field stops taking keys.
void clear_active();
// The id of the item drawn last.
ImGuiID last_item_id();
// Whether the item with this id was active in the last frame.
bool was_active_last_frame(ImGuiID id);
// The item keyboard navigation rests on (Tab moved there), 0 for none.
ImGuiID nav_focus_id();
// The id of the active item when it is a text field taking typed text, else 0.
ImGuiID active_text_field();
// A text field drawn by the kit itself takes the keyboard: the item with this id becomes the
// active one in the window being drawn, and counts as a text field while it stays active.
void take_text_keyboard(ImGuiID id);
// Called in every frame the field is drawn while it holds the keyboard: it stays active, the
// window keeps text input on, the arrow, Tab and Escape keys are the field's, not keyboard
// navigation's, and other items still answer the pointer.
void hold_text_keyboard(ImGuiID id);
// The toolkit's text field with this id, drawn last in the window being drawn, holds `text`
// from now on and has the keyboard, the caret at the end: for a field whose text the program
// replaced while it was being edited (the field edits a copy of its own). A Tab or Enter of
// this frame that would have taken the keyboard away is undone. False when the field's editing
// state went to another field; the caller then asks for the keyboard another way.
bool replace_field_text(ImGuiID id, std::string_view text);
// True while the toolkit draws disabled items.
bool drawing_disabled();
// An invisible button of `size` at the cursor that reports the press itself, not the release:
// for buttons that open a menu the toolkit would close again on the same press.
bool press_button(const char* id, ImVec2 size);
// A labelled button of `size` that answers the press, as press_button.
bool press_text_button(const char* label, ImVec2 size);
// Whether the pointer moved past the drag threshold since `button` went down, also in the frame
// it is released.
bool dragged_past_threshold(ImGuiMouseButton button);
// How long the pointer has rested on the item with this id in seconds of the toolkit's clock;
// 0 when it is not the hovered item.
float hovered_seconds(ImGuiID id);
// The text the active field with this id holds while it is being edited; none when the item
// is not an active text field.
std::optional<std::string_view> edited_text(ImGuiID id);

// Popups known by an id rather than by a name under the current id stack.
// The id of `name` alone, whatever ids are pushed.
ImGuiID plain_id(std::string_view name);
bool popup_open(ImGuiID id);
bool begin_popup(ImGuiID id, ImGuiWindowFlags flags);
// Opens the popup, or closes it with the popups above it when it is open.
void toggle_popup(ImGuiID id);
// Begins this frame's tooltip window, replacing one begun earlier in the frame (as
// ImGui::SetTooltip does); end it with ImGui::EndTooltip.
void begin_replacing_tooltip();
// Whether the window being drawn is the topmost open modal popup.
bool topmost_modal();
// Whether any popup is open, and closing them all.
bool any_popup_open();
void close_all_popups();
// Escape pressed in this frame while a menu (a popup that is no modal dialog) lies on top:
// that menu alone closes, and the press is used up for everything drawn after. True then.
bool close_top_menu_on_escape();
// Whether the window being drawn is a popup (a menu, a context menu).
bool in_popup_window();
// Draws the window being drawn above all others.
void bring_window_to_front();
// Where the input method should show its candidates: at the caret, in screen points.
void set_ime_pos(ImVec2 pos);
// Whether the window being drawn is a modal popup (a dialog), topmost or not.
bool in_modal_window();

// Whether the program window being drawn has the keyboard focus: it lost it with a focus event
// and gains it with the next one.
bool window_focused();
void note_window_focus(bool focused);
// A widget whose animation still runs asks the window being drawn for the next frame; the
// loop takes the wish (true once) after the frame.
void keep_drawing();
bool take_keep_drawing();

// The window being drawn: the extent its items took in this frame, measured from where they
// start, and the content size it was laid out with.
struct ContentExtent {
  ImVec2 drawn;
  ImVec2 laid_out;
};
ContentExtent content_extent();
// Widens the window's content to reach at least `x` (screen points), as if an item had been
// drawn there.
void reach_content_x(float x);
// Keeps the window being drawn hidden in the next frame while it finds its size.
void hide_next_frame();

// Takes a band of `height` at the top of the main viewport out of the room later windows and
// bars lay themselves out in (a band the program paints itself, such as a title band).
void reserve_top_band(const char* id, float height);

}  // namespace plattform::gui
