// Words in text bodies: the word around a position and word-wise caret steps.
#include <gtest/gtest.h>

#include <string>

#include "slidora/model/text.h"
#include "support.h"

namespace slidora::model {
namespace {

using testing::plain_body;

TEST(WordAt, Table) {
  struct Case {
    std::vector<std::string> paras;
    std::size_t p;
    Span want;
  };
  const Case cases[] = {
      {{"ab cd"}, 2, {0, 2}},
      {{"ab cd"}, 3, {3, 5}},
      {{"ab cd"}, 0, {0, 2}},
      {{"ab cd"}, 5, {3, 5}},   // at the end: the word before
      {{"ab cd"}, 9, {3, 5}},   // past the end
      {{"a  b"}, 2, {2, 2}},    // between two non-word characters
      {{"re-use_it now"}, 4, {0, 9}},
      {{"x1 ٣٤ Ⅻ"}, 4, {3, 5}},  // Arabic-Indic digits are numbers
      {{"Źdźbło żółć"}, 2, {0, 6}},
      {{"ab", "cd"}, 2, {0, 2}},  // the paragraph end is no word character
      {{"ab", "cd"}, 3, {3, 5}},
      {{""}, 0, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(plain_body(c.paras).word_at(c.p), c.want) << c.paras[0] << " @" << c.p;
}

TEST(WordStep, Table) {
  struct Case {
    std::string text;
    std::size_t p;
    bool forward;
    std::size_t want;
  };
  const Case cases[] = {
      {"  foo bar", 0, true, 5},
      {"  foo bar", 9, false, 6},
      {"  foo bar", 5, true, 9},
      {"  foo bar", 9, true, 9},
      {"  foo bar", 20, true, 9},
      {"  foo bar", 6, false, 2},
      {"  foo bar", 2, false, 0},  // nothing left
      {"re-use", 0, true, 2},      // the hyphen separates caret words
      {"re_use", 6, false, 3},
      {"", 0, true, 0},
      {"", 3, false, 0},
  };
  for (const Case& c : cases) {
    const TextBody b = plain_body({c.text});
    EXPECT_EQ(b.word_step(c.p, c.forward), c.want) << c.text << " @" << c.p << (c.forward ? " →" : " ←");
  }
}

}  // namespace
}  // namespace slidora::model
