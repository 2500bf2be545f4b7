// The application state of one spreadsheet window: the open document and what the window
// keeps between frames, with the operations that replace, open and save the document.
// Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/edit.h"
#include "app/start.h"
#include "canvas/input.h"
#include "canvas/state.h"
#include "cellui/cellui.h"
#include "app/command.h"
#include "dialogs/dialog.h"
#include "cellaro/doc/doc.h"
#include "cellaro/doc/job.h"
#include "editor/editor.h"
#include "grid/grid.h"
#include "grid/state.h"
#include "guide/guide.h"
#include "inspector/state.h"
#include "cellaro/kern/edit.h"
#include "konto_ui/ki.h"
#include "menue/kept.h"
#include "menue/leiste.h"
#include "konto_ui/update_band.h"
#include "orbela/orbela.h"
#include "plattform/gui/context.h"
#include "plattform/gui/services.h"
#include "plattform/gui/texture.h"
#include "ribbon/ribbon.h"
#include "settings/settings.h"

namespace app {

// How the central area shows the sheet.
enum class View : std::uint8_t { Grid, Canvas };

using orbela::Orbela;

// Asks for the file to save to; none when the user cancelled. `name` is the proposal,
// `ext` the extension the dialog offers.
using PickSave = std::function<std::optional<std::filesystem::path>(std::string_view name,
                                                                    std::string_view ext)>;
void set_pick_save(PickSave pick);  // empty: the system's save dialog
std::optional<std::filesystem::path> pick_save(std::string_view name, std::string_view ext);

// The cells this window copied last, with the sheet they came from.
struct Clip {
  cellaro::kern::edit::Clip cells;
  std::size_t sheet = 0;
};

// What a paste takes from the clipboard's cells (the engine's modes).
using PasteMode = cellaro::kern::edit::PasteMode;
// How long a paste the user asked for waits for the clipboard's text (input clock, seconds).
inline constexpr double PASTE_EXPIRY = 5.0;


// What the keyboard layer needs to know about the frame besides its events.
struct KeyEnv {
  double time = 0;            // input clock, seconds
  bool field_focused = false; // a text field other than the cell editors has the focus
  bool sharing_open = false;  // the sharing dialog of the cloud file is open
};

// A file being read on its own thread: into this window (`here`) or a new one.
struct Opening {
  std::filesystem::path path;
  bool own_window = false;  // the window was opened for the file: it goes when the file fails
  std::shared_ptr<work::Job<plattform::Result<cellaro::doc::Doc>>> job;
};

// A file being written on its own thread: a CSV or PDF export, or a print preview (shown
// once written).
struct Exporting {
  std::filesystem::path target;
  std::string failed;  // the title of the alert when writing fails
  bool preview = false;
  std::shared_ptr<work::Job<plattform::Result<void>>> job;
};

// Work handed to the system on its own thread: a print sent to the printer, the print
// preview handed to the desktop's viewer. A failure is told in an alert titled `failed`.
struct Handing {
  std::string what;    // the band's line while it runs
  std::string failed;
  std::string before;  // put before the reason in the alert; may be empty
  std::shared_ptr<work::Job<plattform::Result<void>>> job;
};

// The long work a window shows: what runs and for how long it has run.
struct Working {
  std::string what;
  double seconds = 0;
};

struct App {
  canvas::State canvas{};
  guide::State guide{};
  cellaro::doc::Doc doc;
  std::optional<Edit> edit{};
  std::optional<plattform::gui::Texture> icon{};  // "app-icon", made when first asked for
  std::optional<Orbela> orbela{};
  std::optional<orbela::Choice> cloud_choice{};  // picked in the cloud list, opened by the window
  menue::MenuBar menu_bar{};
  menue::KeptBar menu_kept{};  // the strip's bar, built again only when the language changes
  std::string search{};
  std::vector<plattform::gui::Event> queued_events{};  // put before the next frame's input
  grid::State grid{};
  std::optional<std::string> notice{};
  std::optional<std::pair<std::size_t, std::optional<std::string>>> rename{};
  std::optional<cellui::Popup> popup{};
  std::optional<dialogs::Dialog> dialog{};
  bool dialog_seen = false;            // a dialog was shown in the previous frame
  std::size_t dialog_seen_kind = 0;    // and the position of its variant
  bool close_dialog = false;           // a dialog body asks to close at the end of the frame
  std::string_view dialog_focus{};     // the field a refusal is about: focused in the next frame
  std::optional<std::pair<cellaro::kern::Style, cellaro::doc::Sel>> painter{};  // format painter
  inspector::State inspector_state{};
  std::size_t ribbon_tab = 0;
  plattform::gui::Context* ctx = nullptr;  // shared by all windows of the process
  settings::Look look = settings::Look::System;  // appearance preference
  float zoom = 1.0f;                       // 0.25 to 4
  View view = View::Grid;
  bool inspector = true;
  bool formula_bar = true;
  bool presenting = false;
  bool about_open = false;
  bool settings_open = false;
  bool closing = false;
  bool ribbon = true;
  bool show_formulas = false;
  bool notice_closed = false;
  bool dialog_flag = false;
  bool update_dismissed = false;
  std::optional<orbela::done::Update> update{};  // the newer release the feed offers, once known
  // Requests for this window ("file.close"), sent to its viewport at the end of its frame.
  std::vector<plattform::gui::ViewportCommand> to_window{};

