// The menu model: the tree's shape and ids in both forms, check states that follow the
// window and the document, the menu bar's enabled states and standard entries, and the cell
// context menu.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/app.h"
#include "i18n/i18n.h"
#include "cellaro/kern/function_help.h"
#include "cellaro/kern/function_names.h"
#include "menu/menu.h"

namespace menu {
namespace {

using plattform::gui::Key;

struct Counts {
  int items = 0, subs = 0, seps = 0;
  int all() const { return items + subs + seps; }
};
void count(const std::vector<E>& entries, Counts& c) {
  for (const E& e : entries) {
    if (std::holds_alternative<Item>(e.v)) ++c.items;
    if (std::holds_alternative<Sep>(e.v)) ++c.seps;
    if (const auto* s = std::get_if<Sub>(&e.v)) {
      ++c.subs;
      count(s->children, c);
    }
  }
}
Counts count(const std::vector<Menu>& menus) {
  Counts c;
  for (const Menu& m : menus) count(m.entries, c);
  return c;
}

// Every item of the tree by id.
void items(const std::vector<E>& entries, std::map<std::string, Item>& out) {
  for (const E& e : entries) {
    if (const auto* it = std::get_if<Item>(&e.v)) out.emplace(it->id, *it);
    if (const auto* s = std::get_if<Sub>(&e.v)) items(s->children, out);
  }
}
std::map<std::string, Item> items(const std::vector<Menu>& menus) {
  std::map<std::string, Item> out;
  for (const Menu& m : menus) items(m.entries, out);
  return out;
}

std::vector<std::string> top_ids(const Menu& m) {
  std::vector<std::string> out;
  for (const E& e : m.entries) {
    if (const auto* it = std::get_if<Item>(&e.v)) out.emplace_back(it->id);
    if (const auto* s = std::get_if<Sub>(&e.v)) out.push_back("> " + s->label);
    if (std::holds_alternative<Sep>(e.v)) out.emplace_back("-");
  }
  return out;
}

class Lang : public testing::Test {
 protected:
  void TearDown() override { plattform::set_interface_lang(plattform::Lang::De); }
};

app::App blank() { return app::App{.doc = cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_())}; }

TEST(MenuTree, HasTheSizesOfBothForms) {
  Counts in_app = count(menus(false));
  EXPECT_EQ(in_app.items, 122);
  EXPECT_EQ(in_app.subs, 7);
  EXPECT_EQ(in_app.seps, 28);
  EXPECT_EQ(in_app.all(), 157);
  Counts native = count(menus(true));
  EXPECT_EQ(native.items, 115);
  EXPECT_EQ(native.subs, 7);
}

TEST(MenuTree, TitlesAndEntriesInOrder) {
  std::vector<Menu> m = menus(false);
  ASSERT_EQ(m.size(), 7u);
  std::vector<std::string> titles;
  for (const Menu& x : m) titles.push_back(x.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Datei", "Bearbeiten", "Einfügen", "Format", "Daten", "Tabelle", "Ansicht"}));
  EXPECT_EQ(menus(true)[0].title, "Ablage");
  EXPECT_EQ(menus(true)[6].title, "Darstellung");

  EXPECT_EQ(top_ids(m[0]), (std::vector<std::string>{"file.new", "file.open", "-", "file.close", "file.save",
                                                     "file.save_as", "file.share", "-", "file.pdf", "file.export_csv",
                                                     "-", "file.print", "-", "app.settings"}));
  EXPECT_EQ(top_ids(m[4]), (std::vector<std::string>{"table.sort_up", "table.sort_down", "-", "data.filter",
                                                     "data.filter_clear", "-", "data.split", "data.dedupe",
                                                     "data.list", "-", "data.goal", "formula.recalc"}));
  EXPECT_EQ(top_ids(m[5]), (std::vector<std::string>{"table.delete_rows", "table.delete_cols", "-",
                                                     "view.freeze_here", "view.freeze_row", "view.freeze_col",
                                                     "view.unfreeze", "-", "table.merge", "-", "sheet.duplicate",
                                                     "sheet.rename", "sheet.delete"}));
  // The native file menu: no settings, no trailing separator, "Sichern".
  std::vector<Menu> n = menus(true);
  EXPECT_EQ(top_ids(n[0]).back(), "file.print");
  auto native_items = items(n);
  EXPECT_EQ(native_items.at("file.save").label, "Sichern");
  EXPECT_EQ(native_items.at("file.save_as").label, "Sichern unter …");
  EXPECT_EQ(items(m).at("file.save").label, "Speichern");
  // The native Edit menu starts at "Inhalte einfügen"; the standard entries come from the bar.
  EXPECT_EQ(top_ids(n[1]).front(), "> Inhalte einfügen");
  EXPECT_EQ(top_ids(m[1]).front(), "edit.undo");
}

TEST(MenuTree, Shortcuts) {
  struct Case {
    const char* id;
    std::optional<Shortcut> in_app, native;
  };
  const Shortcut zoom_in{Key::plus, false, false};
  const Case cases[] = {
      {"file.new", Shortcut{Key::n}, Shortcut{Key::n}},
      {"file.save_as", Shortcut{Key::s, true}, Shortcut{Key::s, true}},
      {"edit.paste_values", Shortcut{Key::v, true, true}, Shortcut{Key::v, true, true}},
      {"edit.replace", Shortcut{Key::h, true}, Shortcut{Key::h, true}},
      {"format.cells", Shortcut{Key::num1}, Shortcut{Key::num1}},
      {"format.strike", Shortcut{Key::x, true}, Shortcut{Key::x, true}},
      {"view.grid", Shortcut{Key::num1, false, true}, Shortcut{Key::num1, false, true}},
      {"view.ribbon", Shortcut{Key::r, false, true}, Shortcut{Key::r, false, true}},
      {"view.zoom_in", std::nullopt, zoom_in},
      {"view.zoom_reset", std::nullopt, Shortcut{Key::num0}},
      {"sheet.prev", Shortcut{Key::left, false, true}, Shortcut{Key::left, false, true}},
      {"sheet.add", Shortcut{Key::n, true}, Shortcut{Key::n, true}},
      {"edit.goto", std::nullopt, std::nullopt},
      {"file.share", std::nullopt, std::nullopt},
  };
  auto in_app = items(menus(false));
  auto native = items(menus(true));
  for (const Case& c : cases) {
    EXPECT_EQ(in_app.at(c.id).key, c.in_app) << c.id;
    EXPECT_EQ(native.at(c.id).key, c.native) << c.id;
  }
}

TEST(MenuTree, SubmenusHoldTheirTables) {
  std::vector<Menu> m = menus(false);
  std::map<std::string, std::vector<std::string>> subs;
  for (const Menu& x : m)
    for (const E& e : x.entries)
      if (const auto* s = std::get_if<Sub>(&e.v)) {
        std::vector<std::string> ids;
        for (const E& c : s->children) {
          if (const auto* it = std::get_if<Item>(&c.v)) ids.emplace_back(it->id);
          if (std::holds_alternative<Sep>(c.v)) ids.emplace_back("-");
        }
        subs[s->label] = ids;
      }
  EXPECT_EQ(subs["Diagramm"], (std::vector<std::string>{"chart.column", "chart.stacked", "chart.bar", "chart.line",
                                                        "chart.area", "chart.pie", "chart.donut", "chart.scatter"}));
  EXPECT_EQ(subs["Bedingte Formatierung"],
            (std::vector<std::string>{"rule.dialog.0", "rule.dialog.1", "rule.dialog.2", "rule.dialog.3",
                                      "rule.dialog.4", "rule.dialog.5", "rule.dialog.6", "-", "rule.duplicates",
                                      "rule.scale", "rule.bar", "-", "rule.clear"}));
  EXPECT_EQ(subs["Erscheinungsbild"],
            (std::vector<std::string>{"view.look_system", "view.look_light", "view.look_dark"}));
  EXPECT_EQ(subs["Zellenformatvorlagen"].size(), 7u);
  EXPECT_EQ(subs["Zahlenformat"].size(), 6u);
  EXPECT_EQ(subs["Zeilen und Spalten"].size(), 5u);
  EXPECT_EQ(subs.size(), 7u);
}

TEST_F(Lang, EnglishLabelsUseTheirContexts) {
  plattform::set_interface_lang(plattform::Lang::En);
  std::vector<Menu> m = menus(false);
  EXPECT_EQ(m[0].title, "File");
  EXPECT_EQ(m[2].title, "Insert");
  auto it = items(m);
  EXPECT_EQ(it.at("edit.paste").label, "Paste");
  EXPECT_EQ(it.at("file.share").label, "Share…");
  EXPECT_EQ(it.at("format.text").label, std::string(i18n::t("Text#format")));
  EXPECT_EQ(it.at("style.normal").label, std::string(i18n::t("Standard#style")));
  plattform::set_interface_lang(plattform::Lang::De);
  EXPECT_EQ(items(menus(false)).at("file.share").label, "Teilen…");
}

TEST(MenuOn, FollowsTheWindowAndTheDocument) {
  struct Case {
    const char* id;
    void (*set)(app::App&);
    std::optional<bool> before, after;
  };
  const Case cases[] = {
      {"view.grid", [](app::App& a) { a.view = app::View::Canvas; }, true, false},
      {"view.sheet", [](app::App& a) { a.view = app::View::Canvas; }, false, true},
      {"view.ribbon", [](app::App& a) { a.ribbon = false; }, true, false},
      {"view.formula_bar", [](app::App& a) { a.formula_bar = false; }, true, false},
      {"view.inspector", [](app::App& a) { a.inspector = false; }, true, false},
      {"formula.show", [](app::App& a) { a.show_formulas = true; }, false, true},
      {"view.gridlines", [](app::App& a) { a.doc.current().gridlines = false; }, true, false},
      {"data.filter", [](app::App& a) { a.doc.current().filter = cellaro::kern::Filter{}; }, false, true},
      {"format.painter", [](app::App& a) { a.painter.emplace(); }, false, true},
      {"format.bold",
       [](app::App& a) {
         cellaro::kern::Style s;
         s.bold = true;
         a.doc.current().set_style(2, 3, s);
         a.doc.sel = {{2, 3}, {2, 3}};
       },
       false, true},
      {"format.italic",
       [](app::App& a) {
         cellaro::kern::Style s;
         s.italic = true;
         a.doc.current().set_style(0, 0, s);
       },
       false, true},
      {"format.underline",
       [](app::App& a) {
         cellaro::kern::Style s;
         s.underline = true;
         a.doc.current().set_style(0, 0, s);
       },
       false, true},
      {"format.wrap",
       [](app::App& a) {
         cellaro::kern::Style s;
         s.wrap = true;
         a.doc.current().set_style(0, 0, s);
       },
       false, true},
      {"view.look_system", [](app::App& a) { a.look = settings::Look::Dark; }, true, false},
      {"view.look_dark", [](app::App& a) { a.look = settings::Look::Dark; }, false, true},
      {"view.look_light", [](app::App& a) { a.look = settings::Look::Light; }, false, true},
      // No toggles: too short, too long, or not in the list.
      {"edit.cut", [](app::App&) {}, std::nullopt, std::nullopt},
      {"edit.paste_values", [](app::App&) {}, std::nullopt, std::nullopt},
      {"format.strike", [](app::App&) {}, std::nullopt, std::nullopt},
      {"view.zoom_in", [](app::App&) {}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    app::App a = blank();
    EXPECT_EQ(app::checked(a, c.id), c.before) << c.id;
    c.set(a);
    EXPECT_EQ(app::checked(a, c.id), c.after) << c.id;
  }
}

TEST(MenuOn, TheActiveCellIsTheSelectionCursor) {
  app::App a = blank();
  cellaro::kern::Style bold;
  bold.bold = true;
  a.doc.current().set_style(5, 1, bold);
  a.doc.sel = {{5, 1}, {7, 2}};  // anchored on the bold cell, cursor elsewhere
  EXPECT_EQ(app::checked(a, "format.bold"), false);
  a.doc.sel = {{7, 2}, {5, 1}};
  EXPECT_EQ(app::checked(a, "format.bold"), true);
  // The current sheet counts, not the first one.
  a.doc.book.add_sheet(1);
  a.doc.sheet = 1;
  EXPECT_EQ(app::checked(a, "format.bold"), false);
}

TEST(MenuOn, ViewModesAndLooksAreExclusive) {
  for (app::View v : {app::View::Grid, app::View::Canvas}) {
    app::App a = blank();
    a.view = v;
    EXPECT_NE(*app::checked(a, "view.grid"), *app::checked(a, "view.sheet"));
  }
  for (settings::Look l : {settings::Look::Dark, settings::Look::Light, settings::Look::System}) {
    app::App a = blank();
    a.look = l;
    int checked = 0;
    for (const char* id : {"view.look_system", "view.look_light", "view.look_dark"}) checked += *app::checked(a, id) ? 1 : 0;
    EXPECT_EQ(checked, 1);
  }
}

// The menu bar's items by id, depth first.
void bar_items(const std::vector<menue::Entry>& entries, std::vector<menue::Item>& out) {
  for (const menue::Entry& e : entries) {
    if (const auto* it = std::get_if<menue::Item>(&e.v)) out.push_back(*it);
    if (const auto* s = std::get_if<menue::Submenu>(&e.v)) bar_items(s->entries, out);
  }
}
menue::Item bar_item(const menue::Bar& b, std::string_view id) {
  std::vector<menue::Item> all;
  for (const menue::Menu& m : b.menus) bar_items(m.entries, all);
  for (const menue::Item& it : all)
    if (id == it.id) return it;
  ADD_FAILURE() << "no item " << id;
  return {};
}

TEST(MenuBar, AssemblesTheWindowsBar) {
  app::App a = blank();
  menue::Bar b = bar(app::statuses(a));
  EXPECT_EQ(b.name, "Cellaro");
  EXPECT_EQ(b.lang, plattform::Lang::De);
  EXPECT_TRUE(b.settings);
  ASSERT_EQ(b.menus.size(), 7u);
  // Edit: the seven standard entries, a separator, then the menu's own entries.
  const auto& edit = b.menus[1].entries;
  std::vector<std::string> head;
  for (std::size_t i = 0; i < 9; ++i) {
    if (const auto* it = std::get_if<menue::Item>(&edit[i].v)) head.emplace_back(it->id);
    if (std::holds_alternative<menue::Separator>(edit[i].v)) head.emplace_back("-");
    if (const auto* s = std::get_if<menue::Submenu>(&edit[i].v)) head.push_back("> " + s->title);
  }
  EXPECT_EQ(head, (std::vector<std::string>{"edit.undo", "edit.redo", "-", "edit.cut", "edit.copy", "edit.paste",
                                            "edit.select_all", "-", "> Inhalte einfügen"}));
  for (std::size_t i : {0u, 1u, 3u, 4u, 5u, 6u}) {
    const auto& it = std::get<menue::Item>(edit[i].v);
    EXPECT_TRUE(it.enabled) << it.id;  // also with nothing to undo
    EXPECT_FALSE(it.checked.has_value());
    EXPECT_TRUE(it.as_key);
  }
  std::vector<std::string> help;
  for (const menue::Entry& e : b.help) help.emplace_back(std::get<menue::Item>(e.v).id);
  EXPECT_EQ(help, (std::vector<std::string>{"help.excel", "help.keys", "insert.function", "view.search"}));
  EXPECT_EQ(std::get<menue::Item>(b.help[3].v).label, "Was möchten Sie tun?");
  EXPECT_EQ(std::get<menue::Item>(b.help[2].v).label, "Funktionen");  // the Help menu's own label
  // Shortcuts carry over, control never set.
  auto save_as = bar_item(b, "file.save_as");
  ASSERT_TRUE(save_as.key);
  EXPECT_EQ(*save_as.key, (menue::KeyEquivalent{Key::s, true, false, false}));
  EXPECT_FALSE(save_as.as_key);
}

TEST(MenuBar, EnabledAndCheckStates) {
  app::App a = blank();
  EXPECT_FALSE(bar_item(bar(app::statuses(a)), "sheet.delete").enabled);
  a.doc.book.add_sheet(1);
  EXPECT_TRUE(bar_item(bar(app::statuses(a)), "sheet.delete").enabled);

  EXPECT_TRUE(bar_item(bar(app::statuses(a)), "file.share").enabled);
  a.doc.remote = cellaro::doc::Remote{.id = "f-1", .name = "Plan.xlsx", .owner = "Ada", .right = konto::dateien::Right::Edit};
  EXPECT_FALSE(bar_item(bar(app::statuses(a)), "file.share").enabled);

  // The ribbon shows bold pressed; the menu bar carries no check mark for formats.
  cellaro::kern::Style s;
  s.bold = true;
  a.doc.current().set_style(0, 0, s);
  EXPECT_EQ(app::checked(a, "format.bold"), true);
  EXPECT_FALSE(bar_item(bar(app::statuses(a)), "format.bold").checked.has_value());
  EXPECT_FALSE(bar_item(bar(app::statuses(a)), "format.painter").checked.has_value());

  a.show_formulas = true;
  EXPECT_EQ(bar_item(bar(app::statuses(a)), "formula.show").checked, true);
  EXPECT_EQ(bar_item(bar(app::statuses(a)), "view.grid").checked, true);
  EXPECT_EQ(bar_item(bar(app::statuses(a)), "view.sheet").checked, false);
  EXPECT_FALSE(bar_item(bar(app::statuses(a)), "edit.paste_values").checked.has_value());
  EXPECT_FALSE(bar_item(bar(app::statuses(a)), "file.new").checked.has_value());
}

// The window's kept bar shows what a bar built anew shows, frame after frame, while it is built
// again only when the interface language changes.
TEST_F(Lang, TheKeptBarFollowsTheWindowAndIsBuiltOnlyForANewLanguage) {
  app::App a = blank();
  struct Step {
    const char* what;
    std::function<void(app::App&)> change;
    std::size_t builds;
  };
  const Step steps[] = {
      {"nothing", [](app::App&) {}, 1},
      {"a second sheet", [](app::App& w) { w.doc.book.add_sheet(1); }, 1},
      {"formulas shown", [](app::App& w) { w.show_formulas = true; }, 1},
      {"a shared file", [](app::App& w) {
         w.doc.remote = cellaro::doc::Remote{.id = "f-1", .name = "Plan.xlsx", .owner = "Ada", .right = konto::dateien::Right::Edit};
       }, 1},
      {"bold", [](app::App& w) {
         cellaro::kern::Style s;
         s.bold = true;
         w.doc.current().set_style(0, 0, s);
       }, 1},
      {"English", [](app::App&) { plattform::set_interface_lang(plattform::Lang::En); }, 2},
      {"formulas hidden", [](app::App& w) { w.show_formulas = false; }, 2},
      {"Turkish", [](app::App&) { plattform::set_interface_lang(plattform::Lang::Tr); }, 3},
  };
  for (const Step& s : steps) {
    s.change(a);
    for (int frame = 0; frame < 50; ++frame) app::menu_model(a);
    EXPECT_EQ(menue::hash(app::menu_model(a)), menue::hash(bar(app::statuses(a)))) << s.what;
    EXPECT_EQ(a.menu_kept.builds(), s.builds) << s.what;
  }
  EXPECT_EQ(app::menu_model(a).menus[0].title, bar(app::statuses(a)).menus[0].title);
  EXPECT_TRUE(bar_item(app::menu_model(a), "sheet.delete").enabled);
  EXPECT_FALSE(bar_item(app::menu_model(a), "format.bold").checked.has_value());
  a.show_formulas = true;
  EXPECT_EQ(bar_item(app::menu_model(a), "formula.show").checked, true);  // in the next frame
}

TEST_F(Lang, EnglishBar) {
  plattform::set_interface_lang(plattform::Lang::En);
  app::App a = blank();
  menue::Bar b = bar(app::statuses(a));
  EXPECT_EQ(b.lang, plattform::Lang::En);
  EXPECT_EQ(b.menus[0].title, "File");
  EXPECT_EQ(std::get<menue::Item>(b.menus[1].entries[0].v).label, menue::word("Undo", plattform::Lang::En));
  EXPECT_EQ(bar_item(b, "file.save").label, std::string(i18n::t("Save#native")));
}

TEST(CellMenu, RowsInOrder) {
  std::vector<std::string> ids;
  for (const command::Entry& c : cell_rows()) ids.emplace_back(*c.id != '\0' ? c.id : "-");
  EXPECT_EQ(ids, (std::vector<std::string>{"edit.cut", "edit.copy", "edit.paste", "edit.paste_values",
                                           "edit.paste_transpose", "-", "format.cells", "insert.note", "insert.link",
                                           "-", "insert.row_above", "insert.row_below", "insert.col_left",
                                           "insert.col_right", "table.delete_rows", "table.delete_cols", "-",
                                           "edit.clear", "table.sort_up", "table.sort_down"}));
  // The labels the context menu shows, the paste row as the paste action.
  EXPECT_EQ(command::label(cell_rows()[2]), "Einfügen");
  EXPECT_EQ(command::label(cell_rows()[3]), "Werte einfügen");
  EXPECT_EQ(command::label(cell_rows()[10]), "Zeile oberhalb einfügen");
}

TEST(AllIds, CoverEveryProducerOnce) {
  std::vector<std::string> ids = app::all_ids();
  std::set<std::string> unique(ids.begin(), ids.end());
  EXPECT_EQ(unique.size(), ids.size());
  for (const char* id : {"edit.undo", "format.font_bigger", "format.thousands", "formula.sum", "border.none",
                         "rule.dialog.6", "help.excel", "view.search", "chart.donut", "edit.paste_formats",
                         "format.general", "style.normal", "view.freeze_here", "file.new", "app.settings"})
    EXPECT_TRUE(unique.count(id)) << id;
  for (const std::string& id : ids) {
    EXPECT_FALSE(id.starts_with("popup.")) << id;
    EXPECT_FALSE(id.starts_with("fn:")) << id;
  }
}

TEST(Implemented, TheHelpTableListsAFewFunctionsTheEngineLacks) {
  EXPECT_TRUE(implemented("SUM"));
  EXPECT_TRUE(implemented("VLOOKUP"));
  EXPECT_FALSE(implemented("sum"));
  EXPECT_FALSE(implemented("NOSUCHFUNCTION"));
  for (const char* n : {"BAHTTEXT", "PHONETIC", "FORECAST.ETS", "FORECAST.ETS.CONFINT", "FORECAST.ETS.SEASONALITY",
                        "FORECAST.ETS.STAT"}) {
    EXPECT_NE(cellaro::kern::hilfe::get(n), nullptr) << n;
    EXPECT_FALSE(implemented(n)) << n;
  }
}

}  // namespace
}  // namespace menu
