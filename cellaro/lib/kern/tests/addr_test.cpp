// Positions and areas: A1 texts both ways, iteration order and the strict JSON forms.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "../src/addr_internal.h"
#include "cellaro/kern/addr.h"

namespace cellaro::kern {
namespace {

using addr::col_name;
using addr::parse_col;
using addr::parse_ref;

TEST(Addr, ColumnNamesRoundTrip) {
  const std::pair<std::uint32_t, std::string> cases[] = {
      {0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
  for (const auto& [i, name] : cases) {
    EXPECT_EQ(col_name(i), name);
    EXPECT_EQ(parse_col(name), i);
  }
  for (std::uint32_t i = 0; i < addr::COLS; ++i) ASSERT_EQ(parse_col(col_name(i)), i);
  EXPECT_EQ(parse_col("xfd"), 16383u);
  EXPECT_EQ(col_name(4294967295u), "MWLQKWV");
  for (const char* bad : {"XFE", "ABCD", "", "A1", "\xC3\x84", " A"}) EXPECT_EQ(parse_col(bad), std::nullopt) << bad;
}

TEST(Addr, ParseRef) {
  struct Case {
    std::string text;
    std::optional<addr::Ref> want;
  };
  const Case cases[] = {
      {"A1", addr::Ref{0, 0, false, false}},
      {"a1", addr::Ref{0, 0, false, false}},
      {"$A$1", addr::Ref{0, 0, true, true}},
      {"A$1", addr::Ref{0, 0, false, true}},
      {"$A1", addr::Ref{0, 0, true, false}},
      {"XFD1048576", addr::Ref{1048575, 16383, false, false}},
      {"", std::nullopt},
      {"A", std::nullopt},
      {"1", std::nullopt},
      {"$$A1", std::nullopt},
      {"A1B", std::nullopt},
      {"AAAA1", std::nullopt},
      {"XFE1", std::nullopt},
      {"A1048577", std::nullopt},
      {" A1", std::nullopt},
      {"A0", std::nullopt},
      {"A01", std::nullopt},
      {"A99999999999", std::nullopt},
      {"\xC3\x84" "1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_ref(c.text), c.want) << c.text;
}

TEST(Addr, A1Texts) {
  EXPECT_EQ((Pos{0, 0}.a1()), "A1");
  EXPECT_EQ((Pos{2, 1}.a1()), "B3");
  EXPECT_EQ((Pos{1048575, 16383}.a1()), "XFD1048576");
  EXPECT_EQ((Area{0, 0, addr::LAST_ROW, addr::LAST_COL}.a1()), "A:XFD");
  EXPECT_EQ((Area{0, 0, 0, addr::LAST_COL}.a1()), "1:1");
  EXPECT_EQ((Area{1, 0, 4, addr::LAST_COL}.a1()), "2:5");
  EXPECT_EQ((Area{0, 1, addr::LAST_ROW, 1}.a1()), "B:B");
  EXPECT_EQ((Area{0, 0, 3, 2}.a1()), "A1:C4");
  EXPECT_EQ((Area{6, 3, 6, 3}.a1()), "D7");
}

TEST(Addr, AreaParse) {
  struct Case {
    std::string text;
    std::optional<Area> want;
  };
  const std::uint32_t R = addr::LAST_ROW, C = addr::LAST_COL;
  const Case cases[] = {
      {" b3\t", Area{2, 1, 2, 1}},
      {"$B$3:$A$1", Area{0, 0, 2, 1}},
      {"A2:B1", Area{0, 0, 1, 1}},
      {"A:A", Area{0, 0, R, 0}},
      {"$A:$C", Area{0, 0, R, 2}},
      {"C:a", Area{0, 0, R, 2}},
      {"$$B:B", Area{0, 1, R, 1}},
      {"A:XFE", std::nullopt},
      {"3:1", Area{0, 0, 2, C}},
      {"$2:+05", Area{1, 0, 4, C}},
      {"1:1048576", Area{0, 0, R, C}},
      {"0:3", std::nullopt},
      {"1:1048577", std::nullopt},
      {"1:", std::nullopt},
      {":1", std::nullopt},
      {"A1:B", std::nullopt},
      {"A1 : B2", std::nullopt},
      {"A1:B2:C3", std::nullopt},
      {"Sheet1!A1", std::nullopt},
      {"", std::nullopt},
      {"1:99999999999", std::nullopt},
      {"-1:2", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Area::parse(c.text), c.want) << c.text;
}

TEST(Addr, AreaA1RoundTrips) {
  const Area areas[] = {{0, 0, 0, 0}, {4, 2, 9, 7}, {0, 3, addr::LAST_ROW, 5}, {7, 0, 7, addr::LAST_COL},
                        {0, 0, addr::LAST_ROW, addr::LAST_COL}, {1048575, 16383, 1048575, 16383}};
  for (const Area& a : areas) EXPECT_EQ(Area::parse(a.a1()), a) << a.a1();
}

TEST(Addr, IterIsRowMajorAndLazy) {
  std::vector<Pos> got;
  for (Pos p : Area{0, 0, 1, 2}.iter()) got.push_back(p);
  const std::vector<Pos> want{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
  EXPECT_EQ(got, want);

  int n = 0;
  for (Pos p : Area{2, 0, 1, 0}.iter()) n += static_cast<int>(p.row) + 1;
  for (Pos p : Area{0, 3, 0, 2}.iter()) n += static_cast<int>(p.row) + 1;
  EXPECT_EQ(n, 0);

  // A whole sheet: stop early without visiting the rest.
  Area sheet{0, 0, addr::LAST_ROW, addr::LAST_COL};
  n = 0;
  for (Pos p : sheet.iter()) {
    if (p.row == 1) break;
    ++n;
  }
  EXPECT_EQ(n, 16384);

  // The last row and column of the sheet end cleanly (no wrap-around).
  got.clear();
  for (Pos p : Area{addr::LAST_ROW, addr::LAST_COL - 1, addr::LAST_ROW, addr::LAST_COL}.iter()) got.push_back(p);
  EXPECT_EQ(got.size(), 2u);
  got.clear();
  for (Pos p : Area{4294967295u, 4294967294u, 4294967295u, 4294967295u}.iter()) got.push_back(p);
  EXPECT_EQ(got.size(), 2u);
}

TEST(Addr, PosOrder) {
  std::map<Pos, int> m{{{1, 0}, 1}, {{0, 5}, 2}, {{0, 1}, 3}};
  std::vector<Pos> keys;
  for (auto& [p, v] : m) keys.push_back(p);
  EXPECT_EQ(keys, (std::vector<Pos>{{0, 1}, {0, 5}, {1, 0}}));
}

TEST(AddrJson, Writers) {
  EXPECT_EQ(addr::to_json(Pos{3, 4}), R"({"row":3,"col":4})");
  EXPECT_EQ(addr::to_json(Area{1, 2, 3, 4294967295u}), R"({"r0":1,"c0":2,"r1":3,"c1":4294967295})");
}

TEST(AddrJson, Readers) {
  EXPECT_EQ(addr::pos_from_json(R"({"col":4,"row":3})"), (Pos{3, 4}));
  EXPECT_EQ(addr::pos_from_json(R"( [3, 4] )"), (Pos{3, 4}));
  EXPECT_EQ(addr::pos_from_json(R"({"row":3,"x":{"a":[1,{"row":9}]},"col":4,"y":"z"})"), (Pos{3, 4}));
  EXPECT_EQ(addr::area_from_json(R"({"c1":4,"r1":3,"c0":2,"r0":5})"), (Area{5, 2, 3, 4}));
  EXPECT_EQ(addr::area_from_json("[9,8,7,6]"), (Area{9, 8, 7, 6}));

  struct Bad {
    std::string text;
    plattform::ErrorKind kind;
  };
  const Bad bad[] = {
      {R"({"row":3})", plattform::ErrorKind::MissingKey},
      {R"({"row":3,"col":4,"row":5})", plattform::ErrorKind::RepeatedKey},
      {R"({"row":3,"col":4,"x":1,"x":2})", plattform::ErrorKind::RepeatedKey},
      {"[1]", plattform::ErrorKind::Shape},
      {"[1,2,3]", plattform::ErrorKind::Shape},
      {"5", plattform::ErrorKind::Shape},
      {R"({"row":-1,"col":4})", plattform::ErrorKind::BadNumber},
      {R"({"row":1.0,"col":4})", plattform::ErrorKind::BadNumber},
      {R"({"row":4294967296,"col":4})", plattform::ErrorKind::BadNumber},
      {R"({"row":"1","col":4})", plattform::ErrorKind::BadNumber},
      {R"({"row":[1],"col":4})", plattform::ErrorKind::BadNumber},
      {"[1,[2]]", plattform::ErrorKind::BadNumber},
      {R"({"row":1,"col":2)", plattform::ErrorKind::Syntax},
      {R"({"row":1,"col":2} x)", plattform::ErrorKind::Syntax},
      {"", plattform::ErrorKind::Syntax},
  };
  for (const auto& b : bad) {
    auto r = addr::pos_from_json(b.text);
    ASSERT_FALSE(r.has_value()) << b.text;
    EXPECT_EQ(r.error().kind, b.kind) << b.text << ": " << r.error().message;
    EXPECT_FALSE(r.error().message.empty());
  }
  EXPECT_FALSE(addr::area_from_json(R"({"r0":1,"c0":2,"r1":3})").has_value());
}

TEST(AddrJson, FromParsedValue) {
  EXPECT_EQ(addr::pos_from_value(nlohmann::json::parse(R"({"col":1,"row":2})")), (Pos{2, 1}));
  EXPECT_EQ(addr::area_from_value(nlohmann::json::parse("[1,2,3,4]")), (Area{1, 2, 3, 4}));
  EXPECT_FALSE(addr::pos_from_value(nlohmann::json::parse(R"({"row":2})")).has_value());
  EXPECT_FALSE(addr::pos_from_value(nlohmann::json::parse(R"({"row":2,"col":-1})")).has_value());
  EXPECT_FALSE(addr::pos_from_value(nlohmann::json::parse("[1,2,3]")).has_value());
}

}  // namespace
}  // namespace cellaro::kern
