// The menu model: words in four languages, the menu language, key equivalents, flattening,
// the model hash and Linux shortcut labels.
#include <gtest/gtest.h>

#include "menue/model.h"
#include "plattform/lang.h"
#include "testsupport/lang.h"

namespace menue {
namespace {

// The ids a program hands in for the standard Edit items.
constexpr menue::EditIds EDIT_IDS{"edit.undo", "edit.redo", "edit.cut", "edit.copy", "edit.paste", "edit.select_all"};

using testsupport::LangGuard;

void set_lang(std::string_view code) { plattform::set_interface_lang(*plattform::lang_from_code(code)); }

TEST(Word, InTheLanguageAsked) {
  struct Case {
    plattform::Lang lang;
    const char* expected;
  };
  for (const Case& c : {Case{plattform::Lang::De, "Kopieren"}, Case{plattform::Lang::Tr, "Kopyala"},
                        Case{plattform::Lang::Pl, "Kopiuj"}, Case{plattform::Lang::En, "Copy"}})
    EXPECT_EQ(word("Copy", c.lang), c.expected) << plattform::code(c.lang);
}

TEST(Word, UnknownOrInexactKeysComeBackUnchanged) {
  EXPECT_EQ(word("copy", plattform::Lang::De), "copy");
  EXPECT_EQ(word("Open...", plattform::Lang::De), "Open...");
  EXPECT_EQ(word("Open…", plattform::Lang::De), "Öffnen …");
  EXPECT_EQ(word("Zoom", plattform::Lang::De), "Zoomen");
  EXPECT_EQ(word("Zoom…", plattform::Lang::De), "Zoom …");
  EXPECT_EQ(word("Insert", plattform::Lang::De), word("Paste", plattform::Lang::De));
  EXPECT_EQ(word("Zoom…", plattform::Lang::Pl), "Powiększenie…");
  EXPECT_EQ(word("Bring All to Front", plattform::Lang::Pl), "Umieść wszystko na wierzchu");
}

TEST(Word, EveryKeyHasFourDistinctColumnsWhereTheTableSaysSo) {
  EXPECT_EQ(word("Spelling and Grammar…", plattform::Lang::Tr), "Yazım ve Dilbilgisi…");
  EXPECT_EQ(word("Ask Orbela AI", plattform::Lang::Tr), "Orbela AI'ya Sor");
  EXPECT_EQ(word("Ask Orbela AI", plattform::Lang::De), "Orbela AI fragen");
}

TEST(AppText, NameInEachLanguage) {
  EXPECT_EQ(app_text(AppText::Quit, "Cellaro", plattform::Lang::Tr), "Cellaro uygulamasından çık");
  EXPECT_EQ(app_text(AppText::About, "Cellaro", plattform::Lang::De), "Über Cellaro");
  EXPECT_EQ(app_text(AppText::Hide, "Cellaro", plattform::Lang::En), "Hide Cellaro");
  EXPECT_EQ(app_text(AppText::About, "Cellaro", plattform::Lang::Pl), "O programie Cellaro");
}

TEST(KeyEquivalent, Table) {
  struct Case {
    Key key;
    std::optional<std::string> text;
  };
  for (const Case& c : {Case{Key::a, "a"}, Case{Key::z, "z"}, Case{Key::num7, "7"}, Case{Key::insert, std::nullopt},
                        Case{Key::unknown, std::nullopt}, Case{Key::up, "\uF700"}, Case{Key::right, "\uF703"},
                        Case{Key::f1, "\uF704"}, Case{Key::f12, "\uF70F"}, Case{Key::page_down, "\uF72D"},
                        Case{Key::escape, "\x1B"}, Case{Key::delete_, "\x7F"}, Case{Key::enter, "\r"},
                        Case{Key::comma, ","}, Case{Key::equals, "="}, Case{Key::left_bracket, "["},
                        Case{Key::right_bracket, "]"}}) {
    EXPECT_EQ(key_equivalent(c.key), c.text) << static_cast<int>(c.key);
  }
}

TEST(StandardEdit, SevenEntriesSentAsKeystrokes) {
  auto e = standard_edit(plattform::Lang::De, EDIT_IDS);
  ASSERT_EQ(e.size(), 7u);
  EXPECT_TRUE(std::holds_alternative<Separator>(e[2].v));
  const auto& redo = std::get<Item>(e[1].v);
  EXPECT_STREQ(redo.id, "edit.redo");
  EXPECT_EQ(redo.label, "Wiederholen");
  EXPECT_EQ(redo.key, (KeyEquivalent{Key::z, true, false, false}));
  std::vector<Chosen> c;
  collect(e, c);
  std::vector<std::string> ids;
  for (auto& x : c) {
    EXPECT_TRUE(x.as_key);
    ids.push_back(x.id);
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"edit.undo", "edit.redo", "edit.cut", "edit.copy", "edit.paste",
                                           "edit.select_all"}));
}

