// Every command id of the dispatcher against a small workbook: its effect and how many
// undo steps it takes, or its refusal while disabled, from every surface; the open editor's
// rules; unknown ids.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "i18n/i18n.h"
#include "app/app.h"
#include "canvas/input.h"
#include "app/start.h"
#include "command/command.h"
#include "dialogs/dialogs.h"
#include "fenster/register.h"
#include "files/files.h"
#include "cellaro/kern/eval.h"
#include "recorders.h"
#include "testsupport/lang.h"
#include "ribbon/ribbon.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using cellaro::kern::Pos;

struct Case {
  std::string id;
  int undo = 0;  // undo steps the command adds
  std::function<void(App&)> setup;
  std::function<void(const App&)> check;
  appkit::Ran ran = appkit::Ran::done;
};

class Commands : public testing::Test {
 protected:
  void SetUp() override {
    apply_lang(cellaro::kern::Lang::De);
    dir_ = fs::path(testing::TempDir()) / ("commands_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    fenster::stand([](fenster::Stand& s) { s = fenster::Stand{}; });
    cellaro_test::record_alerts(alerts_);
    dialogs_ = std::make_shared<plattform::gui::ScriptedDialogs>();
    files::set_dialogs(dialogs_);
    set_pick_save([this](std::string_view name, std::string_view) -> std::optional<fs::path> {
      return dir_ / std::string(name);
    });
  }
  void TearDown() override {
    set_alert(nullptr);
    files::set_dialogs(nullptr);
    set_pick_save(nullptr);
    fenster::stand([](fenster::Stand& s) { s = fenster::Stand{}; });
    fs::remove_all(dir_);
  }

  // Name/Wert over x 1, y 2, x 3 in A1:B4 of "Blatt 1"; a second sheet; cursor on B2.
  App sample() {
    App a = App::with_ctx(ctx_, cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
    a.clipboard = std::make_shared<plattform::gui::MemoryClipboard>();
    const char* texts[4][2] = {{"Name", "Wert"}, {"x", "1"}, {"y", "2"}, {"x", "3"}};
    for (std::uint32_t r = 0; r < 4; ++r)
      for (std::uint32_t c = 0; c < 2; ++c) {
        a.doc.sel = {{r, c}, {r, c}};
        a.start_edit(texts[r][c], false);
        a.commit(0, 0);
      }
    a.doc.change([](cellaro::doc::Doc& d) { d.book.add_sheet(1); });
    a.doc.undo.clear();
    a.doc.sel = {{1, 1}, {1, 1}};
    return a;
  }
  static const cellaro::kern::Sheet& sh(const App& a) { return a.doc.current(); }
  static void select(App& a, Pos anchor, Pos cursor) { a.doc.sel = {anchor, cursor}; }
  static double num(const App& a, Pos p) {
    return cellaro::kern::Calc::value(a.doc.calc, a.doc.book, a.doc.sheet, p.row, p.col).num();
  }

  plattform::gui::Context ctx_{[] {}};
  fs::path dir_;
  std::vector<std::string> alerts_;
  std::shared_ptr<plattform::gui::ScriptedDialogs> dialogs_;

  // Whether the command asked to close the window it ran in, and nothing else of it.
  static bool closes(const App& a) {
    return a.to_window.size() == 1 && a.to_window[0].kind == plattform::gui::ViewportCommand::Kind::close;
  }
};

template <class T>
bool dialog_is(const App& a) {
  return a.dialog && std::holds_alternative<T>(*a.dialog);
}

TEST_F(Commands, EveryIdHasItsEffectAndUndoRule) {
  auto whole = [](App& a) { select(a, {0, 0}, {3, 1}); };
  std::vector<Case> cases = {
      // File and application
      {"file.new", 0, {}, [](const App&) {
         auto q = fenster::nimm_anfragen();
         ASSERT_EQ(q.size(), 1u);
       }},
      {"file.open", 0, {}, [](const App& a) { EXPECT_FALSE(a.doc.path); }},  // cancelled
      {"file.save", 0, {}, [](const App& a) { EXPECT_TRUE(a.doc.path); }},
      {"file.save_as", 0, {}, [](const App& a) { EXPECT_TRUE(a.doc.path); }},
      {"file.export_csv", 0, {}, [this](const App&) {
         EXPECT_TRUE(fs::exists(dir_ / "Ohne Titel.csv"));
       }},
      {"file.pdf", 0, {}, [this](const App&) { EXPECT_TRUE(fs::exists(dir_ / "Ohne Titel.pdf")); }},
      // Signed out, sharing opens the account panel with the reason.
      {"file.share", 0, [](App& a) { a.orbela.emplace(); },
       [](const App& a) { EXPECT_TRUE(a.orbela->panel_open && a.orbela->last_error); }},
      // Without a worker the list request fails at once, but the dialog opens.
      {"orbela.open", 0, [](App& a) { a.orbela.emplace(); },
       [](const App& a) {
         EXPECT_TRUE(a.dialog && std::holds_alternative<dialogs::Open>(*a.dialog));
         EXPECT_TRUE(a.orbela->last_error && !a.orbela->busy);
       }},
      // Signed out, saving to the store is refused: nothing starts and nothing fails (the
      // signed-in save is the cloud tests' work).
      {"orbela.save", 0, [](App& a) { a.orbela.emplace(); a.doc.remote = cellaro::doc::Remote{"f-1", "Budget.xlsx", "", 1}; },
       [](const App& a) { EXPECT_TRUE(!a.orbela->saving && !a.orbela->last_error && !a.orbela->busy); },
       appkit::Ran::refused},
      {"file.close", 0, {}, [](const App& a) { EXPECT_TRUE(closes(a)); }},
      // With a window host the whole process ends; alone, the window closes.
      {"app.quit", 0, [](App&) { fenster::set_aktiv(plattform::gui::ViewportId::root()); },
       [](const App& a) {
         EXPECT_TRUE(a.to_window.empty());
         EXPECT_EQ(fenster::nimm_anfragen(), std::vector{fenster::Anfrage{fenster::Anfrage::Beenden{}}});
       }},
      {"app.quit", 0, {}, [](const App& a) {
         EXPECT_TRUE(closes(a));
         EXPECT_TRUE(fenster::nimm_anfragen().empty());
       }},
      {"app.settings", 0, {}, [](const App& a) { EXPECT_TRUE(a.settings_open); }},
      {"app.about", 0, {}, [](const App& a) { EXPECT_TRUE(a.about_open); }},
      {"help.excel", 0, {}, [](const App& a) { EXPECT_TRUE(a.guide.open && a.guide.tab == guide::Tab::Orientation); }},
      {"help.keys", 0, {}, [](const App& a) { EXPECT_TRUE(a.guide.open && a.guide.tab == guide::Tab::Shortcuts); }},
      // Edit
      {"edit.undo", -1, [](App& a) { a.run(*a.ctx, "format.bold"); },
       [](const App& a) { EXPECT_FALSE(sh(a).style(1, 1).bold); }},
      {"edit.redo", 1, [](App& a) { a.run(*a.ctx, "format.bold"); a.doc.undo_step(); },
       [](const App& a) { EXPECT_TRUE(sh(a).style(1, 1).bold); }},
      {"edit.copy", 0, whole, [](const App& a) { EXPECT_TRUE(a.clip && !a.clip->cells.cut); }},
      {"edit.cut", 0, whole, [](const App& a) { EXPECT_TRUE(a.clip && a.clip->cells.cut); }},
      {"edit.paste", 0, {}, [](const App& a) { EXPECT_EQ(a.paste_mode, PasteMode::All); }},
      {"edit.paste_values", 0, {}, [](const App& a) { EXPECT_EQ(a.paste_mode, PasteMode::Values); }},
      {"edit.paste_formats", 0, {}, [](const App& a) { EXPECT_EQ(a.paste_mode, PasteMode::Formats); }},
      {"edit.paste_transpose", 0, {}, [](const App& a) { EXPECT_EQ(a.paste_mode, PasteMode::Transpose); }},
      {"edit.clear", 1, [](App& a) { a.run(*a.ctx, "format.bold"); a.doc.undo.clear(); },
       [](const App& a) {
         EXPECT_EQ(a.edit_text(0, 1, 1), "");
         EXPECT_TRUE(sh(a).style(1, 1).bold);
       }},
      {"edit.clear_all", 1, [](App& a) { a.run(*a.ctx, "format.bold"); a.doc.undo.clear(); },
       [](const App& a) { EXPECT_FALSE(sh(a).style(1, 1).bold); }},
      {"edit.fill_down", 1, [](App& a) { select(a, {1, 1}, {5, 1}); },
       [](const App& a) { EXPECT_EQ(a.edit_text(0, 5, 1), "1"); }},
      {"edit.fill_down", 0, {}, {}},  // one row: nothing
      {"edit.fill_right", 1, [](App& a) { select(a, {1, 1}, {1, 3}); },
       [](const App& a) { EXPECT_EQ(a.edit_text(0, 1, 3), "1"); }},
      {"edit.fill_right", 0, {}, {}},
      {"edit.select_all", 0, {}, [](const App& a) {
         EXPECT_EQ(a.doc.sel.area(), (cellaro::kern::Area{0, 0, cellaro::kern::addr::LAST_ROW, cellaro::kern::addr::LAST_COL}));
       }},
      {"edit.find", 0, {}, [](const App& a) { EXPECT_TRUE(dialog_is<dialogs::Find>(a)); }},
      {"edit.replace", 0, {}, [](const App& a) { EXPECT_TRUE(dialog_is<dialogs::Find>(a)); }},
      {"edit.goto", 0, {}, [](const App& a) { EXPECT_EQ(a.focus_request, "name-box"); }},
      {"select.col", 0, {}, [](const App& a) { EXPECT_EQ(a.doc.sel.area(), (cellaro::kern::Area{0, 1, cellaro::kern::addr::LAST_ROW, 1})); }},
      {"select.row", 0, {}, [](const App& a) { EXPECT_EQ(a.doc.sel.area(), (cellaro::kern::Area{1, 0, 1, cellaro::kern::addr::LAST_COL})); }},
      {"obj.delete", 0, {}, {}},  // nothing selected: no step
      {"obj.delete", 1, [](App& a) { a.run(*a.ctx, "insert.text"); a.doc.undo.clear(); },
       [](const App& a) {
         EXPECT_TRUE(sh(a).texts.empty());
         EXPECT_TRUE(std::holds_alternative<std::monostate>(a.doc.object));
       }},
      // Insert
      {"insert.row_above", 1, [](App& a) { select(a, {1, 0}, {5000, 0}); },
       [](const App& a) { EXPECT_EQ(a.edit_text(0, 1001, 1), "1"); }},
      {"insert.row_below", 1, {}, [](const App& a) { EXPECT_EQ(a.edit_text(0, 3, 1), "2"); }},
      {"insert.col_left", 1, [](App& a) { select(a, {0, 0}, {0, 299}); },
       [](const App& a) { EXPECT_EQ(a.edit_text(0, 0, 100), "Name"); }},
      {"insert.col_right", 1, [](App& a) { select(a, {0, 0}, {0, 0}); },
       [](const App& a) { EXPECT_EQ(a.edit_text(0, 0, 2), "Wert"); }},
      {"insert.table", 1, whole, [](const App& a) {
         ASSERT_EQ(sh(a).tables.size(), 1u);
         EXPECT_EQ(sh(a).tables[0].area, (cellaro::kern::Area{0, 0, 3, 1}));
         EXPECT_EQ(a.doc.sel.cursor, (Pos{1, 0}));
         EXPECT_TRUE(a.inspector);
       }},
      {"insert.text", 1, {}, [](const App& a) {
         ASSERT_EQ(sh(a).texts.size(), 1u);
         EXPECT_EQ(sh(a).texts[0].at.x, 48);
         EXPECT_GT(sh(a).texts[0].at.y, 48);
         EXPECT_TRUE(std::holds_alternative<cellaro::doc::PickTextBox>(a.doc.object));
         EXPECT_EQ(a.view, View::Canvas);
       }},
      {"insert.date", 0, {}, [](const App& a) {
         ASSERT_TRUE(a.edit);
         EXPECT_EQ(a.edit->text.size(), 10u);  // DD.MM.YYYY
       }},
      {"insert.time", 0, {}, [](const App& a) {
         ASSERT_TRUE(a.edit);
         EXPECT_EQ(a.edit->text.size(), 5u);
         EXPECT_EQ(a.edit->text[2], ':');
       }},
      {"insert.function", 0, {}, [](const App& a) { EXPECT_TRUE(dialog_is<dialogs::Function>(a)); }},
      {"insert.link", 0, [](App& a) { a.doc.current().links.set({1, 1}, cellaro::kern::Text("https://x.de")); },
       [](const App& a) {
         ASSERT_TRUE(dialog_is<dialogs::Link>(a));
         EXPECT_EQ(std::get<dialogs::Link>(*a.dialog).address, "https://x.de");
       }},
      {"insert.note", 0, [](App& a) { a.doc.current().notes.set({1, 1}, cellaro::kern::Text("Hinweis")); },
       [](const App& a) { EXPECT_EQ(std::get<dialogs::Note>(*a.dialog).text, "Hinweis"); }},
      // Sheets
      {"sheet.add", 1, {}, [](const App& a) {
         EXPECT_EQ(a.doc.book.sheets.size(), 3u);
         EXPECT_EQ(a.doc.sheet, 1u);
       }},
      {"sheet.duplicate", 1, {}, [](const App& a) {
         EXPECT_EQ(a.doc.book.sheets.size(), 3u);
         EXPECT_EQ(a.doc.sheet, 1u);
         EXPECT_EQ(a.edit_text(1, 0, 0), "Name");
       }},
      {"sheet.delete", 1, [this](App& a) { dialogs_->alert_answers.push_back(0); a.doc.sheet = 1; },
       [](const App& a) {
         EXPECT_EQ(a.doc.book.sheets.size(), 1u);
         EXPECT_EQ(a.doc.sheet, 0u);
       }},
      {"sheet.delete", 0, [this](App&) { dialogs_->alert_answers.push_back(1); },
       [](const App& a) { EXPECT_EQ(a.doc.book.sheets.size(), 2u); }},
      {"sheet.rename", 0, {}, [](const App& a) {
         ASSERT_TRUE(a.rename);
         EXPECT_EQ(a.rename->second, "Blatt 1");
       }},
      {"sheet.next", 0, [](App& a) { a.doc.sheet = 1; }, [](const App& a) { EXPECT_EQ(a.doc.sheet, 0u); }},
      {"sheet.prev", 0, {}, [](const App& a) { EXPECT_EQ(a.doc.sheet, 1u); }},
      // Format
      {"format.bold", 1, {}, [](const App& a) { EXPECT_TRUE(sh(a).style(1, 1).bold); }},
      {"format.italic", 1, {}, [](const App& a) { EXPECT_TRUE(sh(a).style(1, 1).italic); }},
      {"format.underline", 1, {}, [](const App& a) { EXPECT_TRUE(sh(a).style(1, 1).underline); }},
      {"format.strike", 1, {}, [](const App& a) { EXPECT_TRUE(sh(a).style(1, 1).strike); }},
      {"format.wrap", 1, {}, [](const App& a) { EXPECT_TRUE(sh(a).style(1, 1).wrap); }},
      {"format.left", 1, {}, [](const App& a) { EXPECT_EQ(sh(a).style(1, 1).align, 1); }},
      {"format.center", 1, {}, [](const App& a) { EXPECT_EQ(sh(a).style(1, 1).align, 2); }},
      {"format.right", 1, {}, [](const App& a) { EXPECT_EQ(sh(a).style(1, 1).align, 3); }},
      {"format.general", 1, [](App& a) { a.run(*a.ctx, "format.percent"); a.doc.undo.clear(); },
       [](const App& a) { EXPECT_FALSE(sh(a).style(1, 1).format); }},
      {"format.number", 1, {}, [](const App& a) { EXPECT_EQ(*sh(a).style(1, 1).format, "#,##0.00"); }},
      {"format.thousands", 1, {}, [](const App& a) { EXPECT_EQ(*sh(a).style(1, 1).format, "#,##0.00"); }},
      {"format.currency", 1, {}, [](const App& a) { EXPECT_EQ(*sh(a).style(1, 1).format, "#,##0.00 €"); }},
      {"format.percent", 1, {}, [](const App& a) { EXPECT_EQ(*sh(a).style(1, 1).format, "0%"); }},
      {"format.date", 1, {}, [](const App& a) { EXPECT_EQ(*sh(a).style(1, 1).format, "DD.MM.YYYY"); }},
      {"format.text", 1, {}, [](const App& a) { EXPECT_EQ(*sh(a).style(1, 1).format, "@"); }},
      {"format.more_decimals", 1, [](App& a) { a.run(*a.ctx, "format.number"); a.doc.undo.clear(); },
       [](const App& a) { EXPECT_EQ(*sh(a).style(1, 1).format, "#,##0.000"); }},
      {"format.less_decimals", 1, [](App& a) { a.run(*a.ctx, "format.number"); a.doc.undo.clear(); },
       [](const App& a) { EXPECT_EQ(*sh(a).style(1, 1).format, "#,##0.0"); }},
      {"format.font_bigger", 1, {}, [](const App& a) { EXPECT_EQ(sh(a).style(1, 1).size, 13.0f); }},
      {"format.font_smaller", 1, {}, [](const App& a) { EXPECT_EQ(sh(a).style(1, 1).size, 11.0f); }},
      {"format.merge_center", 2, [](App& a) { select(a, {1, 1}, {1, 2}); },
       [](const App& a) {
         ASSERT_EQ(sh(a).merges.size(), 1u);
         EXPECT_EQ(sh(a).style(1, 2).align, 2);
       }},
      {"format.cells", 0, [](App& a) { a.inspector = false; },
       [](const App& a) { EXPECT_TRUE(a.inspector && a.inspector_state.tab == 1); }},
      {"format.painter", 0, {}, [](const App& a) { EXPECT_TRUE(a.painter); }},
      {"style.good", 1, {}, [](const App& a) { EXPECT_EQ(sh(a).style(1, 1).fill, (cellaro::kern::Rgb{0xC6, 0xEF, 0xCE})); }},
      {"style.bad", 1, {}, [](const App& a) { EXPECT_EQ(sh(a).style(1, 1).fill, (cellaro::kern::Rgb{0xFF, 0xC7, 0xCE})); }},
      {"style.neutral", 1, {}, [](const App& a) { EXPECT_EQ(sh(a).style(1, 1).fill, (cellaro::kern::Rgb{0xFF, 0xEB, 0x9C})); }},
      {"style.title", 1, {}, [](const App& a) {
         EXPECT_EQ(sh(a).style(1, 1).size, 18.0f);
         EXPECT_TRUE(sh(a).style(1, 1).bold);
       }},
      {"style.heading", 1, {}, [](const App& a) { EXPECT_EQ(sh(a).style(1, 1).borders.bottom.kind, 1); }},
      {"style.total", 1, {}, [](const App& a) { EXPECT_EQ(sh(a).style(1, 1).borders.bottom.kind, 3); }},
      {"style.normal", 1,
       [](App& a) {
         a.run(*a.ctx, "style.bad");
         a.run(*a.ctx, "format.percent");
         a.run(*a.ctx, "style.heading");
         a.run(*a.ctx, "format.italic");
         a.run(*a.ctx, "format.center");
         a.doc.undo.clear();
       },
       [](const App& a) {
         // Every field plain but the number format, which stays.
         cellaro::kern::Style want = cellaro::kern::PLAIN;
         want.format = cellaro::kern::Text("0%");
         EXPECT_EQ(sh(a).style(1, 1), want);
         EXPECT_EQ(a.edit_text(0, 1, 1), "100%");  // the value as it was, in its kept format
       }},
      {"border.outside", 1, {}, [](const App& a) {
         const cellaro::kern::Borders& b = sh(a).style(1, 1).borders;
         EXPECT_TRUE(b.top.kind == 0 && b.bottom.kind == 0 && b.left.kind == 0 && b.right.kind == 0);
       }},
      {"border.bottom", 1, whole, [](const App& a) {
         EXPECT_EQ(sh(a).style(3, 0).borders.bottom.kind, 0);
         EXPECT_EQ(sh(a).style(2, 0).borders.bottom.kind, cellaro::kern::BorderLine::NONE);
       }},
      {"border.all", 1, whole, [](const App& a) { EXPECT_EQ(sh(a).style(2, 0).borders.left.kind, 0); }},
      {"border.none", 1, {}, [](const App& a) { EXPECT_TRUE(sh(a).style(1, 1).borders.none()); }},
      // Tables, sorting, data
      {"table.merge", 1, [](App& a) { select(a, {5, 0}, {6, 1}); },
       [](const App& a) { EXPECT_EQ(sh(a).merges.size(), 1u); }},
      {"table.freeze", 1, [](App& a) { select(a, {0, 0}, {0, 0}); },
       [](const App& a) { EXPECT_TRUE(sh(a).frozen_rows == 1 && sh(a).frozen_cols == 0); }},
      {"view.freeze_here", 1, [](App& a) { select(a, {2, 1}, {2, 1}); },
       [](const App& a) { EXPECT_TRUE(sh(a).frozen_rows == 2 && sh(a).frozen_cols == 1); }},
      {"view.freeze_row", 1, {}, [](const App& a) { EXPECT_TRUE(sh(a).frozen_rows == 1 && sh(a).frozen_cols == 0); }},
      {"view.freeze_col", 1, {}, [](const App& a) { EXPECT_TRUE(sh(a).frozen_rows == 0 && sh(a).frozen_cols == 1); }},
      {"view.unfreeze", 1, [](App& a) { a.doc.current().frozen_rows = 3; },
       [](const App& a) { EXPECT_EQ(sh(a).frozen_rows, 0u); }},
      {"table.sort_up", 1, {}, [](const App& a) {
         EXPECT_EQ(a.edit_text(0, 0, 1), "Wert");  // the block's header stays
         EXPECT_EQ(a.edit_text(0, 1, 1), "1");
       }},
      {"table.sort_down", 1, {}, [](const App& a) {
         EXPECT_EQ(a.edit_text(0, 1, 1), "3");
         EXPECT_EQ(a.edit_text(0, 1, 0), "x");
         EXPECT_EQ(a.edit_text(0, 3, 1), "1");
       }},
      {"table.delete_rows", 1, {}, [](const App& a) { EXPECT_EQ(a.edit_text(0, 1, 1), "2"); }},
      {"table.delete_cols", 1, [](App& a) { select(a, {0, 0}, {0, 0}); },
       [](const App& a) { EXPECT_EQ(a.edit_text(0, 0, 0), "Wert"); }},
      {"data.filter", 1, {}, [](const App& a) {
         ASSERT_TRUE(sh(a).filter);
         EXPECT_EQ(sh(a).filter->area, (cellaro::kern::Area{0, 0, 3, 1}));
       }},
      {"data.filter_clear", 0, {}, {}},  // no filter: nothing
      {"data.filter_clear", 1, [](App& a) { a.run(*a.ctx, "data.filter"); a.doc.undo.clear(); },
       [](const App& a) { EXPECT_TRUE(sh(a).filter); }},
      {"data.dedupe", 1, [](App& a) { a.doc.current().set_input(3, 1, cellaro::kern::Value::number(1)); },
       [this](const App& a) {
         EXPECT_EQ(a.edit_text(0, 3, 0), "");
         ASSERT_FALSE(alerts_.empty());
         EXPECT_EQ(alerts_.back(), "Duplikate entfernen | 1 doppelte Zeilen entfernt.");
       }},
      {"data.split", 0, {}, [](const App& a) { EXPECT_TRUE(dialog_is<dialogs::Split>(a)); }},
      {"data.list", 0, [](App& a) {
         a.doc.current().validations.push_back({{cellaro::kern::Text("a"), cellaro::kern::Text("b")}, std::nullopt, {1, 1, 2, 1}});
       },
       [](const App& a) { EXPECT_EQ(std::get<dialogs::List>(*a.dialog).values, "a; b"); }},
      {"data.goal", 0, {}, [](const App& a) { EXPECT_EQ(std::get<dialogs::Goal>(*a.dialog).target, "B2"); }},
      {"cols.autofit", 1, whole, [](const App& a) { EXPECT_TRUE(sh(a).widths.get(0)); }},
      {"rows.hide", 1, {}, [](const App& a) { EXPECT_TRUE(sh(a).hidden_rows.contains(1)); }},
      {"rows.show", 1, [](App& a) { a.doc.current().hidden_rows.insert(1); },
       [](const App& a) { EXPECT_FALSE(sh(a).hidden_rows.contains(1)); }},
      {"cols.hide", 1, {}, [](const App& a) { EXPECT_TRUE(sh(a).hidden_cols.contains(1)); }},
      {"cols.show", 1, [](App& a) { a.doc.current().hidden_cols.insert(1); },
       [](const App& a) { EXPECT_FALSE(sh(a).hidden_cols.contains(1)); }},
      // Formulas
      {"formula.sum", 0, [](App& a) { select(a, {4, 1}, {4, 1}); },
       [](const App& a) { EXPECT_EQ(a.edit->text, "=SUMME(B2:B4)"); }},
      {"formula.autosum", 0, [](App& a) { select(a, {4, 1}, {4, 1}); },
       [](const App& a) { EXPECT_EQ(a.edit->text, "=SUMME(B2:B4)"); }},
      {"formula.average", 0, [](App& a) { select(a, {4, 1}, {4, 1}); },
       [](const App& a) { EXPECT_EQ(a.edit->text, "=MITTELWERT(B2:B4)"); }},
      {"formula.count", 0, [](App& a) { select(a, {4, 1}, {4, 1}); },
       [](const App& a) { EXPECT_EQ(a.edit->text, "=ANZAHL(B2:B4)"); }},
      {"formula.min", 0, [](App& a) { select(a, {4, 1}, {4, 1}); },
       [](const App& a) { EXPECT_EQ(a.edit->text, "=MIN(B2:B4)"); }},
      {"formula.max", 0, [](App& a) { select(a, {4, 1}, {4, 1}); },
       [](const App& a) { EXPECT_EQ(a.edit->text, "=MAX(B2:B4)"); }},
      {"formula.recalc", 0, {}, {}},
      {"formula.show", 0, {}, [](const App& a) { EXPECT_TRUE(a.show_formulas); }},
      {"formula.names", 0, [](App& a) { select(a, {0, 0}, {cellaro::kern::addr::LAST_ROW, 1}); },
       [](const App& a) {
         // The clipped selection, written absolute.
         EXPECT_EQ(a.sel_used(), cellaro::kern::Area::parse("A1:B4"));
         EXPECT_EQ(std::get<dialogs::Names>(*a.dialog).refers_to, "='Blatt 1'!$A$1:$B$4");
       }},
      // Rules
      {"rule.bar", 1, {}, [](const App& a) {
         ASSERT_EQ(sh(a).rules.size(), 1u);
         EXPECT_TRUE(std::holds_alternative<cellaro::kern::rule::DataBar>(sh(a).rules[0].kind));
         EXPECT_EQ(sh(a).rules[0].area, (cellaro::kern::Area{0, 0, 3, 1}));
       }},
      {"rule.scale", 1, {}, [](const App& a) {
         EXPECT_TRUE(std::holds_alternative<cellaro::kern::rule::ColorScale>(sh(a).rules.at(0).kind));
       }},
      {"rule.duplicates", 1, {}, [](const App& a) {
         EXPECT_TRUE(std::holds_alternative<cellaro::kern::rule::Duplicates>(sh(a).rules.at(0).kind));
       }},
      {"rule.clear", 1, [](App& a) { a.run(*a.ctx, "rule.bar"); a.doc.undo.clear(); },
       [](const App& a) { EXPECT_TRUE(sh(a).rules.empty()); }},
      {"rule.dialog.x", 0, {}, [](const App& a) { EXPECT_EQ(std::get<dialogs::Rule>(*a.dialog).kind, 0); }},
      {"rule.dialog.9", 0, {}, [](const App& a) { EXPECT_FALSE(a.dialog); }},
      // Charts
      {"chart.pie", 1, {}, [](const App& a) {
         ASSERT_EQ(sh(a).charts.size(), 1u);
         EXPECT_EQ(sh(a).charts[0].kind, cellaro::kern::ChartKind::Pie);
         EXPECT_EQ(sh(a).charts[0].data, (cellaro::kern::Area{0, 0, 3, 1}));
         EXPECT_EQ(sh(a).charts[0].anchor, (Pos{0, 3}));
         EXPECT_TRUE(std::holds_alternative<cellaro::doc::PickChart>(a.doc.object));
       }},
      {"chart.wobble", 1, {}, [](const App& a) { EXPECT_EQ(sh(a).charts.at(0).kind, cellaro::kern::ChartKind::Column); }},
      // View
      {"view.zoom_in", 0, {}, [](const App& a) { EXPECT_FLOAT_EQ(a.zoom, 1.1f); }},
      {"view.zoom_out", 0, {}, [](const App& a) { EXPECT_FLOAT_EQ(a.zoom, 1.0f / 1.1f); }},
      {"view.zoom_reset", 0, [](App& a) { a.zoom = 3; }, [](const App& a) { EXPECT_EQ(a.zoom, 1.0f); }},
      {"view.sheet", 0, {}, [](const App& a) { EXPECT_EQ(a.view, View::Canvas); }},
      {"view.grid", 0, [](App& a) { a.view = View::Canvas; }, [](const App& a) { EXPECT_EQ(a.view, View::Grid); }},
      {"view.present", 0, [](App& a) { a.doc.sheet = 1; },
       [](const App& a) { EXPECT_TRUE(a.presenting && a.canvas.page == 1u); }},
      {"view.inspector", 0, {}, [](const App& a) { EXPECT_FALSE(a.inspector); }},
      {"view.formula_bar", 0, {}, [](const App& a) { EXPECT_FALSE(a.formula_bar); }},
      {"view.gridlines", 1, {}, [](const App& a) { EXPECT_FALSE(sh(a).gridlines); }},
      {"view.ribbon", 0, [](App& a) { a.ribbon = true; }, [](const App& a) { EXPECT_FALSE(a.ribbon); }},
      {"view.look_dark", 0, {}, [](const App& a) { EXPECT_EQ(a.look, settings::Look::Dark); }},
      {"view.look_light", 0, {}, [](const App& a) { EXPECT_EQ(a.look, settings::Look::Light); }},
      {"view.look_system", 0, [](App& a) { a.look = settings::Look::Dark; },
       [](const App& a) { EXPECT_EQ(a.look, settings::Look::System); }},
      {"view.search", 0, {}, [](const App& a) { EXPECT_EQ(a.focus_request, "command-search"); }},
  };

  // Each kind of the rule dialog, and each chart kind.
  for (std::uint8_t k = 0; k < 7; ++k)
    cases.push_back({"rule.dialog." + std::to_string(k), 0, {},
                     [k](const App& a) { EXPECT_EQ(std::get<dialogs::Rule>(*a.dialog).kind, k); }});
  const std::pair<const char*, cellaro::kern::ChartKind> charts[] = {
      {"chart.column", cellaro::kern::ChartKind::Column}, {"chart.stacked", cellaro::kern::ChartKind::StackedColumn},
      {"chart.bar", cellaro::kern::ChartKind::Bar},       {"chart.line", cellaro::kern::ChartKind::Line},
      {"chart.area", cellaro::kern::ChartKind::Area},     {"chart.donut", cellaro::kern::ChartKind::Donut},
      {"chart.scatter", cellaro::kern::ChartKind::Scatter}};
  for (const auto& chart : charts)
    cases.push_back({chart.first, 1, {}, [kind = chart.second](const App& a) { EXPECT_EQ(sh(a).charts.at(0).kind, kind); }});

  std::set<std::string> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    alerts_.clear();
    fenster::stand([](fenster::Stand& s) { s = fenster::Stand{}; });  // no host, nothing queued
    App a = sample();
    if (c.setup) c.setup(a);
    const auto before = static_cast<int>(a.doc.undo.size());
    EXPECT_EQ(a.run(ctx_, c.id), c.ran);
    EXPECT_EQ(static_cast<int>(a.doc.undo.size()) - before, c.undo);
    if (c.check) c.check(a);
    EXPECT_TRUE(known_command(c.id));
    covered.insert(c.id);
  }
  // Every record of the command table has a case. Printing opens the system's viewer: left
  // to the window tests.
  for (const command::Command& c : command::table())
    EXPECT_TRUE(std::string_view(c.id) == "file.print" || covered.count(c.id)) << c.id << " has no case";
}

// A new text box lands below everything on the page as the canvas shows it, where a chart
// that stands beside a table on a wide page wraps under it, and is scrolled into view.
TEST_F(Commands, ANewTextBoxLandsBelowWhatTheCanvasShows) {
  App a = sample();
  cellaro::kern::Chart chart;
  chart.data = cellaro::kern::Area{0, 0, 3, 1};
  a.doc.change([&](cellaro::doc::Doc& d) { d.current().charts.push_back(chart); });
  a.canvas.width = 520;  // too narrow for the table and the chart side by side
  a.run(ctx_, "insert.text");
  ASSERT_EQ(a.doc.current().texts.size(), 1u);
  const cellaro::kern::TextBox& box = a.doc.current().texts[0];
  canvas::Page page = canvas::page_of(a.doc.current(), a.canvas.width);
  for (const canvas::Placed& p : page.placed) {
    if (p.kind == canvas::Kind::Text) continue;
    EXPECT_GE(box.at.y, p.rect.max.y) << "lies on an object";
  }
  EXPECT_TRUE(a.canvas.reveal);
}

TEST_F(Commands, ZoomStepsClampAtTheirLimits) {
  App a = sample();
  for (int i = 0; i < 20; ++i) a.run(ctx_, "view.zoom_in");
  EXPECT_EQ(a.zoom, 4.0f);
  a.zoom = 0.27f;
  a.run(ctx_, "view.zoom_out");
  EXPECT_EQ(a.zoom, 0.25f);
  a.zoom = 0.3f;
  a.run(ctx_, "view.zoom_out");
  EXPECT_NEAR(a.zoom, 0.2727f, 1e-3);
}

TEST_F(Commands, FreezeTogglesAndSheetsWrap) {
  App a = sample();
  a.doc.sel = {{0, 0}, {0, 0}};
  a.run(ctx_, "table.freeze");
  a.run(ctx_, "table.freeze");
  EXPECT_EQ(a.doc.current().frozen_rows, 0u);
  a.run(ctx_, "sheet.next");
  EXPECT_EQ(a.doc.sheet, 1u);
  a.run(ctx_, "sheet.next");
  EXPECT_EQ(a.doc.sheet, 0u);
}

TEST_F(Commands, TheOpenEditorCommitsFirstExceptForViewsAndUndo) {
  App a = sample();
  a.doc.sel = {{6, 0}, {6, 0}};
  a.start_edit("neu", false);
  a.run(ctx_, "view.zoom_in");
  ASSERT_TRUE(a.edit);
  EXPECT_EQ(a.edit->text, "neu");

  a.run(ctx_, "format.bold");
  EXPECT_FALSE(a.edit);
  EXPECT_EQ(a.edit_text(0, 6, 0), "neu");
  EXPECT_TRUE(a.doc.current().style(6, 0).bold);
  EXPECT_EQ(a.doc.undo.size(), 2u);

  a.doc.sel = {{7, 0}, {7, 0}};
  a.start_edit("weg", false);
  a.run(ctx_, "edit.undo");
  EXPECT_FALSE(a.edit);
  EXPECT_EQ(a.edit_text(0, 7, 0), "");
  EXPECT_FALSE(a.doc.current().style(6, 0).bold);  // the undo ran too

  a.start_edit("=A1+B2", false);
  a.run(ctx_, "insert.table");
  ASSERT_TRUE(a.edit);
  EXPECT_EQ(a.edit->text, "=A1+$B$2");
  EXPECT_TRUE(a.doc.current().tables.empty());
}

// An id no record runs is refused in the notice band with the kit's words in the interface
// language, never on standard error, and changes nothing.
TEST_F(Commands, UnknownIdsAreRefusedInTheNoticeBandAndChangeNothing) {
  App a = sample();
  struct Words {
    plattform::Lang lang;
    const char* lead;
  };
  for (Words w : {Words{plattform::Lang::De, "Unbekannter Befehl: "}, Words{plattform::Lang::En, "Unknown command: "},
                  Words{plattform::Lang::Tr, "Bilinmeyen komut: "}, Words{plattform::Lang::Pl, "Nieznane polecenie: "}}) {
    testsupport::LangGuard guard(w.lang);
    for (std::string_view id : {"file.nothing", "format.", "chart.", "", "FILE.NEW"}) {
      EXPECT_FALSE(known_command(id)) << id;
      a.notice.reset();
      a.notice_closed = true;
      testing::internal::CaptureStderr();
      EXPECT_EQ(a.run(ctx_, id), appkit::Ran::unknown) << id;
      EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cellaro: unbekannter Befehl " + std::string(id) + "\n") << id;
      EXPECT_EQ(a.notice, std::string(w.lead) + std::string(id)) << id;
      EXPECT_FALSE(a.notice_closed) << id;
    }
  }
  EXPECT_TRUE(a.doc.undo.empty());
  EXPECT_TRUE(known_command("style.whatever"));
  EXPECT_TRUE(known_command("rule.dialog.12"));
}

// A disabled command runs from no surface: not from the menus, the context menu, the panels
// or the assistant (App::run), the command search (App::run_hit), the ribbon (App::ask) or
// its keys. Each record with an enabled rule has a state here that disables it.
TEST_F(Commands, ADisabledCommandRunsFromNoSurface) {
  struct Off {
    const char* id;
    std::function<void(App&)> setup;  // from sample(): makes the command disabled
  };
  const Off offs[] = {
      {"file.share", [](App& a) { a.orbela.emplace(); a.doc.remote = cellaro::doc::Remote{.id = "f-1", .name = "Budget.xlsx", .owner = "Eva", .right = konto::dateien::Right::Edit}; }},
      {"orbela.open", [](App& a) { a.orbela.reset(); }},
      {"orbela.save", [](App& a) { a.orbela.emplace(); a.doc.remote = cellaro::doc::Remote{"f-1", "Budget.xlsx", "", 1}; }},
      {"sheet.delete", [this](App& a) {
         a.doc.change([](cellaro::doc::Doc& d) { d.book.sheets.pop_back(); });
         dialogs_->alert_answers.push_back(0);
       }},
  };
  // What any of these commands would change when it ran.
  auto trace = [](const App& a) {
    std::string t = std::to_string(a.doc.book.sheets.size()) + " " + std::to_string(a.doc.undo.size()) + " " +
                    std::to_string(a.dialog.has_value()) + " " + a.notice.value_or("-") + " " +
                    std::to_string(a.to_window.size());
    if (a.orbela)
      t += " " + std::to_string(a.orbela->panel_open) + std::to_string(a.orbela->busy) +
           std::to_string(a.orbela->saving.has_value()) + (a.orbela->last_error ? i18n::words(*a.orbela->last_error) : std::string("-"));
    return t;
  };
  std::set<std::string> covered;
  for (const Off& off : offs) {
    SCOPED_TRACE(off.id);
    covered.insert(off.id);
    const command::Command* c = command::find(off.id);
    ASSERT_NE(c, nullptr);
    const std::vector<std::function<void(App&)>> surfaces = {
        [&](App& a) { EXPECT_EQ(a.run(ctx_, off.id), appkit::Ran::refused); },
        [&](App& a) { a.run_hit(ctx_, off.id); },
        [&](App& a) { a.ask(ctx_, ribbon::RunCommand{off.id}); },
        [&](App& a) {
          for (const appkit::Chord& k : c->keys) {
            plattform::gui::Mods m;
            m.ctrl = m.command = k.ctrl;
            m.shift = k.shift;
            m.alt = k.alt;
            plattform::gui::RawInput in;
            in.events = {plattform::gui::Event::key_event(k.key, true, m)};
            a.handle_keys(ctx_, in, KeyEnv{});
          }
        },
    };
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
      App a = sample();
      off.setup(a);
      ASSERT_FALSE(status(a, off.id).enabled);
      const std::string before = trace(a);
      surfaces[i](a);
      EXPECT_EQ(trace(a), before) << "surface " << i;
    }
  }
  for (const command::Command& c : command::table())
    if (c.enabled != nullptr) {
      EXPECT_TRUE(covered.count(c.id)) << c.id << " has no disabled case";
    }
}

