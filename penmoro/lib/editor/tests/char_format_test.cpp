// Character formatting: the target rule, the query rule, toggles, the size ladder, links,
// clearing and whole-format changes.
#include <gtest/gtest.h>

#include "penmoro/editor/char_format.h"
#include "penmoro/editor/commands.h"
#include "penmoro/editor/typing.h"
#include "support.h"

namespace penmoro::editor {
namespace {

using testing::caret;
using testing::editor_of;

penmoro::doc::CharFormat with_size(float s) {
  penmoro::doc::CharFormat f;
  f.size = s;
  return f;
}

std::vector<std::string> run_texts(const penmoro::doc::Para& p) {
  std::vector<std::string> out;
  for (const auto& r : p.runs) out.push_back(r.text);
  return out;
}

TEST(CharFormat, TargetRuleByCaretPlace) {
  struct Case {
    const char* what;
    penmoro::doc::Sel sel;
    bool changes_doc;
  };
  for (Case c : {Case{"inside a word", caret(0, 7), true}, Case{"after the last letter", caret(0, 10), false},
                 Case{"before the first letter", caret(0, 6), false}, Case{"after the closing mark", caret(0, 11), false},
                 Case{"selection", {{0, 2}, {0, 4}}, true}}) {
    penmoro::doc::Editor e = editor_of({"Hallo Welt!"});
    e.sel = c.sel;
    run(e, "fmt.bold");
    EXPECT_EQ(e.history.undo_count(), c.changes_doc ? 1u : 0u) << c.what;
    EXPECT_EQ(e.modified, c.changes_doc) << c.what;
    EXPECT_EQ(e.sel, c.sel) << c.what;
    EXPECT_EQ(e.typing_format.has_value(), !c.changes_doc) << c.what;
    EXPECT_TRUE(is_bold(e)) << c.what;
  }
  penmoro::doc::Editor e = editor_of({"Hallo Welt!"});
  e.sel = caret(0, 7);
  run(e, "fmt.bold");
  EXPECT_EQ(run_texts(e.doc.body[0]), (std::vector<std::string>{"Hallo ", "Welt", "!"}));
  EXPECT_TRUE(e.doc.body[0].runs[1].format.bold);
  // Without a range the next typed text takes the format.
  penmoro::doc::Editor f = editor_of({"Hallo "});
  f.sel = caret(0, 6);
  run(f, "fmt.bold");
  type_text(f, "fett");
  EXPECT_TRUE(f.doc.body[0].fmt_at(8).bold);
  EXPECT_FALSE(f.doc.body[0].fmt_at(3).bold);
}

TEST(CharFormat, ToggleOverMixedRanges) {
  penmoro::doc::Editor e = editor_of({"abcdef"});
  format_range(e.doc, {0, 0}, {0, 3}, [](penmoro::doc::CharFormat& f) { f.bold = true; });
  e.sel = {{0, 0}, {0, 6}};
  EXPECT_FALSE(is_bold(e));
  run(e, "fmt.bold");
  EXPECT_EQ(e.doc.body[0].runs.size(), 1u);
  EXPECT_TRUE(e.doc.body[0].runs[0].format.bold);
  run(e, "fmt.bold");
  EXPECT_FALSE(e.doc.body[0].runs[0].format.bold);
  EXPECT_EQ(e.history.undo_count(), 2u);
}

TEST(CharFormat, EmptyParagraphsTakeTheFormatAndCountAsFormatted) {
  penmoro::doc::Editor e = editor_of({"ab", "", "cd"});
  e.sel = {{0, 0}, {2, 2}};
  run(e, "fmt.italic");
  EXPECT_TRUE(e.doc.body[1].runs[0].format.italic);
  EXPECT_TRUE(is_italic(e));
  // Only empty paragraphs: the query holds, so bold is switched off.
  penmoro::doc::Editor f = editor_of({"", ""});
  f.sel = {{0, 0}, {1, 0}};
  EXPECT_TRUE(is_bold(f));
  f.doc.body[0].runs[0].format.bold = true;
  run(f, "fmt.bold");
  EXPECT_FALSE(f.doc.body[0].runs[0].format.bold);
}

TEST(CharFormat, SuperAndSubscript) {
  penmoro::doc::Editor e = editor_of({"x2"});
  e.sel = {{0, 1}, {0, 2}};
  run(e, "fmt.super");
  EXPECT_TRUE(is_superscript(e));
  run(e, "fmt.sub");
  EXPECT_TRUE(is_subscript(e));
  EXPECT_EQ(e.doc.body[0].fmt_at(2).vertical, 2);
  run(e, "fmt.super");
  EXPECT_EQ(e.doc.body[0].fmt_at(2).vertical, 1);
  run(e, "fmt.super");
  EXPECT_EQ(e.doc.body[0].fmt_at(2).vertical, 0);
}

TEST(CharFormat, SizeLadder) {
  struct Case {
    bool grow;
    float from, to;
  };
  for (Case c : {Case{true, 11, 12}, Case{true, 10.5f, 11}, Case{true, 7, 8}, Case{true, 96, 106}, Case{true, 100, 110},
                 Case{true, 10.995f, 12}, Case{false, 11, 10.5f}, Case{false, 97, 96}, Case{false, 8, 7},
                 Case{false, 1.5f, 1}, Case{false, 1, 1}, Case{false, 8.5f, 8}}) {
    EXPECT_FLOAT_EQ(step_size(c.grow, c.from), c.to) << (c.grow ? "grow " : "shrink ") << c.from;
  }
}

TEST(CharFormat, GrowKeepsDifferencesAndFallsBackToTheCaretParagraph) {
  penmoro::doc::Editor e = editor_of({"abcd"});
  format_range(e.doc, {0, 0}, {0, 2}, [](penmoro::doc::CharFormat& f) { f.size = 10; });
  format_range(e.doc, {0, 2}, {0, 4}, [](penmoro::doc::CharFormat& f) { f.size = 14; });
  e.sel = {{0, 0}, {0, 4}};
  run(e, "fmt.grow");
  EXPECT_EQ(e.doc.body[0].fmt_at(1).size, 10.5f);
  EXPECT_EQ(e.doc.body[0].fmt_at(3).size, 16.0f);

  penmoro::doc::Editor h = editor_of({"Titel", "Text"});
  h.doc.body[0].style = penmoro::doc::Style::Heading1;
  h.sel = {{0, 0}, {1, 2}};
  run(h, "fmt.grow");
  EXPECT_EQ(h.doc.body[0].fmt_at(2).size, 12.0f);
  EXPECT_EQ(h.doc.body[1].fmt_at(1).size, 12.0f);
  // Caret in the heading: the fallback is the heading's 18 points.
  h = editor_of({"Titel"});
  h.doc.body[0].style = penmoro::doc::Style::Heading1;
  h.sel = caret(0, 5);
  run(h, "fmt.grow");
  EXPECT_EQ(h.typing_format->size, 20.0f);
}

TEST(CharFormat, SetSizeClamps) {
  for (auto [in, out] : {std::pair{0.5f, 1.0f}, std::pair{5000.0f, 1638.0f}, std::pair{12.0f, 12.0f}}) {
    penmoro::doc::Editor e = editor_of({"Wort"});
    e.sel = {{0, 0}, {0, 4}};
    set_size(e, in);
    EXPECT_EQ(e.doc.body[0].fmt_at(1).size, out);
  }
}

TEST(CharFormat, RangeFormattingRestoresTheRunStructure) {
  penmoro::doc::Editor e = editor_of({"eins zwei drei"});
  e.doc.body[0] = penmoro::doc::Para::with_text("eins ", {});
  e.doc.insert(0, 5, "zwei", with_size(14));
  e.doc.insert(0, 9, " drei", {});
  const auto before = e.doc.body[0].runs;
  e.sel = {{0, 2}, {0, 7}};
  run(e, "fmt.underline");
  EXPECT_EQ(e.doc.body[0].runs.size(), 5u);
  run(e, "fmt.underline");
  EXPECT_EQ(e.doc.body[0].runs, before);
}

TEST(CharFormat, Links) {
  // A target of spaces removes the links of the selection.
  penmoro::doc::Editor e = editor_of({"Seite"});
  format_range(e.doc, {0, 0}, {0, 5}, [](penmoro::doc::CharFormat& f) { f.link = penmoro::doc::share("https://a.example"); });
  e.sel = {{0, 0}, {0, 5}};
  set_link(e, "", "   ");
  EXPECT_FALSE(e.doc.body[0].runs[0].format.link);
  EXPECT_EQ(e.history.undo_count(), 1u);
  // A collapsed caret with a display text inserts it as a link in the caret's format.
  penmoro::doc::Editor f = editor_of({"ab"});
  format_range(f.doc, {0, 0}, {0, 2}, [](penmoro::doc::CharFormat& c) { c.italic = true; });
  f.sel = caret(0, 2);
  set_link(f, "hier", "  https://b.example ");
  EXPECT_EQ(f.doc.body[0].text(), "abhier");
  EXPECT_EQ(f.sel, caret(0, 6));
  const penmoro::doc::CharFormat got = f.doc.body[0].runs.back().format;
  ASSERT_TRUE(got.link);
  EXPECT_EQ(*got.link, "https://b.example");
  EXPECT_TRUE(got.italic);
  // Clearing the formatting keeps links; the format painter replaces the highlight but keeps links.
  f.sel = {{0, 0}, {0, 6}};
  run(f, "fmt.clear");
  EXPECT_TRUE(f.doc.body[0].runs.back().format.link);
  EXPECT_FALSE(f.doc.body[0].runs.back().format.italic);
  penmoro::doc::CharFormat painter;
  painter.bold = true;
  painter.highlight = penmoro::doc::Rgb{255, 255, 0};
  change_format(f, painter);
  EXPECT_TRUE(f.doc.body[0].runs.back().format.link);
  EXPECT_EQ(f.doc.body[0].runs.back().format.highlight, painter.highlight);
  penmoro::doc::CharFormat dialog;
  dialog.italic = true;
  apply_font_dialog(f, dialog);
  EXPECT_TRUE(f.doc.body[0].runs.back().format.link);
  EXPECT_EQ(f.doc.body[0].runs.back().format.highlight, painter.highlight);
  EXPECT_FALSE(f.doc.body[0].runs.back().format.bold);
  run(f, "fmt.unlink");
  EXPECT_FALSE(f.doc.body[0].runs.back().format.link);
}

// The language choice: a selection's text takes it as one undo step, the document's own
// language as none of its own; without a selection the document takes it.
TEST(CharFormat, LanguageOfTheSelectionOrTheDocument) {
  penmoro::doc::Editor e = editor_of({"Das ist house."});
  e.doc.language = "de-DE";
  e.sel = {{0, 8}, {0, 13}};
  set_language(e, "en-GB");
  EXPECT_EQ(e.history.undo_count(), 1u);
  EXPECT_EQ(run_texts(e.doc.body[0]), (std::vector<std::string>{"Das ist ", "house", "."}));
  ASSERT_TRUE(e.doc.body[0].runs[1].format.lang);
  EXPECT_EQ(*e.doc.body[0].runs[1].format.lang, "en-GB");
  EXPECT_FALSE(e.doc.body[0].runs[0].format.lang);
  EXPECT_EQ(e.doc.language, "de-DE");
  EXPECT_EQ(language_at(e), "en-GB");
  e.sel = caret(0, 2);
  EXPECT_EQ(language_at(e), "de-DE");

  e.sel = {{0, 0}, {0, 14}};
  set_language(e, "de_de");  // the document's own, however written
  EXPECT_EQ(run_texts(e.doc.body[0]), (std::vector<std::string>{"Das ist house."}));
  EXPECT_FALSE(e.doc.body[0].runs[0].format.lang);

  e.sel = caret(0, 3);
  const std::size_t undo = e.history.undo_count();
  set_language(e, "pl-PL");
  EXPECT_EQ(e.doc.language, "pl-PL");
  EXPECT_FALSE(e.doc.body[0].runs[0].format.lang);
  EXPECT_EQ(e.history.undo_count(), undo + 1);
  set_language(e, "pl-PL");
  EXPECT_EQ(e.history.undo_count(), undo + 1);
}

TEST(CharFormat, CurrentFormatReadsTheFirstSelectedCharacter) {
  penmoro::doc::Editor e = editor_of({"ab"});
  format_range(e.doc, {0, 1}, {0, 2}, [](penmoro::doc::CharFormat& f) { f.bold = true; });
  e.sel = {{0, 2}, {0, 1}};
  EXPECT_TRUE(current_fmt(e).bold);
  e.sel = caret(0, 1);
  EXPECT_FALSE(current_fmt(e).bold);
  e.typing_format = with_size(30);
  EXPECT_EQ(current_fmt(e).size, 30.0f);
  // A pending typing format wins over the word around the caret (plain Up and Down keep it).
  penmoro::doc::Editor w = editor_of({"Wort"});
  w.sel = caret(0, 2);
  EXPECT_FALSE(is_bold(w));
  w.typing_format = penmoro::doc::CharFormat{};
  w.typing_format->bold = true;
  EXPECT_TRUE(is_bold(w));
}

}  // namespace
}  // namespace penmoro::editor

