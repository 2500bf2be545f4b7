// The mail-side records every part of Postiva exchanges: persons, conversations, messages,
// bodies, drafts with their uploads, search hits, completions, actions and news items.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace postiva::model {

using Time = std::int64_t;   // milliseconds since 1970-01-01 00:00:00 UTC; 0 in a plain field: not given
using Count = std::uint32_t;
using Size = std::uint64_t;  // bytes

struct Person {
  std::string name;     // may be empty
  std::string address;
  bool operator==(const Person&) const = default;

  // "Name <address>", or the address alone when the name is only white space.
  std::string full() const;
  // Reads one typed recipient ("Name" <a@b.c>, a@b.c;); none when it holds no usable address.
  static std::optional<Person> parse(std::string_view text);
};

enum class Importance { Low, Normal, High };

struct Thread {
  std::string id;
  std::string subject{};
  std::string preview{};
  Time date = 0;
  Count unread = 0;
  Count count = 1;
  std::vector<Person> participants{};
  std::optional<Person> from{};
  bool own = false;
  bool attachment = false;
  bool flagged = false;
  bool pinned = false;
  bool error = false;
  std::vector<std::string> categories{};
  Importance importance = Importance::Normal;
  std::optional<std::string> draft_id{};
  std::optional<Time> snoozed_until{};
  bool invite = false;
  bool operator==(const Thread&) const = default;
};

enum class DeliveryStatus { Sent, Pending, Partial, Failed };

struct Delivery {
  DeliveryStatus status = DeliveryStatus::Sent;
  std::vector<std::pair<std::string, std::string>> failed;  // (address, the receiving server's answer)
  bool operator==(const Delivery&) const = default;
};

struct FollowUp {
  std::optional<Time> due;
  bool done = false;
  bool operator==(const FollowUp&) const = default;
};

enum class Response { Open, Accepted, Tentative, Declined };

enum class InviteKind { Answered, Request, Cancel };

struct Invite {
  InviteKind kind = InviteKind::Request;
  std::string title;
  std::string location;
  std::optional<Person> organizer;
  std::optional<std::string> event_id;
  Time start = 0;
  Time end = 0;
  bool all_day = false;
  bool series = false;
  Response response = Response::Open;
  bool operator==(const Invite&) const = default;
};

struct Attachment {
  std::string id;
  std::string name{};
  std::string mime{};
  Size size = 0;
  bool inline_ = false;  // belongs inside the HTML body (`inline` is a C++ keyword)
  std::optional<std::string> content_id{};
  bool operator==(const Attachment&) const = default;
};

struct Message {
  std::string id;
  std::string mailbox_id;
  std::string thread_id;
  std::string folder;
  std::string subject;
  std::optional<Person> from;
  std::vector<Person> to;
  std::vector<Person> cc;
  std::vector<Person> bcc;
  std::vector<Person> reply_to;
  Time date = 0;
  std::string preview;
  std::string text;
  bool has_html = false;
  std::vector<Attachment> attachments;
  bool read = false;
  bool flagged = false;
  bool answered = false;
  bool forwarded = false;
  bool pinned = false;
  bool own = false;
  std::optional<Delivery> delivery;
  bool unverified = false;
  bool spam = false;
  std::vector<std::string> categories;
  Importance importance = Importance::Normal;
  std::optional<FollowUp> follow_up;
  bool receipt = false;
  std::optional<Invite> invite;
  bool operator==(const Message&) const = default;
};

struct Body {
  std::optional<std::string> html;
  std::string text;
  std::vector<Attachment> attachments;
  bool operator==(const Body&) const = default;
};

struct Upload {
  std::string id;
  std::string name;
  Size size = 0;
  bool operator==(const Upload&) const = default;
};

enum class ReferenceKind { Reply, ReplyAll, Forward };

struct Reference {
  std::string message_id;
  ReferenceKind kind = ReferenceKind::Reply;
  bool operator==(const Reference&) const = default;
};

