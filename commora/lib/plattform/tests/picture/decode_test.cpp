// The picture decoder: small files of every format and sample layout decoded to the pixels
// they hold, and hostile, truncated and oversized files refused with one line.
#include "plattform/picture_decode.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/files.h"

namespace {

using plattform::ErrorKind;
using plattform::PictureFormat;

std::string fixture(const std::string& name) {
  const std::string bytes =
      testsupport::slurp(std::filesystem::path(TARVOLO_TEST_DIR) / "tests" / "picture" / "data" / name);
  EXPECT_FALSE(bytes.empty()) << name;
  return bytes;
}

using Rgba = std::array<int, 4>;

struct Probe {
  int x, y;
  Rgba rgba;
};

// The 4 × 2 picture most fixtures hold; the last pixel is half transparent where the format
// has alpha.
std::vector<Probe> base(Rgba last) {
  return {{0, 0, {255, 0, 0, 255}},     {1, 0, {0, 255, 0, 255}},     {2, 0, {0, 0, 255, 255}},
          {3, 0, {255, 255, 255, 255}}, {0, 1, {0, 0, 0, 255}},       {1, 1, {128, 128, 128, 255}},
          {2, 1, {255, 255, 0, 255}},   {3, 1, last}};
}

std::vector<Probe> grey() {
  const int v[2][4] = {{0, 64, 128, 255}, {32, 96, 160, 224}};
  std::vector<Probe> out;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) out.push_back({x, y, {v[y][x], v[y][x], v[y][x], 255}});
  return out;
}

// 16 × 16 in four 8 × 8 quarters: red, green, blue, white.
std::vector<Probe> quarters() {
  return {{3, 3, {255, 0, 0, 255}}, {12, 3, {0, 255, 0, 255}}, {3, 12, {0, 0, 255, 255}}, {12, 12, {255, 255, 255, 255}}};
}

struct Good {
  const char* file;
  PictureFormat format;
  int width, height;
  std::vector<Probe> probes;
  int tolerance;
};

std::vector<Good> good_pictures() {
  return {
      {"rgba.png", PictureFormat::Png, 4, 2, base({0, 255, 255, 128}), 0},
      {"palette.png", PictureFormat::Png, 4, 2, base({0, 255, 255, 255}), 0},
      {"palette_alpha.png", PictureFormat::Png, 4, 2, base({0, 255, 255, 0}), 0},
      {"interlaced.png", PictureFormat::Png, 4, 2, base({0, 255, 255, 128}), 0},
      {"grey16.png", PictureFormat::Png, 4, 2, grey(), 0},
      {"grey_alpha.png", PictureFormat::Png, 4, 2,
       {{0, 0, {54, 54, 54, 255}}, {2, 1, {236, 236, 236, 255}}, {3, 1, {200, 200, 200, 128}}}, 0},
      {"quad.jpg", PictureFormat::Jpeg, 16, 16, quarters(), 8},
      {"quad_progressive.jpg", PictureFormat::Jpeg, 16, 16, quarters(), 8},
      {"quad_cmyk.jpg", PictureFormat::Jpeg, 16, 16, quarters(), 8},
      {"grey.jpg", PictureFormat::Jpeg, 4, 2, grey(), 2},
      {"rgba.gif", PictureFormat::Gif, 4, 2, base({0, 255, 255, 255}), 0},
      {"interlaced.gif", PictureFormat::Gif, 4, 2, base({0, 255, 255, 255}), 0},
      {"transparent.gif", PictureFormat::Gif, 4, 2, base({0, 0, 0, 0}), 0},
      // A 2 × 1 frame at (1, 1) on a 4 × 3 screen whose background is blue.
      {"framed.gif", PictureFormat::Gif, 4, 3,
       {{0, 0, {0, 0, 255, 255}}, {1, 1, {255, 0, 0, 255}}, {2, 1, {0, 255, 0, 255}}, {3, 2, {0, 0, 255, 255}}}, 0},
      {"rgb24.bmp", PictureFormat::Bmp, 4, 2, base({0, 255, 255, 255}), 0},
      {"palette.bmp", PictureFormat::Bmp, 4, 2, base({0, 255, 255, 255}), 0},
      {"rgba32.bmp", PictureFormat::Bmp, 4, 2, base({0, 255, 255, 128}), 0},
      {"rgba.webp", PictureFormat::WebP, 4, 2, base({0, 255, 255, 128}), 0},
      {"quad.webp", PictureFormat::WebP, 16, 16, quarters(), 8},
      {"rgba.tif", PictureFormat::Tiff, 4, 2, base({0, 255, 255, 128}), 0},
      {"grey16.tif", PictureFormat::Tiff, 4, 2, grey(), 0},
  };
}

