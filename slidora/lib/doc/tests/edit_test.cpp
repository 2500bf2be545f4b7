// Editing one text: typing, caret moves over letters with combining marks, deleting, selection,
// and paragraph and character settings, in German, Turkish and Polish text.
#include "slidora/doc/edit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "slidora/model/shape.h"

namespace {

using namespace std::chrono_literals;

struct Fixture {
  slidora::doc::Doc doc;
  std::chrono::steady_clock::time_point now{};
  std::vector<std::uint64_t> selection;

  explicit Fixture(std::string_view text) {
    slidora::model::Slide slide;
    slidora::model::Shape box = slidora::model::Shape::geom(7, "Text", {10, 10, 300, 100}, "rect");
    if (!text.empty()) box.text = slidora::model::TextBody::plain_text(text, slidora::model::RunStyle{});
    slide.shapes.push_back(box);
    slide.shapes.push_back(slidora::model::Shape::geom(8, "Linie", {0, 0, 100, 0}, "line"));
    doc.deck.slides.push_back(slide);
    doc.clock = [this] { return now; };
  }
  slidora::model::Slide& slide() { return doc.deck.slides.front(); }
  const slidora::model::TextBody& body() { return *slide().shapes.front().text; }
  slidora::doc::TextEdit edit(std::size_t caret, std::size_t anchor) {
    slidora::doc::TextEdit e = slidora::doc::start_edit(slide(), selection, 7, slidora::doc::BodyTarget{}, true, 0);
    e.caret = caret;
    e.anchor = anchor;
    return e;
  }
};

TEST(TextEdit, StartEditGivesAnEmptyShapeACentredBodyAndSelectsOrCollapses) {
  Fixture f("");
  const slidora::doc::TextEdit e = slidora::doc::start_edit(f.slide(), f.selection, 7, slidora::doc::BodyTarget{}, true, 3.5);
  ASSERT_TRUE(f.slide().shapes[0].text);
  EXPECT_EQ(f.body().anchor(), slidora::model::Anchor::Middle);
  EXPECT_EQ(f.body().paras[0].align(), slidora::model::Align::Center);
  EXPECT_EQ(f.body().paras[0].end->size, 18.0f);
  EXPECT_EQ(e.caret, 0u);
  EXPECT_EQ(e.blink_start, 3.5);
  EXPECT_EQ(f.selection, std::vector<std::uint64_t>{7});
  EXPECT_TRUE(f.doc.undo.empty());

  slidora::doc::start_edit(f.slide(), f.selection, 8, slidora::doc::BodyTarget{}, true, 0);
  EXPECT_FALSE(f.slide().shapes[1].text);  // a line takes no text

  Fixture g("ab\ncd");
  const slidora::doc::TextEdit all = slidora::doc::start_edit(g.slide(), g.selection, 7, slidora::doc::BodyTarget{}, false, 0);
  EXPECT_EQ(all.caret, 5u);
  EXPECT_EQ(all.anchor, 0u);
}

TEST(TextEdit, TypingReplacesTheSelectionInTheStyleOfItsFirstCharacter) {
  struct Case {
    std::string_view text;
    std::size_t caret, anchor;
    std::string_view typed;
    std::string_view result;
    std::size_t after;
  };
  const Case cases[] = {
      {"abcd", 3, 1, "a", "aad", 2},
      {"Strae", 4, 4, "ß", "Straße", 5},
      {"stanbul", 0, 0, "İ", "İstanbul", 1},
      {"Iık", 3, 3, "ğ", "Iıkğ", 4},
      {"ka", 0, 0, "łą", "łąka", 2},
      {"Zeile eins", 5, 5, "\n", "Zeile\n eins", 6},
      {"a", 1, 1, "\u2028b", "a\u2028b", 3},
  };
  for (const Case& c : cases) {
    Fixture f(c.text);
    slidora::doc::TextEdit e = f.edit(c.caret, c.anchor);
    slidora::doc::type_text(f.doc, f.slide(), e, c.typed, 9);
    EXPECT_EQ(f.body().plain(), c.result) << c.text;
    EXPECT_EQ(e.caret, c.after) << c.text;
    EXPECT_EQ(e.anchor, c.after) << c.text;
    EXPECT_EQ(e.blink_start, 9) << c.text;
  }
}

TEST(TextEdit, TypedTextTakesTheSelectedOrPendingStyle) {
  Fixture f("abcd");
  slidora::model::Para& p = f.slide().shapes[0].text->paras[0];
  p.runs = {{"a", {}}, {"bc", slidora::model::RunStyle{.bold = true}}, {"d", {}}};
  slidora::doc::TextEdit e = f.edit(3, 1);
  slidora::doc::type_text(f.doc, f.slide(), e, "x", 0);
  EXPECT_EQ(f.body().paras[0].runs[1].text, "x");
  EXPECT_EQ(f.body().paras[0].runs[1].style->bold, true);

  // Bold chosen at a bare caret applies to the next typed text only.
  std::optional<slidora::doc::TextEdit> open = f.edit(0, 0);
  slidora::doc::edit_runs(f.doc, f.slide(), open, f.selection,
                 slidora::doc::toggle(slidora::doc::Toggle::Bold, slidora::doc::style_now(f.slide(), open, f.selection)));
  EXPECT_EQ(slidora::doc::style_now(f.slide(), open, f.selection).bold, true);
  slidora::doc::type_text(f.doc, f.slide(), *open, "ł", 0);
  EXPECT_FALSE(open->typing_style);
  EXPECT_EQ(f.body().paras[0].runs[0].text, "ł");
  EXPECT_EQ(f.body().paras[0].runs[0].style->bold, true);
}

TEST(TextEdit, TypingIntoOneShapeMergesIntoOneUndoStepUntilAPause) {
  Fixture f("");
  slidora::doc::TextEdit e = f.edit(0, 0);
  for (const char* letter : {"Ż", "ó", "ł", "w"}) {
    slidora::doc::type_text(f.doc, f.slide(), e, letter, 0);
    f.now += 1s;
  }
  EXPECT_EQ(f.doc.undo.size(), 1u);
  f.now += 2s;
  slidora::doc::type_text(f.doc, f.slide(), e, "!", 0);
  EXPECT_EQ(f.doc.undo.size(), 2u);
  ASSERT_TRUE(f.doc.undo_step());
  EXPECT_EQ(f.body().plain(), "Żółw");
  ASSERT_TRUE(f.doc.undo_step());
  EXPECT_EQ(f.body().plain(), "");
}

TEST(TextEdit, CaretMovesStepOverCombiningMarksAndCollapseSelections) {
  // "e" + combining acute, "ł", paragraph end, "İ", "ı": flat positions 0..6.
  const std::string text = "e\u0301ł\nİı";
  const slidora::doc::Lines none;
  struct Case {
    std::size_t caret, anchor;
    slidora::doc::Move move;
    bool extend;
    std::size_t to_caret, to_anchor;
  };
  const Case cases[] = {
      {0, 0, slidora::doc::Move::Right, false, 2, 2},   // over the mark
      {2, 2, slidora::doc::Move::Left, false, 0, 0},
      {3, 3, slidora::doc::Move::Right, false, 4, 4},   // onto the next paragraph
      {6, 6, slidora::doc::Move::Right, false, 6, 6},   // at the end stays
      {0, 0, slidora::doc::Move::Left, false, 0, 0},
      {5, 2, slidora::doc::Move::Left, false, 2, 2},    // collapses to the start, no further
      {2, 5, slidora::doc::Move::Right, false, 5, 5},
      {4, 4, slidora::doc::Move::Right, true, 5, 4},    // shift extends
      {4, 4, slidora::doc::Move::Start, true, 0, 4},
      {1, 1, slidora::doc::Move::End, false, 6, 6},
  };
  for (const Case& c : cases) {
    Fixture f(text);
    slidora::doc::TextEdit e = f.edit(c.caret, c.anchor);
    e.typing_style = slidora::model::RunStyle{.italic = true};
    slidora::doc::move_caret(f.body(), e, c.move, c.extend, none, 4);
    EXPECT_EQ(e.caret, c.to_caret) << c.caret << " " << static_cast<int>(c.move);
    EXPECT_EQ(e.anchor, c.to_anchor) << c.caret << " " << static_cast<int>(c.move);
    EXPECT_FALSE(e.typing_style);
    EXPECT_EQ(e.blink_start, 4);
  }
}

TEST(TextEdit, WordAndLineMovesUseTheBodyAndTheLayout) {
  Fixture f("Größe ıslak kış");
  slidora::doc::Lines lines;
  lines.edge = [](std::size_t, bool end) { return end ? std::size_t{11} : std::size_t{6}; };
  lines.step = [](std::size_t pos, bool down) { return down ? pos + 12 : pos - 1; };
  slidora::doc::TextEdit e = f.edit(0, 0);
  slidora::doc::move_caret(f.body(), e, slidora::doc::Move::WordRight, false, lines, 0);
  EXPECT_EQ(e.caret, f.body().word_step(0, true));
  EXPECT_GT(e.caret, 0u);
  e = f.edit(8, 8);
  slidora::doc::move_caret(f.body(), e, slidora::doc::Move::LineStart, false, lines, 0);
  EXPECT_EQ(e.caret, 6u);
  slidora::doc::move_caret(f.body(), e, slidora::doc::Move::LineEnd, true, lines, 0);
  EXPECT_EQ(e.caret, 11u);
  EXPECT_EQ(e.anchor, 6u);
  slidora::doc::move_caret(f.body(), e, slidora::doc::Move::Down, false, lines, 0);
  EXPECT_EQ(e.caret, 15u);  // clamped to the end
  slidora::doc::select_all(f.body(), e, 0);
  EXPECT_EQ(e.anchor, 0u);
  EXPECT_EQ(e.caret, 15u);
}

TEST(TextEdit, SelectingAWordTakesTheWholeWordAroundThePosition) {
  struct Case {
    std::size_t pos;
    std::size_t anchor, caret;
  };
  // "Größe ıİ\nre-use_it 42": a paragraph break is one position.
  const Case cases[] = {
      {0, 0, 5},    // the first word, from its start
      {3, 0, 5},    // from inside
      {7, 6, 8},    // dotless and dotted I
      {11, 9, 18},  // "-" and "_" hold the word together, across the break
      {20, 19, 21}, // digits
      {99, 19, 21}, // past the end: the last word
  };
  for (const Case& c : cases) {
    Fixture f("Größe ıİ\nre-use_it 42");
    slidora::doc::TextEdit e = f.edit(1, 1);
    e.typing_style = slidora::model::RunStyle{};
    slidora::doc::select_word(f.body(), e, c.pos, 2);
    EXPECT_EQ(e.anchor, c.anchor) << c.pos;
    EXPECT_EQ(e.caret, c.caret) << c.pos;
    EXPECT_FALSE(e.typing_style) << c.pos;
    EXPECT_EQ(e.blink_start, 2.0) << c.pos;
  }
}

TEST(TextEdit, SelectingAParagraphTakesItWithoutItsEnd) {
  struct Case {
    std::size_t pos;
    std::size_t anchor, caret;
  };
  // "Eins zwei\n\nDrei": paragraphs at 0..9, 10..10 (empty) and 11..15.
  const Case cases[] = {
      {0, 0, 9},     // at the start
      {4, 0, 9},     // inside
      {9, 0, 9},     // at its end
      {10, 10, 10},  // the empty paragraph
      {13, 11, 15},  // the last one
      {99, 11, 15},  // past the end: the last paragraph
  };
  for (const Case& c : cases) {
    Fixture f("Eins zwei\n\nDrei");
    slidora::doc::TextEdit e = f.edit(1, 1);
    e.typing_style = slidora::model::RunStyle{};
    slidora::doc::select_paragraph(f.body(), e, c.pos, 3);
    EXPECT_EQ(e.anchor, c.anchor) << c.pos;
    EXPECT_EQ(e.caret, c.caret) << c.pos;
    EXPECT_FALSE(e.typing_style) << c.pos;
    EXPECT_EQ(e.blink_start, 3.0) << c.pos;
  }
}

TEST(TextEdit, DeletingRemovesTheSelectionOrOneLetterOrNothing) {
  const slidora::doc::Lines none;
  struct Case {
    std::string_view text;
    std::size_t caret, anchor;
    slidora::doc::Move step;
    std::string_view result;
    std::size_t at;
  };
  const Case cases[] = {
      {"Straße", 5, 5, slidora::doc::Move::Left, "Strae", 4},
      {"Straße", 0, 0, slidora::doc::Move::Left, "Straße", 0},     // nothing before the start
      {"Straße", 6, 6, slidora::doc::Move::Right, "Straße", 6},    // nothing after the end
      {"e\u0301x", 2, 2, slidora::doc::Move::Left, "x", 0},        // the letter with its mark
      {"e\u0301x", 0, 0, slidora::doc::Move::Right, "x", 0},
      {"ab\ncd", 3, 3, slidora::doc::Move::Left, "abcd", 2},        // joins the paragraphs
      {"Iğdır ılık", 1, 4, slidora::doc::Move::Left, "Ir ılık", 1},
  };
  for (const Case& c : cases) {
    Fixture f(c.text);
    slidora::doc::TextEdit e = f.edit(c.caret, c.anchor);
    slidora::doc::delete_text(f.doc, f.slide(), e, c.step, none, 0);
    EXPECT_EQ(f.body().plain(), c.result) << c.text;
    EXPECT_EQ(e.caret, c.at) << c.text;
    EXPECT_EQ(e.anchor, c.at) << c.text;
    EXPECT_EQ(f.doc.undo.size(), c.result == c.text ? 0u : 1u) << c.text;
  }
}

TEST(TextEdit, CharacterSettingsSplitAndMergeRunsButKeepParagraphEnds) {
  Fixture f("ab\ncd");
  std::optional<slidora::doc::TextEdit> e = f.edit(3, 0);
  slidora::doc::edit_runs(f.doc, f.slide(), e, f.selection, slidora::doc::toggle(slidora::doc::Toggle::Bold, {}));
  EXPECT_EQ(f.body().paras[0].runs[0].style->bold, true);
  EXPECT_FALSE(f.body().paras[1].runs[0].style->bold);
  EXPECT_FALSE(f.body().paras[1].end->bold);
  EXPECT_EQ(f.doc.undo.size(), 1u);

  Fixture g("şeker");
  g.slide().shapes[0].text = slidora::model::TextBody::plain_text("şeker", {.italic = false});
  std::optional<slidora::doc::TextEdit> mid = g.edit(3, 1);
  const auto runs = [&] { return g.body().paras[0].runs.size(); };
  slidora::doc::edit_runs(g.doc, g.slide(), mid, g.selection, slidora::doc::toggle(slidora::doc::Toggle::Italic, {}));
  EXPECT_EQ(runs(), 3u);
  EXPECT_EQ(g.body().paras[0].runs[1].text, "ek");
  slidora::doc::edit_runs(g.doc, g.slide(), mid, g.selection, slidora::doc::toggle(slidora::doc::Toggle::Italic, slidora::doc::style_now(g.slide(), mid, {})));
  EXPECT_EQ(runs(), 1u);

  // A bare caret changes no character and takes no undo step.
  std::optional<slidora::doc::TextEdit> caret = g.edit(2, 2);
  const std::size_t steps = g.doc.undo.size();
  slidora::doc::edit_runs(g.doc, g.slide(), caret, g.selection, slidora::doc::set_size(40));
  EXPECT_EQ(g.doc.undo.size(), steps);
  EXPECT_EQ(slidora::doc::style_now(g.slide(), caret, {}).size, 40.0f);
  EXPECT_FALSE(g.body().paras[0].runs[0].style->size);

  // Not editing: every run of the selected shapes.
  std::optional<slidora::doc::TextEdit> off;
  slidora::doc::edit_runs(g.doc, g.slide(), off, {7}, slidora::doc::toggle(slidora::doc::Toggle::Underline, {}));
  EXPECT_EQ(g.body().paras[0].runs[0].style->underline, true);
  EXPECT_EQ(g.body().paras[0].end->underline, true);
}

TEST(TextEdit, ParagraphSettingsReachTheParagraphsTheSelectionTouches) {
  Fixture f("ab\ncd\nef");
  std::optional<slidora::doc::TextEdit> e = f.edit(3, 0);  // the first paragraph and its break
  slidora::doc::edit_paras(f.doc, f.slide(), e, f.selection, slidora::doc::set_align(slidora::model::Align::Right));
  EXPECT_EQ(f.body().paras[0].align(), slidora::model::Align::Right);
  EXPECT_EQ(f.body().paras[1].align(), slidora::model::Align::Right);
  EXPECT_EQ(f.body().paras[2].align(), slidora::model::Align::Left);
  EXPECT_EQ(f.doc.undo.size(), 1u);

  struct Case {
    std::uint8_t level;
    float margin;
    bool up;
    std::uint8_t to_level;
    float to_margin;
  };
  const Case cases[] = {{0, 0, true, 1, 27}, {8, 10, true, 8, 10}, {1, 20, false, 0, 0}, {0, 5, false, 0, 5}};
  for (const Case& c : cases) {
    slidora::model::Para p;
    p.set_level(c.level);
    p.set_margin(c.margin);
    (c.up ? slidora::doc::level_up() : slidora::doc::level_down())(p);
    EXPECT_EQ(p.level(), c.to_level);
    EXPECT_EQ(p.margin(), c.to_margin);
  }

  // Not editing: every paragraph of the selected shapes; nothing selected, no step.
  slidora::doc::edit_paras(f.doc, f.slide(), std::nullopt, {7}, slidora::doc::set_align(slidora::model::Align::Center));
  for (const slidora::model::Para& p : f.body().paras) EXPECT_EQ(p.align(), slidora::model::Align::Center);
  const std::size_t steps = f.doc.undo.size();
  slidora::doc::edit_paras(f.doc, f.slide(), std::nullopt, {}, slidora::doc::set_align(slidora::model::Align::Left));
  EXPECT_EQ(f.doc.undo.size(), steps);
}

TEST(TextEdit, ClearingFormattingKeepsFontSizeColourAndLink) {
  slidora::model::RunStyle s{.font = "+mj-lt", .size = 20, .bold = true, .italic = true, .underline = true, .strike = true,
                    .color = slidora::model::Color::rgb(1, 2, 3), .highlight = slidora::model::Color::rgb(4, 5, 6), .baseline = 30,
                    .spacing = 3, .caps = true, .link = "https://example.org"};
  slidora::doc::clear_formatting()(s);
  EXPECT_EQ(s, (slidora::model::RunStyle{.font = "+mj-lt", .size = 20, .color = slidora::model::Color::rgb(1, 2, 3),
                                .link = "https://example.org"}));
}

TEST(TextEdit, SizeStepsAndIndentLimits) {
  EXPECT_EQ(slidora::doc::step_size(18, true), 20);
  EXPECT_EQ(slidora::doc::step_size(10.5f, false), 10);
  EXPECT_EQ(slidora::doc::step_size(80, true), 88);
  EXPECT_EQ(slidora::doc::step_size(8, false), 7);
  EXPECT_EQ(slidora::doc::step_size(1.5f, false), 1);

  slidora::model::TextBody body = slidora::model::TextBody::plain_text("a\nb", {});
  body.paras[0].set_level(8);
  slidora::doc::indent_paras(body, 0, 2, false);
  EXPECT_EQ(body.paras[0].level(), 8);
  EXPECT_EQ(body.paras[1].level(), 1);
  EXPECT_EQ(body.paras[1].margin(), 27);
  slidora::doc::indent_paras(body, 2, 2, true);
  EXPECT_EQ(body.paras[1].level(), 0);
  EXPECT_EQ(body.paras[1].margin(), 0);
}

TEST(TextEdit, TheEditedCellOfATable) {
  Fixture f("");
  slidora::model::Shape table = slidora::model::Shape::geom(9, "Tabelle", {0, 0, 200, 100}, "rect");
  slidora::model::Table t;
  t.cols = {100, 100};
  t.rows.resize(1);
  t.rows[0].cells.resize(2);
  t.rows[0].cells[1].text = slidora::model::TextBody::plain_text("ąę", {});
  table.kind.v = t;
  f.slide().shapes.push_back(table);
  slidora::doc::TextEdit e = slidora::doc::start_edit(f.slide(), f.selection, 9, slidora::doc::CellTarget{0, 1}, false, 0);
  EXPECT_EQ(e.caret, 2u);
  EXPECT_EQ(e.anchor, 0u);
  slidora::doc::type_text(f.doc, f.slide(), e, "ł", 0);
  EXPECT_EQ(std::get<slidora::model::Table>(f.slide().shapes.back().kind.v).rows[0].cells[1].text.plain(), "ł");
  e.target = slidora::doc::CellTarget{3, 0};
  EXPECT_EQ(slidora::doc::edit_body(f.slide(), e), nullptr);
}

// Cells filled one after another, quickly as with Tab, are an undo step each: one Ctrl+Z takes
// back the last cell, not the whole table.
TEST(TextEdit, TypingInEachCellOfATableIsAnUndoStepOfItsOwn) {
  Fixture f("");
  slidora::model::Shape table = slidora::model::Shape::geom(9, "Tabelle", {0, 0, 300, 300}, "rect");
  slidora::model::Table t;
  t.cols = {100, 100, 100};
  t.rows.resize(3);
  for (auto& row : t.rows) row.cells.resize(3);
  table.kind.v = t;
  f.slide().shapes.push_back(table);
  auto cell = [&](std::uint32_t r, std::uint32_t c) {
    return std::get<slidora::model::Table>(f.slide().shapes.back().kind.v).rows[r].cells[c].text.plain();
  };
  for (std::uint32_t r = 0; r < 3; ++r)
    for (std::uint32_t c = 0; c < 3; ++c) {
      slidora::doc::TextEdit e = slidora::doc::start_edit(f.slide(), f.selection, 9, slidora::doc::CellTarget{r, c}, true, 0);
      slidora::doc::type_text(f.doc, f.slide(), e, "a", 0);
      slidora::doc::type_text(f.doc, f.slide(), e, "b", 0);  // merges with the cell's first letter
    }
  EXPECT_EQ(f.doc.undo.size(), 9u);
  ASSERT_TRUE(f.doc.undo_step());
  EXPECT_EQ(cell(2, 2), "");
  EXPECT_EQ(cell(2, 1), "ab");
  EXPECT_EQ(cell(0, 0), "ab");
}

}  // namespace
