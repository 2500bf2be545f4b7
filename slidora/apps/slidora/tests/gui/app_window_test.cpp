// The program's windows as a user meets them: the start window, documents named on the command
// line, a new deck of a design, a second start handing its file over, and the edited title.
#include <gtest/gtest.h>

#include <cstdio>
#include <variant>

#include "command/command.h"
#include "dialogs/dialogs.h"
#include "fenster/einzeln.h"
#include "slidora/model/design.h"
#include "testsupport/eventually.h"
#include "testsupport/program.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class AppWindow : public SlidoraWindowTest {};

TEST_F(AppWindow, TheStartWindowShowsTheDesignsOverABlankDeck) {
  open_app({});
  ASSERT_TRUE(loop_);
  run(6);
  ASSERT_TRUE(a().start);
  const gui::Image image = (shot("start"), last_shot_);
  ASSERT_GT(image.width, 0);
  // Every design has its tile, each showing its sample slide in its own colours.
  for (const auto& d : slidora::model::templates::designs()) {
    const gui::Rect tile = testsupport::item("start/" + std::string(d.name));
    EXPECT_GT(testsupport::colours(image, tile), 3u) << d.name;
  }
  EXPECT_TRUE(testsupport::cut_glyphs({{0, 0}, {1360, 860}}).empty());
  EXPECT_EQ(a().title, "Ohne Titel");

  // A click selects, the primary button makes the deck in the next frame.
  click_item("start/Papier");
  click_item("start/Erstellen");
  run(3);
  EXPECT_FALSE(a().start);
  EXPECT_EQ(a().prefs.design, "Papier");
  EXPECT_EQ(a().doc.deck.theme, slidora::model::templates::theme(slidora::model::templates::design("Papier")));
  shot("papier");
}

TEST_F(AppWindow, TwoPathsOpenTwoWindows) {
  const std::string first = deck_file("a.slidora", "Klar", 3);
  const std::string second = deck_file("b.slidora", "Nacht", 2);
  open_app({first, second});
  ASSERT_TRUE(loop_);
  run(10);
  EXPECT_FALSE(a().start);
  EXPECT_EQ(a().doc.path, std::filesystem::path(first));
  EXPECT_EQ(a().doc.deck.slides.size(), 3u);
  ASSERT_EQ(host().plaetze().size(), 1u);
  std::optional<std::filesystem::path> other;
  std::size_t slides = 0;
  ASSERT_TRUE(further(0, [&](app::App& b) {
    other = b.doc.path;
    slides = b.doc.deck.slides.size();
  }));
  EXPECT_EQ(other, std::filesystem::path(second));
  EXPECT_EQ(slides, 2u);
  EXPECT_EQ(loop_->context().viewports().size(), 2u);
  shot("zwei-fenster");
}

TEST_F(AppWindow, NeuStartsANewDeckOfTheDesign) {
  open_app({"--neu", "Nacht"});
  ASSERT_TRUE(loop_);
  run(6);
  EXPECT_FALSE(a().start);
  EXPECT_EQ(a().doc.deck.theme, slidora::model::templates::theme(slidora::model::templates::design("Nacht")));
  EXPECT_NE(a().doc.deck.theme, slidora::model::templates::theme(slidora::model::templates::design("Orbela")));
  EXPECT_TRUE(host().plaetze().empty());
  // The design is remembered for the next start.
  EXPECT_EQ(prefs::load(app::data_dir()).design, "Nacht");
  shot("neu-nacht");
  const gui::Rect slide = testsupport::item("slide");
  // The night design's dark page fills the slide's area.
  const std::uint8_t* p = last_shot_.pixel(static_cast<int>(slide.min.x) + 6, static_cast<int>(slide.max.y) - 6);
  EXPECT_LT(p[0] + p[1] + p[2], 3 * 80) << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
}

TEST_F(AppWindow, TheDarkAppearanceFromTheFirstFrame) {
  prefs::Prefs p;
  p.appearance = prefs::Appearance::Dark;
  prefs::save(app::data_dir(), p);
  open_app({"--neu", "Klar"});
  ASSERT_TRUE(loop_);
  run(4);
  shot("dunkel");
  const gui::Rect title = testsupport::item("title");
  const std::uint8_t* px = last_shot_.pixel(static_cast<int>(title.min.x) + 4, static_cast<int>(title.min.y) + 4);
  EXPECT_LT(px[0] + px[1] + px[2], 3 * 90) << int(px[0]) << "," << int(px[1]) << "," << int(px[2]);
}

TEST_F(AppWindow, TheTitleTellsOfAnEdit) {
  open_app({"--neu", "Klar"});
  ASSERT_TRUE(loop_);
  run(4);
  EXPECT_EQ(a().title, "Ohne Titel");
  a().doc.snapshot();
  a().doc.deck.slides.front().shapes.clear();
  run(3);
  EXPECT_EQ(a().title, "Ohne Titel (bearbeitet)");
  shot("bearbeitet");
  // Undo by its shortcut takes the edit back; the document stays changed.
  key(gui::Key::z, gui::Mods{.ctrl = true});
  EXPECT_FALSE(a().doc.deck.slides.front().shapes.empty());
  EXPECT_EQ(a().title, "Ohne Titel (bearbeitet)");
}

