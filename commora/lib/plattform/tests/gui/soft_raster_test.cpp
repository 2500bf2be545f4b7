// The processor's rasteriser, headless: coverage, shared edges, textures, clipping, partial
// redraws and hostile coordinates.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <imgui/imgui.h>

#include "plattform/gui/loop.h"
#include "testsupport/imgui.h"
#include "soft_atlas.h"
#include "soft_raster.h"

namespace plattform::gui {
namespace {

constexpr int PIC_W = 64, PIC_H = 48;

class SoftRasterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    atlas_ = use_soft_font_atlas();
  }
  void TearDown() override { soft_textures_clear(); }

  // One frame painted by `paint` over an opaque white background.
  const ImDrawData& frame(const std::function<void(ImDrawList&)>& paint, int w = PIC_W, int h = PIC_H) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {static_cast<float>(w), static_cast<float>(h)};
    io.DisplayFramebufferScale = {1, 1};
    io.DeltaTime = 1 / 60.0f;
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    list.Flags &= ~(ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AntiAliasedLines);
    paint(list);
    ImGui::Render();
    return *ImGui::GetDrawData();
  }

  // `r` drawing with `samples`, its kept picture one flat colour no test paints: what a frame
  // drawn again in rectangles leaves outside them shows.
  void keep_other_picture(SoftRenderer& r, int samples) {
    r.init(samples);
    r.render(frame([](ImDrawList& l) { l.AddRectFilled({0, 0}, {PIC_W, PIC_H}, IM_COL32(9, 99, 199, 255)); }), PIC_W, PIC_H,
             Color::rgb(255, 255, 255));
  }

  Image draw(const std::function<void(ImDrawList&)>& paint, int samples = 4, int w = PIC_W, int h = PIC_H) {
    SoftRenderer r;
    r.init(samples);
    r.render(frame(paint, w, h), w, h, Color::rgb(255, 255, 255));
    return r.read_pixels();
  }

  testsupport::HeadlessImGui imgui_{{.display = {PIC_W, PIC_H}}};
  unsigned atlas_ = 0;
};

std::string rgb(const Image& img, int x, int y) {
  const uint8_t* p = img.pixel(x, y);
  return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

TEST_F(SoftRasterTest, ARectangleCoversExactlyItsPixels) {
  for (int samples : {1, 4}) {
    const Image img = draw([](ImDrawList& l) { l.AddRectFilled({10, 5}, {20, 15}, IM_COL32(255, 0, 0, 255)); }, samples);
    ASSERT_EQ(img.width, PIC_W);
    int red = 0;
    for (int y = 0; y < PIC_H; ++y)
      for (int x = 0; x < PIC_W; ++x) {
        const bool in = x >= 10 && x < 20 && y >= 5 && y < 15;
        EXPECT_EQ(rgb(img, x, y), in ? "255,0,0" : "255,255,255") << x << "," << y << " samples " << samples;
        red += in;
      }
    EXPECT_EQ(red, 100);
  }
}

// Shapes made of many triangles blend each pixel once: an edge two triangles share belongs
// to one of them (a seam or a doubled diagonal shows as a lighter or darker line).
TEST_F(SoftRasterTest, TrianglesSharingEdgesBlendEachPixelOnce) {
  const ImU32 half = IM_COL32(0, 0, 255, 128);
  // The diagonal runs through the centres of pixels, where one sample a pixel lies.
  const Image quad = draw([&](ImDrawList& l) {
    l.AddTriangleFilled({4, 4}, {44, 4}, {44, 44}, half);
    l.AddTriangleFilled({4, 4}, {44, 44}, {4, 44}, half);
  }, 1);
  const Image fan = draw([&](ImDrawList& l) {
    const ImVec2 c{32, 24};
    constexpr int N = 24;
    for (int i = 0; i < N; ++i) {
      const float a0 = 6.2831853f * i / N, a1 = 6.2831853f * (i + 1) / N;
      l.AddTriangleFilled(c, {c.x + 20 * std::cos(a0), c.y + 20 * std::sin(a0)},
                          {c.x + 20 * std::cos(a1), c.y + 20 * std::sin(a1)}, half);
    }
  });
  const std::string once = rgb(quad, 20, 20);
  EXPECT_EQ(once, "127,127,255");
  for (int y = 4; y < 44; ++y)
    for (int x = 4; x < 44; ++x) EXPECT_EQ(rgb(quad, x, y), once) << "quad " << x << "," << y;
  for (int y = 10; y < 38; ++y)
    for (int x = 18; x < 46; ++x)
      if (std::hypot(x + 0.5f - 32, y + 0.5f - 24) < 17) {
        EXPECT_EQ(rgb(fan, x, y), once) << "fan " << x << "," << y;
      }
}

// A rectangle of one colour as two triangles split along a diagonal; `apart`: each triangle in
// a draw command of its own, so that the rasteriser takes them one by one.
void two_halves(ImDrawList& l, ImVec2 a, ImVec2 c, ImU32 col, bool other_diagonal, bool apart) {
  const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
  const ImVec2 p[4] = {a, {c.x, a.y}, c, {a.x, c.y}};
  constexpr int ONE[2][3] = {{0, 1, 2}, {0, 2, 3}}, OTHER[2][3] = {{1, 2, 3}, {1, 3, 0}};
  for (const auto& tri : other_diagonal ? OTHER : ONE) {
    if (apart) l.AddDrawCmd();
    l.PrimReserve(3, 3);
    const ImDrawIdx base = static_cast<ImDrawIdx>(l._VtxCurrentIdx);
    for (int k : tri) l.PrimWriteVtx(p[k], uv, col);
    for (int k = 0; k < 3; ++k) l.PrimWriteIdx(static_cast<ImDrawIdx>(base + k));
  }
}

// Rectangles of one colour are drawn a row of pixels at a time, not triangle by triangle: the
// same samples as the two triangles cover, wherever the edges fall inside a pixel.
TEST_F(SoftRasterTest, ARectangleDrawnWholeCoversWhatItsTwoTrianglesCover) {
  struct Case {
    ImVec2 a, c;
    ImU32 col;
  };
  const Case cases[] = {
      {{10.3f, 5.7f}, {20.6f, 15.2f}, IM_COL32(255, 0, 0, 255)},
      {{3.1f, 3.1f}, {3.4f, 40.9f}, IM_COL32(0, 0, 255, 128)},      // narrower than a pixel
      {{12.5f, 12.5f}, {13.5f, 13.5f}, IM_COL32(0, 120, 0, 200)},   // edges through the centres
      {{30.875f, 20.125f}, {31.0f, 44.0f}, IM_COL32(9, 9, 9, 255)}, // between two samples
      {{-5, -3.2f}, {70, 10.1f}, IM_COL32(200, 30, 90, 77)},        // beyond the picture
      {{0, 0}, {64, 48}, IM_COL32(40, 50, 60, 1)},
      {{7.25f, 30.75f}, {57.75f, 31.25f}, IM_COL32(250, 250, 0, 255)},  // half a pixel high
  };
  for (int samples : {1, 4})
    for (bool other_diagonal : {false, true})
      for (bool clipped : {false, true}) {
        auto paint = [&](bool apart) {
          return [&, apart](ImDrawList& l) {
            l.AddCircleFilled({32, 24}, 20, IM_COL32(120, 20, 200, 160), 24);
            if (clipped) l.PushClipRect({15.5f, 8.2f}, {40.7f, 30.9f});
            for (const Case& c : cases) two_halves(l, c.a, c.c, c.col, other_diagonal, apart);
            if (clipped) l.PopClipRect();
          };
        };
        const Image whole = draw(paint(false), samples), halves = draw(paint(true), samples);
        ASSERT_EQ(whole.rgba.size(), halves.rgba.size());
        for (int y = 0; y < PIC_H; ++y)
          for (int x = 0; x < PIC_W; ++x)
            ASSERT_EQ(rgb(whole, x, y) + "," + std::to_string(whole.pixel(x, y)[3]),
                      rgb(halves, x, y) + "," + std::to_string(halves.pixel(x, y)[3]))
                << x << "," << y << " samples " << samples << " other diagonal " << other_diagonal << " clipped " << clipped;
      }
}

TEST_F(SoftRasterTest, FourSamplesShadeAnEdgeThatCutsAPixel) {
  // A triangle whose long edge runs diagonally through the pixels.
  auto paint = [](ImDrawList& l) { l.AddTriangleFilled({0, 0}, {40, 0}, {0, 40}, IM_COL32(0, 0, 0, 255)); };
  const Image four = draw(paint, 4);
  const Image one = draw(paint, 1);
  int grey4 = 0, grey1 = 0;
  for (int x = 0; x < 40; ++x) {
    const int y = 39 - x;  // the pixel the edge cuts in half
    const uint8_t v4 = four.pixel(x, y)[0], v1 = one.pixel(x, y)[0];
    grey4 += v4 > 0 && v4 < 255;
    grey1 += v1 > 0 && v1 < 255;
  }
  EXPECT_GE(grey4, 35) << "edge pixels take the share of their samples inside";
  EXPECT_EQ(grey1, 0) << "one sample a pixel: a pixel is in or out";
  EXPECT_EQ(rgb(four, 5, 5), "0,0,0");
  EXPECT_EQ(rgb(four, 45, 45), "255,255,255");
}

TEST_F(SoftRasterTest, TexturesAreSampledAsTheirOptionsSay) {
  struct Case {
    bool linear, repeat, coverage;
    std::string expect[8];  // pixels 0..7 of the row
  };
  // A texture black | white, stretched over four pixels (or eight, twice over, when repeated).
  const Case cases[] = {
      {false, false, false, {"0,0,0", "0,0,0", "255,255,255", "255,255,255", "", "", "", ""}},
      {true, false, false, {"0,0,0", "64,64,64", "191,191,191", "255,255,255", "", "", "", ""}},
      {false, true, false, {"0,0,0", "0,0,0", "255,255,255", "255,255,255", "0,0,0", "0,0,0", "255,255,255", "255,255,255"}},
      // Coverage 255 | 0 over a black vertex colour: black, then the white background.
      {false, false, true, {"0,0,0", "0,0,0", "255,255,255", "255,255,255", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SoftTexture t;
    t.width = 2;
    t.height = 1;
    t.linear = c.linear;
    t.repeat = c.repeat;
    t.coverage = c.coverage;
    t.pixels = c.coverage ? std::vector<uint8_t>{255, 0} : std::vector<uint8_t>{0, 0, 0, 255, 255, 255, 255, 255};
    const unsigned id = soft_texture_add(std::move(t));
    const float u1 = c.repeat ? 2.0f : 1.0f, x1 = c.repeat ? 8.0f : 4.0f;
    const ImU32 tint = c.coverage ? IM_COL32(0, 0, 0, 255) : IM_COL32(255, 255, 255, 255);
    const Image img = draw([&](ImDrawList& l) {
      l.AddImage(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(id)), {0, 0}, {x1, 4}, {0, 0}, {u1, 1}, tint);
    });
    for (int x = 0; x < 8; ++x) {
      if (c.expect[x].empty()) continue;
      EXPECT_EQ(rgb(img, x, 2), c.expect[x]) << "linear " << c.linear << " repeat " << c.repeat << " coverage "
                                             << c.coverage << " x " << x;
    }
    soft_texture_remove(id);
  }
}

// The same opacities as a coverage texture (the first) and as white of those opacities.
std::array<unsigned, 2> opacity_textures(const std::vector<uint8_t>& opacity, int width, int height, bool repeat) {
  std::array<unsigned, 2> ids{};
  for (bool coverage : {true, false}) {
    SoftTexture t;
    t.width = width;
    t.height = height;
    t.repeat = repeat;
    t.coverage = coverage;
    for (uint8_t a : opacity)
      if (coverage) {
        t.pixels.push_back(a);
      } else {
        t.pixels.insert(t.pixels.end(), {255, 255, 255, a});
      }
    ids[coverage ? 0 : 1] = soft_texture_add(std::move(t));
  }
  return ids;
}

// A coverage texture is white of its opacity: filtered between texels, and beyond its edges
// when repeated, it shows what a colour texture of white with those opacities shows.
TEST_F(SoftRasterTest, CoverageFiltersAsWhiteOfItsOpacity) {
  const std::vector<uint8_t> opacity{0, 255, 17, 128, 200, 3, 255, 0, 90, 44, 255, 255};  // 4 × 3
  for (bool repeat : {false, true}) {
    const std::array<unsigned, 2> ids = opacity_textures(opacity, 4, 3, repeat);
    Image img[2];
    for (int k = 0; k < 2; ++k)
      img[k] = draw([&](ImDrawList& l) {
        // Stretched, shifted by fractions of a texel and, repeated, past the texture's edges.
        l.AddImage(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(ids[k])), {1.3f, 2.6f}, {50.9f, 41.2f},
                   {-0.37f, -0.21f}, {repeat ? 2.4f : 1.0f, repeat ? 1.7f : 1.0f}, IM_COL32(30, 80, 160, 230));
      });
    EXPECT_NE(rgb(img[0], 20, 20), "255,255,255");
    for (int y = 0; y < PIC_H; ++y)
      for (int x = 0; x < PIC_W; ++x) ASSERT_EQ(rgb(img[0], x, y), rgb(img[1], x, y)) << x << "," << y << " repeat " << repeat;
    for (unsigned id : ids) soft_texture_remove(id);
  }
}

// The same at random, stretched, shrunk and shifted by any fraction: coverage (the path of
// text) and white of those opacities filter to the same bytes everywhere.
TEST_F(SoftRasterTest, RandomCoverageFiltersAsWhiteOfItsOpacity) {
  constexpr int N = 16;
  std::mt19937 rng(77);
  std::vector<uint8_t> opacity(N * N);
  for (uint8_t& a : opacity) a = rng() % 3 == 0 ? 0 : static_cast<uint8_t>(rng() % 256);
  const std::array<unsigned, 2> ids = opacity_textures(opacity, N, N, false);
  auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  for (int round = 0; round < 300; ++round) {
    const ImVec2 a{real(-4, 30), real(-4, 20)}, c{a.x + real(1, 40), a.y + real(1, 30)};
    const ImVec2 uv0{real(-0.2f, 0.8f), real(-0.2f, 0.8f)}, uv1{uv0.x + real(-0.5f, 1), uv0.y + real(-0.5f, 1)};
    const ImU32 col = IM_COL32(rng() % 256, rng() % 256, rng() % 256, rng() % 256);
    Image img[2];
    for (int k = 0; k < 2; ++k)
      img[k] = draw([&](ImDrawList& l) {
        l.AddImage(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(ids[k])), a, c, uv0, uv1, col);
      });
    ASSERT_EQ(img[0].rgba, img[1].rgba) << "round " << round;
  }
  for (unsigned id : ids) soft_texture_remove(id);
}

