// The rasterised interface atlas kept in the user's cache folder, read back defensively: any
// file that is not exactly what this build would write is ignored and the fonts rasterised.
#include "plattform/text/atlas_cache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <imgui/imgui_freetype.h>

#include "plattform/dirs.h"
#include "plattform/files.h"
#include "plattform/gui/glyphs.h"
#include "plattform/text/interface_fonts.h"

namespace plattform::text {

std::uint64_t atlas_cache_hash(std::string_view bytes, std::uint64_t h) {
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes.data() + i, 8);
    h = (h ^ w) * 0x100000001b3ull;
    h ^= h >> 29;
  }
  for (; i < bytes.size(); ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3ull;
  return h;
}

namespace {

constexpr char MAGIC[8] = {'T', 'V', 'A', 'T', 'L', 'A', 'S', '\n'};
constexpr std::uint32_t FORMAT = 2;
// Larger than any interface atlas (Postiva's is 512 × 1258); a file claiming more is not read.
constexpr std::uint32_t MAX_SIDE = 16384;
constexpr std::uint64_t MAX_FILE = 64ull << 20;
constexpr std::uint32_t MAX_KEY = 1u << 20;
constexpr std::size_t FINGERPRINT_BYTES = 4096;

struct FontFile {
  std::size_t size = 0;  // of the bytes noted
  std::string path;
  std::int64_t file_size = 0, mtime_ns = 0;
};

// The files the interface fonts' bytes come from, by the bytes' address: the atlas holds only
// the bytes. Noted again whenever a face is added, so an address reused by another file is
// never taken for the old one.
struct FontFiles {
  std::mutex mutex;
  std::map<const void*, FontFile> by_data;
};

FontFiles& font_files() {
  static FontFiles* files = new FontFiles();  // fonts may be added while the process ends
  return *files;
}

template <typename T>
void put(std::string& out, T v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void put_text(std::string& out, std::string_view s) {
  put(out, static_cast<std::uint32_t>(s.size()));
  out.append(s);
}

// Reads fixed-size fields off the front of the bytes; a read past the end fails and stays failed.
struct Reader {
  std::string_view rest;
  bool ok = true;
  template <typename T>
  T get() {
    T v{};
    if (!ok || rest.size() < sizeof v) {
      ok = false;
      return v;
    }
    std::memcpy(&v, rest.data(), sizeof v);
    rest.remove_prefix(sizeof v);
    return v;
  }
  std::string_view take(std::uint64_t n) {
    if (!ok || rest.size() < n) {
      ok = false;
      return {};
    }
    std::string_view v = rest.substr(0, static_cast<std::size_t>(n));
    rest.remove_prefix(static_cast<std::size_t>(n));
    return v;
  }
};

bool toolkit_rects_only(const ImFontAtlas& atlas) {
  for (int i = 0; i < atlas.CustomRects.Size; ++i)
    if (atlas.CustomRects[i].Font != nullptr || (i != atlas.PackIdMouseCursors && i != atlas.PackIdLines)) return false;
  return true;
}

std::string freetype_version() {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) return {};
  FT_Int major = 0, minor = 0, patch = 0;
  FT_Library_Version(lib, &major, &minor, &patch);
  FT_Done_FreeType(lib);
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

struct KeptFont {
  float size = 0, ascent = 0, descent = 0;
  std::uint32_t first = 0, sources = 0;
  std::int32_t surface = 0;
  std::vector<ImFontGlyph> glyphs;
  // The lookup tables as the toolkit made them, so that a read need not make them again.
  float fallback_advance = 0;
  std::uint32_t fallback = 0;  // index into glyphs
  ImWchar fallback_char = 0, ellipsis_char = 0, dot_char = 0;
  ImU8 pages[sizeof ImFont::Used4kPagesMap] = {};
  std::vector<float> advances;
  std::vector<ImWchar> lookup;
};

constexpr std::uint32_t NO_GLYPH = 0xFFFFFFFFu;

bool unit(float v) { return v >= 0 && v <= 1; }  // false for NaN too

bool sound(const ImFontGlyph& g) {
  const float place[] = {g.AdvanceX, g.X0, g.Y0, g.X1, g.Y1};
  for (float v : place)
    if (!std::isfinite(v) || std::fabs(v) > 1e6f) return false;
  return unit(g.U0) && unit(g.V0) && unit(g.U1) && unit(g.V1);
}

struct KeptRect {
  std::uint16_t x = 0, y = 0;
};

}  // namespace

void note_font_file(const void* data, std::size_t size, const std::string& path) {
  if (data == nullptr) return;
  FontFile f;
  f.size = size;
  f.path = path;
  struct stat st{};
  // Bytes of no file (a font built into the program) are known by their whole content.
  const bool known = path.empty() || ::stat(path.c_str(), &st) == 0;
  if (known && !path.empty()) {
    f.file_size = st.st_size;
    f.mtime_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  }
  FontFiles& files = font_files();
  const std::lock_guard lock(files.mutex);
  if (known)
    files.by_data[data] = std::move(f);
  else
    files.by_data.erase(data);
}

std::optional<AtlasCacheKey> atlas_cache_key(const ImFontAtlas& atlas) {
  if (atlas.ConfigData.empty() || atlas.Fonts.empty() || !toolkit_rects_only(atlas)) return std::nullopt;
  if ((atlas.FontBuilderFlags & ImGuiFreeTypeBuilderFlags_LoadColor) != 0) return std::nullopt;
  for (const ImFont* font : atlas.Fonts)
    if (font->Glyphs.Size != 0) return std::nullopt;
  // What the program asks for, then what the result also depends on: the files' stamps and the
  // versions.
  AtlasCacheKey key;
  std::string& asked = key.asked;
  std::string stamps;
  asked = "tarvolo interface atlas\n";
  put(asked, atlas.Flags);
  put(asked, atlas.TexDesiredWidth);
  put(asked, atlas.TexGlyphPadding);
  put(asked, atlas.FontBuilderFlags);
  put(asked, atlas.Fonts.Size);
  put(asked, atlas.CustomRects.Size);
  for (const ImFontAtlasCustomRect& r : atlas.CustomRects) {
    put(asked, r.Width);
    put(asked, r.Height);
  }
  put(asked, atlas.PackIdMouseCursors);
  put(asked, atlas.PackIdLines);
  put(stamps, FORMAT);
  put_text(stamps, ImGui::GetVersion());
  put(stamps, static_cast<std::int32_t>(IMGUI_VERSION_NUM));
  put_text(stamps, freetype_version());
  put(stamps, static_cast<std::uint32_t>(sizeof(ImFontGlyph)));
  put(stamps, static_cast<std::uint32_t>(sizeof(ImWchar)));
  FontFiles& files = font_files();
  const std::lock_guard lock(files.mutex);
  std::map<const void*, std::uint64_t> content;  // of the sources without a file, once each
  for (const ImFontConfig& c : atlas.ConfigData) {
    if ((c.FontBuilderFlags & ImGuiFreeTypeBuilderFlags_LoadColor) != 0 || c.FontData == nullptr || c.FontDataSize <= 0)
      return std::nullopt;
    const auto file = files.by_data.find(c.FontData);
    if (file == files.by_data.end() || file->second.size != static_cast<std::size_t>(c.FontDataSize)) return std::nullopt;
    int font = -1;
    for (int i = 0; i < atlas.Fonts.Size; ++i)
      if (atlas.Fonts[i] == c.DstFont) font = i;
    if (font < 0) return std::nullopt;
    put(asked, font);
    put_text(asked, file->second.path);
    put(asked, c.FontNo);
    put(asked, c.SizePixels);
    put(asked, c.OversampleH);
    put(asked, c.OversampleV);
    put(asked, c.PixelSnapH);
    put(asked, c.GlyphExtraSpacing.x);
    put(asked, c.GlyphExtraSpacing.y);
    put(asked, c.GlyphOffset.x);
    put(asked, c.GlyphOffset.y);
    put(asked, c.GlyphMinAdvanceX);
    put(asked, c.GlyphMaxAdvanceX);
    put(asked, c.MergeMode);
    put(asked, c.FontBuilderFlags);
    put(asked, c.RasterizerMultiply);
    put(asked, c.EllipsisChar);
    const ImWchar* ranges = c.GlyphRanges != nullptr ? c.GlyphRanges : const_cast<ImFontAtlas&>(atlas).GetGlyphRangesDefault();
    std::size_t n = 0;
    while (ranges[n] != 0) ++n;
    put(asked, static_cast<std::uint32_t>(n));
    asked.append(reinterpret_cast<const char*>(ranges), n * sizeof(ImWchar));
    put(stamps, file->second.file_size);
    put(stamps, file->second.mtime_ns);
    put(stamps, c.FontDataSize);
    const std::string_view bytes(static_cast<const char*>(c.FontData), static_cast<std::size_t>(c.FontDataSize));
    if (file->second.path.empty()) {
      auto [at, fresh] = content.try_emplace(c.FontData, 0);
      if (fresh) at->second = atlas_cache_hash(bytes);
      put(stamps, at->second);
    } else {
      const std::size_t edge = std::min(bytes.size(), FINGERPRINT_BYTES);
      put(stamps, atlas_cache_hash(bytes.substr(bytes.size() - edge), atlas_cache_hash(bytes.substr(0, edge))));
    }
  }
  key.whole = asked + stamps;
  return key;
}

std::string atlas_cache_bytes(const ImFontAtlas& atlas, std::string_view key) {
  std::string out(MAGIC, sizeof MAGIC);
  put(out, FORMAT);
  put(out, static_cast<std::uint32_t>(key.size()));
  out.append(key);
  put(out, static_cast<std::uint32_t>(atlas.TexWidth));
  put(out, static_cast<std::uint32_t>(atlas.TexHeight));
  put(out, static_cast<std::uint32_t>(atlas.CustomRects.Size));
  for (const ImFontAtlasCustomRect& r : atlas.CustomRects) {
    put(out, r.X);
    put(out, r.Y);
  }
  put(out, static_cast<std::uint32_t>(atlas.Fonts.Size));
  for (const ImFont* f : atlas.Fonts) {
    put(out, f->FontSize);
    put(out, f->Ascent);
    put(out, f->Descent);
    put(out, static_cast<std::uint32_t>(f->ConfigData != nullptr ? f->ConfigData - atlas.ConfigData.Data : 0));
    put(out, static_cast<std::uint32_t>(f->ConfigDataCount));
    put(out, static_cast<std::int32_t>(f->MetricsTotalSurface));
    put(out, static_cast<std::uint32_t>(f->Glyphs.Size));
    out.append(reinterpret_cast<const char*>(f->Glyphs.Data), sizeof(ImFontGlyph) * static_cast<std::size_t>(f->Glyphs.Size));
    put(out, f->FallbackAdvanceX);
    put(out, f->FallbackGlyph != nullptr ? static_cast<std::uint32_t>(f->FallbackGlyph - f->Glyphs.Data) : NO_GLYPH);
    put(out, f->FallbackChar);
    put(out, f->EllipsisChar);
    put(out, f->DotChar);
    out.append(reinterpret_cast<const char*>(f->Used4kPagesMap), sizeof f->Used4kPagesMap);
    const int index = std::min(f->IndexAdvanceX.Size, f->IndexLookup.Size);
    put(out, static_cast<std::uint32_t>(index));
    out.append(reinterpret_cast<const char*>(f->IndexAdvanceX.Data), sizeof(float) * static_cast<std::size_t>(index));
    out.append(reinterpret_cast<const char*>(f->IndexLookup.Data), sizeof(ImWchar) * static_cast<std::size_t>(index));
  }
  out.append(reinterpret_cast<const char*>(atlas.TexPixelsAlpha8),
             static_cast<std::size_t>(atlas.TexWidth) * static_cast<std::size_t>(atlas.TexHeight));
  put(out, atlas_cache_hash(out));
  return out;
}

bool load_atlas_cache(ImFontAtlas& atlas, std::string_view bytes, std::string_view key) {
  if (bytes.size() < sizeof MAGIC + sizeof(std::uint64_t)) return false;
  std::uint64_t sum = 0;
  std::memcpy(&sum, bytes.data() + bytes.size() - sizeof sum, sizeof sum);
  const std::string_view body = bytes.substr(0, bytes.size() - sizeof sum);
  if (body.substr(0, sizeof MAGIC) != std::string_view(MAGIC, sizeof MAGIC) || atlas_cache_hash(body) != sum) return false;
  Reader in{body.substr(sizeof MAGIC)};
  if (in.get<std::uint32_t>() != FORMAT) return false;
  const auto key_size = in.get<std::uint32_t>();
  if (key_size > MAX_KEY || in.take(key_size) != key || !in.ok) return false;
  const auto width = in.get<std::uint32_t>(), height = in.get<std::uint32_t>();
  if (width == 0 || height == 0 || width > MAX_SIDE || height > MAX_SIDE) return false;
  // The toolkit's own rectangles only: its cursors and its lines.
  const auto rect_count = in.get<std::uint32_t>();
  if (rect_count > 2) return false;
  std::vector<KeptRect> rects(rect_count);
  for (KeptRect& r : rects) {
    r.x = in.get<std::uint16_t>();
    r.y = in.get<std::uint16_t>();
  }
  if (in.get<std::uint32_t>() != static_cast<std::uint32_t>(atlas.Fonts.Size)) return false;
  std::vector<KeptFont> fonts(static_cast<std::size_t>(atlas.Fonts.Size));
  for (KeptFont& f : fonts) {
    f.size = in.get<float>();
    f.ascent = in.get<float>();
    f.descent = in.get<float>();
    f.first = in.get<std::uint32_t>();
    f.sources = in.get<std::uint32_t>();
    f.surface = in.get<std::int32_t>();
    const auto glyphs = in.get<std::uint32_t>();
    if (!in.ok || f.first >= static_cast<std::uint32_t>(atlas.ConfigData.Size) ||
        f.sources > static_cast<std::uint32_t>(atlas.ConfigData.Size) ||
        glyphs > in.rest.size() / sizeof(ImFontGlyph))
      return false;
    const std::string_view raw = in.take(static_cast<std::uint64_t>(glyphs) * sizeof(ImFontGlyph));
    // The toolkit sizes a font's tables by its highest character and holds fewer than 0xFFFF
    // glyphs; a glyph must lie inside the texture.
    if (glyphs >= 0xFFFF) return false;
    f.glyphs.resize(glyphs);
    std::memcpy(f.glyphs.data(), raw.data(), raw.size());
    for (const ImFontGlyph& g : f.glyphs)
      if (g.Codepoint > IM_UNICODE_CODEPOINT_MAX || !sound(g)) return false;
    f.fallback_advance = in.get<float>();
    f.fallback = in.get<std::uint32_t>();
    f.fallback_char = in.get<ImWchar>();
    f.ellipsis_char = in.get<ImWchar>();
    f.dot_char = in.get<ImWchar>();
    const std::string_view pages = in.take(sizeof f.pages);
    const auto index = in.get<std::uint32_t>();
    // One entry a character the toolkit holds; each names a glyph of the font or none.
    if (!in.ok || f.fallback >= glyphs || !std::isfinite(f.fallback_advance) ||
        index > static_cast<std::uint32_t>(IM_UNICODE_CODEPOINT_MAX) + 1 ||
        index > in.rest.size() / (sizeof(float) + sizeof(ImWchar)))
      return false;
    std::memcpy(f.pages, pages.data(), sizeof f.pages);
    const std::string_view advances = in.take(static_cast<std::uint64_t>(index) * sizeof(float));
    const std::string_view lookup = in.take(static_cast<std::uint64_t>(index) * sizeof(ImWchar));
    f.advances.resize(index);
    f.lookup.resize(index);
    if (index != 0) {
      std::memcpy(f.advances.data(), advances.data(), advances.size());
      std::memcpy(f.lookup.data(), lookup.data(), lookup.size());
    }
    for (std::uint32_t c = 0; c < index; ++c)
      if (!std::isfinite(f.advances[c]) || (f.lookup[c] != static_cast<ImWchar>(-1) && f.lookup[c] >= glyphs)) return false;
  }
  const std::uint64_t texels = static_cast<std::uint64_t>(width) * height;
  const std::string_view pixels = in.take(texels);
  if (!in.ok || !in.rest.empty()) return false;

  // As build_in_parts lays its result into the atlas: the toolkit's rectangles reserved, the
  // texture and the fonts' glyphs and lookup tables put in, then the toolkit draws its
  // rectangles.
  gui::begin_atlas_build(atlas);
  if (static_cast<std::size_t>(atlas.CustomRects.Size) != rects.size()) return false;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    ImFontAtlasCustomRect& r = atlas.CustomRects[static_cast<int>(i)];
    if (static_cast<std::uint32_t>(rects[i].x) + r.Width > width || static_cast<std::uint32_t>(rects[i].y) + r.Height > height)
      return false;
  }
  for (std::size_t i = 0; i < rects.size(); ++i) {
    atlas.CustomRects[static_cast<int>(i)].X = rects[i].x;
    atlas.CustomRects[static_cast<int>(i)].Y = rects[i].y;
  }
  atlas.TexID = nullptr;
  atlas.ClearTexData();
  atlas.TexWidth = static_cast<int>(width);
  atlas.TexHeight = static_cast<int>(height);
  atlas.TexUvScale = ImVec2(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
  atlas.TexPixelsAlpha8 = static_cast<unsigned char*>(IM_ALLOC(static_cast<std::size_t>(texels)));
  std::memcpy(atlas.TexPixelsAlpha8, pixels.data(), pixels.size());
  for (int i = 0; i < atlas.Fonts.Size; ++i) {
    ImFont* font = atlas.Fonts[i];
    KeptFont& kept = fonts[static_cast<std::size_t>(i)];
    font->ClearOutputData();
    font->FontSize = kept.size;
    font->ConfigData = &atlas.ConfigData[static_cast<int>(kept.first)];
    font->ConfigDataCount = static_cast<short>(kept.sources);
    font->ContainerAtlas = &atlas;
    font->Ascent = kept.ascent;
    font->Descent = kept.descent;
    font->Glyphs.resize(static_cast<int>(kept.glyphs.size()));
    if (!kept.glyphs.empty()) std::memcpy(font->Glyphs.Data, kept.glyphs.data(), kept.glyphs.size() * sizeof(ImFontGlyph));
    font->MetricsTotalSurface = kept.surface;
    font->IndexAdvanceX.resize(static_cast<int>(kept.advances.size()));
    font->IndexLookup.resize(static_cast<int>(kept.lookup.size()));
    if (!kept.lookup.empty()) {
      std::memcpy(font->IndexAdvanceX.Data, kept.advances.data(), kept.advances.size() * sizeof(float));
      std::memcpy(font->IndexLookup.Data, kept.lookup.data(), kept.lookup.size() * sizeof(ImWchar));
    }
    font->FallbackGlyph = &font->Glyphs[static_cast<int>(kept.fallback)];
    font->FallbackAdvanceX = kept.fallback_advance;
    font->FallbackChar = kept.fallback_char;
    font->EllipsisChar = kept.ellipsis_char;
    font->DotChar = kept.dot_char;
    std::memcpy(font->Used4kPagesMap, kept.pages, sizeof kept.pages);
    font->DirtyLookupTables = false;
  }
  gui::finish_atlas_build(atlas);
  return true;
}

std::filesystem::path atlas_cache_file(const std::filesystem::path& folder, const AtlasCacheKey& key) {
  char name[40];
  std::snprintf(name, sizeof name, "interface-atlas-%016llx", static_cast<unsigned long long>(atlas_cache_hash(key.asked)));
  return folder / name;
}

std::filesystem::path atlas_cache_folder() { return cache_dir("tarvolo"); }

int build_through_cache(ImFontAtlas& atlas, const std::filesystem::path& folder) {
  const std::optional<AtlasCacheKey> key = atlas_cache_key(atlas);
  if (!key) return build_in_parts(atlas, 0);
  const std::filesystem::path file = atlas_cache_file(folder, *key);
  if (auto kept = read_file(file, MAX_FILE); kept && load_atlas_cache(atlas, *kept, key->whole)) return -1;
  const int built = build_in_parts(atlas, 0);
  if (built <= 0 || atlas.TexPixelsAlpha8 == nullptr || atlas.TexPixelsRGBA32 != nullptr) return built;
  // Kept as the loop fits them after every build: a read then puts in the short tables.
  for (ImFont* font : atlas.Fonts) gui::fit_glyph_index(*font);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  (void)atomic_write(file, atlas_cache_bytes(atlas, key->whole));
  return built;
}

}  // namespace plattform::text
