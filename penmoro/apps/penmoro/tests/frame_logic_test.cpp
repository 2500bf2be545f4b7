// The logic step of a frame: look, language, menu model, keys and queued commands, edit
// tracking and the window title.
#include <gtest/gtest.h>

#include "app_support.h"
#include "penmoro/editor/typing.h"
#include "testsupport/lang.h"

using testsupport::LangGuard;

namespace {

using app::Launch;
using app::Theme;
using plattform::Lang;

class FrameLogic : public testing::Test, public AppFixture {};

TEST_F(FrameLogic, TheAppearanceChoosesTheTheme) {
  app::App a = make();
  const struct {
    penmoro::settings::Appearance look;
    Theme theme;
    bool white;
  } cases[] = {{penmoro::settings::Appearance::White, Theme::Light, true},
               {penmoro::settings::Appearance::Light, Theme::Light, false},
               {penmoro::settings::Appearance::Dark, Theme::Dark, false},
               {penmoro::settings::Appearance::System, Theme::System, false}};
  for (const auto& c : cases) {
    a.settings.appearance = c.look;
    a.frame_logic(ctx);
    EXPECT_EQ(a.theme, c.theme) << penmoro::settings::code(c.look);
    EXPECT_EQ(a.white_look, c.white) << penmoro::settings::code(c.look);
    EXPECT_EQ(a.applied_look, c.look);
  }
}

TEST_F(FrameLogic, TheLanguageSettingShowsFromTheNextFrame) {
  LangGuard g(Lang::En);
  app::App a = make();
  a.settings.language = "de";
  a.settings.smart_quotes = false;
  a.frame_logic(ctx);
  EXPECT_EQ(plattform::interface_lang(), Lang::De);
  EXPECT_EQ(a.editor.lang, Lang::De);
  EXPECT_FALSE(a.editor.smart_quotes);
  EXPECT_EQ(a.menu_model.lang, Lang::De);
  EXPECT_EQ(a.menu_model.menus[0].title, "Datei");
  a.settings.language = "tr";
  a.frame_logic(ctx);
  EXPECT_EQ(plattform::interface_lang(), Lang::Tr);
  EXPECT_EQ(a.menu_model.lang, Lang::Tr);
  EXPECT_EQ(a.menu_model.menus[0].title, "Dosya");
}

const menue::Item* item(const menue::Bar& b, std::string_view id) {
  std::vector<const std::vector<menue::Entry>*> todo;
  for (const auto& m : b.menus) todo.push_back(&m.entries);
  while (!todo.empty()) {
    const auto* entries = todo.back();
    todo.pop_back();
    for (const auto& e : *entries) {
      if (const auto* i = std::get_if<menue::Item>(&e.v); i && i->id == id) return i;
      if (const auto* s = std::get_if<menue::Submenu>(&e.v)) todo.push_back(&s->entries);
    }
  }
  return nullptr;
}

TEST_F(FrameLogic, TheMenuModelFollowsTheCaretAndSelection) {
  app::App a = make();
  a.frame_logic(ctx);
  EXPECT_FALSE(item(a.menu_model, "table.delete")->enabled);
  EXPECT_FALSE(item(a.menu_model, "edit.delete")->enabled);
  penmoro::editor::type_text(a.editor, "Zelle");
  a.editor.sel.anchor = {0, 0};
  a.run_command(ctx, "edit.select_all");
  a.frame_logic(ctx);
  EXPECT_TRUE(item(a.menu_model, "edit.delete")->enabled);
  a.editor.sel = {{0, 0}, {0, 0}};
  a.editor.doc.body[0].cell = penmoro::doc::CellRef{};
  a.frame_logic(ctx);
  EXPECT_TRUE(item(a.menu_model, "table.delete")->enabled);
}

TEST_F(FrameLogic, KeysRunBeforeQueuedCommands) {
  app::App a = make();
  penmoro::editor::type_text(a.editor, "Wort");
  a.editor.sel = {{0, 0}, {0, 4}};
  a.key_commands = {"fmt.bold"};
  a.pending_commands = {"view.zoom_in", "fmt.italic"};
  a.frame_logic(ctx);
  EXPECT_TRUE(a.key_commands.empty());
  EXPECT_TRUE(a.pending_commands.empty());
  EXPECT_TRUE(a.editor.doc.body[0].fmt_at(1).bold);
  EXPECT_TRUE(a.editor.doc.body[0].fmt_at(1).italic);
  EXPECT_FLOAT_EQ(a.settings.zoom, 1.1f);
}

TEST_F(FrameLogic, EditsAreTrackedByGeneration) {
  app::App a = make();
  a.frame_logic(ctx);
  const double first = a.changed_at;
  const std::uint64_t seen = a.seen_generation;
  penmoro::editor::type_text(a.editor, "x");
  a.frame_logic(ctx);
  EXPECT_NE(a.seen_generation, seen);
  EXPECT_EQ(a.seen_generation, a.editor.revision);
  EXPECT_GE(a.changed_at, first);
}

TEST_F(FrameLogic, TheWindowTitleIsTheDocumentName) {
  LangGuard g(Lang::En);
  app::App a = make();
  a.editor.doc.title.clear();
  a.frame_logic(ctx);
  EXPECT_EQ(a.window_title, "Document1");
  const std::string path = write("Angebot.txt", "x\n");
  a.run_command(ctx, "file.new");
  a.open_path(path);
  a.frame_logic(ctx);
  EXPECT_EQ(a.window_title, "Angebot.txt");
}

TEST_F(FrameLogic, CloseAfterSaveClosesAnUnmodifiedWindow) {
  app::App a = make();
  a.close_after_save = true;
  a.frame_logic(ctx);
  EXPECT_FALSE(a.close_after_save);
  EXPECT_TRUE(a.close_confirmed);
  app::App b = make();
  penmoro::editor::type_text(b.editor, "x");
  b.close_after_save = true;
  b.frame_logic(ctx);
  EXPECT_FALSE(b.close_confirmed);
}

}  // namespace
