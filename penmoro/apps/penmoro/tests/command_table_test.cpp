// The command tables' own rules, the place and shortcut texts, the key matching, the search
// ranking and the JSON dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "command/commands.h"
#include "app/command.h"
#include "command/command.h"
#include "i18n/catalog.h"
#include "i18n/i18n.h"
#include "testsupport/files.h"

#include <nlohmann/json.hpp>
#include "testsupport/lang.h"

using testsupport::LangGuard;

namespace {

using plattform::Lang;
using plattform::gui::Event;
using plattform::gui::Key;
using plattform::gui::Mods;

TEST(CommandTable, RowsAreUniqueCompleteAndTranslated) {
  ASSERT_EQ(penmoro::command::table().size(), 116u);
  std::set<std::string_view> ids;
  for (const penmoro::command::Command& c : penmoro::command::records()) {
    EXPECT_TRUE(ids.insert(c.id).second) << c.id;
    EXPECT_EQ(penmoro::command::find(c.id), &c);
    EXPECT_NE(c.run, nullptr) << c.id;
  }
  EXPECT_GT(penmoro::command::records().size(), penmoro::command::table().size());
  for (const penmoro::command::Command& c : penmoro::command::table()) {
    EXPECT_NE(i18n::catalog::find(c.label), nullptr) << c.label;
    // Search words: lower case, single spaces, nothing at either end.
    for (std::string_view words : {c.words.de, c.words.tr, c.words.pl}) {
      EXPECT_FALSE(words.empty()) << c.id;
      EXPECT_EQ(words.find("  "), std::string_view::npos) << c.id;
      EXPECT_NE(words.front(), ' ');
      EXPECT_NE(words.back(), ' ');
      EXPECT_TRUE(std::none_of(words.begin(), words.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; })) << c.id;
    }
  }
  // What no surface lists has no label, so it stays out of the search and the dump.
  for (const penmoro::command::Command& c : penmoro::command::records().subspan(penmoro::command::table().size()))
    EXPECT_EQ(std::string_view(c.label), "") << c.id;
  EXPECT_EQ(penmoro::command::find("file.recent.0"), nullptr);
}

// Families run their own record or their first member's; unknown ids run nothing.
TEST(CommandTable, FamiliesReachTheirRecord) {
  const struct {
    std::string_view id, runs;
  } cases[] = {
      {"file.recent.3", "file.recent."},        {"view.look.sepia", "view.look."},
      {"style.9", "style.0"},                   {"para.line.1.15", "para.line.1"},
      {"insert.symbol.§", "insert.symbol."},    {"design.watermark.ENTWURF", "design.watermark.ENTWURF"},
      {"design.watermark.GEHEIM", "design.watermark.ENTWURF"}, {"design.color.FAF5E6", "design.color.none"},
      {"orbela.comments", "orbela."},           {"spell.ignore.Haus", "spell.ignore."},
      {"fmt.bold", "fmt.bold"},                 {"fmt.boldest", ""},
      {"nothing.at.all", ""},
  };
  for (const auto& c : cases) {
    const penmoro::command::Command* r = penmoro::command::dispatch(c.id);
    EXPECT_EQ(r ? std::string_view(r->id) : std::string_view(), c.runs) << c.id;
  }
}

TEST(CommandTable, ShortcutsNameCommandsAndNeverRepeatAKey) {
  std::size_t chords = 0;
  std::set<std::tuple<bool, bool, bool, Key, std::string_view>> keys;
  for (const penmoro::command::Command& c : penmoro::command::records()) {
    if (!c.keys.empty()) {
      EXPECT_NE(std::string_view(c.label), "") << c.id;
    }
    for (const appkit::Chord& k : c.keys) {
      ++chords;
      EXPECT_TRUE(keys.insert({k.ctrl, k.shift, k.alt, k.key, k.glyph}).second) << c.id;
    }
  }
  EXPECT_EQ(chords, 54u);
}

