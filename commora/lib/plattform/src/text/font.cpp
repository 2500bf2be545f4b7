// Font discovery and loading: fontconfig for installed families, our own table of
// metric-compatible office substitutes, faces from memory, and the wght axis of variable fonts.
#include "font_internal.h"

#include "plattform/files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include <hb-ot.h>
#include FT_MULTIPLE_MASTERS_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

namespace plattform::text {
namespace {

// A font file larger than this is refused rather than read into memory.
constexpr size_t max_font_bytes = 128u << 20;
// Shear of synthetic italics (about 11°, as office programs slant).
constexpr float synthetic_slant = 0.2f;

struct Substitute {
  std::string_view family;
  std::string_view replacement;
};
// Office families and the installed families with the same advance widths.
constexpr std::array substitutes{
    Substitute{"calibri", "Carlito"},
    Substitute{"cambria", "Caladea"},
    Substitute{"arial", "Liberation Sans"},
    Substitute{"helvetica", "Liberation Sans"},
    Substitute{"helvetica neue", "Liberation Sans"},
    Substitute{"times new roman", "Liberation Serif"},
    Substitute{"times", "Liberation Serif"},
    Substitute{"courier new", "Liberation Mono"},
    Substitute{"courier", "Liberation Mono"},
};

constexpr std::array generic_families{"sans-serif", "serif", "monospace", "sans",
                                      "mono",       "system-ui", "cursive", "fantasy"};

// Tried before asking fontconfig when a face lacks a character: cheap and predictable.
constexpr std::array fallback_families{"DejaVu Sans", "Noto Sans", "Noto Sans Symbols",
                                       "Noto Sans Symbols 2", "Noto Sans Math"};

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string request_key(std::string_view family, int weight, bool italic) {
  std::string key = lower(family);
  key += '\0';
  key += std::to_string(weight);
  key += italic ? "i" : "r";
  return key;
}

int clamp_weight(int weight) { return std::clamp(weight, 1, 1000); }

int os2_weight(FT_Face ft) {
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF && os2->usWeightClass >= 1 && os2->usWeightClass <= 1000) {
    return os2->usWeightClass;
  }
  return (ft->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
}

bool is_italic_face(FT_Face ft) {
  if (ft->style_flags & FT_STYLE_FLAG_ITALIC) return true;
  std::string style = lower(ft->style_name ? ft->style_name : "");
  return style.find("italic") != std::string::npos || style.find("oblique") != std::string::npos;
}

float metric(hb_font_t* font, hb_ot_metrics_tag_t tag) {
  hb_position_t v = 0;
  hb_ot_metrics_get_position_with_fallback(font, tag, &v);
  return static_cast<float>(v);
}

}  // namespace

// [SECTION] Opening faces

namespace {

struct Source {
  Bytes data;
  std::string path;
  int index = 0;
};

Result<FaceId> open_face(FontLibrary::Impl& lib, const Source& src, int weight, bool italic) {
  int base_index = src.index & 0xFFFF;  // fontconfig puts named instances in the high bits
  std::string key = (src.path.empty() ? std::to_string(reinterpret_cast<uintptr_t>(src.data.get()))
                                      : src.path);
  key += '\0' + std::to_string(base_index) + '\0' + std::to_string(weight) + (italic ? "i" : "r");
  if (auto it = lib.by_source.find(key); it != lib.by_source.end()) return it->second;

  auto face = std::make_unique<Face>();
  face->data = src.data;
  FT_Error err = FT_New_Memory_Face(lib.ft, src.data->data(), static_cast<FT_Long>(src.data->size()),
                                    base_index, &face->ft);
  if (err != 0 || !face->ft) {
    return fail_keyed(ErrorKind::Invalid, "cannot read font: {}", {src.path.empty() ? std::string("(memory)") : src.path});
  }
  FT_Face ft = face->ft;
  FaceInfo& info = face->info;
  info.family = ft->family_name ? ft->family_name : "";
  info.style = ft->style_name ? ft->style_name : "";
  info.path = src.path;
  info.index = base_index;
  info.weight = os2_weight(ft);
  info.italic = is_italic_face(ft);
  info.units_per_em = ft->units_per_EM ? ft->units_per_EM : 1000;
  face->upem = static_cast<float>(info.units_per_em);

  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(src.data->data()),
                                   static_cast<unsigned>(src.data->size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* hface = hb_face_create(blob, static_cast<unsigned>(base_index));
  face->hb = hb_font_create(hface);
  hb_face_destroy(hface);
  hb_blob_destroy(blob);

  if (FT_HAS_MULTIPLE_MASTERS(ft)) {
    FT_MM_Var* mm = nullptr;
    if (FT_Get_MM_Var(ft, &mm) == 0 && mm) {
      std::vector<FT_Fixed> coords(mm->num_axis);
      bool has_wght = false;
      for (FT_UInt a = 0; a < mm->num_axis; ++a) {
        coords[a] = mm->axis[a].def;
        if (mm->axis[a].tag == FT_MAKE_TAG('w', 'g', 'h', 't')) {
          double lo = mm->axis[a].minimum / 65536.0, hi = mm->axis[a].maximum / 65536.0;
          double w = std::clamp(static_cast<double>(weight), lo, hi);
          coords[a] = static_cast<FT_Fixed>(std::lround(w * 65536.0));
          face->wght = static_cast<float>(w);
          has_wght = true;
        }
      }
      if (has_wght) {
        FT_Set_Var_Design_Coordinates(ft, mm->num_axis, coords.data());
        hb_variation_t var{HB_TAG('w', 'g', 'h', 't'), face->wght};
        hb_font_set_variations(face->hb, &var, 1);
        info.variable = true;
        info.weight = static_cast<int>(std::lround(face->wght));
        info.style = (info.italic ? "Italic wght " : "wght ") + std::to_string(info.weight);
      }
      FT_Done_MM_Var(lib.ft, mm);
    }
  }

  if (italic && !info.italic) {
    info.synthetic_slant = true;
    face->slant = synthetic_slant;
  }
  if (weight >= 600 && info.weight + 150 < weight) {
    info.synthetic_bold = true;
    face->embolden = true;
  }

  FontMetrics& m = face->unit;
  float s = 1.0f / face->upem;
  m.ascent = metric(face->hb, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER) * s;
  m.descent = -metric(face->hb, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER) * s;
  m.line_gap = std::max(0.0f, metric(face->hb, HB_OT_METRICS_TAG_HORIZONTAL_LINE_GAP) * s);
  m.underline_thickness = metric(face->hb, HB_OT_METRICS_TAG_UNDERLINE_SIZE) * s;
  // The post table gives the top of the underline, negative below the baseline.
  m.underline_offset = -metric(face->hb, HB_OT_METRICS_TAG_UNDERLINE_OFFSET) * s;
  m.strikeout_thickness = metric(face->hb, HB_OT_METRICS_TAG_STRIKEOUT_SIZE) * s;
  m.strikeout_offset = metric(face->hb, HB_OT_METRICS_TAG_STRIKEOUT_OFFSET) * s;
  m.x_height = metric(face->hb, HB_OT_METRICS_TAG_X_HEIGHT) * s;
  m.cap_height = metric(face->hb, HB_OT_METRICS_TAG_CAP_HEIGHT) * s;
  if (m.ascent <= 0 && m.descent <= 0) {
    m.ascent = 0.8f;
    m.descent = 0.2f;
  }
  if (m.underline_thickness <= 0) m.underline_thickness = 0.05f;
  if (m.strikeout_thickness <= 0) m.strikeout_thickness = m.underline_thickness;
  if (m.strikeout_offset <= 0) m.strikeout_offset = (m.x_height > 0 ? m.x_height : 0.5f) * 0.55f;

  auto id = static_cast<FaceId>(lib.faces.size());
  lib.faces.push_back(std::move(face));
  lib.by_source.emplace(std::move(key), id);
  return id;
}

Result<Bytes> read_file(FontLibrary::Impl& lib, const std::string& path) {
  if (auto it = lib.files.find(path); it != lib.files.end()) return it->second;
  auto mapped = map_file(path, max_font_bytes);
  if (!mapped) {
    const ErrorKind kind = mapped.error().kind;
    return fail_keyed(kind, kind == ErrorKind::TooLarge ? "font file too large: {}" : "cannot read font file: {}", {path});
  }
  Bytes shared = std::make_shared<const FontBytes>(mapped->data(), mapped->size());
  lib.files.emplace(path, shared);
  return shared;
}

// fontconfig's choice for a pattern, with whether one of its family names is `family`.
struct Match {
  std::string path;
  int index = 0;
  bool exact = false;
};

std::optional<Match> fc_match(FontLibrary::Impl& lib, std::string_view family, int weight,
                              bool italic, std::optional<char32_t> must_have = {}) {
  FcPattern* pat = FcPatternCreate();
  std::string fam(family);
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(fam.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  FcCharSet* cs = nullptr;
  if (must_have) {
    cs = FcCharSetCreate();
    FcCharSetAddChar(cs, *must_have);
    FcPatternAddCharSet(pat, FC_CHARSET, cs);
  }
  FcConfigSubstitute(lib.fc, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);

  std::optional<Match> result;
  auto take = [&](FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return false;
    if (must_have) {
      FcCharSet* have = nullptr;
      if (FcPatternGetCharSet(font, FC_CHARSET, 0, &have) != FcResultMatch ||
          !FcCharSetHasChar(have, *must_have)) {
        return false;
      }
    }
    Match m;
    m.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(font, FC_INDEX, 0, &m.index);
    std::string want = lower(family);
    FcChar8* name = nullptr;
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
      if (lower(reinterpret_cast<const char*>(name)) == want) m.exact = true;
    }
    result = std::move(m);
    return true;
  };

  FcResult res;
  if (must_have) {
    FcFontSet* set = FcFontSort(lib.fc, pat, FcTrue, nullptr, &res);
    if (set) {
      for (int i = 0; i < set->nfont && !result; ++i) {
        FcPattern* font = FcFontRenderPrepare(lib.fc, pat, set->fonts[i]);
        if (font) {
          take(font);
          FcPatternDestroy(font);
        }
      }
      FcFontSetDestroy(set);
    }
  } else if (FcPattern* font = FcFontMatch(lib.fc, pat, &res)) {
    take(font);
    FcPatternDestroy(font);
  }
  if (cs) FcCharSetDestroy(cs);
  FcPatternDestroy(pat);
  return result;
}

const MemoryFace* best_memory_face(const std::vector<MemoryFace>& list, int weight, bool italic) {
  const MemoryFace* best = nullptr;
  int best_score = 0;
  for (const MemoryFace& f : list) {
    int score = std::abs(f.weight - weight) + (f.italic != italic ? 10000 : 0);
    if (!best || score < best_score) {
      best = &f;
      best_score = score;
    }
  }
  return best;
}

// The best face of a loaded family with its bytes at hand: a face registered with a loader is
// read now, and dropped when its bytes are gone or are no font.
const MemoryFace* ready_memory_face(FontLibrary::Impl& lib, std::vector<MemoryFace>& list, int weight, bool italic) {
  while (const MemoryFace* best = best_memory_face(list, weight, italic)) {
    if (best->data) return best;
    MemoryFace& mf = list[static_cast<size_t>(best - list.data())];
    std::shared_ptr<const std::vector<uint8_t>> bytes = mf.load ? mf.load() : nullptr;
    mf.load = nullptr;
    FT_Face probe = nullptr;
    if (bytes && !bytes->empty() && bytes->size() <= max_font_bytes &&
        FT_New_Memory_Face(lib.ft, bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &probe) == 0 && probe) {
      mf.weight = os2_weight(probe);
      mf.italic = is_italic_face(probe);
      FT_Done_Face(probe);
      mf.data = std::make_shared<const FontBytes>(std::move(bytes));
      return &mf;
    }
    list.erase(list.begin() + (best - list.data()));
  }
  return nullptr;
}

// Whether any installed font has `cp`: a character no font has would otherwise cost a
// fontconfig sort for every face it turns up in.
bool installed_somewhere(FontLibrary::Impl& lib, char32_t cp) {
  if (!lib.installed_chars) {
    lib.installed_chars = FcCharSetCreate();
    FcPattern* pat = FcPatternCreate();
    FcObjectSet* os = FcObjectSetBuild(FC_CHARSET, nullptr);
    if (FcFontSet* set = FcFontList(lib.fc, pat, os)) {
      for (int i = 0; i < set->nfont; ++i) {
        FcCharSet* cs = nullptr;
        if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &cs) == FcResultMatch && cs) {
          FcCharSetMerge(lib.installed_chars, cs, nullptr);
        }
      }
      FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
  }
  return FcCharSetHasChar(lib.installed_chars, cp);
}

FaceId empty_face(FontLibrary::Impl& lib) {
  if (auto it = lib.by_source.find(std::string("\0empty", 6)); it != lib.by_source.end()) {
    return it->second;
  }
  auto face = std::make_unique<Face>();
  face->hb = hb_font_reference(hb_font_get_empty());
  face->unit.ascent = 0.8f;
  face->unit.descent = 0.2f;
  face->unit.underline_thickness = face->unit.strikeout_thickness = 0.05f;
  face->unit.strikeout_offset = 0.3f;
  auto id = static_cast<FaceId>(lib.faces.size());
  lib.faces.push_back(std::move(face));
  lib.by_source.emplace(std::string("\0empty", 6), id);
  return id;
}

// The face for a family when it is loaded or installed under exactly that name.
std::optional<FaceId> exact_face(FontLibrary::Impl& lib, std::string_view family, int weight,
                                 bool italic) {
  if (auto it = lib.memory_families.find(lower(family)); it != lib.memory_families.end()) {
    if (const MemoryFace* mf = ready_memory_face(lib, it->second, weight, italic)) {
      if (auto id = open_face(lib, Source{mf->data, {}, mf->index}, weight, italic)) return *id;
    }
  }
  if (auto m = fc_match(lib, family, weight, italic); m && m->exact) {
    if (auto data = read_file(lib, m->path)) {
      if (auto id = open_face(lib, Source{*data, m->path, m->index}, weight, italic)) return *id;
    }
  }
  return std::nullopt;
}

}  // namespace

// [SECTION] FontLibrary

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {
  FT_Init_FreeType(&impl_->ft);
  impl_->fc = FcInitLoadConfigAndFonts();
}

FontLibrary::~FontLibrary() {
  for (auto& f : impl_->faces) {
    if (f->hb) hb_font_destroy(f->hb);
    if (f->ft) FT_Done_Face(f->ft);
  }
  impl_->faces.clear();
  if (impl_->installed_chars) FcCharSetDestroy(impl_->installed_chars);
  if (impl_->fc) FcConfigDestroy(impl_->fc);
  if (impl_->ft) FT_Done_FreeType(impl_->ft);
}

std::string_view FontLibrary::substitute_for(std::string_view family) {
  std::string key = lower(family);
  for (const Substitute& s : substitutes) {
    if (s.family == key) return s.replacement;
  }
  return {};
}

Result<FaceId> FontLibrary::find(std::string_view family, int weight, bool italic) {
  weight = clamp_weight(weight);
  std::string key = request_key(family, weight, italic);
  if (auto it = impl_->by_request.find(key); it != impl_->by_request.end()) return it->second;
  if (auto it = impl_->not_found.find(key); it != impl_->not_found.end()) {
    return tl::unexpected(it->second);
  }

  std::optional<FaceId> id = exact_face(*impl_, family, weight, italic);
  if (!id) {
    if (std::string_view sub = substitute_for(family); !sub.empty()) {
      id = exact_face(*impl_, sub, weight, italic);
    }
  }
  if (!id) {
    std::string key_family = lower(family);
    bool generic = std::find(generic_families.begin(), generic_families.end(), key_family) !=
                   generic_families.end();
    if (!generic) {
      Error e = keyed_error(ErrorKind::NotFound, "font family not installed: {}", {std::string(family)});
      impl_->not_found.emplace(key, e);
      return tl::unexpected(e);
    }
    auto m = fc_match(*impl_, family, weight, italic);
    if (!m) return fail_keyed(ErrorKind::NotFound, "no fonts installed");
    auto data = read_file(*impl_, m->path);
    if (!data) return tl::unexpected(data.error());
    auto opened = open_face(*impl_, Source{*data, m->path, m->index}, weight, italic);
    if (!opened) return opened;
    id = *opened;
  }
  impl_->by_request.emplace(std::move(key), *id);
  return *id;
}

FaceId FontLibrary::face(std::string_view family, int weight, bool italic) {
  weight = clamp_weight(weight);
  std::string key = request_key(family, weight, italic);
  if (auto it = impl_->by_request.find(key); it != impl_->by_request.end()) return it->second;
  FaceId id;
  if (auto found = find(family, weight, italic)) {
    id = *found;
  } else if (auto m = fc_match(*impl_, family, weight, italic)) {
    auto data = read_file(*impl_, m->path);
    auto opened = data ? open_face(*impl_, Source{*data, m->path, m->index}, weight, italic)
                       : Result<FaceId>(tl::unexpected(data.error()));
    id = opened ? *opened : empty_face(*impl_);
  } else if (!impl_->memory_families.empty()) {
    const MemoryFace* mf = ready_memory_face(*impl_, impl_->memory_families.begin()->second, weight, italic);
    auto opened = mf ? open_face(*impl_, Source{mf->data, {}, mf->index}, weight, italic)
                     : Result<FaceId>(fail_keyed(ErrorKind::NotFound, "no fonts"));
    id = opened ? *opened : empty_face(*impl_);
  } else {
    id = empty_face(*impl_);
  }
  impl_->by_request.emplace(std::move(key), id);
  return id;
}

Result<int> FontLibrary::add_font_bytes(std::vector<uint8_t> bytes, std::string_view family) {
  return add_font_bytes(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)), family);
}

