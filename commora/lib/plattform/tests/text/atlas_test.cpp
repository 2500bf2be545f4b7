// The glyph atlas without a window: keys, packing, magnified large glyphs, clearing when
// full; and the interface fonts baked for ImGui covering the letters and symbols we use.
#include "plattform/text/atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <set>
#include <vector>

#include "plattform/gui/glyphs.h"
#include "plattform/text/interface_fonts.h"

namespace plattform::text {
namespace {

struct Box {
  int page, x0, y0, x1, y1;
};

TEST(TextGlyphAtlas, PacksEachKeyOnceWithoutOverlaps) {
  FontLibrary fonts;
  GlyphAtlas atlas(fonts, 512, 4, false);
  FaceId face = fonts.face("Caladea");
  std::vector<Box> boxes;
  for (char32_t c : std::u32string(U"AbgÖİığŁłżź✓")) {
    FaceId f = fonts.fallback_for(face, c);
    uint32_t glyph = fonts.glyph_index(f, c);
    for (float px : {12.0f, 14.7f, 64.0f}) {
      for (int step = 0; step < GlyphAtlas::subpixel_steps; ++step) {
        const GlyphAtlas::Entry* e = atlas.get(f, glyph, px, step);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(atlas.get(f, glyph, px, step), e);  // cached
        auto x = static_cast<int>(e->u0 * 512 + 0.5f), y = static_cast<int>(e->v0 * 512 + 0.5f);
        boxes.push_back({e->page, x, y, x + e->width, y + e->height});
      }
    }
  }
  EXPECT_EQ(atlas.glyph_count(), boxes.size());
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const Box &a = boxes[i], &b = boxes[j];
      bool apart = a.page != b.page || a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
      ASSERT_TRUE(apart) << i << " overlaps " << j;
    }
  }
  // Spaces have no pixels and take no room.
  EXPECT_EQ(atlas.get(face, fonts.glyph_index(face, ' '), 20, 0), nullptr);
}

TEST(TextGlyphAtlas, CoverageLandsInThePage) {
  FontLibrary fonts;
  GlyphAtlas atlas(fonts, 256, 1, false);
  FaceId face = fonts.face("DejaVu Sans");
  const GlyphAtlas::Entry* e = atlas.get(face, fonts.glyph_index(face, 'H'), 40, 0);
  ASSERT_NE(e, nullptr);
  const auto& px = atlas.page_coverage(e->page);
  int x = static_cast<int>(e->u0 * 256), y = static_cast<int>(e->v0 * 256);
  int solid = 0;
  for (int r = 0; r < e->height; ++r) {
    for (int c = 0; c < e->width; ++c) solid += px[(y + r) * 256 + x + c] == 255;
  }
  EXPECT_GT(solid, e->width * e->height / 5);  // the stems of an H are solid
}

TEST(TextGlyphAtlas, HugeSizesAreMagnifiedAndFullAtlasesStartOver) {
  FontLibrary fonts;
  GlyphAtlas atlas(fonts, 512, 1, false);
  FaceId face = fonts.face("DejaVu Sans");
  uint32_t m = fonts.glyph_index(face, 'M');
  const GlyphAtlas::Entry* big = atlas.get(face, m, 2 * GlyphAtlas::max_pixel_size, 0);
  ASSERT_NE(big, nullptr);
  EXPECT_FLOAT_EQ(big->scale, 2.0f);
  int placed = 1;
  for (float px = 100; px < 400 && atlas.get(face, m, px, 0); px += 7) ++placed;
  EXPECT_GT(placed, 2);
  EXPECT_LT(placed, 60);  // ran full
  uint64_t before = atlas.generation();
  EXPECT_TRUE(atlas.end_frame());
  EXPECT_EQ(atlas.generation(), before + 1);
  EXPECT_EQ(atlas.glyph_count(), 0u);
  EXPECT_NE(atlas.get(face, m, 100, 0), nullptr);
  EXPECT_FALSE(atlas.end_frame());
}

