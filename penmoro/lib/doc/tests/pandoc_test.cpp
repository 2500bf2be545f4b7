// A second opinion on our exports: pandoc reads our HTML and Markdown back, and its JSON
// must show the same headings, list items and table cells as the document.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "penmoro/doc/text.h"
#include "examples.h"
#include "plattform/process.h"
#include "testsupport/needs.h"

namespace penmoro::doc {
namespace {

using nlohmann::json;

// What a reader should see: headings with levels, list items with their depth and kind,
// and the table's cells row by row.
struct Outline {
  std::vector<std::string> headings;  // "2 Text"
  std::vector<std::string> items;     // "depth ul|ol Text"
  std::vector<std::vector<std::string>> rows;
  bool operator==(const Outline&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outline& o) {
  for (const auto& h : o.headings) os << "\n  heading " << h;
  for (const auto& i : o.items) os << "\n  item " << i;
  for (const auto& r : o.rows) {
    os << "\n  row";
    for (const auto& c : r) os << " |" << c;
  }
  return os;
}

Outline outline_of(const Doc& d) {
  Outline o;
  std::optional<CellRef> prev;
  for (const Para& p : d.body) {
    if (p.cell) {
      if (!prev || prev->row != p.cell->row) o.rows.emplace_back();
      o.rows.back().push_back(p.text());
      prev = p.cell;
      continue;
    }
    prev.reset();
    if (p.list) {
      // A numbered item in an open bullet list of its level stays there in HTML; the
      // example keeps kinds apart per level so both writers agree.
      o.items.push_back(std::to_string(p.list->level) + (p.list->kind == ListKind::Numbered ? " ol " : " ul ") +
                        p.text());
      continue;
    }
    int level = 0;
    switch (p.style) {
      case Style::Title: case Style::Heading1: level = 1; break;
      case Style::Heading2: level = 2; break;
      case Style::Heading3: level = 3; break;
      default: break;
    }
    if (level) o.headings.push_back(std::to_string(level) + " " + p.text());
  }
  return o;
}

// The text of pandoc inlines.
std::string inline_text(const json& v) {
  if (v.is_array()) {
    std::string s;
    for (const auto& x : v) s += inline_text(x);
    return s;
  }
  if (!v.is_object() || !v.contains("t")) return "";
  const std::string t = v["t"];
  if (t == "Str") return v["c"];
  if (t == "Space" || t == "SoftBreak") return " ";
  if (t == "Code") return v["c"][1];
  if (v.contains("c")) return inline_text(v["c"]);
  return "";
}

std::string blocks_text(const json& blocks) {
  std::string s;
  for (const auto& b : blocks) {
    const std::string t = b["t"];
    if (t == "Plain" || t == "Para") s += inline_text(b["c"]);
  }
  return s;
}

void walk(const json& blocks, int depth, Outline& o);

void walk_items(const json& items, int depth, const char* kind, Outline& o) {
  for (const auto& item : items) {
    o.items.push_back(std::to_string(depth) + " " + kind + " " + blocks_text(item));
    walk(item, depth + 1, o);
  }
}

void walk(const json& blocks, int depth, Outline& o) {
  for (const auto& b : blocks) {
    const std::string t = b["t"];
    if (t == "Header") {
      o.headings.push_back(std::to_string(b["c"][0].get<int>()) + " " + inline_text(b["c"][2]));
    } else if (t == "BulletList") {
      walk_items(b["c"], depth, "ul", o);
    } else if (t == "OrderedList") {
      walk_items(b["c"][1], depth, "ol", o);
    } else if (t == "Table") {
      auto add_rows = [&](const json& rows) {
        for (const auto& row : rows) {
          o.rows.emplace_back();
          for (const auto& cell : row[1]) o.rows.back().push_back(blocks_text(cell[4]));
        }
      };
      add_rows(b["c"][3][1]);  // head
      for (const auto& body : b["c"][4]) {
        add_rows(body[2]);
        add_rows(body[3]);
      }
    } else if (t == "Div" || t == "BlockQuote") {
      walk(t == "Div" ? b["c"][1] : b["c"], depth, o);
    }
  }
}

std::optional<Outline> pandoc_outline(const std::string& input, const std::string& from) {
  plattform::ProcessOptions opt;
  opt.input = input;
  auto r = plattform::run_process({"pandoc", "-f", from, "-t", "json"}, opt);
  if (!r) return std::nullopt;
  EXPECT_TRUE(r->ok()) << r->err;
  Outline o;
  walk(json::parse(r->out)["blocks"], 0, o);
  return o;
}

bool have_pandoc() {
  auto r = plattform::run_process({"pandoc", "--version"});
  return r && r->ok();
}

TEST(Pandoc, ReadsOurHtmlTheSame) {
  TESTSUPPORT_NEEDS(have_pandoc()) << "pandoc is not installed (scripts/packages/penmoro.txt lists it)";
  const Doc d = testing::structure_document();
  auto o = pandoc_outline(text::write_html(d), "html");
  ASSERT_TRUE(o);
  EXPECT_EQ(*o, outline_of(d));
}

TEST(Pandoc, ReadsOurMarkdownTheSame) {
  TESTSUPPORT_NEEDS(have_pandoc()) << "pandoc is not installed (scripts/packages/penmoro.txt lists it)";
  const Doc d = testing::structure_document();
  auto o = pandoc_outline(text::write_markdown(d), "gfm");
  ASSERT_TRUE(o);
  EXPECT_EQ(*o, outline_of(d));
}

// Numbered lists nested in numbered lists, past nine items so that a parent marker is four
// characters wide, and bullets inside them: CommonMark nests an item only when it is indented
// by its parent's marker width.
Doc nested_lists() {
  Doc d;
  d.body = {Para::with_text("Plan", {})};
  auto item = [&](const std::string& text, ListKind kind, std::uint8_t level) {
    Para p = Para::with_text(text, {});
    p.list = List{kind, level};
    d.body.push_back(std::move(p));
  };
  for (int i = 1; i <= 10; ++i) item("Punkt " + std::to_string(i), ListKind::Numbered, 0);
  item("Unterpunkt a", ListKind::Numbered, 1);
  item("Unterpunkt b", ListKind::Numbered, 1);
  item("Tiefer", ListKind::Numbered, 2);
  item("Stichwort", ListKind::Bullet, 2);
  item("Punkt 11", ListKind::Numbered, 0);
  item("Frei", ListKind::Bullet, 1);
  item("Darunter", ListKind::Numbered, 2);
  d.tidy();
  return d;
}

TEST(Pandoc, ReadsOurNestedNumberedListsNested) {
  TESTSUPPORT_NEEDS(have_pandoc()) << "pandoc is not installed (scripts/packages/penmoro.txt lists it)";
  const Doc d = nested_lists();
  const std::string md = text::write_markdown(d);
  for (const char* from : {"commonmark", "gfm"}) {
    SCOPED_TRACE(from);
    auto o = pandoc_outline(md, from);
    ASSERT_TRUE(o);
    EXPECT_EQ(*o, outline_of(d)) << md;
  }
}

}  // namespace
}  // namespace penmoro::doc
