// The notice band above the sheet and the status bar below it.
#include <imgui/imgui.h>

#include "chrome/chrome.h"
#include "chrome/draw.h"
#include "i18n/i18n.h"
#include "look/widgets.h"

namespace chrome {

namespace gui = plattform::gui;

namespace {

constexpr gui::Color DOT = gui::Color::rgb(217, 142, 4);

}  // namespace

float notice_height(std::string_view text) {
  float width = ImGui::GetCurrentContext() != nullptr ? ImGui::GetIO().DisplaySize.x : 0.0f;
  float wrap = std::max(120.0f, (width - 39) - 30);
  ImFont* f = draw::font(theme::Family::Regular, 12.0f);
  if (f == nullptr) return notice_height_for(1);
  ImVec2 size = draw::measure(f, 12.0f, text, wrap);
  int lines = static_cast<int>(size.y / 12.0f + 0.5f);
  return notice_height_for(lines);
}

bool notice(const Notice& shown, theme::Look look, Rect area) {
  const look::Palette& p = theme::palette(look, std::nullopt);
  const float L = area.min.x, T = area.min.y, R = area.max.x, B = area.max.y, M = (T + B) * 0.5f;
  gui::Painter pt = draw::painter();
  pt.line({L, T}, {R, T}, p.line, 0.5f);
  const Notice* n = &shown;
  pt.circle_filled({L + 18, M}, 4, DOT);

  ImFont* f = draw::font(theme::Family::Regular, 12.0f);
  float wrap = std::max(120.0f, (R - 39) - (L + 30));
  ImVec2 size = draw::measure(f, 12.0f, n->text, wrap);
  float shown_h = std::min(size.y, 36.0f);  // at most three lines fit the band
  gui::Rect label{{L + 30, M - shown_h * 0.5f}, {L + 30 + wrap, M + shown_h * 0.5f}};
  pt.list()->PushClipRect(label.min, {label.max.x, label.max.y + 1}, true);
  pt.list()->AddText(f, 12.0f, label.min, p.text.to_im(), n->text.data(), n->text.data() + n->text.size(), wrap);
  pt.list()->PopClipRect();
  if (!n->features.empty() && ImGui::IsMouseHoveringRect(label.min, label.max) && ImGui::IsWindowHovered()) {
    std::string lines;
    for (const std::string& feature : n->features) lines += (lines.empty() ? "" : "\n") + feature;
    look::tooltip(lines);
  }

  gui::Rect close{{R - 31, M - 11}, {R - 9, M + 11}};
  ImGui::SetCursorScreenPos(close.min);
  const look::ToolFills fills{.hovered = p.shade.to_im()};
  return look::tool_button("notice-close", close.size(), 5.0f, fills, false, false, [&](const look::Response&) {
           float cx = R - 20, cy = M;
           pt.line({cx - 4, cy - 4}, {cx + 4, cy + 4}, p.muted, 1.2f);
           pt.line({cx - 4, cy + 4}, {cx + 4, cy - 4}, p.muted, 1.2f);
         }).clicked;
}

namespace {

// The statistics read up to 400,000 cells: once per document state, not once per frame.
const std::string& status_right_memo(const cellaro::doc::Doc& d) {
  struct Memo {
    std::uint64_t doc = 0, recalcs = 0;
    std::size_t sheet = 0;
    cellaro::doc::Sel sel{};
    std::optional<plattform::Lang> lang;
    std::string text;
  };
  static Memo memo;
  const plattform::Lang lang = plattform::interface_lang();
  if (memo.doc != d.id || memo.recalcs != d.recalcs || memo.sheet != d.sheet || !(memo.sel == d.sel) ||
      memo.lang != lang)
    memo = Memo{d.id, d.recalcs, d.sheet, d.sel, lang, status_right(d)};
  return memo.text;
}

}  // namespace

void status(const cellaro::doc::Doc& d, std::string_view left, theme::Look look, Rect area) {
  const look::Palette& p = theme::palette(look, std::nullopt);
  const float L = area.min.x, T = area.min.y, R = area.max.x, B = area.max.y, M = (T + B) * 0.5f;
  gui::Painter pt = draw::painter();
  pt.line({L, T}, {R, T}, p.line, 0.5f);
  ImFont* f = draw::font(theme::Family::Regular, 11.5f);
  const std::string& right = status_right_memo(d);
  if (!right.empty()) {
    ImVec2 size = draw::measure(f, 11.5f, right);
    draw::text_mid(pt, R - 14 - size.x, M, p.muted, right, 11.5f, f);
  }
  draw::text_mid(pt, L + 14, M, p.faint, left, 11.5f, f);
}

}  // namespace chrome
