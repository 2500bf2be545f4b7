// The assistant chat against a scripted service: answers into history and entries, tool calls
// run through the allow-list and fed back, the hard stop after the last exchange with tools,
// confirmations, stopping, availability and sign-out.
#include <gtest/gtest.h>

#include "../src/ki_internal.h"
#include "ki_netz.h"
#include "konto_ui/ki.h"
#include "plattform/log.h"

namespace konto_ui::ki {
namespace {

using namespace testing;
using Kind = Eintrag::Kind;

// An entry as told, without the failure it keeps for wording it again.
Eintrag told(Eintrag e) {
  e.fehler.reset();
  return e;
}

// The program's side: a document of cells the tools change, and every call it ran.
struct Programm {
  std::vector<Aufruf> ran;
  std::map<std::string, std::string> cells;
  Toolbox toolbox() {
    Toolbox k;
    k.trusted = {"set_cell", "get_cell"};
    k.ausfuehren = [this](const Aufruf& a) {
      ran.push_back(a);
      std::string cell = a.args.is_object() && a.args.contains("cell") ? a.args["cell"].get<std::string>() : "";
      if (a.name == "set_cell") {
        cells[cell] = a.args.value("value", "");
        return Ergebnis{a.id, "ok", false, false};
      }
      if (a.name == "get_cell") {
        if (!cells.contains(cell)) return Ergebnis{a.id, "leer", true, false};
        return Ergebnis{a.id, cells[cell], false, false};
      }
      return Ergebnis{a.id, "geteilt", false, false};
    };
    k.kontext = [] { return std::string("Blatt1, Auswahl A1"); };
    return k;
  }
};

// Frames of a program: collect answers, run tools, until the chat rests or asks the user.
void play(Chat& c, Programm& prog) {
  Toolbox k = prog.toolbox();
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(wait_idle(c));
    c.ausfuehren(nullptr, k);
    if (!c.laufend) return;
  }
  FAIL() << "the chat never rested";
}

std::vector<std::string> roles(const std::vector<Json>& verlauf) {
  std::vector<std::string> out;
  for (const Json& m : verlauf) out.push_back(m.value("role", "?") + (m.contains("tool_calls") ? "+calls" : ""));
  return out;
}

TEST(KiTexts, TablesAreCompleteAndKeyedByTheEnglish) {
  EXPECT_EQ(plattform::catalogue_faults(texts()), std::vector<std::string>{});
  EXPECT_EQ(plattform::catalogue_faults(step_texts()), std::vector<std::string>{});
  for (const plattform::TextRow& r : texts()) EXPECT_EQ(r.en, r.key);
  for (const plattform::TextRow& r : step_texts()) EXPECT_EQ(r.en, r.key);
}

TEST(KiChat, MultiRoundExchangeFeedsResultsBack) {
  auto netz = std::make_shared<ScriptedNetz>();
  netz->answer(Json{{"text", "Ich setze die Summe."},
                     {"aufrufe", {call_json("c1", "set_cell", {{"cell", "B4"}, {"value", "=SUMME(B1:B3)"}}),
                                  call_json("c2", "get_cell", {{"cell", "B4"}})}}});
  netz->answer(Json{{"aufrufe", {call_json("c3", "get_cell", {{"cell", "Z9"}})}}});
  netz->answer(Json{{"text", "  Fertig: B4 hat die Summe.\n"}});
  Chat c = ready(netz);
  Programm prog;
  c.senden(nullptr, "  Summe unter B1:B3  ", "Blatt1");
  play(c, prog);

  ASSERT_EQ(prog.ran.size(), 3u);
  EXPECT_EQ(prog.cells["B4"], "=SUMME(B1:B3)");
  EXPECT_EQ(c.runden, 3u);
  EXPECT_TRUE(c.idle());
  EXPECT_EQ(c.eintraege, (std::vector<Eintrag>{{Kind::Frage, "Summe unter B1:B3", true},
                                               {Kind::Antwort, "Ich setze die Summe.", true},
                                               {Kind::Schritt, "Cell set B4", true},
                                               {Kind::Schritt, "Cell read B4", true},
                                               {Kind::Schritt, "Cell read Z9", false},
                                               {Kind::Antwort, "Fertig: B4 hat die Summe.", true}}));
  EXPECT_EQ(roles(c.verlauf), (std::vector<std::string>{"user", "assistant+calls", "tool", "tool", "assistant+calls",
                                                         "tool", "assistant"}));
  EXPECT_EQ(c.verlauf[5], (Json{{"content", "Fehler: leer"}, {"role", "tool"}, {"tool_call_id", "c3"}}));
  EXPECT_EQ(c.verlauf[4]["content"], "");

  auto bodies = netz->requests();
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
  auto netz = std::make_shared<ScriptedNetz>();
  // A model that never stops asking, even without tools.
  netz->always(Json{{"text", "Noch einer."}, {"aufrufe", {call_json("x", "set_cell", {{"cell", "A1"}, {"value", "1"}})}}});
  Chat c = ready(netz, Lang::De);
  Programm prog;
  c.senden(nullptr, "Mach weiter", "k");
  play(c, prog);

  EXPECT_EQ(prog.ran.size(), 12u);  // the thirteenth answer's call never ran
  auto bodies = netz->requests();
  ASSERT_EQ(bodies.size(), 13u);
  EXPECT_EQ(bodies[11]["tools"].size(), 2u);
  EXPECT_TRUE(bodies[12]["tools"].empty());
  EXPECT_EQ(bodies[12]["messages"].back(), (Json{{"content", SUMMARIZE}, {"role", "user"}}));
  EXPECT_EQ(bodies[12]["messages"][bodies[12]["messages"].size() - 2]["role"], "tool");
  EXPECT_TRUE(c.idle());
  ASSERT_GE(c.eintraege.size(), 2u);
  EXPECT_EQ(told(c.eintraege.back()), (Eintrag{Kind::Fehler, "Angehalten: Orbela AI wollte mehr Schritte als erlaubt.", true}));
  EXPECT_EQ(c.eintraege[c.eintraege.size() - 2], (Eintrag{Kind::Antwort, "Noch einer.", true}));
  // No unanswered calls stay in the history: the next turn can go out.
  EXPECT_EQ(c.verlauf.back(), (Json{{"content", "Noch einer."}, {"role", "assistant"}}));
  netz->always(Json{{"text", "ok"}});
  c.senden(nullptr, "Danke", "k");
  play(c, prog);
  EXPECT_EQ(c.runden, 1u);
  EXPECT_EQ(netz->requests().back()["tools"].size(), 2u);
}

TEST(KiChat, CallsOutsideTheAllowListWaitForTheUser) {
  auto netz = std::make_shared<ScriptedNetz>();
  netz->answer(Json{{"aufrufe", {call_json("c1", "set_cell", {{"cell", "A1"}, {"value", "x"}}),
                                  call_json("c2", "share_file", {{"with", "everyone@example.org"}}),
                                  call_json("c3", "set_cell", {{"cell", "A2"}, {"value", "y"}})}}});
  netz->answer(Json{{"aufrufe", {call_json("c4", "open_url", {{"url", "https://example.org"}})}}});
  netz->answer(Json{{"text", "Gut."}});
  Chat c = ready(netz);
  Programm prog;
  Toolbox k = prog.toolbox();
  c.senden(nullptr, "Teile das", "k");
  ASSERT_TRUE(wait_idle(c));
  c.ausfuehren(nullptr, k);
  // The first call ran; the second waits; nothing after it ran, nothing went out.
  ASSERT_EQ(prog.ran.size(), 1u);
  EXPECT_TRUE(c.asking);
  EXPECT_EQ(c.aufrufe.front().name, "share_file");
  EXPECT_FALSE(c.laufend);
  EXPECT_FALSE(c.idle());
  for (int i = 0; i < 3; ++i) c.ausfuehren(nullptr, k);  // later frames: still waiting
  EXPECT_EQ(prog.ran.size(), 1u);
  c.senden(nullptr, "noch was", "k");  // busy: dropped
  EXPECT_EQ(netz->requests().size(), 1u);

  c.decline();
  c.ausfuehren(nullptr, k);
  ASSERT_EQ(prog.ran.size(), 2u);
  EXPECT_EQ(prog.ran[1].id, "c3");
  ASSERT_TRUE(wait_idle(c));
  auto sent = netz->requests().back()["messages"];
  EXPECT_EQ(sent[3], (Json{{"content", "Fehler: " + std::string(DECLINED)}, {"role", "tool"}, {"tool_call_id", "c2"}}));
  EXPECT_EQ(sent[4]["tool_call_id"], "c3");
  EXPECT_EQ(c.eintraege[2], (Eintrag{Kind::Schritt, "share_file (not allowed)", false}));

  // Allowed: it runs.
  c.ausfuehren(nullptr, k);
  EXPECT_TRUE(c.asking);
  c.allow();
  c.ausfuehren(nullptr, k);
  ASSERT_EQ(prog.ran.size(), 3u);
  EXPECT_EQ(prog.ran[2].name, "open_url");
  play(c, prog);
  EXPECT_EQ(c.eintraege.back(), (Eintrag{Kind::Antwort, "Gut.", true}));
}

TEST(KiChat, StopWhileAskingDropsTheCallsAndTheirMessage) {
  auto netz = std::make_shared<ScriptedNetz>();
  netz->answer(Json{{"text", "Erst speichern."}, {"aufrufe", {call_json("c1", "save_file", {{"path", "/tmp/x"}})}}});
  Chat c = ready(netz);
  Programm prog;
  c.senden(nullptr, "Los", "k");
  ASSERT_TRUE(wait_idle(c));
  c.ausfuehren(nullptr, prog.toolbox());
  ASSERT_TRUE(c.asking);
  c.allow();  // allowed, then stopped before the next frame ran it
  c.stopp();
  c.ausfuehren(nullptr, prog.toolbox());
  EXPECT_TRUE(prog.ran.empty());
  EXPECT_TRUE(c.idle());
  EXPECT_FALSE(c.allowed);
  EXPECT_EQ(roles(c.verlauf), (std::vector<std::string>{"user"}));
}

TEST(KiChat, AnswersAreReadLeniently) {
  struct Case {
    const char* name;
    Json answer;
    Lang lang;
    std::vector<Eintrag> eintraege;  // after the question
    Json last;                     // last history message
    std::size_t offen;               // pending calls
  };
  const Case cases[] = {
      {"empty object", Json::object(), Lang::En, {{Kind::Antwort, "Done.", true}},
       Json{{"content", "Done."}, {"role", "assistant"}}, 0},
      {"not an object", Json::array({1, 2}), Lang::Pl, {{Kind::Antwort, "Gotowe.", true}},
       Json{{"content", "Gotowe."}, {"role", "assistant"}}, 0},
      {"blanks around", Json{{"text", "\u00a0 Hallo\u2003\n"}}, Lang::De, {{Kind::Antwort, "Hallo", true}},
       Json{{"content", "Hallo"}, {"role", "assistant"}}, 0},
      {"number id", Json{{"aufrufe", {Json{{"id", 7}, {"name", "undo"}}}}}, Lang::Tr, {{Kind::Antwort, "Tamamlandı.", true}},
       Json{{"content", "Tamamlandı."}, {"role", "assistant"}}, 0},
      {"empty text, one call", Json{{"text", ""}, {"aufrufe", {Json{{"id", "a"}, {"name", "undo"}}}}}, Lang::En, {},
       Json{{"content", ""}, {"role", "assistant"}, {"tool_calls", {Json{{"args", nullptr}, {"id", "a"}, {"name", "undo"}}}}},
       1},
  };
  for (const Case& k : cases) {
    auto netz = std::make_shared<ScriptedNetz>();
    netz->answer(k.answer);
    Chat c = ready(netz, k.lang);
    c.senden(nullptr, "frage", "k");
    ASSERT_TRUE(wait_idle(c)) << k.name;
    std::vector<Eintrag> want{{Kind::Frage, "frage", true}};
    want.insert(want.end(), k.eintraege.begin(), k.eintraege.end());
    EXPECT_EQ(c.eintraege, want) << k.name;
    EXPECT_EQ(c.verlauf.back(), k.last) << k.name;
    EXPECT_EQ(c.aufrufe.size(), k.offen) << k.name;
  }
}

TEST(KiChat, SendingNeedsTextAndAnIdleChat) {
  auto netz = std::make_shared<ScriptedNetz>();
  netz->hold();
  Chat c = ready(netz);
  c.senden(nullptr, " \t\u3000\n", "k");
  EXPECT_FALSE(c.laufend);
  EXPECT_TRUE(c.eintraege.empty());
  c.senden(nullptr, "eins", "k");
  ASSERT_TRUE(c.laufend);
  c.senden(nullptr, "zwei", "k");
  EXPECT_EQ(c.eintraege.size(), 1u);
  EXPECT_EQ(c.verlauf.size(), 1u);
  netz->answer(plattform::fail(plattform::ErrorKind::Offline, "Offline(\"no route\")"));
  netz->release();
  ASSERT_TRUE(wait_idle(c));
  EXPECT_EQ(told(c.eintraege.back()), (Eintrag{Kind::Fehler, "Offline(\"no route\")", true}));
  EXPECT_EQ(roles(c.verlauf), (std::vector<std::string>{"user"}));  // the user can send again
  Chat without_netz = ready(nullptr);
  without_netz.senden(nullptr, "hallo", "k");
  EXPECT_FALSE(without_netz.laufend);
  EXPECT_EQ(without_netz.eintraege.size(), 1u);
}

TEST(KiChat, AWorkerThatSendsNothingIsNoAnswer) {
  auto netz = std::make_shared<ScriptedNetz>();
  netz->throw_next();
  Chat c = ready(netz, Lang::De);
  c.senden(nullptr, "hallo", "k");
  ASSERT_TRUE(wait_idle(c));
  EXPECT_EQ(told(c.eintraege.back()), (Eintrag{Kind::Fehler, "Orbela AI hat nicht geantwortet.", true}));
}

// A failure told while the chat spoke German reads in English once the program's language
// is English: the chat words it where it draws it, the service's own words stay as they are.
TEST(KiChat, AFailureToldInGermanIsShownInTheLanguageOfTheMoment) {
  auto netz = std::make_shared<ScriptedNetz>();
  netz->answer(tl::unexpected(plattform::Error{plattform::ErrorKind::Offline, "Keine Verbindung zu Orbela.", "No connection to Orbela."}));
  Chat c = ready(netz, Lang::De);
  c.senden(nullptr, "hallo", "k");
  ASSERT_TRUE(wait_idle(c));
  const Eintrag offline = c.eintraege.back();
  EXPECT_EQ(shown(offline, Lang::De), "Keine Verbindung zu Orbela.");
  EXPECT_EQ(shown(offline, Lang::En), "No connection to Orbela.");
  EXPECT_EQ(shown(offline, Lang::Pl), "Brak połączenia z Orbela.");

  netz->answer(plattform::fail_outside(plattform::ErrorKind::Refused, "quota reached"));
  c.senden(nullptr, "und jetzt", "k");
  ASSERT_TRUE(wait_idle(c));
  EXPECT_EQ(shown(c.eintraege.back(), Lang::En), "quota reached");

  netz->throw_next();
  c.senden(nullptr, "noch einmal", "k");
  ASSERT_TRUE(wait_idle(c));
  EXPECT_EQ(shown(c.eintraege.back(), Lang::De), "Orbela AI hat nicht geantwortet.");
  EXPECT_EQ(shown(c.eintraege.back(), Lang::En), "Orbela AI didn't answer.");
}

TEST(KiChat, ResultsAreCutAtACharacterBoundary) {
  std::string exact(RESULT_MAX, 'a');
  EXPECT_EQ(shorten(exact), exact);
  std::string more = exact + "b";
  EXPECT_EQ(shorten(more), exact + " … (gekürzt)");
  // "ü" takes bytes 23,999 and 24,000: it goes whole.
  std::string straddle = std::string(RESULT_MAX - 1, 'a') + "ü" + "z";
  EXPECT_EQ(shorten(straddle), std::string(RESULT_MAX - 1, 'a') + " … (gekürzt)");
}

TEST(KiChat, StepLines) {
  struct Case {
    Lang lang;
    Json call;
    std::string line;
  };
  std::string s41(41, 'x');
  const Case cases[] = {
      {Lang::En, call_json("1", "set_cell", {{"cell", "B2"}, {"range", "A1:A3"}}), "Cell set B2"},
      {Lang::En, call_json("1", "set_cell", {{"cell", 12}, {"range", "A1:A3"}}), "Cell set 12"},
      {Lang::En, call_json("1", "set_cell", {{"cell", s41}, {"range", "A1:A3"}}), "Cell set A1:A3"},
      {Lang::En, call_json("1", "set_cell", {{"cell", ""}, {"text", "Hi"}}), "Cell set Hi"},
      {Lang::En, call_json("1", "set_cell", Json::array({"B2"})), "Cell set"},
      {Lang::De, call_json("1", "execute_command", {{"command", "fett"}}), "Befehl ausgeführt fett"},
      {Lang::Pl, call_json("1", "inspect_workbook"), "Przejrzano dokument"},
      {Lang::Tr, call_json("1", "zelle_setzen", {{"id", 3.5}}), "zelle_setzen 3.5"},
      {Lang::En, Json{{"id", "1"}, {"name", 5}, {"args", {{"slide", 2}}}}, " 2"},
  };
  for (const Case& k : cases) EXPECT_EQ(step_line(k.lang, k.call), k.line) << k.call.dump();
}

TEST(KiChat, AResultWithoutItsCallGetsNoStepLine) {
  auto netz = std::make_shared<ScriptedNetz>();
  netz->always(Json{{"text", "ok"}});
  Chat c = ready(netz);
  c.verlauf = {Json{{"content", "x"}, {"role", "user"}}};
  c.fortsetzen(nullptr, {Ergebnis{"nirgends", "text", false, false}}, "k");
  EXPECT_TRUE(c.eintraege.empty());
  EXPECT_EQ(c.verlauf.back(), (Json{{"content", "text"}, {"role", "tool"}, {"tool_call_id", "nirgends"}}));
  ASSERT_TRUE(wait_idle(c));
}

TEST(KiChat, AvailabilityAndSignOut) {
  auto netz = std::make_shared<ScriptedNetz>();
  netz->available(false);
  Chat c;
  c.runner = testsupport::own_threads();
  c.netz = netz;
  c.offen = true;
  c.angemeldet(nullptr, false, 0);
  EXPECT_EQ(c.zustand, Verfuegbarkeit::Unbekannt);  // signed out: no check
  EXPECT_FALSE(c.pruefung);
  c.angemeldet(nullptr, true, 1);
  EXPECT_EQ(c.zustand, Verfuegbarkeit::Pruefung);
  ASSERT_TRUE(wait_idle(c, true, 2));
  EXPECT_EQ(c.zustand, Verfuegbarkeit::Nein);
  EXPECT_FALSE(c.offen);
  EXPECT_EQ(c.geprueft_um, 2);
  c.angemeldet(nullptr, true, 602);
  EXPECT_FALSE(c.pruefung);  // not yet 600 seconds past
  c.angemeldet(nullptr, false, 700);
  c.angemeldet(nullptr, false, 700);
  EXPECT_FALSE(c.pruefung);  // signed out
  EXPECT_EQ(netz->checks(), 1);

  netz->available(plattform::fail(plattform::ErrorKind::Offline, "Offline(\"x\")"));
  c.angemeldet(nullptr, true, 800);
  ASSERT_TRUE(wait_idle(c, true, 801));
  EXPECT_EQ(c.zustand, Verfuegbarkeit::Nein);
  netz->available(true);
  c.angemeldet(nullptr, true, 1402);
  ASSERT_TRUE(wait_idle(c, true, 1402));
  EXPECT_EQ(c.zustand, Verfuegbarkeit::Ja);
  EXPECT_EQ(netz->checks(), 3);

  // Signing out during an exchange empties the conversation; the late answer changes nothing.
  netz->hold();
  netz->answer(Json{{"text", "spät"}});
  c.offen = true;
  c.senden(nullptr, "hallo", "k");
  ASSERT_TRUE(c.laufend);
  c.angemeldet(nullptr, false, 1500);
  EXPECT_FALSE(c.laufend);
  EXPECT_TRUE(c.eintraege.empty());
  EXPECT_TRUE(c.verlauf.empty());
  EXPECT_FALSE(c.offen);
  EXPECT_EQ(c.zustand, Verfuegbarkeit::Unbekannt);
  netz->release();
  // The worker holds a copy of the service until it sent the late answer.
  ASSERT_TRUE(testsupport::eventually([&] { return netz.use_count() == 2; }));  // ours and the chat's
  c.angemeldet(nullptr, false, 1501);
  EXPECT_TRUE(c.eintraege.empty());
}

std::vector<std::string> logged;
void remember(std::string_view target, plattform::log::Level level, std::string_view message) {
  if (level == plattform::log::Level::Info) logged.push_back(std::string(target) + " " + std::string(message));
}

TEST(KiChat, AFailedCheckIsLogged) {
  auto netz = std::make_shared<ScriptedNetz>();
  netz->available(plattform::fail(plattform::ErrorKind::SignedOut, "SignedOut"));
  plattform::log::set_filter("info");
  plattform::log::set_sink(remember);
  logged.clear();
  Chat c;
  c.runner = testsupport::own_threads();
  c.netz = netz;
  ASSERT_TRUE(wait_idle(c, true, 5));
  plattform::log::set_sink(nullptr);
  plattform::log::set_filter("warn");
  EXPECT_EQ(c.zustand, Verfuegbarkeit::Nein);
  EXPECT_EQ(logged, std::vector<std::string>{"orbela_konto_ui::ki orbela ki: SignedOut"});
}

TEST(KiChat, NewConversationKeepsStateAndOpenness) {
  auto netz = std::make_shared<ScriptedNetz>();
  netz->always(Json{{"text", "ok"}});
  Chat c = ready(netz);
  c.offen = true;
  c.senden(nullptr, "hallo", "k");
  ASSERT_TRUE(wait_idle(c));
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
  for (auto [s, n] : stops) EXPECT_EQ(dots(s), n) << s;
  EXPECT_EQ(args_short(Json{{"path", "/home/ada/x.xlsx"}}), R"({"path":"/home/ada/x.xlsx"})");
  EXPECT_EQ(args_short(Json(std::string(300, 'a'))).size(), 240u + std::string("…").size());
}

}  // namespace
}  // namespace konto_ui::ki
