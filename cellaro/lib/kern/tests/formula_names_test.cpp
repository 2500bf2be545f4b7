// The function-name tables and the translation between English and German names.
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "cellaro/kern/formula.h"
#include "../src/function_names_internal.h"
#include "cellaro/kern/function_names.h"

using namespace cellaro::kern;

namespace {

TEST(FormulaNames, TablesHoldWhatTheRegistryNeeds) {
  EXPECT_EQ(functions::core_names().size(), 201u);
  EXPECT_EQ(functions::table_names().size(), 494u);
  EXPECT_EQ(functions::more_names().size(), 293u);
  EXPECT_EQ(functions::core_names().data(), functions::table_names().data());
  EXPECT_EQ(functions::more_names().data(), functions::table_names().data() + 201);
  auto all = functions::names();
  EXPECT_EQ(all.size(), 494u);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
  EXPECT_TRUE(functions::find_name("SUM"));
  EXPECT_FALSE(functions::find_name("sum"));
  EXPECT_EQ(functions::find_name("IF")->max_args, 3);
}

TEST(FormulaNames, PairTable) {
  const auto& m = formula::names();
  ASSERT_EQ(m.to_german.size(), 414u);
  ASSERT_EQ(m.to_english.size(), 414u);
  auto registered = functions::names();
  std::set<std::string_view> reg(registered.begin(), registered.end());
  std::size_t unregistered = 0;
  for (auto [en, de] : m.to_german) {
    EXPECT_NE(en, de);
    EXPECT_FALSE(reg.count(de)) << de;
    EXPECT_FALSE(m.to_german.count(de)) << de;
    EXPECT_EQ(m.to_english.at(de), en);
    if (!reg.count(en)) ++unregistered;
  }
  EXPECT_EQ(unregistered, 13u);  // the cube, web and seasonal-forecast functions
}

TEST(FormulaNames, Translation) {
  EXPECT_EQ(formula::german_name("SUM"), "SUMME");
  EXPECT_EQ(formula::german_name("ABS"), "ABS");
  EXPECT_EQ(formula::german_name("NOSUCH"), "NOSUCH");
  EXPECT_EQ(formula::german_name("CUBEVALUE"), "CUBEWERT");
  const std::pair<const char*, const char*> typed[] = {
      {"summe", "SUM"},        {"Summe", "SUM"},           {"SUMME", "SUM"},
      {"sum", "SUM"},          {"unbekannt", "UNBEKANNT"}, {"_xlfn.CONCAT", "CONCAT"},
      {"_xlfn._xlws.SORT", "SORT"}, {"_xlfn.nosuch", "_xlfn.nosuch"},
      {"kgr\xC3\xB6\xC3\x9Fte", "LARGE"}, {"s\xC3\xA4ubern", "CLEAN"}, {"cubewert", "CUBEVALUE"},
  };
  for (auto [in, out] : typed) EXPECT_EQ(formula::english_name(in), out) << in;
}

TEST(FormulaNames, MapsBuiltOnceUnderConcurrentFirstUse) {
  std::vector<const formula::NameMaps*> seen(8);
  std::vector<std::thread> ts;
  for (std::size_t i = 0; i < seen.size(); ++i)
    ts.emplace_back([&, i] { seen[i] = &formula::names(); });
  for (auto& t : ts) t.join();
  for (auto* p : seen) EXPECT_EQ(p, seen[0]);
}

}  // namespace
