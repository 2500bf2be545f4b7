// The budgeted HTML5 parse: the tree it hands out, and which limit cut a hostile text.
#include "plattform/html/tree.h"

#include <gtest/gtest.h>

#include "plattform/catalogue.h"
#include "testsupport/lang.h"

#include <string>
#include <vector>

namespace plattform::html {
namespace {

std::string repeat(std::string_view s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

// The texts of the tree in document order, without recursion; comments as "#".
std::vector<std::string> texts(const Tree& t) {
  std::vector<std::string> out;
  if (t.document() == nullptr) return out;
  std::vector<const GumboNode*> todo{t.document()};
  while (!todo.empty()) {
    const GumboNode* n = todo.back();
    todo.pop_back();
    if (is_text(n)) {
      out.emplace_back(n->v.text.text);
    } else if (n->type == GUMBO_NODE_COMMENT) {
      out.emplace_back("#");
    } else if (n->type == GUMBO_NODE_DOCUMENT || is_element(n)) {
      for (unsigned k = children(n).length; k > 0; --k) todo.push_back(child(n, k - 1));
    }
  }
  return out;
}

// The element names on the way down the first child of each element.
std::vector<std::string> first_names(const Tree& t) {
  std::vector<std::string> out;
  for (const GumboNode* n = t.document(); n != nullptr && children(n).length > 0;) {
    n = child(n, 0);
    if (!is_element(n)) break;
    out.push_back(element_name(n));
  }
  return out;
}

TEST(HtmlTree, TextComesDecodedAndCommentsApart) {
  const Tree t("<p>&#228; &#x1F600; &eacute; &amp;lt; &nbsp<!-- nicht -->x</p>", Limits{});
  EXPECT_FALSE(t.cut());
  EXPECT_EQ(texts(t), (std::vector<std::string>{"\xC3\xA4 \xF0\x9F\x98\x80 \xC3\xA9 &lt; \xC2\xA0", "#", "x"}));
}

TEST(HtmlTree, NamesAreLowerCaseAlsoForUnknownElements) {
  const Tree t("<DIV><My-Tag>x", Limits{});
  EXPECT_EQ(first_names(t), (std::vector<std::string>{"html", "head"}));
  const GumboNode* body = child(child(t.document(), 0), 1);
  EXPECT_EQ(element_name(body), "body");
  EXPECT_EQ(element_name(child(child(body, 0), 0)), "my-tag");
  EXPECT_EQ(element_name(child(child(child(body, 0), 0), 0)), "");  // the text
}

TEST(HtmlTree, DeepNestingIsLeftOutButItsTextStays) {
  Limits limits;
  limits.nesting = 50;
  const Tree t(repeat("<div>", 50'000) + "bottom", limits);
  EXPECT_FALSE(t.cut());
  EXPECT_EQ(texts(t), std::vector<std::string>{"bottom"});
  EXPECT_LE(prepare(repeat("<div>", 1'000), limits).html.size(), 50u * 5);
}

TEST(HtmlTree, EachLimitSaysThatItCut) {
  Limits elements;
  elements.elements = 1'000;
  const Tree many(repeat("<span>x</span>", 5'000), elements);
  EXPECT_EQ(many.cut_by(), Cut::Elements);
  EXPECT_LT(texts(many).size(), 1'001u);

  Limits memory;
  memory.bytes = 4u << 20;
  const Tree big(repeat("<p>paragraph text</p>", 200'000), memory);
  EXPECT_EQ(big.cut_by(), Cut::Memory);
  ASSERT_NE(big.document(), nullptr);
  EXPECT_GT(texts(big).size(), 100u);

  Limits none;
  none.bytes = 1;
  const Tree nothing("<p>x</p>", none);
  EXPECT_TRUE(nothing.cut());
  EXPECT_EQ(nothing.document(), nullptr);

  EXPECT_EQ(Tree("<p>x</p>", Limits{}).cut_by(), Cut::No);
}

TEST(HtmlTree, ACutTextIsRefusedWithTheLimitThatCutIt) {
  const testsupport::LangGuard lang{Lang::En};
  Limits limits;
  limits.elements = 1'000;
  limits.bytes = std::uint64_t{4} << 20;
  limits.time = std::chrono::milliseconds(2'500);
  const Error elements = cut_error(Cut::Elements, limits);
  EXPECT_EQ(elements.kind, ErrorKind::TooLarge);
  EXPECT_EQ(elements.message, "The file is too large to open (limit: 1,000 elements).");
  EXPECT_EQ(cut_error(Cut::Memory, limits).message, "The file is too large to open (limit: 4 MB of memory).");
  const Error time = cut_error(Cut::Time, limits);
  EXPECT_EQ(time.kind, ErrorKind::Timeout);
  EXPECT_EQ(time.message, "The file is too complex to open (limit: 3 seconds of reading).");
  EXPECT_EQ(time.key, "The file is too complex to open (limit: {} seconds of reading).");
  EXPECT_TRUE(catalogue_faults(html_texts()).empty());
}

}  // namespace
}  // namespace plattform::html