  // -- Clipboard, keyboard and cell input --
  std::optional<Clip> clip{};                   // this window's last copy or cut
  std::optional<PasteMode> paste_mode{};        // a paste asked for, waiting for the text
  double paste_time = 0;                        // when that paste was asked for
  // The system clipboard; none: the platform's own, made when first needed.
  std::shared_ptr<plattform::gui::Clipboard> clipboard{};
  bool tab_down = false, enter_down = false;    // presses seen whose release has not come
  bool input_filtered = false;                  // this frame's events went through filter()
  bool drop_text = false;                       // a shortcut's press whose text has not come
  // A run of Tab moves: the column it started in and where the last Tab left the cursor.
  // Enter from there goes to the next row in the starting column.
  std::optional<std::pair<std::uint32_t, cellaro::kern::Pos>> tab_run{};
  // The target of a Tab (dcol 1) or Enter (drow 1) move from `from` by that run's rule.
  cellaro::kern::Pos tab_target(cellaro::kern::Pos from, std::int64_t drow, std::int64_t dcol, cellaro::kern::Pos plain);
  // Moves the active cell of a selection of several cells one step inside it (Enter: down the
  // columns, Tab: along the rows, negative steps backwards), wrapping at its edges and from the
  // last cell to the first; the selection keeps its rectangle.
  static void walk(cellaro::doc::Sel& sel, std::int64_t drow, std::int64_t dcol);
  // A text field that takes the keyboard focus in its next frame ("name-box",
  // "command-search"); the field's owner clears it.
  std::optional<std::string> focus_request{};
  bool editor_active = false;                   // an editor field had the focus last frame
  std::uint32_t editor_ids[2] = {0, 0};         // the toolkit ids of the cell and bar fields
  // The recalculation count and sheet the row heights were last fitted for.
  std::optional<std::pair<std::uint64_t, std::size_t>> fit_memo{};

  // -- Assistant --
  konto_ui::ki::Chat chat{};  // holds the tool catalogue from the start

  // The window's own fonts and style go on when its first frame runs (its toolkit state
  // exists only then); the shared interface fonts are installed once per process.
  static App with_ctx(plattform::gui::Context& ctx, cellaro::doc::Doc doc);

