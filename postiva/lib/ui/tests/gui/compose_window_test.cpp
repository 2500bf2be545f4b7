// The mail editor in a real window over the demonstration office, to PNGs for a person to look
// at: a mail written with two attachments, the checks' notices, a reply, a forward, the
// send-later menu and a held-back mail taken back; the shortcut sends only from the editor. The
// To field ended by Tab, comma, ">", Enter and picked suggestions sends to exactly the
// addresses typed, no keystroke lost; what is no address stays a marked recipient; the
// suggestions leave the subject free to click; send later says why a typed time is not taken;
// a mail to an event's attendees is a new mail.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "look/items.h"
#include "plattform/gui/items.h"
#include "../scripted_backend.h"
#include "mail_window.h"
#include "testsupport/eventually.h"
#include "testsupport/files.h"
#include "testsupport/window.h"
#include "postiva/ui/calendar/editor.h"
#include "postiva/ui/compose/compose.h"
#include "postiva/ui/compose/window.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"
#include "postiva/ui/theme.h"

namespace compose_window_test {
namespace {

namespace gui = plattform::gui;
namespace ui = postiva::ui;
namespace theme = postiva::ui::theme;
namespace compose = postiva::ui::compose;
namespace model = postiva::model;

// The reading pane's area given whole to the editor, as the shell does.
class Pane : public gui::App {
 public:
  Pane(ui::MailApp& app, const theme::Fonts& fonts) : app_(app), fonts_(fonts) {}
  void logic(gui::Context& ctx) override { app_.logic(ui::Frame{ui::harness::now(), ctx.input().time}); }
  void draw(gui::Context& ctx) override {
    theme::apply(ImGui::GetStyle());
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, theme::BACKGROUND.to_im());
    ImGui::Begin("pane", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    const compose::Preset later[] = {{"Morgen (08:00)", ui::harness::now() + 86'400'000}, {"Nächste Woche (Mo 08:00)", ui::harness::now() + 6 * 86'400'000}};
    compose::show(app_, ctx, fonts_, later);
    ImGui::End();
    ImGui::PopStyleColor();
  }
  gui::Color clear_color() const override { return theme::BACKGROUND; }

 private:
  ui::MailApp& app_;
  const theme::Fonts& fonts_;
};

class ComposeWindow : public ui::mail_window::MailWindow {
 protected:
  void SetUp() override {
    auto office = postiva::demo::Demo::sample();
    store_ = office->store();
    app_ = ui::mail_window::on(std::make_unique<postiva::ui::scripted::Backend>(script_, std::move(office)));
    ASSERT_TRUE(ui::harness::steps_until(*app_, [&] { return app_->start.has_value(); }, ui::Frame{ui::harness::now(), 0}));
    app_->prefs.undo_send = 0;
    open_window({900, 760}, [this](gui::Context&) { return std::make_unique<Pane>(*app_, fonts_); });
  }
  void TearDown() override {
    script_->close();
    MailWindow::TearDown();
  }
  gui::Vec2 at(const std::string& path) {
    const auto r = look::item(path);
    EXPECT_TRUE(r) << path;
    return r ? gui::Vec2{(r->min.x + r->max.x) / 2, (r->min.y + r->max.y) / 2} : gui::Vec2{0, 0};
  }
  void press(const std::string& path) { click(at(path)); }
  // Frames until the worker's answers are in.
  void settle() {
    ASSERT_TRUE(frames_until([&] { return app_->worker.busy() == 0; }));
    run(3);
  }
  std::filesystem::path file(const std::string& name, std::size_t bytes) {
    const auto p = dir_.path / name;
    std::ofstream(p) << std::string(bytes, 'x');
    return p;
  }
  std::vector<std::string> alerts() const {
    std::vector<std::string> out;
    for (const ui::Toast& t : app_->toasts)
      if (t.alert) out.push_back(t.text);
    return out;
  }