// The pages a program gets without asking are small, yet hold the largest glyph rasterised.
TEST(TextGlyphAtlas, DefaultPagesHoldTheLargestGlyph) {
  FontLibrary fonts;
  GlyphAtlas atlas(fonts);
  FaceId face = fonts.face("DejaVu Sans");
  for (char32_t c : {U'W', U'@', U'g'}) {
    const GlyphAtlas::Entry* e = atlas.get(face, fonts.glyph_index(face, c), GlyphAtlas::max_pixel_size, 0);
    ASSERT_NE(e, nullptr) << static_cast<uint32_t>(c);
    EXPECT_FLOAT_EQ(e->scale, 1.0f);
  }
  EXPECT_LE(atlas.page_size(), 512);
  EXPECT_FALSE(atlas.end_frame());
}

TEST(TextInterfaceFonts, CoverTurkishPolishAndSymbols) {
  FontLibrary fonts;
  ImFontAtlas atlas;
  std::vector<InterfaceFontSpec> specs = {
      {"Carlito", 400, false, 13}, {"Carlito", 700, false, 15}, {"DejaVu Sans", 400, true, 18}};
  auto baked = bake_interface_fonts(atlas, fonts, specs, 2.0f);
  ASSERT_TRUE(baked) << baked.error().message;
  ASSERT_EQ(baked->size(), 3u);
  ASSERT_TRUE(atlas.Build());
  for (ImFont* f : *baked) {
    EXPECT_FLOAT_EQ(f->Scale, 0.5f);
    for (ImWchar c : {u'ä', u'ß', u'İ', u'ı', u'ğ', u'ş', u'ł', u'ż', u'ę', u'–', u'…', u'€', u'→',
                      u'⇧', u'✓', u'✗', u'⌘', u'⏎', u'▼', u'★'}) {
      EXPECT_NE(f->FindGlyphNoFallback(c), nullptr) << f->GetDebugName() << " U+" << std::hex << c;
    }
  }
  EXPECT_FLOAT_EQ((*baked)[0]->FontSize, 26.0f);  // 13 points at two pixels per point
}

// Fonts added to a built atlas come after the fonts baked before, which stay the same
// objects and keep their glyphs through the next build.
TEST(TextInterfaceFonts, AddingKeepsTheFontsBakedBefore) {
  FontLibrary fonts;
  ImFontAtlas atlas;
  auto baked = bake_interface_fonts(atlas, fonts, {{"Carlito", 400, false, 13}}, 1.0f);
  ASSERT_TRUE(baked) << baked.error().message;
  ASSERT_TRUE(atlas.Build());
  ImFont* first = baked->front();
  const float advance = first->FindGlyphNoFallback(u'W')->AdvanceX;
  auto added = add_interface_fonts(atlas, fonts, {{"Carlito", 700, false, 15}, {"DejaVu Sans", 400, true, 18}}, 1.0f);
  ASSERT_TRUE(added) << added.error().message;
  ASSERT_EQ(added->size(), 2u);
  atlas.ClearTexData();
  ASSERT_TRUE(atlas.Build());
  ASSERT_EQ(atlas.Fonts.Size, 3);
  EXPECT_EQ(atlas.Fonts[0], first);
  EXPECT_EQ(atlas.Fonts[1], (*added)[0]);
  EXPECT_EQ(atlas.Fonts[2], (*added)[1]);
  EXPECT_FLOAT_EQ(first->FontSize, 13.0f);
  ASSERT_NE(first->FindGlyphNoFallback(u'W'), nullptr);
  EXPECT_FLOAT_EQ(first->FindGlyphNoFallback(u'W')->AdvanceX, advance);
  EXPECT_FLOAT_EQ((*added)[1]->FontSize, 18.0f);
  // The symbols come from the merged fallbacks, as for the fonts baked first.
  for (ImFont* f : *added) EXPECT_NE(f->FindGlyphNoFallback(u'✓'), nullptr) << f->GetDebugName();
  // A size out of range adds nothing.
  EXPECT_FALSE(add_interface_fonts(atlas, fonts, {{"Carlito", 400, false, 0}}, 1.0f));
  EXPECT_EQ(atlas.Fonts.Size, 3);
}

