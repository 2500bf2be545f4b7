// The menu bar model: a snapshot of the whole bar in two languages, and the entries that
// follow the window's state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "command/commands.h"
#include "app/command.h"
#include "command/command.h"
#include "menu/menu.h"
#include "menue/leiste.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

using testsupport::LangGuard;

namespace {

using plattform::Lang;

std::vector<const menue::Item*> items(const std::vector<menue::Entry>& entries) {
  std::vector<const menue::Item*> out;
  for (const menue::Entry& e : entries) {
    if (const auto* i = std::get_if<menue::Item>(&e.v)) out.push_back(i);
    if (const auto* s = std::get_if<menue::Submenu>(&e.v))
      for (const menue::Item* i : items(s->entries)) out.push_back(i);
  }
  return out;
}

std::vector<const menue::Item*> all_items(const menue::Bar& b) {
  std::vector<const menue::Item*> out;
  for (const menue::Menu& m : b.menus)
    for (const menue::Item* i : items(m.entries)) out.push_back(i);
  for (const menue::Item* i : items(b.help)) out.push_back(i);
  return out;
}

const menue::Item* find(const menue::Bar& b, std::string_view id) {
  for (const menue::Item* i : all_items(b))
    if (i->id == id) return i;
  return nullptr;
}

const std::vector<std::string> RECENT = {"/home/a/Briefe/Antwort.docx", "/home/a/Bericht.md"};

menu::MenuState sample(const std::vector<std::string>& recent) {
  menu::MenuState s;
  s.recent = recent;
  s.look = penmoro::settings::Appearance::White;
  s.ruler = true;
  s.smart_quotes = true;
  return s;
}

void expect_snapshot(const std::string& text, const std::string& name) {
  const auto golden = std::filesystem::path(TARVOLO_TEST_DIR) / "tests/golden" / name;
  // PENMORO_UPDATE_GOLDEN=1 rewrites the snapshot; read the difference before committing it.
  if (std::getenv("PENMORO_UPDATE_GOLDEN") != nullptr) testsupport::spit(golden, text);
  EXPECT_EQ(text, testsupport::slurp(golden)) << "snapshot " << name;
}

TEST(MenuModel, EnglishSnapshot) {
  LangGuard g(Lang::En);
  expect_snapshot(menu::describe(menu::bar(sample(RECENT))), "menu-en.txt");
}

TEST(MenuModel, GermanSnapshot) {
  LangGuard g(Lang::De);
  menu::MenuState s = sample(RECENT);
  s.in_table = true;
  s.has_selection = true;
  s.look = penmoro::settings::Appearance::Dark;
  expect_snapshot(menu::describe(menu::bar(s)), "menu-de.txt");
}

TEST(MenuModel, NoRecentDocumentsIsOneDisabledItem) {
  LangGuard g(Lang::En);
  const auto entries = menu::recent_entries({});
  ASSERT_EQ(entries.size(), 1u);
  const auto& i = std::get<menue::Item>(entries[0].v);
  EXPECT_EQ(i.label, "No Recent Documents");
  EXPECT_STREQ(i.id, "file.recent.none");
  EXPECT_FALSE(i.enabled);
}

TEST(MenuModel, RecentListsTheFirstTenByFileName) {
  std::vector<std::string> recent;
  for (int i = 0; i < 12; ++i) recent.push_back("/tmp/d" + std::to_string(i) + "/Datei " + std::to_string(i) + ".docx");
  const auto entries = menu::recent_entries(recent);
  ASSERT_EQ(entries.size(), 10u);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& item = std::get<menue::Item>(entries[i].v);
    EXPECT_EQ(item.id, std::string("file.recent.") + std::to_string(i));
    EXPECT_EQ(item.label, "Datei " + std::to_string(i) + ".docx");
    EXPECT_FALSE(item.key);
    EXPECT_FALSE(item.checked);
  }
  const std::vector<std::string> odd = {"/Users/a/Briefe/Antwort.docx", "/", "/a/..", std::string("/a/b\xFF.txt")};
  const auto labels = menu::recent_entries(odd);
  EXPECT_EQ(std::get<menue::Item>(labels[0].v).label, "Antwort.docx");
  EXPECT_EQ(std::get<menue::Item>(labels[1].v).label, "");
  EXPECT_EQ(std::get<menue::Item>(labels[2].v).label, "");
  EXPECT_EQ(std::get<menue::Item>(labels[3].v).label, "b\uFFFD.txt");
}

