// Font discovery: office substitutes, weights and styles, variable fonts, fonts from bytes,
// fallback for missing characters, metrics, outlines and bitmaps.
#include "plattform/text/font.h"

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace plattform::text {
namespace {

std::vector<uint8_t> read_bytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TextFontTest : public ::testing::Test {
 protected:
  FontLibrary fonts;
};

TEST_F(TextFontTest, OfficeFamiliesGetMetricCompatibleSubstitutes) {
  struct Case {
    const char* asked;
    const char* used;
  } cases[] = {
      {"Calibri", "Carlito"},
      {"Cambria", "Caladea"},
      {"Arial", "Liberation Sans"},
      {"Helvetica", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},
      {"carlito", "Carlito"},
      {"DejaVu Sans", "DejaVu Sans"},
  };
  for (const Case& c : cases) {
    auto id = fonts.find(c.asked);
    ASSERT_TRUE(id) << c.asked;
    EXPECT_EQ(fonts.info(*id).family, c.used) << c.asked;
  }
  EXPECT_EQ(FontLibrary::substitute_for("TIMES NEW ROMAN"), "Liberation Serif");
  EXPECT_EQ(FontLibrary::substitute_for("Carlito"), "");
}

TEST_F(TextFontTest, WeightsAndStylesPickRealFaces) {
  for (const char* family : {"Carlito", "Caladea", "Liberation Serif", "DejaVu Sans"}) {
    const FaceInfo& bold = fonts.info(fonts.face(family, 700, false));
    EXPECT_GE(bold.weight, 600) << family;
    EXPECT_FALSE(bold.synthetic_bold) << family;
    const FaceInfo& italic = fonts.info(fonts.face(family, 400, true));
    EXPECT_TRUE(italic.italic) << family;
    EXPECT_FALSE(italic.synthetic_slant) << family;
    EXPECT_NE(fonts.face(family, 700, true), fonts.face(family, 400, false)) << family;
  }
}

TEST_F(TextFontTest, MissingItalicIsSlantedSynthetically) {
  FaceId id = fonts.face("Noto Sans Hebrew", 400, true);
  EXPECT_TRUE(fonts.info(id).synthetic_slant);
  // The slant shows in the outline: the top of 'ו' moves right against the upright face.
  FaceId upright = fonts.face("Noto Sans Hebrew", 400, false);
  uint32_t g = fonts.glyph_index(id, U'\u05D5');
  ASSERT_NE(g, 0u);
  auto top_x = [](const Outline& o) {
    float best_y = 1e9f, x = 0;
    for (auto p : o.points) {
      if (p.y < best_y) best_y = p.y, x = p.x;
    }
    return x;
  };
  EXPECT_GT(top_x(fonts.outline(id, g, 100)), top_x(fonts.outline(upright, g, 100)) + 5);
}

TEST_F(TextFontTest, VariableFontsSetTheWeightAxis) {
  // Loaded from its file under a family of its own: static Inter faces may be installed too.
  auto bytes = read_bytes("/usr/share/fonts/truetype/inter-vf/Inter.var.ttf");
  ASSERT_FALSE(bytes.empty()) << "fonts-inter-variable is not installed";
  ASSERT_TRUE(fonts.add_font_bytes(std::move(bytes), "Inter Variabel"));
  FaceId regular = fonts.face("Inter Variabel", 400);
  FaceId semibold = fonts.face("Inter Variabel", 650);
  FaceId black = fonts.face("Inter Variabel", 900);
  ASSERT_TRUE(fonts.info(semibold).variable);
  EXPECT_EQ(fonts.info(semibold).weight, 650);
  uint32_t w = fonts.glyph_index(regular, 'W');
  float a400 = fonts.advance(regular, w, 100), a650 = fonts.advance(semibold, w, 100),
        a900 = fonts.advance(black, w, 100);
  EXPECT_LT(a400, a650);
  EXPECT_LT(a650, a900);
  // The rendered stems get heavier too.
  auto ink = [&](FaceId f) {
    GlyphBitmap b = fonts.rasterize(f, fonts.glyph_index(f, 'l'), 40, 0);
    long sum = 0;
    for (uint8_t v : b.coverage) sum += v;
    return sum;
  };
  EXPECT_LT(ink(regular) * 1.3, ink(black));
}

TEST_F(TextFontTest, UnknownFamiliesAreReportedButStillDrawable) {
  auto missing = fonts.find("Keine Solche Schrift");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind, ErrorKind::NotFound);
  FaceId any = fonts.face("Keine Solche Schrift");
  EXPECT_TRUE(fonts.has_glyph(any, 'a'));
  EXPECT_TRUE(fonts.find("sans-serif"));
}

TEST_F(TextFontTest, FontsFromBytesComeBeforeInstalledOnes) {
  auto added = fonts.add_font_bytes(read_bytes("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"),
                                    "Hausschrift");
  ASSERT_TRUE(added) << added.error().message;
  EXPECT_EQ(*added, 1);
  FaceId id = fonts.face("Hausschrift");
  EXPECT_EQ(fonts.info(id).family, "DejaVu Serif");
  EXPECT_TRUE(fonts.info(id).path.empty());
  EXPECT_GT(fonts.font_data(id).size(), 1000u);
  // A family loaded later replaces earlier answers for the same name.
  FaceId before = fonts.face("Liberation Sans");
  ASSERT_TRUE(fonts.add_font_bytes(read_bytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                                   "Liberation Sans"));
  FaceId after = fonts.face("Liberation Sans");
  EXPECT_NE(before, after);
  EXPECT_EQ(fonts.info(after).family, "DejaVu Sans");
}

TEST_F(TextFontTest, SharedFontBytesAreNotCopied) {
  auto shared = std::make_shared<const std::vector<uint8_t>>(read_bytes("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"));
  ASSERT_TRUE(fonts.add_font_bytes(shared, "Geteilt"));
  EXPECT_EQ(fonts.font_data(fonts.face("Geteilt")).data(), shared->data());
  EXPECT_GE(shared.use_count(), 2);  // the library keeps them alive with the caller
  EXPECT_FALSE(fonts.add_font_bytes(std::shared_ptr<const std::vector<uint8_t>>{}, "Leer"));
}

TEST_F(TextFontTest, BrokenFontBytesAreRefused) {
  const std::vector<std::vector<uint8_t>> bad = {{}, {0, 1, 0, 0, 0, 9}, std::vector<uint8_t>(4096, 0x41)};
  for (const auto& bytes : bad) {
    auto r = fonts.add_font_bytes(bytes, "Kaputt");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, ErrorKind::Invalid);
  }
  auto truncated = read_bytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  truncated.resize(300);
  EXPECT_FALSE(fonts.add_font_bytes(truncated, "Kaputt"));
}

