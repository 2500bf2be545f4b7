// Every record of the command table against a small document: what it changes in the
// document (and how many undo steps that takes), in the selection, in the window or which
// dialog it opens; or its refusal while disabled. A record without a case fails the walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app_support.h"
#include "app/command.h"
#include "command/commands.h"
#include "penmoro/doc/files.h"
#include "penmoro/editor/char_format.h"
#include "penmoro/editor/find.h"
#include "penmoro/editor/objects.h"
#include "penmoro/editor/typing.h"
#include "orbela_world.h"
#include "testsupport/lang.h"

namespace {

using app::App;
using plattform::Lang;

struct Case {
  std::string id;
  std::function<void(App&)> setup;
  std::function<void(const App&)> check;
  int undo = 0;  // undo steps the command adds; with none the document stays as it was
  appkit::Ran ran = appkit::Ran::done;
  bool story = false;  // the command switches the story being edited
};

const std::string URL = "https://example.org/x";

std::string png(std::uint32_t w, std::uint32_t h) {
  std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (std::uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b += static_cast<char>((v >> s) & 0xff);
  return b + std::string(5, '\0');
}

std::string text(const App& a, std::size_t para = 0) { return a.editor.doc.body.at(para).text(); }
// The format inside "Hallo" and inside "Welt".
penmoro::doc::CharFormat first(const App& a) { return a.editor.doc.body.at(0).fmt_at(2); }
penmoro::doc::CharFormat second(const App& a) { return a.editor.doc.body.at(0).fmt_at(8); }

// Rows and columns of the one table, read from its cells.
std::pair<std::uint32_t, std::uint32_t> shape(const App& a) {
  std::uint32_t rows = 0, cols = 0;
  for (const penmoro::doc::Para& p : a.editor.doc.body)
    if (p.cell) {
      rows = std::max(rows, p.cell->row + 1);
      cols = std::max(cols, p.cell->col + 1);
    }
  return {rows, cols};
}

bool has_field(const std::vector<penmoro::doc::Para>& paras, penmoro::doc::FieldKind kind) {
  for (const penmoro::doc::Para& p : paras)
    for (const penmoro::doc::Run& r : p.runs)
      if (r.field == kind) return true;
  return false;
}

// The alignment of the footer paragraph that carries the page number.
std::optional<penmoro::doc::Align> page_number_align(const App& a) {
  for (const penmoro::doc::Para& p : a.editor.doc.footer)
    for (const penmoro::doc::Run& r : p.runs)
      if (r.field == penmoro::doc::FieldKind::Page) return p.align;
  return std::nullopt;
}

// The paragraph's formats as stored: a format read at an offset drops the link.
bool any_link(const App& a) {
  for (const penmoro::doc::Run& r : a.editor.doc.body.at(0).runs)
    if (r.format.link) return true;
  return false;
}

std::pair<penmoro::doc::Pos, penmoro::doc::Pos> selected(const App& a) { return {a.editor.sel.start(), a.editor.sel.end()}; }

class CommandWalk : public testing::Test, public AppFixture {
 protected:
  // "Hallo Welt" typed into a blank window, "Hallo" selected.
  App sample() {
    App a = make();
    penmoro::editor::type_text(a.editor, "Hallo Welt");
    a.editor.sel = {{0, 0}, {0, 5}};
    return a;
  }

  void run(App& a, std::string_view id) { a.run_command(ctx, id); }
  // A key press with the keyboard on the page, taken by the next frame's logic.
  void press(App& a, const appkit::Chord& k) {
    plattform::gui::Mods m;
    m.ctrl = m.command = k.ctrl;
    m.shift = k.shift;
    m.alt = k.alt;
    std::vector<plattform::gui::Event> events = {plattform::gui::Event::key_event(k.key, true, m)};
    penmoro::command::take_shortcuts(events, true, a.key_commands);
    a.frame_logic(ctx);
  }

  // A signed-out account handle, as a window has before its user signs in; the sign-in
  // pages it opens are only recorded.
  void signed_out(App& a) {
    konto::Options o;
    o.prefer_app = false;
    o.opener = [pages = sign_in_pages](const std::string& url) {
      pages->push_back(url);
      return true;
    };
    a.orbela = orbela::Orbela::with(konto::Konto::in_dir({"penmoro", "Penmoro", "1.0.0"}, dir.path / "konto",
                                                         std::make_shared<penmoro_test::MemorySecrets>(), o),
                                    nullptr);
  }
  std::shared_ptr<std::vector<std::string>> sign_in_pages = std::make_shared<std::vector<std::string>>();

  static void found(App& a) {
    a.editor.find_text = "l";
    penmoro::editor::search(a.editor);
    ASSERT_EQ(a.editor.find_current, 0u);
  }
  static void whole(App& a) { a.editor.sel = {{0, 0}, {0, 10}}; }
  static void caret_at_end(App& a) { a.editor.sel = {{0, 10}, {0, 10}}; }
  static void retype(App& a, std::string_view s) {
    a.editor.doc.body[0] = penmoro::doc::Para::with_text(s, {});
    a.editor.edited();
    a.editor.sel = {{0, 0}, {0, s.size()}};
  }
  // A 2 × 2 table after the text, the caret in its first cell.
  static void table(App& a) {
    caret_at_end(a);
    penmoro::editor::insert_table(a.editor, 2, 2);
    ASSERT_TRUE(app::status(a, "table.row_above").enabled);
  }
  static void linked(App& a) {
    penmoro::editor::set_link(a.editor, "Hallo", URL);
    ASSERT_TRUE(any_link(a));
    a.editor.sel = {{0, 2}, {0, 2}};
  }
  static void picture(App& a) {
    a.editor.doc.insert_image(0, 10, penmoro::doc::Image::create(png(400, 200), 400, 200));
    a.editor.edited();
    a.editor.sel = {{0, 10}, {0, 11}};
  }
  static float picture_width(const App& a) {
    const auto p = penmoro::editor::selected_picture(a.editor);
    return p ? p->image->width : 0.0f;
  }
  plattform::gui::MemoryClipboard& clipboard(const App& a) {
    return *static_cast<plattform::gui::MemoryClipboard*>(a.services.clipboard.get());
  }

  std::vector<Case> cases();
};

template <class D>
bool shows(const App& a) {
  return a.shown<D>() != nullptr;
}

std::vector<Case> CommandWalk::cases() {
  const penmoro::doc::Doc plain_doc;
  const auto margins = [](std::array<float, 4> m) {
    return [m](const App& a) { EXPECT_EQ(a.editor.doc.margins, m); };
  };
  const auto align = [](penmoro::doc::Align want) {
    return [want](const App& a) { EXPECT_EQ(a.editor.doc.body[0].align, want); };
  };
  const auto style = [](penmoro::doc::Style want) {
    return [want](const App& a) { EXPECT_EQ(a.editor.doc.body[0].style, want); };
  };
  const auto spacing = [](float want) {
    return [want](const App& a) { EXPECT_EQ(a.editor.doc.body[0].line_spacing, want); };
  };
  const auto look = [](penmoro::settings::Appearance want) {
    return [want](const App& a) { EXPECT_EQ(a.settings.appearance, want); };
  };
  const auto dark = [this](App& a) { run(a, "view.look.dark"); };
  const auto words = [](std::string want) {
    return [want](const App& a) { EXPECT_EQ(text(a), want); };
  };
  const auto table_shape = [](std::uint32_t rows, std::uint32_t cols, std::uint32_t caret_row) {
    return [=](const App& a) {
      EXPECT_EQ(shape(a), (std::pair{rows, cols}));
      const penmoro::doc::Para& at = a.editor.doc.body.at(a.editor.sel.caret.para);
      ASSERT_TRUE(at.cell);
      EXPECT_EQ(at.cell->row, caret_row);
    };
  };
  const auto stands_in = [](penmoro::doc::Story story) {
    return [story](const App& a) {
      EXPECT_EQ(a.editor.story, story);
      EXPECT_EQ(a.editor.doc.body.size(), 1u);
      EXPECT_EQ(text(a), "");
      EXPECT_EQ(a.editor.body().get().body[0].text(), "Hallo Welt");
    };
  };
  const auto outside_table = [](std::string id) {
    return Case{id, {}, [](const App& a) { EXPECT_EQ(shape(a), (std::pair{0u, 0u})); }, 0, appkit::Ran::refused};
  };

  std::vector<Case> c = {
      // File
      {"file.new", {}, [this](const App&) { EXPECT_EQ(rec->windows, (std::vector<std::vector<std::string>>{{"--leer"}})); }},
      {"file.gallery", {}, [](const App& a) { EXPECT_TRUE(a.gallery_open); }},
      // The file dialog was asked and cancelled: nothing opened.
      {"file.open", {}, [this](const App& a) {
         EXPECT_EQ(dialogs->requests.size(), 1u);
         EXPECT_FALSE(a.editor.path);
       }},
      {"file.save", [this](App&) { dialogs->answers.push_back({dir.path / "Walk.docx"}); },
       [this](const App& a) {
         EXPECT_TRUE(std::filesystem::exists(dir.path / "Walk.docx"));
         EXPECT_EQ(a.editor.path, dir.path / "Walk.docx");
         EXPECT_FALSE(a.editor.modified);
       }},
      {"file.save_as", [this](App&) { dialogs->answers.push_back({dir.path / "Kopie.docx"}); },
       [this](const App& a) {
         EXPECT_TRUE(std::filesystem::exists(dir.path / "Kopie.docx"));
         EXPECT_EQ(a.editor.path, dir.path / "Kopie.docx");
       }},
      {"file.pdf", [this](App&) { dialogs->answers.push_back({dir.path / "Walk.pdf"}); },
       [this](const App& a) {
         EXPECT_EQ(testsupport::slurp(dir.path / "Walk.pdf").rfind("%PDF", 0), 0u);
         EXPECT_FALSE(a.editor.path);  // the document itself stays unsaved
       }},
      {"file.print", {}, [](const App& a) { EXPECT_TRUE(shows<dialogs::PrintDialog>(a)); }},
      {"file.properties", {}, [](const App& a) { EXPECT_TRUE(shows<dialogs::Properties>(a)); }},
      {"file.close", {}, [](const App& a) {
         EXPECT_TRUE(shows<dialogs::SaveQuestion>(a));
         EXPECT_FALSE(a.close_confirmed);
       }},
      {"file.recent.0", [this](App& a) { a.settings.recent = {write("alt.txt", "Alt\n")}; },
       [this](const App&) { EXPECT_EQ(rec->windows, (std::vector<std::vector<std::string>>{{(dir.path / "alt.txt").string()}})); }},
      // The file store, signed out: each asks for the sign-in.
      {"orbela.save", [this](App& a) { signed_out(a); },
       [](const App& a) { EXPECT_EQ(a.note, "Sign in to Orbela to save there."); }},
      {"orbela.open", [this](App& a) { signed_out(a); },
       [](const App& a) {
         EXPECT_NE(a.orbela->konto.status().kind, konto::Status::Kind::SignedOut);
         EXPECT_FALSE(shows<dialogs::CloudList>(a));
       }},
      {"orbela.share", [this](App& a) { signed_out(a); },
       [](const App& a) { EXPECT_EQ(a.note, "Sign in to Orbela to share this document."); }},
      {"orbela.account", [this](App& a) { signed_out(a); },
       [this](const App& a) {
         EXPECT_NE(a.orbela->konto.status().kind, konto::Status::Kind::SignedOut);
         EXPECT_TRUE(launcher->urls.empty());
       }},
      // An id of the store's family that names no command changes nothing.
      {"orbela.unknown", [this](App& a) { signed_out(a); },
       [this](const App& a) {
         EXPECT_EQ(a.orbela->konto.status().kind, konto::Status::Kind::SignedOut);
         EXPECT_FALSE(a.note);
         EXPECT_TRUE(launcher->urls.empty());
       }},
      {"orbela.ai", {}, [](const App& a) { EXPECT_TRUE(a.assistant_open); }},
      {"ai.new_document {\"markdown\": \"# Neu\", \"titel\": \"Walk\"}", {},
       [this](const App& a) {
         ASSERT_EQ(rec->windows.size(), 1u);
         EXPECT_EQ(penmoro::doc::open(rec->windows[0][0])->body[0].text(), "Neu");
         std::filesystem::remove(rec->windows[0][0]);
         EXPECT_EQ(text(a), "Hallo Welt");
       }},
      {"app.quit", {}, [this](const App& a) {
         EXPECT_TRUE(shows<dialogs::SaveQuestion>(a));
         EXPECT_EQ(rec->quits, 0);
       }},
      {"app.settings", {}, [](const App& a) { EXPECT_TRUE(a.preferences_open); }},
      {"app.about", {}, [](const App& a) { EXPECT_TRUE(a.about_open); }},
      {"help.shortcuts", {}, [](const App& a) { EXPECT_TRUE(shows<dialogs::Shortcuts>(a)); }},
      {"help.web", {}, [this](const App&) {
         ASSERT_EQ(launcher->urls.size(), 1u);
         EXPECT_EQ(launcher->urls[0].rfind("https://", 0), 0u);
       }},
      // Edit
      {"edit.undo", {}, words(""), -1},
      {"edit.redo", [this](App& a) { run(a, "edit.undo"); }, words("Hallo Welt"), 1},
      {"edit.cut", {}, [this](const App& a) {
         EXPECT_EQ(text(a), " Welt");
         EXPECT_EQ(clipboard(a).plain, "Hallo");
       }, 1},
      {"edit.copy", {}, [this](const App& a) { EXPECT_EQ(clipboard(a).plain, "Hallo"); }},
      {"edit.paste", [this](App& a) { clipboard(a).plain = "Neu"; }, words("Neu Welt"), 1},
      {"edit.select_all", {}, [](const App& a) { EXPECT_EQ(selected(a), (std::pair{penmoro::doc::Pos{0, 0}, penmoro::doc::Pos{0, 10}})); }},
      {"edit.delete", {}, words(" Welt"), 1},
      {"edit.delete", caret_at_end, words("Hallo Welt"), 0, appkit::Ran::refused},
      {"edit.find", {}, [](const App& a) { EXPECT_TRUE(a.search.focus_request); }},
      {"edit.replace", {}, [](const App& a) { EXPECT_TRUE(a.find_open && a.find_focus); }},
      // The search field found the first "l"; the steps go on from it and wrap around.
      {"find.next", found, [](const App& a) { EXPECT_EQ(selected(a), (std::pair{penmoro::doc::Pos{0, 3}, penmoro::doc::Pos{0, 4}})); }},
      {"find.previous", found, [](const App& a) { EXPECT_EQ(selected(a), (std::pair{penmoro::doc::Pos{0, 8}, penmoro::doc::Pos{0, 9}})); }},
      // Characters: the selection changes, the rest keeps its format.
      {"fmt.font_dialog", {}, [](const App& a) { EXPECT_TRUE(shows<dialogs::Font>(a)); }},
      {"fmt.bold", {}, [](const App& a) { EXPECT_TRUE(first(a).bold && !second(a).bold); }, 1},
      {"fmt.italic", {}, [](const App& a) { EXPECT_TRUE(first(a).italic && !second(a).italic); }, 1},
      {"fmt.underline", {}, [](const App& a) { EXPECT_TRUE(first(a).underline && !second(a).underline); }, 1},
      {"fmt.strike", {}, [](const App& a) { EXPECT_TRUE(first(a).strike && !second(a).strike); }, 1},
      {"fmt.sub", {}, [](const App& a) { EXPECT_TRUE(first(a).vertical == 2 && second(a).vertical == 0); }, 1},
      {"fmt.super", {}, [](const App& a) { EXPECT_TRUE(first(a).vertical == 1 && second(a).vertical == 0); }, 1},
      {"fmt.caps", {}, [](const App& a) { EXPECT_TRUE(first(a).caps && !second(a).caps); }, 1},
      {"fmt.small_caps", {}, [](const App& a) { EXPECT_TRUE(first(a).small_caps && !second(a).small_caps); }, 1},
      {"fmt.grow", {}, [](const App& a) { EXPECT_GT(first(a).size.value_or(11), 11.0f); }, 1},
      {"fmt.shrink", {}, [](const App& a) { EXPECT_LT(first(a).size.value_or(11), 11.0f); }, 1},
      {"fmt.clear", [this](App& a) {
         run(a, "fmt.bold");
         run(a, "para.center");
       }, [](const App& a) {
         EXPECT_FALSE(first(a).bold);
         EXPECT_EQ(a.editor.doc.body[0].align, penmoro::doc::Align::Left);
       }, 2},  // the characters, then the paragraph
      {"fmt.painter", {}, [](const App& a) { EXPECT_TRUE(a.format_painter); }},
      {"fmt.copy_format", [this](App& a) { run(a, "fmt.bold"); },
       [](const App& a) { EXPECT_TRUE(a.copied_format && a.copied_format->bold); }},
      {"fmt.paste_format", {}, words("Hallo Welt"), 0, appkit::Ran::refused},
      {"fmt.paste_format", [](App& a) {
         penmoro::doc::CharFormat f;
         f.italic = true;
         a.copied_format = f;
       }, [](const App& a) { EXPECT_TRUE(first(a).italic && !second(a).italic); }, 1},
      {"fmt.unlink", linked, [](const App& a) { EXPECT_FALSE(any_link(a)); }, 1},
      {"link.open", linked, [this](const App&) { EXPECT_EQ(launcher->urls, std::vector<std::string>{URL}); }},
      // Mixed case turns lower, lower turns upper, upper is capitalised.
      {"case.cycle", whole, words("hallo welt"), 1},
      {"case.cycle", [](App& a) { retype(a, "hallo welt"); }, words("HALLO WELT"), 1},
      {"case.cycle", [](App& a) { retype(a, "HALLO WELT"); }, words("Hallo Welt"), 1},
      {"case.sentence", whole, words("Hallo welt"), 1},
      {"case.lower", whole, words("hallo welt"), 1},
      {"case.upper", whole, words("HALLO WELT"), 1},
      {"case.title", [](App& a) { retype(a, "hallo welt"); }, words("Hallo Welt"), 1},
      {"case.toggle", whole, words("hALLO wELT"), 1},
      // Paragraphs
      {"fmt.paragraph", {}, [](const App& a) { EXPECT_TRUE(shows<dialogs::Paragraph>(a)); }},
      {"para.left", [this](App& a) { run(a, "para.right"); }, align(penmoro::doc::Align::Left), 1},
      {"para.center", {}, align(penmoro::doc::Align::Center), 1},
      {"para.right", {}, align(penmoro::doc::Align::Right), 1},
      {"para.justify", {}, align(penmoro::doc::Align::Justify), 1},
      {"para.bullets", {}, [](const App& a) {
         ASSERT_TRUE(a.editor.doc.body[0].list);
         EXPECT_EQ(a.editor.doc.body[0].list->kind, penmoro::doc::ListKind::Bullet);
       }, 1},
      {"para.numbers", {}, [](const App& a) {
         ASSERT_TRUE(a.editor.doc.body[0].list);
         EXPECT_EQ(a.editor.doc.body[0].list->kind, penmoro::doc::ListKind::Numbered);
       }, 1},
      {"para.indent", {}, [](const App& a) { EXPECT_GT(a.editor.doc.body[0].indent_left, 0.0f); }, 1},
      {"para.outdent", [this](App& a) { run(a, "para.indent"); },
       [](const App& a) { EXPECT_EQ(a.editor.doc.body[0].indent_left, 0.0f); }, 1},
      {"para.line.1", [this](App& a) { run(a, "para.line.2"); }, spacing(1.0f), 1},
      {"para.line.1.5", {}, spacing(1.5f), 1},
      {"para.line.2", {}, spacing(2.0f), 1},
      {"para.page_break_before", {}, [](const App& a) { EXPECT_TRUE(a.editor.doc.body[0].page_break_before); }, 1},
      {"style.0", [this](App& a) { run(a, "style.3"); }, style(penmoro::doc::Style::Normal), 1},
      {"style.1", {}, style(penmoro::doc::Style::Title), 1},
      {"style.2", {}, style(penmoro::doc::Style::Subtitle), 1},
      {"style.3", {}, style(penmoro::doc::Style::Heading1), 1},
      {"style.4", {}, style(penmoro::doc::Style::Heading2), 1},
      {"style.5", {}, style(penmoro::doc::Style::Heading3), 1},
      {"style.6", {}, style(penmoro::doc::Style::Quote), 1},
      {"style.7", {}, style(penmoro::doc::Style::Code), 1},
      // Insert
      {"insert.page_break", caret_at_end, [](const App& a) {
         ASSERT_EQ(a.editor.doc.body.size(), 2u);
         EXPECT_TRUE(a.editor.doc.body[1].page_break_before);
         EXPECT_EQ(a.editor.sel.caret, (penmoro::doc::Pos{1, 0}));
       }, 1},
      {"insert.line_break", {}, words("\n Welt"), 1},
      {"insert.table", {}, [](const App& a) {
         EXPECT_EQ(a.ribbon_tab, ribbon::Tab::Insert);
         EXPECT_TRUE(a.ribbon_state.open_table_picker);
       }},
      {"insert.picture", {}, [this](const App&) { EXPECT_EQ(dialogs->requests.size(), 1u); }},
      {"insert.link", {}, [](const App& a) {
         ASSERT_TRUE(shows<dialogs::Link>(a));
         EXPECT_EQ(*a.shown<dialogs::Link>(), (std::pair<std::string, std::string>{}));
       }},
      {"insert.link", linked, [](const App& a) {
         ASSERT_TRUE(shows<dialogs::Link>(a));
         EXPECT_EQ(*a.shown<dialogs::Link>(), (std::pair<std::string, std::string>{"Hallo", URL}));
       }},
      {"insert.date", {}, [](const App& a) {
         EXPECT_TRUE(text(a).ends_with(" Welt"));
         EXPECT_GT(text(a).size(), 6u);
         EXPECT_FALSE(text(a).starts_with("Hallo"));
       }, 1},
      {"insert.symbol.§", {}, words("§ Welt"), 1},
      {"insert.field.page", {}, [](const App& a) { EXPECT_TRUE(has_field(a.editor.doc.body, penmoro::doc::FieldKind::Page)); }, 1},
      {"insert.field.pages", {}, [](const App& a) { EXPECT_TRUE(has_field(a.editor.doc.body, penmoro::doc::FieldKind::NumPages)); }, 1},
      // Editing a header or footer puts it in the body's place, with its own undo history.
      {"story.header", {}, stands_in(penmoro::doc::Story::Header), 0, appkit::Ran::done, true},
      {"story.footer", {}, stands_in(penmoro::doc::Story::Footer), 0, appkit::Ran::done, true},
      {"story.body", [this](App& a) { run(a, "story.header"); },
       [](const App& a) {
         EXPECT_EQ(a.editor.story, penmoro::doc::Story::Body);
         EXPECT_EQ(text(a), "Hallo Welt");
       }, 0, appkit::Ran::done, true},
      {"page.numbers.center", {}, [](const App& a) { EXPECT_EQ(page_number_align(a), penmoro::doc::Align::Center); }, 1},
      {"page.numbers.right", {}, [](const App& a) { EXPECT_EQ(page_number_align(a), penmoro::doc::Align::Right); }, 1},
      {"page.numbers.none", [this](App& a) { run(a, "page.numbers.center"); },
       [](const App& a) { EXPECT_FALSE(page_number_align(a)); }, 1},
      // Without a layout of this revision the table of contents waits for the drawing.
      {"toc.insert", {}, [](const App& a) { EXPECT_EQ(a.follow_up_commands, std::vector<std::string>{"toc.insert"}); }},
      {"toc.update", {}, [](const App& a) { EXPECT_EQ(a.follow_up_commands, std::vector<std::string>{"toc.update"}); }},
      // Design and page
      {"design.watermark.ENTWURF", {}, [](const App& a) { EXPECT_EQ(a.editor.doc.watermark_text, "ENTWURF"); }, 1},
      {"design.watermark.VERTRAULICH", {}, [](const App& a) { EXPECT_EQ(a.editor.doc.watermark_text, "VERTRAULICH"); }, 1},
      {"design.watermark.none", [this](App& a) { run(a, "design.watermark.ENTWURF"); },
       [](const App& a) { EXPECT_FALSE(a.editor.doc.watermark_text); }, 1},
      {"design.watermark_picture", {}, [](const App& a) {
         ASSERT_TRUE(shows<dialogs::WatermarkDialog>(a));
         EXPECT_TRUE(a.shown<dialogs::WatermarkDialog>()->use_picture);
       }},
      {"design.watermark_dialog", {}, [](const App& a) {
         ASSERT_TRUE(shows<dialogs::WatermarkDialog>(a));
         EXPECT_FALSE(a.shown<dialogs::WatermarkDialog>()->use_picture);
       }},
      {"design.border", {}, [](const App& a) { EXPECT_TRUE(a.editor.doc.page_border); }, 1},
      {"design.color.none", [this](App& a) { run(a, "design.color.FF0000"); ASSERT_TRUE(a.editor.doc.page_color); },
       [](const App& a) { EXPECT_FALSE(a.editor.doc.page_color); }, 1},
      {"page.margins.normal", [this](App& a) { run(a, "page.margins.wide"); }, margins(plain_doc.margins), 1},
      {"page.margins.narrow", {}, margins({36, 36, 36, 36}), 1},
      {"page.margins.moderate", {}, margins({72, 54.14173f, 72, 54.14173f}), 1},
      {"page.margins.wide", {}, margins({72, 144, 72, 144}), 1},
      {"page.portrait", [this](App& a) { run(a, "page.landscape"); },
       [](const App& a) { EXPECT_LT(a.editor.doc.page_width, a.editor.doc.page_height); }, 1},
      {"page.landscape", {}, [](const App& a) { EXPECT_FLOAT_EQ(a.editor.doc.page_width, 841.8898f); }, 1},
      {"page.a4", [this](App& a) { run(a, "page.letter"); },
       [](const App& a) { EXPECT_NEAR(a.editor.doc.page_width, 595.28f, 0.1f); }, 1},
      {"page.a5", {}, [](const App& a) { EXPECT_NEAR(a.editor.doc.page_width, 419.53f, 0.1f); }, 1},
      {"page.letter", {}, [](const App& a) { EXPECT_NEAR(a.editor.doc.page_height, 792.0f, 0.1f); }, 1},
      {"page.legal", {}, [](const App& a) { EXPECT_NEAR(a.editor.doc.page_height, 1008.0f, 0.1f); }, 1},
      {"picture.fit", picture, [](const App& a) { EXPECT_NEAR(picture_width(a), penmoro::editor::text_width(a.editor.doc), 0.01f); }, 1},
      {"picture.original", picture, [](const App& a) { EXPECT_FLOAT_EQ(picture_width(a), 300.0f); }, 1},
      // Tables: inside one they change it, outside they are refused.
      // The caret goes into the new row.
      {"table.row_above", table, table_shape(3, 2, 0), 1},
      {"table.row_below", table, table_shape(3, 2, 1), 1},
      {"table.col_left", table, table_shape(2, 3, 0), 1},
      {"table.col_right", table, table_shape(2, 3, 0), 1},
      {"table.delete_row", table, [](const App& a) { EXPECT_EQ(shape(a), (std::pair{1u, 2u})); }, 1},
      {"table.delete_col", table, [](const App& a) { EXPECT_EQ(shape(a), (std::pair{2u, 1u})); }, 1},
      {"table.delete", table, [](const App& a) {
         EXPECT_EQ(shape(a), (std::pair{0u, 0u}));
         EXPECT_TRUE(a.editor.doc.tables.empty());
       }, 1},
      outside_table("table.row_above"),
      outside_table("table.row_below"),
      outside_table("table.col_left"),
      outside_table("table.col_right"),
      outside_table("table.delete_row"),
      outside_table("table.delete_col"),
      outside_table("table.delete"),
      // Tools
      {"tools.spelling", {}, [](const App& a) { EXPECT_TRUE(a.spelling_dialog); }},
      {"tools.word_count", {}, [](const App& a) { EXPECT_TRUE(shows<dialogs::WordCount>(a)); }},
      {"tools.smart_quotes", {}, [this](const App& a) {
         EXPECT_NE(a.settings.smart_quotes, settings().smart_quotes);
         EXPECT_EQ(penmoro::settings::Settings::load_from(settings_file()).smart_quotes, a.settings.smart_quotes);
       }},
      {"tools.autoformat", {}, [this](const App& a) {
         EXPECT_NE(a.settings.autoformat, settings().autoformat);
         EXPECT_EQ(penmoro::settings::Settings::load_from(settings_file()).autoformat, a.settings.autoformat);
       }},
      {"spell.ignore.Zelmar", {}, [](const App& a) { EXPECT_EQ(a.speller.ignored.count("Zelmar"), 1u); }},
      {"spell.learn.Zelmar", {}, [this](const App&) {
         EXPECT_NE(testsupport::slurp(dir.path / "daten" / "tarvolo" / "penmoro" / "woerter.txt").find("Zelmar"),
                   std::string::npos);
       }},
      // View
      {"view.marks", {}, [](const App& a) { EXPECT_TRUE(a.view_state.show_marks); }},
      {"view.ruler", {}, [this](const App& a) {
         EXPECT_NE(a.settings.ruler, settings().ruler);
         EXPECT_EQ(penmoro::settings::Settings::load_from(settings_file()).ruler, a.settings.ruler);
       }},
      {"view.nav", {}, [this](const App& a) {
         EXPECT_NE(a.settings.nav, settings().nav);
         EXPECT_EQ(penmoro::settings::Settings::load_from(settings_file()).nav, a.settings.nav);
       }},
      {"view.zoom_in", {}, [](const App& a) { EXPECT_FLOAT_EQ(a.settings.zoom, 1.1f); }},
      {"view.zoom_out", {}, [](const App& a) { EXPECT_FLOAT_EQ(a.settings.zoom, 0.91f); }},
      {"view.zoom_100", [this](App& a) { run(a, "view.zoom_in"); }, [](const App& a) { EXPECT_FLOAT_EQ(a.settings.zoom, 1.0f); }},
      // Fitting and full screen need the window's size and state; a context without a
      // window leaves the zoom as it is (the window tests show them).
      {"view.page_width", {}, [](const App& a) { EXPECT_FLOAT_EQ(a.settings.zoom, 1.0f); }},
      {"view.one_page", {}, [](const App& a) { EXPECT_FLOAT_EQ(a.settings.zoom, 1.0f); }},
      {"view.fullscreen", {}, [](const App& a) { EXPECT_FLOAT_EQ(a.settings.zoom, 1.0f); }},
      {"view.look.white", dark, look(penmoro::settings::Appearance::White)},
      {"view.look.dark", {}, look(penmoro::settings::Appearance::Dark)},
      {"view.look.light", {}, look(penmoro::settings::Appearance::Light)},
      {"view.look.system", dark, look(penmoro::settings::Appearance::System)},
      {"view.look.sepia", dark, look(penmoro::settings::Appearance::Dark)},  // no such appearance
  };
  return c;
}

TEST_F(CommandWalk, EveryRecordHasItsEffectOrItsRefusal) {
  testsupport::LangGuard g(Lang::En);
  const char* data_home = std::getenv("XDG_DATA_HOME");
  const std::string kept = data_home != nullptr ? data_home : "";
  ::setenv("XDG_DATA_HOME", (dir.path / "daten").c_str(), 1);  // learnt words stay in the test's folder

  std::set<std::string> covered;
  std::size_t pressed = 0;
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.id);
    rec->windows.clear();
    rec->quits = 0;
    App a = sample();
    if (c.setup) c.setup(a);
    const penmoro::doc::Doc before = a.editor.doc;
    const auto steps = static_cast<int>(a.editor.history.undo_count());
    const penmoro::command::Status shown = app::status(a, c.id);
    EXPECT_EQ(shown.enabled, c.ran != appkit::Ran::refused);
    EXPECT_EQ(a.run_command(ctx, c.id), c.ran);
    // A toggle shows its new state.
    if (shown.checked && c.ran == appkit::Ran::done) {
      EXPECT_EQ(app::status(a, c.id).checked, !*shown.checked);
    }
    // A story switch is compared by its case's own check.
    if (!c.story) {
      EXPECT_EQ(static_cast<int>(a.editor.history.undo_count()) - steps, c.undo);
      EXPECT_EQ(a.editor.doc == before, c.undo == 0) << "the document changed, or stayed as it was";
    }
    if (c.check) c.check(a);
    // The window is left editable: the selection inside the text.
    for (const penmoro::doc::Pos p : {a.editor.sel.anchor, a.editor.sel.caret})
      EXPECT_EQ(a.editor.doc.clamp(p.para, p.offset), p) << "the selection left the text";
    const penmoro::command::Command* r = penmoro::command::dispatch(c.id);
    if (r != nullptr) covered.insert(r->id);

    // Its first shortcut, pressed in the same state, does the same.
    if (r != nullptr && !r->keys.empty() && c.ran == appkit::Ran::done) {
      SCOPED_TRACE("through its shortcut");
      rec->windows.clear();
      App b = sample();
      if (c.setup) c.setup(b);
      press(b, r->keys[0]);
      EXPECT_TRUE(b.editor.doc == a.editor.doc);
      EXPECT_EQ(b.editor.history.undo_count(), a.editor.history.undo_count());
      if (c.check) c.check(b);
      ++pressed;
    }
  }
  EXPECT_GT(pressed, 40u);
  if (data_home != nullptr)
    ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");

  // A new record brings its case.
  for (const penmoro::command::Command& r : penmoro::command::records()) EXPECT_EQ(covered.count(r.id), 1u) << r.id << " has no case";
}

}  // namespace
