// The interface atlas kept in a cache folder: read back it is the rasterised atlas byte for
// byte; a file that is short, damaged, foreign, another build's or lying about its sizes is
// ignored and the fonts rasterised; a changed font file is rasterised anew.
#include "plattform/text/atlas_cache.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "plattform/gui/glyphs.h"
#include "plattform/text/interface_fonts.h"
#include "testsupport/env.h"
#include "testsupport/files.h"

namespace plattform::text {
namespace {

const std::vector<InterfaceFontSpec> SPECS = {{"Carlito", 400, false, 13}, {"Carlito", 700, false, 15},
                                              {"DejaVu Sans", 400, true, 18}, {"DejaVu Sans", 400, false, 11}};

// An atlas baked as the programs bake theirs, with the loop's flags, not built yet.
void bake(ImFontAtlas& atlas, FontLibrary& fonts, const std::vector<InterfaceFontSpec>& specs = SPECS) {
  ASSERT_TRUE(bake_interface_fonts(atlas, fonts, specs, 1.0f));
  atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
}

template <typename T>
bool same_bytes(const ImVector<T>& a, const ImVector<T>& b) {
  return a.Size == b.Size && (a.Size == 0 || std::memcmp(a.Data, b.Data, sizeof(T) * static_cast<std::size_t>(a.Size)) == 0);
}

// Everything a frame reads of a built atlas, compared byte for byte.
void expect_same(const ImFontAtlas& a, const ImFontAtlas& b) {
  ASSERT_EQ(a.TexWidth, b.TexWidth);
  ASSERT_EQ(a.TexHeight, b.TexHeight);
  ASSERT_NE(a.TexPixelsAlpha8, nullptr);
  ASSERT_NE(b.TexPixelsAlpha8, nullptr);
  EXPECT_EQ(std::memcmp(a.TexPixelsAlpha8, b.TexPixelsAlpha8, static_cast<std::size_t>(a.TexWidth) * a.TexHeight), 0);
  EXPECT_EQ(std::memcmp(&a.TexUvScale, &b.TexUvScale, sizeof a.TexUvScale), 0);
  EXPECT_EQ(std::memcmp(&a.TexUvWhitePixel, &b.TexUvWhitePixel, sizeof a.TexUvWhitePixel), 0);
  EXPECT_EQ(std::memcmp(a.TexUvLines, b.TexUvLines, sizeof a.TexUvLines), 0);
  EXPECT_TRUE(b.IsBuilt());
  ASSERT_EQ(a.CustomRects.Size, b.CustomRects.Size);
  for (int i = 0; i < a.CustomRects.Size; ++i) {
    EXPECT_EQ(a.CustomRects[i].X, b.CustomRects[i].X) << i;
    EXPECT_EQ(a.CustomRects[i].Y, b.CustomRects[i].Y) << i;
  }
  ASSERT_EQ(a.Fonts.Size, b.Fonts.Size);
  for (int i = 0; i < a.Fonts.Size; ++i) {
    const ImFont& fa = *a.Fonts[i];
    const ImFont& fb = *b.Fonts[i];
    EXPECT_EQ(fa.FontSize, fb.FontSize) << i;
    EXPECT_EQ(fa.Ascent, fb.Ascent) << i;
    EXPECT_EQ(fa.Descent, fb.Descent) << i;
    EXPECT_EQ(fa.ConfigData - a.ConfigData.Data, fb.ConfigData - b.ConfigData.Data) << i;
    EXPECT_EQ(fa.ConfigDataCount, fb.ConfigDataCount) << i;
    EXPECT_EQ(fa.MetricsTotalSurface, fb.MetricsTotalSurface) << i;
    EXPECT_EQ(fa.ContainerAtlas, &a) << i;
    EXPECT_EQ(fb.ContainerAtlas, &b) << i;
    EXPECT_TRUE(same_bytes(fa.Glyphs, fb.Glyphs)) << i;
    EXPECT_TRUE(same_bytes(fa.IndexAdvanceX, fb.IndexAdvanceX)) << i;
    EXPECT_TRUE(same_bytes(fa.IndexLookup, fb.IndexLookup)) << i;
    EXPECT_EQ(fa.FallbackAdvanceX, fb.FallbackAdvanceX) << i;
    EXPECT_EQ(fa.FallbackGlyph - fa.Glyphs.Data, fb.FallbackGlyph - fb.Glyphs.Data) << i;
    EXPECT_EQ(fa.FallbackChar, fb.FallbackChar) << i;
    EXPECT_EQ(fa.EllipsisChar, fb.EllipsisChar) << i;
    EXPECT_EQ(fa.DirtyLookupTables, fb.DirtyLookupTables) << i;
    EXPECT_EQ(fa.DotChar, fb.DotChar) << i;
    EXPECT_EQ(std::memcmp(fa.Used4kPagesMap, fb.Used4kPagesMap, sizeof fa.Used4kPagesMap), 0) << i;
  }
}

// The single file the folder keeps.
std::string kept_file(const std::filesystem::path& folder) {
  const std::vector<std::string> names = testsupport::names_in(folder);
  if (names.size() != 1) return {};
  return testsupport::slurp(folder / names.front());
}

TEST(TextAtlasCache, ReadBackTheAtlasIsTheRasterisedOneByteForByte) {
  const testsupport::TempDir dir;
  FontLibrary fonts;
  ImFontAtlas rasterised, read;
  bake(rasterised, fonts);
  EXPECT_GT(build_through_cache(rasterised, dir.path), 0);
  ASSERT_EQ(testsupport::names_in(dir.path).size(), 1u);
  bake(read, fonts);
  EXPECT_EQ(build_through_cache(read, dir.path), -1);
  expect_same(rasterised, read);

}

// The builder the programs' atlases get keeps them in the user's cache folder: built through
// the toolkit's own call, as the loop builds its atlas.
TEST(TextAtlasCache, TheProgramsBuilderKeepsTheAtlasInTheUsersCacheFolder) {
  const testsupport::TempDir home;
  testsupport::EnvGuard env;
  env.set("XDG_CACHE_HOME", home.path.c_str());
  FontLibrary fonts;
  ImFontAtlas first, second;
  for (ImFontAtlas* a : {&first, &second}) {
    bake(*a, fonts);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    a->GetTexDataAsAlpha8(&pixels, &w, &h);
    ASSERT_NE(pixels, nullptr);
    ASSERT_EQ(testsupport::names_in(home.path / "tarvolo").size(), 1u);
  }
  expect_same(first, second);
}

// Rewrites the checksum at the end of a kept file after a field was changed.
std::string sealed(std::string bytes) {
  bytes.resize(bytes.size() - 8);
  const std::uint64_t h = atlas_cache_hash(bytes);
  bytes.append(reinterpret_cast<const char*>(&h), 8);
  return bytes;
}

void put32(std::string& bytes, std::size_t at, std::uint32_t v) {
  ASSERT_LE(at + 4, bytes.size());
  std::memcpy(bytes.data() + at, &v, 4);
}

// Two fonts: each case below rasterises them again.
const std::vector<InterfaceFontSpec> SMALL = {{"Carlito", 400, false, 13}, {"DejaVu Sans", 700, false, 12}};

TEST(TextAtlasCache, AFileThatIsNotExactlyThisBuildsIsIgnoredAndTheFontsRasterised) {
  const testsupport::TempDir dir;
  FontLibrary fonts;
  ImFontAtlas reference;
  bake(reference, fonts, SMALL);
  ASSERT_GT(build_through_cache(reference, dir.path), 0);
  const std::string good = kept_file(dir.path);
  ASSERT_FALSE(good.empty());
  const std::string name = testsupport::names_in(dir.path).front();
  ImFontAtlas probe;
  bake(probe, fonts, SMALL);
  const std::optional<AtlasCacheKey> key = atlas_cache_key(probe);
  ASSERT_TRUE(key);
  const std::size_t k = key->whole.size();
  // Where the fields lie: magic, format, key size, key, width, height, rectangles (two of four
  // bytes), fonts, then the first font's size, ascent, descent, first source, sources, surface
  // and glyph count.
  const std::size_t width_at = 16 + k, height_at = 20 + k, rects_at = 24 + k, fonts_at = 36 + k;
  const std::size_t first_at = fonts_at + 4 + 12, glyphs_at = fonts_at + 4 + 24;
  ASSERT_EQ(good.substr(16, k), key->whole);
  // After the first font's glyphs its lookup tables: the stand-in's advance and glyph, three
  // characters, the used pages, the tables' length, the advances, the glyphs by character.
  std::uint32_t glyph_count = 0;
  std::memcpy(&glyph_count, good.data() + glyphs_at, 4);
  const std::size_t tables_at = glyphs_at + 4 + glyph_count * sizeof(ImFontGlyph);
  const std::size_t index_at = tables_at + 14 + sizeof(ImFont::Used4kPagesMap);
  std::uint32_t index = 0;
  std::memcpy(&index, good.data() + index_at, 4);
  ASSERT_GT(index, static_cast<std::uint32_t>('A'));
  const std::size_t advance_of_a = index_at + 4 + 'A' * sizeof(float);
  const std::size_t glyph_of_a = index_at + 4 + index * sizeof(float) + 'A' * sizeof(ImWchar);

  struct Case {
    const char* what;
    std::function<std::string()> bytes;
  };
  std::vector<Case> cases = {
      {"empty", [] { return std::string(); }},
      {"another program's file", [] { return std::string("{\"not\": \"an atlas\"}\n"); }},
      {"a byte flipped in the texture", [&] {
         std::string b = good;
         b[b.size() - 100] ^= 0x01;
         return b;
       }},
      {"the format before, without the lookup tables", [&] {
         std::string b = good;
         put32(b, 8, 1);
         return sealed(b);
       }},
      {"a later format", [&] {
         std::string b = good;
         put32(b, 8, 3);
         return sealed(b);
       }},
      {"another magic", [&] {
         std::string b = good;
         b[0] = 'X';
         return sealed(b);
       }},
      {"another key", [&] {
         std::string b = good;
         b[16 + k - 1] ^= 0x40;
         return sealed(b);
       }},
      {"a key size past the end", [&] {
         std::string b = good;
         put32(b, 12, 0xFFFFFFF0u);
         return sealed(b);
       }},
      {"a huge width", [&] {
         std::string b = good;
         put32(b, width_at, 0x7FFFFFFFu);
         return sealed(b);
       }},
      {"no height", [&] {
         std::string b = good;
         put32(b, height_at, 0);
         return sealed(b);
       }},
      {"a taller texture than held", [&] {
         std::string b = good;
         std::uint32_t h;
         std::memcpy(&h, b.data() + height_at, 4);
         put32(b, height_at, h + 1);
         return sealed(b);
       }},
      {"rectangles of a program's own", [&] {
         std::string b = good;
         put32(b, rects_at, 3);
         return sealed(b);
       }},
      {"another number of fonts", [&] {
         std::string b = good;
         put32(b, fonts_at, static_cast<std::uint32_t>(SMALL.size() + 1));
         return sealed(b);
       }},
      {"a source past the atlas's", [&] {
         std::string b = good;
         put32(b, first_at, 100000);
         return sealed(b);
       }},
      {"more glyphs than held", [&] {
         std::string b = good;
         put32(b, glyphs_at, 0x10000000u);
         return sealed(b);
       }},
      {"fewer glyphs than held", [&] {
         std::string b = good;
         std::uint32_t g;
         std::memcpy(&g, b.data() + glyphs_at, 4);
         put32(b, glyphs_at, g - 1);
         return sealed(b);
       }},
      {"a byte more", [&] { return sealed(good + std::string(9, '\0')); }},
      {"a character past those the toolkit holds", [&] {
         std::string b = good;
         std::uint32_t bits;
         std::memcpy(&bits, b.data() + glyphs_at + 4, 4);
         put32(b, glyphs_at + 4, (bits & 3u) | (0x3FFFFFFFu << 2));
         return sealed(b);
       }},
      {"a glyph outside the texture", [&] {
         std::string b = good;
         const float past = 7.5f;
         std::memcpy(b.data() + glyphs_at + 4 + offsetof(ImFontGlyph, U1), &past, 4);
         return sealed(b);
       }},
      {"a stand-in glyph past the glyphs", [&] {
         std::string b = good;
         put32(b, tables_at + 4, glyph_count);
         return sealed(b);
       }},
      {"no stand-in advance", [&] {
         std::string b = good;
         const float nan = std::nanf("");
         std::memcpy(b.data() + tables_at, &nan, 4);
         return sealed(b);
       }},
      {"lookup tables past the end", [&] {
         std::string b = good;
         put32(b, index_at, 0x7FFFFFFFu);
         return sealed(b);
       }},
      {"lookup tables longer than the toolkit's characters", [&] {
         std::string b = good;
         put32(b, index_at, 0x10001u);
         return sealed(b);
       }},
      {"shorter lookup tables than held", [&] {
         std::string b = good;
         put32(b, index_at, index - 1);
         return sealed(b);
       }},
      {"a character looked up as a glyph past the glyphs", [&] {
         std::string b = good;
         const auto past = static_cast<ImWchar>(glyph_count);
         std::memcpy(b.data() + glyph_of_a, &past, sizeof past);
         return sealed(b);
       }},
      {"an advance that is no number", [&] {
         std::string b = good;
         const float inf = INFINITY;
         std::memcpy(b.data() + advance_of_a, &inf, 4);
         return sealed(b);
       }},
      {"a glyph placed nowhere", [&] {
         std::string b = good;
         const float nan = std::nanf("");
         std::memcpy(b.data() + glyphs_at + 4 + offsetof(ImFontGlyph, X1), &nan, 4);
         return sealed(b);
       }},
  };
  for (std::size_t cut : {std::size_t{1}, std::size_t{8}, std::size_t{15}, std::size_t{16} + k / 2, width_at + 2,
                          rects_at + 6, fonts_at + 10, glyphs_at + 50, tables_at + 6, index_at + 2, index_at + 40,
                          good.size() / 2, good.size() - 9, good.size() - 1})
    cases.push_back({"truncated", [&good, cut] { return good.substr(0, cut); }});

  for (const Case& c : cases) {
    const std::string bytes = c.bytes();
    ImFontAtlas atlas;
    bake(atlas, fonts, SMALL);
    EXPECT_FALSE(load_atlas_cache(atlas, bytes, key->whole)) << c.what << " " << bytes.size();
    for (const ImFont* f : atlas.Fonts) EXPECT_EQ(f->Glyphs.Size, 0) << c.what;
    EXPECT_EQ(atlas.TexPixelsAlpha8, nullptr) << c.what;

    // In the folder, the file is passed over: the fonts are rasterised and kept again.
    testsupport::spit(dir.path / name, bytes);
    ImFontAtlas built;
    bake(built, fonts, SMALL);
    EXPECT_GT(build_through_cache(built, dir.path), 0) << c.what;
    expect_same(reference, built);
    EXPECT_EQ(kept_file(dir.path), good) << c.what;
  }
}

// A read puts in the lookup tables the file holds instead of making them again: an advance
// changed in the file is the one the font gives.
TEST(TextAtlasCache, TheLookupTablesAreReadNotMadeAgain) {
  const testsupport::TempDir dir;
  FontLibrary fonts;
  ImFontAtlas reference;
  bake(reference, fonts, SMALL);
  ASSERT_GT(build_through_cache(reference, dir.path), 0);
  const float advance = reference.Fonts[0]->GetCharAdvance(u'A');
  ASSERT_GT(advance, 0);
  std::string bytes = kept_file(dir.path);
  // The first font's advance of A, after its glyphs and the stand-in's fields.
  const std::uint32_t glyph_count = static_cast<std::uint32_t>(reference.Fonts[0]->Glyphs.Size);
  ImFontAtlas probe;
  bake(probe, fonts, SMALL);
  const std::optional<AtlasCacheKey> key = atlas_cache_key(probe);
  ASSERT_TRUE(key);
  const std::size_t glyphs_at = 36 + key->whole.size() + 4 + 24;
  const std::size_t index_at = glyphs_at + 4 + glyph_count * sizeof(ImFontGlyph) + 14 + sizeof(ImFont::Used4kPagesMap);
  const std::size_t advance_of_a = index_at + 4 + 'A' * sizeof(float);
  float kept = 0;
  std::memcpy(&kept, bytes.data() + advance_of_a, 4);
  ASSERT_EQ(kept, advance);
  const float wider = advance + 3;
  std::memcpy(bytes.data() + advance_of_a, &wider, 4);
  EXPECT_TRUE(load_atlas_cache(probe, sealed(bytes), key->whole));
  EXPECT_EQ(probe.Fonts[0]->GetCharAdvance(u'A'), wider);
  EXPECT_EQ(probe.Fonts[0]->FindGlyph(u'A'), &probe.Fonts[0]->Glyphs[reference.Fonts[0]->FindGlyph(u'A') - reference.Fonts[0]->Glyphs.Data]);
  EXPECT_EQ(probe.Fonts[0]->FallbackGlyph - probe.Fonts[0]->Glyphs.Data,
            reference.Fonts[0]->FallbackGlyph - reference.Fonts[0]->Glyphs.Data);
  EXPECT_FALSE(probe.Fonts[0]->DirtyLookupTables);
}

// A font file changed on disk (an update of its package) is rasterised anew, and its atlas
// replaces the old one's instead of adding a file.
TEST(TextAtlasCache, AChangedFontFileIsRasterisedAnew) {
  const testsupport::TempDir dir, files;
  FontLibrary fonts;
  const std::filesystem::path copy = files.path / "Carlito-Regular.ttf";
  ImFontAtlas probe;
  bake(probe, fonts, {SPECS.front()});
  const ImFontConfig& first = probe.ConfigData.front();
  testsupport::spit(copy, std::string(static_cast<const char*>(first.FontData), static_cast<std::size_t>(first.FontDataSize)));

  // The first source's bytes noted as coming from the copy, as the font library would have
  // mapped it.
  const auto built = [&](std::int64_t mtime) {
    ImFontAtlas atlas;
    bake(atlas, fonts, {SPECS.front()});
    const timespec times[2] = {{static_cast<time_t>(mtime), 0}, {static_cast<time_t>(mtime), 0}};
    EXPECT_EQ(::utimensat(AT_FDCWD, copy.c_str(), times, 0), 0);
    note_font_file(atlas.ConfigData.front().FontData, static_cast<std::size_t>(atlas.ConfigData.front().FontDataSize),
                   copy.string());
    return build_through_cache(atlas, dir.path);
  };
  EXPECT_GT(built(1'700'000'000), 0);
  EXPECT_EQ(built(1'700'000'000), -1);
  EXPECT_GT(built(1'700'000'100), 0);
  EXPECT_EQ(built(1'700'000'100), -1);
  EXPECT_EQ(testsupport::names_in(dir.path).size(), 1u);
}

// A font built into the program (bytes of no file) is known by all its bytes: other bytes under
// the same family, also of the same size and the same start and end, are rasterised anew.
TEST(TextAtlasCache, FontBytesOfNoFileAreKnownByTheirContent) {
  const testsupport::TempDir dir;
  const std::string regular = testsupport::slurp("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_GT(regular.size(), 100000u);
  std::string other = regular;
  other[other.size() / 2] ^= 0x01;
  const auto built = [&](const std::string& bytes) {
    FontLibrary fonts;
    EXPECT_TRUE(fonts.add_font_bytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), "Tarvolo Test Face"));
    ImFontAtlas atlas;
    bake(atlas, fonts, {{"Tarvolo Test Face", 400, false, 14}});
    return build_through_cache(atlas, dir.path);
  };
  EXPECT_GT(built(regular), 0);
  EXPECT_EQ(built(regular), -1);
  EXPECT_GT(built(other), 0);
  EXPECT_EQ(built(other), -1);
  EXPECT_GT(built(regular), 0);
}

// A build for characters added while the program runs is neither looked up nor kept: the next
// start would never ask for it. Nor is an atlas with rectangles of its own.
TEST(TextAtlasCache, RebuildsAndOwnRectanglesAreNotKept) {
  struct Restore {
    ~Restore() { gui::set_symbols_on_first_use(false); }
  } restore;
  gui::set_symbols_on_first_use(true);
  const testsupport::TempDir dir;
  FontLibrary fonts;
  ImFontAtlas atlas;
  bake(atlas, fonts);
  ASSERT_GT(build_through_cache(atlas, dir.path), 0);
  const std::string kept = kept_file(dir.path);
  EXPECT_TRUE(gui::want_glyphs("\u2605"));
  ASSERT_TRUE(gui::take_wanted_glyphs());
  atlas.ClearTexData();
  EXPECT_FALSE(atlas_cache_key(atlas));
  EXPECT_GT(build_through_cache(atlas, dir.path), 0);
  for (const ImFont* f : atlas.Fonts) EXPECT_NE(f->FindGlyphNoFallback(u'\u2605'), nullptr);
  EXPECT_EQ(kept_file(dir.path), kept);

  ImFontAtlas own;
  bake(own, fonts);
  own.AddCustomRectRegular(10, 10);
  EXPECT_FALSE(atlas_cache_key(own));
}

// A folder that cannot be written only means rasterising again next time.
TEST(TextAtlasCache, AFolderThatCannotBeWrittenIsNoError) {
  const testsupport::TempDir dir;
  testsupport::spit(dir.path / "file", "x");
  FontLibrary fonts;
  ImFontAtlas atlas;
  bake(atlas, fonts);
  EXPECT_GT(build_through_cache(atlas, dir.path / "file" / "under"), 0);
  EXPECT_TRUE(atlas.IsBuilt());
  EXPECT_EQ(testsupport::names_in(dir.path), std::vector<std::string>{"file"});
}

}  // namespace
}  // namespace plattform::text
