// The formula parser: precedence, references, whole rows and columns, calls, arrays and
// the failure messages.
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cellaro/kern/formula.h"
#include "cellaro/kern/lang.h"

using namespace cellaro::kern;

namespace {

Expr parsed(std::string_view s, bool local = false) {
  auto r = formula::parse(s, local);
  EXPECT_TRUE(r) << s << ": " << (r ? "" : r.error().message);
  return r ? std::move(*r) : Expr();
}

// The tree shown with explicit grouping, to check precedence without the printer.
std::string shape(const Expr& e) {
  if (auto* b = e.as<Expr::Binary>())
    return "(" + shape(*b->left) + std::string(formula::op_text(b->op)) + shape(*b->right) + ")";
  if (auto* n = e.as<Expr::Neg>()) return "neg(" + shape(*n->operand) + ")";
  if (auto* p = e.as<Expr::Percent>()) return "pct(" + shape(*p->operand) + ")";
  return e.str();
}

std::string fails(std::string_view s, bool local = false) {
  LangScope en(Lang::En);
  auto r = formula::parse(s, local);
  EXPECT_FALSE(r) << s << " parsed as " << (r ? r->str() : "");
  return r ? "" : r.error().message;
}

const std::string ERROR = "The formula contains an error.";
const std::string INCOMPLETE = "The formula is incomplete.";
const std::string BAD_ROW = "Invalid row reference.";

TEST(FormulaParse, Precedence) {
  const std::pair<const char*, const char*> cases[] = {
      {"1+2*3", "(1+(2*3))"},      {"1-2-3", "((1-2)-3)"},     {"2^3^2", "((2^3)^2)"},
      {"-2^2", "(neg(2)^2)"},      {"2^-1", "(2^neg(1))"},     {"1+2%", "(1+pct(2))"},
      {"-1%", "neg(pct(1))"},      {"5%%", "pct(pct(5))"},     {"A1&B1=C1", "((A1&B1)=C1)"},
      {"+A1", "A1"},               {"--1", "neg(neg(1))"},     {"-+1", "neg(1)"},
      {"1<>2&3", "(1<>(2&3))"},    {"1=2<3", "((1=2)<3)"},
  };
  for (auto [text, want] : cases) EXPECT_EQ(shape(parsed(text)), want) << text;
}

TEST(FormulaParse, Failures) {
  const std::pair<const char*, std::string> cases[] = {
      {"", "The formula is empty."},
      {"   ", "The formula is empty."},
      {"1+", INCOMPLETE},
      {"*1", ERROR},
      {")", ERROR},
      {"1)", "One \xE2\x80\x9C)\xE2\x80\x9D too many."},
      {"(1", "A \xE2\x80\x9C)\xE2\x80\x9D is missing."},
      {"1 2", ERROR},
      {"A1 B1", ERROR},
      {"summe(1,2", "A \xE2\x80\x9C)\xE2\x80\x9D is missing after SUM."},
      {"A1:A", ERROR},
      {"A1:3", ERROR},
      {"A:XFE", ERROR},
      {"0:3", BAD_ROW},
      {"1.5:3", BAD_ROW},
      {"1:1048577", BAD_ROW},
      {"1:$3", ERROR},
      {"Sheet1!A1:Sheet1!B2", ERROR},
      {"Sheet1!5", INCOMPLETE},
      {"'My Sheet'", INCOMPLETE},
      {"Sheet1!Sales", "Invalid reference."},
      {"{1,2;3}", "Every array row needs the same number of values."},
      {"{}", ERROR},
      {"{1,2", "A \xE2\x80\x9C}\xE2\x80\x9D is missing."},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(fails(text), want) << text;
  // A blank before "=" makes it an operator.
  EXPECT_EQ(Formula::parse(" =1", false).error().message, Formula::parse(" =1", false).error().message);
  {
    LangScope en(Lang::En);
    EXPECT_EQ(Formula::parse(" =1", false).error().message, ERROR);
    EXPECT_EQ(Formula::parse("=", false).error().message, "The formula is empty.");
  }
}

TEST(FormulaParse, FailureMessagesInEveryLanguage) {
  const std::pair<Lang, const char*> want[] = {
      {Lang::De, "Eine Klammer \xE2\x80\x9E)\xE2\x80\x9C fehlt nach SUM."},
      {Lang::En, "A \xE2\x80\x9C)\xE2\x80\x9D is missing after SUM."},
      {Lang::Tr, "SUM sonras\xC4\xB1nda bir \xE2\x80\x9C)\xE2\x80\x9D eksik."},
      {Lang::Pl, "Po SUM brakuje nawiasu \xE2\x80\x9E)\xE2\x80\x9D."},
  };
  for (auto [l, text] : want) {
    LangScope s(l);
    EXPECT_EQ(formula::parse("SUMME(1;2", true).error().message, text);
  }
}

TEST(FormulaParse, Calls) {
  for (auto [text, local] : {std::pair{"SUMME(1;2)", true}, std::pair{"SUMME(1,2)", false}}) {
    Expr e = parsed(text, local);
    auto* c = e.as<Expr::Call>();
    ASSERT_TRUE(c) << text;
    EXPECT_EQ(c->name, "SUM");
    EXPECT_EQ(c->args.size(), 2u);
  }
  EXPECT_EQ(parsed("SUM (1)").as<Expr::Call>()->args.size(), 1u);
  auto two = parsed("F(,)");
  ASSERT_EQ(two.as<Expr::Call>()->args.size(), 2u);
  EXPECT_TRUE(two.as<Expr::Call>()->args[0].is<Expr::Missing>());
  EXPECT_TRUE(parsed("F(1,)").as<Expr::Call>()->args[1].is<Expr::Missing>());
  EXPECT_TRUE(parsed("F( )").as<Expr::Call>()->args.empty());
  auto t = parsed("TRUE()");
  ASSERT_TRUE(t.is<Expr::Call>());
  EXPECT_EQ(t.as<Expr::Call>()->name, "TRUE");
  EXPECT_EQ(parsed("_xlfn.CONCAT(1)").as<Expr::Call>()->name, "CONCAT");
  EXPECT_EQ(parsed("_xlfn.NOSUCH(1)").as<Expr::Call>()->name, "_xlfn.NOSUCH");
  EXPECT_EQ(parsed("kgr\xC3\xB6\xC3\x9Fte(A1:A3,1)").as<Expr::Call>()->name, "LARGE");
}

// An unknown function's name is shown upper-cased; a letter whose capital is a letter and
// combining marks ("\u03B0" becomes "\u03A5\u0308\u0301") must still read back as one name.
TEST(FormulaParse, AnUpperCasedNameWithCombiningMarksReadsBack) {
  for (bool local : {false, true}) {
    Expr e = parsed("x\u03B0y(1)", local);
    ASSERT_TRUE(e.is<Expr::Call>());
    const std::string shown = e.str();
    EXPECT_NE(shown.find("\u03A5\u0308\u0301"), std::string::npos) << shown;
    Expr again = parsed(shown);
    ASSERT_TRUE(again.is<Expr::Call>()) << shown;
    EXPECT_EQ(again.str(), shown);
  }
}

TEST(FormulaParse, Booleans) {
  for (auto s : {"true", "Wahr", "TRUE"}) EXPECT_EQ(parsed(s), Expr(Expr::Bool{true})) << s;
  EXPECT_EQ(parsed("FALSCH"), Expr(Expr::Bool{false}));
  auto r = parsed("TRUE!A1");
  ASSERT_TRUE(r.is<Expr::Ref>());
  EXPECT_EQ(r.as<Expr::Ref>()->ref.sheet->view(), "TRUE");
}

Ref ref(std::uint32_t row, std::uint32_t col, bool row_abs = false, bool col_abs = false,
        std::optional<std::string> sheet = std::nullopt) {
  Ref r{std::nullopt, row, col, row_abs, col_abs};
  if (sheet) r.sheet = Text(*sheet);
  return r;
}

TEST(FormulaParse, References) {
  struct Case { const char* text; Expr want; };
  const Case cases[] = {
      {"a1:b2", Expr::Range{ref(0, 0), ref(1, 1)}},
      {"B2:A1", Expr::Range{ref(1, 1), ref(0, 0)}},
      {"A:C", Expr::Range{ref(0, 0, true), ref(addr::LAST_ROW, 2, true)}},
      {"$A:C", Expr::Range{ref(0, 0, true, true), ref(addr::LAST_ROW, 2, true)}},
      {"1:3", Expr::Range{ref(0, 0, false, true), ref(2, addr::LAST_COL, false, true)}},
      {"$1:$3", Expr::Range{ref(0, 0, true, true), ref(2, addr::LAST_COL, true, true)}},
      {"$1:3", Expr::Range{ref(0, 0, true, true), ref(2, addr::LAST_COL, false, true)}},
      {"3:1", Expr::Range{ref(2, 0, false, true), ref(0, addr::LAST_COL, false, true)}},
      {"Sheet1!A1:B2", Expr::Range{ref(0, 0, false, false, "Sheet1"), ref(1, 1)}},
      {"Sheet1!1:3", Expr::Range{ref(0, 0, false, true, "Sheet1"), ref(2, addr::LAST_COL, false, true)}},
      {"'My Sheet'!1:3", Expr::Range{ref(0, 0, false, true, "My Sheet"), ref(2, addr::LAST_COL, false, true)}},
      {"'My Sheet'!A:A", Expr::Range{ref(0, 0, true, false, "My Sheet"), ref(addr::LAST_ROW, 0, true)}},
      {"$B$3", Expr::Ref{ref(2, 1, true, true)}},
      {"Sales", Expr::Name{Text("Sales")}},
      {"XFE1", Expr::Name{Text("XFE1")}},
      {"A1048577", Expr::Name{Text("A1048577")}},
  };
  for (const auto& c : cases) EXPECT_EQ(parsed(c.text), c.want) << c.text;
}

TEST(FormulaParse, Arrays) {
  auto a = parsed("{1,2;3,4}");
  ASSERT_TRUE(a.is<Expr::ArrayLit>());
  EXPECT_EQ(a.as<Expr::ArrayLit>()->rows.size(), 2u);
  EXPECT_EQ(a.as<Expr::ArrayLit>()->rows[1].size(), 2u);
  EXPECT_TRUE(parsed("{A1+1}").is<Expr::ArrayLit>());
  EXPECT_EQ(parsed("(1)"), Expr(Expr::Paren{Box(Expr::number(1))}));
}

// Nesting from a file can be arbitrarily deep: the parser must refuse it, not overflow.
TEST(FormulaParse, DeepNestingIsAnErrorNotACrash) {
  LangScope en(Lang::En);
  const std::size_t n = 100'000;
  for (auto [open, close] : {std::pair{"(", ")"}, std::pair{"F(", ")"}, std::pair{"{", "}"},
                             std::pair{"-", ""}, std::pair{"+", ""}}) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += open;
    s += "1";
    for (std::size_t i = 0; i < n; ++i) s += close;
    auto r = formula::parse(s, false);
    ASSERT_FALSE(r) << open;
    EXPECT_EQ(r.error().message, ERROR);
  }
  // A long operator chain builds a deep tree without deep recursion: capped by height.
  std::string chain = "1";
  for (std::size_t i = 0; i < n; ++i) chain += "+1";
  EXPECT_EQ(formula::parse(chain, false).error().message, ERROR);
  // Within the limits everything works, and copies and destruction stay iterative-safe.
  std::string ok = "1";
  for (unsigned i = 1; i < formula::MAX_HEIGHT - 1; ++i) ok += "+A1";
  auto e = formula::parse(ok, false);
  ASSERT_TRUE(e);
  Expr copy = *e;
  EXPECT_EQ(copy, *e);
  EXPECT_EQ(copy.moved(1, 0).str().size(), ok.size());
  std::string nested;
  for (unsigned i = 1; i < formula::MAX_NESTING; ++i) nested += "(";
  nested += "1";
  for (unsigned i = 1; i < formula::MAX_NESTING; ++i) nested += ")";
  EXPECT_TRUE(formula::parse(nested, false));
}

// A tree built by other code may be deeper than the parser allows; it must still die quietly.
TEST(FormulaParse, DeepTreeDestroyedWithoutRecursion) {
  Expr e = Expr::number(1);
  for (int i = 0; i < 200'000; ++i) e = Expr::neg(std::move(e));
  Expr b = Expr::number(1);
  for (int i = 0; i < 100'000; ++i) b = Expr::binary(BinOp::Add, std::move(b), Expr::number(2));
  // Every kind of node with children, alone and mixed in one chain.
  using Wrap = Expr (*)(Expr);
  const Wrap wraps[] = {
      [](Expr x) {
        Expr::Call c{Text("F"), {}};
        c.args.push_back(Expr::number(1));
        c.args.push_back(std::move(x));
        return Expr(std::move(c));
      },
      [](Expr x) { return Expr(Expr::Percent{Box(std::move(x))}); },
      [](Expr x) { return Expr(Expr::Paren{Box(std::move(x))}); },
      [](Expr x) { return Expr::binary(BinOp::Mul, Expr::number(2), std::move(x)); },
      [](Expr x) {
        Expr::ArrayLit a;
        a.rows.push_back({});
        a.rows.back().push_back(std::move(x));
        return Expr(std::move(a));
      },
  };
  for (std::size_t k = 0; k <= std::size(wraps); ++k) {
    Expr t = Expr::number(1);
    for (std::size_t i = 0; i < 100'000; ++i)
      t = wraps[k < std::size(wraps) ? k : i % std::size(wraps)](std::move(t));
    Expr copy = std::move(t);
  }
  SUCCEED();
}

// References to the same sheet share its name, but each keeps its own spelling.
TEST(FormulaParse, SheetNamesKeepTheirSpelling) {
  std::string s;
  for (int i = 0; i < 20; ++i) s += "+Tab_" + std::to_string(i % 11) + "!A1+tab_" + std::to_string(i % 11) + "!B2";
  s += "+'S 1'!A1+'s 1'!A1+'It''s'!C3+'It''s'!C4";
  Expr e = parsed(s.substr(1));
  EXPECT_EQ(e.str(), s.substr(1));
  auto refs = e.refs();
  ASSERT_EQ(refs.size(), 44u);
  EXPECT_EQ(*refs[0].sheet, "Tab_0");
  EXPECT_EQ(*refs[1].sheet, "tab_0");
  EXPECT_EQ(*refs[22].sheet, "Tab_0");
  EXPECT_EQ(*refs[43].sheet, "It's");
}

// Quotes written twice are undone; several such texts in one formula stay apart.
TEST(FormulaParse, DoubledQuotes) {
  Expr e = parsed("CONCAT(\"a\"\"b\",\"\"\"\",'x''y'!A1,\"c\",\"\"\"d\"\"\")");
  auto* c = e.as<Expr::Call>();
  ASSERT_TRUE(c);
  ASSERT_EQ(c->args.size(), 5u);
  EXPECT_EQ(c->args[0].as<Expr::Text>()->text, "a\"b");
  EXPECT_EQ(c->args[1].as<Expr::Text>()->text, "\"");
  EXPECT_EQ(*c->args[2].as<Expr::Ref>()->ref.sheet, "x'y");
  EXPECT_EQ(c->args[3].as<Expr::Text>()->text, "c");
  EXPECT_EQ(c->args[4].as<Expr::Text>()->text, "\"d\"");
}

// TRUE and FALSE in every case and in both languages, also through full case mapping
// (dotless i, long s); near misses are names.
TEST(FormulaParse, TruthWords) {
  const std::pair<const char*, int> cases[] = {
      {"TRUE", 1},   {"true", 1},  {"wAhR", 1},   {"FALSE", 0}, {"falsch", 0},
      {"TRUE1", -1}, {"TRU", -1},  {"WAHRE", -1}, {"FALS", -1}, {"fal\xC5\xBF" "ch", 0},
      {"tru\xC4\xB1", -1},       {"wahr_", -1}, {"T", -1},    {"FALSCHE", -1},
  };
  for (auto [text, want] : cases) {
    Expr e = parsed(text);
    if (want < 0) {
      EXPECT_TRUE(e.is<Expr::Name>()) << text;
    } else {
      ASSERT_TRUE(e.is<Expr::Bool>()) << text;
      EXPECT_EQ(e.as<Expr::Bool>()->value, want == 1) << text;
    }
  }
}

// One huge formula, then small ones, then failures in between: each parse starts clean.
TEST(FormulaParse, ParsesAfterHugeAndFailedFormulas) {
  std::string huge = "SUM(1";
  for (int i = 0; i < 50'000; ++i) huge += ",\"t\"\"" + std::to_string(i % 10) + "\"";
  huge += ")";
  auto h = formula::parse(huge, false);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->as<Expr::Call>()->args.size(), 50'001u);
  EXPECT_EQ(h->as<Expr::Call>()->args.back().as<Expr::Text>()->text, "t\"9");
  EXPECT_EQ(fails("SUM(1,IF(2,3"), "A \xE2\x80\x9C)\xE2\x80\x9D is missing after IF.");
  EXPECT_EQ(parsed("SUM(1,IF(2,3),4)").str(), "SUM(1,IF(2,3),4)");
  EXPECT_EQ(fails("MAX(1,\"a"), "A text is not closed (\").");
  EXPECT_EQ(parsed("MAX(A1:A3,\"x\"\"\")").str(), "MAX(A1:A3,\"x\"\"\")");
}

// Every thread parses in buffers of its own: results agree with one thread's.
TEST(FormulaParse, ThreadsParseIndependently) {
  const char* texts[] = {"SUM('It''s'!A1:B2,\"x\"\"y\")", "IF(Data!A1>0,VLOOKUP(A1,Tab!A:C,3,FALSE),\"\")",
                         "ROUND(-A1%*2^3,2)", "MAX({1,2;3,4})+Other!$1:$3"};
  std::vector<std::string> want;
  for (const char* t : texts) want.push_back(parsed(t).str());
  std::vector<int> bad(4, 0);
  std::vector<std::thread> threads;
  for (int k = 0; k < 4; ++k) {
    threads.emplace_back([&, k] {
      for (int i = 0; i < 2000; ++i) {
        std::size_t j = static_cast<std::size_t>(i + k) % std::size(texts);
        auto e = formula::parse(texts[j], false);
        if (!e || e->str() != want[j]) ++bad[static_cast<std::size_t>(k)];
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(bad, std::vector<int>(4, 0));
}

}  // namespace