TEST(PictureDecode, GoodPicturesOfEveryFormatDecodeToTheirPixels) {
  for (const Good& g : good_pictures()) {
    SCOPED_TRACE(g.file);
    const std::string bytes = fixture(g.file);
    const auto info = plattform::read_picture_info(bytes);
    ASSERT_TRUE(info) << info.error();
    EXPECT_EQ(info->format, g.format);
    EXPECT_EQ(info->width, g.width);
    EXPECT_EQ(info->height, g.height);
    const auto picture = plattform::decode_picture(bytes);
    ASSERT_TRUE(picture) << picture.error();
    ASSERT_EQ(picture->width, g.width);
    ASSERT_EQ(picture->height, g.height);
    ASSERT_EQ(picture->rgba.size(), std::size_t(g.width) * g.height * 4);
    for (const Probe& p : g.probes) {
      const std::uint8_t* px = &picture->rgba[(std::size_t(p.y) * g.width + p.x) * 4];
      for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(px[c], p.rgba[c], g.tolerance) << "pixel " << p.x << "," << p.y << " channel " << c;
    }
  }
}

void expect_one_line_error(const plattform::Error& e, ErrorKind kind) {
  EXPECT_EQ(e.kind, kind) << e;
  EXPECT_FALSE(e.message.empty());
  EXPECT_EQ(e.message.find('\n'), std::string::npos) << e.message;
}

TEST(PictureDecode, HostileJpegsAreRefused) {
  for (const char* name : {"hostile1.jpg", "hostile2.jpg"}) {
    SCOPED_TRACE(name);
    const auto picture = plattform::decode_picture(fixture(name));
    ASSERT_FALSE(picture);
    expect_one_line_error(picture.error(), ErrorKind::Damaged);
  }
}

TEST(PictureDecode, TruncatedPicturesAreRefused) {
  for (const Good& g : good_pictures()) {
    const std::string bytes = fixture(g.file);
    for (const std::size_t keep : {bytes.size() * 6 / 10, bytes.size() / 4, std::size_t{12}, std::size_t{3}}) {
      SCOPED_TRACE(std::string(g.file) + " cut to " + std::to_string(keep));
      const auto picture = plattform::decode_picture(std::string_view(bytes).substr(0, keep));
      ASSERT_FALSE(picture);
      expect_one_line_error(picture.error(), ErrorKind::Damaged);
    }
  }
}

TEST(PictureDecode, UnknownBytesAreRefused) {
  for (const std::string& bytes : {std::string(), std::string("hello, world"), std::string("\x89PN"),
                                  std::string("RIFF\0\0\0\0WAVE", 12)}) {
    SCOPED_TRACE(bytes);
    EXPECT_FALSE(plattform::picture_format(bytes));
    const auto picture = plattform::decode_picture(bytes);
    ASSERT_FALSE(picture);
    expect_one_line_error(picture.error(), ErrorKind::Damaged);
  }
}

TEST(PictureDecode, TheCapAppliesToEveryFormat) {
  for (const Good& g : good_pictures()) {
    SCOPED_TRACE(g.file);
    const std::string bytes = fixture(g.file);
    const std::uint64_t pixels = std::uint64_t(g.width) * g.height;
    const auto over = plattform::decode_picture(bytes, pixels - 1);
    ASSERT_FALSE(over);
    expect_one_line_error(over.error(), ErrorKind::TooLarge);
    EXPECT_FALSE(plattform::read_picture_info(bytes, pixels - 1));
    EXPECT_TRUE(plattform::decode_picture(bytes, pixels));
  }
}

// Header patches that claim a giant picture over a few bytes of data.
void put_be32(std::string& s, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (24 - 8 * i));
}
void put_le(std::string& s, std::size_t at, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}
std::uint32_t crc32(std::string_view data) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : data) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

std::string huge(const std::string& file) {
  std::string s = fixture(file);
  if (file.ends_with(".png")) {
    put_be32(s, 16, 100000);
    put_be32(s, 20, 100000);
    put_be32(s, 29, crc32(std::string_view(s).substr(12, 17)));
  } else if (file.ends_with(".jpg")) {
    const std::size_t sof = s.find("\xFF\xC0");
    EXPECT_NE(sof, std::string::npos);
    // 65,280 a side: within what the format allows, far over the cap.
    s[sof + 5] = s[sof + 7] = '\xFF';
    s[sof + 6] = s[sof + 8] = '\0';
  } else if (file.ends_with(".gif")) {
    put_le(s, 6, 0xFFFF, 2);
    put_le(s, 8, 0xFFFF, 2);
  } else if (file.ends_with(".bmp")) {
    put_le(s, 18, 100000, 4);
    put_le(s, 22, 100000, 4);
  } else if (file.ends_with(".webp")) {
    EXPECT_EQ(s.substr(12, 4), "VP8L");
    s[21] = s[22] = s[23] = '\xFF';
    s[24] = static_cast<char>(s[24] | 0x0F);
  }
  return s;
}

TEST(PictureDecode, HeadersClaimingGiantPicturesAreRefusedBeforeDecoding) {
  for (const char* file : {"rgba.png", "quad.jpg", "rgba.gif", "rgb24.bmp", "rgba.webp"}) {
    SCOPED_TRACE(file);
    const std::string bytes = huge(file);
    const auto picture = plattform::decode_picture(bytes);
    ASSERT_FALSE(picture);
    expect_one_line_error(picture.error(), ErrorKind::TooLarge);
  }
}

}  // namespace
