// The settings window: working copies of what the service keeps for a mailbox (signature, rules,
// automatic reply) and for the account (categories), saved one job at a time in the order the
// changes were made, and the pages that edit them and the program's preferences.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "postiva/engine/backend.h"
#include "postiva/engine/model.h"
#include "look/text_editor.h"
#include "plattform/lang.h"

namespace postiva::ui {
struct MailApp;
}

namespace postiva::ui::settings {

// The page shown; stored as one byte.
enum class Tab : std::uint8_t { General, Signature, Rules, Categories, Absence, Account };

// A field whose text cannot be saved as it stands: the window stays open and the field says why.
struct Problem {
  enum class Field : std::uint8_t { AbsenceFrom, AbsenceUntil, ConditionText, ForwardAddress, MoveTarget };
  Tab tab = Tab::General;
  Field field = Field::AbsenceFrom;
  std::size_t rule = 0;  // for the rule fields: the rule, and its condition or action
  std::size_t entry = 0;
  bool operator==(const Problem&) const = default;
};

struct State {
  Tab tab = Tab::General;
  std::string mailbox;  // whose signature, rules and automatic reply the copies are; empty for none
  std::string signature;
  std::vector<model::Rule> rules;      // in the order the service applies them
  std::optional<std::size_t> editing;  // the rule whose editor is open
  model::Absence absence;              // its period is saved from the two texts below
  std::string absence_from, absence_until;  // "03.07.2025 09:05", or empty
  std::vector<model::Category> categories;  // the account's, kept across mailboxes
  std::string new_category;
  // The caret, selection and undo steps of the signature and the automatic reply's text.
  look::TextEditorState signature_editor{}, absence_editor{};

  // The connect card. The password lives only here while the card is open: it is wiped when
  // it is handed to the connect job, when the card is cancelled and when the window closes.
  bool connect_open = false;
  std::string connect_email;
  std::string connect_password;
  std::string detected_for;  // the address last sent to provider detection
  std::optional<model::Detected> detected;
  std::optional<plattform::Error> connect_error;  // worded where it is drawn
  bool connect_busy = false;
  bool email_focused = false;  // the address field had the keyboard in the last frame

  bool signature_changed = false, rules_changed = false, categories_changed = false, absence_changed = false;
  // A save was refused because of these fields; they show their error until they are fixed.
  std::vector<Problem> problems;

