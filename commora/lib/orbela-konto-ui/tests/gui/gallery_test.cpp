// Buttons, links, avatars, the brand mark, menu rows and the window buttons in light and dark,
// rendered in a real window; the clicks reach the caller and the window commands are sent.
#include <gtest/gtest.h>

#include <algorithm>

#include "konto_ui/avatar.h"
#include "konto_ui/fenster.h"
#include "konto_ui/seite.h"
#include "panel_window.h"
#include "plattform/gui/painter.h"
#include "plattform/catalogue.h"

namespace konto_ui {
namespace {

using namespace testing_support;

struct Seen {
  int accent_clicks = 0;
  int link_clicks = 0;
  bool maximise_sent = false;
  gui::Rect accent, link, maximize;
};

konto::Status signed_in(std::string name, std::string email) {
  konto::Status s;
  s.kind = konto::Status::Kind::SignedIn;
  s.account.name = std::move(name);
  s.account.email = std::move(email);
  return s;
}

void half(gui::Context& ctx, const look::Palette& pal, bool dark, float x0, Seen& seen) {
  ImGui::SetCursorScreenPos({x0, 0});
  ImGui::BeginChild(dark ? "dark-half" : "light-half", {520, 520}, false, ImGuiWindowFlags_NoBackground);
  gui::Painter p(ImGui::GetWindowDrawList());
  p.rect_filled({{x0, 0}, {x0 + 520, 520}}, dark ? gui::Color::rgb(32, 32, 34) : gui::Color::rgb(246, 246, 246));
  // Title band with the window buttons; the second band shows a maximized window.
  gui::Rect band{{x0, 0}, {x0 + 520, 32}};
  p.rect_filled(band, dark ? gui::Color::rgb(24, 24, 26) : gui::Color::rgb(232, 232, 232));
  fenster::ButtonColours colours{pal.text, dark ? gui::Color::premultiplied(22, 22, 22, 22) : gui::Color::premultiplied(0, 0, 0, 15),
                         dark ? gui::Color::premultiplied(14, 14, 14, 14) : gui::Color::premultiplied(0, 0, 0, 26)};
  ImGui::PushID(dark ? "dark" : "light");
  fenster::buttons_at(ctx, band, colours, text::Lang::De, false);
  if (!dark) seen.maximize = {{band.max.x - 92, 0}, {band.max.x - 46, 32}};
  gui::Rect band2{{x0, 36}, {x0 + 520, 68}};
  p.rect_filled(band2, dark ? gui::Color::rgb(24, 24, 26) : gui::Color::rgb(232, 232, 232));
  ImGui::PushID("max");
  fenster::buttons_at(ctx, band2, colours, text::Lang::De, true);
  ImGui::PopID();

  ImGui::SetCursorScreenPos({x0 + 20, 90});
  ImGui::BeginChild("column", {480, 220}, false, ImGuiWindowFlags_NoBackground);
  draw::Response a = draw::accent_button(pal, text::account_text("Download", text::Lang::De));
  if (a.clicked) ++seen.accent_clicks;
  if (!dark) seen.accent = a.rect;
  ImGui::SameLine(0, 12);
  draw::bordered_button(pal, text::account_text("Later", text::Lang::De));
  ImGui::SameLine(0, 12);
  draw::bordered_button(pal, "");
  ImGui::SameLine(0, 12);
  draw::accent_button(pal, text::account_text("Sign in with Orbela", text::Lang::Pl));
  ImGui::Dummy({0, 8});
  draw::Response l = draw::link(pal, text::account_text("Use the browser instead", text::Lang::Tr));
  if (l.clicked) ++seen.link_clicks;
  if (!dark) seen.link = l.rect;
  ImGui::Dummy({0, 8});
  section_heading(pal.text, text::account_text("User Information", text::Lang::De));
  paragraph(pal, text::account_text("Sign in with your Orbela account to save your files on Orbela and open them on any PC.", text::Lang::De), 13);
  ImGui::EndChild();

  ImGui::SetCursorScreenPos({x0 + 20, 330});
  ImGui::BeginChild("menu", {220, 100});
  konto_ui::menu_row(pal, text::account_text("Account settings", text::Lang::De), false);
  konto_ui::menu_row(pal, text::account_text("Sign out", text::Lang::De), true);
  ImGui::EndChild();

  // Avatars: placeholder at three sizes, then initials and colours.
  float y = 470;
  konto::Status out;
  paint_avatar(out, pal, x0 + 30, y, 16);
  paint_avatar(out, pal, x0 + 70, y, 52);
  konto::Status signing;
  signing.kind = konto::Status::Kind::SigningIn;
  paint_avatar(signing, pal, x0 + 140, y, 72);
  paint_avatar(signed_in("Ada Lovelace", "ada@example.org"), pal, x0 + 220, y, 72);
  paint_avatar(signed_in("ß", "strasse@example.org"), pal, x0 + 300, y, 72);
  paint_avatar(signed_in("", "x.z@example.org"), pal, x0 + 370, y, 52);
  paint_avatar(signed_in("---", ""), pal, x0 + 430, y, 52);
  paint_avatar(signed_in("Élodie", "abc"), pal, x0 + 480, y, 32);
  paint_logo(ImGui::GetWindowDrawList(), {{x0 + 400, 330}, {x0 + 452, 382}});
  paint_logo(ImGui::GetWindowDrawList(), {{x0 + 460, 330}, {x0 + 492, 362}});
  ImGui::PopID();

  ImGui::EndChild();
  for (const gui::ViewportCommand& c : ctx.info().commands)
    if (c.kind == gui::ViewportCommand::Kind::maximise) seen.maximise_sent = true;
}

class Gallery : public PanelWindowTest {};

TEST_F(Gallery, LightAndDark) {
  auto seen = std::make_shared<Seen>();
  open({1040, 520}, [seen](gui::Context& ctx) {
    half(ctx, light_palette(), false, 0, *seen);
    half(ctx, dark_palette(), true, 520, *seen);
  });
  gui::Image plain = shot("konto_ui_gallery");
  ASSERT_GT(plain.width, 0);
  // The accent fill is there in the light half.
  gui::Vec2 c{(seen->accent.min.x + seen->accent.max.x) / 2, seen->accent.min.y + 3};
  const uint8_t* px = plain.pixel(static_cast<int>(seen->accent.min.x) + 3, static_cast<int>(c.y));
  EXPECT_EQ(px[0], 15);
  EXPECT_EQ(px[1], 108);
  EXPECT_EQ(px[2], 189);
  EXPECT_EQ(seen->accent.width(), std::max(96.0f, seen->accent.width()));
  EXPECT_EQ(seen->accent.height(), 30);

  // Hovered: the accent darkens; the close button turns red.
  move({seen->accent.min.x + 3, c.y});
  gui::Image hovered = shot("konto_ui_gallery_hover_accent");
  px = hovered.pixel(static_cast<int>(seen->accent.min.x) + 3, static_cast<int>(c.y));
  // 108 × 0.88 = 95 with alpha 224 as well, so the band's grey 246 shows through: 95 + 246 × 31/255.
  EXPECT_NEAR(px[1], 125, 2);
  move({1040 - 10, 10});
  gui::Image close_hover = shot("konto_ui_gallery_hover_close");
  px = close_hover.pixel(1040 - 4, 4);
  EXPECT_EQ(px[0], 196);
  EXPECT_EQ(px[1], 43);

  click({seen->accent.min.x + 10, c.y});
  EXPECT_EQ(seen->accent_clicks, 1);
  click({seen->link.min.x + 5, (seen->link.min.y + seen->link.max.y) / 2});
  EXPECT_EQ(seen->link_clicks, 1);
  click({(seen->maximize.min.x + seen->maximize.max.x) / 2, 16});
  EXPECT_TRUE(seen->maximise_sent);
}

}  // namespace
}  // namespace konto_ui
