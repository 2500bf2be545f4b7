// The reading pane's rules without a window: the texts of headers and notices, which
// attachments get a chip, when remote pictures load, the badge colours and the link warning.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "postiva/engine/model.h"
#include "postiva/html/document.h"
#include "plattform/gui/basics.h"
#include "plattform/lang.h"
#include "postiva/ui/icons.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/prefs.h"
#include "postiva/ui/reading/reading.h"

namespace postiva::ui::reading {

using plattform::Lang;
using plattform::gui::Color;

// [SECTION] Header and cards
// The persons as a list: each name when it is not blank, else the address; ", " between.
std::string people(const std::vector<model::Person>& persons);
// Whether the display name holds an address that is not the sender's own ("Chef
// <chef@example.org>" sent from another address), any case.
bool name_hides_sender(const model::Person& p);
// A folded card's sender: the name when it is not blank, else the address; a name that holds
// another address comes with the real one after it.
std::string sender_text(const std::optional<model::Person>& from);
// "To: …   Cc: …   Bcc: …", the groups after "To:" only when they hold someone.
std::string recipients_line(Lang l, const model::Message& m);
// Every recipient of to, cc and bcc on a line of its own, with the address.
std::string recipients_tooltip(const model::Message& m);
// The marks after the date: the importance badge, answered, forwarded.
struct Marks {
  bool important = false, answered = false, forwarded = false;
  bool operator==(const Marks&) const = default;
};
Marks marks(const model::Message& m);
// The subject, or "(no subject)" for one that is blank.
std::string subject_text(Lang l, const std::string& subject);

// One button of the thread toolbar, rightmost first.
struct Tool {
  Icon icon = Icon::Trash;
  std::string_view label;
  Color colour;
  model::Verb verb;
};
std::array<Tool, 4> thread_tools(Lang l, const std::vector<Shown>& shown);

// The categories of all messages, each name once, in order of appearance.
std::vector<std::string> category_union(const std::vector<Shown>& shown);
// The palette number of a category: its colour number in the start data modulo 8, else 7.
std::size_t category_slot(const std::optional<model::Start>& start, const std::string& name);

// Whether the reply row under the last card offers "Reply all".
bool offers_reply_all(const model::Message& m);

// A colour between rest (e = 0) and hover (e = 1), channel by channel, rounded.
Color blend(Color rest, Color hover, float e);

// [SECTION] Notices
// The notice of the delivery state: none, the scheduled mail, or the recipients not reached.
enum class DeliveryNotice { None, Scheduled, Undelivered };
DeliveryNotice delivery_notice(const model::Message& m);
std::string undelivered_text(Lang l, const model::Delivery& d);
// "Follow up by …" while a due follow-up is not done.
std::optional<std::string> follow_up_text(Lang l, const model::Message& m);
// "Invitation: title", "Cancelled: title", or an answer by its verdict; an answer that names
// no verdict is an answer, never a refusal.
std::string invite_heading(Lang l, const model::Invite& i);
// When, where and whether it repeats, in one line.
std::string invite_line(Lang l, const model::Invite& i);
// The answer buttons of an invitation that asks for one, in order.
struct AnswerButton {
  model::Response answer = model::Response::Accepted;
  std::string_view label;
  Icon icon = Icon::Check;
  bool current = false;  // the user's own answer: drawn blue, a click records nothing
};
std::vector<AnswerButton> answer_buttons(Lang l, const model::Invite& i);

// [SECTION] Bodies and pictures
// Remote pictures load for the message: after the user's "Show" for it, or by the global switch
// or the sender list, but never by themselves for junk or an unverified sender.
bool pictures_allowed(const Prefs& prefs, const Shown& shown);
// What the blocked-pictures notice offers, when it shows.
struct BlockedNotice {
  bool trust = false;  // "Always from this sender"
};
std::optional<BlockedNotice> blocked_notice(const Prefs& prefs, const Shown& shown);
// The blocks drawn: all, or those before the quoted history while it is folded.
std::size_t visible_blocks(const html::Document& doc, bool history_shown);
// Whether the button that shows or hides the quoted history is there.
bool has_history(const html::Document& doc);
// The same for a shown body, whose document is split only the first time.
std::size_t visible_blocks(const ShownBody& body, bool history_shown);
bool has_history(const ShownBody& body);
// The attachments whose content ids pictures may name: (bare content id, attachment id).
std::vector<std::pair<std::string, std::string>> content_ids(const std::vector<model::Attachment>& list);
// The content ids the body's pictures name, tables included, without angle brackets.
std::vector<std::string> used_cids(const html::Document& doc);
// The attachments that get a chip: those of the loaded body, else of the message, less the
// inline parts the body really shows by their content id.
std::vector<model::Attachment> chips(const Shown& shown);

// [SECTION] Attachment chips
// The text after the last ".", lower-cased (the whole name without one).
std::string extension(std::string_view name);
// The badge's text: the first three characters of the extension, upper-cased.
std::string badge_text(std::string_view ext);
struct BadgeColours {
  Color strong, soft;
  bool operator==(const BadgeColours&) const = default;
};
BadgeColours badge_colours(std::string_view ext);

// [SECTION] Links
// At most `most` characters: the first most − 1 and "…" when longer.
std::string shorten(std::string_view text, std::size_t most);
// The warning for a link whose text names another place, none for one that is what it says.
std::optional<LinkCheck> link_check(Lang l, const std::string& url, const std::string& text);

}  // namespace postiva::ui::reading
