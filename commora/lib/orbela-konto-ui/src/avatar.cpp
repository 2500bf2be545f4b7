// Initials and avatar colours with ICU's root-locale case mapping (never Turkish rules by
// accident), and the avatar painter.
#include "konto_ui/avatar.h"

#include <imgui/imgui.h>
#include <unicode/uchar.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "konto_ui/fonts.h"
#include "plattform/chars.h"
#include "plattform/gui/painter.h"
#include "plattform/text/utf.h"

namespace konto_ui {

namespace gui = plattform::gui;
namespace pt = plattform::text;

namespace {

bool is_alnum(char32_t c) {
  auto ch = static_cast<UChar32>(c);
  if (u_hasBinaryProperty(ch, UCHAR_ALPHABETIC)) return true;
  auto type = u_charType(ch);
  return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

std::vector<std::u32string> split(const std::u32string& s, auto is_separator) {
  std::vector<std::u32string> words;
  std::u32string cur;
  for (char32_t c : s) {
    if (is_separator(c)) {
      if (!cur.empty()) words.push_back(std::move(cur));
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) words.push_back(std::move(cur));
  return words;
}

char32_t first_alnum(const std::u32string& w) {
  for (char32_t c : w)
    if (is_alnum(c)) return c;
  return 0;
}

}  // namespace

std::string initials(std::string_view name, std::string_view email) {
  const std::u32string decoded = pt::decode_utf8(name);
  const std::u32string n(plattform::trim(std::u32string_view(decoded)));
  std::vector<std::u32string> words;
  if (!n.empty()) {
    words = split(n, [](char32_t c) { return plattform::unicode_space(c); });
  } else {
    std::u32string local = pt::decode_utf8(email.substr(0, std::min(email.find('@'), email.size())));
    words = split(local, [](char32_t c) { return c == U'.' || c == U'_' || c == U'-' || c == U'+'; });
  }
  std::erase_if(words, [](const std::u32string& w) { return first_alnum(w) == 0; });
  if (words.empty()) return "?";
  std::u32string letters{first_alnum(words.front())};
  if (words.size() >= 2) letters.push_back(first_alnum(words.back()));
  return pt::encode_utf8(plattform::to_upper(std::u32string_view(letters)));
}

std::size_t avatar_colour_index(std::string_view email) {
  std::string key = plattform::to_lower(plattform::repair_utf8(plattform::trim(email)));
  if (key.empty()) return 5;
  std::uint32_t h = 2166136261u;
  for (unsigned char c : key) h = (h ^ c) * 16777619u;
  return h % 8;
}

PlaceholderFigure placeholder_figure(float diameter) {
  float w = diameter / 2 * 0.62f;
  return {w * 0.36f, std::max(w * 0.13f, 1.2f)};
}

float initials_font_size(std::string_view letters, float diameter) {
  return diameter * (pt::char_count(letters) < 2 ? 0.46f : 0.39f);
}

void paint_avatar(const Status& status, const look::Palette& palette, float cx, float cy, float diameter) {
  gui::Painter p(ImGui::GetWindowDrawList());
  float r = diameter / 2;
  if (!status.signed_in()) {
    p.circle_filled({cx, cy}, r, palette.hover);
    p.circle_stroke({cx, cy}, r - 0.5f, palette.line, 1);
    PlaceholderFigure fig = placeholder_figure(diameter);
    float w = r * 0.62f;
    float s = palette.muted.a == 0 ? 0 : fig.stroke;
    p.circle_stroke({cx, cy - w * 0.38f}, fig.head_radius, palette.muted, s);
    ImVec2 pts[17];
    for (int k = 0; k <= 16; ++k) {
      float a = static_cast<float>(k) * std::numbers::pi_v<float> / 16;
      pts[k] = {cx - 0.68f * w * std::cos(a), cy + 0.78f * w - 0.62f * w * std::sin(a)};
    }
    if (s > 0) p.list()->AddPolyline(pts, 17, palette.muted.to_im(), ImDrawFlags_None, s);
    return;
  }
  p.circle_filled({cx, cy}, r, AVATAR_COLOURS[avatar_colour_index(status.account.email)]);
  std::string letters = initials(status.account.name, status.account.email);
  float size = initials_font_size(letters, diameter);
  ImFont* font = fonts::im_font(fonts::semibold(size));
  if (font == nullptr) return;
  ImVec2 ext = font->CalcTextSizeA(size, 1e9f, 0, letters.data(), letters.data() + letters.size());
  p.text({cx - ext.x / 2, cy - ext.y / 2}, gui::Color::rgb(255, 255, 255), letters, size, font);
}

}  // namespace konto_ui
