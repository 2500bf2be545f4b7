// The state of one Penmoro window and the only place that runs its commands.
//
// [SECTION] index: the record (this file); construction, names and notes (app.cpp); the
// command table (commands.cpp); the logic step of a frame (frame.cpp); files (files.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "app/start.h"
#include "chrome/chrome.h"
#include "app/command.h"
#include "dialogs/dialog.h"
#include "dialogs/dialogs.h"
#include "gallery/gallery.h"
#include "penmoro/doc/editor.h"
#include "penmoro/layout/page.h"
#include "print/print.h"
#include "penmoro/layout/settings.h"
#include "konto_ui/ki.h"
#include "konto_ui/seite.h"
#include "konto_ui/teilen.h"
#include "look/look.h"
#include "plattform/gui/texture.h"
#include "menue/kept.h"
#include "menue/leiste.h"
#include "menu/menu.h"
#include "konto_ui/update_band.h"
#include "orbela/orbela.h"
#include "picture/picture.h"
#include "prefs/prefs.h"
#include "ribbon/ribbon.h"
#include "plattform/gui/context.h"
#include "plattform/files.h"
#include "konto/datei.h"
#include "plattform/gui/services.h"
#include "penmoro/spell/spell.h"
#include "spelling/pass.h"
#include "penmoro/view/state.h"

namespace app {

// The file-store document a window's document belongs to: the kit's record, of which the
// window keeps the id and the version it last knew (owner and right are `shared`).
using OrbelaFile = konto::dateien::OrbelaFile;

// A file that could not be opened: the band words it each frame, so that it follows a change
// of the interface language.
struct OpenFailure {
  std::string path;
  plattform::Error error;
};

struct LayoutCache {
  std::uint64_t generation = 0;  // the editor revision it was made for
  float scale = 0;
  float pixels_per_point = 0;
  std::optional<penmoro::layout::Layout> layout;
  bool stale = false;
  // Words of each body paragraph and their sum, kept with the layout: the status row shows
  // the count every frame, and counting a long document each time cost most of a frame.
  std::vector<std::size_t> para_words;
  std::size_t words = 0;
  // The pages the layout keeps shaped since it was last laid out (`penmoro::layout::keep_near`); the
  // other paragraphs hold only their outlines, so that memory follows the screen.
  std::optional<std::pair<std::uint64_t, std::uint64_t>> kept;
};

// The appearance the toolkit follows.
enum class Theme : std::uint8_t { System, Light, Dark };

// The system services a window uses; tests put doubles in.
struct Services {
  std::unique_ptr<plattform::gui::Dialogs> dialogs;
  std::unique_ptr<plattform::gui::Clipboard> clipboard;
  std::unique_ptr<plattform::gui::Launcher> launcher;
  // Where the preferences are written; empty: the program's own file.
  std::filesystem::path settings_file;
  // Asks the window host for another window of this process.
  std::function<void(std::vector<std::string>)> new_window;
  // Reads a file handed over by a second start, on a worker thread; none: the document reader.
  std::function<plattform::Result<penmoro::doc::Doc>(const std::filesystem::path&)> read_handed;
  // Whether a window host runs, and its quit request.
  std::function<bool()> host_running;
  std::function<void()> quit;
  // The printers the print dialog offers, and sending a settled print; none: no printer.
  // The sending runs on a thread of its own and gives up once `stop` is set.
  std::function<std::vector<print::Printer>()> printers;
  std::function<plattform::Result<void>(std::string_view pdf, std::string title, const print::Printer& printer, int copies,
                                        const std::vector<print::PageSpan>& pages, const std::atomic<bool>& stop)>
      print;

  // The desktop's own: GTK dialogs, the system clipboard, xdg-open, the window registry.
  static Services system();
};

struct App {
  // [SECTION] Document and view
  penmoro::doc::Editor editor;
  std::optional<plattform::DiskStamp> on_disk;  // `editor.path` as last read or written here
  penmoro::view::ViewState view_state;
  LayoutCache layout_cache;
  std::uint64_t visible_page = 0;
  penmoro::spell::Speller speller;
  std::optional<penmoro::doc::CharFormat> format_painter;
  std::optional<penmoro::doc::CharFormat> copied_format;

