// The window keeps its layout between edits and lays out only what an edit changed; after
// any sequence of edits it must be the layout a fresh start would make.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/draw.h"
#include "app/window.h"
#include "app_support.h"
#include "penmoro/editor/ids.h"
#include "penmoro/editor/typing.h"
#include "penmoro/layout/page.h"

namespace {

using app::text_kit;

::testing::AssertionResult same_layout(const penmoro::layout::Layout& a, const penmoro::layout::Layout& b) {
  auto fail = [](const std::string& what) { return ::testing::AssertionFailure() << what; };
  if (a.page_count != b.page_count) return fail("page count " + std::to_string(a.page_count) + " vs " + std::to_string(b.page_count));
  if (a.boxes.size() != b.boxes.size()) return fail("boxes " + std::to_string(a.boxes.size()) + " vs " + std::to_string(b.boxes.size()));
  for (std::size_t i = 0; i < a.boxes.size(); ++i) {
    const penmoro::layout::ParaBox &x = a.boxes[i], &y = b.boxes[i];
    const std::string at = " of box " + std::to_string(i);
    // The window keeps only outlines of texts away from its pages: compared as shaped.
    if (a.shaped(x.text)->job.text != b.shaped(y.text)->job.text || x.row_starts != y.row_starts) return fail("text" + at);
    if (x.x0 != y.x0 || x.x1 != y.x1) return fail("x" + at);
    if (x.marker.has_value() != y.marker.has_value() || (x.marker && (x.marker->text != y.marker->text || x.marker->x != y.marker->x)))
      return fail("marker" + at);
    if (x.pieces.size() != y.pieces.size()) return fail("pieces" + at);
    for (std::size_t j = 0; j < x.pieces.size(); ++j) {
      const penmoro::layout::Piece &p = x.pieces[j], &q = y.pieces[j];
      if (p.first_row != q.first_row || p.end_row != q.end_row || p.page != q.page || p.y != q.y)
        return fail("piece " + std::to_string(j) + at);
    }
  }
  if (a.cells.size() != b.cells.size()) return fail("cells");
  if (a.pages != b.pages) return fail("page index");
  return ::testing::AssertionSuccess();
}

class WindowLayout : public testing::Test, public AppFixture {};

TEST_F(WindowLayout, EditsLaidOutInPlaceEqualAFreshLayout) {
  app::App a = make();
  constexpr float scale = 1;
  std::string words;
  for (int i = 0; i < 60; ++i) words += "Wort ";
  for (int i = 0; i < 40; ++i) {
    penmoro::editor::type_text(a.editor, words + std::to_string(i));
    penmoro::editor::enter(a.editor);
  }
  for (std::size_t i = 24; i < 32; ++i) a.editor.doc.body[i].list = penmoro::doc::List{penmoro::doc::ListKind::Numbered, 0};
  app::ensure_layout(a, scale);
  ASSERT_GT(a.layout_cache.layout->page_count, 2u);

  auto caret = [&](std::size_t para, std::size_t offset) { penmoro::editor::settle(a.editor, {para, offset}); };
  auto clip = static_cast<plattform::gui::MemoryClipboard*>(a.services.clipboard.get());
  struct Step {
    const char* what;
    std::function<void()> edit;
  };
  const std::vector<Step> steps = {
      {"typing", [&] { caret(10, 7); for (const char* c : {"a", "b", "c", " ", "d"}) penmoro::editor::type_text(a.editor, c); }},
      {"typing a page's worth", [&] { caret(12, 3); penmoro::editor::type_text(a.editor, words + words + words + words); }},
      {"Return", [&] { caret(15, 20); penmoro::editor::enter(a.editor); }},
      {"Return at the start", [&] { caret(3, 0); penmoro::editor::enter(a.editor); }},
      {"Backspace joining", [&] { caret(16, 0); penmoro::editor::backspace(a.editor, false); }},
      {"Backspace in a paragraph", [&] { caret(16, 9); penmoro::editor::backspace(a.editor, true); }},
      {"Delete joining", [&] { caret(20, a.editor.doc.body[20].len()); penmoro::editor::delete_forward(a.editor, false); }},
      {"selection over paragraphs typed over", [&] {
         a.editor.sel = penmoro::doc::Sel{{5, 4}, {9, 2}};
         penmoro::editor::type_text(a.editor, "x");
       }},
      {"paste of several paragraphs", [&] {
         clip->plain = "eins\nzwei " + words + "\ndrei\n\nvier";
         caret(7, 5);
         a.run_command(ctx, penmoro::command::EDIT_PASTE);
       }},
      {"undo", [&] { a.run_command(ctx, penmoro::command::EDIT_UNDO); }},
      {"undo again", [&] { a.run_command(ctx, penmoro::command::EDIT_UNDO); }},
      {"redo", [&] { a.run_command(ctx, penmoro::command::EDIT_REDO); }},
      {"Return in a numbered list", [&] { caret(26, 10); penmoro::editor::enter(a.editor); }},
      {"Backspace joining list items", [&] { caret(29, 0); penmoro::editor::backspace(a.editor, false); }},
      {"typing at the end", [&] { caret(a.editor.doc.body.size() - 1, 0); penmoro::editor::type_text(a.editor, words); }},
      {"Backspace at the very start", [&] { caret(0, 0); penmoro::editor::backspace(a.editor, false); }},
  };
  for (const Step& s : steps) {
    s.edit();
    app::ensure_layout(a, scale);
    const penmoro::layout::Layout fresh = penmoro::layout::layout_with(text_kit().context, text_kit().set, a.editor.doc, a.editor.story,
                                                     a.editor.story_page, scale);
    ASSERT_TRUE(same_layout(*a.layout_cache.layout, fresh)) << "after " << s.what;
    // The status row's count, kept with the layout, is the document's own.
    EXPECT_EQ(a.layout_cache.words, a.editor.doc.word_count()) << "after " << s.what;
  }
}

// Two keystrokes between frames lay out both changes, not only the last.
TEST_F(WindowLayout, EditsBetweenTwoFramesAreJoined) {
  app::App a = make();
  std::string words;
  for (int i = 0; i < 80; ++i) words += "Wort ";
  for (int i = 0; i < 12; ++i) {
    penmoro::editor::type_text(a.editor, words);
    penmoro::editor::enter(a.editor);
  }
  app::ensure_layout(a, 1);
  const penmoro::layout::TextRef first = a.layout_cache.layout->boxes[0].text;
  penmoro::editor::settle(a.editor, {2, 4});
  penmoro::editor::type_text(a.editor, words);
  penmoro::editor::settle(a.editor, {9, 0});
  penmoro::editor::backspace(a.editor, false);
  penmoro::editor::settle(a.editor, {5, 3});
  penmoro::editor::enter(a.editor);
  ASSERT_TRUE(a.editor.body_edit.has_value());
  app::ensure_layout(a, 1);
  const penmoro::layout::Layout fresh =
      penmoro::layout::layout_with(text_kit().context, text_kit().set, a.editor.doc, a.editor.story, a.editor.story_page, 1);
  EXPECT_TRUE(same_layout(*a.layout_cache.layout, fresh));
  EXPECT_EQ(a.layout_cache.words, a.editor.doc.word_count());
  EXPECT_EQ(a.layout_cache.layout->boxes[0].text, first);  // laid out in place
}

// A keystroke keeps the paragraphs before it as they were laid out; a change of zoom or of the
// page lays out everything again.
TEST_F(WindowLayout, AKeystrokeKeepsWhatComesBeforeIt) {
  app::App a = make();
  std::string words;
  for (int i = 0; i < 60; ++i) words += "Wort ";
  for (int i = 0; i < 30; ++i) {
    penmoro::editor::type_text(a.editor, words);
    penmoro::editor::enter(a.editor);
  }
  app::ensure_layout(a, 1);
  const penmoro::layout::TextRef first = a.layout_cache.layout->boxes[0].text;
  penmoro::editor::settle(a.editor, {20, 5});
  penmoro::editor::type_text(a.editor, "x");
  app::ensure_layout(a, 1);
  EXPECT_EQ(a.layout_cache.layout->boxes[0].text, first);

  penmoro::editor::type_text(a.editor, "y");
  app::ensure_layout(a, 1.5f);
  EXPECT_NE(a.layout_cache.layout->boxes[0].text, first);
  EXPECT_FLOAT_EQ(a.layout_cache.layout->scale, 1.5f);

  const penmoro::layout::TextRef zoomed = a.layout_cache.layout->boxes[0].text;
  a.editor.doc.page_width += 20;
  penmoro::editor::type_text(a.editor, "z");
  app::ensure_layout(a, 1.5f);
  EXPECT_NE(a.layout_cache.layout->boxes[0].text, zoomed);
  EXPECT_TRUE(same_layout(*a.layout_cache.layout, penmoro::layout::layout_with(text_kit().context, text_kit().set, a.editor.doc,
                                                                      a.editor.story, a.editor.story_page, 1.5f)));
}

// The window's layout holds glyphs for the pages it last painted and one on each side only;
// laid out again (a new zoom), it keeps those same pages.
TEST_F(WindowLayout, KeepsGlyphsOnlyAroundThePagesItShows) {
  app::App a = make();
  std::string words;
  for (int i = 0; i < 60; ++i) words += "Wort ";
  for (int i = 0; i < 150; ++i) {
    penmoro::editor::type_text(a.editor, words + std::to_string(i));
    penmoro::editor::enter(a.editor);
  }
  app::ensure_layout(a, 1);
  const penmoro::layout::Layout& l = *a.layout_cache.layout;
  ASSERT_GT(l.page_count, 12u);
  auto held = [&](const penmoro::layout::KeepShaped& keep) {
    std::size_t glyphs = 0;
    for (const penmoro::layout::ParaBox& b : a.layout_cache.layout->boxes) {
      EXPECT_EQ(!b.text->outlined, penmoro::layout::on_pages(b, keep));
      glyphs += b.text->glyphs.size();
    }
    return glyphs;
  };
  const std::size_t first = held({0, 0, 1});
  EXPECT_GT(first, 0u);
  a.view_state.shown_pages = {{8, 9}};
  app::ensure_layout(a, 1.5f);
  EXPECT_GT(held({8, 9, 1}), first);  // four pages, not two
  EXPECT_LT(held({8, 9, 1}), 4 * first);
}

}  // namespace
