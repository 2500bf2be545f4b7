// The regular-expression engine and REGEXEXTRACT / REGEXREPLACE: which patterns it accepts,
// what it matches, where its depth and step budget stop it, the "$" replacement rules, and
// agreement with Python's re and PCRE2 on the syntax all three share
// (data/regex_reference.tsv, written by data/regex_reference.py).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../src/functions/regex.h"
#include "num_cases.h"
#include "plattform/utf8.h"

namespace cellaro::kern {
namespace {

namespace fs = std::filesystem;
using regex::compile;
using plattform::decode_utf8;
using plattform::encode_utf8;

struct Syntax {
  const char* pattern;
  bool valid;
};

TEST(Regex, AcceptsAndRejectsItsSyntax) {
  const Syntax cases[] = {
      {"", true},           {"abc", true},         {"a|b|", true},       {"()", true},
      {"(?:ab)+", true},    {"(a)(?:b)(c)", true}, {"(?=a)", false},     {"(?i)a", false},
      {"(?!a)", false},     {"(?", false},         {"(", false},         {"(a", false},
      {"a)", false},        {")", false},          {"(a))", false},      {"*", false},
      {"+a", false},        {"?", false},          {"a|*", false},       {"(*)", false},
      {"a**", false},       {"a+*", false},        {"a?+", true},        {"a??", true},
      {"a++", true},        {"a*?", true},         {"a{2}", true},       {"a{2,}", true},
      {"a{2,5}", true},     {"a{,2}", true},       {"a{3,2}", false},    {"a{2}?", true},
      {"a{+2,+3}", true},   {"a{}", true},         {"a{a}", true},       {"a{2", true},
      {"{", true},          {"}", true},           {"]", true},          {"a{2}{3}", true},
      {"a{2}*", false},     {"a{4294967295}", true}, {"a{4294967296}", true},
      {"\\", false},        {"a\\", false},        {"\\d\\D\\w\\W\\s\\S\\b\\B", true},
      {"\\.\\(\\{\\\\", true}, {"[", false},       {"[a", false},        {"[]", false},
      {"[]a]", true},       {"[^]a]", true},       {"[a-]", true},       {"[-a]", true},
      {"[z-a]", false},     {"[a-z]", true},       {"[\\d.]", true},     {"[\\D]", false},
      {"[\\W]", false},     {"[\\S]", false},      {"[\\b]", false},     {"[\\B]", false},
      {"[a-\\d]", false},   {"[a-\\n]", false},    {"[\\t-\\r]", true},  {"[\\]]", true},
      {"[a\\", false},      {"^*", true},          {"$+", true},         {"\\b{2}", true},
      {"(a|b)*c", true},    {".*", true},          {"[^\\s]", true},
  };
  for (const Syntax& c : cases)
    EXPECT_EQ(compile(decode_utf8(c.pattern)).has_value(), c.valid) << c.pattern;
}

TEST(Regex, CountsCapturingGroupsByOpeningParenthesis) {
  EXPECT_EQ(compile(decode_utf8("(a)(?:b)(c)"))->groups, 2u);
  EXPECT_EQ(compile(decode_utf8("((a)|(b))"))->groups, 3u);
  EXPECT_EQ(compile(decode_utf8("(?:(?:))"))->groups, 0u);
}

TEST(Regex, DeepNestingIsRefusedNotRecursedInto) {
  std::string deep(100000, '(');
  deep += std::string(100000, ')');
  EXPECT_FALSE(compile(decode_utf8(deep)).has_value());
  std::string ok(regex::MAX_NESTING, '(');
  ok += std::string(regex::MAX_NESTING, ')');
  EXPECT_TRUE(compile(decode_utf8(ok)).has_value());
}

struct Match {
  const char* pattern;
  const char* text;
  bool ignore_case;
  const char* first;  // the first match, or "-" for none
};

std::string first_of(const char* pattern, const char* text, bool ignore_case) {
  auto p = compile(decode_utf8(pattern));
  if (!p) return "invalid";
  std::u32string t = decode_utf8(text);
  regex::Matcher m(*p, t, ignore_case);
  auto found = m.find();
  if (!found) return "-";
  return encode_utf8(m.part((*found)[0]));
}

TEST(Regex, MatchTable) {
  const Match cases[] = {
      {"a|b|", "b", false, "b"},
      {"a|b|", "c", false, ""},
      {"(a|ab)c", "abc", false, "abc"},
      {"a+?", "aaa", false, "a"},
      {"a++", "aaa", false, "aaa"},
      {"a{2}", "aaaa", false, "aa"},
      {"a{2,}", "aaaa", false, "aaaa"},
      {"a{,2}", "a{,2}", false, "a{,2}"},
      {"a{2}?", "aaa", false, "aa"},
      {"a{1,3}?", "aaa", false, "a"},
      {"[]x]+", "a]x]b", false, "]x]"},
      {"[a-]+", "b-a-c", false, "-a-"},
      {"[\\d.]+", "x1.5y", false, "1.5"},
      {"\\d+", "\u0661\u0662", false, "-"},
      {"\\w+", "caf\u00e9!", false, "caf\u00e9"},
      {"\\s", "a\u00a0b", false, "\u00a0"},
      {"^b", "a\nb", false, "-"},
      {"a$", "a\nb", false, "-"},
      {".", "\n", false, "-"},
      {"a.c", "a\u00e4c", false, "a\u00e4c"},
      {"[a-z]+", "\u00c4BC", true, "BC"},
      {"A", "a", true, "a"},
      {"\u00e4", "\u00c4", true, "\u00c4"},
      {"SS", "\u00df", true, "-"},
      {"\u00df", "SS", true, "-"},
      {"[^a]", "A", true, "-"},
      {"abc", "ABC", false, "-"},
      {"\\bfoo\\b", "a foo.", false, "foo"},
      {"\\Boo", "foo", false, "oo"},
      {"\\b", "", false, "-"},
      {"\\B", "", false, ""},
      {"x*", "abc", false, ""},
      {"(a*)*b", "aaab", false, "aaab"},
      {"(a|)+b", "aab", false, "aab"},
      {"^*a", "a", false, "a"},
      {"\\t\\n\\r", "\t\n\r", false, "\t\n\r"},
      {"\\.", "a.b", false, "."},
      {"(?:ab)+", "ababa", false, "abab"},
      {"[\\w-]+", "ab-c d", false, "ab-c"},
  };
  for (const Match& c : cases)
    EXPECT_EQ(first_of(c.pattern, c.text, c.ignore_case), c.first)
        << c.pattern << " on " << c.text;
}

TEST(Regex, GroupsTakeTheirLastIterationOrNothing) {
  auto p = compile(decode_utf8("(x)?y|(a)(b)?"));
  std::u32string t = decode_utf8("ab");
  regex::Matcher m(*p, t, false);
  auto c = m.find();
  ASSERT_TRUE(c);
  EXPECT_FALSE((*c)[1]);
  EXPECT_EQ(encode_utf8(m.part((*c)[2])), "a");
  EXPECT_EQ(encode_utf8(m.part((*c)[3])), "b");
  auto q = compile(decode_utf8("(a|b)+"));
  std::u32string u = decode_utf8("abba");
  regex::Matcher n(*q, u, false);
  EXPECT_EQ(encode_utf8(n.part((*n.find())[1])), "a");
}

TEST(Regex, AllMatchesNeverOverlapAndFindTheEmptyEnd) {
  auto p = compile(decode_utf8("x*"));
  std::u32string t = decode_utf8("abc");
  regex::Matcher m(*p, t, false);
  auto all = m.all();
  ASSERT_EQ(all.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(all[i][0]->first, i);
  auto q = compile(decode_utf8("aa"));
  std::u32string u = decode_utf8("aaaaa");
  regex::Matcher n(*q, u, false);
  EXPECT_EQ(n.all().size(), 2u);
}

// The depth limit stops a general repeat after some 660 iterations; the single-position
// loop stays flat however long the text.
TEST(Regex, DepthLimitStopsDeepPathsOnly) {
  std::string abs;
  for (int i = 0; i < 1000; ++i) abs += "ab";
  auto p = compile(decode_utf8("(ab)*"));
  std::u32string t = decode_utf8(abs);
  regex::Matcher m(*p, t, false);
  auto c = m.find();
  ASSERT_TRUE(c);
  std::size_t len = (*c)[0]->second;
  EXPECT_GT(len, 1200u);
  EXPECT_LT(len, 1400u);
  auto q = compile(decode_utf8("a*b"));
  std::u32string u = decode_utf8(std::string(30000, 'a') + "b");
  regex::Matcher n(*q, u, false);
  auto d = n.find();
  ASSERT_TRUE(d);
  EXPECT_EQ((*d)[0]->second, 30001u);
  // 2000 literals in a row nest 2000 deep: one more than the path may hold.
  auto r = compile(decode_utf8(std::string(2000, 'a')));
  std::u32string w = decode_utf8(std::string(2000, 'a'));
  regex::Matcher o(*r, w, false);
  EXPECT_FALSE(o.find());
  auto s = compile(decode_utf8(std::string(1990, 'a')));
  regex::Matcher o2(*s, w, false);
  EXPECT_TRUE(o2.find());
}

TEST(Regex, StepBudgetEndsCatastrophicSearches) {
  auto p = compile(decode_utf8("(a|a)*b"));
  std::u32string t = decode_utf8(std::string(40, 'a'));
  regex::Matcher m(*p, t, false);
  EXPECT_FALSE(m.find());
  EXPECT_EQ(m.steps(), regex::MAX_STEPS);
  // The same budget covers every later search of all(): found matches are kept.
  auto q = compile(decode_utf8("b|(a|a)*c"));
  std::u32string u = decode_utf8("b" + std::string(40, 'a') + "b");
  regex::Matcher n(*q, u, false);
  auto all = n.all();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0][0]->first, 0u);
  // Not exponential: well inside the budget.
  auto r = compile(decode_utf8("(a|b)*c"));
  std::u32string w = decode_utf8(std::string(40, 'a') + "c");
  regex::Matcher o(*r, w, false);
  EXPECT_TRUE(o.find());
  EXPECT_LT(o.steps(), 1000u);
}

// ---- Python's re and PCRE2 on the shared syntax -------------------------------------------

std::string regex_unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      char n = s[++i];
      out += n == 't' ? '\t' : n == 'n' ? '\n' : n;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    auto tab = line.find('\t', from);
    out.push_back(line.substr(from, tab - from));
    if (tab == std::string::npos) return out;
    from = tab + 1;
  }
}

