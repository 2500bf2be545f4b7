// The program's window under Xvfb: a blank document in all four languages for a person to look
// at, typing into the page, a choice in the menu strip, and closing with and without changes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>

#include "app/host.h"
#include "app/window.h"
#include "penmoro/editor/typing.h"
#include "fenster/host.h"
#include "look/items.h"
#include "menue/leiste.h"
#include "penmoro/doc/files.h"
#include "plattform/gui/loop.h"
#include "testsupport/eventually.h"
#include "testsupport/files.h"
#include "testsupport/shots.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class AppWindow : public PenmoroWindowTest {
 public:
  void open(penmoro::settings::Settings s) { open_app(make(app::Launch{app::Launch::Blank{}}, std::move(s))); }
};

gui::Vec2 mid(const gui::Rect& r) { return {(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2}; }

// Pixels of the region that are plain paper white.
int paper(const gui::Image& img, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1 && y < img.height; ++y)
    for (int x = x0; x < x1 && x < img.width; ++x) {
      const auto* p = img.pixel(x, y);
      if (p[0] == 255 && p[1] == 255 && p[2] == 255) ++n;
    }
  return n;
}

TEST_F(AppWindow, ABlankDocumentInEveryLanguage) {
  for (const char* code : {"en", "de", "tr", "pl"}) {
    penmoro::settings::Settings s = settings();
    s.language = code;
    open(s);
    if (!loop_) return;
    run(6);
    const gui::Image img = shot(std::string("penmoro-blank-") + code);
    ASSERT_EQ(img.width, 1320);
    ASSERT_EQ(img.height, 900);
    // A sheet of paper in the middle of the page area, the menu strip above it.
    EXPECT_GT(paper(img, 500, 200, 800, 600), 300 * 400 * 9 / 10) << code;
    EXPECT_TRUE(window().app.menu_bar.rect(a().menu_model().menus[0].title)) << code;
    const std::string untitled = std::string(code) == "en" ? "Document1" : std::string(code) == "tr" ? "Belge1" : "Dokument1";
    EXPECT_EQ(a().window_title, untitled);
    loop_.reset();
  }
}

TEST_F(AppWindow, TypedTextReachesThePage) {
  open(settings());
  if (!loop_) return;
  run(4);
  // The page has the keyboard from the start.
  loop_->inject(gui::ViewportId::root(), gui::Event::text_event("Guten Tag"));
  run(4);
  EXPECT_EQ(a().editor.doc.body[0].text(), "Guten Tag");
  EXPECT_TRUE(a().editor.modified);
  shot("penmoro-typed");
  // Ctrl+B is a shortcut: it comes back as the bold command and never reaches the page as text.
  gui::Mods cmd;
  cmd.command = cmd.ctrl = true;
  loop_->inject(gui::ViewportId::root(), gui::Event::key_event(gui::Key::a, true, cmd));
  loop_->inject(gui::ViewportId::root(), gui::Event::key_event(gui::Key::a, false, cmd));
  loop_->inject(gui::ViewportId::root(), gui::Event::key_event(gui::Key::b, true, cmd));
  loop_->inject(gui::ViewportId::root(), gui::Event::key_event(gui::Key::b, false, cmd));
  run(4);
  EXPECT_TRUE(a().editor.doc.body[0].fmt_at(2).bold);
}

// The table of contents counts pages as printed, from 1, and Update Table follows headings
// that moved to another page.
TEST_F(AppWindow, TableOfContentsPagesCountFromOneAndFollowTheHeadings) {
  open(settings());
  if (!loop_) return;
  run(2);
  penmoro::doc::Doc& d = a().editor.doc;
  d.body = {penmoro::doc::Para::with_text("Einleitung", {}), penmoro::doc::Para::with_text("Text", {}),
            penmoro::doc::Para::with_text("Schluss", {})};
  d.body[0].style = d.body[2].style = penmoro::doc::Style::Heading1;
  d.body[2].page_break_before = true;
  a().editor.sel = {};
  a().editor.edited();
  auto contents = [&] {
    std::vector<std::string> out;
    for (const penmoro::doc::Para& p : a().editor.doc.body)
      if (p.style == penmoro::doc::Style::Toc1) out.push_back(p.text());
    return out;
  };
  a().pending_commands.emplace_back("toc.insert");
  run(6);
  EXPECT_EQ(contents(), (std::vector<std::string>{"Einleitung\t1", "Schluss\t2"}));
  shot("penmoro-toc");

  // The introduction moves to a page of its own: the table says so after Update Table.
  for (penmoro::doc::Para& p : a().editor.doc.body)
    if (p.text() == "Einleitung") p.page_break_before = true;
  a().editor.edited();
  a().pending_commands.emplace_back("toc.update");
  run(6);
  EXPECT_EQ(contents(), (std::vector<std::string>{"Einleitung\t2", "Schluss\t3"}));
}

