// The account-side records of Postiva: start data, the user, mailboxes with folders, automatic
// reply and rules, categories, provider detection, calendars, events and free/busy answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "postiva/engine/model/mail.h"

namespace postiva::model {

struct Me {
  std::string id;
  std::string name;
  std::string email;
  bool admin = false;
  bool operator==(const Me&) const = default;
};

// In this order; each standard folder is marked by its key (role_from_key).
enum class Role { Inbox, Drafts, Sent, Archive, Junk, Trash, Flagged, Custom };

struct Folder {
  std::string key;  // role word or a key of the user's own folder
  Role role = Role::Custom;
  std::string name;
  Count unread = 0;
  Count total = 0;
  bool operator==(const Folder&) const = default;
};

struct Absence {
  bool on = false;
  std::optional<Time> from;
  std::optional<Time> until;
  std::string subject;
  std::string text;
  bool active = false;  // read from the service only, never sent
  bool operator==(const Absence&) const = default;
};

// The conditions of a rule; the alternatives are in the order of the `Condition` variant.
namespace condition {
struct From {
  std::string text;
  bool operator==(const From&) const = default;
};
struct To {
  std::string text;
  bool operator==(const To&) const = default;
};
struct Subject {
  std::string text;
  bool operator==(const Subject&) const = default;
};
struct Text {
  std::string text;
  bool operator==(const Text&) const = default;
};
struct HasAttachment { bool operator==(const HasAttachment&) const = default; };
struct Important { bool operator==(const Important&) const = default; };
struct OnlyToMe { bool operator==(const OnlyToMe&) const = default; };
struct InCc { bool operator==(const InCc&) const = default; };
}  // namespace condition

using Condition = std::variant<condition::From, condition::To, condition::Subject, condition::Text,
                               condition::HasAttachment, condition::Important, condition::OnlyToMe,
                               condition::InCc>;

// The actions of a rule; the alternatives are in the order of the `RuleAction` variant.
namespace rule_action {
struct Move {
  std::string folder;  // folder key
  bool operator==(const Move&) const = default;
};
struct MarkRead { bool operator==(const MarkRead&) const = default; };
struct Flag { bool operator==(const Flag&) const = default; };
struct Pin { bool operator==(const Pin&) const = default; };
struct Category {
  std::string name;  // category name
  bool operator==(const Category&) const = default;
};
struct Delete { bool operator==(const Delete&) const = default; };
struct Forward {
  std::string address;
  bool operator==(const Forward&) const = default;
};
}  // namespace rule_action

using RuleAction = std::variant<rule_action::Move, rule_action::MarkRead, rule_action::Flag,
                                rule_action::Pin, rule_action::Category, rule_action::Delete,
                                rule_action::Forward>;

struct Rule {
  std::string id;
  std::string name;
  bool enabled = false;
  std::vector<Condition> conditions;  // all must hold
  std::vector<RuleAction> actions;    // carried out in order
  bool stop = false;
  bool operator==(const Rule&) const = default;
};

struct Mailbox {
  std::string id;
  std::string address;
  std::string name;
  bool shared = false;
  bool suspended = false;
  std::vector<Person> senders;
  std::string signature;
  std::vector<Folder> folders;
  std::optional<Count> quota_mb;
  std::uint64_t used_bytes = 0;
  Absence absence;
  std::vector<Rule> rules;
  bool connected = false;
  std::string provider;
  std::optional<std::string> sync_error;
  bool operator==(const Mailbox&) const = default;

  // The first folder whose key equals `key` exactly; points into this mailbox.
  const Folder* folder(std::string_view key) const;
  Folder* folder(std::string_view key);
};

struct Category {
  std::string name;
  std::uint8_t color = 0;  // colour number; the views pick the colour
  bool operator==(const Category&) const = default;
};

struct Detected {
  std::optional<std::string> note{};      // never an empty text
  std::optional<std::string> provider{};  // never an empty text
  bool allowed = false;
  bool microsoft = false;
  bool microsoft_connected = false;
  bool operator==(const Detected&) const = default;
};

struct Calendar {
  std::string id;
  std::string name;
  std::uint8_t color = 0;
  bool own = false;
  bool writable = false;
  bool main = false;
  std::optional<Person> owner;
  bool operator==(const Calendar&) const = default;
};

struct Attendee {
  Person person;
  bool optional = false;
  Response response = Response::Open;
  bool operator==(const Attendee&) const = default;
};

enum class Frequency { Daily, Weekly, Monthly, Yearly };

struct Recurrence {
  Frequency frequency = Frequency::Daily;
  Count interval = 1;                  // 0 counts as 1
  std::vector<std::uint8_t> weekdays;  // 0 Monday to 6 Sunday; empty: the weekday of the start
  std::optional<Time> until;
  std::optional<Count> count;
  bool operator==(const Recurrence&) const = default;
};

enum class ShowAs { Free, Tentative, Busy, Away };

enum class Scope { This, Following, All };

struct Event {
  std::string id;
  std::string calendar_id;
  std::string title;
  Time start = 0;
  Time end = 0;
  bool all_day = false;
  std::string location;
  std::string notes;
  std::optional<Person> organizer;
  std::vector<Attendee> attendees;
  std::optional<Count> reminder;  // minutes before the start
  std::optional<Recurrence> recurrence;
  ShowAs show_as = ShowAs::Busy;
  bool private_ = false;  // a private event (`private` is a C++ keyword)
  std::optional<std::string> category;
  std::optional<std::string> series_id;
  std::optional<Time> planned_start;  // the start before this occurrence was moved
  std::optional<Response> response;
  bool cancelled = false;
  bool operator==(const Event&) const = default;
};

struct Interval {
  Time from = 0;
  Time until = 0;
  ShowAs show_as = ShowAs::Busy;
  bool operator==(const Interval&) const = default;
};

struct Busy {
  std::string address;
  std::vector<Interval> intervals;  // booked intervals inside the asked span
  bool no_calendar = false;
  bool operator==(const Busy&) const = default;
};

struct Start {
  Me me;
  std::vector<Mailbox> mailboxes;
  std::vector<Category> categories;
  std::vector<Calendar> calendars;  // empty when loading them failed
  std::uint64_t attachment_limit = 0;
  std::uint64_t upload_limit = 0;  // bytes
  Count recipient_limit = 0;
  bool hosting = false;
  bool operator==(const Start&) const = default;
};

}  // namespace postiva::model
