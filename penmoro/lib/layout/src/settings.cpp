#include "penmoro/layout/settings.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plattform/dirs.h"
#include "plattform/files.h"
#include "plattform/json.h"
#include "plattform/utf8.h"

namespace penmoro::settings {

namespace {
constexpr std::string_view APPEARANCE_CODES[] = {"system", "light", "white", "dark"};
}  // namespace

std::string_view code(Appearance a) { return APPEARANCE_CODES[static_cast<std::size_t>(a)]; }

std::optional<Appearance> appearance_of(std::string_view word) {
  for (std::size_t i = 0; i < std::size(APPEARANCE_CODES); ++i)
    if (APPEARANCE_CODES[i] == word) return static_cast<Appearance>(i);
  return std::nullopt;
}
namespace {

constexpr std::uint64_t max_file = 4u << 20;

std::string env_text(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !plattform::valid_utf8(v)) return {};
  return v;
}

float finite_or(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

std::filesystem::path dir() { return plattform::config_dir("Penmoro"); }
std::filesystem::path file() { return dir() / "einstellungen.json"; }

Settings Settings::defaults() {
  Settings s;
  s.author = env_text("USER");
  if (s.author.empty()) s.author = env_text("USERNAME");
  return s;
}

std::string to_json(const Settings& s) {
  // JSON carries only valid UTF-8: a bad byte in a name becomes U+FFFD, a recent path that is
  // not UTF-8 is left out.
  plattform::OrderedJson j;
  j["author"] = plattform::repair_utf8(s.author);
  j["language"] = plattform::repair_utf8(s.language);
  j["appearance"] = std::string(code(s.appearance));
  plattform::OrderedJson recent = plattform::OrderedJson::array();
  for (const std::string& p : s.recent) {
    if (plattform::valid_utf8(p)) recent.push_back(p);
  }
  j["recent"] = std::move(recent);
  const Settings d;
  j["zoom"] = finite_or(s.zoom, d.zoom);
  j["ruler"] = s.ruler;
  j["nav"] = s.nav;
  j["gallery"] = s.gallery;
  j["smart_quotes"] = s.smart_quotes;
  j["autoformat"] = s.autoformat;
  j["spell"] = s.spell;
  j["autosave"] = s.autosave;
  j["font"] = plattform::repair_utf8(s.font);
  j["size"] = finite_or(s.size, d.size);
  if (!s.update_feed.empty()) j["update_feed"] = plattform::repair_utf8(s.update_feed);
  return plattform::write_json(j, 2);
}

std::optional<Settings> from_json(std::string_view text) {
  using json = nlohmann::json;
  auto parsed = plattform::parse_strict_json(text);
  if (!parsed) return std::nullopt;
  const json j = std::move(*parsed);

  Settings s = Settings::defaults();
  bool ok = true;
  auto text_field = [&](const json& v, std::string& out) {
    if (!v.is_string()) return void(ok = false);
    out = v.get<std::string>();
  };
  auto flag = [&](const json& v, bool& out) {
    if (!v.is_boolean()) return void(ok = false);
    out = v.get<bool>();
  };
  auto real = [&](const json& v, float& out) {
    if (!v.is_number()) return void(ok = false);
    out = v.get<float>();
  };
  auto list = [&](const json& v, std::vector<std::string>& out) {
    if (!v.is_array()) return void(ok = false);
    out.clear();
    for (const json& e : v) {
      if (!e.is_string()) return void(ok = false);
      out.push_back(e.get<std::string>());
    }
  };
  struct Field {
    const char* key;
    std::function<void(const json&)> read;
  };
  const Field fields[] = {
      {"author", [&](const json& v) { text_field(v, s.author); }},
      {"language", [&](const json& v) { text_field(v, s.language); }},
      {"appearance", [&](const json& v) {
         std::string word;
         text_field(v, word);
         // A word this version does not know keeps the system's look.
         if (auto a = appearance_of(word)) s.appearance = *a;
       }},
      {"recent", [&](const json& v) { list(v, s.recent); }},
      {"zoom", [&](const json& v) { real(v, s.zoom); }},
      {"ruler", [&](const json& v) { flag(v, s.ruler); }},
      {"nav", [&](const json& v) { flag(v, s.nav); }},
      {"gallery", [&](const json& v) { flag(v, s.gallery); }},
      {"smart_quotes", [&](const json& v) { flag(v, s.smart_quotes); }},
      {"autoformat", [&](const json& v) { flag(v, s.autoformat); }},
      {"spell", [&](const json& v) { flag(v, s.spell); }},
      {"autosave", [&](const json& v) { flag(v, s.autosave); }},
      {"font", [&](const json& v) { text_field(v, s.font); }},
      {"size", [&](const json& v) { real(v, s.size); }},
      {"update_feed", [&](const json& v) { text_field(v, s.update_feed); }},
  };
  if (j.is_object()) {
    for (const Field& f : fields) {
      auto it = j.find(f.key);
      if (it != j.end()) f.read(*it);
    }
  } else if (j.is_array()) {
    if (j.size() > std::size(fields)) return std::nullopt;
    for (std::size_t i = 0; i < j.size(); ++i) fields[i].read(j[i]);
  } else {
    return std::nullopt;
  }
  if (!ok) return std::nullopt;
  return s;
}

Settings Settings::load() { return load_from(file()); }

Settings Settings::load_from(const std::filesystem::path& path) {
  auto bytes = plattform::read_file(path, max_file);
  if (!bytes) return defaults();
  if (auto s = from_json(*bytes)) return *s;
  return defaults();
}

plattform::Result<void> Settings::save(const Settings& s) { return save_to(s, file()); }

plattform::Result<void> Settings::save_to(const Settings& s, const std::filesystem::path& path) {
  const std::string text = to_json(s);
  // Nothing changed: the file keeps its time and no write can fail or wear the disk.
  if (auto old = plattform::read_file(path, max_file); old && *old == text) return {};
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);  // the write reports a failure
  // The file holds the author's name and recent paths: readable by its owner only. The
  // replacement takes the target's mode, so the target gets 0600 before it is replaced.
  bool made = false;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0)
    made = true;
  else
    fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    (void)::fchmod(fd, 0600);
    ::close(fd);
  }
  auto written = plattform::atomic_write(path, text);
  if (!written && made) std::filesystem::remove(path, ec);  // no empty file left behind
  return written;
}

bool same_path(std::string_view a, std::string_view b) {
  auto parts = [](std::string_view p) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i <= p.size()) {
      std::size_t j = p.find('/', i);
      if (j == std::string_view::npos) j = p.size();
      std::string_view part = p.substr(i, j - i);
      if (!part.empty() && part != ".") out.push_back(part);
      i = j + 1;
    }
    return out;
  };
  bool abs_a = !a.empty() && a.front() == '/', abs_b = !b.empty() && b.front() == '/';
  return abs_a == abs_b && parts(a) == parts(b);
}

plattform::Result<void> Settings::add_recent(Settings& s, std::string_view path) { return add_recent_to(s, path, file()); }

plattform::Result<void> Settings::add_recent_to(Settings& s, std::string_view given, const std::filesystem::path& f) {
  // A relative path means nothing to the next start, which may run in another folder.
  std::string path(given);
  if (!path.empty() && path.front() != '/') {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    if (!ec) path = full.string();
  }
  std::erase_if(s.recent, [&](const std::string& r) { return same_path(r, path); });
  s.recent.insert(s.recent.begin(), path);
  if (s.recent.size() > max_recent) s.recent.resize(max_recent);
  return save_to(s, f);
}

}  // namespace penmoro::settings
