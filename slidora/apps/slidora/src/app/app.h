// The state of one Slidora window and the only place that runs its commands.
//
// [SECTION] index: the record (this file); construction, tidying, language, notices and the
// logic step of a frame (app.cpp); the command table (commands.cpp, app/commands/files.cpp); opening,
// saving, exporting and printing (files.cpp); drawing (draw.cpp).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "about/about.h"
#include "app/start.h"
#include "appkit/command.h"
#include "slidora/doc/cmd_table.h"
#include "slidora/doc/doc.h"
#include "slidora/doc/edit.h"
#include "slidora/doc/gesture.h"
#include "slidora/doc/painter_format.h"
#include "search/find_replace.h"
#include "plattform/gui/input.h"
#include "plattform/gui/context.h"
#include "plattform/gui/services.h"
#include "plattform/job.h"
#include "plattform/lang.h"
#include "plattform/result.h"
#include "settings/stored_prefs.h"
#include "gallery/table_picker.h"
#include "ribbon/ribbon.h"
#include "selection/pane.h"
#include "settings/settings_window.h"
#include "start/start.h"
#include "canvas/canvas.h"
#include "canvas/place.h"
#include "command/view.h"
#include "dialogs/dialogs.h"
#include "menue/kept.h"
#include "menue/leiste.h"
#include "menu/dropdowns.h"
#include "menu/popup_menus.h"
#include "navigator/navigator.h"
#include "inspector/panel.h"
#include "io/io.h"
#include "konto_ui/teilen.h"
#include "orbela/cloud.h"
#include "orbela/orbela.h"
#include "konto_ui/ki.h"
#include "plattform/gui/services.h"
#include "slidora/ui/doc_fonts.h"
#include "slidora/ui/show.h"

namespace app {

// A file being read on its own thread for this window; the window keeps drawing meanwhile.
struct Opening {
  std::filesystem::path path;
  std::shared_ptr<work::Job<io::Opened>> job;
};

struct Notice {
  std::string text;  // as shown, in the language of its posting
  double posted = 0;  // seconds of the toolkit's clock
  // A failure keeps its error and is worded when drawn, so that a language switch rewords it.
  std::optional<plattform::Error> failure;
};
// The notice's words in the interface language of the moment.
std::string notice_words(const Notice& n);

// How long a notice shows, and when it starts to fade.
inline constexpr double NOTICE_SECONDS = 2.2;
inline constexpr double NOTICE_FADE_FROM = 1.6;

struct App {
  // [SECTION] Document and view
  slidora::doc::Doc doc;
  std::size_t current = 0;             // the current slide
  std::vector<std::uint64_t> selection;  // shape ids on the current slide, in selection order
  std::optional<slidora::doc::TextEdit> edit;     // the text being edited
  std::optional<slidora::doc::CellRange> cells;   // table cells chosen by dragging or shift-click, with `edit` in that table
  bool text_drag = false;                // the pointer selects text since its press
  std::optional<slidora::doc::Gesture> gesture;   // the pointer's move, resize, turn or marquee since its press
  std::vector<slidora::doc::GuideLine> guide_lines;  // what the running move snapped to
  plattform::gui::Rect canvas_area;      // where the canvas lay in the last frame

  // [SECTION] Queues: commands run at the start of the next frame; this frame's shortcuts
  std::vector<std::string> commands;
  std::vector<std::string> key_commands;
  std::vector<plattform::gui::Event> canvas_events;  // keys and text for the canvas, in order

  // [SECTION] Preferences, look and window
  prefs::Prefs prefs;
  std::optional<std::filesystem::path> data_folder;
  plattform::Lang lang = plattform::Lang::De;
  std::string title;  // as last sent to the window
  std::optional<Notice> notice;
  std::optional<start::Start> start;
  bool close_confirmed = false;
  canvas::Kit slides;  // the slide painter's textures and glyphs
  std::optional<dialogs::DialogState> dialog;  // the one modal dialog (app/dialogs.cpp)
  double clock = 0;  // the toolkit's time at the start of this frame
  int press_clicks = 0;  // the platform's count of the last primary press (2: a double click)

