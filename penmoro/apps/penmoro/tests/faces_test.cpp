// Font names and samples in the chrome take the family's own faces: a real bold and italic
// file where the family has one, a slant only where it has none.
#include <gtest/gtest.h>

#include "app/window.h"
#include "faces/faces.h"

namespace {

using app::text_kit;

TEST(Faces, BoldAndItalicAreTheFamilysOwnFiles) {
  const penmoro::layout::FontSet& set = text_kit().set;
  plattform::text::FontLibrary& fonts = text_kit().library;
  ASSERT_TRUE(set.has("Arial"));
  struct Case {
    bool bold, italic;
    const char* face;
  };
  for (const Case& c : {Case{false, false, "Arial#0"}, Case{true, false, "Arial#1"}, Case{false, true, "Arial#2"},
                        Case{true, true, "Arial#3"}}) {
    const plattform::text::TextFormat f = faces::face_format(set, "Arial", c.bold, c.italic, 14, IM_COL32(10, 20, 30, 255));
    EXPECT_EQ(f.family, c.face);
    EXPECT_FALSE(f.italic) << "a real italic needs no slant";
    EXPECT_EQ(f.color, (plattform::text::Color{10, 20, 30, 255}));
    const plattform::text::FaceInfo& info = fonts.info(fonts.face(f.family, f.weight, f.italic));
    EXPECT_EQ(info.weight >= 600, c.bold) << c.face << " " << info.style;
    EXPECT_EQ(info.italic, c.italic) << c.face << " " << info.style;
    EXPECT_FALSE(info.synthetic_bold);
    EXPECT_FALSE(info.synthetic_slant);
  }
  // A family without an italic face is slanted.
  const plattform::text::TextFormat mono = faces::face_format(set, "JetBrains Mono", false, true, 14, IM_COL32_BLACK);
  EXPECT_TRUE(mono.italic);
}

TEST(Faces, SamplesMeasureInTheirOwnFace) {
  plattform::text::TextPainter painter(text_kit().library);
  faces::use_faces(&painter, &text_kit().set);
  const faces::FaceText arial{"Schriftprobe", "Arial", false, false, 20, IM_COL32_BLACK};
  faces::FaceText bold = arial, courier = arial, serif = arial;
  bold.bold = true;
  courier.family = "Courier New";
  serif.family = "Times New Roman";
  const float w = faces::face_size(arial).x;
  EXPECT_GT(faces::face_size(bold).x, w + 3) << "the bold face is wider, not the same text twice";
  EXPECT_GT(faces::face_size(courier).x, w + 10) << "a monospace face is wider";
  EXPECT_LT(faces::face_size(serif).x, w - 3) << "a serif face is narrower";
  faces::use_faces(nullptr, nullptr);
}

}  // namespace
