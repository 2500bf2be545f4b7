// Recomputes workbooks extracted from the corpus (tests/functions/data/*_corpus.tsv, see
// scripts/fixtures/text-lookup-functions/extract_corpus.py) and compares every formula cell with the
// value the producing program cached. A difference must be listed with its reason in the
// matching *_corpus_known.tsv, unless the formula shows #NAME? because it calls a function
// that has no routine yet (or reads a cell that does). A function of the core table, or one
// with a routine, that answers #NAME? is a difference like any other. A listed cell that
// agrees again fails the test, so the lists only shrink; and the number of agreeing
// formulas must not fall below the floor each test keeps.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "../../src/functions/common.h"
#include "cellaro/kern/addr.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/function_names.h"
#include "cellaro/kern/functions.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/model.h"

namespace cellaro::kern::testing {

inline std::string unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    char c = s[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

inline std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  for (;;) {
    std::size_t j = line.find('\t', i);
    out.push_back(unescape(std::string_view(line).substr(i, j == std::string::npos ? j : j - i)));
    if (j == std::string::npos) return out;
    i = j + 1;
  }
}

inline Value typed_value(char kind, const std::string& text) {
  switch (kind) {
    case 'n': return Value::number(std::strtod(text.c_str(), nullptr));
    case 'b': return Value::boolean(text == "TRUE");
    case 'e': {
      auto e = CellError::parse(text);
      return e ? Value::error(*e) : Value::text(text);
    }
    default: return Value::text(text);
  }
}

// Whether our value matches the cached "kind:text" (or "-" for none).
inline bool agrees(const Value& ours, const std::string& cached) {
  if (cached == "-") return ours.is_empty() || (ours.is_text() && ours.str().empty());
  Value want = typed_value(cached[0], cached.substr(2));
  if (want.is_number() && ours.is_number()) {
    double a = ours.num(), b = want.num();
    return std::fabs(a - b) <= 5e-8 * std::max(std::fabs(a), std::fabs(b)) ||
           std::fabs(a - b) < 1e-12;
  }
  if (want.is_text() && ours.is_empty()) return want.str().empty();
  if (want.is_number() && ours.is_empty()) return want.num() == 0;
  return ours == want;
}

inline std::string shown(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Empty: return "-";
    case Value::Kind::Number: return "n:" + value::general(v.num(), 17);
    case Value::Kind::Text: return "s:" + v.str().str();
    case Value::Kind::Bool: return v.flag() ? "b:TRUE" : "b:FALSE";
    case Value::Kind::Error: return "e:" + std::string(v.err().english());
  }
  return "?";
}

// Whether a called name still waits for its routine: a name outside the function tables
// (a newer function, or a name the workbook defines and the fixture does not carry), or one
// of the extended table without a routine in the registry. The core table's functions all
// count as built, so a core function dropped from the registry shows up as a difference
// instead of hiding among the unbuilt ones.
inline bool awaits_routine(std::string_view name) {
  for (std::string_view prefix : {"_xlfn._xlws.", "_xlfn.", "_xlws."}) {
    if (name.substr(0, prefix.size()) == prefix) {
      name.remove_prefix(prefix.size());
      break;
    }
  }
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!functions::find_name(upper)) return true;
  for (const auto& n : functions::core_names())
    if (n.name == upper) return false;
  const functions::Spec* spec = functions::get(upper);
  return !spec || spec->eval == &functions::not_built;
}

// Whether the tree calls a name that waits for its routine. Names bound by LET or LAMBDA in
// the same formula are called as lambdas, not looked up.
inline bool calls_unbuilt(const Expr& e) {
  std::set<std::string> bound;
  std::vector<std::string> called;
  (void)e.map([&](const Expr& node) -> std::optional<Expr> {
    if (auto n = node.as<Expr::Name>()) bound.insert(std::string(n->name.view()));
    if (auto c = node.as<Expr::Call>()) called.emplace_back(c->name.view());
    return std::nullopt;
  });
  return std::any_of(called.begin(), called.end(), [&](const std::string& n) {
    return !bound.count(n) && awaits_routine(n);
  });
}

struct CorpusTally {
  int formulas = 0, agree = 0, not_built = 0, known = 0;
  std::vector<std::string> fresh;  // differences without a listed reason
  std::vector<std::string> stale;  // listed differences that agree now, or name no formula
};

