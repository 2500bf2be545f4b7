// Every workbook of the corpus (files written by other programs) is read and compared cell
// by cell with what another reader, openpyxl, finds in it: the typed values and the values
// the producing program stored with formula cells.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <unordered_map>

#include <fmt/format.h>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/xlsx/read.h"
#include "cellaro/kern/xlsx/strings.h"
#include "plattform/files.h"
#include "testsupport/needs.h"

namespace cellaro::kern::xlsx {
namespace {

namespace fs = std::filesystem;

fs::path corpus() { return fs::path(TARVOLO_SOURCE_DIR) / "tests" / "corpus" / "xlsx"; }

struct Seen {
  std::string kind, text;
};
// A cell's key: its sheet's name and its A1 address with a NUL between (no sheet name holds
// one), so that keys sort as (sheet, A1) pairs; hashed, since the corpus has about a million.
using CorpusCellKey = std::string;
CorpusCellKey cell_key(std::string_view sheet, std::string_view a1) {
  std::string k;
  k.reserve(sheet.size() + 1 + a1.size());
  k.append(sheet).push_back('\0');
  k.append(a1);
  return k;
}
using SeenCells = std::unordered_map<CorpusCellKey, Seen>;

struct Other {
  bool failed = false;
  std::string message;
  SeenCells cells;
};

std::string unesc(std::string_view s) {
  if (s.find('\\') == std::string_view::npos) return std::string(s);
  std::string out;
  out.reserve(s.size());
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

std::vector<std::string_view> split(std::string_view line) {
  std::vector<std::string_view> out;
  for (;;) {
    auto tab = line.find('\t');
    out.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return out;
    line.remove_prefix(tab + 1);
  }
}

// openpyxl's reading of every file, keyed by the path relative to the corpus.
std::map<std::string, Other> other_reading(const std::vector<std::string>& files) {
  std::string cmd = "cd '" + corpus().string() + "' && /usr/bin/python3 '" +
                    (fs::path(TARVOLO_TEST_DIR) / "tests" / "xlsx" / "openpyxl_values.py").string() + "'";
  for (const std::string& f : files) cmd += " '" + f + "'";
  std::map<std::string, Other> out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  std::string all;
  char buf[65536];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) all.append(buf, n);
  if (pclose(p) != 0) return {};
  Other* cur = nullptr;
  std::string_view rest = all;
  while (!rest.empty()) {
    auto nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
    auto f = split(line);
    if (f[0] == "file" && f.size() == 2) {
      cur = &out[std::string(f[1])];
    } else if (cur && f[0] == "fail" && f.size() == 2) {
      cur->failed = true;
      cur->message = unesc(f[1]);
    } else if (cur && f.size() == 4) {
      // openpyxl leaves the format's "_xHHHH_" escapes in texts.
      std::string text = unesc(f[3]);
      if (f[2] == "text") text = unx(text);
      cur->cells[cell_key(unesc(f[0]), f[1])] = Seen{std::string(f[2]), std::move(text)};
    }
  }
  return out;
}

Seen ours(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Empty: return {};
    case Value::Kind::Number: return {"number", fmt::format("{}", v.num())};
    case Value::Kind::Text: return {"text", v.str().str()};
    case Value::Kind::Bool: return {"bool", v.flag() ? "TRUE" : "FALSE"};
    case Value::Kind::Error: return {"error", std::string(v.err().english())};
  }
  return {};
}

bool same(const Seen& a, const Seen& b) {
  // openpyxl gives no value for an empty text.
  if (a.kind == "text" && a.text.empty() && b.kind == "empty") return true;
  bool date = b.kind == "date";
  if (a.kind != b.kind && !(date && a.kind == "number")) return false;
  if (a.kind != "number") return a.text == b.text;
  double x = 0, y = 0;
  std::from_chars(a.text.data(), a.text.data() + a.text.size(), x);
  std::from_chars(b.text.data(), b.text.data() + b.text.size(), y);
  // openpyxl turns numbers with date formats into date-times of whole microseconds.
  return date ? std::fabs(x - y) <= 2e-11 * std::max(1.0, std::fabs(x)) : x == y;
}

// Files whose differences are explained, not faults of ours.
const std::map<std::string, std::string> kExplained = {
    {"sheetjs/sheet_visibility_strict.xlsx", "Strict Open XML: openpyxl 3.0 drops every sheet (see StrictAndTransitionalAgree)"},
};

// Files that must be refused, with the message.
const std::map<std::string, std::string> kRefused = {
    {"excelize/BadWorkbook.xlsx", "damaged"},  // a workbook without sheets
    {"excelize/encryptAES.xlsx", "password"},
    {"excelize/encryptSHA1.xlsx", "password"},
    {"excelize/encryptSHA512.xlsx", "password"},
};

TEST(XlsxCorpus, AgreesWithOpenpyxl) {
  ASSERT_TRUE(fs::exists(corpus())) << "no corpus at " << corpus();
  TESTSUPPORT_NEEDS(std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") == 0) << "python3-openpyxl is not installed (scripts/setup installs it)";
  LangScope en(Lang::En);
  std::vector<std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(corpus()))
    if (e.is_regular_file() && e.path().extension() == ".xlsx")
      files.push_back(fs::relative(e.path(), corpus()).string());
  std::sort(files.begin(), files.end());
  auto other = other_reading(files);
  ASSERT_EQ(other.size(), files.size()) << "openpyxl did not run";

  std::size_t total = 0, agree = 0, opened = 0;
  std::map<std::string, std::vector<std::string>> faults;
  for (const std::string& f : files) {
    auto bytes = plattform::read_file(corpus() / f);
    ASSERT_TRUE(bytes) << f;
    Stored stored;
    auto wb = read(*bytes, &stored);
    if (auto r = kRefused.find(f); r != kRefused.end()) {
      ASSERT_FALSE(wb) << f;
      EXPECT_EQ(wb.error().kind, r->second == "password" ? plattform::ErrorKind::Password : plattform::ErrorKind::Damaged) << f;
      continue;
    }
    const Other& o = other[f];
    if (!wb) {
      faults[f].push_back("refused: " + wb.error().message + (o.failed ? " (openpyxl: " + o.message + ")" : ""));
      continue;
    }
    ++opened;
    if (o.failed) continue;  // nothing to compare with
    SeenCells mine;
    for (std::size_t s = 0; s < wb->sheets.size(); ++s) {
      const Sheet& sh = wb->sheets[s];
      sh.cells.for_each([&](const Pos& p, const Cell& c) {
        const Value* v = std::get_if<Value>(&c.input);
        if (v && !v->is_empty()) mine[cell_key(sh.name.str(), p.a1())] = ours(*v);
      });
      for (const auto& [p, v] : stored[s])
        if (!v.is_empty()) mine[cell_key(sh.name.str(), p.a1())] = ours(v);
    }
    // openpyxl forgets the values of cells covered by a merged area; the model keeps them.
    auto merged_away = [&](std::string_view sheet, std::string_view a1) {
      auto r = addr::parse_ref(a1);
      for (const Sheet& sh : wb->sheets)
        if (r && sh.name == sheet)
          for (const Area& m : sh.merges)
            if (r->row >= m.r0 && r->row <= m.r1 && r->col >= m.c0 && r->col <= m.c1 &&
                !(r->row == m.r0 && r->col == m.c0))
              return true;
      return false;
    };
    // Every cell either side holds, once; the first five differences in key order are named.
    std::vector<std::pair<std::string_view, std::string>> differ;
    const Seen none{"empty", ""};
    const auto compare = [&](std::string_view k, const Seen& x, const Seen& y) {
      ++total;
      const std::size_t cut = k.find('\0');
      const std::string_view sheet = k.substr(0, cut), a1 = k.substr(cut + 1);
      if (same(x, y) || (y.kind == "empty" && merged_away(sheet, a1))) {
        ++agree;
      } else {
        differ.emplace_back(k, std::string(sheet) + "!" + std::string(a1) + ": ours " + x.kind + " [" + x.text + "], openpyxl " + y.kind + " [" + y.text + "]");
      }
    };
    for (const auto& [k, x] : mine) {
      auto b = o.cells.find(k);
      compare(k, x, b == o.cells.end() ? none : b->second);
    }
    for (const auto& [k, y] : o.cells)
      if (!mine.contains(k)) compare(k, none, y);
    std::sort(differ.begin(), differ.end());
    for (std::size_t i = 0; i < differ.size() && i < 5; ++i) faults[f].push_back(differ[i].second);
  }
  std::printf("corpus: %zu files, %zu opened, %zu of %zu cells agree (%.4f%%)\n", files.size(), opened, agree, total,
              total ? 100.0 * static_cast<double>(agree) / static_cast<double>(total) : 100.0);
  for (const auto& [f, list] : faults) {
    if (list.empty()) continue;
    bool explained = kExplained.count(f) != 0;
    for (const std::string& d : list) std::printf("  %s%s: %s\n", explained ? "(explained) " : "", f.c_str(), d.c_str());
    EXPECT_TRUE(explained) << f << ": " << list.front();
  }
}

}  // namespace
}  // namespace cellaro::kern::xlsx

