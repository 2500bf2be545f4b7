// Metafiles drawn through the converters: a small EMF and WMF come out in their colours at the
// size asked for; broken, truncated and oversized ones end in bounded time with one line.
#include "plattform/picture_convert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "testsupport/files.h"
#include "testsupport/needs.h"

namespace {

using plattform::DecodedPicture;
using plattform::ErrorKind;
using plattform::fail;
using plattform::METAFILE_BUDGET;
using plattform::MetafileDrawings;
using plattform::MetafileFormat;
using plattform::MetafileOptions;
using plattform::Result;

std::string fixture(const std::string& name) {
  const std::string bytes =
      testsupport::slurp(std::filesystem::path(TARVOLO_TEST_DIR) / "tests" / "picture" / "data" / name);
  EXPECT_FALSE(bytes.empty()) << name;
  return bytes;
}

bool converters() {
  return testsupport::have("emf2svg-conv") && testsupport::have("wmf2svg") && testsupport::have("rsvg-convert");
}

void put32(std::string& b, std::size_t at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

struct Pixel {
  int r, g, b, a;
};

Pixel pixel(const plattform::DecodedPicture& p, int x, int y) {
  const std::uint8_t* q = p.rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) * 4;
  return {q[0], q[1], q[2], q[3]};
}

TEST(PictureConvert, TellsMetafilesByTheirFirstBytes) {
  EXPECT_EQ(plattform::metafile_format(fixture("rect.emf")), MetafileFormat::Emf);
  EXPECT_EQ(plattform::metafile_format(fixture("rect.wmf")), MetafileFormat::Wmf);
  EXPECT_EQ(plattform::metafile_format(std::string("\x01\x00\x09\x00", 4)), MetafileFormat::Wmf);
  EXPECT_EQ(plattform::metafile_format(fixture("rgba.png")), std::nullopt);
  EXPECT_EQ(plattform::metafile_format(""), std::nullopt);
  // A record 1 without the signature is no enhanced metafile.
  EXPECT_EQ(plattform::metafile_format(std::string("\x01\x00\x00\x00", 4) + std::string(60, '\0')), std::nullopt);
}

// The red rectangle of the EMF and the green one of the WMF fill the picture, stretched to the
// size asked for.
TEST(PictureConvert, DrawsEmfAndWmfAtTheSizeAsked) {
  TESTSUPPORT_NEEDS(converters()) << "emf2svg, libwmf-bin or librsvg2-bin is not installed";
  for (const auto& [file, want] : {std::pair{"rect.emf", Pixel{255, 0, 0, 255}}, std::pair{"rect.wmf", Pixel{0, 255, 0, 255}}}) {
    SCOPED_TRACE(file);
    auto p = plattform::render_metafile(fixture(file), 240, 60);
    ASSERT_TRUE(p) << p.error();
    EXPECT_EQ(p->width, 240);
    EXPECT_EQ(p->height, 60);
    ASSERT_EQ(p->rgba.size(), 240u * 60u * 4u);
    const Pixel c = pixel(*p, 120, 30);
    EXPECT_EQ(c.r, want.r);
    EXPECT_EQ(c.g, want.g);
    EXPECT_EQ(c.b, want.b);
    EXPECT_EQ(c.a, want.a);
  }
}

TEST(PictureConvert, ClampsTheSizeAsked) {
  TESTSUPPORT_NEEDS(converters()) << "emf2svg, libwmf-bin or librsvg2-bin is not installed";
  auto p = plattform::render_metafile(fixture("rect.wmf"), 1'000'000, -5);
  ASSERT_TRUE(p) << p.error();
  EXPECT_EQ(p->width, plattform::METAFILE_MAX_SIDE);
  EXPECT_EQ(p->height, 1);
}

TEST(PictureConvert, RefusesWhatIsNoMetafile) {
  auto p = plattform::render_metafile(fixture("rgba.png"), 10, 10);
  ASSERT_FALSE(p);
  EXPECT_EQ(p.error().kind, ErrorKind::Damaged);
  EXPECT_EQ(p.error().message.find('\n'), std::string::npos);
}

// Hostile metafiles end with an error or a picture of the size asked, never with a hang or a
// picture of the size they claim.
TEST(PictureConvert, HostileMetafilesAreBounded) {
  TESTSUPPORT_NEEDS(converters()) << "emf2svg, libwmf-bin or librsvg2-bin is not installed";
  const std::string emf = fixture("rect.emf");
  const std::string wmf = fixture("rect.wmf");
  std::string huge = emf;  // bounds and frame of a billion units a side
  for (std::size_t at : {16u, 20u, 32u, 36u}) put32(huge, at, 1'000'000'000);
  std::string long_record = emf;  // a record that claims to run far past the end
  put32(long_record, 92, 0x7FFFFFF0);
  std::string many = emf;  // a header claiming a gigabyte and millions of records
  put32(many, 48, 0x40000000);
  put32(many, 52, 0x7FFFFFFF);
  std::string wmf_huge = wmf;  // a window extent of the largest size
  wmf_huge[22 + 18 + 6] = '\xFF';
  wmf_huge[22 + 18 + 7] = '\x7F';
  for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"truncated emf", emf.substr(0, 60)},
                                    {"truncated wmf", wmf.substr(0, 30)},
                                    {"huge bounds", huge},
                                    {"long record", long_record},
                                    {"many records", many},
                                    {"huge window", wmf_huge},
                                    {"garbage", emf.substr(0, 88) + std::string(4096, '\xAB')}}) {
    SCOPED_TRACE(name);
    auto p = plattform::render_metafile(bytes, 64, 32);
    if (p) {
      EXPECT_EQ(p->width, 64);
      EXPECT_EQ(p->height, 32);
    } else {
      EXPECT_FALSE(p.error().message.empty());
      EXPECT_EQ(p.error().message.find('\n'), std::string::npos);
    }
  }
}