  // [SECTION] Preferences, look and chrome
  penmoro::settings::Settings settings;
  std::optional<penmoro::settings::Appearance> applied_look;  // what the theme was last set from
  Theme theme = Theme::System;
  bool white_look = false;
  std::string window_title;
  menue::MenuBar menu_bar;
  menue::KeptBar menu_kept;  // refreshed by the logic step, shown by the drawing
  ribbon::Tab ribbon_tab = ribbon::Tab::Home;
  ribbon::State ribbon_state;
  std::optional<std::string> note;
  // A failure in the note keeps its error, worded where the note is drawn so that a language
  // switch rewords it; `note` holds its words from when it failed.
  struct NoteFailure {
    std::string lead;  // catalogue key of the words before the failure ("Could not save"), or empty
    plattform::Error error;
    std::string_view joint = ": ";  // between the lead and the failure
  };
  std::optional<NoteFailure> note_failure;
  double note_at = 0;
  std::optional<OpenFailure> open_error;
  // Files a second start handed over, read on worker threads so that this window keeps
  // drawing; a file that fails is one error band here, and nothing else changes.
  struct Handed {
    std::string path;
    std::future<plattform::Result<penmoro::doc::Doc>> read;
    std::optional<plattform::DiskStamp> stamp;  // taken before the read
    // The toolkit's time of the first frame that drew the window during the read: the frame
    // clock, fixed in tests.
    std::optional<double> drawn_since;
  };
  std::vector<Handed> handed;
  // A print being sent on its own thread, so that the window draws and takes keys while the
  // printer or the print server answers, or does not.
  struct Printing {
    std::string title;
    std::shared_ptr<print::Sending> job;
    std::optional<double> drawn_since;  // as for a handed file: the frame clock
  };
  std::optional<Printing> printing;
  // Reads the user cancelled, let go once they end.
  std::vector<std::future<plattform::Result<penmoro::doc::Doc>>> dropped;
  bool update_dismissed = false;
  bool gallery_open = false;
  chrome::SearchState search;  // the title band's search field
  bool tab_switched = false;    // the user chose a tab while a header or footer is edited
  float nav_width = 230;        // the navigation panel, resized by dragging its edge
  bool assistant_open = false;

  // [SECTION] Dialog states
  bool about_open = false;
  bool about_licences = false;
  // The program's picture in the about window; made the first time that window shows.
  std::optional<plattform::gui::Texture> icon;
  bool preferences_open = false;
  prefs::Pane preferences_pane = prefs::Pane::General;  // kept when the window closes
  bool find_open = false;
  bool find_focus = false;  // the Find field takes the keys in the next frame
  std::optional<spelling::State> spelling_dialog;
  // The modal dialog over the document, at most one; opening another replaces it.
  std::optional<dialogs::Dialog> dialog;
  dialogs::CloudFiles cloud_files;             // what the open-from-Orbela dialog lists
  std::optional<dialogs::CloudChoice> cloud_choice;  // picked there; the file-store glue opens it
  std::string shortcuts_filter;                // kept for the next opening of the shortcut list

  // The dialog when it is a D, else null.
  template <class D>
  D* shown() {
    return dialog ? std::get_if<D>(&*dialog) : nullptr;
  }
  template <class D>
  const D* shown() const {
    return dialog ? std::get_if<D>(&*dialog) : nullptr;
  }
  // Closes the dialog when it is a D.
  template <class D>
  void close() {
    if (shown<D>() != nullptr) dialog.reset();
  }

  // [SECTION] File store
  std::optional<OrbelaFile> orbela_file;
  std::optional<Shared> shared;
  std::optional<orbela::Orbela> orbela;  // none: no account for this window (tests)
  std::optional<orbela::reply::Update> update;  // the newer release the feed offers, once known
  std::optional<konto_ui::teilen::Dialog> share_dialog;
  konto_ui::ki::Chat chat;  // the assistant; its network access comes with `orbela`

