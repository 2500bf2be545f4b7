// Text measuring: the WinAnsi mapping, the width tables (derived again from the AFM files
// of the metric-compatible fonts when they are installed) and the euro gap.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "cellaro/kern/pdf.h"
#include "testsupport/needs.h"

namespace cellaro::kern::pdf {
namespace {

TEST(PdfWin, MapsCharactersToWinAnsiCodes) {
  struct Case {
    char32_t c;
    std::uint8_t code;
  };
  const Case cases[] = {
      {U'A', 65},     {U' ', 32},      {U'~', 126},     {0x7F, 63},     {0x80, 63},
      {0x9F, 63},     {0xA0, 160},     {U'é', 233},     {U'ÿ', 255},    {U'\t', 32},
      {U'\n', 63},    {0x2002, 32},    {0x200A, 32},    {0x202F, 32},   {0x2000, 63},
      {U'€', 128},    {U'Œ', 140},     {U'œ', 156},     {U'Š', 138},    {U'š', 154},
      {U'Ÿ', 159},    {U'Ž', 142},     {U'ž', 158},     {U'ƒ', 131},    {0x02C6, 136},
      {0x02DC, 152},  {U'–', 150},     {U'—', 151},     {U'‘', 145},    {U'’', 146},
      {U'‚', 130},    {U'“', 147},     {U'”', 148},     {U'„', 132},    {U'†', 134},
      {U'‡', 135},    {U'•', 149},     {U'…', 133},     {U'‰', 137},    {U'‹', 139},
      {U'›', 155},    {U'™', 153},     {0x2212, 45},    {U'→', 63},     {U'ğ', 63},
      {U'ł', 63},     {0x1F600, 63},   {0, 63},
  };
  for (const Case& c : cases) EXPECT_EQ(win(c.c), c.code) << std::hex << std::uint32_t(c.c);
}

TEST(PdfWidth, WorkedExamples) {
  struct Case {
    const char* text;
    bool bold;
    float size;
    std::uint32_t thousandths;
  };
  const Case cases[] = {
      {"12 €", false, 10, 1946},  // the final euro sign gets no gap
      {"€ 5", false, 10, 1578},   // 556 + 278 + 556 + 188
      {"→", false, 10, 1000},     // set in the embedded Liberation Sans
      {"\x01", false, 10, 556},   // a control character is written and measured as "?"
      {"#", false, 12, 556},
      {"", false, 12, 0},
      {"Wi", true, 10, 944 + 278},
      {"\x80", false, 10, 556},   // a stray byte reads as "?"
  };
  for (const Case& c : cases) {
    Width w = width(c.text, c.bold, c.size);
    EXPECT_EQ(w.thousandths, c.thousandths) << c.text;
    EXPECT_FLOAT_EQ(w.points, c.size * c.thousandths / 1000.0f) << c.text;
  }
  EXPECT_FLOAT_EQ(width("12 €", false, 10).points, 19.46f);
  EXPECT_FLOAT_EQ(width("#", false, 12).points, 6.672f);
}

TEST(PdfWidth, EuroEndsAreOffsetsBehindInnerEuroSigns) {
  EXPECT_EQ(euro_ends("5 €"), std::vector<std::size_t>{});
  EXPECT_EQ(euro_ends("Preis 5 € netto"), std::vector<std::size_t>{11});
  EXPECT_EQ(euro_ends("€€"), std::vector<std::size_t>{3});
  EXPECT_EQ(euro_ends("ab"), std::vector<std::size_t>{});
}

TEST(PdfWidth, TablesHoldTheFixedEntries) {
  for (bool bold : {false, true}) {
    const auto& t = widths(bold);
    for (int code : {127, 129, 141, 143, 144, 157}) EXPECT_EQ(t[code - 32], 0) << code;
    EXPECT_EQ(t[128 - 32], 556);
    EXPECT_EQ(t[160 - 32], t[0]);      // no-break space as wide as space
    EXPECT_EQ(t[173 - 32], t[45 - 32]);  // soft hyphen as wide as hyphen
  }
}

// The WinAnsi glyph names of the codes 32 to 255; "" where the code has no character.
constexpr std::array<const char*, 224> GLYPHS{
    "space", "exclam", "quotedbl", "numbersign", "dollar", "percent", "ampersand", "quotesingle",
    "parenleft", "parenright", "asterisk", "plus", "comma", "hyphen", "period", "slash",
    "zero", "one", "two", "three", "four", "five", "six", "seven",
    "eight", "nine", "colon", "semicolon", "less", "equal", "greater", "question",
    "at", "A", "B", "C", "D", "E", "F", "G",
    "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W",
    "X", "Y", "Z", "bracketleft", "backslash", "bracketright", "asciicircum", "underscore",
    "grave", "a", "b", "c", "d", "e", "f", "g",
    "h", "i", "j", "k", "l", "m", "n", "o",
    "p", "q", "r", "s", "t", "u", "v", "w",
    "x", "y", "z", "braceleft", "bar", "braceright", "asciitilde", "",
    "Euro", "", "quotesinglbase", "florin", "quotedblbase", "ellipsis", "dagger", "daggerdbl",
    "circumflex", "perthousand", "Scaron", "guilsinglleft", "OE", "", "Zcaron", "",
    "", "quoteleft", "quoteright", "quotedblleft", "quotedblright", "bullet", "endash", "emdash",
    "tilde", "trademark", "scaron", "guilsinglright", "oe", "", "zcaron", "Ydieresis",
    "space", "exclamdown", "cent", "sterling", "currency", "yen", "brokenbar", "section",
    "dieresis", "copyright", "ordfeminine", "guillemotleft", "logicalnot", "hyphen", "registered", "macron",
    "degree", "plusminus", "twosuperior", "threesuperior", "acute", "mu", "paragraph", "periodcentered",
    "cedilla", "onesuperior", "ordmasculine", "guillemotright", "onequarter", "onehalf", "threequarters", "questiondown",
    "Agrave", "Aacute", "Acircumflex", "Atilde", "Adieresis", "Aring", "AE", "Ccedilla",
    "Egrave", "Eacute", "Ecircumflex", "Edieresis", "Igrave", "Iacute", "Icircumflex", "Idieresis",
    "Eth", "Ntilde", "Ograve", "Oacute", "Ocircumflex", "Otilde", "Odieresis", "multiply",
    "Oslash", "Ugrave", "Uacute", "Ucircumflex", "Udieresis", "Yacute", "Thorn", "germandbls",
    "agrave", "aacute", "acircumflex", "atilde", "adieresis", "aring", "ae", "ccedilla",
    "egrave", "eacute", "ecircumflex", "edieresis", "igrave", "iacute", "icircumflex", "idieresis",
    "eth", "ntilde", "ograve", "oacute", "ocircumflex", "otilde", "odieresis", "divide",
    "oslash", "ugrave", "uacute", "ucircumflex", "udieresis", "yacute", "thorn", "ydieresis",
};

std::map<std::string, int> afm_widths(const std::filesystem::path& path) {
  std::map<std::string, int> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("C ", 0) != 0) continue;
    std::istringstream ls(line);
    std::string tok, name;
    int wx = -1;
    while (ls >> tok) {
      if (tok == "WX") ls >> wx;
      if (tok == "N") ls >> name;
    }
    if (!name.empty() && wx >= 0) out.emplace(name, wx);
  }
  return out;
}

TEST(PdfWidth, TablesMatchTheAfmFiles) {
  const std::filesystem::path dir = "/usr/share/fonts/type1/urw-base35";
  for (bool bold : {false, true}) {
    auto path = dir / (bold ? "NimbusSans-Bold.afm" : "NimbusSans-Regular.afm");
    TESTSUPPORT_NEEDS(std::filesystem::exists(path)) << "no AFM file " << path;
    auto afm = afm_widths(path);
    ASSERT_GT(afm.size(), 200u);
    const auto& table = widths(bold);
    for (int code = 32; code < 256; ++code) {
      std::string glyph = GLYPHS[code - 32];
      int want = 0;
      if (!glyph.empty()) {
        ASSERT_TRUE(afm.count(glyph)) << glyph;
        want = afm[glyph];
      }
      EXPECT_EQ(table[code - 32], want) << "code " << code << " " << glyph << (bold ? " bold" : "");
    }
  }
}

}  // namespace
}  // namespace cellaro::kern::pdf
