// The function test workbooks of another spreadsheet engine, recomputed: every formula cell
// that calls one of the given functions is compared with the value the producing program
// stored. Deliberate differences are listed with their reasons in a file of data/
// ("file<TAB>sheet!cell<TAB>reason"); a listed cell that no longer differs fails the test, so
// the list stays true. Each family test names its functions, folders and list.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "../../src/functions/common.h"
#include "cellaro/kern/addr.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/functions.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/xlsx/read.h"
#include "plattform/files.h"

namespace cellaro::kern::ironcalc {

namespace fs = std::filesystem;

inline fs::path corpus() { return fs::path(TARVOLO_SOURCE_DIR) / "tests" / "corpus" / "xlsx" / "ironcalc" / "calc_tests"; }

inline void names_of(const Expr& e, std::set<std::string>& out) {
  std::visit(
      [&](const auto& n) {
        using T = std::decay_t<decltype(n)>;
        if constexpr (std::is_same_v<T, Expr::Call>) {
          out.insert(std::string(n.name.view()));
          for (const Expr& a : n.args) names_of(a, out);
        } else if constexpr (std::is_same_v<T, Expr::Neg> || std::is_same_v<T, Expr::Percent>) {
          names_of(*n.operand, out);
        } else if constexpr (std::is_same_v<T, Expr::Binary>) {
          names_of(*n.left, out);
          names_of(*n.right, out);
        } else if constexpr (std::is_same_v<T, Expr::Paren>) {
          names_of(*n.inner, out);
        } else if constexpr (std::is_same_v<T, Expr::ArrayLit>) {
          for (const auto& row : n.rows)
            for (const Expr& x : row) names_of(x, out);
        }
      },
      e.v);
}

inline bool agree(const Value& got, const Value& want) {
  if (got.is_number() && want.is_number()) {
    double a = got.num(), b = want.num();
    return a == b || std::fabs(a - b) <= 5e-8 * std::max(std::fabs(b), 1.0);
  }
  if (got.is_empty() && want.is_text() && want.str().empty()) return true;
  if (got.is_empty() && want.is_number() && want.num() == 0) return true;  // a cached blank
  // Some files cache an error result as its text.
  if (got.is_error() && want.is_text() && want.str().view() == got.err().english()) return true;
  return got == want;
}

inline std::string shown(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Empty: return "(empty)";
    case Value::Kind::Text: return "\"" + std::string(v.str().view()) + "\"";
    case Value::Kind::Number: return value::general(v.num(), 17);
    default: return std::string(v.as_text().view());
  }
}

inline std::map<std::string, std::string> exceptions(const std::string& list) {
  std::map<std::string, std::string> out;
  std::ifstream in(fs::path(TARVOLO_TEST_DIR) / "tests" / "functions" / "data" / list);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    auto t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
    if (t1 == std::string::npos || t2 == std::string::npos) continue;
    out[line.substr(0, t2)] = line.substr(t2 + 1);
  }
  return out;
}

// The extended records of the given categories: what the tests of the later functions own.
inline std::set<std::string, std::less<>> beyond_core(
    std::initializer_list<std::string_view> categories) {
  std::set<std::string, std::less<>> out;
  for (const functions::Category& c : functions::categories())
    if (c.more != nullptr &&
        std::find(categories.begin(), categories.end(), c.name) != categories.end())
      for (const functions::Spec& s : c.more()) out.insert(std::string(s.name));
  return out;
}

struct Run {
  std::set<std::string, std::less<>> ours;  // the functions whose results this test owns
  std::vector<std::string> folders;         // corpus folders read
  std::vector<std::string> top;             // workbooks directly in the corpus folder; "*" all
  std::string list;                         // the file of listed differences in data/
  std::string label;                        // for the summary line
};

// Compares every owned formula cell.
inline void check(const Run& run) {
  ASSERT_TRUE(fs::exists(corpus())) << "no corpus at " << corpus();
  LangScope lang(Lang::En);
  static const std::set<std::string, std::less<>> VOLATILE = {"RAND", "RANDBETWEEN", "RANDARRAY",
                                                              "NOW", "TODAY"};
  std::vector<fs::path> files;
  for (const std::string& family : run.folders)
    for (const auto& e : fs::directory_iterator(corpus() / family))
      if (e.path().extension() == ".xlsx") files.push_back(e.path());
  for (const std::string& top : run.top) {
    if (top != "*") {
      if (fs::exists(corpus() / top)) files.push_back(corpus() / top);
      continue;
    }
    for (const auto& e : fs::directory_iterator(corpus()))
      if (e.path().extension() == ".xlsx") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());

  auto known = exceptions(run.list);
  std::set<std::string> seen_known;
  std::size_t compared = 0, agreed = 0, skipped_other = 0, listed = 0;
  std::vector<std::string> faults;
  for (const fs::path& path : files) {
    std::string file = fs::relative(path, corpus()).string();
    auto bytes = plattform::read_file(path);
    ASSERT_TRUE(bytes) << file;
    xlsx::Stored stored;
    auto wb = xlsx::read(*bytes, &stored);
    if (!wb) {
      faults.push_back(file + ": not read: " + wb.error().message);
      continue;
    }
    Calc calc = eval::recalc(*wb, Calc{}, Clock{45000.5, 7});
    for (std::size_t s = 0; s < stored.size() && s < wb->sheets.size(); ++s) {
      const Sheet& sheet = wb->sheets[s];
      for (const auto& [pos, want] : stored[s]) {
        const Cell* cell = sheet.cells.get(pos);
        if (!cell) continue;
        const auto* f = std::get_if<Formula>(&cell->input);
        if (!f) continue;
        std::set<std::string> names;
        names_of(*f->expr, names);
        bool mine = false, volatile_ = false, unregistered = false;
        for (const std::string& n : names) {
          if (run.ours.count(n)) mine = true;
          else if (functions::get(n) == nullptr) unregistered = true;
          if (VOLATILE.count(n)) volatile_ = true;
        }
        if (!mine || volatile_) continue;
        Value got = calc.value(*wb, s, pos.row, pos.col);
        std::string at = std::string(sheet.name.view()) + "!" + addr::col_name(pos.col) +
                         std::to_string(pos.row + 1);
        ++compared;
        std::string key = file + "\t" + at;
        if (agree(got, want)) {
          ++agreed;
          continue;
        }
        // A name no table registers (not built yet, or a file-format mark) is not ours to
        // judge; a registered function answering #NAME? is a fault like any other.
        if (unregistered && got.is_error() && got.err() == CellError::Name) {
          ++skipped_other;
          continue;
        }
        if (known.count(key)) {
          ++listed;
          seen_known.insert(key);
          continue;
        }
        faults.push_back(key + "\t" + f->display(Notation::english()) + "\tgot " + shown(got) +
                         ", stored " + shown(want));
      }
    }
  }
  std::printf("ironcalc, %s: %zu files, %zu formula cells compared, %zu agree, %zu listed, %zu "
              "wait for other families\n",
              run.label.c_str(), files.size(), compared, agreed, listed, skipped_other);
  EXPECT_GT(compared, 0u);
  for (const std::string& f : faults) ADD_FAILURE() << f;
  for (const auto& [key, why] : known)
    EXPECT_TRUE(seen_known.count(key)) << "listed difference gone: " << key;
}

}  // namespace cellaro::kern::ironcalc
