// The about and settings windows beside a document window, the start screen's design choice
// and the notices bar, as a user meets them (shots in German and English).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>

#include "about/about.h"
#include "command/command.h"
#include "dialogs/dialogs.h"
#include "slidora/model/design.h"
#include "plattform/files.h"
#include "testsupport/display.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class WindowsWindow : public SlidoraWindowTest {
 protected:
  gui::ViewportId about_id() const { return gui::ViewportId::derive("about", gui::ViewportId::root().value); }
  gui::ViewportId settings_id() const { return gui::ViewportId::derive("settings", gui::ViewportId::root().value); }
  bool shown(gui::ViewportId id) {
    const auto v = loop_->context().viewports();
    return std::find(v.begin(), v.end(), id) != v.end();
  }
  gui::Vec2 inner(gui::ViewportId id) {
    const auto info = loop_->context().viewport_info(id);
    if (!info || !info->inner_rect) return {0, 0};
    return {info->inner_rect->max.x - info->inner_rect->min.x, info->inner_rect->max.y - info->inner_rect->min.y};
  }
  void click_in(gui::ViewportId id, const std::string& path, int clicks = 1) {
    click(testsupport::centre(testsupport::item(path)), clicks, id);
  }
  std::string prefs_file() {
    auto text = plattform::read_file(tmp_.path / ".config" / "Slidora" / "einstellungen.json");
    return text ? *text : std::string();
  }
  // Frames until the about window's opening animation is over: it runs on the fixed frame
  // time of the window's frames, so a number of frames ends it.
  void past_the_animation() {
    for (int i = 0; i < 400 && a().about && a().about->elapsed < about::ANIMATION_SECONDS + 0.1; ++i) run(1);
    run(3);
  }
  void about_window(const std::string& lang, bool dark = false) {
    open_app({"--neu", "Klar"});
    ASSERT_TRUE(loop_);
    run(4);
    if (dark) a().prefs.appearance = prefs::Appearance::Dark;
    a().commands.emplace_back(command::APP_ABOUT);
    run(4);
    ASSERT_TRUE(a().about);
    ASSERT_TRUE(shown(about_id()));
    past_the_animation();
    const gui::Image image = (shot("about-" + lang, about_id()), last_shot_);
    EXPECT_EQ(image.width, 420);
    EXPECT_EQ(image.height, 340);
    // The panel's colour in a corner; the picture's orange tile over the glow, and the texts.
    const gui::Color panel = dark ? gui::Color::rgb(0x2A, 0x2A, 0x2D) : gui::Color::rgb(255, 255, 255);
    const std::uint8_t* corner = image.pixel(400, 330);
    EXPECT_EQ(gui::Color::rgb(corner[0], corner[1], corner[2]), panel);
    EXPECT_GT(testsupport::ink(image, {{170, 64}, {250, 144}}, panel), 0.5);
    EXPECT_GT(testsupport::ink(image, {{150, 176}, {270, 300}}, panel), 0.02);
  }
};

TEST_F(WindowsWindow, TheAboutWindowShowsItsAcknowledgementsAndClosesOnItsOwnEscape) {
  about_window("de");
  ASSERT_TRUE(a().about);
  EXPECT_TRUE(a().about->icon);
  click_in(about_id(), "about/Danksagungen");
  ASSERT_TRUE(a().about);
  EXPECT_TRUE(a().about->credits);
  run(4);
  EXPECT_EQ(inner(about_id()).y, 520);
  const gui::Image image = (shot("about-credits-de", about_id()), last_shot_);
  EXPECT_EQ(image.height, 520);
  EXPECT_GT(testsupport::ink(image, {{40, 350}, {380, 500}}, gui::Color::rgb(255, 255, 255)), 0.03);
  EXPECT_TRUE(testsupport::item("about/credits").width() > 0);
  // The button now hides them again.
  click_in(about_id(), "about/Danksagungen ausblenden");
  EXPECT_FALSE(a().about->credits);
  run(4);
  EXPECT_EQ(inner(about_id()).y, 340);

  // Escape in the document window leaves it; Escape in the about window closes it.
  key(gui::Key::escape);
  EXPECT_TRUE(a().about);
  EXPECT_TRUE(shown(about_id()));
  key(gui::Key::escape, {}, about_id());
  run(4);
  EXPECT_FALSE(a().about);
  EXPECT_FALSE(shown(about_id()));
  EXPECT_TRUE(loop_->running());
}

