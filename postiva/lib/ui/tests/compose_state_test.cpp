// The mail editor's state without a window: opening editors, saving while typing on a clock the
// test moves, saves of one draft one at a time, discarding, typed recipients and typed times.
#include "postiva/ui/compose/compose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "postiva/engine/demo.h"
#include "postiva/engine/drafts.h"
#include "postiva/engine/recur.h"
#include "compose_fixture.h"
#include "harness.h"
#include "scripted_backend.h"
#include "testsupport/eventually.h"
#include "postiva/ui/calendar/editor.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui::compose_state_test {
namespace {

using harness::at;
namespace compose = ui::compose;

using ComposeState = compose_fixture::Fixture;

TEST_F(ComposeState, NewMailOpensAnUnstoredEditorOnTheShownMailboxOrTheFirst) {
  app->prefs.page = Page::Calendar;
  app->mailbox = "nowhere";
  compose::new_mail(*app);
  ASSERT_TRUE(app->compose);
  EXPECT_EQ(app->compose->draft.mailbox_id, app->start->mailboxes.front().id);
  EXPECT_EQ(app->compose->draft.from, app->start->mailboxes.front().senders.front().address);
  EXPECT_FALSE(app->compose->stored);
  EXPECT_TRUE(app->compose->focus_pending);
  EXPECT_TRUE(app->compose->draft.keep_attachments);
  EXPECT_EQ(app->compose->draft.id.size(), 22u);
  EXPECT_EQ(app->prefs.page, Page::Mail);
  EXPECT_EQ(app->compose->serial, app->editor_serial);
}

TEST_F(ComposeState, AutosaveWaitsForAPauseOfOneAndAHalfSecondsAndAsksForFramesMeanwhile) {
  compose::new_mail(*app);
  const std::string id = app->compose->draft.id;
  struct Step {
    double at;
    bool type;
    bool saved_after;
  };
  // Typing every second keeps postponing the save; it comes 1.5 s after the last key.
  const Step steps[] = {{10.0, true, false}, {11.0, true, false}, {12.0, true, false},
                        {13.4, false, false}, {13.6, false, true}};
  for (const Step& s : steps) {
    if (s.type) type("Text " + std::to_string(s.at), s.at);
    const Asked asked = app->logic(at(s.at));
    if (!s.saved_after) {
      ASSERT_TRUE(asked.repaint_after) << s.at;
      EXPECT_LE(*asked.repaint_after, 0.4) << s.at;
      EXPECT_TRUE(app->compose->changed_at) << s.at;
    } else {
      EXPECT_FALSE(app->compose->changed_at);
      EXPECT_TRUE(app->compose->stored);
    }
  }
  ASSERT_TRUE(settled(14));
  ASSERT_TRUE(on_service(id));
  EXPECT_EQ(on_service(id)->text, "Text 12.000000");
  EXPECT_TRUE(app->desk.last_saved.at(id).ok);
}

// Typing that never pauses for 1.5 s: the draft reaches the service within ten seconds and the
// machine every second meanwhile (not on every key), so that a process killed at any moment
// loses at most about the last second.
TEST_F(ComposeState, SteadyTypingIsSavedAnywayAndKeptOnTheMachineMeanwhile) {
  compose::new_mail(*app);
  const std::string id = app->compose->draft.id;
  auto text_at = [](double t) { return "Text " + std::to_string(t); };
  auto on_machine = [&]() -> std::optional<model::Draft> {
    for (const model::Draft& d : machine->drafts[""])
      if (d.id == id) return d;
    return std::nullopt;
  };
  const int writes_before = machine->writes;
  double newest_kept = -1;  // the typing time of the newest text on the machine or the service
  for (double t = 10; t <= 40; t += 0.5) {
    type(text_at(t), t);
    app->logic(at(t));
    for (double k = 10; k <= t; k += 0.5) {
      const bool here = (on_machine() && on_machine()->text == text_at(k)) || (on_service(id) && on_service(id)->text == text_at(k));
      if (here) newest_kept = std::max(newest_kept, k);
    }
    ASSERT_GE(newest_kept, t - 1.0) << "at " << t;
  }
  // One write to the machine a second at most, for 61 keys in 30 seconds.
  const int writes = machine->writes - writes_before;
  EXPECT_LE(writes, 30 / 1 + 1);
  ASSERT_TRUE(settled(40));
  ASSERT_TRUE(on_service(id));
}

TEST_F(ComposeState, AFullDiskIsNotCalledKeptAndTheDraftStaysInAnEditor) {
  compose::new_mail(*app);
  const std::string id = app->compose->draft.id;
  script->refused_drafts.insert(id);
  machine->full = true;
  type("Hallo", 1);
  app->toasts.clear();
  compose::close(*app);
  ASSERT_TRUE(settled(2));
  std::vector<std::string> texts;
  for (const Toast& t : app->toasts) texts.push_back(t.text);
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "Der Entwurf bleibt auf diesem Gerät, bis er gespeichert werden kann."),
            texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "Der Entwurf konnte auf diesem Gerät nicht behalten werden: No space left on device"),
            texts.end());
  EXPECT_FALSE(app->desk.last_saved.at(id).kept);
  // Neither at the service nor on the machine: it is back in the editor.
  ASSERT_TRUE(app->compose);
  EXPECT_EQ(app->compose->draft.id, id);
  EXPECT_EQ(app->compose->draft.text, "Hallo");
}

