// The about window's painting: everything but the two buttons and the acknowledgements is
// painted at fixed places below the panel's top and fades in from its own start time.
#include "about/about.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "about/credits.h"
#include "slidora/i18n/i18n.h"
#include "look/items.h"
#include "plattform/gui/painter.h"

namespace about {

namespace gui = plattform::gui;

namespace {

const gui::Vec2 SMALL{420, 340};
const gui::Vec2 TALL{420, 520};

// A line of text whose top centre is at (cx, y); bold as the same text half a point apart.
void centred_text(gui::Painter& p, float cx, float y, std::string_view text, float size, gui::Color c, bool bold = false) {
  ImFont* font = ImGui::GetFont();
  const ImVec2 s = font->CalcTextSizeA(size, 1e9f, 0, text.data(), text.data() + text.size());
  const gui::Vec2 at{std::round(cx - s.x / 2), y};
  p.text(at, c, text, size, font);
  if (bold) p.text({at.x + 0.6f, at.y}, c, text, size, font);
}

// A plain button of at least `min` with the kit's look of the toolkit's buttons.
float button_width(std::string_view label, float min) {
  return std::max(min, ImGui::CalcTextSize(label.data(), label.data() + label.size()).x + 2 * ImGui::GetStyle().FramePadding.x);
}

bool about_button(std::string_view label, gui::Vec2 min) {
  const std::string text(label);
  const bool clicked = ImGui::Button(text.c_str(), {button_width(label, min.x), min.y});
  look::note_item(label, {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  return clicked;
}

}  // namespace

gui::Vec2 window_size(const About& a) { return a.credits ? TALL : SMALL; }

Colours colours(bool dark) {
  if (dark)
    return {gui::Color::rgb(0x2A, 0x2A, 0x2D), gui::Color::rgb(0xF2, 0xF2, 0xF4), gui::Color::rgb(0xA1, 0xA1, 0xA8),
            gui::Color::rgb(0x6E, 0x6E, 0x74), gui::Color::rgb(0x3A, 0x3A, 0x3E), gui::Color::rgb(0x32, 0x32, 0x36),
            gui::Color::rgb(0xF0, 0x9A, 0x40)};
  return {gui::Color::rgb(0xFF, 0xFF, 0xFF), gui::Color::rgb(0x1D, 0x1D, 0x1F), gui::Color::rgb(0x6E, 0x6E, 0x73),
          gui::Color::rgb(0xA1, 0xA1, 0xA6), gui::Color::rgb(0xDA, 0xDA, 0xDE), gui::Color::rgb(0xFF, 0xFF, 0xFF),
          gui::Color::rgb(0xD9, 0x82, 0x2B)};
}

double ease(double t) {
  const double c = std::clamp(t, 0.0, 1.0);
  return 1 - (1 - c) * (1 - c) * (1 - c);
}

gui::Color fade(gui::Color c, double f) {
  const auto ch = [f](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(v * f + 0.5, 0.0, 255.0)); };
  return gui::Color::premultiplied(ch(c.r), ch(c.g), ch(c.b), ch(c.a));
}

gui::Color text_colour(gui::Color c, double elapsed, double start) { return fade(c, ease((elapsed - start) * 2)); }

Circle glow(int i, double elapsed, gui::Color accent) {
  return {46 + 2.6f * static_cast<float>(i), fade(accent, (40 - i) * 0.0016 * ease(elapsed / 0.9))};
}

IconPlace icon_place(double elapsed, gui::Vec2 glow_centre) {
  const double c = ease(elapsed / 0.55);
  return {static_cast<float>(108 * (0.92 + 0.08 * c)),
          {glow_centre.x, static_cast<float>(glow_centre.y + 6 * (1 - c))},
          static_cast<std::uint8_t>(std::lround(255 * c))};
}

Asked paint(About& a, const Colours& c, gui::Rect panel, double elapsed) {
  Asked asked;
  const look::ItemScope scope("about");
  gui::Painter p(ImGui::GetWindowDrawList());
  const float cx = (panel.min.x + panel.max.x) / 2;
  const float top = panel.min.y;
  const gui::Vec2 centre{cx, top + 104};
  for (int i = 0; i < 40; ++i) {
    const Circle circle = glow(i, elapsed, c.accent);
    p.circle_filled(centre, circle.radius, circle.colour);
  }
  if (a.icon && a.icon->valid()) {
    const IconPlace at = icon_place(elapsed, centre);
    const float h = at.side / 2;
    p.image(a.icon->id(), {{at.centre.x - h, at.centre.y - h}, {at.centre.x + h, at.centre.y + h}}, {0, 0}, {1, 1},
            gui::Color::premultiplied(at.tint, at.tint, at.tint, at.tint));
  }
  const float name_y = top + 176;
  centred_text(p, cx, name_y, PROGRAM, 24, text_colour(c.text, elapsed, 0.1), true);
  const float version_y = name_y + 34;
  centred_text(p, cx, version_y, slidora::i18n::fill(slidora::i18n::t("Version {} ({})"), {VERSION, BUILD_DATE}), 12.5f,
          text_colour(c.text_dim, elapsed, 0.18));
  const float tagline_y = version_y + 22;
  centred_text(p, cx, tagline_y, slidora::i18n::t("Presentations for Zelmar Orbela"), 12.5f, text_colour(c.text_dim, elapsed, 0.22));
  const float hairline_y = tagline_y + 30;
  p.line({cx - 60, hairline_y}, {cx + 60, hairline_y}, text_colour(c.line, elapsed, 0.3), 0.7f);
  const float rights_y = hairline_y + 12;
  centred_text(p, cx, rights_y, slidora::i18n::t(RIGHTS), 11, text_colour(c.text_faint, elapsed, 0.3));

  // The two buttons side by side, centred; each at least as wide as the row asks for.
  const float row_y = rights_y + 26;
  const std::string_view toggle = slidora::i18n::t(a.credits ? "Hide Acknowledgements" : "Acknowledgements");
  const float row_w = button_width(toggle, 130) + ImGui::GetStyle().ItemSpacing.x + button_width(SITE_SHOWN, 100);
  ImGui::SetCursorScreenPos({std::round(cx - row_w / 2), row_y});
  if (about_button(toggle, {130, 24})) a.credits = !a.credits;
  ImGui::SameLine();
  if (about_button(SITE_SHOWN, {100, 24})) asked.site = true;

  if (a.credits) {
    const gui::Rect box{{panel.min.x + 24, row_y + 40}, {panel.max.x - 24, panel.max.y - 16}};
    p.rect_filled(box, c.control, 8);
    p.rect_stroke(box, c.line, 8, 0.5f);
    ImGui::SetCursorScreenPos({box.min.x + 10, box.min.y + 10});
    ImGui::PushStyleColor(ImGuiCol_ChildBg, IM_COL32(0, 0, 0, 0));
    if (ImGui::BeginChild("credits", {box.max.x - box.min.x - 20, box.max.y - box.min.y - 20}, false))
      credits_list(c.text, c.text_dim);
    ImGui::EndChild();
    ImGui::PopStyleColor();
    look::note_item("credits", box);
  }
  return asked;
}

}  // namespace about
