// Initials and avatar colours with ICU's root-locale case mapping (never Turkish rules by
// accident), and the avatar painter.
#include "konto_ui/avatar.h"

#include <imgui/imgui.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "konto_ui/fonts.h"
#include "plattform/gui/painter.h"
#include "plattform/text/utf.h"

namespace konto_ui {

namespace gui = plattform::gui;
namespace pt = plattform::text;

namespace {

bool is_space(char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0; }

bool is_alnum(char32_t c) {
  auto ch = static_cast<UChar32>(c);
  if (u_hasBinaryProperty(ch, UCHAR_ALPHABETIC)) return true;
  auto type = u_charType(ch);
  return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

std::u32string trim(std::u32string s) {
  size_t b = 0, e = s.size();
  while (b < e && is_space(s[b])) ++b;
  while (e > b && is_space(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Full case mapping in the root locale; `upper` or lower.
std::string map_case(std::u32string_view chars, bool upper) {
  std::u16string src;
  for (char32_t c : chars) {
    if (c >= 0x10000) {
      src.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      src.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      src.push_back(static_cast<char16_t>(c));
    }
  }
  std::u16string out(src.size() * 3 + 4, u'\0');
  UErrorCode err = U_ZERO_ERROR;
  auto* dst = reinterpret_cast<UChar*>(out.data());
  const auto* s = reinterpret_cast<const UChar*>(src.data());
  int32_t n = upper ? u_strToUpper(dst, static_cast<int32_t>(out.size()), s, static_cast<int32_t>(src.size()), "", &err)
                    : u_strToLower(dst, static_cast<int32_t>(out.size()), s, static_cast<int32_t>(src.size()), "", &err);
  if (U_FAILURE(err)) return pt::encode_utf8(chars);
  out.resize(static_cast<size_t>(n));
  std::string utf8;
  for (size_t i = 0; i < out.size(); ++i) {
    char32_t c = out[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < out.size()) c = 0x10000 + ((c - 0xD800) << 10) + (out[++i] - 0xDC00);
    plattform::append_utf8(utf8, c);
  }
  return utf8;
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
  std::u32string n = trim(pt::decode_utf8(name));
  std::vector<std::u32string> words;
  if (!n.empty()) {
    words = split(n, is_space);
  } else {
    std::u32string local = pt::decode_utf8(email.substr(0, std::min(email.find('@'), email.size())));
    words = split(local, [](char32_t c) { return c == U'.' || c == U'_' || c == U'-' || c == U'+'; });
  }
  std::erase_if(words, [](const std::u32string& w) { return first_alnum(w) == 0; });
  if (words.empty()) return "?";
  std::u32string letters{first_alnum(words.front())};
  if (words.size() >= 2) letters.push_back(first_alnum(words.back()));
  return map_case(letters, true);
}

std::size_t avatar_colour_index(std::string_view email) {
  std::string key = map_case(trim(pt::decode_utf8(email)), false);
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

void paint_avatar(const Status& status, const draw::Palette& palette, float cx, float cy, float diameter) {
  gui::Painter p(ImGui::GetWindowDrawList());
  float r = diameter / 2;
  if (!status.signed_in()) {
    p.circle_filled({cx, cy}, r, palette.hover);
    p.circle_stroke({cx, cy}, r - 0.5f, palette.border, 1);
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
