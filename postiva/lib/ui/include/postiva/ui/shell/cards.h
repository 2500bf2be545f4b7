// The cards that cover the window before the mail window can show: the sign-in card while no
// account is signed in, the first-load card while the start data load or failed; and the
// product mark and brand head they and the sidebar share.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <imgui/imgui.h>

#include "postiva/engine/backend.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/context.h"
#include "postiva/ui/services.h"
#include "postiva/ui/text.h"

namespace postiva::ui::shell {

// The product mark in `rect`: a light square with a dark letter when `light`, else dark with
// a white letter, and the small amber bar.
void mark(plattform::gui::Rect rect, bool light);
// The 40-point dark mark and "Postiva", in a row at the cursor.
void brand_head();

// Where a card of `width` goes in `area`: centred, 190 points above the middle, never closer
// than 40 points to the top; it reaches the bottom.
plattform::gui::Rect card_place(plattform::gui::Rect area, float width);
// The card frame with its entrance, and `content` laid out inside it.
void centered_card(plattform::gui::Context& ctx, plattform::gui::Rect area, float width, const std::function<void()>& content);

// The sign-in card's content: at most one command a frame.
struct SignIn {
  const Account& account;
  Lang lang = Lang::De;
  std::string& email;
  std::optional<plattform::Error> problem;  // worded in `lang` with the kit's account texts
};
std::optional<AccountCommand> sign_in(const SignIn& in);
// The command an address asks for: UseEmail with it trimmed, only when it holds an "@".
std::optional<AccountCommand> use_email(std::string_view address);

// The first-load card's content.
struct FirstLoad {
  const std::optional<backend::Error>& error;
  Lang lang = Lang::De;
  bool account_host = false;
  std::function<std::string(const backend::Error&)> words;
};
struct FirstLoadAsked {
  bool again = false;
  bool sign_out = false;
};
FirstLoadAsked first_load(const FirstLoad& in);

}  // namespace postiva::ui::shell
