// The command table itself: one record per id, each with what it does, the lookups over it
// and the families whose unknown members reach a record.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/app.h"
#include "app/start.h"
#include "command/command.h"
#include "i18n/catalog.h"
#include "icons/icons.h"

namespace command {
namespace {

TEST(CommandTable, OneRecordPerIdEachWithItsRun) {
  std::set<std::string> seen;
  for (const Command& c : table()) {
    EXPECT_TRUE(seen.insert(c.id).second) << c.id << " twice";
    EXPECT_NE(c.run, nullptr) << c.id;
    EXPECT_EQ(find(c.id), &c) << c.id;
  }
  EXPECT_GT(seen.size(), 140u);
  EXPECT_EQ(find("insert.tables"), nullptr);
}

TEST(CommandTable, FamiliesReachTheirFirstMember) {
  struct Case {
    const char* id;
    const char* record;  // "" for none
  };
  const Case cases[] = {{"chart.pie", CHART_PIE},         {"chart.wobble", CHART_COLUMN},
                        {"style.whatever", STYLE_GOOD},   {"border.thick", BORDER_ALL},
                        {"rule.dialog.12", RULE_DIALOG_0}, {"chart.", ""},
                        {"format.", ""},                   {"view.nothing", ""}};
  for (const Case& c : cases) {
    const Command* r = dispatch(c.id);
    if (*c.record == '\0')
      EXPECT_EQ(r, nullptr) << c.id;
    else
      EXPECT_EQ(r, find(c.record)) << c.id;
  }
}

TEST(CommandTable, PicturesAndStates) {
  for (const char* id : {INSERT_TABLE, CHART_COLUMN, INSERT_TEXT, FORMULA_AUTOSUM, VIEW_PRESENT, VIEW_INSPECTOR})
    EXPECT_TRUE(icon(id)) << id;
  EXPECT_FALSE(icon(EDIT_COPY));
  // Each chart kind of the Insert tab shows its own picture.
  std::set<icons::Icon> charts;
  for (const char* id : {CHART_COLUMN, CHART_STACKED, CHART_BAR, CHART_LINE, CHART_AREA, CHART_PIE, CHART_DONUT,
                         CHART_SCATTER}) {
    ASSERT_TRUE(icon(id)) << id;
    charts.insert(*icon(id));
  }
  EXPECT_EQ(charts.size(), 8u);
  for (icons::Icon i : icons::all()) EXPECT_EQ(icons::from_name(icons::name(i)), i);

  plattform::gui::Context ctx{[] {}};
  app::App a = app::App::with_ctx(ctx, cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  EXPECT_FALSE(app::status(a, SHEET_DELETE).enabled);  // the only sheet
  EXPECT_TRUE(app::status(a, EDIT_COPY).enabled);
  EXPECT_EQ(app::status(a, EDIT_COPY).checked, std::nullopt);
  a.inspector = false;
  EXPECT_EQ(app::status(a, VIEW_INSPECTOR).checked, false);
  a.run(ctx, VIEW_INSPECTOR);
  EXPECT_EQ(app::status(a, VIEW_INSPECTOR).checked, true);
}

}  // namespace
}  // namespace command

namespace command {
namespace {

// Every label is a key of the catalogue, with its context where it has one, and the German
// label is that row's German.
TEST(CommandTable, LabelsAreCatalogueKeys) {
  app::apply_lang(cellaro::kern::Lang::De);
  for (const Command& c : table()) {
    std::string_view key = c.label;
    if (key.empty()) continue;
    const std::string with_context = std::string(key) + "#" + c.context;
    const plattform::TextRow* row = i18n::catalog::catalogue().find(*c.context != '\0' ? with_context : std::string(key));
    if (row == nullptr) row = i18n::catalog::catalogue().find(key);
    ASSERT_NE(row, nullptr) << c.id << " " << key;
    EXPECT_EQ(label(c), row->de) << c.id;
  }
}

}  // namespace
}  // namespace command
