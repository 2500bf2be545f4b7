// Whole documents checked by outside tools: qpdf --check, pdffonts, pdftotext, pdfimages,
// pdfinfo; links, document information, page selection, notes pages and slide pictures.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#endif
#include <stb/stb_image_write.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

#include "slidora/pdf/draw.h"
#include "slidora/pdf/pdf.h"
#include "pdf_fixture.h"
#include "plattform/picture_decode.h"
#include "testsupport/files.h"
#include "testsupport/needs.h"

namespace {

using pdftest::output_of;
using pdftest::written;

bool tools() {
  return testsupport::have("qpdf") && testsupport::have("pdffonts") && testsupport::have("pdftotext") &&
         testsupport::have("pdfimages") && testsupport::have("pdfinfo");
}

#define NEED_TOOLS() \
  TESTSUPPORT_NEEDS(tools()) << "qpdf and poppler-utils are not installed"

std::string encoded(bool jpeg, int w, int h, bool alpha) {
  std::vector<unsigned char> px(static_cast<std::size_t>(w * h * 4));
  for (int i = 0; i < w * h; ++i) {
    px[i * 4] = static_cast<unsigned char>(i * 7);
    px[i * 4 + 1] = 120;
    px[i * 4 + 2] = static_cast<unsigned char>(255 - i);
    px[i * 4 + 3] = alpha && i % 2 ? 100 : 255;
  }
  std::string out;
  auto sink = [](void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
  };
  if (jpeg)
    stbi_write_jpg_to_func(sink, &out, w, h, 4, px.data(), 90);
  else
    stbi_write_png_to_func(sink, &out, w, h, 4, px.data(), w * 4);
  return out;
}

slidora::model::Shape picture(const std::string& media) {
  slidora::model::Shape s = slidora::model::Shape::geom(0, "Picture", {100, 100, 200, 150}, "rect");
  s.kind.v = slidora::model::Kind::Picture{media, {}};
  return s;
}

std::string write(const slidora::model::Deck& d, const slidora::pdf::PdfOptions& o = {}, bool outline = false) {
  auto bytes = slidora::pdf::write_pdf(d, pdftest::registry(), o, outline);
  EXPECT_TRUE(bytes);
  return bytes.value_or("");
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(PdfExport, FontsAreEmbeddedSubsetsAndTextSurvives) {
  NEED_TOOLS();
  testsupport::TempDir dir;
  slidora::model::Deck d = pdftest::deck();
  slidora::model::Shape s = pdftest::text_shape("Kılıç İstanbul łódź Straße");
  s.text->paras[0].runs[0].style.change([&](slidora::model::RunStyle& st) { st.bold = true; });
  pdftest::add_slide(d).shapes.push_back(s);
  pdftest::add_slide(d).shapes.push_back(pdftest::text_shape("zweite Seite"));
  const auto file = written(dir.path, write(d));
  EXPECT_EQ(testsupport::run("qpdf --check '" + file.string() + "' >/dev/null 2>&1"), 0);
  const auto fonts = lines_of(output_of("pdffonts '" + file.string() + "'", dir.path));
  ASSERT_GT(fonts.size(), 2u);
  for (std::size_t i = 2; i < fonts.size(); ++i) {
    EXPECT_NE(fonts[i].find("yes yes"), std::string::npos) << fonts[i];  // emb sub
    EXPECT_NE(fonts[i].find('+'), std::string::npos) << fonts[i];        // subset tag
  }
  const std::string text = output_of("pdftotext -enc UTF-8 '" + file.string() + "' -", dir.path);
  for (const char* word : {"Kılıç", "İstanbul", "łódź", "Straße", "zweite Seite"})
    EXPECT_NE(text.find(word), std::string::npos) << word << " in " << text;
}

TEST(PdfExport, OutlinedTextEmbedsNoFontsAndHasNoText) {
  NEED_TOOLS();
  testsupport::TempDir dir;
  slidora::model::Deck d = pdftest::deck();
  pdftest::add_slide(d).shapes.push_back(pdftest::text_shape("Straße İı"));
  const auto file = written(dir.path, write(d, {}, true));
  EXPECT_EQ(testsupport::run("qpdf --check '" + file.string() + "' >/dev/null 2>&1"), 0);
  EXPECT_EQ(lines_of(output_of("pdffonts '" + file.string() + "'", dir.path)).size(), 2u);  // the header only
  const std::string text = output_of("pdftotext -enc UTF-8 '" + file.string() + "' -", dir.path);
  EXPECT_EQ(text.find("Stra"), std::string::npos);
}

TEST(PdfExport, JpegPassesThroughOnceForTenUses) {
  NEED_TOOLS();
  testsupport::TempDir dir;
  slidora::model::Deck d = pdftest::deck();
  const std::string jpeg = encoded(true, 40, 30, false);
  d.media["photo.jpg"] = std::make_shared<const std::string>(jpeg);
  for (int i = 0; i < 10; ++i) pdftest::add_slide(d).shapes.push_back(picture("photo.jpg"));
  const auto file = written(dir.path, write(d));
  const auto rows = lines_of(output_of("pdfimages -list '" + file.string() + "'", dir.path));
  ASSERT_EQ(rows.size(), 12u);  // two header lines, one row per use
  std::set<std::string> objects;
  for (std::size_t i = 2; i < rows.size(); ++i) {
    std::istringstream row(rows[i]);
    std::vector<std::string> f;
    for (std::string x; row >> x;) f.push_back(x);
    ASSERT_GE(f.size(), 12u);
    EXPECT_EQ(f[8], "jpeg") << rows[i];
    objects.insert(f[10]);
  }
  EXPECT_EQ(objects.size(), 1u);
  // The embedded stream is the file itself.
  EXPECT_NE(testsupport::slurp(file).find(jpeg), std::string::npos);
}

TEST(PdfExport, AdjustedOrOutlinedPicturesAreSamplesAndAlphaOnlyWhenNeeded) {
  NEED_TOOLS();
  testsupport::TempDir dir;
  slidora::model::Deck d = pdftest::deck();
  d.media["photo.jpg"] = std::make_shared<const std::string>(encoded(true, 40, 30, false));
  d.media["clear.png"] = std::make_shared<const std::string>(encoded(false, 20, 20, true));
  d.media["solid.png"] = std::make_shared<const std::string>(encoded(false, 20, 20, false));
  slidora::model::Shape bright = picture("photo.jpg");
  bright.adjust.brightness = 0.2f;
  auto& slide = pdftest::add_slide(d);
  slide.shapes = {bright, picture("clear.png"), picture("solid.png"), picture("missing.png")};
  const auto file = written(dir.path, write(d));
  const auto rows = lines_of(output_of("pdfimages -list '" + file.string() + "'", dir.path));
  int smasks = 0, jpegs = 0, images = 0;
  for (std::size_t i = 2; i < rows.size(); ++i) {
    std::istringstream row(rows[i]);
    std::vector<std::string> f;
    for (std::string x; row >> x;) f.push_back(x);
    ASSERT_GE(f.size(), 9u);
    smasks += f[2] == "smask";
    images += f[2] == "image";
    jpegs += f[8] == "jpeg";
  }
  EXPECT_EQ(images, 3) << output_of("pdfimages -list '" + file.string() + "'", dir.path);
  EXPECT_EQ(smasks, 1);  // only the transparent PNG
  EXPECT_EQ(jpegs, 0);
  // Outlined: no JPEG passes through either.
  slidora::model::Deck plain = pdftest::deck();
  plain.media = d.media;
  pdftest::add_slide(plain).shapes.push_back(picture("photo.jpg"));
  const auto outlined = written(dir.path, write(plain, {}, true), "outlined.pdf");
  EXPECT_EQ(output_of("pdfimages -list '" + outlined.string() + "'", dir.path).find(" jpeg "), std::string::npos);
}

TEST(PdfExport, DecodedPicturesKeepTheSamplesTheirLargestUseNeeds) {
  NEED_TOOLS();
  testsupport::TempDir dir;
  slidora::model::Deck d = pdftest::deck();
  d.media["shot.png"] = std::make_shared<const std::string>(encoded(false, 1200, 600, false));
  auto sized = [](slidora::model::Rect frame, std::array<float, 4> crop = {}) {
    slidora::model::Shape s = picture("shot.png");
    s.frame = frame;
    s.kind.v = slidora::model::Kind::Picture{"shot.png", crop};
    return s;
  };
  // 120 points at 300 dpi are 500 samples; the crop shows half the width in the frame.
  pdftest::add_slide(d).shapes.push_back(sized({40, 40, 120, 60}));
  pdftest::add_slide(d).shapes.push_back(sized({300, 40, 120, 60}));
  pdftest::add_slide(d).shapes.push_back(sized({40, 40, 120, 60}, {0.25f, 0, 0.25f, 0}));
  pdftest::add_slide(d).shapes.push_back(sized({40, 40, 600, 300}));
  // Tiles are drawn at the picture's own size, however small the filled shape.
  d.media["tile.png"] = std::make_shared<const std::string>(encoded(false, 300, 200, false));
  slidora::model::Shape tiled = slidora::model::Shape::geom(0, "Tiled", {40, 40, 60, 40}, "rect");
  tiled.fill.v = slidora::model::Fill::Picture{"tile.png", true};
  pdftest::add_slide(d).shapes.push_back(tiled);
  const auto file = written(dir.path, write(d));
  const auto rows = lines_of(output_of("pdfimages -list '" + file.string() + "'", dir.path));
  ASSERT_EQ(rows.size(), 7u) << output_of("pdfimages -list '" + file.string() + "'", dir.path);
  struct Want {
    int low_w, high_w, low_h, high_h;
  };
  const std::array<Want, 5> want{{{500, 501, 250, 251},
                                  {500, 501, 250, 251},
                                  {1000, 1001, 250, 251},
                                  {1200, 1200, 600, 600},
                                  {300, 300, 200, 200}}};
  std::vector<std::string> objects;
  for (std::size_t i = 0; i < want.size(); ++i) {
    std::istringstream row(rows[i + 2]);
    std::vector<std::string> f;
    for (std::string x; row >> x;) f.push_back(x);
    ASSERT_GE(f.size(), 12u);
    const int w = std::stoi(f[3]), h = std::stoi(f[4]);
    EXPECT_GE(w, want[i].low_w) << rows[i + 2];
    EXPECT_LE(w, want[i].high_w) << rows[i + 2];
    EXPECT_GE(h, want[i].low_h) << rows[i + 2];
    EXPECT_LE(h, want[i].high_h) << rows[i + 2];
    objects.push_back(f[10]);
  }
  EXPECT_EQ(objects[0], objects[1]);  // equal uses share one image
  EXPECT_NE(objects[1], objects[2]);
}

// RGBA samples of a picture, `w` × `h`, as a PNG; `alpha` gives every third pixel 90.
std::string png_of(int w, int h, bool alpha, bool gradient) {
  std::vector<unsigned char> px(static_cast<std::size_t>(w * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
      if (gradient) {  // like a screenshot's smooth background
        p[0] = static_cast<unsigned char>(x * 255 / w);
        p[1] = static_cast<unsigned char>(y * 255 / h);
        p[2] = 128;
      } else {  // bands of rows that each suit another predictor: along, down, diagonal, between, none
        auto hash = [](int n) { return (static_cast<unsigned>(n + 4096) * 2654435761u) >> 24; };
        const int band = (y / 6) % 5;
        const unsigned v = band == 0   ? hash(y) + static_cast<unsigned>(x) * 3
                           : band == 1 ? hash(x) + static_cast<unsigned>(y)
                           : band == 2 ? hash(x - y)
                           : band == 3 ? static_cast<unsigned>(4 * x - 4 * y)
                                       : hash(x * 131 + y);
        p[0] = static_cast<unsigned char>(v);
        p[1] = static_cast<unsigned char>(v * 3 + 1);
        p[2] = static_cast<unsigned char>(v + static_cast<unsigned>(x));
      }
      p[3] = alpha && (x + y) % 3 == 0 ? 90 : 255;
    }
  std::string out;
  auto sink = [](void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
  };
  stbi_write_png_to_func(sink, &out, w, h, 4, px.data(), w * 4);
  return out;
}

TEST(PdfExport, DecodedPicturesComeBackAsTheSamePixelsFromSmallStreams) {
  NEED_TOOLS();
  testsupport::TempDir dir;
  slidora::model::Deck d = pdftest::deck();
  struct Case {
    const char* name;
    int w, h;
    bool alpha, gradient;
  };
  // Odd widths put pixels across the rows' edges; the frame needs more samples than each has.
  const std::array<Case, 3> cases{{{"jumps.png", 37, 31, false, false},
                                   {"clear.png", 29, 17, true, false},
                                   {"shot.png", 400, 300, false, true}}};
  auto& slide = pdftest::add_slide(d);
  for (const Case& c : cases) {
    d.media[c.name] = std::make_shared<const std::string>(png_of(c.w, c.h, c.alpha, c.gradient));
    slide.shapes.push_back(picture(c.name));
  }
  const std::string bytes = write(d);
  const auto file = written(dir.path, bytes);
  EXPECT_EQ(testsupport::run("qpdf --check '" + file.string() + "' >/dev/null 2>&1"), 0);
  EXPECT_NE(bytes.find("/Predictor 15"), std::string::npos);
  // The smooth 400 × 300 picture (360,000 bytes of samples) takes a few kilobytes.
  EXPECT_LT(bytes.size(), 20000u);

  ASSERT_EQ(testsupport::run("cd '" + dir.path.string() + "' && pdfimages -png out.pdf img"), 0);
  // In drawing order: each picture, a translucent one followed by its alpha samples.
  std::size_t at = 0;
  auto next = [&] {
    char name[32];
    std::snprintf(name, sizeof name, "img-%03zu.png", at++);
    auto got = plattform::decode_picture(testsupport::slurp(dir.path / name));
    EXPECT_TRUE(got) << name;
    return got.value_or(plattform::DecodedPicture{});
  };
  for (const Case& c : cases) {
    const auto want = plattform::decode_picture(*d.media[c.name]);
    ASSERT_TRUE(want);
    const plattform::DecodedPicture rgb = next();
    ASSERT_EQ(rgb.width, c.w) << c.name;
    ASSERT_EQ(rgb.height, c.h) << c.name;
    const plattform::DecodedPicture alpha = c.alpha ? next() : plattform::DecodedPicture{};
    int wrong = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(c.w * c.h); ++i) {
      const std::uint8_t a = want->rgba[i * 4 + 3];
      // Translucent pixels pass through cairo's premultiplied samples: a step or two off.
      const int slack = a == 255 ? 0 : 3;
      for (std::size_t k = 0; k < 3; ++k)
        wrong += std::abs(int{rgb.rgba[i * 4 + k]} - int{want->rgba[i * 4 + k]}) > slack;
      if (c.alpha) wrong += alpha.rgba.size() > i * 4 && alpha.rgba[i * 4] != a;
    }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

TEST(PdfPictures, ShrinkingAveragesByAlphaSoClearPixelsLendNoColour) {
  struct Case {
    std::vector<std::uint8_t> px;
    int w, h, nw, nh;
    std::vector<std::uint8_t> want;
  };
  const std::vector<Case> cases{
      // opaque red, clear green, opaque red: red at two thirds cover
      {{255, 0, 0, 255, 0, 255, 0, 0, 255, 0, 0, 255}, 3, 1, 1, 1, {255, 0, 0, 170}},
      // all clear: nothing
      {{9, 9, 9, 0, 7, 7, 7, 0}, 2, 1, 1, 1, {0, 0, 0, 0}},
      // opaque grey levels, 2 x 2 to 1 x 1: their mean
      {{0, 0, 0, 255, 100, 100, 100, 255, 200, 200, 200, 255, 100, 100, 100, 255}, 2, 2, 1, 1, {100, 100, 100, 255}},
      // three columns to two: the first alone, then the other two together
      {{10, 0, 0, 255, 30, 0, 0, 255, 50, 0, 0, 255}, 3, 1, 2, 1, {10, 0, 0, 255, 40, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(slidora::pdf::shrunk_rgba(c.px.data(), c.w, c.h, c.nw, c.nh), c.want);
  }
}

TEST(PdfExport, LinksBecomeAnnotationsOnlyForWebMailAndPhone) {
  NEED_TOOLS();
  testsupport::TempDir dir;
  slidora::model::Deck d = pdftest::deck();
  auto& slide = pdftest::add_slide(d);
  const std::vector<std::string> targets{"https://example.org/a b(c)", "mailto:someone@example.org", "tel:+49301234",
                                         "javascript:alert(1)",        "file:///etc/passwd",         "no-scheme"};
  float y = 10;
  for (const auto& t : targets) {
    slidora::model::Shape s = slidora::model::Shape::geom(0, "L", {10, y, 50, 20}, "rect");
    s.link = t;
    slide.shapes.push_back(s);
    y += 30;
  }
  slidora::model::Shape run = pdftest::text_shape("hier", {300, 300, 200, 50});
  run.text->paras[0].runs[0].style.change([&](slidora::model::RunStyle& st) { st.link = "http://example.com/run"; });
  slide.shapes.push_back(run);
  const auto file = written(dir.path, write(d));
  EXPECT_EQ(testsupport::run("qpdf --check '" + file.string() + "' >/dev/null 2>&1"), 0);
  const std::string qdf = output_of("qpdf --qdf --object-streams=disable '" + file.string() + "' -", dir.path);
  EXPECT_NE(qdf.find("(https://example.org/a%20b\\(c\\))"), std::string::npos);
  EXPECT_NE(qdf.find("(mailto:someone@example.org)"), std::string::npos);
  EXPECT_NE(qdf.find("(tel:+49301234)"), std::string::npos);
  EXPECT_NE(qdf.find("(http://example.com/run)"), std::string::npos);
  EXPECT_EQ(qdf.find("javascript"), std::string::npos);
  EXPECT_EQ(qdf.find("passwd"), std::string::npos);
  EXPECT_EQ(qdf.find("no-scheme"), std::string::npos);
  std::size_t quads = 0;
  for (std::size_t at = 0; (at = qdf.find("/QuadPoints", at)) != std::string::npos; ++at) ++quads;
  EXPECT_EQ(quads, 4u);
  // The first shape, (10, 10) to (60, 30) on the slide, seen from the page's bottom.
  EXPECT_TRUE(std::regex_search(qdf, std::regex("/Rect \\[\\s+10\\s+510\\s+60\\s+530\\s+\\]")));
}

TEST(PdfExport, DocumentInformation) {
  NEED_TOOLS();
  testsupport::TempDir dir;
  slidora::model::Deck d = pdftest::deck();
  d.props.title = "  Quartalsbericht İ  ";
  d.props.author = " Anna Łukasiewicz ";
  d.props.created = "2026-11-28T09:15:00Z";
  pdftest::add_slide(d);
  const auto file = written(dir.path, write(d));
  const std::string info = output_of("pdfinfo -isodates '" + file.string() + "'", dir.path);
  EXPECT_NE(info.find("Title:           Quartalsbericht İ\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Author:          Anna Łukasiewicz\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Creator:         Slidora\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Producer:        Slidora (kelmont GmbH)\n"), std::string::npos) << info;
  EXPECT_NE(info.find("CreationDate:    2026-11-28"), std::string::npos) << info;
}

TEST(PdfExport, RangeHiddenSlidesAndSlideNumbers) {
  NEED_TOOLS();
  testsupport::TempDir dir;
  slidora::model::Deck d = pdftest::deck();
  for (int i = 0; i < 6; ++i)
    pdftest::add_slide(d).shapes.push_back(pdftest::text_shape("Nr \xE2\x80\xB9#\xE2\x80\xBA"));
  d.slides[3].hidden = true;
  const auto file = written(dir.path, write(d, {std::pair<std::size_t, std::size_t>{2, 5}, false, false}));
  EXPECT_EQ(output_of("qpdf --show-npages '" + file.string() + "'", dir.path), "2\n");
  const std::string text = output_of("pdftotext '" + file.string() + "' -", dir.path);
  EXPECT_NE(text.find("Nr 3"), std::string::npos) << text;
  EXPECT_NE(text.find("Nr 5"), std::string::npos) << text;
  EXPECT_EQ(text.find("Nr 4"), std::string::npos) << text;
  // Nothing selected: one blank page, A4 with notes.
  const auto none = written(dir.path, write(d, {std::pair<std::size_t, std::size_t>{9, 12}, true, false}), "none.pdf");
  EXPECT_EQ(output_of("qpdf --show-npages '" + none.string() + "'", dir.path), "1\n");
  EXPECT_NE(output_of("pdfinfo '" + none.string() + "'", dir.path).find("595.28 x 841.89"), std::string::npos);
}

TEST(PdfExport, NotesPagesCarryTheSlideAndItsNotes) {
  NEED_TOOLS();
  testsupport::TempDir dir;
  slidora::model::Deck d = pdftest::deck();
  auto& s = pdftest::add_slide(d);
  s.shapes.push_back(pdftest::text_shape("Folientext"));
  s.notes = "Sprechernotiz eins\nzwei";
  pdftest::add_slide(d).notes = "   ";
  const auto file = written(dir.path, write(d, {std::nullopt, true, false}));
  EXPECT_EQ(testsupport::run("qpdf --check '" + file.string() + "' >/dev/null 2>&1"), 0);
  EXPECT_NE(output_of("pdfinfo '" + file.string() + "'", dir.path).find("595.28 x 841.89"), std::string::npos);
  const std::string first = output_of("pdftotext -f 1 -l 1 -layout '" + file.string() + "' -", dir.path);
  EXPECT_NE(first.find("Folientext"), std::string::npos);
  EXPECT_NE(first.find("Sprechernotiz eins"), std::string::npos);
  EXPECT_LT(first.find("Folientext"), first.find("Sprechernotiz"));
  // Where the words stand: the slide scaled by 499.28 / 960 into the margin, the notes 28
  // points below its frame.
  const std::string boxes = output_of("pdftotext -f 1 -l 1 -bbox '" + file.string() + "' -", dir.path);
  auto corner = [&](const std::string& word) {
    const std::regex re("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>" + word + "<");
    std::smatch m;
    if (!std::regex_search(boxes, m, re)) return std::pair<double, double>{-1, -1};
    return std::pair<double, double>{std::stod(m[1]), std::stod(m[2])};
  };
  const auto slide_word = corner("Folientext");
  EXPECT_NEAR(slide_word.first, 48 + 47.2 * 499.28 / 960, 1.0);
  const auto note = corner("Sprechernotiz");
  EXPECT_NEAR(note.first, 48, 1.0);
  EXPECT_GT(note.second, 48 + 540 * 499.28 / 960 + 28 - 0.5);
  EXPECT_LT(note.second, 48 + 540 * 499.28 / 960 + 28 + 4);
}

TEST(PdfExport, BrokenSizesAndValuesStillGiveADocument) {
  NEED_TOOLS();
  testsupport::TempDir dir;
  slidora::model::Deck d = pdftest::deck();
  d.width = NAN;
  d.height = 0;
  auto& s = pdftest::add_slide(d);
  slidora::model::Shape odd = pdftest::text_shape("x");
  odd.rot = NAN;
  odd.opacity = NAN;
  odd.frame.w = INFINITY;
  odd.shadow = slidora::model::Shadow{slidora::model::Color::rgb(0, 0, 0, 128), 0, NAN, NAN};
  s.shapes.push_back(odd);
  slidora::model::Shape far = pdftest::text_shape("weit weg", {1e30f, -1e30f, 1e30f, 1e-30f});
  far.rot = 1e30f;
  far.fill.v = slidora::model::Fill::Solid{slidora::model::Color::rgb(1, 2, 3)};
  s.shapes.push_back(far);
  slidora::model::Shape chart = slidora::model::Shape::geom(0, "C", {10, 10, 300, 200}, "rect");
  slidora::model::Chart c;
  c.series.push_back(slidora::model::Series{"a", {1e308, -1e308, NAN, INFINITY}, std::nullopt});
  c.categories = {"p", "q"};
  c.labels = true;
  chart.kind.v = c;
  s.shapes.push_back(chart);
  for (auto kind : {slidora::model::ChartKind::Bar, slidora::model::ChartKind::Line, slidora::model::ChartKind::Area, slidora::model::ChartKind::Pie,
                    slidora::model::ChartKind::Scatter}) {
    c.kind = kind;
    chart.kind.v = c;
    s.shapes.push_back(chart);
  }
  const auto file = written(dir.path, write(d));
  EXPECT_EQ(testsupport::run("qpdf --check '" + file.string() + "' >/dev/null 2>&1"), 0);
  EXPECT_NE(output_of("pdfinfo '" + file.string() + "'", dir.path).find("960 x 540"), std::string::npos);
}

// Width and height from a PNG's header.
std::pair<std::uint32_t, std::uint32_t> png_size(const std::string& png) {
  auto be = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(png[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 3]));
  };
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
  return {be(16), be(20)};
}

TEST(PdfImages, OnePngPerSlideAtTheAskedWidth) {
  slidora::model::Deck d = pdftest::deck();
  pdftest::add_slide(d).shapes.push_back(pdftest::text_shape("eins"));
  pdftest::add_slide(d).hidden = true;
  pdftest::add_slide(d).notes = "never shown";
  const auto shown = slidora::pdf::images(d, pdftest::registry(), {std::nullopt, true, false}, 1920);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(png_size(shown[0]), (std::pair<std::uint32_t, std::uint32_t>{1920, 1080}));
  EXPECT_EQ(slidora::pdf::images(d, pdftest::registry(), {std::nullopt, false, true}, 480).size(), 3u);
  const auto none = slidora::pdf::images(d, pdftest::registry(), {std::pair<std::size_t, std::size_t>{7, 9}, false, false}, 96);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_EQ(png_size(none[0]).first, 96u);
}

std::string metafile_fixture(const std::string& name) {
  return testsupport::slurp(std::filesystem::path(TARVOLO_SOURCE_DIR) / "commora" / "lib" / "plattform" / "tests" /
                            "picture" / "data" / name);
}

// EMF and WMF pictures are drawn in their colours; one that cannot be drawn leaves its frame
// empty and the export still succeeds.
TEST(PdfImages, MetafilePicturesAreDrawn) {
  TESTSUPPORT_NEEDS(testsupport::have("emf2svg-conv") && testsupport::have("wmf2svg") &&
                    testsupport::have("rsvg-convert"))
      << "emf2svg, libwmf-bin or librsvg2-bin is not installed";
  struct Case {
    std::string file, bytes;
    std::array<int, 3> want;
  };
  const std::string emf = metafile_fixture("rect.emf");
  for (const Case& c : {Case{"a.emf", emf, {255, 0, 0}}, Case{"b.wmf", metafile_fixture("rect.wmf"), {0, 255, 0}},
                        Case{"c.emf", emf.substr(0, 60), {255, 255, 255}}}) {
    SCOPED_TRACE(c.file);
    slidora::model::Deck d = pdftest::deck();
    d.media[c.file] = std::make_shared<const std::string>(c.bytes);
    pdftest::add_slide(d).shapes.push_back(picture(c.file));
    const auto out = slidora::pdf::images(d, pdftest::registry(), {}, static_cast<int>(d.width));
    ASSERT_EQ(out.size(), 1u);
    auto page = plattform::decode_picture(out[0]);
    ASSERT_TRUE(page) << page.error();
    // The middle of the frame {100, 100, 200, 150}, one pixel a point.
    const std::uint8_t* p = page->rgba.data() + (static_cast<std::size_t>(175) * static_cast<std::size_t>(page->width) + 200) * 4;
    EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), c.want);
  }
}

// Exports draw metafiles through the deck's conversions: each converted once over every export,
// and one that ran out of time leaves its frame empty without being tried again.
TEST(PdfImages, MetafilesGoThroughTheDecksConversions) {
  std::size_t converted = 0;
  auto convert = [&](std::string_view bytes, const plattform::MetafileOptions&) -> plattform::Result<std::string> {
    ++converted;
    if (bytes.size() > 88) return plattform::fail(plattform::ErrorKind::Timeout, "stopped");
    return std::string("<svg/>");
  };
  auto draw = [](std::string_view, plattform::MetafileFormat, int w, int h,
                 const plattform::MetafileOptions&) -> plattform::Result<plattform::DecodedPicture> {
    plattform::DecodedPicture p;
    p.width = w;
    p.height = h;
    for (int i = 0; i < w * h; ++i) p.rgba.insert(p.rgba.end(), {0, 0, 255, 255});
    return p;
  };
  std::string emf(88, '\0');
  emf[0] = '\x01';
  emf.replace(40, 4, " EMF");
  for (const auto& [file, bytes, want] : {std::tuple{"a.emf", emf, std::array<int, 3>{0, 0, 255}},
                                          std::tuple{"slow.emf", emf + "x", std::array<int, 3>{255, 255, 255}}}) {
    SCOPED_TRACE(file);
    converted = 0;
    slidora::model::Deck d = pdftest::deck();
    d.metafiles = std::make_shared<plattform::MetafileDrawings>(plattform::METAFILE_BUDGET, convert, draw);
    d.media[file] = std::make_shared<const std::string>(bytes);
    pdftest::add_slide(d).shapes.push_back(picture(file));
    for (int round = 0; round < 2; ++round) {
      const auto out = slidora::pdf::images(d, pdftest::registry(), {}, static_cast<int>(d.width));
      ASSERT_EQ(out.size(), 1u);
      auto page = plattform::decode_picture(out[0]);
      ASSERT_TRUE(page) << page.error();
      const std::uint8_t* p =
          page->rgba.data() + (static_cast<std::size_t>(175) * static_cast<std::size_t>(page->width) + 200) * 4;
      EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), want);
    }
    EXPECT_EQ(converted, 1u);
  }
}

