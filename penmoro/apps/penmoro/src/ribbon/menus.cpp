// What the menus of the Insert, Design and Layout tabs read and queue, and the two pickers
// that change the document directly: the insert-table grid and the symbol grid.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "i18n/i18n.h"
#include "penmoro/editor/ids.h"
#include "icons/icons.h"
#include "look/widgets.h"
#include "ribbon/ribbon.h"

namespace ribbon {

namespace {

constexpr float CM = POINTS_PER_CM;

constexpr Paper PAPERS[] = {
    {"A4", penmoro::command::PAGE_A4, 21.0f, 29.7f},
    {"A5", penmoro::command::PAGE_A5, 14.8f, 21.0f},
    {"US Letter", penmoro::command::PAGE_LETTER, 21.59f, 27.94f},
    {"US Legal", penmoro::command::PAGE_LEGAL, 21.59f, 35.56f},
};

constexpr penmoro::doc::Rgb PAGE_COLOURS[] = {
    {0xFF, 0xFF, 0xFF}, {0xFA, 0xF5, 0xE6}, {0xFD, 0xF0, 0xE6}, {0xFB, 0xE9, 0xEE}, {0xEE, 0xE9, 0xF6},
    {0xE6, 0xEF, 0xFA}, {0xE4, 0xF4, 0xF4}, {0xE8, 0xF4, 0xE6}, {0xF2, 0xF2, 0xF2}, {0xDF, 0xDF, 0xDF},
};

constexpr std::string_view PRESETS[] = {"ENTWURF", "VERTRAULICH", "MUSTER", "DRINGEND", "KOPIE"};

constexpr std::string_view SYMBOLS[] = {
    "€", "£", "$", "¥", "¢", "§", "¶", "©", "®", "™", "°", "±", "×", "÷", "≈", "≠", "≤", "≥", "∞", "µ", "½",
    "¼", "¾", "„", "“", "”", "‚", "‘", "’", "«", "»", "‹", "›", "–", "…", "•", "·", "→", "←", "↑", "↓",
    "✓", "✗", "ä", "ö", "ü", "Ä", "Ö", "Ü", "ß", "ẞ", "é", "è", "ê", "à", "â", "ç", "ñ", "å", "ø", "æ", "œ",
};

constexpr float CELL = 17;      // a picker square and the gap after it
constexpr float STRIP = 22;     // the caption strip above the squares
constexpr int COLUMNS = 10, ROWS = 8;

int clamp_cell(float offset, int count) {
  return std::min(std::max(static_cast<int>(std::floor(offset / CELL)), 0), count - 1) + 1;
}

}  // namespace

std::optional<penmoro::doc::Align> page_number_position(const penmoro::doc::Doc& d) {
  for (const penmoro::doc::Para& p : d.footer)
    for (const penmoro::doc::Run& r : p.runs)
      if (r.field == penmoro::doc::FieldKind::Page) return p.align;
  return std::nullopt;
}

std::span<const Paper> papers() { return PAPERS; }

bool paper_ticked(const Paper& p, float width, float height) {
  const float s = std::min(width, height) / CM, l = std::max(width, height) / CM;
  if (std::fabs(s - p.short_cm) >= 0.05f) return false;
  // Letter and Legal share their width; 30 cm of length lies between them.
  if (p.id == penmoro::command::PAGE_LETTER) return l <= 30;
  if (p.id == penmoro::command::PAGE_LEGAL) return l > 30;
  return true;
}

std::span<const penmoro::doc::Rgb> page_colours() { return PAGE_COLOURS; }

std::string colour_command(penmoro::doc::Rgb c) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", c.r, c.g, c.b);
  return std::string(penmoro::command::PAGE_COLOR_PREFIX) + hex;
}

std::span<const std::string_view> watermark_presets() { return PRESETS; }

GridSize picker_hover(ImVec2 offset) {
  return {clamp_cell(offset.y - STRIP, ROWS), clamp_cell(offset.x, COLUMNS)};
}

std::string picker_caption(std::optional<GridSize> hover) {
  if (!hover) return std::string(i18n::t("Insert Table"));
  return std::to_string(hover->columns) + " × " + std::to_string(hover->rows) + " " + std::string(i18n::t("Table"));
}

std::optional<GridSize> table_picker(plattform::gui::Context&, const look::Palette& l) {
  const bool clicked = ImGui::InvisibleButton("table-picker", PICKER_SIZE);
  const look::Response hit = look::last_response();
  const ImVec2 o = ImGui::GetItemRectMin();
  std::optional<GridSize> hover;
  if (hit.hovered) {
    const ImVec2 m = ImGui::GetMousePos();
    hover = picker_hover({m.x - o.x, m.y - o.y});
  }
  look::note("table-picker", o, ImGui::GetItemRectMax());
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const std::string caption = picker_caption(hover);
  const float w = icons::text_width(caption, 12.5f, false);
  icons::text(dl, caption, {o.x + 2 + w / 2, o.y + 10}, 12.5f, l.text.to_im(), false);
  for (int r = 0; r < ROWS; ++r) {
    for (int c = 0; c < COLUMNS; ++c) {
      const bool marked = hover && c < hover->columns && r < hover->rows;
      const ImVec2 min{o.x + 1 + CELL * c, o.y + STRIP + CELL * r};
      const ImVec2 max{min.x + 14, min.y + 14};
      dl->AddRectFilled(min, max, (marked ? l.accent_tint : l.surface).to_im(), 2);
      dl->AddRect(min, max, (marked ? l.accent : l.line).to_im(), 2, 0, 1);
    }
  }
  if (clicked && hover) return hover;
  return std::nullopt;
}

std::span<const std::string_view> symbols() { return SYMBOLS; }

std::optional<std::string> symbol_picker(const look::Palette& l) {
  std::optional<std::string> chosen;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {2, 2});
  ImGui::PushID("symbols");
  ImDrawList* dl = ImGui::GetWindowDrawList();
  for (std::size_t i = 0; i < std::size(SYMBOLS); ++i) {
    if (i % 10 != 0) ImGui::SameLine();
    ImGui::PushID(static_cast<int>(i));
    const bool clicked = ImGui::InvisibleButton("symbol", {26, 26});
    const look::Response hit = look::last_response();
    ImGui::PopID();
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    if (hit.hovered) dl->AddRectFilled(min, max, l.hover.to_im(), 4);
    icons::text(dl, SYMBOLS[i], {(min.x + max.x) / 2, (min.y + max.y) / 2}, 15, l.text.to_im(), false);
    look::note("symbol:" + std::string(SYMBOLS[i]), min, max);
    if (clicked) chosen = std::string(SYMBOLS[i]);
  }
  ImGui::PopID();
  ImGui::PopStyleVar();
  return chosen;
}

}  // namespace ribbon