  // [SECTION] View state that commands change; the menu strip
  command::Zoom zoom;
  command::Painter painter = command::Painter::Off;
  std::optional<slidora::doc::CopiedFormat> painter_format;  // the look the armed painter puts on the next clicked shape
  std::optional<std::uint8_t> ink;  // the ink tool's pen while it is on
  std::size_t ink_slide = 0;        // the slide it was armed on; another one puts it away
  std::vector<plattform::gui::Vec2> ink_points;  // the stroke being drawn, in slide points
  bool sorter = false;
  std::vector<std::uint64_t> folded_sections;  // first slides of the sections folded in the navigator
  float navigator_width = navigator::DEFAULT_WIDTH;  // the strip's, dragged at its edge
  navigator::Thumbs thumbs;  // the thumbnails the strip or the sorter painted in the last frame
  bool selection_pane = false;
  std::optional<selection::Rename> pane_rename;  // the name being edited in the selection pane
  std::optional<find::State> find;  // the find-and-replace dialog while it is open
  inspector::State inspector;  // the inspector pages' own state
  ribbon::State ribbon;  // the active tab
  menue::MenuBar menu_bar;
  menue::KeptBar menu_kept;  // the bar of menu(), kept between frames
  menus::SlideMenu slide_menu;  // the slide the thumbnail menu is for
  menus::SectionMenu section_menu;  // the section the header menu is for
  bool layout_gallery = false;  // opens the layout gallery in the next frame
  bool table_picker = false;    // opens the table-size picker in the next frame
  bool shape_gallery = false;   // opens the shape gallery in the next frame
  std::optional<gallery::TableSize> table_pick;  // the size the picker pointed at last
  menus::DropState drop;  // the open drop-down of the ribbon or the compact row

  // [SECTION] Files: the file being opened, native file dialogs, the fonts of PDF export, the printer
  std::optional<Opening> opening;
  bool for_file = false;  // made for a file from outside: the window goes when its opening is cancelled
  bool leave_after_message = false;  // its file could not be read: the window goes once that is said
  bool cancel_asked = false;  // Escape over the opening, taken by the next logic step
  std::unique_ptr<plattform::gui::Dialogs> dialogs;
  std::unique_ptr<plattform::gui::Clipboard> pasteboard;  // pictures pasted from other programs; made on first use
  std::shared_ptr<slidora::ui::fonts::DocFonts> doc_fonts;  // from the first frame on
  io::PrintService print;

  // [SECTION] The slide show (app/show.cpp): the running show, this frame's input to it, the
  // last rehearsal's times until they are taken
  std::optional<slidora::show::Show> show;
  slidora::show::Input show_input;
  bool show_primary_down = false;
  plattform::gui::ViewportId show_viewport;  // the window the show runs in
  std::optional<std::vector<slidora::show::Timed>> rehearsal;
  std::shared_ptr<plattform::gui::Launcher> launcher;  // opens the show's links; made on first use

  // [SECTION] Orbela (app/cloud.cpp, app/commands/cloud.cpp): the window's connection, made
  // with the window
  std::optional<orbela::Orbela> orbela;
  orbela::Cloud cloud;
  std::optional<konto_ui::teilen::Dialog> share_dialog;
  std::optional<konto::update::Check> update;
  bool update_dismissed = false;
  konto_ui::ki::Chat chat;  // the assistant over `orbela` (app/commands/assistant.cpp)
  float assistant_width = 340;  // its side panel's, dragged at its edge
  float notes_height = 120;     // the notes strip's, dragged at its top edge

  // [SECTION] The about and settings windows beside this one (app/commands/windows.cpp)
  std::optional<about::About> about;
  bool settings_open = false;
  settings::Page settings_page = settings::Page::General;

