// The three parts of Postiva's catalogue, in the order of the views that use them; text.cpp
// joins them into one table.
#pragma once

#include <span>
#include <string_view>

#include "plattform/catalogue.h"

namespace postiva::ui::text {

// A row whose English text is its key.
constexpr plattform::TextRow row(std::string_view key, std::string_view de, std::string_view tr, std::string_view pl) {
  return {key, de, key, tr, pl};
}

// Folders, dates, the list, menus, notices, sidebar, sign-in and service messages (124 rows).
std::span<const plattform::TextRow> mail_rows() noexcept;
// Reading pane and mail editor (90 rows).
std::span<const plattform::TextRow> reading_rows() noexcept;
// Calendar, settings and connecting a mailbox (154 rows).
std::span<const plattform::TextRow> calendar_rows() noexcept;
// The settings window's own sentences (5 rows).
std::span<const plattform::TextRow> settings_rows() noexcept;
// The event editor's questions (7 rows).
std::span<const plattform::TextRow> editor_rows() noexcept;

}  // namespace postiva::ui::text
