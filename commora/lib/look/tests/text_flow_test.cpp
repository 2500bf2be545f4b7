// The editor's rows, caret stops and words without a window: every character 10 points wide
// (marks none), so that a width of 60 holds six.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "look/text_flow.h"
#include "plattform/utf8.h"

namespace text_flow_test {
namespace {

namespace flow = look::flow;

std::vector<float> tens(std::u32string_view t) {
  std::vector<float> a;
  for (char32_t c : t) a.push_back(flow::joins_previous(c) || c == U'\n' ? 0.0f : 10.0f);
  return a;
}

// The rows as the texts they show, soft ones marked with "~".
std::vector<std::string> rows(const std::string& utf8, float width) {
  const std::u32string t = plattform::decode_utf8(utf8);
  std::vector<std::string> out;
  for (const flow::Row& r : flow::wrap(t, tens(t), width))
    out.push_back(plattform::encode_utf8(t.substr(r.start, r.end - r.start)) + (r.soft ? "~" : ""));
  return out;
}

TEST(TextFlow, RowsBreakAtWordsAndLineBreaks) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"", 60, {""}},
      {"abc", 60, {"abc"}},
      {"abc def", 60, {"abc ~", "def"}},
      {"abc de", 60, {"abc de"}},                       // exactly fits
      {"ab   cd", 40, {"ab   ~", "cd"}},                // blanks at a row's end may pass the width
      {"abcdefghij", 40, {"abcd~", "efgh~", "ij"}},     // a word wider than the row
      {"ab\ncd", 60, {"ab", "cd"}},
      {"ab\n", 60, {"ab", ""}},
      {"\n\n", 60, {"", "", ""}},
      {"one two three", 80, {"one two ~", "three"}},
      {"Sommer-Angebot", 80, {"Sommer-~", "Angebot"}},  // after a hyphen
      {"Grüße an Sie", 60, {"Grüße ~", "an Sie"}},
      // A combining mark stays with its letter: "e" + U+0301 counts as one of ten points.
      {"cafe\xCC\x81 ok", 50, {"cafe\xCC\x81 ~", "ok"}},
      {"abcde\xCC\x81xyz", 50, {"abcde\xCC\x81~", "xyz"}},
      {"x", 0, {"x"}},                                  // no room: still a character a row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(rows(c.text, c.width), c.rows);
  }
}

// A face that gives marks an advance of their own: the row still never breaks before a mark.
TEST(TextFlow, ARowNeverBreaksBeforeAMarkThatHasWidth) {
  const std::u32string t = U"ab\u0301c";
  const std::vector<float> a{10, 10, 10, 10};
  const auto rows = flow::wrap(t, a, 25);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (flow::Row{0, 3, true}));
  EXPECT_EQ(rows[1], (flow::Row{3, 4, false}));
}

