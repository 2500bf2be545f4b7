// What a program hands to the account pages each frame and what they hand back, and the
// drawing helpers the pages share: headings, paragraphs, menu rows and the brand mark.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <imgui/imgui.h>

#include "konto/konto.h"
#include "konto_ui/draw.h"
#include "konto_ui/text.h"

namespace konto_ui {

using konto::Status;

namespace hint {
struct PlatformApp {};
struct NoOrigin {};
struct LookingUp {};
struct Choices {
  std::vector<std::string> names;
};
struct Company {
  std::string name;
  std::string code;
};
}  // namespace hint
using SignInHint = std::variant<hint::PlatformApp, hint::NoOrigin, hint::LookingUp, hint::Choices, hint::Company>;

struct PageInfo {
  std::optional<ImTextureID> icon;
  std::string program_name;
  std::string version;
  Status status;
  SignInHint sign_in_hint = hint::NoOrigin{};
  std::optional<std::string> problem;  // an English key of the account texts
  bool cloud_available = true;
  std::uint8_t appearance = 0;  // 0 system, 1 light, 2 dark
  text::Lang language = text::Lang::De;
};

namespace action {
struct SignIn {};
struct UseEmail {
  std::string email;  // trimmed
};
struct ChooseCompany {
  std::size_t index = 0;
};
struct CancelSignIn {};
struct SignInWithBrowser {};
struct SignOut {};
struct SwitchAccount {};
struct SetAppearance {
  std::uint8_t appearance = 0;
};
struct ShowAbout {};
struct OpenAccountSettings {};
}  // namespace action
using AccountAction = std::variant<action::SignIn, action::UseEmail, action::ChooseCompany, action::CancelSignIn,
                                   action::SignInWithBrowser, action::SignOut, action::SwitchAccount,
                                   action::SetAppearance, action::ShowAbout, action::OpenAccountSettings>;

// The caller's slot: empty at the start of each frame; each control that fires replaces it,
// so the later of two in drawing order wins.
using ActionSlot = std::optional<AccountAction>;

// Semibold 15 in `colour`, wrapped at the column edge; then 12 points of space.
void section_heading(plattform::gui::Color colour, std::string_view text);
// Regular at `size` in `muted`, wrapped to the available width.
void paragraph(const look::Palette& palette, std::string_view text, float size);
// A full-width entry, at least 120 wide and 30 high.
draw::Response menu_row(const look::Palette& palette, std::string_view text, bool bold);

// The brand mark's shared measures for a square of side `side`.
struct LogoMetrics {
  float radius = 0;
  float outline = 0;
};
LogoMetrics logo_metrics(float side);
// Paints the brand mark into the square `rect`; reserves no space.
void paint_logo(ImDrawList* list, plattform::gui::Rect rect);

}  // namespace konto_ui
