// The formatting marks: text around a selection or at the start of lines, counted in
// characters, and the looks the body field gives its marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "postiva/ui/compose/compose.h"

namespace postiva::ui::compose_marks_test {
namespace {

namespace compose = ui::compose;
using compose::Look;
using compose::Span;

TEST(ComposeWrap, MarksGoAroundTheSelectionOrFlipAtLineStarts) {
  struct Case {
    std::string text;
    std::size_t a, b;
    std::string open, close;
    bool per_line;
    std::string want;
    compose::Range range;
  };
  const Case cases[] = {
      {"Hallo", 0, 5, "**", "**", false, "**Hallo**", {2, 7}},
      {"Hallo", 5, 0, "**", "**", false, "**Hallo**", {2, 7}},
      {"abcdef", 3, 3, "**", "**", false, "abc****def", {5, 5}},
      {"", 0, 0, "**", "**", false, "****", {2, 2}},
      {"ab", 9, 12, "_", "_", false, "ab__", {3, 3}},
      {"a\nb", 0, 3, "- ", "", true, "- a\n- b", {7, 7}},
      {"- a\n- b", 0, 7, "- ", "", true, "a\nb", {3, 3}},
      {"Zeile eins", 3, 3, "> ", "", true, "> Zeile eins", {5, 5}},
      {"x\n", 0, 2, "> ", "", true, "> x\n> ", {6, 6}},
      {"Grüße", 1, 4, "__", "__", false, "G__rüß__e", {3, 6}},
      {"ä", 1, 1, "[", "](https://)", false, "ä[](https://)", {2, 2}},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(compose::wrap(text, c.a, c.b, c.open, c.close, c.per_line), c.range) << c.text;
    EXPECT_EQ(text, c.want) << c.text;
  }
}

Look text(bool bold = false, bool italic = false, bool underline = false) {
  Look l;
  l.bold = bold, l.italic = italic, l.underline = underline;
  return l;
}
Look of(Look::Kind k) {
  Look l;
  l.kind = k;
  return l;
}

TEST(ComposeLayout, MarkersAreShownAndSwitchTheirLookWithinALine) {
  struct Case {
    std::string text;
    std::vector<Span> want;
  };
  const Case cases[] = {
      {"**fett** _k_",
       {{0, 2, of(Look::Kind::marker)}, {2, 6, text(true)}, {6, 8, of(Look::Kind::marker)}, {8, 9, text()},
        {9, 10, of(Look::Kind::marker)}, {10, 11, text(false, true)}, {11, 12, of(Look::Kind::marker)}}},
      {"snake_case", {{0, 10, text()}}},
      {"a__b__c", {{0, 1, text()}, {1, 3, of(Look::Kind::marker)}, {3, 4, text(false, false, true)},
                   {4, 6, of(Look::Kind::marker)}, {6, 7, text()}}},
      // An unclosed mark ends with its line.
      {"**x\ny", {{0, 2, of(Look::Kind::marker)}, {2, 4, text(true)}, {4, 5, text()}}},
      {"# Titel\n  ## Zwei\n### drei\n#vier", {{0, 8, of(Look::Kind::heading)}, {8, 18, of(Look::Kind::heading)},
                                              {18, 27, text()}, {27, 32, text()}}},
      {"  > **nicht**", {{0, 13, of(Look::Kind::quote)}}},
  };
  for (const Case& c : cases) EXPECT_EQ(compose::layout(c.text), c.want) << c.text;
}

}  // namespace
}  // namespace postiva::ui::compose_marks_test
