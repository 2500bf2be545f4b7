// Cell popups without a window: list choices and their check, link addresses, link jumps
// and which addresses may leave the program.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/start.h"
#include "cellaro/doc/changes.h"
#include "cellui/cellui.h"
#include "cellaro/kern/edit.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/tools.h"
#include "recorders.h"

namespace cellui {
namespace {

class CellPopups : public testing::Test {
 protected:
  void SetUp() override {
    cellaro_test::record_alerts(alerts);
    set_launcher(launcher);
  }
  void TearDown() override {
    app::set_alert(nullptr);
    set_launcher(nullptr);
  }
  void enter(std::size_t s, std::uint32_t r, std::uint32_t c, std::string_view t) {
    ASSERT_TRUE(cellaro::kern::edit::enter(a.doc.book, s, r, c, t, 2026));
  }

  plattform::gui::Context ctx{[] {}};
  app::App a = app::App::with_ctx(ctx, cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  std::shared_ptr<plattform::gui::RecordingLauncher> launcher = std::make_shared<plattform::gui::RecordingLauncher>();
  std::vector<std::string> alerts;
};

TEST_F(CellPopups, SortingFromTheFilterArrowHidesTheSameValuesAfterwards) {
  cellaro::kern::LangScope en(cellaro::kern::Lang::En);
  const char* kinds[6][2] = {{"Kind", "N"}, {"b", "3"}, {"a", "1"}, {"B", "3"}, {"c", "2"}, {"a", "5"}};
  for (std::uint32_t r = 0; r < 6; ++r)
    for (std::uint32_t c = 0; c < 2; ++c) enter(0, r, c, kinds[r][c]);
  a.doc.recalc();
  a.doc.change(cellaro::doc::act::filter_toggle({0, 0, 5, 1}, a.doc.calc));
  a.doc.change(cellaro::doc::act::filter_choose(0, {cellaro::kern::Text("a")}, a.doc.calc));
  ASSERT_TRUE(a.doc.current().hidden_rows.contains(2));
  a.took(Asked{.change = Sort{.col = 1, .ascending = true}});  // a,1 c,2 b,3 B,3 a,5
  EXPECT_EQ(cellaro::kern::tools::typed(a.doc.book, 0, 1, 0), "a");
  const std::vector<std::uint32_t> hidden(a.doc.current().hidden_rows.begin(), a.doc.current().hidden_rows.end());
  EXPECT_EQ(hidden, (std::vector<std::uint32_t>{1, 5}));
}

TEST_F(CellPopups, ListItemsFromASourceRangeSkipEmptyCells) {
  enter(0, 0, 5, "Rot");
  enter(0, 2, 5, "Grün");
  enter(0, 3, 5, "Blau");
  cellaro::kern::Validation v;
  v.source = cellaro::kern::Text("=$F$1:$F$4");
  v.area = {0, 0, 9, 0};
  a.doc.current().validations.push_back(v);
  a.doc.recalc();
  EXPECT_EQ(list_items(a.doc, 3, 0), (std::vector<std::string>{"Rot", "Grün", "Blau"}));
  EXPECT_TRUE(list_items(a.doc, 3, 1).empty());  // no validation there
}

TEST_F(CellPopups, OwnTextsWhenTheSourceDoesNotParse) {
  cellaro::kern::Validation v;
  v.values = {cellaro::kern::Text("Ja"), cellaro::kern::Text("Nein")};
  v.source = cellaro::kern::Text("=((");
  v.area = {0, 0, 0, 0};
  a.doc.current().validations.push_back(v);
  EXPECT_EQ(list_items(a.doc, 0, 0), (std::vector<std::string>{"Ja", "Nein"}));
  struct Case {
    const char* typed;
    bool ok;
  };
  const Case cases[] = {{"  ja ", true}, {"NEIN", true}, {"   ", true}, {"Vielleicht", false}, {"", true}};
  for (const Case& c : cases) EXPECT_EQ(allowed(a.doc, 0, 0, c.typed), c.ok) << c.typed;
  EXPECT_TRUE(allowed(a.doc, 5, 5, "anything"));
}

TEST_F(CellPopups, LinkAddresses) {
  EXPECT_EQ(link_address("example.com/x"), "https://example.com/x");
  EXPECT_EQ(link_address("http://example.com"), "http://example.com");
  EXPECT_EQ(link_address("mailto:info@example.com"), "mailto:info@example.com");
  EXPECT_EQ(link_address("file:///etc/passwd"), "file:///etc/passwd");
  EXPECT_TRUE(safe_address("https://example.com"));
  EXPECT_TRUE(safe_address("HTTP://example.com/a?b"));
  EXPECT_TRUE(safe_address("mailto:info@example.com"));
  EXPECT_FALSE(safe_address("file:///etc/passwd"));
  EXPECT_FALSE(safe_address("javascript://alert(1)"));
  EXPECT_FALSE(safe_address("smb://server/share"));
}

TEST_F(CellPopups, WebAndMailLinksOpenOthersAreRefused) {
  open_link(a, "example.com");
  open_link(a, "mailto:info@example.com");
  open_link(a, "file:///home/user/.ssh/id_rsa");
  open_link(a, "vscode://open?x");
  EXPECT_EQ(launcher->urls, (std::vector<std::string>{"https://example.com", "mailto:info@example.com"}));
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_NE(alerts[0].find("file:///home/user/.ssh/id_rsa"), std::string::npos);
}

TEST_F(CellPopups, HashLinksJumpInsideTheWorkbook) {
  a.doc.book.add_sheet(1);
  ASSERT_TRUE(a.doc.book.rename_sheet(1, "Kosten 2026"));
  a.doc.object = cellaro::doc::PickChart{0};
  open_link(a, "#'Kosten 2026'!$C$7");
  EXPECT_EQ(a.doc.sheet, 1u);
  EXPECT_EQ(a.doc.sel, (cellaro::doc::Sel{{6, 2}, {6, 2}}));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(a.doc.object));
  EXPECT_TRUE(a.grid.reveal);
  // An unknown sheet stays; an unreadable reference leaves the selection.
  open_link(a, "#Nirgends!A1");
  EXPECT_EQ(a.doc.sheet, 1u);
  EXPECT_EQ(a.doc.sel.cursor, (cellaro::kern::Pos{0, 0}));
  open_link(a, "#Kosten 2026!nix");
  EXPECT_EQ(a.doc.sel.cursor, (cellaro::kern::Pos{0, 0}));
  EXPECT_TRUE(launcher->urls.empty());
}

}  // namespace
}  // namespace cellui