TEST_F(TextFontTest, LoadedFamiliesReadTheirBytesOnFirstUse) {
  int calls = 0;
  auto serif = std::make_shared<const std::vector<uint8_t>>(read_bytes("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"));
  fonts.add_font_loader("Spaeter", [&] {
    ++calls;
    return serif;
  });
  EXPECT_EQ(calls, 0);
  FaceId id = fonts.face("Spaeter");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(fonts.info(id).family, "DejaVu Serif");
  EXPECT_EQ(fonts.font_data(id).data(), serif->data());
  // The only face, asked for bold italic: drawn from the same bytes, not read again.
  EXPECT_EQ(fonts.font_data(fonts.face("Spaeter", 700, true)).data(), serif->data());
  EXPECT_EQ(calls, 1);
  // A loaded family replaces earlier answers for the same name.
  FaceId before = fonts.face("Liberation Sans");
  fonts.add_font_loader("Liberation Sans", [&] { return serif; });
  EXPECT_NE(fonts.face("Liberation Sans"), before);
}

TEST_F(TextFontTest, LoadedFamiliesWhoseBytesAreGoneFallBack) {
  auto truncated = read_bytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  truncated.resize(300);
  const std::vector<std::shared_ptr<const std::vector<uint8_t>>> gone = {
      nullptr, std::make_shared<const std::vector<uint8_t>>(), std::make_shared<const std::vector<uint8_t>>(4096, 0x41),
      std::make_shared<const std::vector<uint8_t>>(truncated)};
  for (std::size_t n = 0; n < gone.size(); ++n) {
    const std::string family = "Verschwunden " + std::to_string(n);
    int calls = 0;
    fonts.add_font_loader(family, [&, n] {
      ++calls;
      return gone[n];
    });
    auto found = fonts.find(family);
    ASSERT_FALSE(found) << n;
    EXPECT_EQ(found.error().kind, ErrorKind::NotFound) << n;
    FaceId any = fonts.face(family);
    EXPECT_TRUE(fonts.has_glyph(any, 'a')) << n;
    EXPECT_FALSE(fonts.info(any).path.empty()) << n << ": an installed font stands in";
    EXPECT_EQ(calls, 1) << n << ": a face found gone is not read again";
  }
}