// Filtering takes the texel position a pixel's centre falls on to a 256th of a texel, then
// mixes the four texels around it, on both sides of the texture's origin when repeated.
TEST_F(SoftRasterTest, LinearFilteringMixesTheFourTexelsAroundAPixelsCentre) {
  constexpr int N = 4;
  const int grey[N * N] = {0, 255, 60, 180, 30, 90, 240, 10, 200, 5, 130, 70, 255, 0, 45, 160};
  SoftTexture t;
  t.width = N;
  t.height = N;
  t.repeat = true;
  for (int g : grey) t.pixels.insert(t.pixels.end(), {static_cast<uint8_t>(g), 0, static_cast<uint8_t>(255 - g), 255});
  const unsigned id = soft_texture_add(std::move(t));
  const double u0 = -0.3, v0 = -0.45, span = 2.0;
  const Image img = draw([&](ImDrawList& l) {
    l.AddImage(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(id)), {0, 0}, {PIC_W, PIC_H},
               {static_cast<float>(u0), static_cast<float>(v0)}, {static_cast<float>(u0 + span), static_cast<float>(v0 + span)});
  });
  auto texel = [&](long x, long y) { return grey[((y % N + N) % N) * N + (x % N + N) % N]; };
  for (int y = 0; y < PIC_H; ++y)
    for (int x = 0; x < PIC_W; ++x) {
      const double u = (u0 + span * (x + 0.5) / PIC_W) * N - 0.5, v = (v0 + span * (y + 0.5) / PIC_H) * N - 0.5;
      const long ku = std::lround(u * 256), kv = std::lround(v * 256);
      const long tx = static_cast<long>(std::floor(ku / 256.0)), ty = static_cast<long>(std::floor(kv / 256.0));
      const double ax = (ku - tx * 256) / 256.0, ay = (kv - ty * 256) / 256.0;
      const double top = texel(tx, ty) + (texel(tx + 1, ty) - texel(tx, ty)) * ax;
      const double bottom = texel(tx, ty + 1) + (texel(tx + 1, ty + 1) - texel(tx, ty + 1)) * ax;
      const int want = static_cast<int>(std::lround(top + (bottom - top) * ay));
      // A pixel's centre lands between two 256ths only where the float arithmetic may round
      // either way: a grey level of difference at most.
      EXPECT_NEAR(img.pixel(x, y)[0], want, 1) << x << "," << y;
    }
  soft_texture_remove(id);
}

TEST_F(SoftRasterTest, DrawingStaysInsideTheClipRectangle) {
  const Image img = draw([](ImDrawList& l) {
    l.PushClipRect({8, 8}, {16.7f, 12}, false);
    l.AddRectFilled({0, 0}, {PIC_W, PIC_H}, IM_COL32(0, 128, 0, 255));
    l.PopClipRect();
  });
  for (int y = 0; y < PIC_H; ++y)
    for (int x = 0; x < PIC_W; ++x) {
      // As glScissor takes it: the width truncated, 8.7 pixels to 8.
      const bool in = x >= 8 && x < 16 && y >= 8 && y < 12;
      ASSERT_EQ(rgb(img, x, y), in ? "0,128,0" : "255,255,255") << x << "," << y;
    }
}

TEST_F(SoftRasterTest, ARedrawnRectangleShowsWhatAWholeFrameShows) {
  auto scene = [](float caret) {
    return [caret](ImDrawList& l) {
      l.AddRectFilled({4, 4}, {60, 44}, IM_COL32(30, 60, 90, 255));
      l.AddCircleFilled({30, 24}, 12, IM_COL32(200, 100, 50, 180), 32);
      l.AddLine({caret, 10}, {caret, 30}, IM_COL32(0, 0, 0, 255), 1.5f);
    };
  };
  SoftRenderer partly;
  partly.init(4);
  partly.render(frame(scene(20)), PIC_W, PIC_H, Color::rgb(255, 255, 255));
  ASSERT_TRUE(partly.keeps_picture(PIC_W, PIC_H));
  const PixelRect drawn = partly.render(frame(scene(40)), PIC_W, PIC_H, Color::rgb(255, 255, 255), PixelRect{18, 8, 43, 32});
  EXPECT_EQ(drawn, (PixelRect{18, 8, 43, 32}));
  SoftRenderer whole;
  whole.init(4);
  whole.render(frame(scene(40)), PIC_W, PIC_H, Color::rgb(255, 255, 255));
  const Image a = partly.read_pixels(), b = whole.read_pixels();
  EXPECT_EQ(a.rgba, b.rgba);

  // After a rest the samples are gone: a redraw of a rectangle draws the whole frame.
  partly.rest();
  EXPECT_FALSE(partly.keeps_picture(PIC_W, PIC_H));
  EXPECT_EQ(partly.render(frame(scene(40)), PIC_W, PIC_H, Color::rgb(255, 255, 255), PixelRect{18, 8, 43, 32}),
            (PixelRect{0, 0, PIC_W, PIC_H}));
  EXPECT_EQ(partly.read_pixels().rgba, b.rgba);
}