// The copy on the machine follows the screen within a second, coalescing the keys between,
// at once when the editor lost the keyboard, and stays while the service has only an older text.
TEST_F(ComposeState, TheCopyOnTheMachineIsASecondBehindAtMostAndStaysUntilTheServiceHasTheText) {
  compose::new_mail(*app);
  const std::string id = app->compose->draft.id;
  auto on_machine = [&]() -> std::string {
    for (const model::Draft& d : machine->drafts[""])
      if (d.id == id) return d.text;
    return "-";
  };
  struct Step {
    double at;
    std::string typed;  // empty: no key in this frame
    bool left = false;  // the editor lost the keyboard
    std::string kept;   // the text on the machine after the frame
  };
  const Step steps[] = {
      {10.0, "a", false, "a"},      // the first key after a pause is written at once
      {10.3, "ab", false, "a"},     // keys within the second wait
      {10.6, "abc", false, "a"},
      {11.0, "", false, "abc"},     // a second after the last write, without a key
      {11.4, "abcd", true, "abcd"}, // the editor lost the keyboard
      {11.6, "", false, "abcd"},
  };
  int writes = machine->writes;
  for (const Step& s : steps) {
    if (!s.typed.empty()) type(s.typed, s.at);
    app->compose->keep_now = s.left;
    const Asked asked = app->logic(at(s.at));
    EXPECT_EQ(on_machine(), s.kept) << s.at;
    ASSERT_TRUE(asked.repaint_after) << s.at;
    EXPECT_LE(*asked.repaint_after, 0.4 + 1e-9) << s.at;
  }
  EXPECT_EQ(machine->writes - writes, 3) << "one write per second, not one per key";

  // A save on its way takes "abcd"; what is typed meanwhile stays on the machine after the
  // service confirmed the older text.
  script->stores.push_back({scripted::Kind::Stall});
  app->logic(at(13.0));
  ASSERT_TRUE(testsupport::eventually([&] { return script->waiting() == 1; }));
  type("abcde", 13.1);
  app->logic(at(13.1));
  EXPECT_EQ(on_machine(), "abcde");
  script->release();
  ASSERT_TRUE(until([&] { return app->desk.saving.count(id) == 0; }, 13.2));
  ASSERT_TRUE(on_service(id));
  EXPECT_EQ(on_service(id)->text, "abcd");
  EXPECT_EQ(on_machine(), "abcde") << "the service has only abcd";
  // The text on screen confirmed: the copy on the machine goes.
  app->logic(at(15));
  ASSERT_TRUE(until([&] { return app->desk.saving.count(id) == 0; }, 15));
  ASSERT_TRUE(on_service(id));
  EXPECT_EQ(on_service(id)->text, "abcde");
  EXPECT_TRUE(app->compose->confirmed);
  EXPECT_EQ(on_machine(), "-");
}

