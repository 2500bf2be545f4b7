// The guide's two tables: their sizes, keys written for Linux, and key words that follow the
// interface language.
#include <gtest/gtest.h>

#include <string>

#include "app/start.h"
#include "command/command.h"
#include "command/keymap.h"
#include "guide/guide.h"
#include "i18n/i18n.h"

namespace {

TEST(Guide, TablesHaveTheirRows) {
  EXPECT_EQ(guide::places().size(), 17u);
  EXPECT_EQ(guide::shortcuts().size(), 30u);
  for (const guide::Shortcut& s : guide::shortcuts()) {
    for (const char* mac : {"⌘", "⌥", "⌃", "⇧", "↩", "fn+"})
      EXPECT_EQ(std::string_view(s.here).find(mac), std::string_view::npos) << s.action;
    EXPECT_FALSE(s.windows.empty());
  }
}

// The places page names keys through the same table as the shortcut page: Linux keys in
// the interface language's words, never the Mac's symbols.
TEST(Guide, PlacesNameTheLinuxKeys) {
  for (cellaro::kern::Lang lang : {cellaro::kern::Lang::De, cellaro::kern::Lang::En, cellaro::kern::Lang::Tr, cellaro::kern::Lang::Pl}) {
    app::apply_lang(lang);
    for (const guide::Place& p : guide::places()) {
      const std::string here = guide::here_text(p);
      for (const char* mac : {"⌘", "⌥", "⌃", "⇧", "↩", "{}"}) EXPECT_EQ(here.find(mac), std::string::npos) << here;
    }
  }
  app::apply_lang(cellaro::kern::Lang::En);
  auto row = [](std::string_view excel) {
    for (const guide::Place& p : guide::places())
      if (p.excel == excel) return guide::here_text(p);
    return std::string("no row ") + std::string(excel);
  };
  EXPECT_EQ(row("Format Cells ({})"), "Ctrl+1 opens the “Cell” sidebar on the right: number format, fill, borders.");
  EXPECT_EQ(row("Filter ({})"), "Data › Filter (Ctrl+Shift+F): arrows in the header row, as in Excel.");
  app::apply_lang(cellaro::kern::Lang::De);
  EXPECT_EQ(row("Comments and Notes"), "Einfügen › Notiz (Umschalt+F2), rote Ecke wie in Excel.");
}

// Both key columns and Excel's keys in the places are written from chords in the interface
// language; no stored shortcut text is shown as it stands.
TEST(Guide, KeyWordsFollowTheInterfaceLanguage) {
  auto place = [](std::string_view excel) {
    for (const guide::Place& p : guide::places())
      if (p.excel == excel) return guide::excel_text(p);
    return std::string("no row ") + std::string(excel);
  };
  const struct {
    cellaro::kern::Lang lang;
    std::string_view select_row, next_sheet_windows, next_sheet_here, percent_windows, filter;
  } cases[] = {
      {cellaro::kern::Lang::De, "Umschalt+Leertaste", "Strg+Bild ab / Strg+Bild auf",
       "Strg+Alt+→ oder Strg+Bild ab / Strg+Alt+← oder Strg+Bild auf",
       "Strg+Umschalt+4 / Strg+Umschalt+5 / Strg+Umschalt+3", "Filter (Strg+Umschalt+L)"},
      {cellaro::kern::Lang::En, "Shift+Space", "Ctrl+Page Down / Ctrl+Page Up",
       "Ctrl+Alt+→ or Ctrl+Page Down / Ctrl+Alt+← or Ctrl+Page Up",
       "Ctrl+Shift+4 / Ctrl+Shift+5 / Ctrl+Shift+3", "Filter (Ctrl+Shift+L)"},
      {cellaro::kern::Lang::Tr, "Shift+Ara Çubuğu", "Ctrl+Page Down / Ctrl+Page Up",
       "Ctrl+Alt+→ veya Ctrl+Page Down / Ctrl+Alt+← veya Ctrl+Page Up",
       "Ctrl+Shift+4 / Ctrl+Shift+5 / Ctrl+Shift+3", "Filtre (Ctrl+Shift+L)"},
      {cellaro::kern::Lang::Pl, "Shift+Spacja", "Ctrl+Page Down / Ctrl+Page Up",
       "Ctrl+Alt+→ lub Ctrl+Page Down / Ctrl+Alt+← lub Ctrl+Page Up",
       "Ctrl+Shift+4 / Ctrl+Shift+5 / Ctrl+Shift+3", "Filtr (Ctrl+Shift+L)"},
  };
  for (const auto& c : cases) {
    app::apply_lang(c.lang);
    EXPECT_EQ(guide::shortcuts()[9].windows, c.select_row);
    EXPECT_EQ(guide::shortcuts()[21].windows, c.next_sheet_windows);
    EXPECT_EQ(guide::shortcuts()[21].here, c.next_sheet_here);
    EXPECT_EQ(guide::shortcuts()[25].windows, c.percent_windows);
    EXPECT_EQ(place("Filter ({})"), c.filter);
  }
  app::apply_lang(cellaro::kern::Lang::En);
  EXPECT_EQ(place("Search ({})"), "Search (Alt+Q)");
  EXPECT_EQ(guide::shortcuts()[28].windows, "Ctrl+- / Ctrl++");
  EXPECT_EQ(guide::shortcuts()[4].windows, "Ctrl+Enter");
  app::apply_lang(cellaro::kern::Lang::De);
  EXPECT_EQ(guide::shortcuts()[4].windows, "Strg+Eingabe");
  // Every row has Windows keys, and none keeps another language's key word.
  for (cellaro::kern::Lang l : {cellaro::kern::Lang::En, cellaro::kern::Lang::Tr, cellaro::kern::Lang::Pl}) {
    app::apply_lang(l);
    for (const guide::Shortcut& s : guide::shortcuts()) {
      EXPECT_FALSE(s.windows.empty()) << s.action;
      for (std::string_view german : {"Strg", "Umschalt", "Leertaste", "Bild ", "Pos1", "Ende", "Eingabe"})
        EXPECT_EQ(s.windows.find(german), std::string_view::npos) << s.windows;
    }
  }
  app::apply_lang(cellaro::kern::Lang::De);
}

// The keys column comes from the keys the program takes: the menu bar's shortcuts, the
// keyboard layer's table and its lists of editing keys; a command without a key gets none.
TEST(Guide, KeysAreThoseTheProgramTakes) {
  app::apply_lang(cellaro::kern::Lang::De);
  struct Case {
    std::size_t row;
    std::string_view here;
  };
  for (const Case& c : {Case{0, "Strg+1"}, Case{1, "F2"}, Case{2, "F4 beim Bearbeiten"},
                        Case{7, "Alt+="}, Case{10, "Strg+9 / Strg+Umschalt+9"},
                        Case{11, "Strg+Alt+0 / Strg+Umschalt+0"}, Case{18, "Strg+F / Strg+Umschalt+H oder Strg+H"},
                        Case{20, "Strg+Umschalt+N oder Umschalt+F11"}, Case{23, "Strg+`"},
                        Case{26, "Strg+B / Strg+I / Strg+U"}, Case{27, "Strg+Pos1 / Strg+Ende"},
                        Case{29, "Alt+Q"}})
    EXPECT_EQ(guide::shortcuts()[c.row].here, c.here) << guide::shortcuts()[c.row].action;
  // Every key of the keyboard layer's table whose command a row names is in that row.
  for (const command::Command& c : command::table())
    for (const command::Chord& k : c.keys) {
      if (k.global) continue;
      const std::string keys = appkit::text(k, plattform::Lang::De);
      bool listed = false;
      for (const guide::Shortcut& s : guide::shortcuts()) {
        std::string_view here = s.here;
        if (here.find(keys) != std::string_view::npos) listed = true;
      }
      const std::string_view id = c.id;
      if (id == "formula.sum" || id == "select.col" || id == "insert.note" || id == "formula.recalc" ||
          id == "view.search" || id == "edit.goto") {
        EXPECT_TRUE(listed) << keys;
      }
    }
  for (const guide::Shortcut& s : guide::shortcuts()) EXPECT_FALSE(s.here.empty()) << s.action;
}

// The keyboard layer's own keys are chords written by the kit's rule in the language asked for.
TEST(Guide, KeymapKeysAreWrittenFromTheirChords) {
  namespace km = command::keymap;
  const struct {
    const km::Described& keys;
    std::string_view text;
  } cases[] = {
      {km::MOVES[0], "Pfeiltasten"},
      {km::MOVES[1], "Strg+Pfeiltasten"},
      {km::MOVES[3], "Alt+Bild auf oder Alt+Bild ab"},
      {km::TO_A1, "Strg+Pos1"},
      {km::MOVES[7], "Tab oder Umschalt+Tab"},
      {km::MOVES[9], "Entf oder Rücktaste"},
      {km::ABSOLUTE, "F4 beim Bearbeiten"},
      {km::EDITING[0], "Esc beim Bearbeiten"},
      {km::FILL_SELECTION, "Strg+Eingabe beim Bearbeiten"},
  };
  for (const auto& c : cases) EXPECT_EQ(km::text(c.keys, cellaro::kern::Lang::De), c.text) << c.keys.effect;
  EXPECT_EQ(km::text(km::FILL_SELECTION, cellaro::kern::Lang::En), "Ctrl+Enter while editing");
  EXPECT_EQ(km::text(km::MOVES[7], cellaro::kern::Lang::Pl), "Tab lub Shift+Tab");
  // None of them is also a command's chord: the keyboard layer would never see it.
  for (const auto& list : {std::span<const km::Described>(km::MOVES), std::span<const km::Described>(km::EDITING)})
    for (const km::Described& d : list)
      for (const appkit::Chord& k : d.keys)
        for (const command::Command& c : command::table())
          for (const appkit::Chord& ck : c.keys)
            EXPECT_FALSE(!k.glyph.empty() ? false : ck.same_keys(k)) << km::text(d, cellaro::kern::Lang::En) << " is also " << c.id;
}

}  // namespace
