// The dispatcher: every id of the table and the menus reaches an action, and the window's
// own commands do what they say.
#include <gtest/gtest.h>

#include <set>

#include "app_support.h"
#include "command/command.h"
#include "penmoro/doc/files.h"
#include "penmoro/editor/commands.h"
#include "penmoro/editor/typing.h"
#include "menu/menu.h"
#include "penmoro/ai/tools.h"
#include "command/commands.h"
#include "plattform/dirs.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

using testsupport::LangGuard;

namespace {

using app::Launch;
using plattform::Lang;

// Every item of a menu, its submenus' too.
void items_of(const std::vector<menue::Entry>& entries, std::vector<menue::Item>& out) {
  for (const menue::Entry& e : entries) {
    if (const auto* i = std::get_if<menue::Item>(&e.v)) out.push_back(*i);
    if (const auto* sub = std::get_if<menue::Submenu>(&e.v)) items_of(sub->entries, out);
  }
}

// Every id the table and the menu bar (with a recent file) hand out.
std::vector<std::string> table_and_menu_ids() {
  std::vector<std::string> ids;
  for (const auto& c : penmoro::command::records()) ids.emplace_back(c.id);
  const std::vector<std::string> recent = {"/tmp/a.docx"};
  menu::MenuState s;
  s.recent = recent;
  std::vector<menue::Chosen> items;
  const menue::Bar bar = menu::bar(s);
  for (const auto& m : bar.menus) menue::collect(m.entries, items);
  menue::collect(bar.help, items);
  for (const auto& i : items) ids.push_back(i.id);
  return ids;
}

class AppCommands : public testing::Test, public AppFixture {
 protected:
  void type(app::App& a, std::string_view text) { penmoro::editor::type_text(a.editor, text); }
};

TEST_F(AppCommands, EveryTableAndMenuIdReachesAnAction) {
  for (const std::string& id : table_and_menu_ids()) {
    if (app::window_command(id)) continue;
    app::App a = make();
    penmoro::editor::Clipboard clip;
    clip.cut = clip.copy = [](penmoro::doc::Editor&) {};
    clip.text = [] { return std::optional<std::string>("x"); };
    clip.paste = [](penmoro::doc::Editor&, std::string_view) {};
    EXPECT_TRUE(penmoro::editor::run(a.editor, id, clip)) << id << " reaches nothing";
  }
}

// Each record of the table, listed or not, from a fresh window through the dispatcher: it
// runs, or it is refused exactly when the window shows it disabled, and then it changed nothing.
TEST_F(AppCommands, EveryCommandRunsInAFreshWindow) {
  std::size_t refused = 0;
  for (const auto& c : penmoro::command::records()) {
    app::App a = make();
    type(a, "Hallo");
    const penmoro::doc::Doc before = a.editor.doc;
    const bool enabled = app::status(a, c.id).enabled;
    const appkit::Ran ran = a.run_command(ctx, c.id);
    EXPECT_TRUE(ran == appkit::Ran::done || ran == appkit::Ran::refused) << c.id;
    EXPECT_EQ(ran == appkit::Ran::refused, !enabled) << c.id;
    if (ran == appkit::Ran::refused) {
      ++refused;
      EXPECT_TRUE(a.editor.doc == before) << c.id << " changed the document though refused";
    }
    // The window is left editable: a document with a paragraph and a selection inside it.
    const penmoro::doc::Editor& e = a.editor;
    ASSERT_FALSE(e.doc.body.empty()) << c.id;
    for (const penmoro::doc::Pos p : {e.sel.anchor, e.sel.caret})
      EXPECT_EQ(e.doc.clamp(p.para, p.offset), p) << c.id << " leaves the selection outside the text";
  }
  EXPECT_GT(refused, 0u);  // the table commands outside a table, pasting a format never copied
}

// Every id the menus and the table hand out reaches a record through the one dispatcher.
TEST_F(AppCommands, EveryTableAndMenuIdReachesTheDispatcher) {
  for (const std::string& id : table_and_menu_ids()) {
    app::App a = make();
    type(a, "Hallo");
    const appkit::Ran ran = a.run_command(ctx, id);
    EXPECT_TRUE(ran == appkit::Ran::done || ran == appkit::Ran::refused) << id;
  }
}

// The menus grey out exactly what the dispatcher refuses, in each state that changes a rule.
TEST_F(AppCommands, TheMenusShowWhatTheDispatcherRefuses) {
  const std::vector<std::function<void(app::App&)>> states = {
      [](app::App&) {},
      [](app::App& a) { a.editor.sel = {{0, 0}, {0, 3}}; },
      [](app::App& a) {
        a.editor.doc.insert_table(0, 0, 2, 2);
        a.editor.sel = {{0, 0}, {0, 0}};
      },
      [](app::App& a) { a.copied_format = penmoro::doc::CharFormat{}; },
  };
  std::size_t greyed = 0;
  for (std::size_t n = 0; n < states.size(); ++n) {
    app::App a = make();
    type(a, "Hallo");
    states[n](a);
    a.frame_logic(ctx);
    std::vector<menue::Item> items;
    for (const auto& m : a.menu_model().menus) items_of(m.entries, items);
    items_of(a.menu_model().help, items);
    ASSERT_GT(items.size(), 50u);
    for (const menue::Item& i : items) {
      if (std::string_view(i.id) == penmoro::command::RECENT_NONE) continue;  // the empty list's line
      EXPECT_EQ(i.enabled, app::status(a, i.id).enabled) << i.id << " in state " << n;
      greyed += !i.enabled;
    }
  }
  EXPECT_GT(greyed, 0u);
}

// An id no record runs is refused in the status line with the kit's words, in the language
// of the moment, and changes nothing.
// Copy and Paste of a picture alone, whose text is empty, through the commands.
TEST_F(AppCommands, CopyAndPasteOfAPictureAlone) {
  app::App a = make();
  type(a, "ab");
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x01", 24);
  png += std::string(5, '\0');
  a.editor.doc.insert_image(0, 1, penmoro::doc::Image::create(png, 20, 10));
  a.editor.sel = {{0, 1}, {0, 2}};
  a.run_command(ctx, "edit.copy");
  a.editor.sel = {{0, 3}, {0, 3}};
  a.run_command(ctx, "edit.paste");
  std::size_t pictures = 0;
  for (const penmoro::doc::Run& r : a.editor.doc.body[0].runs) pictures += r.image != nullptr;
  EXPECT_EQ(pictures, 2u);
  EXPECT_EQ(a.editor.doc.body[0].len(), 4u);
}

TEST_F(AppCommands, AnUnknownIdIsRefusedInTheStatusLine) {
  app::App a = make();
  type(a, "Hallo");
  const penmoro::doc::Doc before = a.editor.doc;
  testing::internal::CaptureStderr();
  EXPECT_EQ(a.run_command(ctx, "fmt.bolder"), appkit::Ran::unknown);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(a.editor.doc == before);
  for (auto [lang, words] : {std::pair{Lang::De, "Unbekannter Befehl: fmt.bolder"}, std::pair{Lang::En, "Unknown command: fmt.bolder"},
                             std::pair{Lang::Tr, "Bilinmeyen komut: fmt.bolder"}, std::pair{Lang::Pl, "Nieznane polecenie: fmt.bolder"}}) {
    LangGuard guard(lang);
    EXPECT_EQ(a.shown_note(), std::optional<std::string>(words));
  }
}

// A disabled command runs from no surface: not from the dispatcher that menus, ribbon, page
// view and dialogs queue for, not from its keys in the frame, not from the assistant. Running
// a command other than an edit would start a new undo step for the next typing; a refused one
// does not.
TEST_F(AppCommands, ADisabledCommandRunsFromNoSurface) {
  std::size_t guarded = 0;
  for (const auto& c : penmoro::command::records()) {
    if (c.enabled == nullptr) continue;
    ++guarded;
    SCOPED_TRACE(c.id);
    const std::vector<std::function<void(app::App&)>> surfaces = {
        [&](app::App& a) { EXPECT_EQ(a.run_command(ctx, c.id), appkit::Ran::refused); },
        [&](app::App& a) {
          for (const appkit::Chord& k : c.keys) {
            plattform::gui::Mods m;
            m.ctrl = m.command = k.ctrl;
            m.shift = k.shift;
            m.alt = k.alt;
            std::vector<plattform::gui::Event> events = {plattform::gui::Event::key_event(k.key, true, m)};
            penmoro::command::take_shortcuts(events, true, a.key_commands);
          }
          a.frame_logic(ctx);
        },
        [&](app::App& a) {
          const konto_ui::ki::Ergebnis r =
              a.assistant_call(ctx, {"1", "befehl", nlohmann::json{{"id", std::string(c.id)}}});
          if (penmoro::ai::allowed(c.id)) {
            EXPECT_TRUE(r.fehler) << r.text;
          }
        },
    };
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
      app::App a = make();
      type(a, "Hallo");  // the caret after the text, outside any table, nothing copied
      ASSERT_FALSE(app::status(a, c.id).enabled);
      const penmoro::doc::Doc before = a.editor.doc;
      surfaces[i](a);
      type(a, "!");
      EXPECT_TRUE(a.editor.doc.body[0].text() == "Hallo!") << "surface " << i;
      EXPECT_EQ(a.editor.history.undo_count(), 1u) << "surface " << i;
    }
  }
  EXPECT_GE(guarded, 9u);
}