// Shown the Linux way in the interface language; Shift with Comma or Period names the
// character typed instead.
TEST(Shortcut, IsWrittenTheLinuxWayInEachLanguage) {
  const struct {
    Lang lang;
    std::string_view id;
    std::optional<std::string> text;
  } cases[] = {
      {Lang::En, "fmt.grow", "Ctrl+>"},           {Lang::En, "fmt.shrink", "Ctrl+<"},
      {Lang::En, "app.settings", "Ctrl+,"},       {Lang::En, "edit.replace", "Ctrl+Alt+F"},
      {Lang::En, "tools.spelling", "F7"},         {Lang::En, "case.cycle", "Shift+F3"},
      {Lang::En, "edit.cut", std::nullopt},       {Lang::En, "file.save_as", "Ctrl+Shift+S"},
      {Lang::En, "edit.redo", "Ctrl+Shift+Z"},    {Lang::En, "view.zoom_in", "Ctrl++"},
      {Lang::En, "view.zoom_out", "Ctrl+-"},      {Lang::En, "fmt.super", "Ctrl+Shift++"},
      {Lang::En, "view.marks", "Ctrl+Shift+8"},   {Lang::En, "style.3", "Ctrl+Alt+1"},
      {Lang::En, "nothing.like.this", std::nullopt},
      {Lang::De, "file.save_as", "Strg+Umschalt+S"}, {Lang::De, "case.cycle", "Umschalt+F3"},
      {Lang::De, "style.3", "Strg+Alt+1"},        {Lang::De, "fmt.grow", "Strg+>"},
      {Lang::Tr, "file.save_as", "Ctrl+Shift+S"}, {Lang::Pl, "edit.replace", "Ctrl+Alt+F"},
      {Lang::Pl, "tools.spelling", "F7"},
  };
  for (const auto& c : cases) {
    LangGuard g(c.lang);
    EXPECT_EQ(penmoro::command::shortcut(c.id), c.text) << c.id << " in " << int(c.lang);
  }
}

TEST(Shortcut, KeyTextsNameTheKeyInTheLanguage) {
  const struct {
    Lang lang;
    Key key;
    std::string_view text;
  } cases[] = {
      {Lang::En, Key::down, "↓"},       {Lang::En, Key::enter, "Enter"},      {Lang::De, Key::enter, "Eingabe"},
      {Lang::En, Key::backquote, "`"},  {Lang::En, Key::page_up, "Page Up"},  {Lang::De, Key::page_up, "Bild auf"},
      {Lang::En, Key::num7, "7"},       {Lang::De, Key::q, "Q"},              {Lang::Pl, Key::space, "Spacja"},
      {Lang::De, Key::delete_, "Entf"}, {Lang::Tr, Key::escape, "Esc"},       {Lang::En, Key::f12, "F12"},
  };
  for (const auto& c : cases) {
    LangGuard g(c.lang);
    EXPECT_EQ(penmoro::command::key_text(c.key), c.text) << int(c.key);
  }
}

Event press(Key k, bool command, bool shift = false, bool alt = false) {
  Mods m;
  m.command = command;
  m.ctrl = command;
  m.shift = shift;
  m.alt = alt;
  return Event::key_event(k, true, m);
}

TEST(TakeShortcuts, TakesMatchingPressesInOrderAndLeavesTheRest) {
  std::vector<Event> events = {
      press(Key::b, true),
      Event::key_event(Key::b, false, {}),
      Event::text_event("x"),
      press(Key::z, true, true),
      press(Key::plus, true),
      press(Key::plus, true, true),
      press(Key::q, true),
  };
  std::vector<std::string> ids;
  penmoro::command::take_shortcuts(events, true, ids);
  EXPECT_EQ(ids, (std::vector<std::string>{"fmt.bold", "edit.redo", "view.zoom_in", "fmt.super"}));
  ASSERT_EQ(events.size(), 3u);
  EXPECT_FALSE(events[0].pressed);
  EXPECT_EQ(events[1].kind, Event::Kind::text);
  EXPECT_EQ(events[2].key, Key::q);
}

