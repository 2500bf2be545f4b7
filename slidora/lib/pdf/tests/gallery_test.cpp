// Feature slides rendered through the slide pictures: charts of every kind, fills, lines,
// shadows, turned and mirrored shapes, groups, media and notes. The PNGs go to
// SLIDORA_SHOT_DIR (else the test's temporary folder) for a person to look at; a few pixels
// are checked here.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#endif
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "slidora/pdf/pdf.h"
#include "pdf_fixture.h"
#include "plattform/picture_decode.h"

namespace {

struct Pixels {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  std::array<int, 3> at(int x, int y) const {
    const auto* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

Pixels decode(const std::string& png) {
  Pixels px;
  auto decoded = plattform::decode_picture(png);
  if (!decoded) return px;
  px.w = decoded->width;
  px.h = decoded->height;
  px.rgb.reserve(decoded->rgba.size() / 4 * 3);
  for (std::size_t i = 0; i < decoded->rgba.size(); i += 4)
    px.rgb.insert(px.rgb.end(), decoded->rgba.begin() + static_cast<std::ptrdiff_t>(i),
                  decoded->rgba.begin() + static_cast<std::ptrdiff_t>(i) + 3);
  return px;
}

// SLIDORA_SHOT_DIR when set, else a folder that lives as long as the test executable.
std::filesystem::path shot_dir() {
  if (const char* env = std::getenv("SLIDORA_SHOT_DIR"); env && *env) {
    std::filesystem::create_directories(env);
    return env;
  }
  static testsupport::TempDir dir("slidora-pdf-shots");
  return dir.path;
}

slidora::model::Shape chart_shape(slidora::model::ChartKind kind, slidora::model::Rect frame, bool stacked = false) {
  slidora::model::Shape s = slidora::model::Shape::geom(0, "Chart", frame, "rect");
  s.line.color = slidora::model::Color::rgb(200, 200, 200);
  slidora::model::Chart c;
  c.kind = kind;
  c.categories = {"Nord", "Süd", "Ost", "West"};
  c.series = {{"2025", {4, 7, 3, 5}, std::nullopt}, {"2026", {5, -2, 6, 4}, std::nullopt}};
  if (kind == slidora::model::ChartKind::Pie || kind == slidora::model::ChartKind::Doughnut) c.series[0].values = {1, 0, 3, 2};
  c.title = "Umsatz";
  c.legend = true;
  c.labels = true;
  c.stacked = stacked;
  s.kind.v = c;
  return s;
}

slidora::model::Deck gallery() {
  slidora::model::Deck d = pdftest::deck();
  auto& charts = pdftest::add_slide(d);
  using K = slidora::model::ChartKind;
  charts.shapes = {chart_shape(K::Column, {10, 10, 300, 250}),     chart_shape(K::Bar, {320, 10, 300, 250}, true),
                   chart_shape(K::Line, {630, 10, 320, 250}),      chart_shape(K::Pie, {10, 280, 300, 250}),
                   chart_shape(K::Doughnut, {320, 280, 300, 250}), chart_shape(K::Scatter, {630, 280, 320, 250})};

  auto& shapes = pdftest::add_slide(d);
  slidora::model::Shape linear = slidora::model::Shape::geom(0, "Verlauf", {20, 20, 200, 100}, "rect");
  linear.fill.v =
      slidora::model::Gradient{{{0.8f, slidora::model::Color::rgb(0, 0, 255)}, {0.2f, slidora::model::Color::rgb(255, 0, 0)}}, 0, false};
  slidora::model::Shape radial = slidora::model::Shape::geom(0, "Kreis", {240, 20, 150, 150}, "ellipse");
  radial.fill.v = slidora::model::Gradient{{{0, slidora::model::Color::rgb(255, 255, 0)}, {1, slidora::model::Color::rgb(0, 128, 0)}}, 0, true};
  slidora::model::Shape turned = pdftest::text_shape("gedreht und gespiegelt", {420, 40, 220, 120});
  turned.kind.v = slidora::model::Kind::Geom{"rightArrow", {}};
  turned.fill.v = slidora::model::Fill::Solid{slidora::model::Color::rgb(0x25, 0x63, 0xEB)};
  turned.rot = 30;
  turned.flip_h = true;
  turned.shadow = slidora::model::Shadow{slidora::model::Color::rgb(0, 0, 0, 100), 4, 8, 45};
  slidora::model::Shape arrow = slidora::model::Shape::geom(0, "Pfeil", {40, 200, 300, 80}, "line");
  arrow.line =
      slidora::model::Line{slidora::model::Color::rgb(200, 30, 30), 3, slidora::model::Dash::Dash, slidora::model::Arrow::Oval, slidora::model::Arrow::Triangle};
  slidora::model::Shape media = slidora::model::Shape::geom(0, "Film", {40, 320, 240, 135}, "rect");
  media.kind.v = slidora::model::Kind::Media{"clip.mp4", "video/mp4", std::string("nirgends.jpg")};
  slidora::model::Shape group = slidora::model::Shape::geom(0, "Gruppe", {320, 300, 300, 200}, "rect");
  slidora::model::Shape a = slidora::model::Shape::geom(0, "a", {320, 300, 150, 150}, "rect");
  a.fill.v = slidora::model::Fill::Solid{slidora::model::Color::rgb(0, 160, 0)};
  a.opacity = 0.5f;
  slidora::model::Shape b = slidora::model::Shape::geom(0, "b", {400, 350, 150, 150}, "ellipse");
  b.fill.v = slidora::model::Fill::Solid{slidora::model::Color::rgb(160, 0, 160)};
  group.kind.v = slidora::model::Kind::Group{{a, b}};
  group.opacity = 0.5f;
  slidora::model::Shape styled = pdftest::text_shape("fett kursiv unterstrichen markiert", {640, 300, 300, 200});
  styled.text->paras[0].runs[0].style.change([](slidora::model::RunStyle& run) {
    run.bold = true;
    run.italic = true;
    run.underline = true;
    run.highlight = slidora::model::Color::rgb(255, 240, 0);
  });
  shapes.shapes = {linear, radial, turned, arrow, media, group, styled};
  shapes.notes = "Notizen zur zweiten Folie";
  return d;
}

TEST(PdfGallery, ChartsAndShapesAsPictures) {
  const slidora::model::Deck d = gallery();
  const auto pictures = slidora::pdf::images(d, pdftest::registry(), {}, 960);
  ASSERT_EQ(pictures.size(), 2u);
  const auto dir = shot_dir();
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const auto path = dir / ("pdf-gallery-" + std::to_string(i + 1) + ".png");
    testsupport::spit(path, pictures[i]);
    std::printf("picture: %s\n", path.c_str());
  }
  const Pixels shapes = decode(pictures[1]);
  ASSERT_EQ(shapes.w, 960);
  // Stops given as 0.8 blue, 0.2 red run red to blue, left to right.
  EXPECT_GT(shapes.at(25, 70)[0], 200);
  EXPECT_GT(shapes.at(215, 70)[2], 200);
  // The media placeholder is dark around its white triangle.
  EXPECT_LT(shapes.at(50, 330)[0], 50);
  EXPECT_GT(shapes.at(160, 387)[0], 220);
  // The group is drawn at half opacity: its green member at a quarter over white.
  const auto green = shapes.at(330, 310);
  EXPECT_NEAR(green[0], 191, 6);
  EXPECT_NEAR(green[1], 231, 6);
}

TEST(PdfGallery, NotesPageAsAPicture) {
  const slidora::model::Deck d = gallery();
  const auto bytes = slidora::pdf::write_pdf(d, pdftest::registry(), {std::nullopt, true, false}, false);
  ASSERT_TRUE(bytes);
  const auto dir = shot_dir();
  testsupport::spit(dir / "pdf-notes.pdf", *bytes);
  if (testsupport::have("pdftoppm")) {
    testsupport::run("pdftoppm -r 50 -f 2 -l 2 -png -singlefile '" + (dir / "pdf-notes.pdf").string() + "' '" +
                     (dir / "pdf-notes").string() + "'");
    EXPECT_FALSE(testsupport::slurp(dir / "pdf-notes.png").empty());
  }
}

}  // namespace