  // [SECTION] Save and close bookkeeping
  std::uint64_t saved_generation = 0;
  std::uint64_t seen_generation = 0;
  double changed_at = 0;
  bool saving = false;
  bool save_again = false;
  bool share_after_save = false;
  bool close_after_save = false;
  bool close_confirmed = false;
  bool keep_failed = false;  // the system's end came and the document could not be kept

  // [SECTION] Queues
  std::vector<std::string> pending_commands;    // menu, title band, ribbon: run by the next logic step
  std::vector<std::string> key_commands;        // this frame's shortcut keys
  bool chord_text_waiting = false;              // a chord's press whose typed text has not come
  std::vector<std::string> follow_up_commands;  // run by the drawing after the layout is made

  // Pictures chosen for the document or the watermark, inserted by the next frame.
  std::shared_ptr<picture::Queue> pictures = std::make_shared<picture::Queue>();

  Services services;
  double clock = 0;  // the toolkit's time at the start of this frame, in seconds

  // The window's state for a start request, with the preferences and services given.
  static App make(const Launch& launch, penmoro::settings::Settings settings, Services services);
  // The same with the stored preferences and the desktop's services.
  static App with_ctx(plattform::gui::Context& ctx, const Launch& launch);

  // [SECTION] app.cpp
  // Not modified, no path and one paragraph whose runs are all empty.
  bool untouched() const;
  // The window's status note, shown for 4 seconds of input time.
  void set_note(std::string text, double now);
  void set_note(std::string_view lead, plattform::Error error, double now, std::string_view joint = ": ");
  // The note in the interface language of the moment.
  std::optional<std::string> shown_note() const;
  std::string suggested_name() const;
  // The document's name as the window shows it: the file name, else the title, else
  // "Document1" in the interface language.
  std::string document_name() const;
  void save_settings();
  // A fresh editor for a document, with the typing options and language of the settings.
  penmoro::doc::Editor new_editor(penmoro::doc::Doc d, std::optional<std::filesystem::path> path) const;

  // [SECTION] files.cpp
  // Opens a file here when the window is untouched, else in a new window of this process.
  // Takes its own copy: the path may come from the recent list that opening reorders.
  void open_path(std::string path);
  // A file handed over by a second start: read on a worker thread with the reading budget,
  // then placed as open_path places it (a draft is opened by open_path at once).
  void hand_over(std::string path);
  // Places the handed-over files whose reading has ended; `wait` waits for all of them. One
  // read for a window with changes goes to a new window as it was read, not read again.
  void take_handed(bool wait = false);
  // Gives up the handed-over files still being read; the window stays as it is.
  void cancel_handed();
  // Takes an ended print: a failure is a note.
  void take_printing();
  void open_dialog();
  // What the template gallery answered (at most one answer a frame).
  void gallery_answer(const gallery::Answer& answer);
  // Puts a document into this window as a fresh editor, not modified; drops the file-store
  // identity, the open error, the gallery and the layout.
  // `stamp` is the file as it was before it was read (none: as it is now).
  void take_document(penmoro::doc::Doc d, std::optional<std::filesystem::path> path,
                     std::optional<plattform::DiskStamp> stamp = std::nullopt);
  // Remembers how the opened file looked, and says so when it is write-protected.
  void note_opened(const std::filesystem::path& path, std::optional<plattform::DiskStamp> stamp);
  // The document, when it has unsaved changes, written to the kept folder for the next
  // start (the system is ending the program); afterwards it counts as unchanged.
  plattform::Result<void> keep_for_next_start();
  // A document handed over as a draft file: the file is removed, the document has no path
  // and counts as changed.
  void take_draft(penmoro::doc::Doc d, const std::filesystem::path& path);
  // The note of a draft that was kept when the system ended the last session.
  void note_kept(const std::filesystem::path& path);
  // The document must be saved as a copy: its file had features this program does not keep,
  // or it is another user's file shared for viewing only.
  bool copy_rule() const;
  // Writes the document to its path, or asks for one first; false when nothing was written.
  bool save_as(bool choose_path);
  // [SECTION] export.cpp
  void export_pdf();
  // Opens the print dialog; its answer prints the exported PDF.
  void print();
  void answer_print(std::optional<dialogs::Answer> answer);
  // Asks for a picture file and queues it for the next frame.
  void insert_picture(picture::For purpose = picture::For::Document);
  // The queued pictures: kept ones inserted at the caret, others a note.
  void take_pictures();

