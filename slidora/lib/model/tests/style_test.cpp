// Run styles and paragraph formats kept once in the shared tables: equal values share an
// entry, an entry nothing holds is given back, and copying and interning from several threads
// agree.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "slidora/model/text.h"
#include "support.h"

namespace slidora::model {
namespace {

RunStyle font(const std::string& name) {
  RunStyle s;
  s.font = name;
  return s;
}

TEST(Style, EqualStylesShareOneEntry) {
  EXPECT_EQ(sizeof(Style), 4u);
  EXPECT_EQ(Style().index(), 0u);
  EXPECT_EQ(Style(RunStyle{}).index(), 0u);

  RunStyle a = testing::bold();
  a.color = Color::rgb(1, 2, 3);
  RunStyle b = testing::bold();
  b.color = Color::rgb(1, 2, 3);
  const Style sa(a), sb(b);
  EXPECT_EQ(sa.index(), sb.index());
  EXPECT_EQ(sa, sb);
  EXPECT_EQ(*sa, a);

  // 0 and -0 are equal sizes, so they are one style.
  EXPECT_EQ(Style(testing::sized(0.0f)).index(), Style(testing::sized(-0.0f)).index());

  const Style other(testing::sized(13));
  EXPECT_NE(other.index(), sa.index());
  EXPECT_FALSE(other == sa);
  EXPECT_EQ(other->size, 13);
}

TEST(Style, ANanStyleEqualsNothingNotEvenItself) {
  const Style nan(testing::sized(std::nanf("")));
  const Style copy = nan;
  EXPECT_FALSE(nan == copy);
  EXPECT_FALSE(nan == nan);
  EXPECT_FALSE((slidora::model::Run{"a", nan} == slidora::model::Run{"a", nan}));
}

TEST(Style, ChangeMakesANewStyleAndLeavesTheOldOne) {
  const Style plain(font("Change Test A"));
  Style changed = plain;
  changed.change([](RunStyle& s) { s.bold = true; });
  EXPECT_EQ(plain->bold, std::nullopt);
  EXPECT_EQ(changed->bold, true);
  EXPECT_EQ(changed->font, "Change Test A");
  EXPECT_NE(changed.index(), plain.index());
}

TEST(Style, AnEntryNoStyleHoldsIsGivenBack) {
  const std::size_t before = Style::table_size();
  {
    Style first(font("Given Back Test"));
    EXPECT_EQ(Style::table_size(), before + 1);
    std::vector<slidora::model::Run> runs(100, slidora::model::Run{"x", first});
    Style moved = std::move(first);
    runs.clear();
    EXPECT_EQ(Style::table_size(), before + 1);  // `moved` still holds it
    Style again(font("Given Back Test"));
    EXPECT_EQ(again.index(), moved.index());
  }
  EXPECT_EQ(Style::table_size(), before);

  // Styles made and dropped one after another reuse the entries given back.
  for (int i = 0; i < 1000; ++i) {
    TextBody body = TextBody::plain_text("abc", font("Round " + std::to_string(i)));
    body.replace(1, 2, "Z", font("Other " + std::to_string(i)));
  }
  EXPECT_EQ(Style::table_size(), before);
}

TEST(Style, ThreadsInternCopyAndDropTheSameStyles) {
  const std::size_t before = Style::table_size();
  constexpr int kStyles = 16;
  std::atomic<int> wrong = 0;
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&wrong] {
        for (int round = 0; round < 300; ++round) {
          std::vector<Style> held;
          for (int k = 0; k < kStyles; ++k) held.emplace_back(font("Thread Test " + std::to_string(k)));
          const std::vector<Style> copies = held;
          held.clear();
          for (int k = 0; k < kStyles; ++k)
            if (copies[static_cast<std::size_t>(k)]->font != "Thread Test " + std::to_string(k)) ++wrong;
        }
      });
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(Style::table_size(), before);
}

using Format = Shared<ParaFormat>;