namespace penmoro::editor {
namespace {

// "see " + link "our site" (two runs, the second bold) + " now", then a second link right
// after the first.
penmoro::doc::Editor two_links() {
  penmoro::doc::Editor e = testing::editor_of({"see "});
  penmoro::doc::CharFormat a, b, c;
  a.link = penmoro::doc::share("https://a.example");
  b = a;
  b.bold = true;
  c.link = penmoro::doc::share("https://c.example");
  penmoro::doc::Para& p = e.doc.body[0];
  p.runs.push_back(penmoro::doc::Run{"our ", a, nullptr, std::nullopt});
  p.runs.push_back(penmoro::doc::Run{"site", b, nullptr, std::nullopt});
  p.runs.push_back(penmoro::doc::Run{"x", c, nullptr, std::nullopt});
  p.runs.push_back(penmoro::doc::Run{" now", {}, nullptr, std::nullopt});
  return e;
}

// Which characters of the paragraph still carry a link, as a string of 'L' and '.'.
std::string linked(const penmoro::doc::Editor& e) {
  std::string out;
  for (const penmoro::doc::Run& r : e.doc.body[0].runs) out += std::string(r.text.size(), r.format.link ? 'L' : '.');
  return out;
}

TEST(CharFormat, RemoveLinkAtABareCaretRemovesTheWholeLink) {
  struct Case {
    std::size_t caret;
    std::string left;
  };
  //                 "see our sitex now"
  const std::string all = "....LLLLLLLLL....";
  const std::string first_gone = "............L....", second_gone = "....LLLLLLLL.....";
  for (const Case& c : {Case{6, first_gone}, Case{4, first_gone}, Case{8, first_gone}, Case{12, first_gone},
                        Case{13, second_gone}, Case{2, all}}) {
    penmoro::doc::Editor e = two_links();
    ASSERT_EQ(linked(e), all);
    e.sel = testing::caret(0, c.caret);
    run(e, "fmt.unlink");
    EXPECT_EQ(linked(e), c.left) << c.caret;
    EXPECT_TRUE(e.sel.collapsed());
    EXPECT_EQ(e.doc.body[0].text(), "see our sitex now");
    if (c.left != all) {
      EXPECT_EQ(e.history.undo_count(), 1u) << c.caret;
      EXPECT_TRUE(e.doc.body[0].fmt_at(10).bold) << "other formatting stays";
    }
  }
}

}  // namespace
}  // namespace penmoro::editor