TEST(Regex, AgreesWithPythonAndPcre2OnTheSharedSyntax) {
  std::ifstream in(fs::path(TARVOLO_TEST_DIR) / "tests" / "functions" / "data" /
                   "regex_reference.tsv");
  ASSERT_TRUE(in) << "regex_reference.tsv missing";
  std::string line;
  std::size_t rows = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    auto f = split_tabs(line);
    ASSERT_EQ(f.size(), 5u) << line;
    std::string pattern = regex_unescape(f[0]), text = regex_unescape(f[1]);
    auto p = compile(decode_utf8(pattern));
    ASSERT_TRUE(p) << pattern;
    std::u32string t = decode_utf8(text);
    regex::Matcher m(*p, t, f[2] == "1");
    auto all = m.all();
    std::string spans;
    for (const auto& c : all) {
      if (!spans.empty()) spans += ',';
      spans += std::to_string(c[0]->first) + "-" + std::to_string(c[0]->second);
    }
    if (spans.empty()) spans = "none";
    std::string groups = all.empty() ? "none" : "";
    if (!all.empty()) {
      for (std::size_t g = 1; g < all[0].size(); ++g) {
        if (g > 1) groups += ',';
        const auto& c = all[0][g];
        groups += c ? std::to_string(c->first) + "-" + std::to_string(c->second) : "-";
      }
      if (groups.empty()) groups = ".";
    }
    EXPECT_EQ(spans, f[3]) << pattern << " on \"" << text << "\"";
    EXPECT_EQ(groups, f[4]) << pattern << " on \"" << text << "\"";
    ++rows;
  }
  EXPECT_EQ(rows, 1500u);
}