Result<int> FontLibrary::add_font_bytes(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string_view family) {
  if (!bytes) return fail_keyed(ErrorKind::Invalid, "font data is not a readable font");
  if (bytes->size() > max_font_bytes) return fail_keyed(ErrorKind::TooLarge, "font data too large");
  Bytes data = std::make_shared<const FontBytes>(std::move(bytes));
  FT_Face probe = nullptr;
  if (FT_New_Memory_Face(impl_->ft, data->data(), static_cast<FT_Long>(data->size()), -1, &probe) != 0 ||
      !probe) {
    return fail_keyed(ErrorKind::Invalid, "font data is not a readable font");
  }
  FT_Long count = probe->num_faces;
  FT_Done_Face(probe);
  int added = 0;
  for (FT_Long i = 0; i < count && i < 256; ++i) {
    FT_Face ft = nullptr;
    if (FT_New_Memory_Face(impl_->ft, data->data(), static_cast<FT_Long>(data->size()), i, &ft) != 0) {
      continue;
    }
    MemoryFace mf;
    mf.data = data;
    mf.index = static_cast<int>(i);
    mf.family = family.empty() ? (ft->family_name ? ft->family_name : "") : std::string(family);
    mf.weight = os2_weight(ft);
    mf.italic = is_italic_face(ft);
    FT_Done_Face(ft);
    if (mf.family.empty()) continue;
    // Earlier answers for this family may have come from installed fonts.
    std::string prefix = lower(mf.family) + '\0';
    std::erase_if(impl_->by_request, [&](const auto& e) { return e.first.starts_with(prefix); });
    std::erase_if(impl_->not_found, [&](const auto& e) { return e.first.starts_with(prefix); });
    impl_->memory_families[lower(mf.family)].push_back(std::move(mf));
    ++added;
  }
  if (added == 0) return fail_keyed(ErrorKind::Invalid, "font data holds no usable face");
  return added;
}

