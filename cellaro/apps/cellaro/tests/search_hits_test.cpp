// The command search's hits: menu labels with their paths, the keyword table, function
// names, the order of the three and the limit of twelve.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "command/command.h"
#include "i18n/i18n.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/function_names.h"
#include "cellaro/kern/lang.h"
#include "menu/menu.h"
#include "menu/tree.h"
#include "search/search.h"

namespace search {
namespace {

std::vector<std::string> ids(const std::vector<Hit>& hits) {
  std::vector<std::string> out;
  for (const Hit& h : hits) out.push_back(h.id);
  return out;
}

std::vector<Hit> find(std::string_view text) { return hits(text, menu::menus(false)); }

// Implemented functions whose English or German name begins with SUM.
std::size_t sum_functions() {
  std::size_t n = 0;
  for (const std::string& name : cellaro::kern::functions::names())
    if (menu::implemented(name) &&
        (name.starts_with("SUM") || std::string(cellaro::kern::formula::german_name(name)).starts_with("SUM")))
      ++n;
  return std::min<std::size_t>(n, MAX_HITS - 1);
}

class Search : public testing::Test {
 protected:
  void TearDown() override {
    plattform::set_interface_lang(plattform::Lang::De);
    cellaro::kern::set_lang(cellaro::kern::Lang::De);
  }
};

TEST_F(Search, WalkGivesLabelsWithTheirPaths) {
  std::vector<Hit> walked;
  std::vector<menu::Menu> m = menu::menus(false);
  walk(walked, m[1].title, m[1].entries);
  ASSERT_GE(walked.size(), 10u);
  EXPECT_EQ(walked[0], (Hit{"edit.undo", "Rückgängig  ·  Bearbeiten"}));
  EXPECT_EQ(walked[6], (Hit{"edit.paste_values", "Werte  ·  Bearbeiten › Inhalte einfügen"}));
  std::vector<Hit> all;
  for (const menu::Menu& x : m) walk(all, x.title, x.entries);
  EXPECT_EQ(all.size(), 122u);  // every command, none of the separators and submenus
}

TEST_F(Search, Examples) {
  struct Case {
    const char* query;
    std::vector<std::string> first;  // the hits begin with these
    std::size_t count;
  };
  const Case cases[] = {
      // The keyword row for autosum, then the functions whose English or German name begins
      // with SUM in English name order (DEVSQ is SUMQUADABW), cut at twelve.
      {"sum", {"formula.sum", "fn:DEVSQ", "fn:SUM", "fn:SUMIF", "fn:SUMIFS"}, 1 + sum_functions()},
      // The German label does not contain it; the keyword table knows it.
      {"freeze", {"view.freeze_here"}, 1},
      {"fixieren panes", {"view.freeze_here"}, 1},
      // Found by label and by keyword: listed once, where the label found it.
      {"filter", {"data.filter", "data.filter_clear", "fn:FILTER"}, 3},
      // A top menu's name lists its commands, up to the limit.
      {"ansicht",
       {"view.grid", "view.sheet", "view.present", "view.look_system", "view.look_light", "view.look_dark",
        "view.ribbon", "view.formula_bar", "view.inspector", "view.gridlines", "formula.show", "view.zoom_in"},
       12},
      {"  Ansicht  ", {"view.grid"}, 12},
      {"sverweis", {"fn:VLOOKUP"}, 1},
      {"", {}, 0},
      {"   ", {}, 0},
      {"qqqq", {}, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got = ids(find(c.query));
    EXPECT_EQ(got.size(), c.count) << c.query;
    ASSERT_GE(got.size(), c.first.size()) << c.query;
    for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(got[i], c.first[i]) << c.query << " #" << i;
  }
}

TEST_F(Search, DisplayTexts) {
  std::vector<Hit> freeze = find("freeze");
  ASSERT_EQ(freeze.size(), 1u);
  EXPECT_EQ(freeze[0].text, "Fenster fixieren  ·  Tabelle");
  // A keyword hit without a menu entry shows its id.
  EXPECT_EQ(find("sigma")[0], (Hit{"formula.sum", "formula.sum"}));
  EXPECT_EQ(find("sverweis")[0].text, "Funktion SVERWEIS einfügen");
  // The engine's notation on this thread only; the interface stays German.
  cellaro::kern::LangScope english(cellaro::kern::Lang::En);
  EXPECT_EQ(find("vlookup")[0].text, "Funktion VLOOKUP einfügen");
}

TEST_F(Search, EnglishInterface) {
  plattform::set_interface_lang(plattform::Lang::En);
  cellaro::kern::set_lang(cellaro::kern::Lang::En);
  std::vector<Hit> bold = find("bold");
  ASSERT_FALSE(bold.empty());
  EXPECT_EQ(bold[0].id, "format.bold");
  EXPECT_EQ(bold[0].text, std::string(i18n::t("Bold")) + "  ·  " + std::string(i18n::t("Format")));
  // "freeze" now also matches the English label, which comes first.
  std::vector<std::string> freeze = ids(find("freeze"));
  ASSERT_FALSE(freeze.empty());
  EXPECT_EQ(freeze[0], "view.freeze_here");
  std::set<std::string> unique(freeze.begin(), freeze.end());
  EXPECT_EQ(unique.size(), freeze.size());
}

// Keyword rows are tried in their own order, not in the order the commands stand in the
// table: "ein" finds only German words in an English interface.
TEST_F(Search, KeywordRowsKeepTheirOrder) {
  plattform::set_interface_lang(plattform::Lang::En);
  cellaro::kern::set_lang(cellaro::kern::Lang::En);
  const std::vector<std::string> want{"view.freeze_here", "edit.paste_values", "rows.show", "app.settings", "insert.function"};
  std::vector<std::string> got = ids(find("ein"));
  got.erase(std::remove_if(got.begin(), got.end(), [](const std::string& id) { return id.starts_with("fn:"); }),
            got.end());
  EXPECT_EQ(got, want);
  EXPECT_EQ(keyword_ids().front(), "data.filter");
  EXPECT_EQ(keyword_ids()[41], "sheet.add");
}

TEST_F(Search, HitsAreUniqueAndAtMostTwelve) {
  for (const char* q : {"e", "a", "s", "blatt", "format", "x"}) {
    std::vector<std::string> got = ids(find(q));
    EXPECT_LE(got.size(), MAX_HITS) << q;
    std::set<std::string> unique(got.begin(), got.end());
    EXPECT_EQ(unique.size(), got.size()) << q;
  }
}

// The German words (with the English ones) count in every language; Turkish and Polish words
// only in their own. Every record with words has them in all three.
TEST_F(Search, EachLanguageFindsItsOwnWords) {
  struct Case {
    plattform::Lang lang;
    const char* query;
    const char* first;  // "" none
  };
  // Words no label holds, so only the records' words can find them.
  const Case cases[] = {
      {plattform::Lang::Tr, "fırça", "format.painter"},  {plattform::Lang::Pl, "pędzel", "format.painter"},
      {plattform::Lang::Tr, "çizelge", "chart.column"},  {plattform::Lang::Pl, "zawijanie", "format.wrap"},
      {plattform::Lang::Tr, "pinsel", "format.painter"}, {plattform::Lang::Pl, "sigma", "formula.sum"},
      {plattform::Lang::De, "pędzel", ""},               {plattform::Lang::Pl, "fırça", ""},
      {plattform::Lang::En, "çizelge", ""},
  };
  for (const Case& c : cases) {
    plattform::set_interface_lang(c.lang);
    std::vector<std::string> got = ids(find(c.query));
    if (*c.first == '\0') {
      EXPECT_TRUE(got.empty()) << c.query;
    } else {
      ASSERT_FALSE(got.empty()) << c.query;
      EXPECT_EQ(got[0], c.first) << c.query;
    }
  }
  for (const command::Command& c : command::table())
    if (!c.words.de.empty()) {
      EXPECT_TRUE(!c.words.tr.empty() && !c.words.pl.empty()) << c.id;
    }
}

TEST_F(Search, KeywordsLiveInTheCommandTable) {
  EXPECT_EQ(keyword_ids().size(), 44u);
  EXPECT_EQ(command::get("view.freeze_here").words.de, "freeze panes fixieren einfrieren");
  EXPECT_EQ(command::get("sheet.add").words.de, "sheet blatt arbeitsblatt neues");
}

}  // namespace
}  // namespace search
