// The accessibility check: titles, alternative text and contrast, in deck order.
#include <gtest/gtest.h>

#include "dialogs/accessibility.h"
#include "slidora/i18n/i18n.h"
#include "slidora/model/layout.h"
#include "testsupport/lang.h"

namespace {

using plattform::Lang;
using Target = dialogs::Finding::Target;

void set_title(slidora::model::Slide& s, std::string_view text) {
  for (slidora::model::Shape& sh : s.shapes)
    if (sh.placeholder && (sh.placeholder->kind == slidora::model::PhKind::Title || sh.placeholder->kind == slidora::model::PhKind::CenterTitle))
      sh.text = slidora::model::TextBody::plain_text(text, {});
}

// Three slides titled "Agenda" on white, without other text.
slidora::model::Deck agenda() {
  slidora::model::Deck d = slidora::model::templates::new_deck("Orbela", "", "2026-03-05 09:00:00");
  slidora::model::templates::add_slide(d, d.layouts[1].id, 1);
  slidora::model::templates::add_slide(d, d.layouts[1].id, 2);
  for (slidora::model::Slide& s : d.slides) {
    std::erase_if(s.shapes, [](const slidora::model::Shape& sh) {
      return !sh.placeholder || (sh.placeholder->kind != slidora::model::PhKind::Title && sh.placeholder->kind != slidora::model::PhKind::CenterTitle);
    });
    set_title(s, "Agenda");
    s.background = slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color::rgb(255, 255, 255)}};
  }
  return d;
}

slidora::model::Shape text_box(std::uint64_t id, slidora::model::Color color) {
  slidora::model::Shape s = slidora::model::Shape::geom(id, "Textfeld 1", {0, 0, 100, 40}, "rect");
  slidora::model::RunStyle style;
  style.color = color;
  s.text = slidora::model::TextBody::plain_text("Hallo", style);
  return s;
}

TEST(Accessibility, RepeatedAndMissingTitles) {
  slidora::model::Deck d = agenda();
  std::vector<dialogs::Finding> f = dialogs::accessibility(d, Lang::De);
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].slide, 1u);
  EXPECT_EQ(f[1].slide, 2u);
  EXPECT_EQ(f[0].message, "Doppelter Folientitel „Agenda“");
  set_title(d.slides[1], "   ");
  d.slides[2].shapes.clear();
  f = dialogs::accessibility(d, Lang::De);
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].message, "Folie ohne Titel");
  EXPECT_EQ(f[1].message, "Folie ohne Titel");
  EXPECT_EQ(f[1].target, Target::Slide);
}

// Each rule's message in English, as the dialog shows it.
TEST(Accessibility, EnglishMessages) {
  const testsupport::LangGuard english{Lang::En};
  slidora::model::Deck d = agenda();
  d.slides.resize(2);
  d.slides[1].shapes.clear();
  slidora::model::Shape pic = slidora::model::Shape::geom(900, "Bild 1", {0, 0, 10, 10}, "rect");
  pic.kind.v = slidora::model::Kind::Picture{};
  d.slides[1].shapes.push_back(pic);
  d.slides[1].shapes.push_back(text_box(901, slidora::model::Color::rgb(160, 160, 160)));
  d.slides.push_back(d.slides[0]);
  const auto f = dialogs::accessibility(d, Lang::En);
  std::vector<std::string> messages;
  for (const dialogs::Finding& x : f) messages.push_back(x.message);
  EXPECT_EQ(messages, (std::vector<std::string>{"Slide without a title", "“Picture 1” has no alt text",
                                                "Text in “Text Box 1” is hard to read (contrast 2.6:1)",
                                                "Duplicate slide title “Agenda”"}));
}

TEST(Accessibility, AltTextForObjectsNotForShapes) {
  slidora::model::Deck d = agenda();
  d.slides.resize(1);
  slidora::model::Shape pic = slidora::model::Shape::geom(900, "Bild 1", {0, 0, 10, 10}, "rect");
  pic.kind.v = slidora::model::Kind::Picture{};
  pic.alt = "  ";
  d.slides[0].shapes.push_back(pic);
  d.slides[0].shapes.push_back(slidora::model::Shape::geom(901, "Rechteck 2", {0, 0, 10, 10}, "rect"));
  const auto f = dialogs::accessibility(d, Lang::De);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].target, Target::Shape);
  EXPECT_EQ(f[0].shape, 900u);
}

TEST(Accessibility, ContrastOnTheSlideOrTheShapesFill) {
  const struct {
    slidora::model::Color text;
    std::optional<std::string> de, en;
  } cases[] = {
      {slidora::model::Color::rgb(0, 0, 0), std::nullopt, std::nullopt},
      {slidora::model::Color::rgb(128, 128, 128), std::nullopt, std::nullopt},
      {slidora::model::Color::rgb(160, 160, 160), "2,6", "2.6"},
  };
  for (const auto& c : cases) {
    slidora::model::Deck d = agenda();
    d.slides.resize(1);
    d.slides[0].shapes.push_back(text_box(900, c.text));
    for (const auto& [lang, ratio] : {std::pair{Lang::De, c.de}, std::pair{Lang::En, c.en}}) {
      const auto f = dialogs::accessibility(d, lang);
      ASSERT_EQ(f.size(), ratio ? 1u : 0u);
      if (ratio) {
        EXPECT_NE(f[0].message.find(*ratio + ":1"), std::string::npos) << f[0].message;
      }
    }
  }
  EXPECT_NEAR(dialogs::contrast({128, 128, 128, 255}, {255, 255, 255, 255}), 3.95, 0.01);

  // Own fill counts; a gradient background without own fill skips the rule.
  slidora::model::Deck d = agenda();
  d.slides.resize(1);
  slidora::model::Shape dark = text_box(900, slidora::model::Color::rgb(0, 0, 0));
  dark.fill = slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color::rgb(20, 20, 20)}};
  d.slides[0].shapes.push_back(dark);
  EXPECT_EQ(dialogs::accessibility(d, Lang::De).size(), 1u);
  d.slides[0].shapes[1].fill = slidora::model::Fill{};
  d.slides[0].background = slidora::model::Fill{slidora::model::Fill::Gradient{}};
  d.slides[0].shapes[1].text->paras[0].runs[0].style.change([&](slidora::model::RunStyle& st) { st.color = slidora::model::Color::rgb(250, 250, 250); });
  EXPECT_TRUE(dialogs::accessibility(d, Lang::De).empty());
}

}  // namespace
