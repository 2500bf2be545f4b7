// Embedded TrueType subsets for the characters WinAnsi lacks: faces found through
// fontconfig, glyphs and advances read with HarfBuzz, subsets cut by hb-subset keeping the
// glyph ids, so that a glyph id is its own CID in the file.
#include "pdf/fonts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include <fontconfig/fontconfig.h>
#include <hb-subset.h>
#include <hb.h>
#include <zlib.h>

namespace cellaro::kern::pdf {
namespace {

struct Face {
  hb_face_t* face = nullptr;
  hb_font_t* font = nullptr;
  std::string ps_name;
  unsigned upem = 1000;
  int bbox[4] = {0, 0, 0, 0};  // thousandths
  int ascent = 0, descent = 0, cap = 0;
  int italic_angle = 0;
  std::uint16_t width_face = 0;  // whose advances measure this face (italic → upright)
};

constexpr std::size_t MAX_FALLBACKS = 8;

// Faces 0 to 3: Liberation Sans in the four styles; then fallbacks in the order found.
class Faces {
 public:
  static Faces& get() {
    static Faces faces;
    return faces;
  }

  ~Faces() {
    for (Face& f : faces_) {
      if (f.font != nullptr) hb_font_destroy(f.font);
      if (f.face != nullptr) hb_face_destroy(f.face);
    }
    if (fc_ != nullptr) FcConfigDestroy(fc_);
  }
  Faces(const Faces&) = delete;
  Faces& operator=(const Faces&) = delete;

  std::optional<Glyph> glyph(char32_t c, int style) {
    std::lock_guard lock(mu_);
    const std::uint16_t own = static_cast<std::uint16_t>(style & 3);
    if (auto g = in(own, c)) return g;
    if (auto g = in(0, c)) return g;  // an upright glyph beats none
    auto hit = fallback_of_.find(c);
    if (hit == fallback_of_.end()) hit = fallback_of_.emplace(c, find_fallback(c)).first;
    if (hit->second < 0) return std::nullopt;
    return in(static_cast<std::uint16_t>(hit->second), c);
  }

  const Face* face(std::uint16_t i) {
    std::lock_guard lock(mu_);
    return i < faces_.size() && faces_[i].face != nullptr ? &faces_[i] : nullptr;
  }

  long width(std::uint16_t i, hb_codepoint_t gid, char32_t c) {
    std::lock_guard lock(mu_);
    return advance(i, gid, c);
  }

 private:
  Faces() {
    fc_ = FcInitLoadConfigAndFonts();
    faces_.reserve(4 + MAX_FALLBACKS);  // `face` hands out pointers into it
    static constexpr const char* STYLES[] = {"Regular", "Bold", "Italic", "Bold Italic"};
    for (int s = 0; s < 4; ++s) {
      std::string pattern = std::string("Liberation Sans:style=") + STYLES[s];
      faces_.push_back(load_match(pattern.c_str(), "Liberation Sans"));
      faces_.back().width_face = static_cast<std::uint16_t>(s & 1);
    }
  }

  std::optional<Glyph> in(std::uint16_t i, char32_t c) {
    if (i >= faces_.size() || faces_[i].font == nullptr) return std::nullopt;
    hb_codepoint_t gid = 0;
    if (!hb_font_get_nominal_glyph(faces_[i].font, c, &gid) || gid == 0 || gid > 0xFFFF)
      return std::nullopt;
    long w = advance(i, gid, c);
    return Glyph{i, static_cast<std::uint16_t>(gid),
                 static_cast<std::uint16_t>(std::clamp(w, 0L, 65535L))};
  }

  // Thousandths of the font size. Italic faces are measured by their upright partner, as
  // Helvetica's oblique fonts share the upright widths.
  long advance(std::uint16_t i, hb_codepoint_t gid, char32_t c) {
    const Face* wf = &faces_[i];
    hb_codepoint_t wgid = gid;
    if (faces_[i].width_face != i) {
      const Face& up = faces_[faces_[i].width_face];
      hb_codepoint_t ug = 0;
      if (up.font != nullptr && hb_font_get_nominal_glyph(up.font, c, &ug) && ug != 0) {
        wf = &up;
        wgid = ug;
      }
    }
    hb_position_t adv = hb_font_get_glyph_h_advance(wf->font, wgid);
    return std::lround(static_cast<double>(adv) * 1000.0 / wf->upem);
  }