  // Puts a document into this window in place of the current one.
  void load(cellaro::doc::Doc next);
  // Opens a file from disk here when that loses nothing, else in a new window. The file is
  // read on its own thread (see work::WAIT); finish_work() places it once read.
  void open_here_or_new(const std::filesystem::path& path);
  // The same in a blank window that was opened for this file and closes when it fails.
  void open_for_window(const std::filesystem::path& path);
  std::optional<Opening> opening{};
  std::optional<Exporting> exporting{};
  std::optional<Handing> printing{};
  std::optional<Handing> previewing{};
  // Builds a file's bytes with `make` on its own thread and writes them to the target (not
  // when cancelled first); waits up to work::WAIT. One export at a time: a second is refused.
  // The current sheet's PDF in the desktop's viewer.
  void print_preview();
  // Sends the current sheet's PDF to the chosen printer on its own thread (see work::WAIT);
  // a failure is told in an alert. One print at a time: a second is refused.
  void start_print(const print::Choices& choices, std::vector<print::PageSpan> pages);
  void start_export(std::filesystem::path target, std::string failed, bool preview,
                    std::function<plattform::Result<std::string>()> make);
  // Takes what long work has finished: an opened file, a recalculation's results.
  void finish_work();
  // The long work that runs, if any.
  std::optional<Working> working() const;
  // Stops it: a file being opened is dropped (with the window opened for it), a
  // recalculation keeps the previous results.
  void cancel_work();
  // Starts reading a file on its own thread and waits up to work::WAIT for it.
  void start_opening(const std::filesystem::path& path, bool own_window);
  // True when the document was written (or a cloud save started).
  bool save(bool save_as);
  // Runs one command id (menus, ribbon, shortcuts, search, context menu, the assistant)
  // through the table's dispatcher: a disabled command does not run.
  appkit::Ran run(plattform::gui::Context& ctx, std::string_view id);
  // Runs a hit of the command search: a function goes into the cell input, a command runs.
  void run_hit(plattform::gui::Context& ctx, std::string_view hit);
  // Does what the user asked of the ribbon.
  void ask(plattform::gui::Context& ctx, const ribbon::Asked& asked);
  // Turns this frame's key presses into commands and edits.
  void keys(plattform::gui::Context& ctx);
  // Fits the row heights of the shown sheet after a change.
  void fit_rows(plattform::gui::Context& ctx);
  // Applies a style change to the selection as one undo step.
  void style(const cellaro::kern::Workbook::Change& change);
  // Opens the cell editor on the active cell.
  void start_edit(std::optional<std::string> text, bool in_bar);
  // The formula bar's editor inside `field`, and the in-cell editor over the edited cell
  // (bounded by `visible`, else by the toolkit window's clip rectangle); what they report
  // goes through took().
  void bar_editor(plattform::gui::Context& ctx, plattform::gui::Rect field);
  void cell_editor(plattform::gui::Context& ctx, plattform::gui::Rect cell_rect,
                   std::optional<plattform::gui::Rect> visible = std::nullopt);
  // Does what an editor reported: its focus and field id, an edit it opened in the bar.
  void took(const editor::Asked& asked, bool in_bar);
  // Does what the cell popups asked: follows a link, chooses, sorts or filters.
  void took(const cellui::Asked& asked);
  // Writes the open edit into the sheet and moves the cursor by (drow, dcol).
  void commit(std::int64_t drow, std::int64_t dcol);
  // The selection, cut to the used part of the sheet when it is very large.
  cellaro::kern::Area sel_used() const;

  // -- Cell input --
  // The text the editor offers for a cell.
  std::string edit_text(std::size_t sheet, std::uint32_t row, std::uint32_t col) const;
  // Point mode: inserts or replaces the reference to `area` in the edited formula.
  void point_at(cellaro::kern::Area area);
  // Writes the edit into every cell of the selection (Ctrl+Enter).
  void commit_all();
  // Drops the edit without writing; the shown sheet returns to the edited cell's.
  void cancel_edit();

  // -- Styles --
  // Sets one of the five flags (bold ... wrap) on the selection to the opposite of the
  // active cell's.
  enum class Flag : std::uint8_t { Bold, Italic, Underline, Strike, Wrap };
  void toggle(Flag flag);
  // "all", "outside", "bottom"; anything else removes the four borders.
  void borders(std::string_view kind);
  // "good", "bad", "neutral", "title", "heading", "total"; anything else resets the style.
  void named_style(std::string_view name);
  // Number format code of the selection; none: the general format.
  void number_format(std::optional<std::string> code);
  // Horizontal alignment of the selection: 0 general, 1 left, 2 centre, 3 right.
  void align(std::uint8_t a);
  // One decimal place more (1) or fewer (-1) than the active cell shows.
  void step_decimals(int by);
  // The active cell's font size plus `by` points (6 to 96) on the selection.
  void step_font(float by);
  // Remembers the active cell's style for the format painter, or drops it.
  void toggle_painter();
  // Fits the widths of the selected columns (at most 201) to their content.
  void autofit_columns();
  // Gives one column of the shown sheet the width of its widest shown text; one undo step.
  void autofit_column(std::uint32_t col);