void FontLibrary::add_font_loader(std::string_view family, BytesLoader load) {
  if (family.empty() || !load) return;
  MemoryFace mf;
  mf.load = std::move(load);
  mf.family = std::string(family);
  // Earlier answers for this family may have come from installed fonts.
  std::string prefix = lower(mf.family) + '\0';
  std::erase_if(impl_->by_request, [&](const auto& e) { return e.first.starts_with(prefix); });
  std::erase_if(impl_->not_found, [&](const auto& e) { return e.first.starts_with(prefix); });
  impl_->memory_families[lower(mf.family)].push_back(std::move(mf));
}

bool FontLibrary::has_glyph(FaceId face, char32_t cp) const {
  hb_codepoint_t g = 0;
  return hb_font_get_nominal_glyph(impl_->face(face).hb, cp, &g) && g != 0;
}

uint32_t FontLibrary::glyph_index(FaceId face, char32_t cp) const {
  hb_codepoint_t g = 0;
  return hb_font_get_nominal_glyph(impl_->face(face).hb, cp, &g) ? g : 0;
}

bool FontLibrary::letters_are_symbols(FaceId face) const {
  const Face& f = impl_->face(face);
  if (f.ft == nullptr) return false;
  bool custom = false;
  for (FT_Int i = 0; i < f.ft->num_charmaps; ++i) {
    const FT_Encoding e = f.ft->charmaps[i]->encoding;
    if (e == FT_ENCODING_MS_SYMBOL) return true;  // letters' codes stand for symbols
    custom = custom || e == FT_ENCODING_ADOBE_CUSTOM;
  }
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f.ft, FT_SFNT_OS2));
  if (os2 != nullptr && os2->version != 0xFFFF && os2->version >= 1 && (os2->ulCodePageRange1 & (1UL << 31)) != 0)
    return true;  // the symbol character set
  // Symbol fonts of the PostScript kind carry an encoding of their own and map the letters to
  // glyphs named for what they show (alpha, a60); a text font's glyph for 'a' is named "a".
  if (!custom || !FT_HAS_GLYPH_NAMES(f.ft)) return false;
  int named = 0, other = 0;
  for (char c : std::string_view("AaBbEeNnSsTt")) {
    const uint32_t g = glyph_index(face, static_cast<char32_t>(c));
    char name[64] = {};
    if (g == 0 || FT_Get_Glyph_Name(f.ft, g, name, sizeof name) != 0 || name[0] == 0) continue;
    ++named;
    if (std::string_view(name) != std::string_view(&c, 1)) ++other;
  }
  return named > 0 && 2 * other > named;
}

