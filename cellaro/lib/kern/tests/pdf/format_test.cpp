// The formatters of content streams and the canvas operators: lengths, colours, escaped
// texts, the euro gap in TJ arrays, and wedges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "../../src/pdf/pdf_internal.h"

namespace cellaro::kern::pdf {
namespace {

std::string f(float x) {
  std::string s;
  put_f(s, x);
  return s;
}

TEST(PdfFormat, Lengths) {
  struct Case {
    float x;
    const char* out;
  };
  const Case cases[] = {
      {8, "8"},        {0.5f, "0.5"},      {841.89f, "841.89"}, {0.05f, "0.05"},
      {-0.004f, "0"},  {12.345f, "12.35"}, {-0.5f, "-0.5"},     {100, "100"},
      {0, "0"},        {-0.0f, "0"},       {-12.345f, "-12.35"}, {0.995f, "1"},
      {1e12f, "1000000000"}, {std::numeric_limits<float>::quiet_NaN(), "0"},
      {std::numeric_limits<float>::infinity(), "0"}, {-std::numeric_limits<float>::infinity(), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(f(c.x), c.out) << c.x;
}

TEST(PdfFormat, Colours) {
  struct Case {
    Rgb c;
    const char* out;
  };
  const Case cases[] = {
      {{110, 110, 115}, "0.431 0.431 0.451"},
      {{0, 0, 0}, "0.000 0.000 0.000"},
      {{255, 255, 255}, "1.000 1.000 1.000"},
      {{241, 241, 243}, "0.945 0.945 0.953"},
  };
  for (const Case& c : cases) {
    std::string s;
    put_c(s, c.c);
    EXPECT_EQ(s, c.out);
  }
}

TEST(PdfFormat, ShowEscapesAndEuroGap) {
  struct Case {
    const char* text;
    const char* out;
  };
  const Case cases[] = {
      {"a(b)\\c", "(a\\(b\\)\\\\c) Tj"},
      {"Preis 5 € netto", "[(Preis 5 \\200) -188 ( netto)] TJ"},
      {"5 €", "(5 \\200) Tj"},
      {"é", "(\\351) Tj"},
      {"→x", "(?x) Tj"},
      {"€€", "[(\\200) -188 (\\200)] TJ"},
      {"tab\there", "(tab here) Tj"},
  };
  for (const Case& c : cases) {
    std::string s;
    put_show(s, c.text);
    EXPECT_EQ(s, c.out) << c.text;
  }
}

TEST(PdfCanvas, OperatorsTurnYUpward) {
  Canvas cv;
  cv.h = 800;
  cv.text(2, 11, BLACK, 10, 100, "Hi");
  cv.fill(LIGHT, R{10, 20, 30, 40});
  cv.line(GREY, 0.5f, "3 2", 0, 10, 20, 10);
  cv.clip(R{1, 2, 3, 4});
  cv.unclip();
  R rs[] = {R{0, 0, 10, 10}, R{10, 0, 5, 5}};
  cv.boxes(rs, GRIDLINE, 0.3f);
  EXPECT_EQ(cv.out,
            "BT /F2 11 Tf 0.000 0.000 0.000 rg 10 700 Td (Hi) Tj ET\n"
            "0.945 0.945 0.953 rg 10 740 30 40 re f\n"
            "0.431 0.431 0.451 RG 0.5 w [3 2] 0 d 0 790 m 20 790 l S\n"
            "q 1 794 3 4 re W n\n"
            "Q\n"
            "0.780 0.780 0.800 RG 0.3 w\n0 790 10 10 re\n10 795 5 5 re\nS\n");
}

TEST(PdfCanvas, WedgeCutsTheArcIntoQuarterCurves) {
  struct Case {
    float a0, a1;
    int curves;
    bool from_centre;
  };
  const double pi = std::numbers::pi;
  const Case cases[] = {
      {0, static_cast<float>(2 * pi), 4, false},
      {static_cast<float>(-pi / 2), 0, 1, true},
      {static_cast<float>(-pi / 2), static_cast<float>(pi), 3, true},
      {0, 0.1f, 1, true},
  };
  for (const Case& c : cases) {
    Canvas cv;
    cv.h = 100;
    cv.wedge(50, 50, Rgb{1, 2, 3}, 10, c.a0, c.a1);
    std::string s = cv.out;
    int n = 0;
    for (std::size_t at = s.find(" c "); at != std::string::npos; at = s.find(" c ", at + 1)) ++n;
    EXPECT_EQ(n, c.curves) << c.a0 << ".." << c.a1;
    EXPECT_EQ(s.find(" l ") != std::string::npos, c.from_centre);
    EXPECT_EQ(s.substr(s.size() - 4), "h f\n");
  }
  // A quarter from straight up to the right: centre, top point, one curve to the right.
  Canvas cv;
  cv.h = 100;
  cv.wedge(50, 50, BLACK, 10, static_cast<float>(-pi / 2), 0);
  EXPECT_EQ(cv.out, "0.000 0.000 0.000 rg 50 50 m 50 60 l 55.52 60 60 55.52 60 50 c h f\n");
}

TEST(PdfCanvas, LighterMovesTowardWhite) {
  EXPECT_EQ(lighter(Rgb{47, 122, 79}, 0.25f), (Rgb{203, 222, 211}));
  EXPECT_EQ(lighter(Rgb{0, 0, 0}, 0.45f), (Rgb{140, 140, 140}));
  EXPECT_EQ(lighter(Rgb{255, 255, 255}, 0.45f), (Rgb{255, 255, 255}));
}

}  // namespace
}  // namespace cellaro::kern::pdf