// The process's anonymous memory, in bytes.
long anonymous_bytes() {
  std::ifstream in("/proc/self/smaps_rollup");
  std::string key;
  long kb = 0;
  while (in >> key) {
    if (key == "Anonymous:") {
      in >> kb;
      return kb * 1024;
    }
  }
  return -1;
}

// With the picture kept on the screen, the samples' pages go back to the system; a redrawn
// rectangle still shows what the whole frame shows there, and a frame drawn whole holds all
// of the picture again.
TEST_F(SoftRasterTest, SamplesHandedBackStillRedrawTheirRectangles) {
  constexpr int w = 1024, h = 1024;  // 16 MB of samples
  auto scene = [](float caret) {
    return [caret](ImDrawList& l) {
      l.AddRectFilled({0, 0}, {w, h}, IM_COL32(240, 240, 240, 255));
      l.AddCircleFilled({300, 300}, 120, IM_COL32(200, 100, 50, 180), 48);
      l.AddLine({caret, 200}, {caret, 400}, IM_COL32(0, 0, 0, 255), 1.5f);
    };
  };
  SoftRenderer partly;
  partly.init(4);
  partly.render(frame(scene(250), w, h), w, h, Color::rgb(255, 255, 255));
  EXPECT_TRUE(partly.holds_whole());
  const long held = anonymous_bytes();
  partly.let_go_of_samples();
  const long after = anonymous_bytes();
  EXPECT_GE(held - after, 12L << 20) << "the samples' pages were not handed back";
  EXPECT_FALSE(partly.holds_whole());
  EXPECT_TRUE(partly.keeps_picture(w, h));

  const PixelRect r{240, 190, 360, 410};
  partly.render(frame(scene(350), w, h), w, h, Color::rgb(255, 255, 255), r);
  EXPECT_FALSE(partly.holds_whole());
  SoftRenderer whole;
  whole.init(4);
  whole.render(frame(scene(350), w, h), w, h, Color::rgb(255, 255, 255));
  std::vector<uint8_t> a(static_cast<size_t>(r.x1 - r.x0) * (r.y1 - r.y0) * 4), b(a.size());
  partly.resolve_opaque(r, a.data(), (r.x1 - r.x0) * 4);
  whole.resolve_opaque(r, b.data(), (r.x1 - r.x0) * 4);
  EXPECT_EQ(a, b);

  partly.render(frame(scene(350), w, h), w, h, Color::rgb(255, 255, 255), std::optional<Damage>{});
  EXPECT_TRUE(partly.holds_whole());
  EXPECT_EQ(partly.read_pixels().rgba, whole.read_pixels().rgba);
}

// Once handed back, the samples come back a small page at a time as frames redraw their
// rectangles: a caret's blink holds about what it touches, not a large page for each.
TEST_F(SoftRasterTest, SamplesHandedBackComeBackAsLittleAsARedrawTouches) {
  constexpr int w = 1440, h = 900;
  auto scene = [](bool caret) {
    return [caret](ImDrawList& l) {
      l.AddRectFilled({0, 0}, {w, h}, IM_COL32(240, 240, 240, 255));
      if (caret) l.AddLine({700, 400}, {700, 418}, IM_COL32(0, 0, 0, 255), 1.5f);
    };
  };
  SoftRenderer r;
  r.init(4);
  r.render(frame(scene(true), w, h), w, h, Color::rgb(255, 255, 255));
  r.let_go_of_samples();
  const long before = anonymous_bytes();
  for (int blink = 0; blink < 4; ++blink)
    r.render(frame(scene(blink % 2 == 1), w, h), w, h, Color::rgb(255, 255, 255), PixelRect{698, 398, 703, 420});
  const long grown = anonymous_bytes() - before;
  EXPECT_LT(grown, 512L << 10) << "a caret's redraw holds " << grown / 1024 << " KB of samples";
}

// A large redraw is drawn in bands on several threads: the same picture as drawn a strip at a
// time on one.
TEST_F(SoftRasterTest, ALargeFrameDrawnInBandsShowsWhatStripsShow) {
  constexpr int w = 1024, h = 768;
  auto paint = [](ImDrawList& l) {
    l.AddRectFilled({0, 0}, {w, h}, IM_COL32(240, 240, 240, 255));
    for (int i = 0; i < 60; ++i) {
      const float x = static_cast<float>((i * 97) % 960), y = static_cast<float>((i * 61) % 700);
      l.AddCircleFilled({x + 30, y + 30}, 40, IM_COL32(i * 4, 90, 200 - i * 3, 150), 40);
      l.AddLine({x, y}, {x + 200, y + 90}, IM_COL32(20, 20, 20, 255), 1.5f);
    }
  };
  SoftRenderer bands;
  bands.init(4);
  bands.render(frame(paint, w, h), w, h, Color::rgb(255, 255, 255));
  SoftRenderer strips;
  strips.init(4);
  strips.render(frame(paint, w, h), w, h, Color::rgb(255, 255, 255));
  for (int y = 0; y < h; y += 48) {  // 48 rows: too few pixels for a second thread
    strips.render(frame(paint, w, h), w, h, Color::rgb(255, 255, 255), PixelRect{0, y, w, y + 48});
  }
  EXPECT_EQ(bands.read_pixels().rgba, strips.read_pixels().rgba);
}

// A picture drawn whole is cleared by the bands that draw it: the clear colour shows in every
// row, on fresh samples and over an older picture alike, as drawn a strip at a time.
TEST_F(SoftRasterTest, APictureDrawnWholeInBandsIsClearedInEveryRow) {
  constexpr int w = 1024, h = 777;
  auto shapes = [](int shift) {
    return [shift](ImDrawList& l) {
      for (int i = 0; i < 40; ++i) {
        const float x = static_cast<float>((i * 131 + shift) % 900), y = static_cast<float>((i * 53 + shift) % 700);
        l.AddCircleFilled({x + 40, y + 40}, 30, IM_COL32(200 - i * 4, 60 + i * 3, 90, 170), 32);
      }
    };
  };
  const Color clear = Color::rgb(30, 120, 200);
  struct Case {
    const char* what;
    bool drawn_before;  // another picture in the samples first
  };
  for (const Case& c : {Case{"fresh samples", false}, Case{"over an older picture", true}}) {
    SCOPED_TRACE(c.what);
    SoftRenderer bands;
    bands.init(4);
    if (c.drawn_before) {
      bands.render(frame([](ImDrawList& l) { l.AddRectFilled({0, 0}, {w, h}, IM_COL32(10, 10, 10, 255)); }, w, h), w, h,
                   Color::rgb(255, 0, 0));
      bands.render(frame(shapes(0), w, h), w, h, Color::rgb(0, 255, 0));
    }
    bands.render(frame(shapes(7), w, h), w, h, clear);
    ASSERT_TRUE(bands.holds_whole());
    SoftRenderer strips;
    strips.init(4);
    strips.render(frame(shapes(7), w, h), w, h, clear);
    for (int y = 0; y < h; y += 37)  // too few pixels for a second thread
      strips.render(frame(shapes(7), w, h), w, h, clear, PixelRect{0, y, w, std::min(h, y + 37)});
    EXPECT_EQ(bands.read_pixels().rgba, strips.read_pixels().rgba);
  }
}

// A textured rectangle as two triangles: corners top left, top right, bottom right, bottom
// left with their texture coordinates and colours, the triangles' corners in `order`.
struct TexQuad {
  ImVec2 a, c;        // top left, bottom right
  ImVec2 uv_a, uv_c;  // at those corners
  ImU32 col[4];
  int order;  // 0: as glyphs and PrimRectUV, 1: the other diagonal, 2: clockwise, 3: clockwise, the other diagonal
  ImTextureID tex;
  float jitter = 0;  // corners moved apart by this (a line's ends a rounding apart)
};

constexpr int QUAD_ORDERS[4][2][3] = {{{0, 1, 2}, {0, 2, 3}}, {{1, 2, 3}, {1, 3, 0}}, {{0, 2, 1}, {0, 3, 2}}, {{1, 3, 2}, {1, 0, 3}}};

// `apart`: each triangle in a draw command of its own, so that the rasteriser takes them one
// by one, as any triangles.
void tex_quad(ImDrawList& l, const TexQuad& q, bool apart) {
  const float j = q.jitter;
  const ImVec2 p[4] = {q.a, {q.c.x + j, q.a.y - j}, {q.c.x - j, q.c.y}, {q.a.x + j, q.c.y + j}};
  const ImVec2 uv[4] = {q.uv_a, {q.uv_c.x, q.uv_a.y}, q.uv_c, {q.uv_a.x, q.uv_c.y}};
  l.PushTextureID(q.tex);
  for (const auto& tri : QUAD_ORDERS[q.order]) {
    if (apart) l.AddDrawCmd();
    l.PrimReserve(3, 3);
    const ImDrawIdx base = static_cast<ImDrawIdx>(l._VtxCurrentIdx);
    for (int k : tri) l.PrimWriteVtx(p[k], uv[k], q.col[k]);
    for (int k = 0; k < 3; ++k) l.PrimWriteIdx(static_cast<ImDrawIdx>(base + k));
  }
  l.PopTextureID();
}

