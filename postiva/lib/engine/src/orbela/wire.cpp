// Readers and writers of the mail objects on the wire. Each key is looked up once and taken
// only when it has the expected JSON kind.
#include "postiva/engine/orbela/wire.h"

#include <charconv>
#include <limits>

#include <date/date.h>

namespace postiva::orbela {

namespace {

using json = nlohmann::json;

const json* wire_member(const json& value, std::string_view key) {
  if (!value.is_object()) return nullptr;
  auto it = value.find(key);
  return it == value.end() ? nullptr : &*it;
}

bool wire_flag(const json& value, std::string_view key) {
  const json* v = wire_member(value, key);
  return v && v->is_boolean() && v->get<bool>();
}

std::optional<std::string> wire_optional_text(const json& value, std::string_view key) {
  const json* v = wire_member(value, key);
  if (!v || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

const json& wire_at(const json& value, std::string_view key) {
  static const json NONE;
  const json* v = wire_member(value, key);
  return v ? *v : NONE;
}

model::Importance wire_importance(const json& value) {
  std::string word = text(value, "wichtigkeit");
  if (word == "niedrig") return model::Importance::Low;
  if (word == "hoch") return model::Importance::High;
  return model::Importance::Normal;
}

const char* importance_word(model::Importance importance) {
  switch (importance) {
    case model::Importance::Low: return "niedrig";
    case model::Importance::High: return "hoch";
    case model::Importance::Normal: break;
  }
  return "normal";
}

model::ReferenceKind reference_kind(const std::string& word) {
  if (word == "allen") return model::ReferenceKind::ReplyAll;
  if (word == "weiter") return model::ReferenceKind::Forward;
  return model::ReferenceKind::Reply;
}

const char* reference_word(model::ReferenceKind kind) {
  switch (kind) {
    case model::ReferenceKind::ReplyAll: return "allen";
    case model::ReferenceKind::Forward: return "weiter";
    case model::ReferenceKind::Reply: break;
  }
  return "antwort";
}

// Digits at `pos`, exactly `n` of them.
std::optional<int> wire_digits(std::string_view s, std::size_t pos, std::size_t n) {
  if (pos + n > s.size()) return std::nullopt;
  int v = 0;
  for (std::size_t i = pos; i < pos + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

// "YYYY-MM-DDTHH:MM:SS[.fraction](Z|+HH:MM|-HH:MM)", "T" and "Z" in either case.
std::optional<model::Time> parse_rfc3339(std::string_view s) {
  auto year = wire_digits(s, 0, 4), month = wire_digits(s, 5, 2), day = wire_digits(s, 8, 2);
  auto hour = wire_digits(s, 11, 2), minute = wire_digits(s, 14, 2), second = wire_digits(s, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  if (s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != 't') || s[13] != ':' || s[16] != ':')
    return std::nullopt;
  date::year_month_day ymd{date::year{*year}, date::month{static_cast<unsigned>(*month)},
                           date::day{static_cast<unsigned>(*day)}};
  if (!ymd.ok() || *hour > 23 || *minute > 59 || *second > 60) return std::nullopt;
  std::size_t pos = 19;
  std::int64_t fraction_ms = 0;
  if (pos < s.size() && s[pos] == '.') {
    std::size_t start = ++pos;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
      if (pos - start < 3) fraction_ms = fraction_ms * 10 + (s[pos] - '0');
      ++pos;
    }
    if (pos == start) return std::nullopt;
    for (std::size_t n = pos - start; n < 3; ++n) fraction_ms *= 10;
  }
  if (pos >= s.size()) return std::nullopt;
  std::int64_t offset_min = 0;
  if (s[pos] == 'Z' || s[pos] == 'z') {
    ++pos;
  } else if (s[pos] == '+' || s[pos] == '-') {
    auto oh = wire_digits(s, pos + 1, 2), om = wire_digits(s, pos + 4, 2);
    if (!oh || !om || pos + 3 >= s.size() || s[pos + 3] != ':' || *oh > 23 || *om > 59) return std::nullopt;
    offset_min = (*oh * 60 + *om) * (s[pos] == '-' ? -1 : 1);
    pos += 6;
  } else {
    return std::nullopt;
  }
  if (pos != s.size()) return std::nullopt;
  std::int64_t days = date::sys_days(ymd).time_since_epoch().count();
  std::int64_t secs = days * 86400 + *hour * 3600 + *minute * 60 + *second - offset_min * 60;
  return secs * 1000 + fraction_ms;
}

json upload_out(const model::Upload& u) { return json{{"id", u.id}, {"name", u.name}, {"groesse", u.size}}; }

model::Upload upload_in(const json& value) {
  return model::Upload{text(value, "id"), text(value, "name"), count(wire_at(value, "groesse"))};
}

json persons_out(const std::vector<model::Person>& list) {
  json out = json::array();
  for (const auto& p : list) out.push_back(person_out(p));
  return out;
}

}  // namespace

// [SECTION] Shared accessors

std::string text(const json& value, std::string_view key) {
  const json* v = wire_member(value, key);
  return v && v->is_string() ? v->get<std::string>() : std::string();
}

std::optional<model::Time> millis(const json& value) {
  if (value.is_number_unsigned()) {
    auto v = value.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<model::Time>(v);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_string()) return parse_rfc3339(value.get_ref<const std::string&>());
  return std::nullopt;
}

std::vector<std::string> strings(const json& value) {
  std::vector<std::string> out;
  if (!value.is_array()) return out;
  for (const auto& v : value)
    if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

model::Response reply(const std::optional<std::string>& word) {
  if (!word) return model::Response::Open;
  if (*word == "zugesagt") return model::Response::Accepted;
  if (*word == "vorbehalt") return model::Response::Tentative;
  if (*word == "abgesagt") return model::Response::Declined;
  return model::Response::Open;
}

std::uint64_t count(const json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_number_integer()) {
    auto v = value.get<std::int64_t>();
    return v >= 0 ? static_cast<std::uint64_t>(v) : 0;
  }
  return 0;
}

std::string time_text(model::Time time) {
  // Floor division keeps times before 1970 right.
  std::int64_t secs = time / 1000 - (time % 1000 < 0 ? 1 : 0);
  std::int64_t ms = time % 1000 < 0 ? time % 1000 + 1000 : time % 1000;
  std::int64_t days = secs / 86400 - (secs % 86400 < 0 ? 1 : 0);
  std::int64_t rest = secs % 86400 < 0 ? secs % 86400 + 86400 : secs % 86400;
  // Beyond ±25 million years the day count leaves what the calendar arithmetic holds.
  if (days < -1'000'000'000 || days > 1'000'000'000) return {};
  date::year_month_day ymd{date::sys_days{date::days{days}}};
  int year = static_cast<int>(ymd.year());
  if (!ymd.ok() || year < 0 || year > 9999) return {};
  char buf[32];
  auto n = std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", year, static_cast<unsigned>(ymd.month()),
                         static_cast<unsigned>(ymd.day()), static_cast<int>(rest / 3600),
                         static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60), static_cast<int>(ms));
  return std::string(buf, static_cast<std::size_t>(n));
}

// [SECTION] Objects

std::optional<model::Person> person(const json& value) {
  auto address = wire_optional_text(value, "adresse");
  if (!address) return std::nullopt;
  return model::Person{text(value, "name"), std::move(*address)};
}

json person_out(const model::Person& p) { return json{{"name", p.name}, {"adresse", p.address}}; }

std::vector<model::Person> persons(const json& value) {
  std::vector<model::Person> out;
  if (!value.is_array()) return out;
  for (const auto& v : value)
    if (auto p = person(v)) out.push_back(std::move(*p));
  return out;
}

model::Attachment attachment(const json& value) {
  model::Attachment a;
  a.id = text(value, "id");
  a.name = text(value, "name");
  a.mime = text(value, "typ");
  a.size = count(wire_at(value, "groesse"));
  a.inline_ = wire_flag(value, "inline");
  a.content_id = wire_optional_text(value, "cid");
  return a;
}

model::Thread thread(const json& value) {
  model::Thread t;
  t.id = text(value, "id");
  t.subject = text(value, "betreff");
  t.preview = text(value, "vorschau");
  t.date = millis(wire_at(value, "am")).value_or(0);
  t.unread = static_cast<model::Count>(count(wire_at(value, "ungelesen")));
  auto n = static_cast<model::Count>(count(wire_at(value, "anzahl")));
  t.count = n == 0 ? 1 : n;
  t.participants = persons(wire_at(value, "mit"));
  t.from = person(wire_at(value, "von"));
  t.own = wire_flag(value, "eigen");
  t.attachment = wire_flag(value, "anhang");
  t.flagged = wire_flag(value, "markiert");
  t.pinned = wire_flag(value, "angeheftet");
  t.error = wire_flag(value, "fehler");
  t.categories = strings(wire_at(value, "kategorien"));
  t.importance = wire_importance(value);
  t.draft_id = wire_optional_text(value, "entwurf_id");
  t.snoozed_until = millis(wire_at(value, "zurueckgestellt_bis"));
  t.invite = wire_flag(value, "einladung");
  return t;
}

namespace {

std::optional<model::Delivery> wire_delivery(const json& value) {
  if (value.is_null()) return std::nullopt;  // also missing
  model::Delivery d;
  std::string status = text(value, "status");
  if (status == "geplant" || status == "wartet") d.status = model::DeliveryStatus::Pending;
  else if (status == "teilweise") d.status = model::DeliveryStatus::Partial;
  else if (status == "fehler") d.status = model::DeliveryStatus::Failed;
  const json& failed = wire_at(value, "fehler");
  if (failed.is_array())
    for (const auto& f : failed) d.failed.emplace_back(text(f, "adresse"), text(f, "antwort"));
  return d;
}

bool wire_unverified(const json& value) {
  auto bad = [](const std::string& w) { return w == "fail" || w == "softfail"; };
  return value.is_object() && bad(text(value, "spf")) && bad(text(value, "dmarc"));
}

std::optional<model::FollowUp> wire_follow_up(const json& value) {
  if (value.is_null()) return std::nullopt;
  model::FollowUp f;
  f.due = millis(wire_at(value, "faellig"));
  f.done = wire_flag(value, "erledigt");
  return f;
}

std::optional<model::Invite> wire_invite(const json& value) {
  if (!value.is_object()) return std::nullopt;
  model::Invite i;
  auto art = wire_optional_text(value, "art");
  if (!art) return std::nullopt;
  if (*art == "anfrage") {
    i.kind = model::InviteKind::Request;
  } else if (*art == "absage") {
    i.kind = model::InviteKind::Cancel;
  } else if (*art == "antwort") {
    i.kind = model::InviteKind::Answered;
  } else {
    return std::nullopt;
  }
  i.title = text(value, "titel");
  auto start = millis(wire_at(value, "beginn"));
  auto end = millis(wire_at(value, "ende"));
  if (!start || !end) return std::nullopt;
  i.start = *start;
  i.end = *end;
  i.all_day = wire_flag(value, "ganztaegig");
  i.location = text(value, "ort");
  i.organizer = person(wire_at(value, "organisator"));
  i.event_id = wire_optional_text(value, "termin_id");
  // The record keeps one answer: the user's own. What an answer mail reports ("antwort_von")
  // is shown from the mail itself.
  i.response = reply(wire_optional_text(value, "antwort"));
  i.series = wire_flag(value, "serie");
  return i;
}

}  // namespace

model::Message message(const json& value) {
  model::Message m;
  m.id = text(value, "id");
  m.mailbox_id = text(value, "postfach_id");
  m.thread_id = text(value, "faden_id");
  m.folder = text(value, "rolle");
  m.subject = text(value, "betreff");
  m.from = person(wire_at(value, "von"));
  m.to = persons(wire_at(value, "an"));
  m.cc = persons(wire_at(value, "cc"));
  m.bcc = persons(wire_at(value, "bcc"));
  m.reply_to = persons(wire_at(value, "antwort_an"));
  m.date = millis(wire_at(value, "am")).value_or(0);
  m.preview = text(value, "vorschau");
  m.text = text(value, "text");
  m.has_html = wire_flag(value, "hat_html");
  const json& files = wire_at(value, "anhaenge");
  if (files.is_array())
    for (const auto& f : files) m.attachments.push_back(attachment(f));
  m.read = wire_flag(value, "gelesen");
  m.flagged = wire_flag(value, "markiert");
  m.answered = wire_flag(value, "beantwortet");
  m.forwarded = wire_flag(value, "weitergeleitet");
  m.pinned = wire_flag(value, "angeheftet");
  m.own = wire_flag(value, "eigen") || text(value, "richtung") == "aus";
  m.delivery = wire_delivery(wire_at(value, "zustellung"));
  m.unverified = wire_unverified(wire_at(value, "auth"));
  m.spam = wire_flag(wire_at(value, "spam"), "ist");
  m.categories = strings(wire_at(value, "kategorien"));
  m.importance = wire_importance(value);
  m.follow_up = wire_follow_up(wire_at(value, "nachverfolgung"));
  m.receipt = wire_flag(value, "lesebestaetigung");
  m.invite = wire_invite(wire_at(value, "einladung"));
  return m;
}

model::Draft draft(const json& value) {
  model::Draft d;
  d.id = text(value, "id");
  d.mailbox_id = text(value, "postfach_id");
  d.from = text(value, "von");
  d.to = persons(wire_at(value, "an"));
  d.cc = persons(wire_at(value, "cc"));
  d.bcc = persons(wire_at(value, "bcc"));
  d.subject = text(value, "betreff");
  d.text = text(value, "text");
  const json& files = wire_at(value, "anhaenge");
  if (files.is_array())
    for (const auto& f : files) d.attachments.push_back(upload_in(f));
  const json& ref = wire_at(value, "bezug");
  if (!ref.is_null()) d.reference = model::Reference{text(ref, "nachricht_id"), reference_kind(text(ref, "art"))};
  d.importance = wire_importance(value);
  d.send_at = millis(wire_at(value, "senden_am"));
  d.receipt = wire_flag(value, "lesebestaetigung");
  d.no_signature = wire_flag(value, "ohne_signatur");
  const json& keep = wire_at(value, "anhaenge_mitnehmen");
  d.keep_attachments = keep.is_boolean() ? keep.get<bool>() : true;
  d.changed = millis(wire_at(value, "geaendert_am")).value_or(0);
  return d;
}

json draft_out(const model::Draft& d) {
  json out = json::object();
  out["postfach_id"] = d.mailbox_id;
  out["von"] = d.from;
  out["an"] = persons_out(d.to);
  out["cc"] = persons_out(d.cc);
  out["bcc"] = persons_out(d.bcc);
  out["betreff"] = d.subject;
  out["text"] = d.text;
  json files = json::array();
  for (const auto& u : d.attachments) files.push_back(upload_out(u));
  out["anhaenge"] = std::move(files);
  out["bezug"] = d.reference ? json{{"nachricht_id", d.reference->message_id}, {"art", reference_word(d.reference->kind)}}
                             : json(nullptr);
  out["wichtigkeit"] = importance_word(d.importance);
  out["senden_am"] = d.send_at ? json(time_text(*d.send_at)) : json(nullptr);
  out["lesebestaetigung"] = d.receipt;
  out["ohne_signatur"] = d.no_signature;
  out["anhaenge_mitnehmen"] = d.keep_attachments;
  out["zitat"] = true;
  return out;
}

}  // namespace postiva::orbela
