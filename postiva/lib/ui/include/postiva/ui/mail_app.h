// The state of the mail window and its per-frame logic: the account it shows, the loads on
// their way through the engine's worker, the list, the open thread, held-back sends, the
// drafts kept on the machine and the toasts. Main thread only; tested without a window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "look/marks.h"
#include "postiva/engine/backend.h"
#include "postiva/engine/model.h"
#include "plattform/job.h"
#include "postiva/engine/worker.h"
#include "postiva/ui/answer.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/calendar/remind.h"  // calendar
#include "postiva/ui/calendar/state.h"  // calendar
#include "postiva/ui/compose/compose.h"  // compose: the mail editor
// dialogs
#include "postiva/ui/dialogs/dialog.h"
#include "postiva/ui/files/files.h"  // reading
#include "postiva/ui/pictures/pictures.h"  // reading
#include "postiva/ui/list/kept_rows.h"  // list: the texts of the rows in view
#include "postiva/ui/list/layout.h"  // list: the layout kept between frames
#include "postiva/ui/prefs.h"
#include "postiva/ui/reading/kept.h"  // reading: the texts of the open messages
#include "postiva/ui/services.h"
#include "postiva/ui/settings/settings.h"  // settings: the settings window

namespace postiva::ui {

inline constexpr std::string_view inbox = "eingang";
// Folders the thread actions know by name.
inline constexpr std::string_view archive_folder = "archiv";
inline constexpr std::string_view trash_folder = "papierkorb";
inline constexpr std::string_view junk_folder = "spam";
inline constexpr std::string_view flagged_folder = "markiert";

// One message of the open thread.
struct Shown {
  model::Message message{};
  std::optional<ShownBody> body{};
  std::optional<backend::Error> body_error{};  // worded where it is drawn
  bool expanded = false;
  bool body_loading = false;
  bool pictures_allowed = false;
  bool history_shown = false;
  look::KeptCircle avatar{};  // its card's or folded line's
  reading::KeptTexts texts{};  // its folded line's or card header's
};

// The thread of the reading pane.
// A conversation asked for when its row was pressed, so that the click's release finds its
// messages and first body on the way or already here; one at a time, dropped when the press
// ends without opening it.
struct EarlyThread {
  std::string mailbox{};
  std::string thread{};
  std::string folder{};
  std::string account{};
  std::optional<answer::Thread> got{};
  double pressed_at = 0;  // the toolkit's clock
  std::uint64_t generation = 0;  // of the open thread's reads, when it was asked
  bool adopted = false;  // opened while still on its way: its answer fills the open thread
};

struct OpenThread {
  std::string mailbox{};
  std::string thread{};
  std::string folder{};
  std::string subject{};
  std::vector<Shown> shown{};
  std::optional<backend::Error> error{};
  bool loading = true;
  bool scroll_pending = true;  // the pane scrolls to the newest message once, then clears it
  bool scroll_reset = true;    // a thread just opened starts at the top of the pane
  bool kept_unread = false;    // marked unread while open: no automatic mark-as-read
  std::optional<double> asked_at{};  // the press that asked for it, on the toolkit's clock
  reading::KeptLine subject_line{};  // the head's subject, cut to its room
};

// A transient message at the bottom of the window.
struct Toast {
  std::optional<model::Action> undo{};
  std::string text{};  // for a failure, its words when it failed
  double until = -1.0;  // input-clock seconds; negative until the next logic step starts its clock
  bool alert = false;
  // A failure keeps its error, worded again where the toast is drawn between `lead` ("name: ")
  // and `tail`, so that a language switch rewords it.
  std::optional<backend::Error> error{};
  std::string lead{}, tail{};
};

// A sent mail held back for the undo period.
struct Outgoing {
  model::Draft draft{};
  std::string client_id{};
  double queued = 0;  // input-clock seconds
};

// An editor the state asks for on a draft (a draft row opened, a scheduled mail or a held-back
// mail taken back, a send that failed). The editor module turns each into an editor, in order:
// `show` makes it the shown editor (keeping the shown one's text first), else it waits in line.
struct EditorFor {
  std::uint64_t id = 0;  // from `editor_serial`
  model::Draft draft{};
  std::optional<std::string> client_id{};
  std::optional<backend::Error> error{};  // why the send failed, shown in the editor
  bool edited = false;                 // store it as a draft as soon as it is shown
  bool show = false;
  bool unknown = false;  // the last run ended during the send: it may have gone out
};

// The two clocks of one frame: the wall clock and the toolkit's input clock.
struct Frame {
  std::int64_t wall_ms = 0;
  double seconds = 0;
};

// What the window is asked for after a logic step.
struct Asked {
  std::optional<double> repaint_after{};  // seconds
};

struct MailApp {
  Prefs prefs;
  Services services;
  worker::Worker<Answer> worker;
  std::optional<model::Start> start;
  std::optional<backend::Error> start_error;
  std::string mailbox;
  std::string folder{inbox};
  backend::ListQuery query;
  std::vector<model::Thread> threads;
  // list: raised by every change to `threads` (loads, pages, actions), so that the list builds
  // its layout again only then
  std::uint64_t threads_changed = 0;
  list::KeptLayout list_layout;
  list::KeptRows list_rows;
  text::KeptInitials account_initials;  // shell: the signed-in account's avatar in the sidebar
  std::optional<backend::Error> list_error;
  std::set<std::string> selected;
  std::optional<std::string> focus;
  std::optional<OpenThread> opened;
  std::optional<EarlyThread> early;
  std::string search;
  std::optional<std::vector<model::Hit>> hits;
  std::vector<EditorFor> editors_for;  // taken by the editor module each frame
  std::vector<Outgoing> outgoing;
  std::vector<model::Draft> kept;
  std::string account;
  std::vector<Toast> toasts;
  std::string email;
  std::optional<model::Time> next_before;
  std::uint64_t list_generation = 0;
  std::uint64_t start_generation = 0;  // the newest start load asked for
  std::uint64_t start_taken = 0;       // the newest start load whose answer was taken
  std::uint64_t search_generation = 0;
  std::int64_t now = 0;
  std::uint64_t editor_serial = 0;
  bool starting = false;
  bool signed_in = false;
  bool list_loading = false;
  bool searching = false;
  bool focus_search = false;  // one-shot: the search field takes the keyboard focus
  // calendar: the page, the reminder pop-ups (oldest first) and the occurrences that fired
  calendar::State calendar;
  std::vector<model::Event> reminders;
  calendar::Fired reminded;
  // compose: the open mail editor, the editors waiting to be shown, saves and uploads on their way
  std::optional<compose::Compose> compose;
  std::vector<compose::Compose> reopen;
  compose::Desk desk;
  // dialogs: the pending dialog and a confirmed discard that the editor module takes (it
  // discards only when its editor still holds that draft).
  std::optional<dialogs::Dialog> dialog;
  std::optional<dialogs::then::DiscardDraft> discard_confirmed;
  // settings: the open settings window's state, and its saves on their way one at a time
  std::optional<settings::State> settings;
  settings::Saving settings_saving;
  pictures::Cache pictures;                                      // reading
  std::filesystem::path opened_folder = files::opened_folder();  // reading

