// ImGui's FreeType rasteriser over shares of an atlas's fonts on several threads at once, the
// shares' textures then laid one under the other in the atlas.
#include <sched.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include <imgui/imgui.h>
#include <imgui/imgui_freetype.h>

#include "plattform/gui/glyphs.h"
#include "plattform/text/atlas_cache.h"
#include "plattform/text/interface_fonts.h"

namespace plattform::text {

namespace {

// Rows left empty between two shares: a share's glyphs reach its last row, and the next one's
// rectangles start at its first.
constexpr int SHARE_GAP = 2;

int usable_cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return CPU_COUNT(&set);
}

// FreeType's builder over the whole atlas, the atlas's own builder put back after.
bool single_pass(ImFontAtlas& atlas) {
  const ImFontBuilderIO* own = atlas.FontBuilderIO;
  atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  const bool built = atlas.Build();
  atlas.FontBuilderIO = own;
  return built;
}

// Roughly what a font costs to rasterise: its glyphs' pixels grow with the size squared.
double cost_of(const ImFontAtlas& atlas, const ImFont* font) {
  double cost = 0;
  for (const ImFontConfig& cfg : atlas.ConfigData)
    if (cfg.DstFont == font) cost += 1 + static_cast<double>(cfg.SizePixels) * cfg.SizePixels;
  return cost;
}

// The pixel a texture coordinate of `from_size` texels stands for, moved by `shift` and put
// over `to_size` texels, as a single pass computes it (texel times the inverse size).
float moved(float uv, int from_size, int shift, float to_scale) {
  const long texel = std::lround(static_cast<double>(uv) * from_size);
  return static_cast<float>(texel + shift) * to_scale;
}

bool build_bool(ImFontAtlas* atlas) { return build_through_cache(*atlas, atlas_cache_folder()) != 0; }

}  // namespace

const ImFontBuilderIO* builder_in_parts() { return gui::builder_calling(build_bool); }