TEST(PdfImages, ThePixelCapShrinksHugePictures) {
  slidora::model::Deck d = pdftest::deck();
  pdftest::add_slide(d);
  const auto out = slidora::pdf::images(d, pdftest::registry(), {}, 2000, 100'000);
  ASSERT_EQ(out.size(), 1u);
  const auto [w, h] = png_size(out[0]);
  EXPECT_GT(w, 0u);
  EXPECT_LE(std::uint64_t{w} * h, 100'000u);
}

}  // namespace

namespace {

// A font whose outlines are cut off: the registry and FreeType accept its tables' directory.
TEST(PdfExport, ABrokenFontStillGivesADocument) {
  testsupport::TempDir dir;
  const std::string font = testsupport::slurp("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
  ASSERT_FALSE(font.empty());
  std::filesystem::create_directories(dir.path / "fonts");
  std::string cut = font.substr(0, font.size() / 3);
  testsupport::spit(dir.path / "fonts" / "Cut.ttf", cut);
  const std::vector<std::filesystem::path> folders{dir.path / "fonts"};
  const slidora::fonts::Fonts broken = slidora::fonts::Fonts::scan(folders);
  slidora::model::Deck d = pdftest::deck();
  pdftest::add_slide(d).shapes.push_back(pdftest::text_shape("Hallo Welt"));
  ASSERT_EQ(broken.families().size(), 1u);
  for (bool outlined : {false, true}) {
    const auto bytes = slidora::pdf::write_pdf(d, broken, {}, outlined);
    ASSERT_TRUE(bytes) << outlined;
    if (!testsupport::have("qpdf")) continue;
    const auto file = written(dir.path, *bytes);
    EXPECT_EQ(testsupport::run("qpdf --check '" + file.string() + "' >/dev/null 2>&1"), 0) << outlined;
  }
  EXPECT_TRUE(slidora::pdf::export_pdf(d, broken, {}));
}

}  // namespace

namespace {

// Only the regular face of the family is installed: bold and italic are made by the painter.
TEST(PdfExport, SyntheticBoldStrokesAndSyntheticItalicSlants) {
  NEED_TOOLS();
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.path / "fonts");
  testsupport::spit(dir.path / "fonts" / "Regular.ttf",
                    testsupport::slurp("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"));
  const std::vector<std::filesystem::path> folders{dir.path / "fonts"};
  const slidora::fonts::Fonts regular = slidora::fonts::Fonts::scan(folders);
  slidora::model::Deck d = pdftest::deck();
  slidora::model::Shape bold = pdftest::text_shape("Fett");
  bold.text->paras[0].runs[0].style.change([&](slidora::model::RunStyle& st) { st.size = 18; });
  bold.text->paras[0].runs[0].style.change([&](slidora::model::RunStyle& st) { st.bold = true; });
  slidora::model::Shape italic = pdftest::text_shape("Schräg", {40, 300, 600, 100});
  italic.text->paras[0].runs[0].style.change([&](slidora::model::RunStyle& st) { st.italic = true; });
  pdftest::add_slide(d).shapes = {bold, italic};
  const auto bytes = slidora::pdf::write_pdf(d, regular, {}, false);
  ASSERT_TRUE(bytes);
  const auto file = written(dir.path, *bytes);
  const std::string qdf = output_of("qpdf --qdf --object-streams=disable '" + file.string() + "' -", dir.path);
  EXPECT_NE(qdf.find("0.81 w"), std::string::npos);         // 0.045 × 18 points
  EXPECT_NE(qdf.find("24 0 4.8 -24 "), std::string::npos);  // the slant, 0.2 × 24, in the text matrix
  const std::string text = output_of("pdftotext -enc UTF-8 '" + file.string() + "' -", dir.path);
  EXPECT_NE(text.find("Fett"), std::string::npos);
  EXPECT_NE(text.find("Schräg"), std::string::npos);
  EXPECT_EQ(lines_of(output_of("pdffonts '" + file.string() + "'", dir.path)).size(), 3u);  // one face
}

}  // namespace

namespace {

// Grey pixels of page 1 at 96 dots per inch.
std::string grey_page(const std::filesystem::path& pdf, const std::filesystem::path& dir, const std::string& name) {
  testsupport::run("pdftoppm -r 96 -gray -singlefile '" + pdf.string() + "' '" + (dir / name).string() + "'");
  const std::string pgm = testsupport::slurp(dir / (name + ".pgm"));
  // "P5\nW H\n255\n" then the samples
  std::size_t at = 0;
  for (int fields = 0; fields < 4 && at < pgm.size(); ++at)
    if (pgm[at] == '\n' || pgm[at] == ' ') ++fields;
  return pgm.substr(std::min(at, pgm.size()));
}

TEST(PdfExport, OutlinedGlyphsLookLikeEmbeddedText) {
  NEED_TOOLS();
  TESTSUPPORT_NEEDS(testsupport::have("pdftoppm")) << "pdftoppm is not installed";
  testsupport::TempDir dir;
  slidora::model::Deck d = pdftest::deck();
  slidora::model::Shape s = pdftest::text_shape("Große Überschrift İı ł\nzweite Zeile mit mehr Text", {40, 40, 880, 300});
  s.text->paras[0].runs[0].style.change([&](slidora::model::RunStyle& st) { st.size = 48; });
  s.text->paras[0].runs[0].style.change([&](slidora::model::RunStyle& st) { st.italic = true; });
  pdftest::add_slide(d).shapes.push_back(s);
  const auto text = written(dir.path, write(d), "text.pdf");
  const auto outlined = written(dir.path, write(d, {}, true), "outlined.pdf");
  const std::string a = grey_page(text, dir.path, "text"), b = grey_page(outlined, dir.path, "outlined");
  ASSERT_EQ(a.size(), b.size());
  ASSERT_GT(a.size(), 10000u);
  // Ink per block of 16 × 16 pixels: rasterised text and rasterised outlines differ in their
  // antialiasing, not in where the ink lies.
  const std::size_t w = 1280, side = 16, blocks_x = w / side;  // 960 points at 96 dots per inch
  ASSERT_EQ(a.size() % w, 0u);
  std::vector<long> ink_a(blocks_x * (a.size() / w / side + 1)), ink_b(ink_a.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::size_t block = (i / w / side) * blocks_x + (i % w) / side;
    ink_a[block] += 255 - static_cast<unsigned char>(a[i]);
    ink_b[block] += 255 - static_cast<unsigned char>(b[i]);
  }
  long total = 0, diff = 0;
  for (std::size_t k = 0; k < ink_a.size(); ++k) {
    total += ink_a[k];
    diff += std::abs(ink_a[k] - ink_b[k]);
  }
  EXPECT_GT(total, 100'000);
  EXPECT_LT(diff, total / 10) << diff << " of " << total;
}

}  // namespace

namespace {

// The top of a word's box as pdftotext sees it.
double word_top(const std::string& boxes, const std::string& word) {
  const std::regex re("yMin=\"([0-9.]+)\"[^>]*>" + word + "<");
  std::smatch m;
  return std::regex_search(boxes, m, re) ? std::stod(m[1]) : -1;
}

TEST(PdfExport, AnchorsPlaceTextInItsBoxAndLetTallTextOut) {
  NEED_TOOLS();
  testsupport::TempDir dir;
  slidora::model::Deck d = pdftest::deck();
  auto& slide = pdftest::add_slide(d);
  const std::vector<std::pair<slidora::model::Anchor, std::string>> cases{
      {slidora::model::Anchor::Top, "oben"}, {slidora::model::Anchor::Middle, "mitte"}, {slidora::model::Anchor::Bottom, "unten"}};
  float x = 20;
  for (const auto& [anchor, word] : cases) {
    slidora::model::Shape s = pdftest::text_shape(word, {x, 100, 250, 300});
    s.text->set_anchor(anchor);
    slide.shapes.push_back(s);
    x += 300;
  }
  // Three lines of 24 points in a box 20 points high, anchored at the bottom: they rise above it.
  slidora::model::Shape tall = pdftest::text_shape("erste\nzweite\ndritte", {20, 480, 250, 20});
  tall.text->set_anchor(slidora::model::Anchor::Bottom);
  tall.text->set_inset({0, 0, 0, 0});
  slide.shapes.push_back(tall);
  const auto file = written(dir.path, write(d));
  const std::string boxes = output_of("pdftotext -bbox '" + file.string() + "' -", dir.path);
  // A line is 28.8 high; the box's inner top is 103.6 and its inner bottom 396.4.
  EXPECT_NEAR(word_top(boxes, "oben"), 103.6 + 28.8 - 6 - 24 * 0.905, 2);
  EXPECT_NEAR(word_top(boxes, "mitte"), 250 - 14.4 + 28.8 - 6 - 24 * 0.905, 2);
  EXPECT_NEAR(word_top(boxes, "unten"), 396.4 - 28.8 + 28.8 - 6 - 24 * 0.905, 2);
  EXPECT_NEAR(word_top(boxes, "dritte"), 500 - 28.8 + 28.8 - 6 - 24 * 0.905, 2);
  EXPECT_NEAR(word_top(boxes, "erste"), 500 - 3 * 28.8 + 28.8 - 6 - 24 * 0.905, 2);
}

}  // namespace

namespace {

// A column chart whose series are painted in the background colour, so that only its texts,
// gridlines and axis leave ink, on a slide of that background.
slidora::model::Deck chart_deck(std::array<std::uint8_t, 3> back, std::array<std::uint8_t, 3> dk1, std::array<std::uint8_t, 3> lt1) {
  slidora::model::Deck d = pdftest::deck();
  d.theme.colors[static_cast<std::size_t>(slidora::model::Slot::Dk1)] = dk1;
  d.theme.colors[static_cast<std::size_t>(slidora::model::Slot::Lt1)] = lt1;
  d.layouts[0].background = slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color::rgb(back[0], back[1], back[2])}};
  slidora::model::Shape shape = slidora::model::Shape::geom(0, "Chart", {120, 90, 600, 360}, "rect");
  slidora::model::Chart c;
  c.categories = {"Nord", "Süd", "Ost"};
  c.series.push_back(slidora::model::Series{"Umsatz", {12, 30, 18}, slidora::model::Color::rgb(back[0], back[1], back[2])});
  c.title = "Quartal";
  c.legend = true;
  shape.kind.v = c;
  pdftest::add_slide(d).shapes.push_back(shape);
  return d;
}

TEST(PdfExport, ChartTextTakesTheSlidesTextColour) {
  NEED_TOOLS();
  TESTSUPPORT_NEEDS(testsupport::have("pdftoppm")) << "pdftoppm is not installed";
  testsupport::TempDir dir;
  struct Case {
    const char* name;
    std::array<std::uint8_t, 3> back;
    bool light_text;
  } cases[] = {
      {"night", {0x16, 0x1B, 0x26}, true},
      {"day", {0xFF, 0xFF, 0xFF}, false},
  };
  for (const Case& c : cases) {
    const slidora::model::Deck d = chart_deck(c.back, {0x0E, 0x11, 0x17}, {0xFF, 0xFF, 0xFF});
    const std::string page = grey_page(written(dir.path, write(d), std::string(c.name) + ".pdf"), dir.path, c.name);
    const std::size_t w = 1280;  // 960 points at 96 dots per inch
    ASSERT_EQ(page.size(), w * 720) << c.name;
    // Within the chart's frame, 4/3 pixels per point: pixels far from the background's grey.
    long light = 0, dark = 0;
    for (std::size_t y = 120; y < 600; ++y)
      for (std::size_t x = 160; x < 960; ++x) {
        const int v = static_cast<unsigned char>(page[y * w + x]);
        light += v > 170;
        dark += v < 90;
      }
    if (c.light_text) {
      EXPECT_GT(light, 300) << c.name;
    } else {
      EXPECT_GT(dark, 300) << c.name;
    }
  }
}

}  // namespace
