// Calendar operations: calendars, events with attendees and repeat rules, answers to
// invitations and free/busy times, over the service's calendar API.
#include "postiva/engine/orbela/calendar.h"

#include "plattform/json.h"
#include "postiva/engine/nearest.h"
#include "postiva/engine/orbela/connection.h"
#include "postiva/engine/orbela/client.h"
#include "postiva/engine/orbela/wire.h"
#include "postiva/engine/recur.h"

namespace postiva::orbela {

namespace {

using json = nlohmann::json;

const json& cal_at(const json& value, std::string_view key) {
  static const json NONE;
  if (!value.is_object()) return NONE;
  auto it = value.find(key);
  return it == value.end() ? NONE : *it;
}

bool cal_flag(const json& value, std::string_view key) {
  const json& v = cal_at(value, key);
  return v.is_boolean() && v.get<bool>();
}

std::optional<std::uint64_t> cal_number(const json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_number_integer() && value.get<std::int64_t>() >= 0) return static_cast<std::uint64_t>(value.get<std::int64_t>());
  return std::nullopt;
}

std::optional<model::Count> cal_count32(const json& value) {
  if (auto n = cal_number(value)) return static_cast<model::Count>(*n);
  return std::nullopt;
}

json cal_time(const std::optional<model::Time>& time) { return time ? json(time_text(*time)) : json(nullptr); }

std::optional<model::Frequency> frequency_of(const json& value) {
  if (!value.is_string()) return std::nullopt;
  const auto& w = value.get_ref<const std::string&>();
  if (w == "taeglich") return model::Frequency::Daily;
  if (w == "woechentlich") return model::Frequency::Weekly;
  if (w == "monatlich") return model::Frequency::Monthly;
  if (w == "jaehrlich") return model::Frequency::Yearly;
  return std::nullopt;
}

const char* frequency_word(model::Frequency f) {
  switch (f) {
    case model::Frequency::Daily: return "taeglich";
    case model::Frequency::Weekly: return "woechentlich";
    case model::Frequency::Monthly: return "monatlich";
    case model::Frequency::Yearly: break;
  }
  return "jaehrlich";
}

model::ShowAs show_as_of(const json& value) {
  if (!value.is_string()) return model::ShowAs::Busy;
  const auto& w = value.get_ref<const std::string&>();
  if (w == "frei") return model::ShowAs::Free;
  if (w == "vorbehalt") return model::ShowAs::Tentative;
  if (w == "abwesend") return model::ShowAs::Away;
  return model::ShowAs::Busy;
}

const char* show_as_word(model::ShowAs s) {
  switch (s) {
    case model::ShowAs::Free: return "frei";
    case model::ShowAs::Tentative: return "vorbehalt";
    case model::ShowAs::Away: return "abwesend";
    case model::ShowAs::Busy: break;
  }
  return "gebucht";
}

const char* scope_word(model::Scope s) {
  switch (s) {
    case model::Scope::This: return "dieser";
    case model::Scope::Following: return "folgende";
    case model::Scope::All: break;
  }
  return "alle";
}

const char* response_word(model::Response r) {
  switch (r) {
    case model::Response::Accepted: return "zugesagt";
    case model::Response::Tentative: return "vorbehalt";
    case model::Response::Declined: return "abgesagt";
    case model::Response::Open: break;
  }
  return "offen";
}

std::optional<std::string> cal_optional_text(const json& value, std::string_view key) {
  const json& v = cal_at(value, key);
  if (!v.is_string()) return std::nullopt;
  return v.get<std::string>();
}

std::optional<model::Recurrence> recurrence_of(const json& value) {
  auto frequency = frequency_of(cal_at(value, "art"));
  if (!frequency) return std::nullopt;
  model::Recurrence r;
  r.frequency = *frequency;
  // The zero test is made on the whole number, before it is cut to 32 bits.
  auto interval = cal_number(cal_at(value, "abstand"));
  r.interval = interval && *interval != 0 ? static_cast<model::Count>(*interval) : 1;
  const json& days = cal_at(value, "wochentage");
  if (days.is_array()) {
    for (const auto& d : days)
      if (auto n = cal_number(d)) r.weekdays.push_back(static_cast<std::uint8_t>(*n));
  }
  r.until = millis(cal_at(value, "bis"));
  r.count = cal_count32(cal_at(value, "anzahl"));
  return r;
}

std::optional<model::Attendee> attendee_of(const json& value) {
  auto p = person(value);
  if (!p) return std::nullopt;
  model::Attendee a;
  a.person = std::move(*p);
  a.response = reply(cal_optional_text(value, "antwort"));
  a.optional = cal_flag(value, "optional");
  return a;
}

std::optional<model::Interval> interval_of(const json& value) {
  auto from = millis(cal_at(value, "von"));
  auto until = millis(cal_at(value, "bis"));
  if (!from || !until) return std::nullopt;
  return model::Interval{*from, *until, show_as_of(cal_at(value, "art"))};
}

}  // namespace

