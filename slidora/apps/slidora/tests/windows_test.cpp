// The about and settings windows as state: the commands that open them, the about window's
// animation values and acknowledgements, the settings pages' sizes and language names.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "about/about.h"
#include "about/credits.h"
#include "app/app.h"
#include "app/window.h"
#include "command/command.h"
#include "slidora/i18n/i18n.h"
#include "plattform/gui/viewport.h"
#include "settings/settings_window.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"
#include "testsupport/needs.h"

namespace {

using app::App;
namespace gui = plattform::gui;

class WindowCommands : public testing::Test {
 protected:
  WindowCommands() { env_.set("ORBELA_SPRACHE", "de"); }
  App make() {
    App a = App::with_args({}, tmp_.path / "Slidora");
    a.start.reset();
    return a;
  }
  testsupport::EnvGuard env_;
  testsupport::LangGuard lang_;
  testsupport::TempDir tmp_{"slidora-windows"};
  gui::Context ctx_{[] {}};
};

TEST_F(WindowCommands, AboutOpensAndAgainStartsAfresh) {
  App a = make();
  EXPECT_FALSE(a.about);
  a.run(ctx_, command::APP_ABOUT);
  ASSERT_TRUE(a.about);
  EXPECT_FALSE(a.about->credits);
  EXPECT_FALSE(a.about->closed);
  EXPECT_FALSE(a.about->opened_at);  // its own window's first frame starts the animation
  EXPECT_FALSE(a.about->icon);  // no graphics here: the picture is left out, nothing else
  EXPECT_EQ(about::window_size(*a.about).y, 340);
  a.about->credits = true;
  EXPECT_EQ(about::window_size(*a.about).x, 420);
  EXPECT_EQ(about::window_size(*a.about).y, 520);
  // The command again: a new state, acknowledgements hidden.
  a.run(ctx_, command::APP_ABOUT);
  ASSERT_TRUE(a.about);
  EXPECT_FALSE(a.about->credits);
}

// The window options are held for the whole run: they keep only the size the window system
// takes; the about window draws the large picture when it opens.
TEST(WindowIcon, TheWindowKeepsOnlyTheSmallOne) {
  const gui::WindowOptions o = app::window_options();
  ASSERT_TRUE(o.icon);
  EXPECT_EQ(o.icon->width, gui::WINDOW_ICON_SIDE);
  EXPECT_EQ(o.icon->height, gui::WINDOW_ICON_SIDE);
  EXPECT_EQ(o.icon->rgba.size(), 128u * 128u * 4u);
  const gui::Image large = app::icon_image();
  EXPECT_EQ(large.width, 512);
  EXPECT_EQ(large.height, 512);
}

TEST_F(WindowCommands, SettingsAndAccountOpenOnTheirPages) {
  App a = make();
  EXPECT_FALSE(a.settings_open);
  const struct {
    const char* command;
    settings::Page page;
    gui::Vec2 size;
  } cases[] = {
      {command::APP_ACCOUNT, settings::Page::Account, {620, 560}},
      {command::APP_SETTINGS, settings::Page::General, {480, 384}},  // while open: switches
      {command::APP_ACCOUNT, settings::Page::Account, {620, 560}},
  };
  for (const auto& c : cases) {
    a.run(ctx_, c.command);
    EXPECT_TRUE(a.settings_open) << c.command;
    EXPECT_EQ(a.settings_page, c.page) << c.command;
    EXPECT_EQ(settings::window_size(a.settings_page).x, c.size.x) << c.command;
    EXPECT_EQ(settings::window_size(a.settings_page).y, c.size.y) << c.command;
  }
  // Opening changes no preference.
  EXPECT_EQ(a.prefs, prefs::Prefs{});
}

TEST(AboutAnimation, TextsIconAndGlowArriveOnTime) {
  const gui::Color text = gui::Color::rgb(0x1D, 0x1D, 0x1F);
  // At the start everything is transparent; each text is whole half a second after its start.
  EXPECT_EQ(about::text_colour(text, 0, 0.1).a, 0);
  EXPECT_EQ(about::text_colour(text, 0, 0.3), gui::Color::transparent());
  EXPECT_EQ(about::text_colour(text, 0.8, 0.3), text);
  EXPECT_LT(about::text_colour(text, 0.7, 0.3).a, 255);
  EXPECT_GT(about::text_colour(text, 0.7, 0.3).a, 200);
  EXPECT_EQ(about::text_colour(text, 5, 0.3), text);

  const gui::Vec2 centre{210, 104};
  const about::IconPlace first = about::icon_place(0, centre);
  EXPECT_FLOAT_EQ(first.side, 108 * 0.92f);
  EXPECT_FLOAT_EQ(first.centre.y, 110);
  EXPECT_EQ(first.tint, 0);
  const about::IconPlace done = about::icon_place(0.55, centre);
  EXPECT_FLOAT_EQ(done.side, 108);
  EXPECT_FLOAT_EQ(done.centre.y, 104);
  EXPECT_EQ(done.tint, 255);

  const gui::Color accent = about::colours(false).accent;
  EXPECT_EQ(about::glow(0, 0, accent).colour, gui::Color::transparent());
  EXPECT_FLOAT_EQ(about::glow(0, 1, accent).radius, 46);
  EXPECT_FLOAT_EQ(about::glow(39, 1, accent).radius, 46 + 2.6f * 39);
  // Full strength from 0.9 s: the innermost circle at 40 × 0.0016 of the accent.
  EXPECT_EQ(about::glow(0, 0.9, accent).colour, about::fade(accent, 40 * 0.0016));
  EXPECT_EQ(about::glow(0, 0.9, accent).colour, about::glow(0, 3, accent).colour);
  EXPECT_NE(about::glow(0, 0.5, accent).colour, about::glow(0, 0.9, accent).colour);
}

TEST(AboutAnimation, FadeRoundsHalfUpAndEaseHoldsItsEnds) {
  EXPECT_EQ(about::fade(gui::Color::premultiplied(255, 100, 3, 255), 0.5), gui::Color::premultiplied(128, 50, 2, 128));
  EXPECT_EQ(about::fade(gui::Color::rgb(10, 20, 30), 1), gui::Color::rgb(10, 20, 30));
  EXPECT_DOUBLE_EQ(about::ease(-1), 0);
  EXPECT_DOUBLE_EQ(about::ease(0.5), 0.875);
  EXPECT_DOUBLE_EQ(about::ease(2), 1);
}

TEST(AboutAnimation, DarkColoursDifferInEverySlot) {
  const about::Colours l = about::colours(false), d = about::colours(true);
  EXPECT_EQ(l.accent, gui::Color::rgb(0xD9, 0x82, 0x2B));
  EXPECT_EQ(d.accent, gui::Color::rgb(0xF0, 0x9A, 0x40));
  EXPECT_EQ(d.window, gui::Color::rgb(0x2A, 0x2A, 0x2D));
  EXPECT_NE(l.text, d.text);
  EXPECT_NE(l.line, d.line);
  EXPECT_NE(l.control, d.control);
}

// Every library row names a Debian package that is installed here and, where it is a shared
// library, one that this process (linked like the program) has loaded.
TEST(Credits, NameTheLibrariesThisBuildLoads) {
  std::ifstream status("/var/lib/dpkg/status");
  TESTSUPPORT_NEEDS(status.good()) << "no package database";
  std::set<std::string> installed;
  std::string line, package;
  while (std::getline(status, line)) {
    if (line.starts_with("Package: ")) package = line.substr(9);
    if (line.starts_with("Status: ") && line.ends_with(" installed")) installed.insert(package);
  }
  std::ifstream maps_file("/proc/self/maps");
  std::stringstream maps;
  maps << maps_file.rdbuf();
  const auto all = about::credits();
  ASSERT_GE(all.size(), 20u);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const about::Credit& c = all[i];
    EXPECT_FALSE(c.name.empty());
    EXPECT_FALSE(c.author.empty()) << c.name;
    // Only the system's fonts, last, have no licence and no package.
    EXPECT_EQ(c.licence.empty(), i + 1 == all.size()) << c.name;
    if (c.package.empty()) continue;
    EXPECT_TRUE(installed.contains(std::string(c.package))) << c.name << ": " << c.package;
    if (!c.library.empty()) {
      EXPECT_NE(maps.str().find("/" + std::string(c.library)), std::string::npos) << c.name << ": " << c.library;
    }
  }
}

