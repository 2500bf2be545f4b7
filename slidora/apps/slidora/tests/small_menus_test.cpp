// The small menus: what each offers for the state it is built from, that every row names a
// record of the command table, and that the rows' commands do what the row says when the
// window runs them in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/commands.h"
#include "command/command.h"
#include "slidora/i18n/i18n.h"
#include "menu/popup_menus.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

namespace {

using app::App;
using MenuRow = menus::Row;

// The labels of the rows, separators as "-".
std::vector<std::string> labels(const std::vector<MenuRow>& rows) {
  std::vector<std::string> out;
  for (const MenuRow& r : rows) out.emplace_back(r.separator() ? "-" : std::string(r.label));
  return out;
}

const MenuRow* row(const std::vector<MenuRow>& rows, std::string_view label) {
  for (const MenuRow& r : rows)
    if (r.label == label) return &r;
  return nullptr;
}

TEST(SmallMenus, EveryRowNamesARecordAndIsTranslated) {
  const std::vector<std::vector<MenuRow>> all = {menus::shape_rows(0), menus::shape_rows(1), menus::shape_rows(3),
                                             menus::slide_rows(false), menus::slide_rows(true),
                                             menus::file_rows({})};
  const testsupport::LangGuard en(plattform::Lang::En);
  slidora::i18n::set_lang(plattform::Lang::En);
  for (const auto& rows : all)
    for (const MenuRow& r : rows) {
      if (r.separator()) continue;
      SCOPED_TRACE(r.label);
      EXPECT_NE(command::kit().find(r.command), nullptr) << r.command;
      EXPECT_TRUE(slidora::i18n::has(r.label));
    }
  slidora::i18n::set_lang(plattform::Lang::De);
}

TEST(SmallMenus, ShapeMenuFollowsTheSelection) {
  EXPECT_EQ(labels(menus::shape_rows(0)),
            (std::vector<std::string>{"Cut", "Copy", "Paste#menu", "Duplicate", "Delete", "-",
                                      "New Slide", "Slide Background…", "Comment"}));
  EXPECT_EQ(menus::shape_rows(2).size(), 17u);
  // Which rows are greyed is the command table's rule (tested with the dispatcher); the menu
  // itself greys Cut, Copy and Duplicate without a selection (the menu bar's Cut and Copy stay
  // offered for a text field; Duplicate would duplicate the slide).
  for (const char* own : {"Cut", "Copy", "Duplicate"}) {
    EXPECT_FALSE(row(menus::shape_rows(0), own)->enabled) << own;
    EXPECT_TRUE(row(menus::shape_rows(1), own)->enabled) << own;
  }
  for (std::size_t n : {1u, 2u, 5u})
    for (const MenuRow& r : menus::shape_rows(n))
      if (!r.separator()) {
        EXPECT_TRUE(r.enabled) << r.label << " with " << n;
      }
  // The inspector rows open their tab rather than toggling it.
  EXPECT_EQ(row(menus::shape_rows(1), "Format…")->command, command::INSPECTOR_FORMAT);
  EXPECT_EQ(row(menus::shape_rows(1), "Animate…")->command, command::INSPECTOR_ANIMATE);
}

// Each row shows the chord that runs its command, written the kit's way in the interface language.
TEST(SmallMenus, ShapeMenuRowsShowTheirChords) {
  const testsupport::LangGuard de(plattform::Lang::De);
  slidora::i18n::set_lang(plattform::Lang::De);
  std::vector<MenuRow> rows = menus::shape_rows(2);
  menus::write_keys(rows, app::menu_chord);
  const struct {
    std::string_view label, keys;
  } cases[] = {
      {"Cut", "Strg+X"},   {"Copy", "Strg+C"}, {"Paste#menu", "Strg+V"}, {"Duplicate", "Strg+D"},
      {"Delete", "Entf"},  {"Link…", "Strg+K"}, {"Format…", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(row(rows, c.label)->keys, c.keys) << c.label;
  for (const MenuRow& r : rows) {
    if (r.separator()) continue;
    const command::Command* c = command::kit().dispatch(r.command);
    ASSERT_NE(c, nullptr) << r.command;
    if (!c->keys.empty()) {
      EXPECT_EQ(r.keys, appkit::text(c->keys.front(), plattform::Lang::De)) << r.label;
    }
  }
}

TEST(SmallMenus, SlideMenuReadsByTheHiddenState) {
  EXPECT_NE(row(menus::slide_rows(false), "Hide Slide"), nullptr);
  EXPECT_EQ(row(menus::slide_rows(false), "Show Slide"), nullptr);
  EXPECT_NE(row(menus::slide_rows(true), "Show Slide"), nullptr);
  for (const MenuRow& r : menus::slide_rows(true)) EXPECT_TRUE(r.enabled) << r.label;
}

TEST(SmallMenus, FileMenuHasItsFifteenRowsInOrder) {
  const std::vector<MenuRow> rows = menus::file_rows({});
  ASSERT_EQ(rows.size(), 15u);
  const std::vector<std::string> ids = {command::FILE_NEW, command::FILE_OPEN, command::FILE_ORBELA_OPEN,
                                        command::FILE_SAVE, command::FILE_SAVE_AS, command::FILE_ORBELA_SAVE,
                                        command::FILE_SHARE, command::FILE_PDF, command::FILE_PDF_NOTES,
                                        command::FILE_PPTX, command::FILE_IMAGES, command::FILE_PRINT,
                                        command::APP_ACCOUNT, command::APP_SETTINGS, command::FILE_CLOSE};
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].command, ids[i]) << i;
  EXPECT_FALSE(menus::file_rows({.offered = false, .hint = "x"})[6].enabled);
}

class SlideMenuRuns : public testing::Test {
 protected:
  SlideMenuRuns() {
    env_.set("ORBELA_SPRACHE", "de");
    a_ = App::with_args({}, tmp_.path / "Slidora");
    a_.start.reset();
    auto& slides = a_.doc.deck.slides;
    while (slides.size() < 5) {
      slidora::model::Slide s = slides.front();
      s.id = 1000 + slides.size();
      slides.push_back(std::move(s));
    }
    for (std::size_t i = 0; i < slides.size(); ++i) slides[i].notes = "slide " + std::to_string(i);
  }
  // What a click on `label` in the menu of slide `s` queues, run in order.
  void choose(std::size_t s, std::string_view label) {
    const std::vector<MenuRow> rows = menus::slide_rows(a_.doc.deck.slides[s].hidden);
    for (const std::string& id : menus::slide_commands(s, *row(rows, label))) a_.run(ctx_, id);
  }
  testsupport::EnvGuard env_;
  testsupport::LangGuard lang_;
  testsupport::TempDir tmp_{"slidora-small-menus"};
  plattform::gui::Context ctx_{[] {}};
  App a_;
};

TEST_F(SlideMenuRuns, ActsOnTheSlideClickedNotTheCurrentOne) {
  a_.current = 1;
  choose(4, "Duplicate Slide");
  ASSERT_EQ(a_.doc.deck.slides.size(), 6u);
  // The copy stands after slide 5; slide 2, current before, was not copied.
  EXPECT_EQ(a_.doc.deck.slides[4].notes, "slide 4");
  EXPECT_EQ(a_.doc.deck.slides[5].notes, "slide 4");
  EXPECT_EQ(a_.doc.deck.slides[2].notes, "slide 2");
}

TEST_F(SlideMenuRuns, HidingAndShowingAgain) {
  choose(2, "Hide Slide");
  EXPECT_TRUE(a_.doc.deck.slides[2].hidden);
  choose(2, "Show Slide");
  EXPECT_FALSE(a_.doc.deck.slides[2].hidden);
}

}  // namespace