// Each document window has its own about window; closing one leaves the other.
TEST_F(WindowsWindow, TwoDocumentWindowsHaveAnAboutWindowEach) {
  open_app({deck_file("a.slidora", "Klar"), deck_file("b.slidora", "Nacht")});
  ASSERT_TRUE(loop_);
  run(10);
  ASSERT_EQ(host().plaetze().size(), 1u);
  const gui::ViewportId second = host().plaetze()[0].id;
  const gui::ViewportId second_about = gui::ViewportId::derive("about", second.value);
  ASSERT_NE(second_about, about_id());
  a().commands.emplace_back(command::APP_ABOUT);
  ASSERT_TRUE(further(0, [](app::App& b) { b.commands.emplace_back(command::APP_ABOUT); }));
  run(6);
  EXPECT_TRUE(shown(about_id()));
  EXPECT_TRUE(shown(second_about));
  key(gui::Key::escape, {}, second_about);
  run(6);
  EXPECT_TRUE(shown(about_id()));
  EXPECT_FALSE(shown(second_about));
  EXPECT_TRUE(a().about);
  bool open = true;
  ASSERT_TRUE(further(0, [&](app::App& b) { open = b.about.has_value(); }));
  EXPECT_FALSE(open);
}

// A damaged file opened beside a document gets a window of its own only to say that it cannot
// be opened: once that is answered the window goes, and the first one stays as it was.
TEST_F(WindowsWindow, ADamagedFileLeavesNoEmptyWindowBehind) {
  const std::filesystem::path damaged = tmp_.path / "kaputt.pptx";
  ASSERT_TRUE(plattform::atomic_write(damaged, std::string("PK\x03\x04") + " kein Archiv"));
  open_app({deck_file("a.slidora", "Klar"), damaged.string()});
  ASSERT_TRUE(loop_);
  for (int i = 0; i < 40 && host().plaetze().empty(); ++i) run(1);
  ASSERT_EQ(host().plaetze().size(), 1u);
  const gui::ViewportId second = host().plaetze()[0].id;
  bool said = false;
  for (int i = 0; i < 60 && !said; ++i) {
    run(1);
    (void)further(0, [&](app::App& b) { said = b.dialog && std::holds_alternative<dialogs::Message>(*b.dialog); });
  }
  ASSERT_TRUE(said) << "the window says why the file cannot be opened";
  shot("damaged-file-message", second);
  key(gui::Key::enter, {}, second);
  for (int i = 0; i < 20 && !host().plaetze().empty(); ++i) run(1);
  EXPECT_TRUE(host().plaetze().empty()) << "no empty window stays";
  EXPECT_TRUE(loop_->running());
  EXPECT_TRUE(a().doc.path);
}

TEST_F(WindowsWindow, TheAboutWindowInEnglishWithItsLibraries) {
  env_.set("ORBELA_SPRACHE", "en");
  about_window("en-dark", true);
  click_in(about_id(), "about/Acknowledgements");
  run(4);
  shot("about-credits-en", about_id());
  // Ctrl+W closes it too.
  key(gui::Key::w, gui::Mods{.ctrl = true}, about_id());
  run(4);
  EXPECT_FALSE(a().about);
  EXPECT_TRUE(loop_->running());
}