  // A face from a file, or an empty one when it is missing or not TrueType outlines.
  static Face load(const char* path, int index) {
    Face f;
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path);
    if (blob == nullptr) return f;
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index));
    hb_blob_destroy(blob);
    hb_blob_t* glyf = hb_face_reference_table(face, HB_TAG('g', 'l', 'y', 'f'));
    bool truetype = hb_blob_get_length(glyf) > 0;
    hb_blob_destroy(glyf);
    if (!truetype) {
      hb_face_destroy(face);
      return f;
    }
    f.face = face;
    f.font = hb_font_create(face);
    f.upem = std::max(1u, hb_face_get_upem(face));
    hb_font_set_scale(f.font, static_cast<int>(f.upem), static_cast<int>(f.upem));
    auto k = [&](double v) { return static_cast<int>(std::lround(v * 1000.0 / f.upem)); };
    hb_blob_t* head = hb_face_reference_table(face, HB_TAG('h', 'e', 'a', 'd'));
    unsigned n = 0;
    const char* h = hb_blob_get_data(head, &n);
    if (n >= 44) {
      auto s16 = [&](unsigned at) {
        return static_cast<std::int16_t>((static_cast<unsigned char>(h[at]) << 8) |
                                         static_cast<unsigned char>(h[at + 1]));
      };
      for (int i = 0; i < 4; ++i) f.bbox[i] = k(s16(36 + 2 * static_cast<unsigned>(i)));
    }
    hb_blob_destroy(head);
    hb_font_extents_t ext{};
    hb_font_get_h_extents(f.font, &ext);
    f.ascent = k(ext.ascender);
    f.descent = k(ext.descender);
    hb_position_t cap = 0;
    f.cap = hb_ot_metrics_get_position(f.font, HB_OT_METRICS_TAG_CAP_HEIGHT, &cap) ? k(cap)
                                                                                  : f.ascent;
    f.italic_angle = static_cast<int>(std::lround(hb_style_get_value(f.font, HB_STYLE_TAG_SLANT_ANGLE)));
    char name[128];
    unsigned len = sizeof name;
    if (hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &len,
                            name) > 0)
      f.ps_name.assign(name, std::min<std::size_t>(len, sizeof name - 1));
    // A PDF name: letters and digits only.
    std::erase_if(f.ps_name, [](char ch) {
      return !((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
               ch == '-');
    });
    if (f.ps_name.empty()) f.ps_name = "Embedded";
    return f;
  }

  Face load_match(const char* pattern, const char* family) {
    Face f;
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (p == nullptr) return f;
    FcConfigSubstitute(fc_, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult res = FcResultNoMatch;
    FcPattern* m = FcFontMatch(fc_, p, &res);
    FcPatternDestroy(p);
    if (m == nullptr) return f;
    FcChar8* fam = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(m, FC_FAMILY, 0, &fam) == FcResultMatch &&
        std::strcmp(reinterpret_cast<const char*>(fam), family) == 0 &&
        FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(m, FC_INDEX, 0, &index);
      f = load(reinterpret_cast<const char*>(file), index);
    }
    FcPatternDestroy(m);
    return f;
  }

  // The first installed TrueType font, sans-serif first, that has the character.
  int find_fallback(char32_t c) {
    for (std::size_t i = 4; i < faces_.size(); ++i)
      if (in(static_cast<std::uint16_t>(i), c)) return static_cast<int>(i);
    if (faces_.size() >= 4 + MAX_FALLBACKS) return -1;
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    if (p == nullptr) return -1;
    FcCharSet* cs = FcCharSetCreate();
    FcCharSetAddChar(cs, static_cast<FcChar32>(c));
    FcPatternAddCharSet(p, FC_CHARSET, cs);
    FcPatternAddString(p, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    FcConfigSubstitute(fc_, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult res = FcResultNoMatch;
    FcFontSet* set = FcFontSort(fc_, p, FcFalse, nullptr, &res);
    FcPatternDestroy(p);
    FcCharSetDestroy(cs);
    int found = -1;
    for (int k = 0; set != nullptr && k < set->nfont && k < 64 && found < 0; ++k) {
      FcCharSet* have = nullptr;
      if (FcPatternGetCharSet(set->fonts[k], FC_CHARSET, 0, &have) != FcResultMatch ||
          !FcCharSetHasChar(have, static_cast<FcChar32>(c)))
        continue;
      FcChar8* file = nullptr;
      int index = 0;
      if (FcPatternGetString(set->fonts[k], FC_FILE, 0, &file) != FcResultMatch) continue;
      FcPatternGetInteger(set->fonts[k], FC_INDEX, 0, &index);
      Face f = load(reinterpret_cast<const char*>(file), index);
      if (f.font == nullptr) continue;
      hb_codepoint_t gid = 0;
      if (!hb_font_get_nominal_glyph(f.font, c, &gid) || gid == 0) {
        hb_font_destroy(f.font);
        hb_face_destroy(f.face);
        continue;
      }
      f.width_face = static_cast<std::uint16_t>(faces_.size());
      faces_.push_back(std::move(f));
      found = static_cast<int>(faces_.size() - 1);
    }
    if (set != nullptr) FcFontSetDestroy(set);
    return found;
  }

  FcConfig* fc_ = nullptr;  // our own, so that the program's fonts are not disturbed
  std::mutex mu_;
  std::vector<Face> faces_;
  std::unordered_map<char32_t, int> fallback_of_;
};

void hex4(std::string& out, unsigned v) {
  static constexpr char D[] = "0123456789ABCDEF";
  for (int s = 12; s >= 0; s -= 4) out += D[(v >> s) & 15];
}

// A subset tag: six capital letters that change with the glyph set.
std::string tag_of(std::uint16_t face, const std::map<std::uint16_t, char32_t>& glyphs) {
  std::uint64_t h = 1469598103934665603ull ^ face;
  for (const auto& [gid, c] : glyphs) {
    h = (h ^ gid) * 1099511628211ull;
    h = (h ^ static_cast<std::uint64_t>(c)) * 1099511628211ull;
  }
  std::string tag;
  for (int i = 0; i < 6; ++i) {
    tag += static_cast<char>('A' + h % 26);
    h /= 26;
  }
  return tag;
}

std::string to_unicode(const std::map<std::uint16_t, char32_t>& glyphs) {
  std::string s =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  std::vector<std::pair<std::uint16_t, char32_t>> all(glyphs.begin(), glyphs.end());
  for (std::size_t at = 0; at < all.size(); at += 100) {
    std::size_t n = std::min<std::size_t>(100, all.size() - at);
    s += std::to_string(n) + " beginbfchar\n";
    for (std::size_t k = at; k < at + n; ++k) {
      s += '<';
      hex4(s, all[k].first);
      s += "> <";
      char32_t c = all[k].second;
      if (c >= 0x10000) {
        char32_t v = c - 0x10000;
        hex4(s, 0xD800 + (v >> 10));
        hex4(s, 0xDC00 + (v & 0x3FF));
      } else {
        hex4(s, static_cast<unsigned>(c));
      }
      s += ">\n";
    }
    s += "endbfchar\n";
  }
  s += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return s;
}

std::string stream(std::string_view dict_extra, const std::string& bytes) {
  return "<< /Length " + std::to_string(bytes.size()) + std::string(dict_extra) + " >>\nstream\n" +
         bytes + "\nendstream";
}

}  // namespace

