// The window's one dialog: failures reported in the message dialog, and the question about
// unsaved changes before the window closes, answered on the window's state.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/app.h"
#include "app/commands.h"
#include "app/dialogs.h"
#include "command/command.h"
#include "io/io.h"
#include "slidora/model/design.h"
#include "slidora/model/layout.h"
#include "slidora/model/shape.h"
#include "plattform/lang.h"
#include "plattform/zip/archive.h"
#include "search/command_search.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

namespace {

namespace fs = std::filesystem;
using app::App;
using dialogs::Choice;
using plattform::gui::ScriptedDialogs;

class Dialogs : public testing::Test {
 protected:
  Dialogs() { env_.set("ORBELA_SPRACHE", "de"); }

  // A window with a changed deck and scripted file dialogs.
  App make() {
    App a = App::with_args({}, tmp_.path / "Slidora");
    auto d = std::make_unique<ScriptedDialogs>();
    dialogs_ = d.get();
    a.dialogs = std::move(d);
    a.start.reset();
    a.doc.snapshot();
    a.doc.dirty = true;
    return a;
  }
  static const dialogs::Message* message(const App& a) {
    return a.dialog ? std::get_if<dialogs::Message>(&*a.dialog) : nullptr;
  }
  static const dialogs::SavePrompt* prompt(const App& a) {
    return a.dialog ? std::get_if<dialogs::SavePrompt>(&*a.dialog) : nullptr;
  }
  // Runs what the dialog queued, as the next frame does.
  void next_frame(App& a) {
    for (const std::string& id : std::exchange(a.commands, {})) a.run(ctx_, id);
  }

