// What the Animate and Document pages decide without drawing: the size box's text, the
// comment author, the preview's lifetime, the comment command and the page requests that
// edit the document through its own undo steps.
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/commands.h"
#include "command/ids.h"
#include "comments/comments.h"
#include "slidora/doc/comments.h"
#include "slidora/i18n/i18n.h"
#include "inspector/anim_rows.h"
#include "inspector/animate.h"
#include "inspector/document.h"
#include "slidora/model/layout.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

namespace {

TEST(InspectorDocument, SlideSizeText) {
  testsupport::LangGuard lang(plattform::Lang::De);
  const struct {
    float w, h;
    const char* shown;
    std::optional<std::size_t> preset;
  } cases[] = {
      {960, 540, "Breitbild (16:9)", 0},
      {960.3f, 539.8f, "Breitbild (16:9)", 0},
      {720, 540, "Standard (4:3)", 1},
      {960, 600, "16:10", 2},
      {720, 720, "Quadrat", 3},
      {842, 595, "A4 quer", 4},
      {800, 600, "800 x 600 pt", std::nullopt},
      {960.6f, 540, "961 x 540 pt", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(inspector::slide_size_text(c.w, c.h), c.shown) << c.w << " " << c.h;
    EXPECT_EQ(inspector::slide_size_of(c.w, c.h), c.preset) << c.w << " " << c.h;
  }
  slidora::i18n::set_lang(plattform::Lang::En);
  EXPECT_EQ(inspector::slide_size_text(842, 595), "A4 Landscape");
}

TEST(InspectorComments, AuthorIsTheUsersNameElseMe) {
  testsupport::LangGuard lang(plattform::Lang::De);
  EXPECT_EQ(comments::author_name("Dana"), "Dana");
  EXPECT_EQ(comments::author_name(""), "Ich");
  slidora::i18n::set_lang(plattform::Lang::En);
  EXPECT_EQ(comments::author_name(""), "Me");
}

TEST(InspectorAnimate, PreviewEndsWhenItsEffectsAreOverOrTheSlideChanges) {
  slidora::model::Deck deck = slidora::model::templates::new_deck("Orbela", "", "2026-12-17 10:00:00");
  slidora::model::Slide& slide = deck.slides[0];
  const std::uint64_t id = slide.shapes.at(0).id;
  slide.anims = {{.shape = id, .class_ = slidora::model::AnimClass::Entrance, .effect = slidora::model::Effect::Fade, .dir = slidora::model::Dir::Down,
                  .start = slidora::model::Start::OnClick, .duration = 1, .delay = 0}};
  inspector::AnimateState s;
  s.preview = inspector::AnimPreview{0, slide, 10.0};
  const auto half = inspector::preview_frame(s, deck, 0, 10.5);
  ASSERT_TRUE(half);
  EXPECT_GT(half->fx(id).opacity, 0.0f);
  EXPECT_LT(half->fx(id).opacity, 1.0f);
  EXPECT_FALSE(inspector::preview_frame(s, deck, 1, 10.6));  // another slide ends it
  EXPECT_FALSE(s.preview);
  s.preview = inspector::AnimPreview{0, slide, 10.0};
  EXPECT_FALSE(inspector::preview_frame(s, deck, 0, 11.2));
  EXPECT_FALSE(s.preview);
}

class CommentCommand : public testing::Test {
 protected:
  CommentCommand() {
    env_.set("ORBELA_SPRACHE", "de");
    a_ = app::App::with_args({}, tmp_.path / "Slidora");
    a_.start.reset();
    slidora::model::templates::add_slide(a_.doc.deck, a_.doc.deck.layouts[1].id, 1);
    a_.current = 1;
  }
  testsupport::EnvGuard env_;
  testsupport::LangGuard lang_{plattform::Lang::De};
  testsupport::TempDir tmp_{"slidora-comments"};
  plattform::gui::Context ctx_{[] {}};
  app::App a_;
};

TEST_F(CommentCommand, AddsAnEmptyCommentByTheUserAndOpensTheDocumentPage) {
  for (const std::string& name : {std::string(), std::string("Dana Kurz")}) {
    a_.prefs.author = name;
    a_.prefs.inspector.reset();
    const std::size_t steps = a_.doc.undo.size();
    a_.run(ctx_, command::INSERT_COMMENT);
    ASSERT_FALSE(a_.doc.deck.slides[1].comments.empty());
    const slidora::model::Comment& c = a_.doc.deck.slides[1].comments.back();
    EXPECT_EQ(c.author, name.empty() ? "Ich" : name);
    EXPECT_EQ(c.text, "");
    EXPECT_EQ(c.date.size(), 20u);  // a UTC time stamp
    EXPECT_FALSE(c.done);
    EXPECT_EQ(a_.prefs.inspector, prefs::InspectorTab::Document);
    EXPECT_EQ(a_.doc.undo.size(), steps + 1);
  }
  EXPECT_TRUE(a_.doc.deck.slides[0].comments.empty());
}

TEST_F(CommentCommand, CardRequestsAreEditsOfTheCurrentSlide) {
  a_.run(ctx_, command::INSERT_COMMENT);
  const std::string author = comments::author_name(a_.prefs.author);
  inspector::Requests asked;
  for (const comments::Asked& c : std::vector<comments::Asked>{comments::ask::Text{0, "Kürzer"}, comments::ask::Reply{0},
                                                             comments::ask::ToggleResolved{0}})
    asked.push_back(inspector::ask::Edit{[c, author](slidora::doc::Doc& d, std::size_t s, const std::vector<std::uint64_t>&) { comments::apply(d, s, c, author, "2026-12-17T19:00:00Z"); }});
  app::take_inspector(a_, std::move(asked));
  const slidora::model::Comment& c = a_.doc.deck.slides[1].comments.at(0);
  EXPECT_EQ(c.text, "Kürzer");
  ASSERT_EQ(c.replies.size(), 1u);
  EXPECT_EQ(c.replies[0].author, "Ich");
  EXPECT_TRUE(c.done);
  EXPECT_EQ(a_.doc.undo.size(), 4u);  // the comment, its text, the reply, resolving
}

}  // namespace

namespace {

TEST(InspectorAnimate, SecondsAreShownWithTheLanguagesSeparator) {
  testsupport::LangGuard lang(plattform::Lang::De);
  EXPECT_EQ(inspector::seconds_text(0.6f, true), "0,6 s");
  EXPECT_EQ(inspector::seconds_text(2.0f, true), "2,0 s");
  EXPECT_EQ(inspector::seconds_text(12.0f, false), "12 s");
  EXPECT_EQ(inspector::seconds_text(2.5f, false), "2,5 s");
  EXPECT_EQ(inspector::seconds_text(0.25f, false), "0,25 s");
  slidora::i18n::set_lang(plattform::Lang::En);
  EXPECT_EQ(inspector::seconds_text(0.6f, true), "0.6 s");
  EXPECT_EQ(inspector::seconds_text(7.1f, false), "7.1 s");
}

}  // namespace

namespace {

TEST(InspectorAnimate, TransitionPreviewRunsForTheTransitionsDuration) {
  slidora::model::Deck deck = slidora::model::templates::new_deck("Orbela", "", "2026-12-17 10:00:00");
  slidora::model::templates::add_slide(deck, deck.layouts[1].id, 1);
  deck.slides[1].transition = {.kind = slidora::model::TransitionKind::Push, .dir = slidora::model::Dir::Left, .duration = 1, .on_click = true, .after = {}};
  inspector::AnimateState s;
  s.transition = inspector::TransitionPreview{1, 20.0};
  const auto half = inspector::transition_progress(s, deck, 1, 20.5);
  ASSERT_TRUE(half);
  EXPECT_GT(*half, 0.0f);
  EXPECT_LT(*half, 1.0f);
  EXPECT_FALSE(inspector::transition_progress(s, deck, 1, 21.05));
  EXPECT_FALSE(s.transition);
  s.transition = inspector::TransitionPreview{1, 20.0};
  EXPECT_FALSE(inspector::transition_progress(s, deck, 0, 20.2));  // another slide ends it
  EXPECT_FALSE(s.transition);
}

}  // namespace