// A key that ran a command never also types, nor does any other chord with Ctrl; on a US
// keyboard Ctrl+Plus is Ctrl+Shift+= and zooms in.
TEST(TakeShortcuts, AChordTypesNothing) {
  const struct {
    Key key;
    bool shift;
    std::string_view typed;
    std::string_view id;  // with the page focused
  } cases[] = {
      {Key::minus, false, "-", "view.zoom_out"}, {Key::plus, false, "+", "view.zoom_in"},  // also keypad +
      {Key::num0, false, "0", "view.zoom_100"},  {Key::num1, false, "1", "para.line.1"},
      {Key::equals, false, "=", "fmt.sub"},      {Key::equals, true, "+", "view.zoom_in"},
      {Key::period, false, ".", ""},
  };
  for (const bool page : {true, false}) {
    for (const auto& c : cases) {
      std::vector<Event> events = {press(c.key, true, c.shift), Event::text_event(std::string(c.typed)),
                                   Event::key_event(c.key, false, {}), Event::text_event("a")};
      std::vector<std::string> ids;
      bool waiting = false;
      penmoro::command::take_shortcuts(events, page, ids, waiting);
      if (page && !c.id.empty()) {
        EXPECT_EQ(ids, std::vector<std::string>{std::string(c.id)}) << c.typed;
      }
      std::string text;
      for (const Event& e : events)
        if (e.kind == Event::Kind::text) text += e.text;
      EXPECT_EQ(text, "a") << c.typed << (page ? " on the page" : " in a field");
    }
  }
  // The text may come a frame after its press.
  std::vector<Event> first = {press(Key::minus, true)};
  std::vector<Event> second = {Event::text_event("-")};
  std::vector<std::string> ids;
  bool waiting = false;
  penmoro::command::take_shortcuts(first, true, ids, waiting);
  penmoro::command::take_shortcuts(second, true, ids, waiting);
  EXPECT_TRUE(second.empty());
}

// Every chord of every record runs that record through the kit's lookup, unless an earlier
// record has the same keys: on the page all chords, in another field the global ones only.
TEST(TakeShortcuts, EveryChordReachesItsRecordThroughTheKitLookup) {
  const auto rows = penmoro::command::entries().rows();
  // The first record with a chord of these keys, among the global chords only or all.
  auto owner = [&](const appkit::Chord& k, bool all) -> const penmoro::command::Entry* {
    for (const penmoro::command::Entry& c : rows)
      for (const appkit::Chord& o : c.keys)
        if ((all || o.global) && o.same_keys(k)) return &c;
    return nullptr;
  };
  std::size_t tried = 0;
  for (const penmoro::command::Entry& c : rows)
    for (const appkit::Chord& k : c.keys) {
      if (!k.glyph.empty() || k.key == Key::unknown || k.any) continue;
      ++tried;
      for (bool all : {true, false}) {
        Mods m;
        m.ctrl = m.command = k.ctrl;
        m.shift = k.shift;
        m.alt = k.alt;
        std::vector<Event> events = {Event::key_event(k.key, true, m)};
        std::vector<std::string> ids;
        penmoro::command::take_shortcuts(events, all, ids);
        const penmoro::command::Entry* first = owner(k, all);
        EXPECT_EQ(ids, first != nullptr ? std::vector<std::string>{first->id} : std::vector<std::string>{})
            << c.id << (all ? " on the page" : " in a field");
        EXPECT_EQ(events.empty(), first != nullptr) << c.id;
      }
    }
  EXPECT_GT(tried, 40u);
}

// With the keyboard focus in another text field only the global rows count.
TEST(TakeShortcuts, OnlyGlobalOnesOutsideThePage) {
  std::vector<Event> events = {press(Key::b, true), press(Key::s, true), press(Key::f7, false)};
  std::vector<std::string> ids;
  penmoro::command::take_shortcuts(events, false, ids);
  EXPECT_EQ(ids, (std::vector<std::string>{"file.save", "tools.spelling"}));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key, Key::b);
}