TEST_F(Commands, StylesOfWholeColumnsStopAtTheUsedArea) {
  App a = sample();
  a.doc.sel = {{0, 1}, {cellaro::kern::addr::LAST_ROW, 1}};
  a.run(ctx_, "format.bold");
  EXPECT_TRUE(a.doc.current().style(3, 1).bold);
  EXPECT_FALSE(a.doc.current().style(4, 1).bold);
  EXPECT_EQ(a.doc.undo.size(), 1u);

  // The cursor cell decides a mixed selection.
  a.doc.sel = {{0, 1}, {4, 1}};
  a.run(ctx_, "format.bold");
  EXPECT_TRUE(a.doc.current().style(4, 1).bold);
  a.doc.sel = {{4, 1}, {0, 1}};
  a.run(ctx_, "format.bold");
  EXPECT_FALSE(a.doc.current().style(4, 1).bold);

  a.doc.sel = {{1, 1}, {1, 1}};
  a.doc.current().set_style(1, 1, [] { cellaro::kern::Style s; s.size = 96.0f; return s; }());
  a.run(ctx_, "format.font_bigger");
  EXPECT_EQ(a.doc.current().style(1, 1).size, 96.0f);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// A selection that reaches over a table's edge is not sorted: sorting the table alone would
// leave the cells beside it in the old order, each beside another row. Inside the table it
// sorts the table; over two tables, or by an empty column, it says why it sorts nothing.
TEST_F(Commands, SortingASelectionOverATablesEdgeIsRefusedAndNeverTearsRows) {
  auto budget = [this] {
    App a = App::with_ctx(ctx_, cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
    a.doc.change([](cellaro::doc::Doc& d) {
      cellaro::kern::Sheet& s = d.current();
      const char* heads[] = {"Posten", "Jan", "Feb", "Mar", "Apr"};
      for (std::uint32_t c = 0; c < 5; ++c) s.set_input(0, c, cellaro::kern::Value::text(std::string(heads[c])));
      for (std::uint32_t r = 1; r < 6; ++r) {
        s.set_input(r, 0, cellaro::kern::Value::text("p" + std::to_string(r)));
        for (std::uint32_t c = 1; c < 5; ++c) s.set_input(r, c, cellaro::kern::Value::number(r * 10.0 + c));
      }
      s.set_input(9, 0, cellaro::kern::Value::text("Rest"));
      s.set_input(10, 0, cellaro::kern::Value::number(1));
      d.book.add_table(d.sheet, {0, 0, 5, 4}, 1);
    });
    a.doc.undo.clear();
    return a;
  };

  // Column F beside the table holds each row's note.
  auto with_notes = [&] {
    App a = budget();
    a.doc.change([](cellaro::doc::Doc& d) {
      for (std::uint32_t r = 1; r < 6; ++r) d.current().set_input(r, 5, cellaro::kern::Value::text("n" + std::to_string(r)));
    });
    a.doc.undo.clear();
    return a;
  };
  struct Crossing {
    const char* what;
    Pos anchor, cursor;
  };
  for (const Crossing& c : {Crossing{"B2:F6, the cursor beside the table", {1, 1}, {5, 5}},
                            Crossing{"C2:F6, the cursor in the table", {5, 5}, {1, 2}},
                            Crossing{"A5:E8, rows below the table", {4, 0}, {7, 4}},
                            Crossing{"columns D:F, whole", {0, 3}, {cellaro::kern::addr::LAST_ROW, 5}}}) {
    App a = with_notes();
    select(a, c.anchor, c.cursor);
    alerts_.clear();
    a.run(ctx_, "table.sort_down");
    ASSERT_EQ(alerts_.size(), 1u) << c.what;
    EXPECT_EQ(alerts_[0], "Absteigend sortieren | Die Auswahl reicht über den Rand der Tabelle „Tabelle 1“. Wählen Sie "
                          "nur Zellen der Tabelle oder nur Zellen daneben aus, um sie zu sortieren.")
        << c.what;
    EXPECT_TRUE(a.doc.undo.empty()) << c.what;
    for (std::uint32_t r = 1; r < 6; ++r) {
      EXPECT_EQ(a.edit_text(0, r, 0), "p" + std::to_string(r)) << c.what;
      EXPECT_EQ(a.edit_text(0, r, 5), "n" + std::to_string(r)) << c.what;
    }
  }
  {  // a selection inside the table sorts the table as a whole
    App a = with_notes();
    select(a, {1, 1}, {5, 4});
    alerts_.clear();
    a.run(ctx_, "table.sort_down");
    EXPECT_TRUE(alerts_.empty()) << alerts_.back();
    EXPECT_EQ(a.doc.undo.size(), 1u);
    EXPECT_EQ(a.edit_text(0, 0, 0), "Posten");
    for (std::uint32_t r = 1; r < 6; ++r) {
      EXPECT_EQ(a.edit_text(0, r, 0), "p" + std::to_string(6 - r));
      EXPECT_EQ(num(a, {r, 4}), (6 - r) * 10.0 + 4);
    }
  }
  {  // over the table and a second one below it
    App a = budget();
    a.doc.change([](cellaro::doc::Doc& d) { d.book.add_table(d.sheet, {9, 0, 10, 0}, 1); });
    a.doc.undo.clear();
    select(a, {4, 2}, {11, 0});
    alerts_.clear();
    a.run(ctx_, "table.sort_down");
    ASSERT_EQ(alerts_.size(), 1u);
    EXPECT_EQ(alerts_[0], "Absteigend sortieren | Die Auswahl reicht in mehr als eine Tabelle. Wählen Sie die Zellen "
                          "einer Tabelle aus, um sie zu sortieren.");
    EXPECT_TRUE(a.doc.undo.empty());
  }
  {  // no table, and an empty key column
    App a = budget();
    a.doc.change([](cellaro::doc::Doc& d) { d.current().tables.clear(); });
    a.doc.undo.clear();
    select(a, {1, 1}, {5, 5});
    alerts_.clear();
    a.run(ctx_, "table.sort_up");
    ASSERT_EQ(alerts_.size(), 1u);
    EXPECT_EQ(alerts_[0], "Aufsteigend sortieren | Nichts zu sortieren: Spalte F ist in den zu sortierenden Zeilen leer.");
    EXPECT_TRUE(a.doc.undo.empty());
  }
}

}  // namespace
}  // namespace app
