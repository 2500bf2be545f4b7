// The mail editor's state and everything that changes it without a window: opening editors for
// new mail, replies and forwards, keeping the draft saved while the user types (one save of a
// draft on its way at a time, the newest text waiting behind it), the recipient rows with their
// completion, attachments read off the frame, the formatting marks, and the send checks.
// Main thread only; jobs get copies.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "postiva/engine/backend.h"
#include "postiva/engine/model.h"
#include "look/text_editor.h"
#include "plattform/lang.h"
#include "postiva/ui/answer.h"

namespace postiva::ui {
struct MailApp;
}

namespace postiva::ui::compose {

// A file on its way to the service. Its token is unique in the run: the upload answer finds
// it by the token, never by the file name or by whichever editor happens to be open.
struct Pending {
  std::uint64_t token = 0;
  std::string name;
  bool operator==(const Pending&) const = default;
};

// A character range of the body: (anchor, caret) as the field reported it.
using Range = std::pair<std::size_t, std::size_t>;

struct Compose {
  model::Draft draft;
  std::optional<double> changed_at{};  // input-clock seconds of the latest change not yet saved
  std::optional<double> unsaved_since{};  // input-clock seconds the changes waiting began
  std::optional<double> kept_at{};        // the last time the draft was put on the machine
  std::optional<double> seen_change{};    // the change stamp the keeping last looked at
  bool unkept = false;     // the text on screen is not on the machine yet
  bool confirmed = false;  // the service has answered for exactly the text on screen
  bool keep_now = false;   // the editor lost the keyboard: put the text on the machine this frame
  bool had_keyboard = false;  // one of its fields had the keyboard in the last frame
  bool close_pending = false;  // closing waits until a copy of the text exists somewhere
  std::optional<plattform::Error> keep_error{};  // why the last write to the machine failed
  std::optional<Range> cursor{};
  std::optional<Range> select{};
  std::string typing[3]{};  // To, Cc, Bcc
  std::vector<model::Contact> suggestions{};
  std::string asked_text{};
  std::vector<Pending> uploading{};
  std::string later_text{};
  std::optional<plattform::Error> later_error{};  // why the typed send-later time was not taken
  std::string client_id{};
  std::optional<std::string> source_subject{};
  std::optional<plattform::Error> send_error{};  // worded where it is drawn
  bool send_unknown = false;  // the last run ended while sending: the mail may have gone out
  std::uint64_t serial = 0;
  std::uint64_t asked = 0;
  bool show_cc = false;
  bool edited = false;
  bool stored = false;
  bool warned_no_subject = false;
  bool warned_no_attachment = false;  // the text mentions an attachment and none is there
  bool focus_pending = true;
  std::uint8_t completion_row = 255;
  std::uint8_t refocus = 255;  // the address row whose field takes the keyboard back next frame
  look::TextEditorState body{};  // the body field's caret, selection and undo steps

