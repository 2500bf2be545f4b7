// The function registry: the core table against the name tables, lookup and arity checks.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cellaro/kern/function_names.h"
#include "cellaro/kern/functions.h"
#include "sheet_helper.h"

namespace cellaro::kern {
namespace {

TEST(Registry, CoreTableMatchesTheNameTables) {
  auto core = functions::core();
  auto names = functions::core_names();
  ASSERT_EQ(core.size(), 201u);
  ASSERT_EQ(names.size(), core.size());
  std::set<std::string_view> seen;
  for (const functions::Spec& s : core) {
    EXPECT_TRUE(seen.insert(s.name).second) << s.name << " twice";
    EXPECT_NE(s.eval, nullptr) << s.name;
    const functions::FunctionName* n = functions::find_name(s.name);
    ASSERT_NE(n, nullptr) << s.name << " is no core name";
    EXPECT_EQ(s.min_args, n->min_args) << s.name;
    EXPECT_EQ(s.max_args, n->max_args) << s.name;
    EXPECT_LE(s.min_args, s.max_args) << s.name;
  }
}

TEST(Registry, LookupIsExact) {
  ASSERT_NE(functions::get("SUM"), nullptr);
  EXPECT_EQ(functions::get("SUM")->name, "SUM");
  EXPECT_EQ(functions::get("CEILING.MATH")->max_args, 3);
  EXPECT_EQ(functions::get("sum"), nullptr);
  EXPECT_EQ(functions::get("SUMME"), nullptr);
  EXPECT_EQ(functions::get(""), nullptr);
}

TEST(Registry, ArityIsCheckedBeforeAnyArgumentIsEvaluated) {
  testing::Book m;
  // The cell whose evaluation would be recorded as circular if it were read.
  struct Case { const char* formula; const char* shows; };
  const Case cases[] = {
      {"=PI(A1)", "#VALUE!"},
      {"=IF(TRUE,1,2,A1)", "#VALUE!"},
      {"=IF(TRUE,1,2,1/0)", "#VALUE!"},
      {"=SUM()", "#VALUE!"},
      {"=ABS(1,2)", "#VALUE!"},
      {"=NOSUCHFUNCTION(1)", "#NAME?"},
  };
  for (const Case& c : cases) {
    m.set("A1", c.formula);
    m.recalc();
    EXPECT_EQ(m.text("A1"), c.shows) << c.formula;
    EXPECT_TRUE(m.calc.circular.empty()) << c.formula << ": an argument was evaluated";
  }
}

TEST(Registry, OpenListsAdmitAtMost255Arguments) {
  testing::Book m;
  std::string f255 = "=SUM(1";
  for (int i = 1; i < 255; ++i) f255 += ",1";
  m.set("A1", f255 + ")");
  m.set("A2", f255 + ",1)");
  m.recalc();
  EXPECT_EQ(m.text("A1"), "255");
  EXPECT_EQ(m.text("A2"), "#VALUE!");
}

TEST(Registry, OmittedAndEmptyArgumentsReadAsEmpty) {
  testing::Book m;
  m.set("A1", "=IF(TRUE,)");   // an empty position: the number 0
  m.set("A2", "=IF(FALSE,1)");  // a missing one: FALSE
  m.set("A3", "=IF(FALSE,1,)");
  m.recalc();
  EXPECT_EQ(m.texts("A1:A3"), "0;FALSE;0");
}

}  // namespace
}  // namespace cellaro::kern
