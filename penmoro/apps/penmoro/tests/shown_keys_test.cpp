// No text Penmoro shows names a key with the other platform's glyphs: every catalogue text,
// the menus, the command search with its shortcuts and places, in every language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/commands.h"
#include "command/command.h"
#include "i18n/catalog.h"
#include "i18n/i18n.h"
#include "appkit/keys.h"
#include "lang_guard.h"
#include "menu/menu.h"
#include "status/status.h"

namespace {

using plattform::Lang;

constexpr Lang EVERY_LANG[] = {Lang::En, Lang::De, Lang::Tr, Lang::Pl};

TEST(ShownKeys, NoCatalogueTextKeepsAGlyph) {
  int rewritten = 0;
  for (Lang l : EVERY_LANG) {
    LangGuard g(l);
    for (const plattform::TextRow& r : i18n::catalog::rows()) {
      const std::string_view shown = i18n::t(r.key);
      EXPECT_FALSE(appkit::keys::has_glyph(shown)) << r.key << " → " << shown;
      if (appkit::keys::has_glyph(r.in(l))) ++rewritten;
    }
  }
  EXPECT_GT(rewritten, 80);
}

TEST(ShownKeys, CatalogueShortcutsInEachLanguage) {
  const struct {
    Lang lang;
    std::string_view key, shown;
  } cases[] = {
      {Lang::En, "Redo (⇧⌘Z)", "Redo (Ctrl+Shift+Z)"},
      {Lang::De, "Redo (⇧⌘Z)", "Wiederholen (Strg+Umschalt+Z)"},
      {Lang::Tr, "Redo (⇧⌘Z)", "Yinele (Ctrl+Shift+Z)"},
      {Lang::Pl, "Redo (⇧⌘Z)", "Ponów (Ctrl+Shift+Z)"},
      {Lang::De, "Page Break (⌘↩)", "Seitenumbruch (Strg+Eingabe)"},
      {Lang::En, "Search or command (⌘F)", "Search or command (Ctrl+F)"},
      {Lang::De, "Change Case (⇧F3)", "Groß-/Kleinschreibung (Umschalt+F3)"},
      {Lang::En, "⌘-click to open", "Ctrl+click to open"},
      {Lang::Tr, "⌘-click to open", "Açmak için Ctrl ile tıklayın"},
      {Lang::Pl, "⌘-click to open", "Kliknij z Ctrl, aby otworzyć"},
      {Lang::De, "Save", "Speichern"},
  };
  for (const auto& c : cases) {
    LangGuard g(c.lang);
    EXPECT_EQ(i18n::t(c.key), c.shown);
  }
  LangGuard g(Lang::De);
  EXPECT_EQ(status::link_label("https://a.example"), "https://a.example  (Strg+Klick zum Öffnen)");
}

// The status row's hint names two shortcuts per entry and a shortcut for three keys.
TEST(ShownKeys, TheStatusHintWritesEveryShortcut) {
  const std::string_view key =
      "⌘B bold · ⌘I italic · ⌘U underline · ⌥⌘1, 2, 3 headings · ⌘K link · ⌘↩ page break · ⌘F find";
  LangGuard g(Lang::De);
  EXPECT_EQ(i18n::t(key),
            "Strg+B fett · Strg+I kursiv · Strg+U unterstrichen · Strg+Alt+1, 2, 3 Überschriften · Strg+K Link · "
            "Strg+Eingabe Seitenumbruch · Strg+F suchen");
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
    for (const commands::Command& c : commands::table()) {
      EXPECT_FALSE(appkit::keys::has_glyph(i18n::t(c.label))) << c.id;
      EXPECT_FALSE(appkit::keys::has_glyph(commands::place(c.id))) << c.id;
      if (const auto k = commands::shortcut(c.id)) {
        ++keyed;
        EXPECT_FALSE(appkit::keys::has_glyph(*k)) << c.id << " → " << *k;
      }
    }
    EXPECT_GT(keyed, 40);
    for (std::string_view q : {"find", "such", "bold", "kal", "zapisz"}) {
      for (const commands::Command* hit : commands::search(q)) {
        if (const auto k = commands::shortcut(hit->id)) {
          EXPECT_FALSE(appkit::keys::has_glyph(*k)) << hit->id;
        }
      }
    }
    EXPECT_FALSE(appkit::keys::has_glyph(commands::json()));
  }
}

}  // namespace
