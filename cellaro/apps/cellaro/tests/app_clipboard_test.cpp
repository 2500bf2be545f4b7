// Copy, cut and paste through a memory clipboard: own cells versus plain text, the paste
// modes and their expiry, cut and paste moving formulas; the quick sums and row fitting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/start.h"
#include "cellaro/kern/eval.h"
#include "recorders.h"

namespace app {
namespace {

namespace gui = plattform::gui;
using cellaro::kern::Pos;

class Clipboard : public testing::Test {
 protected:
  void SetUp() override {
    apply_lang(cellaro::kern::Lang::De);
    cellaro_test::record_alerts(alerts_);
  }
  void TearDown() override { set_alert(nullptr); }
  App blank() {
    App a = App::with_ctx(ctx_, cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
    a.clipboard = board_;
    return a;
  }
  static void type(App& a, Pos p, std::string t) {
    a.doc.sel = {p, p};
    a.start_edit(std::move(t), false);
    a.commit(0, 0);
  }
  static std::string typed(const App& a, Pos p) { return a.edit_text(a.doc.sheet, p.row, p.col); }
  static double num(const App& a, Pos p) {
    return cellaro::kern::Calc::value(a.doc.calc, a.doc.book, a.doc.sheet, p.row, p.col).num();
  }
  // The request's text arrives as the paste event of a later frame.
  void deliver(App& a, double now) {
    ASSERT_EQ(a.queued_events.size(), 1u);
    ASSERT_EQ(a.queued_events[0].kind, gui::Event::Kind::paste);
    std::string t = a.queued_events[0].text;
    a.queued_events.clear();
    a.paste(t, now);
  }

  gui::Context ctx_{[] {}};
  std::shared_ptr<gui::MemoryClipboard> board_ = std::make_shared<gui::MemoryClipboard>();
  std::vector<std::string> alerts_;
};

TEST_F(Clipboard, OwnCopiesPasteFormulasAndStylesOthersPasteText) {
  App a = blank();
  type(a, {0, 0}, "1");
  type(a, {0, 1}, "=A1*2");
  type(a, {1, 0}, "3");
  type(a, {1, 1}, "=A2*2");
  a.doc.sel = {{0, 1}, {0, 1}};
  a.run(ctx_, "format.bold");
  a.doc.sel = {{0, 0}, {1, 1}};
  a.copy(ctx_, false);
  EXPECT_EQ(board_->plain, "1\t2\n3\t6");
  // Programs that read HTML get the same cells as a table.
  ASSERT_TRUE(board_->html_text);
  EXPECT_NE(board_->html_text->find("<table><tr><td style=\"text-align:right\">1</td><td style=\"text-align:right\"><b>2</b></td>"
                                    "</tr><tr><td style=\"text-align:right\">3</td><td style=\"text-align:right\">6</td></tr></table>"),
            std::string::npos)
      << *board_->html_text;

  a.doc.sel = {{4, 3}, {4, 3}};
  a.paste(board_->plain + "\r\n", 0);
  EXPECT_EQ(typed(a, {4, 4}), "=D5*2");
  EXPECT_TRUE(a.doc.current().style(4, 4).bold);
  EXPECT_EQ(a.doc.sel.area(), (cellaro::kern::Area{4, 3, 5, 4}));

  // The same text from another program is typed input.
  App b = blank();
  b.paste("1\t2\n3\t6", 0);
  EXPECT_EQ(typed(b, {0, 1}), "2");
  EXPECT_DOUBLE_EQ(num(b, {1, 1}), 6);
  b.paste("1,5\t12.03.2024", 0);
  EXPECT_DOUBLE_EQ(num(b, {0, 0}), 1.5);
  EXPECT_TRUE(b.doc.current().style(0, 1).format);
}

TEST_F(Clipboard, CutAndPasteMovesFormulasOnce) {
  App a = blank();
  type(a, {0, 0}, "5");
  type(a, {0, 1}, "=A1+1");
  a.doc.sel = {{0, 0}, {0, 0}};
  a.copy(ctx_, true);
  a.doc.sel = {{0, 2}, {0, 2}};
  a.paste(board_->plain, 0);
  EXPECT_EQ(typed(a, {0, 0}), "");
  EXPECT_EQ(typed(a, {0, 2}), "5");
  EXPECT_EQ(typed(a, {0, 1}), "=C1+1");  // the reference followed the moved cell
  EXPECT_DOUBLE_EQ(num(a, {0, 1}), 6);
  EXPECT_FALSE(a.clip);
  std::size_t steps = a.doc.undo.size();
  a.doc.sel = {{0, 4}, {0, 4}};
  a.paste(board_->plain, 0);
  EXPECT_EQ(typed(a, {0, 4}), "5");
  EXPECT_EQ(typed(a, {0, 2}), "5");
  EXPECT_EQ(a.doc.undo.size(), steps + 1);
}

TEST_F(Clipboard, EscapeTurnsACutIntoACopy) {
  App a = blank();
  type(a, {0, 0}, "5");
  a.copy(ctx_, true);
  gui::RawInput in;
  in.events = {gui::Event::key_event(gui::Key::escape, true)};
  a.handle_keys(ctx_, in, {});
  a.doc.sel = {{3, 0}, {3, 0}};
  a.paste(board_->plain, 0);
  EXPECT_EQ(typed(a, {0, 0}), "5");
  EXPECT_EQ(typed(a, {3, 0}), "5");
}

TEST_F(Clipboard, PasteModesHoldForFiveSeconds) {
  App a = blank();
  type(a, {0, 0}, "=1+1");
  a.run(ctx_, "format.percent");
  a.doc.sel = {{0, 0}, {0, 0}};
  a.copy(ctx_, false);

  a.doc.sel = {{2, 0}, {2, 0}};
  a.run(ctx_, "edit.paste_values");
  deliver(a, 4.9);
  EXPECT_EQ(typed(a, {2, 0}), "2");  // the computed value, not the formula

  a.doc.sel = {{3, 0}, {3, 0}};
  a.run(ctx_, "edit.paste_values");
  deliver(a, 6.0);  // expired: a plain paste of the own cells
  EXPECT_EQ(typed(a, {3, 0}), "=1+1");

  a.doc.sel = {{4, 0}, {4, 0}};
  a.run(ctx_, "edit.paste_formats");
  deliver(a, 1);
  EXPECT_EQ(typed(a, {4, 0}), "");
  EXPECT_EQ(*a.doc.current().style(4, 0).format, "0%");
  EXPECT_TRUE(alerts_.empty());
}

TEST_F(Clipboard, FormatsNeedOwnCells) {
  App a = blank();
  board_->plain = "fremd";
  a.run(ctx_, "edit.paste_formats");
  deliver(a, 0);
  ASSERT_EQ(alerts_.size(), 1u);
  EXPECT_EQ(alerts_[0], "Formate einfügen | Die Zwischenablage enthält keine Formate aus Cellaro.");
  EXPECT_TRUE(a.doc.undo.empty());
}

TEST_F(Clipboard, TransposedPlainText) {
  App a = blank();
  board_->plain = "a\tb\tc\n1";
  a.doc.sel = {{1, 1}, {1, 1}};
  a.run(ctx_, "edit.paste_transpose");
  deliver(a, 0);
  EXPECT_EQ(typed(a, {1, 1}), "a");
  EXPECT_EQ(typed(a, {1, 2}), "1");
  EXPECT_EQ(typed(a, {3, 1}), "c");
  EXPECT_EQ(typed(a, {3, 2}), "");
  EXPECT_EQ(a.doc.sel.area(), (cellaro::kern::Area{1, 1, 3, 2}));
}

TEST_F(Clipboard, PasteEventsAndCopyEventsReachTheKeyboardLayer) {
  App a = blank();
  type(a, {0, 0}, "=2*3");
  a.doc.sel = {{0, 0}, {0, 0}};
  gui::RawInput in;
  gui::Event c;
  c.kind = gui::Event::Kind::copy;
  in.events = {c};
  a.handle_keys(ctx_, in, {});
  EXPECT_EQ(board_->plain, "6");
  EXPECT_TRUE(in.events.empty());
  a.doc.sel = {{2, 2}, {2, 2}};
  gui::Event p;
  p.kind = gui::Event::Kind::paste;
  p.text = "6";
  in.events = {p};
  a.handle_keys(ctx_, in, {});
  EXPECT_EQ(typed(a, {2, 2}), "=2*3");
}

// Shift+Delete arrives as the key and then the system's cut: the cells are cut, not cleared
// first, so a paste moves them; Delete alone still clears.
TEST_F(Clipboard, ShiftDeleteCutsTheCells) {
  App a = blank();
  type(a, {0, 0}, "7");
  a.doc.sel = {{0, 0}, {0, 0}};
  gui::RawInput in;
  gui::Event cut;
  cut.kind = gui::Event::Kind::cut;
  const gui::Mods shift{.shift = true};
  in.events = {gui::Event::key_event(gui::Key::delete_, true, shift), cut,
               gui::Event::key_event(gui::Key::delete_, false, shift)};
  a.handle_keys(ctx_, in, {});
  EXPECT_EQ(typed(a, {0, 0}), "7");
  ASSERT_TRUE(a.clip);
  a.doc.sel = {{3, 3}, {3, 3}};
  a.paste(board_->plain, 0);
  EXPECT_EQ(typed(a, {3, 3}), "7");
  EXPECT_EQ(typed(a, {0, 0}), "");

  type(a, {5, 0}, "8");
  a.doc.sel = {{5, 0}, {5, 0}};
  in.events = {gui::Event::key_event(gui::Key::delete_, true)};
  a.handle_keys(ctx_, in, {});
  EXPECT_EQ(typed(a, {5, 0}), "");
}

TEST_F(Clipboard, AutosumTakesTheNumbersAboveOrLeft) {
  App a = blank();
  type(a, {0, 1}, "Umsatz");
  for (std::uint32_t r = 1; r <= 8; ++r) type(a, {r, 1}, std::to_string(r));
  a.doc.sel = {{9, 1}, {9, 1}};
  a.autosum("SUM");
  EXPECT_EQ(a.edit->text, "=SUMME(B2:B9)");
  a.cancel_edit();

  App b = blank();
  for (std::uint32_t c = 0; c < 3; ++c) type(b, {9, c}, "1");
  b.doc.sel = {{9, 3}, {9, 3}};
  b.autosum("SUM");
  EXPECT_EQ(b.edit->text, "=SUMME(A10:C10)");
  b.cancel_edit();
  b.doc.sel = {{0, 5}, {0, 5}};
  apply_lang(cellaro::kern::Lang::En);
  b.autosum("AVERAGE");
  EXPECT_EQ(b.edit->text, "=AVERAGE()");
  b.cancel_edit();
  b.insert_function("COUNT");
  EXPECT_EQ(b.edit->text, "=COUNT(");
  b.insert_function("MAX");
  EXPECT_EQ(b.edit->text, "=COUNT(MAX(");
  b.edit->text = "abc";
  b.insert_function("MIN");
  EXPECT_EQ(b.edit->text, "=MIN(");
  apply_lang(cellaro::kern::Lang::De);
}

TEST_F(Clipboard, WrappedTextMakesItsRowTallerUntilItGoes) {
  App a = blank();
  type(a, {2, 0}, "eins zwei drei vier fünf sechs sieben acht neun zehn elf zwölf");
  a.doc.sel = {{2, 0}, {2, 0}};
  a.run(ctx_, "format.wrap");
  a.fit_rows(ctx_);
  const float* h = a.doc.current().heights.get(2);
  ASSERT_TRUE(h);
  EXPECT_GT(*h, 22.0f);
  a.run(ctx_, "edit.clear");
  a.fit_rows(ctx_);
  EXPECT_FALSE(a.doc.current().heights.get(2));
  // A height set by hand stays.
  a.doc.current().heights.set(3, 40);
  type(a, {3, 0}, "kurz");
  a.fit_rows(ctx_);
  EXPECT_EQ(*a.doc.current().heights.get(3), 40.0f);
}

// The HTML a copy offers: one row per sheet row, the shown texts escaped, line breaks kept.
TEST_F(Clipboard, ACopyOffersTheCellsAsAnHtmlTable) {
  struct Case {
    std::string typed;
    std::string cell;  // the table cell written for it
  };
  const std::vector<Case> cases = {
      {"Äpfel & <Birnen>", "<td>Äpfel &amp; &lt;Birnen&gt;</td>"},
      {"\"zitiert\"", "<td>&quot;zitiert&quot;</td>"},
      {"1234,5", "<td style=\"text-align:right\">1234,5</td>"},
      {"15 %", "<td style=\"text-align:right\">15%</td>"},
      {"=\"a\"&ZEICHEN(10)&\"b\"", "<td>a<br>b</td>"},
      {"", "<td></td>"},
  };
  for (const Case& c : cases) {
    App a = blank();
    if (!c.typed.empty()) type(a, {2, 1}, c.typed);
    a.doc.sel = {{2, 1}, {2, 2}};
    a.copy(ctx_, false);
    ASSERT_TRUE(board_->html_text) << c.typed;
    EXPECT_NE(board_->html_text->find("<table><tr>" + c.cell + "<td></td></tr></table>"), std::string::npos)
        << c.typed << ": " << *board_->html_text;
    EXPECT_NE(board_->html_text->find("charset=utf-8"), std::string::npos);
  }
}

}  // namespace
}  // namespace app
