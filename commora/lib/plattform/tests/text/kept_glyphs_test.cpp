// A galley kept between frames and drawn through the painter: its glyphs are looked up once
// and drawn again as they were, and the draw list is the one drawing it afresh makes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <imgui/imgui.h>

#include "plattform/text/draw.h"

namespace plattform::text {
namespace {

class KeptGlyphs : public testing::Test {
 protected:
  void SetUp() override {
    ctx_ = ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    unsigned char* px = nullptr;
    int w = 0, h = 0;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&px, &w, &h);
  }
  void TearDown() override { ImGui::DestroyContext(ctx_); }

  // A list clipped to `clip`, with `paint` drawn into it.
  template <class Paint>
  static std::unique_ptr<ImDrawList> drawn(ImVec4 clip, Paint paint) {
    auto list = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    list->_ResetForNewFrame();
    list->PushClipRect({clip.x, clip.y}, {clip.z, clip.w});
    list->PushTextureID(ImGui::GetIO().Fonts->TexID);
    paint(*list);
    return list;
  }

  static bool same(const ImDrawList& a, const ImDrawList& b) {
    if (a.VtxBuffer.Size != b.VtxBuffer.Size || a.IdxBuffer.Size != b.IdxBuffer.Size || a.CmdBuffer.Size != b.CmdBuffer.Size)
      return false;
    if (a.VtxBuffer.Size > 0 && std::memcmp(a.VtxBuffer.Data, b.VtxBuffer.Data, sizeof(ImDrawVert) * a.VtxBuffer.Size) != 0)
      return false;
    if (a.IdxBuffer.Size > 0 && std::memcmp(a.IdxBuffer.Data, b.IdxBuffer.Data, sizeof(ImDrawIdx) * a.IdxBuffer.Size) != 0)
      return false;
    for (int i = 0; i < a.CmdBuffer.Size; ++i) {
      const ImDrawCmd &p = a.CmdBuffer[i], &q = b.CmdBuffer[i];
      if (p.ElemCount != q.ElemCount || p.IdxOffset != q.IdxOffset || p.TextureId != q.TextureId ||
          std::memcmp(&p.ClipRect, &q.ClipRect, sizeof p.ClipRect) != 0)
        return false;
    }
    return true;
  }