// ---- The worksheet functions --------------------------------------------------------------

using testing::Case;

const Case FUNCTIONS[] = {
    {"", "=REGEXEXTRACT(\"ab12cd345\",\"[0-9]+\")", "12"},
    {"", "=TEXTJOIN(\";\",,REGEXEXTRACT(\"ab12cd345\",\"[0-9]+\",1))", "12;345"},
    {"", "=ROWS(REGEXEXTRACT(\"ab12cd345\",\"[0-9]+\",1))", "2"},
    {"", "=TEXTJOIN(\";\",,REGEXEXTRACT(\"ab12cd345\",\"([a-z]+)([0-9]+)\",2))", "ab;12"},
    {"", "=COLUMNS(REGEXEXTRACT(\"ab12cd345\",\"([a-z]+)([0-9]+)\",2))", "2"},
    {"", "=COLUMNS(REGEXEXTRACT(\"y\",\"(x)?y\",2))", "1"},
    {"", "=REGEXEXTRACT(\"y\",\"(x)?y\",2)", ""},
    {"", "=REGEXEXTRACT(\"ab1\",\"[a-z]+\",2)", "ab"},
    {"", "=REGEXEXTRACT(\"ab\",\"a\",3)", "#VALUE!"},
    {"", "=REGEXEXTRACT(\"ab\",\"(\",3)", "#VALUE!"},
    {"", "=REGEXEXTRACT(\"ab\",\"a\",#N/A)", "#N/A"},
    {"", "=ROWS(REGEXEXTRACT(\"a1b2\",\"\\d\",1.9))", "2"},
    {"A1=x1|A2=y22|A3=z", "=TEXTJOIN(\";\",FALSE,IFERROR(REGEXEXTRACT(A1:A3,\"\\d+\"),\"na\"))",
     "1;22;na"},
    // Modes 1 and 2 read one value: the column's cell in the formula's row.
    {"A1=x1|A2=y22|A3=z", "=REGEXEXTRACT(A1:A3,\"\\d+\",1)", "1"},
    {"A1=123.5", "=REGEXEXTRACT(A1,\"\\.\\d\")", ".5"},
    {"", "=REGEXEXTRACT(TRUE,\"R.\")", "RU"},
    {"", "=REGEXEXTRACT(\"ABC\",\"abc\")", "#N/A"},
    {"", "=REGEXEXTRACT(\"ABC\",\"abc\",0,0)", "#N/A"},
    {"", "=REGEXEXTRACT(\"ABC\",\"abc\",0,1)", "ABC"},
    {"", "=REGEXEXTRACT(\"ABC\",\"abc\",0,2)", "#VALUE!"},
    {"", "=REGEXEXTRACT(\"ABC\",\"abc\",0,\"1\")", "ABC"},
    {"", "=REGEXEXTRACT(\"ABC\",\"abc\",0,\"x\")", "#VALUE!"},
    {"", "=REGEXEXTRACT(\"ABC\",\"abc\",,TRUE)", "ABC"},
    {"", "=REGEXEXTRACT(#DIV/0!,\"(\")", "#DIV/0!"},
    {"", "=REGEXEXTRACT(\"a\",#NUM!)", "#NUM!"},
    {"", "=REGEXEXTRACT(\"abc\",\"\")", ""},
    {"", "=REGEXEXTRACT(\"abc\",\"x\")", "#N/A"},
    {"", "=REGEXEXTRACT(\"abc\",\"(\")", "#VALUE!"},
    {"", "=REGEXREPLACE(\"a1b22c333\",\"[0-9]+\",\"#\")", "a#b#c#"},
    {"", "=REGEXREPLACE(\"a1b22c333\",\"[0-9]+\",\"#\",2)", "a1b#c333"},
    {"", "=REGEXREPLACE(\"a1b22c333\",\"[0-9]+\",\"#\",-1)", "a1b22c#"},
    {"", "=REGEXREPLACE(\"a1b22c333\",\"[0-9]+\",\"#\",-3)", "a#b22c333"},
    {"", "=REGEXREPLACE(\"a1b22c333\",\"[0-9]+\",\"#\",4)", "a1b22c333"},
    {"", "=REGEXREPLACE(\"a1b22c333\",\"[0-9]+\",\"#\",-4)", "a1b22c333"},
    {"", "=REGEXREPLACE(\"a1b22c333\",\"[0-9]+\",\"#\",1.9)", "a#b22c333"},
    {"", "=REGEXREPLACE(\"a1b22c333\",\"[0-9]+\",\"#\",\"x\")", "#VALUE!"},
    {"", "=REGEXREPLACE(\"abc\",\"x*\",\"-\")", "-a-b-c-"},
    {"", "=REGEXREPLACE(\"abc\",\"\",\"-\")", "-a-b-c-"},
    {"", "=REGEXREPLACE(\"abc\",\"(\",\"-\")", "#VALUE!"},
    {"", "=REGEXREPLACE(\"ABC\",\"b\",\"-\",0,1)", "A-C"},
    {"", "=REGEXREPLACE(\"ABC\",\"b\",\"-\",0,3)", "#VALUE!"},
    {"", "=REGEXREPLACE(\"ABC\",\"b\",#N/A)", "#N/A"},
    {"", "=REGEXREPLACE(\"ABC\",\"b\",\"-\",#REF!)", "#REF!"},
    {"A1=a1|A2=b2", "=TEXTJOIN(\";\",,REGEXREPLACE(A1:A2,\"\\d\",{\"x\",\"y\"}))", "ax;ay;bx;by"},
    {"", "=REGEXREPLACE(\"\u00e4\u00f6\u00fc\",\".\",\"<$0>\",2)", "\u00e4<\u00f6>\u00fc"},
};

