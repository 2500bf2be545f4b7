// The account page of a settings window: the user's account with the sign-in card, the
// appearance choice and the connected service beside the product information. It changes
// nothing itself; what the user asks for comes back as one AccountAction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "konto_ui/draw.h"
#include "konto_ui/seite.h"

namespace plattform::gui {
class Context;
}

namespace konto_ui {

// The wide layout (two columns with a divider) needs 440 + 40 + 1 + 40 + 380 points.
inline constexpr float WIDE_PAGE_WIDTH = 901;
inline bool wide_layout(float available) { return available >= WIDE_PAGE_WIDTH; }

// "Tarvolo Theme" in the page language.
std::string theme_heading(text::Lang lang);

// The connected-services card's second line and its connection state.
std::string services_subtitle(const PageInfo& info);
struct ConnectionState {
  std::string_view text;
  bool connected = false;  // drawn in the accent colour
};
ConnectionState connection_state(const PageInfo& info);

// A box showing the current option's label with a list of options under it; the picked
// value only when it differs from `current`. The list stays open under `id`.
struct ChoiceOption {
  std::uint8_t value = 0;
  std::string label;
};
std::optional<std::uint8_t> choice_box(const look::Palette& palette, float width, std::string_view id,
                                       const std::vector<ChoiceOption>& options, std::uint8_t current);
// The label the box shows for `current` (empty when no option has that value).
std::string_view choice_label(const std::vector<ChoiceOption>& options, std::uint8_t current);

// The left column, 440 points wide.
void account_section(const PageInfo& info, const look::Palette& palette, ActionSlot& slot,
                     plattform::gui::Context* ctx = nullptr);

// The whole page; `ctx`, when given, keeps the e-mail form's spinner turning.
std::optional<AccountAction> page(const PageInfo& info, const look::Palette& palette,
                                  plattform::gui::Context* ctx = nullptr);

}  // namespace konto_ui