// `floor`: the least number of formulas that must agree. Raise it when more agree.
inline CorpusTally check_corpus(const std::string& fixture, const std::string& known_file,
                                int floor) {
  LangScope english(Lang::En);
  CorpusTally t;
  std::string dir = std::string(TARVOLO_TEST_DIR) + "/tests/functions/data/";
  std::map<std::string, bool> known;  // workbook|sheet|cell -> still differs
  {
    std::ifstream k(dir + known_file);
    EXPECT_TRUE(k.good()) << dir + known_file;
    std::string line;
    while (std::getline(k, line)) {
      if (line.empty() || line[0] == '#') continue;
      auto f = fields(line);
      if (f.size() >= 3) known.emplace(f[0] + "|" + f[1] + "|" + f[2], false);
    }
  }
  std::ifstream in(dir + fixture);
  EXPECT_TRUE(in.good()) << dir + fixture;
  struct Formula_ {
    std::size_t sheet;
    Pos at;
    std::string sheet_name, cell, text, cached;
    ExprRef expr;  // null when the text did not parse
  };
  std::map<std::string, std::vector<std::vector<std::string>>> books;
  std::vector<std::string> order;
  std::string line;
  while (std::getline(in, line)) {
    auto f = fields(line);
    if (f.size() != 6) continue;
    if (!books.count(f[0])) order.push_back(f[0]);
    books[f[0]].push_back(f);
  }
  for (const std::string& name : order) {
    Workbook wb;
    std::vector<Formula_> formulas;
    for (const auto& f : books[name]) {
      auto s = wb.sheet_index(f[1]);
      if (!s) {
        wb.sheets.emplace_back(Text(f[1]));
        s = wb.sheets.size() - 1;
      }
      auto r = addr::parse_ref(f[2]);
      if (!r) continue;
      if (f[3] == "f") {
        auto parsed = Formula::parse(f[4], Notation::english());
        formulas.push_back({*s, Pos{r->row, r->col}, f[1], f[2], f[4], f[5],
                            parsed ? parsed->expr : nullptr});
        if (parsed) wb.sheets[*s].set_input(r->row, r->col, *parsed);
        else wb.sheets[*s].set_input(r->row, r->col, Value::error(CellError::Name));
      } else {
        wb.sheets[*s].set_input(r->row, r->col, typed_value(f[3][0], f[4]));
      }
    }
    if (wb.sheets.empty()) continue;
    Calc calc = eval::recalc(wb, Calc{}, Clock{45000.25, 42});

    // #NAME? that comes from a function awaiting its routine, directly or through the cells
    // a formula reads; spread until nothing changes.
    std::vector<Value> ours;
    std::vector<bool> unbuilt;
    for (const auto& f : formulas) {
      ours.push_back(Calc::value(calc, wb, f.sheet, f.at.row, f.at.col));
      bool name_error = ours.back().is_error() && ours.back().err() == CellError::Name;
      unbuilt.push_back(name_error && f.expr && calls_unbuilt(*f.expr));
    }
    for (bool changed = true; changed;) {
      changed = false;
      for (std::size_t i = 0; i < formulas.size(); ++i) {
        if (unbuilt[i] || !formulas[i].expr || !ours[i].is_error() || ours[i].err() != CellError::Name)
          continue;
        for (const auto& ref : formulas[i].expr->refs()) {
          std::size_t sheet = formulas[i].sheet;
          if (ref.sheet) {
            auto s = wb.sheet_index(ref.sheet->view());
            if (!s) continue;
            sheet = *s;
          }
          auto [r0, r1] = std::minmax(ref.first.row, ref.second.row);
          auto [c0, c1] = std::minmax(ref.first.col, ref.second.col);
          for (std::size_t j = 0; j < formulas.size() && !unbuilt[i]; ++j) {
            const Pos& p = formulas[j].at;
            unbuilt[i] = unbuilt[j] && formulas[j].sheet == sheet && p.row >= r0 && p.row <= r1 &&
                         p.col >= c0 && p.col <= c1;
          }
          if (unbuilt[i]) break;
        }
        changed = changed || unbuilt[i];
      }
    }

    for (std::size_t i = 0; i < formulas.size(); ++i) {
      const Formula_& f = formulas[i];
      ++t.formulas;
      auto listed = known.find(name + "|" + f.sheet_name + "|" + f.cell);
      if (agrees(ours[i], f.cached)) {
        ++t.agree;
        continue;
      }
      if (listed != known.end()) listed->second = true;
      if (unbuilt[i] && f.cached != "e:#NAME?") {
        ++t.not_built;
        continue;
      }
      if (listed != known.end()) {
        ++t.known;
        continue;
      }
      t.fresh.push_back(name + "\t" + f.sheet_name + "\t" + f.cell + "\t" + f.text +
                        "\tcached " + f.cached + "\tours " + shown(ours[i]));
    }
  }
  for (const auto& [key, differs] : known)
    if (!differs) t.stale.push_back(key);
  std::cout << fixture << ": " << t.formulas << " formulas, " << t.agree << " agree, "
            << t.known << " listed differences, " << t.not_built << " need functions not built\n";
  for (const auto& d : t.fresh) ADD_FAILURE() << "unlisted difference: " << d;
  for (const auto& k : t.stale)
    ADD_FAILURE() << "listed in " << known_file << " but agrees now (or names no formula): " << k
                  << "; take it off the list";
  EXPECT_GE(t.agree, floor) << fixture << ": fewer formulas agree than before; if more agree "
                            << "now, raise the floor instead";
  return t;
}

}  // namespace cellaro::kern::testing
