// Sending, recipients and attachments: the checks in their order, the hand-over, completion
// numbers, and files read on the worker with a limit, each upload given to its own draft.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "compose_fixture.h"
#include "testsupport/files.h"

namespace postiva::ui::compose_send_test {
namespace {

namespace compose = ui::compose;
using ComposeSend = compose_fixture::Fixture;

std::vector<std::string> alerts(const MailApp& app) {
  std::vector<std::string> out;
  for (const Toast& t : app.toasts)
    if (t.alert) out.push_back(t.text);
  return out;
}

TEST_F(ComposeSend, TheChecksStopInTheirOrderAndTheLastSendsOnTheSecondPress) {
  compose::new_mail(*app);
  compose::Compose& c = *app->compose;
  app->prefs.undo_send = 0;
  c.typing[0] = "kaputt";
  compose::send_request(*app, 1);
  EXPECT_EQ(alerts(*app).back(), "Eine Adresse ist unvollständig. Bitte prüfen Sie die Empfänger.");
  ASSERT_EQ(c.draft.to, (std::vector<model::Person>{{"", "kaputt"}})) << "kept as a marked recipient";
  // A marked recipient, also one that came with the draft, holds the mail back.
  c.draft.to = {{"Ada", "ada@x@kunde.example"}};
  compose::send_request(*app, 1);
  EXPECT_EQ(alerts(*app).size(), 2u);
  EXPECT_TRUE(app->compose);
  c.draft.to.clear();
  compose::send_request(*app, 1);
  EXPECT_EQ(alerts(*app).back(), "Bitte mindestens eine Adresse unter „An“ angeben.");
  c.draft.bcc = {{"", "geheim@kunde.example"}};
  c.uploading.push_back({99, "plan.pdf"});
  compose::send_request(*app, 1);
  EXPECT_EQ(alerts(*app).back(), "Ein Anhang wird noch hochgeladen.");
  c.uploading.clear();
  const auto before = app->toasts.size();
  compose::send_request(*app, 1);
  EXPECT_TRUE(c.warned_no_subject);
  EXPECT_EQ(app->toasts.size(), before) << "the notice says it, no toast";
  ASSERT_TRUE(app->compose);
  compose::send_request(*app, 1);
  EXPECT_FALSE(app->compose);
  ASSERT_TRUE(settled(1));
  EXPECT_EQ(script->send_calls, 1);
}

TEST_F(ComposeSend, AMentionedAttachmentThatIsMissingIsAskedAboutOnceInFourLanguages) {
  const char* texts[] = {"Im Anhang das Angebot.", "Please find the plan attached.", "Teklif ekte.",
                         "W załączeniu oferta.", "Die Pläne liegen anbei"};
  for (const char* t : texts) {
    model::Draft d;
    d.text = t;
    EXPECT_TRUE(compose::forgot_attachment(d)) << t;
    d.attachments.push_back({"u1", "plan.pdf", 10});
    EXPECT_FALSE(compose::forgot_attachment(d)) << t;
  }
  for (const char* t : {"Die Anhörung ist morgen.", "> Im Anhang das Angebot.", "Wir sehen uns.", "Bekte yok"}) {
    model::Draft d;
    d.text = t;
    EXPECT_FALSE(compose::forgot_attachment(d)) << t;
  }
  compose::new_mail(*app);
  app->prefs.undo_send = 0;
  app->compose->draft.to = {{"", "kai@kunde.example"}};
  app->compose->draft.subject = "Angebot";
  app->compose->draft.text = "Im Anhang das Angebot.";
  compose::send_request(*app, 1);
  ASSERT_TRUE(app->compose);
  EXPECT_TRUE(app->compose->warned_no_attachment);
  compose::send_request(*app, 1);
  EXPECT_FALSE(app->compose);
}

TEST_F(ComposeSend, WithAnUndoPeriodTheMailIsHeldBackUnlessItIsScheduled) {
  app->prefs.undo_send = 5;
  for (bool scheduled : {false, true}) {
    compose::new_mail(*app);
    app->compose->draft.to = {{"", "kai@kunde.example"}};
    app->compose->draft.subject = "Plan\nBcc: x@evil.example";
    if (scheduled) app->compose->draft.send_at = harness::epoch + 86'400'000;
    compose::send_request(*app, 3);
    EXPECT_FALSE(app->compose);
  }
  ASSERT_EQ(app->outgoing.size(), 1u);
  EXPECT_EQ(app->outgoing[0].queued, 3);
  EXPECT_EQ(app->outgoing[0].draft.subject.find('\n'), std::string::npos);
}

TEST_F(ComposeSend, RecipientRowsCommitOnSeparatorsAndAskForCompletionWithNumbers) {
  compose::new_mail(*app);
  compose::Compose& c = *app->compose;
  ASSERT_EQ(c.serial, app->editor_serial);
  c.typing[1] = "halb fert";  // left in the Cc row: a separator in To does not make it a recipient
  c.typing[0] = "kai@kunde.example;";
  EXPECT_TRUE(compose::recipient_frame(*app, 0, {.edited = true, .focused = true}).changed);
  EXPECT_EQ(c.draft.to.size(), 1u);
  EXPECT_TRUE(c.typing[0].empty());
  EXPECT_EQ(c.typing[1], "halb fert");
  EXPECT_TRUE(c.draft.cc.empty());
  c.typing[1].clear();
  c.typing[0] = "Lea Berg <lea@kunde.example>";
  compose::recipient_frame(*app, 0, {.edited = true, .focused = true});
  EXPECT_EQ(c.draft.to.size(), 2u);
  c.typing[0] = "Lea Berg <lea@kunde.example>";
  compose::recipient_frame(*app, 0, {.edited = true, .focused = true});
  EXPECT_EQ(c.draft.to.size(), 2u) << "the same address is not added twice";
  const std::uint64_t before = c.asked;
  c.typing[0] = "ma";
  compose::recipient_frame(*app, 0, {.edited = true, .focused = true});
  c.typing[0] = "max";
  compose::recipient_frame(*app, 0, {.edited = true, .focused = true});
  EXPECT_EQ(c.asked, before + 2 * (c.serial * 1000 + 1));
  EXPECT_EQ(c.asked_text, "max");
  // Only the answer to the newest request fills the list.
  EXPECT_FALSE(compose::contacts(*app, {{{"Alt", "alt@kunde.example"}, model::ContactKind::Contact}}, c.asked - 1));
  EXPECT_TRUE(compose::contacts(*app, {{{"Max", "max@kunde.example"}, model::ContactKind::Shared}}, c.asked));
  EXPECT_TRUE(compose::shows_completion(c, 0, true));
  compose::recipient_frame(*app, 0, {.focused = true, .enter_or_tab = true});
  EXPECT_EQ(c.draft.to.back().address, "max@kunde.example");
  EXPECT_TRUE(c.suggestions.empty());
  c.typing[0].clear();
  compose::recipient_frame(*app, 0, {.focused = true, .backspace = true});
  EXPECT_EQ(c.draft.to.size(), 2u);
  c.typing[0] = "unfertig";
  compose::recipient_frame(*app, 0, {.lost_focus = true});
  EXPECT_EQ(c.typing[0], "unfertig");
  // Two at signs read as no address: leaving keeps the text, a separator marks it.
  c.typing[0] = "a@b@c.de";
  compose::recipient_frame(*app, 0, {.lost_focus = true});
  EXPECT_EQ(c.typing[0], "a@b@c.de");
  c.typing[0] = "Ute <ute@x@kunde.example>";
  compose::recipient_frame(*app, 0, {.edited = true, .focused = true});
  EXPECT_EQ(c.typing[0], "Ute <ute@x@kunde.example>") << "no chip at the closing bracket";
  compose::recipient_frame(*app, 0, {.focused = true, .enter_or_tab = true});
  EXPECT_EQ(c.typing[0], "");
  EXPECT_EQ(c.draft.to.back(), (model::Person{"Ute", "ute@x@kunde.example"}));
  EXPECT_FALSE(compose::sendable(c.draft.to.back().address));
}

// [SECTION] Attachments

class ComposeFiles : public compose_fixture::Fixture {
 protected:
  std::filesystem::path file(const std::string& name, std::size_t bytes) {
    const auto p = dir.path / name;
    std::ofstream(p) << std::string(bytes, 'x');
    return p;
  }
  testsupport::TempDir dir;
};

TEST_F(ComposeFiles, OnlyRegularFilesWithinTheLimitAreReadAndNothingBlocks) {
  const auto fifo = dir.path / "rohr";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto big = dir.path / "gross.bin";
  {
    const int fd = ::open(big.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 4'294'967'296LL), 0);  // 4 GiB, sparse
    ::close(fd);
  }
  struct Case {
    std::filesystem::path path;
    bool ok;
    plattform::ErrorKind kind;
  };
  const Case cases[] = {
      {file("klein.txt", 100), true, {}},
      {file("genau.txt", 1000), true, {}},
      {file("zuviel.txt", 1001), false, plattform::ErrorKind::TooLarge},
      {fifo, false, plattform::ErrorKind::Invalid},
      {"/dev/zero", false, plattform::ErrorKind::Invalid},
      {big, false, plattform::ErrorKind::TooLarge},
      {dir.path / "weg.txt", false, plattform::ErrorKind::NotFound},
  };
  for (const Case& c : cases) {
    const auto read = compose::read_file(c.path, 1000, plattform::Lang::De);
    EXPECT_EQ(read.has_value(), c.ok) << c.path;
    if (!read) {
      EXPECT_EQ(read.error().kind, c.kind) << c.path;
    }
  }
  EXPECT_EQ(compose::read_file(dir.path / "weg.txt", 1000, plattform::Lang::De).error().message,
            "Die Datei ist nicht mehr vorhanden.");
}

TEST_F(ComposeFiles, TheLimitIsTheServicesOrTwentyFiveMebibytesWhenItGivesNone) {
  app->start->upload_limit = 0;
  EXPECT_EQ(compose::size_limit(*app), 26'214'400u);
  app->start->upload_limit = 1000;
  EXPECT_EQ(compose::size_limit(*app), 1000u);
  compose::new_mail(*app);
  app->toasts.clear();
  compose::attach(*app, {file("a.txt", 1000), file("b.txt", 1001), "/dev/zero"});
  EXPECT_EQ(app->compose->uploading.size(), 1u);
  EXPECT_EQ(alerts(*app), (std::vector<std::string>{"zero: Das ist keine gewöhnliche Datei.", "b.txt: größer als 1000 B."}));
  EXPECT_EQ(compose::file_name("/"), "Datei");
  EXPECT_EQ(compose::file_name(std::string("/tmp/\xff\xfe.txt")), "Datei");
}

TEST_F(ComposeFiles, TwoFilesOfOneNameBothArriveAndSendingWaitsForBoth) {
  compose::new_mail(*app);
  std::filesystem::create_directories(dir.path / "x");
  const auto one = file("plan.pdf", 10);
  const auto two = dir.path / "x" / "plan.pdf";
  std::ofstream(two) << "zweiter Plan";
  compose::attach(*app, {one, two});
  ASSERT_EQ(app->compose->uploading.size(), 2u);
  EXPECT_NE(app->compose->uploading[0].token, app->compose->uploading[1].token);
  ASSERT_TRUE(until([&] { return app->compose->uploading.size() < 2; }));
  app->compose->draft.to = {{"", "kai@kunde.example"}};
  app->compose->draft.subject = "Pläne";
  if (!app->compose->uploading.empty()) {
    compose::send_request(*app, 0);
    EXPECT_TRUE(app->compose) << "one upload is still on its way";
  }
  ASSERT_TRUE(until([&] { return app->compose && app->compose->uploading.empty(); }));
  EXPECT_EQ(app->compose->draft.attachments.size(), 2u);
}

TEST_F(ComposeFiles, AnUploadThatFinishesAfterItsEditorClosedStaysWithItsDraft) {
  compose::new_mail(*app);
  const std::string id = app->compose->draft.id;
  type("mit Anhang", 1);
  const std::uint64_t token = ++app->desk.tokens;
  app->compose->uploading.push_back({token, "plan.pdf"});
  compose::close(*app);
  ASSERT_TRUE(settled(2));
  compose::new_mail(*app);
  compose::uploaded(*app, token, "plan.pdf", model::Upload{"up-1", "plan.pdf", 10});
  EXPECT_TRUE(app->compose->draft.attachments.empty()) << "not given to whichever editor is open";
  ASSERT_TRUE(settled(3));
  ASSERT_TRUE(on_service(id));
  ASSERT_EQ(on_service(id)->attachments.size(), 1u);
  EXPECT_EQ(on_service(id)->attachments[0].id, "up-1");
  EXPECT_EQ(on_service(id)->text, "mit Anhang");
}

}  // namespace
}  // namespace postiva::ui::compose_send_test
