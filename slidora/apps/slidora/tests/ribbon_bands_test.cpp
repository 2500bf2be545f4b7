// The ribbon's table, its one command per frame, the status bar's texts and the selection
// pane's rows: everything of the bands that needs no window.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/commands.h"
#include "chrome/chrome.h"
#include "slidora/doc/doc.h"
#include "slidora/i18n/i18n.h"
#include "slidora/model/deck.h"
#include "ribbon/ribbon.h"
#include "selection/pane.h"
#include "testsupport/lang.h"

namespace {

TEST(Ribbon, EveryEntryNamesACommandOfTheTable) {
  std::vector<const ribbon::Tab*> tabs = ribbon::tab_list(ribbon::Selected::None);
  for (const auto kind : {ribbon::Selected::Shape, ribbon::Selected::Picture, ribbon::Selected::Table, ribbon::Selected::Chart})
    tabs.push_back(ribbon::context_tab(kind));
  std::size_t entries = 0;
  for (const ribbon::Tab* tab : tabs) {
    EXPECT_FALSE(tab->groups.empty()) << tab->name;
    for (const ribbon::Group& g : tab->groups) {
      std::set<std::string_view> names;
      for (const ribbon::Entry& e : g.entries) {
        ++entries;
        EXPECT_NE(command::kit().find(e.id), nullptr) << tab->name << "/" << e.name << ": " << e.id;
        // The items registry keeps one place per name within a tab's group.
        EXPECT_TRUE(names.insert(e.name).second) << tab->name << "/" << e.name;
      }
    }
  }
  EXPECT_GT(entries, 60u);
}

TEST(Ribbon, TheSelectionAddsItsTabByTheFirstShapeFound) {
  EXPECT_EQ(ribbon::tab_list(ribbon::Selected::None).size(), 9u);
  EXPECT_EQ(ribbon::fixed_tabs()[1].key, "Insert#tab");
  slidora::model::Slide slide;
  slide.shapes.push_back(slidora::model::Shape::geom(1, "Rechteck 1", {0, 0, 10, 10}, "rect"));
  slidora::model::Shape picture = slidora::model::Shape::geom(2, "Bild 2", {0, 0, 10, 10}, "rect");
  picture.kind.v = slidora::model::Kind::Picture{};
  slide.shapes.push_back(picture);
  slidora::model::Shape table = slidora::model::Shape::geom(3, "Tabelle 3", {0, 0, 10, 10}, "rect");
  table.kind.v = slidora::model::Table{};
  slide.shapes.push_back(table);
  struct Case {
    std::vector<std::uint64_t> selection;
    ribbon::Selected kind;
    std::string_view key;
  };
  const Case cases[] = {
      {{}, ribbon::Selected::None, ""},
      {{99}, ribbon::Selected::None, ""},
      {{1, 2}, ribbon::Selected::Shape, "Shape Format"},
      {{99, 2, 1}, ribbon::Selected::Picture, "Picture Format"},
      {{3}, ribbon::Selected::Table, "Table Design"},
  };
  for (const Case& c : cases) {
    const ribbon::Selected kind = ribbon::selected_kind(slide, c.selection);
    EXPECT_EQ(kind, c.kind) << c.key;
    const auto tabs = ribbon::tab_list(kind);
    EXPECT_EQ(tabs.size(), c.key.empty() ? 9u : 10u);
    if (!c.key.empty()) {
      EXPECT_EQ(tabs.back()->key, c.key);
    }
  }
}

TEST(Ribbon, TheLastCommandOfAFrameWins) {
  ribbon::Pending pending;
  EXPECT_FALSE(pending.take());
  pending.set(command::EDIT_CUT);
  pending.set(command::EDIT_COPY);
  EXPECT_EQ(pending.take(), std::string(command::EDIT_COPY));
  // Taken once: the next frame starts empty.
  EXPECT_FALSE(pending.take());
}

TEST(Ribbon, ATabKeyShowsWithoutItsContext) {
  testsupport::LangGuard lang;
  slidora::i18n::set_lang(plattform::Lang::De);
  EXPECT_EQ(ribbon::shown("Insert#tab"), "Einfügen");
  EXPECT_EQ(ribbon::shown("Home"), "Start");
}

TEST(StatusBar, SlidePositionAndZoomInEachLanguage) {
  testsupport::LangGuard lang;
  struct Case {
    plattform::Lang lang;
    std::size_t current, count;
    float zoom;
    std::string position, percent;
  };
  const Case cases[] = {
      {plattform::Lang::De, 2, 12, 0.875f, "Folie 3 von 12", "88 %"},
      {plattform::Lang::En, 2, 12, 0.875f, "Slide 3 of 12", "88%"},
      {plattform::Lang::De, 0, 1, 1.0f, "Folie 1 von 1", "100 %"},
      {plattform::Lang::En, 0, 1, -0.5f, "Slide 1 of 1", "0%"},
  };
  for (const Case& c : cases) {
    slidora::i18n::set_lang(c.lang);
    EXPECT_EQ(chrome::slide_position(c.current, c.count), c.position);
    EXPECT_EQ(chrome::zoom_percent(c.zoom), c.percent);
  }
}

TEST(SelectionPane, ListsTheTopmostShapeFirst) {
  slidora::model::Slide slide;
  for (std::uint64_t id : {1, 2, 3}) slide.shapes.push_back(slidora::model::Shape::geom(id, "Name " + std::to_string(id), {}, "rect"));
  slide.shapes[1].hidden = true;
  const auto rows = selection::rows(slide);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].id, 3u);
  EXPECT_EQ(rows[1].id, 2u);
  EXPECT_TRUE(rows[1].hidden);
  EXPECT_EQ(rows[2].name, "Name 1");
}

