// The registry over plattform's font database: the asked family, its office substitutes, the
// general fallbacks, else any face; face bytes read once through a mapping and kept.
#include "slidora/fonts/fonts.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plattform/chars.h"

namespace slidora::fonts {

namespace {

using plattform::text::FaceRecord;
using plattform::text::FontStyle;

struct Substitution {
  std::vector<std::string_view> keys;  // lower case
  std::vector<std::string> substitutes;
};

const std::vector<Substitution>& substitutions() {
  static const std::vector<Substitution> table = {
      {{"aptos", "aptos display", "calibri", "calibri light", "carlito", "segoe ui", "segoe ui light"},
       {"Helvetica Neue", "Carlito", "Segoe UI", "Arial"}},
      {{"arial", "helvetica", "helvetica neue", "liberation sans"},
       {"Helvetica Neue", "Helvetica", "Arial", "Liberation Sans"}},
      {{"cambria", "caladea"}, {"Caladea", "Times New Roman", "Times", "Georgia", "Liberation Serif"}},
      {{"times", "times new roman", "georgia", "garamond", "palatino", "palatino linotype", "book antiqua",
        "constantia", "liberation serif"},
       {"Times New Roman", "Times", "Georgia", "Liberation Serif"}},
      {{"menlo", "monaco", "courier", "courier new", "consolas", "lucida console", "liberation mono"},
       {"Menlo", "Consolas", "Courier New", "Liberation Mono"}},
      {{"avenir", "avenir next", "futura", "gill sans", "gill sans mt", "century gothic"},
       {"Avenir Next", "Gill Sans", "Century Gothic", "Segoe UI", "Arial"}},
  };
  return table;
}

const std::array<std::string, 5> FALLBACKS = {"Helvetica Neue", "Segoe UI", "Arial", "Liberation Sans",
                                              "DejaVu Sans"};

// A font file larger than this is not taken into memory.
constexpr std::uint64_t MAX_FONT_FILE = 1ull << 30;

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

// The whole file, read through a mapping and copied; nothing when it cannot be read.
FontBytes read_mapped(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  FontBytes out;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && std::uint64_t(st.st_size) <= MAX_FONT_FILE) {
    const std::size_t size = std::size_t(st.st_size);
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (p != MAP_FAILED) {
      const auto* bytes = static_cast<const std::uint8_t*>(p);
      out = std::make_shared<const std::vector<std::uint8_t>>(bytes, bytes + size);
      ::munmap(p, size);
    }
  }
  ::close(fd);
  return out;
}

}  // namespace

Fonts::Fonts(plattform::text::FontDb db) : db_(std::move(db)) { db_.end_scans(); }

Fonts Fonts::scan(std::span<const std::filesystem::path> folders) {
  plattform::text::FontDb db;
  for (const auto& folder : folders) db.scan_folder(folder);
  return Fonts(std::move(db));
}

Fonts Fonts::system() {
  // Through the records of earlier scans: a process starts without reading font configuration
  // or caches while nothing below the folders changed.
  plattform::text::FontDb db;
  for (const auto& folder : plattform::text::system_font_folders(std::getenv("HOME")))
    db.scan_folder(folder, plattform::text::font_scan_record(folder));
  return Fonts(std::move(db));
}

bool Fonts::has(std::string_view family) const { return db_.has_family(family); }

FontBytes Fonts::bytes_of(std::size_t face) const {
  // Held while loading, so that a face is read once however many threads ask for it.
  std::lock_guard lock(cache_->mutex);
  if (const auto it = cache_->bytes.find(face); it != cache_->bytes.end()) return it->second;
  const FaceRecord& record = db_.faces()[face];
  FontBytes bytes;
  if (record.bytes) bytes = std::make_shared<const std::vector<std::uint8_t>>(record.bytes->begin(), record.bytes->end());
  else if (!record.path.empty()) bytes = read_mapped(record.path);
  if (bytes) cache_->bytes.emplace(face, bytes);
  return bytes;
}

std::optional<Face> Fonts::face(std::string_view family, bool bold, bool italic) const {
  const int weight = bold ? 700 : 400;
  const FontStyle style = italic ? FontStyle::Italic : FontStyle::Normal;
  const auto try_family = [&](std::string_view name) -> std::optional<std::size_t> {
    if (!has(name)) return std::nullopt;
    const std::string one(name);
    return db_.query(std::span(&one, 1), weight, 100, style);
  };

  std::optional<std::size_t> chosen;
  std::string used;
  if ((chosen = try_family(family))) used = std::string(family);
  if (!chosen) {
    const std::string key = ascii_lower(family);
    for (const Substitution& s : substitutions()) {
      if (std::find(s.keys.begin(), s.keys.end(), key) == s.keys.end()) continue;
      for (const std::string& sub : s.substitutes)
        if ((chosen = try_family(sub))) {
          used = sub;
          break;
        }
      break;
    }
  }
  if (!chosen)
    for (const std::string& fallback : FALLBACKS)
      if ((chosen = try_family(fallback))) {
        used = fallback;
        break;
      }

  Face out;
  out.bold = bold;
  out.italic = italic;
  if (chosen) {
    const FaceRecord& r = db_.faces()[*chosen];
    out.synthetic_bold = bold && r.weight < 600;
    out.synthetic_italic = italic && r.style == FontStyle::Normal;
  } else {
    if (db_.faces().empty()) return std::nullopt;
    chosen = 0;
    used = db_.faces().front().families.front().name;
    out.synthetic_bold = bold;
    out.synthetic_italic = italic;
  }
  out.family = std::move(used);
  out.index = db_.faces()[*chosen].index;
  out.data = bytes_of(*chosen);
  if (!out.data) return std::nullopt;
  return out;
}

std::vector<std::string> Fonts::families() const {
  std::vector<std::pair<std::string, std::string>> names;  // (lower case, name)
  for (const FaceRecord& f : db_.faces()) {
    if (f.families.empty()) continue;
    const std::string& name = f.families.front().name;
    if (name.starts_with('.')) continue;
    names.emplace_back(plattform::to_lower(name), name);
  }
  std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (auto& [lower, name] : names)
    if (out.empty() || out.back() != name) out.push_back(std::move(name));
  return out;
}

}  // namespace slidora::fonts
