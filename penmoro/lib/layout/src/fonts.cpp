#include "penmoro/layout/fonts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <mutex>

#include "plattform/chars.h"
#include "plattform/log.h"
#include "plattform/text/font.h"
#include "plattform/text/font_db.h"

namespace penmoro::layout {

// A face's file as found at load; an empty path: the family has no such face.
struct FaceFile {
  std::string path;
  std::uint64_t size = 0;
};

namespace {

constexpr std::uint64_t max_font_file = 64u << 20;

// The size of a font file that can be opened for reading, if it is one we would read.
std::optional<std::uint64_t> font_file_size(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (!regular || size == 0 || size > max_font_file) return std::nullopt;
  return size;
}

// The file's bytes, when it still has the size it had at load: a file rewritten or cut
// short since is not read as a font.
FontBytes read_font(const FaceFile& file) {
  std::ifstream in(file.path, std::ios::binary);
  std::uint64_t size = 0;
  if (in) {
    in.seekg(0, std::ios::end);
    size = static_cast<std::uint64_t>(std::max<std::streamoff>(in.tellg(), 0));
  }
  if (!in || size != file.size) {
    plattform::log::warn("layout", "font file gone or changed since start, not used: {}", file.path);
    return nullptr;
  }
  in.seekg(0);
  std::vector<std::uint8_t> bytes(size);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    plattform::log::warn("layout", "font file cannot be read: {}", file.path);
    return nullptr;
  }
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

std::array<FaceFile, 4> find_faces(const FamilySource& source) {
  std::array<FaceFile, 4> found;
  for (std::size_t n = 0; n < 4; ++n) {
    for (const std::string& path : source.files[n]) {
      if (auto size = font_file_size(path)) {
        found[n] = FaceFile{path, *size};
        break;
      }
    }
  }
  return found;
}

std::array<std::vector<std::string>, 4> files(std::string_view folder, std::initializer_list<std::string_view> names) {
  std::array<std::vector<std::string>, 4> out;
  std::size_t n = 0;
  for (std::string_view name : names) {
    if (!name.empty()) out[n].push_back(std::string(folder) + "/" + std::string(name));
    ++n;
  }
  return out;
}

void add_fallback(std::vector<std::string>& list, std::string path) { list.push_back(std::move(path)); }

}  // namespace

std::string face_name(std::string_view family, unsigned style) {
  return std::string(family) + "#" + std::to_string(style);
}

FontSources FontSources::system_default() {
  const char* env = std::getenv("TARVOLO_FONT_DIR");
  std::string own = env && *env ? env : "/usr/local/share/fonts/tarvolo";
  const std::string noto = "/usr/share/fonts/truetype/noto";
  const std::string lib = "/usr/share/fonts/truetype/liberation2";
  const std::string ms = "/usr/share/fonts/truetype/msttcorefonts";
  FontSources s;

  FamilySource sans{"Source Sans 3", files(own, {"SourceSans3_400Regular.ttf", "SourceSans3_700Bold.ttf",
                                                 "SourceSans3_400Regular_Italic.ttf", ""})};
  add_fallback(sans.files[0], noto + "/NotoSans-Regular.ttf");
  add_fallback(sans.files[1], noto + "/NotoSans-Bold.ttf");
  add_fallback(sans.files[2], noto + "/NotoSans-Italic.ttf");
  FamilySource serif{"Source Serif 4",
                     files(own, {"SourceSerif4_400Regular.ttf", "SourceSerif4_700Bold.ttf",
                                 "SourceSerif4_400Regular_Italic.ttf", "SourceSerif4_700Bold_Italic.ttf"})};
  add_fallback(serif.files[0], noto + "/NotoSerif-Regular.ttf");
  add_fallback(serif.files[1], noto + "/NotoSerif-Bold.ttf");
  add_fallback(serif.files[2], noto + "/NotoSerif-Italic.ttf");
  add_fallback(serif.files[3], noto + "/NotoSerif-BoldItalic.ttf");
  FamilySource mono{"JetBrains Mono", files("/usr/share/fonts/truetype/jetbrains-mono", {"JetBrainsMono-Regular.ttf"})};
  add_fallback(mono.files[0], "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
  FamilySource inter{"Inter", files("/usr/share/fonts/opentype/inter", {"Inter-Regular.otf", "Inter-SemiBold.otf"})};
  add_fallback(inter.files[0], "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  s.builtin = {sans, serif, mono, inter};

  // The supplemental office families: the real files when the core fonts are installed,
  // else their metric-compatible stand-ins.
  auto office = [&](std::string family, std::initializer_list<std::string_view> real,
                    std::initializer_list<std::string_view> standin) {
    FamilySource f{std::move(family), files(ms, real)};
    auto alt = files(lib, standin);
    for (std::size_t n = 0; n < 4; ++n) f.files[n].insert(f.files[n].end(), alt[n].begin(), alt[n].end());
    return f;
  };
  s.system = {
      office("Arial", {"Arial.ttf", "Arial_Bold.ttf", "Arial_Italic.ttf", "Arial_Bold_Italic.ttf"},
             {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
              "LiberationSans-BoldItalic.ttf"}),
      office("Times New Roman",
             {"Times_New_Roman.ttf", "Times_New_Roman_Bold.ttf", "Times_New_Roman_Italic.ttf",
              "Times_New_Roman_Bold_Italic.ttf"},
             {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf",
              "LiberationSerif-BoldItalic.ttf"}),
      office("Georgia", {"Georgia.ttf", "Georgia_Bold.ttf", "Georgia_Italic.ttf", "Georgia_Bold_Italic.ttf"}, {}),
      office("Verdana", {"Verdana.ttf", "Verdana_Bold.ttf", "Verdana_Italic.ttf", "Verdana_Bold_Italic.ttf"}, {}),
      office("Courier New",
             {"Courier_New.ttf", "Courier_New_Bold.ttf", "Courier_New_Italic.ttf", "Courier_New_Bold_Italic.ttf"},
             {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf", "LiberationMono-Italic.ttf",
              "LiberationMono-BoldItalic.ttf"}),
      office("Trebuchet MS",
             {"Trebuchet_MS.ttf", "Trebuchet_MS_Bold.ttf", "Trebuchet_MS_Italic.ttf", "Trebuchet_MS_Bold_Italic.ttf"}, {}),
      office("Tahoma", {"Tahoma.ttf", "Tahoma_Bold.ttf", "", ""}, {}),
      // Calibri's metric-compatible stand-in; the word processor bundle's other families
      // (no such bundle exists here) find nothing.
      FamilySource{"Calibri", files("/usr/share/fonts/truetype/crosextra",
                                    {"Carlito-Regular.ttf", "Carlito-Bold.ttf", "Carlito-Italic.ttf",
                                     "Carlito-BoldItalic.ttf"})},
      FamilySource{"Aptos", {}},
      FamilySource{"Consolas", {}},
  };
  // Read once a process: every window's font set offers the same families.
  static const std::vector<FamilySource> installed = [] {
    std::vector<std::string> folders;
    for (const auto& f : plattform::text::system_font_folders(std::getenv("HOME"))) folders.push_back(f.string());
    return installed_in(folders, true);
  }();
  s.installed = installed;
  return s;
}

std::vector<FamilySource> FontSources::installed_in(const std::vector<std::string>& folders, bool recorded) {
  using plattform::text::FontStyle;
  plattform::text::FontDb db;
  for (const std::string& folder : folders)
    recorded ? db.scan_folder(folder, plattform::text::font_scan_record(folder)) : db.scan_folder(folder);
  std::vector<std::string> names;
  for (const auto& face : db.faces()) {
    // A face inside a collection is not the first face of its file, which is all a family
    // here can point at.
    if (face.index != 0 || face.path.empty() || face.families.empty()) continue;
    const std::string& name = face.families.front().name;
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  std::vector<FamilySource> out;
  for (const std::string& name : names) {
    FamilySource f{name, {}};
    const std::string wanted[] = {name};
    for (unsigned n = 0; n < 4; ++n) {
      const bool bold = (n & 1u) != 0, italic = (n & 2u) != 0;
      const auto at = db.query(wanted, bold ? 700 : 400, 100, italic ? FontStyle::Italic : FontStyle::Normal);
      if (!at) continue;
      const auto& face = db.faces()[*at];
      if (face.index != 0 || face.path.empty()) continue;
      if ((face.weight >= 600) != bold || (face.style != FontStyle::Normal) != italic) continue;
      f.files[n].push_back(face.path.string());
    }
    if (!f.files[0].empty()) out.push_back(std::move(f));
  }
  return out;
}

struct FontSet::Store {
  struct Family {
    std::array<FaceFile, 4> files;  // fixed at load
    std::array<bool, 4> tried{};
  };
  std::map<std::string, Family> families;  // fixed at load
  std::mutex mutex;                        // guards `tried` and `read`
  std::map<std::string, Faces> read;       // the same keys; a face's bytes once read

  // The bytes of a family's style, read on first call; null when it has none or they
  // cannot be read.
  FontBytes face(const std::string& family, unsigned n) {
    auto it = families.find(family);
    if (it == families.end() || it->second.files[n].path.empty()) return nullptr;
    std::lock_guard lock(mutex);
    Faces& faces = read[family];
    if (!it->second.tried[n]) {
      it->second.tried[n] = true;
      faces[n] = read_font(it->second.files[n]);
    }
    return faces[n];
  }

  // The style asked for, else the same weight upright, else the regular face.
  FontBytes closest(const std::string& family, unsigned n) {
    for (unsigned k : {n, n & 1u, 0u}) {
      if (FontBytes bytes = face(family, k)) return bytes;
    }
    return nullptr;
  }

  bool has_closest(const std::string& family, unsigned n) const {
    auto it = families.find(family);
    if (it == families.end()) return false;
    const auto& files = it->second.files;
    return !files[n].path.empty() || !files[n & 1].path.empty() || !files[0].path.empty();
  }
};

FontSet FontSet::load() { return load(FontSources::system_default()); }

FontSet FontSet::load(const FontSources& sources) {
  FontSet set;
  set.store_ = std::make_shared<Store>();
  Store& store = *set.store_;
  for (const FamilySource& f : sources.builtin) store.families[f.family].files = find_faces(f);
  for (const FamilySource& f : sources.system) {
    if (f.files[0].empty()) continue;
    std::array<FaceFile, 4> files = find_faces(f);
    if (!files[0].path.empty()) store.families[f.family].files = std::move(files);
  }
  for (const FamilySource& f : sources.installed) {
    if (f.files[0].empty() || store.families.count(f.family) != 0) continue;
    std::array<FaceFile, 4> files = find_faces(f);
    if (!files[0].path.empty()) store.families[f.family].files = std::move(files);
  }
  for (const auto& entry : store.families) store.read[entry.first];
  return set;
}

bool FontSet::has(std::string_view family) const {
  return store_ && store_->families.count(std::string(family)) != 0;
}

std::vector<std::string> FontSet::names() const {
  std::vector<std::string> out;
  if (store_) {
    for (const auto& entry : store_->families) out.push_back(entry.first);
  }
  return out;
}

const std::map<std::string, Faces>& FontSet::families() const {
  static const std::map<std::string, Faces> none;
  if (!store_) return none;
  for (const auto& entry : store_->families) {
    for (unsigned n = 0; n < 4; ++n) (void)store_->face(entry.first, n);
  }
  return store_->read;
}

std::string FontSet::resolve(std::string_view name) const {
  if (has(name)) return std::string(name);
  std::string key = plattform::to_lower(name);
  auto contains_any = [&](std::initializer_list<std::string_view> words) {
    for (std::string_view w : words) {
      if (key.find(w) != std::string::npos) return true;
    }
    return false;
  };
  auto first_loaded = [&](std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) {
      if (has(n)) return std::string(n);
    }
    return std::string("Source Sans 3");
  };
  if (contains_any({"mono", "consol", "courier", "menlo", "code"})) {
    return first_loaded({"Consolas", "Courier New", "JetBrains Mono"});
  }
  if (contains_any({"times", "cambria", "georgia", "garamond", "palatino", "antiqua", "serif", "baskerville", "minion"})) {
    return first_loaded({"Times New Roman", "Source Serif 4"});
  }
  if (contains_any({"calibri", "aptos", "segoe", "open sans", "lato", "roboto", "carlito", "source sans"})) {
    return first_loaded({"Calibri", "Aptos"});
  }
  return first_loaded({"Arial"});
}

FamilyChoice FontSet::family(std::string_view name, bool bold, bool italic) const {
  std::string r = resolve(name);
  unsigned n = (bold ? 1u : 0u) + (italic ? 2u : 0u);
  FamilyChoice c;
  bool has_face = false;
  if (store_) {
    auto it = store_->families.find(r);
    has_face = it != store_->families.end() && !it->second.files[n].path.empty();
  }
  c.synthesize_italic = italic && !has_face;
  c.family = face_name(r, n);
  return c;
}

FontBytes FontSet::data(std::string_view toolkit_family) const {
  if (!store_) return nullptr;
  auto inter_regular = [&]() -> FontBytes { return store_->face("Inter", 0); };
  if (toolkit_family.empty() || toolkit_family == "proportional" || toolkit_family == "monospace") return inter_regular();
  std::size_t hash = toolkit_family.rfind('#');
  if (hash == std::string_view::npos) return nullptr;
  std::string_view base = toolkit_family.substr(0, hash);
  std::string_view suffix = toolkit_family.substr(hash + 1);
  if (!suffix.empty() && suffix.front() == '+') suffix.remove_prefix(1);
  if (suffix.empty()) return nullptr;
  unsigned long long n = 0;
  auto [end, ec] = std::from_chars(suffix.data(), suffix.data() + suffix.size(), n);
  if (ec != std::errc() || end != suffix.data() + suffix.size() || n > 3) return nullptr;
  return store_->closest(std::string(base), static_cast<unsigned>(n));
}

FontDefinitions FontSet::definitions() const {
  FontDefinitions d;
  if (!store_) return d;
  std::vector<std::string> tail{"Inter", "DejaVu Sans", "Noto Sans"};
  if (FontBytes regular = store_->face("Inter", 0)) d.fonts.emplace_back("Inter", regular);
  if (FontBytes semibold = store_->face("Inter", 1)) d.fonts.emplace_back("Inter-SemiBold", semibold);
  d.families["proportional"] = tail;
  std::vector<std::string> bold{"Inter-SemiBold"};
  bold.insert(bold.end(), tail.begin(), tail.end());
  d.families["ui-bold"] = bold;
  for (const auto& entry : store_->families) {
    for (unsigned n = 0; n < 4; ++n) {
      FontBytes bytes = store_->closest(entry.first, n);
      if (!bytes) continue;
      std::string name = face_name(entry.first, n);
      d.fonts.emplace_back(name, bytes);
      std::vector<std::string> list{name};
      list.insert(list.end(), tail.begin(), tail.end());
      d.families[name] = std::move(list);
    }
  }
  return d;
}

void FontSet::install(plattform::text::FontLibrary& fonts) const {
  if (!store_) return;
  for (const auto& entry : store_->families) {
    for (unsigned n = 0; n < 4; ++n) {
      if (!store_->has_closest(entry.first, n)) continue;
      fonts.add_font_loader(face_name(entry.first, n),
                            [store = store_, family = entry.first, n] { return store->closest(family, n); });
    }
  }
}

}  // namespace penmoro::layout
