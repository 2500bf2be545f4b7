#include "gallery/gallery.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cstdlib>

#include "i18n/i18n.h"
#include "icons/icons.h"
#include "look/widgets.h"
#include "plattform/utf8.h"

namespace gallery {

namespace {

// A text whose top-left corner is at `at`.
void text_at(ImDrawList* dl, std::string_view s, ImVec2 at, float size, ImU32 c, bool bold = false) {
  const float w = icons::text_width(s, size, bold);
  icons::text(dl, s, {at.x + w / 2, at.y + size / 2}, size, c, bold);
}

// A sheet with the template's miniature page on it.
bool card(const look::Palette& look, const std::string& caption, std::uint32_t kind) {
  constexpr float W = CARD_WIDTH, H = CARD_HEIGHT, PAGE = PAGE_HEIGHT;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const bool clicked = ImGui::InvisibleButton("card", {W, H});
  const look::Response hit = look::last_response();
  const bool hover = hit.hovered;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  // A soft shadow, wider while the pointer is over the card.
  const float blur = hover ? 14 : 8;
  for (int i = 1; i <= 6; ++i) {
    const float g = blur * static_cast<float>(i) / 6;
    dl->AddRectFilled({at.x - g / 2, at.y + 2 - g / 2}, {at.x + W + g / 2, at.y + 2 + PAGE + g / 2},
                      IM_COL32(0, 0, 0, 45 / 6), 3 + g / 2);
  }
  dl->AddRectFilled(at, {at.x + W, at.y + PAGE}, IM_COL32_WHITE, 3);
  if (hover) dl->AddRect(at, {at.x + W, at.y + PAGE}, look.accent.to_im(), 3, 0, 2);
  for (const Mark& m : sketch(kind)) {
    const ImVec2 a{at.x + m.x, at.y + m.y}, b{a.x + m.w, a.y + m.h};
    switch (m.shape) {
      case Mark::Shape::Bar: dl->AddRectFilled(a, b, m.colour.to_im()); break;
      case Mark::Shape::Dot: dl->AddCircleFilled(a, m.w, m.colour.to_im(), 12); break;
      case Mark::Shape::Cell: dl->AddRect(a, b, m.colour.to_im(), 0, 0, 0.6f); break;
    }
  }
  icons::text(dl, caption, {at.x + W / 2, at.y + H - 12}, 12.5f, look.text.to_im(), false);
  return clicked;
}

// The sketches are built from lines of text 3 points high, 7 points apart.
constexpr float LINE = 3, STEP = 7, RIGHT = CARD_WIDTH - SKETCH_LEFT;

void bar(std::vector<Mark>& out, float x, float y, float w, float h, look::Color c) {
  out.push_back({Mark::Shape::Bar, x, y, w, h, c});
}

// `n` body lines from `y`, the last one short as a paragraph's end; returns the next free y.
float text_lines(std::vector<Mark>& out, float x, float y, int n) {
  for (int i = 0; i < n; ++i, y += STEP) bar(out, x, y, i == n - 1 ? (RIGHT - x) * 0.6f : RIGHT - x, LINE, SKETCH_TEXT);
  return y;
}

float title_bar(std::vector<Mark>& out, float y) {
  bar(out, SKETCH_LEFT, y, RIGHT - SKETCH_LEFT, 8, SKETCH_HEADING);
  return y + 8 + 8;
}

float heading(std::vector<Mark>& out, float y, float w) {
  bar(out, SKETCH_LEFT, y, w, 4, SKETCH_HEADING);
  return y + 4 + 5;
}

}  // namespace

std::vector<Mark> sketch(std::uint32_t kind) {
  std::vector<Mark> out;
  constexpr float L = SKETCH_LEFT;
  if (kind == 1) {
    // The sender's line over the address block, the date on the right, the subject, the text.
    bar(out, L, 24, 70, 2, SKETCH_SECONDARY);
    float y = 32;
    for (const float w : {52.0f, 60.0f, 44.0f, 48.0f}) {
      bar(out, L, y, w, LINE, SKETCH_SECONDARY);
      y += 6;
    }
    bar(out, RIGHT - 30, y + 4, 30, LINE, SKETCH_SECONDARY);
    y = heading(out, y + 14, 64);
    y = text_lines(out, L, y + 2, 4);
    y = text_lines(out, L, y + 3, 5);
    bar(out, L, y + 6, 40, LINE, SKETCH_SECONDARY);
  } else if (kind == 2) {
    float y = title_bar(out, 20);
    y = heading(out, y, 58);
    y = text_lines(out, L, y, 4);
    for (int i = 0; i < 3; ++i, y += STEP) {
      out.push_back({Mark::Shape::Dot, L + 3, y + LINE / 2, 1.6f, 0, SKETCH_SECONDARY});
      bar(out, L + 9, y, i == 1 ? 62 : 84, LINE, SKETCH_TEXT);
    }
    y = heading(out, y + 4, 46);
    text_lines(out, L, y, 5);
  } else if (kind == 3) {
    float y = title_bar(out, 20);
    // Date, place and who came, as a boxed table of two columns.
    constexpr float CELL_H = 11, SPLIT = 40;
    for (int r = 0; r < 4; ++r, y += CELL_H) {
      out.push_back({Mark::Shape::Cell, L, y, SPLIT, CELL_H, SKETCH_CELL_BORDER});
      out.push_back({Mark::Shape::Cell, L + SPLIT, y, RIGHT - L - SPLIT, CELL_H, SKETCH_CELL_BORDER});
      bar(out, L + 4, y + 4, 22, LINE, SKETCH_CELL_TEXT);
      bar(out, L + SPLIT + 4, y + 4, r % 2 ? 44 : 60, LINE, SKETCH_CELL_TEXT);
    }
    y += 8;
    for (int n = 0; n < 2; ++n) {
      y = heading(out, y, n ? 40 : 52);
      y = text_lines(out, L, y, 3) + 4;
    }
  }
  return out;
}

std::string home_short(std::string_view folder, const char* home) {
  if (home == nullptr || *home == '\0' || !plattform::valid_utf8(home)) return std::string(folder);
  const std::string_view h(home);
  std::string out;
  std::size_t i = 0;
  for (std::size_t j; (j = folder.find(h, i)) != std::string_view::npos; i = j + h.size()) {
    out.append(folder.substr(i, j - i));
    out += '~';
  }
  out.append(folder.substr(i));
  return out;
}

Shown shown(std::string_view path, const char* home) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {plattform::repair_utf8(path), ""};
  const std::string_view folder = slash == 0 ? std::string_view("/") : path.substr(0, slash);
  return {plattform::repair_utf8(path.substr(slash + 1)), plattform::repair_utf8(home_short(folder, home))};
}