float FontLibrary::advance(FaceId face, uint32_t glyph, float size) const {
  const Face& f = impl_->face(face);
  return static_cast<float>(hb_font_get_glyph_h_advance(f.hb, glyph)) * size / f.upem;
}

FaceId FontLibrary::fallback_for(FaceId primary, char32_t cp) {
  if (has_glyph(primary, cp)) return primary;
  uint64_t key = (static_cast<uint64_t>(primary) << 32) | cp;
  if (auto it = impl_->fallback_cache.find(key); it != impl_->fallback_cache.end()) return it->second;

  const Face& p = impl_->face(primary);
  int weight = p.info.weight;
  bool italic = p.info.italic || p.info.synthetic_slant;
  FaceId found = primary;
  bool have = false;
  auto& recent = impl_->fallbacks_found[primary];
  for (auto it = recent.rbegin(); it != recent.rend() && !have; ++it) {
    if (has_glyph(*it, cp)) {
      found = *it;
      have = true;
    }
  }
  for (const char* fam : fallback_families) {
    if (have) break;
    if (auto id = find(fam, weight, italic); id && has_glyph(*id, cp)) {
      found = *id;
      have = true;
    }
  }
  if (!have && installed_somewhere(*impl_, cp)) {
    if (auto m = fc_match(*impl_, p.info.family, weight, italic, cp)) {
      if (auto data = read_file(*impl_, m->path)) {
        if (auto id = open_face(*impl_, Source{*data, m->path, m->index}, weight, italic);
            id && has_glyph(*id, cp)) {
          found = *id;
          have = true;
        }
      }
    }
  }
  if (have && std::find(recent.begin(), recent.end(), found) == recent.end()) {
    impl_->fallbacks_found[primary].push_back(found);
  }
  impl_->fallback_cache.emplace(key, found);
  return found;
}