  testsupport::EnvGuard env_;
  testsupport::LangGuard lang_;
  testsupport::TempDir tmp_{"slidora-dialogs"};
  plattform::gui::Context ctx_{[] {}};
  ScriptedDialogs* dialogs_ = nullptr;
};

TEST_F(Dialogs, ClosingWithUnsavedChangesAsksFirst) {
  for (const char* id : {command::APP_QUIT, command::FILE_CLOSE}) {
    App a = make();
    a.run(ctx_, id);
    ASSERT_NE(prompt(a), nullptr) << id;
    EXPECT_EQ(prompt(a)->then, command::APP_QUIT) << id;
    EXPECT_FALSE(a.close_confirmed) << id;
    EXPECT_TRUE(a.doc.dirty) << id;
  }
}

// The window closes only after "Nicht sichern" or a save that succeeded.
TEST_F(Dialogs, TheQuestionsAnswersDecideWhetherTheWindowCloses) {
  const fs::path missing_folder = tmp_.path / "fehlt" / "Vortrag.slidora";
  const struct {
    const char* name;
    Choice choice;
    std::optional<fs::path> path;  // the document's file
    bool closes;
    bool dirty_after;
    bool prompt_stays;
    const char* says;  // the failure's message title, if any
  } cases[] = {
      {"nicht sichern", Choice::other, std::nullopt, true, false, false, ""},
      {"abbrechen", Choice::cancel, std::nullopt, false, true, false, ""},
      {"sichern", Choice::confirm, tmp_.path / "Vortrag.slidora", true, false, false, ""},
      {"sichern abgebrochen", Choice::confirm, std::nullopt, false, true, true, ""},
      {"sichern misslungen", Choice::confirm, missing_folder, false, true, false,
       "The presentation could not be saved."},
  };
  for (const auto& c : cases) {
    App a = make();
    if (c.path) a.doc.path = *c.path;
    a.run(ctx_, command::APP_QUIT);
    app::answer_dialog(a, c.choice);
    EXPECT_EQ(a.doc.dirty, c.dirty_after) << c.name;
    EXPECT_EQ(prompt(a) != nullptr, c.prompt_stays) << c.name;
    if (*c.says) {
      ASSERT_NE(message(a), nullptr) << c.name;
      EXPECT_EQ(message(a)->title, c.says) << c.name;
    } else {
      EXPECT_EQ(message(a), nullptr) << c.name;
    }
    next_frame(a);
    EXPECT_EQ(a.close_confirmed, c.closes) << c.name;
    if (c.path && c.closes) {
      EXPECT_TRUE(fs::exists(*c.path)) << c.name;
    }
    EXPECT_FALSE(fs::exists(missing_folder)) << c.name;
  }
}

TEST_F(Dialogs, AFailureIsAMessageThatReplacesTheOpenDialogAndAnyAnswerClosesIt) {
  for (const Choice choice : {Choice::confirm, Choice::cancel}) {
    App a = make();
    a.run(ctx_, command::APP_QUIT);
    a.run(ctx_, command::with_arg(command::OPEN_FILE, (tmp_.path / "fehlt.slidora").string()));
    ASSERT_NE(message(a), nullptr);
    EXPECT_EQ(message(a)->title, "The file cannot be read.");
    EXPECT_NE(dialogs::message_text(*message(a)).find("fehlt.slidora"), std::string::npos) << dialogs::message_text(*message(a));
    app::answer_dialog(a, choice);
    EXPECT_FALSE(a.dialog);
    EXPECT_TRUE(a.commands.empty());
    EXPECT_FALSE(a.notice);
  }
}

// Why a file did not open is worded when it is shown, in every language: the readers' failures
// are keys of the catalogue, not German sentences.
TEST_F(Dialogs, WhyAFileDidNotOpenIsToldInTheLanguageShownIn) {
  const auto pptx = io::read_document("x.pptx", "not an archive");
  const auto own = io::read_document("x.slidora", "not an archive");
  ASSERT_FALSE(pptx);
  ASSERT_FALSE(own);
  const struct {
    plattform::Lang lang;
    const char* pptx;
    const char* own;
  } cases[] = {
      {plattform::Lang::De, "Die Datei ist keine PowerPoint-Präsentation.", "Die Datei ist keine Slidora-Präsentation."},
      {plattform::Lang::En, "The file is not a PowerPoint presentation.", "The file is not a Slidora presentation."},
      {plattform::Lang::Pl, "Plik nie jest prezentacją PowerPoint.", "Plik nie jest prezentacją Slidora."},
  };
  for (const auto& c : cases) {
    plattform::set_interface_lang(c.lang);
    EXPECT_EQ(dialogs::message_text(dialogs::Message{.text = pptx.error().key}), c.pptx);
    EXPECT_EQ(dialogs::message_text(dialogs::Message{.text = own.error().key}), c.own);
  }
}

// A picture file that cannot be read is told in the language the message is shown in, the
// file named, never as the reader's own English line.
TEST_F(Dialogs, APictureThatCannotBeReadIsToldInTheLanguageShownIn) {
  App a = make();
  const fs::path folder = tmp_.path / "Bild.png";
  fs::create_directories(folder);
  plattform::set_interface_lang(plattform::Lang::De);
  const std::size_t shapes = a.doc.deck.slides[0].shapes.size();
  (void)app::insert_picture_file(a, folder);
  EXPECT_EQ(a.doc.deck.slides[0].shapes.size(), shapes);
  const dialogs::Message* m = message(a);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(dialogs::message_text(*m), "„Bild.png“ ist keine gewöhnliche Datei.");
  plattform::set_interface_lang(plattform::Lang::En);
  EXPECT_EQ(dialogs::message_text(*m), "“Bild.png” is not an ordinary file.");
}

// A PowerPoint file cut short (the archive's start without its end) and one whose main part is
// broken are damaged, told as such in the language shown in, with the part named once.
TEST_F(Dialogs, ADamagedPowerPointFileIsToldAsDamaged) {
  const auto cut = io::read_document("x.pptx", std::string("PK\x03\x04\x14\x00\x00\x00", 8) + std::string(200, 'x'));
  auto w = plattform::zip::Writer::create();
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->add("ppt/presentation.xml", "<p:presentation>&</p:presentation>"));
  const auto bytes = w->finish();
  ASSERT_TRUE(bytes);
  const auto broken = io::read_document("x.pptx", *bytes);
  ASSERT_FALSE(cut);
  ASSERT_FALSE(broken);
  EXPECT_EQ(cut.error().kind, plattform::ErrorKind::Damaged);
  ASSERT_EQ(broken.error().args, std::vector<std::string>{"presentation.xml"});
  const struct {
    plattform::Lang lang;
    const char* cut;
    const char* broken;
  } cases[] = {
      {plattform::Lang::De, "Die PowerPoint-Datei ist beschädigt und lässt sich nicht vollständig lesen.",
       "Die PowerPoint-Datei ist beschädigt (presentation.xml)."},
      {plattform::Lang::En, "The PowerPoint file is damaged and cannot be read in full.",
       "The PowerPoint file is damaged (presentation.xml)."},
      {plattform::Lang::Tr, "PowerPoint dosyası hasarlı ve tamamı okunamıyor.", "PowerPoint dosyası hasarlı (presentation.xml)."},
  };
  for (const auto& c : cases) {
    plattform::set_interface_lang(c.lang);
    EXPECT_EQ(dialogs::message_text(dialogs::Message{.text = cut.error().key}), c.cut);
    EXPECT_EQ(dialogs::message_text(dialogs::Message{.text = broken.error().key, .text_value = broken.error().args[0]}),
              c.broken);
  }
}