  // -- Clipboard, sums, data range --
  void copy(plattform::gui::Context& ctx, bool cut);
  // Remembers the mode and asks for the clipboard's text, which arrives as a paste event.
  void request_paste(plattform::gui::Context& ctx, PasteMode mode);
  // A paste event's text: own cells when it is this window's last copy, else plain text.
  void paste(std::string_view text, double now);
  // Opens the editor with an aggregate formula over the numbers next to the active cell.
  void autosum(std::string_view english_name);
  // Puts a function call into the cell input: "=NAME(" into a new edit of the active cell, or
  // "NAME(" after the running input (which becomes "=" when it is no formula); the German
  // name when the formulas are German. The search field, the function popup and the dialog
  // all insert through here.
  void insert_function(std::string_view english_name);
  cellaro::kern::Area data_range() const;

  // -- Keyboard --
  // Lone releases and typing deferral; runs on the raw input before widgets see it. The
  // window calls it from its input hook; keys() runs it itself when nobody did.
  void filter(plattform::gui::RawInput& raw);
  // The keyboard work of one frame on explicit input, for keys() and for tests.
  void handle_keys(plattform::gui::Context& ctx, plattform::gui::RawInput& in, const KeyEnv& env);
  // Switches the interface and engine language of the process and repaints.
  void relabel(cellaro::kern::Lang lang);
  // Whether `id` should take the keyboard focus now; clears the request.
  bool take_focus_request(std::string_view id);

  // -- Assistant --
  // Runs one tool call on the document with the engine language German for its duration:
  // (failed, the German result text). A failed call leaves the document as it was.
  std::pair<bool, std::string> ki_call(std::string_view name, const nlohmann::json& args);
  // The German description of the workbook the service gets with every exchange.
  std::string ki_context() const;
  // Per frame: the chat follows the window's language and the account, and the tool calls the
  // service asked for run, their results going back with a fresh context.
  void ki_frame(plattform::gui::Context& ctx, bool signed_in);
  // The assistant's side panel at the window's right edge (`area`: the window between the
  // top bands and the status bar); its width is taken from `right`. Nothing unless it is
  // open and the assistant is available.
  void ki_panel(plattform::gui::Context& ctx, plattform::gui::Rect area, float& right);
  // The title band's button that opens and closes the panel: its width, 0 while the assistant
  // is not available, and the button drawn at `r`.
  float ki_button_width() const;
  void ki_button(plattform::gui::Rect r);

  // Hides or shows the selected rows (rows) or columns as one undo step.
  void hide(bool rows, bool hide);
  // The application picture as a texture; needs the frame loop.
  const plattform::gui::Texture& app_icon();