const FaceInfo& FontLibrary::info(FaceId face) const { return impl_->face(face).info; }

FontMetrics FontLibrary::metrics(FaceId face, float size) const {
  FontMetrics m = impl_->face(face).unit;
  for (float* v : {&m.ascent, &m.descent, &m.line_gap, &m.underline_offset, &m.underline_thickness,
                   &m.strikeout_offset, &m.strikeout_thickness, &m.x_height, &m.cap_height}) {
    *v *= size;
  }
  return m;
}

std::span<const uint8_t> FontLibrary::font_data(FaceId face) const {
  const Face& f = impl_->face(face);
  if (!f.data) return {};
  return {f.data->data(), f.data->size()};
}

size_t FontLibrary::face_count() const { return impl_->faces.size(); }

void FontLibrary::clear_shaping_cache() { impl_->shaped_words.clear(); }

// [SECTION] Outlines and bitmaps

namespace {

bool set_size(Face& f, float pixel_size) {
  long char_size = std::lround(pixel_size * 64.0f);
  if (char_size < 1) return false;
  if (f.char_size != char_size) {
    if (FT_Set_Char_Size(f.ft, 0, char_size, 72, 72) != 0) return false;
    f.char_size = char_size;
  }
  return true;
}

}  // namespace

Outline FontLibrary::outline(FaceId face, uint32_t glyph, float size) {
  Outline out;
  Face& f = impl_->face(face);
  if (!f.ft || !set_size(f, f.upem)) return out;
  FT_Set_Transform(f.ft, nullptr, nullptr);
  if (FT_Load_Glyph(f.ft, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
      f.ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
    return out;
  }
  struct Ctx {
    Outline* out;
    float scale, slant;
    bool open = false;
    Outline::Point pt(const FT_Vector* v) const {
      float y = static_cast<float>(v->y) * scale;
      return {static_cast<float>(v->x) * scale + y * slant, -y};
    }
  } ctx{&out, size / (f.upem * 64.0f), f.slant};
  FT_Outline_Funcs funcs{};
  funcs.move_to = [](const FT_Vector* to, void* user) {
    auto* c = static_cast<Ctx*>(user);
    if (c->open) c->out->ops.push_back(Outline::Op::close);
    c->out->ops.push_back(Outline::Op::move);
    c->out->points.push_back(c->pt(to));
    c->open = true;
    return 0;
  };
  funcs.line_to = [](const FT_Vector* to, void* user) {
    auto* c = static_cast<Ctx*>(user);
    c->out->ops.push_back(Outline::Op::line);
    c->out->points.push_back(c->pt(to));
    return 0;
  };
  funcs.conic_to = [](const FT_Vector* ctrl, const FT_Vector* to, void* user) {
    auto* c = static_cast<Ctx*>(user);
    c->out->ops.push_back(Outline::Op::quad);
    c->out->points.push_back(c->pt(ctrl));
    c->out->points.push_back(c->pt(to));
    return 0;
  };
  funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* c = static_cast<Ctx*>(user);
    c->out->ops.push_back(Outline::Op::cubic);
    c->out->points.push_back(c->pt(c1));
    c->out->points.push_back(c->pt(c2));
    c->out->points.push_back(c->pt(to));
    return 0;
  };
  FT_Outline_Decompose(&f.ft->glyph->outline, &funcs, &ctx);
  if (ctx.open) out.ops.push_back(Outline::Op::close);
  return out;
}