// With the symbols baked on first use the fonts hold the letters, punctuation and currency
// signs and a third of the glyphs; a symbol noted as shown is baked with the next build, one
// never noted is not. Switched off again, every symbol block is fixed as before.
TEST(TextInterfaceFonts, SymbolsOnFirstUseBakeTheLettersAndEachNotedSymbol) {
  struct Restore {
    ~Restore() { gui::set_symbols_on_first_use(false); }
  } restore;
  FontLibrary fonts;
  const std::vector<InterfaceFontSpec> specs = {{"Carlito", 400, false, 13}, {"Carlito", 700, false, 15}};
  const auto glyphs = [](const ImFontAtlas& atlas) {
    int n = 0;
    for (const ImFont* f : atlas.Fonts) n += f->Glyphs.Size;
    return n;
  };
  ImFontAtlas every;
  ASSERT_TRUE(bake_interface_fonts(every, fonts, specs, 1.0f));
  ASSERT_TRUE(every.Build());

  gui::set_symbols_on_first_use(true);
  ImFontAtlas atlas;
  auto baked = bake_interface_fonts(atlas, fonts, specs, 1.0f);
  ASSERT_TRUE(baked) << baked.error().message;
  ASSERT_TRUE(atlas.Build());
  EXPECT_LT(glyphs(atlas) * 2, glyphs(every));
  const ImWchar letters[] = {u'a', u'\u00e4', u'\u00df', u'\u0130', u'\u0142', u'\u2013', u'\u2026', u'\u20ac'};
  for (ImFont* f : *baked) {
    for (ImWchar c : letters) EXPECT_NE(f->FindGlyphNoFallback(c), nullptr) << f->GetDebugName() << " U+" << std::hex << c;
    // The replacement character is the stand-in, past the end of the fitted tables.
    ASSERT_NE(f->FindGlyph(0xFFFD), nullptr);
    EXPECT_EQ(f->FindGlyph(0xFFFD)->Codepoint, 0xFFFDu) << f->GetDebugName();
    for (ImWchar c : {u'\u2605', u'\u2318', u'\u2713'}) EXPECT_EQ(f->FindGlyphNoFallback(c), nullptr) << "U+" << std::hex << c;
  }

  EXPECT_TRUE(gui::want_glyphs("\u2605 Angebot"));  // ★
  ASSERT_TRUE(gui::take_wanted_glyphs());
  atlas.ClearTexData();
  ASSERT_TRUE(atlas.Build());
  for (ImFont* f : *baked) {
    EXPECT_NE(f->FindGlyphNoFallback(u'\u2605'), nullptr) << f->GetDebugName();
    EXPECT_EQ(f->FindGlyphNoFallback(u'\u2318'), nullptr) << f->GetDebugName();
  }

  gui::set_symbols_on_first_use(false);
  // Every symbol block is fixed again: none of these is new.
  EXPECT_FALSE(gui::want_glyphs("\u2605 \u2318 \u2713 \u20ac"));
}

// The coverage of a glyph as its texture coordinates find it in the atlas's texture, with the
// texels around it that a filter reads too (empty, between glyphs).
std::vector<unsigned char> coverage_of(const ImFontAtlas& atlas, const ImFontGlyph& g) {
  const auto x0 = static_cast<int>(std::lround(g.U0 * atlas.TexWidth)), x1 = static_cast<int>(std::lround(g.U1 * atlas.TexWidth));
  const auto y0 = static_cast<int>(std::lround(g.V0 * atlas.TexHeight)), y1 = static_cast<int>(std::lround(g.V1 * atlas.TexHeight));
  std::vector<unsigned char> out;
  for (int y = y0 - 1; y <= y1; ++y)
    for (int x = x0 - 1; x <= x1; ++x) {
      const bool inside = x >= 0 && y >= 0 && x < atlas.TexWidth && y < atlas.TexHeight;
      out.push_back(inside ? atlas.TexPixelsAlpha8[static_cast<std::size_t>(y) * atlas.TexWidth + x] : 0);
    }
  return out;
}