int build_in_parts(ImFontAtlas& atlas, int parts) {
  if (parts <= 0) parts = std::min(usable_cores(), 4);
  parts = std::min(parts, atlas.Fonts.Size);
  // What a share cannot carry over: the program's own rectangles (the toolkit's, from an earlier
  // build, come again), colour glyphs (no coverage texture) and a width asked for.
  bool own_rects = true;
  for (int i = 0; i < atlas.CustomRects.Size; ++i)
    own_rects = own_rects && atlas.CustomRects[i].Font == nullptr && (i == atlas.PackIdMouseCursors || i == atlas.PackIdLines);
  const bool plain = own_rects && atlas.TexDesiredWidth == 0 && !atlas.ConfigData.empty() &&
                     std::all_of(atlas.ConfigData.begin(), atlas.ConfigData.end(), [](const ImFontConfig& c) {
                       return c.DstFont != nullptr &&
                              (c.FontBuilderFlags & ImGuiFreeTypeBuilderFlags_LoadColor) == 0;
                     });
  if (parts < 2 || !plain || (atlas.FontBuilderFlags & ImGuiFreeTypeBuilderFlags_LoadColor) != 0)
    return single_pass(atlas) ? 1 : 0;

  // The fonts dealt out by cost, the dearest first, each to the cheapest share so far.
  std::vector<int> order(static_cast<std::size_t>(atlas.Fonts.Size));
  for (int i = 0; i < atlas.Fonts.Size; ++i) order[static_cast<std::size_t>(i)] = i;
  std::vector<double> cost(order.size());
  for (int i = 0; i < atlas.Fonts.Size; ++i) cost[static_cast<std::size_t>(i)] = cost_of(atlas, atlas.Fonts[i]);
  std::stable_sort(order.begin(), order.end(), [&cost](int a, int b) {
    return cost[static_cast<std::size_t>(a)] > cost[static_cast<std::size_t>(b)];
  });
  std::vector<int> share_of(order.size());
  std::vector<double> load(static_cast<std::size_t>(parts), 0.0);
  for (int i : order) {
    const auto cheapest = static_cast<std::size_t>(std::min_element(load.begin(), load.end()) - load.begin());
    share_of[static_cast<std::size_t>(i)] = static_cast<int>(cheapest);
    load[cheapest] += cost[static_cast<std::size_t>(i)];
  }

  // Each share an atlas of its own over the same font bytes, its sources in the atlas's order.
  // The first share also carries the toolkit's own rectangles (mouse cursors, lines).
  std::vector<std::unique_ptr<ImFontAtlas>> shares;
  for (int p = 0; p < parts; ++p) {
    auto s = std::make_unique<ImFontAtlas>();
    s->Flags = atlas.Flags | ImFontAtlasFlags_NoPowerOfTwoHeight;
    if (p > 0) s->Flags |= ImFontAtlasFlags_NoMouseCursors | ImFontAtlasFlags_NoBakedLines;
    s->TexGlyphPadding = atlas.TexGlyphPadding;
    s->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    s->FontBuilderFlags = atlas.FontBuilderFlags;
    shares.push_back(std::move(s));
  }
  std::vector<ImFont*> twin(order.size(), nullptr);  // each font's own in its share
  std::vector<std::vector<int>> source_of(static_cast<std::size_t>(parts));  // a share's sources in the atlas
  for (int c = 0; c < atlas.ConfigData.Size; ++c) {
    const ImFontConfig& cfg = atlas.ConfigData[c];
    int font = -1;
    for (int i = 0; i < atlas.Fonts.Size; ++i)
      if (atlas.Fonts[i] == cfg.DstFont) font = i;
    if (font < 0) return single_pass(atlas) ? 1 : 0;
    const auto f = static_cast<std::size_t>(font);
    ImFontConfig copy = cfg;  // the atlas keeps the bytes
    copy.MergeMode = twin[f] != nullptr;
    copy.DstFont = twin[f];
    const auto share = static_cast<std::size_t>(share_of[f]);
    ImFont* made = gui::add_font_in_place(*shares[share], copy);
    source_of[share].push_back(c);
    if (twin[f] == nullptr) twin[f] = made;
  }

  // The shares at once, the last on this thread. The toolkit counts its allocations in the
  // current context, which no thread may change while the others run: none is current meanwhile.
  ImGuiContext* current = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(nullptr);
  std::vector<char> built(static_cast<std::size_t>(parts), 0);
  {
    std::vector<std::thread> threads;
    for (int p = 0; p + 1 < parts; ++p) {
      const auto build = [&shares, &built, p] {
        built[static_cast<std::size_t>(p)] = shares[static_cast<std::size_t>(p)]->Build() ? 1 : 0;
      };
      try {
        threads.emplace_back(build);
      } catch (const std::system_error&) {
        build();  // no thread to be had: this one builds the share
      }
    }
    built.back() = shares.back()->Build() ? 1 : 0;
    for (std::thread& t : threads) t.join();
  }
  bool fit = std::all_of(built.begin(), built.end(), [](char b) { return b != 0; });
  for (const auto& s : shares) fit = fit && s->TexPixelsAlpha8 != nullptr && s->TexPixelsRGBA32 == nullptr;

  // The atlas's texture: the shares one under the other, the widest share's width (as many
  // texels as one pass takes, give or take the rows between the shares).
  int width = 0, height = 0;
  std::vector<int> top;
  for (const auto& s : shares) {
    width = std::max(width, s->TexWidth);
    top.push_back(height);
    height += s->TexHeight + SHARE_GAP;
  }
  height -= SHARE_GAP;
  if (fit) {
    gui::begin_atlas_build(atlas);
    // The toolkit's rectangles where the first share has them (the same flags, the same order).
    const ImFontAtlas& first = *shares.front();
    fit = atlas.CustomRects.Size == first.CustomRects.Size;
    for (int i = 0; fit && i < atlas.CustomRects.Size; ++i) {
      const ImFontAtlasCustomRect& a = atlas.CustomRects[i];
      const ImFontAtlasCustomRect& b = first.CustomRects[i];
      fit = a.Width == b.Width && a.Height == b.Height && b.IsPacked();
    }
  }
  if (!fit) {
    shares.clear();
    ImGui::SetCurrentContext(current);
    return single_pass(atlas) ? 1 : 0;
  }
  for (int i = 0; i < atlas.CustomRects.Size; ++i) {
    atlas.CustomRects[i].X = shares.front()->CustomRects[i].X;
    atlas.CustomRects[i].Y = shares.front()->CustomRects[i].Y;
  }
  if ((atlas.Flags & ImFontAtlasFlags_NoPowerOfTwoHeight) == 0) height = static_cast<int>(std::bit_ceil(static_cast<unsigned>(height)));
  atlas.TexID = nullptr;
  atlas.ClearTexData();
  atlas.TexWidth = width;
  atlas.TexHeight = height;
  atlas.TexUvScale = ImVec2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
  atlas.TexPixelsAlpha8 = static_cast<unsigned char*>(IM_ALLOC(static_cast<std::size_t>(width) * height));
  std::memset(atlas.TexPixelsAlpha8, 0, static_cast<std::size_t>(width) * height);
  for (std::size_t p = 0; p < shares.size(); ++p) {
    const ImFontAtlas& s = *shares[p];
    for (int y = 0; y < s.TexHeight; ++y)
      std::memcpy(atlas.TexPixelsAlpha8 + static_cast<std::size_t>(top[p] + y) * width,
                  s.TexPixelsAlpha8 + static_cast<std::size_t>(y) * s.TexWidth, static_cast<std::size_t>(s.TexWidth));
  }

  // Each font as its twin came out, its glyphs' coordinates moved into the atlas.
  for (int i = 0; i < atlas.Fonts.Size; ++i) {
    ImFont* font = atlas.Fonts[i];
    const ImFont& from = *twin[static_cast<std::size_t>(i)];
    const auto share = static_cast<std::size_t>(share_of[static_cast<std::size_t>(i)]);
    const ImFontAtlas& s = *shares[share];
    const int down = top[share];
    // As the single pass sets it up: the sources that gave glyphs are counted, the first of them
    // is the font's own.
    int first = -1;
    for (int c = 0; c < atlas.ConfigData.Size && first < 0; ++c)
      if (atlas.ConfigData[c].DstFont == font) first = c;
    if (from.ConfigData != nullptr) first = source_of[share][static_cast<std::size_t>(from.ConfigData - s.ConfigData.Data)];
    font->ClearOutputData();
    font->FontSize = from.FontSize;
    font->ConfigData = &atlas.ConfigData[first];
    font->ConfigDataCount = from.ConfigDataCount;
    font->ContainerAtlas = &atlas;
    font->Ascent = from.Ascent;
    font->Descent = from.Descent;
    font->Glyphs.reserve(from.Glyphs.Size);
    for (ImFontGlyph g : from.Glyphs) {
      g.U0 = moved(g.U0, s.TexWidth, 0, atlas.TexUvScale.x);
      g.U1 = moved(g.U1, s.TexWidth, 0, atlas.TexUvScale.x);
      g.V0 = moved(g.V0, s.TexHeight, down, atlas.TexUvScale.y);
      g.V1 = moved(g.V1, s.TexHeight, down, atlas.TexUvScale.y);
      font->Glyphs.push_back(g);
    }
    font->MetricsTotalSurface = from.MetricsTotalSurface;
    font->DirtyLookupTables = true;
  }
  shares.clear();
  gui::finish_atlas_build(atlas);
  ImGui::SetCurrentContext(current);
  return parts;
}

}  // namespace plattform::text