// With the disk full an editor is never closed while no copy of its text exists: it says why,
// keeps the text, writes it as soon as the disk takes it again (no key needed) and closes then.
TEST_F(ComposeState, AFullDiskKeepsTheEditorOpenUntilACopyExists) {
  struct Case {
    const char* what;
    bool service_up;
  };
  for (const Case& k : {Case{"service away", false}, Case{"service up", true}}) {
    compose::new_mail(*app);
    const std::string id = app->compose->draft.id;
    if (!k.service_up) script->refused_drafts.insert(id);
    machine->full = true;
    type("Hallo", 1);
    app->logic(at(1));
    // The failed write is said, not only logged, also while the service is up.
    ASSERT_TRUE(app->compose->keep_error) << k.what;
    bool said = false;
    for (const Toast& t : app->toasts)
      said = said || (t.alert && t.text == "Der Entwurf konnte auf diesem Gerät nicht behalten werden: No space left on device");
    EXPECT_TRUE(said) << k.what;
    type("Hallo Welt", 1.2);
    compose::close(*app);
    ASSERT_TRUE(app->compose) << k.what << ": closed with no copy anywhere";
    EXPECT_TRUE(app->compose->close_pending);
    ASSERT_TRUE(until([&] { return app->desk.saving.count(id) == 0; }, 1.3));
    if (k.service_up) {
      // The service confirmed the text on screen: now a copy exists, and the editor closed.
      EXPECT_FALSE(app->compose) << k.what;
      ASSERT_TRUE(on_service(id));
      EXPECT_EQ(on_service(id)->text, "Hallo Welt");
      machine->full = false;
      continue;
    }
    ASSERT_TRUE(app->compose) << k.what;
    EXPECT_EQ(app->compose->draft.text, "Hallo Welt");
    EXPECT_TRUE(app->compose->keep_error);
    // Space returns: within a second the copy is written without a key, and the editor closes.
    machine->full = false;
    app->logic(at(2.4));
    ASSERT_EQ(machine->drafts[""].size(), 1u) << k.what;
    EXPECT_EQ(machine->drafts[""].front().text, "Hallo Welt");
    EXPECT_FALSE(app->compose) << k.what;
    ASSERT_TRUE(settled(2.5));
    script->refused_drafts.clear();
  }
}

TEST_F(ComposeState, SavesOfOneDraftGoOneAtATimeAndTheNewestTextWins) {
  compose::new_mail(*app);
  const std::string id = app->compose->draft.id;
  script->stores.push_back({scripted::Kind::Stall});
  type("first", 1);
  app->logic(at(3));
  ASSERT_TRUE(testsupport::eventually([&] { return script->waiting() == 1; }));
  type("second", 3.5);
  app->logic(at(5.1));
  type("third", 5.2);
  app->logic(at(6.8));
  // The later copies wait behind the stalled save instead of racing it to the service.
  EXPECT_EQ(app->worker.busy(), 1u);
  ASSERT_TRUE(app->desk.saving.at(id).next);
  EXPECT_EQ(app->desk.saving.at(id).next->first.text, "third");
  script->release();
  ASSERT_TRUE(until([&] { return app->desk.saving.empty(); }, 7));
  ASSERT_TRUE(settled(7));
  EXPECT_EQ(on_service(id)->text, "third");
}

TEST_F(ComposeState, ClosingSaysSavedOnlyWhenTheServiceHasTheDraftElseKeepsItHere) {
  for (bool refused : {false, true}) {
    compose::new_mail(*app);
    const std::string id = app->compose->draft.id;
    if (refused) script->refused_drafts.insert(id);
    type("Hallo", 1);
    app->toasts.clear();
    compose::close(*app);
    EXPECT_FALSE(app->compose);
    EXPECT_TRUE(app->toasts.empty()) << "nothing is saved yet";
    ASSERT_TRUE(settled(2));
    std::vector<std::string> texts;
    for (const Toast& t : app->toasts) texts.push_back(t.text);
    if (!refused) {
      EXPECT_EQ(texts, std::vector<std::string>{"Entwurf gespeichert"});
      EXPECT_TRUE(on_service(id));
    } else {
      // The service's refusal and where the draft is now.
      EXPECT_EQ(texts.size(), 2u);
      EXPECT_NE(std::find(texts.begin(), texts.end(), "Der Entwurf bleibt auf diesem Gerät, bis er gespeichert werden kann."),
                texts.end());
      EXPECT_EQ(harness::kept_ids(app->kept), std::vector<std::string>{id});
    }
  }
}