// Text as the toolkit draws it, its triangles copied into `l` together or apart.
void text(ImDrawList& l, ImVec2 at, float size, ImU32 col, const char* s, bool apart) {
  ImDrawList scratch(ImGui::GetDrawListSharedData());
  scratch._ResetForNewFrame();
  scratch.PushClipRectFullScreen();
  scratch.PushTextureID(ImGui::GetIO().Fonts->TexID);
  scratch.AddText(ImGui::GetFont(), size, at, col, s);
  l.PushTextureID(ImGui::GetIO().Fonts->TexID);
  for (int i = 0; i + 2 < scratch.IdxBuffer.Size; i += 3) {
    if (apart) l.AddDrawCmd();
    l.PrimReserve(3, 3);
    const ImDrawIdx base = static_cast<ImDrawIdx>(l._VtxCurrentIdx);
    for (int k = 0; k < 3; ++k) {
      const ImDrawVert& v = scratch.VtxBuffer[scratch.IdxBuffer[i + k]];
      l.PrimWriteVtx(v.pos, v.uv, v.col);
    }
    for (int k = 0; k < 3; ++k) l.PrimWriteIdx(static_cast<ImDrawIdx>(base + k));
  }
  l.PopTextureID();
}

// Textured rectangles drawn whole (a glyph's box, a picture) show exactly what their two
// triangles drawn one by one show: the same samples on the diagonal and at every edge, and
// the same rounding of texture and colour, byte for byte.
TEST_F(SoftRasterTest, ATexturedRectangleDrawnWholeShowsWhatItsTwoTrianglesShow) {
  ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
  const ImFontGlyph* g = font->FindGlyph('W');
  ASSERT_NE(g, nullptr);
  const ImTextureID atlas = ImGui::GetIO().Fonts->TexID;
  SoftTexture rgba;
  rgba.width = 5;
  rgba.height = 3;
  for (int i = 0; i < 15; ++i)
    rgba.pixels.insert(rgba.pixels.end(), {static_cast<uint8_t>(i * 17), static_cast<uint8_t>(255 - i * 9), 90,
                                           static_cast<uint8_t>(i % 4 == 0 ? 0 : 60 + i * 13)});
  const ImTextureID pixels = reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(soft_texture_add(std::move(rgba))));
  const ImVec2 g_uv0{g->U0, g->V0}, g_uv1{g->U1, g->V1};
  const float gw = g->X1 - g->X0, gh = g->Y1 - g->Y0;
  const ImU32 ink = IM_COL32(20, 30, 40, 255), half = IM_COL32(200, 40, 90, 140);
  auto one = [](ImU32 c) { return std::array<ImU32, 4>{c, c, c, c}; };
  enum class Over { glyph, picture, nothing };
  struct Case {
    const char* what;
    ImVec2 a;
    float sx, sy;  // the glyph's size times these (for the atlas)
    std::array<ImU32, 4> col;
    int order;
    Over over = Over::glyph;
  };
  const Case cases[] = {
      {"glyph on whole pixels", {10, 6}, 1, 1, one(ink), 0},
      {"glyph at fractions", {10.3f, 6.6f}, 1, 1, one(ink), 0},
      {"glyph at a subpixel step", {20.00390625f, 30.99609375f}, 1, 1, one(half), 0},
      {"glyph, other diagonal", {11.5f, 7.25f}, 1, 1, one(half), 1},
      {"glyph, clockwise", {12.7f, 8.1f}, 1, 1, one(ink), 2},
      {"glyph, clockwise, other diagonal", {9.2f, 5.9f}, 1, 1, one(half), 3},
      {"glyph at the left edge", {-3.4f, 10}, 1, 1, one(ink), 0},
      {"glyph at the top edge", {30, -4.6f}, 1, 1, one(half), 0},
      {"glyph at the right edge", {PIC_W - 4.3f, 20}, 1, 1, one(ink), 1},
      {"glyph at the bottom edge", {40, PIC_H - 3.7f}, 1, 1, one(half), 2},
      {"glyph mostly outside", {-8.8f, -9.1f}, 1, 1, one(ink), 0},
      {"glyph scaled", {14.2f, 3.3f}, 2.5f, 1.75f, one(half), 0},
      {"glyph shrunk", {5.5f, 33.3f}, 0.6f, 0.45f, one(ink), 1},
      {"glyph in colours", {33.1f, 12.9f}, 2, 2, {IM_COL32(255, 0, 0, 255), IM_COL32(0, 255, 0, 128), IM_COL32(0, 0, 255, 30),
                                                   IM_COL32(250, 250, 250, 200)}, 3},
      {"glyph nearly clear", {44.4f, 2.2f}, 1, 1, one(IM_COL32(255, 255, 255, 3)), 0},
      {"picture", {2.6f, 20.3f}, 2.2f, 1.3f, one(IM_COL32(255, 255, 255, 255)), 0, Over::picture},
      {"picture tinted", {20.1f, 24.4f}, 1.7f, 1.9f, one(half), 1, Over::picture},
      {"picture in colours", {40.9f, 28.2f}, 1.4f, 1.1f, {IM_COL32(255, 0, 0, 255), IM_COL32(0, 255, 0, 128),
                                                          IM_COL32(0, 0, 255, 30), IM_COL32(0, 0, 0, 200)}, 2, Over::picture},
      {"no texture", {50.5f, 40.5f}, 0.5f, 0.3f, one(half), 3, Over::nothing},
  };
  // Clips that cut the quads at each side, and redrawn rectangles that cut them as the bands do.
  const ImVec4 clips[] = {{0, 0, PIC_W, PIC_H}, {11.6f, 7.4f, 40.2f, 35.8f}, {15, 0, PIC_W, 9.5f}};
  const std::optional<PixelRect> redrawn[] = {std::nullopt, PixelRect{12, 8, 37, 29}, PixelRect{0, 9, PIC_W, 10}};
  for (int samples : {1, 4})
    for (const ImVec4& clip : clips)
      for (const auto& only : redrawn) {
        auto paint = [&](bool apart) {
          return [&, apart](ImDrawList& l) {
            l.AddCircleFilled({32, 24}, 20, IM_COL32(120, 20, 200, 160), 24);
            l.PushClipRect({clip.x, clip.y}, {clip.z, clip.w});
            for (const Case& c : cases) {
              TexQuad q{c.a, {c.a.x + gw * c.sx, c.a.y + gh * c.sy}, g_uv0, g_uv1, {}, c.order, atlas};
              if (c.over == Over::picture) {
                q.c = {c.a.x + 15 * c.sx, c.a.y + 9 * c.sy};
                q.uv_a = {-0.1f, 0.05f};
                q.uv_c = {1.1f, 0.93f};
                q.tex = pixels;
              }
              if (c.over == Over::nothing) q.tex = ImTextureID{};
              for (int k = 0; k < 4; ++k) q.col[k] = c.col[static_cast<size_t>(k)];
              tex_quad(l, q, apart);
            }
            text(l, {3.3f, 38.6f}, ImGui::GetFontSize(), IM_COL32(0, 0, 0, 255), "Wheel gq", apart);
            text(l, {30, 1}, ImGui::GetFontSize() * 1.5f, half, "Ag", apart);
            l.PopClipRect();
          };
        };
        SoftRenderer whole, halves;
        for (SoftRenderer* r : {&whole, &halves}) keep_other_picture(*r, samples);
        whole.render(frame(paint(false)), PIC_W, PIC_H, Color::rgb(255, 255, 255), only);
        halves.render(frame(paint(true)), PIC_W, PIC_H, Color::rgb(255, 255, 255), only);
        const Image a = whole.read_pixels(), b = halves.read_pixels();
        ASSERT_EQ(a.rgba.size(), b.rgba.size());
        int differ = 0;
        for (size_t i = 0; i < a.rgba.size(); ++i) differ += a.rgba[i] != b.rgba[i];
        EXPECT_EQ(differ, 0) << "samples " << samples << " clip " << clip.x << "," << clip.y << " redrawn "
                             << (only ? only->y0 : -1);
      }
  // Text drawn at all: the comparison is not between two empty pictures.
  const Image t = draw([](ImDrawList& l) { text(l, {3.3f, 8.6f}, ImGui::GetFontSize(), IM_COL32(0, 0, 0, 255), "W", false); });
  int inked = 0;
  for (int y = 0; y < PIC_H; ++y)
    for (int x = 0; x < PIC_W; ++x) inked += rgb(t, x, y) != "255,255,255";
  EXPECT_GT(inked, 10);
}

