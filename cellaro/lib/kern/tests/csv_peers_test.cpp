// CSV against other programs' readers and writers: Python's csv module and LibreOffice's
// CSV filter. Each side reads what the other wrote; the field texts must survive.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cellaro/kern/csv.h"
#include "cellaro/kern/lang.h"
#include "testsupport/files.h"
#include "testsupport/needs.h"

namespace cellaro::kern {
namespace {

namespace fs = std::filesystem;
using Rows = csv::Rows;

using testsupport::have;
using testsupport::run;
using testsupport::slurp;
using testsupport::spit;
using testsupport::TempDir;

// Rows with every awkward kind of field: delimiters of all three kinds, quotes, line ends
// inside fields, leading and trailing blanks, non-ASCII text, empty fields.
const Rows& tricky() {
  static const Rows rows = {
      {"name", "note", "more"},
      {"comma, inside", "semi; colon", "tab\tinside"},
      {"say \"hi\"", "\"", "\"\""},
      {"two\nlines", "crlf\r\ninside", ""},
      {"", " blank ", "Grüße € – Łódź ığüşöç"},
      {"end", "", "x"},
  };
  return rows;
}

// The rows as a workbook of texts, so that csv::write can write them.
Workbook book_of(const Rows& rows) {
  Workbook wb = Workbook::new_();
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      if (!rows[r][c].empty())
        wb.sheets[0].put(static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c),
                         Cell{Value::text(rows[r][c]), PLAIN});
  return wb;
}

// Python helper: converts between a CSV file and a simple line format that C++ reads back
// without a CSV parser: one JSON array per row.
const char* PY_READ = R"(
import csv, json, sys
enc, delim, src, dst = sys.argv[1:5]
with open(src, newline='', encoding=enc) as f, open(dst, 'w', encoding='utf-8') as out:
    for row in csv.reader(f, delimiter=delim):
        out.write(json.dumps(row) + '\n')
)";
const char* PY_WRITE = R"(
import csv, json, sys
enc, delim, src, dst = sys.argv[1:5]
with open(src, encoding='utf-8') as f, open(dst, 'w', newline='', encoding=enc) as out:
    w = csv.writer(out, delimiter=delim, lineterminator='\r\n')
    for line in f:
        w.writerow(json.loads(line))
)";

std::string json_string(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') out += '\\', out += static_cast<char>(c);
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else out += static_cast<char>(c);
  }
  return out + "\"";
}

std::string json_lines(const Rows& rows) {
  std::string out;
  for (const auto& row : rows) {
    out += '[';
    for (std::size_t i = 0; i < row.size(); ++i) out += (i ? ", " : "") + json_string(row[i]);
    out += "]\n";
  }
  return out;
}

// The rows of a file of JSON lines as Python wrote them (ensure_ascii escapes).
Rows parse_json_lines(const fs::path& dir, const fs::path& file) {
  // Python writes the fields raw between unit and record separators.
  fs::path norm = dir / "norm.txt";
  spit(dir / "norm.py",
       "import json,sys\n"
       "out=open(sys.argv[2],'w',encoding='utf-8')\n"
       "for l in open(sys.argv[1],encoding='utf-8'):\n"
       "    for f in json.loads(l): out.write(f+'\\x1f')\n"
       "    out.write('\\x1e')\n");
  EXPECT_EQ(run("python3 " + (dir / "norm.py").string() + " " + file.string() + " " + norm.string()), 0);
  Rows rows;
  std::vector<std::string> row;
  std::string field;
  for (char c : slurp(norm)) {
    if (c == '\x1f') row.push_back(std::move(field)), field.clear();
    else if (c == '\x1e') rows.push_back(std::move(row)), row.clear();
    else field += c;
  }
  return rows;
}

// The rows as our writer gives them: each ends with its last non-empty field.
Rows without_trailing_empties(Rows rows) {
  for (auto& r : rows)
    while (!r.empty() && r.back().empty()) r.pop_back();
  return rows;
}

class CsvPython : public ::testing::Test {
 protected:
  void SetUp() override {
    TESTSUPPORT_NEEDS(have("python3")) << "python3 is not installed";
    spit(dir.path / "read.py", PY_READ);
    spit(dir.path / "write.py", PY_WRITE);
  }
  TempDir dir;
};

TEST_F(CsvPython, PythonReadsWhatWeWrite) {
  for (Lang l : {Lang::En, Lang::De}) {
    LangScope scope(l);
    Workbook wb = book_of(tricky());
    spit(dir.path / "ours.csv", csv::write(wb, Calc{}, 0));
    const char* delim = l == Lang::En ? "," : ";";
    ASSERT_EQ(run("python3 " + (dir.path / "read.py").string() + " utf-8-sig '" + delim + "' " +
                  (dir.path / "ours.csv").string() + " " + (dir.path / "rows.json").string()),
              0);
    EXPECT_EQ(parse_json_lines(dir.path, dir.path / "rows.json"), without_trailing_empties(tricky()))
        << int(l);
  }
}

TEST_F(CsvPython, WeReadWhatPythonWrites) {
  struct Case { const char* encoding; const char* delim; };
  const Case cases[] = {{"utf-8", ";"}, {"utf-8-sig", ","}, {"utf-8", "\t"}, {"utf-8-sig", "\t"}};
  spit(dir.path / "rows.json", json_lines(tricky()));
  for (const auto& c : cases) {
    ASSERT_EQ(run("python3 " + (dir.path / "write.py").string() + " " + c.encoding + " '" +
                  c.delim + "' " + (dir.path / "rows.json").string() + " " +
                  (dir.path / "py.csv").string()),
              0);
    EXPECT_EQ(csv::fields(csv::decode(slurp(dir.path / "py.csv"))), tricky()) << c.encoding
                                                                              << c.delim;
  }
}

