// Slidora's command table, of the kit's record type: id, label, chords and what it does.
// Start-up, start screen, window host and keys hand out ids; `App::run` finds the record here
// and runs it.
#pragma once

#include <filesystem>
#include <functional>
#include <span>

#include <imgui/imgui.h>

#include "app/app.h"
#include "chrome/chrome.h"
#include "appkit/command.h"
#include "command/command.h"
#include "search/find_replace.h"
#include "navigator/navigator.h"

namespace command {

using Command = appkit::Command<app::App>;
using Table = appkit::Table<Command>;

// Defined in app/commands.cpp.
const Table& kit();
// The text formatting records (app/commands/text.cpp), appended to the table.
std::span<const Command> text_records();
// Table rows and columns (app/commands/tables.cpp), bullets and numbering
// (app/commands/lists.cpp), the slide sizes (app/commands/slides.cpp).
std::span<const Command> table_records();
std::span<const Command> list_records();
std::span<const Command> slide_records();
// The gallery records (app/commands/menus.cpp), appended to the table.
std::span<const Command> menus_records();

}  // namespace command

namespace app {

// Opening, saving, exporting and printing (app/commands/files.cpp).
void run_open_dialog(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_save(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_save_as(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_pdf(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_pdf_notes(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_pptx(App& a, plattform::gui::Context& ctx, std::string_view id);

// The slide show (app/commands/show.cpp).
void run_start(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_current(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_reading(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_rehearse(App& a, plattform::gui::Context& ctx, std::string_view id);

// Dialogs (app/commands/dialogs.cpp).
void run_command_search(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_link(App& a, plattform::gui::Context& ctx, std::string_view id);
bool has_selection_for_link(const App& a);

// Restacking, grouping, deleting and duplicating shapes (app/commands/shapes.cpp).
void run_restack(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_group(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_ungroup(App& a, plattform::gui::Context& ctx, std::string_view id);
// How many of the selected shapes of the current slide are groups.
// The chord a menu row shows for a command: the record's first, or the key the canvas or the
// clipboard answers (cut, copy, paste, delete).
std::optional<appkit::Chord> menu_chord(std::string_view id);
void run_delete(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_duplicate(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_table(App& a, plattform::gui::Context& ctx, std::string_view id);
bool table_selected(const App& a);
void run_reset_slide(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_change_case(App& a, plattform::gui::Context& ctx, std::string_view id);
bool editing_text(const App& a);
void run_add_section(App& a, plattform::gui::Context& ctx, std::string_view id);

// The cells a table command acts on (app/commands/tables.cpp): the chosen range, else the
// edited cell, else the last cell (`last_cell`, for inserting and deleting rows and columns)
// or the first.
slidora::doc::CellRange table_range(const App& a, bool last_cell = false);

// Copy, cut and paste of shapes, selecting all, inserting pictures, the format painter
// (app/commands/edit.cpp).
// Paste outside edited text: copied shapes, else a picture, else plain text as a text box.
void run_paste_any(App& a, plattform::gui::Context& ctx, std::string_view id);
// Arms the format painter as `run_painter` does, with the look of the first selected shape.
void run_painter_copy(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_copy(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_cut(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_select_all(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_paste(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_insert_picture(App& a, plattform::gui::Context& ctx, std::string_view id);
// A picture file the user chooses, stored in the deck's media; none when cancelled or refused
// (with a message).
struct PickedPicture {
  std::string media;
  float width = 0, height = 0;  // its natural size in points
};
std::optional<PickedPicture> pick_picture(App& a);
// A picture file opened or dropped on the window goes on the current slide (or is refused with a
// message); false when the path is no picture's and is to be opened as a document.
bool insert_picture_file(App& a, const std::filesystem::path& path);

}  // namespace app

namespace app {

// The slide commands (app/commands/slides.cpp).
void run_new_slide(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_duplicate_slide(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_delete_slide(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_hide_slide(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_move_slide(App& a, plattform::gui::Context& ctx, std::string_view id);
// Undo and redo go to the slide the step is about.
void run_undo(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_redo(App& a, plattform::gui::Context& ctx, std::string_view id);
bool several_slides(const App& a);
// Puts the slide at `from` at `to` (one undo step) and makes it current.
void move_slide(App& a, std::size_t from, std::size_t to);
// Does what the navigator or the sorter asked for.
void take_navigator(App& a, const navigator::Asked& asked);
// [SECTION] app/commands/navigator.cpp: the navigator's folds, width and outline typing.
void take_navigator_view(App& a, const navigator::Asked& asked);
// Find and replace (app/commands/find.cpp): the next occurrence after the caret, wrapping,
// selected in text editing; every occurrence replaced in one undo step, counted.
void run_find(App& a, plattform::gui::Context& ctx, std::string_view id);
bool find_next(App& a, std::string_view needle);
std::size_t replace_all(App& a, std::string_view needle, std::string_view replacement);
void take_find(App& a, const find::Asked& asked);
// Stores the notes typed under the canvas (typing on one slide merges into one undo step).
void take_notes(App& a, std::optional<std::string> text);
// Typing in the notes ended: the next edit of them is an undo step of its own.
void end_notes_edit(App& a);

// The assistant (app/commands/assistant.cpp): the per-frame step that runs its tool calls, one
// call on this window, the context text, the side panel (true when shown; its edge drags its
// width up to `room`), and "ki.ask".
void assistant_takt(App& a, plattform::gui::Context& ctx);
konto_ui::ki::Ergebnis assistant_call(App& a, const konto_ui::ki::Aufruf& call);
std::string assistant_context(const App& a);
bool assistant_panel(App& a, plattform::gui::Context& ctx, const look::Palette& l, ImVec2 min, ImVec2 size, float room);
// The title band's assistant button, its right edge and top at `right_top`, `size` high.
void assistant_button(App& a, const look::Palette& l, ImVec2 right_top, float size);
bool assistant_offered(const App& a);
void run_assistant(App& a, plattform::gui::Context& ctx, std::string_view id);

// The document settings, insert, output and check dialogs: their openers and what their
// commands do (app/commands/dialogs.cpp).
void run_table_dialog(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_insert_table(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_symbol_dialog(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_insert_symbol(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_insert_text_box(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_insert_date(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_chart_data(App& a, plattform::gui::Context& ctx, std::string_view id);
bool chart_selected(const App& a);
void run_header_footer_dialog(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_show_setup_dialog(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_rename_section(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_check_accessibility(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_print_dialog(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_pictures_dialog(App& a, plattform::gui::Context& ctx, std::string_view id);

}  // namespace app

namespace app {

// The inspector (app/commands/inspector.cpp): does what its pages asked, in order.
void take_inspector(App& a, inspector::Requests asked);

// The about and settings windows, the notices bar and the new-presentation screen
// (app/commands/windows.cpp). The window functions run in the document window's frame and
// register the further window for it.
void run_about(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_settings(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_account(App& a, plattform::gui::Context& ctx, std::string_view id);
void about_window(App& a, plattform::gui::Context& ctx);
void settings_window(App& a, plattform::gui::Context& ctx);
// The notices over the document below the tool band; the height it took.
float notices_bar(const App& a, const look::Palette& l, plattform::gui::Vec2 at, float width);
// The start screen as a dialog over the dimmed window, `over` drawn inside it (a dialog of its
// own), and what its answer asks of the window.
void new_presentation_screen(App& a, const look::Palette& l, const std::function<void()>& over);

}  // namespace app

namespace app {

// Comments (app/commands/comments.cpp): a new, empty comment on the current slide by the user,
// then the inspector's Document page, where it waits to be written.
void run_new_comment(App& a, plattform::gui::Context& ctx, std::string_view id);

// The ribbon (app/commands/ribbon.cpp): the table-size picker opens in the next frame.
void run_table_picker(App& a, plattform::gui::Context& ctx, std::string_view id);
// The shape gallery opens in the next frame; a shape of the gallery or the Insert menu goes
// centred on the current slide, selected.
void run_shape_gallery(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_insert_shape(App& a, plattform::gui::Context& ctx, std::string_view id);
// The drop-downs (app/commands/menus.cpp): a sample chart of the id's kind; what the view
// options mark.
void run_insert_chart(App& a, plattform::gui::Context& ctx, std::string_view id);
void run_insert_number(App& a, plattform::gui::Context& ctx, std::string_view id);
menus::ViewMarks view_marks(const App& a);
// What the title band says of where the document is kept.
chrome::SaveState save_state(const App& a);

}  // namespace app
