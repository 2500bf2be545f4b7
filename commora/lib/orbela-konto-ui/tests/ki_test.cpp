// The assistant chat against a scripted service: answers into history and entries, tool calls
// run through the allow-list and fed back, the hard stop after the last exchange with tools,
// confirmations, stopping, availability and sign-out.
#include <gtest/gtest.h>

#include "ki_netz.h"
#include "konto_ui/ki.h"
#include "plattform/log.h"

namespace konto_ui::ki {
namespace {

using namespace testing;
using Art = Eintrag::Art;

// The program's side: a document of cells the tools change, and every call it ran.
struct Programm {
  std::vector<Aufruf> gelaufen;
  std::map<std::string, std::string> zellen;
  Werkzeugkasten kasten() {
    Werkzeugkasten k;
    k.frei = {"set_cell", "get_cell"};
    k.ausfuehren = [this](const Aufruf& a) {
      gelaufen.push_back(a);
      std::string cell = a.args.is_object() && a.args.contains("cell") ? a.args["cell"].get<std::string>() : "";
      if (a.name == "set_cell") {
        zellen[cell] = a.args.value("value", "");
        return Ergebnis{a.id, "ok", false, false};
      }
      if (a.name == "get_cell") {
        if (!zellen.contains(cell)) return Ergebnis{a.id, "leer", true, false};
        return Ergebnis{a.id, zellen[cell], false, false};
      }
      return Ergebnis{a.id, "geteilt", false, false};
    };
    k.kontext = [] { return std::string("Blatt1, Auswahl A1"); };
    return k;
  }
};

// Frames of a program: collect answers, run tools, until the chat rests or asks the user.
void spielen(Chat& c, Programm& prog) {
  Werkzeugkasten k = prog.kasten();
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(warten(c));
    c.ausfuehren(nullptr, k);
    if (!c.laufend) return;
  }
  FAIL() << "the chat never rested";
}

std::vector<std::string> rollen(const std::vector<Json>& verlauf) {
  std::vector<std::string> out;
  for (const Json& m : verlauf) out.push_back(m.value("role", "?") + (m.contains("tool_calls") ? "+calls" : ""));
  return out;
}

TEST(KiChat, MultiRoundExchangeFeedsResultsBack) {
  auto netz = std::make_shared<SkriptNetz>();
  netz->antwort(Json{{"text", "Ich setze die Summe."},
                     {"aufrufe", {aufruf("c1", "set_cell", {{"cell", "B4"}, {"value", "=SUMME(B1:B3)"}}),
                                  aufruf("c2", "get_cell", {{"cell", "B4"}})}}});
  netz->antwort(Json{{"aufrufe", {aufruf("c3", "get_cell", {{"cell", "Z9"}})}}});
  netz->antwort(Json{{"text", "  Fertig: B4 hat die Summe.\n"}});
  Chat c = bereit(netz);
  Programm prog;
  c.senden(nullptr, "  Summe unter B1:B3  ", "Blatt1");
  spielen(c, prog);

  ASSERT_EQ(prog.gelaufen.size(), 3u);
  EXPECT_EQ(prog.zellen["B4"], "=SUMME(B1:B3)");
  EXPECT_EQ(c.runden, 3u);
  EXPECT_TRUE(c.leerlauf());
  EXPECT_EQ(c.eintraege, (std::vector<Eintrag>{{Art::Frage, "Summe unter B1:B3", true},
                                               {Art::Antwort, "Ich setze die Summe.", true},
                                               {Art::Schritt, "Cell set B4", true},
                                               {Art::Schritt, "Cell read B4", true},
                                               {Art::Schritt, "Cell read Z9", false},
                                               {Art::Antwort, "Fertig: B4 hat die Summe.", true}}));
  EXPECT_EQ(rollen(c.verlauf), (std::vector<std::string>{"user", "assistant+calls", "tool", "tool", "assistant+calls",
                                                         "tool", "assistant"}));
  EXPECT_EQ(c.verlauf[5], (Json{{"content", "Fehler: leer"}, {"role", "tool"}, {"tool_call_id", "c3"}}));
  EXPECT_EQ(c.verlauf[4]["content"], "");

  auto bodies = netz->anfragen();
  ASSERT_EQ(bodies.size(), 3u);
  // The second exchange sends the first answer's calls with their results, in order.
  EXPECT_EQ(bodies[1]["messages"].size(), 4u);
  EXPECT_EQ(bodies[1]["messages"][2], (Json{{"content", "ok"}, {"role", "tool"}, {"tool_call_id", "c1"}}));
  EXPECT_EQ(bodies[1]["messages"][3]["content"], "=SUMME(B1:B3)");
  EXPECT_EQ(bodies[0]["kontext"], "Blatt1");
  EXPECT_EQ(bodies[1]["kontext"], "Blatt1, Auswahl A1");
  EXPECT_EQ(bodies[0].dump().substr(0, 30), R"({"app":"cellaro","kontext":"Bl)");
  EXPECT_EQ(bodies[2]["sprache"], "en");
  EXPECT_EQ(bodies[2]["tools"].size(), 2u);
}

TEST(KiChat, HardStopAfterTheLastExchangeWithTools) {
  auto netz = std::make_shared<SkriptNetz>();
  // A model that never stops asking, even without tools.
  netz->immer(Json{{"text", "Noch einer."}, {"aufrufe", {aufruf("x", "set_cell", {{"cell", "A1"}, {"value", "1"}})}}});
  Chat c = bereit(netz, Lang::De);
  Programm prog;
  c.senden(nullptr, "Mach weiter", "k");
  spielen(c, prog);

  EXPECT_EQ(prog.gelaufen.size(), 12u);  // the thirteenth answer's call never ran
  auto bodies = netz->anfragen();
  ASSERT_EQ(bodies.size(), 13u);
  EXPECT_EQ(bodies[11]["tools"].size(), 2u);
  EXPECT_TRUE(bodies[12]["tools"].empty());
  EXPECT_EQ(bodies[12]["messages"].back(), (Json{{"content", ZUSAMMENFASSEN}, {"role", "user"}}));
  EXPECT_EQ(bodies[12]["messages"][bodies[12]["messages"].size() - 2]["role"], "tool");
  EXPECT_TRUE(c.leerlauf());
  ASSERT_GE(c.eintraege.size(), 2u);
  EXPECT_EQ(c.eintraege.back(), (Eintrag{Art::Fehler, "Angehalten: Orbela AI wollte mehr Schritte als erlaubt.", true}));
  EXPECT_EQ(c.eintraege[c.eintraege.size() - 2], (Eintrag{Art::Antwort, "Noch einer.", true}));
  // No unanswered calls stay in the history: the next turn can go out.
  EXPECT_EQ(c.verlauf.back(), (Json{{"content", "Noch einer."}, {"role", "assistant"}}));
  netz->immer(Json{{"text", "ok"}});
  c.senden(nullptr, "Danke", "k");
  spielen(c, prog);
  EXPECT_EQ(c.runden, 1u);
  EXPECT_EQ(netz->anfragen().back()["tools"].size(), 2u);
}

TEST(KiChat, CallsOutsideTheAllowListWaitForTheUser) {
  auto netz = std::make_shared<SkriptNetz>();
  netz->antwort(Json{{"aufrufe", {aufruf("c1", "set_cell", {{"cell", "A1"}, {"value", "x"}}),
                                  aufruf("c2", "share_file", {{"with", "everyone@example.org"}}),
                                  aufruf("c3", "set_cell", {{"cell", "A2"}, {"value", "y"}})}}});
  netz->antwort(Json{{"aufrufe", {aufruf("c4", "open_url", {{"url", "https://example.org"}})}}});
  netz->antwort(Json{{"text", "Gut."}});
  Chat c = bereit(netz);
  Programm prog;
  Werkzeugkasten k = prog.kasten();
  c.senden(nullptr, "Teile das", "k");
  ASSERT_TRUE(warten(c));
  c.ausfuehren(nullptr, k);
  // The first call ran; the second waits; nothing after it ran, nothing went out.
  ASSERT_EQ(prog.gelaufen.size(), 1u);
  EXPECT_TRUE(c.rueckfrage);
  EXPECT_EQ(c.aufrufe.front().name, "share_file");
  EXPECT_FALSE(c.laufend);
  EXPECT_FALSE(c.leerlauf());
  for (int i = 0; i < 3; ++i) c.ausfuehren(nullptr, k);  // later frames: still waiting
  EXPECT_EQ(prog.gelaufen.size(), 1u);
  c.senden(nullptr, "noch was", "k");  // busy: dropped
  EXPECT_EQ(netz->anfragen().size(), 1u);

  c.ablehnen();
  c.ausfuehren(nullptr, k);
  ASSERT_EQ(prog.gelaufen.size(), 2u);
  EXPECT_EQ(prog.gelaufen[1].id, "c3");
  ASSERT_TRUE(warten(c));
  auto sent = netz->anfragen().back()["messages"];
  EXPECT_EQ(sent[3], (Json{{"content", "Fehler: " + std::string(ABGELEHNT)}, {"role", "tool"}, {"tool_call_id", "c2"}}));
  EXPECT_EQ(sent[4]["tool_call_id"], "c3");
  EXPECT_EQ(c.eintraege[2], (Eintrag{Art::Schritt, "share_file (not allowed)", false}));

  // Allowed: it runs.
  c.ausfuehren(nullptr, k);
  EXPECT_TRUE(c.rueckfrage);
  c.erlauben();
  c.ausfuehren(nullptr, k);
  ASSERT_EQ(prog.gelaufen.size(), 3u);
  EXPECT_EQ(prog.gelaufen[2].name, "open_url");
  spielen(c, prog);
  EXPECT_EQ(c.eintraege.back(), (Eintrag{Art::Antwort, "Gut.", true}));
}

TEST(KiChat, StopWhileAskingDropsTheCallsAndTheirMessage) {
  auto netz = std::make_shared<SkriptNetz>();
  netz->antwort(Json{{"text", "Erst speichern."}, {"aufrufe", {aufruf("c1", "save_file", {{"path", "/tmp/x"}})}}});
  Chat c = bereit(netz);
  Programm prog;
  c.senden(nullptr, "Los", "k");
  ASSERT_TRUE(warten(c));
  c.ausfuehren(nullptr, prog.kasten());
  ASSERT_TRUE(c.rueckfrage);
  c.erlauben();  // allowed, then stopped before the next frame ran it
  c.stopp();
  c.ausfuehren(nullptr, prog.kasten());
  EXPECT_TRUE(prog.gelaufen.empty());
  EXPECT_TRUE(c.leerlauf());
  EXPECT_FALSE(c.erlaubt);
  EXPECT_EQ(rollen(c.verlauf), (std::vector<std::string>{"user"}));
}

TEST(KiChat, AnswersAreReadLeniently) {
  struct Case {
    const char* name;
    Json antwort;
    Lang lang;
    std::vector<Eintrag> eintraege;  // after the question
    Json letzte;                     // last history message
    std::size_t offen;               // pending calls
  };
  const Case cases[] = {
      {"empty object", Json::object(), Lang::En, {{Art::Antwort, "Done.", true}},
       Json{{"content", "Done."}, {"role", "assistant"}}, 0},
      {"not an object", Json::array({1, 2}), Lang::Pl, {{Art::Antwort, "Gotowe.", true}},
       Json{{"content", "Gotowe."}, {"role", "assistant"}}, 0},
      {"blanks around", Json{{"text", "\u00a0 Hallo\u2003\n"}}, Lang::De, {{Art::Antwort, "Hallo", true}},
       Json{{"content", "Hallo"}, {"role", "assistant"}}, 0},
      {"number id", Json{{"aufrufe", {Json{{"id", 7}, {"name", "undo"}}}}}, Lang::Tr, {{Art::Antwort, "Tamamlandı.", true}},
       Json{{"content", "Tamamlandı."}, {"role", "assistant"}}, 0},
      {"empty text, one call", Json{{"text", ""}, {"aufrufe", {Json{{"id", "a"}, {"name", "undo"}}}}}, Lang::En, {},
       Json{{"content", ""}, {"role", "assistant"}, {"tool_calls", {Json{{"args", nullptr}, {"id", "a"}, {"name", "undo"}}}}},
       1},
  };
  for (const Case& k : cases) {
    auto netz = std::make_shared<SkriptNetz>();
    netz->antwort(k.antwort);
    Chat c = bereit(netz, k.lang);
    c.senden(nullptr, "frage", "k");
    ASSERT_TRUE(warten(c)) << k.name;
    std::vector<Eintrag> want{{Art::Frage, "frage", true}};
    want.insert(want.end(), k.eintraege.begin(), k.eintraege.end());
    EXPECT_EQ(c.eintraege, want) << k.name;
    EXPECT_EQ(c.verlauf.back(), k.letzte) << k.name;
    EXPECT_EQ(c.aufrufe.size(), k.offen) << k.name;
  }
}

TEST(KiChat, SendingNeedsTextAndAnIdleChat) {
  auto netz = std::make_shared<SkriptNetz>();
  netz->sperren();
  Chat c = bereit(netz);
  c.senden(nullptr, " \t\u3000\n", "k");
  EXPECT_FALSE(c.laufend);
  EXPECT_TRUE(c.eintraege.empty());
  c.senden(nullptr, "eins", "k");
  ASSERT_TRUE(c.laufend);
  c.senden(nullptr, "zwei", "k");
  EXPECT_EQ(c.eintraege.size(), 1u);
  EXPECT_EQ(c.verlauf.size(), 1u);
  netz->antwort(plattform::fail(plattform::ErrorKind::Offline, "Offline(\"no route\")"));
  netz->oeffnen();
  ASSERT_TRUE(warten(c));
  EXPECT_EQ(c.eintraege.back(), (Eintrag{Art::Fehler, "Offline(\"no route\")", true}));
  EXPECT_EQ(rollen(c.verlauf), (std::vector<std::string>{"user"}));  // the user can send again
  Chat ohne_netz = bereit(nullptr);
  ohne_netz.senden(nullptr, "hallo", "k");
  EXPECT_FALSE(ohne_netz.laufend);
  EXPECT_EQ(ohne_netz.eintraege.size(), 1u);
}

TEST(KiChat, AWorkerThatSendsNothingIsNoAnswer) {
  auto netz = std::make_shared<SkriptNetz>();
  netz->werfen();
  Chat c = bereit(netz, Lang::De);
  c.senden(nullptr, "hallo", "k");
  ASSERT_TRUE(warten(c));
  EXPECT_EQ(c.eintraege.back(), (Eintrag{Art::Fehler, "Orbela AI hat nicht geantwortet.", true}));
}

TEST(KiChat, ResultsAreCutAtACharacterBoundary) {
  std::string exact(ERGEBNIS_MAX, 'a');
  EXPECT_EQ(kuerzen(exact), exact);
  std::string more = exact + "b";
  EXPECT_EQ(kuerzen(more), exact + " … (gekürzt)");
  // "ü" takes bytes 23,999 and 24,000: it goes whole.
  std::string straddle = std::string(ERGEBNIS_MAX - 1, 'a') + "ü" + "z";
  EXPECT_EQ(kuerzen(straddle), std::string(ERGEBNIS_MAX - 1, 'a') + " … (gekürzt)");
}

TEST(KiChat, StepLines) {
  struct Case {
    Lang lang;
    Json call;
    std::string line;
  };
  std::string s41(41, 'x');
  const Case cases[] = {
      {Lang::En, aufruf("1", "set_cell", {{"cell", "B2"}, {"range", "A1:A3"}}), "Cell set B2"},
      {Lang::En, aufruf("1", "set_cell", {{"cell", 12}, {"range", "A1:A3"}}), "Cell set 12"},
      {Lang::En, aufruf("1", "set_cell", {{"cell", s41}, {"range", "A1:A3"}}), "Cell set A1:A3"},
      {Lang::En, aufruf("1", "set_cell", {{"cell", ""}, {"text", "Hi"}}), "Cell set Hi"},
      {Lang::En, aufruf("1", "set_cell", Json::array({"B2"})), "Cell set"},
      {Lang::De, aufruf("1", "execute_command", {{"command", "fett"}}), "Befehl ausgeführt fett"},
      {Lang::Pl, aufruf("1", "inspect_workbook"), "Przejrzano dokument"},
      {Lang::Tr, aufruf("1", "zelle_setzen", {{"id", 3.5}}), "zelle_setzen 3.5"},
      {Lang::En, Json{{"id", "1"}, {"name", 5}, {"args", {{"slide", 2}}}}, " 2"},
  };
  for (const Case& k : cases) EXPECT_EQ(schritt_zeile(k.lang, k.call), k.line) << k.call.dump();
}

TEST(KiChat, AResultWithoutItsCallGetsNoStepLine) {
  auto netz = std::make_shared<SkriptNetz>();
  netz->immer(Json{{"text", "ok"}});
  Chat c = bereit(netz);
  c.verlauf = {Json{{"content", "x"}, {"role", "user"}}};
  c.fortsetzen(nullptr, {Ergebnis{"nirgends", "text", false, false}}, "k");
  EXPECT_TRUE(c.eintraege.empty());
  EXPECT_EQ(c.verlauf.back(), (Json{{"content", "text"}, {"role", "tool"}, {"tool_call_id", "nirgends"}}));
  ASSERT_TRUE(warten(c));
}

TEST(KiChat, AvailabilityAndSignOut) {
  auto netz = std::make_shared<SkriptNetz>();
  netz->verfuegbar(false);
  Chat c;
  c.netz = netz;
  c.offen = true;
  c.angemeldet(nullptr, false, 0);
  EXPECT_EQ(c.zustand, Verfuegbarkeit::Unbekannt);  // signed out: no check
  EXPECT_FALSE(c.pruefung);
  c.angemeldet(nullptr, true, 1);
  EXPECT_EQ(c.zustand, Verfuegbarkeit::Pruefung);
  ASSERT_TRUE(warten(c, true, 2));
  EXPECT_EQ(c.zustand, Verfuegbarkeit::Nein);
  EXPECT_FALSE(c.offen);
  EXPECT_EQ(c.geprueft_um, 2);
  c.angemeldet(nullptr, true, 602);
  EXPECT_FALSE(c.pruefung);  // not yet 600 seconds past
  c.angemeldet(nullptr, false, 700);
  c.angemeldet(nullptr, false, 700);
  EXPECT_FALSE(c.pruefung);  // signed out
  EXPECT_EQ(netz->pruefungen(), 1);

  netz->verfuegbar(plattform::fail(plattform::ErrorKind::Offline, "Offline(\"x\")"));
  c.angemeldet(nullptr, true, 800);
  ASSERT_TRUE(warten(c, true, 801));
  EXPECT_EQ(c.zustand, Verfuegbarkeit::Nein);
  netz->verfuegbar(true);
  c.angemeldet(nullptr, true, 1402);
  ASSERT_TRUE(warten(c, true, 1402));
  EXPECT_EQ(c.zustand, Verfuegbarkeit::Ja);
  EXPECT_EQ(netz->pruefungen(), 3);

  // Signing out during an exchange empties the conversation; the late answer changes nothing.
  netz->sperren();
  netz->antwort(Json{{"text", "spät"}});
  c.offen = true;
  c.senden(nullptr, "hallo", "k");
  ASSERT_TRUE(c.laufend);
  c.angemeldet(nullptr, false, 1500);
  EXPECT_FALSE(c.laufend);
  EXPECT_TRUE(c.eintraege.empty());
  EXPECT_TRUE(c.verlauf.empty());
  EXPECT_FALSE(c.offen);
  EXPECT_EQ(c.zustand, Verfuegbarkeit::Unbekannt);
  netz->oeffnen();
  // The worker holds a copy of the service until it sent the late answer.
  ASSERT_TRUE(testsupport::eventually([&] { return netz.use_count() == 2; }));  // ours and the chat's
  c.angemeldet(nullptr, false, 1501);
  EXPECT_TRUE(c.eintraege.empty());
}

std::vector<std::string> geloggt;
void merken(std::string_view target, plattform::log::Level level, std::string_view message) {
  if (level == plattform::log::Level::Info) geloggt.push_back(std::string(target) + " " + std::string(message));
}

TEST(KiChat, AFailedCheckIsLogged) {
  auto netz = std::make_shared<SkriptNetz>();
  netz->verfuegbar(plattform::fail(plattform::ErrorKind::SignedOut, "SignedOut"));
  plattform::log::set_filter("info");
  plattform::log::set_sink(merken);
  geloggt.clear();
  Chat c;
  c.netz = netz;
  ASSERT_TRUE(warten(c, true, 5));
  plattform::log::set_sink(nullptr);
  plattform::log::set_filter("warn");
  EXPECT_EQ(c.zustand, Verfuegbarkeit::Nein);
  EXPECT_EQ(geloggt, std::vector<std::string>{"orbela_konto_ui::ki orbela ki: SignedOut"});
}

TEST(KiChat, NewConversationKeepsStateAndOpenness) {
  auto netz = std::make_shared<SkriptNetz>();
  netz->immer(Json{{"text", "ok"}});
  Chat c = bereit(netz);
  c.offen = true;
  c.senden(nullptr, "hallo", "k");
  ASSERT_TRUE(warten(c));
  c.eingabe = "entwurf";
  c.neu();
  EXPECT_TRUE(c.eintraege.empty());
  EXPECT_TRUE(c.verlauf.empty());
  EXPECT_TRUE(c.eingabe.empty());
  EXPECT_TRUE(c.offen);
  EXPECT_EQ(c.runden, 1u);
  EXPECT_EQ(c.zustand, Verfuegbarkeit::Ja);
}

TEST(KiChat, TextsAndIndicator) {
  EXPECT_EQ(t(Lang::De, "Ask Orbela AI…"), "Orbela AI fragen …");
  EXPECT_EQ(t(Lang::Tr, "Stop"), "Durdur");
  EXPECT_EQ(t(Lang::Pl, "Don't allow"), "Nie zezwalaj");
  EXPECT_EQ(t(Lang::En, "Send"), "Send");
  const std::pair<double, int> stops[] = {{0, 0}, {0.34, 1}, {0.67, 2}, {1.0, 3}, {1.34, 0}, {2.1, 2}};
  for (auto [s, n] : stops) EXPECT_EQ(punkte(s), n) << s;
  EXPECT_EQ(argumente_kurz(Json{{"path", "/home/ada/x.xlsx"}}), R"({"path":"/home/ada/x.xlsx"})");
  EXPECT_EQ(argumente_kurz(Json(std::string(300, 'a'))).size(), 240u + std::string("…").size());
}

}  // namespace
}  // namespace konto_ui::ki