TEST_F(WindowsWindow, TheSettingsWindowEditsAndSavesThePreferences) {
  open_app({"--neu", "Klar"});
  ASSERT_TRUE(loop_);
  run(4);
  key(gui::Key::comma, gui::Mods{.ctrl = true});
  send(gui::Event::key_event(gui::Key::unknown, false, {}));
  run(4);
  ASSERT_TRUE(a().settings_open);
  EXPECT_EQ(a().settings_page, settings::Page::General);
  ASSERT_TRUE(shown(settings_id()));
  EXPECT_EQ(inner(settings_id()).x, 480);
  EXPECT_EQ(inner(settings_id()).y, 384);
  shot("settings-de", settings_id());

  // "Dunkel" is stored at once; choosing it again saves nothing.
  click_in(settings_id(), "settings/general/Dunkel");
  EXPECT_EQ(a().prefs.appearance, prefs::Appearance::Dark);
  EXPECT_NE(prefs_file().find("\"appearance\": \"Dark\""), std::string::npos) << prefs_file();
  std::filesystem::remove(tmp_.path / ".config" / "Slidora" / "einstellungen.json");
  click_in(settings_id(), "settings/general/Dunkel");
  EXPECT_EQ(prefs_file(), "");

  // Every keystroke in the name is saved; a quotation mark is written escaped.
  click_in(settings_id(), "settings/general/author");
  send(gui::Event::text_event("x"), 3, settings_id());
  EXPECT_EQ(a().prefs.author, "x");
  send(gui::Event::text_event("\"y"), 3, settings_id());
  EXPECT_EQ(a().prefs.author, "x\"y");
  EXPECT_NE(prefs_file().find("\"author\": \"x\\\"y\""), std::string::npos) << prefs_file();

  // A design from the list keeps its own name.
  click_in(settings_id(), "settings/general/design");
  click_in(settings_id(), "settings/general/Nacht");
  EXPECT_EQ(a().prefs.design, "Nacht");
  EXPECT_NE(prefs_file().find("\"design\": \"Nacht\""), std::string::npos);

  // English from the language list switches the interface and is stored.
  click_in(settings_id(), "settings/general/sprache");
  click_in(settings_id(), "settings/general/English");
  EXPECT_EQ(a().lang, plattform::Lang::En);
  EXPECT_NE(prefs_file().find("\"lang\": \"en\""), std::string::npos);
  // The language that is already on changes nothing and saves nothing.
  std::filesystem::remove(tmp_.path / ".config" / "Slidora" / "einstellungen.json");
  click_in(settings_id(), "settings/general/sprache");
  click_in(settings_id(), "settings/general/English");
  EXPECT_EQ(a().lang, plattform::Lang::En);
  EXPECT_EQ(prefs_file(), "");
  run(4);
  shot("settings-en-dark", settings_id());
  // The appearance's first segment is named shortly in English: "System".
  click_in(settings_id(), "settings/general/System");
  EXPECT_EQ(a().prefs.appearance, prefs::Appearance::System);

  // The account page is larger; back on the general page the window shrinks in that frame.
  click_in(settings_id(), "settings/Account");
  EXPECT_EQ(a().settings_page, settings::Page::Account);
  run(4);
  EXPECT_EQ(inner(settings_id()).x, 620);
  EXPECT_EQ(inner(settings_id()).y, 560);
  click_in(settings_id(), "settings/General");
  EXPECT_EQ(a().settings_page, settings::Page::General);
  EXPECT_EQ(inner(settings_id()).y, 384);

  // Escape while the name is typed in closes the window and keeps what was typed and saved.
  click_in(settings_id(), "settings/general/author");
  send(gui::Event::text_event("z"), 3, settings_id());
  EXPECT_EQ(a().prefs.author, "x\"yz");
  const std::string saved = prefs_file();
  key(gui::Key::escape, {}, settings_id());
  run(4);
  EXPECT_FALSE(a().settings_open);
  EXPECT_FALSE(shown(settings_id()));
  EXPECT_EQ(prefs_file(), saved);
  EXPECT_EQ(a().prefs.author, "x\"yz");
}

