// The account button of the toolbar and the account panel below it: sign-in pages while
// signed out, the cloud actions once signed in. They return what the user asked for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "konto/konto.h"
#include "orbela/orbela.h"
#include "plattform/gui/basics.h"
#include "theme/theme.h"

namespace orbela {

// What the button and the panel show in a frame.
struct PanelView {
  konto::Status status{};
  std::vector<std::string> companies{};  // a company choice pending
  bool configured = false;  // this computer names the service (ORBELA_SERVER): sign in there
  bool looking_up = false;               // a company lookup runs
  std::optional<std::string> problem{};  // the account's own problem text
  std::optional<std::string> last_error{};
  std::optional<std::string> last_saved{};
  bool fremd = false;  // the document is someone else's shared file
  bool busy = false;
  bool panel_open = false;
  theme::Look look = theme::Look::System;
};

// What the user asked in a frame.
struct PanelAsked {
  std::optional<Job> job{};
  bool toggle = false;  // the button was clicked
  bool close = false;   // a press outside the panel and the button
  bool open = false, save = false, share = false;
  bool need_address = false;  // "Anmelden" with an empty address field
};

// Initials from the name, else from the address's part before the at sign: the first
// characters of the first two words, nothing when there are none. The button's own rule;
// konto_ui::initials (first and last word, "?") is the account panels' avatar.
std::string initials(std::string_view name, std::string_view email);

// The hover text of the button.
std::string button_tip(const konto::Status& status);

// Draws the 26 by 26 button at `button` and, while open, the panel; `email` is the panel's
// e-mail field.
PanelAsked account_button(const PanelView& view, std::string& email, plattform::gui::Rect button);

// The panel alone (the button calls it while the panel is open).
PanelAsked account_panel(const PanelView& view, std::string& email, plattform::gui::Rect button);

}  // namespace orbela