// Text in many colours, texel for texel on whole pixels (as lists draw it) and off them,
// drawn whole shows byte for byte what its triangles drawn one by one show: every coverage
// of the atlas under colours whose bytes round either way.
TEST_F(SoftRasterTest, TextInManyColoursDrawnWholeShowsWhatItsTrianglesShow) {
  constexpr int W = 160, H = 120;
  std::mt19937 rng(2027);
  const ImFontGlyph* g = ImGui::GetIO().Fonts->Fonts[0]->FindGlyph('W');
  ASSERT_NE(g, nullptr);
  const float gw = g->X1 - g->X0, gh = g->Y1 - g->Y0;
  const ImTextureID atlas = ImGui::GetIO().Fonts->TexID;
  const char* words[] = {"Wheel gq", "Mmq@#%&", "Sehr geehrte", "Ag/|\\()", "0123456789"};
  for (int round = 0; round < 8; ++round) {
    struct Run {
      ImVec2 at;
      ImU32 col;
      const char* s;
      float size;
    };
    std::vector<Run> runs;
    for (int k = 0; k < 60; ++k) {
      const ImU32 col = IM_COL32(rng() % 256, rng() % 256, rng() % 256, rng() % 2 == 0 ? 255 : rng() % 256);
      ImVec2 at{static_cast<float>(rng() % (W - 20)) - 8, static_cast<float>(rng() % (H - 8)) - 4};
      // Text starts on whole pixels; a glyph's box on its own may start between them, across or down.
      if (rng() % 4 == 0) at.x += static_cast<float>(rng() % 256) / 256;
      if (rng() % 4 == 0) at.y += static_cast<float>(rng() % 256) / 256;
      runs.push_back({at, col, words[rng() % 5], rng() % 5 == 0 ? ImGui::GetFontSize() * 1.5f : ImGui::GetFontSize()});
    }
    const int samples = round % 2 == 0 ? 4 : 1;
    Image img[2];
    for (int apart = 0; apart < 2; ++apart)
      img[apart] = draw([&](ImDrawList& l) {
        l.AddRectFilled({0, 0}, {W, H}, IM_COL32(30, 160, 90, 255));
        l.AddRectFilled({W / 2, 0}, {W, H}, IM_COL32(250, 250, 252, 255));
        for (const Run& t : runs) {
          text(l, t.at, t.size, t.col, t.s, apart == 1);
          tex_quad(l, {t.at, {t.at.x + gw, t.at.y + gh}, {g->U0, g->V0}, {g->U1, g->V1}, {t.col, t.col, t.col, t.col}, 0, atlas},
                   apart == 1);
        }
      }, samples, W, H);
    int differ = 0;
    for (size_t i = 0; i < img[0].rgba.size(); ++i) differ += img[0].rgba[i] != img[1].rgba[i];
    EXPECT_EQ(differ, 0) << "round " << round;
  }
}

// A picture's slices stretched along one side and drawn texel for texel along the other (a
// shadow's edges), tinted in many colours: drawn whole they show byte for byte what their
// triangles drawn one by one show.
TEST_F(SoftRasterTest, StretchedSlicesOfAPictureDrawnWholeShowWhatTheirTrianglesShow) {
  constexpr int W = 160, H = 120, TW = 9, TH = 5;
  std::mt19937 rng(99);
  SoftTexture rgba;
  rgba.width = TW;
  rgba.height = TH;
  for (int i = 0; i < TW * TH; ++i)
    rgba.pixels.insert(rgba.pixels.end(), {static_cast<uint8_t>(rng() % 256), static_cast<uint8_t>(rng() % 256),
                                           static_cast<uint8_t>(rng() % 256), static_cast<uint8_t>(i % 5 == 0 ? 0 : rng() % 256)});
  const ImTextureID pixels = reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(soft_texture_add(std::move(rgba))));
  for (int round = 0; round < 8; ++round) {
    std::vector<TexQuad> quads;
    for (int k = 0; k < 80; ++k) {
      const ImU32 col = IM_COL32(rng() % 256, rng() % 256, rng() % 256, rng() % 2 == 0 ? 255 : rng() % 256);
      const ImVec2 a{static_cast<float>(rng() % W) - 10, static_cast<float>(rng() % H) - 10};
      const float along = 1 + static_cast<float>(rng() % 60);
      const float row = (static_cast<float>(rng() % TH) + 0.5f) / TH, column = (static_cast<float>(rng() % TW) + 0.5f) / TW;
      TexQuad q{a, {}, {}, {}, {col, col, col, col}, static_cast<int>(rng() % 4), pixels};
      switch (rng() % 3) {
        case 0:  // one row of texels stretched down
          q.c = {a.x + TW, a.y + along};
          q.uv_a = {0, row};
          q.uv_c = {1, row};
          break;
        case 1:  // one column stretched across
          q.c = {a.x + along, a.y + TH};
          q.uv_a = {column, 0};
          q.uv_c = {column, 1};
          break;
        default:  // texel for texel
          q.c = {a.x + TW, a.y + TH};
          q.uv_a = {0, 0};
          q.uv_c = {1, 1};
      }
      quads.push_back(q);
    }
    const int samples = round % 2 == 0 ? 4 : 1;
    Image img[2];
    for (int apart = 0; apart < 2; ++apart)
      img[apart] = draw([&](ImDrawList& l) {
        l.AddRectFilled({0, 0}, {W, H}, IM_COL32(30, 160, 90, 255));
        for (const TexQuad& q : quads) tex_quad(l, q, apart == 1);
        // Halves of one colour each, but not the same one.
        for (size_t k = 0; k + 1 < quads.size(); k += 8) {
          TexQuad q = quads[k];
          for (int half = 0; half < 2; ++half) {
            const ImU32 col = quads[k + static_cast<size_t>(half)].col[0];
            q.col[0] = q.col[1] = q.col[2] = q.col[3] = col;
            const ImVec2 p[4] = {q.a, {q.c.x, q.a.y}, q.c, {q.a.x, q.c.y}};
            const ImVec2 uv[4] = {q.uv_a, {q.uv_c.x, q.uv_a.y}, q.uv_c, {q.uv_a.x, q.uv_c.y}};
            l.PushTextureID(q.tex);
            if (apart == 1) l.AddDrawCmd();
            l.PrimReserve(3, 3);
            const ImDrawIdx base = static_cast<ImDrawIdx>(l._VtxCurrentIdx);
            for (int c : QUAD_ORDERS[0][half]) l.PrimWriteVtx(p[c], uv[c], col);
            for (int c = 0; c < 3; ++c) l.PrimWriteIdx(static_cast<ImDrawIdx>(base + c));
            l.PopTextureID();
          }
        }
      }, samples, W, H);
    int differ = 0;
    for (size_t i = 0; i < img[0].rgba.size(); ++i) differ += img[0].rgba[i] != img[1].rgba[i];
    EXPECT_EQ(differ, 0) << "round " << round;
  }
}

// A frame whose first shape is a rectangle (a window's background) drawn again in rectangles
// over another picture shows what it shows whole: where that rectangle is opaque and covers
// them, and where it is see-through, on fractions of a pixel, clipped or beside them.
TEST_F(SoftRasterTest, AFrameOverItsFirstRectangleDrawnAgainShowsItsWholePicture) {
  struct Case {
    const char* what;
    ImVec2 a, c;
    ImU32 col;
    ImVec4 clip;
  };
  const Case cases[] = {
      {"opaque over all", {0, 0}, {PIC_W, PIC_H}, IM_COL32(250, 250, 252, 255), {0, 0, PIC_W, PIC_H}},
      {"opaque over part", {5, 7}, {40, 30}, IM_COL32(20, 200, 40, 255), {0, 0, PIC_W, PIC_H}},
      {"see-through over all", {0, 0}, {PIC_W, PIC_H}, IM_COL32(250, 20, 20, 128), {0, 0, PIC_W, PIC_H}},
      {"opaque on fractions", {3.4f, 2.6f}, {50.5f, 40.25f}, IM_COL32(20, 20, 200, 255), {0, 0, PIC_W, PIC_H}},
      {"opaque, clipped", {0, 0}, {PIC_W, PIC_H}, IM_COL32(200, 200, 20, 255), {10.5f, 6, 44, 33.5f}},
  };
  // Some just inside the rectangle on fractions, at its top left corner.
  const std::vector<PixelRect> rects{{0, 0, PIC_W, 2}, {3, 3, 10, 5}, {2, 5, 12, 20}, {30, 25, 60, 45}, {44, 2, 50, 9}};
  for (int samples : {1, 4})
    for (bool join : {false, true})
      for (const Case& c : cases) {
        auto paint = [&](ImDrawList& l) {
          l.PushClipRect({c.clip.x, c.clip.y}, {c.clip.z, c.clip.w});
          l.AddRectFilled(c.a, c.c, c.col);
          l.PopClipRect();
          l.AddCircleFilled({30, 20}, 9, IM_COL32(120, 20, 200, 160), 20);
        };
        SoftRenderer again;
        keep_other_picture(again, samples);
        again.join_rectangles(join);
        again.render(frame(paint), PIC_W, PIC_H, Color::rgb(255, 255, 255), std::optional<Damage>(Damage{rects, {}}));
        const Image a = again.read_pixels(), b = draw(paint, samples);
        for (const PixelRect& r : rects)
          for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x)
              ASSERT_EQ(rgb(a, x, y), rgb(b, x, y)) << c.what << " samples " << samples << " at " << x << "," << y;
      }
}