struct Draft {
  std::string id;
  std::string mailbox_id;
  std::string from{};  // a plain address text
  std::vector<Person> to{};
  std::vector<Person> cc{};
  std::vector<Person> bcc{};
  std::string subject{};
  std::string text{};
  std::vector<Upload> attachments{};
  std::optional<Reference> reference{};
  Importance importance = Importance::Normal;
  std::optional<Time> send_at{};
  bool receipt = false;
  bool no_signature = false;
  bool keep_attachments = false;
  Time changed = 0;
  // Only in the drafts file: the send identifier of a mail that was on its way to the service
  // (held back or sent) when it was kept, so that sending it again is recognised as the same
  // mail. Empty for every other draft.
  std::string client_id{};
  bool operator==(const Draft&) const = default;
};

struct Hit {
  std::string id;
  std::string mailbox_id;
  std::string thread_id;
  std::string folder;
  std::string subject;
  std::optional<Person> from;
  std::vector<Person> to;
  Time date = 0;
  std::string preview;
  std::optional<std::string> snippet;  // never an empty text
  std::vector<std::pair<std::uint64_t, std::uint64_t>> marks;  // (start, length) in characters of `snippet`
  bool outgoing = false;
  bool operator==(const Hit&) const = default;
};

enum class ContactKind { Other, Shared, Contact };

struct Contact {
  Person person;
  ContactKind kind = ContactKind::Other;
  bool operator==(const Contact&) const = default;
};

enum class Filter { All, UnreadOnly, FlaggedOnly, WithAttachment, ToMe };

// The verbs of an action; the alternatives are in the order of the `Verb` variant.
namespace verb {
struct MarkRead { bool operator==(const MarkRead&) const = default; };
struct MarkUnread { bool operator==(const MarkUnread&) const = default; };
struct Flag { bool operator==(const Flag&) const = default; };
struct Unflag { bool operator==(const Unflag&) const = default; };
struct Pin { bool operator==(const Pin&) const = default; };
struct Unpin { bool operator==(const Unpin&) const = default; };
struct Archive { bool operator==(const Archive&) const = default; };
struct Delete { bool operator==(const Delete&) const = default; };
struct DeleteForever { bool operator==(const DeleteForever&) const = default; };
struct Spam { bool operator==(const Spam&) const = default; };
struct NotSpam { bool operator==(const NotSpam&) const = default; };
struct Move {
  std::string folder;  // folder key
  bool operator==(const Move&) const = default;
};
struct Categories {
  std::vector<std::string> names;  // exactly these categories
  bool operator==(const Categories&) const = default;
};
struct Snooze {
  std::optional<Time> until;  // absent ends the snoozing
  bool operator==(const Snooze&) const = default;
};
struct FollowUp {
  std::optional<model::FollowUp> mark;  // absent removes the mark
  bool operator==(const FollowUp&) const = default;
};
}  // namespace verb

using Verb = std::variant<verb::MarkRead, verb::MarkUnread, verb::Flag, verb::Unflag, verb::Pin,
                          verb::Unpin, verb::Archive, verb::Delete, verb::DeleteForever, verb::Spam,
                          verb::NotSpam, verb::Move, verb::Categories, verb::Snooze, verb::FollowUp>;

struct Action {
  std::string mailbox_id;
  std::string folder;                // key of the folder they are shown in
  std::vector<std::string> threads;  // whole threads
  std::vector<std::string> ids;      // single messages
  Verb verb;
  bool operator==(const Action&) const = default;
};

// The news items of the event stream; the alternatives are in the order of the `Push` variant.
namespace push {
struct Changed {
  std::string mailbox_id;
  bool operator==(const Changed&) const = default;
};
struct New {
  std::string mailbox_id;
  std::string from;  // the sender as the service shows it
  std::string subject;
  std::string thread_id;
  bool operator==(const New&) const = default;
};
struct Calendar { bool operator==(const Calendar&) const = default; };
struct Sync { bool operator==(const Sync&) const = default; };
}  // namespace push

using Push = std::variant<push::Changed, push::New, push::Calendar, push::Sync>;

}  // namespace postiva::model