// [SECTION] Readers and writers

model::Calendar calendar(const json& value) {
  model::Calendar c;
  c.id = text(value, "id");
  c.name = text(value, "name");
  if (auto color = cal_number(cal_at(value, "farbe"))) c.color = static_cast<std::uint8_t>(*color);
  c.own = cal_flag(value, "eigen");
  c.writable = cal_flag(value, "schreibbar");
  c.main = cal_flag(value, "haupt");
  c.owner = person(cal_at(value, "besitzer"));
  return c;
}

std::optional<model::Event> event(const json& value) {
  if (!value.is_object()) return std::nullopt;
  model::Event e;
  e.id = text(value, "id");
  e.calendar_id = text(value, "kalender_id");
  e.title = text(value, "titel");
  auto start = millis(cal_at(value, "beginn"));
  if (!start) return std::nullopt;
  auto end = millis(cal_at(value, "ende"));
  if (!end) return std::nullopt;
  e.start = *start;
  e.end = *end;
  e.all_day = cal_flag(value, "ganztaegig");
  e.location = text(value, "ort");
  e.notes = text(value, "notiz");
  e.organizer = person(cal_at(value, "organisator"));
  const json& attendees = cal_at(value, "teilnehmer");
  if (attendees.is_array()) {
    for (const auto& a : attendees)
      if (auto one = attendee_of(a)) e.attendees.push_back(std::move(*one));
  }
  e.reminder = cal_count32(cal_at(value, "erinnerung"));
  e.recurrence = recurrence_of(cal_at(value, "wiederholung"));
  e.show_as = show_as_of(cal_at(value, "anzeigen_als"));
  e.private_ = cal_flag(value, "privat");
  if (auto category = cal_optional_text(value, "kategorie"); category && !category->empty()) e.category = std::move(category);
  e.series_id = cal_optional_text(value, "serie_id");
  e.planned_start = millis(cal_at(value, "urspruenglich"));
  if (auto answer = cal_optional_text(value, "meine_antwort")) e.response = reply(answer);
  e.cancelled = cal_flag(value, "abgesagt");
  return e;
}

json event_out(const model::Event& e) {
  json out = json::object();
  out["id"] = e.id;
  out["kalender_id"] = e.calendar_id;
  out["titel"] = e.title;
  out["beginn"] = time_text(e.start);
  out["ende"] = time_text(e.end);
  out["ganztaegig"] = e.all_day;
  out["ort"] = e.location;
  out["notiz"] = e.notes;
  json attendees = json::array();
  for (const auto& a : e.attendees)
    attendees.push_back(json{{"name", a.person.name}, {"adresse", a.person.address}, {"optional", a.optional}});
  out["teilnehmer"] = std::move(attendees);
  out["erinnerung"] = e.reminder ? json(*e.reminder) : json(nullptr);
  if (e.recurrence) {
    const auto& r = *e.recurrence;
    json days = json::array();
    for (auto d : r.weekdays) days.push_back(d);
    out["wiederholung"] = json{{"art", frequency_word(r.frequency)},
                               {"abstand", r.interval == 0 ? 1 : r.interval},
                               {"wochentage", std::move(days)},
                               {"bis", cal_time(r.until)},
                               {"anzahl", r.count ? json(*r.count) : json(nullptr)}};
  } else {
    out["wiederholung"] = nullptr;
  }
  out["anzeigen_als"] = show_as_word(e.show_as);
  out["privat"] = e.private_;
  out["kategorie"] = e.category ? json(*e.category) : json(nullptr);
  out["serie_id"] = e.series_id ? json(*e.series_id) : json(nullptr);
  out["urspruenglich"] = cal_time(e.planned_start);
  out["zeitzone_minuten"] = recur::utc_offset_minutes(model::now());
  auto zone = recur::zone_name();
  out["zeitzone"] = zone ? json(*zone) : json(nullptr);
  return out;
}

