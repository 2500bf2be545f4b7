// Helpers of the PDF tests: sheets built cell by cell, the pieces of a written file, and
// the checking tools of poppler and qpdf run on a file in a private folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "../sheet_helper.h"
#include "cellaro/kern/pdf.h"
#include "testsupport/files.h"

namespace cellaro::kern::pdf::testing {

// The content stream of page k (from 1) of a file written by `render`.
inline std::string content(const std::string& file, std::size_t k) {
  std::string head = std::to_string(9 + 2 * (k - 1)) + " 0 obj\n<< /Length ";
  std::size_t at = file.find(head);
  if (at == std::string::npos) return {};
  at += head.size();
  std::size_t len = std::stoul(file.substr(at));
  std::size_t start = file.find("stream\n", at) + 7;
  return file.substr(start, len);
}

inline std::size_t count(std::string_view hay, std::string_view needle) {
  std::size_t n = 0;
  for (std::size_t at = hay.find(needle); at != std::string_view::npos;
       at = hay.find(needle, at + 1))
    ++n;
  return n;
}

using testsupport::have;

// A private folder for the files of one test, removed afterwards.
class Folder {
 public:
  Folder() : dir_("kern-pdf", base()) {}
  const std::filesystem::path& path() const { return dir_.path; }

  std::filesystem::path write(const std::string& name, const std::string& bytes) const {
    auto p = dir_.path / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }

 private:
  static std::filesystem::path base() {
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    return run && *run ? run : "/tmp";
  }
  testsupport::TempDir dir_;
};

// Runs a command and returns its standard output and exit status. Paths are our own
// folder's, so they need no quoting beyond the single quotes.
struct Run {
  std::string out;
  int status = -1;
};
inline Run run(const std::string& cmd) {
  Run r;
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  r.status = pclose(p);
  return r;
}

// A sheet as a user would style it: a table with a bold header and a footer, fills, number
// formats, borders, a merged title, wrapped and overflowing text, and one chart of each
// kind below.
inline void sample(cellaro::kern::testing::Book& b) {
  Sheet& s = b.wb.sheets[0];
  s.name = Text("Umsatz 2024");
  Style title;
  title.bold = true;
  title.size = 16;
  title.align = 2;
  s.put(0, 0, Cell{Value::text("Umsätze nach Region"), title});
  s.merges.push_back(Area{0, 0, 0, 4});
  const char* heads[] = {"Region", "Q1", "Q2", "Q3", "Q4"};
  for (std::uint32_t c = 0; c < 5; ++c) s.set_input(2, c, Value::text(heads[c]));
  const char* regions[] = {"Nord", "Süd", "Ost", "West"};
  const double v[4][4] = {{120.5, 135, 160.25, 171}, {98, 87.5, 110, 125},
                          {-15, 40, 55, 70}, {210, 190, 205.75, 230}};
  Style money;
  money.format = Text("#,##0.00 €");
  money.borders.bottom = {0, Rgb{120, 120, 120}};
  for (std::uint32_t r = 0; r < 4; ++r) {
    s.set_input(3 + r, 0, Value::text(regions[r]));
    for (std::uint32_t c = 0; c < 4; ++c) s.put(3 + r, 1 + c, Cell{Value::number(v[r][c]), money});
  }
  s.set_input(7, 0, Value::text("Summe"));
  for (std::uint32_t c = 0; c < 4; ++c) {
    double sum = 0;
    for (auto& row : v) sum += row[c];
    s.put(7, 1 + c, Cell{Value::number(sum), money});
  }
  Table t;
  t.name = Text("Umsatz");
  t.area = Area{2, 0, 7, 4};
  t.footer_rows = 1;
  s.tables.push_back(t);
  Style dark;
  dark.fill = Rgb{42, 95, 158};
  s.put(9, 0, Cell{Value::text("Weiß auf Blau"), dark});
  Style wrap;
  wrap.wrap = true;
  wrap.italic = true;
  wrap.borders.top = wrap.borders.bottom = wrap.borders.left = wrap.borders.right = {3, Rgb{}};
  s.heights.set(9, 48);
  s.put(9, 2, Cell{Value::text("Ein längerer Text, der in der Zelle umbricht"), wrap});
  s.set_input(10, 0, Value::text("Ein Text, der über leere Nachbarzellen hinausläuft"));
  Style under;
  under.underline = true;
  under.color = Rgb{192, 69, 62};
  s.put(11, 0, Cell{Value::text("rot & unterstrichen"), under});
  s.set_input(11, 3, Value::boolean(true));
  s.set_input(11, 4, Value::error(CellError::Div0));
  const ChartKind kinds[] = {ChartKind::Column, ChartKind::StackedColumn, ChartKind::Bar,
                             ChartKind::Line,   ChartKind::Area,          ChartKind::Pie,
                             ChartKind::Donut,  ChartKind::Scatter};
  const char* names[] = {"Säulen", "Gestapelt", "Balken", "Linie", "Fläche", "Kreis", "Ring",
                         "Punkte"};
  for (int k = 0; k < 8; ++k) {
    Chart c;
    c.kind = kinds[k];
    c.title = Text(names[k]);
    c.data = k == 5 || k == 6 ? Area{2, 0, 6, 1} : Area{2, 0, 6, 4};
    if (k == 7) c.data = Area{2, 1, 6, 3};
    c.size = {440, 250};
    s.charts.push_back(c);
  }
}

}  // namespace cellaro::kern::pdf::testing