// Equal formats share one entry; a setter changes only its own paragraph (copy on write), and
// the format a paragraph left is given back once no paragraph holds it.
TEST(ParaFormat, ParagraphsShareFormatsAndEditOnlyTheirOwn) {
  const std::size_t before = Format::table_size();
  {
    Para a;
    a.set_margin(31.5f);
    Para b = a;
    Para c;
    c.set_margin(31.5f);
    EXPECT_EQ(a.format.index(), c.format.index());
    EXPECT_EQ(Format::table_size(), before + 1);

    b.set_align(Align::Right);
    EXPECT_EQ(a.align(), Align::Left);
    EXPECT_EQ(b.align(), Align::Right);
    EXPECT_FLOAT_EQ(b.margin(), 31.5f);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, c);
    EXPECT_EQ(Format::table_size(), before + 2);

    b.set_align(Align::Left);  // back to a's format: the same entry again
    EXPECT_EQ(b.format.index(), a.format.index());
    EXPECT_EQ(Format::table_size(), before + 1);
  }
  EXPECT_EQ(Format::table_size(), before);
}

// Every field takes part in equality, a bullet's scheme included; a NaN equals nothing.
TEST(ParaFormat, FormatsDifferingInOneFieldStayApart) {
  const std::vector<std::pair<const char*, void (*)(Para&)>> edits = {
      {"align", [](Para& p) { p.set_align(Align::Justify); }},
      {"level", [](Para& p) { p.set_level(3); }},
      {"bullet", [](Para& p) { p.set_bullet(Bullet{Bullet::Char{U'–'}}); }},
      {"scheme", [](Para& p) { p.set_bullet(Bullet{Bullet::Number{"alphaLcParenR"}}); }},
      {"margin", [](Para& p) { p.set_margin(1); }},
      {"indent", [](Para& p) { p.set_indent(-1); }},
      {"space before", [](Para& p) { p.set_space_before(2); }},
      {"space after", [](Para& p) { p.set_space_after(3); }},
      {"line spacing", [](Para& p) { p.set_line_spacing(1.5f); }},
  };
  Para numbered;
  numbered.set_bullet(Bullet{Bullet::Number{"arabicPeriod"}});
  for (const auto& [name, edit] : edits) {
    Para p = numbered;
    edit(p);
    EXPECT_NE(p, numbered) << name;
    EXPECT_NE(p.format.index(), numbered.format.index()) << name;
    Para same = numbered;
    edit(same);
    EXPECT_EQ(p, same) << name;
  }
  Para odd;
  odd.set_indent(std::nanf(""));
  EXPECT_NE(odd, odd);
}

TEST(ParaFormat, ThreadsShareAndDropTheSameFormats) {
  const std::size_t before = Format::table_size();
  std::atomic<int> wrong = 0;
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&wrong] {
        for (int round = 0; round < 300; ++round) {
          std::vector<Para> held(8);
          for (std::size_t k = 0; k < held.size(); ++k) held[k].set_margin(1000.0f + static_cast<float>(k));
          const std::vector<Para> copies = held;
          held.clear();
          for (std::size_t k = 0; k < copies.size(); ++k)
            if (copies[k].margin() != 1000.0f + static_cast<float>(k)) ++wrong;
        }
      });
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(Format::table_size(), before);
}

// A body's own properties are shared as a paragraph's format is: a setter changes only its
// own body, and a copy shares the entry.
TEST(BodyFormat, BodiesShareFormatsAndEditOnlyTheirOwn) {
  using Body = Shared<BodyFormat>;
  const std::size_t before = Body::table_size();
  {
    TextBody a;
    a.set_inset({1, 2, 3, 4});
    TextBody b = a;
    EXPECT_EQ(b.format.index(), a.format.index());
    b.set_anchor(Anchor::Bottom);
    b.set_columns(2);
    EXPECT_EQ(a.anchor(), Anchor::Top);
    EXPECT_EQ(a.columns(), 1);
    EXPECT_EQ(b.anchor(), Anchor::Bottom);
    EXPECT_EQ(b.inset(), (std::array<float, 4>{1, 2, 3, 4}));
    EXPECT_NE(a, b);
    EXPECT_EQ(Body::table_size(), before + 2);
    TextBody c;
    EXPECT_EQ(c.format.index(), 0u);  // the default body's format needs no entry
    EXPECT_FLOAT_EQ(c.inset()[0], 7.2f);
    EXPECT_TRUE(c.wrap());
  }
  EXPECT_EQ(Body::table_size(), before);
}

}  // namespace
}  // namespace slidora::model
