#include "installer/manifest.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <set>

#include "plattform/json.h"

namespace installer {

using plattform::ErrorKind;

bool safe_relative_path(std::string_view path) noexcept {
  if (path.empty() || path.size() > 4096 || path.front() == '/') return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (c == '\0' || c == '\\') return false;
    start = end + 1;
  }
  return true;
}

std::string render_manifest(const Manifest& m) {
  nlohmann::json programs = nlohmann::json::array();
  for (const Program& p : m.programs)
    programs.push_back({{"name", p.name}, {"id", p.id}, {"folder", p.folder}, {"exec", p.exec}, {"icon", p.icon}});
  nlohmann::json files = nlohmann::json::array();
  for (const FileEntry& f : m.files)
    files.push_back({{"path", f.path}, {"size", f.size}, {"sha256", f.sha256}, {"executable", f.executable}});
  return nlohmann::json{{"format", 1}, {"version", m.version}, {"programs", programs}, {"files", files}}.dump(1);
}

namespace {

tl::unexpected<plattform::Error> damaged(std::string what) {
  return plattform::fail(ErrorKind::Damaged, "The installer's table of contents is damaged: " + what,
                         "The installer's table of contents is damaged: {}", {what});
}

bool hex_digest(const std::string& s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

plattform::Result<Manifest> parse_manifest(std::string_view text) {
  auto json = plattform::parse_strict_json(text, 8);
  if (!json) return damaged(json.error().message);
  const nlohmann::json& j = *json;
  if (!j.is_object() || j.value("format", 0) != 1 || !j.contains("version") || !j["version"].is_string() ||
      !j.contains("programs") || !j["programs"].is_array() || !j.contains("files") || !j["files"].is_array())
    return damaged("format");
  Manifest m;
  m.version = j["version"].get<std::string>();
  // The version names a folder of the target: digits, letters, '.', '+', '-', '~', not at a dot.
  if (m.version.empty() || m.version.size() > 64 || m.version.front() == '.' || m.version.front() == '-') return damaged("version");
  for (char c : m.version)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '+' && c != '-' && c != '~') return damaged("version");
  auto text_of = [](const nlohmann::json& o, const char* key, std::string& out) {
    if (!o.contains(key) || !o[key].is_string()) return false;
    out = o[key].get<std::string>();
    return true;
  };
  std::set<std::string> paths;
  for (const nlohmann::json& f : j["files"]) {
    FileEntry e;
    if (!f.is_object() || !text_of(f, "path", e.path) || !text_of(f, "sha256", e.sha256) || !f.contains("size") ||
        !f["size"].is_number_unsigned())
      return damaged("file");
    e.size = f["size"].get<std::uint64_t>();
    e.executable = f.value("executable", false);
    if (!safe_relative_path(e.path)) return damaged(e.path);
    if (!hex_digest(e.sha256)) return damaged(e.path);
    if (!paths.insert(e.path).second) return damaged(e.path);
    m.files.push_back(std::move(e));
  }
  std::set<std::string> folders;
  for (const nlohmann::json& p : j["programs"]) {
    Program g;
    if (!p.is_object() || !text_of(p, "name", g.name) || !text_of(p, "id", g.id) || !text_of(p, "folder", g.folder) ||
        !text_of(p, "exec", g.exec))
      return damaged("program");
    text_of(p, "icon", g.icon);
    if (g.name.empty() || !safe_relative_path(g.folder) || g.folder.find('/') != std::string::npos ||
        g.folder.front() == '.' || !folders.insert(g.folder).second)
      return damaged(g.folder);
    if (!paths.contains(g.folder + "/" + g.exec)) return damaged(g.folder + "/" + g.exec);
    if (!g.icon.empty() && !paths.contains(g.folder + "/" + g.icon)) return damaged(g.folder + "/" + g.icon);
    for (char c : g.id)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') return damaged(g.id);
    m.programs.push_back(std::move(g));
  }
  return m;
}

namespace {

tl::unexpected<plattform::Error> not_allowed(const std::string& name) {
  return plattform::fail(ErrorKind::Damaged, "The installer holds a file that is not allowed: " + name,
                         "The installer holds a file that is not allowed: {}", {name});
}

// Below a program's share/: its desktop entry and its icons in the hicolor sizes, nothing else.
bool known_share_file(std::string_view rest, std::string_view id) {
  if (rest == "applications/" + std::string(id) + ".desktop") return true;
  for (int side : ICON_SIDES) {
    const std::string n = std::to_string(side);
    if (rest == "icons/hicolor/" + n + "x" + n + "/apps/" + std::string(id) + ".png") return true;
  }
  return false;
}

}  // namespace

plattform::Result<void> check_known(const Manifest& m) {
  std::vector<const KnownProgram*> programs;
  for (const Program& p : m.programs) {
    const KnownProgram* known = nullptr;
    for (const KnownProgram& k : KNOWN_PROGRAMS)
      if (k.folder == p.folder && k.id == p.id && k.name == p.name) known = &k;
    if (!known || p.exec != "bin/" + p.folder) return not_allowed(p.folder + "/" + p.exec);
    programs.push_back(known);
  }
  for (const FileEntry& f : m.files) {
    const std::string_view path = f.path;
    bool ok = path == MIME_DESCRIPTION ||
              (path.starts_with("lib/") && path.find('/', 4) == std::string_view::npos);
    for (std::string_view tool : INSTALLER_FILES) ok = ok || path == tool;
    for (const KnownProgram* k : programs) {
      const std::string folder = std::string(k->folder) + "/";
      if (!path.starts_with(folder)) continue;
      const std::string_view rest = path.substr(folder.size());
      ok = !rest.starts_with("share/") || known_share_file(rest.substr(6), k->id);
    }
    if (!ok) return not_allowed(f.path);
  }
  return {};
}

int compare_versions(std::string_view a, std::string_view b) noexcept {
  std::size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    const bool da = i < a.size() && std::isdigit(static_cast<unsigned char>(a[i]));
    const bool db = j < b.size() && std::isdigit(static_cast<unsigned char>(b[j]));
    if (da && db) {
      std::size_t ei = i, ej = j;
      while (ei < a.size() && a[ei] == '0') ++ei;
      while (ej < b.size() && b[ej] == '0') ++ej;
      std::size_t ni = ei, nj = ej;
      while (ni < a.size() && std::isdigit(static_cast<unsigned char>(a[ni]))) ++ni;
      while (nj < b.size() && std::isdigit(static_cast<unsigned char>(b[nj]))) ++nj;
      if (ni - ei != nj - ej) return ni - ei < nj - ej ? -1 : 1;
      if (const int c = a.substr(ei, ni - ei).compare(b.substr(ej, nj - ej)); c != 0) return c < 0 ? -1 : 1;
      i = ni;
      j = nj;
      continue;
    }
    const int ca = i < a.size() ? static_cast<unsigned char>(a[i]) : -1;
    const int cb = j < b.size() ? static_cast<unsigned char>(b[j]) : -1;
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  return 0;
}

}  // namespace installer
