// The account page, its sign-in card and the title-bar account button in a real window,
// driven against the local fake of the service: every face of the card, in light and dark.
#include <gtest/gtest.h>

#include "plattform/gui/inspect.h"

#include <string>
#include <string_view>
#include <thread>

#include "../../src/konto_bruecke_internal.h"
#include "../../src/seite_finden.h"
#include "../konto_fake.h"
#include "konto_ui/anmeldung.h"
#include "konto_ui/konto_bruecke.h"
#include "konto_ui/konto_knopf.h"
#include "konto_ui/konto_seite.h"
#include "konto_ui/update_band.h"
#include "konto/update.h"
#include "panel_window.h"
#include "plattform/gui/painter.h"
#include "plattform/catalogue.h"

namespace konto_ui {
namespace {

using namespace testing_support;
using Kind = konto::Status::Kind;

void theme(bool dark) {
  if (dark) ImGui::StyleColorsDark();
  else ImGui::StyleColorsLight();
  gui::Painter(ImGui::GetBackgroundDrawList())
      .rect_filled({{0, 0}, ImGui::GetIO().DisplaySize}, dark ? gui::Color::rgb(30, 30, 32) : gui::Color::rgb(250, 250, 250));
}

// What a program does around the page: the page input each frame and an account thread
// that carries out one action after the other.
struct Host {
  std::optional<testing::FakeKonto> fake;
  std::optional<PageInfo> fixed;  // shown instead of the account client's state
  bool dark = false;
  bool narrow = false;
  std::vector<AccountAction> actions;
  std::thread worker;
  bool log_text = false;
  std::string logged;  // the texts the page drew in the last frame, when log_text

  PageInfo info() {
    if (fixed) return *fixed;
    return page_info(fake->k(), "Slidora", "1.0.0", true, 0, text::Lang::En);
  }
  void take(const AccountAction& a) {
    actions.push_back(a);
    if (!fake || !for_account_thread(a)) return;
    fake->k().clear_problem();
    if (worker.joinable()) worker.join();
    worker = std::thread([k = fake->k(), a]() mutable { carry_out(k, a); });
  }
  ~Host() {
    if (worker.joinable()) worker.join();
  }
};

// Text with every run of blanks and line breaks as one space: the toolkit's log breaks a
// wrapped text where the page wrapped it.
std::string spaced(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\t';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  return out;
}

class AccountPageWindow : public PanelWindowTest {
 protected:
  std::shared_ptr<Host> host = std::make_shared<Host>();