std::optional<Answer> gallery(const look::Palette& look, const std::vector<std::string>& recent) {
  std::optional<Answer> answer;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  // Title 22 points bold, 40 points in, 20 points above the cards.
  ImGui::SetCursorPos({40, 40});
  text_at(dl, std::string(i18n::t("New Document")), ImGui::GetCursorScreenPos(), TITLE_SIZE, look.text.to_im(), true);
  ImGui::SetCursorPos({40, 40 + TITLE_SIZE + 20});
  // A template's number is also its sketch's kind.
  static constexpr const char* TEMPLATES[] = {"Blank Document", "Letter (DIN 5008)", "Report", "Minutes"};
  const float row_y = ImGui::GetCursorPosY();
  for (std::uint32_t n = 0; n < 4; ++n) {
    if (n > 0) ImGui::SameLine(0, 22);
    ImGui::PushID(static_cast<int>(n));
    if (card(look, std::string(i18n::t(TEMPLATES[n])), n)) answer = Template{n};
    ImGui::PopID();
  }
  ImGui::SameLine(0, 20);
  ImGui::SetCursorPosY(row_y);
  ImGui::BeginGroup();
  text_at(dl, std::string(i18n::t("Recent")), ImGui::GetCursorScreenPos(), 13, look.text.to_im(), true);
  ImGui::Dummy({1, 13 + 6});
  if (recent.empty()) {
    text_at(dl, std::string(i18n::t("No Recent Documents")), ImGui::GetCursorScreenPos(), 13, look.muted.to_im());
    ImGui::Dummy({1, 16});
  }
  const char* home = std::getenv("HOME");
  for (std::size_t i = 0; i < std::min(recent.size(), RECENT_SHOWN); ++i) {
    ImGui::PushID(static_cast<int>(i));
    const ImVec2 at = ImGui::GetCursorScreenPos();
    if (ImGui::InvisibleButton("recent", {300, 40})) answer = Recent{recent[i]};
    const look::Response hit = look::last_response();
    if (hit.hovered) dl->AddRectFilled(at, {at.x + 300, at.y + 40}, look.hover.to_im(), 6);
    const Shown s = shown(recent[i], home);
    text_at(dl, s.name, {at.x + 10, at.y + 7}, 13, look.text.to_im());
    text_at(dl, s.folder, {at.x + 10, at.y + 24}, 11, look.muted.to_im());
    ImGui::PopID();
  }
  ImGui::EndGroup();
  // Below the cards, or below a longer recent column.
  ImGui::SetCursorPosX(40);
  ImGui::Dummy({1, 24});
  ImGui::SetCursorPosX(40);
  if (ImGui::Button(std::string(i18n::t("Open…")).c_str())) answer = Open{};
  ImGui::SameLine();
  if (ImGui::Button(std::string(i18n::t("Cancel")).c_str()) || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false))
    answer = Close{};
  return answer;
}

}  // namespace gallery