TEST(TakeShortcuts, ModifiersMustMatchExactly) {
  std::vector<Event> events = {press(Key::s, true, false, true), press(Key::f, true, false, true), press(Key::n, false)};
  std::vector<std::string> ids;
  penmoro::command::take_shortcuts(events, true, ids);
  EXPECT_EQ(ids, (std::vector<std::string>{"edit.replace"}));
  EXPECT_EQ(events.size(), 2u);
  // No key press ever matches a row the toolkit cannot report.
  std::vector<Event> unknown = {press(Key::unknown, true)};
  penmoro::command::take_shortcuts(unknown, true, ids);
  EXPECT_EQ(unknown.size(), 1u);
}

TEST(Place, NamesTheMenuOrTab) {
  LangGuard g(Lang::En);
  const std::pair<std::string_view, std::string> cases[] = {
      {"fmt.bold", "Tab „Home“"},
      {"edit.undo", "Menu „Edit“ / Tab „Home“"},
      {"table.delete", "Tab „Table“ (shows while the caret is in a table)"},
      {"file.new", "Menu „File“"},
      {"orbela.share", "Menu „File“"},
      {"orbela.ai", "Title row, top right"},
      {"edit.find", "Search field in the title row (Ctrl+F)"},
      {"find.next", "Search field in the title row (Ctrl+F)"},
      {"page.numbers.right", "Tab „Insert“"},
      {"story.footer", "Tab „Insert“"},
      {"page.a4", "Tab „Layout“"},
      {"design.border", "Tab „Design“"},
      {"toc.update", "Tab „References“"},
      {"tools.word_count", "Tab „Review“"},
      {"view.ruler", "Tab „View“"},
      {"app.settings", "Menu „Penmoro“"},
      {"no.such.id", "Menu „Penmoro“"},
  };
  for (const auto& [id, text] : cases) EXPECT_EQ(penmoro::command::place(id), text) << id;
}

TEST(Place, IsTranslated) {
  LangGuard g(Lang::De);
  EXPECT_EQ(penmoro::command::place("fmt.bold"), "Registerkarte „Start“");
  EXPECT_EQ(penmoro::command::place("app.about"), "Menü „Penmoro“");
}

std::vector<std::string_view> ids_of(const std::vector<const penmoro::command::Entry*>& hits) {
  std::vector<std::string_view> out;
  for (const auto* h : hits) out.push_back(h->id);
  return out;
}

TEST(Search, RanksByWhereTheQueryMatches) {
  LangGuard g(Lang::En);
  EXPECT_EQ(ids_of(penmoro::command::search("page")),
            (std::vector<std::string_view>{"para.page_break_before", "insert.page_break", "insert.field.page",
                                           "page.numbers.center", "page.numbers.right", "design.border",
                                           "view.page_width", "insert.field.pages"}));
  EXPECT_EQ(ids_of(penmoro::command::search("Bo")),
            (std::vector<std::string_view>{"fmt.bold", "page.numbers.center", "page.numbers.right", "design.border",
                                           "table.row_above", "help.shortcuts", "app.about"}));
}

TEST(Search, ScoresEachKindOfMatch) {
  LangGuard g(Lang::En);
  const struct {
    std::string_view id, query;
    int score;
  } cases[] = {
      {"fmt.bold", "bo", 4},           {"page.numbers.center", "bo", 3}, {"table.row_above", "bo", 2},
      {"insert.field.pages", "page", 3}, {"fmt.painter", "pinsel", 1},   {"fmt.bold", "zz", 0},
      {"help.shortcuts", "shortcuts", 3}, {"app.about", "about penmoro", 4},
  };
  for (const auto& c : cases) EXPECT_EQ(penmoro::command::score(*penmoro::command::entry(c.id), Lang::En, c.query), c.score) << c.id << " " << c.query;
}