  // [SECTION] spelling.cpp
  // "Add to Dictionary": a word the list could not keep is named in the note.
  void learn_word(std::string_view word);
  // One spelling pass from the selection (or, with `after`, past it) into the dialog's state.
  void next_spelling_error(bool after);
  // What the spelling dialog answered, none yet: a change is made only
  // while the word still stands where it was found; every answer but close moves on.
  void answer_spelling(std::optional<dialogs::Spell> answer);

  // [SECTION] dialogs.cpp
  // The last step of a frame: queued pictures, then the open dialogs and their answers.
  void dialogs(plattform::gui::Context& ctx);
  // The properties dialog's texts; the document changes only when one of them differs.
  void apply_properties(const std::string& title, const std::string& author);
  // The save-changes question of a closing window, none while unanswered:
  // saved or dropped, the window closes; kept, the close request is withdrawn.
  void answer_unsaved(plattform::gui::Context& ctx, std::optional<dialogs::Unsaved> answer);
  // The link dialog: OK sets the link with the completed address; `remove` took it away.
  void answer_link(std::optional<dialogs::Answer> answer, bool remove);
  // The font dialog: OK applies the whole format as one step.
  void answer_font(std::optional<dialogs::Answer> answer);
  // The custom watermark: OK applies it when it changes the document.
  void answer_watermark(std::optional<dialogs::Answer> answer);
  // The paragraph dialog's edit of this frame, made on a copy of the caret paragraph.
  void edit_paragraph(const penmoro::doc::Para& shown, const penmoro::doc::Para& edited);
  // What the find and replace window asked.
  void answer_find(const dialogs::FindAsked& asked);
  // The keyboard shortcuts, in the command table's order, labels translated.
  std::vector<dialogs::ShortcutRow> shortcut_rows() const;

  // [SECTION] commands.cpp
  // Runs one id of any surface through the table's dispatcher: a disabled command does not run.
  appkit::Ran run_command(plattform::gui::Context& ctx, std::string_view id);

  // [SECTION] cloud.cpp
  bool signed_in() const;
  // Where a plain "Save" goes: the store for a store document, or for one without a path
  // while signed in.
  bool store_target() const;
  // Starts a store save of the document; its answer is taken by a later frame.
  void save_to_orbela();
  void share(plattform::gui::Context& ctx);
  void open_share_dialog(const std::string& id, std::string name);
  // The store's answers of this frame, the automatic save and a save asked for meanwhile.
  void cloud_step(plattform::gui::Context& ctx);
  // A store answer's note: words, or a failure worded when the note is drawn.
  using StoreNote = std::variant<std::string, plattform::Error>;
  void saved_answer(orbela::reply::Saved&& s, std::vector<StoreNote>& messages, bool& again);
  void opened_answer(orbela::reply::Opened&& o);
  // [SECTION] cluster.cpp
  // The share, assistant and account buttons, right-aligned to `right` in the title band.
  void account_cluster(plattform::gui::Context& ctx, const look::Palette& look, float right, float top, float height);
  void account_answer(konto_ui::AccountAction answer);
  // The assistant's frame step: its sign-in and availability, and the tool calls of an answer,
  // each run on the editor as one undo step.
  void assistant_step(plattform::gui::Context& ctx);
  // One tool call of the assistant; a call that fails leaves the document as it was.
  konto_ui::ki::Ergebnis assistant_call(plattform::gui::Context& ctx, const konto_ui::ki::Aufruf& call);
  // The side panel at the window's right edge; the text sent goes to the chat.
  void assistant_panel(plattform::gui::Context& ctx, const look::Palette& look, ImVec2 min, ImVec2 size);
  std::string assistant_context() const;
  // The update band's answer: the download page in the browser, or the band hidden.
  void update_band(konto_ui::UpdateAnswer answer);
  // The sharing dialog over the window while it is open.
  void share_window();

