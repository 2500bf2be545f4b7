// The account pages' rules that need no window: hover texts, header lines, field and avatar
// sizes, layout choice, the services card, the about texts, the update line; and the page
// input and the account actions against the local fake of the service.
#include <gtest/gtest.h>

#include <future>

#include "../src/konto_bruecke_internal.h"
#include "konto_fake.h"
#include "konto_ui/anmeldung.h"
#include "konto_ui/konto_bruecke.h"
#include "konto_ui/konto_knopf.h"
#include "konto_ui/konto_seite.h"
#include "konto_ui/produkt.h"
#include "konto_ui/update_band.h"

namespace konto_ui {
namespace {

using Lang = text::Lang;
using Kind = konto::Status::Kind;

konto::Status status(Kind kind, std::string name = "", std::string email = "", bool in_app = false) {
  konto::Status s;
  s.kind = kind;
  s.in_app = in_app;
  s.account.name = std::move(name);
  s.account.email = std::move(email);
  return s;
}

PageInfo info_of(konto::Status s, SignInHint h = hint::NoOrigin{}, Lang lang = Lang::En) {
  PageInfo i;
  i.program_name = "Slidora";
  i.version = "1.0.0";
  i.status = std::move(s);
  i.sign_in_hint = std::move(h);
  i.language = lang;
  return i;
}

TEST(UpdateBand, VersionLineReplacesNewThenOwn) {
  EXPECT_EQ(update_version_line(Lang::De, "1.0.0", "1.2.0"), "Fassung 1.2.0, Sie arbeiten mit 1.0.0.");
  EXPECT_EQ(update_version_line(Lang::En, "1.0.0", "1.2.0"), "Version 1.2.0, you are working with 1.0.0.");
  EXPECT_EQ(update_version_line(Lang::Pl, "1.0", "2.0"), "Wersja 2.0, Państwo pracują z wersją 1.0.");
  // The offered text's own "{own}" is replaced in the second step.
  EXPECT_EQ(update_version_line(Lang::En, "1.0.0", "x{own}"), "Version x1.0.0, you are working with 1.0.0.");
  // An installed version holding "{new}" stays as it is.
  EXPECT_EQ(update_version_line(Lang::En, "{new}", "2"), "Version 2, you are working with {new}.");
}

TEST(TitleBarButton, HoverText) {
  struct Case {
    konto::Status s;
    Lang lang;
    std::string want;
  } cases[] = {
      {status(Kind::SignedIn, "  Ada Lovelace ", "ada@example.org"), Lang::En, "Account: Ada Lovelace"},
      {status(Kind::SignedIn, " \t ", "ada@example.org"), Lang::En, "Account: ada@example.org"},
      {status(Kind::SignedOut), Lang::En, "Account: Not signed in"},
      {status(Kind::SignedOut), Lang::De, "Konto: Nicht angemeldet"},
      {status(Kind::SigningIn), Lang::De, "Konto: Anmeldung läuft …"},
      {status(Kind::SigningIn), Lang::Tr, "Hesap: Oturum açılıyor…"},
  };
  for (const Case& c : cases) EXPECT_EQ(account_hover_text(info_of(c.s, hint::NoOrigin{}, c.lang)), c.want);
}

TEST(TitleBarButton, AvatarDiameterAndCloseBehaviour) {
  EXPECT_EQ(account_avatar_diameter(40), 24);
  EXPECT_EQ(account_avatar_diameter(18), 16);
  EXPECT_EQ(account_avatar_diameter(22), 16);
  EXPECT_EQ(account_avatar_diameter(27), 21);
  struct Case {
    konto::Status s;
    SignInHint h;
    bool cloud;
    bool form;
  } cases[] = {
      {status(Kind::SignedOut), hint::NoOrigin{}, true, true},
      {status(Kind::SignedOut), hint::Choices{{"A", "B"}}, true, true},
      {status(Kind::SignedOut), hint::LookingUp{}, true, true},
      {status(Kind::SignedOut), hint::Company{"A", "AB12CD"}, true, true},
      {status(Kind::SignedOut), hint::PlatformApp{}, true, false},
      {status(Kind::SignedOut), hint::NoOrigin{}, false, false},
      {status(Kind::SigningIn), hint::NoOrigin{}, true, false},
      {status(Kind::SignedIn, "A", "a@b.c"), hint::NoOrigin{}, true, false},
  };
  for (const Case& c : cases) {
    PageInfo i = info_of(c.s, c.h);
    i.cloud_available = c.cloud;
    EXPECT_EQ(popup_shows_form(i), c.form) << static_cast<int>(c.s.kind) << " hint " << c.h.index();
  }
}

TEST(SignInParts, HeaderLines) {
  struct Case {
    konto::Status s;
    Lang lang;
    HeaderLines want;
  } cases[] = {
      {status(Kind::SignedOut), Lang::En, {"Not signed in", "Sign in with your Orbela account."}},
      {status(Kind::SigningIn, "", "", true), Lang::En, {"Signing in…", "Zelmar Orbela is connecting the app with your sign-in there."}},
      {status(Kind::SigningIn, "", "", false), Lang::De, {"Anmeldung läuft …", "Schließen Sie die Anmeldung bei Orbela im Browser ab."}},
      {status(Kind::SignedIn, "  ", "ada@example.org"), Lang::En, {"ada@example.org", "Orbela account"}},
      {status(Kind::SignedIn, " Ada ", "ada@example.org"), Lang::En, {"Ada", "ada@example.org"}},
      {status(Kind::SignedIn, "", "ada@example.org"), Lang::Pl, {"ada@example.org", "Konto Orbela"}},
  };
  for (const Case& c : cases) EXPECT_EQ(header_lines(c.s, c.lang), c.want);
}

TEST(SignInParts, FieldWidthAndLinuxWording) {
  EXPECT_EQ(email_field_width(346), 216);
  EXPECT_EQ(email_field_width(266), 136);
  EXPECT_EQ(email_field_width(100), 122);
  EXPECT_EQ(email_field_width(1000), 262);
  for (Lang lang : {Lang::En, Lang::De, Lang::Tr, Lang::Pl}) {
    std::string tip(sign_out_tooltip(lang));
    EXPECT_EQ(tip.find("Mac"), std::string::npos) << tip;
    EXPECT_FALSE(tip.empty());
  }
}

TEST(AccountPage, LayoutThemeAndServices) {
  EXPECT_TRUE(wide_layout(901));
  EXPECT_FALSE(wide_layout(900.9f));
  EXPECT_EQ(theme_heading(Lang::En), "Tarvolo Theme");
  EXPECT_EQ(theme_heading(Lang::De), "Tarvolo-Design");
  EXPECT_EQ(theme_heading(Lang::Tr), "Tarvolo Teması");
  EXPECT_EQ(theme_heading(Lang::Pl), "Motyw Tarvolo");

  konto::Status in = status(Kind::SignedIn, "Ada", "ada@example.org");
  EXPECT_EQ(services_subtitle(info_of(in, hint::Company{" Nordlicht GmbH ", "AB12CD"})), "Nordlicht GmbH");
  EXPECT_EQ(services_subtitle(info_of(in, hint::Company{" \u00a0", "AB12CD"})), "ada@example.org");
  EXPECT_EQ(services_subtitle(info_of(in, hint::NoOrigin{})), "ada@example.org");
  EXPECT_EQ(services_subtitle(info_of(status(Kind::SignedOut), hint::Company{"N", ""}, Lang::De)),
            "Ihre Dateien in Orbela, auf jedem PC");
  EXPECT_EQ(connection_state(info_of(in)).text, "Connected");
  EXPECT_TRUE(connection_state(info_of(in)).connected);
  EXPECT_EQ(connection_state(info_of(status(Kind::SigningIn), hint::NoOrigin{}, Lang::De)).text, "Anmeldung läuft …");
  EXPECT_FALSE(connection_state(info_of(status(Kind::SignedOut))).connected);

  std::vector<ChoiceOption> options = {{0, "System"}, {1, "Light"}, {2, "Dark"}};
  EXPECT_EQ(choice_label(options, 2), "Dark");
  EXPECT_EQ(choice_label(options, 7), "");
}

TEST(ProductSection, AboutTextsAndIcon) {
  EXPECT_EQ(about_label(Lang::De, "Slidora"), "Über Slidora");
  EXPECT_EQ(about_explanation(Lang::De, "Slidora"), "Weitere Informationen zu Slidora, zur Version und zum Copyright.");
  EXPECT_EQ(about_label(Lang::Tr, "Slidora"), "Slidora Hakkında");
  EXPECT_EQ(about_label(Lang::Pl, "Slidora"), "O programie Slidora");
  EXPECT_EQ(about_explanation(Lang::En, "Penmoro"), "Learn more about Penmoro, its version and copyright information.");
  InfoIconMetrics m = info_icon_metrics(28);
  EXPECT_NEAR(m.circle_radius, 12.88f, 1e-4);
  EXPECT_NEAR(m.dot_radius, 1.54f, 1e-4);
  EXPECT_NEAR(m.stem_width, 2.52f, 1e-4);
  EXPECT_EQ(m.circle_width, 1.6f);
}

TEST(Bridge, WhatTheProgramDoesItself) {
  EXPECT_FALSE(for_account_thread(action::SetAppearance{2}));
  EXPECT_FALSE(for_account_thread(action::ShowAbout{}));
  EXPECT_FALSE(for_account_thread(action::OpenAccountSettings{}));
  EXPECT_TRUE(for_account_thread(action::SignIn{}));
  EXPECT_TRUE(for_account_thread(action::UseEmail{"a@b.c"}));
  EXPECT_TRUE(for_account_thread(action::SwitchAccount{}));
}

// The whole way through the sign-in against the fake: each step's hint and status.
TEST(Bridge, SignInThroughTheLookupAndTheBrowser) {
  testing::FakeKonto f;
  konto::Konto& k = f.k();
  EXPECT_TRUE(std::holds_alternative<hint::NoOrigin>(sign_in_hint(k)));
  PageInfo before = page_info(k, "Slidora", "1.0.0", true, 1, Lang::De);
  EXPECT_EQ(before.status.kind, Kind::SignedOut);
  EXPECT_EQ(before.appearance, 1);
  EXPECT_EQ(before.program_name, "Slidora");

  // A slow lookup: looking up while it runs, then the choices.
  f.companies({{{"orbela", "https://a.example.org"}, {"name", "Alpha AG"}},
               {{"orbela", f.fake.base()}, {"name", "Nordlicht GmbH"}, {"firmencode", "AB12CD"}}},
              0.6);
  auto lookup = std::async(std::launch::async, [&] { carry_out(k, action::UseEmail{"ada@example.org"}); });
  ASSERT_TRUE(testing::eventually([&] { return std::holds_alternative<hint::LookingUp>(sign_in_hint(k)); }));
  lookup.get();
  SignInHint h = sign_in_hint(k);
  ASSERT_TRUE(std::holds_alternative<hint::Choices>(h));
  EXPECT_EQ(std::get<hint::Choices>(h).names, (std::vector<std::string>{"Alpha AG", "Nordlicht GmbH"}));
  EXPECT_EQ(f.pages_opened(), 0u);

  // The second company: taken, and the sign-in starts in the browser.
  carry_out(k, action::ChooseCompany{1});
  EXPECT_EQ(k.status().kind, Kind::SigningIn);
  EXPECT_FALSE(k.status().in_app);
  h = sign_in_hint(k);
  ASSERT_TRUE(std::holds_alternative<hint::Company>(h));
  EXPECT_EQ(std::get<hint::Company>(h).name, "Nordlicht GmbH");
  EXPECT_EQ(std::get<hint::Company>(h).code, "AB12CD");
  ASSERT_TRUE(testing::eventually([&] { return f.pages_opened() == 1; }));
  ASSERT_TRUE(f.browser_follows());
  ASSERT_TRUE(testing::eventually([&] { return k.status().signed_in(); })) << k.problem().value_or("");
  EXPECT_EQ(k.status().account.email, "ada@example.org");

  // Signing out, then a refused lookup leaves the problem for the page.
  carry_out(k, action::SignOut{});
  EXPECT_EQ(k.status().kind, Kind::SignedOut);
  f.lookup_fails(429);
  carry_out(k, action::UseEmail{"ada@example.org"});
  PageInfo after = page_info(k, "Slidora", "1.0.0", true, 0, Lang::En);
  EXPECT_EQ(after.problem, "Too many attempts. Please try again in a few minutes.");
  EXPECT_EQ(after.status.kind, Kind::SignedOut);
}

TEST(Bridge, OneCompanyStartsTheSignInAndCancelEndsIt) {
  testing::FakeKonto f;
  konto::Konto& k = f.k();
  f.fake.script({{"method", "POST"}, {"path", "/api/app/firma-suchen"},
                 {"json", {{"orbela", f.fake.base()}, {"name", "Nordlicht GmbH"}, {"firmencode", "AB12CD"}}}});
  carry_out(k, action::UseEmail{"ada@example.org"});
  EXPECT_EQ(k.status().kind, Kind::SigningIn);
  EXPECT_TRUE(std::holds_alternative<hint::Company>(sign_in_hint(k)));
  carry_out(k, action::CancelSignIn{});
  EXPECT_EQ(k.status().kind, Kind::SignedOut);
  // "Sign in with Orbela" with a known way starts it again.
  carry_out(k, action::SignIn{});
  EXPECT_EQ(k.status().kind, Kind::SigningIn);
  carry_out(k, action::CancelSignIn{});
}

TEST(Bridge, SignInWithoutAnyWayDoesNothingAndAFixedServerIsThePlatformApp) {
  testing::FakeKonto f;
  carry_out(f.k(), action::SignIn{});
  EXPECT_EQ(f.k().status().kind, Kind::SignedOut);
  testing::FakeKonto fixed(true);
  EXPECT_TRUE(std::holds_alternative<hint::PlatformApp>(sign_in_hint(fixed.k())));
}

}  // namespace
}  // namespace konto_ui