TEST_F(AppCommands, NewDocumentReusesAnUntouchedWindow) {
  app::App a = make(Launch{});
  ASSERT_TRUE(a.gallery_open);
  a.run_command(ctx, "file.new");
  EXPECT_FALSE(a.gallery_open);
  EXPECT_TRUE(rec->windows.empty());
  type(a, "x");
  a.run_command(ctx, "file.new");
  EXPECT_EQ(rec->windows, (std::vector<std::vector<std::string>>{{"--leer"}}));
}

TEST_F(AppCommands, RecentEntriesOpenByIndex) {
  std::vector<std::string> paths;
  for (int i = 0; i < 4; ++i) paths.push_back(write("r" + std::to_string(i) + ".txt", "Text " + std::to_string(i) + "\n"));
  penmoro::settings::Settings s = settings();
  s.recent = {paths[0], paths[1], paths[2]};
  app::App a = make(Launch{Launch::Blank{}}, s);
  for (std::string_view id : {"file.recent.3", "file.recent.none", "file.recent.x", "file.recent.-1", "file.recent."}) {
    a.run_command(ctx, id);
    EXPECT_FALSE(a.editor.path) << id;
  }
  a.settings.recent.push_back(paths[3]);
  a.run_command(ctx, "file.recent.3");
  ASSERT_TRUE(a.editor.path);
  EXPECT_EQ(a.editor.path->string(), paths[3]);
  // Opening put the fourth at the front; a window with a document asks for another window.
  EXPECT_EQ(a.settings.recent, (std::vector<std::string>{paths[3], paths[0], paths[1], paths[2]}));
  a.run_command(ctx, "file.recent.file.recent.+1");
  EXPECT_EQ(rec->windows, (std::vector<std::vector<std::string>>{{paths[0]}}));
}

