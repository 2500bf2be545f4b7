// Scanning font folders through fontconfig's per-folder caches (only the named folders count;
// a folder without a current cache is read with FreeType), and the CSS font matching steps
// over the records.
#include "plattform/text/font_db.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <system_error>
#include <utility>

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include "plattform/dirs.h"
#include "plattform/files.h"
#include "plattform/sha256.h"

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

// The record of one folder's scan, a text file: a first line naming the format and the
// folder; one line per folder and per font file read, with its modification time (and a
// file's size); one line per face; a last line with the count of faces, so that a record
// cut short is told apart. Fields are tab-separated; a scan whose paths or names hold a tab
// or a line break is not recorded.
constexpr std::string_view RECORD_HEADER = "font-scan 1";

bool recordable(std::string_view s) { return s.find_first_of("\t\n\r") == std::string_view::npos; }

std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> out;
  for (std::size_t at = 0;;) {
    const std::size_t tab = line.find('\t', at);
    out.push_back(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
    if (tab == std::string_view::npos) return out;
    at = tab + 1;
  }
}

template <class T>
bool number(std::string_view s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

}  // namespace

FontDb::Stamp FontDb::stamp_of(const std::filesystem::path& path) {
  Stamp st;
  st.path = path;
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    st.mtime_ns = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    st.size = S_ISDIR(info.st_mode) ? -1 : static_cast<std::int64_t>(info.st_size);
  } else {
    st.size = -2;  // gone: never equal to a later look
  }
  return st;
}

std::string FontDb::scan_record(const std::filesystem::path& folder, const std::vector<Stamp>& stamps,
                                const std::vector<FaceRecord>& faces) {
  std::string out = std::string(RECORD_HEADER) + "\t" + folder.string() + "\n";
  if (!recordable(folder.string())) return {};
  for (const Stamp& st : stamps) {
    if (!recordable(st.path.string()) || st.size == -2) return {};
    out += "stamp\t" + st.path.string() + "\t" + std::to_string(st.mtime_ns) + "\t" + std::to_string(st.size) + "\n";
  }
  for (const FaceRecord& f : faces) {
    if (!recordable(f.path.string())) return {};
    out += "face\t" + f.path.string() + "\t" + std::to_string(f.index) + "\t" + std::to_string(f.weight) + "\t" +
           std::to_string(static_cast<int>(f.style)) + "\t" + std::to_string(f.stretch);
    for (const FamilyName& n : f.families) {
      if (!recordable(n.name) || !recordable(n.lang)) return {};
      out += "\t" + n.name + "\t" + n.lang;
    }
    out += "\n";
  }
  out += "end\t" + std::to_string(faces.size()) + "\n";
  return out;
}

std::optional<std::vector<FaceRecord>> FontDb::read_scan_record(const std::filesystem::path& cache_file,
                                                                const std::filesystem::path& folder) {
  // A record larger than any system's scan is not one of ours.
  auto bytes = plattform::read_file(cache_file, 64ull << 20);
  if (!bytes) return std::nullopt;
  std::string_view text = *bytes;
  std::vector<FaceRecord> faces;
  bool first = true, ended = false;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    if (nl == std::string_view::npos || ended) return std::nullopt;
    const std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl + 1);
    const auto f = fields(line);
    if (first) {
      if (f.size() != 2 || f[0] != RECORD_HEADER || f[1] != folder.string()) return std::nullopt;
      first = false;
    } else if (f[0] == "stamp" && f.size() == 4) {
      Stamp want;
      if (!number(f[2], want.mtime_ns) || !number(f[3], want.size)) return std::nullopt;
      const Stamp now = stamp_of(std::filesystem::path(f[1]));
      if (now.mtime_ns != want.mtime_ns || now.size != want.size) return std::nullopt;  // changed since
    } else if (f[0] == "face" && f.size() >= 8 && f.size() % 2 == 0) {
      FaceRecord r;
      r.path = std::filesystem::path(f[1]);
      int style = 0;
      if (!number(f[2], r.index) || !number(f[3], r.weight) || !number(f[4], style) || !number(f[5], r.stretch) ||
          style < 0 || style > 2)
        return std::nullopt;
      r.style = static_cast<FontStyle>(style);
      for (std::size_t i = 6; i + 1 < f.size(); i += 2) r.families.push_back({std::string(f[i]), std::string(f[i + 1])});
      faces.push_back(std::move(r));
    } else if (f[0] == "end" && f.size() == 2) {
      std::size_t count = 0;
      if (!number(f[1], count) || count != faces.size()) return std::nullopt;
      ended = true;
    } else {
      return std::nullopt;
    }
  }
  if (!ended) return std::nullopt;
  return faces;
}

std::vector<std::filesystem::path> system_font_folders(const char* home) {
  std::vector<std::filesystem::path> out = {"/usr/share/fonts", "/usr/local/share/fonts"};
  if (home && *home) {
    out.push_back(std::filesystem::path(home) / ".local/share/fonts");
    out.push_back(std::filesystem::path(home) / ".fonts");
  }
  return out;
}

std::filesystem::path font_scan_record(const std::filesystem::path& folder) {
  return plattform::cache_dir("tarvolo") / "font-scans" / (plattform::sha256_hex(folder.string()).substr(0, 24) + ".txt");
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

std::optional<std::vector<FaceRecord>> FontDb::scan(const std::filesystem::path& folder, std::vector<Stamp>* stamps) {
  namespace fs = std::filesystem;
  std::error_code missing;
  if (!fs::is_directory(folder, missing)) return std::nullopt;
  // The configuration only says where the caches lie; its fonts are not loaded. Reading the
  // caches costs a few milliseconds where reading every font file of a system costs a third
  // of a second; parsing the configuration costs about as much as the caches, so it is read
  // once for all the folders of a database.
  if (!config_) {
    FcConfig* loaded = FcInitLoadConfig();
    if (!loaded) return std::nullopt;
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
    if (stamps) stamps->push_back(stamp_of(dir));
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
  std::vector<FaceRecord> out;
  out.reserve(found.size());
  for (auto& [file, face] : found) {
    if (stamps && (stamps->empty() || stamps->back().path != file)) stamps->push_back(stamp_of(file));
    out.push_back(std::move(face));
  }
  return out;
}

std::size_t FontDb::scan_folder(const std::filesystem::path& folder) {
  auto found = scan(folder, nullptr);
  if (!found) return 0;
  for (FaceRecord& face : *found) faces_.push_back(std::move(face));
  return found->size();
}

std::size_t FontDb::scan_folder(const std::filesystem::path& folder, const std::filesystem::path& cache_file) {
  if (auto kept = read_scan_record(cache_file, folder)) {
    for (FaceRecord& face : *kept) faces_.push_back(std::move(face));
    return kept->size();
  }
  std::vector<Stamp> stamps;
  auto found = scan(folder, &stamps);
  if (!found) return 0;
  // A record that cannot be written only costs the next scan its speed.
  if (const std::string record = scan_record(folder, stamps, *found); !record.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(cache_file.parent_path(), ec);
    (void)plattform::atomic_write(cache_file, record);
  }
  for (FaceRecord& face : *found) faces_.push_back(std::move(face));
  return found->size();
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
