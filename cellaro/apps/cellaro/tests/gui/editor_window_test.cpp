// The cell and formula-bar editors in a real window under Xvfb: a formula being edited with
// its signature hint (PNG), typing through the toolkit into a cell, and the system clipboard
// seen by another program (xclip, when installed).
#include <gtest/gtest.h>
#include <imgui/imgui.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include "app/app.h"
#include "app/start.h"
#include "app/window.h"
#include "editor/editor.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/tools.h"
#include "theme/theme.h"
#include "testsupport/eventually.h"
#include "window_fixture.h"
#include "testsupport/needs.h"

namespace app {
namespace {

namespace gui = plattform::gui;
using namespace std::chrono_literals;

// A window with a formula bar and one column of cells, as the grid and the chrome will
// draw them, around the two editors.
struct Harness : gui::App {
  explicit Harness(gui::Context& ctx) : app(app::App::with_ctx(ctx, cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()))) {
    app.look = settings::Look::Light;
  }
  app::App app;
  std::string hint;  // the last signature line shown

  void raw_input(gui::Context&, gui::ViewportId, gui::RawInput& raw) override {
    if (!app.queued_events.empty()) {
      raw.events.insert(raw.events.begin(), app.queued_events.begin(), app.queued_events.end());
      app.queued_events.clear();
    }
    app.filter(raw);
  }
  void draw(gui::Context& ctx) override {
    const look::Palette& p = theme::palette(app.look, std::nullopt);
    app.keys(ctx);
    app.editor_active = false;
    ImVec2 size = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, p.canvas.to_im());
    ImGui::Begin("sheet", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddRectFilled({0, 0}, {size.x, 34}, p.panel.to_im());
    app.bar_editor(ctx, {{60, 6}, {size.x - 10, 28}});
    const float top = 60, left = 40;
    for (std::uint32_t r = 0; r < 8; ++r) {
      for (std::uint32_t c = 0; c < 4; ++c) {
        ImVec2 a{left + 84.0f * c, top + 22.0f * r};
        dl->AddRect(a, {a.x + 84, a.y + 22}, p.grid.to_im());
        std::string shown = cellaro::kern::tools::shown(app.doc.book, app.doc.calc, 0, r, c);
        dl->AddText({a.x + 5, a.y + 4}, p.text.to_im(), shown.c_str());
      }
    }
    if (app.edit) {
      cellaro::kern::Pos e = app.edit->pos;
      gui::Rect cell{{left + 84.0f * e.col, top + 22.0f * e.row}, {left + 84.0f * (e.col + 1), top + 22.0f * (e.row + 1)}};
      if (!app.edit->in_bar) app.cell_editor(ctx, cell, gui::Rect{{0, 0}, {size.x, size.y}});
    }
    ImGui::End();
    ImGui::PopStyleColor();
    if (!editor::shown_hint().empty()) hint = editor::shown_hint();
  }
  gui::Color clear_color() const override { return gui::Color::rgb(255, 255, 255); }
};

class EditorWindow : public WindowTest {
 protected:
  void SetUp() override {
    TESTSUPPORT_NEEDS(std::getenv("DISPLAY") != nullptr) << "no display";
    WindowTest::SetUp();
    apply_lang(cellaro::kern::Lang::De);
    gui::WindowOptions o;
    o.title = "Editor";
    o.inner_size = {720, 360};
    o.position = gui::Vec2{30, 30};
    open(o, [this](gui::Context& ctx) {
      auto h = std::make_unique<Harness>(ctx);
      harness_ = h.get();
      return h;
    });
    run(4);
  }
  void inject(gui::Event e) { loop_->inject(gui::ViewportId::root(), std::move(e)); }