// A close asked for while the deck has unsaved changes asks first; "Abbrechen" leaves the window
// as it is.
TEST_F(AppWindow, ClosingKeepsAWindowWithUnsavedChanges) {
  open_app({"--neu", "Klar"});
  ASSERT_TRUE(loop_);
  run(4);
  a().doc.snapshot();
  loop_->context().send(gui::ViewportId::root(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
  run(4);
  ASSERT_TRUE(loop_->running());
  ASSERT_NE(host().haupt(), nullptr);
  ASSERT_TRUE(a().dialog && std::holds_alternative<dialogs::SavePrompt>(*a().dialog));
  EXPECT_TRUE(a().doc.dirty);
  shot("sichern-frage");
  click_item("dialog/Abbrechen");
  run(3);
  EXPECT_FALSE(a().dialog);
  EXPECT_TRUE(loop_->running());
  EXPECT_TRUE(a().doc.dirty);

  // Without changes the window closes and the preferences are written.
  const auto file = *app::data_dir() / "einstellungen.json";
  std::filesystem::remove(file);
  a().doc.dirty = false;
  loop_->context().send(gui::ViewportId::root(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
  run(6);
  EXPECT_FALSE(loop_->running());
  EXPECT_TRUE(std::filesystem::exists(file));
}

// "Nicht sichern" gives the changes up and the window closes; a failure shows in a message that
// Enter closes.
TEST_F(AppWindow, TheQuestionAndTheMessageAnswerTheirButtons) {
  open_app({"--neu", "Klar"});
  ASSERT_TRUE(loop_);
  run(4);
  a().commands.push_back(command::with_arg(command::OPEN_FILE, "/nicht/da.slidora"));
  loop_->context().request_repaint();
  run(4);
  ASSERT_TRUE(a().dialog && std::holds_alternative<dialogs::Message>(*a().dialog));
  shot("meldung");
  key(gui::Key::enter);
  run(3);
  EXPECT_FALSE(a().dialog);

  a().doc.snapshot();
  a().commands.emplace_back(command::APP_QUIT);
  loop_->context().request_repaint();
  run(4);
  ASSERT_TRUE(a().dialog && std::holds_alternative<dialogs::SavePrompt>(*a().dialog));
  click_item("dialog/Nicht sichern");
  run(6);
  EXPECT_FALSE(loop_->running());
}

// A second `slidora FILE` hands the file to the running instance, which opens it.
TEST_F(AppWindow, ASecondStartHandsItsFileToTheFirst) {
  testsupport::TempDir runtime("slidora-rt");
  env_.set("XDG_RUNTIME_DIR", runtime.path.c_str());
  auto first = fenster::einzeln::starte("slidora", {}, [] {});
  ASSERT_TRUE(first) << first.error().message;
  ASSERT_TRUE(first->instanz);
  open_app({});
  ASSERT_TRUE(loop_);
  fenster::einzeln::Instanz* instance = first->instanz.get();
  host().set_quelle([instance] { return instance->ereignisse(); });
  run(3);

  const std::string file = deck_file("Vortrag.slidora", "Klassisch", 4);
  // On the test's display, as a second start from its desktop: it hands over before any window.
  const std::string cmd = "env XDG_RUNTIME_DIR='" + runtime.path.string() + "' '" +
                          SLIDORA_PROGRAM + "' '" + file + "'";
  EXPECT_EQ(testsupport::run(cmd), 0);
  EXPECT_TRUE(testsupport::eventually([&] {
    run(1);
    return a().doc.path == std::filesystem::path(file);
  }));
  EXPECT_EQ(a().doc.deck.slides.size(), 4u);
  EXPECT_FALSE(a().start);
  host().set_quelle({});
  first->instanz.reset();
}

// Peers of the instance socket that go before their answer (one closes at once, one sends a
// start and closes without reading) must not end the running Slidora: it takes a proper
// hand-over after them.
TEST(HandOver, PeersThatLeaveEarlyDoNotEndTheRunningProgram) {
  testsupport::RunningProgram first(SLIDORA_PROGRAM, "slidora");
  ASSERT_TRUE(std::filesystem::exists(first.socket())) << first.end();
  ASSERT_TRUE(testsupport::leave_early(first.socket(), ""));
  ASSERT_TRUE(testsupport::leave_early(first.socket(), "orbela-instanz 1\n"));
  auto second = fenster::einzeln::starte(first.socket_folder(), "slidora", {}, [] {});
  ASSERT_TRUE(second) << second.error().message << "; the program " << first.end();
  EXPECT_TRUE(second->uebergeben) << "the program " << first.end();
  EXPECT_TRUE(first.running()) << first.end();
}

}  // namespace