TEST_F(WindowsWindow, TheStartScreenCreatesOnDoubleClickEnterAndKeepsTheDeckOnEscape) {
  look::forget_items();
  open_app({});
  ASSERT_TRUE(loop_);
  run(6);
  ASSERT_TRUE(a().start);
  shot("start-de");
  EXPECT_TRUE(testsupport::item("start/Öffnen …").width() > 0);
  EXPECT_FALSE(look::item("start/Zuletzt geöffnet"));

  // The interface style is saved at once, also when the screen is then left.
  click_item("start/PowerPoint (Menüband)");
  EXPECT_TRUE(a().prefs.ribbon);
  EXPECT_TRUE(a().prefs.asked_layout);
  EXPECT_NE(prefs_file().find("\"ribbon\": true"), std::string::npos);
  EXPECT_NE(prefs_file().find("\"asked_layout\": true"), std::string::npos);
  key(gui::Key::escape);
  EXPECT_FALSE(a().start);
  EXPECT_TRUE(a().prefs.ribbon);

  // A double click on the third card makes a "Klassisch" deck at once.
  a().commands.emplace_back(command::FILE_NEW);
  run(4);
  ASSERT_TRUE(a().start);
  // The two presses come half a second of the toolkit's clock apart (30 frames of its fixed
  // frame time), as on a loaded machine: the system's count makes it a double click, not the
  // toolkit's clock.
  {
    const gui::Vec2 at = testsupport::centre(testsupport::item("start/Klassisch"));
    move(at);
    send(gui::Event::button_event(gui::PointerButton::primary, true, at, 1), 1);
    send(gui::Event::button_event(gui::PointerButton::primary, false, at, 1), 1);
    ASSERT_GT(frame_seconds_, 0.0f);
    run(static_cast<int>(0.5 / frame_seconds_));
    send(gui::Event::button_event(gui::PointerButton::primary, true, at, 2), 1);
    send(gui::Event::button_event(gui::PointerButton::primary, false, at, 2), 1);
  }
  run(3);
  EXPECT_FALSE(a().start);
  EXPECT_EQ(a().prefs.design, "Klassisch");
  EXPECT_EQ(a().doc.deck.theme, slidora::model::templates::theme(slidora::model::templates::design("Klassisch")));

  // Enter makes one of the preselected design; a single click only moves the selection.
  a().commands.emplace_back(command::FILE_NEW);
  run(4);
  ASSERT_TRUE(a().start);
  click_item("start/Wald");
  EXPECT_TRUE(a().start);
  EXPECT_EQ(a().start->selected, 5u);
  key(gui::Key::enter);
  run(3);
  EXPECT_FALSE(a().start);
  EXPECT_EQ(a().prefs.design, "Wald");
}

// The start screen is a framed dialog in the middle of the window, whose title band and bars
// lie dimmed around it; left, it leaves them as bright as before.
TEST_F(WindowsWindow, TheStartScreenIsAFramedDialogOverTheDimmedWindow) {
  look::forget_items();
  open_app({});
  ASSERT_TRUE(loop_);
  run(6);
  ASSERT_TRUE(a().start);
  const gui::Image& dimmed = shot("start-over-window");
  ASSERT_GT(dimmed.width, 0);
  const gui::Rect first = testsupport::item("start/Orbela"), last = testsupport::item("start/Bernstein");
  EXPECT_GT(first.min.x, 24);
  EXPECT_LT(last.max.x, static_cast<float>(dimmed.width) - 24);
  EXPECT_GT(first.min.y, testsupport::item("title").max.y);
  const auto brightness = [](const gui::Image& img, int x, int y) {
    const std::uint8_t* p = img.pixel(x, y);
    return p[0] + p[1] + p[2];
  };
  const int corner_x = 4, corner_y = dimmed.height - 4;  // the status bar's corner, beside the dialog
  const int under = brightness(dimmed, corner_x, corner_y);
  key(gui::Key::escape);
  ASSERT_FALSE(a().start);
  repaint();
  const gui::Image& plain = shot("start-left");
  EXPECT_GT(brightness(plain, corner_x, corner_y), under + 60) << "the window behind the screen is dimmed";
}