// The ids are the program's; the clipboard items say so themselves, whatever their ids.
TEST(StandardEdit, CarriesTheProgramsIdsAndTheClipboardKinds) {
  constexpr EditIds mine{"u", "r", "x", "c", "v", "a"};
  std::vector<Chosen> c;
  collect(standard_edit(plattform::Lang::En, mine), c);
  ASSERT_EQ(c.size(), 6u);
  const std::pair<std::string_view, Clip> want[] = {{"u", Clip::None}, {"r", Clip::None},  {"x", Clip::Cut},
                                                    {"c", Clip::Copy}, {"v", Clip::Paste}, {"a", Clip::None}};
  for (std::size_t i = 0; i < c.size(); ++i) {
    EXPECT_EQ(c[i].id, want[i].first);
    EXPECT_EQ(c[i].clip, want[i].second) << c[i].id;
  }
}

TEST(Collect, SubmenuItemsAtTheirPlaceSeparatorsSkipped) {
  std::vector<Entry> e{item("a.one", "One"), separator(),
                       submenu("Sub", {item("s.one", "S1"), separator(), submenu("Deep", {item("d.one", "D1")})}),
                       item("a.two", "Two")};
  std::vector<Chosen> out{Chosen{"x.before", std::nullopt, false}};
  collect(e, out);
  std::vector<std::string> ids;
  for (auto& c : out) ids.push_back(c.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"x.before", "a.one", "s.one", "d.one", "a.two"}));
}

Bar sample() {
  Bar b;
  b.name = "Cellaro";
  b.settings = true;
  b.menus.push_back(Menu{"File", {item("file.new", "New", KeyEquivalent{Key::n}), separator(),
                                  submenu("Export", {item("file.pdf", "PDF")})}});
  b.menus.push_back(Menu{"Edit", standard_edit(plattform::Lang::En, EDIT_IDS)});
  b.help.push_back(item("help.keys", "Keys"));
  return b;
}

Item& first_item(Bar& b) { return std::get<Item>(b.menus[0].entries[0].v); }

TEST(Hash, EveryFieldCounts) {
  const std::uint64_t base = hash(sample());
  EXPECT_EQ(hash(sample()), base);
  std::vector<std::pair<const char*, void (*)(Bar&)>> changes{
      {"name", [](Bar& b) { b.name = "Penmoro"; }},
      {"language", [](Bar& b) { b.lang = plattform::Lang::De; }},
      {"settings", [](Bar& b) { b.settings = false; }},
      {"enabled", [](Bar& b) { first_item(b).enabled = false; }},
      {"checked off", [](Bar& b) { first_item(b).checked = false; }},
      {"as_key", [](Bar& b) { first_item(b).as_key = true; }},
      {"shift", [](Bar& b) { first_item(b).key->shift = true; }},
      {"no key", [](Bar& b) { first_item(b).key.reset(); }},
      {"label", [](Bar& b) { first_item(b).label = "Neu"; }},
      {"submenu title", [](Bar& b) { std::get<Submenu>(b.menus[0].entries[2].v).title = "Exp"; }},
      {"help", [](Bar& b) { b.help.clear(); }},
      {"menu order", [](Bar& b) { std::swap(b.menus[0], b.menus[1]); }},
      // Texts cannot merge across a boundary.
      {"moved letters", [](Bar& b) {
         b.menus[0].title = "Fil";
         first_item(b).id = "efile.new";
       }},
  };
  for (auto& [what, change] : changes) {
    Bar b = sample();
    change(b);
    EXPECT_NE(hash(b), base) << what;
  }
  Bar on = sample(), off = sample();
  first_item(on).checked = true;
  first_item(off).checked = false;
  EXPECT_NE(hash(on), hash(off));
}

TEST(Hash, MenuLanguageIsNotPartOfIt) {
  LangGuard g;
  Bar b = sample();  // built once: its words are fixed now
  set_lang("tr");
  auto a = hash(b);
  set_lang("pl");
  EXPECT_EQ(hash(b), a);
}

TEST(ShortcutLabel, LinuxSpelling) {
  EXPECT_EQ(shortcut_label({Key::z}), "Ctrl+Z");
  EXPECT_EQ(shortcut_label({Key::z, true}), "Ctrl+Shift+Z");
  EXPECT_EQ(shortcut_label({Key::h, false, true}), "Ctrl+Alt+H");
  EXPECT_EQ(shortcut_label({Key::comma}), "Ctrl+,");
  EXPECT_EQ(shortcut_label({Key::page_up}), "Ctrl+Page Up");
}

// The strip writes its shortcuts in the bar's language, as the programs' own texts do.
TEST(ShortcutLabel, InTheBarsLanguage) {
  EXPECT_EQ(shortcut_label({Key::z, true}, plattform::Lang::De), "Strg+Umschalt+Z");
  EXPECT_EQ(shortcut_label({Key::page_down, false, true}, plattform::Lang::De), "Strg+Alt+Bild ab");
  EXPECT_EQ(shortcut_label({Key::comma, true}, plattform::Lang::De), "Strg+<");
}

}  // namespace
}  // namespace menue

namespace menue {
namespace {

TEST(Word, TablesAreCompleteWithTheirPlaceholders) {
  EXPECT_EQ(plattform::catalogue_faults(words()), std::vector<std::string>{});
  EXPECT_EQ(plattform::catalogue_faults(app_texts()), std::vector<std::string>{});
  for (const plattform::TextRow& r : words()) EXPECT_EQ(r.en, r.key);  // English is the key
}

}  // namespace
}  // namespace menue
