// Command ids on the editor: recognition and parameters, the effect and undo count of every
// id, case changes, paper and orientation, fields, watermarks and page numbers while a
// header or footer is edited.
#include <gtest/gtest.h>

#include <set>

#include "testsupport/clock.h"
#include "testsupport/env.h"
#include "penmoro/editor/commands.h"
#include "penmoro/editor/date.h"
#include "penmoro/editor/typing.h"
#include "support.h"

namespace penmoro::editor {
namespace {

using testing::caret;
using testing::editor_of;
using testing::texts;
using V = std::vector<std::string>;

TEST(Commands, Recognition) {
  struct Case {
    const char* id;
    bool handled;
  };
  for (Case c : {Case{"para.line.1.5", true}, Case{"para.line.+2", true}, Case{"para.line.x", false},
                 Case{"para.line.", false}, Case{"para.line.inf", false}, Case{"para.line.nan", false},
                 Case{"para.line.0", false}, Case{"para.line.-1", false}, Case{"style.3", true}, Case{"style.+3", true},
                 Case{"style.07", true}, Case{"style.8", false}, Case{"style.", false}, Case{"style.+", false},
                 Case{"style.-1", false}, Case{"style.3a", false}, Case{"style.99999999999999999999", false},
                 Case{"insert.symbol.€", true}, Case{"insert.symbol.", true}, Case{"design.watermark.", true},
                 Case{"design.watermark.ENTWURF", true}, Case{"design.color.#1a2B3c", true},
                 Case{"design.color.abc", false}, Case{"design.color.none", true}, Case{"edit", false},
                 Case{"", false}, Case{"fmt.bolder", false}, Case{"FMT.BOLD", false}, Case{"toc.insert", false},
                 Case{"edit.cut", false}, Case{"edit.paste", false}}) {
    penmoro::doc::Editor e = editor_of({"Text"});
    EXPECT_EQ(run(e, c.id), c.handled) << c.id;
    if (!c.handled) {
      EXPECT_EQ(e.history.undo_count(), 0u) << c.id;
      EXPECT_EQ(e.revision, 1u) << c.id;
    }
  }
}

// Every fixed id with what it does and how many undo steps it leaves.
TEST(Commands, EveryIdHasItsEffectAndUndoRule) {
  const testsupport::FixedClock clock;  // the inserted date is the one expected
  struct Case {
    const char* id;
    int steps;  // change of the undo list: undo takes one, redo gives one back
    std::function<void(penmoro::doc::Editor&)> setup;
    std::function<bool(const penmoro::doc::Editor&)> effect;
  };
  auto none = [](penmoro::doc::Editor&) {};
  auto in_table = [](penmoro::doc::Editor& e) {
    e.doc.insert_table(0, 0, 2, 2);
    e.sel = caret(0, 0);
  };
  auto word = [](penmoro::doc::Editor& e) { e.sel = {{0, 0}, {0, 4}}; };
  auto picture = [](penmoro::doc::Editor& e) {
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0", 29);
    e.doc.insert_image(0, 0, penmoro::doc::Image::create(png, 100, 100));
    e.sel = {{0, 0}, {0, 1}};
  };
  auto fmt = [](const penmoro::doc::Editor& e) { return e.doc.body[0].fmt_at(1); };
  const std::vector<Case> cases = {
      {"edit.undo", -1, [](penmoro::doc::Editor& e) { type_text(e, "x"); }, [](const penmoro::doc::Editor& e) { return texts(e)[0] == "Text Zwei"; }},
      {"edit.redo", 1, [](penmoro::doc::Editor& e) { type_text(e, "x"); e.history.undo(e.doc, e.sel); },
       [](const penmoro::doc::Editor& e) { return texts(e)[0] == "xText Zwei"; }},
      {"edit.delete", 1, word, [](const penmoro::doc::Editor& e) { return texts(e)[0] == " Zwei"; }},
      {"edit.select_all", 0, none, [](const penmoro::doc::Editor& e) { return e.sel == penmoro::doc::Sel{{0, 0}, {1, 4}}; }},
      {"find.next", 0, [](penmoro::doc::Editor& e) { e.find_text = "e"; }, [](const penmoro::doc::Editor& e) { return e.sel == penmoro::doc::Sel{{0, 1}, {0, 2}}; }},
      {"find.previous", 0, [](penmoro::doc::Editor& e) { e.find_text = "e"; }, [](const penmoro::doc::Editor& e) { return e.sel == penmoro::doc::Sel{{0, 1}, {0, 2}}; }},
      {"fmt.bold", 1, word, [&](const penmoro::doc::Editor& e) { return fmt(e).bold; }},
      {"fmt.italic", 1, word, [&](const penmoro::doc::Editor& e) { return fmt(e).italic; }},
      {"fmt.underline", 1, word, [&](const penmoro::doc::Editor& e) { return fmt(e).underline; }},
      {"fmt.strike", 1, word, [&](const penmoro::doc::Editor& e) { return fmt(e).strike; }},
      {"fmt.super", 1, word, [&](const penmoro::doc::Editor& e) { return fmt(e).vertical == 1; }},
      {"fmt.sub", 1, word, [&](const penmoro::doc::Editor& e) { return fmt(e).vertical == 2; }},
      {"fmt.caps", 1, word, [&](const penmoro::doc::Editor& e) { return fmt(e).caps; }},
      {"fmt.small_caps", 1, word, [&](const penmoro::doc::Editor& e) { return fmt(e).small_caps; }},
      {"fmt.grow", 1, word, [&](const penmoro::doc::Editor& e) { return fmt(e).size == 12.0f; }},
      {"fmt.shrink", 1, word, [&](const penmoro::doc::Editor& e) { return fmt(e).size == 10.5f; }},
      {"fmt.clear", 2, [](penmoro::doc::Editor& e) { e.doc.body[0].align = penmoro::doc::Align::Right; e.doc.body[0].runs[0].format.bold = true; e.sel = {{0, 0}, {0, 4}}; },
       [&](const penmoro::doc::Editor& e) { return !fmt(e).bold && e.doc.body[0].align == penmoro::doc::Align::Left; }},
      {"fmt.unlink", 1, [](penmoro::doc::Editor& e) { e.doc.body[0].runs[0].format.link = penmoro::doc::share("https://x.example"); e.sel = {{0, 0}, {0, 4}}; },
       [](const penmoro::doc::Editor& e) { return !e.doc.body[0].runs[0].format.link; }},
      {"case.sentence", 1, [](penmoro::doc::Editor& e) { e.sel = {{1, 0}, {1, 4}}; }, [](const penmoro::doc::Editor& e) { return texts(e)[1] == "Drei"; }},
      {"case.lower", 1, word, [](const penmoro::doc::Editor& e) { return texts(e)[0] == "text Zwei"; }},
      {"case.upper", 1, word, [](const penmoro::doc::Editor& e) { return texts(e)[0] == "TEXT Zwei"; }},
      {"case.title", 1, [](penmoro::doc::Editor& e) { e.sel = {{1, 0}, {1, 4}}; }, [](const penmoro::doc::Editor& e) { return texts(e)[1] == "Drei"; }},
      {"case.toggle", 1, word, [](const penmoro::doc::Editor& e) { return texts(e)[0] == "tEXT Zwei"; }},
      {"case.cycle", 1, word, [](const penmoro::doc::Editor& e) { return texts(e)[0] == "text Zwei"; }},
      {"para.left", 1, [](penmoro::doc::Editor& e) { e.doc.body[0].align = penmoro::doc::Align::Right; }, [](const penmoro::doc::Editor& e) { return e.doc.body[0].align == penmoro::doc::Align::Left; }},
      {"para.center", 1, none, [](const penmoro::doc::Editor& e) { return e.doc.body[0].align == penmoro::doc::Align::Center; }},
      {"para.right", 1, none, [](const penmoro::doc::Editor& e) { return e.doc.body[0].align == penmoro::doc::Align::Right; }},
      {"para.justify", 1, none, [](const penmoro::doc::Editor& e) { return e.doc.body[0].align == penmoro::doc::Align::Justify; }},
      {"para.bullets", 1, none, [](const penmoro::doc::Editor& e) { return e.doc.body[0].list == penmoro::doc::List{penmoro::doc::ListKind::Bullet, 0}; }},
      {"para.numbers", 1, none, [](const penmoro::doc::Editor& e) { return e.doc.body[0].list == penmoro::doc::List{penmoro::doc::ListKind::Numbered, 0}; }},
      {"para.indent", 1, none, [](const penmoro::doc::Editor& e) { return e.doc.body[0].indent_left > 35; }},
      {"para.outdent", 1, [](penmoro::doc::Editor& e) { e.doc.body[0].indent_left = 40; }, [](const penmoro::doc::Editor& e) { return e.doc.body[0].indent_left < 5; }},
      {"para.page_break_before", 1, [](penmoro::doc::Editor& e) { e.sel = {{0, 0}, {1, 0}}; },
       [](const penmoro::doc::Editor& e) { return e.doc.body[0].page_break_before && e.doc.body[1].page_break_before; }},
      {"insert.page_break", 1, [](penmoro::doc::Editor& e) { e.sel = caret(0, 4); }, [](const penmoro::doc::Editor& e) { return texts(e) == V{"Text", " Zwei", "drei"} && e.doc.body[1].page_break_before; }},
      {"insert.line_break", 1, [](penmoro::doc::Editor& e) { e.sel = caret(0, 4); }, [](const penmoro::doc::Editor& e) { return texts(e)[0] == "Text\n Zwei"; }},
      {"insert.date", 1, none, [](const penmoro::doc::Editor& e) { return texts(e)[0] == date_text(plattform::today(), e.lang) + "Text Zwei"; }},
      {"insert.field.page", 1, none, [](const penmoro::doc::Editor& e) { return e.doc.body[0].runs[0].field == penmoro::doc::FieldKind::Page; }},
      {"insert.field.pages", 1, none, [](const penmoro::doc::Editor& e) { return e.doc.body[0].runs[0].field == penmoro::doc::FieldKind::NumPages; }},
      {"story.body", 0, [](penmoro::doc::Editor& e) { e.enter_story(penmoro::doc::Story::Footer, 2); }, [](const penmoro::doc::Editor& e) { return e.story == penmoro::doc::Story::Body; }},
      {"story.header", 0, [](penmoro::doc::Editor& e) { e.story_page = 3; }, [](const penmoro::doc::Editor& e) { return e.story == penmoro::doc::Story::Header && e.story_page == 3; }},
      {"story.footer", 0, none, [](const penmoro::doc::Editor& e) { return e.story == penmoro::doc::Story::Footer; }},
      {"page.numbers.center", 1, none, [](const penmoro::doc::Editor& e) { return e.doc.footer.size() == 1 && e.doc.footer[0].align == penmoro::doc::Align::Center; }},
      {"page.numbers.right", 1, none, [](const penmoro::doc::Editor& e) { return e.doc.footer.size() == 1 && e.doc.footer[0].align == penmoro::doc::Align::Right; }},
      {"page.numbers.none", 1, [](penmoro::doc::Editor& e) { e.doc.set_page_numbers(penmoro::doc::Align::Center); }, [](const penmoro::doc::Editor& e) { return e.doc.footer.empty(); }},
      {"page.margins.normal", 1, [](penmoro::doc::Editor& e) { e.doc.margins = {1, 1, 1, 1}; }, [](const penmoro::doc::Editor& e) { return e.doc.margins == penmoro::doc::Doc{}.margins; }},
      {"page.margins.narrow", 1, none, [](const penmoro::doc::Editor& e) { return e.doc.margins[0] == 36; }},
      {"page.margins.moderate", 1, none, [](const penmoro::doc::Editor& e) { return e.doc.margins[1] == 54.14173f; }},
      {"page.margins.wide", 1, none, [](const penmoro::doc::Editor& e) { return e.doc.margins[3] == 144; }},
      {"page.a4", 1, [](penmoro::doc::Editor& e) { e.doc.page_width = 10; e.doc.page_height = 20; }, [](const penmoro::doc::Editor& e) { return std::abs(e.doc.page_width - 595.2756f) < 0.01; }},
      {"page.a5", 1, none, [](const penmoro::doc::Editor& e) { return std::abs(e.doc.page_width - 419.5276f) < 0.01; }},
      {"page.letter", 1, none, [](const penmoro::doc::Editor& e) { return std::abs(e.doc.page_height - 792) < 0.01; }},
      {"page.legal", 1, none, [](const penmoro::doc::Editor& e) { return std::abs(e.doc.page_height - 1008) < 0.01; }},
      {"page.portrait", 1, [](penmoro::doc::Editor& e) { std::swap(e.doc.page_width, e.doc.page_height); }, [](const penmoro::doc::Editor& e) { return !e.doc.landscape(); }},
      {"page.landscape", 1, none, [](const penmoro::doc::Editor& e) { return e.doc.landscape(); }},
      {"design.watermark.none", 1, [](penmoro::doc::Editor& e) { e.doc.watermark_text = "X"; }, [](const penmoro::doc::Editor& e) { return !e.doc.watermark_text; }},
      {"design.color.none", 1, [](penmoro::doc::Editor& e) { e.doc.page_color = penmoro::doc::Rgb{}; }, [](const penmoro::doc::Editor& e) { return !e.doc.page_color; }},
      {"design.border", 1, none, [](const penmoro::doc::Editor& e) { return e.doc.page_border; }},
      {"picture.fit", 1, picture, [](const penmoro::doc::Editor& e) { return e.doc.body[0].runs[0].image->width > 450; }},
      {"picture.original", 1, picture, [](const penmoro::doc::Editor& e) { return e.doc.body[0].runs[0].image->width == 12; }},
      {"table.row_above", 1, in_table, [](const penmoro::doc::Editor& e) { return e.doc.body.size() == 9; }},
      {"table.row_below", 1, in_table, [](const penmoro::doc::Editor& e) { return e.doc.body.size() == 9; }},
      {"table.col_left", 1, in_table, [](const penmoro::doc::Editor& e) { return e.doc.body.size() == 9; }},
      {"table.col_right", 1, in_table, [](const penmoro::doc::Editor& e) { return e.doc.body.size() == 9; }},
      {"table.delete_row", 1, in_table, [](const penmoro::doc::Editor& e) { return e.doc.body.size() == 5; }},
      {"table.delete_col", 1, in_table, [](const penmoro::doc::Editor& e) { return e.doc.body.size() == 5; }},
      {"table.delete", 1, in_table, [](const penmoro::doc::Editor& e) { return e.doc.body.size() == 3; }},
  };
  std::set<std::string> tested;
  for (const Case& c : cases) {
    penmoro::doc::Editor e = editor_of({"Text Zwei", "drei"}, plattform::Lang::De, false, false);
    c.setup(e);
    const std::size_t before = e.history.undo_count();
    const std::uint64_t revision = e.revision;
    ASSERT_TRUE(run(e, c.id)) << c.id;
    EXPECT_TRUE(c.effect(e)) << c.id;
    if (std::string_view(c.id).substr(0, 6) != "story.") {
      EXPECT_EQ(int(e.history.undo_count()) - int(before), c.steps) << c.id;
      EXPECT_EQ(e.revision > revision, c.steps != 0) << c.id;
    }
    tested.insert(c.id);
  }
  // The clipboard ids have their own test below.
  for (std::string_view id : fixed_ids()) {
    if (id != "edit.cut" && id != "edit.copy" && id != "edit.paste") {
      EXPECT_TRUE(tested.count(std::string(id))) << "no case for " << id;
    }
  }
}

TEST(Commands, UndoRedoSequence) {
  penmoro::doc::Editor e = editor_of({""});
  type_text(e, "Hallo");
  e.sel = {{0, 0}, {0, 5}};
  run(e, "fmt.bold");
  e.history.clear_last_time();  // as the application does after every non-edit command
  e.sel = caret(0, 5);
  type_text(e, "!");
  const V after = texts(e);
  EXPECT_TRUE(run(e, "edit.undo"));
  EXPECT_EQ(texts(e), (V{"Hallo"}));
  EXPECT_TRUE(e.doc.body[0].fmt_at(2).bold);
  run(e, "edit.undo");
  EXPECT_FALSE(e.doc.body[0].fmt_at(2).bold);
  run(e, "edit.undo");
  EXPECT_EQ(texts(e), (V{""}));
  run(e, "edit.redo");
  run(e, "edit.redo");
  run(e, "edit.redo");
  EXPECT_EQ(texts(e), after);
  run(e, "edit.undo");
  type_text(e, "x");
  EXPECT_EQ(e.history.redo_count(), 0u);
}

TEST(Commands, UndoWithEmptyHistoryKeepsModified) {
  penmoro::doc::Editor e = editor_of({"a"});
  EXPECT_TRUE(run(e, "edit.undo"));
  EXPECT_FALSE(e.modified);
  EXPECT_EQ(e.revision, 1u);
}

TEST(Commands, CaseChanges) {
  struct Case {
    const char* text;
    penmoro::doc::Sel sel;
    const char* id;
    const char* expected;
  };
  for (Case c : {Case{"hallo welt", caret(0, 2), "case.upper", "HALLO welt"},
                 Case{"hallo", {{0, 0}, {0, 5}}, "case.cycle", "HALLO"},
                 Case{"HALLO", {{0, 0}, {0, 5}}, "case.cycle", "Hallo"},
                 Case{"HaLLo", {{0, 0}, {0, 5}}, "case.cycle", "hallo"},
                 Case{"Hallo", {{0, 0}, {0, 5}}, "case.cycle", "hallo"},
                 Case{"İSTANBUL", {{0, 0}, {0, 8}}, "case.cycle", "İstanbul"},
                 Case{"1234", {{0, 0}, {0, 4}}, "case.cycle", "1234"}}) {
    penmoro::doc::Editor e = editor_of({c.text});
    e.sel = c.sel;
    run(e, c.id);
    EXPECT_EQ(texts(e)[0], c.expected) << c.text << " " << c.id;
    EXPECT_EQ(e.history.undo_count(), 1u);
    if (c.sel.collapsed()) {
      EXPECT_EQ(e.sel, (penmoro::doc::Sel{{0, 0}, {0, 5}}));
    }
  }
}

TEST(Commands, LineSpacingOverThreeParagraphs) {
  penmoro::doc::Editor e = editor_of({"a", "b", "c", "d"});
  e.sel = {{0, 0}, {2, 1}};
  run(e, "para.line.1.5");
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(e.doc.body[i].line_spacing, 1.5f);
  EXPECT_FALSE(e.doc.body[3].line_spacing);
  EXPECT_EQ(e.sel, (penmoro::doc::Sel{{0, 0}, {2, 1}}));
  EXPECT_FALSE(run(e, "para.line.a"));
  EXPECT_EQ(e.history.undo_count(), 1u);
}

TEST(Commands, SymbolsAndFields) {
  penmoro::doc::Editor e = editor_of({"abcdef"});
  e.sel = {{0, 1}, {0, 3}};
  run(e, "insert.symbol.€");
  EXPECT_EQ(texts(e)[0], "a€def");
  e.sel = {{0, 4}, {0, 1}};
  run(e, "insert.field.pages");
  EXPECT_EQ(texts(e)[0], "a1f");
  EXPECT_EQ(e.doc.body[0].runs[1].field, penmoro::doc::FieldKind::NumPages);
  EXPECT_EQ(e.doc.body[0].runs[1].text, "1");
  EXPECT_EQ(e.sel, caret(0, 2));
}

TEST(Commands, DateInTheInterfaceLanguage) {
  testsupport::EnvGuard env;
  env.set("TZ", "CET-1");
  ::tzset();
  const testsupport::FixedClock clock;
  for (plattform::Lang lang : plattform::ALL_LANGS) {
    penmoro::doc::Editor e = editor_of({""}, lang);
    run(e, "insert.date");
    EXPECT_EQ(texts(e)[0], lang == plattform::Lang::En ? "2025-03-07" : "07.03.2025");
  }
  env.set("TZ", nullptr);
  ::tzset();
}

TEST(Commands, PaperAndOrientation) {
  penmoro::doc::Editor e = editor_of({"a"});
  run(e, "page.landscape");
  EXPECT_NEAR(e.doc.page_width, 841.89, 0.01);
  EXPECT_NEAR(e.doc.page_height, 595.28, 0.01);
  const float n = 70.86614f, b = 56.69291f;
  EXPECT_EQ(e.doc.margins, (std::array<float, 4>{n, n, n, b}));
  run(e, "page.landscape");  // already landscape: one more step, nothing else
  EXPECT_EQ(e.doc.margins, (std::array<float, 4>{n, n, n, b}));
  run(e, "page.letter");
  EXPECT_NEAR(e.doc.page_width, 792, 0.01);
  EXPECT_NEAR(e.doc.page_height, 612, 0.01);
  run(e, "page.portrait");
  EXPECT_EQ(e.doc.margins, (std::array<float, 4>{b, n, n, n}));
  EXPECT_EQ(e.history.undo_count(), 4u);
}

TEST(Commands, DocumentCommandsWhileTheFooterIsEdited) {
  penmoro::doc::Editor e = editor_of({"Body"});
  e.enter_story(penmoro::doc::Story::Footer, 1);
  type_text(e, "Fuß");
  e.sel = caret(0, 2);
  run(e, "page.numbers.center");
  EXPECT_EQ(e.story, penmoro::doc::Story::Footer);
  EXPECT_EQ(texts(e), (V{"Fuß", "1"}));  // the edited paragraphs show the change at once
  EXPECT_EQ(texts(e.doc.footer), (V{"Body"}));
  EXPECT_EQ(e.sel, caret(0, 2));
  EXPECT_EQ(e.history.undo_count(), 2u);
  run(e, "design.watermark.");
  EXPECT_EQ(e.body()->watermark_text, "");
  EXPECT_EQ(texts(e.body()->body), (V{"Body"}));
}

TEST(Commands, WatermarkTextRemovesAPicture) {
  penmoro::doc::Editor e = editor_of({"a"});
  e.doc.watermark_picture = std::pair{penmoro::doc::Image::create(std::string("\x89PNG\r\n\x1a\n", 8), 1, 1), false};
  run(e, "design.watermark.VERTRAULICH");
  EXPECT_EQ(e.doc.watermark_text, "VERTRAULICH");
  EXPECT_FALSE(e.doc.watermark_picture);
}

TEST(Commands, ClipboardIdsGoToTheWindowsClipboard) {
  penmoro::doc::Editor e = editor_of({"abc"});
  std::vector<std::string> calls;
  Clipboard c;
  c.cut = [&](penmoro::doc::Editor&) { calls.push_back("cut"); };
  c.copy = [&](penmoro::doc::Editor&) { calls.push_back("copy"); };
  c.text = [&]() -> std::optional<std::string> { return std::nullopt; };
  c.paste = [&](penmoro::doc::Editor&, std::string_view t) { calls.push_back("paste " + std::string(t)); };
  EXPECT_TRUE(run(e, "edit.cut", c));
  EXPECT_TRUE(run(e, "edit.copy", c));
  EXPECT_TRUE(run(e, "edit.paste", c));  // no text: nothing pasted, still handled
  c.text = [] { return std::optional<std::string>("x"); };
  EXPECT_TRUE(run(e, "edit.paste", c));
  EXPECT_EQ(calls, (V{"cut", "copy", "paste x"}));
}

}  // namespace
}  // namespace penmoro::editor