  ImGuiContext* ctx_ = nullptr;
};

// Frame after frame, the same galley drawn where the last frame drew it, moved, clipped
// otherwise, larger, on a denser screen, or another galley: each list as drawing afresh makes it.
TEST_F(KeptGlyphs, AKeptGalleyDrawsWhatDrawingItAfreshDraws) {
  FontLibrary fonts;
  TextPainter painter(fonts);
  TextFormat f{.family = "DejaVu Sans", .size = 14};
  std::string text;
  for (int i = 0; i < 40; ++i) text += "Zeile " + std::to_string(i) + ": Grüße aus Köln, fett und kursiv. ";
  const auto long_text = painter.galley(LayoutJob::simple(text, f, 300));
  f.size = 11;
  const auto other = painter.galley(LayoutJob::simple("Ein anderer Absatz ✓", f, 300));
  struct Case {
    const char* what;
    std::shared_ptr<const Galley> galley;
    Placement at;
    ImVec4 clip;
  };
  const ImVec4 pane{0, 0, 400, 200}, lower{0, 100, 400, 300};
  const Case cases[] = {
      {"first drawn", long_text, {{10, 20}, 1, 1}, pane},
      {"the same again", long_text, {{10, 20}, 1, 1}, pane},
      {"the same once more", long_text, {{10, 20}, 1, 1}, pane},
      {"moved down", long_text, {{10, 23}, 1, 1}, pane},
      {"moved a quarter of a pixel", long_text, {{10.25f, 23}, 1, 1}, pane},
      {"clipped lower", long_text, {{10.25f, 23}, 1, 1}, lower},
      {"larger", long_text, {{10.25f, 23}, 1.5f, 1}, lower},
      {"on a denser screen", long_text, {{10.25f, 23}, 1.5f, 2}, lower},
      {"another galley", other, {{10.25f, 120}, 1.5f, 2}, lower},
      {"the first where it was", long_text, {{10, 20}, 1, 1}, pane},
  };
  for (const Case& c : cases) {
    const auto kept = drawn(c.clip, [&](ImDrawList& l) { painter.draw(&l, c.galley, c.at); });
    const auto fresh = drawn(c.clip, [&](ImDrawList& l) { draw_galley(&l, painter.atlas(), *c.galley, c.at); });
    EXPECT_GT(fresh->VtxBuffer.Size, 40) << c.what;
    EXPECT_TRUE(same(*kept, *fresh)) << c.what;
    painter.end_frame();
  }
}

// A galley drawn where a list's 16-bit indices run out: its glyphs go on in a new vertex block
// from the glyph that would cross the limit on, as when each glyph is reserved on its own.
TEST_F(KeptGlyphs, WhereTheIndicesRunOutTheNextBlockStartsAtTheGlyphThatCrosses) {
  static_assert(sizeof(ImDrawIdx) == 2, "the kit draws with 16-bit indices");
  FontLibrary fonts;
  TextPainter painter(fonts);
  const TextFormat f{.family = "DejaVu Sans", .size = 14};
  const auto g = painter.galley(LayoutJob::simple("Grüße aus Köln, Zeile für Zeile", f, 600));
  constexpr unsigned LIMIT = 1u << 16;
  unsigned filled = 0;
  const auto list = drawn({0, 0, 800, 200}, [&](ImDrawList& l) {
    l.Flags |= ImDrawListFlags_AllowVtxOffset;
    // Room for nine glyphs and a half.
    while (l._VtxCurrentIdx + 4 <= LIMIT - 38) {
      l.PrimReserve(6, 4);
      l.PrimRect({0, 0}, {1, 1}, IM_COL32_WHITE);
    }
    filled = l._VtxCurrentIdx;
    painter.draw(&l, g, {{10, 20}, 1, 1});
  });
  const auto glyphs = (static_cast<unsigned>(list->VtxBuffer.Size) - filled) / 4;
  ASSERT_GT(glyphs, 12u);
  unsigned fit = 0;
  while (filled + 4 * fit + 4 < LIMIT) ++fit;
  EXPECT_EQ(fit, 9u);
  EXPECT_EQ(list->CmdBuffer.back().VtxOffset, filled + 4 * fit);
  EXPECT_EQ(list->_VtxCurrentIdx, 4 * (glyphs - fit));
}

// The glyphs' vertices and indices are the toolkit's own rectangles: each four vertices of a
// drawn galley, laid down again through PrimRectUV, give the same bytes.
TEST_F(KeptGlyphs, TheGlyphsAreTheToolkitsRectangles) {
  FontLibrary fonts;
  TextPainter painter(fonts);
  const TextFormat f{.family = "DejaVu Sans", .size = 14};
  const auto g = painter.galley(LayoutJob::simple("Grüße aus Köln ✓ und noch eine Zeile Text", f, 120));
  const ImVec4 pane{0, 0, 400, 200};
  const auto list = drawn(pane, [&](ImDrawList& l) {
    l.PrimReserve(6, 4);
    l.PrimRect({0, 0}, {1, 1}, IM_COL32_WHITE);  // so that the glyphs' indices do not start at 0
    painter.draw(&l, g, {{10.25f, 20}, 1, 1});
  });
  ASSERT_GT(list->VtxBuffer.Size, 40);
  ASSERT_EQ(list->VtxBuffer.Size % 4, 0);
  const auto again = drawn(pane, [&](ImDrawList& l) {
    for (int k = 0; k < list->VtxBuffer.Size; k += 4) {
      const ImDrawVert &a = list->VtxBuffer[k], &c = list->VtxBuffer[k + 2];
      l.PrimReserve(6, 4);
      l.PrimRectUV(a.pos, c.pos, a.uv, c.uv, a.col);
    }
  });
  ASSERT_EQ(again->VtxBuffer.Size, list->VtxBuffer.Size);
  ASSERT_EQ(again->IdxBuffer.Size, list->IdxBuffer.Size);
  EXPECT_EQ(std::memcmp(again->VtxBuffer.Data, list->VtxBuffer.Data, sizeof(ImDrawVert) * list->VtxBuffer.Size), 0);
  EXPECT_EQ(std::memcmp(again->IdxBuffer.Data, list->IdxBuffer.Data, sizeof(ImDrawIdx) * list->IdxBuffer.Size), 0);
}

// What is kept follows the galleys drawn: one no longer drawn, or no longer alive, is let go.
TEST_F(KeptGlyphs, GalleysNoLongerDrawnAreLetGo) {
  FontLibrary fonts;
  TextPainter painter(fonts);
  const TextFormat f{.family = "DejaVu Sans", .size = 14};
  auto a = painter.galley(LayoutJob::simple("Erster Absatz", f));
  auto b = painter.galley(LayoutJob::simple("Zweiter Absatz", f));
  const ImVec4 pane{0, 0, 400, 200};
  const auto frame = [&](std::vector<std::shared_ptr<const Galley>> shown) {
    (void)drawn(pane, [&](ImDrawList& l) {
      for (const auto& g : shown) painter.draw(&l, g, {{10, 20}, 1, 1});
    });
    painter.end_frame();
  };
  frame({a, b});
  EXPECT_EQ(painter.kept_galleys(), 2u);
  frame({a});
  frame({a});
  frame({a});
  EXPECT_EQ(painter.kept_galleys(), 1u);
  painter.cache().clear();
  a.reset();
  painter.end_frame();
  EXPECT_EQ(painter.kept_galleys(), 0u);
}

}  // namespace
}  // namespace plattform::text