namespace cellaro::kern::xlsx {
namespace {

// The same workbook saved as Strict and as Transitional Open XML reads the same.
TEST(XlsxCorpus, StrictAndTransitionalAgree) {
  auto a = plattform::read_file(corpus() / "sheetjs" / "sheet_visibility_strict.xlsx");
  auto b = plattform::read_file(corpus() / "sheetjs" / "sheet_visibility.xlsx");
  ASSERT_TRUE(a && b) << "no corpus at " << corpus();
  auto x = read(*a), y = read(*b);
  ASSERT_TRUE(x && y);
  ASSERT_EQ(x->sheets.size(), 3u);
  ASSERT_EQ(x->sheets.size(), y->sheets.size());
  for (std::size_t i = 0; i < x->sheets.size(); ++i) {
    EXPECT_EQ(x->sheets[i].name, y->sheets[i].name);
    EXPECT_EQ(x->sheets[i].cells.size(), y->sheets[i].cells.size());
    y->sheets[i].cells.for_each([&](const Pos& p, const Cell& c) { EXPECT_EQ(x->sheets[i].input(p.row, p.col), c.input); });
  }
  EXPECT_EQ(x->unkept, std::vector<Unkept>{Unkept::HiddenSheets});
}

}  // namespace
}  // namespace cellaro::kern::xlsx
