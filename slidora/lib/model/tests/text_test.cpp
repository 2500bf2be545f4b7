// Text bodies: flat positions, slices, search, flattening and rebuilding, replacing ranges,
// the style at a position and setting a new plain text.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "slidora/model/text.h"
#include "support.h"

namespace slidora::model {
namespace {

using testing::body_of;
using testing::bold;
using testing::plain_body;
using testing::run_texts;
using testing::sized;
using Texts = std::vector<std::vector<std::string>>;

TEST(TextBody, DefaultIsOneEmptyParagraph) {
  const TextBody b;
  ASSERT_EQ(b.paras.size(), 1u);
  EXPECT_TRUE(b.paras[0].runs.empty());
  EXPECT_EQ(b.paras[0].align(), Align::Left);
  EXPECT_EQ(b.paras[0].line_spacing(), 1.0f);
  EXPECT_EQ(b.paras[0].end, RunStyle{});
  EXPECT_EQ(b.anchor(), Anchor::Top);
  EXPECT_EQ(b.inset(), (std::array<float, 4>{7.2f, 3.6f, 7.2f, 3.6f}));
  EXPECT_TRUE(b.wrap());
  EXPECT_EQ(b.autofit(), Autofit::None);
  EXPECT_EQ(b.scale(), 1.0f);
  EXPECT_FALSE(b.vertical());
  EXPECT_EQ(b.columns(), 1);
  EXPECT_EQ(b.plain(), "");
}

TEST(TextBody, PlainTextSplitsLines) {
  struct Case {
    std::string text;
    Texts want;
  };
  const Case cases[] = {
      {"", {{""}}},
      {"a\n", {{"a"}, {""}}},  // a last empty line is a paragraph with one empty run
      {"a\nb", {{"a"}, {"b"}}},
      {"\n\n", {{""}, {""}, {""}}},
      {"a\r\nb", {{"a\r"}, {"b"}}},  // carriage returns stay
  };
  for (const Case& c : cases) {
    const TextBody b = TextBody::plain_text(c.text, bold());
    EXPECT_EQ(run_texts(b), c.want) << c.text;
    for (const Para& p : b.paras) {
      EXPECT_EQ(p.end, bold());
      EXPECT_EQ(p.runs[0].style, bold());
    }
    EXPECT_EQ(b.plain(), c.text);
  }
}

TEST(TextBody, PositionsOfTwoParagraphs) {
  const TextBody b = plain_body({"ab", "cd"});
  EXPECT_EQ(b.plain(), "ab\ncd");
  const std::pair<std::size_t, std::pair<std::size_t, std::size_t>> located[] = {
      {0, {0, 0}}, {2, {0, 2}}, {3, {1, 0}}, {5, {1, 2}}, {9, {1, 2}},
  };
  for (const auto& [p, want] : located) EXPECT_EQ(b.locate(p), want) << p;
  EXPECT_EQ(b.para_start(0), 0u);
  EXPECT_EQ(b.para_start(1), 3u);
  EXPECT_EQ(b.para_start(2), 6u);  // the number of paragraphs is allowed
  EXPECT_EQ(b.para_range(1, 4), (Span{0, 2}));
  EXPECT_EQ(b.para_range(3, 3), (Span{1, 2}));
  EXPECT_EQ(b.para_range(0, 2), (Span{0, 1}));
  EXPECT_EQ(b.para_range(7, 99), (Span{1, 2}));  // clamps to the last paragraph
  EXPECT_EQ(b.flatten().list.size(), 5u);      // as many elements as the highest position

  TextBody none;
  none.paras.clear();
  EXPECT_EQ(none.locate(4), (std::pair<std::size_t, std::size_t>{0, 0}));
  EXPECT_EQ(none.para_range(0, 3), (Span{0, 1}));
}

TEST(TextBody, PositionsCountCharactersNotBytes) {
  const TextBody b = plain_body({"äöü", "€x"});
  EXPECT_EQ(b.paras[0].len(), 3u);
  EXPECT_EQ(b.locate(4), (std::pair<std::size_t, std::size_t>{1, 0}));
  EXPECT_EQ(b.slice(2, 5), "ü\n€");
  EXPECT_EQ(b.slice(5, 99), "x");  // past the end gives fewer characters
  EXPECT_EQ(b.slice(4, 4), "");
  EXPECT_EQ(b.slice(5, 1), "");
}

TEST(TextBody, FindIgnoresCase) {
  const TextBody b = plain_body({"Hallo WELT"});
  EXPECT_EQ(b.find("Welt", 0), (std::optional<Span>{{6, 10}}));
  EXPECT_EQ(b.find("Welt", 6), (std::optional<Span>{{6, 10}}));
  EXPECT_EQ(b.find("Welt", 7), std::nullopt);
  EXPECT_EQ(b.find("", 0), std::nullopt);
  EXPECT_EQ(b.find("hallo welt!", 0), std::nullopt);

  const TextBody two = plain_body({"Ab", "ÇAĞ çağ"});
  EXPECT_EQ(two.find("b\nç", 0), (std::optional<Span>{{1, 4}}));  // across the paragraph end
  EXPECT_EQ(two.find("ÇAĞ", 4), (std::optional<Span>{{7, 10}}));
}

TEST(TextBody, FlattenAndRebuild) {
  const TextBody b = body_of({{{"a", bold()}, {"", sized(9)}, {"b", RunStyle{}}}, {}});
  const Flat flat = b.flatten();
  ASSERT_EQ(flat.list.size(), 3u);  // a, b, the end of the first paragraph
  EXPECT_EQ(std::get<Ch::Char>(flat.list[0].v).style, bold());
  EXPECT_EQ(std::get<Ch::Char>(flat.list[1].v).c, U'b');
  EXPECT_TRUE(std::holds_alternative<Ch::ParaEnd>(flat.list[2].v));
  EXPECT_TRUE(std::get<Ch::ParaEnd>(flat.list[2].v).props.runs.empty());

  TextBody r = b;
  r.rebuild(flat.list, flat.trailing);
  EXPECT_EQ(run_texts(r), (Texts{{"a", "b"}, {}}));  // the empty run is gone

  // Equal neighbours merge into one run; the trailing properties make the last paragraph.
  Para trailing;
  trailing.set_align(Align::Right);
  r.rebuild({Ch{Ch::Char{U'x', bold()}}, Ch{Ch::Char{U'y', bold()}}, Ch{Ch::Char{U'z', RunStyle{}}}}, trailing);
  EXPECT_EQ(run_texts(r), (Texts{{"xy", "z"}}));
  EXPECT_EQ(r.paras[0].align(), Align::Right);
  EXPECT_EQ(r.paras[0].end, RunStyle{});  // the last run's style

  r.rebuild({}, trailing);
  EXPECT_EQ(r.paras.size(), 1u);  // never fewer than one paragraph

  TextBody none;
  none.paras.clear();
  EXPECT_TRUE(none.flatten().list.empty());
  EXPECT_EQ(none.flatten().trailing, Para{});
}

TEST(TextBody, ReplaceExamples) {
  RunStyle s = sized(20);
  // Splitting a paragraph keeps its properties on both halves.
  TextBody one = plain_body({"ab"});
  one.paras[0].set_align(Align::Center);
  EXPECT_EQ(one.replace(1, 1, "X\nY", s), 4u);
  EXPECT_EQ(run_texts(one), (Texts{{"a", "X"}, {"Y", "b"}}));
  EXPECT_EQ(one.paras[0].align(), Align::Center);
  EXPECT_EQ(one.paras[1].align(), Align::Center);
  EXPECT_EQ(one.paras[0].end, s);  // the end mark follows the last run

  // Deleting a paragraph end joins under the later paragraph's properties.
  TextBody two = plain_body({"ab", "cd"});
  two.paras[0].set_align(Align::Right);
  two.paras[1].set_align(Align::Justify);
  EXPECT_EQ(two.replace(2, 3, "", s), 2u);
  EXPECT_EQ(run_texts(two), (Texts{{"abcd"}}));
  EXPECT_EQ(two.paras[0].align(), Align::Justify);
}

TEST(TextBody, ReplaceTable) {
  struct Case {
    std::size_t start, end;
    std::string text;
    RunStyle style;
    std::size_t want_pos;
    Texts want;
  };
  // The body: "aa" bold then "bb" plain; a second paragraph "cc".
  const Case cases[] = {
      {1, 1, "a", bold(), 2, {{"aaa", "bb"}, {"cc"}}},             // same style: no new run
      {1, 1, "x", sized(9), 2, {{"a", "x", "a", "bb"}, {"cc"}}},   // another style splits
      {2, 2, "b", RunStyle{}, 3, {{"aa", "bbb"}, {"cc"}}},         // joins the run after
      {0, 4, "", RunStyle{}, 0, {{}, {"cc"}}},                     // the paragraph empties
      {3, 1, "Q", RunStyle{}, 4, {{"aa", "bQb"}, {"cc"}}},         // end before start: insert
      {99, 120, "!", RunStyle{}, 8, {{"aa", "bb"}, {"cc!"}}},      // clamps to the end
      {4, 4, "\r\n", RunStyle{}, 5, {{"aa", "bb"}, {}, {"cc"}}},   // CR dropped, LF splits
      {4, 6, "\n", RunStyle{}, 5, {{"aa", "bb"}, {"c"}}},           // a paragraph end for one
      {0, 0, "\xE2\x80\xA9", RunStyle{}, 1, {{}, {"aa", "bb"}, {"cc"}}},  // U+2029 splits
      {2, 7, "", RunStyle{}, 2, {{"aa"}}},
  };
  for (const Case& c : cases) {
    TextBody b = body_of({{{"aa", bold()}, {"bb", RunStyle{}}}, {{"cc", RunStyle{}}}});
    EXPECT_EQ(b.replace(c.start, c.end, c.text, c.style), c.want_pos) << c.start << "-" << c.end;
    EXPECT_EQ(run_texts(b), c.want) << c.start << "-" << c.end << " " << c.text;
  }
}

TEST(TextBody, ReplaceInsertsParagraphsWithTheSplitParagraphsProperties) {
  TextBody b = plain_body({"ab", "cd"});
  b.paras[0].set_level(1);
  b.paras[1].set_level(2);
  // Positions 2 to 4 start at the end of the first paragraph: its properties go to new ends.
  b.replace(2, 4, "1\n2\n", RunStyle{});
  ASSERT_EQ(b.paras.size(), 3u);
  EXPECT_EQ(b.plain(), "ab1\n2\nd");
  EXPECT_EQ(b.paras[0].level(), 1);
  EXPECT_EQ(b.paras[1].level(), 1);
  EXPECT_EQ(b.paras[2].level(), 2);  // the rest keeps its own
}

TEST(TextBody, ReplaceOnABodyWithoutParagraphs) {
  TextBody b;
  b.paras.clear();
  EXPECT_EQ(b.replace(0, 0, "hi", bold()), 2u);
  EXPECT_EQ(run_texts(b), (Texts{{"hi"}}));
}

TEST(TextBody, StyleAt) {
  const RunStyle a = bold(), b = sized(9), end = sized(30);
  TextBody t = body_of({{{"", sized(1)}, {"xy", a}, {"z", b}}, {}});
  t.paras[1].end = end;
  const std::pair<std::size_t, RunStyle> cases[] = {
      {0, a},    // paragraph start: the first non-empty run, past an empty one
      {1, a},    // inside
      {2, a},    // at the boundary: the run before
      {3, b},    // the end of the paragraph: its last run
      {4, end},  // an empty paragraph: its end style
      {99, end},
  };
  for (const auto& [p, want] : cases) EXPECT_EQ(t.style_at(p), want) << p;
}

TEST(TextBody, SetPlainKeepsTheFormattingOfWhatStays) {
  TextBody t = body_of({{{"Hello ", bold()}, {"world", sized(12)}}});
  t.set_plain("Hello there world");
  EXPECT_EQ(run_texts(t), (Texts{{"Hello there ", "world"}}));
  EXPECT_EQ(t.paras[0].runs[0].style, bold());
  EXPECT_EQ(t.paras[0].runs[1].style, sized(12));

  t.set_plain("Hello there world\nmore");
  EXPECT_EQ(run_texts(t), (Texts{{"Hello there ", "world"}, {"more"}}));
  EXPECT_EQ(t.paras[1].runs[0].style, sized(12));

  t.set_plain("aaa");  // nothing in common
  EXPECT_EQ(t.plain(), "aaa");
  t.set_plain("aa");  // prefix and suffix overlap: one character goes
  EXPECT_EQ(t.plain(), "aa");
}

TEST(RunStyle, OverTakesEverySetField) {
  RunStyle upper;
  upper.font = "Upper";
  upper.bold = false;
  upper.baseline = -25;
  RunStyle lower;
  lower.font = "Lower";
  lower.bold = true;
  lower.size = 11;
  lower.link = "https://example.org";
  const RunStyle got = RunStyle::over(upper, lower);
  EXPECT_EQ(got.font, "Upper");
  EXPECT_EQ(got.bold, false);
  EXPECT_EQ(got.baseline, -25);
  EXPECT_EQ(got.size, 11.0f);
  EXPECT_EQ(got.link, "https://example.org");
  EXPECT_FALSE(got.italic);
  // Every field, one at a time: a field missed by `over` shows up here.
  RunStyle full;
  full.font = "F";
  full.size = 1;
  full.bold = full.italic = full.underline = full.strike = full.caps = true;
  full.color = Color::rgb(1, 2, 3);
  full.highlight = Color::rgb(4, 5, 6);
  full.baseline = 5;
  full.spacing = 2;
  full.link = "l";
  EXPECT_EQ(RunStyle::over(full, RunStyle{}), full);
  EXPECT_EQ(RunStyle::over(RunStyle{}, full), full);
}

TEST(RunStyle, NanStylesNeverMerge) {
  // Field-by-field equality: a NaN size is unequal even to itself, so each character stays a run.
  TextBody t;
  t.replace(0, 0, "ab", sized(std::nanf("")));
  EXPECT_EQ(run_texts(t), (Texts{{"a", "b"}}));
}

}  // namespace
}  // namespace model
