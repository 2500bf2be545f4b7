// What the settings pages share for drawing: text in the theme's baked faces, cards, a
// spinner and the error line under a field.
#pragma once

#include <imgui/imgui.h>

#include <optional>
#include <string>
#include <string_view>

#include "look/palette.h"
#include "plattform/gui/basics.h"
#include "postiva/ui/icons.h"
#include "postiva/ui/settings/settings.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::settings::draw {

using plattform::gui::Color;


// One line of text at the cursor in a font and colour; it takes its height in the layout.
void line(std::string_view text, theme::Cut cut, float size, Color colour, float wrap = 0);

// A card around what is drawn between begin and end: fill, border, corner radius and the
// margins inside; `width` is its content's width.
struct CardLook {
  Color fill = theme::PAPER;
  Color border = theme::CARD_LINE;
  float rounding = 12;
  ImVec2 margin{20, 16};
  bool shadow = true;
};
class Card {
 public:
  Card(float width, const CardLook& look);
  ~Card();
  Card(const Card&) = delete;
  Card& operator=(const Card&) = delete;

 private:
  ImDrawList* dl_;
  ImVec2 origin_;
  float width_;
  CardLook look_;
};

// An arc turning with the toolkit's clock, `size` on each side.
void spinner(float size);


// The sentence a problem's field shows under it, in the danger colour.
std::string_view problem_text(plattform::Lang l, Problem::Field f);
void problem_line(plattform::Lang l, Problem::Field f);
// Whether the state holds this problem.
bool has(const State& s, Problem::Field f, std::size_t rule = 0, std::size_t entry = 0);

// A colour as the painter takes it.
inline ImU32 im(Color c) { return c.to_im(); }

}  // namespace postiva::ui::settings::draw

namespace postiva::ui {
struct MailApp;
}

namespace postiva::ui::settings {

// What the Account page asks of the window; it closes (after saving) for any of them.
struct AccountAsk {
  bool close = false;
  bool sign_out = false;
  std::optional<std::string> disconnect{};  // the mailbox to confirm the disconnection of
};

// The pages, drawn into the scroll area 506 wide.
bool tab_row(const look::Palette& p, Icon icon, std::string_view label, bool selected);
void mailbox_choice(MailApp& app, State& s, const look::Palette& p);
AccountAsk account(MailApp& app, State& s, const look::Palette& p, const Hooks& hooks);
void connect_card(MailApp& app, State& s, const look::Palette& p);
void general(MailApp& app, const look::Palette& p);
void signature(MailApp& app, State& s, const look::Palette& p);
void absence(MailApp& app, State& s, const look::Palette& p);
void categories(MailApp& app, State& s, const look::Palette& p);
void rules(MailApp& app, State& s, const look::Palette& p);

}  // namespace postiva::ui::settings
