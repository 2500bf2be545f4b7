// Day counts and securities against two other spreadsheet programs: a generated workbook of
// YEARFRAC, COUP*, PRICE, YIELD, ODDF*, ODDL*, VDB and XIRR formulas
// (scripts/fixtures/finance-engineering-functions/gen_peer_finance.py) with the values LibreOffice and Gnumeric
// computed, stored in data/peer_finance.tsv. Every difference from either program must be
// listed in data/peer_finance_known.tsv ("formula<TAB>peer<TAB>reason"); a listed difference
// that agrees again fails, so the list stays true.
#include <gtest/gtest.h>

#include "tsv.h"

#include <filesystem>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../sheet_helper.h"

namespace cellaro::kern::testing {
namespace {

std::vector<std::vector<std::string>> read_data(const std::string& name) {
  std::filesystem::path p = std::filesystem::path(TARVOLO_TEST_DIR) / "tests" / "functions" / "data" / name;
  EXPECT_TRUE(std::filesystem::exists(p)) << name;
  return read_tsv(p);
}

// The peers store 15 significant digits; the solvers stop at their own tolerances.
bool agrees_peer(const Value& got, const std::string& kind, const std::string& want) {
  switch (kind.empty() ? 'z' : kind[0]) {
    case 'n': {
      if (!got.is_number()) return false;
      double w = std::stod(want), g = got.num();
      return std::fabs(g - w) <= 1e-9 * std::max(std::fabs(w), 1.0);
    }
    case 'e': return got.is_error() && got.err().english() == want;
    case 'b': return got.is_bool() && got.flag() == (want == "TRUE");
    case 's': return got.is_text() && got.str().view() == want;
    default: return got.is_empty();
  }
}

std::string peer_shown(const Value& v) {
  return v.is_number() ? value::general(v.num(), 17) : v.as_text().str();
}

TEST(SecuritiesPeers, AgreeWithLibreOfficeAndGnumeric) {
  auto rows = read_data("peer_finance.tsv");
  std::map<std::string, std::string> known;  // formula + "\t" + peer → reason
  for (const auto& k : read_data("peer_finance_known.tsv"))
    if (k.size() >= 3) known[k[0] + "\t" + k[1]] = k[2];

  Book m;
  std::vector<const std::vector<std::string>*> cases;
  for (const auto& r : rows) {
    if (r.size() < 6 || r[0] != "f") continue;
    m.set("A" + std::to_string(cases.size() + 1), r[1]);
    cases.push_back(&r);
  }
  m.recalc();
  std::set<std::string> seen;
  int agreed = 0, listed = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& r = *cases[i];
    Value got = m.value("A" + std::to_string(i + 1));
    const std::pair<const char*, std::size_t> peers[] = {{"libreoffice", 2}, {"gnumeric", 4}};
    for (const auto& [peer, col] : peers) {
      if (agrees_peer(got, r[col], r[col + 1])) {
        ++agreed;
        continue;
      }
      std::string key = r[1] + "\t" + peer;
      if (known.count(key)) {
        ++listed;
        seen.insert(key);
        continue;
      }
      ADD_FAILURE() << key << "\tgot " << peer_shown(got) << ", " << peer << " " << r[col + 1];
    }
  }
  for (const auto& [key, why] : known)
    if (!seen.count(key)) ADD_FAILURE() << "listed difference gone: " << key;
  std::printf("peers: %zu formulas, %d agreements, %d listed differences\n", cases.size(),
              agreed, listed);
  EXPECT_GT(cases.size(), 1000u);
}

}  // namespace
}  // namespace cellaro::kern::testing