// Built in shares on several threads, an atlas holds what one pass over every font gives:
// the same fonts' metrics, glyphs, advances and coverage, the toolkit's white texel and lines,
// also when it is built again with a character added. What one pass is for stays in one pass.
TEST(TextInterfaceFonts, BuiltInSharesTheAtlasHoldsWhatOnePassGives) {
  struct Restore {
    ~Restore() { gui::set_symbols_on_first_use(false); }
  } restore;
  gui::set_symbols_on_first_use(true);
  FontLibrary fonts;
  const std::vector<InterfaceFontSpec> specs = {{"Carlito", 400, false, 13}, {"Carlito", 700, false, 15},
                                                {"DejaVu Sans", 400, true, 18}, {"DejaVu Sans", 400, false, 11},
                                                {"Caladea", 400, false, 24}};
  ImFontAtlas one, shared;
  ASSERT_TRUE(bake_interface_fonts(one, fonts, specs, 1.0f));
  ASSERT_TRUE(bake_interface_fonts(shared, fonts, specs, 1.0f));
  for (ImFontAtlas* a : {&one, &shared}) a->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
  const auto same = [](const ImFontAtlas& a, const ImFontAtlas& b, const char* when) {
    ASSERT_EQ(a.Fonts.Size, b.Fonts.Size) << when;
    for (int i = 0; i < a.Fonts.Size; ++i) {
      const ImFont& fa = *a.Fonts[i];
      const ImFont& fb = *b.Fonts[i];
      EXPECT_EQ(fa.FontSize, fb.FontSize) << when << " " << i;
      EXPECT_EQ(fa.Ascent, fb.Ascent) << when << " " << i;
      EXPECT_EQ(fa.Descent, fb.Descent) << when << " " << i;
      EXPECT_EQ(fa.ConfigDataCount, fb.ConfigDataCount) << when << " " << i;
      EXPECT_EQ(fa.FallbackAdvanceX, fb.FallbackAdvanceX) << when << " " << i;
      ASSERT_NE(fb.FallbackGlyph, nullptr) << when << " " << i;
      EXPECT_EQ(fa.FallbackGlyph->Codepoint, fb.FallbackGlyph->Codepoint) << when << " " << i;
      ASSERT_EQ(fa.Glyphs.Size, fb.Glyphs.Size) << when << " " << i;
      for (int k = 0; k < fa.Glyphs.Size; ++k) {
        const ImFontGlyph& ga = fa.Glyphs[k];
        const ImFontGlyph& gb = fb.Glyphs[k];
        ASSERT_EQ(ga.Codepoint, gb.Codepoint) << when << " " << i << " " << k;
        EXPECT_EQ(ga.Visible, gb.Visible) << when << " U+" << std::hex << ga.Codepoint;
        EXPECT_EQ(ga.AdvanceX, gb.AdvanceX) << when << " U+" << std::hex << ga.Codepoint;
        EXPECT_TRUE(ga.X0 == gb.X0 && ga.Y0 == gb.Y0 && ga.X1 == gb.X1 && ga.Y1 == gb.Y1)
            << when << " U+" << std::hex << ga.Codepoint;
        ASSERT_EQ(coverage_of(a, ga), coverage_of(b, gb)) << when << " U+" << std::hex << ga.Codepoint;
      }
    }
    // The toolkit's white texel and its lines, where the coordinates say.
    const auto texel = [](const ImFontAtlas& at, ImVec2 uv) {
      return at.TexPixelsAlpha8[static_cast<std::size_t>(uv.y * at.TexHeight) * at.TexWidth +
                                static_cast<std::size_t>(uv.x * at.TexWidth)];
    };
    EXPECT_EQ(texel(a, a.TexUvWhitePixel), texel(b, b.TexUvWhitePixel)) << when;
    EXPECT_EQ(texel(b, b.TexUvWhitePixel), 0xFF) << when;
    for (int w = 1; w < 8; ++w) {
      const ImVec4 la = a.TexUvLines[w], lb = b.TexUvLines[w];
      for (float t : {0.0f, 0.5f, 0.99f})
        EXPECT_EQ(texel(a, {la.x + (la.z - la.x) * t, la.y}), texel(b, {lb.x + (lb.z - lb.x) * t, lb.y})) << when << " " << w;
    }
  };

  ASSERT_EQ(build_in_parts(one, 1), 1);
  ASSERT_EQ(build_in_parts(shared, 3), 3);
  same(one, shared, "first build");
  // No larger than one pass's texture, give or take the rows between the shares.
  const auto texels = [](const ImFontAtlas& a) { return a.TexWidth * a.TexHeight; };
  EXPECT_LE(texels(shared), texels(one) * 5 / 4);
  EXPECT_TRUE(shared.IsBuilt());

  // A symbol shown later: both built again over the ranges that now hold it.
  EXPECT_TRUE(gui::want_glyphs("\u2605"));
  ASSERT_TRUE(gui::take_wanted_glyphs());
  for (ImFontAtlas* a : {&one, &shared}) a->ClearTexData();
  ASSERT_EQ(build_in_parts(one, 1), 1);
  ASSERT_EQ(build_in_parts(shared, 2), 2);
  same(one, shared, "built again");
  for (const ImFont* f : shared.Fonts) EXPECT_NE(f->FindGlyphNoFallback(u'\u2605'), nullptr);

  // Many sizes, where one pass takes a wider texture than each share.
  std::vector<InterfaceFontSpec> many;
  for (float size : {11.0f, 12.0f, 13.0f, 14.0f, 15.0f, 17.0f, 18.0f, 22.0f, 26.0f, 30.0f})
    many.push_back({"DejaVu Sans", 400, false, size});
  ImFontAtlas one_many, shared_many;
  ASSERT_TRUE(bake_interface_fonts(one_many, fonts, many, 1.0f));
  ASSERT_TRUE(bake_interface_fonts(shared_many, fonts, many, 1.0f));
  for (ImFontAtlas* a : {&one_many, &shared_many}) a->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
  ASSERT_EQ(build_in_parts(one_many, 1), 1);
  ASSERT_EQ(build_in_parts(shared_many, 2), 2);
  same(one_many, shared_many, "many sizes");
  EXPECT_LE(texels(shared_many), texels(one_many) * 5 / 4);

  // Rectangles of the program's own or a single font: one pass.
  ImFontAtlas own;
  ASSERT_TRUE(bake_interface_fonts(own, fonts, specs, 1.0f));
  own.AddCustomRectRegular(10, 10);
  EXPECT_EQ(build_in_parts(own, 3), 1);
  ImFontAtlas single;
  ASSERT_TRUE(bake_interface_fonts(single, fonts, {specs.front()}, 1.0f));
  EXPECT_EQ(build_in_parts(single, 3), 1);
}

