// Shortcut texts for Linux: chords written in each language, glyph shortcuts in texts read
// back and written the same way, and prose around them left alone.
#include <gtest/gtest.h>

#include <string>

#include "appkit/keys.h"
#include "plattform/catalogue.h"

namespace {

using plattform::Lang;
using plattform::gui::Key;

TEST(KeyWords, AreACompleteCatalogue) {
  EXPECT_EQ(plattform::catalogue_faults(appkit::keys::words()), std::vector<std::string>{});
  for (const plattform::TextRow& r : appkit::keys::words()) EXPECT_EQ(r.en, r.key);
}

TEST(Chord, ModifiersComeInTheOrderCtrlShiftAlt) {
  const struct {
    Lang lang;
    appkit::keys::Chord chord;
    std::string_view text;
  } cases[] = {
      {Lang::En, {true, true, true, "K"}, "Ctrl+Shift+Alt+K"},
      {Lang::De, {true, true, true, "K"}, "Strg+Umschalt+Alt+K"},
      {Lang::Tr, {true, true, true, "K"}, "Ctrl+Shift+Alt+K"},
      {Lang::Pl, {true, true, true, "K"}, "Ctrl+Shift+Alt+K"},
      {Lang::De, {false, true, false, "F3"}, "Umschalt+F3"},
      {Lang::En, {false, false, false, "F7"}, "F7"},
      {Lang::De, {true, false, false, "Enter"}, "Strg+Eingabe"},
      {Lang::Tr, {false, false, false, "Space"}, "Ara Çubuğu"},
      {Lang::En, {true, false, false, "+"}, "Ctrl++"},
      {Lang::En, {true, true, false, "+"}, "Ctrl+Shift++"},
      {Lang::De, {true, true, true, ">"}, "Strg+Alt+>"},
      {Lang::De, {true, false, false, ""}, "Strg"},
      {Lang::En, {false, true, true, ""}, "Shift+Alt"},
  };
  for (const auto& c : cases) EXPECT_EQ(appkit::keys::text(c.chord, c.lang), c.text) << c.text;
}

TEST(Chord, OfAToolkitKey) {
  const struct {
    Key key;
    bool ctrl, shift, alt;
    std::string_view en, de;
  } cases[] = {
      {Key::s, true, true, false, "Ctrl+Shift+S", "Strg+Umschalt+S"},
      {Key::comma, true, true, false, "Ctrl+<", "Strg+<"},
      {Key::period, true, true, false, "Ctrl+>", "Strg+>"},
      {Key::comma, true, false, false, "Ctrl+,", "Strg+,"},
      {Key::num1, true, false, true, "Ctrl+Alt+1", "Strg+Alt+1"},
      {Key::enter, true, false, false, "Ctrl+Enter", "Strg+Eingabe"},
      {Key::delete_, false, true, false, "Shift+Del", "Umschalt+Entf"},
      {Key::backspace, true, false, false, "Ctrl+Backspace", "Strg+Rücktaste"},
      {Key::page_down, true, false, false, "Ctrl+Page Down", "Strg+Bild ab"},
      {Key::home, true, false, false, "Ctrl+Home", "Strg+Pos1"},
      {Key::left, false, true, false, "Shift+←", "Umschalt+←"},
      {Key::escape, false, false, false, "Esc", "Esc"},
  };
  for (const auto& c : cases) {
    const appkit::keys::Chord chord = appkit::keys::chord(c.key, c.ctrl, c.shift, c.alt);
    EXPECT_EQ(appkit::keys::text(chord, Lang::En), c.en);
    EXPECT_EQ(appkit::keys::text(chord, Lang::De), c.de);
  }
}

struct RewriteCase {
  Lang lang;
  std::string_view glyphs, text;
};

TEST(Rewrite, GlyphShortcutsBecomeLinuxShortcuts) {
  const RewriteCase cases[] = {
      // every modifier, alone and together, always in the order Ctrl, Shift, Alt
      {Lang::En, "⌘B", "Ctrl+B"},
      {Lang::En, "⇧⌘Z", "Ctrl+Shift+Z"},
      {Lang::En, "⌥⌘F", "Ctrl+Alt+F"},
      {Lang::En, "⌃⌥⇧⌘K", "Ctrl+Shift+Alt+K"},
      {Lang::En, "⌥⇧⌘K", "Ctrl+Shift+Alt+K"},
      {Lang::De, "⌥⇧⌘K", "Strg+Umschalt+Alt+K"},
      {Lang::Tr, "⌥⇧⌘K", "Ctrl+Shift+Alt+K"},
      {Lang::Pl, "⌥⇧⌘K", "Ctrl+Shift+Alt+K"},
      {Lang::En, "⌃F", "Ctrl+F"},
      {Lang::De, "⇧F3", "Umschalt+F3"},
      {Lang::En, "⌘F12", "Ctrl+F12"},
      // special keys
      {Lang::En, "⌘↩", "Ctrl+Enter"},
      {Lang::De, "⌘↩", "Strg+Eingabe"},
      {Lang::Pl, "⌘↩", "Ctrl+Enter"},
      {Lang::En, "⌘⌫", "Ctrl+Backspace"},
      {Lang::De, "⌘⌫", "Strg+Rücktaste"},
      {Lang::De, "⇧⌦", "Umschalt+Entf"},
      {Lang::En, "⇧⇥", "Shift+Tab"},
      {Lang::En, "⌥→", "Alt+→"},
      {Lang::En, "⇧⌘←", "Ctrl+Shift+←"},
      {Lang::De, "⌘↑ ⌘↓", "Strg+↑ Strg+↓"},
      {Lang::En, "⌘⏷", "Ctrl+↓"},
      // punctuation keys
      {Lang::En, "(⇧⌘>)", "(Ctrl+>)"},
      {Lang::En, "(⇧⌘<)", "(Ctrl+<)"},
      {Lang::De, "⌘<", "Strg+<"},
      {Lang::De, "⇧⌘?", "Strg+Umschalt+?"},
      {Lang::En, "⌘[ ⌘]", "Ctrl+[ Ctrl+]"},
      {Lang::En, "⌘,", "Ctrl+,"},
      {Lang::En, "(⌘,)", "(Ctrl+,)"},
      {Lang::En, "⌘- ⌘+ ⌘=", "Ctrl+- Ctrl++ Ctrl+="},
      {Lang::En, "⌥⌘1, 2, 3", "Ctrl+Alt+1, 2, 3"},
      // inside texts: two shortcuts, none, a modifier tied to a word, a lone modifier in prose
      {Lang::En, "Bold (⌘B)", "Bold (Ctrl+B)"},
      {Lang::De, "Wiederholen (⇧⌘Z)", "Wiederholen (Strg+Umschalt+Z)"},
      {Lang::En, "⌘B bold · ⌘↩ page break", "Ctrl+B bold · Ctrl+Enter page break"},
      {Lang::De, "⌘B fett · ⌘↩ Seitenumbruch", "Strg+B fett · Strg+Eingabe Seitenumbruch"},
      {Lang::En, "Page Break", "Page Break"},
      {Lang::Tr, "Büyük/Küçük Harf Değiştir", "Büyük/Küçük Harf Değiştir"},
      {Lang::En, "", ""},
      {Lang::En, "⌘-click to open", "Ctrl+click to open"},
      {Lang::De, "⌘-Klick zum Öffnen", "Strg+Klick zum Öffnen"},
      {Lang::Tr, "Açmak için ⌘ ile tıklayın", "Açmak için Ctrl ile tıklayın"},
      {Lang::Pl, "Kliknij z ⌘, aby otworzyć", "Kliknij z Ctrl, aby otworzyć"},
      {Lang::De, "Halten Sie ⌘ gedrückt.", "Halten Sie Strg gedrückt."},
      {Lang::De, "⇧", "Umschalt"},
      {Lang::En, "ends with ⌘", "ends with Ctrl"},
  };
  for (const RewriteCase& c : cases) EXPECT_EQ(appkit::keys::rewrite(c.glyphs, c.lang), c.text) << c.glyphs;
}

TEST(Rewrite, LeavesNoGlyphBehind) {
  for (std::string_view text : {"⌘", "⌘⌘", "⌃⌘", "⌥", "⇧⇧⇧", "x⌘y", "⌘\xE2", "⌘é", "⌘⌘B"}) {
    const std::string out = appkit::keys::rewrite(text, Lang::De);
    EXPECT_FALSE(appkit::keys::has_glyph(out)) << text << " → " << out;
  }
  EXPECT_TRUE(appkit::keys::has_glyph("Bold (⌘B)"));
  EXPECT_TRUE(appkit::keys::has_glyph("⌃"));
  EXPECT_FALSE(appkit::keys::has_glyph("Ctrl+B ↩ ← ⇥"));
}

}  // namespace