TEST_F(ComposeState, ClosingAnUntouchedNewMailSavesNothing) {
  compose::new_mail(*app);
  compose::close(*app);
  EXPECT_FALSE(app->compose);
  EXPECT_EQ(app->worker.busy(), 0u);
  EXPECT_TRUE(app->desk.saving.empty());
}

TEST_F(ComposeState, OpeningAnotherMailSavesTheUnsavedOneFirst) {
  compose::new_mail(*app);
  const std::string first = app->compose->draft.id;
  type("vorher", 1);
  compose::new_mail(*app);
  EXPECT_NE(app->compose->draft.id, first);
  EXPECT_FALSE(app->compose->stored);
  ASSERT_TRUE(settled());
  ASSERT_TRUE(on_service(first));
  EXPECT_EQ(on_service(first)->text, "vorher");
}

TEST_F(ComposeState, DiscardDeletesOnlyAStoredDraftAndNeverBeforeItsSaveAnswered) {
  compose::new_mail(*app);
  compose::discard(*app);
  EXPECT_FALSE(app->compose);
  EXPECT_EQ(app->worker.busy(), 0u);

  compose::new_mail(*app);
  const std::string id = app->compose->draft.id;
  script->stores.push_back({scripted::Kind::Stall});
  type("weg damit", 1);
  app->logic(at(3));
  ASSERT_TRUE(testsupport::eventually([&] { return script->waiting() == 1; }));
  compose::discard(*app);
  EXPECT_TRUE(app->desk.saving.at(id).delete_after);
  script->release();
  ASSERT_TRUE(until([&] { return app->desk.saving.empty(); }, 4));
  ASSERT_TRUE(settled(4));
  EXPECT_FALSE(on_service(id)) << "the late save must not bring the draft back";
}

TEST_F(ComposeState, MailToFillsRecipientsAndSubjectWithoutAChange) {
  compose::mail_to(*app, {{"Eva\nBcc: x@y.example", "eva@brandt-bau.example"}}, "Termin\r\nBcc: a@b.example");
  ASSERT_TRUE(app->compose);
  EXPECT_EQ(app->compose->draft.to.size(), 1u);
  EXPECT_EQ(app->compose->draft.to[0].name.find('\n'), std::string::npos);
  EXPECT_EQ(app->compose->draft.subject.find_first_of("\r\n"), std::string::npos);
  EXPECT_FALSE(app->compose->changed_at);
}

TEST_F(ComposeState, EditorsAskedForAreShownOrWaitInLine) {
  compose::new_mail(*app);
  const std::string open = app->compose->draft.id;
  app->editors_for.push_back(EditorFor{++app->editor_serial, harness::mail("failed"), std::string("client-7"),
                                       backend::failed("Der Dienst lehnt ab."), true, false});
  app->logic(at(1));
  EXPECT_EQ(app->compose->draft.id, open);
  ASSERT_EQ(app->reopen.size(), 1u);
  compose::close(*app);
  app->logic(at(2));
  ASSERT_TRUE(app->compose);
  EXPECT_EQ(app->compose->draft.id, "failed");
  EXPECT_EQ(app->compose->client_id, "client-7");
  ASSERT_TRUE(app->compose->send_error);
  EXPECT_EQ(app->error_text(*app->compose->send_error), "Der Dienst lehnt ab.");
  EXPECT_TRUE(app->compose->edited);
}

