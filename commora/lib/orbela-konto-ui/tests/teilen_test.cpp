// Sharing requests and records: paths and bodies, the readers, the workers' answers and the
// dialog's intake, driven by a scripted service.
#include <gtest/gtest.h>

#include "fake_netz.h"
#include "konto_ui/teilen.h"
#include "konto_ui/teilen_ansicht.h"

namespace konto_ui::teilen {
namespace {

using testing::FakeNetz;
using testing::wait_idle;

struct Fixture : ::testing::Test {
  std::shared_ptr<FakeNetz> netz = std::make_shared<FakeNetz>();
  void loaded_answers(std::string_view id = "abcd") {
    netz->answer("GET", shares_path(id), testing::shares_answer());
    netz->answer("GET", std::string(RECIPIENTS_PATH), testing::recipients_answer());
  }
  Dialog geladen(Lang lang = Lang::En) {
    loaded_answers();
    Dialog d = Dialog::neu(netz, "abcd", "Plan.xlsx", lang, nullptr, testsupport::own_threads());
    EXPECT_TRUE(wait_idle(d));
    EXPECT_TRUE(d.geladen);
    return d;
  }
};

TEST(Paths, IdsAreReduced) {
  EXPECT_EQ(reduce_id("ab/../c d:é"), "abcd");
  EXPECT_EQ(reduce_id("A-z_09"), "A-z_09");
  EXPECT_EQ(shares_path("abcd"), "/api/dateien/abcd/freigaben");
  EXPECT_EQ(revoke_path("f1", true, "r/1?x"), "/api/dateien/f1/freigaben/raum/r1x");
  EXPECT_EQ(revoke_path("f1", false, "p-2"), "/api/dateien/f1/freigaben/person/p-2");
}

TEST(Paths, ShareBodyIsCompactWithSortedKeys) {
  EXPECT_EQ(share_body({{"p-2", false}, {"r-1", true}}, Recht::Bearbeiten).dump(),
            R"({"empfaenger":[{"art":"person","id":"p-2"},{"art":"raum","id":"r-1"}],"recht":"bearbeiten"})");
  EXPECT_EQ(share_body({}, Recht::Ansehen).dump(), R"({"empfaenger":[],"recht":"ansehen"})");
}

TEST(Readers, Shares) {
  Json a = Json::parse(R"({"freigaben": [
    {"id": "r", "name": "Gone chat", "art": "raum", "weg": true, "anzahl": 3},
    {"id": "k", "name": "Kanal ohne Zahl", "art": "raum", "raum_art": "kanal"},
    {"id": "k1", "name": "Kanal", "art": "raum", "raum_art": "kanal", "anzahl": 1},
    {"id": "p", "name": "Ada", "recht": "Bearbeiten", "email": "ada@x"},
    {"id": 5, "name": "bad id"},
    "not an object",
    {"id": "q", "name": "Quiet", "weg": "true", "recht": "bearbeiten"}
  ]})");
  auto de = freigaben_lesen(Lang::De, a);
  ASSERT_EQ(de.size(), 5u);
  EXPECT_TRUE(de[0].raum);
  EXPECT_TRUE(de[0].weg);
  EXPECT_EQ(de[0].zeile, "Diesen Chat gibt es nicht mehr, oder Sie sind dort nicht mehr dabei");
  EXPECT_EQ(de[1].zeile, "Kanal");
  EXPECT_EQ(de[2].zeile, "Kanal · 1 Person");
  EXPECT_FALSE(de[3].bearbeiten);  // capital B reads as viewing
  EXPECT_EQ(de[3].zeile, "ada@x");
  EXPECT_FALSE(de[4].weg);  // only the JSON value true
  EXPECT_TRUE(de[4].bearbeiten);
  EXPECT_TRUE(freigaben_lesen(Lang::En, Json()).empty());
  EXPECT_TRUE(freigaben_lesen(Lang::En, Json::parse(R"({"freigaben": {}})")).empty());
}

