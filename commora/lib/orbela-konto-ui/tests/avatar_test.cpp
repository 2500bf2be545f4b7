// Initials, avatar colours and the placeholder's measures.
#include <gtest/gtest.h>

#include "konto_ui/avatar.h"

namespace konto_ui {
namespace {

struct Case {
  std::string_view name, email, want;
};

TEST(Initials, FollowTheRule) {
  const Case cases[] = {
      {"x y z", "", "XZ"},
      {"  ", "x.z@firma.de", "XZ"},
      {"", "anna_maria-berg+tag@x", "AT"},  // first and last piece
      {"élodie", "", "É"},
      {"ß", "", "SS"},                     // full upper-case mapping
      {"ilse ıris", "", "II"},             // root locale: dotless ı → I, i → I (no Turkish rules)
      {"---", "ada@x", "?"},               // not blank: the address is not consulted
      {"", "", "?"},
      {"(Ada) Lovelace", "", "AL"},        // the bracket is skipped
      {"Grace", "g.hopper@x", "G"},
      {"", "noatsign", "N"},
      {"Ada\u3000Byron", "", "AB"},        // Unicode white space separates words
      {"7 Zwerge", "", "7Z"},
  };
  for (const Case& c : cases) EXPECT_EQ(initials(c.name, c.email), c.want) << c.name << " / " << c.email;
}

TEST(AvatarColour, HashOfTheTrimmedLowerCaseAddress) {
  EXPECT_EQ(avatar_colour_index("abc"), 3u);
  EXPECT_EQ(avatar_colour_index(""), 5u);
  EXPECT_EQ(avatar_colour_index("   "), 5u);
  EXPECT_EQ(avatar_colour_index(" Ada@Example.ORG "), avatar_colour_index("ada@example.org"));
  EXPECT_EQ(avatar_colour_index("ÄBC"), avatar_colour_index("äbc"));
}

TEST(AvatarColour, TableValues) {
  EXPECT_EQ(AVATAR_COLOURS[0], plattform::gui::Color::rgb(0x0F, 0x6C, 0xBD));
  EXPECT_EQ(AVATAR_COLOURS[5], plattform::gui::Color::rgb(0x3B, 0x57, 0xC4));
  EXPECT_EQ(AVATAR_COLOURS[7], plattform::gui::Color::rgb(0x8A, 0x5B, 0x0A));
}

TEST(Avatar, PlaceholderAtTitleBarSize) {
  PlaceholderFigure f = placeholder_figure(16);
  EXPECT_NEAR(f.head_radius, 1.7856f, 1e-4);
  EXPECT_FLOAT_EQ(f.stroke, 1.2f);
  EXPECT_NEAR(placeholder_figure(72).stroke, 36 * 0.62f * 0.13f, 1e-5);
}

TEST(Avatar, InitialsFontSize) {
  EXPECT_FLOAT_EQ(initials_font_size("A", 100), 46);
  EXPECT_FLOAT_EQ(initials_font_size("?", 100), 46);
  EXPECT_FLOAT_EQ(initials_font_size("SS", 100), 39);
  EXPECT_FLOAT_EQ(initials_font_size("ÉZ", 100), 39);
}

}  // namespace
}  // namespace konto_ui