TEST(Search, NeedsTwoCharacters) {
  LangGuard g(Lang::En);
  EXPECT_TRUE(penmoro::command::search("  b ").empty());
  EXPECT_TRUE(penmoro::command::search("b").empty());
  EXPECT_TRUE(penmoro::command::search("").empty());
  EXPECT_FALSE(penmoro::command::search(" bo ").empty());
  EXPECT_EQ(penmoro::command::search("ü").size(), 0u);
}

TEST(Search, FindsThroughEnglishKeywordsAndTurkishLetters) {
  {
    LangGuard g(Lang::De);
    auto hits = penmoro::command::search("bold");
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(std::string_view(hits[0]->id), "fmt.bold");
    EXPECT_EQ(penmoro::command::score(*hits[0], Lang::De, "bold"), 4);
  }
  {
    LangGuard g(Lang::Tr);
    auto hits = penmoro::command::search("KALIN");
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(std::string_view(hits[0]->id), "fmt.bold");
  }
  {
    LangGuard g(Lang::En);
    auto hits = penmoro::command::search("pinsel");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(std::string_view(hits[0]->id), "fmt.painter");
    EXPECT_EQ(penmoro::command::score(*hits[0], Lang::En, "pinsel"), 1);
  }
}

// The extra search words count only in their own language.
TEST(Search, ExtraWordsBelongToTheirLanguage) {
  const penmoro::command::Entry& bold = *penmoro::command::entry("fmt.bold");
  EXPECT_EQ(penmoro::command::score(bold, Lang::Pl, "pogrub"), 1);
  EXPECT_EQ(penmoro::command::score(bold, Lang::En, "pogrub"), 0);
  EXPECT_EQ(penmoro::command::score(bold, Lang::Tr, "pogrub"), 0);
  const penmoro::command::Entry& spelling = *penmoro::command::entry("tools.spelling");
  EXPECT_EQ(penmoro::command::score(spelling, Lang::Tr, "denetle"), 1);
  EXPECT_EQ(penmoro::command::score(spelling, Lang::De, "denetle"), 0);
}

TEST(Search, WordStartsSplitAtWhiteSpace) {
  EXPECT_TRUE(penmoro::command::any_word_starts_with("page numbers bottom", "bo"));
  EXPECT_FALSE(penmoro::command::any_word_starts_with("keyboard shortcuts", "bo"));
  EXPECT_TRUE(penmoro::command::any_word_starts_with("a\u00A0bottom", "bo"));
  EXPECT_FALSE(penmoro::command::any_word_starts_with("", "bo"));
}

TEST(Json, EveryCommandWithSortedMembers) {
  LangGuard g(Lang::De);
  const std::string text = penmoro::command::json();
  const auto j = nlohmann::json::parse(text);
  ASSERT_EQ(j.size(), 116u);
  EXPECT_EQ(j[0]["id"], "file.new");
  EXPECT_EQ(j[0]["kuerzel"], "Strg+N");
  EXPECT_EQ(j[0]["name"], "Neues Dokument");
  EXPECT_EQ(j[0]["wo"], "Menü „Datei“");
  EXPECT_TRUE(j[5]["kuerzel"].is_null());
  EXPECT_EQ(j[5]["id"], "file.pdf");
  EXPECT_NE(text.find("{\n    \"id\": \"file.new\",\n    \"kuerzel\": \"Strg+N\",\n    \"name\": \"Neues Dokument\",\n    \"stichworte\""),
            std::string::npos);
}

TEST(Json, MatchesTheGoldenFile) {
  LangGuard g(Lang::De);
  const std::filesystem::path golden = std::filesystem::path(TARVOLO_TEST_DIR) / "tests/golden/befehle.json";
  EXPECT_EQ(penmoro::command::json() + "\n", testsupport::slurp(golden));
}

}  // namespace
