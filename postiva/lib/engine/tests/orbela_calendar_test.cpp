// Calendar operations: the readers and writers of calendars, events and free/busy entries,
// the machine's zone in a written event, and every operation against the fake.
#include <gtest/gtest.h>

#include <cstdlib>

#include "orbela_fake/flood.h"
#include "postiva/engine/nearest.h"
#include "postiva/engine/orbela/calendar.h"
#include "postiva/engine/orbela/wire.h"
#include "orbela_connection_world.h"
#include "print.h"

namespace postiva_test {
namespace {

using postiva::backend::Error;
namespace orbela = postiva::orbela;
namespace model = postiva::model;
using json = nlohmann::json;

// The error of a result; a success reads as an error no operation gives, so the test fails.
template <class T>
Error calendar_error(const postiva::backend::Result<T>& result) {
  return result ? postiva::backend::failed("(succeeded)") : result.error();
}

const json BASE = {{"id", "t-1"}, {"beginn", "2026-12-17T09:00:00.000Z"}, {"ende", 1797498000000}};

json with(json object, const json& more) {
  object.update(more);
  return object;
}

TEST(OrbelaCalendar, EventFields) {
  struct Case {
    json object;
    std::function<void(const std::optional<model::Event>&)> check;
  };
  auto none = [](const std::optional<model::Event>& e) { EXPECT_EQ(e, std::nullopt); };
  const std::vector<Case> cases = {
      {json::array(), none},
      {{{"beginn", 0}}, none},
      {{{"ende", 0}}, none},
      {{{"beginn", "gestern"}, {"ende", 0}}, none},
      {{{"beginn", 0}, {"ende", 1.5}}, none},
      {BASE, [](const std::optional<model::Event>& e) {
         ASSERT_TRUE(e);
         model::Event want;
         want.id = "t-1";
         want.start = 1797498000000;
         want.end = 1797498000000;
         EXPECT_EQ(*e, want);
       }},
      {with(BASE, {{"anzeigen_als", "gebucht"}}), [](auto& e) { EXPECT_EQ(e->show_as, model::ShowAs::Busy); }},
      {with(BASE, {{"anzeigen_als", "Frei"}}), [](auto& e) { EXPECT_EQ(e->show_as, model::ShowAs::Busy); }},
      {with(BASE, {{"anzeigen_als", "frei"}}), [](auto& e) { EXPECT_EQ(e->show_as, model::ShowAs::Free); }},
      {with(BASE, {{"anzeigen_als", "vorbehalt"}}), [](auto& e) { EXPECT_EQ(e->show_as, model::ShowAs::Tentative); }},
      {with(BASE, {{"anzeigen_als", "abwesend"}}), [](auto& e) { EXPECT_EQ(e->show_as, model::ShowAs::Away); }},
      {with(BASE, {{"wiederholung", {{"art", "stuendlich"}, {"abstand", 2}}}}),
       [](auto& e) { EXPECT_EQ(e->recurrence, std::nullopt); }},
      {with(BASE, {{"wiederholung", {{"art", "woechentlich"}, {"abstand", 0}}}}),
       [](auto& e) { EXPECT_EQ(e->recurrence, (model::Recurrence{model::Frequency::Weekly, 1, {}, std::nullopt, std::nullopt})); }},
      {with(BASE, {{"wiederholung", {{"art", "monatlich"}, {"abstand", 4294967296ULL}, {"anzahl", 4294967301ULL},
                                      {"bis", "2027-01-01T00:00:00Z"}, {"wochentage", json::array({0, "1", 2.5, 4, -1, 260})}}}}),
       [](auto& e) {
         EXPECT_EQ(e->recurrence, (model::Recurrence{model::Frequency::Monthly, 0, {0, 4, 4}, 1798761600000, 5}));
       }},
      {with(BASE, {{"wiederholung", {{"art", "taeglich"}, {"abstand", -2}, {"anzahl", -1}}}}),
       [](auto& e) { EXPECT_EQ(e->recurrence, (model::Recurrence{model::Frequency::Daily, 1, {}, std::nullopt, std::nullopt})); }},
      {with(BASE, {{"wiederholung", {{"art", "jaehrlich"}}}}),
       [](auto& e) { EXPECT_EQ(e->recurrence->frequency, model::Frequency::Yearly); }},
      {with(BASE, {{"erinnerung", -5}}), [](auto& e) { EXPECT_EQ(e->reminder, std::nullopt); }},
      {with(BASE, {{"erinnerung", 2.5}}), [](auto& e) { EXPECT_EQ(e->reminder, std::nullopt); }},
      {with(BASE, {{"erinnerung", 30}}), [](auto& e) { EXPECT_EQ(e->reminder, 30u); }},
      {with(BASE, {{"kategorie", ""}, {"serie_id", ""}}), [](auto& e) {
         EXPECT_EQ(e->category, std::nullopt);
         EXPECT_EQ(e->series_id, "");
       }},
      {with(BASE, {{"kategorie", "Kunde"}, {"serie_id", 3}}), [](auto& e) {
         EXPECT_EQ(e->category, "Kunde");
         EXPECT_EQ(e->series_id, std::nullopt);
       }},
      {with(BASE, {{"meine_antwort", "offen"}}), [](auto& e) { EXPECT_EQ(e->response, model::Response::Open); }},
      {with(BASE, {{"meine_antwort", "ja"}}), [](auto& e) { EXPECT_EQ(e->response, model::Response::Open); }},
      {with(BASE, {{"meine_antwort", "zugesagt"}}), [](auto& e) { EXPECT_EQ(e->response, model::Response::Accepted); }},
      {with(BASE, {{"meine_antwort", 1}}), [](auto& e) { EXPECT_EQ(e->response, std::nullopt); }},
      {with(BASE, {{"urspruenglich", "2026-12-16T09:00:00.000Z"}, {"abgesagt", true}, {"privat", true}, {"ganztaegig", "ja"}}),
       [](auto& e) {
         EXPECT_EQ(e->planned_start, 1797411600000);
         EXPECT_TRUE(e->cancelled);
         EXPECT_TRUE(e->private_);
         EXPECT_FALSE(e->all_day);
       }},
      {with(BASE, {{"organisator", {{"name", "Grace"}}}}), [](auto& e) { EXPECT_EQ(e->organizer, std::nullopt); }},
      {with(BASE, {{"teilnehmer", json::array({{{"name", "ohne Adresse"}},
                                               {{"adresse", "a@x"}},
                                               "b@x",
                                               {{"adresse", "c@x"}, {"name", "C"}, {"antwort", "abgesagt"}, {"optional", true}}})}}),
       [](auto& e) {
         ASSERT_EQ(e->attendees.size(), 2u);
         EXPECT_EQ(e->attendees[0], (model::Attendee{{"", "a@x"}, false, model::Response::Open}));
         EXPECT_EQ(e->attendees[1], (model::Attendee{{"C", "c@x"}, true, model::Response::Declined}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object.dump());
    c.check(orbela::event(c.object));
  }
}

TEST(OrbelaCalendar, CalendarsAndFreeBusyEntries) {
  EXPECT_EQ(orbela::calendar("k-1"), model::Calendar{});
  EXPECT_EQ(orbela::calendar({{"id", "k-1"}, {"name", "Team"}, {"farbe", 258}, {"eigen", true}, {"schreibbar", 1},
                              {"haupt", true}, {"besitzer", {{"adresse", "a@x"}, {"name", "A"}}}}),
            (model::Calendar{"k-1", "Team", 2, true, false, true, model::Person{"A", "a@x"}}));
  EXPECT_EQ(orbela::calendar({{"farbe", -1}, {"besitzer", {{"name", "A"}}}}), model::Calendar{});

  EXPECT_EQ(orbela::busy_entry("a@x"), model::Busy{});
  auto b = orbela::busy_entry({{"adresse", "a@x"}, {"unbekannt", true},
                               {"zeiten", json::array({{{"von", 0}, {"bis", 1000}},
                                                       {{"von", 5000}},
                                                       {{"von", "1970-01-01T00:00:02Z"}, {"bis", 3000}, {"art", "abwesend"}},
                                                       7})}});
  EXPECT_EQ(b, (model::Busy{"a@x", {{0, 1000, model::ShowAs::Busy}, {2000, 3000, model::ShowAs::Away}}, true}));
}

struct ZoneScope {
  explicit ZoneScope(const char* zone) {
    if (const char* old = std::getenv("TZ")) saved = old;
    setenv("TZ", zone, 1);
  }
  ~ZoneScope() {
    if (saved) setenv("TZ", saved->c_str(), 1);
    else unsetenv("TZ");
  }
  std::optional<std::string> saved;
};

TEST(OrbelaCalendar, WrittenEvents) {
  model::Event e;
  e.id = "";
  e.calendar_id = "k-1";
  e.title = "Planung";
  e.start = 1500;
  e.end = 3'600'000;
  e.location = "Raum 4";
  e.attendees = {{{"Grace", "g@x"}, true, model::Response::Declined}, {{"", "b@x"}, false, model::Response::Accepted}};
  e.reminder = 0;
  e.recurrence = model::Recurrence{model::Frequency::Weekly, 0, {0, 2}, std::nullopt, 10};
  e.show_as = model::ShowAs::Busy;
  e.series_id = "s-1";
  e.organizer = model::Person{"Ada", "a@x"};
  e.response = model::Response::Accepted;
  e.cancelled = true;
  ZoneScope zone("Asia/Kolkata");
  json out = orbela::event_out(e);
  EXPECT_EQ(out, (json{{"id", ""}, {"kalender_id", "k-1"}, {"titel", "Planung"},
                       {"beginn", "1970-01-01T00:00:01.500Z"}, {"ende", "1970-01-01T01:00:00.000Z"},
                       {"ganztaegig", false}, {"ort", "Raum 4"}, {"notiz", ""},
                       {"teilnehmer", json::array({{{"name", "Grace"}, {"adresse", "g@x"}, {"optional", true}},
                                                   {{"name", ""}, {"adresse", "b@x"}, {"optional", false}}})},
                       {"erinnerung", 0},
                       {"wiederholung", {{"art", "woechentlich"}, {"abstand", 1}, {"wochentage", json::array({0, 2})},
                                         {"bis", nullptr}, {"anzahl", 10}}},
                       {"anzeigen_als", "gebucht"}, {"privat", false}, {"kategorie", nullptr}, {"serie_id", "s-1"},
                       {"urspruenglich", nullptr}, {"zeitzone_minuten", 330}, {"zeitzone", "Asia/Kolkata"}}));
  e.reminder.reset();
  e.recurrence.reset();
  json plain = orbela::event_out(e);
  EXPECT_TRUE(plain["erinnerung"].is_null());
  EXPECT_TRUE(plain["wiederholung"].is_null());
  // A written event reads back as itself, less what is never sent.
  auto back = orbela::event(plain);
  ASSERT_TRUE(back);
  model::Event want = e;
  want.organizer.reset();
  want.response.reset();
  want.cancelled = false;
  for (auto& a : want.attendees) a.response = model::Response::Open;
  EXPECT_EQ(*back, want);
  {
    ZoneScope west("America/St_Johns");
    int minutes = orbela::event_out(e)["zeitzone_minuten"];
    EXPECT_TRUE(minutes == -210 || minutes == -150) << minutes;
  }
}

// [SECTION] Against the fake

model::Event meeting() {
  model::Event e;
  e.calendar_id = "k-1";
  e.title = "Abstimmung";
  e.start = 1797498000000;  // 2026-12-17 09:00 UTC
  e.end = 1797501600000;
  e.attendees = {{{"Grace", "grace@example.org"}, false, model::Response::Open}};
  return e;
}

TEST(OrbelaCalendar, CalendarsAreListedMadeChangedAndDeleted) {
  OrbelaWorld world;
  auto client = world.client();
  auto made = client.save_calendar({"", "Team", 5, true, true, true, model::Person{"X", "x@x"}});
  ASSERT_TRUE(made.has_value()) << made.error().message;
  EXPECT_EQ(made->name, "Team");
  EXPECT_EQ(made->color, 5);
  EXPECT_EQ(json::parse(world.to("/api/kalender").at(0)["body"].get<std::string>()), (json{{"farbe", 5}, {"name", "Team"}}));
  made->name = "Team Nord";
  auto changed = client.save_calendar(*made);
  ASSERT_TRUE(changed.has_value());
  EXPECT_EQ(changed->name, "Team Nord");
  EXPECT_EQ(world.to("/api/kalender/" + orbela::encode(made->id)).at(0)["method"], "PATCH");

  auto all = client.calendars();
  ASSERT_TRUE(all.has_value());
  ASSERT_EQ(all->size(), 2u);
  EXPECT_EQ((*all)[0], (model::Calendar{"k-1", "Kalender", 3, true, true, true, model::Person{"Ada Lovelace", "ada@example.org"}}));
  EXPECT_EQ((*all)[1], *changed);

  ASSERT_TRUE(client.delete_calendar(made->id).has_value());
  EXPECT_EQ(world.to("/api/kalender/" + orbela::encode(made->id)).at(1)["body"], "{}");
  EXPECT_EQ(calendar_error(client.delete_calendar(made->id)), postiva::backend::not_found());
  EXPECT_EQ(client.calendars()->size(), 1u);

  world.fake.script({{"path", "/api/kalender"}, {"method", "POST"}, {"body", "nicht json"}});
  model::Calendar x;
  x.name = "X";
  EXPECT_EQ(*client.save_calendar(x), model::Calendar{});
  world.fake.script({{"path", "/api/kalender"}, {"method", "GET"}, {"body", "nicht json"}});
  EXPECT_EQ(calendar_error(client.calendars()), postiva::backend::failed(std::string(orbela::UNEXPECTED)));
  world.fake.script({{"path", "/api/kalender"}, {"method", "GET"}, {"json", {{"kalender", {{"id", "k"}}}}}});
  EXPECT_TRUE(client.calendars()->empty());
}

// The events kept of a long list: those meeting the span first, then by the gap to it; what is
// kept stays in the order offered, and whether any was left out is told.
TEST(NearestEvents, KeepsThoseNearestTheSpanInTheirOrder) {
  struct Case {
    const char* name;
    std::vector<std::pair<model::Time, model::Time>> events;  // start, end; id is the index
    std::size_t limit;
    std::vector<std::string> kept;
    bool cut;
  };
  // The span is [100, 200).
  const std::vector<Case> cases = {
      {"under the limit", {{0, 10}, {150, 160}}, 3, {"0", "1"}, false},
      {"at the limit", {{0, 10}, {150, 160}}, 2, {"0", "1"}, false},
      {"inside before outside", {{0, 10}, {150, 160}, {300, 310}, {120, 130}}, 2, {"1", "3"}, true},
      {"nearer gap first", {{0, 10}, {250, 260}, {80, 95}}, 1, {"2"}, true},
      {"touching is outside", {{50, 100}, {200, 210}, {199, 199}}, 1, {"2"}, true},
      {"equal gaps: first offered", {{90, 95}, {205, 210}, {90, 95}}, 2, {"0", "1"}, true},
      {"across the whole span", {{0, 1000}, {300, 301}}, 1, {"0"}, true},
      {"nothing kept", {{150, 160}}, 0, {}, true},
  };
  for (const auto& c : cases) {
    model::Nearest keep(100, 200, c.limit);
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      model::Event e;
      e.id = std::to_string(i);
      e.start = c.events[i].first;
      e.end = c.events[i].second;
      keep.offer(std::move(e));
    }
    EXPECT_EQ(keep.cut(), c.cut) << c.name;
    std::vector<std::string> ids;
    for (const auto& e : std::move(keep).take()) ids.push_back(e.id);
    EXPECT_EQ(ids, c.kept) << c.name;
  }
}

// An answer with more events than one load keeps: read item by item, the MAX_EVENTS nearest the
// middle of the asked span come back, in the service's order.
TEST(OrbelaCalendar, ACrowdedSpanKeepsTheEventsNearestItsMiddle) {
  OrbelaWorld world;
  auto client = world.client();
  const std::size_t count = postiva::backend::MAX_EVENTS + 2000;
  const model::Time step = 60'000;
  world.fake.script({{"path", "/api/kalender/termine"}, {"body", orbela_fake::flood_answer(count, 0, step)}});
  const model::Time to = static_cast<model::Time>(count) * step;
  auto listed = client.events(0, to);
  ASSERT_TRUE(listed.has_value()) << listed.error().message;
  ASSERT_EQ(listed->size(), postiva::backend::MAX_EVENTS);
  // About a thousand left out at each end (the hour-long events reach past the middle by 60
  // minutes), the rest whole and in order.
  const std::size_t first = std::stoul(listed->front().id.substr(2));
  EXPECT_NEAR(static_cast<double>(first), 1000.0, 60.0);
  for (std::size_t i = 0; i < listed->size(); ++i)
    ASSERT_EQ((*listed)[i].id, "t-" + std::to_string(first + i));
  EXPECT_EQ(listed->front().title, "Termin " + std::to_string(first));
  EXPECT_EQ(listed->front().location, "Raum 1, Haus B");
}

TEST(OrbelaCalendar, EventsAreSavedListedAnsweredAndDeleted) {
  OrbelaWorld world;
  auto client = world.client();
  auto saved = client.save_event(meeting(), model::Scope::This);
  ASSERT_TRUE(saved.has_value()) << saved.error().message;
  EXPECT_FALSE(saved->id.empty());
  EXPECT_EQ(saved->title, "Abstimmung");
  json posted = json::parse(world.to("/api/kalender/termine").at(0)["body"].get<std::string>());
  EXPECT_EQ(posted["umfang"], "dieser");
  EXPECT_EQ(posted["termin"]["beginn"], "2026-12-17T09:00:00.000Z");

  auto changed = *saved;
  changed.title = "Abstimmung (neu)";
  auto put = client.save_event(changed, model::Scope::All);
  ASSERT_TRUE(put.has_value()) << put.error().message;
  EXPECT_EQ(put->title, "Abstimmung (neu)");
  auto put_request = world.to("/api/kalender/termine/" + orbela::encode(saved->id)).at(0);
  EXPECT_EQ(put_request["method"], "PUT");
  EXPECT_EQ(put_request["target"], "/api/kalender/termine/" + orbela::encode(saved->id));
  EXPECT_EQ(json::parse(put_request["body"].get<std::string>())["umfang"], "alle");

  auto listed = client.events(1797465600000, 1797552000000);  // the 17th, UTC
  ASSERT_TRUE(listed.has_value()) << listed.error().message;
  ASSERT_EQ(listed->size(), 1u);
  EXPECT_EQ((*listed)[0].title, "Abstimmung (neu)");
  EXPECT_TRUE(client.events(0, 1000)->empty());
  auto asked = world.to("/api/kalender/termine");
  EXPECT_EQ(asked.back()["target"],
            "/api/kalender/termine?von=1970%2D01%2D01T00%3A00%3A00%2E000Z&bis=1970%2D01%2D01T00%3A00%3A01%2E000Z");

  ASSERT_TRUE(client.answer(saved->id, model::Response::Tentative).has_value());
  ASSERT_TRUE(client.answer(saved->id, model::Response::Open).has_value());
  EXPECT_EQ(world.fake.state()["antworten"],
            json::array({{{"id", saved->id}, {"antwort", "vorbehalt"}}, {{"id", saved->id}, {"antwort", "offen"}}}));

  ASSERT_TRUE(client.delete_event(*saved, model::Scope::Following).has_value());
  EXPECT_EQ(world.fake.state()["geloescht"], json::array({{{"id", saved->id}, {"umfang", "folgende"}}}));
  EXPECT_EQ(calendar_error(client.delete_event(*saved, model::Scope::This)), postiva::backend::not_found());
  EXPECT_EQ(calendar_error(client.answer(saved->id, model::Response::Accepted)), postiva::backend::not_found());
  model::Event unknown = meeting();
  unknown.id = "a-1";
  EXPECT_EQ(calendar_error(client.save_event(unknown, model::Scope::All)), postiva::backend::not_found());
  EXPECT_EQ(world.to("/api/kalender/termine/a%2D1").at(0)["target"], "/api/kalender/termine/a%2D1");
}

TEST(OrbelaCalendar, EventAnswersThatCannotBeReadFailTheSave) {
  OrbelaWorld world;
  auto client = world.client();
  for (const json& script : {json{{"json", {{"ok", true}}}}, json{{"json", {{"termin", {{"ende", 0}}}}}}, json{{"body", ""}}}) {
    json s = script;
    s["path"] = "/api/kalender/termine";
    s["method"] = "POST";
    world.fake.script(s);
    EXPECT_EQ(calendar_error(client.save_event(meeting(), model::Scope::All)), postiva::backend::failed(std::string(orbela::UNEXPECTED)))
        << script.dump();
  }
  world.fake.script({{"path", "/api/kalender/termine"}, {"method", "GET"},
                     {"json", {{"termine", json::array({{{"id", "a"}, {"beginn", 0}, {"ende", 1}},
                                                        {{"id", "b"}, {"beginn", 0}},
                                                        {{"id", "c"}, {"beginn", 0}, {"ende", 2}}})}}}});
  auto listed = client.events(0, 10);
  ASSERT_TRUE(listed.has_value());
  ASSERT_EQ(listed->size(), 2u);
  EXPECT_EQ((*listed)[0].id, "a");
  EXPECT_EQ((*listed)[1].id, "c");
}

TEST(OrbelaCalendar, FreeAndBusyTimes) {
  OrbelaWorld world;
  world.fake.set_state({{"frei", {{"grace@example.org", json::array({{{"von", "2026-12-17T09:00:00Z"},
                                                                      {"bis", "2026-12-17T10:00:00Z"},
                                                                      {"art", "vorbehalt"}}})}}}});
  auto client = world.client();
  auto got = client.busy({"grace@example.org", "Niemand@Example.org"}, 0, 1500);
  ASSERT_TRUE(got.has_value()) << got.error().message;
  EXPECT_EQ(*got, (std::vector<model::Busy>{
                      {"grace@example.org", {{1797498000000, 1797501600000, model::ShowAs::Tentative}}, false},
                      {"Niemand@Example.org", {}, true}}));
  EXPECT_EQ(json::parse(world.to("/api/kalender/frei").at(0)["body"].get<std::string>()),
            (json{{"adressen", {"grace@example.org", "Niemand@Example.org"}},
                  {"von", "1970-01-01T00:00:00.000Z"},
                  {"bis", "1970-01-01T00:00:01.500Z"}}));
  world.fake.script({{"path", "/api/kalender/frei"}, {"body", "kaputt"}});
  EXPECT_TRUE(client.busy({}, 0, 1)->empty());
}

}  // namespace
}  // namespace postiva_test
