// No text Penmoro shows names a key with the other platform's glyphs: every catalogue text,
// the menus, the command search with its shortcuts and places, in every language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/commands.h"
#include "app/command.h"
#include "command/command.h"
#include "penmoro/editor/ids.h"
#include "i18n/catalog.h"
#include "i18n/i18n.h"
#include "appkit/keys.h"
#include "menu/menu.h"
#include "status/status.h"
#include "testsupport/lang.h"

using testsupport::LangGuard;

namespace {

using plattform::Lang;

constexpr Lang EVERY_LANG[] = {Lang::En, Lang::De, Lang::Tr, Lang::Pl};

TEST(ShownKeys, NoCatalogueTextKeepsAGlyph) {
  for (Lang l : EVERY_LANG) {
    LangGuard g(l);
    for (const plattform::TextRow& r : i18n::catalog::rows()) {
      EXPECT_FALSE(appkit::keys::has_glyph(r.in(l))) << r.key;
      EXPECT_FALSE(appkit::keys::has_glyph(i18n::t(r.key))) << r.key;
    }
  }
}

// A shortcut is written from the command's chords where it is shown, never kept in a text.
TEST(ShownKeys, NoCatalogueTextHoldsACommandsShortcut) {
  int keyed = 0;
  for (const penmoro::command::Command& c : penmoro::command::table()) {
    const std::string_view label = c.label != nullptr ? c.label : "";
    if (c.keys.empty() || label.empty()) continue;
    ++keyed;
    const std::string stored = std::string(label) + " (";
    for (const plattform::TextRow& r : i18n::catalog::rows()) EXPECT_FALSE(r.key.starts_with(stored)) << r.key;
  }
  EXPECT_GT(keyed, 40);
}

TEST(ShownKeys, LabelsWithTheKitsShortcutInEachLanguage) {
  const struct {
    Lang lang;
    std::string_view label, id, shown;
  } cases[] = {
      {Lang::En, "Redo", penmoro::command::EDIT_REDO, "Redo (Ctrl+Shift+Z)"},
      {Lang::De, "Redo", penmoro::command::EDIT_REDO, "Wiederholen (Strg+Umschalt+Z)"},
      {Lang::Tr, "Redo", penmoro::command::EDIT_REDO, "Yinele (Ctrl+Shift+Z)"},
      {Lang::Pl, "Redo", penmoro::command::EDIT_REDO, "Ponów (Ctrl+Shift+Z)"},
      {Lang::En, "Search or command", penmoro::command::EDIT_FIND, "Search or command (Ctrl+F)"},
      {Lang::De, "Change Case", penmoro::command::CASE_CYCLE, "Groß-/Kleinschreibung (Umschalt+F3)"},
      {Lang::De, "Bold", penmoro::command::FMT_BOLD, "Fett (Strg+B)"},
      {Lang::De, "Strikethrough", penmoro::command::FMT_STRIKE, "Durchgestrichen"},  // no shortcut
  };
  for (const auto& c : cases) {
    LangGuard g(c.lang);
    EXPECT_EQ(penmoro::command::with_shortcut(c.label, c.id), c.shown);
  }
  LangGuard de(Lang::De);
  EXPECT_EQ(penmoro::command::with_chord("Page Break", appkit::Chord{.key = plattform::gui::Key::enter, .ctrl = true}),
            "Seitenumbruch (Strg+Eingabe)");
  const struct {
    Lang lang;
    std::string_view shown;
  } links[] = {
      {Lang::En, "https://a.example  (Ctrl+click to open)"},
      {Lang::De, "https://a.example  (Strg+Klick zum Öffnen)"},
      {Lang::Tr, "https://a.example  (Açmak için Ctrl ile tıklayın)"},
      {Lang::Pl, "https://a.example  (Kliknij z Ctrl, aby otworzyć)"},
  };
  for (const auto& c : links) {
    LangGuard g(c.lang);
    EXPECT_EQ(status::link_label("https://a.example"), c.shown);
  }
}

void menu_texts(const std::vector<menue::Entry>& entries, std::vector<std::string>& out) {
  for (const menue::Entry& e : entries) {
    if (const auto* i = std::get_if<menue::Item>(&e.v)) {
      out.push_back(i->label);
      if (i->key) out.push_back(menue::shortcut_label(*i->key));
    } else if (const auto* s = std::get_if<menue::Submenu>(&e.v)) {
      out.push_back(s->title);
      menu_texts(s->entries, out);
    }
  }
}

TEST(ShownKeys, NoMenuTextKeepsAGlyph) {
  const std::vector<std::string> recent = {"/home/a/Brief.docx"};
  for (Lang l : EVERY_LANG) {
    LangGuard g(l);
    menu::MenuState s;
    s.recent = recent;
    s.in_table = true;
    s.has_selection = true;
    const menue::Bar bar = menu::bar(s);
    std::vector<std::string> texts{menu::describe(bar)};
    for (const menue::Menu& m : bar.menus) {
      texts.push_back(m.title);
      menu_texts(m.entries, texts);
    }
    menu_texts(bar.help, texts);
    EXPECT_GT(texts.size(), 100u);
    for (const std::string& t : texts) EXPECT_FALSE(appkit::keys::has_glyph(t)) << t;
  }
}

TEST(ShownKeys, NoCommandSearchTextKeepsAGlyph) {
  for (Lang l : EVERY_LANG) {
    LangGuard g(l);
    int keyed = 0;
    for (const penmoro::command::Command& c : penmoro::command::table()) {
      EXPECT_FALSE(appkit::keys::has_glyph(i18n::t(c.label))) << c.id;
      EXPECT_FALSE(appkit::keys::has_glyph(penmoro::command::place(c.id))) << c.id;
      if (const auto k = penmoro::command::shortcut(c.id)) {
        ++keyed;
        EXPECT_FALSE(appkit::keys::has_glyph(*k)) << c.id << " → " << *k;
      }
    }
    EXPECT_GT(keyed, 40);
    for (std::string_view q : {"find", "such", "bold", "kal", "zapisz"}) {
      for (const penmoro::command::Entry* hit : penmoro::command::search(q)) {
        if (const auto k = penmoro::command::shortcut(hit->id)) {
          EXPECT_FALSE(appkit::keys::has_glyph(*k)) << hit->id;
        }
      }
    }
    EXPECT_FALSE(appkit::keys::has_glyph(penmoro::command::json()));
  }
}

}  // namespace
