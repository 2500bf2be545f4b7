// The show's commands on a window's state: where each starts, windowed or full screen, the
// rehearsal's recording, the presenter switch, and the editor's slide when the show ends.
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/commands.h"
#include "command/ids.h"
#include "slidora/i18n/i18n.h"
#include "slidora/model/layout.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

namespace {

using app::App;

class ShowCommands : public testing::Test {
 protected:
  ShowCommands() {
    env_.set("ORBELA_SPRACHE", "de");
    a_ = App::with_args({}, tmp_.path / "Slidora");
    a_.start.reset();
    for (std::size_t i = 1; i < 4; ++i) slidora::model::templates::add_slide(a_.doc.deck, a_.doc.deck.layouts[1].id, i);
    a_.current = 2;
  }

  testsupport::EnvGuard env_;
  testsupport::LangGuard lang_;
  testsupport::TempDir tmp_{"slidora-show"};
  plattform::gui::Context ctx_{[] {}};
  App a_;
};

TEST_F(ShowCommands, EachStartsWhereItShould) {
  struct Case {
    const char* id;
    std::size_t slide;
    bool windowed, rehearsal;
  };
  const Case cases[] = {
      {command::PLAY_START, 0, false, false},
      {command::PLAY_CURRENT, 2, false, false},
      {command::VIEW_READING, 2, true, false},
      {command::PLAY_REHEARSE, 0, false, true},
  };
  for (const Case& c : cases) {
    a_.run(ctx_, c.id);
    ASSERT_TRUE(a_.show) << c.id;
    EXPECT_EQ(a_.show->slide, c.slide) << c.id;
    EXPECT_EQ(a_.show->windowed, c.windowed) << c.id;
    EXPECT_EQ(a_.show->times.has_value(), c.rehearsal) << c.id;
    a_.show->slide = 3;
    a_.end_show(ctx_);
    EXPECT_FALSE(a_.show) << c.id;
    EXPECT_EQ(a_.current, 3u) << c.id;  // the editor stays where the show ended
    EXPECT_EQ(a_.rehearsal.has_value(), c.rehearsal) << c.id;
    a_.rehearsal.reset();
    a_.current = 2;
  }
}

TEST_F(ShowCommands, NoShowWhenEverySlideIsHidden) {
  for (auto& s : a_.doc.deck.slides) s.hidden = true;
  a_.run(ctx_, command::PLAY_START);
  EXPECT_FALSE(a_.show);
}

TEST_F(ShowCommands, ThePresenterSwitchIsAPreferenceAndLabelsAreTranslated) {
  EXPECT_FALSE(a_.prefs.presenter_view);
  a_.run(ctx_, command::PLAY_PRESENTER);
  EXPECT_TRUE(a_.prefs.presenter_view);
  EXPECT_FALSE(a_.show);
  a_.run(ctx_, command::PLAY_PRESENTER);
  EXPECT_FALSE(a_.prefs.presenter_view);
  for (const char* id : {command::PLAY_START, command::PLAY_CURRENT, command::VIEW_READING, command::PLAY_REHEARSE,
                         command::PLAY_PRESENTER}) {
    const command::Command* c = command::kit().dispatch(id);
    ASSERT_NE(c, nullptr) << id;
    EXPECT_TRUE(slidora::i18n::has(c->label)) << id;
  }
}

}  // namespace