TEST_F(Dialogs, AMessageIsShownInTheInterfaceLanguage) {
  const dialogs::Message failed{.title = "“{}” cannot be opened.",
                                .text = "The file is not a Slidora presentation.",
                                .title_value = "a.slidora"};
  const dialogs::Message unknown{.title = "Kein bekannter Text", .text = "{}", .text_value = "Einzelheit"};
  const struct {
    plattform::Lang lang;
    const dialogs::Message* m;
    const char* title;
    const char* text;
  } cases[] = {
      {plattform::Lang::De, &failed, "„a.slidora“ lässt sich nicht öffnen.", "Die Datei ist keine Slidora-Präsentation."},
      {plattform::Lang::En, &failed, "“a.slidora” cannot be opened.", "The file is not a Slidora presentation."},
      {plattform::Lang::Pl, &failed, "Nie można otworzyć „a.slidora”.", "Plik nie jest prezentacją Slidora."},
      {plattform::Lang::En, &unknown, "Kein bekannter Text", "Einzelheit"},
  };
  for (const auto& c : cases) {
    plattform::set_interface_lang(c.lang);
    EXPECT_EQ(dialogs::message_title(*c.m), c.title);
    EXPECT_EQ(dialogs::message_text(*c.m), c.text);
  }
}

}  // namespace

namespace {

TEST(CommandQuery, TheHighlightStaysWithinTheShownHits) {
  const struct {
    std::size_t selected;
    bool changed, down, up;
    std::size_t shown;
    std::size_t after;
  } cases[] = {
      {0, false, true, false, 9, 1},  {8, false, true, false, 9, 8},  {2, false, true, false, 3, 2},
      {0, false, false, true, 9, 0},  {4, false, false, true, 9, 3},  {5, true, false, false, 9, 0},
      {5, true, true, false, 9, 1},   {0, false, true, false, 0, 0},
  };
  for (const auto& c : cases) {
    dialogs::CommandQuery q{.query = "x", .selected = c.selected};
    dialogs::move_selection(q, c.changed, c.down, c.up, c.shown);
    EXPECT_EQ(q.selected, c.after) << c.selected << " " << c.changed << c.down << c.up << " of " << c.shown;
  }
}

TEST_F(Dialogs, TheCommandSearchRunsTheHighlightedHit) {
  App a = make();
  a.run(ctx_, command::HELP_SEARCH);
  ASSERT_TRUE(a.dialog && std::holds_alternative<dialogs::CommandQuery>(*a.dialog));

  // No hit: Enter leaves the dialog open and runs nothing.
  std::get<dialogs::CommandQuery>(*a.dialog).query = "qqqqxyz";
  app::answer_dialog(a, Choice::confirm);
  ASSERT_TRUE(a.dialog && std::holds_alternative<dialogs::CommandQuery>(*a.dialog));
  EXPECT_TRUE(a.commands.empty());

  const std::vector<search::Hit> hits = search::find("folie");
  ASSERT_GE(hits.size(), 2u);
  std::get<dialogs::CommandQuery>(*a.dialog) = {.query = "folie", .selected = 1};
  app::answer_dialog(a, Choice::confirm);
  EXPECT_FALSE(a.dialog);
  EXPECT_EQ(a.commands, std::vector<std::string>{hits[1].id});

  // Escape runs nothing.
  a.commands.clear();
  a.run(ctx_, command::HELP_SEARCH);
  std::get<dialogs::CommandQuery>(*a.dialog).query = "folie";
  app::answer_dialog(a, Choice::cancel);
  EXPECT_FALSE(a.dialog);
  EXPECT_TRUE(a.commands.empty());
}

}  // namespace