std::optional<Glyph> extra_glyph(char32_t c, int style) noexcept {
  try {
    return Faces::get().glyph(c, style);
  } catch (...) {
    return std::nullopt;  // without memory for the tables the character stays "?"
  }
}

std::optional<std::vector<std::string>> face_objects(std::uint16_t index,
                                                      const std::map<std::uint16_t, char32_t>& glyphs,
                                                      std::size_t first) {
  const Face* f = Faces::get().face(index);
  if (f == nullptr || glyphs.empty()) return std::nullopt;

  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  if (input == nullptr) return std::nullopt;
  hb_set_t* set = hb_subset_input_glyph_set(input);
  hb_set_add(set, 0);
  for (const auto& [gid, c] : glyphs) hb_set_add(set, gid);
  hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
  hb_face_t* sub = hb_subset_or_fail(f->face, input);
  hb_subset_input_destroy(input);
  if (sub == nullptr) return std::nullopt;
  hb_blob_t* blob = hb_face_reference_blob(sub);
  unsigned len = 0;
  const char* data = hb_blob_get_data(blob, &len);
  std::string file(data, len);
  hb_blob_destroy(blob);
  hb_face_destroy(sub);
  if (file.empty()) return std::nullopt;

  uLongf packed_len = compressBound(static_cast<uLong>(file.size()));
  std::string packed(packed_len, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_len,
                reinterpret_cast<const Bytef*>(file.data()), static_cast<uLong>(file.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    return std::nullopt;
  packed.resize(packed_len);

  const std::string name = tag_of(index, glyphs) + "+" + f->ps_name;
  auto ref = [&](std::size_t k) { return std::to_string(first + k) + " 0 R"; };
  std::string widths = "[";
  for (const auto& [gid, c] : glyphs) {
    long w = std::clamp(Faces::get().width(index, gid, c), 0L, 65535L);
    widths += std::to_string(gid) + " [" + std::to_string(w) + "] ";
  }
  widths += "]";

  int flags = 32;  // non-symbolic
  if (f->italic_angle != 0) flags |= 64;
  std::vector<std::string> objs;
  objs.push_back("<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                 " /Encoding /Identity-H /DescendantFonts [" + ref(1) + "] /ToUnicode " + ref(4) +
                 " >>");
  objs.push_back("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                 " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                 " /FontDescriptor " +
                 ref(2) + " /DW 0 /W " + widths + " /CIDToGIDMap /Identity >>");
  objs.push_back("<< /Type /FontDescriptor /FontName /" + name + " /Flags " +
                 std::to_string(flags) + " /FontBBox [" + std::to_string(f->bbox[0]) + ' ' +
                 std::to_string(f->bbox[1]) + ' ' + std::to_string(f->bbox[2]) + ' ' +
                 std::to_string(f->bbox[3]) + "] /ItalicAngle " + std::to_string(f->italic_angle) +
                 " /Ascent " + std::to_string(f->ascent) + " /Descent " +
                 std::to_string(f->descent) + " /CapHeight " + std::to_string(f->cap) +
                 " /StemV 80 /FontFile2 " + ref(3) + " >>");
  objs.push_back(stream(" /Length1 " + std::to_string(file.size()) + " /Filter /FlateDecode",
                        packed));
  objs.push_back(stream("", to_unicode(glyphs)));
  return objs;
}

}  // namespace cellaro::kern::pdf
