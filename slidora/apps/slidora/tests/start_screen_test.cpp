// The start screen's sample decks follow the interface language; a design name picks its tile.
#include <gtest/gtest.h>

#include "slidora/i18n/i18n.h"
#include "slidora/model/shape.h"
#include "start/start.h"
#include "testsupport/lang.h"

namespace {

std::string sample_title(std::size_t design) {
  for (const slidora::model::Shape& s : start::sample(design).slides.front().shapes)
    if (s.placeholder && s.text && (s.placeholder->kind == slidora::model::PhKind::CenterTitle || s.placeholder->kind == slidora::model::PhKind::Title))
      return s.text->plain();
  return {};
}

TEST(StartScreen, SampleTitlesFollowTheInterfaceLanguage) {
  testsupport::LangGuard guard;
  slidora::i18n::set_lang(plattform::Lang::De);
  EXPECT_EQ(sample_title(3), "Präsentationstitel");
  slidora::i18n::set_lang(plattform::Lang::En);
  EXPECT_EQ(sample_title(3), slidora::i18n::t_in(plattform::Lang::En, "Presentation Title"));
  EXPECT_NE(sample_title(3), "Präsentationstitel");
  slidora::i18n::set_lang(plattform::Lang::De);
  EXPECT_EQ(sample_title(3), "Präsentationstitel");
}

TEST(StartScreen, ADesignNamePicksItsTileExactly) {
  EXPECT_EQ(start::Start::with_design("Nacht").selected, 3u);
  EXPECT_EQ(start::Start::with_design("nacht").selected, 0u);
  EXPECT_EQ(start::Start::with_design("").selected, 0u);
}

}  // namespace