TEST(Credits, LinesFollowTheLanguageNamesStay) {
  testsupport::LangGuard guard;
  const about::Credit& sdl = about::credits()[1];
  ASSERT_EQ(sdl.name, "SDL2");
  slidora::i18n::set_lang(plattform::Lang::De);
  EXPECT_EQ(about::credit_line(sdl), "Sam Lantinga und Mitwirkende, zlib-Lizenz");
  slidora::i18n::set_lang(plattform::Lang::En);
  EXPECT_EQ(about::credit_line(sdl), "Sam Lantinga and contributors, zlib License");
  // Every author and licence has its English text.
  for (const about::Credit& c : about::credits()) {
    const std::string english = about::credit_line(c);
    if (c.author.find(" und ") != std::string_view::npos || c.author.starts_with("Di") ||
        c.author.starts_with("Das ") || c.author.starts_with("Schriften")) {
      EXPECT_EQ(english.find(std::string(c.author)), std::string::npos) << c.name << ": " << english;
    }
    if (c.licence.find("Lizenz") != std::string_view::npos || c.licence.find(" oder ") != std::string_view::npos) {
      EXPECT_EQ(english.find(std::string(c.licence)), std::string::npos) << c.name << ": " << english;
    }
  }
  EXPECT_EQ(about::credit_line(about::credits().back()), "System fonts, not included");
}

TEST(SettingsPages, LanguagesInTheirOwnNames) {
  testsupport::LangGuard guard;
  slidora::i18n::set_lang(plattform::Lang::En);
  EXPECT_EQ(settings::language_name(plattform::Lang::De), "Deutsch");
  EXPECT_EQ(settings::language_name(plattform::Lang::En), "English");
  EXPECT_EQ(settings::language_name(plattform::Lang::Tr), "Türkçe");
  EXPECT_EQ(settings::language_name(plattform::Lang::Pl), "Polski");
  EXPECT_EQ(settings::language_name(static_cast<plattform::Lang>(7)), "Deutsch");
}

}  // namespace
