// The document's right-click menu in the program's window: drawn over the page, its table
// submenus reaching the table, and its link entries opening and removing the link.
#include <gtest/gtest.h>

#include "penmoro/editor/char_format.h"
#include "penmoro/editor/objects.h"
#include "penmoro/editor/typing.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class ContextMenuWindow : public PenmoroWindowTest {
 public:
  void open() { open_app(make(app::Launch{app::Launch::Blank{}}, settings())); }

  // A secondary click at `at`.
  void secondary(gui::Vec2 at) {
    move(at);
    send(gui::Event::button_event(gui::PointerButton::secondary, true, at, 1), 2);
    send(gui::Event::button_event(gui::PointerButton::secondary, false, at, 1), 4);
  }
  std::optional<gui::Rect> entry(const std::string& label) { return a().view_state.context_menu.rect(label); }
  // Where the first line of the first page is.
  const gui::Vec2 FIRST_LINE{380, 334};
};

TEST_F(ContextMenuWindow, TheTableSubmenusChangeTheTable) {
  open();
  if (!loop_) return;
  run(4);
  penmoro::editor::insert_table(a().editor, 2, 2);
  a().editor.sel = {{0, 0}, {0, 0}};
  run(4);
  ASSERT_TRUE(a().editor.doc.body[0].cell);
  const std::size_t paras = a().editor.doc.body.size();
  secondary(FIRST_LINE);
  ASSERT_TRUE(a().view_state.context_menu.is_open());
  ASSERT_TRUE(entry("Cut"));
  auto insert = entry("Insert");
  ASSERT_TRUE(insert) << "inside a table the table submenus show";
  ASSERT_TRUE(entry("Delete"));
  move({insert->min.x + 30, (insert->min.y + insert->max.y) / 2});
  run(4);
  auto below = entry("Insert Rows Below");
  ASSERT_TRUE(below);
  shot("penmoro-context-menu-table");
  click(testsupport::centre(*below));
  run(4);
  EXPECT_FALSE(a().view_state.context_menu.is_open()) << "a choice in a submenu closes the whole menu";
  EXPECT_EQ(a().editor.doc.body.size(), paras + 2) << "one row of two cells more";
}

TEST_F(ContextMenuWindow, OpenLinkGoesTheWayOfCtrlClick) {
  struct Case {
    const char* target;
    bool opened;
  };
  for (const Case& c : {Case{"https://example.org/", true}, Case{"file:///etc/passwd", false}}) {
    open();
    if (!loop_) return;
    auto launcher = std::make_unique<gui::RecordingLauncher>();
    gui::RecordingLauncher* seen = launcher.get();
    a().services.launcher = std::move(launcher);
    run(4);
    a().editor.sel = {{0, 0}, {0, 0}};
    penmoro::editor::set_link(a().editor, "Tarvolo Seite", c.target);
    a().editor.sel = {{0, 3}, {0, 3}};
    run(4);
    secondary(FIRST_LINE);
    ASSERT_TRUE(entry("Open Link")) << c.target;
    if (c.opened) shot("penmoro-context-menu-link");
    click(testsupport::centre(*entry("Open Link")));
    run(4);
    SCOPED_TRACE(c.target);
    if (c.opened) {
      EXPECT_EQ(seen->urls, std::vector<std::string>{c.target});
    } else {
      EXPECT_TRUE(seen->urls.empty());
      ASSERT_TRUE(a().note);
      EXPECT_NE(a().note->find(c.target), std::string::npos) << *a().note;
    }
    loop_.reset();
  }
}

TEST_F(ContextMenuWindow, RemoveLinkAtTheCaretRemovesTheWholeLink) {
  open();
  if (!loop_) return;
  run(4);
  penmoro::editor::set_link(a().editor, "Tarvolo Seite", "https://example.org/");
  a().editor.sel = {{0, 2}, {0, 2}};
  run(4);
  secondary(FIRST_LINE);
  ASSERT_TRUE(entry("Remove Link"));
  click(testsupport::centre(*entry("Remove Link")));
  run(4);
  for (const penmoro::doc::Run& r : a().editor.doc.body[0].runs) EXPECT_FALSE(r.format.link) << r.text;
  EXPECT_EQ(a().editor.doc.body[0].text(), "Tarvolo Seite");
}

// A picture copied alone has no text, so the window's Ctrl+V brings no paste of the
// system's: the page view pastes its own copy of the picture; so does the menu's Paste.
TEST_F(ContextMenuWindow, APictureCopiedAloneIsPastedByCtrlVAndByTheMenu) {
  open();
  if (!loop_) return;
  run(4);
  penmoro::editor::type_text(a().editor, "ab");
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x01", 24);
  png += std::string(5, '\0');
  penmoro::editor::insert_image(a().editor, penmoro::doc::Image::create(png, 20, 10));
  a().editor.sel = {{0, 2}, {0, 3}};
  run(4);
  a().pending_commands.emplace_back("edit.copy");
  run(4);
  auto pictures = [&] {
    std::size_t n = 0;
    for (const penmoro::doc::Run& r : a().editor.doc.body[0].runs) n += r.image != nullptr;
    return n;
  };
  ASSERT_EQ(pictures(), 1u);
  a().editor.sel = {{0, 0}, {0, 0}};
  a().view_state.focused = true;
  gui::Mods ctrl;
  ctrl.ctrl = ctrl.command = true;  // as the system reports Control
  key(gui::Key::v, ctrl);
  run(4);
  EXPECT_EQ(pictures(), 2u);
  secondary(FIRST_LINE);
  ASSERT_TRUE(a().view_state.context_menu.is_open());
  auto paste = entry("Paste");
  ASSERT_TRUE(paste);
  click(testsupport::centre(*paste));
  run(4);
  EXPECT_EQ(pictures(), 3u);
}

}  // namespace