  // A fresh state on the mailbox the list shows (else the account's first) and the account's
  // categories, on the General page.
  static State make(const MailApp& app);
  // Loads the copies of mailbox `id`; nothing happens for an id the account does not have.
  void pick_mailbox(const MailApp& app, std::string_view id);
  // Appends a prepared rule and opens its editor (the thread menu's rule from a sender).
  void add_rule(model::Rule rule);
};

// [SECTION] Saving

// One copy on its way to the service, with what the window needs to show it again if the
// service refuses it.
struct Save {
  enum class Kind : std::uint8_t { Signature, Rules, Categories, Absence, RunRules };
  Kind kind = Kind::Signature;
  std::string account{};
  std::string mailbox{};
  std::string signature{};
  std::vector<model::Rule> rules{};
  std::vector<model::Category> categories{};
  model::Absence absence{};
  std::string absence_from{}, absence_until{};
  std::optional<std::string> toast{};  // worded when the save was asked for
};

// The result a save job leaves for the main thread beside its answer.
struct Flight;

// The saves of the window: the service replaces each setting whole, so they go out one at a
// time in the order asked and the last change wins. Refused copies wait here until a later save
// of the same copy succeeds, so that reopening the window shows them again.
struct Saving {
  std::deque<Save> queue{};
  std::optional<Save> sending{};
  std::shared_ptr<Flight> flight{};
  std::vector<Save> refused{};
};

// The fields that block saving: a period text that is not empty and not a date with a time,
// and in every rule that will be sent an empty condition text, an empty or invalid forward
// address, or a move without a folder. Only copies whose flag is raised are looked at.
std::vector<Problem> check(const State& state);

// Queues one save per raised flag, in the order signature, rules, categories, automatic reply,
// and lowers the flags. Nothing is queued and false is returned while `check` finds problems:
// they are kept in the state, its page is shown and a faulty rule's editor opened.
bool save_all(MailApp& app, State& state);
// The run-now button: the sendable rules saved, then run on the inbox; false as above.
bool run_rules(MailApp& app, State& state);
// Once a frame from the logic step: hands the next save to the worker when the one before has
// answered, keeps refused copies, and drops what belongs to an account that has gone.
void tick(MailApp& app);
// At exit: the open window's copies are queued and every save still waiting goes out in order.
void flush(MailApp& app);

// The rules that have a condition and an action, in their order: the ones that are sent.
std::vector<model::Rule> sendable(const std::vector<model::Rule>& rules);

// A time as the period fields show it, local day.month.year hour:minute. The fields are read
// back with the mail editor's reader of typed times (`compose::parse_time`).
std::string period_text(model::Time t);

// [SECTION] Connecting a mailbox

// The card's detection trigger for this frame: asks the service about the trimmed address when
// it is a mail address not asked about yet and the field does not have the keyboard. `changed`:
// the field's text changed in this frame.
void detection_step(MailApp& app, State& state, bool focused, bool changed);
// Whether "Verbinden" / "Connect" takes a click now.
bool can_connect(const State& state);
// Queues the connect job; the password goes with it and is wiped from the card.
void connect(MailApp& app, State& state);
// "Abbrechen" / "Cancel": the card closes and forgets its password and error.
void cancel_connect(State& state);
// The logic step's hand-overs of the two answers.
void detected(MailApp& app, const std::string& address, const backend::Result<model::Detected>& result);
void connected(MailApp& app, const backend::Result<void>& result);

// Overwrites a secret's bytes before it is emptied.
void wipe(std::string& secret);

// [SECTION] Rules

// The folders a move may target (archive, junk, trash and the user's own) of the state's
// mailbox, as (key, display name) in the mailbox's order.
struct Offered {
  std::string key;
  std::string name;
};
std::vector<Offered> offered_folders(const MailApp& app, const State& state);
// The account's category names as last loaded from the service.
std::vector<std::string> offered_categories(const MailApp& app);

// The condition kinds in menu order, and the actions in the action menu's order, with their
// labels in `l`.
std::string_view condition_label(plattform::Lang l, const model::Condition& c);
std::string_view action_label(plattform::Lang l, const model::RuleAction& a);
std::vector<model::Condition> condition_menu();
// The actions of the menu, the move and the category already on the first offered target.
std::vector<model::RuleAction> action_menu(const MailApp& app, const State& state);
// The text value of a condition of the first four kinds; none for the others.
std::string* condition_text(model::Condition& c);

// The page's edits; each raises `rules_changed`, the deletion and the swap close the editor.
void new_rule(State& state);
void delete_rule(State& state, std::size_t index);
void swap_rules(State& state, std::size_t first);  // with the one after it
void toggle_editor(State& state, std::size_t index);
// The name a rule card shows: its own, or "Neue Regel" / "New rule" when blank.
std::string rule_title(plattform::Lang l, const model::Rule& rule);

// [SECTION] Categories

// Whether "Hinzufügen" / "Add" takes the new name: not blank and no category of that name,
// ignoring the case of ASCII letters.
bool can_add_category(const State& state);
// Appends the trimmed name on the next of the eight colours and empties the field.
void add_category(State& state);
void delete_category(State& state, std::size_t index);

// [SECTION] The window

// What the window needs from the other views; without a hook its control is left out.
struct Hooks {
  // Puts up the confirmation before a mailbox is disconnected.
  std::function<void(MailApp&, std::string mailbox)> confirm_disconnect{};
};

// Draws the settings window while the app's settings slot holds a state, once a frame after
// the pages; closing saves first.
void show(MailApp& app, const Hooks& hooks = {});

}  // namespace postiva::ui::settings
