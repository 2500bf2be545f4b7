// The interface fonts' glyph ranges: fixed ranges plus the characters added on first use.
#include "plattform/gui/glyphs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>
#include <span>
#include <unordered_set>
#include <vector>

#include <imgui/imgui_internal.h>

#include "plattform/utf8.h"

namespace plattform::gui {

namespace {

constexpr ImWchar FIXED[] = {
    0x0020, 0x00FF,  // Basic Latin, Latin-1
    0x0100, 0x017F,  // Latin Extended-A: ğ ı İ ş ą ć ę ł ń ś ź ż
    0x2000, 0x206F,  // General Punctuation: dashes, quotes, bullet, ellipsis
    0x20A0, 0x20CF,  // currency: €
    0x2100, 0x214F,  // letterlike: ™ №
    0x2190, 0x21FF,  // arrows
    0x2200, 0x22FF,  // mathematical operators: − ≤ ≥ ∑
    0x2300, 0x23FF,  // technical: ⌘ ⌥ ⌫ ⏎
    0x25A0, 0x25FF,  // geometric shapes: ▲ ▼ ● ◆
    0x2600, 0x26FF,  // miscellaneous symbols: ★ ☆ ⚠
    0x2700, 0x27BF,  // dingbats: ✓ ✔ ✗ ✕
    0xFFFD, 0xFFFD,  // replacement character
};
constexpr std::size_t FIXED_COUNT = std::size(FIXED);
// The first pairs of FIXED: the letters, the punctuation, the currency signs and the
// replacement character, without the symbol blocks.
constexpr ImWchar LETTERS[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2000, 0x206F, 0x20A0, 0x20CF, 0xFFFD, 0xFFFD};

struct Ranges {
  // The fixed pairs, one pair per added character, the terminating zero.
  std::array<ImWchar, FIXED_COUNT + 2 * MAX_ADDED_GLYPHS + 1> pairs{};
  std::size_t used = FIXED_COUNT;
  std::unordered_set<char32_t> added, waiting;
  bool has_cjk = false;
  bool symbols_on_first_use = false;
  Ranges() {
    for (std::size_t i = 0; i < FIXED_COUNT; ++i) pairs[i] = FIXED[i];
  }
  std::span<const ImWchar> table() const {
    if (symbols_on_first_use) return LETTERS;
    return FIXED;
  }
};

Ranges& ranges() {
  static Ranges* r = new Ranges();  // fonts read the array until the process ends
  return *r;
}

bool fixed(char32_t c) {
  const std::span<const ImWchar> table = ranges().table();
  for (std::size_t i = 0; i < table.size(); i += 2)
    if (c >= table[i] && c <= table[i + 1]) return true;
  return false;
}

}  // namespace

bool cjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool glyph_ranges_hold_cjk() { return ranges().has_cjk; }

ImFont* add_font_in_place(ImFontAtlas& atlas, ImFontConfig cfg) {
  // Marked as the atlas's own, the toolkit takes the pointer as it is; marked back right after,
  // before anything could free it.
  cfg.FontDataOwnedByAtlas = true;
  const int before = atlas.ConfigData.Size;
  ImFont* font = atlas.AddFont(&cfg);
  if (atlas.ConfigData.Size == before + 1 && atlas.ConfigData.back().FontData == cfg.FontData)
    atlas.ConfigData.back().FontDataOwnedByAtlas = false;
  return font;
}

bool in_glyph_ranges(char32_t c) { return fixed(c) || ranges().added.count(c) != 0; }

bool want_glyphs(std::string_view utf8) {
  bool fresh = false;
  for (std::size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      ++i;
      continue;
    }
    const char32_t c = plattform::next_char(utf8, i);
    if (c > 0xFFFF || fixed(c)) continue;
    Ranges& r = ranges();
    if (r.added.count(c) != 0 || r.added.size() + r.waiting.size() >= MAX_ADDED_GLYPHS) continue;
    fresh |= r.waiting.insert(c).second;
  }
  return fresh;
}

bool glyphs_wanted() { return !ranges().waiting.empty(); }

bool take_wanted_glyphs() {
  Ranges& r = ranges();
  if (r.waiting.empty()) return false;
  for (char32_t c : r.waiting) {
    r.pairs[r.used++] = static_cast<ImWchar>(c);
    r.pairs[r.used++] = static_cast<ImWchar>(c);
    r.added.insert(c);
    r.has_cjk |= cjk(c);
  }
  r.pairs[r.used] = 0;
  r.waiting.clear();
  return true;
}

const ImWchar* glyph_ranges() { return ranges().pairs.data(); }

void set_symbols_on_first_use(bool on) {
  Ranges& r = ranges();
  if (r.symbols_on_first_use == on) return;
  r.symbols_on_first_use = on;
  // The new fixed pairs, then the characters added so far that they lack.
  const std::span<const ImWchar> table = r.table();
  std::size_t used = 0;
  for (ImWchar c : table) r.pairs[used++] = c;
  for (auto it = r.added.begin(); it != r.added.end();) {
    if (fixed(*it)) {
      it = r.added.erase(it);
      continue;
    }
    r.pairs[used++] = static_cast<ImWchar>(*it);
    r.pairs[used++] = static_cast<ImWchar>(*it);
    ++it;
  }
  r.pairs[used] = 0;
  r.used = used;
  std::erase_if(r.waiting, [](char32_t c) { return fixed(c); });
}

void fit_glyph_index(ImFont& font) {
  const ImFontGlyph* stand_in = font.FallbackGlyph;
  if (stand_in == nullptr || static_cast<int>(stand_in->Codepoint) + 1 != font.IndexLookup.Size) return;
  int top = 0;
  for (const ImFontGlyph& g : font.Glyphs)
    if (g.Codepoint != stand_in->Codepoint) top = std::max(top, static_cast<int>(g.Codepoint));
  const int size = top + 1;
  if (size >= font.IndexLookup.Size || size > font.IndexAdvanceX.Size) return;
  // Fresh vectors: shrinking one in place keeps its capacity.
  ImVector<ImWchar> lookup;
  lookup.resize(size);
  std::memcpy(lookup.Data, font.IndexLookup.Data, sizeof(ImWchar) * static_cast<std::size_t>(size));
  ImVector<float> advance;
  advance.resize(size);
  std::memcpy(advance.Data, font.IndexAdvanceX.Data, sizeof(float) * static_cast<std::size_t>(size));
  font.IndexLookup.swap(lookup);
  font.IndexAdvanceX.swap(advance);
}

void begin_atlas_build(ImFontAtlas& atlas) { ImFontAtlasBuildInit(&atlas); }

void finish_atlas_build(ImFontAtlas& atlas) { ImFontAtlasBuildFinish(&atlas); }

const ImFontBuilderIO* builder_calling(bool (*build)(ImFontAtlas*)) {
  static std::mutex guard;
  static std::vector<std::unique_ptr<ImFontBuilderIO>> records;
  const std::lock_guard lock(guard);
  for (const auto& r : records)
    if (r->FontBuilder_Build == build) return r.get();
  records.push_back(std::make_unique<ImFontBuilderIO>(ImFontBuilderIO{build}));
  return records.back().get();
}

}  // namespace plattform::gui