  static Compose from_draft(model::Draft draft, std::uint64_t serial);
  // Turns the typed texts of the three rows into recipients and empties them; a piece that is
  // no address becomes a recipient `sendable` refuses. False when there is such a piece.
  bool commit_typing();
  // The same for row `row` alone (0 To, 1 Cc, 2 Bcc): text left in another row stays there.
  bool commit_row(int row);
};

// What the module keeps beside the editors: saves on their way per draft id, and uploads that
// belong to drafts no longer open.
struct Save {
  std::optional<std::pair<model::Draft, Refresh>> next{};  // the newest copy, waiting its turn
  bool say_saved = false;     // a closed editor's save: tell the user once the service has it
  bool delete_after = false;  // discarded while this save was on its way
};
struct Outcome {
  bool ok = false;    // the service has it
  bool kept = true;   // else: it is kept on this machine (false: that write failed too)
};
struct Orphan {
  std::uint64_t token = 0;
  model::Draft draft;  // the draft as its editor left it
};
struct Desk {
  std::map<std::string, Save> saving;         // draft id → a save in flight
  std::map<std::string, Outcome> last_saved;  // draft id → how its last save ended
  std::vector<Orphan> orphans;
  std::uint64_t tokens = 0;
};

// [SECTION] Opening, saving, closing

// A new mail's draft in `box`: a new id, the box's first sender, attachments kept.
model::Draft draft_in(const model::Mailbox& box);
// A new mail's draft in the mailbox in view, else in the first; none without a mailbox.
std::optional<model::Draft> fresh_draft(const MailApp& app);

void new_mail(MailApp& app);
void mail_to(MailApp& app, std::vector<model::Person> persons, const std::string& subject);
void reply(MailApp& app, const model::Message& message, model::ReferenceKind kind);
void reply_to_open(MailApp& app, model::ReferenceKind kind);

// Queues the save of a copy of the draft, or lets it wait behind the save of the same draft
// that is on its way (the newest copy wins).
void store(MailApp& app, model::Draft draft, Refresh refresh);
// Once per frame: stores the open editor 1.5 s after its last change, and at the latest a few
// seconds after the first change not yet saved; puts the text on the machine at most a second
// after it changed (at once when the editor lost the keyboard), and again while that write
// fails, until the service has confirmed the very text on screen. The repaint it needs.
std::optional<double> autosave(MailApp& app, double now);
// Whether an editor holds a text of this draft that the service has not confirmed with
// `answered` (or a save of it is still on its way): its copy on the machine stays.
bool newer_than(const MailApp& app, const model::Draft& answered);
// The newest text of this draft: the editor's when one holds it, else `draft`.
model::Draft newest(const MailApp& app, const model::Draft& draft);
void save_now(MailApp& app);
void discard(MailApp& app);
// Closes the open editor, storing it when it holds anything. While no copy of its text exists
// (the machine refused it and the service has not confirmed it) it stays open and says why,
// and closes once a copy exists.
void close(MailApp& app);
// Drops the open editor when it was neither edited nor stored (another thread is opened over it).
void drop_untouched(MailApp& app);

// The logic step's hand-overs: editors asked for by the state, a waiting one shown when none
// is open, saves answered, completions and uploads.
void take_editors(MailApp& app);
// `kept`: a failed save's draft is on the machine.
void stored(MailApp& app, const answer::Stored& answer, bool kept = true);
// Whether the open editor asked for this completion (and took it).
bool contacts(MailApp& app, std::vector<model::Contact> list, std::uint64_t request);
void uploaded(MailApp& app, std::uint64_t token, const std::string& name, backend::Result<model::Upload> result);
// The account goes: editors with something unsaved are kept on the machine for it.
void signed_out(MailApp& app, const std::string& old_account);
// At exit: waiting editors and the open one's changes are stored.
void flush(MailApp& app);

// A typed local date and time ("24.12.2025 18:30", "24.12.25 18:30", "2025-12-24 18:30").
std::optional<model::Time> parse_time(std::string_view text);
// The send-later time typed in the menu when it lies after `now` (milliseconds since 1970);
// else why it is not taken, worded for the user.
plattform::Result<model::Time> later_time(std::string_view text, model::Time now);

// [SECTION] Reply and forward

// The new subject; the prefixes are the same in every language.
std::string subject_for(model::ReferenceKind kind, std::string_view subject);
// The note above the attachments naming what the service adds below the text.
std::string history_note(plattform::Lang lang, const Compose& c);

// [SECTION] Formatting marks

// Puts `open` and `close` around the selection, or `open` at the start of every selected line
// (taken away where it is there); the range the field shows afterwards. Character positions.
Range wrap(std::string& text, std::size_t a, std::size_t b, std::string_view open, std::string_view close,
           bool per_line);

// How the body field shows its text: sections of one style, in characters.
struct Look {
  enum class Kind : std::uint8_t { text, marker, quote, heading };
  Kind kind = Kind::text;
  bool bold = false, italic = false, underline = false, strike = false;
  bool operator==(const Look&) const = default;
};
struct Span {
  std::size_t start = 0, end = 0;  // characters, the line break included in the last one
  Look look;
  bool operator==(const Span&) const = default;
};
std::vector<Span> layout(std::string_view text);

// [SECTION] Recipients

// What one frame of a recipient row saw of its field.
struct RowInput {
  bool edited = false;
  bool focused = false;
  bool lost_focus = false;
  bool enter_or_tab = false;
  bool backspace = false;
  std::optional<std::size_t> remove{};  // a chip clicked
  std::optional<model::Person> picked{};  // a completion row clicked
};
struct RowOutcome {
  bool changed = false;
  bool keep_focus = false;
};
// Applies the frame to row `row` (0 To, 1 Cc, 2 Bcc); asks for completion through the worker.
RowOutcome recipient_frame(MailApp& app, int row, const RowInput& in);
// An address a mail can go to: one at sign with something before it, and a domain of dotted
// parts none of which is empty.
bool sendable(std::string_view address);
// A typed text that reads as one person with such an address.
std::optional<model::Person> read_person(std::string_view text);
// Whether every recipient of the draft has such an address.
bool all_sendable(const model::Draft& draft);
// The entries of a typed or pasted list of addresses, split as RFC 5322 writes them: at "," and
// ";" outside quotes, angle brackets and comments (`"Berg, Anna" <a@b.de>` is one entry).
std::vector<std::string_view> split_recipients(std::string_view text);
// Whether the text ends in a separator that splits it (not one inside a quoted name).
bool ends_in_separator(std::string_view text);
// Whether the completion list shows under row `row` while its field has the keyboard.
bool shows_completion(const Compose& c, int row, bool focused);
// Line breaks of a header field become blanks, so that no typed text starts a header.
std::string one_line(std::string_view text);
// The draft as it may leave the editor: subject and names on one line each.
model::Draft clean(model::Draft draft);

// [SECTION] Attachments

// The largest file accepted: the service's limit, 25 MiB while it gives none.
std::uint64_t size_limit(const MailApp& app);
// The name an upload carries: the path's last part, "Datei" when that is no valid name.
std::string file_name(const std::filesystem::path& path);
void attach(MailApp& app, std::vector<std::filesystem::path> paths);
// Reads a regular file of at most `limit` bytes without blocking on pipes or devices.
plattform::Result<std::vector<std::uint8_t>> read_file(const std::filesystem::path& path, std::uint64_t limit,
                                                       plattform::Lang lang);

// [SECTION] Sending

// The request of a frame: the checks, then the hand-over of the draft to the state. `seconds`
// is the frame's input clock.
void send_request(MailApp& app, double seconds);
// The texts that suggest an attachment was meant, in the body or subject, while none is there.
bool forgot_attachment(const model::Draft& draft);
// The sender addresses the From row offers: (mailbox id, person).
std::vector<std::pair<std::string, model::Person>> sender_choices(const MailApp& app);

}  // namespace postiva::ui::compose