class RegexFunctions : public ::testing::TestWithParam<Case> {};
TEST_P(RegexFunctions, Case) { testing::run_case(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Cases, RegexFunctions, ::testing::ValuesIn(FUNCTIONS));

// What "$" does in a replacement, on the text "hello world" matched whole by (\w+) (\w+).
TEST(RegexReplace, DollarTable) {
  struct Row {
    const char* replacement;
    const char* result;
  };
  const Row rows[] = {
      {"$2 $1", "world hello"}, {"$$1", "$1"},       {"$3", ""},        {"$x", "$x"},
      {"$", "$"},               {"a$", "a$"},        {"$$", "$"},       {"$$$", "$$"},
      {"$0!", "hello world!"},  {"$12", "hello2"},   {"$9", ""},        {"$ 1", "$ 1"},
      {"x$$2", "x$2"},          {"$1$2", "helloworld"},
  };
  for (const Row& r : rows) {
    testing::Book m;
    m.set("A1", "hello world");
    m.set("B1", r.replacement);
    m.set("C1", "=REGEXREPLACE(A1,\"(\\w+) (\\w+)\",B1)");
    m.recalc();
    EXPECT_EQ(m.text("C1"), r.result) << r.replacement;
  }
}

TEST(RegexReplace, GroupThatTookNoPartGivesNothing) {
  testing::Book m;
  m.set("A1", "=REGEXREPLACE(\"y\",\"(x)?y\",\"[$1]\")");
  m.recalc();
  EXPECT_EQ(m.text("A1"), "[]");
}

// A whole column of catastrophic texts: each cell has its own budget and the column is
// read only as far as it is filled.
TEST(RegexFunctionsWholeColumn, BudgetHoldsPerCellOverAWholeColumn) {
  testing::Book m;
  for (int r = 1; r <= 3; ++r) m.set("A" + std::to_string(r), std::string(30, 'a'));
  m.set("A4", "aab");
  m.set("B1", "=ROWS(REGEXEXTRACT(A:A,\"(a|a)*b\"))");
  m.set("B2", "=TEXTJOIN(\";\",FALSE,IFERROR(REGEXEXTRACT(A:A,\"(a|a)*b\"),\"na\"))");
  m.set("B3", "=REGEXREPLACE(A4,\"(a|a)*b\",\"x\")");
  m.recalc();
  EXPECT_EQ(m.text("B1"), "4");
  EXPECT_EQ(m.text("B2"), "na;na;na;aab");
  EXPECT_EQ(m.text("B3"), "x");
}

}  // namespace
}  // namespace cellaro::kern