// Many rectangles of every kind at random: drawn whole, each shows what its triangles show.
TEST_F(SoftRasterTest, RandomTexturedRectanglesDrawnWholeShowWhatTheirTrianglesShow) {
  SoftTexture rgba;
  rgba.width = 7;
  rgba.height = 4;
  rgba.repeat = true;
  std::mt19937 rng(1234);
  for (int i = 0; i < 28 * 4; ++i) rgba.pixels.push_back(static_cast<uint8_t>(rng() % 256));
  const ImTextureID textures[] = {ImGui::GetIO().Fonts->TexID,
                                  reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(soft_texture_add(std::move(rgba)))),
                                  ImTextureID{}};
  auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto colour = [&] {
    return IM_COL32(rng() % 256, rng() % 256, rng() % 256, rng() % 3 == 0 ? 255 : rng() % 256);
  };
  for (int round = 0; round < 40; ++round) {
    std::vector<TexQuad> quads;
    for (int k = 0; k < 30; ++k) {
      TexQuad q{};
      // On whole pixels, on subpixel steps or anywhere; often as large as a glyph.
      const int grid = static_cast<int>(rng() % 3);
      auto at = [&](float lo, float hi) {
        const float v = real(lo, hi);
        return grid == 0 ? std::round(v) : grid == 1 ? std::round(v * 256) / 256 : v;
      };
      q.a = {at(-12, PIC_W), at(-12, PIC_H)};
      q.c = {q.a.x + std::max(0.01f, at(0, 24)), q.a.y + std::max(0.01f, at(0, 24))};
      q.tex = textures[rng() % 3];
      if (q.tex == textures[0] && rng() % 2 == 0) {
        // Texel for texel over the atlas.
        const ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
        const float tx = std::round(real(0, static_cast<float>(fonts.TexWidth) - 30)), ty = std::round(real(0, static_cast<float>(fonts.TexHeight) - 30));
        q.uv_a = {tx / fonts.TexWidth, ty / fonts.TexHeight};
        q.uv_c = {(tx + (q.c.x - q.a.x)) / fonts.TexWidth, (ty + (q.c.y - q.a.y)) / fonts.TexHeight};
      } else {
        q.uv_a = {real(-0.5f, 1), real(-0.5f, 1)};
        q.uv_c = {real(0, 1.5f), real(0, 1.5f)};
      }
      const ImU32 c = colour();
      for (ImU32& v : q.col) v = rng() % 4 == 0 ? colour() : c;
      q.order = static_cast<int>(rng() % 4);
      // Corners a little apart: within a subpixel step they snap together, beyond it not.
      constexpr float JITTER[] = {0, 0, 1.0e-4f, 1.0f / 512, 0.01f};
      q.jitter = JITTER[rng() % 5];
      quads.push_back(q);
    }
    const int samples = round % 2 == 0 ? 4 : 1;
    const ImVec4 clip{real(-5, 20), real(-5, 20), real(30, 70), real(30, 55)};
    Image img[2];
    for (int apart = 0; apart < 2; ++apart)
      img[apart] = draw([&](ImDrawList& l) {
        l.PushClipRect({clip.x, clip.y}, {clip.z, clip.w});
        for (const TexQuad& q : quads) tex_quad(l, q, apart == 1);
        l.PopClipRect();
      }, samples);
    ASSERT_EQ(img[0].rgba, img[1].rgba) << "round " << round;
  }
}

// Pixels shaded four at a time with vector instructions come out byte for byte as those
// shaded one by one: triangles and rectangles at random, colours with alpha, textures of every
// kind (coverage and RGBA, filtered or not, repeated or clamped, coordinates far outside),
// clipped anywhere, so that rows end with one to three pixels left over.
TEST_F(SoftRasterTest, PixelsShadedFourAtATimeShowWhatOneByOneShows) {
  std::mt19937 rng(4321);
  auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  std::vector<ImTextureID> textures{ImGui::GetIO().Fonts->TexID, ImTextureID{}};
  for (int kind = 0; kind < 6; ++kind) {
    SoftTexture t;
    t.width = 3 + static_cast<int>(rng() % 9);
    t.height = 2 + static_cast<int>(rng() % 7);
    t.coverage = kind < 3;
    t.linear = kind % 3 != 1;
    t.repeat = kind % 3 == 2;
    const int bytes = t.width * t.height * (t.coverage ? 1 : 4);
    // Clear texels often, as in glyphs and shadows.
    for (int i = 0; i < bytes; ++i) t.pixels.push_back(rng() % 3 == 0 ? 0 : static_cast<uint8_t>(rng() % 256));
    textures.push_back(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(soft_texture_add(std::move(t)))));
  }
  auto colour = [&] { return IM_COL32(rng() % 256, rng() % 256, rng() % 256, rng() % 3 == 0 ? 255 : rng() % 256); };
  auto uv = [&]() -> ImVec2 {
    switch (rng() % 8) {
      case 0: return {real(-3e6f, 3e6f), real(-2, 2)};       // beyond what the filter snaps
      case 1: return {real(-2, 2), real(-3000, 3000)};
      default: return {real(-0.5f, 1.5f), real(-0.5f, 1.5f)};
    }
  };
  for (int round = 0; round < 60; ++round) {
    struct Shape {
      ImVec2 p[3];
      ImVec2 uv[3];
      ImU32 col[3];
      ImTextureID tex;
      bool quad;
      TexQuad q;
    };
    std::vector<Shape> shapes;
    for (int k = 0; k < 24; ++k) {
      Shape s{};
      s.tex = textures[rng() % textures.size()];
      s.quad = rng() % 2 == 0;
      if (s.quad) {
        TexQuad& q = s.q;
        q.a = {real(-10, PIC_W), real(-10, PIC_H)};
        q.c = {q.a.x + real(0.3f, 30), q.a.y + real(0.3f, 25)};
        q.uv_a = uv();
        q.uv_c = uv();
        const ImU32 c = colour();
        for (ImU32& v : q.col) v = rng() % 3 == 0 ? colour() : c;
        q.order = static_cast<int>(rng() % 4);
        q.tex = s.tex;
      } else {
        const ImVec2 at{real(-10, PIC_W), real(-10, PIC_H)};
        for (int i = 0; i < 3; ++i) {
          s.p[i] = {at.x + real(-20, 20), at.y + real(-20, 20)};
          s.uv[i] = uv();
          s.col[i] = colour();
        }
      }
      shapes.push_back(s);
    }
    const int samples = round % 2 == 0 ? 4 : 1;
    const ImVec4 clip{real(-5, 25), real(-5, 20), real(26, 70), real(22, 55)};
    Image img[2];
    for (int four = 0; four < 2; ++four) {
      SoftRenderer r;
      r.init(samples);
      r.shade_four_at_a_time(four == 1);
      r.render(frame([&](ImDrawList& l) {
        l.AddRectFilled({0, 0}, {PIC_W, PIC_H}, IM_COL32(200, 180, 20, 255));
        l.PushClipRect({clip.x, clip.y}, {clip.z, clip.w});
        for (const Shape& s : shapes) {
          if (s.quad) {
            tex_quad(l, s.q, false);
            continue;
          }
          l.PushTextureID(s.tex);
          l.PrimReserve(3, 3);
          const ImDrawIdx base = static_cast<ImDrawIdx>(l._VtxCurrentIdx);
          for (int i = 0; i < 3; ++i) l.PrimWriteVtx(s.p[i], s.uv[i], s.col[i]);
          for (int i = 0; i < 3; ++i) l.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
          l.PopTextureID();
        }
        l.PopClipRect();
      }), PIC_W, PIC_H, Color::rgb(255, 255, 255));
      img[four] = r.read_pixels();
    }
    ASSERT_EQ(img[0].rgba, img[1].rgba) << "round " << round;
  }
}

// Drawn again in many rectangles over its own picture, a frame shows what it shows whole: every
// triangle, quad and glyph touching a rectangle is drawn there, however near its edge.
TEST_F(SoftRasterTest, AFrameDrawnAgainInRectanglesShowsItsWholePicture) {
  std::mt19937 rng(77);
  for (int round = 0; round < 12; ++round) {
    std::vector<PixelRect> rects;
    for (int y = 0; y < PIC_H; y += 4 + static_cast<int>(rng() % 5)) {
      const int x0 = static_cast<int>(rng() % 30), x1 = x0 + 1 + static_cast<int>(rng() % 34);
      if (rng() % 3 != 0) rects.push_back({x0, y, x1, std::min(PIC_H, y + 1 + static_cast<int>(rng() % 4))});
    }
    const uint32_t seed = rng();
    auto paint = [&](ImDrawList& l) {
      std::mt19937 r(seed);
      auto at = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(r); };
      l.AddRectFilled({0, 0}, {PIC_W, PIC_H}, IM_COL32(240, 240, 235, 255));
      for (int k = 0; k < 40; ++k) {
        const ImVec2 a{at(-4, PIC_W), at(-4, PIC_H)};
        const ImU32 col = IM_COL32(r() % 256, r() % 256, r() % 256, 60 + r() % 196);
        switch (r() % 4) {
          case 0: l.AddRectFilled(a, {a.x + at(0.2f, 6), a.y + at(0.2f, 3)}, col); break;
          case 1: l.AddTriangleFilled(a, {a.x + at(-3, 3), a.y + at(0, 4)}, {a.x + at(0, 5), a.y + at(-1, 2)}, col); break;
          case 2: l.AddText(a, col, "Angebot Ahornweg"); break;
          default: l.AddCircleFilled(a, at(0.5f, 4), col); break;
        }
      }
    };
    SoftRenderer whole, again;
    whole.init(4);
    again.init(4);
    whole.render(frame(paint), PIC_W, PIC_H, Color::rgb(255, 255, 255));
    again.render(frame(paint), PIC_W, PIC_H, Color::rgb(255, 255, 255));
    again.render(frame(paint), PIC_W, PIC_H, Color::rgb(255, 255, 255), std::optional<Damage>(Damage{rects, {}}));
    ASSERT_EQ(again.read_pixels().rgba, whole.read_pixels().rgba) << "round " << round;
  }
}

