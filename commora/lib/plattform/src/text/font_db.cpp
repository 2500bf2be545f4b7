// Scanning font folders through fontconfig's per-folder caches (only the named folders count;
// a folder without a current cache is read with FreeType), and the CSS font matching steps
// over the records.
#include "plattform/text/font_db.h"

#include <algorithm>
#include <set>
#include <system_error>
#include <utility>

#include <fontconfig/fontconfig.h>

namespace plattform::text {

namespace {

bool is_font_file(const std::filesystem::path& p) {
  const std::string ext = p.extension().string();
  for (std::string_view want : {".ttf", ".ttc", ".otf", ".otc"}) {
    std::string upper(want);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    if (ext == want || ext == upper) return true;
  }
  return false;
}

// A variable font's default face reports a range; its default weight stands for it.
int weight_of(FcPattern* p) {
  double w = FC_WEIGHT_REGULAR;
  FcValue v;
  if (FcPatternGet(p, FC_WEIGHT, 0, &v) == FcResultMatch) {
    if (v.type == FcTypeInteger) w = v.u.i;
    else if (v.type == FcTypeDouble) w = v.u.d;
    else if (v.type == FcTypeRange) {
      double lo = 0, hi = 0;
      if (FcRangeGetDouble(v.u.r, &lo, &hi)) w = std::clamp(double(FC_WEIGHT_REGULAR), lo, hi);
    }
  }
  return std::clamp(int(FcWeightToOpenTypeDouble(w) + 0.5), 1, 1000);
}

int stretch_of(FcPattern* p) {
  FcValue v;
  if (FcPatternGet(p, FC_WIDTH, 0, &v) == FcResultMatch) {
    if (v.type == FcTypeInteger) return v.u.i;
    if (v.type == FcTypeDouble) return int(v.u.d);
  }
  return 100;
}

std::optional<FaceRecord> record_of(FcPattern* p, const std::filesystem::path& file) {
  // Named instances of a variable font carry their number above the face index; the font
  // itself stands for them.
  int index = 0;
  FcPatternGetInteger(p, FC_INDEX, 0, &index);
  if (index >> 16) return std::nullopt;
  FaceRecord r;
  FcChar8* s = nullptr;
  for (int n = 0; FcPatternGetString(p, FC_FAMILY, n, &s) == FcResultMatch; ++n) {
    FcChar8* lang = nullptr;
    const bool has_lang = FcPatternGetString(p, FC_FAMILYLANG, n, &lang) == FcResultMatch && lang;
    r.families.push_back({reinterpret_cast<const char*>(s), has_lang ? reinterpret_cast<const char*>(lang) : ""});
  }
  if (r.families.empty()) return std::nullopt;
  r.weight = weight_of(p);
  int slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(p, FC_SLANT, 0, &slant);
  r.style = slant == FC_SLANT_ITALIC ? FontStyle::Italic : slant == FC_SLANT_OBLIQUE ? FontStyle::Oblique
                                                                                      : FontStyle::Normal;
  r.stretch = stretch_of(p);
  r.index = std::uint32_t(index);
  r.path = file;
  return r;
}

// The faces of one stretch: the one asked for, else the nearest narrower (for normal and
// narrower requests) or wider (for wider ones) first, then the other side.
std::vector<std::size_t> by_stretch(const std::vector<FaceRecord>& faces, std::vector<std::size_t> in, int want) {
  const auto has = [&](int s) {
    return std::any_of(in.begin(), in.end(), [&](std::size_t i) { return faces[i].stretch == s; });
  };
  int pick = want;
  if (!has(want)) {
    std::optional<int> below, above;
    for (std::size_t i : in) {
      const int s = faces[i].stretch;
      if (s < want && (!below || s > *below)) below = s;
      if (s > want && (!above || s < *above)) above = s;
    }
    pick = want <= 100 ? (below ? *below : *above) : (above ? *above : *below);
  }
  std::erase_if(in, [&](std::size_t i) { return faces[i].stretch != pick; });
  return in;
}

std::vector<std::size_t> by_style(const std::vector<FaceRecord>& faces, std::vector<std::size_t> in, FontStyle want) {
  using enum FontStyle;
  const std::vector<FontStyle> order = want == Italic    ? std::vector{Italic, Oblique, Normal}
                                       : want == Oblique ? std::vector{Oblique, Italic, Normal}
                                                         : std::vector{Normal, Oblique, Italic};
  for (FontStyle s : order) {
    std::vector<std::size_t> out;
    for (std::size_t i : in)
      if (faces[i].style == s) out.push_back(i);
    if (!out.empty()) return out;
  }
  return in;
}

// Rank of a weight for the request: lower is better.
std::pair<int, int> weight_rank(int have, int want) {
  if (have == want) return {0, 0};
  if (want >= 400 && want <= 500) {
    if (have > want && have <= 500) return {1, have - want};
    if (have < want) return {2, want - have};
    return {3, have - want};
  }
  if (want < 400) return have < want ? std::pair{1, want - have} : std::pair{2, have - want};
  return have > want ? std::pair{1, have - want} : std::pair{2, want - have};
}

}  // namespace

std::vector<std::filesystem::path> system_font_folders(const char* home) {
  std::vector<std::filesystem::path> out = {"/usr/share/fonts", "/usr/local/share/fonts"};
  if (home && *home) {
    out.push_back(std::filesystem::path(home) / ".local/share/fonts");
    out.push_back(std::filesystem::path(home) / ".fonts");
  }
  return out;
}

bool same_family(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

struct FontDb::Config {
  FcConfig* fc = nullptr;
  Config(const Config&) = delete;
  Config& operator=(const Config&) = delete;
  explicit Config(FcConfig* c) : fc(c) {}
  ~Config() { FcConfigDestroy(fc); }
};

std::size_t FontDb::scan_folder(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  const std::size_t before = faces_.size();
  std::error_code missing;
  if (!fs::is_directory(folder, missing)) return 0;
  // The configuration only says where the caches lie; its fonts are not loaded. Reading the
  // caches costs a few milliseconds where reading every font file of a system costs a third
  // of a second; parsing the configuration costs about as much as the caches, so it is read
  // once for all the folders of a database.
  if (!config_) {
    FcConfig* loaded = FcInitLoadConfig();
    if (!loaded) return 0;
    config_ = std::make_shared<Config>(loaded);
  }
  FcConfig* config = config_->fc;
  std::vector<std::pair<fs::path, FaceRecord>> found;
  std::set<fs::path> seen;  // folder links may lead back up
  std::vector<fs::path> todo = {folder};
  while (!todo.empty()) {
    fs::path dir = std::move(todo.back());
    todo.pop_back();
    std::error_code ec;
    fs::path real = fs::canonical(dir, ec);
    if (ec || !fs::is_directory(real, ec) || !seen.insert(real).second) continue;
    FcCache* cache = FcDirCacheRead(reinterpret_cast<const FcChar8*>(dir.c_str()), FcFalse, config);
    if (!cache) continue;
    for (int i = 0; i < FcCacheNumSubdir(cache); ++i)
      todo.emplace_back(reinterpret_cast<const char*>(FcCacheSubdir(cache, i)));
    if (FcFontSet* set = FcCacheCopySet(cache)) {
      for (int i = 0; i < set->nfont; ++i) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &name) != FcResultMatch || !name) continue;
        fs::path file = dir / reinterpret_cast<const char*>(name);  // kept whole when absolute
        if (!is_font_file(file)) continue;
        if (auto r = record_of(set->fonts[i], file)) found.emplace_back(file, std::move(*r));
      }
      FcFontSetDestroy(set);
    }
    FcDirCacheUnload(cache);
  }
  // The same folder gives the same order: files by path, faces by index.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second.index < b.second.index;
  });
  for (auto& [file, face] : found) faces_.push_back(std::move(face));
  return faces_.size() - before;
}

void FontDb::add(FaceRecord face) {
  if (!face.families.empty()) faces_.push_back(std::move(face));
}

bool FontDb::has_family(std::string_view family) const {
  for (const FaceRecord& f : faces_)
    for (const FamilyName& n : f.families)
      if (same_family(n.name, family)) return true;
  return false;
}

std::optional<std::size_t> FontDb::query(std::span<const std::string> families, int weight, int stretch,
                                         FontStyle style) const {
  for (const std::string& family : families) {
    std::vector<std::size_t> in;
    for (std::size_t i = 0; i < faces_.size(); ++i)
      for (const FamilyName& n : faces_[i].families)
        if (same_family(n.name, family)) {
          in.push_back(i);
          break;
        }
    if (in.empty()) continue;
    in = by_style(faces_, by_stretch(faces_, std::move(in), stretch), style);
    return *std::min_element(in.begin(), in.end(), [&](std::size_t a, std::size_t b) {
      return weight_rank(faces_[a].weight, weight) < weight_rank(faces_[b].weight, weight);
    });
  }
  return std::nullopt;
}

}  // namespace plattform::text
