// HarfBuzz shaping of one item, with a reused buffer per thread.
#include "shape.h"

#include <unicode/uchar.h>

namespace plattform::text {
namespace {

struct Buffer {
  hb_buffer_t* buf = hb_buffer_create();
  ~Buffer() { hb_buffer_destroy(buf); }
};

}  // namespace

namespace {

// Words longer than this are shaped directly; the cache is dropped when it grows past its cap.
constexpr size_t max_cached_word = 48;
constexpr size_t max_cached_words = 200000;

void shape_raw(Face& face, std::u32string_view text, size_t start, size_t len, bool no_ligatures,
               std::vector<UnitGlyph>& out) {
  thread_local Buffer tl;
  hb_buffer_t* buf = tl.buf;
  hb_buffer_clear_contents(buf);
  hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(text.data()),
                      static_cast<int>(text.size()), static_cast<unsigned>(start),
                      static_cast<int>(len));
  // Rows run left to right; scripts are still shaped with their own rules.
  hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
  hb_buffer_guess_segment_properties(buf);
  static const hb_feature_t no_liga[] = {
      {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
      {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
  };
  hb_shape(face.hb, buf, no_ligatures ? no_liga : nullptr, no_ligatures ? 2 : 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
  out.reserve(out.size() + count);
  for (unsigned i = 0; i < count; ++i) {
    out.push_back({info[i].codepoint, static_cast<uint32_t>(info[i].cluster - start), pos[i].x_offset,
                   pos[i].y_offset, pos[i].x_advance});
  }
}

void append_scaled(const std::vector<UnitGlyph>& glyphs, size_t start, float scale,
                   std::vector<ShapedGlyphRaw>& out) {
  for (const UnitGlyph& g : glyphs) {
    out.push_back({g.id, static_cast<uint32_t>(g.cluster + start), static_cast<float>(g.x_offset) * scale,
                   static_cast<float>(g.y_offset) * scale, static_cast<float>(g.advance) * scale});
  }
}

}  // namespace

void shape_item(FontLibrary::Impl& lib, FaceId face_id, std::u32string_view text, size_t start,
                size_t len, float size, bool no_ligatures, std::vector<ShapedGlyphRaw>& out) {
  Face& face = lib.face(face_id);
  const float scale = size / face.upem;
  thread_local std::vector<UnitGlyph> scratch;
  thread_local std::string key;
  const size_t end = start + len;
  for (size_t a = start; a < end;) {
    // A word, or a stretch of spaces.
    bool space = text[a] == ' ';
    size_t b = a + 1;
    while (b < end && (text[b] == ' ') == space) ++b;
    if (b - a > max_cached_word) {
      scratch.clear();
      shape_raw(face, text, a, b - a, no_ligatures, scratch);
      append_scaled(scratch, a, scale, out);
      a = b;
      continue;
    }
    key.assign(reinterpret_cast<const char*>(&face_id), sizeof face_id);
    key.push_back(no_ligatures ? 1 : 0);
    key.append(reinterpret_cast<const char*>(text.data() + a), (b - a) * sizeof(char32_t));
    auto it = lib.shaped_words.find(key);
    if (it == lib.shaped_words.end()) {
      if (lib.shaped_words.size() >= max_cached_words) lib.shaped_words.clear();
      scratch.clear();
      // Shaped without the neighbours as context, so that the result fits every place.
      std::u32string_view word = text.substr(a, b - a);
      shape_raw(face, word, 0, word.size(), no_ligatures, scratch);
      it = lib.shaped_words.emplace(key, scratch).first;
    }
    append_scaled(it->second, a, scale, out);
    a = b;
  }
}

bool continues_grapheme(char32_t prev, char32_t c) {
  if (c < 0x300) return prev == '\r' && c == '\n';
  if (prev == 0x200D) return true;  // joined emoji sequences
  switch (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK)) {
    case U_GCB_EXTEND:
    case U_GCB_SPACING_MARK:
    case U_GCB_ZWJ:
      return true;
    default:
      return false;
  }
}

}  // namespace plattform::text