  // -- Cloud files --
  // Asks for the file list and opens the cloud dialog.
  void orbela_open();
  // Starts a cloud save of the document (or marks another one when a save is in flight).
  // `name`: the name of a new file, else the document's title.
  void save_to_orbela(std::optional<std::string> name = std::nullopt);
  // Saves to the store; a document that is no store file yet first asks for its name.
  void save_to_orbela_named();
  // The share command: the sharing dialog, or what must come first.
  void share();
  // Opens the sharing dialog for a file of the store.
  void share_file(std::string_view id, std::string name);
  // Opens a picked cloud file here when the window holds nothing, else in a new window.
  void open_choice(orbela::Choice choice);
  // Once per frame: the worker's answers, the autosave, the held-back file, the sharing dialog.
  void orbela_frame(plattform::gui::Context& ctx);
  // orbela_frame() on an explicit clock (input time, seconds) and pointer state.
  void orbela_step(double now, bool pointer_down);
  // Applies one answer of the worker.
  void apply(orbela::Done answer);
  // Whether the document holds anything: a path, unsaved changes or a cloud file.
  bool in_use() const;
  // The toolbar's account button at `r` and, while open, the account panel.
  void account_button(plattform::gui::Context& ctx, plattform::gui::Rect r);
};

// The process's shared toolkit context, for the sharing dialog's repaints from its threads.
void set_shared_context(std::weak_ptr<plattform::gui::Context> ctx);
// That context while the loop runs, for the assistant chat's threads too; none before or after.
std::shared_ptr<plattform::gui::Context> shared_ui();

// Whether the dispatcher knows a command id: a record of the command table, or a member of
// one of its families (command::families()).
bool known_command(std::string_view id);
// What the window shows of a command now: enabled, and on or off for toggles.
command::Status status(const App& app, std::string_view id);
std::optional<bool> checked(const App& app, std::string_view id);
// status() for the surfaces that take the states as a function (the menu bar).
command::Statuses statuses(const App& app);
// The menu strip's bar, kept in the window: built again only when the interface language
// changed, with the items' states of this frame.
const menue::Bar& menu_model(App& app);
// Every command id that the menus, the context menu, the ribbon with its popups and the
// command search hand to App::run (popup names and function hits excluded), once each.
std::vector<std::string> all_ids();


// The sheet grid in the central area, and what it asked.
void grid_frame(App& app, plattform::gui::Context& ctx, plattform::gui::Rect area);
// One input step of the grid on explicit pointer input, carried out (for tests).
grid::Reaction grid_input(App& app, plattform::gui::Context& ctx, grid::Geo& geo, plattform::gui::Rect area,
                          const grid::Pointer& pointer);

// The canvas view in `area`: its gestures and in-place text edits change the document here.
void canvas_frame(App& app, plattform::gui::Context& ctx, plattform::gui::Rect area);
// One frame of pointer input on the canvas: press, drag, release and clicks, in that order.
// `page` is the layout the frame started with.
canvas::Effects canvas_input(App& app, const canvas::Page& page, canvas::Vec2 origin, float zoom,
                             const canvas::Pointer& pointer);
// Ends a gesture: one undo step when the sheet's tables, charts or text boxes changed.
void canvas_release(App& app);
// Starts editing a text box in place (from a double click).
void edit_text_box(App& app, std::size_t index);
// Ends the in-place edit: one undo step when the text boxes changed.
void end_text_box_edit(App& app);

// The inspector panel in `area`, and what it asked.
void inspector_frame(App& app, plattform::gui::Context& ctx, plattform::gui::Rect area);

// Follows a link of the workbook: a jump inside it, a web or mail address through the
// launcher; anything else is refused with an alert.
void open_link(App& app, std::string_view link);

// The update band's answer: the suite's download page in the browser, or the band hidden for
// the window's life.
void update_answer(App& app, konto_ui::UpdateAnswer answer);

// Whether any sheet has a table or a chart (the canvas shows those).
bool has_objects(const cellaro::kern::Workbook& book);

// The same file: equal paths after normalisation, or the same file on the disk.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

// The file a window of this process shows (none: no file, or the window closes); each
// window notes its own every frame.
void note_shown_file(plattform::gui::ViewportId window, const std::optional<std::filesystem::path>& path);
// Another window that shows this file, if any.
std::optional<plattform::gui::ViewportId> window_showing(const std::filesystem::path& path,
                                                         plattform::gui::ViewportId except);

// The name a save dialog proposes: the name with its extension replaced by `ext`.
std::string proposed_name(std::string_view name, std::string_view ext);

// A file name that ends in ".xlsx" in any case and is more than the extension.
bool xlsx_name(const std::filesystem::path& path);

// The cells of the area on the document's shown sheet as an HTML page holding one table of
// their shown texts, as a copy offers it to programs that read HTML.
std::string cells_html(const cellaro::doc::Doc& doc, cellaro::kern::Area area);

}  // namespace app
