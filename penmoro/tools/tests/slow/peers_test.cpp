// Word files we write, opened by other programs: LibreOffice converts them to text, pandoc
// and python-docx read them, and all must find the paragraphs the document holds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "penmoro/doc/docx.h"
#include "penmoro/doc/model.h"
#include "plattform/process.h"
#include "testsupport/files.h"
#include "testsupport/needs.h"

namespace {

namespace fs = std::filesystem;
using namespace penmoro::doc;

struct TempDir : testsupport::TempDir {
  TempDir() : testsupport::TempDir("penmoro-peers") {}
};

// Headings, formatted text, lists, a table, a page field in the footer, a header, a page
// break and characters that need escaping.
Doc sample() {
  Doc d;
  d.body.clear();
  d.title = "Probe";
  auto add = [&](std::string text, Style s = Style::Normal, std::optional<List> list = std::nullopt) {
    Para p = Para::with_text(text, {});
    p.style = s;
    p.list = list;
    d.body.push_back(std::move(p));
  };
  add("Bericht über Größen & <Zeichen>", Style::Title);
  add("Einleitung", Style::Heading1);
  CharFormat bold;
  bold.bold = true;
  Para mixed = Para::with_text("Fett", bold);
  mixed.runs.push_back(penmoro::doc::Run{" und normal \"zitiert\" – çalışma, źdźbło", {}, nullptr, std::nullopt});
  d.body.push_back(mixed);
  add("erster Punkt", Style::Normal, List{ListKind::Bullet, 0});
  add("zweiter Punkt", Style::Normal, List{ListKind::Bullet, 1});
  add("Schritt eins", Style::Normal, List{ListKind::Numbered, 0});
  add("Schritt zwei", Style::Normal, List{ListKind::Numbered, 0});
  for (std::uint32_t r = 0; r < 2; ++r)
    for (std::uint32_t c = 0; c < 2; ++c) {
      Para p = Para::with_text("Zelle " + std::to_string(r) + std::to_string(c), {});
      p.cell = CellRef{1, r, c};
      d.body.push_back(p);
    }
  d.tables.push_back(Table{{200, 200}, 1});
  add("Nach der Tabelle");
  Para next = Para::with_text("Neue Seite", {});
  next.page_break_before = true;
  d.body.push_back(next);
  d.header = {Para::with_text("Kopfzeile", {})};
  Para foot = Para::with_text("Fußzeile", {});
  d.footer = {foot};
  d.tidy();
  return d;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

TEST(Peers, LibreOfficeAndPythonDocxReadOurText) {
  TempDir t;
  const Doc d = sample();
  auto bytes = docx::write(d);
  ASSERT_TRUE(bytes) << bytes.error().message;
  fs::create_directories(t.path / "in");
  const fs::path file = t.path / "in" / "probe.docx";
  std::ofstream(file, std::ios::binary) << *bytes;

  std::vector<std::string> ours;  // body paragraph texts
  for (const Para& p : d.body) ours.push_back(p.text());

  // LibreOffice: one line per paragraph; list items carry their indent and their bullet or
  // number in front, so the numbering part must have been understood.
  plattform::ProcessOptions slow;
  slow.timeout = std::chrono::seconds(180);
  auto lo = plattform::run_process({"soffice", "-env:UserInstallation=file://" + (t.path / "profile").string(),
                                    "--headless", "--convert-to", "txt:Text (encoded):UTF8", "--outdir",
                                    (t.path / "lo").string(), file.string()},
                                   slow);
  TESTSUPPORT_NEEDS(lo || lo.error().kind != plattform::ErrorKind::NotFound) << "soffice is not installed";
  ASSERT_TRUE(lo) << lo.error().message;
  std::ifstream txt(t.path / "lo" / "probe.txt");
  ASSERT_TRUE(txt) << lo->out << lo->err;
  std::string text{std::istreambuf_iterator<char>(txt), {}};
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::vector<std::string> lo_lines = lines_of(text);
  for (std::string& l : lo_lines) l.erase(0, l.find_first_not_of(' '));  // list indents
  std::vector<std::string> want = ours;
  const std::vector<std::string> marks = {"", "", "", "\xE2\x80\xA2", "\xE2\x97\xA6", "1.", "2."};
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (!marks[i].empty()) want[i] = marks[i] + " " + want[i];
  EXPECT_EQ(lo_lines, want);

  // pandoc: every paragraph's text appears in its plain-text rendering, except the Title
  // paragraph, which pandoc takes as the document's title and leaves out of the text.
  auto pandoc = plattform::run_process({"pandoc", "-t", "plain", "--wrap=none", file.string()}, slow);
  if (pandoc && pandoc->exit_code == 0) {
    for (const Para& para : d.body) {
      const std::string p = para.text();
      if (!p.empty() && para.style != Style::Title) {
        EXPECT_NE(pandoc->out.find(p), std::string::npos) << p << "\n" << pandoc->out;
      }
    }
  } else {
    ADD_FAILURE() << "pandoc could not read the file: " << (pandoc ? pandoc->err : pandoc.error().message);
  }

  // python-docx, through the same script that made the corpus reference table.
  auto py = plattform::run_process({"/usr/bin/python3", std::string(TARVOLO_TEST_DIR) + "/tests/docx_reference.py",
                                    (t.path / "in").string()},
                                   slow);
  ASSERT_TRUE(py) << py.error().message;
  ASSERT_EQ(py->exit_code, 0) << py->err;
  std::vector<std::string> py_lines;
  for (const std::string& l : lines_of(py->out)) py_lines.push_back(l.substr(l.find('\t') + 1));
  std::vector<std::string> want_py;
  for (const Para& p : d.body)
    want_py.push_back((p.cell ? "cell(" + std::to_string(p.cell->row) + "," + std::to_string(p.cell->col) + ")" : "body") +
                      "\t" + p.text());
  want_py.push_back("header\tKopfzeile");
  want_py.push_back("footer\tFu\xC3\x9Fzeile");
  EXPECT_EQ(py_lines, want_py);
}

plattform::ProcessOutput must_run(const std::vector<std::string>& argv) {
  plattform::ProcessOptions slow;
  slow.timeout = std::chrono::seconds(180);
  auto r = plattform::run_process(argv, slow);
  EXPECT_TRUE(r) << argv[0] << ": " << r.error().message;
  if (!r) return {};
  EXPECT_EQ(r->exit_code, 0) << argv[0] << ": " << r->err;
  return *r;
}

// Files written by pandoc, LibreOffice and python-docx from the same text: penmoro-dump
// and python-docx find the same paragraphs in each.
TEST(Peers, OtherWritersFilesAgreeWithPythonDocx) {
  TempDir t;
  fs::create_directories(t.path / "in");
  std::ofstream(t.path / "a.md") << "# \xC3\x9C" "berschrift\n\nEin Absatz mit **fett** und *kursiv* und `Code`.\n\n"
                                    "- eins\n- zwei\n  - tief\n\n1. erster\n2. zweiter\n\n"
                                    "| Kopf A | Kopf B |\n|---|---|\n| a1 | b1 |\n| a2 | b2 |\n\n"
                                    "> Ein Zitat.\n\nZeile mit Umbruch\\\nzweite Zeile\n";
  must_run({"pandoc", (t.path / "a.md").string(), "-o", (t.path / "in" / "pandoc.docx").string()});
  must_run({"pandoc", (t.path / "a.md").string(), "-s", "--metadata", "title=Probe", "-o", (t.path / "lo.html").string()});
  must_run({"soffice", "-env:UserInstallation=file://" + (t.path / "profile").string(), "--headless", "--convert-to",
            "docx:MS Word 2007 XML", "--outdir", (t.path / "in").string(), (t.path / "lo.html").string()});
  must_run({"/usr/bin/python3", std::string(TARVOLO_SOURCE_DIR) + "/bench/penmoro/make_long_docx.py",
            (t.path / "in" / "python-docx.docx").string(), "4"});
  const auto reference = must_run({"/usr/bin/python3", std::string(TARVOLO_TEST_DIR) + "/tests/docx_reference.py",
                                   (t.path / "in").string()});
  std::map<std::string, std::vector<std::string>> theirs;
  for (const std::string& l : lines_of(reference.out)) {
    const auto tab = l.find('\t');
    theirs[l.substr(0, tab)].push_back(l.substr(tab + 1));
  }
  for (const char* name : {"pandoc.docx", "lo.docx", "python-docx.docx"}) {
    const auto out = must_run({PENMORO_DUMP, (t.path / "in" / name).string()});
    std::vector<std::string> ours;
    for (const std::string& l : lines_of(out.out)) {
      std::size_t i = 0;
      for (int k = 0; k < 4; ++k) i = l.find('\t', i) + 1;
      ours.push_back(l.substr(0, l.find('\t')) + "\t" + l.substr(i));
    }
    EXPECT_GE(ours.size(), 10u) << name;
    EXPECT_EQ(ours, theirs[name]) << name;
  }
}

// The columns of docx_styles.py that must agree; the font only where the first file names
// one (a theme font is written by its name).
std::map<std::string, std::vector<std::string>> style_looks(const fs::path& file) {
  const auto out = must_run({"/usr/bin/python3", std::string(TARVOLO_TEST_DIR) + "/tests/docx_styles.py", file.string()});
  std::map<std::string, std::vector<std::string>> looks;
  for (const std::string& l : lines_of(out.out)) {
    std::vector<std::string> cols;
    std::istringstream in(l);
    for (std::string c; std::getline(in, c, '\t');) cols.push_back(c);
    if (cols.size() == 9) looks[cols[0]] = std::vector<std::string>(cols.begin() + 1, cols.end());
  }
  return looks;
}

void expect_same_looks(const fs::path& theirs, const fs::path& ours, const Doc& d) {
  const auto a = style_looks(theirs), b = style_looks(ours);
  for (const auto& [name, cols] : a) {
    auto st = style_from_name(name);
    if (!st || !d.styles[static_cast<std::size_t>(*st)]) continue;  // not defined by the file
    ASSERT_TRUE(b.count(name)) << theirs << ": " << name;
    for (std::size_t i = 0; i < cols.size(); ++i) {
      if (i == 0 && (cols[0] == "-" || cols[0] == "~theme")) continue;
      EXPECT_EQ(b.at(name)[i], cols[i]) << theirs << ": " << name << " column " << i;
    }
  }
}

// A file with its own Normal and Heading 1 look, and the python-docx corpus: what we save
// has the same style looks for python-docx, and LibreOffice draws our Heading 1 as the file has it.
TEST(Peers, StyleLooksSurviveOurSave) {
  TempDir t;
  const fs::path theirs = t.path / "own.docx", ours = t.path / "ours.docx";
  must_run({"/usr/bin/python3", std::string(TARVOLO_TEST_DIR) + "/tests/docx_styles.py", "make", theirs.string()});
  std::ifstream in(theirs, std::ios::binary);
  auto d = docx::read(std::string{std::istreambuf_iterator<char>(in), {}});
  ASSERT_TRUE(d) << d.error().message;
  EXPECT_TRUE(d->lost.empty());
  auto bytes = docx::write(*d);
  ASSERT_TRUE(bytes);
  std::ofstream(ours, std::ios::binary) << *bytes;
  expect_same_looks(theirs, ours, *d);
  const auto looks = style_looks(ours);
  EXPECT_EQ(looks.at("Heading 1"), (std::vector<std::string>{"Liberation Serif", "24", "-", "i", "FF0000", "1", "24", "0"}));
  EXPECT_EQ(looks.at("Normal"), (std::vector<std::string>{"Liberation Mono", "10", "-", "-", "-", "0", "0", "0"}));

  must_run({"soffice", "-env:UserInstallation=file://" + (t.path / "profile").string(), "--headless", "--convert-to",
            "fodt", "--outdir", (t.path / "lo").string(), ours.string()});
  std::ifstream fodt(t.path / "lo" / "ours.fodt");
  const std::string flat{std::istreambuf_iterator<char>(fodt), {}};
  const auto at = flat.find("style:name=\"Heading_20_1\"");
  ASSERT_NE(at, std::string::npos);
  const std::string heading = flat.substr(at, flat.find("</style:style>", at) - at);
  for (const char* want : {"fo:color=\"#ff0000\"", "fo:font-style=\"italic\"", "fo:font-size=\"24pt\"",
                           "fo:text-align=\"center\"", "Liberation Serif", "fo:font-weight=\"normal\""})
    EXPECT_NE(heading.find(want), std::string::npos) << want << "\n" << heading;

  const std::optional<fs::path> dir = fs::path(TARVOLO_SOURCE_DIR) / "tests/corpus/docx/python-docx";
  for (const char* name : {"sty-known-styles.docx", "sty-having-styles-part.docx", "par-known-styles.docx",
                           "sty-behav-props.docx", "doc-default.docx"}) {
    if (!fs::exists(*dir / name)) continue;
    std::ifstream f(*dir / name, std::ios::binary);
    auto other = docx::read(std::string{std::istreambuf_iterator<char>(f), {}});
    ASSERT_TRUE(other) << name;
    auto saved = docx::write(*other);
    ASSERT_TRUE(saved);
    const fs::path back = t.path / (std::string("back-") + name);
    std::ofstream(back, std::ios::binary) << *saved;
    expect_same_looks(*dir / name, back, *other);
  }
}

// A banded table in one of Word's table styles: after our save python-docx finds the same
// style with the same header row and band looks, and LibreOffice shades the header cells.
TEST(Peers, TableStylesSurviveOurSave) {
  TempDir t;
  const fs::path theirs = t.path / "tables.docx", ours = t.path / "ours.docx";
  const std::string script = std::string(TARVOLO_TEST_DIR) + "/tests/docx_tables.py";
  must_run({"/usr/bin/python3", script, "make", theirs.string()});
  std::ifstream in(theirs, std::ios::binary);
  auto d = docx::read(std::string{std::istreambuf_iterator<char>(in), {}});
  ASSERT_TRUE(d) << d.error().message;
  auto bytes = docx::write(*d);
  ASSERT_TRUE(bytes);
  std::ofstream(ours, std::ios::binary) << *bytes;
  const auto before = must_run({"/usr/bin/python3", script, theirs.string()});
  const auto after = must_run({"/usr/bin/python3", script, ours.string()});
  EXPECT_EQ(lines_of(before.out),
            (std::vector<std::string>{"Medium Shading 1 Accent 1\theader\tbanded\t4F81BD\ton\tFFFFFF\tD3DFEE"}));
  EXPECT_EQ(lines_of(after.out), lines_of(before.out));

  must_run({"soffice", "-env:UserInstallation=file://" + (t.path / "profile").string(), "--headless", "--convert-to",
            "fodt", "--outdir", (t.path / "lo").string(), ours.string()});
  std::ifstream fodt(t.path / "lo" / "ours.fodt");
  const std::string flat{std::istreambuf_iterator<char>(fodt), {}};
  EXPECT_NE(flat.find("fo:background-color=\"#4f81bd\""), std::string::npos);
  EXPECT_NE(flat.find("fo:background-color=\"#d3dfee\""), std::string::npos);
}

std::optional<fs::path> schemas() {
  return fs::path(TARVOLO_SOURCE_DIR) / "tests" / "corpus" / "schemas" / "ooxml-transitional";
}

TEST(Peers, PartsValidateAgainstTheSchemas) {
  auto dir = schemas();
  ASSERT_TRUE(fs::is_directory(*dir)) << "no schemas at " << *dir;
  TempDir t;
  Doc d = sample();
  d.watermark_text = "ENTWURF";
  d.styles[static_cast<std::size_t>(Style::Normal)] = StyleDef{};
  d.styles[static_cast<std::size_t>(Style::Heading1)] =
      StyleDef{share("Liberation Serif"), 24.0f, Rgb{255, 0, 0}, 24, 0, 1.0f, Align::Center, false, true};
  d.page_color = Rgb{250, 250, 240};
  d.page_border = true;
  CharFormat link;
  link.link = share("https://example.org/?a=1&b=2");
  d.body[2].runs.push_back(penmoro::doc::Run{"Link", link, nullptr, std::nullopt});
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0", 26);
  d.body[2].runs.push_back(penmoro::doc::Run{"\xEF\xBF\xBC", {}, Image::create(png, 20, 20), std::nullopt});
  d.watermark_picture = std::pair{Image::create(png, 100, 100), true};
  d.footer[0].runs.push_back(penmoro::doc::Run{"1", {}, nullptr, FieldKind::Page});
  auto bytes = docx::write(d);
  ASSERT_TRUE(bytes);
  std::ofstream(t.path / "p.docx", std::ios::binary) << *bytes;
  ASSERT_EQ(plattform::run_process({"unzip", "-q", "-d", (t.path / "x").string(), (t.path / "p.docx").string()})->exit_code, 0);
  // The published schemas import the XML namespace without a location: a small stand-in.
  std::ofstream(t.path / "xml.xsd")
      << "<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"http://www.w3.org/XML/1998/namespace\">"
         "<xsd:attribute name=\"space\" type=\"xsd:NCName\"/><xsd:attribute name=\"lang\" type=\"xsd:language\"/></xsd:schema>";
  auto wrap = [&](const std::string& ns, const std::string& xsd) {
    const fs::path out = t.path / ("wrap-" + xsd.substr(xsd.rfind('/') + 1));
    std::ofstream(out) << "<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:penmoro:wrap\">"
                          "<xsd:import namespace=\"http://www.w3.org/XML/1998/namespace\" schemaLocation=\"xml.xsd\"/>"
                          "<xsd:import namespace=\"" << ns << "\" schemaLocation=\"" << (*dir / xsd).string() << "\"/></xsd:schema>";
    return out;
  };
  const fs::path wml = wrap("http://schemas.openxmlformats.org/wordprocessingml/2006/main", "wml.xsd");
  const std::vector<std::pair<std::string, fs::path>> checks = {
      {"word/document.xml", wml},
      {"word/styles.xml", wml},
      {"word/numbering.xml", wml},
      {"word/settings.xml", wml},
      {"word/header1.xml", wml},
      {"word/footer1.xml", wml},
      {"[Content_Types].xml", *dir / "opc-xsd/opc-contentTypes.xsd"},
      {"_rels/.rels", *dir / "opc-xsd/opc-relationships.xsd"},
      {"word/_rels/document.xml.rels", *dir / "opc-xsd/opc-relationships.xsd"},
      {"word/_rels/header1.xml.rels", *dir / "opc-xsd/opc-relationships.xsd"},
      {"docProps/app.xml", *dir / "shared-documentPropertiesExtended.xsd"},
  };
  for (const auto& [part, xsd] : checks) {
    auto r = plattform::run_process({"xmllint", "--noout", "--nonet", "--schema", xsd.string(), (t.path / "x" / part).string()});
    TESTSUPPORT_NEEDS(r || r.error().kind != plattform::ErrorKind::NotFound) << "xmllint is not installed";
    ASSERT_TRUE(r);
    EXPECT_EQ(r->exit_code, 0) << part << "\n" << r->err;
  }
}

}  // namespace