TEST(Readers, CandidatesChatsFirst) {
  Json a = Json::parse(R"({
    "personen": [{"id": "p1", "name": "Ada", "email": "a@x"}, {"id": "p2", "name": "Bo"}, {"id": "p3", "name": "Cy"}],
    "raeume": [{"id": "r1", "titel": "Team", "art": "gruppe", "anzahl": 4, "andere": 3},
               {"id": "r2", "titel": "Zwei", "art": "direkt", "andere": -1}, {"titel": "no id"}]})");
  auto k = read_candidates(Lang::En, a);
  ASSERT_EQ(k.size(), 5u);
  EXPECT_TRUE(k[0].raum);
  EXPECT_EQ(k[0].zeile, "Group · 4 people");
  EXPECT_EQ(k[0].andere, 3u);
  EXPECT_TRUE(k[1].direkt);
  EXPECT_EQ(k[1].andere, 0u);
  EXPECT_EQ(k[1].zeile, "One-to-one chat · 0 people");
  EXPECT_FALSE(k[2].raum);
  EXPECT_EQ(k[2].zeile, "a@x");
  EXPECT_EQ(k[3].zeile, "");
}

TEST_F(Fixture, LoadFillsTheDialog) {
  loaded_answers();
  Dialog d = Dialog::neu(netz, "ab/../c d:é", "Plan.xlsx", Lang::En, nullptr, testsupport::own_threads());
  EXPECT_TRUE(d.busy());
  ASSERT_TRUE(wait_idle(d));
  EXPECT_TRUE(d.geladen);
  EXPECT_EQ(d.datei_name, "Plan 2027.xlsx");
  EXPECT_EQ(d.freigaben.size(), 3u);
  EXPECT_EQ(d.kandidaten.size(), 6u);
  auto calls = netz->aufrufe();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].path, "/api/dateien/abcd/freigaben");
  EXPECT_EQ(calls[1].path, "/api/dateien/empfaenger");
}

TEST_F(Fixture, AnIdEmptyAfterReductionIsRefusedBeforeAnyRequest) {
  Dialog d = Dialog::neu(netz, "/../é", "x", Lang::De, nullptr, testsupport::own_threads());
  EXPECT_FALSE(d.busy());
  ASSERT_TRUE(d.fehler);
  EXPECT_EQ(*d.fehler, "Diese Datei hat keine Orbela-Datei-ID und lässt sich deshalb nicht teilen.");
  d.setzen(nullptr, {{"p", false}}, Recht::Ansehen);
  d.entziehen(nullptr, "p", false);
  EXPECT_FALSE(d.busy());
  EXPECT_EQ(netz->count(), 0u);
}

TEST(Dialog, WithoutAServiceNothingIsAsked) {
  Dialog d = Dialog::neu(nullptr, "f", "x", Lang::De, nullptr, testsupport::own_threads());
  EXPECT_FALSE(d.busy());
  EXPECT_EQ(d.fehler, "Keine Verbindung zu Orbela.");
}

TEST_F(Fixture, ARemovalWithoutARecipientIdIsRefused) {
  Dialog d = geladen();
  d.entziehen(nullptr, "/é/", false);
  EXPECT_FALSE(d.busy());
  EXPECT_TRUE(d.fehler);
  EXPECT_EQ(netz->count(), 2u);
}

struct FailureCase {
  plattform::Error f;
  std::string_view want;
};

TEST_F(Fixture, LoadErrorsAndTheirTexts) {
  const FailureCase cases[] = {
      {{plattform::ErrorKind::NotFound, "Not Found"}, "Dieses Orbela kann Dateien noch nicht teilen."},
      {{plattform::ErrorKind::NotFound, "whatever"}, "Dieses Orbela kann Dateien noch nicht teilen."},
      {{plattform::ErrorKind::Refused, "Not found"}, "Not found"},
      {{plattform::ErrorKind::Offline, "No connection to Orbela."}, "Keine Verbindung zu Orbela."},
      {{plattform::ErrorKind::Refused, "Nur Besitzer"}, "Nur Besitzer"},
  };
  for (const FailureCase& c : cases) {
    auto n = std::make_shared<FakeNetz>();
    n->answer("GET", shares_path("f"), tl::unexpected(c.f));
    Dialog d = Dialog::neu(n, "f", "x", Lang::De, nullptr, testsupport::own_threads());
    ASSERT_TRUE(wait_idle(d));
    EXPECT_FALSE(d.geladen);
    ASSERT_TRUE(d.fehler);
    EXPECT_EQ(*d.fehler, c.want);
    EXPECT_EQ(n->count(), 1u);  // the recipients are not asked after a failure
  }
}