  Harness* harness_ = nullptr;
};

TEST_F(EditorWindow, AFormulaWithItsSignatureHint) {
  app::App& a = harness_->app;
  for (std::uint32_t r = 0; r < 3; ++r) {
    a.doc.sel = {{r, 0}, {r, 0}};
    a.start_edit(std::to_string((r + 1) * 10), false);
    a.commit(0, 0);
  }
  a.doc.sel = {{3, 1}, {3, 1}};
  a.start_edit("=SUMME(A1:A3;", false);
  loop_->context().request_repaint();  // a command would come with the input that wakes the loop
  run(8);
  EXPECT_EQ(harness_->hint, "SUMME(Zahl1; [Zahl2]; …)");
  EXPECT_TRUE(a.editor_active) << "the in-cell editor has the keyboard focus";
  // Typed characters reach the field once the toolkit has it.
  inject(gui::Event::text_event("5"));
  run(6);
  ASSERT_TRUE(a.edit);
  EXPECT_EQ(a.edit->text, "=SUMME(A1:A3;5");
  shot("editor_formula_hint");

  inject(gui::Event::key_event(gui::Key::enter, true));
  inject(gui::Event::key_event(gui::Key::enter, false));
  run(6);
  EXPECT_FALSE(a.edit);
  EXPECT_DOUBLE_EQ(cellaro::kern::Calc::value(a.doc.calc, a.doc.book, 0, 3, 1).num(), 65);
  EXPECT_EQ(a.doc.sel.cursor, (cellaro::kern::Pos{4, 1}));
}

TEST_F(EditorWindow, SuggestionsUnderTheFormulaBar) {
  app::App& a = harness_->app;
  a.doc.sel = {{1, 1}, {1, 1}};
  a.start_edit("=WENN(A1>0;SU", true);
  loop_->context().request_repaint();
  run(8);
  EXPECT_TRUE(a.edit && a.edit->in_bar);
  EXPECT_EQ(harness_->hint, "WENN(Wahrheitstest; [Wert_wenn_wahr]; [Wert_wenn_falsch])");
  shot("editor_bar_suggestions");
}

TEST_F(EditorWindow, TypingIntoACellThroughTheToolkit) {
  app::App& a = harness_->app;
  inject(gui::Event::text_event("4"));
  inject(gui::Event::text_event("2"));
  inject(gui::Event::key_event(gui::Key::tab, true));
  inject(gui::Event::key_event(gui::Key::tab, false));
  run(10);
  EXPECT_FALSE(a.edit);
  EXPECT_EQ(a.edit_text(0, 0, 0), "42");
  EXPECT_EQ(a.doc.sel.cursor, (cellaro::kern::Pos{0, 1}));
  // F2, the caret at the end, one more digit, Escape: nothing changes.
  inject(gui::Event::key_event(gui::Key::left, true));
  inject(gui::Event::key_event(gui::Key::f2, true));
  run(6);
  ASSERT_TRUE(a.edit);
  inject(gui::Event::text_event("9"));
  run(4);
  EXPECT_EQ(a.edit->text, "429");
  inject(gui::Event::key_event(gui::Key::escape, true));
  run(4);
  EXPECT_FALSE(a.edit);
  EXPECT_EQ(a.edit_text(0, 0, 0), "42");
  // Keys typed while the field is still taking the focus count once.
  for (const char* t : {"7", "8", "9"}) {
    inject(gui::Event::text_event(t));
    loop_->step(0.0);
  }
  run(6);
  ASSERT_TRUE(a.edit);
  EXPECT_EQ(a.edit->text, "789");
}

std::string run_command(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (p == nullptr) return out;
  std::array<char, 256> buf{};
  while (std::fgets(buf.data(), static_cast<int>(buf.size()), p) != nullptr) out += buf.data();
  ::pclose(p);
  return out;
}

// The clipboard is the shared display's, where the desktop's clipboard thread serves it for
// the whole process (a display of the test's own would take the process with it when it
// ends). A test beside this one may copy between our copy and the reads (seen once on a
// loaded machine), so a round whose reads disagree is tried again.
class EditorClipboard : public EditorWindow {};

TEST_F(EditorClipboard, TheSystemClipboardCarriesTextAndATable) {
  TESTSUPPORT_NEEDS(std::system("command -v xclip > /dev/null 2>&1") == 0) << "xclip is not installed";
  app::App& a = harness_->app;
  a.doc.sel = {{0, 0}, {0, 0}};
  a.start_edit("1,5", false);
  a.commit(0, 0);
  a.doc.sel = {{0, 1}, {0, 1}};
  a.start_edit("=A1*2", false);
  a.commit(0, 0);
  // The window serves the selection while its loop runs.
  auto read = [this](const std::string& target) {
    auto text = std::async(std::launch::async, [target] {
      return run_command("timeout 5 xclip -o -selection clipboard" + target + " 2>/dev/null");
    });
    while (text.wait_for(10ms) != std::future_status::ready) loop_->step(0.01);
    return text.get();
  };
  const std::string row = "<tr><td style=\"text-align:right\">1,5</td><td style=\"text-align:right\">3</td></tr>";
  std::string plain, html;
  for (int attempt = 0; attempt < 5; ++attempt) {
    a.doc.sel = {{0, 0}, {0, 1}};
    inject([] {
      gui::Event e;
      e.kind = gui::Event::Kind::copy;
      return e;
    }());
    run(4);
    plain = read("");
    html = read(" -t text/html");
    if (plain == "1,5\t3" && html.find(row) != std::string::npos) break;
  }
  EXPECT_EQ(plain, "1,5\t3");
  EXPECT_NE(html.find(row), std::string::npos) << html;

  // Text another program put there arrives as typed input. Until that program owns the
  // clipboard the window answers with its own text; the reading that shows the new text
  // takes the first of the two requests the program serves, the paste the second.
  for (int attempt = 0; attempt < 5; ++attempt) {
    ASSERT_EQ(std::system("printf 'x\\t2,5\\n7' | timeout 5 xclip -i -selection clipboard -loops 2 &"), 0);
    if (!testsupport::eventually([&] { return read("") == "x\t2,5\n7"; }, 10s)) continue;
    a.doc.sel = {{4, 0}, {4, 0}};
    a.request_paste(loop_->context(), PasteMode::All);
    run(6);
    if (a.edit_text(0, 4, 0) == "x") break;
  }
  EXPECT_EQ(a.edit_text(0, 4, 0), "x");
  EXPECT_DOUBLE_EQ(cellaro::kern::Calc::value(a.doc.calc, a.doc.book, 0, 4, 1).num(), 2.5);
  EXPECT_EQ(a.edit_text(0, 5, 0), "7");
}

}  // namespace
}  // namespace app
