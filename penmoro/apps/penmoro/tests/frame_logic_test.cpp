// The logic step of a frame: look, language, menu model, keys and queued commands, edit
// tracking and the window title.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app_support.h"
#include "menu/menu.h"
#include "menue/model.h"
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
  EXPECT_EQ(a.menu_model().lang, Lang::De);
  EXPECT_EQ(a.menu_model().menus[0].title, "Datei");
  a.settings.language = "tr";
  a.frame_logic(ctx);
  EXPECT_EQ(plattform::interface_lang(), Lang::Tr);
  EXPECT_EQ(a.menu_model().lang, Lang::Tr);
  EXPECT_EQ(a.menu_model().menus[0].title, "Dosya");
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
  EXPECT_FALSE(item(a.menu_model(), "table.delete")->enabled);
  EXPECT_FALSE(item(a.menu_model(), "edit.delete")->enabled);
  penmoro::editor::type_text(a.editor, "Zelle");
  a.editor.sel.anchor = {0, 0};
  a.run_command(ctx, "edit.select_all");
  a.frame_logic(ctx);
  EXPECT_TRUE(item(a.menu_model(), "edit.delete")->enabled);
  a.editor.sel = {{0, 0}, {0, 0}};
  a.editor.doc.body[0].cell = penmoro::doc::CellRef{};
  a.frame_logic(ctx);
  EXPECT_TRUE(item(a.menu_model(), "table.delete")->enabled);
}

// The window keeps its bar: states that change every frame show in that frame's bar without
// building it again.
TEST_F(FrameLogic, TwoHundredFramesOfChangingStatesBuildTheMenuBarOnce) {
  LangGuard g(Lang::En);
  using penmoro::settings::Appearance;
  app::App a = make();
  penmoro::editor::type_text(a.editor, "Zelle");
  for (int frame = 0; frame < 200; ++frame) {
    const bool selected = frame % 2 == 1;
    if (selected)
      a.editor.sel = {{0, 0}, {0, 5}};
    else
      a.editor.sel = {{0, 0}, {0, 0}};
    a.settings.ruler = frame % 3 == 0;
    a.settings.appearance = frame % 4 == 0 ? Appearance::Dark : Appearance::Light;
    a.frame_logic(ctx);
    const menue::Bar& b = a.menu_model();
    EXPECT_EQ(item(b, "edit.delete")->enabled, selected) << frame;
    EXPECT_EQ(item(b, "view.ruler")->checked, std::optional<bool>(frame % 3 == 0)) << frame;
    EXPECT_EQ(item(b, "view.look.dark")->checked, std::optional<bool>(frame % 4 == 0)) << frame;
    EXPECT_EQ(item(b, "view.look.light")->checked, std::optional<bool>(frame % 4 != 0)) << frame;
  }
  EXPECT_EQ(a.menu_kept.builds(), 1u);
}

// After every change the kept bar is the bar built anew for the window; only another language
// or other recent files build it again.
TEST_F(FrameLogic, TheKeptMenuBarIsTheBarBuiltAnewAfterEveryChange) {
  LangGuard g(Lang::En);
  app::App a = make();
  using W = app::App;
  const struct Step {
    const char* what;
    std::function<void(W&)> change;
    std::size_t builds;  // of the kept bar after the change
  } steps[] = {
      {"nothing", [](W&) {}, 1},
      {"text selected", [](W& w) {
         penmoro::editor::type_text(w.editor, "Zelle");
         w.editor.sel = {{0, 0}, {0, 5}};
       }, 1},
      {"the caret in a table", [](W& w) {
         w.editor.sel = {{0, 0}, {0, 0}};
         w.editor.doc.body[0].cell = penmoro::doc::CellRef{};
       }, 1},
      {"ruler toggled", [](W& w) { w.settings.ruler = !w.settings.ruler; }, 1},
      {"navigation pane", [](W& w) { w.settings.nav = true; }, 1},
      {"dark appearance", [](W& w) { w.settings.appearance = penmoro::settings::Appearance::Dark; }, 1},
      {"smart quotes toggled", [](W& w) { w.settings.smart_quotes = !w.settings.smart_quotes; }, 1},
      {"automatic lists toggled", [](W& w) { w.settings.autoformat = !w.settings.autoformat; }, 1},
      {"German", [](W& w) { w.settings.language = "de"; }, 2},
      {"a recent file", [](W& w) { w.settings.recent.insert(w.settings.recent.begin(), "/tmp/Angebot.docx"); }, 3},
      {"the same recent files", [](W& w) { w.settings.recent = std::vector<std::string>(w.settings.recent); }, 3},
      {"a second recent file", [](W& w) { w.settings.recent.insert(w.settings.recent.begin(), "/tmp/Brief.docx"); }, 4},
      {"the caret out of the table", [](W& w) { w.editor.doc.body[0].cell.reset(); }, 4},
      {"Turkish", [](W& w) { w.settings.language = "tr"; }, 5},
      {"no recent files", [](W& w) { w.settings.recent.clear(); }, 6},
  };
  for (const Step& s : steps) {
    s.change(a);
    for (int frame = 0; frame < 3; ++frame) a.frame_logic(ctx);
    const menue::Bar fresh = menu::bar(app::menu_state(a));
    EXPECT_EQ(menu::describe(a.menu_model()), menu::describe(fresh)) << s.what;
    EXPECT_EQ(menue::hash(a.menu_model()), menue::hash(fresh)) << s.what;
    EXPECT_EQ(a.menu_kept.builds(), s.builds) << s.what;
  }
}

// The recent files and the language the kept bar was built for are the ones it shows.
TEST_F(FrameLogic, TheKeptMenuBarShowsTheNewRecentFilesAndLanguage) {
  LangGuard g(Lang::En);
  app::App a = make();
  const auto label = [&a](std::string_view id) {
    const menue::Item* i = item(a.menu_model(), id);
    return i == nullptr ? std::string("(none)") : i->label;
  };
  a.frame_logic(ctx);
  EXPECT_EQ(label("file.recent.none"), "No Recent Documents");
  a.settings.recent = {"/tmp/a/Angebot.docx", "/tmp/b/Brief.docx"};
  a.frame_logic(ctx);
  EXPECT_EQ(label("file.recent.none"), "(none)");
  EXPECT_EQ(label("file.recent.0"), "Angebot.docx");
  EXPECT_EQ(label("file.recent.1"), "Brief.docx");
  a.settings.language = "de";
  a.frame_logic(ctx);
  EXPECT_EQ(a.menu_model().menus[0].title, "Datei");
  EXPECT_EQ(label("view.page_width"), "Seitenbreite");
  EXPECT_EQ(label("file.recent.1"), "Brief.docx");
  EXPECT_EQ(a.menu_kept.builds(), 3u);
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