model::Busy busy_entry(const json& value) {
  model::Busy b;
  b.address = text(value, "adresse");
  b.no_calendar = cal_flag(value, "unbekannt");
  const json& times = cal_at(value, "zeiten");
  if (times.is_array()) {
    for (const auto& t : times)
      if (auto one = interval_of(t)) b.intervals.push_back(*one);
  }
  return b;
}

// [SECTION] Operations

backend::Result<std::vector<model::Calendar>> OrbelaBackend::calendars() {
  auto answer = get(CALENDARS);
  if (!answer) return backend::fail(answer.error());
  std::vector<model::Calendar> out;
  const json& list = cal_at(*answer, "kalender");
  if (list.is_array())
    for (const auto& c : list) out.push_back(calendar(c));
  return out;
}

backend::Result<model::Calendar> OrbelaBackend::save_calendar(const model::Calendar& c) {
  json body{{"name", c.name}, {"farbe", c.color}};
  auto answer = c.id.empty() ? send_json("POST", CALENDARS, body)
                             : send_json("PATCH", std::string(CALENDARS) + "/" + encode(c.id), body);
  if (!answer) return backend::fail(answer.error());
  return calendar(cal_at(*answer, "kalender"));
}

backend::Result<void> OrbelaBackend::delete_calendar(std::string_view calendar_id) {
  auto answer = send_json("DELETE", std::string(CALENDARS) + "/" + encode(calendar_id), json::object());
  if (!answer) return backend::fail(answer.error());
  return {};
}

backend::Result<std::vector<model::Event>> OrbelaBackend::events(model::Time from, model::Time to) {
  const std::string url =
      address(std::string(CALENDARS) + "/termine?von=" + encode(time_text(from)) + "&bis=" + encode(time_text(to)));
  auto raw = call([&](Agent& agent, const std::string& authorization) {
    return agent.perform(Request{"GET", url, {"Authorization: " + authorization}, std::nullopt});
  });
  if (!raw) return backend::fail(raw.error());
  if (auto ok = check(raw->status, raw->body); !ok) return backend::fail(ok.error());
  // Each event is read as it comes, never the whole list as one document; a span holding more
  // than can be kept keeps those nearest its middle.
  const model::Time middle = from + (to - from) / 2;
  model::Nearest kept(middle, middle + 1, backend::MAX_EVENTS);
  std::optional<std::string> mended = plattform::mend_json_text(raw->body);
  if (mended) raw->body = std::move(*mended);
  auto read = plattform::parse_strict_json_items(raw->body, "termine", [&](json&& v) {
    if (auto e = event(v)) kept.offer(std::move(*e));
  });
  if (!read) return backend::fail(backend::failed(std::string(UNEXPECTED)));
  return std::move(kept).take();
}

backend::Result<model::Event> OrbelaBackend::save_event(const model::Event& e, model::Scope scope) {
  json body{{"termin", event_out(e)}, {"umfang", scope_word(scope)}};
  auto answer = e.id.empty() ? send_json("POST", std::string(CALENDARS) + "/termine", body)
                             : send_json("PUT", std::string(CALENDARS) + "/termine/" + encode(e.id), body);
  if (!answer) return backend::fail(answer.error());
  auto stored = event(cal_at(*answer, "termin"));
  if (!stored) return backend::fail(backend::failed(std::string(UNEXPECTED)));
  return std::move(*stored);
}

backend::Result<void> OrbelaBackend::delete_event(const model::Event& e, model::Scope scope) {
  auto answer =
      send_json("DELETE", std::string(CALENDARS) + "/termine/" + encode(e.id) + "?umfang=" + scope_word(scope), json::object());
  if (!answer) return backend::fail(answer.error());
  return {};
}

backend::Result<void> OrbelaBackend::answer(std::string_view event_id, model::Response response) {
  auto answer = send_json("POST", std::string(CALENDARS) + "/termine/" + encode(event_id) + "/antwort",
                          json{{"antwort", response_word(response)}});
  if (!answer) return backend::fail(answer.error());
  return {};
}

backend::Result<std::vector<model::Busy>> OrbelaBackend::busy(const std::vector<std::string>& addresses,
                                                              model::Time from, model::Time to) {
  json body{{"adressen", addresses}, {"von", time_text(from)}, {"bis", time_text(to)}};
  auto answer = send_json("POST", std::string(CALENDARS) + "/frei", body);
  if (!answer) return backend::fail(answer.error());
  std::vector<model::Busy> out;
  const json& list = cal_at(*answer, "personen");
  if (list.is_array())
    for (const auto& v : list) out.push_back(busy_entry(v));
  return out;
}

}  // namespace postiva::orbela
