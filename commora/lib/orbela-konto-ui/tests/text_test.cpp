// The account texts in four languages and the language choice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "../src/text_internal.h"
#include "konto/konto.h"
#include "konto/dateien.h"
#include "konto_ui/text.h"
#include "plattform/catalogue.h"

namespace konto_ui::text {
namespace {

TEST(AccountText, TableIsCompleteAndKeysUnique) {
  EXPECT_EQ(plattform::catalogue_faults(account_rows()), std::vector<std::string>{});
  std::set<std::string_view> keys;
  for (const plattform::TextRow& r : account_rows()) {
    EXPECT_TRUE(keys.insert(r.key).second) << r.key;
    for (Lang l : {Lang::De, Lang::Tr, Lang::Pl}) {
      std::string_view t = r.in(l);
      EXPECT_FALSE(t.empty()) << r.key;
      // The placeholders survive translation.
      for (std::string_view ph : {"{new}", "{own}"})
        EXPECT_EQ(r.key.find(ph) == std::string_view::npos, t.find(ph) == std::string_view::npos) << r.key;
      // German puts a space before the ellipsis; Turkish and Polish none.
      if (t.find("…") != std::string_view::npos) {
        EXPECT_EQ(l == Lang::De, t.find(" …") != std::string_view::npos) << t;
      }
    }
  }
  // The account pages' own rows, the two Linux wordings, the two keyring texts, the file store's nine and
  // the account client's twelve failures.
  EXPECT_EQ(account_rows().size(), 59u + 2u + 2u + 9u + 12u);
}

struct Case {
  Lang lang;
  std::string_view key, want;
};

TEST(AccountText, LooksUpEachLanguage) {
  const Case cases[] = {
      {Lang::De, "Signing in…", "Anmeldung läuft …"},
      {Lang::De, "Signing in...", "Signing in..."},  // three full stops are another key
      {Lang::Tr, "Sign out", "Oturumu kapat"},
      {Lang::Pl, "Sign out", "Wyloguj się"},
      {Lang::De, "We don’t know this e-mail address. Please check the spelling or ask your Orbela administration.",
       "Diese E-Mail-Adresse kennen wir nicht. Bitte prüfen Sie die Schreibweise oder fragen Sie Ihre Orbela-Verwaltung."},
      {Lang::De, "We don't know this e-mail address. Please check the spelling or ask your Orbela administration.",
       "We don't know this e-mail address. Please check the spelling or ask your Orbela administration."},
      {Lang::Pl, "Version {new}, you are working with {own}.", "Wersja {new}, Państwo pracują z wersją {own}."},
      {Lang::De, "Not in the table", "Not in the table"},
      {Lang::Tr, "Not in the table", "Not in the table"},
      {Lang::Pl, "", ""},
      {Lang::De, "account", "account"},  // case counts
      {Lang::De, THROUGH_ON_THIS_COMPUTER, "Über Zelmar Orbela auf diesem Computer"},
  };
  for (const Case& c : cases) EXPECT_EQ(account_text(c.key, c.lang), c.want) << c.key;
}

TEST(AccountText, EnglishIsTheKeyItself) {
  for (const plattform::TextRow& r : account_rows()) {
    EXPECT_EQ(r.en, r.key);
    EXPECT_EQ(account_text(r.key, Lang::En), r.key);
  }
}

TEST(AccountText, TheKeyringTextsOfTheAccountClientAreTranslated) {
  for (std::string_view key : {konto::NOT_REMEMBERED, konto::KEYRING_UNUSABLE})
    for (Lang l : {Lang::De, Lang::Tr, Lang::Pl}) EXPECT_NE(account_text(key, l), key) << key;
  EXPECT_EQ(account_text(konto::NOT_REMEMBERED, Lang::De),
            "Ihr Schlüsselbund kann nicht verwendet werden. Die Anmeldung wird daher nicht gespeichert und endet, "
            "wenn Sie die App schließen.");
}

TEST(AccountText, TwoKeysMayShareAPolishText) {
  EXPECT_EQ(account_text("Not signed in", Lang::Pl), account_text("You're not signed in", Lang::Pl));
  EXPECT_NE(account_text("Not signed in", Lang::De), account_text("You're not signed in", Lang::De));
}

TEST(AccountText, LinuxWordingNamesNoMac) {
  for (std::string_view key : {THROUGH_ON_THIS_COMPUTER, ONE_SIGN_IN_ON_THIS_COMPUTER})
    for (Lang l : {Lang::En, Lang::De, Lang::Tr, Lang::Pl}) {
      std::string_view t = account_text(key, l);
      EXPECT_EQ(t.find("Mac"), std::string_view::npos) << t;
      EXPECT_EQ(l == Lang::En, t == key);
    }
}

TEST(AccountText, TheFileStoresFailuresAreTranslated) {
  namespace d = konto::dateien;
  for (std::string_view key : {d::SIGN_IN, d::UNREACHABLE, d::NOT_ACCEPTED, d::LOCKED, d::TRY_LATER, d::UNEXPECTED,
                               d::NEWER, d::VIEW_ONLY, d::GONE})
    for (Lang l : {Lang::De, Lang::Tr, Lang::Pl}) EXPECT_NE(account_text(key, l), key) << key;
  EXPECT_EQ(account_text(d::LOCKED, Lang::De), "Orbela hat Ihr Konto gesperrt. Bitte öffnen Sie Orbela.");
}

}  // namespace
}  // namespace konto_ui::text
