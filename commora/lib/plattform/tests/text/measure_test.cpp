// Measuring without a window agrees with the galleys on screen.
#include "plattform/text/measure.h"

#include <gtest/gtest.h>

namespace plattform::text {
namespace {

TEST(TextMeasure, AgreesWithLayoutAndSubstitutes) {
  FontLibrary fonts;
  for (const char* family : {"Carlito", "Caladea", "Liberation Serif", "DejaVu Sans"}) {
    for (float size : {9.0f, 11.0f, 24.0f}) {
      TextFormat f;
      f.family = family;
      f.size = size;
      f.weight = 700;
      const char* text = "Kerning: AVATAR, Wolf, Tüte; Ğ ł";
      Extent e = measure(fonts, text, f);
      auto g = layout(fonts, LayoutJob::simple(text, f));
      EXPECT_NEAR(e.width, g->width, 1e-3) << family << " " << size;
      EXPECT_GT(e.ascent, 0.6f * size);
    }
  }
  TextFormat calibri{.family = "Calibri", .size = 11};
  TextFormat carlito{.family = "Carlito", .size = 11};
  EXPECT_FLOAT_EQ(measure(fonts, "Umsatz 2024", calibri).width,
                  measure(fonts, "Umsatz 2024", carlito).width);
}

TEST(TextMeasure, KerningAndLetterSpacing) {
  FontLibrary fonts;
  TextFormat f{.family = "Liberation Serif", .size = 100};
  FaceId face = fonts.face(f.family);
  float unkerned = fonts.advance(face, fonts.glyph_index(face, 'A'), 100) +
                   fonts.advance(face, fonts.glyph_index(face, 'V'), 100);
  EXPECT_LT(measure(fonts, "AV", f).width, unkerned - 1);
  float plain = measure(fonts, "Test", f).width;
  f.letter_spacing = 3;
  EXPECT_NEAR(measure(fonts, "Test", f).width, plain + 12, 1e-3);
  auto glyphs = shape_line(fonts, "Tüte", f);
  ASSERT_EQ(glyphs.size(), 4u);
  EXPECT_EQ(glyphs[1].char_index, 1u);
  EXPECT_LT(glyphs[0].x, glyphs[1].x);
}

}  // namespace
}  // namespace plattform::text