TEST_F(AppCommands, ZoomStepsAreWholePercentsWithinLimits) {
  const struct {
    float from;
    bool in;
    float to;
  } cases[] = {{1.0f, true, 1.10f}, {1.0f, false, 0.91f}, {5.0f, true, 5.0f}, {0.25f, false, 0.25f}, {0.1f, true, 0.28f},
               {9.0f, false, 4.55f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(app::zoom_step(c.from, c.in), c.to) << c.from << (c.in ? " in" : " out");

  app::App a = make();
  a.run_command(ctx, "view.zoom_in");
  EXPECT_FLOAT_EQ(a.settings.zoom, 1.1f);
  EXPECT_FLOAT_EQ(penmoro::settings::Settings::load_from(settings_file()).zoom, 1.1f);
  a.run_command(ctx, "view.zoom_100");
  EXPECT_FLOAT_EQ(a.settings.zoom, 1.0f);
}

TEST_F(AppCommands, FittingTheZoomToTheWindow) {
  // A4 at 100 % is 793.7 points wide; 1320 - 48 - 16 leaves 1256.
  EXPECT_FLOAT_EQ(app::fit_zoom(1320, 900, 595.2756f, 841.8898f, false, false), 1.58f);
  EXPECT_FLOAT_EQ(app::fit_zoom(1320, 900, 595.2756f, 841.8898f, true, false), 1.29f);
  // The whole page: (900 - 190) / 1122.5 = 0.63.
  EXPECT_FLOAT_EQ(app::fit_zoom(1320, 900, 595.2756f, 841.8898f, false, true), 0.63f);
  EXPECT_FLOAT_EQ(app::fit_zoom(100, 100, 595.2756f, 841.8898f, false, true), 0.25f);
  EXPECT_FLOAT_EQ(app::fit_zoom(20000, 20000, 595.2756f, 841.8898f, false, false), 5.0f);
}

TEST_F(AppCommands, AppearanceCodesAreStoredAndUnknownOnesChangeNothing) {
  app::App a = make();
  a.run_command(ctx, "view.look.dark");
  EXPECT_EQ(a.settings.appearance, penmoro::settings::Appearance::Dark);
  EXPECT_EQ(penmoro::settings::Settings::load_from(settings_file()).appearance, penmoro::settings::Appearance::Dark);
  a.run_command(ctx, "view.look.white");
  EXPECT_EQ(penmoro::settings::Settings::load_from(settings_file()).appearance, penmoro::settings::Appearance::White);
  // A word no appearance has changes nothing.
  for (std::string_view id : {"view.look.", "view.look.sepia", "view.look.Dark"}) {
    a.run_command(ctx, id);
    EXPECT_EQ(a.settings.appearance, penmoro::settings::Appearance::White) << id;
  }
}

TEST_F(AppCommands, SettingsTogglesAreSaved) {
  app::App a = make();
  const penmoro::settings::Settings before = a.settings;
  for (std::string_view id : {"view.ruler", "view.nav", "tools.smart_quotes", "tools.autoformat"}) a.run_command(ctx, id);
  const penmoro::settings::Settings stored = penmoro::settings::Settings::load_from(settings_file());
  EXPECT_EQ(stored.ruler, !before.ruler);
  EXPECT_EQ(stored.nav, !before.nav);
  EXPECT_EQ(stored.smart_quotes, !before.smart_quotes);
  EXPECT_EQ(stored.autoformat, !before.autoformat);
  a.run_command(ctx, "view.marks");
  EXPECT_TRUE(a.view_state.show_marks);
}

// A command between two keystrokes ends the typing step, unless it is an edit command.
TEST_F(AppCommands, CommandsStartANewUndoStep) {
  for (const auto& [between, steps] : std::vector<std::pair<std::string, std::size_t>>{{"view.ruler", 2}, {"edit.copy", 1}}) {
    app::App a = make();
    type(a, "a");
    type(a, "b");
    a.run_command(ctx, between);
    type(a, "c");
    EXPECT_EQ(a.editor.history.undo_count(), steps) << between;
  }
}

TEST_F(AppCommands, FormatPainterAndCopiedFormat) {
  app::App a = make();
  a.run_command(ctx, "fmt.painter");
  EXPECT_TRUE(a.format_painter);
  a.run_command(ctx, "fmt.painter");
  EXPECT_FALSE(a.format_painter);

  type(a, "Wort");
  const penmoro::doc::Doc before = a.editor.doc;
  a.editor.sel = {{0, 0}, {0, 4}};
  a.run_command(ctx, "fmt.paste_format");
  EXPECT_TRUE(a.editor.doc == before);
  a.run_command(ctx, "fmt.bold");
  a.run_command(ctx, "fmt.copy_format");
  ASSERT_TRUE(a.copied_format);
  EXPECT_TRUE(a.copied_format->bold);
}

TEST_F(AppCommands, DialogsAndPanelsOpen) {
  app::App a = make();
  a.editor.doc.title = "Titel";
  const std::pair<std::string_view, std::function<bool(const app::App&)>> cases[] = {
      {"file.properties", [](const app::App& x) { return (x.shown<dialogs::Properties>() && *x.shown<dialogs::Properties>() == std::pair<std::string, std::string>{"Titel", "Eva"}); }},
      {"edit.find", [](const app::App& x) { return x.search.focus_request; }},
      {"edit.replace", [](const app::App& x) { return x.find_open; }},
      {"fmt.font_dialog", [](const app::App& x) { return (x.shown<dialogs::Font>() != nullptr); }},
      {"fmt.paragraph", [](const app::App& x) { return (x.shown<dialogs::Paragraph>() != nullptr); }},
      {"insert.table", [](const app::App& x) { return x.ribbon_tab == ribbon::Tab::Insert; }},
      {"insert.link", [](const app::App& x) { return (x.shown<dialogs::Link>() && *x.shown<dialogs::Link>() == std::pair<std::string, std::string>{}); }},
      {"design.watermark_picture", [](const app::App& x) { return x.shown<dialogs::WatermarkDialog>() && x.shown<dialogs::WatermarkDialog>()->use_picture; }},
      {"design.watermark_dialog", [](const app::App& x) { return x.shown<dialogs::WatermarkDialog>() && !x.shown<dialogs::WatermarkDialog>()->use_picture; }},
      {"tools.word_count", [](const app::App& x) { return (x.shown<dialogs::WordCount>() != nullptr); }},
      {"app.settings", [](const app::App& x) { return x.preferences_open; }},
      {"app.about", [](const app::App& x) { return x.about_open; }},
      {"help.shortcuts", [](const app::App& x) { return (x.shown<dialogs::Shortcuts>() != nullptr); }},
      {"orbela.ai", [](const app::App& x) { return x.assistant_open; }},
      {"file.gallery", [](const app::App& x) { return x.gallery_open; }},
  };
  a.editor.doc.author = "Eva";
  for (const auto& [id, opened] : cases) {
    a.run_command(ctx, id);
    EXPECT_TRUE(opened(a)) << id;
  }
}

TEST_F(AppCommands, HelpOpensTheMakersSite) {
  app::App a = make();
  a.run_command(ctx, "help.web");
  ASSERT_EQ(launcher->urls.size(), 1u);
  EXPECT_EQ(launcher->urls[0].rfind("https://", 0), 0u);
}

TEST_F(AppCommands, ClosingAModifiedDocumentAsks) {
  app::App a = make();
  a.run_command(ctx, "file.close");
  EXPECT_TRUE(a.close_confirmed);
  EXPECT_FALSE(a.shown<dialogs::SaveQuestion>());
  app::App b = make();
  type(b, "x");
  b.run_command(ctx, "file.close");
  EXPECT_FALSE(b.close_confirmed);
  EXPECT_TRUE(b.shown<dialogs::SaveQuestion>());
}

TEST_F(AppCommands, QuitGoesToTheRunningHost) {
  app::App a = make();
  type(a, "x");
  rec->host_running = true;
  a.run_command(ctx, "app.quit");
  EXPECT_EQ(rec->quits, 1);
  EXPECT_FALSE(a.shown<dialogs::SaveQuestion>());
  rec->host_running = false;
  a.run_command(ctx, "app.quit");
  EXPECT_EQ(rec->quits, 1);
  EXPECT_TRUE(a.shown<dialogs::SaveQuestion>());
}

TEST_F(AppCommands, TableOfContentsWaitsForACurrentLayout) {
  app::App a = make();
  a.editor.doc.body[0] = penmoro::doc::Para::with_text("Einleitung", {});
  a.editor.doc.body[0].style = penmoro::doc::Style::Heading1;
  a.editor.edited();
  a.run_command(ctx, "toc.insert");
  EXPECT_EQ(a.follow_up_commands, (std::vector<std::string>{"toc.insert"}));
  const std::size_t before = a.editor.doc.body.size();

  // A layout made for this revision: the table goes in and its page numbers follow.
  a.follow_up_commands.clear();
  a.layout_cache.layout = penmoro::layout::Layout{};
  a.layout_cache.generation = a.editor.revision;
  a.run_command(ctx, "toc.insert");
  EXPECT_GT(a.editor.doc.body.size(), before);
  EXPECT_EQ(a.follow_up_commands, (std::vector<std::string>{"toc.update"}));

  app::App plain = make();
  plain.layout_cache.layout = penmoro::layout::Layout{};
  plain.layout_cache.generation = plain.editor.revision;
  const penmoro::doc::Doc unchanged = plain.editor.doc;
  plain.run_command(ctx, "toc.update");
  EXPECT_TRUE(plain.editor.doc == unchanged);
  EXPECT_TRUE(plain.follow_up_commands.empty());
}

TEST_F(AppCommands, AssistantDocumentReplacesAnUntouchedWindow) {
  app::App a = make();
  a.run_command(ctx, R"(ai.new_document {"markdown": "# Hello", "titel": "Gruß"})");
  EXPECT_TRUE(a.editor.modified);
  EXPECT_EQ(a.editor.doc.body[0].text(), "Hello");
  EXPECT_EQ(a.editor.doc.body[0].style, penmoro::doc::Style::Heading1);
  EXPECT_EQ(a.editor.doc.title, "Gruß");
  EXPECT_TRUE(rec->windows.empty());
}

TEST_F(AppCommands, AssistantDocumentGoesToANewWindowWhenThisOneHasText) {
  LangGuard g(Lang::En);
  app::App a = make();
  type(a, "schon da");
  a.run_command(ctx, R"(ai.new_document {"markdown": "# Hello"})");
  a.run_command(ctx, R"(ai.new_document {"vorlage": 2, "markdown": "Anhang", "titel": "Q1/Q2\\Bericht"})");
  a.run_command(ctx, "ai.new_document kein json");
  ASSERT_EQ(rec->windows.size(), 3u);
  const auto tmp = app::drafts_dir();
  EXPECT_EQ(rec->windows[0], (std::vector<std::string>{(tmp / "Document1.docx").string()}));
  EXPECT_EQ(rec->windows[1], (std::vector<std::string>{(tmp / "Q1-Q2-Bericht.docx").string()}));
  auto report = penmoro::doc::open(rec->windows[1][0]);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->body.back().text(), "Anhang");
  EXPECT_EQ(a.editor.doc.body[0].text(), "schon da");
  for (const auto& w : rec->windows) std::filesystem::remove(w[0]);
}

TEST_F(AppCommands, StoreCommandsNeedTheClient) {
  app::App a = make();
  const penmoro::doc::Doc before = a.editor.doc;
  for (std::string_view id : {"orbela.save", "orbela.open", "orbela.share", "orbela.account"}) a.run_command(ctx, id);
  EXPECT_TRUE(a.editor.doc == before);
  EXPECT_FALSE((a.shown<dialogs::CloudList>() != nullptr));
}

TEST_F(AppCommands, SpellingWordsAreIgnoredForTheWindow) {
  app::App a = make();
  a.run_command(ctx, "spell.ignore.Zelmar");
  EXPECT_EQ(a.speller.ignored.count("Zelmar"), 1u);
}

TEST_F(AppCommands, SaveWritesTheFileAndSaveAsAsksWhere) {
  const std::string path = write("Brief.txt", "Alt\n");
  app::App a = make(Launch{Launch::File{path}});
  type(a, "Neu ");
  a.run_command(ctx, "file.save");
  EXPECT_FALSE(a.editor.modified);
  EXPECT_EQ(testsupport::slurp(path).rfind("Neu Alt", 0), 0u);
  EXPECT_TRUE(dialogs->requests.empty());

  const auto target = dir.path / "Kopie.docx";
  dialogs->answers.push_back({target});
  a.run_command(ctx, "file.save_as");
  ASSERT_EQ(dialogs->requests.size(), 1u);
  EXPECT_EQ(dialogs->requests[0].options.file_name, "Brief.docx");
  EXPECT_TRUE(std::filesystem::exists(target));
  EXPECT_EQ(a.editor.path, target);
  // A cancelled dialog writes nothing and keeps the changes marked.
  type(a, "x");
  a.run_command(ctx, "file.save_as");
  EXPECT_TRUE(a.editor.modified);
}

}  // namespace

namespace {

// "Add to Dictionary" that cannot write the word list says, in the language of the moment,
// that the word is not kept; the word still counts as right for the rest of the run.
TEST_F(AppCommands, ALearnedWordThatCannotBeKeptIsNamedInTheStatusLine) {
  testsupport::EnvGuard env;
  const std::filesystem::path blocked = dir.path / "blocked";
  std::filesystem::create_directories(blocked);
  testsupport::spit(blocked / "tarvolo", "a file where the folder would go");
  env.set("XDG_DATA_HOME", blocked.c_str());
  penmoro::spell::reset();
  app::App a = make();
  EXPECT_EQ(a.run_command(ctx, "spell.learn.Zelmarwort"), appkit::Ran::done);
  const auto note = a.shown_note();
  ASSERT_TRUE(note);
  EXPECT_TRUE(note->starts_with("The word is not kept: ")) << *note;
  {
    LangGuard de(Lang::De);
    EXPECT_TRUE(a.shown_note()->starts_with("Das Wort wird nicht dauerhaft gespeichert: ")) << *a.shown_note();
  }
  // Written where it can be, nothing is said.
  env.set("XDG_DATA_HOME", (dir.path / "daten").c_str());
  app::App b = make();
  EXPECT_EQ(b.run_command(ctx, "spell.learn.Zelmarwort"), appkit::Ran::done);
  EXPECT_EQ(b.shown_note(), std::nullopt);
  penmoro::spell::reset();
}

}  // namespace
