#include "layout/fonts.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "plattform/chars.h"
#include "plattform/text/font.h"

namespace layout {
namespace {

constexpr std::uint64_t max_font_file = 64u << 20;

FontBytes read_font(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  in.seekg(0, std::ios::end);
  auto size = static_cast<std::uint64_t>(in.tellg());
  if (size == 0 || size > max_font_file) return nullptr;
  in.seekg(0);
  std::vector<std::uint8_t> bytes(size);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) return nullptr;
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

Faces read_faces(const FamilySource& source) {
  Faces faces;
  for (std::size_t n = 0; n < 4; ++n) {
    for (const std::string& path : source.files[n]) {
      if ((faces[n] = read_font(path))) break;
    }
  }
  return faces;
}

const FontBytes& closest(const Faces& faces, unsigned n) {
  if (faces[n]) return faces[n];
  if (faces[n & 1]) return faces[n & 1];
  return faces[0];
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
  return s;
}

FontSet FontSet::load() { return load(FontSources::system_default()); }

FontSet FontSet::load(const FontSources& sources) {
  FontSet set;
  for (const FamilySource& f : sources.builtin) set.families_[f.family] = read_faces(f);
  for (const FamilySource& f : sources.system) {
    if (f.files[0].empty()) continue;
    Faces faces = read_faces(f);
    if (faces[0]) set.families_[f.family] = std::move(faces);
  }
  return set;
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
  auto it = families_.find(r);
  c.synthesize_italic = italic && (it == families_.end() || !it->second[n]);
  c.family = face_name(r, n);
  return c;
}

FontBytes FontSet::data(std::string_view toolkit_family) const {
  auto inter_regular = [&]() -> FontBytes {
    auto it = families_.find("Inter");
    return it == families_.end() ? nullptr : it->second[0];
  };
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
  auto it = families_.find(std::string(base));
  if (it == families_.end()) return nullptr;
  return closest(it->second, static_cast<unsigned>(n));
}

FontDefinitions FontSet::definitions() const {
  FontDefinitions d;
  std::vector<std::string> tail{"Inter", "DejaVu Sans", "Noto Sans"};
  if (auto it = families_.find("Inter"); it != families_.end()) {
    if (it->second[0]) d.fonts.emplace_back("Inter", it->second[0]);
    if (it->second[1]) d.fonts.emplace_back("Inter-SemiBold", it->second[1]);
  }
  d.families["proportional"] = tail;
  std::vector<std::string> bold{"Inter-SemiBold"};
  bold.insert(bold.end(), tail.begin(), tail.end());
  d.families["ui-bold"] = bold;
  for (const auto& [family, faces] : families_) {
    for (unsigned n = 0; n < 4; ++n) {
      const FontBytes& bytes = closest(faces, n);
      if (!bytes) continue;
      std::string name = face_name(family, n);
      d.fonts.emplace_back(name, bytes);
      std::vector<std::string> list{name};
      list.insert(list.end(), tail.begin(), tail.end());
      d.families[name] = std::move(list);
    }
  }
  return d;
}

void FontSet::install(plattform::text::FontLibrary& fonts) const {
  for (const auto& [family, faces] : families_) {
    for (unsigned n = 0; n < 4; ++n) {
      const FontBytes& bytes = closest(faces, n);
      if (bytes) (void)fonts.add_font_bytes(bytes, face_name(family, n));
    }
  }
}

}  // namespace layout