  // A window's state for its start arguments, with preferences read from `folder`.
  static App with_args(const Args& args, std::optional<std::filesystem::path> folder);

  // [SECTION] app.cpp
  // The current slide; the index is held within the deck.
  const slidora::model::Slide& current_slide() const;
  // Restores the invariants: a slide at least, `current` on it, a selection of its shapes.
  void tidy();
  void set_lang(plattform::Lang l);
  void save_prefs() const;
  // A key shown translated for a moment.
  void notify(std::string_view text, double now);
  void notify_owned(std::string text, double now);
  void notify_failure(plattform::Error error, double now);
  // No path, no store identity and nothing changed: a new document may take this window.
  bool untouched() const { return !doc.dirty && !doc.path && !doc.cloud; }
  // The document's name, then " (bearbeitet)" translated while it has unsaved changes.
  std::string window_title() const;
  // The logic of one frame, before drawing: look, queued commands, close request and title.
  void frame_logic(plattform::gui::Context& ctx);

  // [SECTION] commands.cpp
  // Runs one id of any surface through the table's dispatcher: a disabled command does not run.
  appkit::Ran run(plattform::gui::Context& ctx, std::string_view id);
  // The menu bar built from the command table and this window's state.
  menue::Bar menu_model() const;
  // The same, kept: built again only when the language or the recent files changed, with the
  // items' states of this frame.
  const menue::Bar& menu();
  // Opens a file into this window; a failure is a notice and the document stays.
  void open_file(const std::string& path);
  void new_presentation(std::string_view design);

  // [SECTION] files.cpp
  // Reads `bytes` by the reader the path's extension names into this window; a failure is a
  // message and the document stays.
  bool open_bytes(const std::filesystem::path& path, std::string_view bytes);
  // A deck that was read into this window in place of the document; the path becomes recent.
  void place(const std::filesystem::path& path, io::Read read);
  // Reads the file on its own thread, waiting up to work::WAIT for it; what ends later is
  // taken by finish_open in a later frame while the progress band shows.
  void start_open(const std::filesystem::path& path);
  // Takes an ended opening: the deck into this window (or into a new one when this window
  // changed meanwhile), or the failure as a message. True when one ended.
  bool finish_open();
  // Drops the opening: its thread ends on its own and nothing of it arrives. A window made for
  // the file closes.
  void cancel_open(plattform::gui::Context& ctx);
  // Writes the document to its file, or to a name the user chooses; true when written.
  bool save(bool save_as);
  // True, with a message, when `target` is the source file that must stay as it is.
  bool onto_original(const std::filesystem::path& target);
  void export_as_pptx();
  void export_as_pdf(bool notes);
  // The shown slides, or only the current one, as pictures in a folder the user chooses.
  void export_pictures(const dialogs::ExportPictures& how = {});
  void print_deck(bool notes = false, bool hidden = false);
  // A failure reported in the message dialog, in place of any open dialog: the title key and
  // text, the text filled with `detail` once translated.
  void message(std::string_view title, std::string_view text, std::string_view detail = {});

  // [SECTION] show.cpp
  // Starts (or restarts) the show at the first visible slide from `from`.
  void start_show(plattform::gui::Context& ctx, std::size_t from, bool windowed);
  void end_show(plattform::gui::Context& ctx);
  // One frame of a running show, in place of the editor.
  void show_frame(plattform::gui::Context& ctx);
};

// The interface language of the preferences' code, else the system's.
plattform::Lang prefs_lang(const prefs::Prefs& p);
// The current local date and time, "YYYY-MM-DD HH:MM:SS".
std::string now_text();

// The message that a file could not be opened: its name in the title, the failure kept as it came
// and worded when the dialog draws.
dialogs::Message cannot_open(const std::filesystem::path& path, const plattform::Error& e);

}  // namespace app