// Panes side by side, each in its clip (a folder list, a mail list, a reading pane), drawn
// again in rectangles inside one pane, across a border, at a clip's very edge or in several
// panes at once: each shows what the whole frame shows.
TEST_F(SoftRasterTest, PanesInTheirClipsDrawnAgainInRectanglesShowTheirWholePicture) {
  struct Pane {
    ImVec4 clip;
    ImU32 col;
  };
  const Pane panes[] = {{{0, 0, 17.5f, PIC_H}, IM_COL32(200, 40, 40, 200)},
                        {{17.5f, 6, 41, 40.25f}, IM_COL32(40, 160, 60, 255)},
                        {{41, 0, PIC_W, PIC_H}, IM_COL32(30, 60, 220, 140)},
                        {{10, 30, 50, 34}, IM_COL32(250, 200, 0, 180)}};
  auto paint = [&](ImDrawList& l) {
    l.AddRectFilled({0, 0}, {PIC_W, PIC_H}, IM_COL32(240, 240, 235, 255));
    for (const Pane& p : panes) {
      l.PushClipRect({p.clip.x, p.clip.y}, {p.clip.z, p.clip.w});
      // Everything reaches past the clip, so that only the clip keeps it inside.
      l.AddRectFilled({p.clip.x - 5, p.clip.y + 2}, {p.clip.z + 5, p.clip.y + 9}, p.col);
      l.AddCircleFilled({(p.clip.x + p.clip.z) / 2, (p.clip.y + p.clip.w) / 2}, 14, p.col);
      l.AddText({p.clip.x - 3, p.clip.y + 12}, IM_COL32(0, 0, 0, 255), "Angebot Ahornweg");
      l.PopClipRect();
    }
  };
  struct Case {
    const char* what;
    std::vector<PixelRect> rects;
  };
  const Case cases[] = {
      {"inside the middle pane", {{20, 10, 38, 14}, {22, 20, 30, 36}}},
      {"inside the left pane", {{1, 3, 16, 40}}},
      {"across a border", {{12, 8, 24, 20}}},
      {"at a clip's right edge", {{16, 0, 18, PIC_H}}},
      {"beside a clip", {{17, 0, 18, PIC_H}, {18, 2, 19, 5}}},
      {"below a clip", {{20, 40, 40, 44}}},
      {"in every pane", {{2, 2, 5, 5}, {30, 30, 33, 33}, {50, 10, 60, 12}}},
      {"a thin strip", {{0, 31, PIC_W, 32}}},
  };
  for (int samples : {1, 4})
    for (const Case& c : cases) {
      const Image w = draw(paint, samples);
      SoftRenderer again;
      keep_other_picture(again, samples);
      // Only the rectangles are drawn again: the rest keeps the first frame's pixels.
      again.render(frame(paint), PIC_W, PIC_H, Color::rgb(255, 255, 255), std::optional<Damage>(Damage{c.rects, {}}));
      const Image a = again.read_pixels();
      for (const PixelRect& r : c.rects)
        for (int y = r.y0; y < r.y1; ++y)
          for (int x = r.x0; x < r.x1; ++x)
            ASSERT_EQ(rgb(a, x, y), rgb(w, x, y)) << c.what << ", samples " << samples << " at " << x << "," << y;
    }
}

// Bands of a few rows drawn again (a list's rows, their columns following the text) may be
// drawn as fewer, larger rectangles: those reported are apart from each other and cover the
// bands, every pixel in them shows what the whole frame shows (none blended twice, translucent
// text and shapes over them), and every pixel outside them keeps the picture before.
TEST_F(SoftRasterTest, BandsDrawnAgainAsFewerRectanglesShowTheWholePicture) {
  auto paint = [](ImDrawList& l) {
    l.AddRectFilled({0, 0}, {PIC_W, PIC_H}, IM_COL32(240, 240, 235, 255));
    for (int k = 0; k < 6; ++k) {
      const float y = static_cast<float>(k * 8) - 2;
      l.AddRectFilled({1, y + 1}, {PIC_W - 1, y + 7}, IM_COL32(40 * k, 120, 200 - 30 * k, 120));
      l.AddText({static_cast<float>(k) - 3, y}, IM_COL32(10, 20, 30, 170), "Angebot Ahornweg Dach");
      l.AddCircleFilled({8.0f * static_cast<float>(k) + 5, y + 5}, 6, IM_COL32(200, 60, 30, 100));
    }
  };
  struct Case {
    const char* what;
    std::vector<PixelRect> rects;
    size_t at_most;  // rectangles drawn
  };
  const Case cases[] = {
      {"a row's bands", {{4, 0, 50, 8}, {2, 8, 52, 16}, {6, 16, 48, 24}, {3, 24, 51, 30}}, 1},
      {"bands with a narrow one beside the second", {{0, 0, 40, 8}, {4, 8, 44, 16}, {0, 10, 3, 14}}, 2},
      {"a band reaching over one beside it", {{2, 0, 50, 8}, {0, 8, 3, 16}, {4, 8, 50, 16}}, 2},
      {"bands far apart", {{0, 0, 30, 8}, {34, 8, 64, 16}, {0, 30, 64, 38}}, 3},
      {"bands of two lists", {{0, 4, 20, 12}, {30, 4, 60, 12}, {1, 12, 21, 20}, {31, 12, 59, 20}}, 2},
  };
  for (int samples : {1, 4})
    for (const Case& c : cases) {
      const Image w = draw(paint, samples);
      SoftRenderer again;
      keep_other_picture(again, samples);
      const Image old = again.read_pixels();
      const std::vector<PixelRect> drawn =
          again.render(frame(paint), PIC_W, PIC_H, Color::rgb(255, 255, 255), std::optional<Damage>(Damage{c.rects, {}}));
      EXPECT_LE(drawn.size(), c.at_most) << c.what;
      for (size_t i = 0; i < drawn.size(); ++i)
        for (size_t j = i + 1; j < drawn.size(); ++j) EXPECT_TRUE(intersection(drawn[i], drawn[j]).empty()) << c.what;
      auto in_drawn = [&](int x, int y) {
        return std::any_of(drawn.begin(), drawn.end(), [&](const PixelRect& r) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; });
      };
      long pixels = 0;
      for (const PixelRect& r : drawn) pixels += r.area();
      EXPECT_EQ(again.last_work().drawn, pixels) << c.what;
      for (const PixelRect& r : c.rects)
        for (int y = r.y0; y < r.y1; ++y)
          for (int x = r.x0; x < r.x1; ++x) ASSERT_TRUE(in_drawn(x, y)) << c.what << " at " << x << "," << y;
      const Image a = again.read_pixels();
      for (int y = 0; y < PIC_H; ++y)
        for (int x = 0; x < PIC_W; ++x)
          ASSERT_EQ(rgb(a, x, y), rgb(in_drawn(x, y) ? w : old, x, y))
              << c.what << ", samples " << samples << " at " << x << "," << y;
    }
}

// A polygon given as triangles fanned out from its first corner, each starting where the last
// ended (as the toolkit fills a convex shape).
void fan(ImDrawList& l, const std::vector<ImVec2>& corners, ImU32 col) {
  const int n = static_cast<int>(corners.size());
  l.PrimReserve(3 * (n - 2), n);
  const auto base = static_cast<ImDrawIdx>(l._VtxCurrentIdx);
  const ImVec2 uv = ImGui::GetIO().Fonts->TexUvWhitePixel;
  for (const ImVec2& c : corners) l.PrimWriteVtx(c, uv, col);
  for (int i = 1; i + 1 < n; ++i) {
    l.PrimWriteIdx(base);
    l.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    l.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
  }
}

