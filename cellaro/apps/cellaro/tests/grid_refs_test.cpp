// References of the formula being typed, point mode and column fitting.
#include <gtest/gtest.h>

#include "app/app.h"
#include "grid/grid.h"
#include "cellaro/kern/edit.h"
#include "cellaro/kern/lang.h"

namespace grid {
namespace {

using cellaro::kern::Area;

TEST(GridRefs, UnfinishedFormulasStillGiveTheirReferences) {
  cellaro::kern::LangScope de(cellaro::kern::Lang::De);
  struct Case {
    const char* text;
    std::vector<Area> areas;
  };
  const Case cases[] = {
      {"=SUMME(A1:B3", {{0, 0, 2, 1}}},     // repaired with ")"
      {"=A1+", {{0, 0, 0, 0}}},             // repaired with "0"
      {"=WENN(A1>0;SUMME(B2:B4", {{0, 0, 0, 0}, {1, 1, 3, 1}}},
      {"=B3:A1", {{0, 0, 2, 1}}},           // corners in order
      {"=\"", {}},
  };
  for (const Case& c : cases) {
    std::vector<RefMark> refs = formula_refs(c.text);
    std::vector<Area> got;
    for (const RefMark& r : refs) got.push_back(r.area());
    EXPECT_EQ(got, c.areas) << c.text;
  }
  auto q = formula_refs("=Kosten!A1+B2");
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].sheet, "Kosten");
  EXPECT_FALSE(q[1].sheet);
  EXPECT_EQ(ref_color(6), ref_color(0));
}

TEST(GridRefs, PointMode) {
  struct Case {
    const char* text;
    bool point;
  };
  const Case cases[] = {{"=A1+", true}, {"=SUMME(", true}, {"=A1 ; ", true}, {"=A1", false},
                        {"A1+", false}, {"", false},      {"=A1)", false},   {"=", true}};
  for (const Case& c : cases) {
    app::Edit e;
    e.text = c.text;
    EXPECT_EQ(e.pointing(), c.point) << c.text;
  }
  app::Edit e;
  e.text = "=A1";
  e.point = std::pair<std::size_t, std::size_t>{1, 3};
  EXPECT_TRUE(e.pointing());
}

TEST(GridRefs, PointingAtAnotherSheetQuotesItsName) {
  plattform::gui::Context ctx{[] {}};
  app::App a = app::App::with_ctx(ctx, cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  a.doc.book.add_sheet(1);
  ASSERT_TRUE(a.doc.book.rename_sheet(1, "Blatt 2"));
  a.edit = app::Edit{};
  a.edit->text = "=";
  a.doc.sheet = 1;
  a.point_at({0, 0, 0, 0});
  EXPECT_EQ(a.edit->text, "='Blatt 2'!A1");
  a.point_at({1, 1, 4, 2});
  EXPECT_EQ(a.edit->text, "='Blatt 2'!B2:C5");
  EXPECT_TRUE(a.edit->fresh);
}

TEST(GridRefs, AutofitWidths) {
  plattform::gui::Context ctx{[] {}};
  app::App a = app::App::with_ctx(ctx, cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  std::size_t undo = a.doc.undo.size();
  a.autofit_column(0);  // an empty sheet: nothing, no undo step
  EXPECT_EQ(a.doc.undo.size(), undo);
  ASSERT_TRUE(cellaro::kern::edit::enter(a.doc.book, 0, 0, 0, std::string(300, 'W'), 2026));
  a.doc.recalc();
  a.autofit_column(1);  // an empty column of a used sheet
  EXPECT_FLOAT_EQ(*a.doc.current().widths.get(1), 24);
  a.autofit_column(0);
  EXPECT_FLOAT_EQ(*a.doc.current().widths.get(0), 600);
  EXPECT_EQ(a.doc.undo.size(), undo + 2);
}

}  // namespace
}  // namespace grid