TEST_F(Fixture, ASecondLoadFailureShowsNoShares) {
  netz->answer("GET", shares_path("f"), testing::shares_answer());
  netz->answer("GET", std::string(RECIPIENTS_PATH), plattform::fail(plattform::ErrorKind::Refused, "Orbela is busy."));
  Dialog d = Dialog::neu(netz, "f", "x", Lang::En, nullptr, testsupport::own_threads());
  ASSERT_TRUE(wait_idle(d));
  EXPECT_FALSE(d.geladen);
  EXPECT_TRUE(d.freigaben.empty());
  EXPECT_EQ(d.fehler, "Orbela is busy.");
}

TEST_F(Fixture, ShareAnswerReplacesTheListAndClearsTheChoice) {
  Dialog d = geladen();
  Json after = testing::shares_answer();
  after["freigaben"].push_back({{"id", "p-3"}, {"name", "Alan Turing"}});
  netz->answer("PUT", shares_path("abcd"), after);
  d.suche = "alan";
  d.auswahl = {{"p-3", false}};
  d.fehler = "old";
  share_click(d, nullptr);  // only people: at once
  EXPECT_FALSE(d.fehler);
  EXPECT_FALSE(d.frage);
  ASSERT_TRUE(wait_idle(d));
  EXPECT_EQ(d.freigaben.size(), 4u);
  EXPECT_TRUE(d.auswahl.empty());
  EXPECT_TRUE(d.suche.empty());
  EXPECT_EQ(d.meldung, "Shared");
  auto calls = netz->aufrufe();
  EXPECT_EQ(calls.back().method, "PUT");
  EXPECT_EQ(calls.back().body->dump(), R"({"empfaenger":[{"art":"person","id":"p-3"}],"recht":"ansehen"})");
}

TEST_F(Fixture, ChatsAskFirstAndTheConfirmedRightIsKept) {
  Dialog d = geladen();
  netz->answer("PUT", shares_path("abcd"), testing::shares_answer());
  d.auswahl = {{"p-3", false}, {"r-2", true}};
  d.fehler = "old";
  share_click(d, nullptr);
  ASSERT_TRUE(d.frage);
  EXPECT_FALSE(d.fehler);
  EXPECT_EQ(netz->count(), 2u);
  std::get<frage::Chats>(*d.frage).bearbeiten = true;  // the chooser in the question
  confirmed(d, nullptr);
  EXPECT_TRUE(d.neu_bearbeiten);
  EXPECT_TRUE(d.frage);  // stays open while the request runs
  EXPECT_FALSE(escape(d));
  ASSERT_TRUE(wait_idle(d));
  EXPECT_FALSE(d.frage);
  EXPECT_EQ(netz->aufrufe().back().body->dump(),
            R"({"empfaenger":[{"art":"person","id":"p-3"},{"art":"raum","id":"r-2"}],"recht":"bearbeiten"})");
}

TEST_F(Fixture, AnErrorKeepsTheQuestionOpen) {
  Dialog d = geladen();
  netz->answer("DELETE", revoke_path("abcd", false, "p-2"), plattform::fail(plattform::ErrorKind::Refused, "Nope"));
  remove_click(d, 0);
  ASSERT_TRUE(d.frage);
  confirmed(d, nullptr);
  ASSERT_TRUE(wait_idle(d));
  EXPECT_TRUE(d.frage);
  EXPECT_EQ(d.fehler, "Nope");
  EXPECT_EQ(d.freigaben.size(), 3u);
  EXPECT_TRUE(escape(d));
  EXPECT_FALSE(d.frage);
}

TEST_F(Fixture, RightChanges) {
  Dialog d = geladen();
  netz->answer("PUT", shares_path("abcd"), testing::shares_answer());
  right_chosen(d, nullptr, 1, true);  // Edit for a chat asks first
  ASSERT_TRUE(d.frage);
  EXPECT_EQ(std::get<frage::Erlauben>(*d.frage).index, 1u);
  d.frage.reset();
  right_chosen(d, nullptr, 0, true);  // already Edit: nothing
  EXPECT_FALSE(d.busy());
  right_chosen(d, nullptr, 0, false);  // View for a person: at once
  EXPECT_TRUE(d.busy());
  ASSERT_TRUE(wait_idle(d));
  EXPECT_EQ(netz->aufrufe().back().body->dump(), R"({"empfaenger":[{"art":"person","id":"p-2"}],"recht":"ansehen"})");
}