TEST_F(CsvPython, Windows1252FromPython) {
  const Rows rows = {{"Preis", "Währung"}, {"12 €", "“quoted” – Ÿ"}, {"é,è", "Œuvre"}};
  spit(dir.path / "rows.json", json_lines(rows));
  ASSERT_EQ(run("python3 " + (dir.path / "write.py").string() + " cp1252 ';' " +
                (dir.path / "rows.json").string() + " " + (dir.path / "win.csv").string()),
            0);
  std::string bytes = slurp(dir.path / "win.csv");
  ASSERT_NE(bytes.find('\x80'), std::string::npos);  // really windows-1252 on disk
  EXPECT_EQ(csv::fields(csv::decode(bytes)), rows);
}

// ---- LibreOffice ---------------------------------------------------------------------------

class CsvLibreOffice : public ::testing::Test {
 protected:
  void SetUp() override {
    TESTSUPPORT_NEEDS(have("soffice")) << "soffice is not installed (package libreoffice-calc-nogui)";
    TESTSUPPORT_NEEDS(have("python3")) << "python3 is not installed";
    spit(dir.path / "read.py", PY_READ);
    spit(dir.path / "write.py", PY_WRITE);
  }
  // Converts `in` to CSV with LibreOffice: import options `in_opts`, export options
  // `out_opts` (separator, quote, charset, first line, column formats ...).
  void convert(const fs::path& in, const std::string& in_opts, const std::string& out_opts,
               const fs::path& out_dir) {
    fs::create_directories(out_dir);
    std::string cmd = "cd " + dir.path.string() +
                      " && HOME=" + dir.path.string() + " soffice --headless --norestore" +
                      " -env:UserInstallation=file://" + (dir.path / "profile").string() +
                      " --infilter='CSV:" + in_opts + "'" +
                      " --convert-to 'csv:Text - txt - csv (StarCalc):" + out_opts + "'" +
                      " --outdir " + out_dir.string() + " " + in.string() + " >/dev/null 2>&1";
    ASSERT_EQ(run(cmd), 0) << cmd;
    ASSERT_TRUE(fs::exists(out_dir / in.filename())) << cmd;
  }
  TempDir dir;
};

// Every column imported as text (format 2), so LibreOffice keeps the field texts.
const std::string TEXT_COLUMNS = "1/2/2/2/3/2";

TEST_F(CsvLibreOffice, LibreOfficeReadsWhatWeWrite) {
  for (Lang l : {Lang::En, Lang::De}) {
    LangScope scope(l);
    spit(dir.path / "ours.csv", csv::write(book_of(tricky()), Calc{}, 0));
    std::string sep = l == Lang::En ? "44" : "59";
    // Import: our separator, double quotes, UTF-8 (76), from line 1, text columns. Export
    // with commas, every text quoted, UTF-8, so Python reads the cells exactly.
    convert(dir.path / "ours.csv", sep + ",34,76,1," + TEXT_COLUMNS, "44,34,76,1,,0,true",
            dir.path / "lo");
    ASSERT_EQ(run("python3 " + (dir.path / "read.py").string() + " utf-8-sig , " +
                  (dir.path / "lo" / "ours.csv").string() + " " +
                  (dir.path / "rows.json").string()),
              0);
    Rows got = parse_json_lines(dir.path, dir.path / "rows.json");
    Rows want = tricky();
    // LibreOffice stores line ends inside cells as LF.
    for (auto& row : want)
      for (auto& f : row)
        for (std::size_t p; (p = f.find("\r\n")) != std::string::npos;) f.erase(p, 1);
    EXPECT_EQ(got, want) << int(l);
  }
}

TEST_F(CsvLibreOffice, WeReadWhatLibreOfficeWrites) {
  // Python writes the tricky rows; LibreOffice reads them as text and writes them again
  // with its own quoting, in UTF-8 with semicolons and in windows-1252 with tabs.
  Rows rows = tricky();
  for (auto& row : rows)
    for (auto& f : row)
      for (std::size_t p; (p = f.find("\r\n")) != std::string::npos;) f.erase(p, 1);
  rows[4][2] = "Grüße € – Œuvre";  // windows-1252 has no Ł or Turkish letters
  spit(dir.path / "rows.json", json_lines(rows));
  ASSERT_EQ(run("python3 " + (dir.path / "write.py").string() + " utf-8 , " +
                (dir.path / "rows.json").string() + " " + (dir.path / "src.csv").string()),
            0);
  struct Case { const char* out_opts; const char* dir; };
  const Case cases[] = {{"59,34,76,1", "utf8"}, {"9,34,1,1", "cp1252"}, {"44,34,76,1,,0,true", "quoted"}};
  for (const auto& c : cases) {
    convert(dir.path / "src.csv", "44,34,76,1," + TEXT_COLUMNS, c.out_opts, dir.path / c.dir);
    std::string bytes = slurp(dir.path / c.dir / "src.csv");
    Rows got = csv::fields(csv::decode(bytes));
    // LibreOffice writes an empty last field of the header row's width; compare texts.
    EXPECT_EQ(got, rows) << c.dir << "\n" << bytes;
  }
}

}  // namespace
}  // namespace cellaro::kern
