// Find and replace in the window: a match is selected in text editing on its slide, the dialog's
// buttons search, replace one and replace all with the message they leave.
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/commands.h"
#include "command/command.h"
#include "slidora/model/layout.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

namespace {

namespace gui = plattform::gui;

class FindCommands : public testing::Test {
 protected:
  FindCommands() { env_.set("ORBELA_SPRACHE", "de"); }
  // Two slides, a text box on each.
  app::App make(std::string_view first, std::string_view second) {
    app::App a = app::App::with_args({}, tmp_.path / "Slidora");
    a.start.reset();
    slidora::model::templates::add_slide(a.doc.deck, a.doc.deck.layouts.at(1).id, 1);
    for (std::size_t i = 0; i < 2; ++i) {
      slidora::model::Shape box = slidora::model::templates::text_box(a.doc.deck, {10, 10, 300, 40}, i == 0 ? first : second);
      a.doc.deck.slides[i].shapes = {box};
    }
    a.doc.undo.clear();
    return a;
  }
  testsupport::EnvGuard env_;
  testsupport::LangGuard lang_;
  testsupport::TempDir tmp_{"slidora-find"};
  gui::Context ctx_{[] {}};
};

TEST_F(FindCommands, ReplaceAllTurnsBananaIntoBaanaanaaInOneStep) {
  app::App a = make("banana", "Ananas");
  a.run(ctx_, command::EDIT_REPLACE);
  ASSERT_TRUE(a.find);
  EXPECT_TRUE(a.find->replace);
  a.find->needle = "a";
  a.find->replacement = "aa";
  app::take_find(a, {.replace_all = true});
  EXPECT_EQ(a.doc.deck.slides[0].shapes[0].text->plain(), "baanaanaa");
  EXPECT_EQ(a.doc.deck.slides[1].shapes[0].text->plain(), "aanaanaas");
  EXPECT_EQ(a.find->message, "6 ersetzt.");
  EXPECT_EQ(a.doc.undo.size(), 1u);
  a.run(ctx_, command::EDIT_UNDO);
  EXPECT_EQ(a.doc.deck.slides[0].shapes[0].text->plain(), "banana");
}

TEST_F(FindCommands, NextSelectsTheMatchOnItsSlideAndSaysWhenThereIsNone) {
  app::App a = make("Vortrag", "Der Vortrag endet");
  a.run(ctx_, command::EDIT_FIND);
  a.find->needle = "VORTRAG";
  app::take_find(a, {.next = true});
  ASSERT_TRUE(a.edit);
  EXPECT_EQ(a.current, 0u);
  EXPECT_EQ(a.edit->lo(), 0u);
  EXPECT_EQ(a.edit->hi(), 7u);
  app::take_find(a, {.next = true});
  EXPECT_EQ(a.current, 1u);
  EXPECT_EQ(a.edit->lo(), 4u);
  EXPECT_EQ(a.edit->hi(), 11u);
  EXPECT_EQ(a.selection, std::vector<std::uint64_t>{a.doc.deck.slides[1].shapes[0].id});
  EXPECT_TRUE(a.doc.undo.empty());

  // Replace one: the selected match goes, the next one is selected.
  a.find->replacement = "Talk";
  app::take_find(a, {.replace_one = true});
  EXPECT_EQ(a.doc.deck.slides[1].shapes[0].text->plain(), "Der Talk endet");
  EXPECT_EQ(a.current, 0u);
  EXPECT_EQ(a.find->message, "");

  a.find->needle = "Kuchen";
  app::take_find(a, {.next = true});
  EXPECT_EQ(a.find->message, "„Kuchen“ kommt nicht vor.");
  app::take_find(a, {.close = true});
  EXPECT_FALSE(a.find);
}

}  // namespace