// The intermediate drawing is capped: more than the cap is refused, not read on.
TEST(PictureConvert, CapsTheIntermediateDrawing) {
  TESTSUPPORT_NEEDS(converters()) << "emf2svg, libwmf-bin or librsvg2-bin is not installed";
  auto p = plattform::render_metafile(fixture("rect.emf"), 10, 10, {.timeout = std::chrono::seconds(10), .max_svg = 16});
  ASSERT_FALSE(p);
  EXPECT_EQ(p.error().kind, ErrorKind::TooLarge);
}

// One document's conversions share one budget on the clock they are given: a converter that
// needs 46 s per metafile is stopped within it, what is left gets no run at all, and nothing
// is tried a second time, neither prepared again nor drawn.
TEST(MetafileDrawings, OneBudgetAndOneConversionPerMetafile) {
  std::chrono::steady_clock::time_point now{};
  std::size_t converted = 0;
  std::chrono::milliseconds longest{0};
  MetafileDrawings drawings(
      std::chrono::seconds(30),
      [&](std::string_view, const MetafileOptions& o) -> Result<std::string> {
        ++converted;
        longest = std::max(longest, o.timeout);
        const auto took = std::min<std::chrono::milliseconds>(std::chrono::seconds(46), o.timeout);
        now += took;
        return fail(ErrorKind::Timeout, "stopped");
      },
      {}, [&] { return now; });
  std::vector<std::string> files;
  for (int i = 0; i < 8; ++i) {
    std::string emf(88, '\0');
    emf[0] = '\x01';
    emf.replace(40, 4, " EMF");
    emf[80] = static_cast<char>(i + 1);
    files.push_back(emf);
  }
  for (const std::string& f : files) {
    auto got = drawings.prepare(f);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error().kind, ErrorKind::Timeout);
  }
  EXPECT_EQ(converted, 3u);
  EXPECT_EQ(longest, std::chrono::milliseconds(10'000));
  EXPECT_LE(drawings.spent(), std::chrono::seconds(30));
  for (const std::string& f : files) {
    EXPECT_FALSE(drawings.prepare(f));
    EXPECT_FALSE(drawings.render(f, 64, 64));
  }
  EXPECT_EQ(converted, 3u);
  EXPECT_EQ(drawings.runs(), 3u);
  EXPECT_LE(drawings.spent(), std::chrono::seconds(30));
}

// A metafile that converts is drawn at every size asked from the one conversion.
TEST(MetafileDrawings, DrawsEverySizeFromOneConversion) {
  std::size_t converted = 0, drawn = 0;
  MetafileDrawings drawings(
      METAFILE_BUDGET,
      [&](std::string_view, const MetafileOptions&) -> Result<std::string> {
        ++converted;
        return std::string("<svg/>");
      },
      [&](std::string_view svg, MetafileFormat, int w, int h, const MetafileOptions&) -> Result<DecodedPicture> {
        ++drawn;
        EXPECT_EQ(svg, "<svg/>");
        DecodedPicture p;
        p.width = w;
        p.height = h;
        p.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
        return p;
      });
  std::string emf(88, '\0');
  emf[0] = '\x01';
  emf.replace(40, 4, " EMF");
  ASSERT_TRUE(drawings.prepare(emf));
  for (const auto& [w, h] : {std::pair{16, 16}, std::pair{400, 200}, std::pair{400, 200}}) {
    auto got = drawings.render(emf, w, h);
    ASSERT_TRUE(got) << got.error().message;
    EXPECT_EQ(got->width, w);
  }
  EXPECT_EQ(converted, 1u);
  EXPECT_EQ(drawn, 3u);
  EXPECT_FALSE(drawings.prepare("no metafile"));
  EXPECT_EQ(converted, 1u);
}

}  // namespace