  void start() {
    auto h = host;
    open({1010, 780}, [h](gui::Context& ctx) {
      theme(h->dark);
      ImGui::BeginChild("page", {h->narrow ? 620.0f : 1010.0f, 780}, false, ImGuiWindowFlags_NoBackground);
      if (h->log_text) gui::start_text_log();
      if (auto a = page(h->info(), h->dark ? dark_palette() : light_palette(), &ctx)) h->take(*a);
      if (h->log_text) h->logged = gui::end_text_log();
      ImGui::EndChild();
    });
  }
  using PanelWindowTest::shots;  // the folder; this one takes pictures
  // The same face in light and in dark.
  void shots(const std::string& name) {
    host->dark = false;
    shot(name + "_light");
    host->dark = true;
    shot(name + "_dark");
    host->dark = false;
    run(2);
  }
  bool until(const std::function<bool()>& f) {
    return testsupport::eventually([&] {
      if (f()) return true;
      run(1);
      return false;
    });
  }
  void click_on(std::string_view label) {
    auto r = drawn_at(label);
    ASSERT_TRUE(r) << label;
    click({(r->min.x + r->max.x) / 2, (r->min.y + r->max.y) / 2});
  }
  void type(const std::string& t) {
    loop_->inject(gui::ViewportId::root(), gui::Event::text_event(t));
    run(2);
  }
  void press(gui::Key key, gui::Mods mods = {}) {
    loop_->inject(gui::ViewportId::root(), gui::Event::key_event(key, true, mods));
    run(1);
    loop_->inject(gui::ViewportId::root(), gui::Event::key_event(key, false, mods));
    run(2);
  }
  void TearDown() override { forget_drawn(); }
};

TEST_F(AccountPageWindow, EveryFaceOfTheSignInCardAgainstTheFake) {
  host->fake.emplace();
  testing::FakeKonto& f = *host->fake;
  start();
  run(4);
  // Signed out without a known way: the e-mail form, its field focused by itself.
  shots("konto_seite_1_signed_out");
  type("  ada@example.org ");
  // Return with Control held does nothing; plain Return submits the trimmed address.
  f.companies({{{"orbela", "https://a.example.org"}, {"name", "Alpha AG"}},
               {{"orbela", f.fake.base()}, {"name", "Nordlicht GmbH"}, {"firmencode", "AB12CD"}}},
              2.0);
  gui::Mods ctrl;
  ctrl.ctrl = true;
  ctrl.command = true;
  press(gui::Key::enter, ctrl);
  EXPECT_TRUE(host->actions.empty());
  click_on(FORM_FIELD_ID);  // the toolkit's field lets go of the keyboard on any Return
  press(gui::Key::enter);
  ASSERT_EQ(host->actions.size(), 1u);
  ASSERT_TRUE(std::holds_alternative<action::UseEmail>(host->actions[0]));
  EXPECT_EQ(std::get<action::UseEmail>(host->actions[0]).email, "ada@example.org");
  EXPECT_EQ(load_form_memory().text, "  ada@example.org ");

  // Looking up: the field is disabled and a spinner replaces "Continue".
  ASSERT_TRUE(until([&] { return f.k().looking_up(); }));
  forget_drawn();
  run(2);
  EXPECT_FALSE(drawn_at("Continue").has_value());
  EXPECT_TRUE(drawn_at(FORM_FIELD_ID).has_value());
  shots("konto_seite_2_looking_up");
  press(gui::Key::enter);
  EXPECT_EQ(host->actions.size(), 1u);  // busy: Return does nothing

  // Two companies: the chooser; the second one is taken and the browser gets the page.
  ASSERT_TRUE(until([&] { return !f.k().choices().empty(); }));
  run(2);
  shots("konto_seite_3_choosing_a_company");
  click_on("Nordlicht GmbH");
  ASSERT_EQ(host->actions.size(), 2u);
  ASSERT_TRUE(std::holds_alternative<action::ChooseCompany>(host->actions[1]));
  EXPECT_EQ(std::get<action::ChooseCompany>(host->actions[1]).index, 1u);
  ASSERT_TRUE(until([&] { return f.k().status().kind == Kind::SigningIn && f.pages_opened() == 1; }));
  run(2);
  shots("konto_seite_4_waiting_for_the_browser");
  EXPECT_FALSE(drawn_at("Use the browser instead").has_value());

  // The browser brings the sign-in back: the account's name, address and company.
  ASSERT_TRUE(f.browser_follows());
  ASSERT_TRUE(until([&] { return f.k().status().signed_in(); })) << f.k().problem().value_or("");
  run(2);
  shots("konto_seite_5_signed_in");
  move({5, 770});
  // "Switch account" without the platform app signs out.
  click_on("Switch account");
  ASSERT_EQ(host->actions.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<action::SignOut>(host->actions[2]));
  ASSERT_TRUE(until([&] { return f.k().status().kind == Kind::SignedOut; }));

  // A refused lookup: the problem under the card.
  f.lookup_fails(429);
  run(2);
  click_on("Continue");
  ASSERT_EQ(host->actions.size(), 4u);
  ASSERT_TRUE(until([&] { return f.k().problem().has_value(); }));
  run(2);
  shots("konto_seite_6_problem");

  // The appearance box: the current value changes nothing, another one is reported.
  click_on("orbela_konto_theme");
  shot("konto_seite_7_theme_list_light");
  click_on("System");
  EXPECT_EQ(host->actions.size(), 4u);
  click_on("orbela_konto_theme");
  click_on("Dark");
  ASSERT_EQ(host->actions.size(), 5u);
  ASSERT_TRUE(std::holds_alternative<action::SetAppearance>(host->actions[4]));
  EXPECT_EQ(std::get<action::SetAppearance>(host->actions[4]).appearance, 2);

  // The about tile.
  click_on("About Slidora");
  ASSERT_EQ(host->actions.size(), 6u);
  EXPECT_TRUE(std::holds_alternative<action::ShowAbout>(host->actions[5]));
}

TEST_F(AccountPageWindow, TheFieldTakesAtMost254Characters) {
  PageInfo i;
  i.program_name = "Slidora";
  i.version = "1.0.0";
  i.language = text::Lang::En;
  host->fixed = i;
  start();
  EXPECT_EQ(load_form_memory().text, "");  // a new window starts empty
  type(std::string(250, 'a'));
  type("bcdefgh");
  EXPECT_EQ(load_form_memory().text, std::string(250, 'a') + "bcde");
  EXPECT_TRUE(load_form_memory().focus_requested);
  click_on("Continue");
  ASSERT_EQ(host->actions.size(), 1u);
  EXPECT_EQ(std::get<action::UseEmail>(host->actions[0]).email.size(), 254u);
}

PageInfo fixed_info(konto::Status s, SignInHint h, text::Lang lang = text::Lang::En) {
  PageInfo i;
  i.program_name = "Slidora";
  i.version = "1.0.0";
  i.status = std::move(s);
  i.sign_in_hint = std::move(h);
  i.language = lang;
  return i;
}

konto::Status status(Kind kind, bool in_app = false) {
  konto::Status s;
  s.kind = kind;
  s.in_app = in_app;
  if (kind == Kind::SignedIn) s.account = {"u-1", "ada@example.org", "  "};
  return s;
}

// Without a keyring the page says once, in the interface language, that the sign-in lasts
// only for this run.
TEST_F(AccountPageWindow, TheSignInThatIsNotRememberedIsToldInTheInterfaceLanguage) {
  host->log_text = true;
  for (text::Lang lang : {text::Lang::De, text::Lang::Tr, text::Lang::En}) {
    SCOPED_TRACE(static_cast<int>(lang));
    host->fixed = fixed_info(status(Kind::SignedIn), hint::PlatformApp{}, lang);
    host->fixed->problem = std::string(konto::NOT_REMEMBERED);
    if (!loop_) start();
    run(3);
    const std::string told = spaced(text::account_text(konto::NOT_REMEMBERED, lang));
    const std::string page = spaced(host->logged);
    std::size_t times = 0;
    for (auto at = page.find(told); at != std::string::npos; at = page.find(told, at + 1)) ++times;
    EXPECT_EQ(times, 1u) << page;
    if (lang != text::Lang::En) {
      EXPECT_EQ(page.find(spaced(konto::NOT_REMEMBERED)), std::string::npos);
    }
    if (lang != text::Lang::Tr)
      shot(lang == text::Lang::De ? "konto_seite_11_not_remembered_de" : "konto_seite_11_not_remembered_en");
  }
  // Without the problem the page says nothing of it.
  host->fixed->problem.reset();
  run(3);
  EXPECT_EQ(spaced(host->logged).find(spaced(konto::NOT_REMEMBERED)), std::string::npos);
}

TEST_F(AccountPageWindow, PlatformAppFacesAndTheNarrowLayout) {
  host->fixed = fixed_info(status(Kind::SignedOut), hint::PlatformApp{}, text::Lang::De);
  start();
  shots("konto_seite_8_platform_app_de");
  click_on(text::account_text("Sign in with Orbela", text::Lang::De));
  ASSERT_EQ(host->actions.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<action::SignIn>(host->actions[0]));

  host->fixed = fixed_info(status(Kind::SigningIn, true), hint::PlatformApp{});
  run(3);
  shots("konto_seite_9_signing_in_through_the_app");
  click_on("Use the browser instead");
  ASSERT_EQ(host->actions.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<action::SignInWithBrowser>(host->actions[1]));

  // A blank display name: the address is the title and is not repeated.
  host->fixed = fixed_info(status(Kind::SignedIn), hint::PlatformApp{});
  run(3);
  click_on("Switch account");
  ASSERT_EQ(host->actions.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<action::SwitchAccount>(host->actions[2]));

  host->narrow = true;
  host->fixed = fixed_info(status(Kind::SignedOut), hint::NoOrigin{}, text::Lang::Pl);
  host->fixed->cloud_available = false;
  run(3);
  shots("konto_seite_10_narrow_without_cloud_pl");
  EXPECT_FALSE(drawn_at(text::account_text("Continue", text::Lang::Pl)).has_value());
  // The product section follows below the appearance box.
  auto box = drawn_at("orbela_konto_theme");
  auto tile = drawn_at("O programie Slidora");
  ASSERT_TRUE(box && tile);
  EXPECT_GT(tile->min.y, box->max.y + 30);
  EXPECT_LT(tile->min.x, box->max.x);
}

// [SECTION] Title-bar account button

class TitleBarWindow : public AccountPageWindow {
 protected:
  std::optional<PageInfo> shown;
  void start_band() {
    auto h = host;
    open({560, 600}, [h](gui::Context& ctx) {
      theme(h->dark);
      look::Palette pal = h->dark ? dark_palette() : light_palette();
      gui::Painter(ImGui::GetWindowDrawList())
          .rect_filled({{0, 0}, {560, 22}}, h->dark ? gui::Color::rgb(24, 24, 26) : gui::Color::rgb(232, 232, 232));
      ImGui::SetCursorScreenPos({560 - 30, 0});
      if (auto a = title_bar_button(h->info(), pal, 22, &ctx)) h->take(*a);
    });
  }
  gui::Vec2 button() {
    auto r = drawn_at("orbela_konto_knopf");
    EXPECT_TRUE(r);
    return r ? gui::Vec2{(r->min.x + r->max.x) / 2, (r->min.y + r->max.y) / 2} : gui::Vec2{545, 11};
  }
  bool open_now() { return drawn_at("Account settings").has_value(); }
  void settle() {
    forget_drawn();
    run(3);
  }
};

TEST_F(TitleBarWindow, MenuByAccountStatus) {
  host->fixed = fixed_info(status(Kind::SignedOut), hint::NoOrigin{});
  start_band();
  EXPECT_EQ(drawn_at("orbela_konto_knopf")->width(), 26);
  move(button());
  shot("konto_knopf_1_hover_light");

  // The e-mail form: clicks inside keep the menu open, a submit closes it.
  click(button());
  settle();
  ASSERT_TRUE(open_now());
  // The hover fill stays while the menu is open, also with the pointer elsewhere.
  move({100, 400});
  {
    auto r = drawn_at("orbela_konto_knopf");
    gui::Image img = shot("konto_knopf_2_open_pointer_away_light");
    const uint8_t* px = img.pixel(static_cast<int>(r->min.x) + 2, static_cast<int>(r->min.y) + 11);
    EXPECT_NEAR(px[0], 218, 2);  // 232 under black at 15/255
  }
  shots("konto_knopf_2_signed_out_form");
  auto field = drawn_at(FORM_FIELD_ID);
  ASSERT_TRUE(field);
  EXPECT_EQ(field->width(), 136 + 18);
  click({field->min.x + 60, field->min.y - 70});  // the header, inside the menu
  settle();
  ASSERT_TRUE(open_now());
  click({(field->min.x + field->max.x) / 2, (field->min.y + field->max.y) / 2});
  type("grace@example.org");
  click_on("Continue");
  ASSERT_EQ(host->actions.size(), 1u);
  EXPECT_EQ(std::get<action::UseEmail>(host->actions[0]).email, "grace@example.org");
  settle();
  EXPECT_FALSE(open_now());

  // The platform app: a bold entry, and any click closes the menu.
  host->fixed = fixed_info(status(Kind::SignedOut), hint::PlatformApp{});
  click(button());
  settle();
  ASSERT_TRUE(open_now());
  ASSERT_TRUE(drawn_at("Sign in with Orbela"));
  shot("konto_knopf_3_platform_app_light");
  auto settings = drawn_at("Account settings");
  click({settings->min.x + 5, settings->min.y - 60});  // the header
  settle();
  EXPECT_FALSE(open_now());
  // A second click on the button closes the menu it opened.
  click(button());
  settle();
  ASSERT_TRUE(open_now());
  click(button());
  settle();
  EXPECT_FALSE(open_now());

  // Signing in: only "Cancel".
  host->fixed = fixed_info(status(Kind::SigningIn), hint::NoOrigin{});
  click(button());
  settle();
  EXPECT_FALSE(open_now());
  ASSERT_TRUE(drawn_at("Cancel"));
  shots("konto_knopf_4_signing_in");
  click_on("Cancel");
  ASSERT_EQ(host->actions.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<action::CancelSignIn>(host->actions[1]));

  // Signed in: settings and sign-out with its tooltip.
  host->fixed = fixed_info(status(Kind::SignedIn), hint::Company{"Nordlicht GmbH", "AB12CD"});
  click(button());
  settle();
  ASSERT_TRUE(open_now());
  auto out = drawn_at("Sign out");
  ASSERT_TRUE(out);
  move({out->min.x + 20, (out->min.y + out->max.y) / 2});
  shots("konto_knopf_5_signed_in");
  click_on("Sign out");
  ASSERT_EQ(host->actions.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<action::SignOut>(host->actions[2]));
  click(button());
  settle();
  click_on("Account settings");
  ASSERT_EQ(host->actions.size(), 4u);
  EXPECT_TRUE(std::holds_alternative<action::OpenAccountSettings>(host->actions[3]));

  // Without the service: header, separator and "Account settings" only.
  host->fixed = fixed_info(status(Kind::SignedOut), hint::NoOrigin{});
  host->fixed->cloud_available = false;
  click(button());
  settle();
  ASSERT_TRUE(open_now());
  EXPECT_FALSE(drawn_at(FORM_FIELD_ID));
  shot("konto_knopf_6_no_cloud_light");
}

TEST_F(TitleBarWindow, ChoosingACompanyInTheMenu) {
  host->fixed = fixed_info(status(Kind::SignedOut), hint::Choices{{"Alpha AG", "Nordlicht GmbH", "Zeta KG"}});
  host->fixed->problem = "That didn’t work just now. Please try again in a few minutes.";
  start_band();
  click(button());
  settle();
  shots("konto_knopf_7_choices");
  click_on("Zeta KG");
  ASSERT_EQ(host->actions.size(), 1u);
  EXPECT_EQ(std::get<action::ChooseCompany>(host->actions[0]).index, 2u);
}

// [SECTION] Update band

struct BandHost {
  konto::update::Check check;
  bool later = false;
  bool dark = false;
  std::vector<UpdateAnswer> answers;
};

class UpdateBandWindow : public AccountPageWindow {};

TEST_F(UpdateBandWindow, ShownForANewerReleaseAndHiddenOnLater) {
  orbela_fake::Fake fake;
  konto::http::test_hooks::set_ca_file(orbela_fake::tls().ca);
  ::unsetenv("TARVOLO_KEINE_UPDATES");
  fake.script({{"method", "GET"}, {"path", "/orbela/feed.xml"}, {"times", 0},
               {"body", "<feed><release fassung=\"1.2.0\" /></feed>"}});
  auto band = std::make_shared<BandHost>();
  band->check = konto::update::Check::start_as("1.0.0", fake.base() + "/orbela/feed.xml", "Slidora/1.0.0", nullptr);
  open({980, 120}, [band](gui::Context&) {
    theme(band->dark);
    auto newer = band->check.newer();
    if (!newer || band->later) return;
    // The host frames the band: a strip under its toolbar.
    gui::Painter(ImGui::GetWindowDrawList())
        .rect_filled({{0, 20}, {980, 64}}, band->dark ? gui::Color::rgb(40, 44, 52) : gui::Color::rgb(232, 240, 250));
    ImGui::SetCursorScreenPos({16, 27});
    ImGui::BeginChild("band", {948, 30}, false, ImGuiWindowFlags_NoBackground);
    UpdateAnswer a = update_band(band->dark ? dark_palette() : light_palette(), text::Lang::De, newer->first, newer->second);
    if (a != UpdateAnswer::Nothing) band->answers.push_back(a);
    if (a == UpdateAnswer::Later) band->later = true;
    ImGui::EndChild();
  });
  ASSERT_TRUE(until([&] { return band->check.newer().has_value(); }));
  run(3);
  band->dark = false;
  shot("update_band_1_light");
  band->dark = true;
  shot("update_band_1_dark");
  band->dark = false;
  run(2);
  // Hovering a button answers nothing; "Herunterladen" answers Download and the band stays.
  auto later = drawn_at("Später");
  auto download = drawn_at("Herunterladen");
  ASSERT_TRUE(later && download);
  EXPECT_NEAR(later->max.x, 16 + 948, 0.5);
  EXPECT_LT(download->max.x, later->min.x);
  move({(later->min.x + later->max.x) / 2, (later->min.y + later->max.y) / 2});
  EXPECT_TRUE(band->answers.empty());
  click_on("Herunterladen");
  ASSERT_EQ(band->answers, (std::vector<UpdateAnswer>{UpdateAnswer::Download}));
  EXPECT_FALSE(band->later);
  click_on("Später");
  ASSERT_EQ(band->answers, (std::vector<UpdateAnswer>{UpdateAnswer::Download, UpdateAnswer::Later}));
  forget_drawn();
  run(3);
  EXPECT_FALSE(drawn_at("Später"));
  shot("update_band_2_after_later");
  konto::http::test_hooks::set_ca_file({});
}

TEST_F(UpdateBandWindow, NoBandWhenTheFeedOffersNothingNewer) {
  orbela_fake::Fake fake;
  konto::http::test_hooks::set_ca_file(orbela_fake::tls().ca);
  ::unsetenv("TARVOLO_KEINE_UPDATES");
  fake.script({{"method", "GET"}, {"path", "/orbela/feed.xml"}, {"times", 0}, {"body", "fassung: 1.0.0"}});
  konto::update::Check check = konto::update::Check::start_as("1.0.0", fake.base() + "/orbela/feed.xml", "t", nullptr);
  ASSERT_TRUE(testing::eventually([&] {
    (void)check.newer();
    return !check.receiver.has_value();
  }));
  EXPECT_EQ(check.offered, "1.0.0");
  EXPECT_FALSE(check.newer());
  konto::http::test_hooks::set_ca_file({});
}

}  // namespace
}  // namespace konto_ui
