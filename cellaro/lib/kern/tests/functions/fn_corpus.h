// Recomputes workbooks extracted from the corpus (tests/functions/data/*_corpus.tsv, see
// scripts/fixtures/functions2/extract_corpus.py) and compares every formula cell with the
// value the producing program cached. A difference must be listed with its reason in the
// matching *_corpus_known.tsv, unless the formula needs a function that is not built yet
// (it shows #NAME?).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kern/addr.h"
#include "kern/eval.h"
#include "kern/lang.h"
#include "kern/model.h"

namespace kern::testing {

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

struct CorpusTally {
  int formulas = 0, agree = 0, not_built = 0, known = 0;
  std::vector<std::string> fresh;  // differences without a listed reason
};

inline CorpusTally check_corpus(const std::string& fixture, const std::string& known_file) {
  LangScope english(Lang::En);
  CorpusTally t;
  std::string dir = std::string(TARVOLO_TEST_DIR) + "/tests/functions/data/";
  std::set<std::string> known;
  {
    std::ifstream k(dir + known_file);
    std::string line;
    while (std::getline(k, line)) {
      if (line.empty() || line[0] == '#') continue;
      auto f = fields(line);
      if (f.size() >= 3) known.insert(f[0] + "|" + f[1] + "|" + f[2]);
    }
  }
  std::ifstream in(dir + fixture);
  EXPECT_TRUE(in.good()) << dir + fixture;
  struct Formula_ {
    std::size_t sheet;
    Pos at;
    std::string sheet_name, cell, text, cached;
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
        formulas.push_back({*s, Pos{r->row, r->col}, f[1], f[2], f[4], f[5]});
        auto parsed = Formula::parse(f[4], Notation::english());
        if (parsed) wb.sheets[*s].set_input(r->row, r->col, *parsed);
        else wb.sheets[*s].set_input(r->row, r->col, Value::error(CellError::Name));
      } else {
        wb.sheets[*s].set_input(r->row, r->col, typed_value(f[3][0], f[4]));
      }
    }
    if (wb.sheets.empty()) continue;
    Calc calc = eval::recalc(wb, Calc{}, Clock{45000.25, 42});
    for (const auto& f : formulas) {
      ++t.formulas;
      Value ours = Calc::value(calc, wb, f.sheet, f.at.row, f.at.col);
      if (agrees(ours, f.cached)) {
        ++t.agree;
        continue;
      }
      if (ours.is_error() && ours.err() == CellError::Name && f.cached != "e:#NAME?") {
        ++t.not_built;
        continue;
      }
      if (known.count(name + "|" + f.sheet_name + "|" + f.cell)) {
        ++t.known;
        continue;
      }
      t.fresh.push_back(name + "\t" + f.sheet_name + "\t" + f.cell + "\t" + f.text +
                        "\tcached " + f.cached + "\tours " + shown(ours));
    }
  }
  std::cout << fixture << ": " << t.formulas << " formulas, " << t.agree << " agree, "
            << t.known << " listed differences, " << t.not_built << " need functions not built\n";
  for (const auto& d : t.fresh) ADD_FAILURE() << "unlisted difference: " << d;
  return t;
}

}  // namespace kern::testing
