// The news stream: what each line means, and `wait` against the fake's event stream (events,
// comments, broken bytes, early ends, refused statuses, the stream's life, the pacing of
// reconnections and of Sync news).
#include <gtest/gtest.h>

#include "postiva/engine/orbela/stream.h"
#include "orbela_connection_world.h"

namespace postiva_test {
namespace {

using postiva::backend::Error;
namespace orbela = postiva::orbela;
namespace model = postiva::model;
using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr const char* STROM = "/api/mail/strom";

struct StreamLineCase {
  const char* line;
  orbela::LineKind kind;
  std::optional<model::Push> push;
};

TEST(OrbelaStream, EachLineMeansWhatItSays) {
  using K = orbela::LineKind;
  const std::vector<StreamLineCase> cases = {
      {"data: {\"typ\":\"neu\",\"postfach_id\":\"pf-1\"}\n", K::News, model::push::New{"pf-1", "", "", ""}},
      {"data:{\"typ\":\"neu\",\"postfach_id\":\"p\",\"von\":\"Grace\",\"betreff\":\"Hallo\",\"faden_id\":\"f-9\"}\r\n",
       K::News, model::push::New{"p", "Grace", "Hallo", "f-9"}},
      {"data: {\"typ\":\"geaendert\",\"postfach_id\":\"pf-2\",\"von\":\"x\"}\n", K::News, model::push::Changed{"pf-2"}},
      {"data: {\"typ\":\"kalender\"}\n", K::News, model::push::Calendar{}},
      {"data:  {\"typ\":\"sync\"}  \n", K::News, model::push::Sync{}},
      {"data: {\"typ\":\"kalender\"}", K::News, model::push::Calendar{}},  // last line without its line feed
      {"data: {\"typ\":\"NEU\"}\n", K::Skip, std::nullopt},
      {"data: {\"typ\":\"anders\"}\n", K::Skip, std::nullopt},
      {"data: {\"typ\":3}\n", K::Skip, std::nullopt},
      {"data: {\"postfach_id\":\"pf-1\"}\n", K::Skip, std::nullopt},
      {"data: {\"typ\":\"sync\"} x\n", K::Skip, std::nullopt},
      {"data: {\"typ\":\"sync\"}{}\n", K::Skip, std::nullopt},
      {"data: [\"sync\"]\n", K::Skip, std::nullopt},
      {"data: {\"typ\":\n", K::Skip, std::nullopt},
      {"data:\n", K::Skip, std::nullopt},
      {"data: \n", K::Skip, std::nullopt},
      {"Data: {\"typ\":\"sync\"}\n", K::Skip, std::nullopt},
      {"event: neu\n", K::Skip, std::nullopt},
      {"id: 17\n", K::Skip, std::nullopt},
      {"\n", K::Skip, std::nullopt},
      {"abc\n", K::Skip, std::nullopt},
      {":\n", K::KeepAlive, std::nullopt},
      {":x\n", K::KeepAlive, std::nullopt},
      {": ping\n", K::KeepAlive, std::nullopt},
      {":data: {\"typ\":\"sync\"}\n", K::KeepAlive, std::nullopt},
      {"data: {\"typ\":\"neu\",\"betreff\":\"\xff\"}\n", K::Broken, std::nullopt},
      {": \xc3\n", K::Broken, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    auto got = orbela::stream_line(c.line);
    EXPECT_EQ(got.kind, c.kind);
    EXPECT_EQ(got.push, c.push);
  }
}

TEST(OrbelaStream, LifeAndPauses) {
  using std::chrono::seconds;
  for (auto [limit, life] : std::vector<std::pair<std::uint32_t, long>>{{25, 45}, {60, 75}, {0, 45}, {30, 45}, {31, 46}})
    EXPECT_EQ(orbela::receive_limit(limit), seconds(life)) << limit;
  for (auto [ends, ms] : std::vector<std::pair<unsigned, long>>{{0, 0}, {1, 1000}, {2, 2000}, {5, 16000}, {6, 30000}, {40, 30000}})
    EXPECT_EQ(orbela::reconnect_pause(ends), std::chrono::milliseconds(ms)) << ends;
}

// Lines come whole whatever the pieces the bytes arrive in; a line without its line feed waits.
TEST(OrbelaStreamBuffer, LinesAcrossPiecesAndTheRestWithoutALineFeed) {
  orbela::LineBuffer b;
  EXPECT_FALSE(b.next_line());
  b.append("data: {\"ty");
  EXPECT_FALSE(b.next_line());
  b.append("p\":\"sync\"}\n: ping\n\nend");
  EXPECT_EQ(b.next_line(), std::optional<std::string_view>("data: {\"typ\":\"sync\"}\n"));
  EXPECT_EQ(b.next_line(), std::optional<std::string_view>(": ping\n"));
  EXPECT_EQ(b.next_line(), std::optional<std::string_view>("\n"));
  EXPECT_FALSE(b.next_line());
  EXPECT_EQ(b.rest(), "end");
  EXPECT_EQ(b.size(), 3u);
  b.append(" of it\n");
  EXPECT_EQ(b.next_line(), std::optional<std::string_view>("end of it\n"));
  EXPECT_TRUE(b.empty());
  b.append("x");
  b.clear();
  EXPECT_TRUE(b.empty());
  EXPECT_FALSE(b.next_line());
}

// A burst of 200,000 short lines, arriving at once or in the pieces libcurl hands over, read
// line by line: the bytes moved to drop what was read stay within the bytes of the burst
// (removing each line from the front moves the rest every time, tens of gigabytes here).
TEST(OrbelaStreamBuffer, ABurstOfShortLinesMovesEachByteAtMostOnce) {
  std::string burst;
  constexpr std::size_t LINES = 200'000;
  for (std::size_t i = 0; i < LINES; ++i) burst += ":" + std::to_string(i % 1000) + "\n";
  for (const std::size_t piece : {burst.size(), std::size_t{8192}, std::size_t{7}}) {
    SCOPED_TRACE(piece);
    orbela::LineBuffer b;
    std::size_t lines = 0, bytes = 0;
    bool in_order = true;
    for (std::size_t at = 0; at < burst.size(); at += piece) {
      b.append(std::string_view(burst).substr(at, piece));
      while (auto line = b.next_line()) {
        in_order = in_order && *line == ":" + std::to_string(lines % 1000) + "\n";
        ++lines;
        bytes += line->size();
      }
    }
    EXPECT_TRUE(in_order);
    EXPECT_EQ(lines, LINES);
    EXPECT_EQ(bytes, burst.size());
    EXPECT_TRUE(b.empty());
    EXPECT_LE(b.moved(), burst.size());
  }
}

std::string data(const json& object) { return "data: " + object.dump() + "\n"; }

using Pushed = std::optional<model::Push>;
const Pushed SYNC = model::push::Sync{};
const Pushed CALENDAR = model::push::Calendar{};
const Pushed NOTHING;

// What one call of `wait` gave; a failure fails the test.
Pushed waited(orbela::OrbelaBackend& client) {
  auto got = client.wait(25);
  if (!got) {
    ADD_FAILURE() << "wait failed: " << got.error().message;
    return std::nullopt;
  }
  return *got;
}

struct StreamWorld : OrbelaWorld {
  StreamWorld() { orbela::test_hooks::set_stream_times(0ms, 50ms, 0ms); }
  ~StreamWorld() { orbela::test_hooks::set_stream_times(0ms, 0ms, 0ms); }
  void connections(const json& list) { fake.set_state({{"strom", list}}); }
};

TEST(OrbelaStream, ConnectsWithSyncThenReadsEventsAndComments) {
  StreamWorld world;
  world.connections(json::array({{{"zeilen", {": vor dem ersten\n", "event: neu\n",
                                             data({{"typ", "neu"}, {"postfach_id", "pf-1"}, {"von", "Grace"},
                                                   {"betreff", "Grüße"}, {"faden_id", "f-1"}}),
                                             "\n", data({{"typ", "NEU"}}), "data: {\"typ\":\n", "data: \"sync\"}\n",
                                             data({{"typ", "geaendert"}, {"postfach_id", "pf-2"}}), ":ping\n",
                                             data({{"typ", "kalender"}})}},
                                  {"offen", 10}}}));
  auto client = world.client();
  const std::vector<std::optional<model::Push>> want = {
      model::push::Sync{}, std::nullopt, model::push::New{"pf-1", "Grace", "Grüße", "f-1"},
      model::push::Changed{"pf-2"}, std::nullopt, model::push::Calendar{}};
  for (std::size_t i = 0; i < want.size(); ++i) {
    auto got = client.wait(25);
    ASSERT_TRUE(got.has_value()) << i << ": " << got.error().message;
    EXPECT_EQ(*got, want[i]) << i;
  }
  auto requests = world.to(STROM);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]["method"], "GET");
  EXPECT_EQ(requests[0]["headers"]["accept"], "text/event-stream");
  EXPECT_TRUE(requests[0]["headers"]["authorization"].get<std::string>().starts_with("Bearer acc-"));
  EXPECT_NE(requests[0]["headers"]["user-agent"].get<std::string>().find("Postiva"), std::string::npos);
}

TEST(OrbelaStream, BrokenBytesAndEndsCloseTheStreamAndTheNextCallReconnects) {
  StreamWorld world;
  world.connections(json::array({
      {{"zeilen", {data({{"typ", "kalender"}}), {{"hex", "646174613a207b7d20ff0a"}}, data({{"typ", "kalender"}})}},
       {"offen", 10}},
      {{"zeilen", {data({{"typ", "geaendert"}, {"postfach_id", "x"}}), "data: {\"typ\":\"kalender\"}"}}},
      {{"zeilen", json::array()}},
      {{"zeilen", {":hallo\n"}}, {"offen", 10}},
  }));
  auto client = world.client();
  const std::vector<std::optional<model::Push>> want = {
      model::push::Sync{}, model::push::Calendar{}, std::nullopt,                       // broken line
      model::push::Sync{}, model::push::Changed{"x"}, model::push::Calendar{}, std::nullopt,  // ended
      model::push::Sync{}, std::nullopt,                                                 // ended at once
      model::push::Sync{}, std::nullopt};
  for (std::size_t i = 0; i < want.size(); ++i) {
    auto got = client.wait(25);
    ASSERT_TRUE(got.has_value()) << i << ": " << got.error().message;
    EXPECT_EQ(*got, want[i]) << i;
  }
  EXPECT_EQ(world.to(STROM).size(), 4u);
}

TEST(OrbelaStream, StreamsThatEndAtOnceAreReopenedEverMoreSlowly) {
  StreamWorld world;
  orbela::test_hooks::set_stream_times(0ms, 200ms, 0ms);
  world.connections(json::array({{{"zeilen", json::array()}}, {{"zeilen", json::array()}},
                                 {{"zeilen", json::array()}}, {{"zeilen", {":x\n"}}, {"offen", 10}}}));
  auto client = world.client();
  ASSERT_EQ(waited(client), SYNC);
  ASSERT_EQ(waited(client), NOTHING);
  // Two quick ends before the third connection: 200 ms, then 400 ms.
  auto before = Clock::now();
  ASSERT_EQ(waited(client), SYNC);
  ASSERT_EQ(waited(client), NOTHING);
  ASSERT_EQ(waited(client), SYNC);
  EXPECT_GE(Clock::now() - before, 600ms);
  EXPECT_EQ(world.to(STROM).size(), 3u);
}

TEST(OrbelaStream, SyncNewsInABurstBecomeOneReload) {
  StreamWorld world;
  orbela::test_hooks::set_stream_times(0ms, 50ms, 500ms);
  json sync = data({{"typ", "sync"}});
  world.connections(json::array({{{"zeilen", {sync, sync, sync, ":ping\n", {{"pause", 1.5}}, data({{"typ", "kalender"}})}},
                                  {"offen", 10}}}));
  auto client = world.client();
  ASSERT_EQ(waited(client), SYNC);
  // The three Sync news came right after the connection's own: held back, the keep-alive ends the call.
  EXPECT_EQ(waited(client), NOTHING);
  // Once the gap has passed the held one is given, while the stream is still quiet.
  auto before = Clock::now();
  EXPECT_EQ(waited(client), SYNC);
  EXPECT_LT(Clock::now() - before, 1400ms);
  EXPECT_EQ(waited(client), CALENDAR);
  EXPECT_EQ(world.to(STROM).size(), 1u);
}

TEST(OrbelaStream, TheStreamLivesItsTimeEvenWhileNewsKeepComing) {
  StreamWorld world;
  orbela::test_hooks::set_stream_times(1500ms, 50ms, 0ms);
  json lines = json::array();
  for (int i = 0; i < 40; ++i) {
    lines.push_back(data({{"typ", "kalender"}}));
    lines.push_back({{"pause", 0.1}});
  }
  world.connections(json::array({{{"zeilen", lines}}, {{"zeilen", {":x\n"}}, {"offen", 10}}}));
  auto client = world.client();
  auto opened = Clock::now();
  ASSERT_EQ(waited(client), SYNC);
  int events = 0;
  for (;;) {
    auto r = client.wait(25);
    ASSERT_TRUE(r.has_value());
    if (!*r) break;
    EXPECT_EQ(*r, CALENDAR);
    ++events;
  }
  EXPECT_GE(Clock::now() - opened, 1400ms);
  EXPECT_LT(events, 40);
  EXPECT_EQ(waited(client), SYNC);
  EXPECT_EQ(world.to(STROM).size(), 2u);
}

// A stream with nothing to say keeps the news thread asleep until the stream's life ends: one
// wait, besides the few that libcurl's own timers end just after the answer, not one a second.
TEST(OrbelaStream, AQuietStreamIsWaitedOnOnce) {
  StreamWorld world;
  orbela::test_hooks::set_stream_times(3500ms, 50ms, 0ms);
  world.connections(json::array({{{"zeilen", {": hallo\n"}}, {"offen", 10}}}));
  auto client = world.client();
  ASSERT_EQ(waited(client), SYNC);
  ASSERT_EQ(waited(client), NOTHING);  // the comment
  const std::uint64_t before = orbela::test_hooks::stream_waits();
  const auto start = Clock::now();
  ASSERT_EQ(waited(client), NOTHING);  // the end of the stream's life
  EXPECT_GE(Clock::now() - start, 3000ms);
  EXPECT_LE(orbela::test_hooks::stream_waits() - before, 4u);
}

struct StreamStatusCase {
  json script;
  Error want;
};

// The stream's own sentence for a status it cannot use: keyed, its German words as before.
postiva::backend::Error answered_with(std::string status) {
  postiva::backend::Error e = postiva::backend::said(postiva::backend::ErrorKind::Unavailable, "Orbela antwortet mit {}.", {status});
  EXPECT_EQ(e.key, "Orbela answers with {}.");
  if (plattform::interface_lang() == plattform::Lang::De) {
    EXPECT_EQ(e.message, "Orbela antwortet mit " + status + ".");
  }
  return e;
}

TEST(OrbelaStream, RefusedStreamsAreTheirErrors) {
  const std::vector<StreamStatusCase> cases = {
      {{{"status", 401}, {"json", {{"error", "Abgelaufen."}}}}, postiva::backend::expired()},
      {{{"status", 404}, {"json", {{"error", "Weg."}}}}, postiva::backend::no_mailbox()},
      {{{"status", 204}, {"body", ""}}, answered_with("204")},
      {{{"status", 503}, {"json", {{"error", "Wartung."}}}}, answered_with("503")},
      {{{"status", 302}, {"headers", {{"Location", "/api/mail/anderswo"}}}}, answered_with("302")},
      {{{"fault", "reset"}}, postiva::backend::unavailable(std::string(orbela::NOT_REACHABLE))},
  };
  StreamWorld world;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script.dump());
    world.fake.clear();
    auto client = world.client();
    json s = c.script;
    s["path"] = STROM;
    world.fake.script(s);
    auto got = client.wait(25);
    ASSERT_FALSE(got.has_value());
    EXPECT_EQ(got.error(), c.want);
    // No renewed attempt, not even after a refused token.
    EXPECT_EQ(world.to(STROM).size(), 1u);
  }
}

