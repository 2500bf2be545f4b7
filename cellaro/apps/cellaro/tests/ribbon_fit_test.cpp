// The ribbon's tables and the fitting of groups into the ribbon's width: sizes from label
// widths, the collapse order from the right, and the popup lists and functions on offer.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "i18n/catalog.h"
#include "i18n/i18n.h"
#include "cellaro/kern/function_names.h"
#include "cellaro/kern/lang.h"
#include "menu/menu.h"
#include "ribbon/fit.h"
#include "ribbon/functions.h"
#include "ribbon/look.h"
#include "ribbon/ribbon.h"

namespace ribbon {
namespace {

// A fixed-pitch stand-in for the text layout: 6 points per byte.
float pitch(std::string_view t) { return 6.0f * static_cast<float>(t.size()); }

TEST(RibbonFit, ItemAndGroupWidths) {
  EXPECT_FLOAT_EQ(item_width(0, 2), 27);    // at least 24 wide, then the gap
  EXPECT_FLOAT_EQ(item_width(40, 10), 63);  // label and both margins, then the gap
  // Rows of ceil(m/2) and floor(m/2): (10, 20, 30) and (40, 50) with pad 5.
  const float w[] = {10, 20, 30, 40, 50};
  GroupSize g = group_size(w, 30, 5);
  EXPECT_FLOAT_EQ(g.expanded, std::max(27.0f + 33 + 43, 53.0f + 63));
  EXPECT_FLOAT_EQ(g.collapsed, 30 + 10 + 3);
  // A long title makes the group wider than its rows.
  const float one[] = {10};
  EXPECT_FLOAT_EQ(group_size(one, 200, 5).expanded, 210);
  EXPECT_FLOAT_EQ(group_size({}, 0, 5).expanded, 10);
}

TEST(RibbonFit, CollapsesFromTheRight) {
  // Three groups 100/40, 200/50, 300/60; gaps 2 × 13; the body keeps 8 free.
  const GroupSize g[] = {{100, 40}, {200, 50}, {300, 60}};
  struct Case {
    float body;
    std::size_t k;
  };
  const Case cases[] = {
      {100 + 200 + 300 + 26 + 8, 3},  // exactly fits
      {100 + 200 + 300 + 26 + 7, 2},
      {100 + 200 + 60 + 26 + 8, 2},
      {100 + 200 + 60 + 26 + 7, 1},
      {100 + 50 + 60 + 26 + 8, 1},
      {100 + 50 + 60 + 26 + 7, 0},  // only everything collapsed is left
      {10, 0},                      // that even when it does not fit
  };
  for (const Case& c : cases) EXPECT_EQ(fit(g, c.body), c.k) << c.body;
  EXPECT_EQ(fit({}, 500), 0u);
}

TEST(RibbonFit, ANarrowerStartTabLosesBearbeitenFirst) {
  const Tab& start = tabs()[0];
  std::vector<GroupSize> s = sizes(start, 10, pitch);
  ASSERT_EQ(s.size(), 7u);
  float all = 13 * 6;
  for (const GroupSize& g : s) all += g.expanded;
  EXPECT_EQ(fit(s, all + 8), 7u);
  EXPECT_EQ(fit(s, all + 7), 6u);  // "Bearbeiten" collapses first
  std::size_t last = 7;
  for (float body = all + 8; body > 0; body -= 10) {
    std::size_t k = fit(s, body);
    EXPECT_LE(k, last);  // narrowing never expands a group
    last = k;
  }
  EXPECT_EQ(last, 0u);
  // The "Schriftart" group: the first row holds bold, italic, underline and bigger font.
  const Group& font = start.groups[1];
  ASSERT_EQ(font.items.size(), 8u);
  std::vector<float> w;
  for (const Item& it : font.items) w.push_back(label_width(it, pitch));
  float row1 = 0, row2 = 0;
  for (std::size_t i = 0; i < 8; ++i) (i < 4 ? row1 : row2) += item_width(w[i], 10);
  EXPECT_FLOAT_EQ(s[1].expanded, std::max(row1, row2));
}

TEST(RibbonFit, PicturesWidenTheirItems) {
  Item table{"insert.table", "Table"};
  Item plain{"insert.link", "Link"};
  EXPECT_FLOAT_EQ(label_width(table, pitch), pitch("Tabelle") + GLYPH_W);
  EXPECT_FLOAT_EQ(label_width(plain, pitch), pitch("Link"));
}

class RibbonLang : public testing::Test {
 protected:
  void TearDown() override { plattform::set_interface_lang(plattform::Lang::De); }
};

TEST_F(RibbonLang, LabelsTranslateWithTheirContexts) {
  plattform::set_interface_lang(plattform::Lang::En);
  const Tab& start = tabs()[0];
  EXPECT_EQ(label(start.groups[0].items[0]), "Paste");                     // "Einfügen" as paste
  EXPECT_EQ(std::string(i18n::tc(tabs()[1].label, "tab")), "Insert");      // the tab
  EXPECT_EQ(label(start.groups[6].items[2]), i18n::t("Delete#clear"));  // clears contents and formats
  EXPECT_EQ(std::string(start.groups[6].items[2].id), "edit.clear_all");
  EXPECT_EQ(std::string(start.groups[5].items[1].id), "popup.delete");
  // Longer English titles change the sizes the fitting sees.
  plattform::set_interface_lang(plattform::Lang::De);
  std::vector<GroupSize> de = sizes(start, 10, pitch);
  plattform::set_interface_lang(plattform::Lang::En);
  std::vector<GroupSize> en = sizes(start, 10, pitch);
  EXPECT_NE(de[6].collapsed, en[6].collapsed);  // "Bearbeiten" vs "Editing"
}

// Every text of the ribbon's tables is a catalogue key (the tables are only read through the
// lookup, so a key the catalogue lacks would show as it is written, in every language).
TEST(RibbonTables, EveryLabelIsACatalogueKey) {
  const plattform::Catalogue& c = i18n::catalog::catalogue();
  auto known = [&](std::string_view key, std::string_view context) {
    return c.find(std::string(key) + "#" + std::string(context)) != nullptr || c.find(key) != nullptr;
  };
  for (const Tab& t : tabs()) {
    EXPECT_TRUE(known(t.label, "tab")) << t.label;
    for (const Group& g : t.groups) {
      EXPECT_TRUE(known(g.title, "group")) << g.title;
      for (const Item& it : g.items) {
        EXPECT_TRUE(c.find(it.label) != nullptr || known(it.label, "paste")) << it.label;
        const std::string_view id = it.id;
        if (!id.starts_with("popup.")) continue;
        for (const Entry& e : popup_entries(id.substr(6))) EXPECT_TRUE(known(e.label, e.context)) << e.label;
      }
    }
  }
  for (const char* name : categories()) EXPECT_NE(c.find(name), nullptr) << name;
}

TEST(RibbonTables, TabsGroupsAndPopups) {
  std::vector<std::size_t> groups;
  std::vector<std::string> labels;
  std::vector<std::string> popups;
  for (const Tab& t : tabs()) {
    groups.push_back(t.groups.size());
    labels.emplace_back(t.label);
    for (const Group& g : t.groups)
      for (const Item& it : g.items)
        if (std::string_view(it.id).starts_with("popup.")) popups.emplace_back(std::string_view(it.id).substr(6));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Home", "Insert", "Formulas", "Data", "View"}));
  EXPECT_EQ(groups, (std::vector<std::size_t>{7, 5, 4, 3, 4}));
  EXPECT_EQ(popups.size(), 14u);
  std::set<std::string> names(popups.begin(), popups.end());
  EXPECT_EQ(names, (std::set<std::string>{"borders", "fill", "color", "numbers", "rules", "styles", "insert", "delete",
                                          "format", "autosum", "sort", "functions", "freeze"}));
  for (const std::string& n : names) {
    bool special = n == "fill" || n == "color" || n == "functions";
    EXPECT_EQ(popup_entries(n).empty(), special) << n;
  }
  EXPECT_TRUE(popup_entries("nothing").empty());
  ASSERT_EQ(swatches().size(), 12u);
  EXPECT_EQ(swatches()[5].r, 47);
  EXPECT_EQ(swatches()[5].g, 122);
  EXPECT_EQ(swatches()[9].r, 249);
  EXPECT_EQ(swatches()[9].b, 229);
  EXPECT_EQ(categories().size(), 11u);
  EXPECT_STREQ(categories()[5], "Database");
  // The rows of "insert" and "delete" offer rows above and columns left only.
  std::vector<std::string> insert;
  for (const Entry& e : popup_entries("insert")) insert.emplace_back(e.id);
  EXPECT_EQ(insert, (std::vector<std::string>{"insert.row_above", "insert.col_left", "sheet.add"}));
  EXPECT_STREQ(popup_entries("numbers")[5].context, "format");
  EXPECT_STREQ(popup_entries("numbers")[6].id, "format.cells");
}

TEST(RibbonFunctions, OnlyImplementedFunctionsByCategory) {
  std::size_t total = 0;
  std::set<std::string> seen;
  for (std::size_t c = 0; c < categories().size(); ++c) {
    std::vector<const cellaro::kern::hilfe::Hilfe*> list = in_category(c);
    total += list.size();
    for (std::size_t i = 0; i < list.size(); ++i) {
      EXPECT_EQ(list[i]->category, c);
      EXPECT_TRUE(menu::implemented(list[i]->name)) << list[i]->name;
      if (i > 0) {
        EXPECT_LT(list[i - 1]->name, list[i]->name);  // table order
      }
      seen.insert(std::string(list[i]->name));
    }
  }
  // Every implemented function with help is offered once, in its category.
  std::size_t offered = 0;
  for (const std::string& n : cellaro::kern::functions::names())
    if (menu::implemented(n) && cellaro::kern::hilfe::get(n) != nullptr) ++offered;
  EXPECT_EQ(total, offered);
  EXPECT_GE(total, 200u);
  for (const char* missing : {"BAHTTEXT", "PHONETIC", "FORECAST.ETS"}) EXPECT_FALSE(seen.count(missing)) << missing;
  EXPECT_TRUE(seen.count("SUM"));
  EXPECT_TRUE(seen.count("VLOOKUP"));
  for (const cellaro::kern::hilfe::Hilfe* h : in_category(5)) EXPECT_EQ(std::string_view(h->name).substr(0, 1), "D");
}

}  // namespace
}  // namespace ribbon
