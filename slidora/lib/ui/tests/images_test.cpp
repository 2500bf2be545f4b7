// The picture cache: keys, the size rules, decoding limits, eviction and corrections.
#include "slidora/ui/images.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <tuple>
#include <string>

#include "testsupport/files.h"
#include "testsupport/needs.h"
#include "slidora/ui/fill.h"

namespace slidora::paint {
namespace {

std::string png(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  gui::Image img = gui::Image::filled(w, h, r, g, b, 255);
  std::string out;
  auto sink = [](void* to, void* data, int size) {
    static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  stbi_write_png_to_func(sink, &out, w, h, 4, img.rgba.data(), w * 4);
  return out;
}

void add(slidora::model::Deck& deck, const std::string& name, std::string bytes) {
  deck.media[name] = std::make_shared<const std::string>(std::move(bytes));
}

// Counts uploads instead of making textures, so the cache runs without a window.
struct Uploads {
  int count = 0;
  Upload fn() {
    return [this](const gui::Image&, gui::TextureOptions) -> tl::expected<gui::Texture, plattform::Error> {
      ++count;
      return gui::Texture{};
    };
  }
};

TEST(PictureKey, NeutralIsTheNameAndValuesTellKeysApart) {
  slidora::model::Adjust neutral;
  EXPECT_EQ(picture_key("image1.png", neutral), "image1.png");
  slidora::model::Adjust a{.brightness = 0.2f};
  slidora::model::Adjust b{.brightness = 0.2f};
  slidora::model::Adjust c{.contrast = 0.2f};
  slidora::model::Adjust d{.grayscale = true};
  EXPECT_EQ(picture_key("p", a), picture_key("p", b));
  EXPECT_NE(picture_key("p", a), picture_key("p", c));
  EXPECT_NE(picture_key("p", d), picture_key("p", neutral));
  EXPECT_NE(picture_key("p", slidora::model::Adjust{.brightness = 0.2f}), picture_key("p", slidora::model::Adjust{.brightness = 0.20001f}));
}

TEST(PictureSize, ShrinksToFit2560KeepingTheAspect) {
  struct Case {
    PixelSize in, out;
  } cases[] = {
      {{4000, 3000}, {2560, 1920}}, {{2560, 100}, {2560, 100}}, {{3000, 200}, {2560, 171}},
      {{100, 9000}, {28, 2560}},    {{3000, 3000}, {2560, 2560}}, {{100000, 1}, {2560, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(fit_within(c.in), c.out) << c.in.width << "x" << c.in.height;
}

TEST(DecodePicture, ShrinksLargePicturesAndAppliesCorrections) {
  auto big = decode_picture(png(3000, 200, 200, 30, 30), slidora::model::Adjust{});
  ASSERT_TRUE(big) << big.error().message;
  EXPECT_EQ(big->width, 2560);
  EXPECT_EQ(big->height, 171);
  EXPECT_EQ(big->rgba.size(), std::size_t{2560} * 171 * 4);

  auto grey = decode_picture(png(4, 4, 200, 30, 30), slidora::model::Adjust{.grayscale = true});
  ASSERT_TRUE(grey);
  const std::uint8_t* px = grey->pixel(1, 1);
  EXPECT_EQ(px[0], px[1]);
  EXPECT_EQ(px[1], px[2]);
}

TEST(DecodePicture, RefusesClaimedGiantsAndBrokenBytes) {
  // A header claiming 10,000 by 10,000 pixels: refused before decoding.
  std::string giant = png(8, 8, 1, 2, 3);
  for (int off : {16, 20}) {  // width and height in the header chunk, big-endian
    giant[off] = 0, giant[off + 1] = 0, giant[off + 2] = char(0x27), giant[off + 3] = char(0x10);
  }
  auto refused = decode_picture(giant, slidora::model::Adjust{});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind, plattform::ErrorKind::TooLarge);

  auto capped = decode_picture(png(100, 100, 1, 2, 3), slidora::model::Adjust{}, 5000);
  ASSERT_FALSE(capped);
  EXPECT_EQ(capped.error().kind, plattform::ErrorKind::TooLarge);

  for (std::string bad : {std::string(), std::string("not a picture at all"), png(50, 50, 1, 2, 3).substr(0, 60)}) {
    auto r = decode_picture(bad, slidora::model::Adjust{});
    ASSERT_FALSE(r) << bad.size();
    EXPECT_FALSE(r.error().message.empty());
  }
}

std::string metafile_fixture(const std::string& name) {
  return testsupport::slurp(std::filesystem::path(TARVOLO_SOURCE_DIR) / "commora" / "lib" / "plattform" / "tests" /
                            "picture" / "data" / name);
}

TEST(MetafileSize, TwiceTheFrameWithinTheSideCap) {
  EXPECT_EQ(metafile_size(200, 100), (PixelSize{400, 200}));
  EXPECT_EQ(metafile_size(5000, 0.2f), (PixelSize{MAX_PICTURE_SIDE, 1}));
  EXPECT_EQ(metafile_size(-3, std::numeric_limits<float>::quiet_NaN()), (PixelSize{1, 1}));
}

// EMF and WMF pictures become textures of their frame's pixels in their own colours; one the
// converter refuses stays a frame without a picture and is not tried again.
TEST(Images, DrawsMetafilesAtTheSizeAsked) {
  TESTSUPPORT_NEEDS(testsupport::have("emf2svg-conv") && testsupport::have("wmf2svg") &&
                    testsupport::have("rsvg-convert"))
      << "emf2svg, libwmf-bin or librsvg2-bin is not installed";
  slidora::model::Deck deck;
  const std::string emf = metafile_fixture("rect.emf");
  add(deck, "a.emf", emf);
  add(deck, "b.wmf", metafile_fixture("rect.wmf"));
  add(deck, "c.emf", emf.substr(0, 60));
  for (const auto& [name, r, g] : {std::tuple{"a.emf", 255, 0}, std::tuple{"b.wmf", 0, 255}}) {
    SCOPED_TRACE(name);
    auto img = decode_picture(*deck.media.at(name), slidora::model::Adjust{}, MAX_DECODED_PIXELS, {300, 80});
    ASSERT_TRUE(img) << img.error();
    EXPECT_EQ(img->width, 300);
    EXPECT_EQ(img->height, 80);
    const std::size_t mid = (40u * 300u + 150u) * 4u;
    EXPECT_EQ(img->rgba[mid], r);
    EXPECT_EQ(img->rgba[mid + 1], g);
    EXPECT_EQ(img->rgba[mid + 2], 0);
  }
  Uploads up;
  Images images(DEFAULT_PICTURE_BUDGET, up.fn());
  images.begin_frame();
  auto pic = images.picture_with(deck, "a.emf", {}, metafile_size(200, 100));
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width, 400);
  EXPECT_EQ(pic->height, 200);
  EXPECT_FALSE(images.picture_with(deck, "c.emf", {}));
  EXPECT_FALSE(images.picture_with(deck, "c.emf", {}));
  EXPECT_EQ(images.decodes(), 2u);
  EXPECT_EQ(up.count, 1);
}

// The window draws a metafile through its deck's conversions: converted once, whatever the
// sizes and windows that draw it; one that ran out of time stays an empty frame, not run again.
TEST(Images, DrawsMetafilesThroughTheDecksConversions) {
  std::size_t converted = 0, drawn = 0;
  auto convert = [&](std::string_view bytes, const plattform::MetafileOptions&) -> plattform::Result<std::string> {
    ++converted;
    if (bytes.size() > 88) return plattform::fail(plattform::ErrorKind::Timeout, "stopped");
    return std::string("<svg/>");
  };
  auto draw = [&](std::string_view, plattform::MetafileFormat, int w, int h,
                  const plattform::MetafileOptions&) -> plattform::Result<plattform::DecodedPicture> {
    ++drawn;
    plattform::DecodedPicture p;
    p.width = w;
    p.height = h;
    p.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 255);
    return p;
  };
  slidora::model::Deck deck;
  deck.metafiles = std::make_shared<plattform::MetafileDrawings>(plattform::METAFILE_BUDGET, convert, draw);
  std::string emf(88, '\0');
  emf[0] = '\x01';
  emf.replace(40, 4, " EMF");
  add(deck, "a.emf", emf);
  add(deck, "slow.emf", emf + "x");
  Uploads up;
  Images one(DEFAULT_PICTURE_BUDGET, up.fn()), two(DEFAULT_PICTURE_BUDGET, up.fn());
  auto pic = one.picture_with(deck, "a.emf", {}, metafile_size(200, 100));
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width, 400);
  EXPECT_TRUE(two.picture_with(deck, "a.emf", {}, metafile_size(50, 50)));
  EXPECT_FALSE(one.picture_with(deck, "slow.emf", {}));
  EXPECT_FALSE(two.picture_with(deck, "slow.emf", {}));
  EXPECT_EQ(converted, 2u);  // each picture once
  EXPECT_EQ(drawn, 2u);      // a.emf at each size
}

TEST(Images, SharesOneTexturePerPictureAndCorrectionSet) {
  slidora::model::Deck deck;
  add(deck, "a.png", png(10, 10, 9, 9, 9));
  Uploads up;
  Images images(DEFAULT_PICTURE_BUDGET, up.fn());
  images.begin_frame();
  auto first = images.picture_with(deck, "a.png", {});
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width, 10);
  EXPECT_TRUE(images.picture_with(deck, "a.png", {}));
  EXPECT_EQ(up.count, 1);
  slidora::model::Adjust bright{.brightness = 0.2f};
  EXPECT_TRUE(images.picture_with(deck, "a.png", bright));
  EXPECT_TRUE(images.picture_with(deck, "a.png", bright));
  EXPECT_EQ(up.count, 2);
  EXPECT_EQ(images.picture_entries(), 2u);
}

TEST(Images, RemembersMissingAndBrokenPictures) {
  slidora::model::Deck deck;
  add(deck, "broken.png", "garbage");
  Uploads up;
  Images images(DEFAULT_PICTURE_BUDGET, up.fn());
  for (int frame = 0; frame < 3; ++frame) {
    images.begin_frame();
    EXPECT_FALSE(images.picture_with(deck, "broken.png", {}));
    EXPECT_FALSE(images.picture_with(deck, "absent.png", {}));
  }
  EXPECT_EQ(up.count, 0);
  EXPECT_EQ(images.decodes(), 1u);
  EXPECT_EQ(images.picture_entries(), 2u);
}

TEST(Images, EvictsTheLeastRecentlyUsedPictureOverTheBudget) {
  slidora::model::Deck deck;
  for (const char* n : {"a", "b", "c"}) add(deck, n, png(100, 100, 9, 9, 9));
  Uploads up;
  // Room for two pictures of 100 by 100 pixels, not three.
  Images images(2 * 100 * 100 * 4 + 2000, up.fn());
  images.begin_frame();
  images.picture_with(deck, "a", {});
  images.begin_frame();
  images.picture_with(deck, "b", {});
  images.begin_frame();
  images.picture_with(deck, "a", {});  // a is now the more recent of the two
  images.begin_frame();
  images.picture_with(deck, "c", {});
  EXPECT_TRUE(images.holds("a"));
  EXPECT_FALSE(images.holds("b"));
  EXPECT_TRUE(images.holds("c"));
  EXPECT_LE(images.picture_bytes(), std::size_t{2 * 100 * 100 * 4 + 2000});
  // Asked again, b is decoded afresh.
  images.begin_frame();
  EXPECT_TRUE(images.picture_with(deck, "b", {}));
  EXPECT_EQ(up.count, 4);
}

TEST(Images, KeepsWhatTheLastTwoFramesUsedEvenOverTheBudget) {
  slidora::model::Deck deck;
  for (const char* n : {"a", "b", "c"}) add(deck, n, png(100, 100, 9, 9, 9));
  Uploads up;
  Images images(1000, up.fn());
  images.begin_frame();
  for (const char* n : {"a", "b", "c"}) EXPECT_TRUE(images.picture_with(deck, n, {}));
  EXPECT_EQ(images.picture_entries(), 3u);
  // The next frame may still ask for all three: nothing goes yet.
  images.begin_frame();
  images.picture_with(deck, "c", {});
  EXPECT_EQ(images.picture_entries(), 3u);
  images.begin_frame();
  EXPECT_EQ(images.picture_entries(), 1u);
  EXPECT_TRUE(images.holds("c"));
  EXPECT_EQ(up.count, 3);
}

TEST(Images, ADraggedCorrectionKeepsOneCorrectedTexture) {
  slidora::model::Deck deck;
  add(deck, "a", png(20, 20, 9, 9, 9));
  add(deck, "b", png(20, 20, 9, 9, 9));
  Uploads up;
  Images images(DEFAULT_PICTURE_BUDGET, up.fn());
  images.begin_frame();
  images.picture_with(deck, "a", {});
  images.picture_with(deck, "b", slidora::model::Adjust{.contrast = 0.5f});
  for (int step = 1; step <= 20; ++step) {
    images.begin_frame();
    images.picture_with(deck, "a", {});
    images.picture_with(deck, "a", slidora::model::Adjust{.brightness = static_cast<float>(step) / 100.0f});
  }
  // The plain picture, the last step of the drag and the other picture's correction.
  EXPECT_EQ(images.picture_entries(), 3u);
  EXPECT_TRUE(images.holds("a"));
  EXPECT_TRUE(images.holds(picture_key("a", slidora::model::Adjust{.brightness = 0.2f})));
  EXPECT_TRUE(images.holds(picture_key("b", slidora::model::Adjust{.contrast = 0.5f})));

  // Two shapes showing the picture with different corrections in one frame keep both.
  images.begin_frame();
  images.picture_with(deck, "a", slidora::model::Adjust{.saturation = 0.3f});
  images.picture_with(deck, "a", slidora::model::Adjust{.saturation = -0.3f});
  images.begin_frame();
  images.picture_with(deck, "a", slidora::model::Adjust{.saturation = 0.3f});
  images.picture_with(deck, "a", slidora::model::Adjust{.saturation = -0.3f});
  EXPECT_TRUE(images.holds(picture_key("a", slidora::model::Adjust{.saturation = 0.3f})));
  EXPECT_TRUE(images.holds(picture_key("a", slidora::model::Adjust{.saturation = -0.3f})));
}

TEST(Images, EqualGradientsShareOneTexture) {
  Uploads up;
  Images images(DEFAULT_PICTURE_BUDGET, up.fn());
  Stops a = {{0, {1, 2, 3, 255}}, {1, {4, 5, 6, 255}}};
  Stops b = a;
  b[0].second.r = 9;
  int made = 0;
  for (const Stops* s : {&a, &a, &b, &a}) {
    images.begin_frame();
    EXPECT_TRUE(images.gradient(gradient_key(*s, false), [&] {
      ++made;
      return gradient_image(*s, false);
    }));
  }
  EXPECT_EQ(made, 2);
  EXPECT_EQ(up.count, 2);
  EXPECT_EQ(images.gradient_entries(), 2u);
}

TEST(PictureQuad, CropPicksThePartAndFlipsMirrorThePositions) {
  Transform t;
  t.frame = {10, 20, 100, 50};
  auto m = picture_quad(t, {0.25f, 0, 0.25f, 0}, 1);
  ASSERT_EQ(m.vertices.size(), 4u);
  EXPECT_EQ(m.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
  const float uv[4][2] = {{0.25f, 0}, {0.75f, 0}, {0.75f, 1}, {0.25f, 1}};
  const float pos[4][2] = {{10, 20}, {110, 20}, {110, 70}, {10, 70}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(m.vertices[i].uv.x, uv[i][0]);
    EXPECT_FLOAT_EQ(m.vertices[i].uv.y, uv[i][1]);
    EXPECT_FLOAT_EQ(m.vertices[i].pos.x, pos[i][0]);
    EXPECT_FLOAT_EQ(m.vertices[i].pos.y, pos[i][1]);
  }
  t.flip_h = true;
  auto flipped = picture_quad(t, {0, 0, 0, 0}, 0.5f);
  EXPECT_FLOAT_EQ(flipped.vertices[0].pos.x, 110);  // the left edge of the picture on the right
  EXPECT_FLOAT_EQ(flipped.vertices[0].uv.x, 0);
  EXPECT_EQ(gui::Color::from_im(flipped.vertices[0].col).a, 128);
}

}  // namespace
}  // namespace slidora::paint