// A mail to an event's attendees is a new mail: closed untouched, nothing is stored and
// nothing claims it was.
TEST_F(ComposeState, AMailToTheAttendeesClosedUntouchedLeavesNoDraft) {
  calendar::mail_to(*app, {{"Ben", "ben@example.org"}}, "Planung");
  ASSERT_TRUE(until([&] { return app->compose.has_value(); }));
  EXPECT_FALSE(app->compose->stored) << "the editor would say the draft is saved";
  const std::string id = app->compose->draft.id;
  const auto toasts = app->toasts.size();
  compose::close(*app);
  ASSERT_TRUE(settled(1));
  EXPECT_FALSE(app->compose);
  EXPECT_FALSE(on_service(id));
  EXPECT_EQ(app->toasts.size(), toasts);
}

// Recipients are split as addresses are written: a comma or semicolon inside a quoted name,
// angle brackets or a comment does not separate. The same whether the text is pasted and
// committed, typed key by key, or read back from a kept draft.
TEST_F(ComposeState, RecipientsSplitAsAddressesAreWrittenWhetherPastedTypedOrReadBack) {
  struct Case {
    std::string text;
    std::vector<std::string> people;  // as "name <address>"
  };
  const Case cases[] = {
      {"\"Berg, Anna\" <anna@example.org>, ben@example.org",
       {"Berg, Anna <anna@example.org>", "ben@example.org"}},
      {"\"Ott; Ben\" <ben@example.org>; cem@example.org", {"Ott; Ben <ben@example.org>", "cem@example.org"}},
      {"Kai Berg <kai@example.org>;lea@example.org,", {"Kai Berg <kai@example.org>", "lea@example.org"}},
      {"\"Say \\\"hi, there\\\"\" <hi@example.org>", {"Say \\\"hi, there\\ <hi@example.org>"}},
      {"a@example.org, b@example.org;c@example.org", {"a@example.org", "b@example.org", "c@example.org"}},
  };
  const auto names = [](const std::vector<model::Person>& list) {
    std::vector<std::string> out;
    for (const model::Person& p : list) out.push_back(p.full());
    return out;
  };
  for (const Case& c : cases) {
    // Pasted, then Enter.
    compose::new_mail(*app);
    app->compose->typing[0] = c.text;
    compose::recipient_frame(*app, 0, compose::RowInput{.edited = true, .focused = true});
    compose::recipient_frame(*app, 0, compose::RowInput{.focused = true, .enter_or_tab = true});
    EXPECT_EQ(names(app->compose->draft.to), c.people) << "pasted: " << c.text;
    // Typed key by key: a separator commits what stands before it, and only a separator that splits.
    compose::new_mail(*app);
    for (char ch : c.text) {
      app->compose->typing[0] += ch;
      compose::recipient_frame(*app, 0, compose::RowInput{.edited = true, .focused = true});
    }
    compose::recipient_frame(*app, 0, compose::RowInput{.focused = true, .enter_or_tab = true});
    EXPECT_EQ(names(app->compose->draft.to), c.people) << "typed: " << c.text;
    // Kept on the machine and read back into an editor.
    auto text = model::drafts_to_json({app->compose->draft});
    ASSERT_TRUE(text);
    auto back = model::drafts_from_json(*text);
    ASSERT_TRUE(back && back->size() == 1u);
    EXPECT_EQ(names(compose::Compose::from_draft(back->front(), 9).draft.to), c.people) << "read back: " << c.text;
  }
}