namespace {

// A deck whose first slide has a shape, that shape selected, with `link`.
App linked(App a, std::optional<std::string> link) {
  a.doc.deck = slidora::model::templates::new_deck("Orbela", "", "2026-12-17 10:00:00");
  a.current = 0;
  slidora::model::Shape& s = a.doc.deck.slides[0].shapes.at(0);
  s.link = std::move(link);
  a.selection = {s.id};
  a.doc.undo.clear();
  return a;
}

TEST_F(Dialogs, TheLinkDialogSetsOrRemovesTheLinkAsOneStep) {
  const struct {
    const char* name;
    std::optional<std::string> before;
    std::string typed;
    Choice choice;
    bool shape_gone;
    std::optional<std::string> after;
    std::size_t steps;
  } cases[] = {
      {"neu", std::nullopt, "zelmar.de", Choice::confirm, false, "https://zelmar.de", 1},
      {"post", std::nullopt, "a@zelmar.de", Choice::confirm, false, "mailto:a@zelmar.de", 1},
      {"gleich", "https://zelmar.de", "https://zelmar.de", Choice::confirm, false, "https://zelmar.de", 0},
      {"geleert", "https://zelmar.de", "  ", Choice::confirm, false, std::nullopt, 1},
      {"entfernen", "https://zelmar.de", "https://zelmar.de", Choice::other, false, std::nullopt, 1},
      {"abbrechen", "https://zelmar.de", "x.de", Choice::cancel, false, "https://zelmar.de", 0},
      {"form weg", std::nullopt, "zelmar.de", Choice::confirm, true, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    App a = linked(make(), c.before);
    const std::uint64_t id = a.selection.front();
    a.run(ctx_, command::INSERT_LINK);
    ASSERT_TRUE(a.dialog && std::holds_alternative<dialogs::Link>(*a.dialog)) << c.name;
    auto& d = std::get<dialogs::Link>(*a.dialog);
    EXPECT_EQ(d.address, c.before.value_or("")) << c.name;
    EXPECT_EQ(d.shape, id) << c.name;
    d.address = c.typed;
    if (c.shape_gone) a.doc.deck.slides[0].shapes.erase(a.doc.deck.slides[0].shapes.begin());
    app::answer_dialog(a, c.choice);
    EXPECT_FALSE(a.dialog) << c.name;
    EXPECT_EQ(a.doc.undo.size(), c.steps) << c.name;
    if (!c.shape_gone) {
      EXPECT_EQ(a.doc.deck.slides[0].shapes[0].link, c.after) << c.name;
    }
  }
  // Nothing selected: no dialog.
  App a = linked(make(), std::nullopt);
  a.selection.clear();
  a.run(ctx_, command::INSERT_LINK);
  EXPECT_FALSE(a.dialog);
}

}  // namespace

namespace {

// "Zeiten behalten" sets each recorded slide's own advance time, rounded to tenths, in one undo
// step; a slide deleted meanwhile is skipped; "Nicht behalten" keeps nothing.
TEST_F(Dialogs, ARehearsalsTimesAreKeptOnlyWhenAsked) {
  for (const Choice c : {Choice::confirm, Choice::cancel}) {
    App a = make();
    a.doc.deck = slidora::model::templates::new_deck("Orbela", "", "2026-12-17 10:00:00");
    slidora::model::templates::add_slide(a.doc.deck, a.doc.deck.slides[0].layout, 1);
    const std::uint64_t first = a.doc.deck.slides[0].id, second = a.doc.deck.slides[1].id;
    const std::size_t steps = a.doc.undo.size();
    a.dialog = dialogs::RehearsalFinished{{{first, 12.34f}, {second, 3.06f}, {999, 1.0f}}};
    app::answer_dialog(a, c);
    EXPECT_FALSE(a.dialog);
    if (c == Choice::confirm) {
      EXPECT_EQ(a.doc.deck.slides[0].transition.after, std::optional<float>(12.3f));
      ASSERT_TRUE(a.doc.deck.slides[1].transition.after);
      EXPECT_NEAR(*a.doc.deck.slides[1].transition.after, 3.1f, 1e-5);
      EXPECT_EQ(a.doc.undo.size(), steps + 1);
    } else {
      EXPECT_FALSE(a.doc.deck.slides[0].transition.after);
      EXPECT_EQ(a.doc.undo.size(), steps);
    }
  }
}

}  // namespace
