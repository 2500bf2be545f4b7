// The command table: one record per command, in menu order, run by the kit's dispatcher.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <span>
#include <vector>
#include <filesystem>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "app/commands.h"
#include "app/cloud.h"
#include "command/view.h"
#include "doc/names.h"
#include "fenster/register.h"
#include "i18n/i18n.h"
#include "menu/menu.h"
#include "model/file.h"
#include "model/layout.h"
#include "plattform/files.h"
#include "plattform/gui/context.h"

namespace app {

namespace gui = plattform::gui;
using appkit::ctrl;
using appkit::ctrl_shift;
using appkit::Key;

namespace {

void run_open(App& a, gui::Context&, std::string_view id) {
  const std::string_view path = commands::arg_of(id, command::OPEN_FILE);
  if (!path.empty()) a.open_file(std::string(path));
}

void run_new_design(App& a, gui::Context&, std::string_view id) {
  a.new_presentation(commands::arg_of(id, command::NEW_PRESENTATION));
}

void run_new(App& a, gui::Context&, std::string_view) { a.start = start::Start::with_design(a.prefs.design); }

void run_recent(App& a, gui::Context&, std::string_view id) {
  const std::string_view digit = commands::arg_of(id, command::FILE_RECENT);
  if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9') return;
  const auto n = static_cast<std::size_t>(digit[0] - '0');
  if (n < a.prefs.recent.size()) a.open_file(std::string(a.prefs.recent[n]));
}

bool can_undo(const App& a) { return !a.doc.undo.empty(); }
bool can_redo(const App& a) { return !a.doc.redo.empty(); }

void run_quit(App& a, gui::Context& ctx, std::string_view) {
  // Unsaved changes are asked about first; the window closes once they are saved or given up.
  if (a.doc.dirty) {
    a.dialog = dialogs::SavePrompt{.then = command::APP_QUIT};
    return;
  }
  a.save_prefs();
  a.close_confirmed = true;
  ctx.send(ctx.current_viewport(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
}

// [SECTION] States of the menu entries
bool has_selection(const App& a) { return !a.selection.empty(); }
bool two_selected(const App& a) { return a.selection.size() >= 2; }
[[maybe_unused]] bool never(const App&) { return false; }  // for records not yet carried out
bool slide_hidden(const App& a) { return a.current_slide().hidden; }

void run_go_to(App& a, gui::Context&, std::string_view id) {
  const std::string_view arg = commands::arg_of(id, command::SLIDE_GO_TO);
  std::size_t n = 0;
  const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), n);
  if (ec != std::errc{} || end != arg.data() + arg.size() || a.doc.deck.slides.empty()) return;
  n = std::min(n, a.doc.deck.slides.size() - 1);
  if (n == a.current) return;
  a.current = n;
  a.selection.clear();
}

// [SECTION] Edit
bool painter_armed(const App& a) { return a.painter != command::Painter::Off; }

void run_ink(App& a, gui::Context&, std::string_view id) {
  const std::string_view pen = id.substr(id.size() - 1);
  a.ink = command::choose_ink(a.ink, static_cast<std::uint8_t>(pen[0] - '0'));
  a.painter = command::Painter::Off;
}
template <std::uint8_t Pen>
bool ink_is(const App& a) {
  return a.ink == Pen;
}

// [SECTION] View: preferences flip and are kept at once
template <bool prefs::Prefs::*Flag>
void run_flip(App& a, gui::Context&, std::string_view) {
  a.prefs.*Flag = !(a.prefs.*Flag);
  a.save_prefs();
}
template <bool prefs::Prefs::*Flag>
bool pref_on(const App& a) {
  return a.prefs.*Flag;
}

void run_navigator(App& a, gui::Context&, std::string_view) {
  a.prefs.navigator = true;
  a.sorter = false;
  a.save_prefs();
}
void run_slide_only(App& a, gui::Context&, std::string_view) {
  a.prefs.navigator = false;
  a.sorter = false;
  a.save_prefs();
}
bool slide_only(const App& a) { return !a.prefs.navigator && !a.sorter; }
void run_outline(App& a, gui::Context&, std::string_view) {
  a.prefs.outline = !a.prefs.outline;
  a.prefs.navigator = true;
  a.sorter = false;
  a.save_prefs();
}
void run_sorter(App& a, gui::Context&, std::string_view) { a.sorter = !a.sorter; }
bool sorter_shown(const App& a) { return a.sorter; }
void run_pane(App& a, gui::Context&, std::string_view) { a.selection_pane = !a.selection_pane; }
bool pane_shown(const App& a) { return a.selection_pane; }

template <prefs::Appearance Look>
void run_look(App& a, gui::Context&, std::string_view) {
  a.prefs.appearance = Look;
  a.save_prefs();
}
template <prefs::Appearance Look>
bool look_is(const App& a) {
  return a.prefs.appearance == Look;
}

template <prefs::InspectorTab Tab>
void run_inspector(App& a, gui::Context&, std::string_view) {
  a.prefs.inspector = a.prefs.inspector == Tab ? std::nullopt : std::optional(Tab);
  a.save_prefs();
}
template <prefs::InspectorTab Tab>
void run_show_inspector(App& a, gui::Context&, std::string_view) {
  a.prefs.inspector = Tab;
  a.save_prefs();
}
template <prefs::InspectorTab Tab>
bool inspector_is(const App& a) {
  return a.prefs.inspector == Tab;
}
void run_background(App& a, gui::Context&, std::string_view) {
  a.selection.clear();
  a.prefs.inspector = prefs::InspectorTab::Format;
  a.save_prefs();
}

void run_zoom_in(App& a, gui::Context&, std::string_view) { command::zoom_by(a.zoom, command::ZOOM_STEP_IN); }
void run_zoom_out(App& a, gui::Context&, std::string_view) { command::zoom_by(a.zoom, command::ZOOM_STEP_OUT); }
void run_fit(App& a, gui::Context&, std::string_view) { command::zoom_fit(a.zoom); }
void run_actual(App& a, gui::Context&, std::string_view) { command::zoom_actual(a.zoom); }

using commands::Command;
using appkit::alt;
using appkit::ctrl_alt;
using appkit::global;
using appkit::plain;
using appkit::shift;
using P = prefs::Prefs;
using prefs::Appearance;
using prefs::InspectorTab;
using namespace command;

constexpr appkit::Chord ctrl_alt_shift(Key k) { return appkit::Chord{.key = k, .ctrl = true, .shift = true, .alt = true}; }

// In menu order. A record without `run` is a command whose work comes later; its entries show.
const std::array RECORDS = {
    // File
    Command{.id = FILE_NEW, .label = "New…", .keys = global(ctrl(Key::n)), .run = run_new},
    Command{.id = FILE_OPEN, .label = "Open…", .keys = global(ctrl(Key::o)), .run = run_open_dialog},
    Command{.id = FILE_ORBELA_OPEN, .label = "Open from Orbela…", .run = run_cloud_open},
    Command{.id = FILE_RECENT, .run = run_recent},
    Command{.id = FILE_CLOSE, .label = "Close", .keys = global(ctrl(Key::w)), .run = run_quit},
    Command{.id = FILE_SAVE, .label = "Save", .keys = global(ctrl(Key::s)), .run = run_save},
    Command{.id = FILE_SAVE_AS, .label = "Save As…", .keys = global(ctrl_shift(Key::s)), .run = run_save_as},
    Command{.id = FILE_ORBELA_SAVE, .label = "Save to Orbela", .run = run_cloud_save},
    Command{.id = FILE_SHARE, .label = "Share", .run = run_share, .enabled = share_enabled},
    Command{.id = FILE_AUTOSAVE, .label = "AutoSave", .run = run_flip<&P::autosave>, .checked = pref_on<&P::autosave>},
    Command{.id = FILE_PRINT, .label = "Print…", .keys = global(ctrl(Key::p)), .run = run_print_dialog},
    Command{.id = FILE_PDF, .label = "PDF…", .run = run_pdf},
    Command{.id = FILE_PDF_NOTES, .label = "PDF with Notes…", .run = run_pdf_notes},
    Command{.id = FILE_IMAGES, .label = "Pictures (PNG, JPEG)…", .run = run_pictures_dialog},
    Command{.id = FILE_PPTX, .label = "PowerPoint…", .run = run_pptx},
    // Edit
    Command{.id = EDIT_UNDO, .label = "Widerrufen", .keys = ctrl(Key::z), .run = run_undo, .enabled = can_undo},
    Command{.id = EDIT_REDO, .label = "Redo", .keys = {ctrl_shift(Key::z), ctrl(Key::y)}, .run = run_redo, .enabled = can_redo},
    Command{.id = EDIT_CUT, .label = "Cut", .run = run_cut},
    Command{.id = EDIT_COPY, .label = "Copy", .run = run_copy},
    Command{.id = EDIT_PASTE, .label = "Paste", .run = run_paste_any},
    Command{.id = EDIT_DUPLICATE, .label = "Duplicate", .keys = ctrl(Key::d), .run = run_duplicate},
    Command{.id = EDIT_DELETE, .label = "Delete", .run = run_delete, .enabled = has_selection},
    Command{.id = EDIT_SELECT_ALL, .label = "Select All", .keys = ctrl(Key::a), .run = run_select_all},
    Command{.id = EDIT_FIND, .label = "Find…", .keys = ctrl(Key::f), .run = run_find},
    Command{.id = EDIT_REPLACE, .label = "Replace…", .keys = {ctrl_shift(Key::h), ctrl(Key::h)}, .run = run_find},
    Command{.id = EDIT_PAINTER, .label = "Format Painter", .keys = ctrl_shift(Key::c), .run = run_painter_copy, .checked = painter_armed},
    Command{.id = EDIT_PAINTER_STICKY, .run = run_painter_copy},
    // Insert
    Command{.id = INSERT_SLIDE, .label = "New Slide", .keys = {global(ctrl_shift(Key::n)), global(ctrl(Key::m))}, .run = run_new_slide},
    Command{.id = SLIDE_DUPLICATE, .label = "Duplicate Slide", .run = run_duplicate_slide},
    Command{.id = SLIDE_SECTION, .label = "Add Section", .run = run_add_section},
    Command{.id = INSERT_TEXT, .label = "Text Box", .run = run_insert_text_box},
    Command{.id = INSERT_SHAPE, .run = run_insert_shape},
    Command{.id = INSERT_TABLE, .label = "Table…", .run = run_table_dialog},
    Command{.id = TABLE_PICKER, .run = run_table_picker},
    Command{.id = SHAPE_GALLERY, .run = run_shape_gallery},
    Command{.id = CHART_COLUMN, .label = "Columns", .run = run_insert_chart},
    Command{.id = CHART_BAR, .label = "Bar", .run = run_insert_chart},
    Command{.id = CHART_LINE, .label = "Line", .run = run_insert_chart},
    Command{.id = CHART_AREA, .label = "Area", .run = run_insert_chart},
    Command{.id = CHART_PIE, .label = "Pie", .run = run_insert_chart},
    Command{.id = CHART_DOUGHNUT, .label = "Donut", .run = run_insert_chart},
    Command{.id = INSERT_PICTURE, .label = "Picture…", .run = run_insert_picture},
    Command{.id = INSERT_NUMBER, .label = "Slide Number", .run = run_insert_number},
    Command{.id = INSERT_DATE, .label = "Date & Time", .run = run_insert_date},
    Command{.id = INSERT_HEADER_FOOTER, .label = "Header & Footer…", .run = run_header_footer_dialog},
    Command{.id = INSERT_SYMBOL, .label = "Symbol…", .run = run_symbol_dialog},
    Command{.id = REVIEW_ACCESS, .label = "Check Accessibility…", .run = run_check_accessibility},
    Command{.id = DRAW_PEN, .label = "Pen", .run = run_ink, .checked = ink_is<0>},
    Command{.id = DRAW_RED, .label = "Red", .run = run_ink, .checked = ink_is<1>},
    Command{.id = DRAW_BLUE, .label = "Blue", .run = run_ink, .checked = ink_is<2>},
    Command{.id = DRAW_HIGHLIGHTER, .label = "Highlighter", .run = run_ink, .checked = ink_is<3>},
    Command{.id = INSERT_COMMENT, .label = "Comment", .keys = ctrl_alt(Key::m), .run = run_new_comment},
    Command{.id = INSERT_LINK, .label = "Link…", .keys = ctrl(Key::k), .run = run_link, .enabled = has_selection_for_link},
    // Format
    Command{.id = FMT_CASE, .label = "Change Case", .keys = shift(Key::f3), .run = run_change_case, .enabled = editing_text},
    Command{.id = FMT_DESIGN, .label = "Theme…", .run = run_show_inspector<InspectorTab::Document>},
    // Arrange
    Command{.id = ARR_FRONT, .label = "Bring to Front", .keys = ctrl_shift(Key::right_bracket), .run = run_restack, .enabled = has_selection},
    Command{.id = ARR_FORWARD, .label = "Bring Forward", .keys = ctrl(Key::right_bracket), .run = run_restack, .enabled = has_selection},
    Command{.id = ARR_BACKWARD, .label = "Send Backward", .keys = ctrl(Key::left_bracket), .run = run_restack, .enabled = has_selection},
    Command{.id = ARR_BACK, .label = "Send to Back", .keys = ctrl_shift(Key::left_bracket), .run = run_restack, .enabled = has_selection},
    Command{.id = ARR_GROUP, .label = "Group", .keys = {ctrl_alt(Key::g), ctrl(Key::g)}, .run = run_group, .enabled = two_selected},
    Command{.id = ARR_UNGROUP, .label = "Ungroup", .keys = {ctrl_alt_shift(Key::g), ctrl_shift(Key::g)}, .run = run_ungroup, .enabled = has_selection},
    // View
    Command{.id = VIEW_NAVIGATOR, .label = "Navigator", .run = run_navigator, .checked = pref_on<&P::navigator>},
    Command{.id = VIEW_SLIDE, .label = "Slide Only", .run = run_slide_only, .checked = slide_only},
    Command{.id = VIEW_RIBBON, .label = "Ribbon like PowerPoint", .run = run_flip<&P::ribbon>, .checked = pref_on<&P::ribbon>},
    Command{.id = VIEW_GRID, .label = "Gridlines", .run = run_flip<&P::grid>, .checked = pref_on<&P::grid>},
    Command{.id = VIEW_SNAP, .label = "Snap to Grid", .run = run_flip<&P::snap_grid>, .checked = pref_on<&P::snap_grid>},
    Command{.id = VIEW_GUIDES, .label = "Guides While Moving", .run = run_flip<&P::guides>, .checked = pref_on<&P::guides>},
    Command{.id = VIEW_SORTER, .label = "Light Table", .run = run_sorter, .checked = sorter_shown},
    Command{.id = VIEW_READING, .label = "Reading View", .run = run_reading},
    Command{.id = VIEW_OUTLINE, .label = "Outline", .keys = global(ctrl_alt(Key::num2)), .run = run_outline, .checked = pref_on<&P::outline>},
    Command{.id = VIEW_PANE, .label = "Selection Pane", .run = run_pane, .checked = pane_shown},
    Command{.id = VIEW_NOTES, .label = "Speaker Notes", .run = run_flip<&P::notes>, .checked = pref_on<&P::notes>},
    Command{.id = LOOK_SYSTEM, .label = "Same as System", .run = run_look<Appearance::System>, .checked = look_is<Appearance::System>},
    Command{.id = LOOK_LIGHT, .label = "Light", .run = run_look<Appearance::Light>, .checked = look_is<Appearance::Light>},
    Command{.id = LOOK_DARK, .label = "Dark", .run = run_look<Appearance::Dark>, .checked = look_is<Appearance::Dark>},
    Command{.id = VIEW_ZOOM_IN, .label = "Zoom In", .keys = {global(ctrl(Key::plus)), global(ctrl(Key::equals))}, .run = run_zoom_in},
    Command{.id = VIEW_ZOOM_OUT, .label = "Zoom Out", .keys = global(ctrl(Key::minus)), .run = run_zoom_out},
    Command{.id = VIEW_FIT, .label = "Fit", .keys = global(ctrl(Key::num0)), .run = run_fit},
    Command{.id = VIEW_ACTUAL, .label = "Actual Size", .run = run_actual},
    Command{.id = VIEW_FORMAT, .label = "Format", .run = run_inspector<InspectorTab::Format>, .checked = inspector_is<InspectorTab::Format>},
    Command{.id = VIEW_ANIMATE, .label = "Animate", .run = run_inspector<InspectorTab::Animate>, .checked = inspector_is<InspectorTab::Animate>},
    Command{.id = VIEW_DOCUMENT, .label = "Document", .run = run_inspector<InspectorTab::Document>, .checked = inspector_is<InspectorTab::Document>},
    Command{.id = VIEW_FORMAT_BACKGROUND, .run = run_background},
    Command{.id = INSPECTOR_FORMAT, .run = run_show_inspector<InspectorTab::Format>},
    Command{.id = INSPECTOR_ANIMATE, .run = run_show_inspector<InspectorTab::Animate>},
    // Tables
    Command{.id = TABLE_MERGE, .run = run_table, .enabled = table_selected},
    Command{.id = TABLE_SPLIT, .run = run_table, .enabled = table_selected},
    Command{.id = TABLE_DISTRIBUTE_ROWS, .run = run_table, .enabled = table_selected},
    Command{.id = TABLE_DISTRIBUTE_COLUMNS, .run = run_table, .enabled = table_selected},
    // Slide show
    Command{.id = PLAY_CURRENT, .label = "Play Presentation", .keys = {global(ctrl_alt(Key::p)), global(shift(Key::f5)), global(ctrl(Key::enter))}, .run = run_current},
    Command{.id = PLAY_START, .label = "Play from First Slide", .keys = {global(ctrl_shift(Key::enter)), global(plain(Key::f5))}, .run = run_start},
    Command{.id = PLAY_REHEARSE, .label = "Rehearse Timings", .run = run_rehearse},
    Command{.id = PLAY_PRESENTER, .label = "Presenter View in Its Own Window", .run = run_flip<&P::presenter_view>, .checked = pref_on<&P::presenter_view>},
    Command{.id = PLAY_SETUP, .label = "Set Up Slide Show…", .run = run_show_setup_dialog},
    Command{.id = SLIDE_HIDE, .label = "Skip Slide", .run = run_hide_slide, .checked = slide_hidden},
    Command{.id = SLIDE_DELETE, .run = run_delete_slide, .enabled = several_slides},
    Command{.id = SLIDE_MOVE, .run = run_move_slide},
    Command{.id = SLIDE_RESET, .run = run_reset_slide},
    Command{.id = SLIDE_GO_TO, .run = run_go_to},
    // Orbela, application, help
    Command{.id = KI_ASK, .label = "Ask Orbela AI", .keys = global(ctrl_alt(Key::j)), .run = app::run_assistant, .enabled = app::assistant_offered},
    Command{.id = APP_ACCOUNT, .label = "Account…", .run = run_account},
    Command{.id = APP_ABOUT, .label = "About Slidora", .run = run_about},
    Command{.id = APP_SETTINGS, .label = "Options", .keys = global(ctrl(Key::comma)), .run = run_settings},
    Command{.id = APP_QUIT, .label = "Quit", .run = run_quit},
    Command{.id = HELP_SEARCH, .label = "What would you like to do?…", .keys = {global(ctrl_shift(Key::p)), global(alt(Key::q))}, .run = run_command_search},
    // Start-up, start screen, dropped files
    Command{.id = OPEN_FILE, .run = run_open},
    Command{.id = NEW_PRESENTATION, .run = run_new_design},
    // What the insert and section dialogs hand on; the chart data dialog
    Command{.id = INSERT_TABLE_SIZED, .run = run_insert_table},
    Command{.id = INSERT_SYMBOL_CHAR, .run = run_insert_symbol},
    Command{.id = SECTION_RENAME, .run = run_rename_section},
    Command{.id = CHART_DATA, .run = run_chart_data, .enabled = chart_selected},
};

constexpr std::array<std::string_view, 16> FAMILIES = {command::SLIDE_SIZE_TO, command::VIEW_ZOOM_TO, command::INSERT_SLIDE_LAYOUT, command::OPEN_FILE, command::NEW_PRESENTATION, command::FILE_RECENT,
                                                      command::INSERT_SHAPE, command::SLIDE_GO_TO, command::SLIDE_MOVE,
                                                      command::INSERT_TABLE_SIZED, command::INSERT_SYMBOL_CHAR, command::SECTION_RENAME,
                                                      command::SLIDE_SET_LAYOUT, command::PARA_LINE_SPACING,
                                                      command::SECTION_REMOVE, command::SECTION_REMOVE_SLIDES};

// The table: these records, then each part's array of its own, one line per part. A part that
// fills in a command listed here without `run` moves that record into its own array.
const std::vector<Command>& all_records() {
  static const std::vector<Command> rows = [] {
    const std::span<const Command> parts[] = {
        RECORDS,
        commands::text_records(),
        commands::leftover_records(),
        commands::menus_records(),
    };
    std::vector<Command> out;
    for (const std::span<const Command> part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
  }();
  return rows;
}

}  // namespace

}  // namespace app

namespace commands {

const Table& kit() {
  static const Table table(app::all_records(), app::FAMILIES);
  return table;
}

}  // namespace commands

namespace app {

appkit::Ran App::run(gui::Context& ctx, std::string_view id) { return commands::kit().run(*this, ctx, id); }

menue::Bar App::menu_model() const {
  const menu::Lookup look = [this](const char* id) {
    menu::Shown s;
    const commands::Command* c = commands::kit().dispatch(id);
    if (c == nullptr) return s;
    s.label = c->label;
    if (!c->keys.empty()) s.key = c->keys.front();
    const appkit::Status status = commands::kit().status(*this, id);
    s.enabled = status.enabled;
    s.checked = status.checked;
    return s;
  };
  return menu::bar(look, prefs.recent, i18n::lang());
}

void App::open_file(const std::string& path) {
  const std::filesystem::path p(path);
  if (insert_picture_file(*this, p)) return;
  if (doc.path && doc::same_file(*doc.path, p)) return;
  if (opening && doc::same_file(opening->path, p)) return;
  // A window holds one document, and opens one at a time: another goes to a window of its own.
  if ((!untouched() || opening) && fenster::laeuft()) {
    fenster::neu(path);
    return;
  }
  start_open(p);
}

void App::new_presentation(std::string_view design) {
  start.reset();
  prefs.design = std::string(design);
  save_prefs();
  if (!untouched() && fenster::laeuft()) {
    fenster::neu(std::string(NEW_SWITCH), std::string(design));
    return;
  }
  doc = doc::Doc(model::templates::new_deck(design, prefs.author, now_text()));
  cloud.document_replaced();
  current = 0;
  selection.clear();
  edit.reset();
}

}  // namespace app