TEST(TextInterfaceFonts, TheAtlasReadsTheLibrarysBytesInsteadOfCopies) {
  FontLibrary fonts;
  std::vector<InterfaceFontSpec> specs = {{"Carlito", 400, false, 13}, {"DejaVu Sans", 700, false, 15}};
  {
    ImFontAtlas atlas;
    ASSERT_TRUE(bake_interface_fonts(atlas, fonts, specs, 1.0f));
    ASSERT_GE(atlas.ConfigData.Size, 2);
    for (const ImFontConfig& cfg : atlas.ConfigData) {
      EXPECT_FALSE(cfg.FontDataOwnedByAtlas) << cfg.Name;
      bool known = false;
      for (std::size_t f = 0; f < fonts.face_count(); ++f)
        known = known || fonts.font_data(static_cast<FaceId>(f)).data() == cfg.FontData;
      EXPECT_TRUE(known) << cfg.Name << " holds a copy";
    }
    // Building again from those inputs, after the first texture was dropped, still works.
    ASSERT_TRUE(atlas.Build());
    atlas.ClearTexData();
    ASSERT_TRUE(atlas.Build());
    EXPECT_NE(atlas.Fonts[0]->FindGlyphNoFallback(u'ß'), nullptr);
  }
  // The atlas is gone without freeing what it did not own: the library's bytes still read.
  EXPECT_TRUE(fonts.has_glyph(fonts.face("Carlito"), 'a'));
}