  // [SECTION] frame.cpp
  // The logic of one frame: look, language, menu model, keys, edits, queued commands, the
  // close request and the window title.
  void frame_logic(plattform::gui::Context& ctx);
  // The menu bar as the last frame's logic left it.
  const menue::Bar& menu_model() const { return menu_kept.bar(); }
};

// Seconds of quiet after the last edit before a store document saves itself.
inline constexpr double AUTOSAVE_DELAY = 3.0;
// The private folder for the local copies of store documents.
// What the open-from-Orbela dialog lists: the store's own files, then the shared ones.
dialogs::CloudFiles listed_files(const orbela::Orbela& o);
// The file a choice in that dialog names; none when the lists changed under it.
std::optional<orbela::OrbelaFile> chosen_file(const orbela::Orbela& o, const dialogs::CloudChoice& choice);
std::filesystem::path orbela_downloads_dir();
// The process's GUI context for the panels that repaint from their own threads.
void set_shared_context(std::weak_ptr<plattform::gui::Context> ctx);
std::shared_ptr<plattform::gui::Context> shared_context();

// The private folder through which new documents made for the user reach their window.
std::filesystem::path drafts_dir();
// Where the documents with unsaved changes are kept when the system ends Penmoro, for the
// next start to offer back: in the user's data folder; none without a home folder.
std::optional<std::filesystem::path> kept_dir();
// The documents kept there, in name order.
std::vector<std::string> kept_documents();
bool is_draft(const std::filesystem::path& path);
// Whether two paths name the same file without asking the file system: equal bytes, or equal
// component by component ("a//b" and "a/b").
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);
// The document a window of this process read for a new window on `path`, with the file as it
// was before the read; taken once.
std::optional<std::pair<penmoro::doc::Doc, std::optional<plattform::DiskStamp>>> take_parked(const std::string& path);
// One translated text per lost feature of a Word file, "{} ({})" with the count where it has one.
std::vector<std::string> lost_texts(const std::vector<std::pair<penmoro::doc::Lost, std::uint32_t>>& lost);

// "Could not open <name>. <error>" in the interface language.
std::string open_failure_text(const std::string& path, std::string_view error);
// The same for a failure, worded in the interface language in force now.
std::string open_failure_text(const OpenFailure& failure);
std::string reader_error_text(std::string_view error);
// The language a new document is written in: the interface's.
std::string language_tag(plattform::Lang l);  // a reader's error in the interface language

// The interface language of the stored setting, else the system's.
plattform::Lang settings_lang(const penmoro::settings::Settings& s);
// A built-in template (any other number: the blank document) with the user's font, size and
// author, its texts in the interface language and marked with the language they are in.
penmoro::doc::Doc from_template(std::uint64_t n, const penmoro::settings::Settings& s);

// Whether the window handles an id itself rather than handing it to the editor.
bool window_command(std::string_view id);
// Whether the command can run now and whether it is on, as its record tells.
penmoro::command::Status status(const App& a, std::string_view id);
// What the menu bar shows of the window now; its rule asks `a`, which must outlive it.
menu::MenuState menu_state(const App& a);

// The zoom after a step in or out: the current value held within 25 % to 500 % first.
float zoom_step(float zoom, bool in);
// The zoom that fits the page's width (and, with `whole_page`, its height) into the content.
float fit_zoom(float content_width, float content_height, float page_width_pt, float page_height_pt, bool nav,
               bool whole_page);

// The page index of each body paragraph in a layout; what the table of contents numbers.
std::vector<std::uint64_t> paragraph_pages(const penmoro::layout::Layout& l, std::size_t paragraphs);

}  // namespace app
