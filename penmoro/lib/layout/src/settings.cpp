#include "layout/settings.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plattform/dirs.h"
#include "plattform/files.h"
#include "plattform/utf8.h"

namespace settings {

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

std::string json_string(std::string_view raw) {
  const std::string s = plattform::repair_utf8(raw);  // JSON carries only valid UTF-8
  std::string out = "\"";
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = plattform::utf8_sequence(s, i);
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (n == 1) {
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
          if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
          } else {
            out += static_cast<char>(c);
          }
      }
    } else {
      out.append(s.substr(i, n));
    }
    i += n;
  }
  return out + "\"";
}

std::string number(float v, float fallback) {
  if (!std::isfinite(v)) v = fallback;
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, end);
  if (s.find_first_of(".e") == std::string::npos) s += ".0";
  return s;
}

const char* boolean(bool b) { return b ? "true" : "false"; }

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
  std::vector<std::string> lines;
  lines.push_back("  \"author\": " + json_string(s.author));
  lines.push_back("  \"language\": " + json_string(s.language));
  lines.push_back("  \"appearance\": " + json_string(std::string(code(s.appearance))));
  std::vector<std::string> recent;
  for (const std::string& p : s.recent) {
    if (plattform::valid_utf8(p)) recent.push_back("    " + json_string(p));
  }
  if (recent.empty()) {
    lines.push_back("  \"recent\": []");
  } else {
    std::string r = "  \"recent\": [\n";
    for (std::size_t i = 0; i < recent.size(); ++i) r += recent[i] + (i + 1 < recent.size() ? ",\n" : "\n");
    lines.push_back(r + "  ]");
  }
  Settings d;
  lines.push_back("  \"zoom\": " + number(s.zoom, d.zoom));
  lines.push_back(std::string("  \"ruler\": ") + boolean(s.ruler));
  lines.push_back(std::string("  \"nav\": ") + boolean(s.nav));
  lines.push_back(std::string("  \"gallery\": ") + boolean(s.gallery));
  lines.push_back(std::string("  \"smart_quotes\": ") + boolean(s.smart_quotes));
  lines.push_back(std::string("  \"autoformat\": ") + boolean(s.autoformat));
  lines.push_back(std::string("  \"spell\": ") + boolean(s.spell));
  lines.push_back(std::string("  \"autosave\": ") + boolean(s.autosave));
  lines.push_back("  \"font\": " + json_string(s.font));
  lines.push_back("  \"size\": " + number(s.size, d.size));
  if (!s.update_feed.empty()) lines.push_back("  \"update_feed\": " + json_string(s.update_feed));
  std::string out = "{\n";
  for (std::size_t i = 0; i < lines.size(); ++i) out += lines[i] + (i + 1 < lines.size() ? ",\n" : "\n");
  return out + "}";
}

std::optional<Settings> from_json(std::string_view text) {
  using json = nlohmann::json;
  bool repeated = false;
  std::vector<std::set<std::string>> keys;
  json::parser_callback_t cb = [&](int depth, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start) {
      keys.emplace_back();
    } else if (event == json::parse_event_t::object_end) {
      if (!keys.empty()) keys.pop_back();
    } else if (event == json::parse_event_t::key && !keys.empty()) {
      if (!keys.back().insert(parsed.get<std::string>()).second) repeated = true;
    }
    (void)depth;
    return true;
  };
  json j = json::parse(text.begin(), text.end(), cb, /*allow_exceptions=*/false);
  if (j.is_discarded() || repeated) return std::nullopt;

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

}  // namespace settings