// Adding the faces allocates no copy of their bytes, not even one freed at once: a copy of
// every face would be megabytes written and faulted in at every start.
TEST(TextInterfaceFonts, AddingTheFacesCopiesNoneOfTheirBytes) {
  FontLibrary fonts;
  const std::vector<InterfaceFontSpec> specs = {{"Carlito", 400, false, 13}, {"DejaVu Sans", 700, false, 15},
                                                {"DejaVu Sans", 400, true, 11}};
  // Everything the toolkit allocates while the faces are added, the largest block of it.
  struct Counted {
    static void* alloc(std::size_t size, void* largest) {
      auto& most = *static_cast<std::size_t*>(largest);
      most = std::max(most, size);
      return std::malloc(size);
    }
    static void free(void* p, void*) { std::free(p); }
  };
  ImGuiMemAllocFunc old_alloc = nullptr;
  ImGuiMemFreeFunc old_free = nullptr;
  void* old_data = nullptr;
  ImGui::GetAllocatorFunctions(&old_alloc, &old_free, &old_data);
  ImFontAtlas atlas;
  std::size_t largest = 0;
  ImGui::SetAllocatorFunctions(Counted::alloc, Counted::free, &largest);
  const auto baked = bake_interface_fonts(atlas, fonts, specs, 1.0f);
  ImGui::SetAllocatorFunctions(old_alloc, old_free, old_data);
  ASSERT_TRUE(baked) << baked.error().message;
  ASSERT_GE(atlas.ConfigData.Size, 3);
  int smallest = atlas.ConfigData[0].FontDataSize;
  for (const ImFontConfig& cfg : atlas.ConfigData) {
    EXPECT_FALSE(cfg.FontDataOwnedByAtlas) << cfg.Name;
    smallest = std::min(smallest, cfg.FontDataSize);
  }
  ASSERT_GT(smallest, 10000);
  EXPECT_LT(largest, static_cast<std::size_t>(smallest));
  // The atlas built from the bytes in place and cleared frees none of them.
  ASSERT_TRUE(atlas.Build());
  atlas.Clear();
  EXPECT_TRUE(fonts.has_glyph(fonts.face("Carlito"), 'a'));
}

// The sizes of the blocks the toolkit asked for while it was counted.
std::set<std::size_t> asked;
bool counting = false;

// Adding the fonts and building the atlas in shares copy none of the fonts' bytes into the
// toolkit's heap: no block the toolkit asks for has a font file's size.
TEST(TextInterfaceFonts, NeitherAddingNorBuildingInSharesCopiesAFontsBytes) {
  ImGuiMemAllocFunc alloc = nullptr;
  ImGuiMemFreeFunc release = nullptr;
  void* user = nullptr;
  ImGui::GetAllocatorFunctions(&alloc, &release, &user);
  struct Restore {
    ImGuiMemAllocFunc alloc;
    ImGuiMemFreeFunc release;
    void* user;
    ~Restore() { ImGui::SetAllocatorFunctions(alloc, release, user); }
  } restore{alloc, release, user};
  ImGui::SetAllocatorFunctions(
      [](std::size_t n, void*) {
        if (counting) asked.insert(n);
        return std::malloc(n);
      },
      [](void* p, void*) { std::free(p); });
  FontLibrary fonts;
  const std::vector<InterfaceFontSpec> specs = {{"Carlito", 400, false, 13}, {"Carlito", 700, false, 15},
                                                {"DejaVu Sans", 400, false, 11}, {"Caladea", 400, false, 24}};
  ImFontAtlas atlas;
  asked.clear();
  counting = true;
  ASSERT_TRUE(bake_interface_fonts(atlas, fonts, specs, 1.0f));
  const std::set<std::size_t> adding = asked;
  asked.clear();
  ASSERT_EQ(build_in_parts(atlas, 3), 3);
  counting = false;
  ASSERT_GE(atlas.ConfigData.Size, 4);
  for (const ImFontConfig& cfg : atlas.ConfigData) {
    const auto size = static_cast<std::size_t>(cfg.FontDataSize);
    EXPECT_EQ(adding.count(size), 0u) << cfg.Name << " copied when added";
    EXPECT_EQ(asked.count(size), 0u) << cfg.Name << " copied for a share";
  }
  EXPECT_NE(atlas.Fonts[0]->FindGlyphNoFallback(u'ß'), nullptr);
}