TEST_F(TextFontTest, MissingCharactersFallBackPerCharacter) {
  FaceId carlito = fonts.face("Carlito");
  ASSERT_FALSE(fonts.has_glyph(carlito, U'✓'));
  for (char32_t cp : {U'✓', U'✗', U'⌘', U'⏎', U'ש'}) {
    FaceId f = fonts.fallback_for(carlito, cp);
    EXPECT_NE(f, carlito) << static_cast<uint32_t>(cp);
    EXPECT_TRUE(fonts.has_glyph(f, cp)) << static_cast<uint32_t>(cp);
  }
  EXPECT_EQ(fonts.fallback_for(carlito, U'ğ'), carlito);
  EXPECT_EQ(fonts.fallback_for(carlito, U'ł'), carlito);
}

// Symbol fonts map the letters' codes to symbols, so a name set in one cannot be read; text
// fonts, those with symbols beside their letters among them, draw letters.
TEST_F(TextFontTest, SymbolFontsAreToldFromTextFonts) {
  struct Case {
    const char* family;
    bool symbols;
  } cases[] = {
      {"Standard Symbols PS", true}, {"D050000L", true},           {"DejaVu Sans", false},
      {"Liberation Sans", false},    {"Nimbus Sans", false},        {"Nimbus Roman", false},
      {"Noto Sans Symbols", false},  {"Noto Sans Math", false},
  };
  for (const Case& c : cases) {
    auto id = fonts.find(c.family);
    ASSERT_TRUE(id) << c.family;
    ASSERT_EQ(fonts.info(*id).family, c.family);
    EXPECT_EQ(fonts.letters_are_symbols(*id), c.symbols) << c.family << " in " << fonts.info(*id).path;
  }
}

TEST_F(TextFontTest, MetricsScaleWithSize) {
  FaceId f = fonts.face("Carlito");
  FontMetrics m10 = fonts.metrics(f, 10), m20 = fonts.metrics(f, 20);
  EXPECT_FLOAT_EQ(m10.ascent, 7.5f);  // Calibri's 1536/2048
  EXPECT_FLOAT_EQ(m10.descent, 2.5f);
  EXPECT_FLOAT_EQ(m20.ascent, 2 * m10.ascent);
  EXPECT_GT(m10.underline_offset, 0);
  EXPECT_GT(m10.strikeout_offset, 0);
  EXPECT_LT(m10.strikeout_offset, m10.ascent);
}

TEST_F(TextFontTest, OutlinesAndBitmaps) {
  FaceId f = fonts.face("DejaVu Sans");
  Outline o = fonts.outline(f, fonts.glyph_index(f, 'O'), 100);
  int closes = 0;
  for (auto op : o.ops) closes += op == Outline::Op::close;
  EXPECT_EQ(closes, 2);  // outer and inner contour
  GlyphBitmap b = fonts.rasterize(f, fonts.glyph_index(f, 'O'), 32, 0);
  EXPECT_GT(b.width, 10);
  EXPECT_GT(b.top, 15);
  EXPECT_EQ(b.coverage.size(), static_cast<size_t>(b.width * b.height));
  GlyphBitmap shifted = fonts.rasterize(f, fonts.glyph_index(f, 'O'), 32, 0.5f);
  EXPECT_NE(b.coverage, shifted.coverage);
  GlyphBitmap space = fonts.rasterize(f, fonts.glyph_index(f, ' '), 32, 0);
  EXPECT_EQ(space.width * space.height, 0);
}

}  // namespace
}  // namespace plattform::text