TEST(OrbelaStream, ARefusedTokenIsReportedSoTheNextConnectionRenewsIt) {
  StreamWorld world;
  auto client = world.client();
  world.fake.script({{"path", STROM}, {"status", 401}, {"body", ""}});
  ASSERT_FALSE(client.wait(25).has_value());
  world.connections(json::array({{{"zeilen", {":x\n"}}, {"offen", 5}}}));
  ASSERT_EQ(waited(client), SYNC);
  auto requests = world.to(STROM);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_NE(requests[0]["headers"]["authorization"], requests[1]["headers"]["authorization"]);
}

TEST(OrbelaStream, AnEndlessLineClosesTheStream) {
  StreamWorld world;
  world.connections(json::array({{{"zeilen", {"data: ", {{"fuell", 3 << 20}}, "\n", data({{"typ", "kalender"}})}}, {"offen", 10}},
                                 {{"zeilen", {":x\n"}}, {"offen", 10}}}));
  auto client = world.client();
  EXPECT_EQ(waited(client), SYNC);
  // The line is not held whole: the stream is given up before its line feed comes.
  EXPECT_EQ(waited(client), NOTHING);
  EXPECT_EQ(waited(client), SYNC);
  EXPECT_EQ(world.to(STROM).size(), 2u);
}

TEST(OrbelaStream, SignedOutOpensNothing) {
  StreamWorld world;
  orbela::OrbelaBackend client(world.handle());
  auto got = client.wait(25);
  ASSERT_FALSE(got.has_value());
  EXPECT_EQ(got.error(), postiva::backend::expired());
  EXPECT_TRUE(world.to(STROM).empty());
}

}  // namespace
}  // namespace postiva_test