TEST(MenuModel, OnlyTheChosenLookIsChecked) {
  using penmoro::settings::Appearance;
  const Appearance looks[] = {Appearance::System, Appearance::Light, Appearance::White, Appearance::Dark};
  for (std::size_t chosen = 0; chosen < 4; ++chosen) {
    const auto entries = menu::look_entries(looks[chosen]);
    ASSERT_EQ(entries.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_EQ(std::get<menue::Item>(entries[i].v).checked, std::optional<bool>(i == chosen)) << chosen << " " << i;
  }
}

TEST(MenuModel, TableAndDeleteFollowTheCaret) {
  LangGuard g(Lang::En);
  menu::MenuState s = sample({});
  const menue::Bar outside = menu::bar(s);
  for (std::string_view id : {"table.row_above", "table.row_below", "table.col_left", "table.col_right", "table.delete_row",
                              "table.delete_col", "table.delete", "edit.delete"})
    EXPECT_FALSE(find(outside, id)->enabled) << id;
  EXPECT_TRUE(find(outside, "insert.table")->enabled);
  s.in_table = true;
  s.has_selection = true;
  const menue::Bar inside = menu::bar(s);
  for (std::string_view id : {"table.row_above", "table.delete", "edit.delete"}) EXPECT_TRUE(find(inside, id)->enabled) << id;
}

TEST(MenuModel, ChecksFollowTheSettings) {
  menu::MenuState s = sample({});
  s.ruler = false;
  s.nav = true;
  s.smart_quotes = false;
  s.autoformat = true;
  const menue::Bar b = menu::bar(s);
  EXPECT_EQ(find(b, "view.ruler")->checked, std::optional<bool>(false));
  EXPECT_EQ(find(b, "view.nav")->checked, std::optional<bool>(true));
  EXPECT_EQ(find(b, "tools.smart_quotes")->checked, std::optional<bool>(false));
  EXPECT_EQ(find(b, "tools.autoformat")->checked, std::optional<bool>(true));
}

// Keyed items come back as their key press, which the shortcut table must then know; the
// rest come back as ids that are commands or the menus' own.
TEST(MenuModel, EveryItemReachesACommand) {
  const std::set<std::string_view> menu_only = {"file.recent.none", "edit.delete",      "find.previous",
                                                "view.look.system", "view.look.light",  "view.fullscreen",
                                                "tools.smart_quotes", "tools.autoformat", "help.web"};
  std::vector<std::string> recent = RECENT;
  const menue::Bar b = menu::bar(sample(recent));
  for (const menue::Item* i : all_items(b)) {
    const std::string_view id = i->id;
    const bool known = penmoro::command::find(id) != nullptr || menu_only.count(id) > 0 || id.starts_with("file.recent.");
    EXPECT_TRUE(known) << id;
    if (!i->key || !i->as_key || id == "insert.page_break" || id.starts_with("edit.")) continue;
    bool shortcut = false;
    if (const penmoro::command::Command* c = penmoro::command::find(id))
      for (const appkit::Chord& k : c->keys)
        shortcut = shortcut || (k.key == i->key->key && k.shift == i->key->shift && k.alt == i->key->option);
    EXPECT_TRUE(shortcut) << id;
  }
}

// Command and Control are both Ctrl here: two items whose keys differ only in Control would
// be one key press, and the strip would take it for the item it finds first.
TEST(MenuModel, NoTwoItemsShareAKeyPress) {
  std::vector<std::string> recent = RECENT;
  const menue::Bar b = menu::bar(sample(recent));
  std::set<std::tuple<plattform::gui::Key, bool, bool>> seen;
  for (const menue::Item* i : all_items(b)) {
    if (i->key) {
      EXPECT_TRUE(seen.insert({i->key->key, i->key->shift, i->key->option}).second) << i->id;
    }
  }
  EXPECT_GT(seen.size(), 30u);
}

// The strip takes the key presses of its id items; Ctrl+F stays for the shortcut table's Find.
TEST(MenuModel, CtrlFReachesFind) {
  menue::MenuBar strip;
  strip.remember(menu::bar(sample({})));
  plattform::gui::Context ui{[] {}};
  plattform::gui::RawInput raw;
  plattform::gui::Mods ctrl;
  ctrl.command = ctrl.ctrl = true;
  raw.events.push_back(plattform::gui::Event::key_event(plattform::gui::Key::f, true, ctrl));
  EXPECT_EQ(strip.input(ui, plattform::gui::ViewportId::root(), raw), std::vector<std::string>{});
  std::vector<std::string> ids;
  penmoro::command::take_shortcuts(raw.events, true, ids);
  EXPECT_EQ(ids, std::vector<std::string>{"edit.find"});
}

TEST(MenuModel, LanguageChangesBothKindsOfLabels) {
  std::string english, german;
  {
    LangGuard g(Lang::En);
    english = menu::describe(menu::bar(sample({})));
  }
  {
    LangGuard g(Lang::De);
    menu::MenuState s = sample({});
      german = menu::describe(menu::bar(s));
  }
  EXPECT_NE(english.find("Page Width [view.page_width]"), std::string::npos);
  EXPECT_NE(german.find("Seitenbreite [view.page_width]"), std::string::npos);
  EXPECT_NE(german.find("Datei\n"), std::string::npos);
  EXPECT_NE(german.find("ENTWURF [design.watermark.ENTWURF]"), std::string::npos);
}

}  // namespace