TEST_F(WindowsWindow, TheStartScreenInEnglishListsTheRecentFiles) {
  env_.set("ORBELA_SPRACHE", "en");
  const std::string file = deck_file("Vortrag.slidora", "Nacht");
  {
    prefs::Prefs p;
    p.recent = {file};
    prefs::save(tmp_.path / ".config" / "Slidora", p);
  }
  open_app({});
  ASSERT_TRUE(loop_);
  run(6);
  ASSERT_TRUE(a().start);
  shot("start-en");
  click_item("start/Recently Opened");
  click_item("start/recent/Vortrag.slidora");
  run(4);
  EXPECT_FALSE(a().start);
  EXPECT_EQ(a().doc.path, std::filesystem::path(file));
}

TEST_F(WindowsWindow, TheNoticesBarOverSharedAndLossyDocuments) {
  look::forget_items();
  open_app({"--neu", "Klar"});
  ASSERT_TRUE(loop_);
  run(4);
  EXPECT_FALSE(look::item("verlust"));
  a().doc.cloud = slidora::doc::CloudFile{.id = "g-1", .name = "Klar.pptx", .owner = "Ada", .right = konto::dateien::Right::View};
  a().doc.lost = {"Videos (2)", "3D-Modelle (1)"};
  repaint(4);
  const gui::Rect bar = testsupport::item("verlust");
  EXPECT_GT(bar.height(), 40);
  const gui::Image yellow = (shot("notices-de"), last_shot_);
  const std::uint8_t* p = yellow.pixel(static_cast<int>(bar.max.x) - 6, static_cast<int>(bar.min.y) + 4);
  EXPECT_EQ((gui::Color::rgb(p[0], p[1], p[2])), gui::Color::rgb(0xFF, 0xF4, 0xD6));

  a().set_lang(plattform::Lang::En);
  a().doc.cloud->right = konto::dateien::Right::Edit;
  a().doc.lost.clear();
  repaint(4);
  const gui::Rect blue_bar = testsupport::item("verlust");
  const gui::Image blue = (shot("notices-en"), last_shot_);
  p = blue.pixel(static_cast<int>(blue_bar.max.x) - 6, static_cast<int>(blue_bar.min.y) + 4);
  EXPECT_EQ((gui::Color::rgb(p[0], p[1], p[2])), gui::Color::rgb(0xE8, 0xF0, 0xFB));
}

// The about window asks for frames during its first second only; at rest neither further
// window draws.
class WindowsAtRest : public WindowsWindow {
 public:
  void SetUp() override {
    if (auto d = testsupport::OwnDisplay::start()) own_.emplace(std::move(*d));
    ASSERT_TRUE(own_.has_value()) << "Xvfb did not start";
  }
  void TearDown() override {
    loop_.reset();
    own_.reset();
  }

 private:
  std::optional<testsupport::OwnDisplay> own_;
};

TEST_F(WindowsAtRest, AnimateTheFirstSecondThenRest) {
  open_app({"--neu", "Wald"});
  ASSERT_TRUE(loop_);
  run(6);
  a().commands.emplace_back(command::APP_ABOUT);
  a().commands.emplace_back(command::APP_SETTINGS);
  run(3);
  ASSERT_TRUE(shown(about_id()));
  ASSERT_TRUE(shown(settings_id()));
  const std::vector<gui::ViewportId> ids = {gui::ViewportId::root(), about_id(), settings_id()};
  EXPECT_GE(frames_in(0.5, ids)[1], 3u);  // the opening animation draws without input
  // It runs on its window's frame clock: each frame after the first is one frame time on.
  ASSERT_TRUE(a().about);
  EXPECT_NEAR(a().about->elapsed, static_cast<double>(loop_->frames(about_id()) - 1) * frame_seconds_, 1e-6);
  (void)frames_in(1.0, ids);
  const std::vector<std::uint64_t> rest = frames_in(1.5, ids);
  EXPECT_EQ(rest, (std::vector<std::uint64_t>{0, 0, 0}));
}

}  // namespace
