// The mail editor in a real window over the demonstration office, to PNGs for a person to look
// at: a mail written with two attachments, the checks' notices, a reply, a forward, the
// send-later menu and a held-back mail taken back; the shortcut sends only from the editor.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <fstream>
#include <memory>
#include <string>

#include "look/items.h"
#include "mail_window.h"
#include "testsupport/eventually.h"
#include "testsupport/files.h"
#include "testsupport/window.h"
#include "ui/compose/compose.h"
#include "ui/compose/window.h"
#include "ui/mail_app.h"
#include "ui/theme.h"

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
  void logic(gui::Context& ctx) override { app_.logic(ui::Frame{model::now(), ctx.input().time}); }
  void draw(gui::Context& ctx) override {
    theme::apply(ImGui::GetStyle());
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, theme::BACKGROUND.to_im());
    ImGui::Begin("pane", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    const compose::Preset later[] = {{"Morgen (08:00)", model::now() + 86'400'000}, {"Nächste Woche (Mo 08:00)", model::now() + 6 * 86'400'000}};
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
    app_ = ui::mail_window::on_sample();
    ASSERT_TRUE(ui::harness::steps_until(*app_, [&] { return app_->start.has_value(); }, ui::Frame{model::now(), 0}));
    app_->prefs.undo_send = 0;
    open_window({900, 760}, [this](gui::Context&) { return std::make_unique<Pane>(*app_, fonts_); });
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

  testsupport::TempDir dir_;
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

TEST_F(ComposeWindow, TheChecksStopAMailWithoutRecipientsOrWithAForgottenAttachment) {
  compose::new_mail(*app_);
  run(4);
  type("halb@");
  press("compose/send/send");
  EXPECT_EQ(alerts().back(), "Eine Adresse ist unvollständig. Bitte prüfen Sie die Empfänger.");
  shot("compose-check-incomplete-address");
  app_->compose->typing[0].clear();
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
                                            std::string("Postiva wurde beendet, bevor die E-Mail gesendet war."), false, true});
  run(4);
  ASSERT_TRUE(app_->compose);
  EXPECT_EQ(app_->compose->client_id, "c9");
  EXPECT_TRUE(app_->compose->draft.client_id.empty());
  shot("compose-not-sent-at-exit");

  app_->desk.last_saved[d.id] = compose::Outcome{false, false};
  run(3);
  shot("compose-not-saved");
  app_->desk.last_saved[d.id] = compose::Outcome{false, true};
  run(3);
  shot("compose-kept-here");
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

}  // namespace
}  // namespace compose_window_test