TEST(ComposeTyping, CommitsEveryPieceAndMarksWhatIsNoAddress) {
  struct Case {
    std::string typed;
    std::vector<std::string> addresses;
    std::vector<std::string> marked;
    bool result;
  };
  const Case cases[] = {
      {"a@x.example, Bea <b@x.example>;; kaputt", {"a@x.example", "b@x.example", "kaputt"}, {"kaputt"}, false},
      {"eins; zwei", {"eins", "zwei"}, {"eins", "zwei"}, false},
      {"bad@@address; eva@example", {"bad@@address", "eva@example"}, {"bad@@address", "eva@example"}, false},
      {"a@b@c.de, Ute <ute@x..example>", {"a@b@c.de", "ute@x..example"}, {"a@b@c.de", "ute@x..example"}, false},
      {"a@x.example", {"a@x.example"}, {}, true},
      {"a@x.example, a@x.example", {"a@x.example"}, {}, true},
  };
  for (const Case& c : cases) {
    compose::Compose e = compose::Compose::from_draft(model::Draft{}, 1);
    e.typing[0] = c.typed;
    EXPECT_EQ(e.commit_typing(), c.result) << c.typed;
    std::vector<std::string> got, marked;
    for (const model::Person& p : e.draft.to) {
      got.push_back(p.address);
      if (!compose::sendable(p.address)) marked.push_back(p.address);
    }
    EXPECT_EQ(got, c.addresses) << c.typed;
    EXPECT_EQ(marked, c.marked) << c.typed;
    EXPECT_EQ(e.typing[0], "") << c.typed;
    EXPECT_EQ(compose::all_sendable(e.draft), c.result) << c.typed;
  }
}

TEST(ComposeTyping, ASendableAddressHasOneAtSignAndADottedDomain) {
  for (const char* good : {"a@b.de", "anna.berg@mail.example.org", "ärger@beispiel.de"}) EXPECT_TRUE(compose::sendable(good)) << good;
  for (const char* bad : {"", "a@b", "@b.de", "a@@b.de", "a@b@c.de", "a@.b.de", "a@b.de.", "a@b..de", "a b@c.de", "halb@"})
    EXPECT_FALSE(compose::sendable(bad)) << bad;
}

TEST(ComposeTime, ASendLaterTimeThatIsNoDateOrGoneBySaysWhy) {
  const model::Time now = *compose::parse_time("01.06.2026 12:00");
  struct Case {
    std::string text;
    std::optional<model::Time> want;
    std::string_view en;
  };
  const Case cases[] = {
      {"31.02.2027 10:00", std::nullopt, "This date does not exist or is not written as DD.MM.YYYY HH:MM."},
      {"morgen früh", std::nullopt, "This date does not exist or is not written as DD.MM.YYYY HH:MM."},
      {"01.06.2026 11:59", std::nullopt, "This time has already passed. Please choose a later one."},
      {"01.06.2026 12:00", std::nullopt, "This time has already passed. Please choose a later one."},
      {"01.06.2026 12:01", now + 60'000, ""},
  };
  for (const Case& c : cases) {
    const auto got = compose::later_time(c.text, now);
    if (c.want) {
      ASSERT_TRUE(got) << c.text;
      EXPECT_EQ(*got, *c.want) << c.text;
      continue;
    }
    ASSERT_FALSE(got) << c.text;
    EXPECT_EQ(got.error().kind, plattform::ErrorKind::Invalid);
    EXPECT_EQ(text::words(plattform::Lang::En, got.error()), c.en);
    EXPECT_NE(text::words(plattform::Lang::Pl, got.error()), c.en) << "worded in the language shown";
  }
}

TEST(ComposeTime, ReadsTheThreeFormsFromTheYear2000On) {
  const auto local = [](int y, unsigned m, unsigned d, int h, int min) {
    return recur::from_local(date::local_days{date::year{y} / date::month{m} / date::day{d}} + std::chrono::hours{h} +
                             std::chrono::minutes{min});
  };
  struct Case {
    std::string text;
    std::optional<model::Time> want;
  };
  const Case cases[] = {
      {"  24.12.2025 18:30 ", local(2025, 12, 24, 18, 30)},
      {"24.12.25 18:30", local(2025, 12, 24, 18, 30)},
      {"1.2.2026 8:05", local(2026, 2, 1, 8, 5)},
      {"2025-12-24 18:30", local(2025, 12, 24, 18, 30)},
      {"24.12.75 18:30", std::nullopt},
      {"24.12.2025", std::nullopt},
      {"31.02.2026 10:00", std::nullopt},
      {"24.12.2025 24:00", std::nullopt},
      {"24.12.2025 18:30 Uhr", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(compose::parse_time(c.text), c.want) << c.text;
}

}  // namespace
}  // namespace postiva::ui::compose_state_test