// Rounded panels, discs and other convex fans are drawn as one polygon each: the same samples,
// blended once, as their triangles one by one, also where a corner or a side meets a sample
// exactly, in a clip and in rectangles drawn again; fans that are not convex, or go round
// twice, are still drawn as their triangles.
TEST_F(SoftRasterTest, ConvexFansDrawnWholeShowWhatTheirTrianglesShow) {
  std::mt19937 rng(2024);
  auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  // A coordinate on a sample's row or column (or a pixel's centre or corner) now and then.
  auto snap = [&](float v) {
    static const float at[] = {96 / 256.f, 224 / 256.f, 32 / 256.f, 160 / 256.f, 0.5f, 0.f};
    return rng() % 2 == 0 ? std::floor(v) + at[rng() % 6] : v;
  };
  auto colour = [&] { return IM_COL32(rng() % 256, rng() % 256, rng() % 256, rng() % 2 == 0 ? 255 : 40 + rng() % 200); };
  using Paint = std::function<void(ImDrawList&)>;
  std::vector<std::pair<std::string, Paint>> cases;
  for (bool aa : {false, true}) {
    const std::string name = aa ? " anti-aliased" : "";
    cases.push_back({"rounded panels" + name, [aa](ImDrawList& l) {
                       if (aa) l.Flags |= ImDrawListFlags_AntiAliasedFill;
                       l.AddRectFilled({2.5f, 3.1f}, {61.5f, 45.9f}, IM_COL32(234, 241, 244, 255), 8);
                       l.AddRectFilled({6.3f, 8}, {40.5f, 30.25f}, IM_COL32(249, 253, 255, 255), 6);
                       l.AddRectFilled({8.5f, 12}, {38, 22.5f}, IM_COL32(40, 80, 200, 90), 4.5f);
                       l.AddRectFilled({52.375f, 4.125f}, {55.875f, 40.625f}, IM_COL32(21, 38, 65, 140), 3);
                     }});
    cases.push_back({"discs" + name, [aa](ImDrawList& l) {
                       if (aa) l.Flags |= ImDrawListFlags_AntiAliasedFill;
                       l.AddCircleFilled({20, 20}, 15.3f, IM_COL32(90, 140, 190, 255), 0);
                       l.AddCircleFilled({40.375f, 24.125f}, 17, IM_COL32(200, 60, 20, 120), 40);
                       l.AddCircleFilled({10.5f, 40.5f}, 3.5f, IM_COL32(40, 90, 220, 255), 12);
                       // More triangles than one polygon takes: drawn as several.
                       l.AddCircleFilled({33.3f, 22.7f}, 26, IM_COL32(20, 200, 120, 70), 300);
                     }});
  }
  for (int round = 0; round < 24; ++round) {
    // Convex polygons: corners on a circle in order, some twice, some on one line.
    std::vector<std::vector<ImVec2>> polygons;
    std::vector<ImU32> colours;
    for (int k = 0; k < 4; ++k) {
      const ImVec2 centre{real(-8, PIC_W + 8), real(-8, PIC_H + 8)};
      const float radius = real(1, 30);
      std::vector<float> turns;
      for (int c = 3 + static_cast<int>(rng() % 12); c > 0; --c) turns.push_back(real(0, 6.2831f));
      std::sort(turns.begin(), turns.end());
      if (rng() % 2 == 0) std::reverse(turns.begin(), turns.end());
      std::vector<ImVec2> corners;
      for (float t : turns) {
        corners.push_back({snap(centre.x + radius * std::cos(t)), snap(centre.y + radius * std::sin(t))});
        if (rng() % 6 == 0) corners.push_back(corners.back());
      }
      polygons.push_back(corners);
      colours.push_back(colour());
    }
    cases.push_back({"random convex " + std::to_string(round), [polygons, colours](ImDrawList& l) {
                       for (size_t k = 0; k < polygons.size(); ++k) fan(l, polygons[k], colours[k]);
                     }});
  }
  // A square on sample positions with its sides' middles as corners too (on one line each).
  cases.push_back({"corners on samples", [](ImDrawList& l) {
                     const float a = 10 + 96 / 256.f, b = 30 + 224 / 256.f, m = 20 + 32 / 256.f;
                     fan(l, {{a, a}, {m, a}, {b, a}, {b, m}, {b, b}, {m, b}, {a, b}, {a, m}}, IM_COL32(10, 200, 90, 130));
                     fan(l, {{b, m}, {b, b}, {m, b}, {a, b}, {a, m}, {a, a}, {m, a}, {b, a}}, IM_COL32(200, 10, 90, 100));
                   }});
  // Not convex, or round twice: drawn as triangles, a translucent colour over twice where they overlap.
  cases.push_back({"concave", [](ImDrawList& l) {
                     fan(l, {{5, 5}, {40, 6}, {20, 20}, {42, 40}, {6, 42}}, IM_COL32(90, 20, 200, 120));
                   }});
  cases.push_back({"round twice", [](ImDrawList& l) {
                     std::vector<ImVec2> corners{{32, 4}};
                     for (int k = 1; k < 13; ++k) {
                       const float t = 6.2831f * static_cast<float>(k) / 6.5f;
                       corners.push_back({32 + 20 * std::sin(t), 24 - 20 * std::cos(t)});
                     }
                     fan(l, corners, IM_COL32(20, 160, 90, 100));
                   }});

  const std::vector<PixelRect> redrawn{{0, 0, 64, 8}, {3, 8, 61, 16}, {0, 16, 20, 24}, {21, 16, 64, 24}, {10, 30, 40, 38}};
  for (const auto& [name, paint] : cases)
    for (int samples : {1, 4})
      for (bool clipped : {false, true})
        for (bool partly : {false, true}) {
          Paint framed = [&, paint = paint](ImDrawList& l) {
            if (clipped) l.PushClipRect({7.5f, 5.2f}, {50.7f, 39.9f});
            paint(l);
            if (clipped) l.PopClipRect();
          };
          Image img[2];
          for (int whole = 0; whole < 2; ++whole) {
            SoftRenderer r;
            r.init(samples);
            r.fans_as_polygons(whole == 1);
            if (partly) {
              r.render(frame([](ImDrawList& l) { l.AddRectFilled({0, 0}, {PIC_W, PIC_H}, IM_COL32(0, 0, 0, 255)); }), PIC_W,
                       PIC_H, Color::rgb(255, 255, 255));
              r.render(frame(framed), PIC_W, PIC_H, Color::rgb(255, 255, 255), std::optional<Damage>(Damage{redrawn, {}}));
            } else {
              r.render(frame(framed), PIC_W, PIC_H, Color::rgb(255, 255, 255));
            }
            img[whole] = r.read_pixels();
          }
          ASSERT_EQ(img[0].rgba, img[1].rgba) << name << ", samples " << samples << (clipped ? ", clipped" : "")
                                              << (partly ? ", drawn again in rectangles" : "");
        }
}

// Pixels resolved for the screen four at a time with vector instructions come out byte for
// byte as those resolved one by one: translucent shapes over a translucent clear colour (the
// samples of a pixel apart at the edges), rectangles of every width and start (rows ending with
// one to three pixels left over), 1 and 4 samples, either byte order.
TEST_F(SoftRasterTest, PixelsResolvedFourAtATimeShowWhatOneByOneShows) {
  std::mt19937 rng(77);
  auto paint = [&](ImDrawList& l) {
    for (int k = 0; k < 40; ++k) {
      auto at = [&] { return ImVec2{static_cast<float>(rng() % 700) / 10 - 3, static_cast<float>(rng() % 520) / 10 - 2}; };
      const ImU32 c = IM_COL32(rng() % 256, rng() % 256, rng() % 256, rng() % 256);
      l.AddTriangleFilled(at(), at(), at(), c);
    }
    text(l, {2.5f, 20.25f}, ImGui::GetFontSize(), IM_COL32(10, 200, 90, 230), "Resolve", false);
  };
  const ImDrawData& data = frame(paint);
  std::vector<PixelRect> rects{{0, 0, PIC_W, PIC_H}, {-5, -5, PIC_W + 5, PIC_H + 5}, {10, 10, 10, 20}};
  for (int x0 = 0; x0 < 5; ++x0)
    for (int w = 1; w <= 13; ++w) rects.push_back({x0, x0 * 3, x0 + w, x0 * 3 + 9});
  for (int samples : {1, 4}) {
    SoftRenderer r;
    r.init(samples);
    r.render(data, PIC_W, PIC_H, Color::premultiplied(100, 20, 50, 120));
    for (bool bgr : {false, true})
      for (const PixelRect& rect : rects) {
        const PixelRect in = intersection(rect, {0, 0, PIC_W, PIC_H});
        const int w = std::max(0, in.x1 - in.x0), h = std::max(0, in.y1 - in.y0);
        // A stride wider than the rows: bytes past a row's end stay as they were.
        const int stride = w * 4 + 8;
        std::vector<uint8_t> one(static_cast<size_t>(stride) * h + 1, 0xAB), four(one);
        r.resolve_in_vectors(false);
        r.resolve_opaque(rect, one.data(), stride, bgr);
        r.resolve_in_vectors(true);
        r.resolve_opaque(rect, four.data(), stride, bgr);
        ASSERT_EQ(one, four) << "samples " << samples << (bgr ? " bgr" : "") << " rect " << rect.x0 << "," << rect.y0 << " "
                             << rect.x1 << "," << rect.y1;
      }
    // Pixels of many colours: the comparison is not between two plain pictures.
    std::vector<uint8_t> all(static_cast<size_t>(PIC_W) * PIC_H * 4);
    r.resolve_opaque({0, 0, PIC_W, PIC_H}, all.data(), PIC_W * 4);
    std::vector<uint32_t> colours;
    for (size_t i = 0; i < all.size(); i += 4) colours.push_back(all[i] | all[i + 1] << 8 | all[i + 2] << 16);
    std::sort(colours.begin(), colours.end());
    EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 100);
  }
}

// Coordinates no window would have: nothing drawn outside the picture, nothing hangs, and a
// triangle far larger than the window still fills what of it is inside.
TEST_F(SoftRasterTest, HostileCoordinatesDrawOnlyInsideThePicture) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const Image img = draw([&](ImDrawList& l) {
    l.AddTriangleFilled({nan, 0}, {10, 10}, {0, 10}, IM_COL32(255, 0, 0, 255));
    l.AddTriangleFilled({-inf, 0}, {inf, 10}, {0, inf}, IM_COL32(255, 0, 0, 255));
    l.AddTriangleFilled({3e9f, 3e9f}, {-3e9f, 3e9f}, {0, 2e9f}, IM_COL32(255, 0, 0, 255));
    l.AddTriangleFilled({5, 5}, {5, 5}, {5, 5}, IM_COL32(255, 0, 0, 255));
    l.AddTriangleFilled({-1e7f, -1e7f}, {1e7f, -1e7f}, {0, 1e7f}, IM_COL32(0, 0, 255, 255));
  });
  for (int y = 0; y < PIC_H; ++y)
    for (int x = 0; x < PIC_W; ++x) ASSERT_EQ(rgb(img, x, y), "0,0,255") << x << "," << y;
}

TEST(RenderPathTest, AutomaticFollowsTheSettingThenTheMachine) {
  struct Case {
    RenderPath asked;
    const char* setting;
    bool render_node;
    RenderPath expect;
  };
  const Case cases[] = {
      {RenderPath::automatic, nullptr, true, RenderPath::opengl},
      {RenderPath::automatic, nullptr, false, RenderPath::software},
      {RenderPath::automatic, "", false, RenderPath::software},
      {RenderPath::automatic, "gl", false, RenderPath::opengl},
      {RenderPath::automatic, "opengl", false, RenderPath::opengl},
      {RenderPath::automatic, "software", true, RenderPath::software},
      {RenderPath::automatic, "vulkan", true, RenderPath::opengl},
      {RenderPath::opengl, "software", false, RenderPath::opengl},
      {RenderPath::software, "gl", true, RenderPath::software},
  };
  for (const Case& c : cases)
    EXPECT_EQ(chosen_render_path(c.asked, c.setting, c.render_node), c.expect)
        << (c.setting ? c.setting : "(none)") << " node " << c.render_node;
}

}  // namespace
}  // namespace plattform::gui
