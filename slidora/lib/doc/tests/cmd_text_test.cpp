// Change case: the cycle from mixed to capitals to small letters to word capitals, words
// outside the range untouched, full case maps in any interface language, one undo step.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "slidora/doc/cmd_text.h"
#include "plattform/lang.h"
#include "testsupport/lang.h"

namespace {

struct Case {
  std::string text;
  std::size_t lo, hi;
  std::string want;
  std::size_t end;  // the selection's larger end afterwards
};

slidora::doc::Doc with_text(const std::string& text) {
  slidora::model::Deck deck;
  deck.slides.emplace_back();
  slidora::model::Shape s = slidora::model::Shape::geom(1, "Text", {0, 0, 100, 50}, "rect");
  slidora::model::RunStyle bold;
  bold.bold = true;
  s.text = slidora::model::TextBody::plain_text(text, bold);
  deck.slides[0].shapes.push_back(s);
  return slidora::doc::Doc{deck};
}

std::string run_case(const Case& c, std::optional<slidora::doc::TextEdit>& edit) {
  slidora::doc::Doc d = with_text(c.text);
  edit = slidora::doc::TextEdit{.target = slidora::doc::BodyTarget{}, .shape = 1, .caret = c.hi, .anchor = c.lo};
  slidora::doc::change_case(d, 0, edit);
  EXPECT_EQ(d.undo.size(), 1u);
  const auto& body = *d.deck.slides[0].shapes[0].text;
  EXPECT_EQ(body.style_at(1).bold, true);
  return body.plain();
}

TEST(ChangeCase, CyclesAndKeepsTheRestAlone) {
  const Case cases[] = {
      {"zwei wörter", 0, 11, "Zwei Wörter", 11},
      {"Zwei Wörter", 0, 11, "ZWEI WÖRTER", 11},
      {"ZWEI WÖRTER", 0, 11, "zwei wörter", 11},
      {"eins zwei", 5, 9, "eins Zwei", 9},
      {"eins\nzwei", 0, 9, "Eins\nZwei", 9},
      {"123 456", 0, 7, "123 456", 7},
      {"Straße", 0, 6, "STRASSE", 7},
      {"straße", 0, 6, "Straße", 6},
      {"Maß b", 0, 3, "MASS b", 4},
      {"abc", 1, 1, "abc", 1},
  };
  for (const Case& c : cases) {
    std::optional<slidora::doc::TextEdit> edit;
    EXPECT_EQ(run_case(c, edit), c.want) << c.text;
    EXPECT_EQ(edit->hi(), c.end) << c.text;
    EXPECT_EQ(edit->lo(), c.lo) << c.text;
  }
}

TEST(ChangeCase, UsesRootRulesInTurkish) {
  testsupport::LangGuard guard;
  plattform::set_interface_lang(plattform::Lang::Tr);
  std::optional<slidora::doc::TextEdit> edit;
  EXPECT_EQ(run_case({"istanbul", 0, 8, "ISTANBUL", 8}, edit), "Istanbul");
}

TEST(ChangeCase, NothingWithoutAnEditedText) {
  slidora::doc::Doc d = with_text("abc");
  std::optional<slidora::doc::TextEdit> none;
  slidora::doc::change_case(d, 0, none);
  std::optional<slidora::doc::TextEdit> gone = slidora::doc::TextEdit{.target = slidora::doc::BodyTarget{}, .shape = 9, .caret = 2, .anchor = 0};
  slidora::doc::change_case(d, 0, gone);
  slidora::doc::change_case(d, 3, gone);
  EXPECT_TRUE(d.undo.empty());
}

}  // namespace