TEST_F(AppWindow, AChoiceInTheMenuStripRunsItsCommand) {
  open(settings());
  if (!loop_) return;
  run(4);
  auto view = window().app.menu_bar.rect("View");
  ASSERT_TRUE(view);
  click(mid(*view));
  auto width = window().app.menu_bar.rect("Page Width");
  ASSERT_TRUE(width);
  shot("penmoro-menu-view");
  click(mid(*width));
  // 1320 wide, no navigation pane: the page fills the width.
  EXPECT_FLOAT_EQ(a().settings.zoom, 1.58f);
}

TEST_F(AppWindow, ClosingAsksOnlyWithChanges) {
  open(settings());
  if (!loop_) return;
  run(4);
  penmoro::editor::type_text(a().editor, "Entwurf");
  // The question is asked in the window; Escape cancels and keeps the window and the text.
  loop_->context().send(gui::ViewportId::root(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
  run(4);
  ASSERT_TRUE(loop_->running());
  EXPECT_TRUE(a().shown<dialogs::SaveQuestion>());
  shot("penmoro-dialog-unsaved");
  key(gui::Key::escape);
  ASSERT_TRUE(loop_->running());
  EXPECT_FALSE(a().shown<dialogs::SaveQuestion>());
  EXPECT_EQ(a().editor.doc.body[0].text(), "Entwurf");
  EXPECT_TRUE(dialogs->requests.empty());
  // Enter saves: the path asked for, the file written, the window closed.
  dialogs->answers.push_back({dir.path / "Entwurf.docx"});
  loop_->context().send(gui::ViewportId::root(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
  run(4);
  key(gui::Key::enter);
  run(4);
  EXPECT_TRUE(std::filesystem::exists(dir.path / "Entwurf.docx"));
  EXPECT_FALSE(loop_->running());
}

// Ctrl+S on a write-protected file asks for another name; Cancel keeps the document as it
// is, unsaved, and shows no save error.
TEST_F(AppWindow, CancelOnTheReadOnlyQuestionCancels) {
  const std::string path = write("Brief.txt", "Text");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  open_app(make(app::Launch{app::Launch::File{path}}));
  if (!loop_) return;
  run(4);
  ASSERT_EQ(a().editor.path, std::filesystem::path(path));
  loop_->inject(gui::ViewportId::root(), gui::Event::text_event("Neu "));
  run(2);
  ASSERT_TRUE(a().editor.modified);
  dialogs->alert_answers = {1};  // Cancel
  gui::Mods cmd;
  cmd.command = cmd.ctrl = true;
  loop_->inject(gui::ViewportId::root(), gui::Event::key_event(gui::Key::s, true, cmd));
  loop_->inject(gui::ViewportId::root(), gui::Event::key_event(gui::Key::s, false, cmd));
  run(4);
  ASSERT_EQ(dialogs->requests.size(), 1u);  // the question, and no save dialog after it
  EXPECT_EQ(dialogs->requests[0].options.title, "“Brief.txt” is read-only.");
  EXPECT_FALSE(a().note && a().note->find("Could not save") != std::string::npos) << a().note.value_or("");
  EXPECT_TRUE(a().editor.modified);
  EXPECT_EQ(testsupport::slurp(path), "Text");
  shot("penmoro-read-only-cancelled");
  ::chmod(path.c_str(), 0644);
}

// Saved as Markdown, a document with a picture says in the status bar what the file leaves out.
TEST_F(AppWindow, SavingAsMarkdownSaysWhatTheFileLeavesOut) {
  penmoro::settings::Settings s = settings();
  s.language = "de";
  open(s);
  if (!loop_) return;
  run(4);
  loop_->inject(gui::ViewportId::root(), gui::Event::text_event("Bild: "));
  run(2);
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01", 24);
  a().editor.doc.insert_image(0, 6, penmoro::doc::Image::create(png + std::string(5, '\0'), 1, 1));
  dialogs->answers.push_back({dir.path / "Notiz.md"});
  dialogs->alert_answers.push_back(1);  // what it leaves out is asked first: saved anyway
  gui::Mods cmd;
  cmd.command = cmd.ctrl = true;
  loop_->inject(gui::ViewportId::root(), gui::Event::key_event(gui::Key::s, true, cmd));
  loop_->inject(gui::ViewportId::root(), gui::Event::key_event(gui::Key::s, false, cmd));
  run(4);
  EXPECT_TRUE(std::filesystem::exists(dir.path / "Notiz.md"));
  ASSERT_FALSE(dialogs->requests.empty());
  EXPECT_EQ(dialogs->requests.back().message,
            "Dieses Format lässt weg: Bilder. Um alles zu behalten, sichern Sie stattdessen als .docx.");
  EXPECT_EQ(a().note, "Gespeichert. Die Markdown-Datei lässt weg: Bilder.");
  shot("penmoro-markdown-left-out");
}

// List numbers of four digits stand clear of their text on the page.
TEST_F(AppWindow, FourDigitListNumbersStandClearOfTheText) {
  open(settings());
  if (!loop_) return;
  run(4);
  penmoro::editor::type_text(a().editor, "Posten eins");
  a().editor.doc.body[0].list = penmoro::doc::List{penmoro::doc::ListKind::Numbered, 0, 1000};
  a().editor.doc.body.push_back(a().editor.doc.body[0]);
  a().editor.doc.body[1].list->start.reset();
  a().editor.edited();
  run(4);
  shot("penmoro-four-digit-numbers");
}

// A file handed over by a second start reaches the untouched window through the host.
TEST_F(AppWindow, AHandedOverFileOpensInTheBlankWindow) {
  open(settings());
  if (!loop_) return;
  run(2);
  const std::string path = write("Übergabe.txt", "Von draußen\n");
  auto events = std::make_shared<std::vector<std::string>>(std::vector<std::string>{path});
  dynamic_cast<Host&>(loop_->app()).host().set_quelle([events] {
    return app::host_events({app::SystemRequest{std::exchange(*events, {}), false}});
  });
  // The file is read off the frame: on a loaded machine that takes more than a few frames.
  ASSERT_TRUE(testsupport::eventually([&] {
    run(1);
    return a().editor.path.has_value();
  }));
  EXPECT_EQ(a().editor.path->string(), path);
  EXPECT_EQ(a().editor.doc.body[0].text(), "Von draußen");
  EXPECT_EQ(a().window_title, "Übergabe.txt");
}

// A file that is too large to open, handed to a window with unsaved changes: it is read
// beside the window, which keeps drawing; the changes stay, one error band tells why, and no
// other window is asked for.
TEST_F(AppWindow, AHostileFileHandedToAnEditedWindowLeavesTheEditAndOneBand) {
  penmoro::settings::Settings s = settings();
  s.language = "en";
  open(s);
  if (!loop_) return;
  run(2);
  penmoro::editor::type_text(a().editor, "Entwurf");
  const std::string path = write("Flut.txt", std::string(std::size_t{10} << 20, '\n'));
  auto events = std::make_shared<std::vector<std::string>>(std::vector<std::string>{path});
  dynamic_cast<Host&>(loop_->app()).host().set_quelle([events] {
    return app::host_events({app::SystemRequest{std::exchange(*events, {}), false}});
  });
  run(2);
  for (int i = 0; i < 600 && !a().handed.empty(); ++i) run(1);
  run(2);
  ASSERT_TRUE(loop_->running());
  EXPECT_TRUE(a().handed.empty());
  EXPECT_EQ(a().editor.doc.body[0].text(), "Entwurf");
  EXPECT_TRUE(a().editor.modified);
  EXPECT_FALSE(a().editor.path);
  ASSERT_TRUE(a().open_error);
  EXPECT_EQ(app::open_failure_text(*a().open_error).rfind("Could not open Flut.txt. The file is too large to open", 0), 0u) << app::open_failure_text(*a().open_error);
  EXPECT_EQ(app::open_failure_text(*a().open_error).find('\n'), std::string::npos);
  EXPECT_TRUE(rec->windows.empty());
  shot("penmoro-hostile-handed-over");
}

// A reading of a handed-over file that waits until the test lets it go on, counting readings.
struct HeldReading {
  std::shared_ptr<std::atomic<int>> reads = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::promise<void>> gate = std::make_shared<std::promise<void>>();
  std::shared_future<void> open = gate->get_future().share();
  bool released = false;

  std::function<plattform::Result<penmoro::doc::Doc>(const std::filesystem::path&)> reader() const {
    return [reads = reads, open = open](const std::filesystem::path& p) {
      ++*reads;
      open.wait();
      return penmoro::doc::open(p);
    };
  }
  void release() {
    if (!released) gate->set_value();
    released = true;
  }
  ~HeldReading() { release(); }
};

// A window in English with the unsaved text "Entwurf", handed a file whose reading waits for
// `held`.
class HandedOver : public AppWindow {
 protected:
  // False without a display.
  bool hand_over() {
    penmoro::settings::Settings s = settings();
    s.language = "en";
    open(s);
    if (!loop_) return false;
    run(2);
    penmoro::editor::type_text(a().editor, "Entwurf");
    path = write("Langsam.txt", "Aus der Datei\n");
    a().services.read_handed = held.reader();
    auto events = std::make_shared<std::vector<std::string>>(std::vector<std::string>{path});
    dynamic_cast<Host&>(loop_->app()).host().set_quelle([events] {
      return app::host_events({app::SystemRequest{std::exchange(*events, {}), false}});
    });
    return true;
  }
  void TearDown() override {
    held.release();
    AppWindow::TearDown();
  }

  HeldReading held;
  std::string path;
};

// A file handed to a window with unsaved text while its reading takes long: the band names it
// over the pages and the window draws on with the text as it was; once read, the file goes to
// the new window as read here, not read a second time.
TEST_F(HandedOver, AFileShowsItsReadingAndIsReadOnce) {
  if (!hand_over()) return;
  const std::uint64_t before = loop_->frames(gui::ViewportId::root());
  run(45);  // past the band's delay on the fixed frame clock
  EXPECT_GT(loop_->frames(gui::ViewportId::root()), before + 30) << "the window draws on";
  ASSERT_EQ(a().handed.size(), 1u);
  const auto band = look::item("progress/band");
  ASSERT_TRUE(band);
  EXPECT_TRUE(look::item("progress/Cancel"));
  shot("penmoro-handed-reading");
  EXPECT_GT(testsupport::colours(last_shot_, *band), 3u);
  EXPECT_EQ(a().editor.doc.body[0].text(), "Entwurf");
  EXPECT_TRUE(a().editor.modified);

  held.release();
  ASSERT_TRUE(testsupport::eventually([&] {
    run(1);
    return a().handed.empty();
  }));
  run(2);
  EXPECT_EQ(a().editor.doc.body[0].text(), "Entwurf");
  ASSERT_EQ(rec->windows.size(), 1u);
  EXPECT_EQ(rec->windows[0], std::vector<std::string>{path});
  // The new window shows the document as it was read, though the file changed since.
  testsupport::spit(path, "Inzwischen geändert\n");
  app::App b = make(app::Launch{app::Launch::File{path}});
  ASSERT_TRUE(b.editor.path);
  EXPECT_EQ(b.editor.doc.body[0].text(), "Aus der Datei");
  EXPECT_EQ(held.reads->load(), 1);
}

// Cancel in the band gives the reading up: the window stays as it was and nothing else opens.
TEST_F(HandedOver, CancelGivesTheFileUp) {
  if (!hand_over()) return;
  run(45);
  ASSERT_TRUE(look::item("progress/band"));
  click_item("progress/Cancel");
  run(2);
  EXPECT_TRUE(a().handed.empty());
  held.release();
  a().take_handed(true);
  run(2);
  EXPECT_TRUE(rec->windows.empty());
  EXPECT_FALSE(a().open_error);
  EXPECT_EQ(a().editor.doc.body[0].text(), "Entwurf");
  EXPECT_TRUE(loop_->running());
}

TEST_F(AppWindow, AnUnchangedWindowClosesAtOnce) {
  open(settings());
  if (!loop_) return;
  run(4);
  loop_->context().send(gui::ViewportId::root(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
  run(4);
  EXPECT_FALSE(loop_->running());
  EXPECT_TRUE(dialogs->requests.empty());
}

}  // namespace