// The lookup tables end below the stand-in glyph, and every character still finds the glyph
// and advance it found before: its own, or the stand-in "�".
TEST(TextInterfaceFonts, FittedLookupTablesGiveTheSameGlyphs) {
  FontLibrary fonts;
  ImFontAtlas atlas;
  std::vector<InterfaceFontSpec> specs = {{"Carlito", 400, false, 13}, {"DejaVu Sans", 700, true, 15}};
  auto baked = bake_interface_fonts(atlas, fonts, specs, 1.0f);
  ASSERT_TRUE(baked) << baked.error().message;
  ASSERT_TRUE(atlas.Build());
  const ImWchar probes[] = {u'\t', u' ', u'A', u'ß', u'ž', u'€', u'✓', 0x27BF, 0x27C0, 0x3042, 0xABCD,
                            0xFFFC, 0xFFFD, 0xFFFE, 0xFFFF};
  for (ImFont* f : *baked) {
    ASSERT_NE(f->FallbackGlyph, nullptr);
    ASSERT_EQ(f->FallbackGlyph->Codepoint, 0xFFFDu) << f->GetDebugName();
    // The highest character below the stand-in and its neighbours, where the tables now end.
    ImWchar top = 0;
    for (const ImFontGlyph& g : f->Glyphs)
      if (g.Codepoint != 0xFFFD) top = std::max(top, static_cast<ImWchar>(g.Codepoint));
    std::vector<ImWchar> chars(std::begin(probes), std::end(probes));
    chars.insert(chars.end(), {static_cast<ImWchar>(top - 1), top, static_cast<ImWchar>(top + 1)});
    std::vector<const ImFontGlyph*> glyphs;
    std::vector<float> advances;
    for (ImWchar c : chars) {
      glyphs.push_back(f->FindGlyph(c));
      advances.push_back(f->GetCharAdvance(c));
    }
    const ImVec2 size = f->CalcTextSizeA(f->FontSize, 1e6f, 0, "A\xE2\x9C\x93\xEF\xBF\xBD\xE3\x81\x82 z");
    gui::fit_glyph_index(*f);
    EXPECT_LE(f->IndexLookup.Size, 0x2800) << f->GetDebugName();
    EXPECT_EQ(f->IndexAdvanceX.Size, f->IndexLookup.Size);
    for (std::size_t i = 0; i < chars.size(); ++i) {
      EXPECT_EQ(f->FindGlyph(chars[i]), glyphs[i]) << "U+" << std::hex << chars[i];
      EXPECT_EQ(f->GetCharAdvance(chars[i]), advances[i]) << "U+" << std::hex << chars[i];
    }
    EXPECT_EQ(f->FindGlyph(0xFFFD), f->FallbackGlyph);
    const ImVec2 after = f->CalcTextSizeA(f->FontSize, 1e6f, 0, "A\xE2\x9C\x93\xEF\xBF\xBD\xE3\x81\x82 z");
    EXPECT_EQ(after.x, size.x);
    // Fitting again changes nothing.
    const int fitted = f->IndexLookup.Size;
    gui::fit_glyph_index(*f);
    EXPECT_EQ(f->IndexLookup.Size, fitted);
  }
}

}  // namespace
}  // namespace plattform::text