  // The recipients of the mail the office sent with this subject, as "name <address>" texts.
  std::vector<std::string> sent_to(const std::string& subject) {
    std::lock_guard hold(store_->lock);
    std::vector<std::string> out;
    for (const postiva::demo::Stored& s : store_->state.messages)
      if (s.message.folder == "gesendet" && s.message.subject == subject)
        for (const model::Person& p : s.message.to) out.push_back(p.full());
    return out;
  }
  // Frames until the completion list answered for what is typed.
  void await_suggestions() {
    ASSERT_TRUE(frames_until([&] {
      return !app_->compose->suggestions.empty() && app_->compose->asked_text == app_->compose->typing[0];
    })) << app_->compose->typing[0] << " / " << app_->compose->asked_text << " / " << app_->compose->suggestions.size();
    run(2);
  }

  testsupport::TempDir dir_;
  std::shared_ptr<postiva::ui::scripted::Script> script_ = std::make_shared<postiva::ui::scripted::Script>();
  std::shared_ptr<postiva::demo::Store> store_;
};

TEST_F(ComposeWindow, AMailWithTwoAttachmentsIsWrittenChecked) {
  compose::new_mail(*app_);
  run(4);
  // The To field has the keyboard first.
  type("Kai Berg <kai@kunde.example>");
  run(2);
  ASSERT_EQ(app_->compose->draft.to.size(), 1u);
  EXPECT_TRUE(app_->compose->typing[0].empty());
  press("compose/compose-subject");
  type("Pläne");
  press("compose/compose-body");
  type("Guten Tag,\n\nim Anhang die **neuen** Pläne und _die_ __Liste__.\n> Ihre Frage von gestern\n# Termin");
  run(2);
  EXPECT_EQ(app_->compose->draft.subject, "Pläne");
  EXPECT_NE(app_->compose->draft.text.find("**neuen**"), std::string::npos);
  // Bold around a word selected in the body: the mark goes in at the field's selection.
  app_->compose->select = compose::Range{12, 14};
  run(3);
  press("compose/toolbar/Fett");
  run(3);
  EXPECT_EQ(app_->compose->draft.text.substr(0, 19), "Guten Tag,\n\n**im** ");
  shot("compose-editor-typed");

  // Two files, as dropped on the window.
  compose::attach(*app_, {file("Plan EG.pdf", 120'000), file("Liste.xlsx", 9'000)});
  settle();
  ASSERT_EQ(app_->compose->draft.attachments.size(), 2u);
  shot("compose-editor-attachments");

  // Sending: with the attachments the mention passes; no subject is asked about once.
  app_->compose->draft.subject.clear();
  press("compose/send/send");
  ASSERT_TRUE(app_->compose);
  EXPECT_TRUE(app_->compose->warned_no_subject);
  shot("compose-check-no-subject");
  press("compose/no-subject/notice/Trotzdem senden");
  settle();
  EXPECT_FALSE(app_->compose);
}

// Each way of ending an address empties the field, so that the next one starts afresh; the
// mail goes to exactly the addresses typed.
TEST_F(ComposeWindow, TheToFieldSendsToExactlyTheAddressesTyped) {
  compose::new_mail(*app_);
  run(4);
  type("anna@example.org");
  key(gui::Key::tab);
  EXPECT_EQ(app_->compose->typing[0], "");
  type("ben@example.org,");
  EXPECT_EQ(app_->compose->typing[0], "");
  type("petra");
  ASSERT_NO_FATAL_FAILURE(await_suggestions());
  ASSERT_EQ(app_->compose->suggestions.front().person.name, "Petra Lindner");
  shot("compose-recipients-suggestions");
  key(gui::Key::enter);
  EXPECT_EQ(app_->compose->typing[0], "");
  type("foo@bar.de,");
  type("Kai Berg <kai@kunde.example>");
  type("lea@kunde.example");
  key(gui::Key::enter);
  ASSERT_TRUE(app_->compose);
  EXPECT_EQ(app_->compose->typing[0], "");
  shot("compose-recipients-typed");
  // With nothing typed, Tab goes on to the subject.
  key(gui::Key::tab);
  type("Plan");
  EXPECT_EQ(app_->compose->draft.subject, "Plan");
  press("compose/send/send");
  settle();
  ASSERT_FALSE(app_->compose);
  EXPECT_EQ(script_->send_calls, 1);
  EXPECT_EQ(sent_to("Plan"), (std::vector<std::string>{"anna@example.org", "ben@example.org",
                                                        "Petra Lindner <p.lindner@lindner-hausverwaltung.example>",
                                                        "foo@bar.de", "Kai Berg <kai@kunde.example>", "lea@kunde.example"}));
}

// A keystroke in the very next frame after a separator goes to the emptied field.
TEST_F(ComposeWindow, TypingRightAfterASeparatorStartsTheNextAddress) {
  compose::new_mail(*app_);
  run(4);
  type("anna@example.org");
  loop_->inject(gui::ViewportId::root(), gui::Event::text_event(","));
  run(1);
  loop_->inject(gui::ViewportId::root(), gui::Event::text_event("b"));
  run(1);
  loop_->inject(gui::ViewportId::root(), gui::Event::text_event("en"));
  run(3);
  EXPECT_EQ(app_->compose->typing[0], "ben");
  ASSERT_EQ(app_->compose->draft.to.size(), 1u);
  // The same right after Tab and after Enter: the key goes down in one frame, the next text
  // comes with the frame after it.
  const auto key_then = [&](gui::Key k, const std::string& next) {
    loop_->inject(gui::ViewportId::root(), gui::Event::key_event(k, true, {}));
    run(1);
    loop_->inject(gui::ViewportId::root(), gui::Event::key_event(k, false, {}));
    loop_->inject(gui::ViewportId::root(), gui::Event::text_event(next));
    run(3);
  };
  type("@example.org");
  key_then(gui::Key::tab, "c");
  EXPECT_EQ(app_->compose->typing[0], "c");
  type("em@example.org");
  key_then(gui::Key::enter, "d");
  EXPECT_EQ(app_->compose->typing[0], "d");
  std::vector<std::string> chips;
  for (const model::Person& p : app_->compose->draft.to) chips.push_back(p.address);
  EXPECT_EQ(chips, (std::vector<std::string>{"anna@example.org", "ben@example.org", "cem@example.org"}));
  EXPECT_EQ(app_->compose->draft.subject, "") << "Tab with text typed stays in the field";
}

// An entry that is no address stays as a marked chip, and the send check refuses it.
TEST_F(ComposeWindow, AnEntryThatIsNoAddressStaysAMarkedChip) {
  compose::new_mail(*app_);
  app_->compose->draft.subject = "Plan";
  run(4);
  type("bad@@address; eva@example");
  key(gui::Key::enter);
  EXPECT_EQ(app_->compose->typing[0], "");
  std::vector<std::string> chips;
  for (const model::Person& p : app_->compose->draft.to) chips.push_back(p.address);
  EXPECT_EQ(chips, (std::vector<std::string>{"bad@@address", "eva@example"}));
  EXPECT_NE(gui::active_text_field(), 0u) << "the field keeps the keyboard";
  type("a@b@c.de,");
  EXPECT_EQ(app_->compose->draft.to.size(), 3u);
  press("compose/send/send");
  ASSERT_TRUE(app_->compose);
  EXPECT_EQ(alerts().back(), "Eine Adresse ist unvollständig. Bitte prüfen Sie die Empfänger.");
  shot("compose-recipients-marked");
}

// The completion list lies over the subject row: a click on the subject puts the keyboard there.
TEST_F(ComposeWindow, AClickOnTheSubjectUnderTheSuggestionsTakesTheSubject) {
  compose::new_mail(*app_);
  run(4);
  type("petra");
  ASSERT_NO_FATAL_FAILURE(await_suggestions());
  const auto subject = look::item("compose/compose-subject");
  const auto offered = look::item("compose/recipient-0/completion/Petra Lindner <p.lindner@lindner-hausverwaltung.example>");
  ASSERT_TRUE(subject && offered);
  EXPECT_GE(subject->min.y, offered->max.y) << "the list lies over the subject";
  shot("compose-suggestions-above-subject");
  press("compose/compose-subject");
  type("Angebot");
  EXPECT_EQ(app_->compose->draft.subject, "Angebot");
  EXPECT_TRUE(app_->compose->draft.to.empty()) << "no suggestion was picked";
  shot("compose-subject-after-suggestions");
}

// A typed send-later time that is no date, or one gone by, is named in the menu, which stays
// open with the text; a good one is taken.
// A suggestion picked with the pointer leaves the field empty and with the keyboard.
TEST_F(ComposeWindow, APickedSuggestionLeavesTheFieldEmptyForTheNextAddress) {
  compose::new_mail(*app_);
  run(4);
  type("petra");
  ASSERT_NO_FATAL_FAILURE(await_suggestions());
  press("compose/recipient-0/completion/Petra Lindner <p.lindner@lindner-hausverwaltung.example>");
  EXPECT_EQ(app_->compose->typing[0], "");
  type("foo@bar.de,");
  std::vector<std::string> chips;
  for (const model::Person& p : app_->compose->draft.to) chips.push_back(p.address);
  EXPECT_EQ(chips, (std::vector<std::string>{"p.lindner@lindner-hausverwaltung.example", "foo@bar.de"}));
  EXPECT_EQ(app_->compose->typing[0], "");
}

// The mail to an event's attendees is a new mail: it claims no save, and closed untouched it
// leaves no draft behind.
TEST_F(ComposeWindow, AMailToTheAttendeesIsANewMail) {
  ui::calendar::mail_to(*app_, {{"Ben Ott", "ben@kunde.example"}, {"", "cem@kunde.example"}}, "Baubesprechung");
  run(4);
  ASSERT_TRUE(app_->compose);
  const std::string id = app_->compose->draft.id;
  const std::string drawn = testsupport::drawn_text({{0, 0}, {900, 120}});
  EXPECT_NE(drawn.find("NeueE-Mail"), std::string::npos) << drawn;
  EXPECT_EQ(drawn.find("Entwurfgespeichert"), std::string::npos) << drawn;
  shot("compose-mail-to-attendees");
  press("compose/Schließen (Entwurf bleibt)");
  settle();
  EXPECT_FALSE(app_->compose);
  std::lock_guard hold(store_->lock);
  for (const model::Draft& d : store_->state.drafts) EXPECT_NE(d.id, id) << "an empty draft was stored";
}

TEST_F(ComposeWindow, SendLaterSaysWhyATypedTimeIsNotTaken) {
  compose::new_mail(*app_);
  app_->compose->draft.to = {{"", "kai@kunde.example"}};
  run(4);
  press("compose/send/Später senden");
  press("compose/send/compose-later/later");
  type("31.02.2027 10:00");
  press("compose/send/compose-later/OK");
  ASSERT_TRUE(app_->compose->later_error);
  EXPECT_FALSE(app_->compose->draft.send_at);
  const auto said = look::item("compose/send/compose-later/Dieses Datum gibt es nicht, oder es ist nicht als TT.MM.JJJJ HH:MM geschrieben.");
  ASSERT_TRUE(said) << "the reason shows in the open menu";
  EXPECT_TRUE(testsupport::cut_glyphs(*said).empty());
  shot("compose-send-later-no-date");
  app_->compose->later_text = "01.01.2020 10:00";
  press("compose/send/compose-later/OK");
  EXPECT_TRUE(look::item("compose/send/compose-later/Dieser Zeitpunkt ist schon vorbei. Bitte einen späteren wählen."));
  shot("compose-send-later-past");
  app_->compose->later_text = "01.01.2099 10:00";
  press("compose/send/compose-later/OK");
  EXPECT_TRUE(app_->compose->draft.send_at);
  EXPECT_FALSE(app_->compose->later_error);
}

TEST_F(ComposeWindow, TheChecksStopAMailWithoutRecipientsOrWithAForgottenAttachment) {
  compose::new_mail(*app_);
  run(4);
  type("halb@");
  press("compose/send/send");
  EXPECT_EQ(alerts().back(), "Eine Adresse ist unvollständig. Bitte prüfen Sie die Empfänger.");
  run(2);
  shot("compose-check-incomplete-address");
  // The text stays as a marked recipient; taking it away leaves none.
  ASSERT_EQ(app_->compose->draft.to, (std::vector<model::Person>{{"", "halb@"}}));
  EXPECT_EQ(app_->compose->typing[0], "");
  app_->compose->draft.to.clear();
  press("compose/send/send");
  EXPECT_EQ(alerts().back(), "Bitte mindestens eine Adresse unter „An“ angeben.");
  app_->compose->draft.to = {{"", "kai@kunde.example"}};
  app_->compose->draft.subject = "Angebot";
  app_->compose->draft.text = "Das Angebot liegt anbei.";
  press("compose/send/send");
  ASSERT_TRUE(app_->compose);
  EXPECT_TRUE(app_->compose->warned_no_attachment);
  shot("compose-check-forgotten-attachment");
}

TEST_F(ComposeWindow, ReplyForwardSendLaterAndTakingBack) {
  model::Message m;
  m.id = "m-demo";
  m.mailbox_id = app_->start->mailboxes.front().id;
  m.subject = "Rohbau Lindenallee";
  m.from = model::Person{"Kai Berg", "kai@kunde.example"};
  m.to = {app_->start->mailboxes.front().senders.front(), {"Lea Sommer", "lea@kunde.example"}};
  compose::reply(*app_, m, model::ReferenceKind::ReplyAll);
  run(4);
  EXPECT_EQ(app_->compose->draft.subject, "AW: Rohbau Lindenallee");
  shot("compose-reply-all");
  compose::reply(*app_, m, model::ReferenceKind::Forward);
  run(4);
  shot("compose-forward");

  app_->compose->draft.to = {{"", "bauamt@stadt.example"}};
  press("compose/send/Später senden");
  shot("compose-send-later-menu");
  {
    // The caption and the typed time sit at the inset of a row's text, not at the menu's edge.
    const auto row = look::item("compose/send/compose-later/Morgen (08:00)");
    const auto caption = look::item("compose/send/compose-later/Datum und Uhrzeit");
    const auto field = look::item("compose/send/compose-later/later");
    ASSERT_TRUE(row && caption && field);
    EXPECT_NEAR(caption->min.x, row->min.x + 12, 0.5f);
    EXPECT_NEAR(field->min.x, row->min.x + 12, 0.5f);
  }
  press("compose/send/compose-later/Morgen (08:00)");
  run(3);
  ASSERT_TRUE(app_->compose->draft.send_at);
  shot("compose-send-later-chosen");

  // A held-back mail, taken back before its period ran out.
  app_->compose->draft.send_at.reset();
  app_->prefs.undo_send = 30;
  run(2);  // the send button takes its shorter label
  const std::string id = app_->compose->draft.id;
  press("compose/send/send");
  ASSERT_FALSE(app_->compose);
  ASSERT_EQ(app_->outgoing.size(), 1u);
  app_->take_back(0);
  run(4);
  ASSERT_TRUE(app_->compose);
  EXPECT_EQ(app_->compose->draft.id, id);
  EXPECT_TRUE(app_->outgoing.empty());
  shot("compose-taken-back");
}

// A mail the last run did not send comes back saying so; a draft neither the service nor the
// machine could take says it is not saved, not that it is kept.
TEST_F(ComposeWindow, AMailNotSentAtExitAndADraftNotSavedSaySo) {
  model::Draft d = *compose::fresh_draft(*app_);
  d.to = {{"Grace Hopper", "grace@example.org"}};
  d.subject = "Angebot";
  d.text = "Bis morgen.";
  d.client_id = "c9";
  app_->editors_for.push_back(ui::EditorFor{++app_->editor_serial, d, std::string("c9"),
                                            ui::text::failure(plattform::ErrorKind::Failed, plattform::Lang::De,
                                                              "Postiva wurde beendet, während die E-Mail gesendet wurde.",
                                                              "Postiva ended while the mail was being sent."),
                                            false, true, true});
  run(4);
  ASSERT_TRUE(app_->compose);
  EXPECT_EQ(app_->compose->client_id, "c9");
  EXPECT_TRUE(app_->compose->draft.client_id.empty());
  // Nobody knows whether the service took it: the notice does not say it was not sent.
  const std::string said = testsupport::drawn_text({{0, 0}, {900, 260}});
  EXPECT_NE(said.find("Vielleichtnichtgesendet"), std::string::npos) << said;
  EXPECT_EQ(said.find("Nichtgesendet:"), std::string::npos) << said;
  shot("compose-not-sent-at-exit");

  app_->desk.last_saved[d.id] = compose::Outcome{false, false};
  run(3);
  shot("compose-not-saved");
  app_->desk.last_saved[d.id] = compose::Outcome{false, true};
  run(3);
  shot("compose-kept-here");
  // Closed while neither the machine nor the service has the text: it stays and says why.
  app_->compose->keep_error = plattform::Error{plattform::ErrorKind::Io, "No space left on device"};
  app_->compose->close_pending = true;
  run(3);
  const std::string stays = testsupport::drawn_text({{0, 0}, {900, 320}});
  EXPECT_NE(stays.find("DasFensterbleibtoffen"), std::string::npos) << stays;
  EXPECT_NE(stays.find("Nichtgespeichert"), std::string::npos) << stays;
  shot("compose-stays-without-a-copy");
}

// A long paragraph wraps to the card's width: its last word shows inside the body, none cut.
TEST_F(ComposeWindow, TheBodyWrapsALongParagraphAndUndoTakesTypingBack) {
  compose::new_mail(*app_);
  app_->compose->draft.to = {{"", "kai@kunde.example"}};
  run(4);
  press("compose/compose-body");
  std::string paragraph;
  for (int i = 0; i < 12; ++i) paragraph += "die Pläne für den Rohbau an der Lindenallee ";
  paragraph += "Schlusswort";
  type(paragraph);
  run(2);
  EXPECT_EQ(app_->compose->draft.text, paragraph);
  const auto body = look::item("compose/compose-body");
  ASSERT_TRUE(body);
  EXPECT_NE(testsupport::drawn_text(*body).find("Schlusswort"), std::string::npos);
  EXPECT_TRUE(testsupport::cut_glyphs(*body).empty());
  shot("compose-body-wrapped");
  key(gui::Key::z, gui::Mods{.ctrl = true});
  EXPECT_EQ(app_->compose->draft.text, "");
  EXPECT_TRUE(app_->compose->edited);
}

TEST_F(ComposeWindow, ControlEnterSendsFromTheEditorButNotThroughAnOpenMenu) {
  compose::new_mail(*app_);
  app_->compose->draft.to = {{"", "kai@kunde.example"}};
  app_->compose->draft.subject = "Kurz";
  run(4);
  press("compose/send/Später senden");
  key(gui::Key::enter, gui::Mods{.ctrl = true});
  EXPECT_TRUE(app_->compose) << "a menu lies above the editor";
  key(gui::Key::escape);
  press("compose/compose-body");
  type("Bis morgen");
  key(gui::Key::enter, gui::Mods{.ctrl = true});
  EXPECT_FALSE(app_->compose);
  settle();
}

// With the suggestions open under a whole address, a click on the subject commits the address
// and the caret goes to the subject: what is typed next is the subject, not a recipient.
TEST_F(ComposeWindow, AClickOnTheSubjectWithSuggestionsOpenCommitsTheAddressAndTakesTheCaret) {
  compose::new_mail(*app_);
  run(4);
  type("p.lindner@lindner-hausverwaltung.example");
  ASSERT_NO_FATAL_FAILURE(await_suggestions());
  ASSERT_TRUE(compose::shows_completion(*app_->compose, 0, true));
  press("compose/compose-subject");
  ASSERT_EQ(app_->compose->draft.to.size(), 1u);
  EXPECT_EQ(app_->compose->draft.to.front().address, "p.lindner@lindner-hausverwaltung.example");
  type("Angebot");
  EXPECT_EQ(app_->compose->draft.subject, "Angebot");
  EXPECT_EQ(app_->compose->typing[0], "");
  EXPECT_EQ(app_->compose->draft.to.size(), 1u) << "the subject became a recipient";
  shot("compose-subject-after-committed-suggestion");
}

// Control+Enter in the same frame as the last typed character sends and types nothing: not as
// a key of its own, not after letters, not with the letter's release between, not when
// Control is let go before Enter and both reach the window together.
TEST_F(ComposeWindow, ControlEnterInTheFrameOfTheLastCharacterSendsAndTypesNothing) {
  const gui::Mods ctrl{.ctrl = true};
  struct Case {
    const char* what;
    std::vector<gui::Event> events;
  };
  const Case cases[] = {
      {"text, then the shortcut", {gui::Event::text_event("n"), gui::Event::key_event(gui::Key::enter, true, ctrl),
                                   gui::Event::key_event(gui::Key::enter, false, ctrl)}},
      {"a key with its text and release, then the shortcut",
       {gui::Event::key_event(gui::Key::n, true), gui::Event::text_event("n"), gui::Event::key_event(gui::Key::n, false),
        gui::Event::key_event(gui::Key::enter, true, ctrl), gui::Event::key_event(gui::Key::enter, false, ctrl)}},
      {"Control let go before Enter, all in the frame of the last character",
       {gui::Event::text_event("n"), gui::Event::key_event(gui::Key::unknown, true, ctrl),
        gui::Event::key_event(gui::Key::enter, true, ctrl), gui::Event::key_event(gui::Key::unknown, false),
        gui::Event::key_event(gui::Key::enter, false)}},
      {"the shortcut, released before the next frame, then more text",
       {gui::Event::text_event("n"), gui::Event::key_event(gui::Key::enter, true, ctrl),
        gui::Event::key_event(gui::Key::enter, false, ctrl), gui::Event::text_event("x")}},
  };
  for (const Case& c : cases) {
    compose::new_mail(*app_);
    app_->compose->draft.to = {{"", "kai@kunde.example"}};
    app_->compose->draft.subject = std::string("Kurz ") + c.what;
    run(4);
    press("compose/compose-body");
    type("Bis morge");
    const std::string id = app_->compose->draft.id;
    for (const gui::Event& e : c.events) loop_->inject(gui::ViewportId::root(), e);
    run(1);
    ASSERT_FALSE(app_->compose && app_->compose->draft.id == id) << c.what << ": not sent, body \"" << app_->compose->draft.text << '"';
    settle();
    std::lock_guard hold(script_->m);
    ASSERT_FALSE(script_->sent.empty()) << c.what;
    EXPECT_EQ(script_->sent.back().id, id) << c.what;
    EXPECT_EQ(script_->sent.back().text, "Bis morgen") << c.what;
  }
}

}  // namespace
}  // namespace compose_window_test
