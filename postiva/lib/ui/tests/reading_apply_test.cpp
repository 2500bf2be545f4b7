// The reading pane's requests carried out after drawing: on the open thread's cards, the
// preferences, the neighbouring modules' hands, links and the jobs they start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "postiva/engine/demo.h"
#include "harness.h"
#include "testsupport/eventually.h"
#include "postiva/ui/reading/reading.h"

namespace postiva::ui::reading_apply_test {
namespace {

using namespace postiva::ui::reading;

// What the hands and services were asked.
struct Seen {
  std::vector<std::pair<std::string, model::ReferenceKind>> replies;
  std::vector<model::Time> calendar;
  std::vector<LinkCheck> checks;
  std::vector<std::string> links;
  std::vector<std::string> proposals;
};

Shown message(std::string id, bool expanded, bool with_body) {
  Shown s;
  s.message.id = std::move(id);
  s.message.subject = "Angebot";
  s.expanded = expanded;
  if (with_body) s.body = ShownBody{};
  return s;
}

class Apply : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = std::make_unique<MailApp>();
    app_->services.open_link = [this](const std::string& l) { seen_.links.push_back(l); };
    app_->services.save_file = [this](const std::string& p) -> std::optional<std::filesystem::path> {
      seen_.proposals.push_back(p);
      return std::nullopt;
    };
    hands_.reply = [this](MailApp&, const model::Message& m, model::ReferenceKind k) { seen_.replies.emplace_back(m.id, k); };
    hands_.go_to = [this](MailApp&, model::Time t) { seen_.calendar.push_back(t); };
    hands_.check_link = [this](MailApp&, LinkCheck c) { seen_.checks.push_back(std::move(c)); };
    OpenThread t;
    t.mailbox = "p1";
    t.thread = "t1";
    t.loading = false;
    t.shown = {message("m1", false, false), message("m2", false, true), message("m3", true, true)};
    app_->opened = std::move(t);
    app_->selected = {"t1", "t2"};
  }
  Shown& shown(std::size_t i) { return app_->opened->shown[i]; }
  std::unique_ptr<MailApp> app_;
  Hands hands_;
  Seen seen_;
};

TEST_F(Apply, ToggleUnfoldsAndAsksForAMissingBodyOnce) {
  apply(*app_, {ask::Toggle{"m1"}}, hands_);
  EXPECT_TRUE(shown(0).expanded);
  EXPECT_TRUE(shown(0).body_loading);
  apply(*app_, {ask::Toggle{"m2"}}, hands_);
  EXPECT_TRUE(shown(1).expanded);
  EXPECT_FALSE(shown(1).body_loading);  // its body is there
  apply(*app_, {ask::Toggle{"m3"}, ask::Toggle{"nope"}}, hands_);
  EXPECT_FALSE(shown(2).expanded);
}

TEST_F(Apply, LoadAgainRecordsToggleTwiceLeavingTheCardOpenAndReloading) {
  shown(0).expanded = true;
  shown(0).body_error = backend::failed("Der Server antwortet nicht.");
  apply(*app_, {ask::Toggle{"m1"}, ask::Toggle{"m1"}}, hands_);
  EXPECT_TRUE(shown(0).expanded);
  EXPECT_TRUE(shown(0).body_loading);
  EXPECT_FALSE(shown(0).body_error);
}

TEST_F(Apply, HistoryPicturesAndTrustedSendersChangeTheirMessageOrTheListOnce) {
  apply(*app_, {ask::History{"m2"}, ask::ShowPictures{"m3"}, ask::TrustSender{"news@shop.example"},
                ask::TrustSender{"news@shop.example"}, ask::TrustSender{""}},
        hands_);
  EXPECT_TRUE(shown(1).history_shown);
  EXPECT_TRUE(shown(2).pictures_allowed);
  EXPECT_FALSE(shown(1).pictures_allowed);
  EXPECT_EQ(app_->prefs.image_senders, std::vector<std::string>{"news@shop.example"});
  apply(*app_, {ask::History{"m2"}}, hands_);
  EXPECT_FALSE(shown(1).history_shown);
}

TEST_F(Apply, RepliesCalendarAndBackGoWhereTheyBelong) {
  apply(*app_, {ask::Reply{"m2", model::ReferenceKind::ReplyAll}, ask::Reply{"gone", model::ReferenceKind::Reply},
                ask::ShowInCalendar{1234}},
        hands_);
  EXPECT_EQ(seen_.replies, (std::vector<std::pair<std::string, model::ReferenceKind>>{{"m2", model::ReferenceKind::ReplyAll}}));
  EXPECT_EQ(app_->prefs.page, Page::Calendar);
  EXPECT_EQ(seen_.calendar, std::vector<model::Time>{1234});
  apply(*app_, {ask::Back{}}, hands_);
  EXPECT_FALSE(app_->opened);
  EXPECT_TRUE(app_->selected.empty());
  apply(*app_, {ask::Toggle{"m1"}, ask::Act{model::verb::Archive{}}, ask::SaveOriginal{"m1"}}, hands_);  // nothing open
  EXPECT_TRUE(seen_.proposals.empty());
}

TEST_F(Apply, LinksOpenDirectlyOnlyWhenTheyAreWhatTheySay) {
  apply(*app_, {ask::OpenLink{"https://www.lindner.example", "www.lindner.example"},
                ask::OpenLink{"https://phish.example/konto", "https://www.sparkasse.example"},
                ask::OpenLink{"mailto:a@x.example", "Schreiben Sie uns"}},
        hands_);
  EXPECT_EQ(seen_.links, (std::vector<std::string>{"https://www.lindner.example", "mailto:a@x.example"}));
  ASSERT_EQ(seen_.checks.size(), 1u);
  EXPECT_EQ(seen_.checks[0].url, "https://phish.example/konto");
  EXPECT_EQ(seen_.checks[0].title, "Link prüfen");
  // Without the confirmation hand a misleading link stays closed.
  hands_.check_link = nullptr;
  apply(*app_, {ask::OpenLink{"https://phish.example/konto", "https://www.sparkasse.example"}}, hands_);
  EXPECT_EQ(seen_.links.size(), 2u);
}

TEST_F(Apply, SaveOriginalProposesTheShownMessagesSubject) {
  apply(*app_, {ask::SaveOriginal{"m2"}, ask::SaveAttachment{"m9", model::Attachment{"a1", "../x.pdf"}, false}}, hands_);
  EXPECT_EQ(seen_.proposals, (std::vector<std::string>{"Angebot.eml", "_x.pdf"}));
}

TEST(ApplyJobs, AnInvitationAnswerRunsAsAJobAndReportsItsVerdict) {
  auto app = MailApp::make(demo::Demo::sample(), Services{}, Prefs{}, [] {}, harness::epoch, harness::quick());
  Hands hands;
  apply(*app, {ask::AnswerInvite{"e-besprechung", model::Response::Tentative}}, hands);
  ASSERT_TRUE(testsupport::eventually([&] {
    app->logic(harness::at(1));
    return app->worker.busy() == 0 && !app->toasts.empty();
  }));
  EXPECT_EQ(app->toasts.back().text, "Mit Vorbehalt zugesagt");
  EXPECT_FALSE(app->toasts.back().alert);
}

}  // namespace
}  // namespace postiva::ui::reading_apply_test