TEST(TextFlow, ALongLineWrapsInBoundedTime) {
  std::u32string t;
  for (int i = 0; i < 20'000; ++i) t += U"wort ";
  ASSERT_EQ(t.size(), 100'000u);
  const std::vector<float> a = tens(t);
  const auto rows = flow::wrap(t, a, 300);
  // 30 characters a row: six words of five.
  EXPECT_EQ(rows.size(), 100'000u / 30 + 1);
  std::u32string none(100'000, U'x');
  const auto hard = flow::wrap(none, tens(none), 300);
  EXPECT_EQ(hard.size(), 100'000u / 30 + 1);
  for (std::size_t i = 1; i < hard.size(); ++i) ASSERT_EQ(hard[i].start, hard[i - 1].end);
}

TEST(TextFlow, StopsSkipCombiningMarks) {
  // "a", "e" + acute, joined emoji "👩‍💻", "b"
  const std::u32string t = U"ae\u0301\U0001F469\u200D\U0001F4BBb";
  std::vector<std::size_t> forward{0};
  for (std::size_t p = 0; p < t.size();) forward.push_back(p = flow::next_stop(t, p));
  EXPECT_EQ(forward, (std::vector<std::size_t>{0, 1, 3, 6, 7}));
  std::vector<std::size_t> back{t.size()};
  for (std::size_t p = t.size(); p > 0;) back.push_back(p = flow::previous_stop(t, p));
  EXPECT_EQ(back, (std::vector<std::size_t>{7, 6, 3, 1, 0}));
  EXPECT_EQ(flow::next_stop(t, 99), t.size());
  EXPECT_EQ(flow::previous_stop(t, 99), 6u);
}

TEST(TextFlow, WordsForControlArrowsAndDoubleClicks) {
  const std::u32string t = U"Guten Tag, Frau Müller_Lüdenscheid!\nNeue Zeile";
  struct Move {
    std::size_t from, right, left;
  };
  for (const Move m : {Move{0, 5, 0}, Move{2, 5, 0}, Move{5, 9, 0}, Move{9, 10, 6}, Move{11, 15, 9}, Move{16, 34, 11},
                       Move{34, 35, 16}, Move{35, 40, 34}, Move{36, 40, 34}}) {
    SCOPED_TRACE(m.from);
    EXPECT_EQ(flow::word_right(t, m.from), m.right);
    EXPECT_EQ(flow::word_left(t, m.from), m.left);
  }
  using R = std::pair<std::size_t, std::size_t>;
  EXPECT_EQ(flow::word_at(t, 2), R(0, 5));
  EXPECT_EQ(flow::word_at(t, 4), R(0, 5));
  EXPECT_EQ(flow::word_at(t, 46), R(41, 46));   // at the text's end: the word before
  EXPECT_EQ(flow::word_at(t, 20), R(16, 34));   // "_" belongs to words
  EXPECT_EQ(flow::word_at(t, 9), R(9, 10));     // a sign alone
  EXPECT_EQ(flow::word_at(t, 10), R(10, 11));   // blanks
  EXPECT_EQ(flow::line_at(t, 3), R(0, 35));
  EXPECT_EQ(flow::line_at(t, 40), R(36, 46));
  EXPECT_EQ(flow::word_at(U"", 0), R(0, 0));
  // A word with a combining mark is one word.
  EXPECT_EQ(flow::word_at(U"cafe\u0301 au", 1), R(0, 5));
}

TEST(TextFlow, RowsCaretAndPoints) {
  const std::u32string t = U"abc def\nxyz";
  const std::vector<float> a = tens(t);
  const auto rows = flow::wrap(t, a, 60);  // "abc ~", "def", "xyz"
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(flow::row_of(rows, 0), 0u);
  EXPECT_EQ(flow::row_of(rows, 3), 0u);
  EXPECT_EQ(flow::row_of(rows, 4), 1u);  // where a broken row meets the next: the next
  EXPECT_EQ(flow::row_of(rows, 7), 1u);  // before the line break
  EXPECT_EQ(flow::row_of(rows, 8), 2u);
  EXPECT_EQ(flow::row_of(rows, 11), 2u);
  EXPECT_EQ(flow::row_end(t, rows[0]), 3u);  // before the blank, on its row
  EXPECT_EQ(flow::row_end(t, rows[1]), 7u);
  EXPECT_EQ(flow::x_in_row(a, rows[1], 6), 20.0f);
  EXPECT_EQ(flow::at_x(t, a, rows[1], 14), 5u);
  EXPECT_EQ(flow::at_x(t, a, rows[1], 16), 6u);
  EXPECT_EQ(flow::at_x(t, a, rows[1], 500), 7u);
  EXPECT_EQ(flow::at_x(t, a, rows[0], 500), 3u);
  EXPECT_EQ(flow::at_x(t, a, rows[2], -5), 8u);
  EXPECT_EQ(flow::at_x(t, a, rows[1], 16, false), 5u);  // the character under the point
}

}  // namespace
}  // namespace text_flow_test