  // Starts the worker on the backend and, when an account is there (or none is needed),
  // the first load. `wake` asks the window for a frame from any thread.
  static std::unique_ptr<MailApp> make(std::unique_ptr<backend::Backend> backend, Services services, Prefs prefs,
                                       worker::Waker wake, std::int64_t wall_ms, worker::Options options = {});

  // News is acted on at most once in this many seconds of the frame clock.
  static constexpr double news_interval = 2.0;

  // One step before each frame is drawn.
  Asked logic(const Frame& frame);
  void take(Answer answer);
  void after(const Refresh& refresh);
  // The account goes: its held-back mail and editors are kept on the machine for it.
  void signed_out();

  // Loading, opening and searching.
  void load_start();
  // The calendars a first start left out; then the calendar's span.
  void load_calendars();
  void select_folder(std::string mailbox, std::string folder);
  void load_list(bool more);
  void open_thread(std::string mailbox, std::string thread, std::string folder);
  // A row pressed: its conversation is asked for now, for the open its release may bring.
  // `at`: the toolkit's clock at the press.
  void ask_early(std::string mailbox, std::string thread, std::string folder, double at);
  // The press ended without opening: an early answer kept or on its way is let go.
  void drop_early();
  // `now`: the user is waiting for it (a click), so it takes the worker's own slot.
  void load_thread(bool now = false);
  void load_body(const std::string& message, bool now = false);
  void run_search();
  // Back to the folder: the search text, its hits and an answer still on its way are dropped.
  void end_search();
  // The sentence for a backend failure in the interface language.
  std::string error_text(const backend::Error& error) const;

  // Thread actions: optimistic here, then asked of the service.
  void act(std::vector<std::string> threads, model::Verb verb);
  void act_on_messages(std::vector<std::string> messages, model::Verb verb);
  // A change whose success or failure is all that counts.
  void run(std::function<backend::Result<void>(backend::Backend&)> op, std::optional<std::string> text,
           Refresh refresh);

