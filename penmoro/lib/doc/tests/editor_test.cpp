// Editor state and stories: switching to the header and footer, the stored document, the
// display name, finishing an outside edit and the closing sequences.
#include <gtest/gtest.h>

#include "penmoro/doc/editor.h"
#include "support.h"
#include "testsupport/lang.h"

namespace penmoro::doc {
namespace {

using testing::doc_of;
using testing::texts;
using V = std::vector<std::string>;

Editor editor_of(Doc d) { return Editor::make(std::move(d), std::nullopt, true, false, plattform::Lang::De); }

TEST(Editor, MadeWithDefaultsAndGrowingIds) {
  Editor a = editor_of(Doc{});
  Editor b = editor_of(Doc{});
  EXPECT_GT(b.id, a.id);
  EXPECT_EQ(a.revision, 1u);
  EXPECT_TRUE(a.scroll_to_caret);
  EXPECT_EQ(a.story, Story::Body);
  EXPECT_TRUE(a.smart_quotes);
  EXPECT_FALSE(a.modified);
}

TEST(Editor, EnteringEmptyHeaderAndLeavingDropsIt) {
  Editor e = editor_of(doc_of({"Text"}));
  e.history.record(e.doc, e.sel, EditKind::Other);
  e.sel = {{0, 2}, {0, 4}};
  e.enter_story(Story::Header, 3);
  EXPECT_EQ(e.story, Story::Header);
  EXPECT_EQ(e.story_page, 3u);
  EXPECT_EQ(texts(e.doc), (V{""}));          // one new empty paragraph
  EXPECT_EQ(texts(e.doc.header), (V{"Text"}));  // the body waits in the header slot
  EXPECT_EQ(e.sel, (Sel{}));
  EXPECT_EQ(e.history.undo_count(), 0u);
  EXPECT_EQ(e.revision, 2u);
  e.enter_story(Story::Body, 0);
  EXPECT_EQ(texts(e.doc), (V{"Text"}));
  EXPECT_TRUE(e.doc.header.empty());
}

TEST(Editor, PageNumberOnlyFooterSurvives) {
  Editor e = editor_of(doc_of({"Text"}));
  e.doc.set_page_numbers(Align::Center);
  e.enter_story(Story::Header, 0);
  e.enter_story(Story::Body, 0);
  EXPECT_EQ(e.doc.footer.size(), 1u);
}

TEST(Editor, SameStoryOnlySetsPage) {
  Editor e = editor_of(doc_of({"Text"}));
  e.sel = {{0, 1}, {0, 1}};
  e.enter_story(Story::Body, 5);
  EXPECT_EQ(e.story_page, 5u);
  EXPECT_EQ(e.revision, 1u);
  EXPECT_EQ(e.sel.caret, (Pos{0, 1}));
}

TEST(Editor, StoredBodyWhileFooterIsEdited) {
  Editor e = editor_of(doc_of({"Body"}));
  EXPECT_FALSE(e.body().is_copy());
  e.enter_story(Story::Footer, 0);
  e.doc.insert(0, 0, "Fuß", {});
  StoredDoc stored = e.body();
  EXPECT_TRUE(stored.is_copy());
  EXPECT_EQ(texts(stored->body), (V{"Body"}));
  EXPECT_EQ(texts(stored->footer), (V{"Fuß"}));
  EXPECT_EQ(texts(e.doc), (V{"Fuß"}));  // the editor's own document is unchanged
}

TEST(Editor, SwitchingHeaderToFooterPutsHeaderBack) {
  Editor e = editor_of(doc_of({"Body"}));
  e.enter_story(Story::Header, 0);
  e.doc.insert(0, 0, "Kopf", {});
  e.enter_story(Story::Footer, 1);
  e.doc.insert(0, 0, "Fuß", {});
  e.enter_story(Story::Body, 0);
  EXPECT_EQ(texts(e.doc), (V{"Body"}));
  EXPECT_EQ(texts(e.doc.header), (V{"Kopf"}));
  EXPECT_EQ(texts(e.doc.footer), (V{"Fuß"}));
}

TEST(Editor, Name) {
  Editor e = editor_of(Doc{});
  const testsupport::LangGuard english(plattform::Lang::En);
  EXPECT_EQ(e.name(), "Document1");
  plattform::set_interface_lang(plattform::Lang::Tr);
  EXPECT_EQ(e.name(), "Belge1");
  e.doc.title = "Bericht";
  EXPECT_EQ(e.name(), "Bericht");
  e.path = "/home/a/Brief.docx";
  EXPECT_EQ(e.name(), "Brief.docx");
  e.path = "/home/a/..";
  EXPECT_EQ(e.name(), "");
}

TEST(Editor, FinishEditClamps) {
  Editor e = editor_of(doc_of({"a", "bb", "ccc"}));
  e.goal_x = 12.0f;
  e.finish_edit(99, 99);
  EXPECT_EQ(e.sel, (Sel{{2, 3}, {2, 3}}));
  EXPECT_FALSE(e.goal_x);
  EXPECT_TRUE(e.modified);
  EXPECT_EQ(e.revision, 2u);
  EXPECT_EQ(e.history.undo_count(), 0u);
}

TEST(Editor, CaretMoveBreaksTypingRun) {
  Editor e = editor_of(doc_of({"abc"}));
  e.history.record(e.doc, e.sel, EditKind::Typing);
  e.caret_moved({0, 2}, false);
  e.history.record(e.doc, e.sel, EditKind::Typing);
  EXPECT_EQ(e.history.undo_count(), 2u);
  e.caret_moved({0, 9}, true);
  EXPECT_EQ(e.sel, (Sel{{0, 2}, {0, 3}}));
}

TEST(Editor, OtherEditRecordsAndClosesTheRun) {
  Editor e = editor_of(doc_of({"abc"}));
  e.record_other();
  e.doc.split(0, 1);
  e.edited();
  e.history.record(e.doc, e.sel, EditKind::Typing);
  EXPECT_EQ(e.history.undo_count(), 2u);
  EXPECT_TRUE(e.modified);
  EXPECT_EQ(e.revision, 2u);
}

}  // namespace
}  // namespace penmoro::doc
