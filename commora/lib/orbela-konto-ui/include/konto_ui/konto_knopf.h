// The account button of a title band: an avatar that names the account on hover and opens a
// menu with the account header and the actions that fit the account status.
#pragma once

#include <optional>
#include <string>

#include "konto_ui/draw.h"
#include "konto_ui/seite.h"

namespace plattform::gui {
class Context;
}

namespace konto_ui {

// "Account: …" with the shown name, "Not signed in" or "Signing in…".
std::string account_hover_text(const PageInfo& info);
// The avatar's diameter for a band height: h − 6 limited to 16…24.
float account_avatar_diameter(float band_height);
// Whether the popup shows the sign-in form (and so closes only on clicks outside it).
bool popup_shows_form(const PageInfo& info);

// Draws the button (h + 4 wide, h high) and, while open, its menu; the chosen action in the
// frame of the choice. `ctx`, when given, keeps the form's spinner turning.
std::optional<AccountAction> title_bar_button(const PageInfo& info, const look::Palette& palette, float band_height,
                                              plattform::gui::Context* ctx = nullptr);

}  // namespace konto_ui
