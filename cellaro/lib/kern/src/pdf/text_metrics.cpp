// Text measuring of the standard Helvetica fonts: the WinAnsi code of a character, the
// advance widths of the codes 32 to 255, and the width of a text with the euro gap.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "pdf/fonts.h"
#include "pdf/pdf_internal.h"
#include "plattform/utf8.h"

namespace cellaro::kern::pdf {
namespace {

// Helvetica and Helvetica-Bold (the metric-compatible Nimbus Sans AFM files), read through
// the WinAnsi code; codes without a character are 0. A test derives them again.
constexpr std::array<std::uint16_t, 224> REGULAR{
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584, 0,
    556, 0, 222, 556, 333, 1000, 556, 556, 333, 1000, 667, 333, 1000, 0, 611, 0,
    0, 222, 222, 333, 333, 350, 556, 1000, 333, 1000, 500, 333, 944, 0, 500, 667,
    278, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556, 584, 333, 737, 333,
    400, 584, 333, 333, 333, 556, 537, 278, 333, 333, 365, 556, 834, 834, 834, 611,
    667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 500, 556, 556, 556, 556, 278, 278, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 584, 611, 556, 556, 556, 556, 500, 556, 500,
};
constexpr std::array<std::uint16_t, 224> BOLD{
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584, 0,
    556, 0, 278, 556, 500, 1000, 556, 556, 333, 1000, 667, 333, 1000, 0, 611, 0,
    0, 278, 278, 500, 500, 350, 556, 1000, 333, 1000, 556, 333, 944, 0, 500, 667,
    278, 333, 556, 556, 556, 556, 280, 556, 333, 737, 370, 556, 584, 333, 737, 333,
    400, 584, 333, 333, 333, 611, 556, 278, 333, 333, 365, 556, 834, 834, 834, 611,
    722, 722, 722, 722, 722, 722, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    556, 556, 556, 556, 556, 556, 889, 556, 556, 556, 556, 556, 278, 278, 278, 278,
    611, 611, 611, 611, 611, 611, 611, 584, 611, 611, 611, 611, 611, 556, 611, 556,
};

// Windows-1252 codes of the characters outside Latin-1 that it holds.
struct Extra {
  char32_t c;
  std::uint8_t code;
};
constexpr Extra EXTRA[] = {
    {0x0152, 140}, {0x0153, 156}, {0x0160, 138}, {0x0161, 154}, {0x0178, 159}, {0x017D, 142},
    {0x017E, 158}, {0x0192, 131}, {0x02C6, 136}, {0x02DC, 152}, {0x2013, 150}, {0x2014, 151},
    {0x2018, 145}, {0x2019, 146}, {0x201A, 130}, {0x201C, 147}, {0x201D, 148}, {0x201E, 132},
    {0x2020, 134}, {0x2021, 135}, {0x2022, 149}, {0x2026, 133}, {0x2030, 137}, {0x2039, 139},
    {0x203A, 155}, {0x20AC, 128}, {0x2122, 153}, {0x2212, 45},
};

constexpr std::uint8_t EURO = 128;

}  // namespace

std::uint8_t win(char32_t c) noexcept {
  if ((c >= 32 && c <= 126) || (c >= 160 && c <= 255)) return static_cast<std::uint8_t>(c);
  if (c == 9 || (c >= 0x2002 && c <= 0x200A) || c == 0x202F) return 32;
  for (const Extra& e : EXTRA)
    if (e.c == c) return e.code;
  return 63;
}

bool wants_extra(char32_t c) noexcept {
  return c >= 160 && c != 0xFFFD && !(c >= 0xD800 && c <= 0xDFFF) && win(c) == '?';
}

const std::array<std::uint16_t, 224>& widths(bool bold) noexcept { return bold ? BOLD : REGULAR; }

Width width(std::string_view text, bool bold, float size) noexcept {
  const auto& table = widths(bold);
  std::uint32_t sum = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t c = plattform::next_char(text, i);
    std::uint8_t code = win(c);
    if (code == '?' && wants_extra(c)) {
      if (auto g = extra_glyph(c, bold ? 1 : 0)) {
        sum += g->width;
        continue;
      }
    }
    sum += table[code - 32];
    if (code == EURO && i < text.size()) sum += 188;
  }
  return {size * static_cast<float>(sum) / 1000.0f, sum};
}

std::vector<std::size_t> euro_ends(std::string_view text) {
  std::vector<std::size_t> ends;
  std::size_t i = 0;
  while (i < text.size()) {
    if (plattform::next_char(text, i) == 0x20AC && i < text.size()) ends.push_back(i);
  }
  return ends;
}

}  // namespace cellaro::kern::pdf