TEST_F(Fixture, ARemovedShareIndexClosesTheQuestion) {
  Dialog d = geladen();
  d.frage = frage::Entziehen{7};
  EXPECT_TRUE(question_stale(d));
  EXPECT_FALSE(d.frage);
  d.frage = frage::Chats{};
  EXPECT_FALSE(question_stale(d));
}

TEST_F(Fixture, CandidateFilter) {
  Dialog d = geladen();
  auto titles = [&] {
    std::vector<std::string> t;
    for (std::size_t i : shown_candidates(d)) t.push_back(d.kandidaten[i].titel);
    return t;
  };
  // Team Nord (room r-1) and Grace (person p-2) already share; person r-1 is someone else.
  EXPECT_EQ(titles(), (std::vector<std::string>{"Vertrieb", "Ada Lovelace", "Alan Turing", "Rita Eins"}));
  d.suche = "   ";
  EXPECT_EQ(titles().size(), 4u);
  d.suche = "  ALAN ";
  EXPECT_EQ(titles(), (std::vector<std::string>{"Alan Turing"}));
  d.suche = "CHANNEL";  // matches the second line
  EXPECT_EQ(titles(), (std::vector<std::string>{"Vertrieb"}));
  d.suche = "grace";
  EXPECT_TRUE(titles().empty());
  toggle_choice(d, 3);
  toggle_choice(d, 4);
  EXPECT_EQ(d.auswahl.size(), 2u);
  toggle_choice(d, 3);
  EXPECT_EQ(d.auswahl, (std::vector<Empfaenger>{{"p-3", false}}));
}

TEST_F(Fixture, ANewerRequestDropsTheOlderAnswer) {
  Dialog d = geladen();
  Json first = testing::shares_answer();
  first["freigaben"] = Json::array();
  netz->answer("PUT", shares_path("abcd"), first);
  netz->answer("PUT", shares_path("abcd"), testing::shares_answer());
  netz->hold();
  d.setzen(nullptr, {{"p-3", false}}, Recht::Ansehen);
  d.setzen(nullptr, {{"p-3", false}}, Recht::Bearbeiten);
  netz->release();
  ASSERT_TRUE(wait_idle(d));
  // Each worker holds a copy of the service until it sent its answer.
  ASSERT_TRUE(testsupport::eventually([&] { return netz.use_count() == 2; }));  // ours and the dialog's
  d.take_answer();
  // Whichever request the service served first, only the newer channel was read.
  EXPECT_FALSE(d.busy());
  EXPECT_EQ(netz->count(), 4u);
}

TEST_F(Fixture, LateAnswersForAnotherFileOrAClosedDialogAreDropped) {
  loaded_answers();
  netz->hold();
  {
    Dialog closed = Dialog::neu(netz, "abcd", "x", Lang::En, nullptr, testsupport::own_threads());
  }  // closed while its load runs
  Dialog moved = Dialog::neu(netz, "abcd", "x", Lang::En, nullptr, testsupport::own_threads());
  moved.datei_id = "other";  // the host moved it to another file
  netz->release();
  ASSERT_TRUE(wait_idle(moved));
  EXPECT_FALSE(moved.geladen);
  EXPECT_TRUE(moved.freigaben.empty());
  EXPECT_FALSE(moved.fehler);
}

TEST_F(Fixture, AWorkerThatEndsWithoutAnAnswerOnlyEndsBusy) {
  Dialog d = geladen();
  auto [tx, rx] = plattform::channel<Antwort>();
  d.kanal = std::move(rx);
  { auto gone = std::move(tx); }
  EXPECT_TRUE(d.take_answer());
  EXPECT_FALSE(d.busy());
  EXPECT_FALSE(d.fehler);
}

TEST(DialogTexts, PerLanguage) {
  EXPECT_EQ(title_text(Lang::De, "Plan"), "„Plan“ teilen");
  EXPECT_EQ(title_text(Lang::Pl, "Plan"), "Udostępnij „Plan”");
  EXPECT_EQ(share_with_text(Lang::Tr, 3), "3 alıcıyla paylaş");
  EXPECT_EQ(allow_title(Lang::En, "Team"), "Allow editing for Team?");
}

}  // namespace
}  // namespace konto_ui::teilen
