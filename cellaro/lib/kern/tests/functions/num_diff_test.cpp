// Differential check against another spreadsheet program: a generated workbook of varied
// formulas over the numeric families (scripts/fixtures/numeric-functions/gen_differential.py) with
// the values that program computed, stored in data/num_diff.tsv. Every difference must be
// listed in data/num_diff_exceptions.tsv ("formula<TAB>reason") with the reason our rules
// differ.
#include <gtest/gtest.h>

#include "tsv.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../sheet_helper.h"

namespace cellaro::kern::testing {
namespace {

namespace fs = std::filesystem;

fs::path data_dir() { return fs::path(TARVOLO_TEST_DIR) / "tests" / "functions" / "data"; }


bool agrees_num(const Value& got, const std::string& kind, const std::string& want) {
  switch (kind.empty() ? 'z' : kind[0]) {
    case 'n': {
      if (!got.is_number()) return false;
      double w = std::stod(want), g = got.num();
      return g == w || std::fabs(g - w) <= 1e-9 * std::max(std::fabs(w), 1e-300) ||
             std::fabs(g - w) < 1e-300;
    }
    case 's': return got.is_text() && got.str().view() == want;
    case 'b': return got.is_bool() && got.flag() == (want == "TRUE");
    case 'e': return got.is_error() && got.err().english() == want;
    default: return got.is_empty() || (got.is_text() && got.str().empty());
  }
}

TEST(NumDifferential, AgreesWithStoredPeerValues) {
  auto rows = read_tsv(data_dir() / "num_diff.tsv");
  ASSERT_GT(rows.size(), 300u);
  std::map<std::string, std::string> listed;
  for (const auto& r : read_tsv(data_dir() / "num_diff_exceptions.tsv"))
    if (r.size() >= 2) listed[r[0]] = r[1];

  Book m;
  std::vector<std::vector<std::string>> cases;
  for (const auto& r : rows) {
    if (r[0] == "data" && r.size() >= 3) m.set(r[1], r[2]);
    if (r[0] == "f" && r.size() >= 4) {
      cases.push_back(r);
      m.set("Z" + std::to_string(cases.size()), r[1]);
    }
  }
  m.recalc();
  std::size_t same = 0, known = 0;
  std::set<std::string> used;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    Value got = m.value("Z" + std::to_string(i + 1));
    if (agrees_num(got, c[2], c[3])) {
      ++same;
      continue;
    }
    if (listed.count(c[1])) {
      ++known;
      used.insert(c[1]);
      continue;
    }
    ADD_FAILURE() << c[1] << "\tgot " << got.as_text().str() << "\tpeer " << c[2] << " " << c[3];
  }
  std::printf("differential: %zu formulas, %zu agree, %zu listed differences\n", cases.size(),
              same, known);
  for (const auto& [f, why] : listed)
    if (!used.count(f))
      ADD_FAILURE() << "listed in num_diff_exceptions.tsv but agrees now (or is no case): " << f
                    << "; take it off the list";
}

}  // namespace
}  // namespace cellaro::kern::testing
