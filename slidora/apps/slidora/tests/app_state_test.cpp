// A window's state: what its start arguments queue, the invariants, the title, the order of a
// frame's commands, opening files and the language.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "app/app.h"
#include "command/command.h"
#include "slidora/model/file.h"
#include "slidora/model/layout.h"
#include "plattform/files.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

namespace {

using app::App;

class AppState : public testing::Test {
 protected:
  AppState() { env_.set("ORBELA_SPRACHE", "de"); }
  App make(const app::Args& args = {}) { return App::with_args(args, folder()); }
  std::filesystem::path folder() const { return tmp_.path / "Slidora"; }
  std::string file(const std::string& name, const slidora::model::Deck& deck) {
    const auto p = tmp_.path / name;
    EXPECT_TRUE(slidora::model::file::save_to(p, deck));
    return p.string();
  }

  testsupport::EnvGuard env_;
  testsupport::LangGuard lang_;
  testsupport::TempDir tmp_{"slidora-app"};
  plattform::gui::Context ctx_{[] {}};
};

TEST_F(AppState, StartArgumentsQueueTheirCommands) {
  const App none = make();
  ASSERT_TRUE(none.start);
  EXPECT_TRUE(none.commands.empty());
  EXPECT_EQ(none.doc.deck.slides.size(), 1u);

  const App two = make({{"a.slidora", "b.slidora"}, std::nullopt});
  EXPECT_FALSE(two.start);
  EXPECT_EQ(two.commands, (std::vector<std::string>{command::with_arg(command::OPEN_FILE, "a.slidora"),
                                                    command::with_arg(command::OPEN_FILE, "b.slidora")}));

  const App night = make({{}, "Nacht"});
  EXPECT_TRUE(night.start);  // closed by the command in the first frame
  EXPECT_EQ(night.commands, std::vector<std::string>{command::with_arg(command::NEW_PRESENTATION, "Nacht")});
}

TEST_F(AppState, TheStartScreenPreselectsTheDesignOfThePreferences) {
  prefs::Prefs p;
  p.design = "Papier";
  prefs::save(folder(), p);
  const App a = make();
  ASSERT_TRUE(a.start);
  EXPECT_EQ(slidora::model::templates::designs()[a.start->selected].name, "Papier");
}

TEST_F(AppState, AFrameRunsTheQueueBeforeTheShortcutsAndTheNewDesignCloseTheStartScreen) {
  App a = make({{}, "Nacht"});
  a.frame_logic(ctx_);
  EXPECT_FALSE(a.start);
  EXPECT_EQ(a.prefs.design, "Nacht");
  EXPECT_EQ(prefs::load(folder()).design, "Nacht");
  EXPECT_TRUE(a.commands.empty());

  // Queued undo, then the shortcut's redo: the edit stands again.
  a.doc.snapshot();
  a.commands.emplace_back(command::EDIT_UNDO);
  a.key_commands.emplace_back(command::EDIT_REDO);
  a.frame_logic(ctx_);
  EXPECT_EQ(a.doc.undo.size(), 1u);
  EXPECT_TRUE(a.doc.redo.empty());
}

TEST_F(AppState, TheStartScreenKeepsTheShortcutsFromTheDeck) {
  App a = make();
  a.doc.snapshot();
  a.key_commands.emplace_back(command::EDIT_UNDO);
  a.frame_logic(ctx_);
  EXPECT_EQ(a.doc.undo.size(), 1u);
  EXPECT_TRUE(a.key_commands.empty());
  a.start.reset();
  a.key_commands.emplace_back(command::EDIT_UNDO);
  a.frame_logic(ctx_);
  EXPECT_TRUE(a.doc.undo.empty());
}

TEST_F(AppState, TheTitleTellsOfUnsavedChanges) {
  App a = make();
  a.frame_logic(ctx_);
  EXPECT_EQ(a.title, "Ohne Titel");
  a.doc.snapshot();
  a.frame_logic(ctx_);
  EXPECT_EQ(a.title, "Ohne Titel (bearbeitet)");
}

TEST_F(AppState, TidyKeepsASlideTheCurrentIndexAndTheSelection) {
  App a = make();
  slidora::model::Deck& deck = a.doc.deck;
  slidora::model::templates::add_slide(deck, deck.layouts[1].id, 1);
  slidora::model::templates::add_slide(deck, deck.layouts[1].id, 2);
  a.current = 7;
  a.selection = {deck.slides[2].shapes.front().id, 999999, deck.slides[2].shapes.back().id};
  a.tidy();
  EXPECT_EQ(a.current, 2u);
  EXPECT_EQ(a.selection, (std::vector<std::uint64_t>{deck.slides[2].shapes.front().id, deck.slides[2].shapes.back().id}));

  deck.slides.clear();
  a.tidy();
  ASSERT_EQ(deck.slides.size(), 1u);
  EXPECT_EQ(deck.slides[0].layout, deck.layouts[1].id);
  EXPECT_EQ(a.current, 0u);
  EXPECT_TRUE(a.selection.empty());
  EXPECT_FALSE(a.doc.dirty);
}

TEST_F(AppState, OpeningAFile) {
  slidora::model::Deck deck = slidora::model::templates::new_deck("Klar", "Ute", "2026-12-17 09:00:00");
  slidora::model::templates::add_slide(deck, deck.layouts[1].id, 1);
  const std::string path = file("Vortrag.slidora", deck);
  App a = make({{path}, std::nullopt});
  a.frame_logic(ctx_);
  EXPECT_EQ(a.doc.deck.slides.size(), 2u);
  EXPECT_EQ(a.doc.path, std::filesystem::path(path));
  EXPECT_FALSE(a.doc.dirty);
  EXPECT_EQ(a.title, "Vortrag");
  EXPECT_EQ(a.prefs.recent, std::vector<std::string>{path});
  EXPECT_EQ(prefs::load(folder()).recent, std::vector<std::string>{path});
}

TEST_F(AppState, AFileThatCannotBeOpenedLeavesTheDocumentAndSaysWhy) {
  ASSERT_TRUE(plattform::atomic_write(tmp_.path / "kaputt.slidora", "PK\x03\x04 no archive"));
  ASSERT_TRUE(plattform::atomic_write(tmp_.path / "folien.pptx", "PK"));
  const struct {
    std::string path;
    std::string says;
  } cases[] = {
      {(tmp_.path / "kaputt.slidora").string(),
       "„kaputt.slidora“ lässt sich nicht öffnen. Die Datei ist keine Slidora-Präsentation."},
      {(tmp_.path / "fehlt.slidora").string(),
       "Die Datei lässt sich nicht lesen. Die Datei „fehlt.slidora“ gibt es nicht (mehr)."},
      {tmp_.path.string(), "Die Datei lässt sich nicht lesen. „" + tmp_.path.filename().string() + "“ ist keine gewöhnliche Datei."},
      {(tmp_.path / "folien.pptx").string(),
       "„folien.pptx“ lässt sich nicht öffnen. Die Datei ist keine PowerPoint-Präsentation."},
  };
  for (const auto& c : cases) {
    App a = make();
    a.doc.deck.width = 123;
    a.run(ctx_, command::with_arg(command::OPEN_FILE, c.path));
    EXPECT_EQ(a.doc.deck.width, 123) << c.path;
    EXPECT_FALSE(a.doc.path) << c.path;
    ASSERT_TRUE(a.dialog) << c.path;
    const auto* m = std::get_if<dialogs::Message>(&*a.dialog);
    ASSERT_NE(m, nullptr) << c.path;
    const std::string said = dialogs::message_title(*m) + " " + dialogs::message_text(*m);
    EXPECT_TRUE(said.starts_with(c.says)) << said;
  }
}

TEST_F(AppState, TheLanguageOfThePreferencesElseTheSystems) {
  const struct {
    std::optional<std::string> code;
    plattform::Lang lang;
  } cases[] = {{"tr", plattform::Lang::Tr}, {"fr", plattform::Lang::De}, {std::nullopt, plattform::Lang::De}};
  for (const auto& c : cases) {
    prefs::Prefs p;
    p.lang = c.code;
    prefs::save(folder(), p);
    plattform::set_interface_lang(plattform::Lang::En);
    const App a = make();
    EXPECT_EQ(a.lang, c.lang) << c.code.value_or("none");
    EXPECT_EQ(plattform::interface_lang(), c.lang) << c.code.value_or("none");
    EXPECT_EQ(a.prefs.lang, c.code);  // an unknown code stays for the next write
  }
}

TEST_F(AppState, AChosenLanguageIsStored) {
  App a = make();
  a.set_lang(plattform::Lang::Pl);
  EXPECT_EQ(plattform::interface_lang(), plattform::Lang::Pl);
  EXPECT_EQ(prefs::load(folder()).lang, "pl");
}

}  // namespace
