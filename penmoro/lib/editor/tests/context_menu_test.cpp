// The context menu as data: its entries follow the spelling hit, the selected picture, the
// link at the caret, the table cell and the edited story.
#include <gtest/gtest.h>

#include "../src/text_rows_internal.h"
#include "penmoro/editor/context_menu.h"
#include "penmoro/editor/text_rows.h"
#include "plattform/lang.h"
#include "support.h"
#include "testsupport/lang.h"

namespace penmoro::editor {
namespace {

// The labels follow the interface language; a test sets it and puts back what was there.
using InterfaceLang = testsupport::LangGuard;

using testing::caret;
using testing::editor_of;
using Kind = MenuEntry::Kind;

// One line per entry: "label" for commands and labels, "-" for separators, "[label]" for submenus.
std::vector<std::string> lines(const std::vector<MenuEntry>& m) {
  std::vector<std::string> out;
  for (const MenuEntry& e : m) {
    switch (e.kind) {
      case Kind::Separator: out.push_back("-"); break;
      case Kind::Submenu: out.push_back("[" + e.label + "]"); break;
      default: out.push_back(e.label);
    }
  }
  return out;
}

using V = std::vector<std::string>;

V head(const V& v, std::size_t n) { return V(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(std::min(n, v.size()))); }
V tail(const V& v, std::size_t n) { return V(v.end() - static_cast<std::ptrdiff_t>(std::min(n, v.size())), v.end()); }

TEST(ContextMenu, PlainTextInTheBody) {
  const InterfaceLang english(plattform::Lang::En);
  penmoro::doc::Editor e = editor_of({"Text"});
  const auto m = context_menu(e, std::nullopt, penmoro::doc::Story::Body);
  EXPECT_EQ(lines(m), (V{"Cut", "Copy", "Paste", "-", "Font…", "Paragraph…", "Link…"}));
  EXPECT_EQ(m[0].command, "edit.cut");
  EXPECT_EQ(m[6].command, "insert.link");
}

TEST(ContextMenu, SpellingWithAndWithoutSuggestions) {
  const InterfaceLang english(plattform::Lang::En);
  penmoro::doc::Editor e = editor_of({"Hallo Wlet"});
  SpellingHit hit{"Wlet", {0, 6}, {0, 10}, {}};
  auto m = context_menu(e, hit, penmoro::doc::Story::Body);
  EXPECT_EQ(head(lines(m), 5), (V{"No Suggestions", "Ignore All", "Add to Dictionary", "-", "Cut"}));
  EXPECT_EQ(m[0].kind, Kind::Label);
  EXPECT_EQ(m[1].command, "spell.ignore.Wlet");
  EXPECT_EQ(m[2].command, "spell.learn.Wlet");
  hit.suggestions = {"Welt", "Wet"};
  m = context_menu(e, hit, penmoro::doc::Story::Body);
  EXPECT_EQ(head(lines(m), 3), (V{"Welt", "Wet", "Ignore All"}));
  EXPECT_EQ(m[0].kind, Kind::Suggestion);
}

TEST(ContextMenu, SuggestionReplacesTheWordAsOneStep) {
  const InterfaceLang english(plattform::Lang::En);
  penmoro::doc::Editor e = editor_of({"Hallo Wlet und so"});
  e.sel = caret(0, 15);
  const SpellingHit hit{"Wlet", {0, 6}, {0, 10}, {"Welt"}};
  choose_suggestion(e, hit, "Welt");
  EXPECT_EQ(e.doc.body[0].text(), "Hallo Welt und so");
  EXPECT_EQ(e.history.undo_count(), 1u);
  ASSERT_TRUE(e.history.undo(e.doc, e.sel));
  EXPECT_EQ(e.doc.body[0].text(), "Hallo Wlet und so");
}

TEST(ContextMenu, PictureEntriesOnlyForThePictureAlone) {
  const InterfaceLang english(plattform::Lang::En);
  penmoro::doc::Editor e = editor_of({"ab"});
  e.doc.insert_image(0, 1, penmoro::doc::Image::create(std::string("\x89PNG\r\n\x1a\n", 8), 10, 10));
  e.sel = {{0, 1}, {0, 2}};
  EXPECT_EQ(lines(context_menu(e, std::nullopt, penmoro::doc::Story::Body)),
            (V{"Cut", "Copy", "Paste", "-", "Picture: Original Size", "Picture: Text Width", "-", "Font…", "Paragraph…", "Link…"}));
  e.sel = {{0, 1}, {0, 3}};
  EXPECT_EQ(lines(context_menu(e, std::nullopt, penmoro::doc::Story::Body)).size(), 7u);
}

TEST(ContextMenu, LinkEntriesWithTheCaretDirectlyAfterALink) {
  const InterfaceLang english(plattform::Lang::En);
  penmoro::doc::Editor e = editor_of({""});
  penmoro::doc::CharFormat f;
  f.link = penmoro::doc::share("https://a.example");
  e.doc.insert(0, 0, "Seite", f);
  e.doc.insert(0, 5, " danach", {});
  e.sel = caret(0, 5);
  const auto m = context_menu(e, std::nullopt, penmoro::doc::Story::Body);
  EXPECT_EQ(tail(lines(m), 3), (V{"Edit Link…", "Open Link", "Remove Link"}));
  EXPECT_EQ(m[7].command, "link.open");
  EXPECT_EQ(m[8].command, "fmt.unlink");
  e.sel = caret(0, 7);
  EXPECT_EQ(lines(context_menu(e, std::nullopt, penmoro::doc::Story::Body)).back(), "Link…");
}

TEST(ContextMenu, TableSubmenusFollowTheCaret) {
  const InterfaceLang english(plattform::Lang::En);
  penmoro::doc::Editor e = editor_of({"vor", ""});
  e.doc.insert_table(1, 0, 2, 2);
  e.sel = caret(1, 0);
  const auto m = context_menu(e, std::nullopt, penmoro::doc::Story::Body);
  EXPECT_EQ(tail(lines(m), 3), (V{"-", "[Insert]", "[Delete]"}));
  EXPECT_EQ(lines(m.back().children), (V{"Delete Row", "Delete Column", "Delete Table"}));
  EXPECT_EQ(m[m.size() - 2].children[3].command, "table.col_right");
  e.sel = caret(0, 1);
  EXPECT_EQ(lines(context_menu(e, std::nullopt, penmoro::doc::Story::Body)).back(), "Link…");
}

TEST(ContextMenu, FooterEndsWithClosingAndLabelsAreTranslated) {
  penmoro::doc::Editor e = editor_of({"Text"});
  e.enter_story(penmoro::doc::Story::Footer, 0);
  const InterfaceLang german(plattform::Lang::De);
  const auto m = context_menu(e, std::nullopt, penmoro::doc::Story::Footer);
  EXPECT_EQ(m.back().label, "Kopf- und Fußzeile schließen");
  EXPECT_EQ(m.back().command, "story.body");
  EXPECT_EQ(m[m.size() - 2].kind, Kind::Separator);
}

TEST(ContextMenu, TextsAreACompleteTable) {
  EXPECT_EQ(plattform::catalogue_faults(text_rows()), std::vector<std::string>{});
  for (const plattform::TextRow& r : text_rows()) EXPECT_EQ(r.en, r.key);
}

}  // namespace
}  // namespace penmoro::editor