TEST(SelectionPane, AClickOnANameSelects) {
  using Ids = std::vector<std::uint64_t>;
  struct Case {
    Ids before;
    selection::Row row;
    bool extend;
    Ids after;
  };
  const Case cases[] = {
      {{1, 2}, {3, "C", false}, false, {3}},
      {{1, 2}, {3, "C", false}, true, {1, 2, 3}},
      {{1, 2, 3}, {2, "B", false}, true, {1, 3}},
      {{1}, {3, "C", true}, false, {1}},
      {{1}, {3, "C", true}, true, {1}},
  };
  for (const Case& c : cases) EXPECT_EQ(selection::clicked(c.before, c.row, c.extend), c.after) << c.row.id;
}

}  // namespace

namespace {

bool has_row(std::string_view key) {
  return std::ranges::any_of(slidora::i18n::rows(), [&](const plattform::TextRow& r) { return r.key == key; });
}

// Every label of the ribbon has its translations: English shows no German text.
TEST(Ribbon, EveryLabelIsTranslated) {
  std::vector<const ribbon::Tab*> tabs = ribbon::tab_list(ribbon::Selected::Table);
  for (const auto kind : {ribbon::Selected::Shape, ribbon::Selected::Picture, ribbon::Selected::Chart})
    tabs.push_back(ribbon::context_tab(kind));
  for (const ribbon::Tab* tab : tabs) {
    EXPECT_TRUE(has_row(tab->key)) << tab->key;
    for (const ribbon::Group& g : tab->groups) {
      EXPECT_TRUE(has_row(g.title)) << g.title;
      for (const ribbon::Entry& e : g.entries) EXPECT_TRUE(has_row(e.label)) << e.label;
    }
  }
}

}  // namespace

namespace {

TEST(SelectionPane, HidingIsOneUndoStepAndLeavesTheSelection) {
  slidora::model::Deck deck;
  deck.slides.emplace_back();
  for (std::uint64_t id : {1, 2, 3}) deck.slides[0].shapes.push_back(slidora::model::Shape::geom(id, "S", {}, "rect"));
  slidora::doc::Doc d(deck);
  std::vector<std::uint64_t> selected{1, 2};
  const std::uint64_t two = 2;
  selection::set_hidden(d, 0, std::span(&two, 1), true, selected);
  EXPECT_TRUE(d.deck.slides[0].shapes[1].hidden);
  EXPECT_FALSE(d.deck.slides[0].shapes[0].hidden);
  EXPECT_EQ(selected, std::vector<std::uint64_t>{1});
  // All of them, from a slide index past the end: the last slide.
  selection::set_hidden(d, 7, {}, true, selected);
  EXPECT_TRUE(std::ranges::all_of(d.deck.slides[0].shapes, [](const slidora::model::Shape& s) { return s.hidden; }));
  EXPECT_TRUE(selected.empty());
  selection::set_hidden(d, 0, {}, false, selected);
  EXPECT_FALSE(d.deck.slides[0].shapes[2].hidden);
  ASSERT_TRUE(d.undo_step());
  ASSERT_TRUE(d.undo_step());
  EXPECT_FALSE(d.deck.slides[0].shapes[0].hidden);
  EXPECT_TRUE(d.deck.slides[0].shapes[1].hidden);
}

}  // namespace
