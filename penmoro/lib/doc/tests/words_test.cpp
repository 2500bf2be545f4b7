// Words and characters: the word under the caret, word steps, find and replace, case
// changes in German, Turkish and Polish text, counts and the page-number footer.
#include <gtest/gtest.h>

#include "penmoro/doc/model.h"
#include "plattform/utf8.h"
#include "support.h"

namespace penmoro::doc {
namespace {

using testing::bold;
using testing::doc_of;
using testing::italic;
using testing::texts;

TEST(WordAt, Cases) {
  Doc d = doc_of({"foo-bar_baz qux", ""});
  EXPECT_EQ(d.word_at(0, 0), (std::pair<Pos, Pos>{{0, 0}, {0, 11}}));
  EXPECT_EQ(d.word_at(0, 5), (std::pair<Pos, Pos>{{0, 0}, {0, 11}}));
  EXPECT_EQ(d.word_at(0, 11), (std::pair<Pos, Pos>{{0, 0}, {0, 11}}));  // right behind a word
  EXPECT_EQ(d.word_at(0, 15), (std::pair<Pos, Pos>{{0, 12}, {0, 15}}));
  EXPECT_EQ(d.word_at(1, 0), (std::pair<Pos, Pos>{{1, 0}, {1, 0}}));

  Doc s = doc_of({"ab  cd"});
  EXPECT_EQ(s.word_at(0, 3), (std::pair<Pos, Pos>{{0, 3}, {0, 4}}));  // just the space
  Doc u = doc_of({"Źdźbło żółć"});
  EXPECT_EQ(u.word_at(0, 2), (std::pair<Pos, Pos>{{0, 0}, {0, 6}}));
}

TEST(WordStep, Cases) {
  Doc d = doc_of({"foo-bar baz", "zwei"});
  EXPECT_EQ(d.word_step(0, 0, true), (Pos{0, 3}));  // the hyphen separates
  EXPECT_EQ(d.word_step(0, 3, true), (Pos{0, 7}));
  EXPECT_EQ(d.word_step(0, 11, true), (Pos{1, 0}));
  EXPECT_EQ(d.word_step(1, 4, true), (Pos{1, 4}));  // last paragraph: stay
  EXPECT_EQ(d.word_step(0, 11, false), (Pos{0, 8}));
  EXPECT_EQ(d.word_step(0, 8, false), (Pos{0, 4}));
  EXPECT_EQ(d.word_step(1, 0, false), (Pos{0, 11}));
  EXPECT_EQ(d.word_step(0, 0, false), (Pos{0, 0}));
}

TEST(FindAll, Cases) {
  Doc d = doc_of({"Die STRASSE und die Straße", "ÄPFEL äpfel aaa"});
  EXPECT_EQ(d.find_all("strasse", false).size(), 1u);  // ß is not folded to ss
  EXPECT_EQ(d.find_all("straße", false), (std::vector<std::pair<Pos, Pos>>{{{0, 20}, {0, 26}}}));
  EXPECT_EQ(d.find_all("die", false).size(), 2u);
  EXPECT_EQ(d.find_all("die", true).size(), 1u);
  EXPECT_EQ(d.find_all("äpfel", false).size(), 2u);
  EXPECT_EQ(d.find_all("Äpfel", true).size(), 0u);
  EXPECT_EQ(d.find_all("aa", false), (std::vector<std::pair<Pos, Pos>>{{{1, 12}, {1, 14}}}));  // no overlap
  EXPECT_TRUE(d.find_all("", false).empty());
  EXPECT_TRUE(d.find_all("STRASSE und die Straße\nÄ", false).empty());  // never across paragraphs
}

TEST(ReplaceAll, KeepsFormatOfReplacedCharacter) {
  Doc d;
  d.body[0].runs.clear();
  d.insert(0, 0, "a", bold());
  d.insert(0, 1, "X", {});
  d.insert(0, 2, "a", italic());
  EXPECT_EQ(d.replace_all("a", "bb", true), 2u);
  EXPECT_EQ(texts(d), (std::vector<std::string>{"bbXbb"}));
  ASSERT_EQ(d.body[0].runs.size(), 3u);
  EXPECT_EQ(d.body[0].runs[0].format, bold());
  EXPECT_EQ(d.body[0].runs[2].format, italic());
  EXPECT_EQ(d.replace_all("zzz", "y", false), 0u);
}

std::string cased(const std::string& text, std::uint8_t mode, std::size_t from = 0,
                  std::size_t to = std::string::npos) {
  Doc d = doc_of({text});
  d.change_case(0, from, 0, to == std::string::npos ? d.body[0].len() : to, mode);
  return d.body[0].text();
}

TEST(ChangeCase, Table) {
  struct Case {
    std::string in;
    std::uint8_t mode;
    std::string out;
  };
  const Case cases[] = {
      {"hello. world", case_mode::SENTENCE, "Hello. World"},
      {"mr. smith", case_mode::SENTENCE, "Mr. Smith"},
      {"HELLO wORLD! ok? ja", case_mode::SENTENCE, "Hello world! Ok? Ja"},
      {"anna-lena", case_mode::TITLE, "Anna-Lena"},
      {"Straße", case_mode::TOGGLE, "sTRAßE"},       // ß has no one-character upper case
      {"Straße", case_mode::UPPER, "STRAßE"},
      {"STRASSE", case_mode::LOWER, "strasse"},
      // Root-locale rules: dotless ı upper-cases to I; İ has no one-character lower case.
      {"ılık İstanbul", case_mode::UPPER, "ILIK İSTANBUL"},
      {"İSTANBUL", case_mode::LOWER, "İstanbul"},
      {"zażółć gęślą jaźń", case_mode::UPPER, "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},
      {"ZAŻÓŁĆ GĘŚLĄ", case_mode::TITLE, "Zażółć Gęślą"},
      {"ǆ", case_mode::UPPER, "Ǆ"},
      {"ŉ", case_mode::UPPER, "ŉ"},  // upper case is two characters: stays
  };
  for (const Case& c : cases) {
    const std::string out = cased(c.in, c.mode);
    EXPECT_EQ(out, c.out) << c.in << " mode " << int(c.mode);
    EXPECT_TRUE(plattform::valid_utf8(out));
    EXPECT_EQ(doc_of({out}).body[0].len(), doc_of({c.in}).body[0].len());
  }
}

TEST(ChangeCase, ContextBeforeRange) {
  EXPECT_EQ(cased("ab cd", case_mode::TITLE, 1), "ab Cd");  // 'b' continues a word
  EXPECT_EQ(cased("Hallo. welt", case_mode::SENTENCE, 7), "Hallo. Welt");
  EXPECT_EQ(cased("Hallo welt", case_mode::SENTENCE, 6), "Hallo welt");
}

TEST(ChangeCase, SkipsPicturesAndFields) {
  Doc d = doc_of({"ab"});
  d.insert_image(0, 1, Image::create(testing::png_bytes(), 1, 1));
  d.change_case(0, 0, 0, 3, case_mode::UPPER);
  EXPECT_EQ(d.body[0].text(), std::string("A") + std::string(OBJECT_CHAR) + "B");
  EXPECT_EQ(d.body[0].runs.size(), 3u);
}

TEST(ChangeCase, SecondParagraphStartsFresh) {
  Doc d = doc_of({"eins zwei", "drei vier"});
  d.change_case(0, 5, 1, 4, case_mode::SENTENCE);
  EXPECT_EQ(texts(d), (std::vector<std::string>{"eins zwei", "Drei vier"}));
  d.change_case(1, 0, 0, 9, case_mode::UPPER);  // out of order: nothing
  EXPECT_EQ(texts(d), (std::vector<std::string>{"eins zwei", "Drei vier"}));
}

TEST(Counts, CharactersAndWords) {
  Doc d = doc_of({"a - b", "x\ty"});
  EXPECT_EQ(d.word_count(), 4u);  // a, b, x, y; the lone dash is no word
  d.insert(1, 1, "\n", {});
  d.insert_image(1, 0, Image::create(testing::png_bytes(), 1, 1));
  EXPECT_EQ(d.char_count(), 5u + 3u);  // "a - b" and "x", tab, "y"
  EXPECT_EQ(doc_of({"eins", "zwei drei"}).word_count(), 3u);
  EXPECT_EQ(doc_of({"Straße 1"}).word_count(), 2u);
}

TEST(PageNumbers, SetTwiceAndRemove) {
  Doc d;
  d.footer.push_back(Para::with_text("Fußzeile", {}));
  d.set_page_numbers(Align::Center);
  d.set_page_numbers(Align::Right);
  ASSERT_EQ(d.footer.size(), 2u);
  EXPECT_EQ(d.footer[1].align, Align::Right);
  EXPECT_EQ(d.footer[1].runs[0].text, "1");
  EXPECT_EQ(d.footer[1].runs[0].field, FieldKind::Page);
  EXPECT_EQ(d.footer[1].space_after, 0.0f);
  d.set_page_numbers(std::nullopt);
  EXPECT_EQ(texts(d.footer), (std::vector<std::string>{"Fußzeile"}));
}

}  // namespace
}  // namespace penmoro::doc