GlyphBitmap FontLibrary::rasterize(FaceId face, uint32_t glyph, float pixel_size, float subpixel_x) {
  GlyphBitmap bm;
  Face& f = impl_->face(face);
  if (!f.ft || pixel_size > 2048 || !set_size(f, pixel_size)) return bm;
  FT_Matrix shear{0x10000, static_cast<FT_Fixed>(std::lround(f.slant * 65536.0f)), 0, 0x10000};
  FT_Vector delta{static_cast<FT_Pos>(std::lround(subpixel_x * 64.0f)), 0};
  FT_Set_Transform(f.ft, &shear, &delta);
  // Light hinting snaps only vertically, so advances and positions stay as laid out.
  FT_Error err = FT_Load_Glyph(f.ft, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP);
  FT_Set_Transform(f.ft, nullptr, nullptr);
  if (err != 0) return bm;
  FT_GlyphSlot slot = f.ft->glyph;
  if (f.embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Pos strength = std::max<FT_Pos>(32, std::lround(pixel_size * 64.0f / 24.0f));
    FT_Outline_EmboldenXY(&slot->outline, strength, strength / 2);
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) return bm;
  const FT_Bitmap& b = slot->bitmap;
  if (b.pixel_mode != FT_PIXEL_MODE_GRAY) return bm;
  bm.width = static_cast<int>(b.width);
  bm.height = static_cast<int>(b.rows);
  bm.left = slot->bitmap_left;
  bm.top = slot->bitmap_top;
  bm.coverage.resize(static_cast<size_t>(bm.width) * bm.height);
  for (int y = 0; y < bm.height; ++y) {
    const uint8_t* src = b.buffer + static_cast<ptrdiff_t>(y) * b.pitch;
    std::copy(src, src + bm.width, bm.coverage.begin() + static_cast<ptrdiff_t>(y) * bm.width);
  }
  return bm;
}

}  // namespace plattform::text