  // Sending and the drafts kept on the machine.
  void send(model::Draft draft, std::string client_id);
  // A finished mail from the editor: sent at once when scheduled or without an undo period,
  // else held back from the input clock's `seconds`.
  void hold_back(model::Draft draft, std::string client_id, double seconds);
  // Takes held-back mail number `index` back into an editor; it is never sent.
  void take_back(std::size_t index);
  // Asks the service to send the taken-back scheduled mail's draft into an editor.
  void take_back_scheduled(const std::string& mailbox, const std::string& message);
  // Keeps the draft in the account's file; the failure of the write when the file could not
  // take it.
  plattform::Result<void> keep(const std::string& for_account, const model::Draft& draft);
  void unkeep(const std::string& id);
  void upload_kept();
  // At exit: every held-back mail is kept on the machine, then sent; the worker is given its
  // settle time; drafts whose send or store succeeded meanwhile are taken off the machine.
  void flush();

  // Attachments and original messages on disk, pictures of bodies (reading).
  void save_original(const model::Message& message);
  void save_attachment(const std::string& message, const model::Attachment& attachment, bool open);
  // The cached picture under `key`; on the first request a job runs `fetch` and decodes.
  pictures::Picture& picture(const std::string& key,
                                   std::function<backend::Result<backend::Bytes>(backend::Backend&)> fetch);

  // Toasts: a plain one, and the links of the stack (indices in `toasts` order).
  void toast(std::string text);
  // Attachments handed to the desktop's program, each on a thread of its own (see work::WAIT),
  // and how often the window looks for their end; one that no program opens is an alert.
  std::vector<std::shared_ptr<work::Job<bool>>> launching;
  static constexpr double launch_step = 0.05;
  void take_launched();
  void alert(std::string text);
  // A failure's toast, worded again whenever it is drawn, between `lead` and `tail`.
  void alert(backend::Error error, std::string lead = {}, std::string tail = {});
  // A toast's words in the interface language of the moment.
  std::string toast_words(const Toast& toast) const;
  void undo(std::size_t index);
  void dismiss(std::size_t index);

  // Whether the account host (when there is one) says someone is signed in.
  bool host_signed_in();

 private:
  void reset();
  // The folder's list forgotten, with its query, selection, opened thread and search.
  void forget_list();
  void push(const model::Push& news);
  // News gathered since the last time it was acted on: a flood of it becomes at most one
  // notification and one reload of each kind per news interval.
  struct NewsDue {
    bool start = false, list = false, thread = false, calendar = false;
    std::optional<model::push::New> note;  // the newest new mail to notify about
    bool any() const { return start || list || thread || calendar || note; }
  };
  void act_on_news(double seconds);
  NewsDue news_due_;
  std::uint64_t news_taken_ = 0;      // news items taken from the worker so far
  std::uint64_t news_in_list_ = 0;    // news items up to this one the list shown answers already
  Page page_seen_ = Page::Mail;  // the page of the last logic step
  std::optional<double> news_acted_;  // frame seconds of the last time news was acted on
  // The news stream opens in the frame after the one that showed the first start's answer, so
  // its connection is not on the way to the first page: due once that answer is taken.
  enum class NewsStream { Held, Due, Open };
  NewsStream news_stream_ = NewsStream::Held;
  bool calendars_after_page_ = false;  // the first start's calendars, asked for when the stream opens
  // An action waiting for the threads it touches: actions on one thread reach the service in
  // the order they were made, so flag-then-unflag never ends reversed.
  struct Waiting {
    model::Action action;
    std::optional<model::Action> undo;
    std::optional<std::string> text;
    Refresh refresh;
    std::vector<std::string> held;
  };
  void queue_act(model::Action action, std::optional<model::Action> undo, std::optional<std::string> text,
                 Refresh refresh, std::vector<std::string> held);
  void enqueue(Waiting waiting);
  void launch(Waiting waiting);
  void release(const std::vector<std::string>& held);
  std::vector<Waiting> waiting_;
  std::set<std::string> acting_;     // threads with an action at the service now
  bool whole_list_asked_ = false;    // the list on its way is a first page, not the next one
  // Reads of the open thread on their way: one asked before a change made here would show the
  // messages as they were, so the change moves the generation on and they are dropped.
  std::uint64_t thread_generation_ = 0;
  int thread_reads_ = 0;
  std::set<std::string> sending_;    // client ids of mails on their way to the service
  void keep_sending(const model::Draft& draft, const std::string& client_id);
  // Merges the account's file into `kept` once per sign-in (saying when it was damaged, and
  // putting mails that were on their way back into editors).
  void read_kept_file();
  bool kept_read_ = false;

  void thread_arrived(std::vector<model::Message> messages, std::optional<answer::Body> first);
  void edit_fetched(backend::Result<model::Draft> fetched);
};

// The thread ids a keyboard command applies to: the open thread alone when `single`, else
// the selection in set order.
std::vector<std::string> key_threads(bool single, const std::set<std::string>& selected,
                                     const std::optional<std::string>& open_thread);

}  // namespace postiva::ui
